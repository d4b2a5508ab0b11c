// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startbutton.h"

#include <QKeyEvent>

#include <utility>

namespace asserv {

// A push button that clicks on the key press itself instead of leaving the keys to QPushButton,
// and that remembers where a hide sent the focus so that the next show can reclaim it.
StartButton::StartButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void StartButton::keyPressEvent(QKeyEvent* e)
{
    const bool pressKey = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad flag, which is no modifier key.
    const Qt::KeyboardModifiers held = e->modifiers() & ~Qt::KeypadModifier;
    if (pressKey && held == Qt::NoModifier) {
        // Holding the key down gives one click, not a series.
        if (!e->isAutoRepeat()) click();
        e->accept();
        return;
    }
    if (pressKey) {
        e->accept(); // with a modifier: nothing happens
        return;
    }
    QPushButton::keyPressEvent(e);
}

void StartButton::keyReleaseEvent(QKeyEvent* e)
{
    // The press has already clicked, so the release is swallowed.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QPushButton::keyReleaseEvent(e);
}

void StartButton::setVisible(bool visible)
{
    if (!visible && hasFocus()) {
        QPushButton::setVisible(false);
        focusHandedOn_ = true;
        // Read after hiding, since the hide is what moves the focus.
        focusAfterHiding_ = window()->focusWidget();
        return;
    }
    QPushButton::setVisible(visible);
    // Testing visible first keeps the flag through a repeated hide; any show clears it.
    if (visible && std::exchange(focusHandedOn_, false) && window()->focusWidget() == focusAfterHiding_)
        setFocus(Qt::OtherFocusReason);
}

} // namespace asserv
