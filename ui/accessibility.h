// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader and the keyboard get of the window: a French name
// and, where it helps, a description for every control; sliders that expose
// their value and announce its changes; charts described by the run they
// show; read-outs whose tooltip holds their whole text with its unit.
class MainWindow;

namespace asserv {

// Names and describes every control of the window and keeps the tooltips,
// the charts' descriptions and the announcements current. Installs, once
// per program, the accessible interfaces of the custom sliders and charts.
// Call it once the window's handlers are bound, so that a slider announces
// its value after its read-out shows it.
void makeAccessible(MainWindow& window);

} // namespace asserv
