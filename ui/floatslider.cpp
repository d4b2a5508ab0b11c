// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/floatslider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cmath>

namespace asserv {

namespace {
// The style draws the thumb at an integer position over this many steps.
constexpr int kStylePositions = 100000;
} // namespace

// Every input path (thumb drag, track click, key, assistive proposal) ends in propose(), the only
// place that changes the value after construction and signals it. Painting and hit testing both
// build their style option in styleOption(), so the thumb that can be grabbed is the thumb drawn.
// press_ links a press to the moves and release that follow it.
FloatSlider::FloatSlider(const SliderControl& setting, QWidget* parent)
    : QWidget(parent), range_(setting.range()), value_(double(setting.value))
{
    setFocusPolicy(Qt::TabFocus); // a press on the thumb gives focus too
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FloatSlider::sizeHint() const { return {100, 20}; }

void FloatSlider::styleOption(QStyleOptionSlider& o) const
{
    o.initFrom(this);
    o.orientation = Qt::Horizontal;
    o.minimum = 0;
    o.maximum = kStylePositions;
    const double span = range_.max - range_.min;
    // With a range of 0 to 2 and a value of 0.5, c is 0.25 and the position 25000. An empty range
    // puts the thumb at the left end instead of dividing by zero.
    const double c = span > 0 ? (value_ - range_.min) / span : 0;
    o.sliderPosition = o.sliderValue = static_cast<int>(std::lround(c * kStylePositions));
    o.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    o.tickPosition = QSlider::NoTicks;
    if (press_ == Press::Thumb) {
        o.activeSubControls = QStyle::SC_SliderHandle;
        o.state |= QStyle::State_Sunken;
    }
}

QRect FloatSlider::thumbRect() const
{
    QStyleOptionSlider o;
    styleOption(o);
    return style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, this);
}

double FloatSlider::thumbWidth() const { return thumbRect().width(); }

QString FloatSlider::valueText() const
{
    return valueText_ ? valueText_() : locale().toString(double(value()), 'g', 15);
}

void FloatSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionSlider o;
    styleOption(o);
    style()->drawComplexControl(QStyle::CC_Slider, &o, &p, this);
}

// Comparing after normalising keeps a drag that stays within one step silent. The value is stored
// before the signal, so a slot that reads it gets the new one.
void FloatSlider::propose(double v)
{
    const double settled = normaliseSliderValue(range_, v);
    if (settled == value_) return;
    value_ = settled;
    update();
    emit changed();
}

void FloatSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const QRect thumb = thumbRect();
    if (thumb.contains(e->position().toPoint())) {
        press_ = Press::Thumb;
        // Keeps the thumb from jumping under the pointer: with its centre at 45 and a press at 48
        // the offset is 3, so a move to 60 puts the centre at 57.
        grabOffset_ = e->position().x() - (thumb.left() + thumb.width() / 2.0);
        setFocus(Qt::MouseFocusReason);
        update();
    } else {
        // Nothing moves yet: the release decides, and letting go outside the slider abandons the
        // click.
        press_ = Press::Track;
    }
}

void FloatSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (press_ != Press::Thumb) return;
    const double centre = e->position().x() - grabOffset_;
    propose(pointerProposal(range_, centre, width(), thumbWidth()));
}

void FloatSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    const Press was = press_;
    // Cleared before proposing, so slots and the repaint see the slider at rest. A thumb release
    // proposes nothing, since the moves have already delivered the value.
    press_ = Press::None;
    update();
    if (was == Press::Track && rect().contains(e->position().toPoint()))
        propose(pointerProposal(range_, e->position().x(), width(), thumbWidth()));
}

void FloatSlider::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        propose(stepProposal(range_, value_, -1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        propose(stepProposal(range_, value_, +1));
        break;
    case Qt::Key_Home:
        propose(range_.min);
        break;
    case Qt::Key_End:
        propose(range_.max);
        break;
    default:
        // Keys the slider has no use for get the default handling, which lets them reach the
        // parent.
        QWidget::keyPressEvent(e);
    }
}

// The wheel does not move a slider; it goes on to the slider's parent.
void FloatSlider::wheelEvent(QWheelEvent* e) { e->ignore(); }

} // namespace asserv
