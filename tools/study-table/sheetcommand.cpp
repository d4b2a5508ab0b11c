// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/sheetcommand.h"
#include "tools/study-table/messages.h"

#include "ui/sheet/exercisesheet.h"

#include <QGuiApplication>
#include <QString>

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace asserv {

namespace {

// Writes numbered exercises to a PDF sheet and, on request, to an answer key and a CSV of answers.
// runSheetCommand works in two stages: it first checks the whole command line and each output
// path, where a UsageError ends the command with status 2, and only then starts Qt, builds the
// exercises and saves the documents one by one. The list of outputs links the stages, pairing each
// path with the document that goes there.
std::string sheetHelp()
{
    return filled(translate("asserv::StudyTable",
    "Utilisation : study-table sheet --study first|second|both --from N --count C\n"
    "                                --output FICHIER.pdf [--answers FICHIER.pdf]\n"
    "                                [--answers-csv FICHIER.csv]\n"
    "\n"
    "Écrit une feuille d'exercices d'identification (A4, deux exercices par\n"
    "page) : pour chaque exercice, la réponse indicielle imprimée sur papier\n"
    "millimétré et les questions. L'exercice N de la feuille est l'exercice N\n"
    "de la fenêtre « Exercice… » du programme.\n"
    "\n"
    "Options :\n"
    "  --study first|second|both  premier ordre, second ordre, ou les deux\n"
    "                             (l'exercice N de chaque étude)\n"
    "  --from N                   premier numéro d'exercice, de 1 à 9999\n"
    "  --count C                  nombre de numéros, de 1 à 200\n"
    "  --output FICHIER.pdf       la feuille d'exercices\n"
    "  --answers FICHIER.pdf      le corrigé (facultatif)\n"
    "  --answers-csv FICHIER.csv  les réponses exactes en CSV (facultatif) :\n"
    "                             exercise,study,gain,tau,damping,omega0,\n"
    "                             setpoint,unit,final,t63,tr5,d1,t1,pseudo_period\n"
    "  -h, --help                 affiche cette aide et quitte\n"
    "\n"
    "Codes de sortie : 0 fichiers écrits, 1 échec d'écriture (rien n'est laissé\n"
    "à moitié écrit), 2 mauvaise utilisation (aucun fichier écrit).\n"));
}

// Thrown while the arguments are checked and caught in the same function, which adds a pointer to
// the help.
struct UsageError {
    std::string message;
};

// The whole text has to be digits with an optional minus sign: "3.5", "12a" and "+3" are refused,
// as is a number too large for an int. A negative number passes here; the range is left to
// sheet::checkSelection.
int wholeNumber(std::string_view option, std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : « %2 » n'est pas un nombre entier"), {option, text})};
    return value;
}

QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

int runSheetCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    // Looked for ahead of all checks, so the help appears even beside wrong or incomplete options,
    // and without starting Qt.
    for (std::string_view a : args)
        if (a == "-h" || a == "--help") {
            out << sheetHelp();
            return 0;
        }

    sheet::StudyChoice choice{};
    int from = 0, count = 0;
    std::vector<std::pair<QString, int>> outputs; // path, document: 0 sheet, 1 key, 2 CSV
    try {
        // The numbers carry meaning: 0 to 3 are the required options, in the order of the array
        // required below, and 3 to 5 are the output files, whose document number is the option's
        // number minus 3. A new option has to respect both.
        static const std::map<std::string_view, int> known = {
            {"--study", 0}, {"--from", 1}, {"--count", 2}, {"--output", 3}, {"--answers", 4}, {"--answers-csv", 5}};
        std::map<int, std::string_view> given;
        // Every option takes a value, so names sit at even positions and the loop moves by two: in
        // "--from 5 --count 3" it looks at positions 0 and 2.
        for (std::size_t a = 0; a < args.size(); a += 2) {
            const auto option = known.find(args[a]);
            if (option == known.end())
                throw UsageError{filled(translate("asserv::StudyTable", "option inconnue « %1 »"), {args[a]})};
            if (given.count(option->second))
                throw UsageError{filled(translate("asserv::StudyTable", "option %1 donnée deux fois"), {args[a]})};
            if (a + 1 >= args.size()) throw UsageError{filled(translate("asserv::StudyTable", "option %1 : valeur manquante"), {args[a]})};
            given[option->second] = args[a + 1];
        }
        // Indexed by the numbers of the map known, so the message names the option that is
        // missing.
        const char* required[] = {"--study", "--from", "--count", "--output"};
        for (int i = 0; i < 4; ++i)
            if (!given.count(i)) throw UsageError{filled(translate("asserv::StudyTable", "option %1 manquante"), {required[i]})};

        // The four required entries exist from here on, so given[0] to given[2] read the map
        // without adding to it.
        const std::string_view study = given[0];
        if (study == "first")
            choice = sheet::StudyChoice::first;
        else if (study == "second")
            choice = sheet::StudyChoice::second;
        else if (study == "both")
            choice = sheet::StudyChoice::both;
        else
            throw UsageError{filled(translate("asserv::StudyTable", "étude inconnue « %1 » : first, second ou both"), {study})};
        from = wholeNumber("--from", given[1]);
        count = wholeNumber("--count", given[2]);
        // Returns a text only when the selection is refused; an empty result means the numbers can
        // be used.
        if (const auto problem = sheet::checkSelection(from, count)) throw UsageError{problem->toStdString()};
        // The count test comes first because given[option] would create an entry for an optional
        // file that wasn't asked for. The sheet, being required, is always the first output.
        for (int option = 3; option <= 5; ++option)
            if (given.count(option)) outputs.emplace_back(fromUtf8(given[option]), option - 3);
        // Two documents under one path would have to share one file. Paths are compared as the
        // text given.
        for (std::size_t i = 0; i < outputs.size(); ++i)
            for (std::size_t j = i + 1; j < outputs.size(); ++j)
                if (outputs[i].first == outputs[j].first)
                    throw UsageError{filled(translate("asserv::StudyTable", "le même fichier « %1 » est donné pour deux documents"),
                                            {outputs[i].first.toStdString()})};
        // All paths are tested before the first document is made, so a bad path for the key is
        // reported before the sheet is written.
        for (const auto& [path, document] : outputs)
            if (const auto problem = sheet::checkWritable(path)) throw UsageError{problem->toStdString()};
    } catch (const UsageError& e) {
        err << translate("asserv::StudyTable", "study-table sheet : ").toStdString() << e.message << '\n'
            << translate("asserv::StudyTable", "Voir « study-table sheet --help ».").toStdString() << '\n';
        return 2;
    }

    // Fonts and the PDF painter need a GUI application; no display is used.
    static char name[] = "study-table", platform[] = "-platform", offscreen[] = "offscreen";
    // Qt keeps a reference to argc and the argv pointers as long as the application lives, hence
    // static storage. The arrays are writable because argv is a char**, and the list ends with a
    // null pointer as main's does.
    static char* argv[] = {name, platform, offscreen, nullptr};
    static int argc = 3;
    // The platform's own notices (runtime folder, fonts) are not the
    // command's business; its errors are reported below.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Installed before the application is created, so notices from its start-up are filtered
        // too. Debug, information and warning messages are dropped.
        if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Has to stay alive while the documents are rendered below; it is destroyed when the function
    // returns.
    QGuiApplication app(argc, argv);
    installLanguage();

    // One list serves all the documents, so the key and the CSV answer exactly the exercises
    // printed on the sheet.
    const std::vector<Exercise> exercises = sheet::sheetExercises(choice, from, count);
    for (const auto& [path, document] : outputs) {
        // Each document is complete in memory before its file is touched.
        const QByteArray bytes = document == 0   ? sheet::sheetPdf(exercises)
                                 : document == 1 ? sheet::answerKeyPdf(exercises)
                                                 : sheet::answersCsv(exercises);
        // The first failure ends the command: if the key can't be saved, the sheet saved before it
        // remains and the CSV isn't attempted.
        if (const auto problem = sheet::saveWhole(path, bytes)) {
            err << translate("asserv::StudyTable", "study-table sheet : ").toStdString() << problem->toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace asserv
