// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/tests/studytablerun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs the loop command with argument lists held in the tests and checks its exit status, its
// error text and the table it prints. Arguments go through run(), which hands them to the shared
// runner and adds a lookup by name; the tests then compare the text of a field directly or convert
// it with value() and measure it against a closed form. Expected numbers are worked out here in
// long double, since tolerances go down to 1e-18. The last test covers refusals, where the output
// must stay empty.
constexpr long double kDeg = 180.0L / 3.141592653589793238462643383279502884L;

using asserv::studytabletest::significantDigits;
using asserv::studytabletest::value;

// A run with, for --margins, each quantity's value by its name.
struct Result : asserv::studytabletest::Run {
    std::map<std::string, std::string> quantities;
};

// Calls the shared runner first, then indexes its rows. The views in args refer to the caller's
// characters, so these must stay alive until the call returns.
Result run(std::vector<std::string_view> args)
{
    Result r{asserv::studytabletest::run(args), {}};
    // Rows that do not have exactly two fields are skipped, so the map stays empty for the
    // four-column tables. A name that came twice would keep its last value.
    for (const auto& f : r.rows)
        if (f.size() == 2) r.quantities[f[0]] = f[1];
    return r;
}

// K Kp / (p (1 + tau p)) with K = 1, tau = 1, Kp = 2: omega_c from
// omega^4 + omega^2 = 4, margin 90 - atan(omega_c), gain margin infinite,
// ramp error 1/Kv = 1/2.
TEST(StudyTableLoop, MarginsOfAnIntegratingFirstOrder)
{
    const Result r = run({"loop", "first", "--gain", "1", "--tau", "1", "--integrator", "--kp", "2", "--margins"});
    // An assertion rather than an expectation: after a failed run the lookups with at() below
    // would throw on missing names and hide the error text.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(r.header, "quantity,value");
    // The names are read from the rows, not from the map, because the map sorts its keys and
    // merges duplicates. This comparison therefore pins the printed order and the absence of extra
    // rows.
    std::vector<std::string> names;
    for (const auto& row : r.rows) names.push_back(row[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"gain_margin_db", "phase_crossover", "phase_margin_deg", "gain_crossover",
                                                "delay_margin", "stable", "static_error", "ramp_error"}));
    // The positive root in omega^2 is (sqrt(17) - 1) / 2 = 1.5616, which gives omega_c = 1.2496.
    const long double wc = std::sqrt((std::sqrt(17.0L) - 1) / 2);
    EXPECT_EQ(r.quantities.at("gain_margin_db"), "inf");
    EXPECT_EQ(r.quantities.at("phase_crossover"), "none");
    EXPECT_NEAR(value(r.quantities.at("gain_crossover")), wc, 1e-18L);
    EXPECT_NEAR(value(r.quantities.at("phase_margin_deg")), 90 - std::atan(wc) * kDeg, 1e-15L);
    // The delay margin is the phase margin in radians over the crossover: 38.67 degrees is 0.675
    // rad, and 0.675 / 1.2496 gives about 0.540. Dividing by kDeg makes the conversion back to
    // radians.
    EXPECT_NEAR(value(r.quantities.at("delay_margin")), (90 - std::atan(wc) * kDeg) / kDeg / wc, 1e-17L);
    // 21 significant digits are what a long double with a 64-bit mantissa needs to survive the
    // trip through text.
    EXPECT_EQ(significantDigits(r.quantities.at("phase_margin_deg")), 21);
    EXPECT_EQ(r.quantities.at("stable"), "1");
    // The integrator cancels the error on a constant reference, so this is an exact "0"; the ramp
    // error 1/2 is exact in binary too, which is why both are compared as text.
    EXPECT_EQ(r.quantities.at("static_error"), "0");
    EXPECT_EQ(r.quantities.at("ramp_error"), "0.5");
}

// The words for what has no number: a P on a first order, an unstable
// loop, a loop always below 0 dB.
TEST(StudyTableLoop, MarginsWithoutCrossingsOrSteadyState)
{
    // Static error of the first case: 1 / (1 + 3) = 0.25, and the ramp error diverges without an
    // integrator. In the second the gain starts at 0.5 and falls, so it never reaches 1. In the
    // third, with unit gain and time constant, the closed loop is p^3 + 0.4 p^2 + p + 5; Routh's
    // condition 0.4 * 1 > 5 fails, so no steady state exists and the errors are nan.
    const struct {
        std::vector<std::string_view> args;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {{"loop", "first", "--tau", "2", "--kp", "3", "--margins"},
         {{"gain_margin_db", "inf"}, {"phase_crossover", "none"}, {"stable", "1"}, {"static_error", "0.25"}, {"ramp_error", "inf"}}},
        {{"loop", "first", "--kp", "0.5", "--margins"},
         {{"phase_margin_deg", "inf"}, {"gain_crossover", "none"}, {"delay_margin", "inf"}, {"gain_margin_db", "inf"}}},
        {{"loop", "second", "--damping", "0.2", "--integrator", "--kp", "5", "--margins"},
         {{"stable", "0"}, {"static_error", "nan"}, {"ramp_error", "nan"}}},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        // Just the names listed in a case are compared; the other quantities of that run are left
        // unchecked.
        for (const auto& [name, expected] : c.expected) EXPECT_EQ(r.quantities.at(name), expected) << name;
    }
}

TEST(StudyTableLoop, CrossingsOfAResonantLoopUnderPI)
{
    // The integral term lifts the gain above 0 dB at low frequency, it drops below near 0.12, the
    // resonance carries it back up near 0.69, and it falls for good near 1.23. That makes the
    // three gain crossings counted at the end.
    const Result r = run({"loop", "second", "--damping", "0.05", "--tau2", "1", "--corrector", "pi", "--kp", "0.5", "--ti", "5",
                          "--crossings"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.header, "kind,omega,gain_db,phase_deg");
    int gains = 0;
    long double previous = 0;
    for (const auto& row : r.rows) {
        ASSERT_EQ(row.size(), 4u);
        const long double w = value(row[1]);
        EXPECT_GE(w, 1e-3L);
        EXPECT_LE(w, 1e3L);
        // Gain and phase crossings share one list sorted by omega, so the order is checked across
        // both kinds.
        EXPECT_GE(w, previous);
        previous = w;
        if (row[0] == "gain") {
            ++gains;
            EXPECT_NEAR(value(row[2]), 0, 1e-15L);
        } else {
            EXPECT_EQ(row[0], "phase");
            // The remainder accepts -180 as well as -540 or 180, so the test does not depend on
            // how the phase is unwrapped.
            EXPECT_NEAR(std::remainder(value(row[3]) + 180, 360.0L), 0, 1e-9L);
        }
    }
    EXPECT_EQ(gains, 3);
}

TEST(StudyTableLoop, StepAndRampResponses)
{
    // K/(p (1 + p)) under Kp = 1: zeta = 1/2, omega0 = 1; the response at
    // pi/sqrt(3/4) is the first peak, 1 + exp(-pi/sqrt 3).
    const long double t1 = 3.14159265358979323846L / std::sqrt(0.75L);
    // With three points from 0 to 2 * t1, the middle row falls on the peak at t1 = 3.6276. The 21
    // digits let the command read back the same long double, and the buffer has to outlive the run
    // because the arguments are views into it.
    char to[64];
    std::snprintf(to, sizeof to, "%.21Lg", 2 * t1);
    Result r = run({"loop", "first", "--integrator", "--step", "--to", to, "--points", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.header, "time,reference,output,error");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][0], "0");
    EXPECT_EQ(r.rows[0][2], "0");
    // exp(-1.8138) = 0.163, so the output here is about 1.163. The slope is zero at the peak, so a
    // rounding error in the time hardly moves the value.
    EXPECT_NEAR(value(r.rows[1][2]), 1 + std::exp(-3.14159265358979323846L / std::sqrt(3.0L)), 1e-15L);
    // The error column is reference minus output, hence negative during the overshoot.
    EXPECT_NEAR(value(r.rows[1][3]), -std::exp(-3.14159265358979323846L / std::sqrt(3.0L)), 1e-15L);
    // The ramp's error settles on 1/Kv; by default 201 points.
    r = run({"loop", "first", "--integrator", "--kp", "0.8", "--ramp", "--to", "60"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.rows.size(), 201u);
    EXPECT_EQ(r.rows.back()[0], "60");
    EXPECT_EQ(r.rows.back()[1], "60");
    // Kv = 0.8 gives 1 / 0.8 = 1.25. The closed-loop poles have real part -1/2, so by 60 the
    // transient has shrunk by exp(-30), about 1e-13, well under the tolerance.
    EXPECT_NEAR(value(r.rows.back()[3]), 1.25L, 1e-12L);
    // With a delay, the default span still ends settled.
    r = run({"loop", "first", "--corrector", "pi", "--ti", "2", "--tau", "2", "--delay", "0.3", "--step"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.rows.size(), 201u);
    // Ti equals tau, so the corrector's zero cancels the pole and the loop reduces to a delayed
    // integrator. The looser tolerance leaves room for the transient remaining at the end of the
    // default span.
    EXPECT_NEAR(value(r.rows.back()[2]), 1, 1e-3L);
}

TEST(StudyTableLoop, BodeNicholsAndPoles)
{
    Result r = run({"loop", "first", "--tau", "1", "--kp", "2", "--nichols", "--from", "0.1", "--to", "10", "--points", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.header, "omega,phase_deg,gain_db");
    ASSERT_EQ(r.rows.size(), 3u);
    // The points are spaced logarithmically: the middle one is sqrt(0.1 * 10) = 1, where 2 / (1 +
    // j) has phase -45 degrees and gain 2 / sqrt(2), about 3.01 dB.
    EXPECT_NEAR(value(r.rows[1][0]), 1, 1e-18L);
    EXPECT_NEAR(value(r.rows[1][1]), -45, 1e-15L);
    EXPECT_NEAR(value(r.rows[1][2]), 20 * std::log10(2 / std::sqrt(2.0L)), 1e-15L);
    const Result bode = run({"loop", "first", "--tau", "1", "--kp", "2", "--bode", "--from", "0.1", "--to", "10", "--points", "3"});
    // Both options print the same table, byte for byte, including the column order.
    EXPECT_EQ(bode.out, r.out);
    // Closed loop of 2/(1 + p): -3; of 1/(p (1 + p)): -1/2 +- j sqrt(3)/2.
    r = run({"loop", "first", "--kp", "2", "--poles"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_NEAR(value(r.rows[0][0]), -3, 1e-18L);
    r = run({"loop", "first", "--integrator", "--poles"});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_NEAR(value(r.rows[0][0]), -0.5L, 1e-18L);
    // The columns are real part, then imaginary part, and the pole with the positive imaginary
    // part comes first in the pair.
    EXPECT_NEAR(value(r.rows[0][1]), std::sqrt(0.75L), 1e-18L);
    EXPECT_NEAR(value(r.rows[1][1]), -std::sqrt(0.75L), 1e-18L);
}

// Each bad argument: status 2, nothing on the output, a message naming what
// is wrong.
TEST(StudyTableLoop, BadArgumentsAreRefused)
{
    // Several number cases pin strict parsing: hexadecimal, a decimal comma, a leading space and a
    // double sign are refused, and so is 1e5000, beyond the range of an extended long double.
    // Others pin bounds that are themselves excluded, such as a lead ratio of 1, and options that
    // do not fit the chosen system or output, such as --damping on a first order.
    const struct {
        std::vector<std::string_view> args;
        std::string message;
    } cases[] = {
        {{"loop", "first", "--kp", "0", "--margins"}, "--kp"},
        {{"loop", "first", "--kp", "-2", "--margins"}, "--kp"},
        {{"loop", "first", "--corrector", "pi", "--ti", "0", "--margins"}, "--ti"},
        {{"loop", "first", "--corrector", "pid", "--ti", "-1", "--margins"}, "--ti"},
        {{"loop", "first", "--tau", "0", "--margins"}, "--tau"},
        {{"loop", "second", "--tau2", "-1", "--margins"}, "--tau2"},
        {{"loop", "second", "--damping", "0", "--margins"}, "--damping"},
        {{"loop", "first", "--corrector", "lead", "--lead-tau", "0", "--margins"}, "--lead-tau"},
        {{"loop", "first", "--corrector", "lead", "--lead-ratio", "1", "--margins"}, "--lead-ratio"},
        {{"loop", "first", "--corrector", "lead", "--lead-ratio", "0.5", "--margins"}, "--lead-ratio"},
        {{"loop", "first", "--corrector", "pid", "--td", "-0.1", "--margins"}, "--td"},
        {{"loop", "first", "--corrector", "pid", "--filter", "0", "--margins"}, "--filter"},
        {{"loop", "first", "--delay", "-0.5", "--margins"}, "--delay"},
        {{"loop", "first", "--gain", "0", "--margins"}, "--gain"},
        {{"loop", "first", "--corrector", "pd", "--margins"}, "pd"},
        {{"loop", "first", "--step", "--points", "1"}, "--points"},
        {{"loop", "first", "--bode", "--points", "1"}, "--points"},
        {{"loop", "first", "--kp", "inf", "--margins"}, "--kp"},
        {{"loop", "first", "--delay", "nan", "--margins"}, "--delay"},
        {{"loop", "first", "--kp", "1e5000", "--margins"}, "--kp"},
        {{"loop", "first", "--kp", "0x10", "--margins"}, "--kp"},
        {{"loop", "first", "--kp", "1,5", "--margins"}, "--kp"},
        {{"loop", "first", "--kp", " 2", "--margins"}, "--kp"},
        {{"loop", "first", "--kp", "+-2", "--margins"}, "--kp"},
        {{"loop", "first", "--delay", "0.1", "--poles"}, "--poles"},
        {{"loop", "first", "--margins", "--step"}, "--step"},
        {{"loop", "first"}, "--margins"},
        {{"loop", "third", "--margins"}, "third"},
        {{"loop"}, "first"},
        {{"loop", "first", "--bode", "--from", "0"}, "--from"},
        {{"loop", "first", "--bode", "--from", "10", "--to", "1"}, "--to"},
        {{"loop", "first", "--step", "--to", "-1"}, "--to"},
        {{"loop", "first", "--damping", "0.5", "--margins"}, "--damping"},
        {{"loop", "first", "--margins", "--points", "20"}, "--points"},
        {{"loop", "first", "--margins", "--kp"}, "--kp"},
        {{"loop", "first", "--margins", "--bogus"}, "--bogus"},
        {{"loop", "first", "--gain", "1e300", "--margins"}, "1e100"},
        {{"loop", "first", "--delay", "1", "--step", "--to", "1e12"}, "--to"},
        {{"loop", "first", "--delay", "0.001", "--ramp", "--to", "1e6", "--points", "3"}, "300000"},
    };
    for (const auto& c : cases) {
        std::string line;
        // The arguments are joined into one line so that a failure tells which case it came from.
        for (std::string_view a : c.args) line += std::string(a) + ' ';
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_TRUE(r.out.empty()) << line;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << line << ": " << r.err;
        // Searching backwards from position 0 can match just at the start, so this requires the
        // program's name as a prefix.
        EXPECT_EQ(r.err.rfind("study-table: ", 0), 0u) << r.err;
    }
}

} // namespace
