// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/teachingaids.h"

#include "ui/language.h"
#include "core/characteristics.h"
#include "core/study.h"
#include "ui/chart/responsechart.h"
#include "ui/uitext.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <utility>

namespace asserv {

namespace {

// The units as the read-outs write them: the table quotes the final read-out.
QString speedUnit() { return unitQString(readoutUnitText(Unit::speed)); }
QString angleUnit() { return unitQString(readoutUnitText(Unit::angle)); }

} // namespace

// The check box and table are children of the page, so Qt deletes them with it; the chart is
// merely pointed to. The table gets no text here: emptyLines() is virtual and can't reach a
// subclass while the base is being built, so both subclass constructors fill it.
TeachingAids::TeachingAids(QWidget* page, ResponseChart* chart, const Placement& placement,
                           std::string decimalSeparator)
    : chart_(chart), separator_(std::move(decimalSeparator))
{
    toggle_ = new QCheckBox(translate("asserv::TeachingAids", "Repères"), page);
    toggle_->setObjectName(placement.toggleName);
    toggle_->setGeometry(placement.toggle);

    QLabel* table = new QLabel(page);
    table_ = table;
    table->setObjectName(placement.tableName);
    table->setGeometry(placement.table);
    // Plain text keeps Qt from reading a label as rich text, and lets '\n' break the lines.
    table->setTextFormat(Qt::PlainText);
    table->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    table->setFrameShape(QFrame::StyledPanel);
    table->setMargin(2);
    QFont f = table->font();
    // Sized in pixels because the table's rectangle is fixed in pixels and must hold up to seven
    // lines.
    f.setPixelSize(11);
    table->setFont(f);
    // Hidden explicitly to match the unchecked box; otherwise it would appear with the page.
    table->hide();

    // The check box is the connection's context, so the connection ends with it. The lambda holds
    // a bare this, so this object must live as long as the box can be toggled.
    QObject::connect(toggle_, &QCheckBox::toggled, toggle_, [this] { apply(); });
}

void TeachingAids::runStarted()
{
    // Cleared before apply(), which reads it through showsMarkers() and so takes the old markers
    // off the chart.
    haveRun_ = false;
    setLines(emptyLines());
    apply();
}

bool TeachingAids::showsMarkers() const
{
    return toggle_->isChecked() && haveRun_;
}

QStringList TeachingAids::shownLines() const
{
    // isHidden() reports the table's own state, so the lines are still returned while the page
    // itself is not on screen.
    return toggle_->isChecked() && !table_->isHidden() ? table_->text().split(QLatin1Char('\n')) : QStringList();
}

// Stores the run even with the box unchecked, so that ticking it later shows these values without
// computing them again.
void TeachingAids::showRun(const chart::Markers& markers, const QStringList& lines)
{
    markers_ = markers;
    haveRun_ = true;
    setLines(lines);
    apply();
}

void TeachingAids::apply()
{
    // The table depends on the box alone and shows dashes before a run ends; the markers also need
    // a finished run.
    table_->setVisible(toggle_->isChecked());
    if (showsMarkers())
        chart_->setMarkers(markers_);
    else
        chart_->clearMarkers();
}

void TeachingAids::setLines(const QStringList& lines)
{
    table_->setText(lines.join(QLatin1Char('\n')));
}

QString TeachingAids::undefined()
{
    return QStringLiteral("—");
}

QString TeachingAids::number(long double value) const
{
    return numberQString(value, NumberStyle::threeSignificant, separator_);
}

QString TeachingAids::seconds(long double value) const
{
    QString text = number(value) + QStringLiteral(" s");
    // The test is on the unrounded value, and a time equal to the plot's length still counts as
    // plotted.
    if (!plotted(value))
        text += translate("asserv::TeachingAids", ", hors du tracé");
    return text;
}

QString TeachingAids::secondsOrUndefined(const std::optional<long double>& value) const
{
    return value ? seconds(*value) : undefined();
}

void TeachingAids::markResponseTime(chart::Markers& m, const std::optional<long double>& time,
                                    const QString& label)
{
    // Leaves the marker unset, while the table still gives the time or a dash.
    if (!time || !plotted(*time))
        return;
    m.responseTime = static_cast<double>(*time);
    m.responseTimeLabel = label;
}

// First order.

FirstOrderAids::FirstOrderAids(QWidget* page, ResponseChart* chart, std::string decimalSeparator)
    : TeachingAids(page, chart, {"reperes", QRect(24, 264, 160, 20), "valeursreperes", QRect(312, 262, 178, 92)},
                   std::move(decimalSeparator))
{
    // Same unit and separator as the table, so the cursor and the table read alike.
    chart->setCursorFormat(speedUnit(), QString::fromStdString(separator()));
    setLines(emptyLines());
}

// Same labels in the same order as runFinished(), so the lines keep their places when the values
// arrive.
QStringList FirstOrderAids::emptyLines() const
{
    const QString u = undefined();
    return {translate("asserv::TeachingAids", "Valeur finale = ") + u, QStringLiteral("τ = ") + u, QStringLiteral("s(τ) = ") + u,
            translate("asserv::TeachingAids", "tr5% = ") + u, translate("asserv::TeachingAids", "tm 10-90 % = ") + u};
}

void FirstOrderAids::runFinished(const Study& study) { runFinished(study.g, study.t, study.j); }

// With a final value of 1000 and τ = 2 s, the table reads s(τ) = 632, tr5% = 5,99 s and tm = 4,39
// s.
void FirstOrderAids::runFinished(long double g, long double t, long double j)
{
    const FirstOrderCharacteristics c = firstOrderCharacteristics(g, t, j);
    chart::Markers m;
    m.finalValue = static_cast<double>(c.finalValue);
    const QString tauText = QStringLiteral("τ = ") + seconds(c.tau);
    if (c.t63 && plotted(*c.t63)) {
        m.point = chart::Markers::Point{QPointF(static_cast<double>(*c.t63), static_cast<double>(c.s63)),
                                                tauText, true};
        // The tangent at the origin reaches the final value after one time constant: here it ends
        // at (2, 1000), above the marked point (2, 632).
        m.tangentEnd = QPointF(static_cast<double>(*c.t63), static_cast<double>(c.finalValue));
    }
    const QString tr5Text = translate("asserv::TeachingAids", "tr5% = ") + secondsOrUndefined(c.tr5);
    markResponseTime(m, c.tr5, tr5Text);
    // The two-argument arg() fills both places in one pass, and the "%" of "(63 %)" stays as
    // written because no digit follows it.
    showRun(m, {translate("asserv::TeachingAids", "Valeur finale = %1 %2").arg(number(c.finalValue), speedUnit()), tauText,
                QStringLiteral("s(τ) = %1 %2 (63 %)").arg(number(c.s63), speedUnit()), tr5Text,
                translate("asserv::TeachingAids", "tm 10-90 % = ") + secondsOrUndefined(c.rise)});
}

// Second order.

SecondOrderAids::SecondOrderAids(QWidget* page, ResponseChart* chart, std::string decimalSeparator)
    : TeachingAids(page, chart, {"reperes2", QRect(16, 258, 180, 20), "valeursreperes2", QRect(335, 254, 170, 100)},
                   std::move(decimalSeparator))
{
    chart->setCursorFormat(angleUnit(), QString::fromStdString(separator()));
    setLines(emptyLines());
}

QStringList SecondOrderAids::emptyLines() const
{
    const QString u = undefined();
    return {translate("asserv::TeachingAids", "Valeur finale = ") + u, QStringLiteral("ω0 = ") + u,
            translate("asserv::TeachingAids", "Pseudo-période = ") + u, QStringLiteral("t1 = ") + u, QStringLiteral("D1 = ") + u,
            translate("asserv::TeachingAids", "Pic = ") + u, translate("asserv::TeachingAids", "tr5% = ") + u};
}

void SecondOrderAids::runFinished(const Study& study) { runFinished(study.g2, study.z2, study.t2, study.j2); }

// With gain 1, damping 0.1, t2 = 1 and 90 degrees, tr5% reads "29 s, hors du tracé" and gets no
// line on the chart. With gain 0, t1, D1 and tr5% are dashes and no point is marked, but the
// pseudo-period still reads 6,31 s.
void SecondOrderAids::runFinished(long double g2, long double z2, long double t2, long double j2)
{
    const SecondOrderCharacteristics c = secondOrderCharacteristics(g2, z2, t2, j2);
    chart::Markers m;
    m.finalValue = static_cast<double>(c.finalValue);
    const QString d1Text = QStringLiteral("D1 = ") + (c.d1 ? number(*c.d1) + QStringLiteral(" %") : undefined());
    // The peak is marked at its own height, not at D1: a final value of 90 with D1 = 12,6 % puts
    // it near 101.
    if (c.t1 && plotted(*c.t1))
        m.point = chart::Markers::Point{QPointF(static_cast<double>(*c.t1), static_cast<double>(c.peak)),
                                                d1Text, false};
    const QString tr5Text = translate("asserv::TeachingAids", "tr5% = ") + secondsOrUndefined(c.tr5);
    markResponseTime(m, c.tr5, tr5Text);
    // The pseudo-period goes through seconds() too, so one longer than the plot also gets the
    // off-plot note.
    showRun(m, {translate("asserv::TeachingAids", "Valeur finale = %1 %2").arg(number(c.finalValue), angleUnit()),
                QStringLiteral("ω0 = %1 rad/s").arg(number(c.omega0)),
                translate("asserv::TeachingAids", "Pseudo-période = ") + seconds(c.pseudoPeriod),
                QStringLiteral("t1 = ") + secondsOrUndefined(c.t1), d1Text,
                translate("asserv::TeachingAids", "Pic = %1 %2").arg(number(c.peak), angleUnit()), tr5Text});
}

} // namespace asserv
