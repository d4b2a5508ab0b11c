// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readout.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace asserv {

namespace detail {

// The 18 significant decimal digits of a positive finite x, rounded to
// nearest with ties to even (as the C library prints them), computed in
// 128-bit integers: x = m × 2^e exactly, so x × 10^p = m × 5^p × 2^(e+p).
// Covers every magnitude a read-out meets in practice (about 1e-10 to
// 1e17); returns false outside it, where the caller asks the C library.
bool eighteenDigits(long double x, std::string& digits, int& exponent)
{
    using u128 = unsigned __int128;
    static constexpr u128 kLow = u128(100000000000000000ULL);   // 10^17
    static constexpr u128 kHigh = u128(1000000000000000000ULL); // 10^18
    int binaryExponent = 0;
    const long double fraction = std::frexp(x, &binaryExponent); // [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int e = binaryExponent - 64;
    // x lies in [2^(b-1), 2^b): a first guess of floor(log10 x), corrected below.
    int d = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521L));
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int p = 17 - d;
        if (p < 0 || p > 27) return false;
        u128 pow5 = 1;
        for (int i = 0; i < p; ++i) pow5 *= 5;
        const u128 scaled = u128(m) * pow5; // below 2^64 × 5^27 < 2^127
        const int shift = e + p;
        u128 n;
        if (shift >= 0) {
            if (shift > 60 || (scaled >> (127 - shift)) != 0) return false;
            n = scaled << shift;
        } else {
            const int r = -shift;
            if (r >= 127) return false;
            n = scaled >> r;
            const u128 rest = scaled - (n << r);
            const u128 half = u128(1) << (r - 1);
            if (rest > half || (rest == half && (n & 1))) ++n;
        }
        if (n >= kHigh) { ++d; continue; }
        if (n < kLow) { --d; continue; }
        auto low = static_cast<std::uint64_t>(n);
        digits.assign(18, '0');
        for (int i = 17; i >= 0; --i, low /= 10) digits[i] = static_cast<char>('0' + low % 10);
        exponent = d + 1;
        return true;
    }
    return false;
}

} // namespace detail

std::string readoutText(long double x, const std::string& sep)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0.0L) return "0";

    // 18 significant digits, rounded to nearest: magnitude = 0.d1d2... × 10^exponent.
    std::string digits;
    int exponent = 0;
    if (!detail::eighteenDigits(std::fabs(x), digits, exponent)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        exponent = std::atoi(p + 1) + 1;
    }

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
        // Appended in two steps: GCC 12 at -O3 takes "E" + std::string&& for
        // an overlapping copy and warns (-Wrestrict) about its own inlined code.
        out += 'E';
        out += std::to_string(exponent - 1);
    }
    return out;
}

} // namespace asserv
