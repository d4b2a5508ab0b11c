// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/logparameter.h"

#include "ui/language.h"
#include "ui/plotkit/numbers.h" // shownLocale

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace asserv {

namespace {

// A value with `digits` significant digits.
double significant(double v, int digits)
{
    // The negated test also catches NaN; zero and negative numbers have no usable logarithm, so
    // they come back unchanged too.
    if (!(v > 0) || !std::isfinite(v)) return v;
    // The power of ten puts the last kept digit in the units place: 0.01234 at 3 digits gives a
    // floor of -2, a scale of 10^4, then 123.4 rounds to 123 and comes back as 0.0123.
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(v)));
    return std::round(v * scale) / scale;
}

} // namespace

// ---------------------------------------------------------------- LogSpinBox

LogSpinBox::LogSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    QLocale shown = shownLocale();
    // No group separator written or read: "0,005" under a "." locale is no
    // number rather than 5.
    shown.setNumberOptions(shown.numberOptions() | QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(shown);
    // The box's own value keeps far more digits than it shows; the exact
    // value the program set lives in the LogParameter.
    setDecimals(12);
    // A value is taken when the edit ends, not at each key: a number typed
    // on its way to a refused one is not applied meanwhile.
    setKeyboardTracking(false);
}

QString LogSpinBox::textFromValue(double value) const
{
    if (!(value > 0) || !std::isfinite(value)) return locale().toString(value, 'g', kSignificantDigits);
    // Fewer decimals are kept as the number grows, never below zero, so large values are written
    // in full rather than with an exponent.
    const int decimals = std::max(0, kSignificantDigits - 1 - int(std::floor(std::log10(value))));
    QString text = locale().toString(value, 'f', decimals);
    const QString point = locale().decimalPoint();
    // Zeros are cut only behind a decimal mark; without this test 100 would become 1.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(point)) text.chop(point.size());
    }
    return text;
}

// Leaves *value untouched on failure and does not look at the range, which validate(), refusal()
// and stepBy() each test themselves.
bool LogSpinBox::parse(const QString& text, double* value) const
{
    QString number = text.trimmed();
    const QString unit = suffix().trimmed();
    if (!unit.isEmpty() && number.endsWith(unit)) number.chop(unit.size());
    number = number.trimmed();
    if (number.isEmpty()) return false;
    bool ok = false;
    double v = locale().toDouble(number, &ok);
    // The second reading happens only once the locale has refused the text: under a comma locale
    // "1.5" becomes "1,5", while "1.2.3" still fails.
    if (!ok && locale().decimalPoint() != QStringLiteral(".") && number.contains(QLatin1Char('.'))) {
        // "." read as the decimal mark too, as typed from habit.
        number.replace(QLatin1Char('.'), locale().decimalPoint());
        v = locale().toDouble(number, &ok);
    }
    if (!ok || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

double LogSpinBox::valueFromText(const QString& text) const
{
    double v = 0;
    // Unreadable text gives back the current value, so a bad entry cannot change it.
    return parse(text, &v) ? v : value();
}

QValidator::State LogSpinBox::validate(QString& text, int&) const
{
    // Anything may be typed; what is not a value of the box is said when
    // the edit ends (refusal()), not silently kept from the line.
    double v = 0;
    // Never Invalid, since Qt would then reject the keystroke itself.
    return parse(text, &v) && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

// An empty result means the text is acceptable; otherwise it is the sentence to show. The tests
// run from no text, to no number, to out of range, so the range is judged only on a number that
// was read.
QString LogSpinBox::refusal(const QString& text) const
{
    double v = 0;
    QString typed = text.trimmed();
    const QString unit = suffix().trimmed();
    // The unit is taken off so that the message quotes the number alone, and a text holding
    // nothing but the unit counts as empty.
    if (!unit.isEmpty() && typed.endsWith(unit)) typed = typed.chopped(unit.size()).trimmed();
    if (typed.isEmpty()) return translate("asserv::Correction", "aucun nombre saisi, valeur refusée.");
    if (!parse(text, &v))
        return translate("asserv::Correction", "« %1 » n'est pas un nombre, valeur refusée.").arg(typed);
    if (v < minimum() || v > maximum())
        return translate("asserv::Correction", "%1 est hors de la plage admise, de %2 à %3%4 : valeur refusée.")
            .arg(typed, textFromValue(minimum()), textFromValue(maximum()), suffix());
    return {};
}

void LogSpinBox::stepBy(int steps)
{
    double base = value();
    double typed = 0;
    // A number typed but not yet taken is the starting point of the step, provided it is in range.
    if (parse(lineEdit()->displayText(), &typed) && typed >= minimum() && typed <= maximum()) base = typed;
    // Steps multiply, so a negative count divides. The clamp comes after the rounding because
    // rounding can pass a bound: 9.996 becomes 10.
    const double next = std::clamp(significant(base * std::pow(kStepRatio, steps), 3), minimum(), maximum());
    setValue(next);
    selectAll();
}

void LogSpinBox::judgeEdit()
{
    const QString why = refusal(lineEdit()->displayText());
    if (why.isEmpty()) emit accepted();
    else emit refused(why);
}

void LogSpinBox::keyPressEvent(QKeyEvent* event)
{
    // Judged before the base class handles the key, which may replace a refused text with the
    // previous value and leave nothing to explain.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) judgeEdit();
    QDoubleSpinBox::keyPressEvent(event);
}

void LogSpinBox::focusOutEvent(QFocusEvent* event)
{
    // Only a refusal is reported here. Once the box has restored a valid text, losing the focus
    // does not emit accepted(), so the message already shown stays readable.
    if (!refusal(lineEdit()->displayText()).isEmpty()) judgeEdit();
    QDoubleSpinBox::focusOutEvent(event);
}

// ---------------------------------------------------------------- LogParameter

LogParameter::LogParameter(const QString& name, const QString& description, const QString& unit, double from,
                           double to, QWidget* parent)
    : QWidget(parent), name_(name), description_(description), unit_(unit), from_(from), to_(to), value_(from)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    caption_ = new QLabel(name, this);
    caption_->setToolTip(description);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, kSliderSteps);
    slider_->setSingleStep(5);
    slider_->setPageStep(50);
    slider_->setMinimumWidth(90);
    slider_->setAccessibleName(translate("asserv::Correction", "%1 : %2").arg(name, description));
    spin_ = new LogSpinBox(this);
    // This brings the box to the lower bound, where value_ and the slider start. The signals are
    // connected further down, so construction emits no changed().
    spin_->setRange(from, to);
    spin_->setSuffix(unit);
    spin_->setAccessibleName(name);
    spin_->setAccessibleDescription(description);
    caption_->setBuddy(spin_);
    layout->addWidget(caption_);
    layout->addWidget(slider_, 1);
    layout->addWidget(spin_);
    column->addLayout(layout);
    message_ = new QLabel(this);
    message_->setObjectName("parameterMessage");
    message_->setWordWrap(true);
    message_->hide();
    column->addWidget(message_);

    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        value_ = significant(valueAt(position), 3);
        {
            // Without the blocker the box would answer with its own valueChanged and changed()
            // could go out twice.
            const QSignalBlocker block(spin_);
            spin_->setValue(value_);
        }
        describe();
        showRefusal({});
        emit changed(value_);
    });
    // Returning early also leaves a refusal on show when the box merely reports its restored
    // value.
    connect(spin_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // The number shown unchanged (an edit ended on it): the exact value stays.
        if (spin_->textFromValue(v) == spin_->textFromValue(value_)) return;
        value_ = v;
        {
            // An unblocked slider would run its own handler and replace the typed number with the
            // rounded value of the nearest position.
            const QSignalBlocker block(slider_);
            slider_->setValue(position(v));
        }
        describe();
        showRefusal({});
        emit changed(value_);
    });
    connect(spin_, &LogSpinBox::refused, this, &LogParameter::showRefusal);
    // Needed when Enter confirms the number already shown: the handler above returns before
    // clearing the message.
    connect(spin_, &LogSpinBox::accepted, this, [this] { showRefusal({}); });
    describe();
}

// Equal ratios take equal distances: from 0.01 to 100, the value 1 falls in the middle. This needs
// a positive from_ and a different to_. Values beyond the bounds, and NaN, are pinned to an end.
int LogParameter::position(double value) const
{
    if (!(value > from_)) return 0;
    if (value >= to_) return kSliderSteps;
    return int(std::lround(kSliderSteps * std::log(value / from_) / std::log(to_ / from_)));
}

double LogParameter::valueAt(int position) const
{
    return from_ * std::pow(to_ / from_, double(position) / kSliderSteps);
}

// Both widgets are blocked, so a value set by the program emits no changed(), and value_ keeps it
// exactly, whatever the slider and box round it to.
void LogParameter::setValue(double value)
{
    value_ = value;
    const QSignalBlocker blockSlider(slider_);
    const QSignalBlocker blockSpin(spin_);
    slider_->setValue(position(value));
    spin_->setValue(value);
    describe();
    showRefusal({});
}

void LogParameter::describe()
{
    // The slider's own number is only a position, so the real value is given in words, in the
    // box's format; call this after each change of value_.
    slider_->setAccessibleDescription(translate("asserv::Correction", "Échelle logarithmique de %1 à %2 ; valeur %3%4")
                                          .arg(spin_->textFromValue(from_), spin_->textFromValue(to_), spin_->textFromValue(value_), unit_));
}

void LogParameter::showRefusal(const QString& why)
{
    const QString text = why.isEmpty() ? QString() : translate("asserv::Correction", "%1 : %2").arg(name_, why);
    // The same refusal repeated raises no second alert. isHidden() reflects the label's own state,
    // even while the window is not shown.
    if (text == message_->text() && message_->isHidden() == text.isEmpty()) return;
    message_->setText(text);
    message_->setAccessibleName(text);
    message_->setVisible(!text.isEmpty());
    // Rebuilt from description_ each time, so successive refusals do not pile up.
    spin_->setAccessibleDescription(text.isEmpty() ? description_ : description_ + QStringLiteral(" — ") + text);
    if (!text.isEmpty()) {
        QAccessibleEvent alert(message_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace asserv
