#include "core/readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
