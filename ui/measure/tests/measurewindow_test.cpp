// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement window alone, driven by real clicks and keys: a file
// opened through its dialog, the preview of what was read and a reading
// setting changed, the columns and the step picked, files that cannot be
// read (the earlier recording kept), the keyboard through every control,
// the model handed to the correction window, closing.
#include "ui/measure/measurewindow.h"

#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/recordingtexts.h"
#include "ui/measure/tests/recordings.h"
#include "ui/tests/pixels.h"

#include <QChart>
#include <QScatterSeries>
#include <QValueAxis>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using asserv::MeasureWindow;
using asserv::StudyOrder;
namespace measure = asserv::measure;

namespace {

// The message the window gives for a file that cannot be read.
QString readFailure(const QString& file, const measure::ReadError& error)
{
    return QStringLiteral("Lecture de « %1 » impossible : %2").arg(file, measure::readErrorMessage(error));
}

} // namespace

class MeasureWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensTheFileTypedInItsDialog();
    void opensAFileDroppedOnIt();
    void previewShowsWhatWasRead();
    void aChangedReadingSettingReadsTheFileAgain();
    void unreadableFilesAreSaidAndTheRecordingKept_data();
    void unreadableFilesAreSaidAndTheRecordingKept();
    void inputColumnAndTypedStepPickedByKeyboard();
    void stepChosenInTheListWithTheKeyboard();
    void timeUnitTypedInThePreviewCountsInSeconds();
    void unitCellEditedByADoubleClick();
    void millisecondCountSaidAndCorrectable();
    void inputColumnNamedAsTheCommand();
    void timeCountedFromTheFirstPoint();
    void draggedFinalValueMovesTheConstructionsToTheirPixels();
    void automaticMarkersPutBackWhatWasFound();
    void arrowsLandTheStepInstantOnSampleTimes();
    void modelsOfEachStudy();
    void keyboardReachesEveryControl();
    void correctionGetsTheIdentifiedProcess();
    void exportsTheCsvAndTheReportThroughTheirDialogs();
    void closesByItsButtonAndByEscape();

private:
    QString file(const QString& name, const QByteArray& bytes);
    // Opens the window and waits until it has the keyboard.
    void show();
    // A cell of the preview's columns double-clicked as the platform gives
    // it (press, release, press and double click, release), its text
    // replaced by typing and Enter.
    void typeInCell(int row, int column, const QString& text);
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MeasureWindow> w_;
};

void MeasureWindowTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    w_ = std::make_unique<MeasureWindow>(StudyOrder::first);
}

void MeasureWindowTest::cleanup()
{
    w_.reset();
    dir_.reset();
}

QString MeasureWindowTest::file(const QString& name, const QByteArray& bytes)
{
    const QString path = dir_->filePath(name);
    if (!recordings::write(path, bytes)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

void MeasureWindowTest::show()
{
    w_->open();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

void MeasureWindowTest::typeInCell(int row, int column, const QString& text)
{
    QTableWidget* columns = w_->columnsTable();
    QTableWidgetItem* cell = columns->item(row, column);
    QVERIFY(cell);
    const QPoint at = columns->visualItemRect(cell).center();
    QVERIFY(columns->viewport()->rect().contains(at));
    QWindow* window = w_->windowHandle();
    QTest::mouseDClick(window, Qt::LeftButton, {}, window->mapFromGlobal(columns->viewport()->mapToGlobal(at)));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY2(editor && editor != columns && columns->isAncestorOf(editor), editor ? editor->metaObject()->className() : "none");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void MeasureWindowTest::opensTheFileTypedInItsDialog()
{
    const QString path = file("essai moteur.csv", recordings::motorBench());
    show();
    QVERIFY(w_->recording() == std::nullopt);
    QTest::mouseClick(w_->openButton(), Qt::LeftButton);
    QTRY_VERIFY(w_->fileDialog() && w_->fileDialog()->isVisible());
    QFileDialog* dialog = w_->fileDialog();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // A click in the file name field, the path typed, then Enter.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QTest::mouseClick(name, Qt::LeftButton);
    QTRY_VERIFY(name->hasFocus());
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE(w_->filePath(), path);
    QTRY_VERIFY(!w_->fileDialog());
    QVERIFY(w_->recording());
    QCOMPARE(w_->recording()->rows, std::size_t(400));
    QCOMPARE(w_->message(), QString());
    QVERIFY(w_->graphical());
}

// A drag from outside the program let go over the window, its events as
// the platform sends them: a local file is opened, text or a web address
// is refused and changes nothing.
void MeasureWindowTest::opensAFileDroppedOnIt()
{
    show();
    const QPoint at = w_->view()->mapTo(w_.get(), w_->view()->rect().center());
    const auto drop = [&](QMimeData* mime) {
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w_.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w_.get(), &move);
        QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w_.get(), &dropped);
        return dropped.isAccepted();
    };
    QMimeData text;
    text.setText(QStringLiteral("Temps;Vitesse"));
    QVERIFY(!drop(&text));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/moteur.csv"))});
    QVERIFY(!drop(&web));
    QVERIFY(!w_->recording());
    const QString path = file("déposé.csv", recordings::motorBench());
    QMimeData local;
    local.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(drop(&local));
    QCOMPARE(w_->filePath(), path);
    QVERIFY(w_->recording());
    QCOMPARE(w_->recording()->rows, std::size_t(400));
    QVERIFY(w_->graphical());
}

void MeasureWindowTest::previewShowsWhatWasRead()
{
    show();
    QVERIFY(w_->openFile(file("moteur.csv", recordings::motorBench())));
    QCOMPARE(w_->separatorBox()->currentText(), measure::separatorName(';'));
    QCOMPARE(w_->decimalMarkBox()->currentText(), measure::decimalMarkName(','));
    QCOMPARE(w_->encodingBox()->currentText(), measure::encodingName(measure::Encoding::utf8));
    QCOMPARE(w_->headerRowsBox()->value(), 1);
    QVERIFY(!w_->unitRowBox()->isChecked());
    // The columns with their names and units, taken out of the names.
    QTableWidget* columns = w_->columnsTable();
    QCOMPARE(columns->rowCount(), 3);
    const QStringList names{"Temps", "Tension", "Vitesse"}, units{"s", "V", "tr/min"};
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(columns->item(r, 0)->text(), QString::number(r + 1));
        QCOMPARE(columns->item(r, 1)->text(), names[r]);
        QCOMPARE(columns->item(r, 2)->text(), units[r]);
    }
    // Points, the first data line, the origin of the times and the two
    // missing values, in the summary and in its accessible description.
    const QString summary = w_->summaryLabel()->text();
    QVERIFY2(summary.contains(QStringLiteral("400 points")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("ligne 3")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Origine des temps : 0 s")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Valeurs manquantes ignorées : 2")), qPrintable(summary));
    QVERIFY(w_->summaryLabel()->accessibleDescription().contains(QStringLiteral("Valeurs manquantes ignorées : 2")));
    // Defaults: time the first column, output the last, the input the
    // column named as the command ("Tension").
    QCOMPARE(w_->timeBox()->currentData().toInt(), 1);
    QCOMPARE(w_->outputBox()->currentData().toInt(), 3);
    QCOMPARE(w_->inputBox()->currentData().toInt(), 2);
    QCOMPARE(w_->shownSignals()->time.size(), std::size_t(398));
    QCOMPARE(w_->shownSignals()->skipped, std::size_t(2));
}

// The header rows raised by a key in their spin box: the file is read
// again from its kept bytes, one data line fewer; lowered back, as before.
void MeasureWindowTest::aChangedReadingSettingReadsTheFileAgain()
{
    show();
    const QString path = file("log.csv", recordings::microcontrollerLog(1000));
    QVERIFY(w_->openFile(path));
    QCOMPARE(w_->recording()->rows, std::size_t(1000));
    const int firstLine = w_->recording()->firstDataLine;
    QFile::remove(path); // read once: the window works on what it read
    QSpinBox* header = w_->headerRowsBox();
    header->setFocus(Qt::TabFocusReason);
    QTest::keyClick(header, Qt::Key_Up);
    QCOMPARE(header->value(), 2);
    QCOMPARE(w_->recording()->used.headerRows, std::optional<int>(2));
    QCOMPARE(w_->recording()->rows, std::size_t(999));
    QCOMPARE(w_->recording()->firstDataLine, firstLine + 1);
    QVERIFY(w_->summaryLabel()->text().contains(QStringLiteral("999 points")));
    QCOMPARE(w_->message(), QString());
    QTest::keyClick(header, Qt::Key_Down);
    QCOMPARE(w_->recording()->rows, std::size_t(1000));
    // So many header rows that fewer than 10 points are left: said, and
    // the spin box back at what the shown recording was read with.
    header->selectAll();
    QTest::keyClicks(header, "995");
    QTest::keyClick(header, Qt::Key_Return);
    QVERIFY(!w_->message().isEmpty());
    QCOMPARE(w_->recording()->rows, std::size_t(1000));
    QCOMPARE(header->value(), 1);
}

void MeasureWindowTest::unreadableFilesAreSaidAndTheRecordingKept_data()
{
    using K = measure::ReadError::Kind;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("count");
    QTest::newRow("no numeric column") << QByteArray("nom;prénom\nAda;Lovelace\nAlan;Turing\n") << int(K::noNumericColumn)
                                       << 0 << 0 << 0;
    QByteArray few = "t;y\n";
    for (int i = 0; i < 6; ++i) few += QByteArray::number(i) + ";" + QByteArray::number(i * i) + "\n";
    QTest::newRow("fewer than 10 points") << few << int(K::tooFewPoints) << 0 << 0 << 6;
    QByteArray back = "t;y\n";
    for (int i = 0; i < 30; ++i) back += QByteArray::number(i == 12 ? 3 : i) + ";1\n"; // line 14 goes back in time
    QTest::newRow("time not increasing") << back << int(K::timeNotIncreasing) << 14 << 1 << 0;
    QTest::newRow("empty") << QByteArray("# rien\n\n") << int(K::empty) << 0 << 0 << 0;
}

void MeasureWindowTest::unreadableFilesAreSaidAndTheRecordingKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, count);
    show();
    const QString good = file("bon.csv", recordings::twoSteps());
    QVERIFY(w_->openFile(good));
    const QString summary = w_->summaryLabel()->text();
    const double t0 = w_->segment()->t0;
    QVERIFY(!w_->openFile(file("mauvais.csv", bytes)));
    const measure::ReadError expected(measure::ReadError::Kind(kind), line, column, std::size_t(count));
    QCOMPARE(w_->message(), readFailure("mauvais.csv", expected));
    QVERIFY(w_->messageLabel()->isVisible());
    // What was shown stays: the file, its preview, its segment.
    QCOMPARE(w_->filePath(), good);
    QCOMPARE(w_->recording()->rows, std::size_t(1000));
    QCOMPARE(w_->summaryLabel()->text(), summary);
    QCOMPARE(w_->columnsTable()->rowCount(), 3);
    QCOMPARE(w_->segment()->t0, t0);
    // A file that is not there at all.
    QVERIFY(!w_->openFile(dir_->filePath("absent.csv")));
    QCOMPARE(w_->message(), readFailure("absent.csv", measure::ReadError(measure::ReadError::Kind::cannotOpen)));
    QCOMPARE(w_->filePath(), good);
    // A good file again clears the message.
    QVERIFY(w_->openFile(good));
    QCOMPARE(w_->message(), QString());
    QVERIFY(!w_->messageLabel()->isVisible());
}

// The motor file's input column, offered first: the step is read on it
// (2 V); "aucune" picked with the keyboard, the typed step is used (and a
// step that is no number is refused with the earlier one kept); the input
// column picked again with the keyboard.
void MeasureWindowTest::inputColumnAndTypedStepPickedByKeyboard()
{
    show();
    QVERIFY(w_->openFile(file("moteur.csv", recordings::motorBench())));
    QLineEdit* step = w_->inputStepField();
    QComboBox* input = w_->inputBox();
    QCOMPARE(input->currentData().toInt(), 2);
    QVERIFY(!step->isEnabled());
    QCOMPARE(w_->segment()->inputAfter - w_->segment()->inputBefore, 2.0);
    input->setFocus(Qt::TabFocusReason);
    QTest::keyClick(input, Qt::Key_Home);
    QCOMPARE(input->currentData().toInt(), 0);
    QVERIFY(!w_->shownSignals()->hasInput);
    QVERIFY(step->isEnabled());
    QCOMPARE(step->text(), QStringLiteral("1"));
    QCOMPARE(w_->segment()->inputAfter - w_->segment()->inputBefore, 1.0);

    // Typing into the field: Δu = 2,5 (a decimal comma).
    step->setFocus(Qt::TabFocusReason);
    step->selectAll();
    QTest::keyClicks(step, "2,5");
    QCOMPARE(w_->segment()->inputAfter - w_->segment()->inputBefore, 2.5);
    QCOMPARE(w_->graphical()->inputStep, 2.5);
    // Not a number: said, the last good step kept.
    step->selectAll();
    QTest::keyClicks(step, "x");
    QVERIFY(w_->message().contains(QStringLiteral("« x »")));
    QCOMPARE(w_->segment()->inputAfter - w_->segment()->inputBefore, 2.5);

    // The input column "Tension": the step read on it, the field unused.
    input->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(input, "2"); // the item that starts with it: "2 : Tension (V)"
    QCOMPARE(input->currentData().toInt(), 2);
    QVERIFY(w_->shownSignals()->hasInput);
    QCOMPARE(w_->shownSignals()->inputColumn, 2);
    QVERIFY(!step->isEnabled());
    QCOMPARE(w_->steps().size(), std::size_t(1));
    QVERIFY(w_->steps()[0].fromInput);
    QCOMPARE(w_->segment()->inputAfter - w_->segment()->inputBefore, 2.0);
    QVERIFY2(std::abs(w_->segment()->t0 - 1.0) <= 0.02, qPrintable(QString::number(w_->segment()->t0)));
    QCOMPARE(w_->message(), QString());

    // The time column picked as the output: refused, the picks kept.
    QComboBox* output = w_->outputBox();
    output->setFocus(Qt::TabFocusReason);
    QTest::keyClick(output, Qt::Key_Home);
    QVERIFY(!w_->message().isEmpty());
    QCOMPARE(output->currentData().toInt(), 3);
    QCOMPARE(w_->shownSignals()->outputColumn, 3);
}

// Two steps of the input: both listed; the second chosen with the arrow
// key gives its segment (the step down at 5 s, its baseline the first
// step's final value).
void MeasureWindowTest::stepChosenInTheListWithTheKeyboard()
{
    show();
    QVERIFY(w_->openFile(file("deux.csv", recordings::twoSteps())));
    QCOMPARE(w_->shownSignals()->inputColumn, 2); // "u" taken as the input
    QCOMPARE(w_->steps().size(), std::size_t(2));
    QListWidget* list = w_->stepsList();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(std::abs(w_->segment()->t0 - 1.0) <= 0.011);
    QVERIFY(std::abs(w_->segment()->baseline) < 0.01);
    QVERIFY(std::abs(w_->segment()->finalValue - 2.0) < 0.02);

    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(std::abs(w_->segment()->t0 - 5.0) <= 0.011);
    QVERIFY(std::abs(w_->segment()->baseline - 2.0) < 0.05);
    QVERIFY(std::abs(w_->segment()->finalValue) < 0.02);
    QCOMPARE(w_->segment()->inputAfter - w_->segment()->inputBefore, -1.0);
    QVERIFY(w_->graphical());
    QCOMPARE(w_->graphical()->inputStep, -1.0);
    QVERIFY(list->item(1)->text().contains(QStringLiteral("t = 5 s")));
}

// A microcontroller's log in milliseconds without a unit: read as seconds
// at first (τ = 300); "ms" typed in the time's unit cell (F2, the text,
// Enter) counts the time in seconds: τ = 0,3 s, the preview says so and
// the column's name in the boxes carries the unit. A name typed shows too.
void MeasureWindowTest::timeUnitTypedInThePreviewCountsInSeconds()
{
    QByteArray log = "t,y\n";
    recordings::Noise noise(5);
    for (int i = 0; i < 400; ++i) {
        const double t = i * 5.0, s = t - 200;
        log += QByteArray::number(i * 5) + ',' + QByteArray::number((s > 0 ? 3 * (1 - std::exp(-s / 300)) : 0) + noise(0.01), 'f', 4) + '\n';
    }
    show();
    QVERIFY(w_->openFile(file("arduino.csv", log)));
    QVERIFY(w_->graphical());
    QVERIFY2(std::abs(w_->graphical()->value("tau") - 300) < 15, qPrintable(QString::number(w_->graphical()->value("tau"))));
    QVERIFY(!w_->summaryLabel()->text().contains(QStringLiteral("compté en secondes")));

    QTableWidget* columns = w_->columnsTable();
    columns->setFocus(Qt::TabFocusReason);
    columns->setCurrentCell(0, 2);
    QTest::keyClick(columns, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != columns);
    QTest::keyClicks(editor, QStringLiteral("ms"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(w_->shownSignals()->timeScale, 1e-3);
    QCOMPARE(w_->shownSignals()->time[1], 0.005);
    QTRY_VERIFY(w_->graphical() && std::abs(w_->graphical()->value("tau") - 0.3) < 0.015);
    QVERIFY(std::abs(w_->segment()->t0 - 0.2) < 0.01);
    QTRY_VERIFY2(w_->summaryLabel()->text().contains(QStringLiteral("Temps lu en ms, compté en secondes")),
                 qPrintable(w_->summaryLabel()->text()));
    QCOMPARE(columns->item(0, 2)->text(), QStringLiteral("ms"));
    QCOMPARE(w_->timeBox()->currentText(), QStringLiteral("1 : t (ms)"));
    // The number of a column is not for typing; its name is.
    QVERIFY(!(columns->item(0, 0)->flags() & Qt::ItemIsEditable));
    columns->setCurrentCell(1, 1);
    QTest::keyClick(columns, Qt::Key_F2);
    editor = QApplication::focusWidget();
    QVERIFY(editor && editor != columns);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("vitesse"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(w_->outputBox()->currentText(), QStringLiteral("2 : vitesse"));
    // Read again with another setting, the file keeps what was typed.
    QSpinBox* header = w_->headerRowsBox();
    header->setFocus(Qt::TabFocusReason);
    QTest::keyClick(header, Qt::Key_Up);
    QTest::keyClick(header, Qt::Key_Down);
    QCOMPARE(w_->shownSignals()->timeScale, 1e-3);
    QCOMPARE(w_->outputBox()->currentText(), QStringLiteral("2 : vitesse"));
}

// The time's unit cell double-clicked with the mouse opens its editor in
// place; "ms" typed and Enter count the time in seconds and identify again.
void MeasureWindowTest::unitCellEditedByADoubleClick()
{
    QByteArray log = "t,y\n";
    recordings::Noise noise(6);
    for (int i = 0; i < 400; ++i) {
        const double s = i * 5.0 - 200;
        log += QByteArray::number(i * 5) + ',' + QByteArray::number((s > 0 ? 3 * (1 - std::exp(-s / 300)) : 0) + noise(0.01), 'f', 4) + '\n';
    }
    show();
    QVERIFY(w_->openFile(file("log.csv", log)));
    QVERIFY(w_->graphical() && std::abs(w_->graphical()->value("tau") - 300) < 15);
    typeInCell(0, 2, QStringLiteral("ms"));
    if (QTest::currentTestFailed()) return;
    QTRY_COMPARE(w_->shownSignals()->timeScale, 1e-3);
    QTRY_VERIFY(w_->graphical() && std::abs(w_->graphical()->value("tau") - 0.3) < 0.015);
    QTRY_COMPARE(w_->columnsTable()->item(0, 2)->text(), QStringLiteral("ms"));
    QCOMPARE(w_->timeBox()->currentText(), QStringLiteral("1 : t (ms)"));
}

// A microcontroller's millis() log without unit: its whole numbers from
// 12034 are taken in milliseconds, the preview says so and shows "ms" in
// the time's unit cell, and the time constant is 1.5 s. Corrected to "s"
// by a double click on that cell, the time is read in seconds, the
// sentence gone.
void MeasureWindowTest::millisecondCountSaidAndCorrectable()
{
    show();
    QVERIFY(w_->openFile(file("arduino.csv", recordings::millisLog())));
    const QString said = QStringLiteral("Temps de la colonne 1 sans unité, en nombres entiers à partir de 12034 : lu en millisecondes");
    QVERIFY2(w_->summaryLabel()->text().contains(said), qPrintable(w_->summaryLabel()->text()));
    QVERIFY(w_->summaryLabel()->accessibleDescription().contains(said));
    QCOMPARE(w_->columnsTable()->item(0, 2)->text(), QStringLiteral("ms"));
    QCOMPARE(w_->shownSignals()->timeScale, 1e-3);
    QCOMPARE(w_->shownSignals()->time.front(), 12.034);
    QVERIFY(std::abs(w_->segment()->t0 - 14.0) < 0.025);
    QVERIFY(w_->graphical() && w_->leastSquares());
    QVERIFY2(std::abs(w_->graphical()->value("tau") - 1.5) < 0.05, qPrintable(QString::number(w_->graphical()->value("tau"))));
    QVERIFY2(std::abs(w_->leastSquares()->value("tau") - 1.5) < 0.03, qPrintable(QString::number(w_->leastSquares()->value("tau"))));

    typeInCell(0, 2, QStringLiteral("s"));
    if (QTest::currentTestFailed()) return;
    QTRY_COMPARE(w_->shownSignals()->timeScale, 1.0);
    QCOMPARE(w_->shownSignals()->time.front(), 12034.0);
    QTRY_VERIFY(w_->graphical() && std::abs(w_->graphical()->value("tau") - 1500) < 50);
    QTRY_VERIFY2(!w_->summaryLabel()->text().contains(QStringLiteral("millisecondes")), qPrintable(w_->summaryLabel()->text()));
    QCOMPARE(w_->columnsTable()->item(0, 2)->text(), QStringLiteral("s"));
}

// The input offered for a file whose command column has a longer name:
// "tension moteur" is taken as the input, the step read on it.
void MeasureWindowTest::inputColumnNamedAsTheCommand()
{
    const recordings::FirstOrder motor{150, 0.8, {{1.0, 2.0}}};
    QByteArray text = "t (s);tension moteur (V);vitesse (tr/min)\n";
    for (int i = 0; i < 300; ++i) {
        const double t = i * 0.02;
        text += QStringLiteral("%1;%2;%3\n").arg(recordings::comma(t, 2), recordings::comma(motor.input(t), 1), recordings::comma(motor.output(t), 3)).toUtf8();
    }
    show();
    QVERIFY(w_->openFile(file("banc.csv", text)));
    QCOMPARE(w_->inputBox()->currentData().toInt(), 2);
    QCOMPARE(w_->inputBox()->currentText(), QStringLiteral("2 : tension moteur (V)"));
    QVERIFY(w_->shownSignals()->hasInput);
    QVERIFY(!w_->inputStepField()->isEnabled());
    QCOMPARE(w_->segment()->inputAfter - w_->segment()->inputBefore, 2.0);
    QVERIFY(w_->graphical() && std::abs(w_->graphical()->value("gain") - 150) < 1.5);
}

// An oscilloscope's capture counts its time from the trigger, negative
// before it; the check box (Space) counts it from the first point instead:
// the step moves by the capture's start, the model's time constant stays.
void MeasureWindowTest::timeCountedFromTheFirstPoint()
{
    QByteArray capture = "X,CH1,Start,Increment,\nSequence,Volt,-1.2e-04,2.0e-07,\n";
    recordings::Noise noise(9);
    for (int i = 0; i < 2000; ++i) {
        const double t = -1.2e-4 + i * 2e-7;
        capture += QByteArray::number(i) + ',' + QByteArray::number((t > 0 ? 1 - std::exp(-t / 5e-5) : 0) + noise(0.005), 'e', 4) + ",\n";
    }
    show();
    QVERIFY(w_->openFile(file("scope.csv", capture)));
    QCOMPARE(w_->shownSignals()->time.front(), -1.2e-4);
    QVERIFY2(w_->summaryLabel()->text().contains(QStringLiteral("depuis le déclenchement")), qPrintable(w_->summaryLabel()->text()));
    QVERIFY(std::abs(w_->segment()->t0) < 2e-6);
    const double tau = w_->graphical()->value("tau");
    QVERIFY2(std::abs(tau - 5e-5) < 2.5e-6, qPrintable(QString::number(tau)));

    QCheckBox* box = w_->timeFromStartBox();
    QVERIFY(!box->isChecked());
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QCOMPARE(w_->shownSignals()->time.front(), 0.0);
    QVERIFY(std::abs(w_->segment()->t0 - 1.2e-4) < 2e-6);
    QVERIFY(std::abs(w_->graphical()->value("tau") - tau) < 1e-9);
    QVERIFY2(w_->summaryLabel()->text().contains(QStringLiteral("Origine des temps : 0 s (le premier point, à ")),
             qPrintable(w_->summaryLabel()->text()));
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(w_->shownSignals()->time.front(), -1.2e-4);
    QVERIFY(std::abs(w_->segment()->t0) < 2e-6);
}

// The final value's marker dragged down with the mouse in the window: the
// window reads the segment again with that value and identifies again; the
// 63 % point is drawn where the motor's exact response crosses 63 % of the
// new change, at the pixel the chart's axes give for it.
void MeasureWindowTest::draggedFinalValueMovesTheConstructionsToTheirPixels()
{
    show();
    QVERIFY(w_->openFile(file("moteur.csv", recordings::motorBench())));
    asserv::IdentificationView* view = w_->view();
    const double baseline = w_->segment()->baseline, finalValue = w_->segment()->finalValue;
    QVERIFY(std::abs(finalValue - 300) < 1);
    const QColor pointColour = view->constructionPoints()->color();
    // The motor: y = 300 (1 − e^−(t − 1)/0.8) for the 2 V step, Δu read on "Tension".
    const auto crossing = [](double change) { return 1.0 - 0.8 * std::log(1 - change / 300); };
    const double change0 = (1 - std::exp(-1.0)) * (finalValue - baseline);
    const QPointF before = view->pixelOf(QPointF(crossing(change0), baseline + change0));
    QVERIFY(colourNear(view->grab().toImage(), before, pointColour, 2));

    QWidget* viewport = view->chartView()->viewport();
    const auto inViewport = [&](QPointF value) { return viewport->mapFrom(view, view->pixelOf(value).toPoint()); };
    const QPoint grip = inViewport(QPointF(6.5, finalValue));
    const QPoint target = inViewport(QPointF(6, finalValue - 45));
    QTest::mousePress(viewport, Qt::LeftButton, {}, grip);
    QTest::mouseMove(viewport, (grip + target) / 2);
    QTest::mouseMove(viewport, target);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    // The value under the pointer, within a pixel, is the segment's final value.
    const double pixelValue = (view->axisY()->max() - view->axisY()->min()) / view->chart()->plotArea().height();
    QTRY_VERIFY(std::abs(w_->segment()->finalValue - (finalValue - 45)) < 1.5 * pixelValue);
    const double dropped = w_->segment()->finalValue;
    QTRY_VERIFY(w_->graphical() && w_->graphical()->value("final") == dropped);
    QCOMPARE(w_->segment()->baseline, baseline);
    // The gain follows: K = Δy/Δu with the final value set by hand.
    QVERIFY(std::abs(w_->graphical()->value("gain") - (dropped - baseline) / 2) < 1e-9);
    QCoreApplication::processEvents();

    const double change = (1 - std::exp(-1.0)) * (dropped - baseline);
    const QPointF expected = view->pixelOf(QPointF(crossing(change), baseline + change));
    const QImage after = view->grab().toImage();
    QVERIFY2(colourNear(after, expected, pointColour, 3),
             qPrintable(QStringLiteral("no 63 %% point at (%1, %2)").arg(expected.x()).arg(expected.y())));
    QVERIFY(QLineF(before, expected).length() > 10);
    QVERIFY(!colourNear(after, before, pointColour, 1));
}

// Markers moved by hand (the final value dragged, the step instant moved
// with the keys) go back where the program found them with "Repères
// automatiques", and so does the identification.
void MeasureWindowTest::automaticMarkersPutBackWhatWasFound()
{
    show();
    QVERIFY(w_->openFile(file("moteur.csv", recordings::motorBench())));
    asserv::IdentificationView* view = w_->view();
    QTRY_VERIFY(w_->graphical());
    const measure::Segment found = *w_->segment();
    const measure::Identification identified = *w_->graphical();
    QPushButton* automatic = w_->automaticMarkersButton();
    QCOMPARE(automatic->text(), QStringLiteral("Repères automatiques"));

    QWidget* viewport = view->chartView()->viewport();
    const auto inViewport = [&](QPointF value) { return viewport->mapFrom(view, view->pixelOf(value).toPoint()); };
    const QPoint grip = inViewport(QPointF(6.5, found.finalValue));
    const QPoint target = inViewport(QPointF(6, found.finalValue - 45));
    QTest::mousePress(viewport, Qt::LeftButton, {}, grip);
    QTest::mouseMove(viewport, target);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    QTest::keyClick(view, Qt::Key_1);
    QTest::keyClick(view, Qt::Key_Up);
    QTRY_VERIFY(w_->segment()->finalValue < found.finalValue - 30);
    QTRY_VERIFY(w_->segment()->t0 > found.t0);
    // The gain is Δy/Δu: lowered in the ratio of Δy at least.
    const double rise = found.finalValue - found.baseline;
    QTRY_VERIFY(w_->graphical()->value("gain") < identified.value("gain") * (rise - 30) / rise);

    QVERIFY(automatic->isEnabled());
    QTest::mouseClick(automatic, Qt::LeftButton);
    QCOMPARE(w_->segment()->t0, found.t0);
    QCOMPARE(w_->segment()->begin, found.begin);
    QCOMPARE(w_->segment()->baseline, found.baseline);
    QCOMPARE(w_->segment()->finalValue, found.finalValue);
    for (asserv::MeasureMarker m : {asserv::MeasureMarker::stepInstant, asserv::MeasureMarker::baseline,
                                    asserv::MeasureMarker::finalValue})
        QCOMPARE(view->markerValue(m), m == asserv::MeasureMarker::stepInstant ? found.t0
                                       : m == asserv::MeasureMarker::baseline  ? found.baseline
                                                                               : found.finalValue);
    QCOMPARE(w_->graphical()->parameters.size(), identified.parameters.size());
    for (const measure::Parameter& p : identified.parameters) QCOMPARE(w_->graphical()->value(p.key), p.value);
    // A marker moved after that is the user's again.
    QTest::keyClick(view, Qt::Key_Up);
    QTRY_VERIFY(w_->segment()->t0 > found.t0);
}

// On the step instant, Left and Right land it on the previous or next
// sample's time exactly, whatever its place between two samples.
void MeasureWindowTest::arrowsLandTheStepInstantOnSampleTimes()
{
    show();
    QVERIFY(w_->openFile(file("moteur.csv", recordings::motorBench())));
    asserv::IdentificationView* view = w_->view();
    QTRY_VERIFY(w_->graphical());
    const std::vector<double>& time = w_->shownSignals()->time;
    // Off the samples first: a fine step with Shift.
    const double found = w_->segment()->t0;
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_1);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTRY_VERIFY(w_->segment()->t0 > found);
    const double between = w_->segment()->t0;
    QVERIFY(std::find(time.begin(), time.end(), between) == time.end());
    const auto after = std::upper_bound(time.begin(), time.end(), between);
    QVERIFY(after != time.end() && after - 1 > time.begin());

    QTest::keyClick(view, Qt::Key_Right);
    QTRY_COMPARE(w_->segment()->t0, *after);
    QCOMPARE(view->markerValue(asserv::MeasureMarker::stepInstant), *after);
    QTest::keyClick(view, Qt::Key_Right);
    QTRY_COMPARE(w_->segment()->t0, *(after + 1));
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Left);
    QTRY_COMPARE(w_->segment()->t0, *(after - 1));
    QCOMPARE(w_->segment()->begin, std::size_t(after - 1 - time.begin()));
}

void MeasureWindowTest::modelsOfEachStudy()
{
    QCOMPARE(w_->modelBox()->count(), 4);
    const QStringList first{"Premier ordre", "Premier ordre avec retard", "Strejc", "Intégrateur"};
    for (int i = 0; i < 4; ++i) QCOMPARE(w_->modelBox()->itemText(i), first[i]);
    MeasureWindow second(StudyOrder::second);
    QCOMPARE(second.modelBox()->count(), 1);
    QCOMPARE(second.modelBox()->itemText(0), QStringLiteral("Second ordre"));
    QCOMPARE(second.windowTitle(), QStringLiteral("Mesure sur le système second ordre"));
    // The model chosen with the keyboard is the one identified, and the
    // method said changes with it.
    show();
    QVERIFY(w_->openFile(file("log.csv", recordings::microcontrollerLog())));
    const QString before = w_->methodLabel()->text();
    w_->modelBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w_->modelBox(), Qt::Key_Down);
    QCOMPARE(w_->model(), measure::Model::firstOrderDelay);
    QVERIFY(w_->graphical());
    QCOMPARE(w_->graphical()->model, measure::Model::firstOrderDelay);
    QVERIFY(w_->methodLabel()->text() != before);
    QVERIFY(w_->methodLabel()->text().contains(QStringLiteral("Broïda")));
}

// Tab from "Ouvrir…" goes through every control in order, each with a
// French accessible name, and back to the first.
void MeasureWindowTest::keyboardReachesEveryControl()
{
    w_->setCorrectionHandler([](const asserv::loop::Process&, const QString&) {});
    show();
    QVERIFY(w_->openFile(file("deux.csv", recordings::twoSteps())));
    QList<QWidget*> expected;
    for (QWidget* c : w_->focusChain())
        if (c->isEnabled() && c->isVisible()) expected << c;
    QVERIFY(!w_->inputStepField()->isEnabled()); // an input column: no typed step
    QCOMPARE(expected.size(), w_->focusChain().size() - 1);
    w_->openButton()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{QApplication::focusWidget()};
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QCOMPARE(reached.mid(0, expected.size()), expected);
    QCOMPARE(reached.last(), expected.first());
    for (QWidget* c : w_->focusChain()) QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
}

// "Corriger ce modèle…" hands the identified process to the handler the
// main window sets: a first order of the file's gain, with the file named.
void MeasureWindowTest::correctionGetsTheIdentifiedProcess()
{
    show();
    QVERIFY(w_->openFile(file("log.csv", recordings::microcontrollerLog())));
    QVERIFY(!w_->correctButton()->isEnabled()); // no correction window to open yet
    std::optional<asserv::loop::Process> got;
    QString description;
    w_->setCorrectionHandler([&](const asserv::loop::Process& p, const QString& d) {
        got = p;
        description = d;
    });
    QVERIFY(w_->correctButton()->isEnabled());
    QTest::mouseClick(w_->correctButton(), Qt::LeftButton);
    QVERIFY(got);
    QCOMPARE(got->kind, asserv::loop::ProcessKind::firstOrder);
    QVERIFY(!got->integrator);
    const measure::Identification& used = w_->leastSquares() ? *w_->leastSquares() : *w_->graphical();
    QCOMPARE(double(got->gain), used.value("gain"));
    QCOMPARE(double(got->tau), used.value("tau"));
    QVERIFY(std::abs(double(got->gain) - 3) < 0.1);
    QVERIFY2(description.contains(QStringLiteral("« log.csv »")), qPrintable(description));
    QVERIFY2(description.startsWith(QStringLiteral("Premier ordre identifié")), qPrintable(description));
}

// "Exporter CSV…" and "Rapport PDF…" clicked: each asks for a name in its
// dialog (the file's name proposed), the name typed and Enter write the
// file whole: the CSV of the data, both models and the residuals, the
// one-page PDF.
void MeasureWindowTest::exportsTheCsvAndTheReportThroughTheirDialogs()
{
    show();
    QVERIFY(w_->openFile(file("moteur.csv", recordings::motorBench())));
    QVERIFY(w_->exportCsvButton()->isEnabled() && w_->reportButton()->isEnabled());
    // Types the name into the save dialog once it has come up: the dialog
    // opens in the recording's folder.
    const auto answer = [](const QString& name, QString* proposed) {
        QTimer::singleShot(0, [name, proposed] {
            // A check that fails closes the dialog, so that the test ends.
            const auto closeLeftOpen = qScopeGuard([] {
                if (auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) open->reject();
            });
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(field);
            *proposed = field->text();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, name);
            QTest::keyClick(field, Qt::Key_Return);
        });
    };
    QString proposed;
    const QString csv = dir_->filePath("export.csv");
    answer(QStringLiteral("export.csv"), &proposed);
    QTest::mouseClick(w_->exportCsvButton(), Qt::LeftButton);
    QCOMPARE(proposed, QStringLiteral("moteur-identification.csv"));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = written.readAll().split('\n');
    // The model and its parameters first, as comments.
    QVERIFY(lines.front().startsWith("# Modèle : "));
    while (lines.front().startsWith('#')) lines.removeFirst();
    QCOMPARE(lines.front(), QByteArray("temps (s),sortie (tr/min),modèle méthode graphique (tr/min),"
                                       "modèle moindres carrés (tr/min),résidu (tr/min)"));
    QCOMPARE(std::size_t(lines.size() - 2), w_->segment()->end - w_->segment()->baselineBegin);

    const QString pdf = dir_->filePath("compte rendu.pdf");
    answer(QStringLiteral("compte rendu.pdf"), &proposed);
    QTest::mouseClick(w_->reportButton(), Qt::LeftButton);
    QCOMPARE(proposed, QStringLiteral("moteur-identification.pdf"));
    QFile report(pdf);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.read(5) == "%PDF-");
    QVERIFY(!QApplication::activeModalWidget()); // no failure to say
}

void MeasureWindowTest::closesByItsButtonAndByEscape()
{
    show();
    QTest::mouseClick(w_->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!w_->isVisible());
    show();
    QTest::keyClick(w_->openButton(), Qt::Key_Escape);
    QTRY_VERIFY(!w_->isVisible());
}

QTEST_MAIN(MeasureWindowTest)
#include "measurewindow_test.moc"
