// SPDX-License-Identifier: GPL-3.0-or-later
// What the measurement window writes: the CSV of a step read back number for
// number, the lab report read back with poppler (one A4 page, its title,
// recording, table and warnings), and failures named in French with nothing
// left behind.
#include "ui/measure/labreport.h"
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationtexts.h"
#include "ui/plotkit/numbers.h"
#include "ui/measure/tests/recordedstep.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using asserv::LabReportContent;
using asserv::measure::Model;
using asserv::measure::Warning;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext's lines joined with spaces (the table's cells come out apart),
// the ligatures the fonts draw taken apart.
QString pdfText(const QString& path)
{
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).simplified();
    return text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
}

// Without any space (narrow and no-break ones too): pdftotext may join a
// short word to the next.
QString packed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The lines of a CSV after its comment lines ('#'), which come first.
QList<QByteArray> afterComments(QList<QByteArray> lines)
{
    while (!lines.isEmpty() && lines.front().startsWith('#')) lines.removeFirst();
    return lines;
}

// A first-order step response's point as drawn on a page, whose y goes
// down: t from 0 to 10 over 200 units, the output rising from 95 to 5.
QPointF onPage(double t)
{
    return QPointF(20 * t, 95 - 90 * (1 - std::exp(-t / 1.5)));
}

QPolygonF pageCurve()
{
    QPolygonF curve;
    for (int i = 0; i <= 100; ++i) curve << onPage(0.1 * i);
    return curve;
}

// Whether a box covers the curve: points every tenth of a unit along it.
bool covers(const QRectF& box, const QPolygonF& curve)
{
    for (qsizetype i = 1; i < curve.size(); ++i)
        for (int k = 0; k <= 100; ++k) {
            const QPointF p = curve[i - 1] + (curve[i] - curve[i - 1]) * (k / 100.0);
            if (box.contains(p)) return true;
        }
    return false;
}

} // namespace

class LabReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void csvHoldsDataModelsAndResiduals();
    void csvWithoutFitLeavesItsColumnsEmpty();
    void csvStartsWithTheModelAndItsParameters();
    void csvSaysTheGainsUnitAndWhatDoesNotStand();
    void noteBoxesKeepClearOfTheCurve_data();
    void noteBoxesKeepClearOfTheCurve();
    void reportIsOneA4PageWithTheResults();
    void reportSaysStrejcsRowTheGainsUnitAndWhatDoesNotStand();
    void failuresAreNamedAndWriteNothing_data();
    void failuresAreNamedAndWriteNothing();

private:
    QTemporaryDir dir_;
    steptest::Shape shape_;
    asserv::measure::Signals signals_;
    asserv::measure::Segment segment_;
    steptest::Identified ids_;
};

void LabReportTest::init()
{
    QVERIFY(dir_.isValid());
    shape_ = steptest::Shape{.model = Model::secondOrder, .gain = 1.5, .damping = 0.3, .omega0 = 2.5};
    signals_ = steptest::record(shape_);
    // The baseline read from the second second on: the CSV starts there.
    segment_ = steptest::segmentOf(signals_, shape_.t0, shape_.inputStep);
    segment_.baselineBegin = 40;
    ids_ = steptest::identify(signals_, segment_, shape_.model);
    QVERIFY(ids_.leastSquares);
}

void LabReportTest::csvHoldsDataModelsAndResiduals()
{
    const QString path = dir_.filePath(QStringLiteral("step.csv"));
    QCOMPARE(asserv::writeMeasureCsv(path, signals_, segment_, ids_.graphical, ids_.leastSquares), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = afterComments(file.readAll().split('\n'));
    QCOMPARE(lines.front(), QByteArray("temps (s),sortie (V),modèle méthode graphique (V),modèle moindres carrés (V),résidu (V)"));
    QCOMPARE(lines.back(), QByteArray()); // ends with a new line
    QCOMPARE(std::size_t(lines.size() - 2), segment_.end - segment_.baselineBegin);
    const asserv::measure::ModelParameters graphical = asserv::measure::modelParameters(ids_.graphical);
    const asserv::measure::ModelParameters fitted = asserv::measure::modelParameters(*ids_.leastSquares);
    for (qsizetype row = 1; row + 1 < lines.size(); ++row) {
        const QList<QByteArray> cells = lines[row].split(',');
        QCOMPARE(cells.size(), 5);
        const std::size_t i = segment_.baselineBegin + std::size_t(row - 1);
        // Every number reads back as the very double.
        QCOMPARE(cells[0].toDouble(), signals_.time[i]);
        QCOMPARE(cells[1].toDouble(), signals_.output[i]);
        const double t = signals_.time[i];
        QCOMPARE(cells[2].toDouble(), double(asserv::measure::modelValue(graphical, t)));
        QCOMPARE(cells[3].toDouble(), double(asserv::measure::modelValue(fitted, t)));
        QCOMPARE(cells[4].toDouble(), signals_.output[i] - cells[3].toDouble());
    }
}

void LabReportTest::csvWithoutFitLeavesItsColumnsEmpty()
{
    const QString path = dir_.filePath(QStringLiteral("graphical only.csv"));
    QCOMPARE(asserv::writeMeasureCsv(path, signals_, segment_, ids_.graphical, std::nullopt), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = afterComments(file.readAll().split('\n'));
    QVERIFY(lines.size() > 100);
    QVERIFY(lines.front().startsWith("temps (s),"));
    for (qsizetype row = 1; row + 1 < lines.size(); ++row) {
        const QList<QByteArray> cells = lines[row].split(',');
        QCOMPARE(cells.size(), 5);
        QVERIFY(!cells[2].isEmpty());
        QVERIFY(cells[3].isEmpty());
        QVERIFY(cells[4].isEmpty());
    }
}

// The CSV names its model and each method's parameters with their units
// in comment lines, which the program's own reader passes over: the file
// reads back as its five columns.
// The comment lines give the gain with the columns' units, and a value the
// fit cannot stand behind in words, never as a number.
void LabReportTest::csvSaysTheGainsUnitAndWhatDoesNotStand()
{
    asserv::measure::Signals recorded = signals_;
    steptest::setUnits(recorded, "tr/min", "V");
    recorded.hasInput = true;
    asserv::measure::Identification fitted = *ids_.leastSquares;
    auto flagged = std::find_if(fitted.parameters.begin(), fitted.parameters.end(),
                                [](const asserv::measure::Parameter& p) { return p.key == "omega0"; });
    QVERIFY(flagged != fitted.parameters.end());
    flagged->status = asserv::measure::ParameterStatus::intervalNotFinite;
    const QString path = dir_.filePath(QStringLiteral("flagged.csv"));
    QCOMPARE(asserv::writeMeasureCsv(path, recorded, segment_, ids_.graphical, fitted), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 4);
    QVERIFY(lines[3].startsWith(QStringLiteral("# Moindres carrés : ")));
    const QString omega0 = asserv::measure::parameterName("omega0");
    QVERIFY2(lines[3].contains(omega0 + QLatin1Char(' ') +
                               asserv::measure::parameterStatusText(asserv::measure::ParameterStatus::intervalNotFinite)),
             qPrintable(lines[3]));
    QVERIFY2(!lines[3].contains(omega0 + QStringLiteral(" = ")), qPrintable(lines[3]));
    QVERIFY2(lines[2].contains(QStringLiteral("%1 = %2 tr/min/V")
                                   .arg(asserv::measure::parameterName("gain"),
                                        QString::fromUtf8(asserv::csvNumber(ids_.graphical.value("gain"))))),
             qPrintable(lines[2]));
}

void LabReportTest::csvStartsWithTheModelAndItsParameters()
{
    const QString path = dir_.filePath(QStringLiteral("step.csv"));
    QCOMPARE(asserv::writeMeasureCsv(path, signals_, segment_, ids_.graphical, ids_.leastSquares), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QCOMPARE(lines[0], QStringLiteral("# Modèle : %1").arg(asserv::measure::modelName(Model::secondOrder)));
    QCOMPARE(lines[1], QStringLiteral("# Échelon d'entrée Δu = %1").arg(QString::fromUtf8(asserv::csvNumber(shape_.inputStep))));
    const auto said = [](const asserv::measure::Identification& id, const QString& unitOfOutput) {
        QStringList items;
        for (const asserv::measure::Parameter& p : id.parameters) {
            QString unit = asserv::measure::parameterUnit(p.key);
            if (p.key == "baseline" || p.key == "final") unit = unitOfOutput;
            items << asserv::measure::parameterName(p.key) + QStringLiteral(" = ") +
                         QString::fromUtf8(asserv::csvNumber(p.value)) + (unit.isEmpty() ? QString() : " " + unit);
        }
        return items;
    };
    QVERIFY(lines[2].startsWith(QStringLiteral("# Méthode graphique : ")));
    QVERIFY(lines[3].startsWith(QStringLiteral("# Moindres carrés : ")));
    for (const QString& item : said(ids_.graphical, QStringLiteral("V"))) QVERIFY2(lines[2].contains(item), qPrintable(item));
    for (const QString& item : said(*ids_.leastSquares, QStringLiteral("V"))) QVERIFY2(lines[3].contains(item), qPrintable(item));
    QVERIFY(lines[2].contains(QStringLiteral(" rad/s"))); // ω0's unit
    QVERIFY(lines[3].contains(QStringLiteral("R² = ") + QString::fromUtf8(asserv::csvNumber(ids_.leastSquares->r2))));
    QVERIFY(lines[4].startsWith(QStringLiteral("temps (s),")));

    const asserv::measure::Recording read = asserv::measure::readRecording(bytes.toStdString());
    QCOMPARE(read.columns.size(), std::size_t(5));
    const asserv::measure::Signals back = asserv::measure::pickColumns(read, 1, 2);
    QCOMPARE(back.time.size(), segment_.end - segment_.baselineBegin);
    QCOMPARE(back.output.front(), signals_.output[segment_.baselineBegin]);
}

// A note's box beside its point on the report's paper: the first place
// near it that covers neither the curve nor the notes placed before, in
// the paper.
void LabReportTest::noteBoxesKeepClearOfTheCurve_data()
{
    QTest::addColumn<double>("t");        // the point's time on the curve
    QTest::addColumn<bool>("above");      // the note asked above its point
    QTest::addColumn<bool>("crowded");    // a note already right of the point
    QTest::addColumn<bool>("preferred");  // the first place is free
    // Above and right of a point where the curve rises steeply, the box is
    // over the curve's next part; where it has settled, it is free.
    QTest::newRow("steep part, above") << 0.3 << true << false << false;
    QTest::newRow("steep part, below") << 0.3 << false << false << true;
    QTest::newRow("bend, above") << 1.5 << true << false << false;
    QTest::newRow("settled, above") << 8.0 << true << false << true;
    QTest::newRow("another note in the way") << 8.0 << true << true << false;
    QTest::newRow("near the paper's edge") << 9.9 << true << false << false;
}

void LabReportTest::noteBoxesKeepClearOfTheCurve()
{
    QFETCH(double, t);
    QFETCH(bool, above);
    QFETCH(bool, crowded);
    QFETCH(bool, preferred);
    const QPolygonF curve = pageCurve();
    const QRectF paper(0, -20, 200, 120);
    const QPointF spot = onPage(t);
    const QSizeF size(30, 6);
    const double gap = 1.2;
    const QRectF first(QPointF(spot.x() + gap, above ? spot.y() - gap - size.height() : spot.y() + gap), size);
    std::vector<QRectF> placed;
    if (crowded) placed.push_back(first.adjusted(-2, -2, 2, 2));
    // The case is what it says: the first place covers the curve, a note or
    // leaves the paper unless it is free.
    QCOMPARE(!covers(first, curve) && paper.contains(first) && !crowded, preferred);

    const QRectF box = asserv::freeNoteBox(spot, size, above, paper, std::span<const QPolygonF>(&curve, 1), placed, gap);
    QCOMPARE(box.size(), size);
    QVERIFY2(!covers(box, curve), qPrintable(QStringLiteral("%1 %2").arg(box.x()).arg(box.y())));
    QVERIFY(paper.contains(box));
    for (const QRectF& other : placed) QVERIFY(!other.intersects(box));
    if (preferred) QCOMPARE(box, first);
    // Beside its point: within a few gaps of it.
    const double dx = std::max({box.left() - spot.x(), 0.0, spot.x() - box.right()});
    const double dy = std::max({box.top() - spot.y(), 0.0, spot.y() - box.bottom()});
    QVERIFY2(std::hypot(dx, dy) <= 10 * gap, qPrintable(QString::number(std::hypot(dx, dy))));
}

void LabReportTest::reportIsOneA4PageWithTheResults()
{
    // A recording too short for its model, so that the report has a warning.
    steptest::Shape shape;
    shape.duration = shape.t0 + 1.2 * shape.tau;
    const asserv::measure::Signals s = steptest::record(shape);
    const asserv::measure::Segment seg = steptest::segmentOf(s, shape.t0, 1);
    const steptest::Identified ids = steptest::identify(s, seg, shape.model);
    QVERIFY(!ids.graphical.warnings.empty());

    const QString path = dir_.filePath(QStringLiteral("report.pdf"));
    const LabReportContent content{.recordingName = QStringLiteral("four-moteur 3.csv"),
                                   .recording = s,
                                   .segment = seg,
                                   .graphical = ids.graphical,
                                   .leastSquares = ids.leastSquares};
    QCOMPARE(asserv::writeLabReport(path, content), QString());
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Identification d'une réponse indicielle : %1")
                               .arg(asserv::measure::modelName(Model::firstOrder))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Enregistrement : four-moteur 3.csv")));
    QVERIFY(text.contains(QStringLiteral("Méthode graphique Moindres carrés")));
    // The table's rows as the window's table has them, cells in order.
    for (const asserv::IdentificationRow& r : asserv::identificationRows(ids.graphical, ids.leastSquares, 1, asserv::identificationUnits(s)))
        QVERIFY2(packed(text).contains(packed(r.name + r.graphical + r.leastSquares)),
                 qPrintable(r.name + " | " + r.graphical + " | " + r.leastSquares + "\n" + text));
    for (const QString& w : asserv::warningLines(ids.graphical, ids.leastSquares))
        QVERIFY2(packed(text).contains(packed(w)), qPrintable(w));
    // The constructions' points are named on the curve with their values.
    QVERIFY(!ids.graphical.construction.points.empty());
    for (const auto& p : ids.graphical.construction.points) {
        const QString note = asserv::constructionPointNote(ids.graphical.construction, p);
        QVERIFY2(packed(text).contains(packed(note)), qPrintable(note));
    }
}

// A Strejc response read with a step instant later than the output's
// start: the report's table carries K in tr/min/V, the row of the table and
// why, and the delay in words with its warning, never a negative number.
void LabReportTest::reportSaysStrejcsRowTheGainsUnitAndWhatDoesNotStand()
{
    const steptest::Shape shape{.model = Model::strejc, .gain = 153.5, .tau = 0.5, .delay = -0.3, .order = 2, .samples = 2000};
    asserv::measure::Signals s = steptest::record(shape);
    steptest::setUnits(s, "tr/min", "V");
    const asserv::measure::Segment seg = steptest::segmentOf(s, shape.t0, 1);
    const steptest::Identified ids = steptest::identify(s, seg, shape.model);
    QVERIFY(ids.leastSquares && !ids.leastSquares->parameter("delay")->identified());
    const QString path = dir_.filePath(QStringLiteral("strejc.pdf"));
    const LabReportContent content{.recordingName = QStringLiteral("moteur.csv"),
                                   .recording = s,
                                   .segment = seg,
                                   .graphical = ids.graphical,
                                   .leastSquares = ids.leastSquares};
    QCOMPARE(asserv::writeLabReport(path, content), QString());
    const QString text = packed(pdfText(path));
    QVERIFY2(text.contains(packed(QStringLiteral("tr/min/V"))), qPrintable(text));
    const QString why = asserv::strejcChoiceText(ids.graphical.construction);
    QVERIFY(!why.isEmpty());
    QVERIFY2(text.contains(packed(why)), qPrintable(why + "\n" + text));
    QVERIFY(text.contains(packed(QStringLiteral("non identifié (négatif)"))));
    QVERIFY(text.contains(packed(QStringLiteral("Retard non identifié : la valeur trouvée est négative"))));
}

void LabReportTest::failuresAreNamedAndWriteNothing_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing folder") << QStringLiteral("absent/out") << QStringLiteral("le dossier n'existe pas");
    QTest::newRow("a folder's name") << QStringLiteral("taken") << QStringLiteral("ce nom est celui d'un dossier");
}

void LabReportTest::failuresAreNamedAndWriteNothing()
{
    QFETCH(QString, where);
    QFETCH(QString, why);
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("taken")));
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& extension : {QStringLiteral(".csv"), QStringLiteral(".pdf")}) {
        const QString path = dir_.filePath(where + (where == QStringLiteral("taken") ? QString() : extension));
        const QString failure =
            extension == QStringLiteral(".csv")
                ? asserv::writeMeasureCsv(path, signals_, segment_, ids_.graphical, ids_.leastSquares)
                : asserv::writeLabReport(path, {.recordingName = QStringLiteral("x.csv"),
                                                .recording = signals_,
                                                .segment = segment_,
                                                .graphical = ids_.graphical,
                                                .leastSquares = ids_.leastSquares});
        QVERIFY2(failure.startsWith(QStringLiteral("Impossible d'enregistrer le fichier « %1 »").arg(QDir::toNativeSeparators(path))),
                 qPrintable(failure));
        QVERIFY2(failure.contains(why), qPrintable(failure));
    }
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(dir_.filePath(QStringLiteral("taken"))).isEmpty());
}

QTEST_MAIN(LabReportTest)
#include "labreport_test.moc"
