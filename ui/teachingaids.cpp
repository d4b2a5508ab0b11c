// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/teachingaids.h"

#include "core/characteristics.h"
#include "ui/chart/responsechart.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kSpeedUnit = QStringLiteral("tr/mn");
const QString kAngleUnit = QStringLiteral("degrès");

} // namespace

TeachingAids::TeachingAids(QWidget* page, asserv::ResponseChart* chart, const Placement& placement,
                           QWidget* previousInTabOrder, std::string decimalSeparator)
    : chart_(chart), separator_(std::move(decimalSeparator))
{
    toggle = new QCheckBox(QStringLiteral("Repères"), page);
    toggle->setObjectName(placement.toggleName);
    toggle->setGeometry(placement.toggle);
    QWidget::setTabOrder(previousInTabOrder, toggle);

    table = new QLabel(page);
    table->setObjectName(placement.tableName);
    table->setGeometry(placement.table);
    table->setTextFormat(Qt::PlainText);
    table->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    table->setFrameShape(QFrame::StyledPanel);
    table->setMargin(2);
    QFont f = table->font();
    f.setPixelSize(11);
    table->setFont(f);
    table->hide();

    QObject::connect(toggle, &QCheckBox::toggled, toggle, [this] { apply(); });
}

void TeachingAids::runStarted()
{
    haveRun_ = false;
    setLines(emptyLines());
    apply();
}

bool TeachingAids::showsMarkers() const
{
    return toggle->isChecked() && haveRun_;
}

void TeachingAids::showRun(const asserv::chart::Markers& markers, const QStringList& lines)
{
    markers_ = markers;
    haveRun_ = true;
    setLines(lines);
    apply();
}

void TeachingAids::apply()
{
    table->setVisible(toggle->isChecked());
    if (showsMarkers())
        chart_->setMarkers(markers_);
    else
        chart_->clearMarkers();
}

void TeachingAids::setLines(const QStringList& lines)
{
    table->setText(lines.join(QLatin1Char('\n')));
}

QString TeachingAids::undefined()
{
    return QStringLiteral("—");
}

QString TeachingAids::number(long double value) const
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 2 - magnitude);
    const long double scale = std::pow(10.0L, decimals);
    QString text = QString::number(static_cast<double>(std::round(value * scale) / scale), 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QString::fromStdString(separator_));
}

QString TeachingAids::seconds(long double value) const
{
    QString text = number(value) + QStringLiteral(" s");
    if (!plotted(value))
        text += QStringLiteral(", hors du tracé");
    return text;
}

QString TeachingAids::secondsOrUndefined(const std::optional<long double>& value) const
{
    return value ? seconds(*value) : undefined();
}

void TeachingAids::markResponseTime(asserv::chart::Markers& m, const std::optional<long double>& time,
                                    const QString& label)
{
    if (!time || !plotted(*time))
        return;
    m.responseTime = static_cast<double>(*time);
    m.responseTimeLabel = label;
}

// First order.

FirstOrderAids::FirstOrderAids(QWidget* page, asserv::ResponseChart* chart, QWidget* previousInTabOrder,
                               std::string decimalSeparator)
    : TeachingAids(page, chart, {"reperes", QRect(24, 264, 160, 20), "valeursreperes", QRect(312, 262, 178, 92)},
                   previousInTabOrder, std::move(decimalSeparator))
{
    chart->setCursorFormat(kSpeedUnit, QString::fromStdString(separator()));
    setLines(emptyLines());
}

QStringList FirstOrderAids::emptyLines() const
{
    const QString u = undefined();
    return {QStringLiteral("Valeur finale = ") + u, QStringLiteral("τ = ") + u, QStringLiteral("s(τ) = ") + u,
            QStringLiteral("tr5% = ") + u, QStringLiteral("tm 10-90 % = ") + u};
}

void FirstOrderAids::runFinished(long double g, long double t, long double j)
{
    const asserv::FirstOrderCharacteristics c = asserv::firstOrderCharacteristics(g, t, j);
    asserv::chart::Markers m;
    m.finalValue = static_cast<double>(c.finalValue);
    const QString tauText = QStringLiteral("τ = ") + seconds(c.tau);
    if (c.t63 && plotted(*c.t63)) {
        m.point = asserv::chart::Markers::Point{QPointF(static_cast<double>(*c.t63), static_cast<double>(c.s63)),
                                                tauText, true};
        m.tangentEnd = QPointF(static_cast<double>(*c.t63), static_cast<double>(c.finalValue));
    }
    const QString tr5Text = QStringLiteral("tr5% = ") + secondsOrUndefined(c.tr5);
    markResponseTime(m, c.tr5, tr5Text);
    showRun(m, {QStringLiteral("Valeur finale = %1 %2").arg(number(c.finalValue), kSpeedUnit), tauText,
                QStringLiteral("s(τ) = %1 %2 (63 %)").arg(number(c.s63), kSpeedUnit), tr5Text,
                QStringLiteral("tm 10-90 % = ") + secondsOrUndefined(c.rise)});
}

// Second order.

SecondOrderAids::SecondOrderAids(QWidget* page, asserv::ResponseChart* chart, QWidget* previousInTabOrder,
                                 std::string decimalSeparator)
    : TeachingAids(page, chart, {"reperes2", QRect(16, 258, 180, 20), "valeursreperes2", QRect(335, 254, 170, 100)},
                   previousInTabOrder, std::move(decimalSeparator))
{
    chart->setCursorFormat(kAngleUnit, QString::fromStdString(separator()));
    setLines(emptyLines());
}

QStringList SecondOrderAids::emptyLines() const
{
    const QString u = undefined();
    return {QStringLiteral("Valeur finale = ") + u, QStringLiteral("ω0 = ") + u,
            QStringLiteral("Pseudo-période = ") + u, QStringLiteral("t1 = ") + u, QStringLiteral("D1 = ") + u,
            QStringLiteral("Pic = ") + u, QStringLiteral("tr5% = ") + u};
}

void SecondOrderAids::runFinished(long double g2, long double z2, long double t2, long double j2)
{
    const asserv::SecondOrderCharacteristics c = asserv::secondOrderCharacteristics(g2, z2, t2, j2);
    asserv::chart::Markers m;
    m.finalValue = static_cast<double>(c.finalValue);
    const QString d1Text = QStringLiteral("D1 = ") + (c.d1 ? number(*c.d1) + QStringLiteral(" %") : undefined());
    if (c.t1 && plotted(*c.t1))
        m.point = asserv::chart::Markers::Point{QPointF(static_cast<double>(*c.t1), static_cast<double>(c.peak)),
                                                d1Text, false};
    const QString tr5Text = QStringLiteral("tr5% = ") + secondsOrUndefined(c.tr5);
    markResponseTime(m, c.tr5, tr5Text);
    showRun(m, {QStringLiteral("Valeur finale = %1 %2").arg(number(c.finalValue), kAngleUnit),
                QStringLiteral("ω0 = %1 rad/s").arg(number(c.omega0)),
                QStringLiteral("Pseudo-période = ") + seconds(c.pseudoPeriod),
                QStringLiteral("t1 = ") + secondsOrUndefined(c.t1), d1Text,
                QStringLiteral("Pic = %1 %2").arg(number(c.peak), kAngleUnit), tr5Text});
}
