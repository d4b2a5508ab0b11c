// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commandline.h"

#include "core/version.h"
#include "ui/language.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <array>

namespace asserv {

namespace {

// Turns the argument list into a CommandLine: either exitStatus is set and the program ends at
// once, or the other fields say what to open. The same function serves two calls, one before the
// toolkit exists, which answers only help and version, and one after it, which also checks
// everything else. The options are built at their first use and then shared by the parser, the
// queries and the help text, so their names agree everywhere; their translated texts stay in the
// language in force at that first use. Mistakes go through misuse(), which writes to the error
// stream and gives status 2.
constexpr int kUsageError = 2;

// Ties a value accepted by --page to a tab number. Several names may share a page: "premier" and
// "first" both give 1.
struct PageName {
    const char* name;
    int index;
};
// The same names whatever the language of the texts.
constexpr std::array<PageName, 3> kPages{
    {{"premier", kFirstOrderPage}, {"first", kFirstOrderPage}, {"second", kSecondOrderPage}}};

const QCommandLineOption& helpOption()
{
    // Built once, at the first call: a language chosen later does not change this text, so the
    // language has to be settled before the first parse.
    static const QCommandLineOption o({QStringLiteral("h"), QStringLiteral("help")},
                                      translate("asserv::CommandLine", "Affiche cette aide et quitte."));
    return o;
}

const QCommandLineOption& versionOption()
{
    static const QCommandLineOption o({QStringLiteral("v"), QStringLiteral("version")},
                                      translate("asserv::CommandLine", "Affiche la version du programme et quitte."));
    return o;
}

const QCommandLineOption& pageOption()
{
    // The last argument, the value's name, makes the parser demand a value after --page; an option
    // without one is a plain flag.
    static const QCommandLineOption o(
        QStringList{QStringLiteral("page")},
        translate("asserv::CommandLine",
                  "Ouvre la fenêtre sur une page d'étude : premier ou first (système premier "
                  "ordre), second (système second ordre), quelle que soit la langue. Sans cette "
                  "option, la fenêtre s'ouvre sur la présentation."),
        QStringLiteral("page"));
    return o;
}

const QCommandLineOption& langOption()
{
    // The value's name is translated too, so the help shows "--lang <langue>" in French, while the
    // option's own name stays the same.
    static const QCommandLineOption o(
        QStringList{QStringLiteral("lang")},
        translate("asserv::CommandLine",
                  "Langue des textes : fr (français) ou en (anglais). Sans cette option, la première "
                  "des langues préférées de l'utilisateur que le programme connaît, le français sinon."),
        translate("asserv::CommandLine", "langue"));
    return o;
}

// For the scripts that drive the program (and anyone who wants to know
// where the controls lie): prints where every control lies and quits.
const QCommandLineOption& dumpLayoutOption()
{
    static const QCommandLineOption o(QStringList{QStringLiteral("dump-layout")},
                                      translate("asserv::CommandLine", "Affiche la place de chaque contrôle et quitte."));
    return o;
}

// One option's names as the help shows them: "-h, --help", "--page <page>".
QString namesText(const QCommandLineOption& o)
{
    QStringList names;
    // The parser keeps names without their dashes. A one-letter name gets one, a longer one two:
    // "h" gives "-h", "help" gives "--help".
    for (const QString& n : o.names()) names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString text = names.join(QStringLiteral(", "));
    if (!o.valueName().isEmpty()) text += QStringLiteral(" <%1>").arg(o.valueName());
    return text;
}

// Words of text wrapped into lines of at most width characters.
QStringList wrapped(const QString& text, int width)
{
    // Starts with one empty line, so that last() here and first() in helpText() have an element
    // even for an empty text.
    QStringList lines{QString()};
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. With a width of 56, a line of 50 characters takes a
        // word of 5 (50 + 1 + 5 = 56), but a word of 6 opens a new line. A word longer than the
        // width is not cut: it stands alone on its line.
        if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > width) lines << QString();
        if (!lines.last().isEmpty()) lines.last() += QLatin1Char(' ');
        lines.last() += word;
    }
    return lines;
}

QString helpText(const QString& program)
{
    // The column where descriptions start: 2 spaces, then the names padded to 20. Descriptions
    // wrap at 78 - 22 = 56, so lines end by column 78. Padding does not cut, so names longer than
    // 20 characters would push their description to the right.
    constexpr int kNamesWidth = 22;
    QString text = translate("asserv::CommandLine",
                             "Utilisation : %1 [options] [FICHIER]\n\n"
                             "Étude asservissement : la réponse indicielle d'un système du premier ordre\n"
                             "(la vitesse de l'hélice d'un sous-marin) et d'un système du second ordre\n"
                             "(l'angle du projecteur), tracée point par point.\n\n"
                             "Options :\n")
                       .arg(program);
    for (const QCommandLineOption* o : {&helpOption(), &versionOption(), &pageOption(), &langOption(), &dumpLayoutOption()}) {
        const QStringList lines = wrapped(o->description(), 78 - kNamesWidth);
        text += QStringLiteral("  %1%2\n").arg(namesText(*o).leftJustified(kNamesWidth - 2), lines.first());
        // The first line stands beside the names; the others are indented by the whole column to
        // line up under it.
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QString(kNamesWidth, QLatin1Char(' ')) + lines[i] + QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
    for (const QString& line :
         wrapped(translate("asserv::CommandLine",
                           "FICHIER : un enregistrement de mesure (CSV ou texte) à identifier, ouvert dans la fenêtre "
                           "Mesure de la page affichée (premier ordre sans --page)."),
                 78))
        text += line + QLatin1Char('\n');
    text += translate("asserv::CommandLine", "\nLes options de Qt (-platform, -style, ...) sont aussi acceptées.\n");
    return text;
}

// The program ends at once with this status.
CommandLine ending(int status)
{
    // The other fields keep their defaults: a caller has to look at exitStatus before using them.
    CommandLine result;
    result.exitStatus = status;
    return result;
}

CommandLine misuse(QTextStream& err, const QString& program, const QString& message)
{
    err << program << " : " << message << "\n"
        << translate("asserv::CommandLine", "Pour l'aide : %1 --help\n").arg(program);
    // Flushed here because the caller is expected to end the program right after.
    err.flush();
    return ending(kUsageError);
}

} // namespace

QStringList argumentList(int argc, char** argv)
{
    QStringList list;
    // Decoded from the system's 8-bit encoding, so accented file names survive. The program's name
    // stays first, where parseCommandLine() looks for it.
    for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

CommandLine parseCommandLine(const QStringList& arguments, CommandLineStage stage, QTextStream& out,
                             QTextStream& err)
{
    // Only the file name is shown, without its directories; an empty list falls back on a fixed
    // name.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("asservissement") : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    // "-h" and "-v" are names of their own: "-platform" is not "-p -l -a ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    parser.addOption(pageOption());
    parser.addOption(langOption());
    parser.addOption(dumpLayoutOption());
    // parse() only reports failure, where process() would print and exit by itself. The result is
    // kept for later: options understood are recorded even when another is wrong, so help and
    // version are answered first.
    const bool parsed = parser.parse(arguments);

    // Tested before version and before any error, so --help wins over whatever else is on the
    // line.
    if (parser.isSet(helpOption())) {
        out << helpText(program);
        out.flush();
        return ending(0);
    }
    if (parser.isSet(versionOption())) {
        out << program << ' ' << ASSERV_VERSION << '\n';
        out.flush();
        return ending(0);
    }
    // No exitStatus, so the program goes on. The parse result is ignored here, since the toolkit's
    // options would count as unknown.
    if (stage == CommandLineStage::beforeToolkit) return {};

    // Only the first unknown option is reported. The parser gives it without dashes, so a word
    // typed as "-foo" is shown as "--foo".
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().first();
        return misuse(err, program,
                      translate("asserv::CommandLine", "option inconnue « %1%2 »")
                          .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
    }
    // Unknown options are already dealt with, so what remains is, for example, a missing value or
    // a value given to a flag.
    if (!parsed) {
        // An option that needs a value and comes last has none; --page gets a message listing its
        // values, other cases the general one.
        if (arguments.last() == QLatin1String("--page") || arguments.last() == QLatin1String("-page"))
            return misuse(err, program, translate("asserv::CommandLine", "valeur manquante après --page (premier, first ou second)"));
        return misuse(err, program, translate("asserv::CommandLine", "arguments incorrects"));
    }
    // What is not an option: one recording at most. With two, the message names the second.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return misuse(err, program, translate("asserv::CommandLine", "argument inattendu « %1 »").arg(positional.at(1)));

    CommandLine result;
    if (!positional.isEmpty()) result.recording = positional.first();
    result.dumpLayout = parser.isSet(dumpLayoutOption());
    if (parser.isSet(pageOption())) {
        const QString value = parser.value(pageOption());
        // The comparison is exact, case included. If --page is repeated, value() gives the last
        // one.
        for (const PageName& p : kPages)
            if (value == QLatin1String(p.name)) result.page = p.index;
        // Tests whether a page was found, not its number: an index of 0 would count as found.
        if (!result.page)
            return misuse(err, program, translate("asserv::CommandLine", "page inconnue « %1 » (premier, first ou second)").arg(value));
    }
    // The value is only checked here; CommandLine has no field for the language.
    if (parser.isSet(langOption())) {
        const QString value = parser.value(langOption());
        if (!hasLanguage(value))
            return misuse(err, program,
                          translate("asserv::CommandLine", "langue inconnue « %1 » (%2)").arg(value, languageList()));
    }
    return result;
}

} // namespace asserv
