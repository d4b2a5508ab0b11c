// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window's controls go and how they read to a screen reader: one
// row per control of a study page or of the scene bar, in the order the
// page builds them (which is also their order on screen, one over the
// other, and in the tab order). A slider's or read-out's row names it by its
// id; its object name, range, step, start-up value and unit come from the
// core's table (core/controls.h). The page and the window build, bind, name
// and chain their controls by looping over these rows.
#include "core/controls.h"
#include "core/studywindow.h"

#include <QRect>
#include <QString>

#include <optional>
#include <span>
#include <string>

class QWidget;

namespace asserv {

enum class ItemKind { variablesBox, slider, readout, caption, chart, startButton };

struct ControlRow {
    ItemKind kind;
    // Sliders and read-outs: their id (the core's table names them).
    std::optional<SliderId> slider = std::nullopt;
    std::optional<ReadoutId> readout = std::nullopt;
    // Everything else: its object name.
    const char* name = nullptr;
    // Placed in the page's "Variables" box rather than on the page itself.
    bool inBox = false;
    QRect rect;
    // What it shows: a caption's text (centred or not), a chart's left-axis
    // caption, the box's and the start button's text. In a caption, %1 is
    // replaced by its unit as the read-outs write it.
    const char* text = nullptr;
    bool centred = false;
    Unit unit = Unit::none; // for a caption's %1
    // Its French name and description for assistive technologies. In a
    // description, %1 is the slider's range ("de 0 à 1 par pas de 0,1",
    // with a capital when it opens the text) and %2 its unit.
    const char* accessibleName = nullptr;
    const char* description = nullptr;
};

// The rows of a study page, and of the scene bar.
std::span<const ControlRow> studyPageRows(StudyOrder order);
std::span<const ControlRow> sceneBarRows();

// The object name of a row's control.
QString objectNameOf(const ControlRow& row);
// A text of the tables (caption, accessible name, description) in the
// program's language; empty for none.
QString rowText(const char* text);
// A row's accessible description, its range written with the separator.
QString descriptionOf(const ControlRow& row, const std::string& decimalSeparator);

// Builds a row's control on parent (a caption, a slider at its start-up
// value, a read-out with its start-up text, a box, a chart, a start button)
// and returns it. No handler is bound.
QWidget* buildControl(const ControlRow& row, QWidget* parent);

} // namespace asserv
