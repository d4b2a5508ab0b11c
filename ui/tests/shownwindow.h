// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests start from and share: the main window shown and
// active, and a slider given the keyboard by a click on its thumb.
#include "ui/floatslider.h"
#include "ui/mainwindow.h"

#include <QtTest>

// Shows the window and waits until it is exposed and active; false if it
// never is.
inline bool showAndActivate(MainWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Gives the slider the focus by a click on its thumb (after a message box
// the window first takes the keyboard back: with no window manager nothing
// gives it back by itself), then types the keys. False if the slider did
// not take the focus.
inline bool clickThumbAndType(MainWindow& window, FloatSlider* slider, const QList<Qt::Key>& keys)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      slider->mapTo(&window, slider->thumbRect().center()));
    if (!slider->hasFocus()) return false;
    for (Qt::Key k : keys) QTest::keyClick(window.windowHandle(), k);
    return true;
}
