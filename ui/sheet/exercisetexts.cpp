// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/exercisetexts.h"

#include "ui/language.h"
#include <algorithm>
#include <cmath>

namespace asserv::sheet {

// Turns a study, a quantity or a value into the French wording of the exercises. The lookups are
// plain choices by study or by quantity; words go through translate(), while most symbols and
// units are literals. Numbers all pass through number(), which rounds and trims them, and
// toleranceText() and withUnit() build their phrases from it together with symbol() and unit().
// Nothing is stored between calls, so they can be made in any order. The switches have no default,
// which lets the compiler warn about a Quantity without a case.
QString studyName(StudyOrder study)
{
    return study == StudyOrder::first ? translate("asserv::ExerciseTexts", "premier ordre") : translate("asserv::ExerciseTexts", "second ordre");
}

QString studySubject(StudyOrder study)
{
    return study == StudyOrder::first ? translate("asserv::ExerciseTexts", "vitesse de l'hélice") : translate("asserv::ExerciseTexts", "angle du projecteur");
}

QString studyUnit(StudyOrder study)
{
    return study == StudyOrder::first ? translate("asserv::ExerciseTexts", "tr/mn") : translate("asserv::ExerciseTexts", "degrés");
}

QString responseCaption(StudyOrder study)
{
    return study == StudyOrder::first ? translate("asserv::ExerciseTexts", "Vitesse de l'hélice (tr/mn)")
                                      : translate("asserv::ExerciseTexts", "Angle du projecteur (degrés)");
}

QString symbol(Quantity q)
{
    switch (q) {
    case Quantity::gain: return QStringLiteral("K");
    case Quantity::tau: return QStringLiteral("τ");
    case Quantity::tr5: return translate("asserv::ExerciseTexts", "tr5%");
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
    case Quantity::gain: return translate("asserv::ExerciseTexts", "gain statique");
    case Quantity::tau: return translate("asserv::ExerciseTexts", "constante de temps");
    case Quantity::tr5: return translate("asserv::ExerciseTexts", "temps de réponse à 5 %");
    case Quantity::d1: return translate("asserv::ExerciseTexts", "premier dépassement");
    case Quantity::t1: return translate("asserv::ExerciseTexts", "instant du premier dépassement");
    case Quantity::damping: return translate("asserv::ExerciseTexts", "coefficient d'amortissement");
    case Quantity::omega0: return translate("asserv::ExerciseTexts", "pulsation propre");
    }
    return {};
}

QString toleranceText(Quantity q, QChar decimalPoint)
{
    // Called before the local string of the same name is declared, which hides the function from
    // there on.
    const Tolerance t = tolerance(q);
    QString tolerance;
    // The relative part is a fraction: 0.05 is shown as "5 %".
    if (t.relative > 0) tolerance += number(t.relative * 100, decimalPoint) + QStringLiteral(" %");
    if (t.relative > 0 && t.absolute > 0) tolerance += translate("asserv::ExerciseTexts", " ou ");
    // D1 is itself a percentage, so its absolute part is worded in points: relative 0.1 and
    // absolute 1 give "D1 à 10 % ou 1 point près".
    if (t.absolute > 0) tolerance += number(t.absolute, decimalPoint) + (q == Quantity::d1 ? translate("asserv::ExerciseTexts", " point") : QString());
    // Both texts go in through one arg() call, so a percent sign inside them is never taken for a
    // place marker.
    return translate("asserv::ExerciseTexts", "%1 à %2 près").arg(symbol(q), tolerance);
}

QString howToRead(Quantity q)
{
    switch (q) {
    case Quantity::gain:
        return translate("asserv::ExerciseTexts", "K : valeur finale de la réponse divisée par la consigne");
    case Quantity::tau:
        return translate("asserv::ExerciseTexts", "τ : temps où la réponse atteint 63 % de sa valeur finale");
    case Quantity::tr5:
        return translate("asserv::ExerciseTexts", "tr5% : temps après lequel la réponse reste à moins de 5 % de sa valeur finale");
    case Quantity::d1:
        return translate("asserv::ExerciseTexts", "D1 : hauteur du premier pic au-dessus de la valeur finale, en % de cette valeur");
    case Quantity::t1:
        return translate("asserv::ExerciseTexts", "t1 : temps du premier pic");
    case Quantity::damping:
        // D1 is displayed in % but enters the formula as a fraction: 16.3 % is 0.163, whose
        // logarithm is about −1.814, which gives ζ ≈ 0.5.
        return translate("asserv::ExerciseTexts", "ζ : déduit de D1 par ζ = −ln(D1) / √(π² + ln²(D1)), D1 pris entre 0 et 1");
    case Quantity::omega0:
        return translate("asserv::ExerciseTexts", "ω0 : déduite de t1 et ζ par ω0 = π / (t1 √(1 − ζ²))");
    }
    return {};
}

QString number(long double value, QChar decimalPoint)
{
    // Zero has no finite logarithm to take the magnitude from; infinities and NaN are written "0"
    // as well.
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Leaves three significant digits: 5.991 has magnitude 0 and gets 2 decimals, 0.05 has
    // magnitude −2 and gets 4. From 100 up there are none, so 3770 keeps its four digits.
    const int decimals = std::max(0, 2 - magnitude);
    const long double scale = std::pow(10.0L, decimals);
    QString text = QString::number(static_cast<double>(std::round(value * scale) / scale), 'f', decimals);
    // Zeros are trimmed only after a decimal point; without this test 3770 would become 377.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    // The separator is replaced last because the trimming above looks for the "." that
    // QString::number writes in every locale.
    return text.replace(QLatin1Char('.'), decimalPoint);
}

// K and ζ have an empty unit and come out as the bare number, without a trailing space.
QString withUnit(long double value, Quantity q, QChar decimalPoint)
{
    const QString u = unit(q);
    return u.isEmpty() ? number(value, decimalPoint) : number(value, decimalPoint) + QLatin1Char(' ') + u;
}

} // namespace asserv::sheet
