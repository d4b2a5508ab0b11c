// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: what each argument list gives (page to open,
// exit status) and what is written for help, version and misuse.
#include "ui/commandline.h"

using namespace asserv;

#include "core/version.h"

#include <QTest>
#include <QTextStream>

// Checks the program's command-line parser by calling it directly with argument lists and reading
// back the page, recording, exit status and text it gives. Two tables feed the checks: each row
// names its arguments and the stage of parsing, and the matching test function passes them to a
// shared helper that captures both output streams as strings. The stage matters because, before
// the toolkit has taken its own options, only help and version are acted on; pages, recordings and
// misuse are left for the later stage. A last check reads the help text itself, for its entries
// and its line width.
class CommandLineTest : public QObject {
    Q_OBJECT

    struct Outcome {
        CommandLine result;
        QString out, err;
    };
    // Puts a program path in front of args, since the parser is given the whole list as main would
    // receive it; the rows therefore hold only what follows the program's name. The streams write
    // into the strings of the returned Outcome, so nothing reaches the real terminal.
    static Outcome run(const QStringList& args, CommandLineStage stage)
    {
        Outcome o;
        QTextStream out(&o.out), err(&o.err);
        o.result = parseCommandLine(QStringList{QStringLiteral("/usr/bin/asservissement")} + args, stage, out, err);
        return o;
    }

private slots:
    void parses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("stage");
        // The -1 stands for an empty optional: parses() reads the result with value_or(-1), so no
        // real page or status may use that number.
        QTest::addColumn<int>("page");   // -1: none
        QTest::addColumn<int>("status"); // -1: the program goes on
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The stage travels through the table as an int, a type QtTest can already store in a
        // column, and is cast back to CommandLineStage by the test function.
        const int before = int(CommandLineStage::beforeToolkit);
        const int after = int(CommandLineStage::toolkitOptionsRemoved);
        // Only the start of the help text, which is enough because parses() compares standard
        // output by prefix.
        const QString help = QStringLiteral("Utilisation : asservissement [options] [FICHIER]");
        const QString version = QStringLiteral("asservissement " ASSERV_VERSION "\n");

        QTest::newRow("nothing") << QStringList{} << after << -1 << -1 << "" << "";
        QTest::newRow("nothing, early") << QStringList{} << before << -1 << -1 << "" << "";
        QTest::newRow("premier") << QStringList{"--page", "premier"} << after << kFirstOrderPage << -1 << "" << "";
        QTest::newRow("first") << QStringList{"--page", "first"} << after << kFirstOrderPage << -1 << "" << "";
        QTest::newRow("page=first") << QStringList{"--page=first"} << after << kFirstOrderPage << -1 << "" << "";
        QTest::newRow("second") << QStringList{"--page", "second"} << after << kSecondOrderPage << -1 << "" << "";
        QTest::newRow("page=second") << QStringList{"--page=second"} << after << kSecondOrderPage << -1 << "" << "";
        // A valid page, yet none is expected: at the early stage the option is neither applied nor
        // refused.
        QTest::newRow("page read late") << QStringList{"--page", "second"} << before << -1 << -1 << "" << "";
        QTest::newRow("--help") << QStringList{"--help"} << before << -1 << 0 << help << "";
        QTest::newRow("-h") << QStringList{"-h"} << after << -1 << 0 << help << "";
        QTest::newRow("help among toolkit options")
            << QStringList{"-platform", "offscreen", "--help"} << before << -1 << 0 << help << "";
        // On its own the page "x" would end with status 2 and a message; with --help present the
        // status is 0 and the error text stays empty.
        QTest::newRow("help wins over a bad page") << QStringList{"--page", "x", "--help"} << after << -1 << 0
                                                   << help << "";
        QTest::newRow("--version") << QStringList{"--version"} << before << -1 << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << after << -1 << 0 << version << "";
        QTest::newRow("toolkit option left early")
            << QStringList{"-platform", "offscreen"} << before << -1 << -1 << "" << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << after << -1 << 2 << ""
                                        << QStringLiteral("asservissement : option inconnue « --bogus »");
        QTest::newRow("unknown short") << QStringList{"-x"} << after << -1 << 2 << ""
                                       << QStringLiteral("asservissement : option inconnue « -x »");
        QTest::newRow("missing page") << QStringList{"--page"} << after << -1 << 2 << ""
                                      << QStringLiteral("valeur manquante après --page");
        QTest::newRow("unknown page") << QStringList{"--page", "trois"} << after << -1 << 2 << ""
                                      << QStringLiteral("page inconnue « trois » (premier, first ou second)");
        // Page words are matched with their case, so "First" is refused although "first" is
        // accepted.
        QTest::newRow("english word not taken for another")
            << QStringList{"--page", "First"} << after << -1 << 2 << ""
            << QStringLiteral("page inconnue « First » (premier, first ou second)");
        // The first free argument is taken as the recording, so the message must name the second
        // one, "fichier".
        QTest::newRow("second file") << QStringList{"mesure.csv", "fichier"} << after << -1 << 2 << ""
                                     << QStringLiteral("argument inattendu « fichier »");
        // The same arguments give status 2 in the "unknown option" row; here the stage alone
        // changes the outcome to -1 with no text.
        QTest::newRow("misuse ignored early") << QStringList{"--bogus"} << before << -1 << -1 << "" << "";
    }

    void parses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, stage);
        QFETCH(int, page);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Outcome o = run(args, CommandLineStage(stage));
        QCOMPARE(o.result.page.value_or(-1), page);
        QCOMPARE(o.result.exitStatus.value_or(-1), status);
        // An empty expectation is strict: nothing at all may have been written. It needs its own
        // branch because every string starts with an empty one.
        if (out.isEmpty()) QCOMPARE(o.out, QString());
        else QVERIFY2(o.out.startsWith(out), qPrintable(o.out));
        if (err.isEmpty()) {
            QCOMPARE(o.err, QString());
        } else {
            QVERIFY2(o.err.contains(err), qPrintable(o.err));
            // Each misuse message must close with the pointer to --help, including its line end,
            // whatever the reason given before it.
            QVERIFY2(o.err.endsWith(QStringLiteral("Pour l'aide : asservissement --help\n")), qPrintable(o.err));
        }
    }

    // A file after the options is a recording to open, with or without a page.
    void namesARecording_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("recording"); // empty: none
        QTest::addColumn<int>("page");
        const int before = int(CommandLineStage::beforeToolkit);
        const int after = int(CommandLineStage::toolkitOptionsRemoved);
        // The space belongs to the file name: one argument stays one recording.
        QTest::newRow("alone") << QStringList{"essai moteur.csv"} << after << "essai moteur.csv" << -1;
        QTest::newRow("after a page") << QStringList{"--page", "second", "/tmp/four.txt"} << after << "/tmp/four.txt"
                                      << kSecondOrderPage;
        QTest::newRow("before a page") << QStringList{"four.txt", "--page=premier"} << after << "four.txt" << kFirstOrderPage;
        QTest::newRow("read late") << QStringList{"four.txt"} << before << "" << -1;
        QTest::newRow("none") << QStringList{"--page", "premier"} << after << "" << kFirstOrderPage;
    }
    void namesARecording()
    {
        QFETCH(QStringList, args);
        QFETCH(int, stage);
        QFETCH(QString, recording);
        QFETCH(int, page);
        const Outcome o = run(args, CommandLineStage(stage));
        // Tests that the optional is empty, not that it holds 0: a status of 0 would also mean
        // that the program stops.
        QVERIFY(!o.result.exitStatus);
        QCOMPARE(o.result.recording.value_or(QString()), recording);
        // The comparison above cannot tell a missing recording from one with an empty name; this
        // one can.
        QCOMPARE(o.result.recording.has_value(), !recording.isEmpty());
        QCOMPARE(o.result.page.value_or(-1), page);
        QCOMPARE(o.err, QString());
    }

    // Every option is listed, wrapped within 80 columns.
    void helpListsEveryOption()
    {
        const Outcome o = run({QStringLiteral("--help")}, CommandLineStage::beforeToolkit);
        // The names hold UTF-8 text such as "contrôle", hence fromUtf8 before the search; a
        // failure prints the missing entry.
        for (const char* name : {"-h, --help", "-v, --version", "--page <page>", "premier ou first", "second", "FICHIER :",
                                 "--dump-layout", "Affiche la place de chaque contrôle et quitte."})
            QVERIFY2(o.out.contains(QString::fromUtf8(name)), name);
        // The width is counted in QString characters, not bytes, so an accented letter stored as
        // one character counts once; a line of 80 passes and one of 81 fails.
        for (const QString& line : o.out.split(QLatin1Char('\n'))) QVERIFY2(line.size() <= 80, qPrintable(line));
    }
};

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
