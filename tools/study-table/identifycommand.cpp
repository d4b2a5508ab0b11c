// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/identifycommand.h"

// Before any Qt header: steps.h names a parameter "signals", a Qt keyword.
#include "core/floaterror.h"
#include "core/measure/identification.h"
#include "core/measure/recording.h"
#include "core/measure/steps.h"

#include "tools/study-table/arguments.h"
#include "tools/study-table/messages.h"
#include "tools/study-table/studytable.h"
#include "ui/measure/identificationtexts.h"
#include "ui/measure/recordingtexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace asserv {

// Identifies a model from one step response in a recording file and prints its parameters as CSV.
// runIdentifyCommand leads the work: parse sorts the arguments, the file is read and its columns
// picked into a Signals, the steps are found, and the chosen one is cut out as a Segment and a
// StepData. The graphical construction runs first, and its result is the starting point of the
// least-squares fit unless the graphical method was asked for. Tables go to out, while notes,
// warnings and errors go to err, so redirected CSV stays free of messages.
std::string identifyUsageLine()
{
    return filled(translate("asserv::StudyTable",
    "\n"
    "Identification :\n"
    "  study-table identify FICHIER [options]\n"
    "                        identifie un modèle sur un échelon d'un\n"
    "                        enregistrement (study-table identify --help)\n"));
}

// The option names, model keys and defaults are written here by hand. A change to withValue in
// parse, or to the defaults in runIdentifyCommand, has to be repeated in this text.
std::string identifyHelp()
{
    return filled(translate("asserv::StudyTable",
    "Utilisation : study-table identify FICHIER [--time C] [--output C] [--input C]\n"
    "                [--input-step A] [--step N]\n"
    "                [--model first|first-delay|second|strejc|integrator]\n"
    "                [--method graphical|least-squares] [--segments]\n"
    "\n"
    "Identifie un modèle sur la réponse à un échelon d'un enregistrement\n"
    "(fichier texte d'un banc, d'un oscilloscope...) et affiche ses paramètres\n"
    "en CSV parameter,value,low95,high95,unit,status : gain, constante de\n"
    "temps, retard, ordre, amortissement, pulsation propre, instant de\n"
    "l'échelon (t0), valeur initiale (baseline), valeur finale (final), avec\n"
    "l'intervalle de confiance à 95 % des moindres carrés (vide pour la\n"
    "méthode graphique) et l'unité des colonnes. Une valeur non identifiée\n"
    "(retard négatif, intervalle plus large que la valeur ou infini) n'a pas\n"
    "de nombre : status dit pourquoi. Les avertissements vont sur la sortie\n"
    "d'erreur, comme la remarque qu'un temps sans unité en nombres entiers à\n"
    "partir de 1000 est lu en millisecondes.\n"
    "\n"
    "Options :\n"
    "  --time C              colonne du temps (numérotées à partir de 1 ; par\n"
    "                        défaut la première colonne numérique)\n"
    "  --output C            colonne de la sortie (par défaut la dernière\n"
    "                        colonne numérique)\n"
    "  --input C             colonne de l'entrée (par défaut celle nommée\n"
    "                        comme la commande : tension, commande, consigne,\n"
    "                        entrée, PWM, u... ; sans entrée, l'instant de\n"
    "                        l'échelon est lui aussi identifié)\n"
    "  --input-step A        hauteur de l'échelon d'entrée sans colonne\n"
    "                        d'entrée (1 par défaut)\n"
    "  --step N              le N-ième échelon trouvé (le premier par défaut)\n"
    "  --model M             first (premier ordre, par défaut), first-delay\n"
    "                        (premier ordre avec retard, Broïda), strejc,\n"
    "                        integrator (intégrateur), second (second ordre)\n"
    "  --method M            least-squares (moindres carrés, par défaut) ou\n"
    "                        graphical (constructions du cours)\n"
    "  --segments            affiche les échelons trouvés en CSV\n"
    "                        step,t0,input_before,input_after au lieu du modèle\n"
    "  -h, --help            affiche cette aide et quitte\n"
    "\n"
    "Codes de sortie : 0 table écrite, 1 erreur de calcul, 2 fichier ou\n"
    "argument inutilisable (message sur la sortie d'erreur).\n"));
}

namespace {

using arguments::UsageError;
using arguments::exact;
using arguments::quoted;


// For columns and step numbers, which users count from 1. The whole text must be consumed: "3"
// passes, while "3x", "+3", "0" and a number too large for int are refused.
int positiveWhole(std::string_view option, std::string_view text)
{
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 1)
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 n'est pas un nombre entier à partir de 1"),
                                {option, quoted(text)})};
    return n;
}

// Unlike arguments::number, this reads a double and does not skip a leading "+", so "+2" is
// refused. from_chars also accepts "inf" and "nan", hence the isfinite test.
double number(std::string_view option, std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 n'est pas un nombre"), {option, quoted(text)})};
    return v;
}

// The keys and values are views into the caller's argument texts, which must outlive this object.
// The file name is an owned copy.
struct Arguments {
    std::string file;
    std::map<std::string_view, std::string_view> values;
    bool segments = false;
    bool has(std::string_view o) const { return values.count(o) != 0; }
};

// The file and the options may come in either order, and a repeated option is refused rather than
// letting the last one win.
Arguments parse(std::span<const std::string_view> args)
{
    static const std::string_view withValue[] = {"--time", "--output", "--input", "--input-step", "--step", "--model", "--method"};
    Arguments a;
    bool fileGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (name == "--segments") {
            if (a.segments) throw UsageError{filled(translate("asserv::StudyTable", "option %1 donnée deux fois"), {name})};
            a.segments = true;
            continue;
        }
        if (std::find(std::begin(withValue), std::end(withValue), name) != std::end(withValue)) {
            if (a.has(name)) throw UsageError{filled(translate("asserv::StudyTable", "option %1 donnée deux fois"), {name})};
            if (i + 1 >= args.size())
                throw UsageError{filled(translate("asserv::StudyTable", "option %1 : valeur manquante"), {name})};
            // The next argument is taken as the value whatever it looks like, which is what lets
            // "--input-step -2" give a negative step.
            a.values[name] = args[++i];
            continue;
        }
        // A lone "-" passes this test and is taken as a file name. A file whose name starts with a
        // dash can be given as "./-name".
        if (name.starts_with("-") && name.size() > 1)
            throw UsageError{filled(translate("asserv::StudyTable", "option inconnue %1"), {quoted(name)})};
        // A flag of its own, rather than a test on a.file, so that an empty argument also counts
        // as the file given.
        if (fileGiven)
            throw UsageError{filled(translate("asserv::StudyTable", "un seul fichier à identifier : %1 en trop"), {quoted(name)})};
        a.file = std::string(name);
        fileGiven = true;
    }
    if (!fileGiven) throw UsageError{filled(translate("asserv::StudyTable", "fichier de l'enregistrement manquant"))};
    return a;
}

// A CSV field, in double quotes when it holds a comma, a quote or a line
// break.
std::string csvField(const std::string& text)
{
    // Most texts need no quotes and are returned as they are. Otherwise the field is wrapped and
    // its inner quotes doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quotedText = "\"";
    for (char c : text) {
        if (c == '"') quotedText += '"';
        quotedText += c;
    }
    return quotedText + '"';
}

// The unit of a parameter's value: the gain's from the columns' units
// (gainUnit), the levels' the output's, the times' seconds.
std::string unitOf(const std::string& key, const measure::Signals& s)
{
    // The keys compared here must be spelled as the identification writes them in Parameter::key.
    // A key that matches none of these tests gets an empty unit and so an empty field.
    if (key == "gain") return measure::gainUnit(s.outputUnit, s.hasInput ? s.inputUnit : std::string(), s.hasInput).toStdString();
    if (key == "baseline" || key == "final") return s.outputUnit;
    // A slope is a change of output per second: an output in V gives V/s.
    if (key == "slope") return s.outputUnit + "/s";
    if (key == "tau" || key == "delay" || key == "t0") return "s";
    if (key == "omega0") return "rad/s";
    return {};
}

std::string fileMessage(const std::string& file, const QString& what)
{
    return filled(translate("asserv::StudyTable", "%1 : %2"), {file, what.toStdString()});
}

} // namespace

int runIdentifyCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    // Help is looked for before parse runs, so it wins even beside arguments that parse would
    // refuse, or where it stands as an option's value.
    for (std::string_view a : args)
        if (a == "-h" || a == "--help") {
            out << identifyHelp();
            return kTableOk;
        }
    using namespace measure;
    // Declared outside the try so that the IdentificationError handler at the end can name the
    // file. It is filled as soon as parse succeeds, before anything that can throw that error.
    std::string file;
    try {
        const Arguments a = parse(args);
        file = a.file;
        Model model = Model::firstOrder;
        if (a.has("--model")) {
            const std::optional<Model> m = modelFromKey(a.values.at("--model"));
            if (!m)
                throw UsageError{filled(translate("asserv::StudyTable", "option --model : %1 inconnu (first, first-delay, second, strejc ou integrator)"),
                                        {quoted(a.values.at("--model"))})};
            model = *m;
        }
        bool leastSquares = true;
        if (a.has("--method")) {
            const std::string_view m = a.values.at("--method");
            if (m != "graphical" && m != "least-squares")
                throw UsageError{filled(translate("asserv::StudyTable", "option --method : %1 inconnue (graphical ou least-squares)"), {quoted(m)})};
            leastSquares = m == "least-squares";
        }
        // An empty optional means that the column is to be chosen from the recording. The file is
        // not read yet, so only the lower bound of a typed number can be checked here.
        std::optional<int> timeColumn, outputColumn, inputColumn;
        if (a.has("--time")) timeColumn = positiveWhole("--time", a.values.at("--time"));
        if (a.has("--output")) outputColumn = positiveWhole("--output", a.values.at("--output"));
        if (a.has("--input")) inputColumn = positiveWhole("--input", a.values.at("--input"));
        const int stepNumber = a.has("--step") ? positiveWhole("--step", a.values.at("--step")) : 1;
        // The input's height when no input column gives it. With a step of 1, the gain is simply
        // the change of the output.
        double typedStep = 1;
        if (a.has("--input-step")) {
            if (inputColumn)
                throw UsageError{filled(translate("asserv::StudyTable", "--input-step ne va pas avec --input : l'échelon est lu sur la colonne d'entrée"))};
            typedStep = number("--input-step", a.values.at("--input-step"));
            // Zero is refused because the gain is the output's change divided by this height.
            if (typedStep == 0) throw UsageError{filled(translate("asserv::StudyTable", "option --input-step : l'échelon ne peut pas être nul"))};
        }

        // Filled inside the inner try but needed until the units are written in the table, so it
        // is declared before it.
        Signals s;
        std::string note; // a unit supposed, said once the file is read
        // This inner try turns a ReadError into a UsageError carrying the file's name, so an
        // unreadable file ends with the same status as a bad argument.
        try {
            const Recording recording = readRecordingFile(a.file);
            const auto [defaultTime, defaultOutput] = defaultColumns(recording);
            // A typed column takes precedence over the default one. The search for an input column
            // that follows uses the columns finally kept, not the defaults.
            const int time = timeColumn.value_or(defaultTime), output = outputColumn.value_or(defaultOutput);
            // Without --input nor a typed step: the column named as the command, if any.
            if (!inputColumn && !a.has("--input-step"))
                if (const int named = defaultInputColumn(recording, time, output)) inputColumn = named;
            // inputColumn can still be empty here: columns count from 1, so a 0 from
            // defaultInputColumn means that none was found. A typed --input-step skips that
            // search, so the typed height never competes with a column found by its name.
            s = pickColumns(recording, time, output, inputColumn);
            const QString assumed = assumedUnitText(recording, s.timeColumn);
            if (!assumed.isEmpty())
                note = "study-table: " + filled(translate("asserv::StudyTable", "remarque : %1"), {assumed.toStdString()}) + '\n';
        } catch (const ReadError& e) {
            throw UsageError{fileMessage(a.file, readErrorMessage(e))};
        }
        // Written only after the reading has succeeded, so a file that cannot be read produces its
        // error message alone.
        err << note;
        const std::vector<Step> steps = findSteps(s);
        // Listing the steps ends the command before --step is compared with the number found. The
        // model and the method have been checked above but play no part, and a recording without
        // steps gives the header line alone.
        if (a.segments) {
            std::string table = "step,t0,input_before,input_after\n";
            for (std::size_t k = 0; k < steps.size(); ++k) {
                const Segment g = segmentOf(s, steps, k, typedStep);
                // The number printed is k + 1, the one to give back to --step.
                table += std::to_string(k + 1) + ',' + exact(g.t0) + ',' + exact(g.inputBefore) + ',' + exact(g.inputAfter) + '\n';
            }
            out << table;
            return kTableOk;
        }
        // The maximum with 1 lets the default step through when none was found; segmentOf and
        // stepDataOf then receive index 0 with an empty list. With no step, --step 2 is refused;
        // with three, 3 passes and 4 is refused.
        if (static_cast<std::size_t>(stepNumber) > std::max<std::size_t>(steps.size(), 1))
            throw UsageError{fileMessage(a.file, translate("asserv::StudyTable", "pas d'échelon n° %1 (échelons trouvés : %2)")
                                                     .arg(stepNumber)
                                                     .arg(static_cast<qulonglong>(steps.size())))};
        // From the user's numbering to the vector's index: step 1 is index 0. positiveWhole
        // guarantees at least 1, so the subtraction cannot go below zero.
        const Segment g = segmentOf(s, steps, static_cast<std::size_t>(stepNumber - 1), typedStep);
        const StepData d = stepDataOf(s, steps, static_cast<std::size_t>(stepNumber - 1), g);

        // Run for both methods: it is either the final result or the starting point of the fit.
        Identification id;
        try {
            id = identifyGraphical(d, model);
        } catch (const IdentificationError& e) {
            // A construction the data do not allow: the fit can still start
            // from the levels alone.
            if (!leastSquares || e.reason() != IdentificationError::Reason::noCrossing) throw;
            // A starting point made by hand, with no confidence bounds. The gain comes from the
            // levels: a baseline of 2, a final value of 8 and an input step of 3 give (8 - 2) / 3
            // = 2. Any other reason, or the graphical method, rethrows to the outer handlers
            // instead.
            id.model = model;
            id.inputStep = d.inputStep;
            id.parameters = {{"baseline", d.baseline, {}, {}}, {"t0", d.t0, {}, {}},
                             {"gain", (d.finalValue - d.baseline) / d.inputStep, {}, {}}};
        }
        // The fit reads the starting point and its result replaces it entirely, so the table and
        // the warnings below describe the fit alone.
        if (leastSquares) id = identifyLeastSquares(d, model, id);

        // A value that does not stand as a result has no number: its status
        // says why, in words.
        std::string table = "parameter,value,low95,high95,unit,status\n";
        // Each row keeps its six fields even when some are empty: a delay that is not identified
        // is written as "delay,,,,s," followed by its status.
        for (const Parameter& p : id.parameters) {
            // This also governs the bounds: without a value they are left out even if they exist.
            // A value shown may still lack them, so each bound is tested separately.
            const bool shown = p.identified();
            table += p.key + ',' + (shown ? exact(p.value) : std::string()) + ',' +
                     (shown && p.low95 ? exact(*p.low95) : std::string()) + ',' +
                     (shown && p.high95 ? exact(*p.high95) : std::string()) + ',' + csvField(unitOf(p.key, s)) + ',' +
                     csvField(parameterStatusText(p.status).toStdString()) + '\n';
        }
        out << table;
        // Both sources of warnings are gathered as plain strings to share one prefix. They do not
        // change the status: the table is already written and the command still returns kTableOk.
        std::vector<std::string> warnings;
        for (Warning w : id.warnings) warnings.push_back(warningText(w).toStdString());
        for (const QString& w : parameterWarnings(id)) warnings.push_back(w.toStdString());
        for (const std::string& w : warnings)
            err << "study-table: " << filled(translate("asserv::StudyTable", "attention : %1"), {w}) << '\n';
        return kTableOk;
    } catch (const UsageError& e) {
        err << "study-table: " << e.message << '\n';
        return kTableUsageError;
    } catch (const IdentificationError& e) {
        // Data that do not allow the identification count as unusable input, hence the usage
        // status and not the model one. This error does not carry the file's name, so it is added
        // here.
        err << "study-table: " << fileMessage(file, identificationErrorMessage(e)) << '\n';
        return kTableUsageError;
    } catch (const FloatError& e) {
        err << "study-table: " << coreMessageText(e.what()) << '\n';
        return kTableModelError;
    }
}

} // namespace asserv
