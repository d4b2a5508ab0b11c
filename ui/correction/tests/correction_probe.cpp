// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the correction window of one study with given parameters, alone:
//   correction_probe first|second [--gain K] [--tau T] [--damping Z]
//       [--integrator 1] [--delay T] [--corrector p|pi|lead|pid] [--kp X]
//       [--ti X] [--td X] [--n X] [--a X] [--leadtau X] [--tab N]
//       [--size WxH] [--lang CODE] [--decimal MARK] [--shot FILE]
// MARK: the decimal mark the window writes numbers with ("," unless given).
// With --shot, writes the window's picture to FILE (PNG) and quits;
// otherwise stays open (for the accessibility test and screenshots).
#include "ui/correction/correctionwindow.h"

#include "ui/tests/probe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTabWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    probe::loadLanguage(argc, argv);
    QApplication app(argc, argv);
    asserv::installLanguage();
    app.setApplicationName("asservissement-correction");
    probe::ProbeStudyWindow quiet;
    asserv::Study study(quiet, ",");
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || (args[0] != "first" && args[0] != "second")) {
        std::fprintf(stderr, "usage: correction_probe first|second [--gain K] [--tau T] [--damping Z] [--integrator 1] "
                             "[--delay T] [--corrector p|pi|lead|pid] [--kp X] [--ti X] [--td X] [--n X] [--a X] "
                             "[--leadtau X] [--tab N] [--size WxH] [--lang CODE] [--decimal MARK] [--shot FILE]\n");
        return 2;
    }
    const bool first = args[0] == "first";
    long double gain = 1, tau = 1, damping = 0.5L;
    int tab = 0;
    bool integrator = false;
    double delay = 0;
    QString shot;
    QSize size;
    QChar decimal = QLatin1Char(',');
    asserv::loop::Corrector corrector;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& o = args[i];
        const QString& v = args[i + 1];
        const long double x = v.toDouble();
        if (o == "--gain") gain = x;
        else if (o == "--tau") tau = x;
        else if (o == "--damping") damping = x;
        else if (o == "--integrator") integrator = v == "1";
        else if (o == "--delay") delay = v.toDouble();
        else if (o == "--kp") corrector.kp = x;
        else if (o == "--ti") corrector.ti = x;
        else if (o == "--td") corrector.td = x;
        else if (o == "--n") corrector.filter = x;
        else if (o == "--a") corrector.leadRatio = x;
        else if (o == "--leadtau") corrector.leadTau = x;
        else if (o == "--tab") tab = v.toInt();
        else if (o == "--shot") shot = v;
        else if (o == "--decimal" && !v.isEmpty()) decimal = v.front();
        else if (o == "--size") size = QSize(v.section('x', 0, 0).toInt(), v.section('x', 1, 1).toInt());
        else if (o == "--corrector") {
            using K = asserv::loop::CorrectorKind;
            corrector.kind = v == "pi" ? K::pi : v == "lead" ? K::lead : v == "pid" ? K::pid : K::p;
        }
    }
    probe::setParameters(study, first, gain, tau, damping);
    asserv::CorrectionWindow window(study, first ? asserv::StudyOrder::first : asserv::StudyOrder::second, nullptr, decimal);
    window.integratorBox()->setChecked(integrator);
    window.delayBox()->setValue(delay);
    window.setCorrector(corrector);
    window.tabs()->setCurrentIndex(tab);
    if (size.isValid()) window.resize(size);
    window.open();
    probe::shootLater(app, window, shot, 600);
    return app.exec();
}
