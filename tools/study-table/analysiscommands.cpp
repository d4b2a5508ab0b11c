// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/analysiscommands.h"
#include "tools/study-table/arguments.h"
#include "tools/study-table/messages.h"

#include "tools/study-table/studytable.h"

#include "core/floaterror.h"
#include "core/frequencyresponse.h"
#include "core/poles.h"
#include "core/reducedtime.h"
#include "core/controls.h"
#include "core/slidervalue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace asserv {

// Prints three kinds of CSV table: Bode points, closed-loop poles and reduced response times.
// runAnalysisCommand at the bottom decides from the arguments whether the request belongs here,
// then hands it to studyCommand or reducedTimeCommand, which parse the options, check them and
// compute. Refusals travel back to it as exceptions, whose type selects the exit status. The Bode
// and reduced-time tables are gathered in a string before being written, so an exception half way
// leaves out untouched.
std::string analysisHelp()
{
    return filled(translate("asserv::StudyTable",
    "\n"
    "Analyse :\n"
    "  study-table first|second ... --bode [--from W --to W --points N]\n"
    "                        diagramme de Bode en CSV omega,gain_db,phase_deg :\n"
    "                        N pulsations (rad/s) réparties sur une échelle\n"
    "                        logarithmique de W à W ; par défaut 201, deux\n"
    "                        décades de part et d'autre de la cassure\n"
    "  study-table first|second ... --poles\n"
    "                        pôles en boucle fermée en CSV re,im (rad/s)\n"
    "  study-table reduced-time [--from Z --to Z --points N]\n"
    "                        abaques du second ordre en CSV zeta,tr5_omega0,d1 :\n"
    "                        temps de réponse réduit tr5%·ω0 et premier\n"
    "                        dépassement D1 (%, vide dès zeta = 1) pour N\n"
    "                        amortissements répartis sur une échelle\n"
    "                        logarithmique ; par défaut 201 de 0.01 à 10\n"
    "  Pour --bode et --poles, la consigne (--setpoint) est facultative ;\n"
    "  --poles n'a pas besoin du gain.\n"));
}

namespace {

using arguments::UsageError;
using arguments::exact;
using arguments::quoted;
using arguments::number;
using arguments::count;
using arguments::Options;

// For arguments that are well formed but whose result does not exist. It is kept apart from
// UsageError so that runAnalysisCommand can answer kTableModelError instead of kTableUsageError.
struct UndefinedError {
    std::string message;
};

// A short number for messages. The classic locale forces "." and no digit grouping whatever the
// global locale, and the stream's six significant digits keep a bound readable where exact would
// write up to 21.
std::string plain(double v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

// The value the slider delivers for the number given to an option, as the
// study then holds it.
long double sliderValue(const Options& o, std::string_view option, std::string_view slider)
{
    // The result is dereferenced without a test, so slider must be a name that sliderSetting
    // knows; the callers below pass literals.
    const SliderSetting s = *sliderSetting(slider);
    const std::string range = filled(translate("asserv::StudyTable", "%1 à %2 par pas de %3"), {plain(s.min), plain(s.max), plain(s.frequency)});
    if (!o.has(option))
        return s.value;
    // The range is tested on the value rounded to float, the precision in which the function also
    // returns its result. An option not given never gets here: the slider's own value is returned
    // without a check.
    const long double v = number(option, o.values.at(option));
    const float single = static_cast<float>(v);
    if (single < s.min || single > s.max)
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 est hors de l'intervalle accepté, %3"),
                                {option, o.values.at(option), range})};
    // The last cast keeps float precision even though the return type is wider. A normalised 0.1
    // therefore enters the formulas as 0.100000001490116..., and the tables' 21 digits show
    // results computed from that number.
    return static_cast<float>(normaliseSliderValue(s.range(), static_cast<double>(v)));
}

void require(const Options& o, std::string_view option, std::string_view why)
{
    if (!o.has(option))
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 manquante (%2)"), {option, why})};
}

// Once returned by rangeOf, 0 < from < to holds. A typed number of points lies between 2 and
// 1000000, the limits set by count.
struct Range {
    long double from, to;
    int points;
};

Range rangeOf(const Options& o, Range defaults, std::string_view what)
{
    // Each end is replaced on its own, and the checks run on the mixture. For reduced-time, --from
    // 20 alone keeps the default end of 10 and is refused by the --to test below.
    Range r = defaults;
    if (o.has("--from")) r.from = number("--from", o.values.at("--from"));
    if (o.has("--to")) r.to = number("--to", o.values.at("--to"));
    if (o.has("--points")) r.points = count("--points", o.values.at("--points"));
    // Zero and negative starts are refused because the points are spread on a logarithmic scale.
    if (!(r.from > 0))
        throw UsageError{filled(translate("asserv::StudyTable", "option --from : %1 doit être strictement positif"), {what})};
    if (!(r.to > r.from))
        throw UsageError{filled(translate("asserv::StudyTable", "option --to : la fin (%1) doit dépasser le début (%2)"), {exact(r.to), exact(r.from)})};
    return r;
}

int studyCommand(std::span<const std::string_view> args, std::ostream& out)
{
    // Anything but "first" is treated as the second order, so the caller must already have limited
    // args[0] to the two words.
    const bool first = args[0] == "first";
    static constexpr std::string_view withValue[] = {"--gain", "--tau", "--damping", "--setpoint", "--from", "--to", "--points"};
    static constexpr std::string_view flags[] = {"--bode", "--poles"};
    const Options o = arguments::parse(args.subspan(1), withValue, flags);
    const bool bode = o.has("--bode");
    // Equality means both flags or neither. Past this test exactly one is set, and bode alone
    // tells which.
    if (bode == o.has("--poles"))
        throw UsageError{filled(translate("asserv::StudyTable", "--bode et --poles ne vont pas ensemble"))};
    if (!bode)
        for (std::string_view range : {"--from", "--to", "--points"})
            if (o.has(range))
                throw UsageError{filled(translate("asserv::StudyTable", "option %1 : seulement avec --bode"), {range})};
    if (first && o.has("--damping"))
        throw UsageError{filled(translate("asserv::StudyTable", "option --damping : seulement pour le second ordre"))};
    // Only the Bode level depends on the gain. With --poles a missing --gain falls back to the
    // slider's value, which is then not used.
    if (bode) require(o, "--gain", filled(translate("asserv::StudyTable", "le gain fixe le niveau du diagramme")));
    if (first) require(o, "--tau", filled(translate("asserv::StudyTable", "constante de temps : 1 à 5")));
    else require(o, "--damping", filled(translate("asserv::StudyTable", "coefficient d'amortissement : 0.1 à 0.99")));
    // Called for its exception alone: a setpoint out of range is refused although neither table
    // depends on it.
    sliderValue(o, "--setpoint", first ? "vitesseangulaire" : "vitesseangulaire2"); // checked, not used

    const long double g = sliderValue(o, "--gain", first ? "gain" : "gain2");
    // The formulas take the inverse of the time constant: --tau 2 gives t = 0.5 rad/s. The second
    // order does not require --tau and falls back to the value of the tau2 slider.
    const long double t = 1.0L / sliderValue(o, "--tau", first ? "tau" : "tau2");
    const long double z = first ? 0 : sliderValue(o, "--damping", "coefamor");

    if (!bode) {
        out << "re,im\n";
        for (const Pole& p : first ? firstOrderPoles(t) : secondOrderPoles(z, t))
            out << exact(p.re) << ',' << exact(p.im) << '\n';
        return kTableOk;
    }
    // The decibel level needs the logarithm of the gain, which has no value at 0. The test comes
    // after the poles branch, so a zero gain within the slider's range does not prevent --poles.
    if (g == 0)
        throw UndefinedError{filled(translate("asserv::StudyTable", "gain nul : le gain en décibels n'est pas défini"))};
    // The default range follows the corner: t = 0.5 gives 0.005 to 50 rad/s.
    const Range r = rangeOf(o, {t / 100, t * 100, 201}, filled(translate("asserv::StudyTable", "la pulsation de début")));
    // Sized before the call because logSpaced writes through a bare pointer and cannot enlarge the
    // vector.
    std::vector<long double> omegas(r.points);
    logSpaced(r.from, r.to, r.points, omegas.data());
    std::string table = "omega,gain_db,phase_deg\n";
    for (long double w : omegas) {
        const BodePoint b = first ? firstOrderBode(g, t, w) : secondOrderBode(g, z, t, w);
        table += exact(b.omega) + ',' + exact(b.gainDb) + ',' + exact(b.phaseDeg) + '\n';
    }
    out << table;
    return kTableOk;
}

int reducedTimeCommand(std::span<const std::string_view> args, std::ostream& out)
{
    static constexpr std::string_view withValue[] = {"--from", "--to", "--points"};
    const Options o = arguments::parse(args.subspan(1), withValue, {});
    const Range r = rangeOf(o, {0.01L, 10.0L, 201}, filled(translate("asserv::StudyTable", "l'amortissement de début")));
    std::string table = "zeta,tr5_omega0,d1\n";
    // An absent d1 leaves its field empty but keeps the comma before it, so each row still has
    // three columns.
    for (const ReducedTimePoint& p : reducedTimeTable(r.from, r.to, r.points))
        table += exact(p.zeta) + ',' + exact(p.tr5Omega0) + ',' + (p.d1 ? exact(*p.d1) : std::string()) + '\n';
    out << table;
    return kTableOk;
}

} // namespace

std::optional<int> runAnalysisCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    // The emptiness test must come first, since args[0] does not exist on an empty span.
    const bool reduced = !args.empty() && args[0] == "reduced-time";
    const bool study = !args.empty() && (args[0] == "first" || args[0] == "second") &&
                       std::any_of(args.begin(), args.end(), [](std::string_view a) { return a == "--bode" || a == "--poles"; });
    if (!reduced && !study)
        return std::nullopt;
    // Only these three exception types become a status; others pass through to the caller.
    try {
        return reduced ? reducedTimeCommand(args, out) : studyCommand(args, out);
    } catch (const UsageError& e) {
        err << "study-table: " << e.message << '\n';
        return kTableUsageError;
    } catch (const UndefinedError& e) {
        err << "study-table: " << e.message << '\n';
        return kTableModelError;
    } catch (const FloatError& e) {
        err << "study-table: " << coreMessageText(e.what()) << '\n';
        return kTableModelError;
    }
}

} // namespace asserv
