// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Identifying a model from one recorded step response, as the course teaches
// it: the graphical constructions (63 % of the change, the tangent at the
// origin, the 5 % time; Broïda's points; Strejc's tangent at the inflection
// point and table; the first overshoot D1 and the pseudo-period; the
// asymptote of an integrating response), each with the geometry to draw on
// the curve; then a least-squares fit of the same model seeded from those
// values (GSL's trust-region solver), with 95 % intervals, the RMS error,
// R² and the residuals; and the warnings where a method does not hold.
//
// The models, for a step of the input Δu at t0 from the level `baseline`,
// s = t − t0 − delay, and y = baseline before the response starts:
//   firstOrder        y = baseline + K Δu (1 − e^(−s/τ))                (delay 0)
//   firstOrderDelay   the same with a pure delay
//   strejc            y = baseline + K Δu P(n, s/τ), P(n, x) = 1 − e^(−x) Σ_{k<n} x^k/k!
//                     (n first orders of time constant τ in series, with a delay)
//   integrator        y = baseline + K Δu (s − τ (1 − e^(−s/τ)))          (K/(p(1 + τp)), delay 0)
//   secondOrder       y = baseline + K Δu (1 − e^(−ζω0 s)(cos ωp s + ζω0 sin(ωp s)/ωp)),
//                     ωp = ω0 √(1 − ζ²) (cosh/sinh above ζ = 1)       (delay 0)
// Times are in seconds, ω0 in rad/s, D1 as a fraction in the construction's
// values (the texts show it in %).
//
// Plain C++, no Qt; the formulas are evaluated in long double, the fit works
// in double (GSL).
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace asserv::measure {

// The recording's signals and steps (core/measure/steps.h).
struct Signals;
struct Step;
struct Segment;

enum class Model { firstOrder, firstOrderDelay, strejc, integrator, secondOrder };

// The command-line name of a model: "first", "first-delay", "strejc",
// "integrator", "second"; and back (nothing for an unknown name).
std::string_view modelKey(Model);
std::optional<Model> modelFromKey(std::string_view key);

// One step of a recording, as the step finder hands it over.
struct StepData {
    // The samples of the segment, from the start of the level before the
    // step to the end of the level after it; times in s, increasing.
    std::vector<double> t, y;
    // The step instant: read on the input column when there is one
    // (t0Known), estimated from the output otherwise.
    double t0 = 0;
    bool t0Known = false;
    // The output's level before the step and its final level after it
    // (for an integrating response: the last value).
    double baseline = 0, finalValue = 0;
    // The input's change Δu (1 when the recording has no input column and
    // no step height was given).
    double inputStep = 1;
};

// The data of step k of a recording (its segment as segmentOf or adjusted
// give it): the samples from the start of the level before the step to the
// segment's end, the step instant (known when found on the input), the
// segment's final value and Δu. Before a later step, the level before it
// is the last tenth of the previous step's segment, where the previous
// response has settled (segmentOf). Throws std::out_of_range for k beyond
// the steps.
StepData stepDataOf(const Signals& recording, const std::vector<Step>& steps, std::size_t k, const Segment& segment);

// Fills baseline and finalValue of a segment from its samples: the mean of
// the samples before t0, and the mean of the last tenth of the samples
// after t0 (at least one sample each). For callers that have no levels of
// their own (tests, a recording read without the step finder).
void estimateLevels(StepData&);

// The noise of a segment's samples: the standard deviation of the white
// noise that would explain the spread of its second differences (median
// absolute deviation, robust to the response's own curvature). 0 for exact
// data.
double noiseLevel(const StepData&);

// A named value of a model or of a construction.
//   Model parameters: "gain" (K = Δy/Δu), "tau" (s), "delay" (s), "order"
//   (Strejc's n), "damping" (ζ), "omega0" (rad/s), "t0" (s), "baseline",
//   "final" (baseline + K Δu; not for the integrator), "slope" (K Δu, the
//   integrator's asymptote, per second).
//   Construction values: "t63", "tau63", "tTangent", "tauTangent", "t5",
//   "tau5" (first order); "t28", "t40" (Broïda; times after t0); "tu", "ta",
//   "tuOverTa" (Strejc); "d1" (fraction), "t1" (first peak after t0),
//   "pseudoPeriod" (second order, the whole period however it was read);
//   "slope", "crossing" (integrator: the
//   asymptote's slope and the time it crosses the baseline).
//   Strejc's construction also gives "tableTuOverTa" (the Tu/Ta of the
//   table's row taken) and "readAsRow" (1 when the measured Tu/Ta reads as
//   that row to the table's three decimals, so that no delay is left; 0
//   when the row is the largest below it and the rest of Tu is a delay).
// The 95 % interval is given for the least-squares values only.
//
// A value that does not stand as a result says why (status):
//   negative              a delay below zero (its interval, if any, below
//                         zero too): the model does not suit the response;
//   intervalWiderThanValue the 95 % half-width above the value's size (K, τ,
//                         the delay, ζ, ω0, the slope): the value cannot be
//                         told from zero;
//   intervalWiderThanRecording the half-width of t0 above the segment's
//                         duration, of the baseline or the final value
//                         above the output's change;
//   intervalNotFinite     no finite interval: the data do not determine it.
enum class ParameterStatus { identified, negative, intervalWiderThanValue, intervalWiderThanRecording, intervalNotFinite };

struct Parameter {
    std::string key;
    double value = 0;
    std::optional<double> low95, high95;
    ParameterStatus status = ParameterStatus::identified;
    bool identified() const { return status == ParameterStatus::identified; }
};

// What a window draws on the curve for a graphical method, in data
// coordinates (t in s, y in the output's unit). The labels are keys, turned
// into words by the texts (ui/measure/identificationtexts.h):
//   points: "63%", "5%", "28%", "40%", "inflection", "Tu", "Ta", "D1",
//           "peak" (a later overshoot, for the pseudo-period), "trough",
//           "crossing";
//   lines:  "baseline", "final", "tangent", "band" (the ±5 % band's two
//           edges), "asymptote", "D1" (from the final value to the first
//           peak), "pseudoPeriod" (between the two instants that give it:
//           from the first peak to the next, a whole period; to the first
//           trough, or from t0 to the first peak, half of one),
//           "Tu", "Ta" (along the baseline and the final value).
struct Construction {
    struct Point {
        double t = 0, y = 0;
        std::string label;
    };
    struct Line {
        double t1 = 0, y1 = 0, t2 = 0, y2 = 0;
        std::string label;
    };
    std::vector<Point> points;
    std::vector<Line> lines;
    std::vector<Parameter> values; // the readings, keys as above
};

// Where a method does not hold, or a result is not to be trusted.
enum class Warning {
    shortPlateau,         // the recording after the step is shorter than the model's settling (about 3 τ)
    overshootTooSmall,    // second order: D1 too small against the noise, or ζ above about 0.7
    saturation,           // a flat top at the recording's limit
    noisyTangent,         // the tangent's slope is uncertain by more than 10 %
    sShapedForFirstOrder, // an S-shaped response given a first-order model
    keepsRising,          // the response keeps moving at the end: an integrating process
    fitDidNotConverge,    // the least-squares solver stopped without converging
    beyondStrejcTable,    // Tu/Ta beyond the table's last order (n = 10 taken)
    delayInStepInstant,   // a model with a delay, the step instant not read on an input: the delay is counted in t0
};

// The result of one method on one model.
struct Identification {
    Model model = Model::firstOrder;
    bool leastSquares = false;
    double inputStep = 1;               // Δu of the data
    std::vector<Parameter> parameters;  // the model's parameters, keys as above
    Construction construction;          // graphical methods only
    std::vector<Warning> warnings;
    double rms = 0, r2 = 0;             // over the segment, for both methods
    std::vector<double> residuals;      // y − model at the data's times
    int iterations = 0;                 // least squares: the solver's iterations

    // The parameter of this key, if the model has it.
    const Parameter* parameter(std::string_view key) const;
    double value(std::string_view key) const; // throws std::out_of_range when missing
};

// The reasons why a segment cannot be identified at all.
class IdentificationError : public std::runtime_error {
public:
    enum class Reason {
        tooFewPoints,      // fewer than 8 samples after the step, or none before it for a fit of t0
        notIncreasing,     // times not strictly increasing, or sizes of t and y differ
        notFinite,         // a time or a value that is not a finite number
        stepOutside,       // t0 outside the segment
        noChange,          // the output does not change (final = baseline within the noise)
        zeroInputStep,     // Δu = 0
        noCrossing,        // the response never reaches a level the construction needs
    };
    explicit IdentificationError(Reason);
    Reason reason() const noexcept { return reason_; }

private:
    Reason reason_;
};

// The course's graphical method for the model. Raises IdentificationError
// for data it cannot use, FloatError for a fault of the arithmetic. The
// first order's τ is the 63 % reading; the tangent and 5 % readings are in
// the construction's values. The rms, r2 and residuals are those of the
// identified model over the data.
Identification identifyGraphical(const StepData&, Model);

// The least-squares fit of the model, started from the seed's parameters
// (usually identifyGraphical's), with the graphical method's own values and
// a few scaled starts tried as well when the first fit stays well above
// the noise: the best fit is kept. Fitted: baseline, K Δu, τ / ζ, ω0, the
// delay when t0 is known, t0 when it is not. Without an input column a
// delay cannot be told from the step instant (the two trade off against
// each other): for firstOrderDelay and strejc the start of the response is
// then fitted as t0 and the delay is 0, counted in t0 (delayInStepInstant);
// identifyGraphical does the same. Strejc's order n is the best
// of the seed's n and its two neighbours. 95 % intervals from the
// covariance at the solution and Student's t with N − p degrees of freedom.
Identification identifyLeastSquares(const StepData&, Model, const Identification& seed);

// Sets the status of each of the identification's parameters on these
// data (ParameterStatus); identifyGraphical and identifyLeastSquares
// already do.
void markParameters(const StepData&, Identification&);

// The warnings for an identification of the model on these data (both
// methods); identifyGraphical and identifyLeastSquares already fill
// Identification::warnings with them.
std::vector<Warning> warningsFor(const StepData&, Model, const Identification&);

// An identified model in numbers, for evaluating it.
struct ModelParameters {
    Model model = Model::firstOrder;
    long double gain = 1, inputStep = 1;
    long double tau = 1, delay = 0;
    int order = 1;
    long double damping = 1, omega0 = 1;
    long double t0 = 0, baseline = 0;
};
ModelParameters modelParameters(const Identification&);

// The model's response at time t (baseline before t0 + delay). Raises
// FloatError for a fault of the arithmetic (τ or ω0 not positive...).
long double modelValue(const ModelParameters&, long double t);
// The response at each of the times, as doubles (to draw over the data).
std::vector<double> modelResponse(const Identification&, std::span<const double> t);

// Strejc's table: for n first orders in series, the tangent at the
// inflection point's Tu/Ta, Ta/τ and Tu/τ, computed from the model
// (n = 1…10).
struct StrejcRow {
    int n = 1;
    long double tuOverTa = 0, taOverTau = 1, tuOverTau = 0;
};
const std::array<StrejcRow, 10>& strejcTable();

// The row of the table a measured Tu/Ta gives, as the course reads it: the
// row whose Tu/Ta is the largest not above the ratio, the rest of Tu made
// up by a delay; but a ratio that reads as a row of the table printed to
// three decimals (within 0.0005 of 0, 0.104, 0.218, 0.319, 0.410,
// 0.493...) is that row, with no delay (readAsRow).
struct StrejcChoice {
    int n = 1;
    bool readAsRow = false;
};
StrejcChoice strejcRowFor(long double tuOverTa);

} // namespace asserv::measure
