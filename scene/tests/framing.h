// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view the scene tests and benchmarks frame the camera's picture in, with
// the band of it that is shown: the program's own view size and band. The
// expected pixels in the tests are in this view; and how many pixels two
// pictures of it differ by.
#include <QImage>
#include <QRect>
#include <QSize>

namespace scene::testing {

inline constexpr QSize kViewSize{874, 690};
inline constexpr QRect kBand{0, 380, 874, 256};
inline constexpr QRect kWholeView{QPoint(0, 0), kViewSize};

// The pixels in which two pictures of the same size differ.
inline int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

} // namespace scene::testing
