// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the band shows when the scene cannot be drawn with OpenGL on this
// machine: a short message, in the program's language, in the window's colours, in place of the
// 3D view. Everything else in the window works as usual.
#include <QLabel>

namespace asserv {

class SceneUnavailable : public QLabel {
    Q_OBJECT
public:
    enum class Cause {
        noContext,   // no OpenGL context can be made or made current
        oldOpenGl,   // a context, but the scene's shaders do not build there
        contextLost, // the view's context went away while it was shown
    };
    static QString message(Cause cause);

    SceneUnavailable(Cause cause, QWidget* parent);
};

} // namespace asserv
