// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two step-response models, evaluated in x87 extended precision in the
// order written here (the last digit of a read-out depends on it).

namespace asserv {

// Response of a first-order system of static gain g and reciprocal time
// constant t to a step of height j, at model time l:
//   k = ((1 - exp((-l) × t)) × j) × g.   Cannot fail.
long double firstOrderValue(long double l, long double g, long double t, long double j);

// Response of an underdamped second-order system of static gain g2, damping
// z2 and natural pulsation t2 (the reciprocal of the "Taux" slider's time
// constant) to a step of height j2, at model time l2. The model runs on the
// scaled time u = l2 t2:
//   w = sqrt(1 - z2 z2), a = g2 / w, b = a exp((-z2) u),
//   phase = atan(w / z2), s = sin(w u + phase), k2 = (g2 - b s) j2.
// With t2 = 1 the product is exact and u is l2 itself.
// Raises FloatError (division by zero) when z2 is 0.
long double secondOrderValue(long double l2, long double g2, long double z2, long double j2, long double t2 = 1.0L);

// The same value, keeping the terms that depend on g2 and z2 only (w, a and
// the phase) from one call to the next while g2 and z2 stay the same; the
// pulsation t2 enters through the scaled time only and is never kept. The
// results are bit for bit those of secondOrderValue.
class SecondOrderEvaluator {
public:
    long double operator()(long double l2, long double g2, long double z2, long double j2, long double t2 = 1.0L);

private:
    bool valid_ = false;
    long double g2_ = 0, z2_ = 0, w_ = 0, a_ = 0, phase_ = 0;
};

} // namespace asserv
