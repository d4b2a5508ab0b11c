#pragma once
// A start button: pressed by a left click released over it, or by Enter or
// Space while it has the focus and no modifier key is held; the pointer is
// a pointing hand over it.
#include <QPushButton>

class StartButton : public QPushButton {
    Q_OBJECT
public:
    StartButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
