// SPDX-License-Identifier: GPL-3.0-or-later
// The one number formatter: each style as the texts have always written it,
// with the separator it is given.
#include "core/numbertext.h"
#include "core/readout.h"

#include <gtest/gtest.h>

#include <limits>

using asserv::NumberStyle;
using asserv::numberText;

// One row of the table: a number, the style to write it in, and the expected text with a comma as
// separator. The expectation for a dot is derived from it in the test.
struct Case {
    long double value;
    NumberStyle style;
    const char* comma; // with ","
};

TEST(NumberText, StylesWriteAsBefore)
{
    // Rows worth keeping: 999.99 carries up to 1000 without an exponent, -0.001 rounds to 0 and
    // loses its sign, and infinity comes out as 0 in the three-digit style. The float literals are
    // widened exactly, so 0.1f shows its single-precision error as a read-out but not at two
    // decimals.
    const Case cases[] = {
        // The aids' values: three significant digits.
        {2, NumberStyle::threeSignificant, "2"},
        {5.99146454710798L, NumberStyle::threeSignificant, "5,99"},
        {16.3L, NumberStyle::threeSignificant, "16,3"},
        {632.120558828558L, NumberStyle::threeSignificant, "632"},
        {999.99L, NumberStyle::threeSignificant, "1000"},
        {1000, NumberStyle::threeSignificant, "1000"},
        {0.00123456L, NumberStyle::threeSignificant, "0,00123"},
        {-12.345L, NumberStyle::threeSignificant, "-12,3"},
        {0, NumberStyle::threeSignificant, "0"},
        {std::numeric_limits<long double>::infinity(), NumberStyle::threeSignificant, "0"},
        // Legends, file names and ranges: at most two decimals.
        {0.5L, NumberStyle::twoDecimals, "0,5"},
        {1.0L / 3, NumberStyle::twoDecimals, "0,33"},
        {1000, NumberStyle::twoDecimals, "1000"},
        {-45, NumberStyle::twoDecimals, "-45"},
        {-0.001L, NumberStyle::twoDecimals, "0"},
        {0.1f, NumberStyle::twoDecimals, "0,1"},
        {0.99f, NumberStyle::twoDecimals, "0,99"},
        {0.11f, NumberStyle::twoDecimals, "0,11"},
        {0.550000011920929L, NumberStyle::twoDecimals, "0,55"},
        // The read-outs' style.
        {0.1f, NumberStyle::readout, "0,100000001490116"},
        {999.993855787647L, NumberStyle::readout, "999,993855787647"},
        {1000, NumberStyle::readout, "1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.value, c.style, ","), c.comma) << static_cast<double>(c.value);
        // Swapping every comma is enough because a comma occurs in these texts only as the decimal
        // separator: 5,99 becomes 5.99, and 1000 stays as it is.
        std::string dot = c.comma;
        for (char& ch : dot)
            if (ch == ',') ch = '.';
        EXPECT_EQ(numberText(c.value, c.style, "."), dot) << static_cast<double>(c.value);
    }
}

TEST(NumberText, ReadoutStyleIsTheReadoutText)
{
    // These values take the read-out through zero, both exponent forms (1E-5 and
    // 1,23456789012346E17), a negative number and a plain decimal.
    for (long double v : {0.0L, 1e-5L, 123456789012345678.0L, -2.5L, 89.9998367727767L})
        EXPECT_EQ(numberText(v, NumberStyle::readout, ","), asserv::readoutText(v, ","));
}
