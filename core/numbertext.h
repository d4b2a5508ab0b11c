// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program writes a number for the user, with the decimal
// separator of the regional settings (read once at start) and no grouping.
// Three styles: the read-outs' (15 significant digits, see readout.h),
// three significant digits for the teaching aids' values, and at most two
// decimals for the legends, the proposed file names and the ranges in the
// controls' descriptions.
#include <string>

namespace asserv {

enum class NumberStyle {
    readout,          // "999,993855787647", "0,100000001490116", "1E-5"
    threeSignificant, // "2", "5,99", "16,3", "632", "1000"
    twoDecimals,      // "0,5", "0,33", "1000", "-45"
};

// Trailing zeros and a trailing separator are never written; anything that
// rounds to zero is "0". Values that are not finite are written "0" in the
// three-digit style.
std::string numberText(long double value, NumberStyle style, const std::string& decimalSeparator);

} // namespace asserv
