// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement window's chart and table alone on a made-up lab
// recording, for screenshots and the lab report's look:
//   identification_probe MODEL PICTURE.png [REPORT.pdf]
// MODEL: "first-delay" (an oven's temperature after a heater step),
// "strejc" (a heated tank: three lags in series) or "second" (a positioning
// servo's angle after a setpoint step).
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/labreport.h"
#include "ui/measure/tests/recordedstep.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>

#include <cstdio>

// Builds a synthetic step recording for the model named on the command line, identifies it by both
// methods and lays the chart beside the table in a plain window. Once the event loop has run for
// half a second, it saves a picture of the window, writes the report if a third argument was
// given, and quits. The recording, segment and results are computed once and shared by the chart,
// the table and the report.
int main(int argc, char** argv)
{
    // Constructed before the arguments are counted, since QApplication removes the options Qt
    // itself understands, such as -platform, from argc and argv.
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: identification_probe first-delay|strejc|second PICTURE.png [REPORT.pdf]\n");
        return 2;
    }
    const std::optional<asserv::measure::Model> model = asserv::measure::modelFromKey(argv[1]);
    if (!model) return 2;
    steptest::Shape shape;
    shape.model = *model;
    asserv::measure::Signals recorded;
    if (*model == asserv::measure::Model::secondOrder) {
        // The initializer replaces the whole shape, so the model has to be given again and
        // unlisted fields return to their defaults. A gain of 0.95 on a step of 30 settles at
        // 28.5°, and a damping of 0.32 overshoots by about 35 %.
        shape = {.model = *model, .gain = 0.95, .damping = 0.32, .omega0 = 6.5, .baseline = 0, .inputStep = 30,
                 .t0 = 0.25, .duration = 3, .samples = 601, .noise = 0.25, .seed = 7};
        recorded = steptest::record(shape);
        recorded.outputUnit = "°";
    } else if (*model == asserv::measure::Model::strejc) {
        // Settles near 18.2 + 0.08 × 400 = 50.2 °C.
        shape = {.model = *model, .gain = 0.08, .tau = 95, .delay = 12, .order = 3, .baseline = 18.2, .inputStep = 400,
                 .t0 = 40, .duration = 1500, .samples = 751, .noise = 0.12, .seed = 11};
        recorded = steptest::record(shape);
        recorded.outputUnit = "°C";
    } else {
        // Taken for every remaining model that modelFromKey accepts. The curve settles near 20.5 +
        // 0.12 × 500 = 80.5 °C.
        shape = {.model = *model, .gain = 0.12, .tau = 310, .delay = 45, .baseline = 20.5, .inputStep = 500,
                 .t0 = 60, .duration = 1860, .samples = 931, .noise = 0.25, .seed = 3};
        recorded = steptest::record(shape);
        recorded.outputUnit = "°C";
    }
    // The segment comes from the step time and height the curve was made with, so no search for
    // steps is involved.
    const asserv::measure::Segment segment = steptest::segmentOf(recorded, shape.t0, shape.inputStep);
    const steptest::Identified ids = steptest::identify(recorded, segment, *model);

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* view = new asserv::IdentificationView(
        *model == asserv::measure::Model::secondOrder ? asserv::StudyOrder::second : asserv::StudyOrder::first, &window);
    auto* table = new asserv::IdentificationTable(&window);
    layout->addWidget(view, 3);
    layout->addWidget(table, 2);
    view->show(recorded, segment, ids.graphical, ids.leastSquares);
    table->show(ids.graphical, ids.leastSquares, shape.inputStep);
    window.resize(1240, 640);
    window.show();
    // The delay lets the window be laid out and painted before it is grabbed. Capturing by
    // reference works because main's locals outlive app.exec(), which is what runs the timer.
    QTimer::singleShot(500, [&] {
        window.grab().save(QString::fromLocal8Bit(argv[2]));
        if (argc > 3) {
            // The recording name is only a label for the report; no file of that name is read
            // here. An empty return means success.
            const QString failure = asserv::writeLabReport(QString::fromLocal8Bit(argv[3]),
                                                           {.recordingName = *model == asserv::measure::Model::secondOrder
                                                                                 ? QStringLiteral("servo-position.csv")
                                                                                 : QStringLiteral("chauffe-echelon.csv"),
                                                            .recording = recorded,
                                                            .segment = segment,
                                                            .graphical = ids.graphical,
                                                            .leastSquares = ids.leastSquares});
            if (!failure.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(failure));
        }
        app.quit();
    });
    return app.exec();
}
