// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a slider turns a proposed position into the value it delivers: its
// minimum, its maximum, or a whole multiple of its step (counted from 0)
// lying between them. Shared by the window's slider control and the
// study-table tool, so both deliver the very same numbers. Each slider's
// range, step and start-up value are in core/controls.h.

namespace asserv {

struct SliderRange {
    // Held as 64-bit reals, set from 32-bit reals.
    double min = 0;
    double max = 1;
    double frequency = 0.1;

    static SliderRange fromSingle(float min, float max, float frequency)
    {
        return {double(min), double(max), double(frequency)};
    }
};

// The value a slider settles on when v is proposed (clamp, snap to the ends,
// nearest multiple of the step with ties to even, clamp again).
double normaliseSliderValue(const SliderRange& range, double v);

// The value a key proposes from the current one: current ± step taken in
// extended precision and rounded to a 32-bit real.
double stepProposal(const SliderRange& range, double current, int direction);

// Value for a pointer at x pixels in a slider W pixels wide whose thumb is
// w pixels wide (before normalising).
double pointerProposal(const SliderRange& range, double x, double trackWidth, double thumbWidth);

} // namespace asserv
