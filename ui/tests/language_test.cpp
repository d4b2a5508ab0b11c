// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the texts: which one the user's settings and --lang
// choose, and the texts once a language is loaded (French, the sources',
// until then). The cases run in order: French first, then English loaded.
#include "ui/commandline.h"
#include "ui/language.h"
#include "ui/uitext.h"

#include <QTest>
#include <QTextStream>
#include <QTranslator>

using namespace asserv;

// Checks how a language is picked from a settings list or from --lang, then what the text
// functions return without a translation, with French loaded and with the English one installed.
// The first cases compare return values from tables; the later ones depend on state held by the
// whole process, namely the loaded language and the installed translators. QtTest runs the slots
// in the order they are declared, so frenchBeforeLoading has to stay ahead of frenchLoaded, and a
// new case that loads a language belongs after both.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void preferred_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("language");
        QTest::newRow("English first") << QStringList{"en-US", "en"} << "en";
        QTest::newRow("French first") << QStringList{"fr-FR", "fr", "en"} << "fr";
        QTest::newRow("English before French") << QStringList{"en-GB", "fr-FR"} << "en";
        QTest::newRow("French Canadian before English") << QStringList{"fr-CA", "en-US"} << "fr";
        // Unknown entries are passed over until a known one turns up: de-DE and de are skipped,
        // and en-GB gives en. A list that runs out without a match gives fr, as the next row
        // shows.
        QTest::newRow("an unknown one, then English") << QStringList{"de-DE", "de", "en-GB"} << "en";
        QTest::newRow("only unknown ones") << QStringList{"de-DE", "it"} << "fr";
        QTest::newRow("underscore form") << QStringList{"en_US"} << "en";
        QTest::newRow("the C locale") << QStringList{"C"} << "fr";
        QTest::newRow("none") << QStringList{} << "fr";
    }
    void preferred()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, language);
        QCOMPARE(preferredLanguage(uiLanguages), language);
    }

    void option_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // An absent language is compared as an empty string, so an empty cell stands for no
        // choice.
        QTest::addColumn<QString>("language"); // empty: none chosen
        QTest::addColumn<QString>("badName");
        QTest::newRow("none") << QStringList{"--page", "second"} << "" << "";
        QTest::newRow("--lang en") << QStringList{"--lang", "en"} << "en" << "";
        QTest::newRow("--lang=fr") << QStringList{"--lang=fr"} << "fr" << "";
        QTest::newRow("-lang en") << QStringList{"-lang", "en"} << "en" << "";
        QTest::newRow("the last one counts") << QStringList{"--lang", "fr", "--lang", "en"} << "en" << "";
        QTest::newRow("unknown") << QStringList{"--lang", "de"} << "" << "de";
        // Names are matched with their case: EN is handed back as a bad name, just like de.
        QTest::newRow("upper case") << QStringList{"--lang", "EN"} << "" << "EN";
        // With nothing after --lang, both results stay empty, so languageOption's answer looks the
        // same as when the option is not given.
        QTest::newRow("missing value") << QStringList{"--lang"} << "" << "";
    }
    void option()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, badName);
        const LanguageOption o = languageOption(QStringList{"asservissement"} + arguments);
        QCOMPARE(o.language.value_or(QString()), language);
        QCOMPARE(o.badName, badName);
        // --lang wins over the user's settings.
        if (!language.isEmpty()) QCOMPARE(chosenLanguage(QStringList{"asservissement"} + arguments), language);
    }

    void languages()
    {
        QVERIFY(hasLanguage("fr"));
        QVERIFY(hasLanguage("en"));
        QVERIFY(!hasLanguage("de"));
        // The empty string is no language, so an unset name cannot pass for a known one.
        QVERIFY(!hasLanguage(""));
        // The order counts too: the same list appears in brackets in the error for an unknown
        // language, checked in englishTexts.
        QCOMPARE(languageList(), QStringLiteral("fr, en"));
    }

    // Nothing loaded: the sources' French, byte for byte.
    void frenchBeforeLoading()
    {
        // With no translator installed, a lookup gives back its source text, so the French
        // literals serve both as keys and as results.
        QCOMPARE(translate("asserv::ControlTable", "Lancer le tracé"), QStringLiteral("Lancer le tracé"));
        QCOMPARE(unitQString(kSpeedUnit), QStringLiteral("tr/mn"));
        QCOMPARE(readoutQString("0  tr/mn"), QStringLiteral("0  tr/mn"));
        QCOMPARE(readoutQString("12,5 degrès"), QStringLiteral("12,5 degrès"));
    }

    // Loading French must leave the texts as they were with nothing loaded; what changes is that
    // currentLanguage now has to report fr.
    void frenchLoaded()
    {
        loadLanguage("fr");
        QCOMPARE(currentLanguage(), QStringLiteral("fr"));
        QCOMPARE(translate("asserv::ControlTable", "Lancer le tracé"), QStringLiteral("Lancer le tracé"));
        QCOMPARE(readoutQString("0  tr/mn"), QStringLiteral("0  tr/mn"));
        QCOMPARE(coreMessage("Débordement de virgule flottante"), QStringLiteral("Débordement de virgule flottante"));
    }

    // English: the translation the programs hold, installed as loading
    // English does (a language is loaded once in a process), then taken
    // away again.
    void englishTexts()
    {
        // A local object is enough: if a check below fails and leaves the function early,
        // QTranslator's destructor takes the translation out of the application again.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/asservissement_en.qm")));
        // Needs the application object that the main macro at the end creates. Later lookups ask
        // this translator first, as the one installed last.
        QCoreApplication::installTranslator(&english);
        QCOMPARE(translate("asserv::ControlTable", "Lancer le tracé"), QStringLiteral("Start plot"));
        QCOMPARE(unitQString(kSpeedUnit), QStringLiteral("rpm"));
        QCOMPARE(unitQString(kReadoutAngleUnit), QStringLiteral("degrees"));
        QCOMPARE(unitQString(kAngleUnit), QStringLiteral("degrees"));
        // The unit alone is replaced; the number and the two spaces before the unit come through
        // unchanged.
        QCOMPARE(readoutQString("0  tr/mn"), QStringLiteral("0  rpm"));
        QCOMPARE(readoutQString("12,5 degrès"), QStringLiteral("12,5 degrees"));
        QCOMPARE(readoutQString("12,5"), QStringLiteral("12,5")); // a running read-out has no unit
        QCOMPARE(coreMessage("Débordement de virgule flottante"), QStringLiteral("Floating-point overflow"));
        // A message without a translation is returned as it came, so an unforeseen text from the
        // core still reaches the user.
        QCOMPARE(coreMessage("something else"), QStringLiteral("something else"));

        // The command line's messages in English.
        QString out, err;
        QTextStream o(&out), e(&err);
        // The stage matters: the table of the command line test shows misuse going unreported at
        // the early one.
        const CommandLine c = parseCommandLine({"asservissement", "--lang", "de"},
                                               CommandLineStage::toolkitOptionsRemoved, o, e);
        QCOMPARE(c.exitStatus, std::optional<int>(2));
        QVERIFY2(err.contains(QStringLiteral("unknown language \"de\" (fr, en)")), qPrintable(err));
        QCoreApplication::removeTranslator(&english);
        // Shows that the English texts came from the translator and that no text looked up earlier
        // is kept: the same call gives French again.
        QCOMPARE(translate("asserv::ControlTable", "Lancer le tracé"), QStringLiteral("Lancer le tracé"));
    }
};

QTEST_GUILESS_MAIN(LanguageTest)
#include "language_test.moc"
