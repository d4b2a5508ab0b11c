// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks of the windows share: a study that nothing shows
// (its sliders read 0), the values the page's sliders give, and the
// benchmarks run within the QApplication the widgets need.
#include "core/studywindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace windowbench {

class BenchStudyWindow : public asserv::QuietStudyWindow {
public:
    float sliderValue(asserv::SliderId) const override { return 0; }
};

// The damping and time-constant values the page's sliders give, in turn.
inline constexpr float kDampings[] = {0.1f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 0.88f, 0.99f};
inline constexpr float kTaus[] = {1, 2, 3, 4, 5};

// The benchmarks asked for on the command line, run within a QApplication.
inline int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace windowbench
