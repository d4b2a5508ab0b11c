// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one window: a 3D view of the submarine scene in the band
// between two opaque layers, the top one with the tab pages (presentation,
// first-order study, second-order study), the bottom one with the scene
// bar. The two study pages (StudyPage) own their controls and run their
// handlers on the study; the window holds the study, the scene and the
// scene bar, and is the window the study core drives.
#include "core/loop/loop.h"
#include "core/samplepacer.h"
#include "core/study.h"
#include "core/studywindow.h"
#include "scene/keptframe.h"
#include "ui/sceneunavailable.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace scene {
class Scene;
class SceneView;
} // namespace scene

namespace asserv {

class CorrectionOpener;
class FloatSlider;
class MeasureOpener;
class ResponseChart;
class RunComparison;
class StudyPage;
class TabControl;

class MainWindow : public QWidget, public StudyWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 874;
    static constexpr int kClientHeight = 690;
    static constexpr int kTopLayerHeight = 380;
    static constexpr int kBottomLayerHeight = 54;

    // Builds the window with its controls at their start-up positions (no
    // slider raises a change event), applies the study's start-up state,
    // then runs oncreateform.
    // decimalSeparator: the regional settings' one, read once at start.
    explicit MainWindow(const std::string& decimalSeparator, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up handler: binds the models to their materials and writes the
    // two final-value read-outs.
    void oncreateform();

    // The scene bar's handlers (the study pages run their own).
    void rotationsousmarinchange();
    void inclinaisononchange();

    // Runs one handler: an error escaping it abandons it and is shown in
    // the error report, and the program goes on.
    void guarded(const std::function<void()>& handler);

    Study& study() { return study_; }
    scene::Scene* sceneModel() const { return scene_.get(); }
    scene::SceneView* sceneView() const { return sceneView_; }
    // Builds the scene's OpenGL view over the band (done once the window
    // has shown its first frame), or, where OpenGL cannot draw the scene,
    // puts a message in the band instead.
    void buildSceneView();
    // The message shown in the band in place of the scene, if any.
    SceneUnavailable* sceneUnavailable() const { return sceneUnavailable_; }
    static QRect bandRect();

    // Number of response runs in progress (0, 1 or 2).
    int runsInProgress() const { return runDepth_; }

    // StudyWindow.
    float sliderValue(SliderId slider) const override;
    void setReadoutText(ReadoutId readout, const std::string& text) override;
    void setButtonVisible(ButtonId button, bool visible) override;
    void seriesClear(StudyOrder study, SeriesRole role) override;
    void seriesActivate(StudyOrder study, SeriesRole role) override;
    void seriesAddXY(StudyOrder study, SeriesRole role, double x, double y) override;
    void setAnimationEnabled(Animation animation, bool enabled) override;
    void setAnimationPeriod(Animation animation, float seconds) override;
    void setLampSupportAngle(float degrees) override;
    void pauseBetweenSamples() override;
    void processPendingEvents() override;

    // The page of a study, with its controls.
    StudyPage* page(StudyOrder study) const;
    // The chart of a study.
    ResponseChart* chartOf(StudyOrder study) const;
    // Earlier runs kept on the charts, and the charts' export.
    RunComparison* runComparison() const { return comparison_; }

    // The tab strips: the pages (presentation, first order, second order)
    // and, on the presentation page, the chains' pictures.
    TabControl* pageTabs() const { return pageTabs_; }
    TabControl* chainTabs() const { return chainTabs_; }
    // Shows a page of the top tab strip (0 presentation, 1 and 2 the studies).
    void showPage(int index);
    // The study of the page shown: the first order on the presentation page.
    StudyOrder shownStudy() const;
    // The "Mesure…" button's opener of a study (its window built at first use).
    MeasureOpener* measureOpener(StudyOrder order) const;
    // Opens a recording in the measurement window of the page shown (a file
    // dropped on the window, or named on the command line); false when it
    // could not be read (the measurement window says why).
    bool openRecording(const QString& path);
    // The scene bar's slider of that id (rotationsousmarin, inclinaisonlampe).
    FloatSlider* sceneBarSlider(SliderId id) const;
    // The band between the layers: the scene's view, or what stands in for it.
    QWidget* band() const { return band_; }

    // Where every named control lies, in the window's client area: one
    // line "name,x,y,w,h" per control (asservissement --dump-layout; the
    // scripts that drive the program read it).
    QStringList layoutLines() const;

    // Opens the study's correction window (built if need be) with a process
    // identified from a recording in place of the page's system;
    // description says where it comes from.
    void openCorrection(asserv::StudyOrder order, const asserv::loop::Process& process, const QString& description);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Replaces the band's 3D view by a message, once; the reason goes to
    // the error stream, on one line.
    void showSceneUnavailable(SceneUnavailable::Cause cause, const QString& reason);
    // The picture the band shows at its first paint: the kept first frame
    // when it was drawn under this start's conditions, else none.
    QImage keptFramePicture(qreal dpr, int depth);
    // Keeps the view's first frame for the next start, unless the scene had
    // moved or the kept picture already holds it.
    void keepFirstFrame();
    void buildLayers();
    void buildPresentationPage();
    void buildSceneBar();
    // The tab order, set once: the tab strips, each page's own controls,
    // the scene bar, then the controls added to each page.
    void setTabOrder();
    void bindHandlers();
    // Counts a run in progress around a start button's handler, and ends
    // the program once the last run is over if a close was asked meanwhile.
    void runStarted();
    void runEnded();
    void inRun(const std::function<void()>& run);

    Study study_;
    SamplePacer pacer_;
    // "Correction…" of each study page, first order then second.
    std::array<CorrectionOpener*, 2> correctionOpeners_{};
    std::unique_ptr<scene::Scene> scene_;
    scene::SceneView* sceneView_ = nullptr;
    QPointer<QWidget> clearedView_; // until the scene's view has shown a frame
    // The scene is as built: nothing seen in the band has changed.
    bool sceneAtRest_ = true;
    QString keptFramePath_;
    scene::FrameConditions frameConditions_; // this start's, as far as known before OpenGL
    qreal frameRatio_ = 0;                    // the device pixel ratio they were taken at
    scene::KeptFrame keptFrame_;              // read at the first paint
    SceneUnavailable* sceneUnavailable_ = nullptr;
    int runDepth_ = 0;
    bool closePending_ = false;
    bool closed_ = false; // a close was accepted: no 3D view is built any more
    QWidget* topLayer_ = nullptr;
    QWidget* sceneBar_ = nullptr;
    QWidget* band_ = nullptr; // the 3D view seen between the layers
    TabControl* pageTabs_ = nullptr;
    TabControl* chainTabs_ = nullptr;
    QLabel* firstOrderChainPicture_ = nullptr;
    QLabel* secondOrderChainPicture_ = nullptr;
    std::array<StudyPage*, 2> pages_{};
    std::array<FloatSlider*, 2> sceneBarSliders_{};
    RunComparison* comparison_ = nullptr;
    std::array<MeasureOpener*, 2> measureOpeners_{};
};

} // namespace asserv
