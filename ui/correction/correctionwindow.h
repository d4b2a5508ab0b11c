// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The correction window of a study: a separate, non-modal, resizable window
// that puts a corrector C(p) in front of the page's system G(p) in a unity
// feedback loop. At its top the process and the corrector with their
// formulas, the process's options (an integrator 1/p, a pure delay), the
// corrector list and its parameters (logarithmic sliders beside spin
// boxes), and the margins' summary; below, the views in tabs. It follows
// the page's sliders while it is shown, or a process identified from a
// recording when it is given one. Every change redraws the lines and the
// shown tab once, in the next pass of the event loop; another tab is
// redrawn as it is shown, before its first frame.
#include "core/loop/loop.h"
#include "core/studywindow.h"
#include "ui/correction/logparameter.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QTabWidget;

namespace asserv {

class BoundedText;
class GuidedTuningPanel;
class LoopView;
class Study;

class CorrectionWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 1000;
    static constexpr int kDefaultHeight = 700;

    // The corrector's parameters, in the order of the controls.
    enum class Parameter { kp, ti, td, filter, leadRatio, leadTau };

    // parent: the main window (the correction window stays a window of its
    // own); decimalPoint: the regional settings' separator.
    CorrectionWindow(const Study& study, StudyOrder order, QWidget* parent = nullptr,
                     QChar decimalPoint = QLatin1Char(','));
    ~CorrectionWindow() override;

    // Opens the window, or raises it when it is already open.
    void open();

    // Takes a process identified from a recording instead of the page's
    // system (its integrator and delay set the window's options); the
    // process line says so with the description, and a button goes back.
    void useIdentifiedProcess(const loop::Process& process, const QString& description);
    // Back to the page's system as it was: its integrator and delay options
    // what they were before the first identified process came.
    void usePageProcess();
    bool usesIdentifiedProcess() const { return identified_; }

    // Sets the corrector (kind and parameters exactly), as the guided
    // tuning's "Appliquer" does.
    void setCorrector(const loop::Corrector& corrector);

    // The loop the views show: the process (page or identified, with the
    // options) behind the corrector.
    loop::Loop currentLoop() const;

    StudyOrder order() const { return order_; }
    QTabWidget* tabs() const { return tabs_; }
    // The views in tab order: Bode, Black–Nichols, Nyquist, response,
    // precision, poles (the guided tuning's tab, last, is not a view).
    const std::vector<LoopView*>& views() const { return views_; }
    QLabel* processLine() const { return processLine_; }
    QLabel* correctorLine() const { return correctorLine_; }
    QLabel* marginsLine() const { return marginsLine_; }
    QComboBox* correctorChoice() const { return correctorChoice_; }
    QCheckBox* integratorBox() const { return integrator_; }
    QDoubleSpinBox* delayBox() const { return delay_; }
    LogParameter* parameter(Parameter p) const { return parameters_[size_t(p)]; }
    // The guided tuning's tab.
    GuidedTuningPanel* guidedTuning() const { return guided_; }
    QPushButton* pageProcessButton() const { return pageProcess_; }
    QPushButton* closeButton() const { return closeButton_; }
    // How many times the views were redrawn (one per pass with changes).
    int redraws() const { return redraws_; }

public slots:
    // The page's parameters changed: the views follow, in the next pass of
    // the event loop (several changes in one pass make one redraw). Nothing
    // while the window is hidden; it reads them again when shown.
    void parametersChanged();
    // Redraws now: the lines and the shown tab; the other tabs are redrawn
    // when shown (the scheduled redraw's entry, and the benchmark's).
    void refreshNow();
    // Redraws every tab now (screenshots, the benchmark's whole window).
    void refreshAll();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRefresh();
    // Redraws the tab if the loop changed since it was last drawn.
    void bringUpToDate(int tab);
    loop::Process pageProcess() const;
    void showCorrectorControls();
    // The shown parameters in a grid: one row where the window is wide
    // enough for them, two a row otherwise.
    int parameterColumns() const;
    void placeParameters();
    void correctorChosen(int index);
    void parameterChanged(Parameter p, double value);

    const Study& study_;
    StudyOrder order_;
    loop::Process identifiedProcess_;
    QString identifiedDescription_;
    bool identified_ = false;
    // The options of the page's system while an identified process is used.
    bool pageIntegrator_ = false;
    double pageDelay_ = 0;
    // The identified process's delay used exactly (the box shows it to the
    // millisecond) until the user changes the box.
    bool identifiedDelayKept_ = false;
    loop::Corrector corrector_;
    bool pending_ = false;
    int redraws_ = 0;

    QLabel* processLine_ = nullptr;
    QLabel* correctorLine_ = nullptr;
    QLabel* marginsLine_ = nullptr;
    BoundedText* marginsBox_ = nullptr;
    QCheckBox* integrator_ = nullptr;
    QDoubleSpinBox* delay_ = nullptr;
    QPushButton* pageProcess_ = nullptr;
    QComboBox* correctorChoice_ = nullptr;
    std::array<LogParameter*, 6> parameters_{};
    QGridLayout* parametersGrid_ = nullptr;
    int placedColumns_ = 0;
    QTabWidget* tabs_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    std::vector<LoopView*> views_;
    GuidedTuningPanel* guided_ = nullptr;
    // The loop last read, and the tabs not drawn since.
    loop::Loop shown_;
    std::vector<bool> stale_;
};

} // namespace asserv
