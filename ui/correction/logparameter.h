// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A parameter of the corrector (Kp, Ti, Td, N, a, τ): its caption, a slider
// on a logarithmic scale over the decades of its range, and a spin box for
// the exact value. The spin box shows four significant digits whatever the
// decade, steps by a ratio (2 % a press, to three significant digits), and
// says why a typed value is refused (out of range, not a number) in a
// message under the control, which screen readers read with the box. A
// value set by the program (the guided tuning's) is kept exactly until the
// user changes the number shown.
#include <QDoubleSpinBox>
#include <QWidget>

class QLabel;
class QSlider;

namespace asserv {

// The spin box of a LogParameter.
class LogSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    static constexpr int kSignificantDigits = 4;
    static constexpr double kStepRatio = 1.02;

    explicit LogSpinBox(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
    void stepBy(int steps) override;

    // Why `text` (the line's text, with or without the unit) is no value of
    // the box; empty when it is one.
    QString refusal(const QString& text) const;

signals:
    // A value typed and refused as the edit ended (Enter, or the focus
    // leaving): why; accepted() when the edit ended with a value.
    void refused(const QString& why);
    void accepted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The number in `text` (the unit left out); false when there is none.
    bool parse(const QString& text, double* value) const;
    void judgeEdit();
};

class LogParameter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSliderSteps = 1000;

    // name: the symbol ("Kp"); description: what it is, for screen readers;
    // unit: " s" or empty; from, to: the range (from > 0).
    LogParameter(const QString& name, const QString& description, const QString& unit, double from, double to,
                 QWidget* parent = nullptr);

    double value() const { return value_; }
    // Sets the value exactly, without emitting changed() (the slider goes
    // to the nearest step, the box shows it to four significant digits).
    void setValue(double value);
    double from() const { return from_; }
    double to() const { return to_; }

    QSlider* slider() const { return slider_; }
    LogSpinBox* spinBox() const { return spin_; }
    // Why the last typed value was refused (hidden when none).
    QLabel* message() const { return message_; }

    // The slider position of a value, and the value of a position.
    int position(double value) const;
    double valueAt(int position) const;

signals:
    // The user moved the slider or changed the number in the spin box.
    void changed(double value);

private:
    void describe();
    void showRefusal(const QString& why);

    QString name_, description_, unit_;
    double from_, to_;
    double value_;
    QSlider* slider_;
    LogSpinBox* spin_;
    QLabel* caption_;
    QLabel* message_;
};

} // namespace asserv
