// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the probes that show a window alone share: the program's language
// read from the command line, a study that nothing shows but the probe's
// window, set from the parameters given, and the window's picture written
// on request.
#include "core/study.h"
#include "ui/language.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace probe {

// The language the command line asks for (--lang), loaded before the
// application is made; installLanguage() puts it in place after.
inline void loadLanguage(int argc, char** argv)
{
    QStringList raw;
    for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    asserv::loadLanguage(asserv::chosenLanguage(raw));
}

class ProbeStudyWindow : public asserv::QuietStudyWindow {
public:
    float sliderValue(asserv::SliderId) const override { return 0; }
};

// The study's parameters of the order: its gain, its time constant in
// seconds (the study holds its inverse) and, for the second order, its
// damping.
inline void setParameters(asserv::Study& study, bool first, long double gain, long double tau, long double damping)
{
    if (first) {
        study.g = gain;
        study.t = tau > 0 ? 1 / tau : 0;
    } else {
        study.g2 = gain;
        study.t2 = tau > 0 ? 1 / tau : 0;
        study.z2 = damping;
    }
}

// With a file name, writes the window's picture to it (PNG) once it has
// been shown for that long, then quits, with status 1 if it could not be
// written.
inline void shootLater(QApplication& app, QWidget& window, const QString& shot, int ms)
{
    if (shot.isEmpty()) return;
    QTimer::singleShot(ms, &app, [&app, &window, shot] { app.exit(window.grab().save(shot, "PNG") ? 0 : 1); });
}

} // namespace probe
