// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readout text: the one way the program turns a number into text for
// the user (general format, 15 significant digits, fixed notation from
// 0.0001 up to 10^15, no thousands separator).
#include <string>

namespace asserv {

std::string readoutText(long double x, const std::string& decimalSeparator);

namespace detail {
// The 18 significant digits of a positive finite x, rounded to nearest
// (ties to even), and the exponent E with x ≈ 0.d1d2...d18 × 10^E. A fast
// path of readoutText; false when x is outside the magnitudes it covers.
bool eighteenDigits(long double x, std::string& digits, int& exponent);
} // namespace detail

} // namespace asserv
