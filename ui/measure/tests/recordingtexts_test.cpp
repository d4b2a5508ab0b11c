// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the recordings' reading errors, with their line, column
// and counts, in French and in English; the preview's names.
#include "ui/measure/recordingtexts.h"

#include "ui/language.h"

#include <QTest>
#include <QTranslator>

using namespace asserv::measure;
using K = ReadError::Kind;

// Checks the sentences shown for a reading error and the names shown for separators, decimal
// marks, encodings and layouts. The metatype declared here lets Qt Test carry a ReadError as a
// data column, next to the exact French and English sentences expected for it. French comes out
// with no translator installed; English needs the compiled catalogue on the application, so the
// tests take their English texts and remove the translator before comparing.
Q_DECLARE_METATYPE(asserv::measure::ReadError)

class RecordingTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this first, then calls errorMessages once per row. ReadError takes the kind,
    // then the line, the column and a count; a 0 fills the place of a detail the sentence does not
    // use.
    void errorMessages_data()
    {
        QTest::addColumn<ReadError>("error");
        QTest::addColumn<QString>("french");
        QTest::addColumn<QString>("english");
        QTest::newRow("time not increasing") << ReadError(K::timeNotIncreasing, 1234, 2)
                                             << "Le temps ne croît pas à la ligne 1234 (colonne 2) : chaque instant doit suivre le précédent."
                                             << "The time does not increase at line 1234 (column 2): each instant must come after the previous one.";
        // Column 7 is asked for in a file of 4: the last argument is the number of columns, and
        // the column is printed as given, with no offset added.
        QTest::newRow("column beyond the file") << ReadError(K::columnBeyondFile, 0, 7, 4)
                                                << "La colonne 7 n'existe pas : le fichier en a 4."
                                                << "Column 7 does not exist: the file has 4.";
        // Here the last argument counts the readable points, 9 being one under the minimum the
        // sentence names.
        QTest::newRow("too few points") << ReadError(K::tooFewPoints, 0, 0, 9)
                                        << "Trop peu de points lisibles (9) : il en faut au moins 10."
                                        << "Too few readable points (9): at least 10 are needed.";
        QTest::newRow("text column") << ReadError(K::noNumericColumn, 0, 3) << "La colonne 3 ne contient aucun nombre."
                                     << "Column 3 holds no number.";
        // Same kind as the row above but without a column, which must give the general sentence
        // and not one naming column 0.
        QTest::newRow("no numbers at all")
            << ReadError(K::noNumericColumn)
            << "Aucune colonne de nombres n'a été trouvée : vérifiez le séparateur, la marque décimale et le nombre de lignes d'en-tête."
            << "No column of numbers was found: check the separator, the decimal mark and the number of header lines.";
        QTest::newRow("encoding at a line")
            << ReadError(K::unreadableEncoding, 12)
            << "Le fichier n'est pas un texte lisible dans cet encodage (ligne 12) : choisissez un autre encodage, ou vérifiez qu'il "
               "s'agit bien d'un fichier de mesures en texte."
            << "The file is not readable text in this encoding (line 12): choose another encoding, or check that it is a text file of "
               "measurements.";
        QTest::newRow("same column") << ReadError(K::sameColumn, 0, 1)
                                     << "La colonne 1 est choisie deux fois : le temps, la sortie et l'entrée doivent être des colonnes "
                                        "différentes."
                                     << "Column 1 is chosen twice: the time, the output and the input must be different columns.";
        QTest::newRow("empty") << ReadError(K::empty) << "Le fichier est vide : il n'a aucune ligne de données."
                               << "The file is empty: it has no line of data.";
    }
    void errorMessages()
    {
        QFETCH(ReadError, error);
        QFETCH(QString, french);
        QFETCH(QString, english);
        // Compared before the translator is installed, while the source text is still shown.
        QCOMPARE(readErrorMessage(error), french);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/asservissement_en.qm")));
        QCoreApplication::installTranslator(&translator);
        const QString inEnglish = readErrorMessage(error);
        // QCOMPARE returns from the function on a mismatch, so the translator is removed first and
        // the next row's French comparison starts without it.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(inEnglish, english);
    }

    void cannotOpenNamesTheFile()
    {
        const ReadError error(K::cannotOpen);
        // The second argument puts the file's name into the sentence; without it the sentence must
        // still read whole.
        QCOMPARE(readErrorMessage(error, QStringLiteral("essai 3.csv")), QStringLiteral("Le fichier « essai 3.csv » ne peut pas être ouvert."));
        QCOMPARE(readErrorMessage(error), QStringLiteral("Le fichier ne peut pas être ouvert."));
    }

    void previewNames()
    {
        QCOMPARE(separatorName(';'), QStringLiteral("point-virgule"));
        QCOMPARE(separatorName('\t'), QStringLiteral("tabulation"));
        QCOMPARE(separatorName('|'), QStringLiteral("« | »"));
        QCOMPARE(decimalMarkName(','), QStringLiteral("virgule"));
        QCOMPARE(encodingName(Encoding::windows1252), QStringLiteral("Windows-1252"));
        QCOMPARE(encodingName(Encoding::latin1), QStringLiteral("ISO-8859-1"));
        QCOMPARE(layoutName(Layout::timePerCurve), QStringLiteral("export d'acquisition (une colonne de temps par courbe)"));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/asservissement_en.qm")));
        QCoreApplication::installTranslator(&translator);
        // Both names are built while English is installed; the strings keep that text once the
        // translator is removed.
        const QString separator = separatorName(';');
        const QString layout = layoutName(Layout::oscilloscopeTwoLines);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(separator, QStringLiteral("semicolon"));
        QCOMPARE(layout, QStringLiteral("oscilloscope (two header lines)"));
    }
};

// No window is opened, so a QCoreApplication is enough; the translators need one to be installed
// on.
QTEST_GUILESS_MAIN(RecordingTextsTest)
#include "recordingtexts_test.moc"
