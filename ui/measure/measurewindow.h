// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurement window of a study: a separate, non-modal, resizable
// window that identifies a lab recording with the study's model family.
// It reads the file once (through "Ouvrir…", a drop or the command line),
// shows what it understood (separator, decimal mark, encoding, header and
// unit rows, columns with names and units, time origin, points, missing
// values), each of which can be changed to read the kept bytes again; the
// user picks the time, output and input columns (or types the input step),
// one of the steps found and the model; the curve with its draggable
// markers and the course's constructions, the table of both methods and
// the warnings follow every change. A file that cannot be read is said in
// the window, which keeps what it showed before.
#include "core/loop/loop.h"
#include "core/measure/identification.h"
#include "core/measure/recording.h"
#include "core/measure/steps.h"
#include "core/studywindow.h"
#include "ui/measure/measuremarker.h"

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;

namespace asserv {

class IdentificationTable;
class IdentificationView;

class MeasureWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 1180;
    static constexpr int kDefaultHeight = 780;

    // parent: the main window (the measurement window stays a window of its
    // own); decimalPoint: the regional settings' separator.
    MeasureWindow(StudyOrder order, QWidget* parent = nullptr, QChar decimalPoint = QLatin1Char(','));
    ~MeasureWindow() override;

    // Opens the window, or raises it when it is already open.
    void open();
    // Reads a recording and shows it. On failure the window says why and
    // keeps what it showed; returns whether the file was read.
    bool openFile(const QString& path);
    // The "Ouvrir…" dialog (a file chosen in it is opened).
    void chooseFile();
    // What "Corriger ce modèle…" calls, with the identified process and a
    // sentence saying where it comes from.
    using CorrectionHandler = std::function<void(const loop::Process&, const QString&)>;
    void setCorrectionHandler(CorrectionHandler handler);

    StudyOrder order() const { return order_; }
    // The file shown, empty before any.
    QString filePath() const { return path_; }
    // The message shown for what could not be read or identified, empty
    // when there is none.
    QString message() const;
    const std::optional<measure::Recording>& recording() const { return recording_; }
    const std::optional<measure::Signals>& shownSignals() const { return signals_; }
    const std::vector<measure::Step>& steps() const { return steps_; }
    const std::optional<measure::Segment>& segment() const { return segment_; }
    measure::Model model() const;
    const std::optional<measure::Identification>& graphical() const { return graphical_; }
    const std::optional<measure::Identification>& leastSquares() const { return leastSquares_; }

    // The controls, by role.
    QPushButton* openButton() const { return openButton_; }
    QComboBox* separatorBox() const { return separator_; }
    QComboBox* decimalMarkBox() const { return decimalMark_; }
    QComboBox* encodingBox() const { return encoding_; }
    QSpinBox* headerRowsBox() const { return headerRows_; }
    QCheckBox* unitRowBox() const { return unitRow_; }
    QCheckBox* timeFromStartBox() const { return timeFromStart_; }
    QLabel* summaryLabel() const { return summary_; }
    QTableWidget* columnsTable() const { return columns_; }
    QComboBox* timeBox() const { return time_; }
    QComboBox* outputBox() const { return output_; }
    QComboBox* inputBox() const { return input_; }
    QLineEdit* inputStepField() const { return inputStep_; }
    QListWidget* stepsList() const { return stepsList_; }
    QComboBox* modelBox() const { return model_; }
    QLabel* methodLabel() const { return method_; }
    QLabel* messageLabel() const { return message_; }
    IdentificationView* view() const { return view_; }
    IdentificationTable* table() const { return table_; }
    QPushButton* correctButton() const { return correct_; }
    QPushButton* exportCsvButton() const { return exportCsv_; }
    QPushButton* reportButton() const { return report_; }
    QPushButton* closeButton() const { return close_; }
    // "Repères automatiques": the markers back where the step was found.
    QPushButton* automaticMarkersButton() const { return automaticMarkers_; }
    // The dialog of "Ouvrir…" while it is open.
    QFileDialog* fileDialog() const { return fileDialog_; }
    // Every control in the window's tab order.
    QList<QWidget*> focusChain() const;

    // The models of the study's family, in the combo's order.
    static std::vector<measure::Model> modelsOf(StudyOrder order);

signals:
    // A recording was read and shown (the path), or identified again.
    void fileOpened(const QString& path);
    void identified();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    // The side column's width for the window's.
    int sideWidth() const;
    QWidget* buildReadingBox();
    QWidget* buildSignalsBox();
    QWidget* buildModelBox();
    // Reads the kept bytes with the settings; shows the result or, on
    // failure, the message (the earlier recording kept). Returns success.
    bool read(const std::string& bytes, const measure::ReadSettings& settings, const QString& path);
    // One of the reading controls was changed by the user.
    void readingChanged();
    // The columns picked, the steps found and the segment of the chosen step.
    bool pickColumns(int time, int output, int input);
    void columnsChanged();
    // The picked columns of a recording, the time counted from its first
    // point when the user asks so (shift: the file's time there, taken off;
    // 0 otherwise). Throws measure::ReadError.
    measure::Signals picked(const measure::Recording& recording, int time, int output, int input, double& shift) const;
    // A column's name or unit typed in the preview's table.
    void columnEdited(int row, int column);
    // The names and units typed for the file shown, given to a reading of it.
    void applyColumnEdits(measure::Recording& recording) const;
    void inputStepChanged();
    void stepChosen();
    void markerMoved(MeasureMarker which, double value);
    // The markers moved by hand put back where the step was found.
    void automaticMarkers();
    // Recomputes the identification of the current segment (at most once a
    // pass of the event loop) and shows it.
    void scheduleIdentification();
    void identify();
    void showReading();
    void fillColumnBoxes(int time, int output, int input);
    void fillSteps();
    void showMessage(const QString& text);
    void clearMessage();
    double typedInputStep(bool* ok = nullptr) const;
    void correct();
    void exportCsv();
    void writeReport();
    QString askSaveName(const QString& caption, const QString& extension, const QString& filters);

    StudyOrder order_;
    QString path_;
    std::string bytes_;
    // The reading settings the user set by hand; the others are detected.
    measure::ReadSettings forced_;
    // The names and units the user typed, by column (0-based), for this file.
    std::map<std::size_t, std::string> namesSet_, unitsSet_;
    // The file's time at the first point, taken off when the time is
    // counted from it (0 otherwise).
    double timeShift_ = 0;
    std::optional<measure::Recording> recording_;
    std::optional<measure::Signals> signals_;
    std::vector<measure::Step> steps_;
    std::optional<measure::Segment> stepSegment_; // as found
    std::optional<measure::Segment> segment_;     // with the markers moved by hand
    std::optional<double> t0Set_, baselineSet_, finalSet_;
    std::optional<measure::Identification> graphical_, leastSquares_;
    // What the last least-squares fit was made on.
    struct FitInput {
        measure::Model model;
        std::size_t begin, end;
        double t0;
        bool t0Known;
        double inputStep;
        bool operator==(const FitInput&) const = default;
    };
    std::optional<FitInput> fitInput_;
    bool identificationPending_ = false;
    bool updating_ = false; // controls being filled by the window, not the user
    CorrectionHandler correctionHandler_;
    QString lastFolder_;

    QScrollArea* side_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QComboBox* separator_ = nullptr;
    QComboBox* decimalMark_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QSpinBox* headerRows_ = nullptr;
    QCheckBox* unitRow_ = nullptr;
    QCheckBox* timeFromStart_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* columns_ = nullptr;
    QComboBox* time_ = nullptr;
    QComboBox* output_ = nullptr;
    QComboBox* input_ = nullptr;
    QLineEdit* inputStep_ = nullptr;
    QListWidget* stepsList_ = nullptr;
    QComboBox* model_ = nullptr;
    QLabel* method_ = nullptr;
    QLabel* message_ = nullptr;
    IdentificationView* view_ = nullptr;
    IdentificationTable* table_ = nullptr;
    QPushButton* correct_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* report_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* automaticMarkers_ = nullptr;
    QPointer<QFileDialog> fileDialog_;
};

} // namespace asserv
