// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbertext.h"

#include "core/readout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace asserv {

namespace {

// v in fixed notation with the given decimals, whatever the C locale.
std::string fixed(double v, int decimals)
{
    // The largest double has 309 digits before the point, so the few decimals asked for here
    // always fit.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed,
                                         decimals);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

// Without trailing zeros after the point, nor a bare point.
void trimFraction(std::string& text)
{
    // Without this test, "1000" would lose its zeros and become "1".
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

std::string withSeparator(std::string text, const std::string& separator)
{
    const auto point = text.find('.');
    // Comes after trimming, which looks for '.'.
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

} // namespace

std::string numberText(long double value, NumberStyle style, const std::string& separator)
{
    switch (style) {
    case NumberStyle::readout:
        return readoutText(value, separator);
    case NumberStyle::threeSignificant: {
        // Zero has no logarithm to take a magnitude from.
        if (value == 0 || !std::isfinite(value)) return "0";
        const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        // 16.34 has magnitude 1 and keeps one decimal, "16.3"; 0.05678 has magnitude -2 and keeps
        // four, "0.0568". From 100 up no decimals remain, but whole digits are never dropped: 1234
        // stays "1234".
        const int decimals = std::max(0, 2 - magnitude);
        const long double scale = std::pow(10.0L, decimals);
        // Rounding may add a digit: 9.996 becomes "10.00", then "10".
        std::string text = fixed(static_cast<double>(std::round(value * scale) / scale), decimals);
        trimFraction(text);
        return withSeparator(text, separator);
    }
    case NumberStyle::twoDecimals: {
        std::string text = fixed(std::round(static_cast<double>(value) * 100) / 100, 2);
        trimFraction(text);
        // A small negative value such as -0.001 rounds to negative zero and would show its sign.
        if (text == "-0") text = "0";
        return withSeparator(text, separator);
    }
    }
    return readoutText(value, separator);
}

} // namespace asserv
