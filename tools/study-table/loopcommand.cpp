// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/loopcommand.h"

#include "tools/study-table/arguments.h"
#include "tools/study-table/messages.h"
#include "tools/study-table/studytable.h"

#include "core/floaterror.h"
#include "core/loop/frequency.h"
#include "core/loop/precision.h"
#include "core/loop/response.h"
#include "core/loop/stability.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace asserv {

// Turns the arguments of a loop command into one closed-loop study and prints a single CSV table
// about it. runLoopCommand recognises the command and hands over to loopCommand, which sorts the
// options, fills a Loop, has it validated and only then asks the core for margins, crossings,
// responses or poles. Mistakes travel as exceptions: a UsageError already carries its text, while
// a LoopError raised where the options are known goes through badParameter, which names the option
// to blame. What still escapes is turned into a message and an exit status by runLoopCommand.
std::string loopHelp()
{
    return filled(translate("asserv::StudyTable",
    "\n"
    "Boucle corrigée :\n"
    "  study-table loop first --gain K --tau T [options]\n"
    "  study-table loop second --gain K --damping Z --tau2 T [options]\n"
    "                        processus premier ordre K/(1+Tp) ou second ordre\n"
    "                        K/(1+2Zp/w0+p²/w0²), w0 = 1/T (par défaut K = 1,\n"
    "                        T = 1, Z = 0.5), derrière un correcteur, retour\n"
    "                        unitaire\n"
    "  --integrator          multiplie le processus par 1/p\n"
    "  --delay D             retard pur e^(-Dp), D >= 0 (0 par défaut)\n"
    "  --corrector p|pi|lead|pid\n"
    "                        P : Kp ; PI : Kp(1+1/(Ti p)) ; avance de phase :\n"
    "                        Kp(1+a tau p)/(1+tau p) ; PID :\n"
    "                        Kp(1+1/(Ti p)+Td p/(1+Td p/N)) (p par défaut)\n"
    "  --kp KP, --ti TI, --td TD, --filter N, --lead-ratio A, --lead-tau TAU\n"
    "                        paramètres du correcteur (par défaut Kp = 1,\n"
    "                        Ti = 1, Td = 0.1, N = 10, a = 4, tau = 0.1)\n"
    "  puis une sortie :\n"
    "  --margins             marges en CSV quantity,value : gain_margin_db,\n"
    "                        phase_crossover, phase_margin_deg, gain_crossover,\n"
    "                        delay_margin, stable (1 ou 0), static_error et\n"
    "                        ramp_error (échelon et rampe unitaires) ; inf pour\n"
    "                        une marge ou une erreur infinie, none pour un\n"
    "                        croisement absent, nan pour l'erreur d'une boucle\n"
    "                        instable\n"
    "  --crossings           chaque croisement de 0 dB (gain) et de -180° modulo\n"
    "                        360° (phase) en CSV kind,omega,gain_db,phase_deg,\n"
    "                        de --from 0.001 à --to 1000 rad/s\n"
    "  --step, --ramp        réponse en boucle fermée à un échelon ou une rampe\n"
    "                        unitaire en CSV time,reference,output,error ;\n"
    "                        --to T (par défaut environ 10 fois la constante de\n"
    "                        temps la plus lente) --points N (201)\n"
    "  --bode, --nichols     boucle ouverte en CSV omega,phase_deg,gain_db ;\n"
    "                        --from W (0.001) --to W (1000) --points N (201)\n"
    "  --poles               pôles en boucle fermée en CSV re,im (refusé avec\n"
    "                        un retard : ils sont en nombre infini)\n"));
}

namespace {

using arguments::UsageError;
using arguments::exact;
using arguments::quoted;
using arguments::number;
using arguments::count;
using arguments::Options;

using namespace loop;


// The options: the process, the corrector, the output's span, and one output.
constexpr std::string_view kWithValue[] = {"--gain", "--tau", "--damping", "--tau2", "--delay", "--corrector", "--kp",
                                           "--ti", "--td", "--filter", "--lead-ratio", "--lead-tau", "--from", "--to",
                                           "--points"};
// --integrator must stay first, because kOutputs is this array without its first element. A flag
// added after it counts as an output: it would satisfy the "one output" test and exclude the
// others.
constexpr std::string_view kFlags[] = {"--integrator", "--margins", "--crossings", "--step", "--ramp", "--bode", "--nichols", "--poles"};
constexpr std::span<const std::string_view> kOutputs = std::span(kFlags).subspan(1); // the flags after --integrator

// The message for a bad parameter, naming its option and the value given.
UsageError badParameter(const LoopError& e, const Options& o)
{
    // Quotes the value as the user typed it, or "?" when the option was left at its default or the
    // caller passed empty Options. The has() test comes first so that at() is never asked for a
    // missing key.
    const auto given = [&](std::string_view option) { return o.has(option) ? o.values.at(option) : std::string_view("?"); };
    const auto positive = [&](std::string_view option) {
        return UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 doit être strictement positif"), {option, given(option)})};
    };
    const auto notNegative = [&](std::string_view option) {
        return UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 ne doit pas être négatif"), {option, given(option)})};
    };
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a Kind added without its message.
    switch (e.kind()) {
    case LoopError::Kind::gain:
        return UsageError{filled(translate("asserv::StudyTable", "option --gain : le gain ne doit pas être nul"))};
    case LoopError::Kind::processTau: return positive("--tau");
    case LoopError::Kind::damping: return positive("--damping");
    // The user types a time, not a pulsation: loopCommand computes omega0 as 1 / tau2, so a bad
    // omega0 is reported against --tau2.
    case LoopError::Kind::omega0: return positive("--tau2");
    case LoopError::Kind::delay: return notNegative("--delay");
    case LoopError::Kind::kp: return positive("--kp");
    case LoopError::Kind::ti: return positive("--ti");
    case LoopError::Kind::td: return notNegative("--td");
    case LoopError::Kind::filter: return positive("--filter");
    case LoopError::Kind::leadRatio:
        return UsageError{filled(translate("asserv::StudyTable", "option --lead-ratio : %1 doit dépasser 1"), {given("--lead-ratio")})};
    case LoopError::Kind::leadTau: return positive("--lead-tau");
    case LoopError::Kind::delayForPoles:
        return UsageError{filled(translate("asserv::StudyTable", "--poles : avec un retard, la boucle fermée a une infinité de pôles"))};
    case LoopError::Kind::scale:
        return UsageError{filled(translate("asserv::StudyTable", "valeurs de la boucle hors d'échelle : pulsations au-delà de 1e-100 à 1e100 rad/s"))};
    case LoopError::Kind::delaySpan:
        return UsageError{filled(translate("asserv::StudyTable", "option --to : %1 s dépasse 300000 fois le retard (%2 s)"),
                                 {given("--to"), given("--delay")})};
    // These two kinds leave the switch for the message after it, which quotes --to and --from; an
    // option that was not typed appears there as "?".
    case LoopError::Kind::notFinite:
    case LoopError::Kind::range: break;
    }
    return UsageError{filled(translate("asserv::StudyTable", "option --to : la fin (%1) doit dépasser le début (%2)"),
                             {given("--to"), given("--from")})};
}

// The caller chooses the word for an empty value, since its meaning differs by row: "inf" for a
// margin, "none" for a crossover. A present value of 0 is still printed as a number.
std::string optional(const std::optional<long double>& v, std::string_view absent)
{
    return v ? exact(*v) : std::string(absent);
}

// Only a finite error reads e.value; the other kinds are written from the kind alone, so the value
// stored beside them does not matter.
std::string errorText(const SteadyError& e)
{
    switch (e.kind) {
    case ErrorKind::zero: return "0";
    case ErrorKind::finite: return exact(e.value);
    case ErrorKind::infinite: return "inf";
    case ErrorKind::undefined: return "nan";
    }
    // Reached only if kind holds something outside the enumerators listed; it gives the function a
    // result on every path.
    return "nan";
}

// Throws for the first listed option that is present. The output argument is only text for the
// message: the caller must test beforehand that the options do not apply.
void onlyFor(const Options& o, std::initializer_list<std::string_view> options, std::string_view output)
{
    for (std::string_view option : options)
        if (o.has(option))
            throw UsageError{filled(translate("asserv::StudyTable", "option %1 : seulement avec %2"), {option, output})};
}

// Expects args[0] to be "loop", as runLoopCommand has checked, so the study is args[1] and the
// options start at index 2. It returns only on success; each refusal leaves as an exception.
int loopCommand(std::span<const std::string_view> args, std::ostream& out)
{
    if (args.size() < 2)
        throw UsageError{filled(translate("asserv::StudyTable", "étude manquante : « first » ou « second »"))};
    const bool first = args[1] == "first";
    if (!first && args[1] != "second")
        throw UsageError{filled(translate("asserv::StudyTable", "étude inconnue « %1 » : « first » ou « second »"), {args[1]})};
    const Options o = arguments::parse(args.subspan(2), kWithValue, kFlags);
    std::string_view output;
    // Walks the table of outputs rather than the command line, so two outputs are named in table
    // order: "--bode --margins" is refused as --margins and --bode. After the loop, output holds
    // exactly one flag or is empty, which the next test refuses.
    for (std::string_view candidate : kOutputs) {
        if (!o.has(candidate)) continue;
        if (!output.empty())
            throw UsageError{filled(translate("asserv::StudyTable", "%1 et %2 ne vont pas ensemble"), {output, candidate})};
        output = candidate;
    }
    if (output.empty())
        throw UsageError{filled(translate("asserv::StudyTable",
                                          "sortie manquante : --margins, --crossings, --step, --ramp, --bode, --nichols ou --poles"))};
    // An option of the other study is refused rather than ignored, so that nobody reads a table
    // believing that, say, --damping acted on a first order process.
    if (first) onlyFor(o, {"--damping", "--tau2"}, "second");
    else onlyFor(o, {"--tau"}, "first");
    const bool frequency = output == "--bode" || output == "--nichols" || output == "--crossings";
    const bool time = output == "--step" || output == "--ramp";
    // The three tests narrow the span options by output: --margins and --poles take none of them,
    // a time response has no --from because it starts at 0, and --crossings has no --points
    // because its rows are the crossings found.
    if (!frequency && !time) onlyFor(o, {"--from", "--to", "--points"}, "--bode, --nichols, --crossings, --step, --ramp");
    if (time) onlyFor(o, {"--from"}, "--bode, --nichols, --crossings");
    if (output == "--crossings") onlyFor(o, {"--points"}, "--bode, --nichols, --step, --ramp");

    Loop l;
    Process& p = l.process;
    p.kind = first ? ProcessKind::firstOrder : ProcessKind::secondOrder;
    p.gain = o.numberOr("--gain", 1);
    if (first) p.tau = o.numberOr("--tau", 1);
    else {
        p.damping = o.numberOr("--damping", 0.5L);
        const long double tau2 = o.numberOr("--tau2", 1);
        // Tested before the division, since --tau2 0 would otherwise give an infinite pulsation.
        // Writing it as !(tau2 > 0) also refuses a NaN. With --tau2 0.5, omega0 becomes 2 rad/s.
        if (!(tau2 > 0)) throw badParameter(LoopError(LoopError::Kind::omega0), o);
        p.omega0 = 1 / tau2;
    }
    p.integrator = o.has("--integrator");
    p.delay = o.numberOr("--delay", 0);
    Corrector& c = l.corrector;
    const std::string_view kind = o.has("--corrector") ? o.values.at("--corrector") : std::string_view("p");
    if (kind == "p") c.kind = CorrectorKind::p;
    else if (kind == "pi") c.kind = CorrectorKind::pi;
    else if (kind == "lead") c.kind = CorrectorKind::lead;
    else if (kind == "pid") c.kind = CorrectorKind::pid;
    else throw UsageError{filled(translate("asserv::StudyTable", "correcteur inconnu %1 : p, pi, lead ou pid"), {quoted(kind)})};
    // All the corrector's parameters are filled whatever its kind, with the defaults promised in
    // the help. Nothing here ties a parameter to the kind chosen. Change a default here and in
    // loopHelp together.
    c.kp = o.numberOr("--kp", 1);
    c.ti = o.numberOr("--ti", 1);
    c.td = o.numberOr("--td", 0.1L);
    c.filter = o.numberOr("--filter", 10);
    c.leadRatio = o.numberOr("--lead-ratio", 4);
    c.leadTau = o.numberOr("--lead-tau", 0.1L);
    // Validation must precede settlingSpan and the analyses below, which work on this loop. The
    // poles test is separate because a delay is valid for the other outputs; --delay 0 passes it.
    // Catching here, where the options are at hand, lets the message name the option and its
    // value.
    try {
            validate(l);
            if (output == "--poles" && p.delay > 0) throw LoopError(LoopError::Kind::delayForPoles);
    } catch (const LoopError& e) {
        throw badParameter(e, o);
    }

    const long double from = o.numberOr("--from", 1e-3L);
    // The default end is computed from the loop for a time response and is 1000 rad/s otherwise.
    // Being a function argument, settlingSpan(l) is evaluated for --step and --ramp even when --to
    // is given, and a LoopError from it goes straight to runLoopCommand.
    const long double to = o.numberOr("--to", time ? settlingSpan(l) : 1e3L);
    const int points = o.has("--points") ? count("--points", o.values.at("--points")) : 201;
    if (frequency && !(from > 0))
        throw UsageError{filled(translate("asserv::StudyTable", "option --from : %1 doit être strictement positif"),
                                {filled(translate("asserv::StudyTable", "la pulsation de début"))})};
    // A time response is compared with 0, not with from, which then holds its unused default of
    // 0.001: --step --to 0.0005 is accepted, while --bode --to 0.0005 is refused. The negated test
    // also refuses a NaN.
    if (!(to > (time ? 0 : from)))
        throw UsageError{filled(translate("asserv::StudyTable", "option --to : la fin (%1) doit dépasser le début (%2)"),
                                {exact(to), exact(time ? 0 : from)})};

    // The rows are gathered here and reach out only after the last one is computed, so an
    // exception halfway through leaves no partial table on the output.
    std::string table;
    try {
        if (output == "--margins") {
            const Margins m = margins(l);
            const Stability s = stability(l);
            const Precision pr = precision(l);
            table = "quantity,value\n";
            // A missing margin is infinite, whereas a missing crossover is a frequency that does
            // not exist, hence the two different words in neighbouring rows. The row names and
            // their order are repeated in loopHelp.
            table += "gain_margin_db," + optional(m.gainMarginDb, "inf") + '\n';
            table += "phase_crossover," + optional(m.phaseCrossover, "none") + '\n';
            table += "phase_margin_deg," + optional(m.phaseMarginDeg, "inf") + '\n';
            table += "gain_crossover," + optional(m.gainCrossover, "none") + '\n';
            table += "delay_margin," + optional(m.delayMargin, "inf") + '\n';
            table += std::string("stable,") + (s.stable ? "1" : "0") + '\n';
            table += "static_error," + errorText(pr.step) + '\n';
            table += "ramp_error," + errorText(pr.ramp) + '\n';
        } else if (output == "--crossings") {
            table = "kind,omega,gain_db,phase_deg\n";
            // The header is already in place, so a span without any crossing gives a table of one
            // line, not an error.
            for (const Crossing& x : crossings(l, from, to))
                table += std::string(x.kind == CrossingKind::gain ? "gain," : "phase,") + exact(x.omega) + ',' + exact(x.gainDb) + ',' +
                         exact(x.phaseDeg) + '\n';
        } else if (time) {
            table = "time,reference,output,error\n";
            for (const ResponsePoint& r : closedLoopResponse(l, output == "--step" ? Reference::step : Reference::ramp, to, points))
                table += exact(r.t) + ',' + exact(r.reference) + ',' + exact(r.output) + ',' + exact(r.error) + '\n';
        } else if (output == "--poles") {
            table = "re,im\n";
            for (const auto& z : closedLoopPoles(l)) table += exact(z.real()) + ',' + exact(z.imag()) + '\n';
        } else {
            // Shared by --bode and --nichols, which print the same columns. As the final else, it
            // would also catch a new output flag that had no branch of its own above.
            table = "omega,phase_deg,gain_db\n";
            for (const OpenLoopPoint& q : openLoopResponse(l, from, to, points))
                table += exact(q.omega) + ',' + exact(q.phaseDeg) + ',' + exact(q.gainDb) + '\n';
        }
    } catch (const LoopError& e) {
        // This kind depends on --to, which validate(l) does not receive, so it can only appear
        // once the response is asked for. It is reworded here with the typed values; the other
        // kinds are rethrown unchanged for runLoopCommand.
        if (e.kind() != LoopError::Kind::delaySpan) throw;
        throw badParameter(e, o);
    }
    out << table;
    return kTableOk;
}

} // namespace

// The empty result comes before anything is written, so a caller can go on to try another command.
// Otherwise the three kinds of exception caught here become a message on err and a status; an
// exception of another type passes through to the caller.
std::optional<int> runLoopCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || args[0] != "loop") return std::nullopt;
    try {
        return loopCommand(args, out);
    } catch (const UsageError& e) {
        err << "study-table: " << e.message << '\n';
        return kTableUsageError;
    } catch (const LoopError& e) {
        // The options are out of reach here, so only the scale message can be reused: it quotes no
        // value, and empty Options are enough to build it. The other kinds get a general sentence.
        err << "study-table: "
            << (e.kind() == LoopError::Kind::scale ? badParameter(e, Options{}).message
                                                  : filled(translate("asserv::StudyTable", "paramètre de la boucle incorrect")))
            << '\n';
        return kTableUsageError;
    } catch (const FloatError& e) {
        // A fault of the arithmetic is not the user's mistake, so it has a status of its own,
        // distinct from the one for bad arguments.
        err << "study-table: " << coreMessageText(e.what()) << '\n';
        return kTableModelError;
    }
}

} // namespace asserv
