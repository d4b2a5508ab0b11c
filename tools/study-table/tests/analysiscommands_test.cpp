// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/tests/studytablerun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Result = asserv::studytabletest::Run;
using asserv::studytabletest::run;
using asserv::studytabletest::significantDigits;
using asserv::studytabletest::value;

// Runs the Bode, poles and reduced-time commands and checks their CSV against closed-form values,
// then checks refused arguments. Each test passes a command line to run() and reads back the
// status, the two streams, the header and the split rows. Expected values are computed in long
// double from the float a slider holds, such as 0.55f, because the tolerances are far finer than
// the gap between 0.55f and 0.55.
TEST(StudyTableBode, DefaultGridCoversTwoDecadesEitherSideOfTheCorner)
{
    const struct {
        std::vector<std::string_view> args;
        long double corner, cornerGainDb, cornerPhase, lastPhase;
    } cases[] = {
        // K = 0.5, tau = 2: corner 0.5 rad/s, 20 log10(0.5) - 3.0103 dB, -45 degrees.
        {{"first", "--gain", "0.5", "--tau", "2", "--bode"}, 0.5L, -9.03089986991943585644L, -45, -90},
        // K = 1, zeta = 0.55 (as the slider delivers it), tau2 = 4: omega0 0.25, -20 log10(2 zeta), -90.
        {{"second", "--gain", "1", "--damping", "0.55", "--tau", "4", "--setpoint", "90", "--bode"}, 0.25L,
         -20 * std::log10(2 * (long double)0.55f), -90, -180},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty());
        EXPECT_EQ(r.header, "omega,gain_db,phase_deg");
        ASSERT_EQ(r.rows.size(), 201u);
        EXPECT_NEAR(value(r.rows.front()[0]), c.corner / 100, 1e-20L);
        EXPECT_NEAR(value(r.rows.back()[0]), c.corner * 100, 1e-16L);
        // 201 points have 200 equal ratios between them, so row 100 is the geometric middle: from
        // 0.005 to 50 it is sqrt(0.25) = 0.5, the corner itself.
        const auto& middle = r.rows[100];
        EXPECT_NEAR(value(middle[0]), c.corner, 1e-18L);
        EXPECT_NEAR(value(middle[1]), c.cornerGainDb, 1e-15L);
        EXPECT_NEAR(value(middle[2]), c.cornerPhase, 1e-14L);
        // The limit is not reached at 100 times the corner: the first order is still about 0.57
        // degrees short and the second about 0.63.
        EXPECT_NEAR(value(r.rows.back()[2]), c.lastPhase, 1.2L); // two decades above
        EXPECT_EQ(significantDigits(middle[1]), 21);
        // Continuous phase: no wrap between neighbours.
        for (std::size_t i = 1; i < r.rows.size(); ++i)
            ASSERT_LT(std::fabs(value(r.rows[i][2]) - value(r.rows[i - 1][2])), 5) << i;
    }
}

TEST(StudyTableBode, RangeOptionsChangeTheGrid)
{
    const Result r = run({"second", "--damping", "0.1", "--gain", "0.5", "--bode", "--from", "0.1", "--to", "10",
                          "--points", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.rows.size(), 3u);
    // The nearest extended real to 0.1. Had the bound passed through a double, the text would be
    // 0.100000000000000005551.
    EXPECT_EQ(r.rows[0][0], "0.100000000000000000001");
    EXPECT_EQ(r.rows[2][0], "10");
    EXPECT_NEAR(value(r.rows[1][0]), 1, 1e-18L);
    // Resonant: 1/(2 zeta) above the static gain at omega0.
    EXPECT_NEAR(value(r.rows[1][1]), 20 * std::log10(0.5L / (2 * (long double)0.1f)), 1e-15L);
}

TEST(StudyTablePoles, ListsThePolesOfEitherOrder)
{
    Result r = run({"first", "--tau", "4", "--poles"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.header, "re,im");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], "-0.25");
    EXPECT_EQ(r.rows[0][1], "0");

    // zeta = 0.55 as the slider delivers it, omega0 = 1/2.
    r = run({"second", "--damping", "0.55", "--tau", "2", "--poles"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.rows.size(), 2u);
    const long double zeta = 0.55f;
    EXPECT_NEAR(value(r.rows[0][0]), -zeta / 2, 1e-20L);
    EXPECT_NEAR(value(r.rows[0][1]), std::sqrt(1 - zeta * zeta) / 2, 1e-20L);
    // Compared as text: the conjugate must repeat the same digits, with only the sign of the
    // imaginary part changed.
    EXPECT_EQ(r.rows[1][0], r.rows[0][0]);
    EXPECT_EQ(r.rows[1][1], "-" + r.rows[0][1]);
}

TEST(StudyTableReducedTime, ChartTableWithEmptyOvershootFromZetaOne)
{
    Result r = run({"reduced-time"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.header, "zeta,tr5_omega0,d1");
    ASSERT_EQ(r.rows.size(), 201u);
    EXPECT_NEAR(value(r.rows.front()[0]), 0.01L, 1e-21L);
    EXPECT_EQ(r.rows.back()[0], "10");
    for (const auto& row : r.rows) {
        ASSERT_EQ(row.size(), 3u);
        // Empty exactly when zeta is 1 or more, checked in both directions on every row.
        EXPECT_EQ(row[2].empty(), value(row[0]) >= 1) << row[0];
    }
    // Two decades with zeta = 1 in the middle.
    r = run({"reduced-time", "--from", "0.1", "--to", "10"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.rows.size(), 201u);
    // Must be exactly 1: a middle point rounded just below it would have an overshoot and break
    // the empty-field check that follows.
    EXPECT_EQ(r.rows[100][0], "1");
    EXPECT_NEAR(value(r.rows[100][1]), 4.744L, 5e-4L);
    EXPECT_TRUE(r.rows[100][2].empty());
    // One row earlier zeta is 10^(-0.01), about 0.977, which still overshoots.
    EXPECT_FALSE(r.rows[99][2].empty());

    r = run({"reduced-time", "--from", "0.7", "--to", "0.8", "--points", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_NEAR(value(r.rows[0][1]), 2.900L, 5e-4L);
    // 0.51 is 1 - 0.7². The overshoot is about 4.6 %, inside the 5 % band, so it doesn't lengthen
    // the response time checked above.
    EXPECT_NEAR(value(r.rows[0][2]), 100 * std::exp(-3.14159265358979323846L * 0.7L / std::sqrt(0.51L)), 1e-15L);
    EXPECT_EQ(significantDigits(r.rows[0][1]), 21);
}

TEST(StudyTableAnalysis, BadArgumentsAreRefusedWithAMessage)
{
    // Status 2 is for arguments refused as such. The last case gives 1: a gain of 0 is within the
    // slider's range, but it has no value in decibels.
    const struct {
        std::vector<std::string_view> args;
        int status;
        const char* message;
    } cases[] = {
        {{"reduced-time", "--points", "1"}, 2, "--points"},
        {{"reduced-time", "--from", "0"}, 2, "--from"},
        {{"reduced-time", "--from", "2", "--to", "1"}, 2, "--to"},
        {{"reduced-time", "--from", "abc"}, 2, "n'est pas un nombre"},
        {{"reduced-time", "--zeta", "1"}, 2, "option inconnue"},
        {{"first", "--tau", "2", "--bode"}, 2, "--gain"},
        {{"first", "--gain", "1", "--tau", "9", "--bode"}, 2, "--tau"},
        {{"second", "--gain", "1", "--poles"}, 2, "--damping"},
        {{"first", "--tau", "2", "--bode", "--poles"}, 2, "ne vont pas ensemble"},
        {{"first", "--tau", "2", "--poles", "--points", "5"}, 2, "seulement avec --bode"},
        {{"first", "--gain", "1", "--tau", "2", "--bode", "--to"}, 2, "valeur manquante"},
        {{"first", "--gain", "0", "--tau", "2", "--bode"}, 1, "gain nul"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // rfind from position 0 can match only at the start, so the prefix has to open the
        // message.
        EXPECT_EQ(r.err.rfind("study-table: ", 0), 0u) << r.err;
    }
}

} // namespace
