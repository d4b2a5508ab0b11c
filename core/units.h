// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The units of the studies' values, written once. The read-outs keep the
// spelling they have always had ("degrès", after the final angle, and in
// every text that quotes a read-out); texts added since write "degrés"
// (descriptions for assistive technologies, the CSV export, study-table).
#include <string_view>

namespace asserv {

// What a slider or read-out value is counted in.
enum class Unit { none, speed, angle };

inline constexpr std::string_view kSpeedUnit = "tr/mn";
inline constexpr std::string_view kReadoutAngleUnit = "degrès"; // as the read-outs write it
inline constexpr std::string_view kAngleUnit = "degrés";        // in texts added since

// The unit as the read-outs write it ("" for none).
constexpr std::string_view readoutUnitText(Unit unit)
{
    return unit == Unit::speed ? kSpeedUnit : unit == Unit::angle ? kReadoutAngleUnit : std::string_view();
}
// The unit as the texts added since write it ("" for none).
constexpr std::string_view unitText(Unit unit)
{
    return unit == Unit::speed ? kSpeedUnit : unit == Unit::angle ? kAngleUnit : std::string_view();
}

// What follows a final read-out's value: "0  tr/mn" (two spaces), "0 degrès".
inline constexpr std::string_view kFinalSpeedSuffix = "  tr/mn";
inline constexpr std::string_view kFinalAngleSuffix = " degrès";

} // namespace asserv
