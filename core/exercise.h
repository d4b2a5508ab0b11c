// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Identification exercises: a study and a number from 1 to 9999 give, on
// every machine alike, the hidden parameters of a step response (rounded
// as a teacher would set them), the end of the time axis it is drawn over,
// the exact answers a student should read off it, and the scoring of an
// answer typed with ',' or '.'.
#include "core/characteristics.h"
#include "core/studywindow.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace asserv {

inline constexpr int kFirstExerciseNumber = 1;
inline constexpr int kLastExerciseNumber = 9999;

// The hidden parameters of one exercise. First order: gain K, time
// constant tau (s), setpoint in tr/mn. Second order: gain K, damping zeta,
// natural pulsation omega0 (rad/s), setpoint in degrees. The member that
// does not apply to the study is 0.
struct Exercise {
    StudyOrder study = StudyOrder::first;
    int number = kFirstExerciseNumber;
    long double gain = 0;
    long double tau = 0;
    long double damping = 0;
    long double omega0 = 0;
    long double setpoint = 0;
    long double timeEnd = 0; // end of the time axis (s), a round value
};

// The 64-bit SplitMix64 step: adds the golden-ratio increment to the state
// and returns the mixed value.
std::uint64_t splitMix64(std::uint64_t& state);

// The exercise of that study and number. Raises std::out_of_range for a
// number outside 1 to 9999.
Exercise makeExercise(StudyOrder study, int number);

// The quantities a student reads or deduces.
enum class Quantity { gain, tau, tr5, d1, t1, damping, omega0 };

// The questions of a study, in the order the window and the sheets ask them.
std::vector<Quantity> questions(StudyOrder study);

// What the student should find, from core/characteristics (and, for zeta
// and omega0, from D1 and t1 by the formulas a student uses).
struct ExerciseSolution {
    std::optional<FirstOrderCharacteristics> first;
    std::optional<SecondOrderCharacteristics> second;
    long double gain = 0;    // final value / setpoint
    long double damping = 0; // zeta from D1
    long double omega0 = 0;  // omega0 from t1 and that zeta
};
ExerciseSolution solve(const Exercise& exercise);
// The exact answer to one question; the quantity must belong to the study.
long double exactAnswer(const ExerciseSolution& solution, Quantity quantity);

// zeta = -ln(D1) / sqrt(pi^2 + ln^2(D1)), D1 given in % (0 < D1 < 100).
long double dampingFromOvershoot(long double d1Percent);
// omega0 = pi / (t1 sqrt(1 - zeta^2)).
long double pulsationFromPeakTime(long double t1, long double damping);

// The end of the time axis: the smallest multiple of half a power of ten
// (0.5, 1, 1.5 ... 5, 10, 15 ... 50, 100 ...) that shows the whole
// transient: at least 1.5 tr5 and 5 tau for the first order; 1.5 tr5,
// 1.5 t1 and 5 / (zeta omega0) (five times the envelope's time constant)
// for the second.
long double timeAxisEnd(long double needed);

// The response drawn for an exercise: the study's model evaluated at
// segments + 1 evenly spaced times from 0 to timeEnd, as (time, value).
std::vector<std::pair<long double, long double>> exerciseCurve(const Exercise& exercise, int segments);

// The accepted error of an answer: |answer - exact| <= max(relative |exact|,
// absolute).
struct Tolerance {
    long double relative = 0;
    long double absolute = 0;
};
Tolerance tolerance(Quantity quantity);

// A typed answer: digits with at most one decimal separator, ',' or '.',
// an optional sign, spaces around. Empty (or blank) and non-numeric texts
// are told apart; neither is scored.
struct ParsedAnswer {
    enum class Status { empty, invalid, number } status = Status::empty;
    long double value = 0;
};
ParsedAnswer parseAnswer(std::string_view text);

bool withinTolerance(Quantity quantity, long double answer, long double exact);

} // namespace asserv
