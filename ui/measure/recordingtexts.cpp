// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/recordingtexts.h"

#include "ui/language.h"

#include <algorithm>

namespace asserv::measure {

// Turns the error fields, enumerations and characters that describe a recording into the French
// wording shown to the user. The functions share no state and can be called in any order; each
// depends on its arguments alone. Sentences and common words pass through translate() under the
// single context "asserv::Recording", while encoding names and quoted characters are left as they
// are. Each switch has no default, and the return after it answers for a value that no case names.
QString readErrorMessage(const ReadError& error, const QString& fileName)
{
    using K = ReadError::Kind;
    // Formatted before the switch because several cases insert them. Zero stands for an unknown
    // position, which is why the cases where it may be missing test for > 0 and pick a sentence
    // without a number.
    const QString line = QString::number(error.line());
    const QString column = QString::number(error.column());
    switch (error.kind()) {
    case K::cannotOpen:
        return fileName.isEmpty() ? translate("asserv::Recording", "Le fichier ne peut pas être ouvert.")
                                  : translate("asserv::Recording", "Le fichier « %1 » ne peut pas être ouvert.").arg(fileName);
    case K::empty: return translate("asserv::Recording", "Le fichier est vide : il n'a aucune ligne de données.");
    case K::unreadableEncoding:
        return error.line() > 0 ? translate("asserv::Recording", "Le fichier n'est pas un texte lisible dans cet encodage (ligne %1) : choisissez un autre encodage, "
                                     "ou vérifiez qu'il s'agit bien d'un fichier de mesures en texte.")
                                      .arg(line)
                                : translate("asserv::Recording", "Le fichier n'est pas un texte lisible dans cet encodage : choisissez un autre encodage, "
                                     "ou vérifiez qu'il s'agit bien d'un fichier de mesures en texte.");
    case K::noNumericColumn:
        return error.column() > 0 ? translate("asserv::Recording", "La colonne %1 ne contient aucun nombre.").arg(column)
                                  : translate("asserv::Recording", "Aucune colonne de nombres n'a été trouvée : vérifiez le séparateur, la marque décimale "
                                       "et le nombre de lignes d'en-tête.");
    // count() changes meaning with the kind: here it is the number of readable points, while for
    // columnBeyondFile it is the number of columns in the file.
    case K::tooFewPoints:
        return translate("asserv::Recording", "Trop peu de points lisibles (%1) : il en faut au moins %2.")
            .arg(QString::number(error.count()), QString::number(kMinimumPoints));
    case K::timeNotIncreasing:
        return translate("asserv::Recording", "Le temps ne croît pas à la ligne %1 (colonne %2) : chaque instant doit suivre le précédent.").arg(line, column);
    case K::columnBeyondFile:
        // Asking for column 7 of a file with 4 columns gives "La colonne 7 n'existe pas : le
        // fichier en a 4."
        return translate("asserv::Recording", "La colonne %1 n'existe pas : le fichier en a %2.").arg(column, QString::number(error.count()));
    case K::sameColumn:
        return translate("asserv::Recording", "La colonne %1 est choisie deux fois : le temps, la sortie et l'entrée doivent être des colonnes différentes.").arg(column);
    }
    // Reached only for a kind absent from the switch; the exception's own text is decoded as UTF-8
    // and is not translated.
    return QString::fromUtf8(error.what());
}

QString layoutName(Layout layout)
{
    switch (layout) {
    case Layout::table: return translate("asserv::Recording", "tableau");
    case Layout::timePerCurve: return translate("asserv::Recording", "export d'acquisition (une colonne de temps par courbe)");
    case Layout::oscilloscopeIndex: return translate("asserv::Recording", "oscilloscope (numéro d'échantillon, début et pas dans l'en-tête)");
    case Layout::oscilloscopeTwoLines: return translate("asserv::Recording", "oscilloscope (deux lignes d'en-tête)");
    case Layout::oscilloscopeSettingsColumns: return translate("asserv::Recording", "oscilloscope (réglages dans les trois premières colonnes)");
    }
    return translate("asserv::Recording", "tableau");
}

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::utf8: return QStringLiteral("UTF-8");
    case Encoding::windows1252: return QStringLiteral("Windows-1252");
    case Encoding::latin1: return QStringLiteral("ISO-8859-1");
    }
    return QStringLiteral("UTF-8");
}

QString separatorName(char separator)
{
    switch (separator) {
    case ';': return translate("asserv::Recording", "point-virgule");
    case ',': return translate("asserv::Recording", "virgule");
    case '\t': return translate("asserv::Recording", "tabulation");
    case ' ': return translate("asserv::Recording", "espace");
    }
    // Any other separator is shown as itself between guillemets, so '|' gives « | ». QLatin1Char
    // maps the byte straight to the code point of the same value.
    return QStringLiteral("« %1 »").arg(QLatin1Char(separator));
}

QString decimalMarkName(char mark)
{
    switch (mark) {
    case '.': return translate("asserv::Recording", "point");
    case ',': return translate("asserv::Recording", "virgule");
    }
    return QStringLiteral("« %1 »").arg(QLatin1Char(mark));
}

QString assumedUnitText(const Recording& recording, int column)
{
    // Columns are counted from 1, as the user sees them, so 0, a negative number or one past the
    // last gives an empty text. The size is cast to int to keep the comparison signed; converted
    // to unsigned, a negative column would look huge.
    if (column < 1 || column > int(recording.columns.size())) return {};
    const Column& c = recording.columns[std::size_t(column - 1)];
    switch (c.assumed) {
    case AssumedUnit::none: return {};
    case AssumedUnit::millisecondsCount: {
        // present holds one flag per row, 1 where the cell has a value, and its index is reused in
        // values, so the two must stay parallel. With flags 0, 0, 1 the start is values[2]; a
        // column with no value at all starts at 0.
        const auto first = std::find(c.present.begin(), c.present.end(), 1);
        const double start = first == c.present.end() ? 0 : c.values[std::size_t(first - c.present.begin())];
        // The start is printed with format 'f' and no decimals because the default format switches
        // to an exponent for large counts: 1234567 would read 1.23457e+06. The first arg() fills
        // %1 with the column, the second fills %2.
        return translate("asserv::Recording", "Temps de la colonne %1 sans unité, en nombres entiers à partir de %2 : lu en "
                                              "millisecondes (le compte millis() d'un microcontrôleur).")
            .arg(column)
            .arg(QString::number(start, 'f', 0));
    }
    }
    return {};
}

} // namespace asserv::measure
