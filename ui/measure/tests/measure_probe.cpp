// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the measurement window alone with a recording:
//   measure_probe [--second] [--model KEY] [--input N] [--size WxH] [--lang CODE] [--decimal MARK] [--shot PNG] FILE
//   measure_probe --example motor FILE   (writes the example recording to FILE first)
// KEY: first, first-delay, strejc, integrator, second; N: the input column
// picked (1-based); MARK: the decimal mark the window writes numbers with
// ("," unless given). With --shot, writes the window's picture and quits.
// The example is a DC motor bench's export, made here: a 6 V step at 0.5 s
// on K = 30 tr/min/V, τ = 0.35 s and a 50 ms delay, sampled at 1 kHz, with
// noise and the tachometer's 1 tr/min resolution, decimal commas.
#include "ui/measure/identificationview.h"
#include "ui/measure/measurewindow.h"
#include "ui/tests/probe.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSize>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

bool writeMotorExample(const QString& path)
{
    std::uint64_t state = 2024;
    const auto uniform = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return double((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
    };
    QByteArray text = "# Banc MCC n° 3 - acquisition 1 kHz\nTemps;Consigne;Vitesse\ns;V;tr/min\n";
    for (int i = 0; i < 3000; ++i) {
        const double t = i * 0.001, u = t >= 0.5 ? 6 : 0, s = t - 0.55;
        const double noise = std::sqrt(-2 * std::log(uniform() + 1e-300)) * std::cos(2 * M_PI * uniform()) * 2.5;
        const double y = std::round((s > 0 ? 180 * (1 - std::exp(-s / 0.35)) : 0) + noise);
        QByteArray line = QByteArray::number(t, 'f', 3) + ';' + QByteArray::number(u, 'f', 2) + ';' + QByteArray::number(y, 'f', 0) + '\n';
        line.replace('.', ',');
        text += line;
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

int main(int argc, char** argv)
{
    probe::loadLanguage(argc, argv);
    QApplication app(argc, argv);
    asserv::installLanguage();
    app.setApplicationName("asservissement-mesure");
    const QStringList args = app.arguments().mid(1);
    bool second = false;
    QString model, shot, file, example;
    int input = 0;
    QChar decimal = QLatin1Char(',');
    QSize size;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--second") second = true;
        else if (a == "--model") model = next, ++i;
        else if (a == "--input") input = next.toInt(), ++i;
        else if (a == "--shot") shot = next, ++i;
        else if (a == "--decimal") decimal = next.isEmpty() ? decimal : next.front(), ++i;
        else if (a == "--size") size = QSize(next.section('x', 0, 0).toInt(), next.section('x', 1, 1).toInt()), ++i;
        else if (a == "--example") example = next, ++i;
        else if (a == "--lang") ++i; // read above
        else file = a;
    }
    if (file.isEmpty() || (!example.isEmpty() && example != "motor")) {
        std::fprintf(stderr, "usage: measure_probe [--second] [--model KEY] [--input N] [--size WxH] [--lang CODE] [--decimal MARK] [--shot PNG] [--example motor] FILE\n");
        return 2;
    }
    if (!example.isEmpty() && !writeMotorExample(file)) return 1;
    asserv::MeasureWindow window(second ? asserv::StudyOrder::second : asserv::StudyOrder::first, nullptr, decimal);
    if (size.isValid()) window.resize(size);
    window.open();
    window.openFile(file);
    if (input > 0) {
        const int i = window.inputBox()->findData(input);
        window.inputBox()->setCurrentIndex(i);
        emit window.inputBox()->activated(i);
    }
    if (!model.isEmpty()) {
        if (const auto m = asserv::measure::modelFromKey(model.toStdString()))
            window.modelBox()->setCurrentIndex(window.modelBox()->findData(int(*m)));
    }
    probe::shootLater(app, window, shot, 600);
    return app.exec();
}
