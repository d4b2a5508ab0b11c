#include "core/readout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace asserv {

std::string readoutText(long double x, const std::string& sep)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0.0L) return "0";

    // 18 significant digits, rounded to nearest: "d.ddddddddddddddddde±X".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = std::atoi(p + 1) + 1; // magnitude = 0.d1d2... × 10^exponent

    // Cut to 15 digits, rounding half up on the 16th; a carry out of the
    // first digit moves the exponent.
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = x < 0 ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent >= -3 && exponent <= 15) {
        if (exponent >= 1) {
            for (int i = 0; i < exponent; ++i) out += i < n ? digits[i] : '0';
            if (n > exponent) out += sep + digits.substr(exponent);
        } else {
            out += "0" + sep + std::string(-exponent, '0') + digits;
        }
    } else {
        out += digits[0];
        if (n > 1) out += sep + digits.substr(1);
        out += "E" + std::to_string(exponent - 1);
    }
    return out;
}

} // namespace asserv
