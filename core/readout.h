#pragma once
// The readout text: the one way the program turns a number into text for
// the user (general format, 15 significant digits, fixed notation from
// 0.0001 up to 10^15, no thousands separator).
#include <string>

namespace asserv {

std::string readoutText(long double x, const std::string& decimalSeparator);

} // namespace asserv
