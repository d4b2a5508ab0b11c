// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/exercisetexts.h"

#include <algorithm>
#include <cmath>

namespace asserv::sheet {

QString studyName(StudyOrder study)
{
    return study == StudyOrder::first ? QStringLiteral("premier ordre") : QStringLiteral("second ordre");
}

QString studySubject(StudyOrder study)
{
    return study == StudyOrder::first ? QStringLiteral("vitesse de l'hélice") : QStringLiteral("angle du projecteur");
}

QString studyUnit(StudyOrder study)
{
    return study == StudyOrder::first ? QStringLiteral("tr/mn") : QStringLiteral("degrés");
}

QString responseCaption(StudyOrder study)
{
    return study == StudyOrder::first ? QStringLiteral("Vitesse de l'hélice (tr/mn)")
                                      : QStringLiteral("Angle du projecteur (degrés)");
}

QString symbol(Quantity q)
{
    switch (q) {
    case Quantity::gain: return QStringLiteral("K");
    case Quantity::tau: return QStringLiteral("τ");
    case Quantity::tr5: return QStringLiteral("tr5%");
    case Quantity::d1: return QStringLiteral("D1");
    case Quantity::t1: return QStringLiteral("t1");
    case Quantity::damping: return QStringLiteral("ζ");
    case Quantity::omega0: return QStringLiteral("ω0");
    }
    return {};
}

QString unit(Quantity q)
{
    switch (q) {
    case Quantity::tau:
    case Quantity::tr5:
    case Quantity::t1: return QStringLiteral("s");
    case Quantity::d1: return QStringLiteral("%");
    case Quantity::omega0: return QStringLiteral("rad/s");
    case Quantity::gain:
    case Quantity::damping: return {};
    }
    return {};
}

QString quantityName(Quantity q)
{
    switch (q) {
    case Quantity::gain: return QStringLiteral("gain statique");
    case Quantity::tau: return QStringLiteral("constante de temps");
    case Quantity::tr5: return QStringLiteral("temps de réponse à 5 %");
    case Quantity::d1: return QStringLiteral("premier dépassement");
    case Quantity::t1: return QStringLiteral("instant du premier dépassement");
    case Quantity::damping: return QStringLiteral("coefficient d'amortissement");
    case Quantity::omega0: return QStringLiteral("pulsation propre");
    }
    return {};
}

QString toleranceText(Quantity q)
{
    const Tolerance t = tolerance(q);
    QString text = symbol(q) + QStringLiteral(" à ");
    if (t.relative > 0) text += number(t.relative * 100) + QStringLiteral(" %");
    if (t.relative > 0 && t.absolute > 0) text += QStringLiteral(" ou ");
    if (t.absolute > 0) text += number(t.absolute) + (q == Quantity::d1 ? QStringLiteral(" point") : QString());
    return text + QStringLiteral(" près");
}

QString howToRead(Quantity q)
{
    switch (q) {
    case Quantity::gain:
        return QStringLiteral("K : valeur finale de la réponse divisée par la consigne");
    case Quantity::tau:
        return QStringLiteral("τ : temps où la réponse atteint 63 % de sa valeur finale");
    case Quantity::tr5:
        return QStringLiteral("tr5% : temps après lequel la réponse reste à moins de 5 % de sa valeur finale");
    case Quantity::d1:
        return QStringLiteral("D1 : hauteur du premier pic au-dessus de la valeur finale, en % de cette valeur");
    case Quantity::t1:
        return QStringLiteral("t1 : temps du premier pic");
    case Quantity::damping:
        return QStringLiteral("ζ : déduit de D1 par ζ = −ln(D1) / √(π² + ln²(D1)), D1 pris entre 0 et 1");
    case Quantity::omega0:
        return QStringLiteral("ω0 : déduite de t1 et ζ par ω0 = π / (t1 √(1 − ζ²))");
    }
    return {};
}

QString number(long double value, QChar decimalPoint)
{
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 2 - magnitude);
    const long double scale = std::pow(10.0L, decimals);
    QString text = QString::number(static_cast<double>(std::round(value * scale) / scale), 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), decimalPoint);
}

QString withUnit(long double value, Quantity q, QChar decimalPoint)
{
    const QString u = unit(q);
    return u.isEmpty() ? number(value, decimalPoint) : number(value, decimalPoint) + QLatin1Char(' ') + u;
}

} // namespace asserv::sheet
