// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this machine can draw the scene with OpenGL, found out once,
// before any OpenGL window exists: Qt's own paint path of an OpenGL window
// fails without a usable context before the view could notice it.
#include <QString>

namespace scene {

struct GlProbe {
    bool ok = false;
    // Whether a context could be made current (what failed then was the
    // OpenGL version or the shaders).
    bool contextMade = false;
    // Why the scene cannot be drawn, on one line (empty when ok).
    QString reason;
    // The context's vendor, renderer and version strings, one a line
    // (empty unless a context was made current).
    QString renderer;
};

// Tries once per process to create an OpenGL context in the scene view's
// surface format on an offscreen surface, make it current, and build the
// scene's shader program there; later calls return the first answer.
// What Qt and the OpenGL driver write to the error stream meanwhile is
// kept back and folded into the reason, so that a failure gives one line.
const GlProbe& probeOpenGl();
// The first answer, or null while no probe has run in this process.
const GlProbe* openGlProbed();

} // namespace scene
