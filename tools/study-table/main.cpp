// SPDX-License-Identifier: GPL-3.0-or-later
// study-table: prints the response run of a study as CSV.
#include "tools/study-table/sheetcommand.h"
#include "tools/study-table/studytable.h"
#include "tools/study-table/analysiscommands.h"
#include "tools/study-table/loopcommand.h"
#include "tools/study-table/messages.h"

#include "core/version.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// Sets the language of the messages, then decides who answers the command line. The arguments are
// held twice: a Qt list with everything, for the language functions, and a vector without the
// language option, for the commands. Exercise sheets leave first with the rest of their arguments,
// help and version are answered on the spot, and whatever remains goes to runStudyTable, whose
// result is the exit status.
std::string help()
{
    return asserv::filled(asserv::translate("asserv::StudyTable",
    "Utilisation : study-table first --gain G --tau T --setpoint V\n"
    "              study-table second --gain G --damping Z --setpoint A [--tau T]\n"
    "              study-table first|second ... --characteristics\n"
    "\n"
    "Affiche en CSV la réponse indicielle d'une étude, telle que la fenêtre\n"
    "d'Étude asservissement la trace : 193 lignes de 0 à 24 s, colonnes\n"
    "time,setpoint,response,readout (temps, consigne, réponse à 21 chiffres\n"
    "significatifs, valeur affichée). Chaque valeur est prise comme le curseur\n"
    "correspondant la donnerait.\n"
    "\n"
    "Études :\n"
    "  first                 système premier ordre (vitesse de l'hélice)\n"
    "  second                système second ordre (angle du projecteur)\n"
    "\n"
    "Options (valeurs acceptées, comme sur les curseurs) :\n"
    "  --gain G              gain : 0 à 1\n"
    "  --tau T               constante de temps : 1 à 5 (second ordre :\n"
    "                        facultative, 1 par défaut ; pulsation propre 1/T)\n"
    "  --damping Z           coefficient d'amortissement (second ordre) :\n"
    "                        0.1 à 0.99\n"
    "  --setpoint V          consigne : vitesse angulaire de 0 à 3000\n"
    "                        (premier ordre), angle de 0 à 360 (second ordre)\n"
    "  --characteristics     affiche les valeurs caractéristiques (valeur\n"
    "                        finale, constante de temps, temps de réponse à 5 %,\n"
    "                        dépassement…) en CSV name,value,unit au lieu de\n"
    "                        la réponse ; une valeur non définie est vide\n"
    "  --lang fr|en          langue des messages : français ou anglais (par\n"
    "                        défaut, la première des langues préférées de\n"
    "                        l'utilisateur que le programme connaît, le\n"
    "                        français sinon)\n"
    "  -h, --help            affiche cette aide et quitte\n"
    "  -v, --version         affiche la version et quitte\n"
    "\n"
    "Codes de sortie : 0 table écrite, 1 erreur de calcul du modèle,\n"
    "2 mauvaise utilisation (message sur la sortie d'erreur).\n"));
}

// Compares whole arguments, wherever they stand: "first --gain 1 -h" asks for help, but "--help=x"
// does not match.
bool given(const std::vector<std::string_view>& args, std::string_view shortName, std::string_view longName)
{
    return std::any_of(args.begin(), args.end(), [&](std::string_view a) { return a == shortName || a == longName; });
}

} // namespace

// The order of the steps matters: translated text is right only once the language is loaded, and
// the commands expect arguments free of --lang. The string_views in args point into argv, which
// lasts as long as the program, so nothing is copied.
int main(int argc, char** argv)
{
    // The language first (--lang, or the user's settings), then the
    // arguments without --lang and its value.
    QStringList arguments;
    // Starts at 0, so the program's name is kept in this list, while args below starts at 1 and
    // leaves it out.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    asserv::loadLanguage(asserv::chosenLanguage(arguments));
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Skips the option and the argument after it: "first --lang en --tau 2" becomes "first
        // --tau 2". A --lang in last place has no value to skip, so it stays in args and i never
        // runs past argc.
        if ((a == "--lang" || a == "-lang") && i + 1 < argc) {
            ++i;
            continue;
        }
        if (a.starts_with("--lang=")) continue;
        args.push_back(a);
    }
    // Comes after loadLanguage so that the message itself can be translated, and before the
    // commands, so an unknown language stops sheet, help and version too.
    if (const asserv::LanguageOption lang = asserv::languageOption(arguments); !lang.badName.isEmpty()) {
        std::cerr << "study-table: "
                  << asserv::filled(asserv::translate("asserv::StudyTable", "langue inconnue « %1 » (%2)"),
                                    {lang.badName.toStdString(), asserv::languageList().toStdString()})
                  << '\n';
        return asserv::kTableUsageError;
    }
    // Exercise sheets: a command of their own, with their own options.
    if (!args.empty() && args.front() == "sheet")
        return asserv::runSheetCommand(std::span(args).subspan(1), std::cout, std::cerr);
    // Help and version, before the study is read.
    if (given(args, "-h", "--help")) {
        // The parts are joined in this order under one heading. It comes after the test for sheet,
        // so "sheet --help" is left to runSheetCommand.
        std::cout << help() << asserv::analysisHelp() << asserv::loopHelp();
        return asserv::kTableOk;
    }
    // Tested after help, so "-h -v" prints the help alone.
    if (given(args, "-v", "--version")) {
        std::cout << "study-table " << ASSERV_VERSION << '\n';
        return asserv::kTableOk;
    }
    // args may be empty here, when the program is run without arguments or with a language only;
    // that case is passed on like the others.
    return asserv::runStudyTable(args, std::cout, std::cerr);
}
