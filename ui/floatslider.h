// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizontal slider whose range, step and value are reals (QSlider only
// knows integers). It delivers its minimum, its maximum or a whole multiple
// of its step lying between them, and signals each change of that value
// once, also while the thumb is dragged. Drawn by the platform style.
#include "core/controls.h"
#include "core/slidervalue.h"

#include <QWidget>

#include <functional>

class QStyleOptionSlider;

namespace asserv {

class FloatSlider : public QWidget {
    Q_OBJECT
public:
    // Takes the slider's settings and start-up value; no change is signalled.
    FloatSlider(const SliderControl& setting, QWidget* parent = nullptr);

    // The held value rounded to a 32-bit real, as handlers read it.
    float value() const { return static_cast<float>(value_); }
    double heldValue() const { return value_; }
    const SliderRange& range() const { return range_; }

    // Where the thumb is drawn, in the slider's own pixels.
    QRect thumbRect() const;

    // A value proposed by an assistive technology: normalised and signalled
    // as a value proposed by the pointer or a key is.
    void proposeValue(double v) { propose(v); }

    // The value as it reads aloud: by default the delivered value in the
    // locale's notation; a slider with a read-out reads as its read-out.
    QString valueText() const;
    void setValueTextSource(std::function<QString()> source) { valueText_ = std::move(source); }

signals:
    // Raised once per change of the delivered value, after the thumb moved.
    void changed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    QSize sizeHint() const override;

private:
    void propose(double v);
    void styleOption(QStyleOptionSlider& option) const;
    double thumbWidth() const;

    SliderRange range_;
    double value_;
    enum class Press { None, Thumb, Track } press_ = Press::None;
    double grabOffset_ = 0; // pointer x minus the thumb's centre at the press
    std::function<QString()> valueText_;
};

} // namespace asserv
