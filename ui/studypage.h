// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A study page: the tab page of the first-order study (the propeller's
// speed) or of the second-order study (the lamp's angle). It owns its
// controls — sliders and read-outs in its "Variables" box and beside it,
// the chart, the start button, "Repères" with its table of values,
// "Superposer" and "Effacer" — builds them from the control table
// (ui/controltable.h), runs its sliders' handlers and its start button's
// run on the study, and offers by role what the window, the comparison of
// runs and the accessibility code need. Windows that open from the page
// ("Exercice…", "Analyse…") get a button in its free space.
#include "core/study.h"
#include "core/studywindow.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace asserv {

class FloatSlider;
class ResponseChart;
class TeachingAids;

class StudyPage : public QWidget {
    Q_OBJECT
public:
    // Builds the page's controls at their start-up positions (no handler
    // runs); decimalSeparator is the regional settings' one.
    StudyPage(StudyOrder order, Study& study, std::string decimalSeparator, QWidget* parent = nullptr);
    ~StudyPage() override;

    StudyOrder order() const { return order_; }
    // The study whose parameters and run the page shows.
    const Study& study() const { return study_; }
    const std::string& decimalSeparator() const { return separator_; }

    ResponseChart* chart() const { return chart_; }
    QPushButton* startButton() const { return startButton_; }
    QGroupBox* variablesBox() const { return box_; }
    // The page's slider or read-out of that id; null when it is not on this
    // page.
    FloatSlider* slider(SliderId id) const;
    QLineEdit* readout(ReadoutId id) const;
    // The sliders and read-outs on the page, in the table's order.
    QList<FloatSlider*> sliders() const;
    QList<QLineEdit*> readouts() const;
    // The read-out written with its unit at the end of a run
    // (frequencefinale, valeuranglefinal).
    QLineEdit* finalReadout() const { return finalReadout_; }

    // "Repères": its check box and table; the table's lines while shown
    // (empty otherwise).
    QCheckBox* reperes() const;
    QWidget* valuesTable() const;
    QStringList shownValues() const;
    const TeachingAids& aids() const { return *aids_; }
    TeachingAids& aids() { return *aids_; }
    // "Superposer" and "Effacer".
    QCheckBox* superposer() const { return superposer_; }
    QPushButton* effacer() const { return effacer_; }

    // The tab order: the page's own controls in their order (the chart in
    // its place), then the controls added to it ("Repères", "Superposer",
    // "Effacer", then the buttons added by addWindowButton), which come
    // after every control of the window.
    QList<QWidget*> focusChain() const;
    QList<QWidget*> addedFocusChain() const;

    // A push button in the page's free space (right of the table of values,
    // below the final read-out): the first one takes the first slot, the
    // next one the slot beside it (or below it when the row is full). Sized
    // to its text, last in the page's added focus chain, and placed in the
    // window's tab order at once.
    QPushButton* addWindowButton(const QString& text);
    // Where the buttons of addWindowButton go, in the page's coordinates.
    QRect freeSpace() const;

    // How the page runs a handler and a run: by default each runs as it is,
    // an escaping error shown in the error report. The window wraps runs to
    // count them.
    void setRunWrapper(std::function<void(const std::function<void()>&)> wrapper);

    // The start button's handler (tracerClick, tracer2Click): a run with its
    // aids and comparison. An error leaves it: it is not kept.
    void startRun();
    // Runs a handler; an error escaping it is shown in the error report over
    // the window, and the program goes on.
    void guarded(const std::function<void()>& handler);

    // For the window's StudyWindow: writes a read-out (showing its
    // beginning), shows or hides the start button.
    void setReadoutText(ReadoutId id, const QString& text);
    void setStartButtonVisible(bool visible);

signals:
    // After any of the page's slider handlers has run (gain, τ, setpoint;
    // gain2, τ2, ζ, setpoint2): the study's parameters may have changed.
    void parametersChanged();
    // A run starts, before its first sample.
    void runStarting();
    // A run ended without error: its final read-out is written, its aids
    // hold its values.
    void runFinished();

private:
    void build();
    void bindHandlers();

    StudyOrder order_;
    Study& study_;
    std::string separator_;
    QGroupBox* box_ = nullptr;
    ResponseChart* chart_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QLineEdit* finalReadout_ = nullptr;
    std::array<FloatSlider*, 9> sliders_{};  // by SliderId
    std::array<QLineEdit*, 9> readouts_{};   // by ReadoutId
    QList<QWidget*> focusChain_;
    std::unique_ptr<TeachingAids> aids_;
    QCheckBox* superposer_ = nullptr;
    QPushButton* effacer_ = nullptr;
    QList<QPushButton*> windowButtons_;
    std::function<void(const std::function<void()>&)> runWrapper_;
};

} // namespace asserv
