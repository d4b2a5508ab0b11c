// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader and the keyboard get of the window: a French name
// and, where it helps, a description for every control; sliders that expose
// their value and announce its changes; charts described by the run they
// show; read-outs whose tooltip holds their whole text with its unit.
#include <QList>

#include <string>

class QWidget;

namespace asserv {

class FloatSlider;
class StudyPage;
class TabControl;

// Installs, once per program, the accessible interfaces of the custom
// sliders and charts.
void installAccessibleInterfaces();

// Names and describes a study page's controls (from the control table) and
// keeps the tooltips, the chart's description and the announcements
// current: a slider announces its value once its read-out shows it, and
// the end of a run (the page's runFinished) is announced by the final
// read-out and the chart's new description. Call it once the page's
// handlers are bound.
void makeAccessible(StudyPage& page);

// The window's other parts: the two tab strips, the presentation pictures
// and the scene bar's sliders.
struct WindowParts {
    TabControl* pageTabs = nullptr;
    TabControl* chainTabs = nullptr;
    QWidget* firstOrderPicture = nullptr;
    QWidget* secondOrderPicture = nullptr;
    QList<FloatSlider*> sceneBarSliders;
    std::string decimalSeparator; // the regional settings' one
};
void makeAccessible(const WindowParts& parts);

} // namespace asserv
