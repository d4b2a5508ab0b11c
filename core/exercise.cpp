// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise.h"

#include "core/floaterror.h"
#include "core/models.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace asserv {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Every value with at most two significant digits from lo to hi, both
// given in hundredths: 0.50, 0.51 ... 0.99, 1.0, 1.1 ... 9.9, 10, 20 ...
std::vector<int> twoDigitHundredths(int lo, int hi)
{
    // The scale grows until two digits of n are left, and n is kept only if nothing nonzero lies
    // below them: 105 has scale 10 and is dropped, 110 is kept as 1.10.
    std::vector<int> values;
    for (int n = lo; n <= hi; ++n) {
        int scale = 1;
        while (n / scale >= 100) scale *= 10;
        if (n % scale == 0) values.push_back(n);
    }
    return values;
}

// A whole number from 0 to count - 1 out of one 64-bit draw: the high half
// of the 128-bit product, so that every machine draws the same.
int drawIndex(std::uint64_t& state, std::size_t count)
{
    // The draw is below 2^64, so the high half stays below count: a draw of 2^63 with count 4
    // gives 2. A modulo would give other exercises for the same numbers.
    const unsigned __int128 product = static_cast<unsigned __int128>(splitMix64(state)) * count;
    return static_cast<int>(product >> 64);
}

long double drawHundredths(std::uint64_t& state, int lo, int hi)
{
    // Each listed value is equally likely, not each equal stretch of the range: 50 to 200 lists 50
    // values below 1.0 and 11 from 1.0 to 2.0.
    const std::vector<int> values = twoDigitHundredths(lo, hi);
    return values[static_cast<std::size_t>(drawIndex(state, values.size()))] / 100.0L;
}

long double drawRound(std::uint64_t& state, int lo, int hi, int step)
{
    // Both ends can be drawn when step divides hi - lo: 500 to 3000 by 100 gives 26 values.
    const int count = (hi - lo) / step + 1;
    return static_cast<long double>(lo + step * drawIndex(state, static_cast<std::size_t>(count)));
}

} // namespace

std::uint64_t splitMix64(std::uint64_t& state)
{
    // The state itself only counts up, wrapping modulo 2^64; the mixing below works on a copy and
    // never feeds back into it.
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

long double timeAxisEnd(long double needed)
{
    // Works in whole hundredths, rounded up so that the axis never ends before the needed time.
    const auto hundredths = static_cast<long long>(std::ceil(needed * 100));
    long long power = 1;
    while (power * 10 <= hundredths) power *= 10;
    // Half of power 1 is 0 in integers, so the floor of 1 avoids a division by zero. For 12 s:
    // 1200 hundredths, power 1000, step 500, end 1500, which is 15 s.
    const long long step = std::max(1LL, power / 2);
    const long long end = (hundredths + step - 1) / step * step;
    return end / 100.0L;
}

Exercise makeExercise(StudyOrder study, int number)
{
    if (number < kFirstExerciseNumber || number > kLastExerciseNumber)
        throw std::out_of_range("exercise number outside 1-9999");
    // The state starts at (study + 1) * 2^32 + number; the draws follow in
    // the order of the members.
    std::uint64_t state = (static_cast<std::uint64_t>(study == StudyOrder::first ? 1 : 2) << 32) |
                          static_cast<std::uint64_t>(number);
    Exercise e;
    e.study = study;
    e.number = number;
    // Each draw advances the state, so adding, removing or reordering one changes the later
    // parameters of every numbered exercise.
    e.gain = drawHundredths(state, 50, 200);
    if (study == StudyOrder::first) {
        e.tau = drawHundredths(state, 50, 800);
        e.setpoint = drawRound(state, 500, 3000, 100);
    } else {
        // Damping from 0.10 to 0.80 stays strictly between 0 and 1, as the square root of 1 -
        // zeta^2 and the 5 / (zeta omega0) below require.
        e.damping = drawHundredths(state, 10, 80);
        e.omega0 = drawHundredths(state, 50, 1000);
        e.setpoint = drawRound(state, 30, 360, 10);
    }
    // timeEnd is still 0 here; solve() reads only the drawn parameters, and its times then set the
    // axis.
    const ExerciseSolution s = solve(e);
    long double needed = 0;
    if (s.first)
        needed = std::max(1.5L * *s.first->tr5, 5 * e.tau);
    else
        needed = std::max({1.5L * *s.second->tr5, 1.5L * *s.second->t1, 5 / (e.damping * e.omega0)});
    e.timeEnd = timeAxisEnd(needed);
    return e;
}

std::vector<Quantity> questions(StudyOrder study)
{
    if (study == StudyOrder::first) return {Quantity::gain, Quantity::tau, Quantity::tr5};
    return {Quantity::gain, Quantity::d1, Quantity::t1, Quantity::damping, Quantity::omega0};
}

long double dampingFromOvershoot(long double d1Percent)
{
    FloatGuard guard;
    // The logarithm is negative for D1 below 100 %, hence the minus sign below. For 50 %: l =
    // -0.693 and zeta = 0.693 / 3.217 = 0.215.
    const long double l = std::log(d1Percent / 100);
    const long double zeta = -l / std::sqrt(kPi * kPi + l * l);
    // A D1 of 0 or below makes the logarithm raise a floating-point flag, which becomes a
    // FloatError here.
    guard.check();
    return zeta;
}

long double pulsationFromPeakTime(long double t1, long double damping)
{
    FloatGuard guard;
    // A zero t1 or a damping of 1 makes the divisor 0 and divide() throws; a damping beyond 1
    // gives a NaN that check() reports.
    const long double omega0 = divide(kPi, t1 * std::sqrt(1 - damping * damping));
    guard.check();
    return omega0;
}

ExerciseSolution solve(const Exercise& e)
{
    // Only the member of the exercise's study is filled; exactAnswer() tells the studies apart by
    // it.
    ExerciseSolution s;
    if (e.study == StudyOrder::first) {
        s.first = firstOrderCharacteristics(e.gain, divide(1, e.tau), e.setpoint);
        s.gain = divide(s.first->finalValue, e.setpoint);
    } else {
        s.second = secondOrderCharacteristics(e.gain, e.damping, e.omega0, e.setpoint);
        s.gain = divide(s.second->finalValue, e.setpoint);
        // Must precede omega0, which is deduced from this zeta and not from the drawn one, as a
        // student would do.
        s.damping = dampingFromOvershoot(*s.second->d1);
        s.omega0 = pulsationFromPeakTime(*s.second->t1, s.damping);
    }
    return s;
}

long double exactAnswer(const ExerciseSolution& s, Quantity q)
{
    switch (q) {
    case Quantity::gain: return s.gain;
    case Quantity::tau: return s.first.value().tau;
    // The one characteristic both studies share, so it is taken from whichever is filled.
    // Elsewhere value() throws std::bad_optional_access when the quantity belongs to the other
    // study.
    case Quantity::tr5: return s.first ? s.first->tr5.value() : s.second.value().tr5.value();
    case Quantity::d1: return s.second.value().d1.value();
    case Quantity::t1: return s.second.value().t1.value();
    case Quantity::damping: return s.damping;
    case Quantity::omega0: return s.omega0;
    }
    throw std::invalid_argument("unknown quantity");
}

std::vector<std::pair<long double, long double>> exerciseCurve(const Exercise& e, int segments)
{
    std::vector<std::pair<long double, long double>> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    // Kept outside the loop so that the terms depending on gain and damping are computed once for
    // the whole curve.
    SecondOrderEvaluator second;
    const long double t = e.study == StudyOrder::first ? divide(1, e.tau) : 0;
    for (int i = 0; i <= segments; ++i) {
        // segments must be at least 1, since the time is divided by it.
        const long double time = e.timeEnd * i / segments;
        const long double value = e.study == StudyOrder::first
                                      ? firstOrderValue(time, e.gain, t, e.setpoint)
                                      : second(time, e.gain, e.damping, e.setpoint, e.omega0);
        points.emplace_back(time, value);
    }
    return points;
}

Tolerance tolerance(Quantity q)
{
    switch (q) {
    case Quantity::gain:
    case Quantity::t1: return {0.05L, 0};
    case Quantity::tau:
    case Quantity::tr5:
    case Quantity::omega0: return {0.10L, 0};
    // The larger bound wins: an exact D1 of 5 % accepts 1 point either way, one of 40 % accepts 4.
    case Quantity::d1: return {0.10L, 1};
    case Quantity::damping: return {0, 0.05L};
    }
    throw std::invalid_argument("unknown quantity");
}

bool withinTolerance(Quantity q, long double answer, long double exact)
{
    const Tolerance t = tolerance(q);
    // A NaN answer fails this comparison and is refused.
    return std::fabs(answer - exact) <= std::max(t.relative * std::fabs(exact), t.absolute);
}

ParsedAnswer parseAnswer(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return {};

    // [+-] digits [sep digits], with digits on at least one side.
    std::string plain;
    std::size_t i = 0;
    bool negative = false;
    // The sign is kept out of the text to convert, because std::from_chars accepts no leading '+'.
    if (text[0] == '+' || text[0] == '-') negative = text[i++] == '-';
    int digits = 0, separators = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            ++digits;
        } else if ((c == ',' || c == '.') && separators == 0) {
            // std::from_chars reads only '.' whatever the locale. A second separator falls to the
            // branch below, so "1,234.5" is invalid, while "-,5" becomes ".5" and then -0.5.
            plain += '.';
            ++separators;
        } else {
            return {ParsedAnswer::Status::invalid, 0};
        }
    }
    // Catches a lone sign or separator, such as "+" or ",".
    if (digits == 0) return {ParsedAnswer::Status::invalid, 0};
    long double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                                              std::chars_format::fixed);
    // A well-formed number too large for long double also ends here, as invalid.
    if (error != std::errc() || end != plain.data() + plain.size()) return {ParsedAnswer::Status::invalid, 0};
    return {ParsedAnswer::Status::number, negative ? -value : value};
}

} // namespace asserv
