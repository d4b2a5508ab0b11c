// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study-table/studytable.h"

#include "tools/study-table/analysiscommands.h"
#include "tools/study-table/loopcommand.h"
#include "tools/study-table/messages.h"

#include "core/characteristics.h"
#include "core/controls.h"
#include "core/floaterror.h"
#include "core/readout.h"
#include "core/runtiming.h"
#include "core/slidervalue.h"
#include "core/study.h"
#include "core/units.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace asserv {

namespace {

// Produces the CSV of one study, unless the analysis or loop command claims the arguments first.
// Options become slider positions in a TableWindow; a Study then gets its start-up state, its
// change events and, for a run, its start click. During the run the Study calls back into the
// window, which collects the samples and the read-out texts that are paired row by row afterwards.
// The events have to come before the click or the characteristics. Bad arguments are thrown as
// UsageError and model failures as FloatError, and runStudyTable turns both into a message and an
// exit status.
struct UsageError {
    std::string message;
};

// One command-line option and the slider whose value it stands for. An
// option that is not required leaves its slider at its stored position.
struct OptionSlider {
    std::string_view option;
    SliderId id;
    // When false, the option may be absent: TableWindow::sliderValue then falls back to the
    // control's stored value. Only the second study's --tau uses this.
    bool required = true;
};

constexpr OptionSlider kFirstOptions[] = {
    {"--gain", SliderId::gain},
    {"--tau", SliderId::tau},
    {"--setpoint", SliderId::vitesseangulaire},
};
constexpr OptionSlider kSecondOptions[] = {
    {"--gain", SliderId::gain2},
    {"--damping", SliderId::coefamor},
    {"--setpoint", SliderId::vitesseangulaire2},
    {"--tau", SliderId::tau2, false},
};

// Prints the characteristic values instead of the run.
constexpr std::string_view kCharacteristicsOption = "--characteristics";

// Formats a bound for a message. The classic locale keeps "." as the decimal point, and the
// stream's default six significant digits hide float noise: 0.1f, which is 0.10000000149 as a
// double, prints as 0.1.
std::string plain(double v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

std::string rangeText(const SliderControl& s)
{
    return filled(translate("asserv::StudyTable", "%1 à %2 par pas de %3"), {plain(s.min), plain(s.max), plain(s.frequency)});
}

// The value the slider delivers for the number written on the command line.
float sliderDelivered(const OptionSlider& o, std::string_view text)
{
    const SliderControl& setting = sliderControl(o.id);
    double v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars refuses a leading "+", so one is skipped here. The empty test comes first
    // because *first may not be read on an empty text.
    if (!text.empty() && *first == '+') ++first;
    // from_chars ignores the locale and stops at the first character it can't use: "1,5" leaves
    // end on the comma, so end != last refuses it. It also reads "inf" and "nan", hence the
    // isfinite test.
    auto [end, ec] = std::from_chars(first, last, v);
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(v))
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : « %2 » n'est pas un nombre (accepté : %3)"),
                                {o.option, text, rangeText(setting)})};
    // Compared as the 32-bit real the slider holds: "0.1" is the damping's minimum.
    const float single = static_cast<float>(v);
    if (single < setting.min || single > setting.max)
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 est hors de l'intervalle accepté, %3"),
                                {o.option, text, rangeText(setting)})};
    // The range test used the rounded single, but the normaliser gets the double as typed. The
    // float returned, not the typed number, is what the study works with.
    return static_cast<float>(normaliseSliderValue(setting.range(), v));
}

// A window with no screen: the sliders stand where the command line put
// them; the run's samples, in extended precision, and its running
// read-outs are kept; everything else is dropped.
class TableWindow : public QuietStudyWindow {
public:
    // Holds only the options given on the command line. Presence in the map is what detects a
    // repeated or missing option, so defaults must not be stored here.
    std::map<SliderId, float> sliders;
    ReadoutId watched = ReadoutId::frequencefinale;
    // Texts of the watched read-out in order of arrival. Entry n belongs to samples[n], which
    // holds only if the list is emptied just before the run.
    std::vector<std::string> readouts;
    std::vector<std::pair<long double, long double>> samples; // time, value

    float sliderValue(SliderId id) const override
    {
        auto it = sliders.find(id);
        if (it != sliders.end()) return it->second;
        return sliderControl(id).value;
    }
    void setReadoutText(ReadoutId id, const std::string& text) override
    {
        if (id == watched) readouts.push_back(text);
    }
    // The order is ignored because one invocation runs a single study.
    void sampleTaken(StudyOrder, long double time, long double value) override { samples.emplace_back(time, value); }
};

// 21 significant digits are enough to read an 80-bit extended real back unchanged. %Lg drops
// trailing zeros, so 0.5 stays "0.5".
std::string exact(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

// One line of the characteristics table; an undefined value is an empty field.
struct Characteristic {
    std::string_view name;
    std::optional<long double> value;
    std::string_view unit;
};

// Builds the whole table as a string, so a caller writes it in one go. An undefined value still
// keeps its two commas, as in "name,,unit".
std::string characteristicsTable(std::initializer_list<Characteristic> rows)
{
    std::string table = "name,value,unit\n";
    for (const Characteristic& row : rows)
        table += std::string(row.name) + ',' + (row.value ? exact(*row.value) : std::string()) + ',' +
                 std::string(row.unit) + '\n';
    return table;
}

// Reads the study's current members, so the change events must have been fired first. No run is
// needed.
std::string firstOrderTable(const Study& study, long double setpoint)
{
    const FirstOrderCharacteristics c = firstOrderCharacteristics(study.g, study.t, setpoint);
    return characteristicsTable({{"final", c.finalValue, kSpeedUnit}, {"tau", c.tau, "s"}, {"t63", c.t63, "s"},
                                 {"s63", c.s63, kSpeedUnit}, {"tr5", c.tr5, "s"}, {"rise", c.rise, "s"}});
}

std::string secondOrderTable(const Study& study, long double setpoint)
{
    const SecondOrderCharacteristics c = secondOrderCharacteristics(study.g2, study.z2, study.t2, setpoint);
    return characteristicsTable({{"final", c.finalValue, kAngleUnit}, {"omega0", c.omega0, "rad/s"},
                                 {"pseudo_period", c.pseudoPeriod, "s"}, {"t1", c.t1, "s"}, {"d1", c.d1, "%"},
                                 {"peak", c.peak, kAngleUnit}, {"tr5", c.tr5, "s"}});
}

} // namespace

int runStudyTable(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    // An empty optional means the arguments are not this command's, and the next one is tried; a
    // status, even 0, ends the tool. These two calls stand outside the try block, so the handlers
    // below don't cover them.
    if (const std::optional<int> analysis = runAnalysisCommand(args, out, err))
        return *analysis;
    if (const std::optional<int> loop = runLoopCommand(args, out, err))
        return *loop;
    try {
        if (args.empty())
            throw UsageError{filled(translate("asserv::StudyTable", "étude manquante : « first » ou « second »"))};
        const bool first = args[0] == "first";
        if (!first && args[0] != "second")
            throw UsageError{filled(translate("asserv::StudyTable", "étude inconnue « %1 » : « first » ou « second »"), {args[0]})};
        // The two arrays have different lengths, hence different types; converting both to a span
        // gives the conditional a common type.
        const std::span<const OptionSlider> options =
            first ? std::span<const OptionSlider>(kFirstOptions) : std::span<const OptionSlider>(kSecondOptions);

        // Declared before the study that is given a reference to it, so that it is destroyed after
        // it.
        TableWindow window;
        window.watched = first ? ReadoutId::frequencefinale : ReadoutId::valeuranglefinal;
        bool characteristics = false;
        // Starts after the study's name and advances by an option and its value together.
        for (std::size_t a = 1; a < args.size(); a += 2) {
            if (args[a] == kCharacteristicsOption) { // a flag, with no value
                if (characteristics)
                    throw UsageError{filled(translate("asserv::StudyTable", "option %1 donnée deux fois"), {kCharacteristicsOption})};
                characteristics = true;
                // Cancels half of the loop's step of two, since a flag takes one argument: at a =
                // 1 it goes to 0, then to 2. As a starts at 1, it can't wrap below zero.
                a -= 1;
                continue;
            }
            const OptionSlider* match = nullptr;
            for (const auto& o : options)
                if (o.option == args[a]) match = &o;
            if (!match)
                throw UsageError{filled(translate("asserv::StudyTable", "option inconnue « %1 »"), {args[a]})};
            // Tested before the value, so "--gain 1 --gain" is reported as a repeat and not as a
            // missing value.
            if (window.sliders.count(match->id))
                throw UsageError{filled(translate("asserv::StudyTable", "option %1 donnée deux fois"), {match->option})};
            if (a + 1 >= args.size())
                throw UsageError{filled(translate("asserv::StudyTable", "option %1 : valeur manquante (accepté : %2)"),
                                        {match->option, rangeText(sliderControl(match->id))})};
            // The next argument is taken as the value whatever it looks like; in "--gain --tau"
            // the text "--tau" is then refused as not a number.
            window.sliders[match->id] = sliderDelivered(*match, args[a + 1]);
        }
        // Checked once everything is read, so options may come in any order. The first one missing
        // in the table's order is reported.
        for (const auto& o : options)
            if (o.required && !window.sliders.count(o.id))
                throw UsageError{filled(translate("asserv::StudyTable", "option %1 manquante (accepté : %2)"),
                                        {o.option, rangeText(sliderControl(o.id))})};

        // The study is set up as the window does it: start-up state, then
        // one change event per slider moved, then the start button.
        Study study(window, ".");
        study.applyStartupState();
        if (first) {
            study.gainChange();
            study.tauChange();
            study.vitesseangulaireChange();
            // Returns before the start button, but the required options, the setpoint included,
            // have already been demanded.
            if (characteristics) { // with the setpoint a run would take
                out << firstOrderTable(study, window.sliderValue(SliderId::vitesseangulaire));
                return kTableOk;
            }
            // Drops any read-out written during set-up; one left over would shift every text
            // against its sample.
            window.readouts.clear();
            study.tracerClick();
        } else {
            study.gain2Change();
            // Fired even without --tau, in which case the window answers with the slider's stored
            // position.
            study.tau2Change();
            study.coefamorChange();
            study.vitesseangulaire2Change();
            if (characteristics) {
                out << secondOrderTable(study, window.sliderValue(SliderId::vitesseangulaire2));
                return kTableOk;
            }
            window.readouts.clear();
            study.tracer2Click();
        }
        const long double setpoint = first ? study.j : study.j2;

        // The origin, then the run's samples (run::kSamples) with their
        // running read-outs; the final read-out, with its unit, is not listed.
        std::ostringstream table;
        // Rows are gathered here and sent to out only when complete, so an exception on the way
        // leaves out untouched.
        table << "time,setpoint,response,readout\n";
        table << "0," << exact(setpoint) << ",0," << readoutText(0, ".") << '\n';
        // The run has to be finished when the click returns. A short or long run is stopped here
        // instead of being printed as a plausible table.
        if (window.samples.size() != std::size_t(run::kSamples)) throw std::logic_error("incomplete run " + std::to_string(window.samples.size()));
        for (std::size_t n = 0; n < window.samples.size(); ++n) {
            const auto& [time, value] = window.samples[n];
            // at() throws if there are fewer read-outs than samples; a surplus one at the end is
            // simply not reached.
            table << exact(time) << ',' << exact(setpoint) << ',' << exact(value) << ',' << window.readouts.at(n)
                  << '\n';
        }
        out << table.str();
        return kTableOk;
    } catch (const UsageError& e) {
        err << "study-table: " << e.message << '\n';
        return kTableUsageError;
    } catch (const FloatError& e) {
        // Reached from the set-up, the run or the characteristics. Nothing has gone to out by
        // then, because each table is written only once it is fully built.
        err << "study-table: " << coreMessageText(e.what()) << '\n';
        return kTableModelError;
    }
}

} // namespace asserv
