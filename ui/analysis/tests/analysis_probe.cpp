// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the analysis window of one study with given parameters, alone:
//   analysis_probe first|second [--gain K] [--tau T] [--damping Z] [--tab N] [--shot FILE]
// With --shot, writes the window's picture to FILE (PNG) and quits;
// otherwise stays open (for the accessibility test and screenshots).
#include "ui/analysis/analysiswindow.h"

#include "ui/tests/probe.h"

#include <QApplication>
#include <QTabWidget>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("asservissement-analyse");
    probe::ProbeStudyWindow quiet;
    asserv::Study study(quiet, ",");
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || (args[0] != "first" && args[0] != "second")) {
        std::fprintf(stderr, "usage: analysis_probe first|second [--gain K] [--tau T] [--damping Z] [--tab N] [--shot FILE]\n");
        return 2;
    }
    const bool first = args[0] == "first";
    long double gain = 1, tau = 1, damping = 0.5L;
    int tab = 0;
    QString shot;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& o = args[i];
        const QString& v = args[i + 1];
        if (o == "--gain") gain = static_cast<float>(v.toDouble());
        else if (o == "--tau") tau = static_cast<float>(v.toDouble());
        else if (o == "--damping") damping = static_cast<float>(v.toDouble());
        else if (o == "--tab") tab = v.toInt();
        else if (o == "--shot") shot = v;
    }
    probe::setParameters(study, first, gain, tau, damping);
    asserv::AnalysisWindow window(study, first ? asserv::StudyOrder::first : asserv::StudyOrder::second);
    window.tabs()->setCurrentIndex(tab);
    window.open();
    probe::shootLater(app, window, shot, 400);
    return app.exec();
}
