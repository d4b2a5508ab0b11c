// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one view of the correction window (response, precision, poles) or
// its guided tuning, alone, for a given loop:
//   correctionviews_probe first|second [--gain K] [--tau T] [--damping Z]
//     [--integrator 1] [--delay T] [--corrector p|pi|lead|pid] [--kp X]
//     [--ti X] [--td X] [--a X] [--leadtau X] [--view response|precision|poles|tuning]
//     [--ramp 1] [--dsize X] [--dat X] [--tuning p|pi|lead] [--apply 1] [--lang en] [--shot FILE]
// With --shot, writes the picture to FILE (PNG) and quits.
#include "ui/correction/guidedtuning.h"
#include "ui/correction/timeviews.h"
#include "ui/language.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace asserv;

// Builds a loop from the command line, shows it in a single widget and either stays open or saves
// a picture and quits. The options are all read before the language is loaded, and the language
// before the widget is created. The exit code is 2 for a missing or unknown study, and with a
// picture 0 or 1 as the saving succeeds or fails.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("asservissement-correction");
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || (args[0] != "first" && args[0] != "second")) {
        std::fprintf(stderr, "usage: correctionviews_probe first|second [options] (see the source)\n");
        return 2;
    }
    const bool first = args[0] == "first";
    loop::Loop l;
    l.process.kind = first ? loop::ProcessKind::firstOrder : loop::ProcessKind::secondOrder;
    QString view = "response", shot, lang;
    bool ramp = false, apply = false;
    int tuningRow = 0;
    double dsize = 0, dat = 0;
    // Options go in pairs, so even a switch such as --ramp needs its value. A last option without
    // one is dropped, and an unknown option is skipped with its value.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& o = args[i];
        const QString& v = args[i + 1];
        // Read for every option, text ones included, where it is simply not used. The number takes
        // a decimal point in any language, and text that is no number gives 0.
        const long double x = v.toDouble();
        // --tau depends on the study: a first order takes it as tau, a second order as omega0 =
        // 1/x, so --tau 0.5 gives 2 rad/s.
        if (o == "--gain") l.process.gain = x;
        else if (o == "--tau") (first ? l.process.tau : l.process.omega0) = first ? x : 1 / x;
        else if (o == "--damping") l.process.damping = x;
        else if (o == "--integrator") l.process.integrator = v == "1";
        else if (o == "--delay") l.process.delay = x;
        else if (o == "--corrector") {
            l.corrector.kind = v == "pi" ? loop::CorrectorKind::pi : v == "lead" ? loop::CorrectorKind::lead
                             : v == "pid" ? loop::CorrectorKind::pid : loop::CorrectorKind::p;
        } else if (o == "--kp") l.corrector.kp = x;
        else if (o == "--ti") l.corrector.ti = x;
        else if (o == "--td") l.corrector.td = x;
        else if (o == "--a") l.corrector.leadRatio = x;
        else if (o == "--leadtau") l.corrector.leadTau = x;
        else if (o == "--view") view = v;
        else if (o == "--ramp") ramp = v == "1";
        else if (o == "--dsize") dsize = x;
        else if (o == "--dat") dat = x;
        else if (o == "--apply") apply = v == "1";
        else if (o == "--tuning") tuningRow = v == "pi" ? 1 : v == "lead" ? 2 : 0;
        else if (o == "--lang") lang = v;
        else if (o == "--shot") shot = v;
    }
    if (!lang.isEmpty()) {
        loadLanguage(lang);
        installLanguage();
    }
    const StudyOrder order = first ? StudyOrder::first : StudyOrder::second;
    // Declared after app and l, so the widget is destroyed before both; the tuning panel's
    // connection refers to l.
    std::unique_ptr<QWidget> shown;
    if (view == "tuning") {
        auto* panel = new GuidedTuningPanel;
        // Plays the part of the correction window: takes the corrector asked for and hands the
        // loop back, from which the panel tells the margin reached. It must be connected before
        // the click below.
        QObject::connect(panel, &GuidedTuningPanel::applyRequested, panel, [&l, panel](const loop::Corrector& c) {
            l.corrector = c;
            panel->refresh(l);
        });
        panel->refresh(l);
        panel->correctorChoice()->setCurrentIndex(tuningRow);
        // A click on a disabled button does nothing, so an infeasible tuning stays as it is.
        if (apply) panel->applyButton()->click();
        shown.reset(panel);
    } else {
        // The casts give the branches one common type. Any other view name, a misspelt one
        // included, shows the response.
        LoopView* v = view == "precision" ? static_cast<LoopView*>(new PrecisionView(order))
                    : view == "poles"     ? static_cast<LoopView*>(new LoopPolesView(order))
                                          : new ClosedLoopResponseView(order);
        // Null for the other two views, which ignore --ramp, --dsize and --dat. A size of 0 means
        // no disturbance, whatever its time.
        if (auto* r = qobject_cast<ClosedLoopResponseView*>(v)) {
            r->inputChoice()->setCurrentIndex(ramp ? 1 : 0);
            r->disturbanceSize()->setValue(dsize);
            r->disturbanceTime()->setValue(dat);
        }
        v->refresh(l);
        shown.reset(v);
    }
    shown->resize(980, 600);
    shown->show();
    if (!shot.isEmpty()) {
        // Fires once exec() runs, leaving the window 400 ms to be laid out and painted. The
        // captured locals outlive the event loop.
        QTimer::singleShot(400, &app, [&] {
            const bool ok = shown->grab().save(shot, "PNG");
            app.exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
