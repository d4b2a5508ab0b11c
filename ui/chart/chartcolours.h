// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed colours of a response chart: the setpoint blue and the response
// orange of its two series, and the colours of its frame and text.
#include <QColor>

namespace asserv::chart {

inline constexpr QRgb setpointColour = 0xFF4466A3;
inline constexpr QRgb responseColour = 0xFFF39C35;
inline constexpr QRgb titleColour = 0xFF0000FF; // also hovered labels and legend entries
inline constexpr QRgb panelColour = 0xFFF0F0F0;
inline constexpr QRgb leftWallColour = 0xFFFFFF80;
inline constexpr QRgb floorColour = 0xFFFFFFFF;
inline constexpr QRgb gridColour = 0xFFC0C0C0;
inline constexpr QRgb captionBoxColour = 0xFF171313;
// A sheet-like chart: the millimetre paper's minor and major lines, the
// curve and the setpoint (the printed sheet's colours).
inline constexpr QRgb sheetMinorColour = 0xFFF6CDB0;
inline constexpr QRgb sheetMajorColour = 0xFFEBA57A;
inline constexpr QRgb sheetCurveColour = 0xFF000000;
inline constexpr QRgb sheetSetpointColour = 0xFF4466A3;

} // namespace asserv::chart
