// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/tests/studytablerun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Result = asserv::studytabletest::Run;
using asserv::studytabletest::fields;
using asserv::studytabletest::run;
using asserv::studytabletest::significantDigits;

TEST(StudyTable, FirstOrderTableHoldsTheRunAsTheWindowShowsIt)
{
    const Result r = run({"first", "--gain", "1", "--tau", "2", "--setpoint", "1000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    // One header and 193 samples: 24 / 0.125 = 192 steps, plus the sample at time 0.
    ASSERT_EQ(r.lines.size(), 194u);
    EXPECT_EQ(r.lines[0], "time,setpoint,response,readout");
    EXPECT_EQ(r.lines[1], "0,1000,0,0");
    EXPECT_EQ(fields(r.lines[2])[0], "0.125");
    EXPECT_EQ(fields(r.lines[2])[3], "60.5869371865242");
    EXPECT_EQ(fields(r.lines[9])[3], "393.469340287367");
    const auto last = fields(r.lines[193]);
    EXPECT_EQ(last[0], "24");
    EXPECT_EQ(last[3], "999.993855787647");
    // 21 significant digits: the extended value, not its readout rounding.
    EXPECT_NEAR(std::stold(last[2]), 999.993855787647L, 5e-13L);
    // The response column must keep the full extended value; a field that had passed through the
    // 15-digit readout would fail here even though it passes the tolerance above.
    EXPECT_EQ(significantDigits(last[2]), 21);
    // The last plotted point, at 23.875.
    EXPECT_NEAR(std::stold(fields(r.lines[192])[2]), 999.993459520L, 5e-10L);
}

TEST(StudyTable, SecondOrderNeedsExtendedPrecisionInItsFirstReadout)
{
    const Result r = run({"second", "--setpoint", "90", "--damping", "0.55", "--gain", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 194u);
    EXPECT_EQ(fields(r.lines[2])[3], "0.671110035091169");
    EXPECT_EQ(fields(r.lines[9])[3], "29.8022026752957");
    EXPECT_EQ(fields(r.lines[31])[0], "3.75");
    EXPECT_NEAR(std::stold(fields(r.lines[31])[2]), 101.368392963L, 5e-10L);
    EXPECT_EQ(fields(r.lines[193])[3], "89.9998367727767");
}

TEST(StudyTable, ValuesAreTakenAsTheSliderDeliversThem)
{
    // 0.56 is not a damping the slider can deliver: it settles on 0.55.
    const Result snapped = run({"second", "--gain", "1", "--damping", "0.56", "--setpoint", "90"});
    ASSERT_EQ(snapped.status, 0) << snapped.err;
    // The same readout as for 0.55 itself; a run that used 0.56 unrounded would give another
    // number.
    EXPECT_EQ(fields(snapped.lines[2])[3], "0.671110035091169");
    // A setpoint between two steps of 100 goes to the nearest one.
    const Result setpoint = run({"first", "--gain", "1", "--tau", "1", "--setpoint", "1040"});
    ASSERT_EQ(setpoint.status, 0) << setpoint.err;
    EXPECT_EQ(fields(setpoint.lines[1])[1], "1000");
    // At one time constant the readout is 1000 * (1 - 1/e) = 632.12. With 1040 left as typed it
    // would be about 657.4, so this shows that the rounded setpoint reaches the computation as
    // well as the setpoint column.
    EXPECT_EQ(fields(setpoint.lines[9])[3], "632.120558828558");
}

// One refused command line, with a piece of text that the error message has to contain.
struct BadInput {
    std::vector<std::string_view> args;
    std::string mentions;
};

// GoogleTest finds this overload through the namespace of BadInput and uses it to show the
// parameter of a failing case. It must stay in the same namespace as the type; otherwise the raw
// bytes are printed.
void PrintTo(const BadInput& input, std::ostream* os)
{
    for (auto a : input.args) *os << a << ' ';
}

class StudyTableRejects : public testing::TestWithParam<BadInput> {};

// Runs once per BadInput. Usage errors share status 2, and the output must be empty so that a
// reader of the table never receives part of one.
TEST_P(StudyTableRejects, WithOneLineOnStderrAndNothingOnStdout)
{
    const Result r = run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    // Must come before the next check: on an empty string size() - 1 wraps around to npos, which
    // is also what find returns, and the comparison would pass.
    ASSERT_FALSE(r.err.empty());
    // The first newline has to be the last character, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
}

// Test names may hold letters and digits but not the dashes and spaces of the arguments, and they
// must be unique, so the index serves as the name. Inserting a case in the middle renumbers those
// after it.
std::string caseName(const testing::TestParamInfo<BadInput>& info)
{
    return "case" + std::to_string(info.index);
}

// The messages are in French, and range errors quote the accepted interval. An option given twice
// is refused even with the same value, and that is reported ahead of a missing --setpoint: two of
// the "deux fois" cases have no setpoint at all. For the second order --tau may be left out but
// --damping may not.
INSTANTIATE_TEST_SUITE_P(
    Usage, StudyTableRejects,
    testing::Values(
        BadInput{{}, "first"},
        BadInput{{"third"}, "third"},
        BadInput{{"first", "--gain", "1", "--tau", "1", "--speed", "1"}, "--speed"},
        BadInput{{"first", "--gain", "1", "--tau", "1", "--setpoint"}, "--setpoint"},
        BadInput{{"first", "--gain", "1", "--tau", "1"}, "--setpoint"},
        BadInput{{"first", "--gain", "x", "--tau", "1", "--setpoint", "0"}, "--gain"},
        BadInput{{"first", "--gain", "1.5", "--tau", "1", "--setpoint", "0"}, "0 à 1"},
        BadInput{{"first", "--gain", "1", "--tau", "0", "--setpoint", "0"}, "1 à 5"},
        BadInput{{"first", "--gain", "1", "--tau", "1", "--setpoint", "3001"}, "0 à 3000"},
        BadInput{{"second", "--gain", "1", "--damping", "0", "--setpoint", "0"}, "--damping"},
        BadInput{{"second", "--gain", "1", "--damping", "nan", "--setpoint", "0"}, "--damping"},
        BadInput{{"second", "--gain", "1", "--tau", "2", "--setpoint", "0"}, "--damping"},
        BadInput{{"second", "--gain", "1", "--tau", "6", "--damping", "0.1", "--setpoint", "0"}, "1 à 5"},
        BadInput{{"second", "--tau", "2", "--gain", "1", "--tau", "2", "--damping", "0.1"}, "deux fois"},
        BadInput{{"first", "--characteristics", "--gain", "1", "--tau", "1", "--setpoint", "0", "--characteristics"},
                 "deux fois"},
        BadInput{{"first", "--gain", "1", "--tau", "1", "--characteristics"}, "--setpoint"},
        BadInput{{"second", "--gain", "1", "--gain", "1", "--damping", "0.1"}, "deux fois"}),
    caseName);

// The time constant of the second order stretches the run: with --tau 2
// the first peak on the grid comes at twice the time; without --tau the
// slider stands at 1, the run of the window at start.
TEST(StudyTable, SecondOrderTimeConstantStretchesTheRun)
{
    // Returns the printed time of the largest response. The strict comparison keeps the earliest
    // of equal values, and the start at -1 lets the first sample, whose response is 0, take the
    // lead.
    const auto peakTime = [](const Result& r) {
        std::string best;
        long double top = -1;
        for (std::size_t n = 1; n < r.lines.size(); ++n) {
            const auto f = fields(r.lines[n]);
            if (std::stold(f[2]) > top) top = std::stold(f[2]), best = f[0];
        }
        return best;
    };
    const Result byDefault = run({"second", "--gain", "1", "--damping", "0.55", "--setpoint", "90"});
    const Result one = run({"second", "--gain", "1", "--damping", "0.55", "--setpoint", "90", "--tau", "1"});
    const Result two = run({"second", "--tau", "2", "--gain", "1", "--damping", "0.55", "--setpoint", "90"});
    const Result snapped = run({"second", "--tau", "2.4", "--gain", "1", "--damping", "0.55", "--setpoint", "90"});
    // All four runs are checked before their lines are read by index below.
    for (const Result* r : {&byDefault, &one, &two, &snapped}) ASSERT_EQ(r->status, 0) << r->err;
    EXPECT_EQ(byDefault.out, one.out);
    EXPECT_EQ(peakTime(one), "3.75");
    // The peak at 2 * 3.762 = 7.52 falls nearest to 7.5 on the same 0.125 grid, which does not
    // stretch with the time constant.
    EXPECT_EQ(peakTime(two), "7.5");
    // 2.4 settles on 2, so the whole output has to match, not just the peak.
    EXPECT_EQ(snapped.out, two.out);
    // The value at 2 s with tau2 = 2 is the value at 1 s with tau2 = 1.
    EXPECT_EQ(fields(two.lines[17])[2], fields(one.lines[9])[2]);
    EXPECT_EQ(fields(two.lines[17])[3], fields(one.lines[9])[3]);
}

// name,value,unit lines, the names in their fixed order.
std::map<std::string, std::pair<std::string, std::string>> characteristics(const Result& r,
                                                                            const std::vector<std::string>& names)
{
    // Expectations are used here because a fatal assertion needs a function returning void. The
    // map is returned in every case and is empty when the line count is wrong.
    std::map<std::string, std::pair<std::string, std::string>> byName;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(r.lines.size(), names.size() + 1);
    // Without this return the loop below would read past the end of a table that is too short.
    if (r.lines.size() != names.size() + 1) return byName;
    EXPECT_EQ(r.lines[0], "name,value,unit");
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::string& line = r.lines[n + 1];
        // Cutting at the first and the last comma keeps an empty value: in "t63,,s" the commas are
        // at 3 and 4, so the value has length 4 - 3 - 1 = 0 and the unit is "s".
        const std::size_t a = line.find(','), b = line.rfind(',');
        EXPECT_EQ(line.substr(0, a), names[n]);
        byName[names[n]] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    return byName;
}

// These lists fix the order as well as the number of lines, since characteristics() expects one
// line per name plus the header. A new quantity in the output needs an entry here.
const std::vector<std::string> kFirstNames{"final", "tau", "t63", "s63", "tr5", "rise"};
const std::vector<std::string> kSecondNames{"final", "omega0", "pseudo_period", "t1", "d1", "peak", "tr5"};

struct Expected {
    std::string name;
    long double value;
    std::string unit;
};

// Looks at the names listed in expected and ignores the others. A fatal assertion leaves this
// function, not the test that called it.
void expectValues(const std::map<std::string, std::pair<std::string, std::string>>& table,
                  const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(table.count(e.name));
        const auto& [value, unit] = table.at(e.name);
        EXPECT_EQ(unit, e.unit);
        ASSERT_FALSE(value.empty());
        // Keeps to the characters of a plain decimal number, so "inf", "nan" or a decimal comma
        // fails before the conversion.
        EXPECT_EQ(value.find_first_not_of("0123456789.e+-"), std::string::npos) << value;
        // The tolerance is relative, a few units in the last place of an extended long double; an
        // expected value of 0 would have to match exactly.
        EXPECT_LE(std::fabs(std::stold(value) - e.value), 1e-18L * std::fabs(e.value)) << value;
        // 21 significant digits, fewer only for a value they give exactly.
        const int digits = significantDigits(value.substr(0, value.find('e')));
        // Values such as 1000 or 2 print with fewer digits. They are accepted if reading them back
        // gives exactly the expected number, so a truncated 632.12 would fail.
        if (digits != 21) {
            EXPECT_LT(digits, 21) << value;
            EXPECT_EQ(std::stold(value), e.value) << value;
        }
    }
}

TEST(StudyTableCharacteristics, FirstOrderValuesWithTheirUnits)
{
    const auto table = characteristics(run({"first", "--gain", "1", "--tau", "2", "--setpoint", "1000",
                                            "--characteristics"}), kFirstNames);
    // 1 - 1/e, ln 20 and ln 9 to 33 digits.
    expectValues(table, {{"final", 1000, "tr/mn"},
                         {"tau", 2, "s"},
                         {"t63", 2, "s"},
                         {"s63", 632.120558828557678404476229838539L, "tr/mn"},
                         {"tr5", 2 * 2.99573227355399099343522357614254L, "s"},
                         {"rise", 2 * 2.19722457733621938279049047384505L, "s"}});
}

TEST(StudyTableCharacteristics, SecondOrderFollowsTheTimeConstant)
{
    const auto one = characteristics(run({"second", "--gain", "1", "--damping", "0.55", "--setpoint", "90",
                                          "--characteristics"}), kSecondNames);
    const auto two = characteristics(run({"second", "--characteristics", "--gain", "1", "--damping", "0.55",
                                          "--setpoint", "90", "--tau", "2"}), kSecondNames);
    // The closed forms for the damping the slider delivers for 0.55.
    const long double pi = 3.14159265358979323846264338327950L, zeta = static_cast<long double>(0.55f);
    // The float 0.55 differs from the decimal one by about 1.2e-8, far above the tolerance of
    // 1e-18, so the expected values have to start from the float. w is about 0.835 and d1 about
    // 12.6.
    const long double w = std::sqrt(1 - zeta * zeta), d1 = 100 * std::exp(-pi * zeta / w);
    for (const long double tau2 : {1.0L, 2.0L}) {
        SCOPED_TRACE(static_cast<double>(tau2));
        // The times grow in proportion to tau2 and omega0 shrinks with it, while the overshoot and
        // the peak do not change.
        expectValues(tau2 == 1 ? one : two, {{"final", 90, "degrés"},
                                             {"omega0", 1 / tau2, "rad/s"},
                                             {"pseudo_period", tau2 * 2 * pi / w, "s"},
                                             {"t1", tau2 * pi / w, "s"},
                                             {"d1", d1, "%"},
                                             {"peak", 90 * (1 + d1 / 100), "degrés"}});
    }
    // tr5 is left out of the table above because no closed form is given for it; it is bracketed
    // instead, between 3.76 and 7.52, and then compared between the two runs.
    ASSERT_TRUE(one.count("tr5") && two.count("tr5"));
    EXPECT_EQ(one.at("tr5").second, "s");
    const long double tr5 = std::stold(one.at("tr5").first);
    // Overshoot 12.6 %: the response leaves the band for the last time on its
    // way down from the first peak, between t1 and the next extremum.
    EXPECT_GT(tr5, pi / w);
    EXPECT_LT(tr5, 2 * pi / w);
    // Doubling the time constant has to double tr5 almost to the last bit.
    EXPECT_LE(std::fabs(std::stold(two.at("tr5").first) - 2 * tr5), 4e-19L * tr5);
}

// A flat response: what is read off it is an empty field, the system's
// constants and the zero values are printed.
TEST(StudyTableCharacteristics, FlatResponseHasEmptyFields)
{
    // The two runs are flat for different reasons, a zero setpoint here and a zero gain in the
    // next one.
    const auto first = characteristics(run({"first", "--gain", "1", "--tau", "4", "--setpoint", "0",
                                            "--characteristics"}), kFirstNames);
    const auto second = characteristics(run({"second", "--gain", "0", "--damping", "0.99", "--setpoint", "360",
                                             "--characteristics", "--tau", "5"}), kSecondNames);
    using Row = std::pair<std::string, std::pair<std::string, std::string>>;
    for (const Row& row : std::vector<Row>{{"final", {"0", "tr/mn"}}, {"tau", {"4", "s"}}, {"t63", {"", "s"}},
                                           {"s63", {"0", "tr/mn"}}, {"tr5", {"", "s"}}, {"rise", {"", "s"}}})
        EXPECT_EQ(first.at(row.first), row.second) << row.first;
    // 1/5 has no exact binary form; the closest extended value shows its rounding in the 21st
    // significant digit, hence the final 3.
    for (const Row& row : std::vector<Row>{{"final", {"0", "degrés"}}, {"omega0", {"0.200000000000000000003", "rad/s"}},
                                           {"t1", {"", "s"}}, {"d1", {"", "%"}}, {"peak", {"0", "degrés"}},
                                           {"tr5", {"", "s"}}})
        EXPECT_EQ(second.at(row.first), row.second) << row.first;
    // The pseudo-period depends on damping and time constant alone, so it is printed even though
    // the response never moves.
    EXPECT_FALSE(second.at("pseudo_period").first.empty());
}

TEST(StudyTable, SetpointZeroGivesAFlatTable)
{
    const Result r = run({"second", "--gain", "0.5", "--damping", "0.1", "--setpoint", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::size_t n = 1; n < r.lines.size(); ++n) {
        const auto f = fields(r.lines[n]);
        ASSERT_EQ(f.size(), 4u);
        // The texts must be a bare "0", so a negative zero or padded decimals would fail in any of
        // the three columns.
        EXPECT_EQ(f[1], "0");
        EXPECT_EQ(f[2], "0");
        EXPECT_EQ(f[3], "0");
    }
}

} // namespace
