// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lab recordings the measurement window's tests write for themselves: step
// responses of known models with seeded noise, in the layouts a bench's
// software writes, and files that cannot be read.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <functional>

namespace recordings {

// Gaussian noise from a fixed seed, the same on every run and machine
// (SplitMix64 then Box-Muller, no standard-library distribution).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double operator()(double sigma)
    {
        const double u1 = (double(next() >> 11) + 0.5) / 9007199254740992.0;
        const double u2 = double(next() >> 11) / 9007199254740992.0;
        return sigma * std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
    }

private:
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// A number with a decimal comma, as a French bench's software writes it.
inline QString comma(double v, int decimals = 4)
{
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A first order's response to the input u(t) (a sum of steps), exactly.
struct FirstOrder {
    double gain, tau;
    // steps: (instant, change of the input)
    std::vector<std::pair<double, double>> steps;
    double input(double t) const
    {
        double u = 0;
        for (auto [at, du] : steps)
            if (t >= at) u += du;
        return u;
    }
    double output(double t) const
    {
        double y = 0;
        for (auto [at, du] : steps)
            if (t >= at) y += gain * du * (1 - std::exp(-(t - at) / tau));
        return y;
    }
};

// The motor bench: "Temps (s);Tension (V);Vitesse (tr/min)" with decimal
// commas and a comment line; a 2 V step at 1 s on K = 150 tr/min/V, τ = 0.8 s,
// 400 rows every 20 ms, noise of 1 tr/min; two output cells left empty
// (lines 153 and 154).
inline QByteArray motorBench()
{
    const FirstOrder m{150, 0.8, {{1.0, 2.0}}};
    Noise noise(42);
    QByteArray text = "# Banc moteur : échelon de tension\nTemps (s);Tension (V);Vitesse (tr/min)\n";
    for (int i = 0; i < 400; ++i) {
        const double t = i * 0.02;
        const double y = m.output(t) + noise(1.0);
        const bool missing = i == 150 || i == 151; // lines 153 and 154 of the file
        text += QStringLiteral("%1;%2;%3\n").arg(comma(t, 2), comma(m.input(t), 1), missing ? QString() : comma(y, 3)).toUtf8();
    }
    return text;
}

// Two steps of the input "u" (up at 1 s, down at 5 s) on K = 2, τ = 0.5 s:
// "t;u;y", 1000 rows every 10 ms, decimal points.
inline QByteArray twoSteps()
{
    const FirstOrder m{2, 0.5, {{1.0, 1.0}, {5.0, -1.0}}};
    Noise noise(7);
    QByteArray text = "t;u;y\n";
    for (int i = 0; i < 1000; ++i) {
        const double t = i * 0.01;
        text += QStringLiteral("%1;%2;%3\n").arg(t, 0, 'f', 2).arg(m.input(t), 0, 'f', 1).arg(m.output(t) + noise(0.01), 0, 'f', 4).toUtf8();
    }
    return text;
}

// A microcontroller's "t,y" log without an input column: a step at 0.5 s on
// K = 3 (for a step of 1), τ = 0.3 s, `rows` rows every millisecond.
inline QByteArray microcontrollerLog(int rows = 2000)
{
    const FirstOrder m{3, 0.3, {{0.5, 1.0}}};
    Noise noise(3);
    QByteArray text = "t,y\n";
    text.reserve(rows * 16);
    for (int i = 0; i < rows; ++i) {
        const double t = i * 0.001;
        text += QByteArray::number(t, 'f', 3) + ',' + QByteArray::number(m.output(t) + noise(0.01), 'f', 4) + '\n';
    }
    return text;
}

// A microcontroller's log of millis() since it started, with no unit:
// "t,y", a line every 19 to 21 ms from 12034 ms; a first order of τ = 1.5 s
// stepped at 14000 ms, the output an ADC's whole numbers (1200, then 2000
// more).
inline QByteArray millisLog()
{
    QByteArray text = "t,y\n";
    long t = 12034;
    for (int i = 0; i < 600; ++i) {
        const double s = (double(t) - 14000) / 1500;
        text += QByteArray::number(qlonglong(t)) + ',' + QByteArray::number(qlonglong(std::lround(1200 + (s > 0 ? 2000 * (1 - std::exp(-s)) : 0)))) + '\n';
        t += 19 + (i * 7) % 3;
    }
    return text;
}

// Writes bytes to a file; false when it cannot.
inline bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace recordings
