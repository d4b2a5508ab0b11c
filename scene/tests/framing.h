// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view the scene tests and benchmarks frame the camera's picture in, with
// the band of it that is shown: the program's own view size and band. The
// expected pixels in the tests are in this view.
#include <QRect>
#include <QSize>

namespace scene::testing {

inline constexpr QSize kViewSize{874, 690};
inline constexpr QRect kBand{0, 380, 874, 256};
inline constexpr QRect kWholeView{QPoint(0, 0), kViewSize};

} // namespace scene::testing
