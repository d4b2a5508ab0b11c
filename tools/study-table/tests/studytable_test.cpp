#include "tools/study-table/studytable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int status;
    std::string out, err;
    std::vector<std::string> lines;
};

Result run(std::vector<std::string_view> args)
{
    std::ostringstream out, err;
    Result r;
    r.status = asserv::runStudyTable(args, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string x; std::getline(in, x, ',');) f.push_back(x);
    return f;
}

int significantDigits(const std::string& number)
{
    int digits = 0;
    bool leading = true;
    for (char c : number) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

TEST(StudyTable, FirstOrderTableHoldsTheRunAsTheWindowShowsIt)
{
    const Result r = run({"first", "--gain", "1", "--tau", "2", "--setpoint", "1000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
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
    EXPECT_EQ(fields(snapped.lines[2])[3], "0.671110035091169");
    // A setpoint between two steps of 100 goes to the nearest one.
    const Result setpoint = run({"first", "--gain", "1", "--tau", "1", "--setpoint", "1040"});
    ASSERT_EQ(setpoint.status, 0) << setpoint.err;
    EXPECT_EQ(fields(setpoint.lines[1])[1], "1000");
    EXPECT_EQ(fields(setpoint.lines[9])[3], "632.120558828558");
}

struct BadInput {
    std::vector<std::string_view> args;
    std::string mentions;
};

void PrintTo(const BadInput& input, std::ostream* os)
{
    for (auto a : input.args) *os << a << ' ';
}

class StudyTableRejects : public testing::TestWithParam<BadInput> {};

TEST_P(StudyTableRejects, WithOneLineOnStderrAndNothingOnStdout)
{
    const Result r = run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
}

std::string caseName(const testing::TestParamInfo<BadInput>& info)
{
    return "case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Usage, StudyTableRejects,
    testing::Values(
        BadInput{{}, "first"},
        BadInput{{"third"}, "third"},
        BadInput{{"first", "--gain", "1", "--tau", "1", "--speed", "1"}, "--speed"},
        BadInput{{"first", "--gain", "1", "--tau", "1", "--setpoint"}, "--setpoint"},
        BadInput{{"first", "--gain", "1", "--tau", "1"}, "--setpoint"},
        BadInput{{"first", "--gain", "x", "--tau", "1", "--setpoint", "0"}, "--gain"},
        BadInput{{"first", "--gain", "1.5", "--tau", "1", "--setpoint", "0"}, "0 to 1"},
        BadInput{{"first", "--gain", "1", "--tau", "0", "--setpoint", "0"}, "1 to 5"},
        BadInput{{"first", "--gain", "1", "--tau", "1", "--setpoint", "3001"}, "0 to 3000"},
        BadInput{{"second", "--gain", "1", "--damping", "0", "--setpoint", "0"}, "--damping"},
        BadInput{{"second", "--gain", "1", "--damping", "nan", "--setpoint", "0"}, "--damping"},
        BadInput{{"second", "--gain", "1", "--tau", "2", "--setpoint", "0"}, "--tau"},
        BadInput{{"second", "--gain", "1", "--gain", "1", "--damping", "0.1"}, "twice"}),
    caseName);

TEST(StudyTable, SetpointZeroGivesAFlatTable)
{
    const Result r = run({"second", "--gain", "0.5", "--damping", "0.1", "--setpoint", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::size_t n = 1; n < r.lines.size(); ++n) {
        const auto f = fields(r.lines[n]);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_EQ(f[1], "0");
        EXPECT_EQ(f[2], "0");
        EXPECT_EQ(f[3], "0");
    }
}

} // namespace
