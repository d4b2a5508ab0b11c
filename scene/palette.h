// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours shared by the scene's renderer and the widgets around it.
#include <QColor>
#include <QVector3D>

namespace scene {

// What the view is cleared to behind the models: cornflower blue.
inline const QColor kClearColour(0x64, 0x95, 0xED);

// A colour's red, green and blue as channels from 0 to 1, the form the
// shaders take.
inline QVector3D rgb(const QColor& c) { return {float(c.redF()), float(c.greenF()), float(c.blueF())}; }

} // namespace scene
