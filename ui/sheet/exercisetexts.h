// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The French words of the identification exercises, shared by the exercise
// window and the printed sheets: study titles, units, the names of the
// quantities, how each is read off the curve, the tolerances, and numbers
// written as a teacher would.
#include "core/exercise.h"

#include <QString>

namespace asserv::sheet {

// "premier ordre" / "second ordre".
QString studyName(StudyOrder study);
// "vitesse de l'hélice" / "angle du projecteur".
QString studySubject(StudyOrder study);
// "tr/mn" / "degrés".
QString studyUnit(StudyOrder study);
// The response's name with its unit, for the vertical axis.
QString responseCaption(StudyOrder study);

// "K", "τ", "tr5%", "D1", "t1", "ζ", "ω0".
QString symbol(Quantity q);
// "", "s", "s", "%", "s", "", "rad/s".
QString unit(Quantity q);
// "gain statique", "constante de temps" ...
QString quantityName(Quantity q);
// "K à 5 % près", "D1 à 10 % ou 1 point près", "ζ à 0,05 près".
QString toleranceText(Quantity q, QChar decimalPoint = QLatin1Char(','));
// One line on how the value is read off the curve or deduced.
QString howToRead(Quantity q);

// Three significant digits without trailing zeros, whole numbers kept
// whole ("2", "5,99", "16,3", "632", "3770"), with the decimal separator.
QString number(long double value, QChar decimalPoint = QLatin1Char(','));
// A number with its unit ("5,99 s", "16,3 %", "1,5").
QString withUnit(long double value, Quantity q, QChar decimalPoint = QLatin1Char(','));

} // namespace asserv::sheet
