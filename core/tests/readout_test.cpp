// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct ReadoutCase {
    long double value;
    const char* text;
};

class ReadoutText : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutText, FormatsWithCommaSeparator)
{
    EXPECT_EQ(asserv::readoutText(GetParam().value, ","), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReadoutText, testing::Values(
    ReadoutCase{0.0L, "0"},
    ReadoutCase{-0.0L, "0"},
    ReadoutCase{0.0001L, "0,0001"},
    ReadoutCase{0.00009L, "9E-5"},
    ReadoutCase{999999999999999.0L, "999999999999999"},
    ReadoutCase{1e15L, "1E15"},
    ReadoutCase{123456789012345678.0L, "1,23456789012346E17"},
    ReadoutCase{-2.5L, "-2,5"},
    ReadoutCase{0.5L, "0,5"},
    ReadoutCase{1500.0L, "1500"},
    ReadoutCase{1.5e20L, "1,5E20"},
    ReadoutCase{1e-5L, "1E-5"},
    // Single-precision slider values widened exactly.
    ReadoutCase{static_cast<long double>(0.1f), "0,100000001490116"},
    ReadoutCase{static_cast<long double>(0.55f), "0,550000011920929"},
    ReadoutCase{static_cast<long double>(0.99f), "0,990000009536743"},
    // Carry out of the first digit when rounding to 15 digits.
    ReadoutCase{9.9999999999999999L, "10"},
    ReadoutCase{0.99999999999999999L, "1"},
    // Rounding of the 16th digit: up from 5, down below.
    ReadoutCase{1.234567890123455L, "1,23456789012346"},
    ReadoutCase{1.2345678901234549L, "1,23456789012345"}));

TEST(ReadoutTextSpecial, NonFiniteValues)
{
    EXPECT_EQ(asserv::readoutText(std::numeric_limits<long double>::quiet_NaN(), ","), "NAN");
    EXPECT_EQ(asserv::readoutText(std::numeric_limits<long double>::infinity(), ","), "INF");
    EXPECT_EQ(asserv::readoutText(-std::numeric_limits<long double>::infinity(), ","), "-INF");
}

TEST(ReadoutTextSpecial, UsesTheGivenSeparatorAndNeverGroupsThousands)
{
    EXPECT_EQ(asserv::readoutText(1234567.25L, "."), "1234567.25");
    EXPECT_EQ(asserv::readoutText(0.001L, "."), "0.001");
    EXPECT_EQ(asserv::readoutText(1000.0L, "."), "1000");
}

} // namespace

// The fast digit generator must agree with the C library's correctly
// rounded conversion everywhere it answers, ties and carries included.
TEST(ReadoutDigits, AgreeWithTheCLibrary)
{
    std::mt19937_64 random(20261216);
    std::vector<long double> values = {
        1.0L, 0.5L, 999.9999999999999995L, 9.99999999999999999e-5L, 1e17L, 0.125L,
        999.993855787646671818L, 0.671110035091169L, 3000.0L, 1e-10L, 123456789012345678.0L};
    for (int n = 0; n < 200000; ++n) {
        // Random 64-bit significands over exponents from about 1e-12 to 1e19,
        // and short significands, whose decimal expansion often ends in a tie.
        const std::uint64_t m = random() | (std::uint64_t(1) << 63);
        const int e = static_cast<int>(random() % 110) - 104;
        const std::uint64_t shortM = m >> (random() % 60);
        values.push_back(std::ldexp(static_cast<long double>(m), e));
        values.push_back(std::ldexp(static_cast<long double>(shortM), e));
    }
    int answered = 0;
    for (long double x : values) {
        std::string digits;
        int exponent = 0;
        if (!asserv::detail::eighteenDigits(x, digits, exponent)) {
            // The fast path must cover the read-outs' usual magnitudes.
            ASSERT_TRUE(x < 1e-9L || x >= 1e17L) << static_cast<double>(x);
            continue;
        }
        ++answered;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17Le", x);
        std::string expected;
        const char* p = buf;
        for (; *p != 'e'; ++p)
            if (*p != '.') expected += *p;
        ASSERT_EQ(digits, expected) << buf;
        ASSERT_EQ(exponent, std::atoi(p + 1) + 1) << buf;
    }
    EXPECT_GT(answered, 100000);
}
