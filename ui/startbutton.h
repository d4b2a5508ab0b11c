// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A start button: pressed by a left click released over it, or by Enter or
// Space while it has the focus and no modifier key is held; the pointer is
// a pointing hand over it. Hidden while it has the focus, it hands the
// focus on as any widget does, and takes it back when shown again if the
// focus has stayed where the hiding put it, so that the keyboard can start
// the next run at once.
#include <QPointer>
#include <QPushButton>

namespace asserv {

class StartButton : public QPushButton {
    Q_OBJECT
public:
    StartButton(const QString& text, QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool focusHandedOn_ = false;
    QPointer<QWidget> focusAfterHiding_; // null when the hiding left no focus
};

} // namespace asserv
