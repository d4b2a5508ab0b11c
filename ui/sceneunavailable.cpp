// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sceneunavailable.h"

namespace asserv {

// Makes the label that stands in for the 3D view: the cause selects the text, which the
// constructor hands to QLabel before setting wrapping, margin and palette colours.
QString SceneUnavailable::message(Cause cause)
{
    switch (cause) {
    // Leaves the switch for the general message below it, which also serves as the fallback for a
    // value outside the enum.
    case Cause::noContext: break;
    case Cause::oldOpenGl:
        return tr("Vue 3D indisponible : la version d'OpenGL de cette machine est trop ancienne "
                  "pour dessiner la scène.");
    case Cause::contextLost:
        return tr("Vue 3D indisponible : le contexte OpenGL a été perdu.");
    }
    return tr("Vue 3D indisponible : OpenGL n'a pas pu être initialisé sur cette machine.");
}

SceneUnavailable::SceneUnavailable(Cause cause, QWidget* parent) : QLabel(message(cause), parent)
{
    setObjectName("sceneUnavailable");
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(16);
    // The window's own background and text colours.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

} // namespace asserv
