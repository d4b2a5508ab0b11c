// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one description of every slider and read-out of the window, without
// any toolkit: what identifies it, its object name, its range and step and
// start-up value, its unit, the read-out that shows its value and the
// study handler its changes run. The window builds, binds and names its
// controls from these tables (with its own table of places and French
// names, ui/controltable.h); the core's tests and the study-table tool read
// them too.
#include "core/slidervalue.h"
#include "core/studywindow.h"
#include "core/units.h"

#include <optional>
#include <span>
#include <string_view>

namespace asserv {

class Study;

struct SliderControl {
    SliderId id;
    std::string_view name; // its object name, the name teachers know it by
    float min, max, frequency, value; // range, step and start-up value
    std::optional<ReadoutId> readout; // the read-out that shows its value
    Unit unit;
    // The study handler its changes run; null for the scene bar's sliders,
    // which move the scene.
    void (Study::*change)();

    SliderRange range() const { return SliderRange::fromSingle(min, max, frequency); }
};

struct ReadoutControl {
    ReadoutId id;
    std::string_view name;
    std::string_view startText; // before any handler writes it
    Unit unit;
};

// Every slider and read-out, in the order of their enumerations.
std::span<const SliderControl> sliderControls();
std::span<const ReadoutControl> readoutControls();
const SliderControl& sliderControl(SliderId id);
const ReadoutControl& readoutControl(ReadoutId id);

// A slider's description by its object name.
using SliderSetting = SliderControl;
std::optional<SliderSetting> sliderSetting(std::string_view name);

} // namespace asserv
