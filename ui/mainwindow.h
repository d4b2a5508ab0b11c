// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one window: a 3D view of the submarine scene in the band
// between two opaque layers, the top one with the tab pages (presentation,
// first-order study, second-order study), the bottom one with the scene
// bar. Its handlers forward to the study core and the scene; it is the
// window the study core drives.
#include "core/samplepacer.h"
#include "core/study.h"
#include "core/studywindow.h"
#include "ui/sceneunavailable.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class FloatSlider;
class FirstOrderAids;
class SecondOrderAids;
class TabControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace asserv {
class ResponseChart;
class RunComparison;
}
namespace scene {
class Scene;
class SceneView;
} // namespace scene

class MainWindow : public QWidget, public asserv::StudyWindow {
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

    // Event handlers, bound to their controls.
    void gainChange();
    void tauChange();
    void vitesseangulaireChange();
    void gain2Change();
    void tau2Change();
    void coefamorChange();
    void vitesseangulaire2Change();
    void tracerClick();
    void tracer2Click();
    void rotationsousmarinchange();
    void inclinaisononchange();

    // Runs one handler: an error escaping it abandons it and is shown in
    // the error report, and the program goes on.
    void guarded(const std::function<void()>& handler);

    asserv::Study& study() { return study_; }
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
    float sliderValue(asserv::SliderId slider) const override;
    void setReadoutText(asserv::ReadoutId readout, const std::string& text) override;
    void setButtonVisible(asserv::ButtonId button, bool visible) override;
    void seriesClear(asserv::StudyOrder study, asserv::SeriesRole role) override;
    void seriesActivate(asserv::StudyOrder study, asserv::SeriesRole role) override;
    void seriesAddXY(asserv::StudyOrder study, asserv::SeriesRole role, double x, double y) override;
    void setAnimationEnabled(asserv::Animation animation, bool enabled) override;
    void setAnimationPeriod(asserv::Animation animation, float seconds) override;
    void setLampSupportAngle(float degrees) override;
    void pauseBetweenSamples() override;
    void processPendingEvents() override;

    // The chart of a study.
    asserv::ResponseChart* chartOf(asserv::StudyOrder study) const;
    // Earlier runs kept on the charts, and the charts' export.
    asserv::RunComparison* runComparison() const { return comparison_; }

    // The window's controls, owned by the window. The study's own controls
    // keep the names teachers know them by; objectName() gives each
    // control's name in the window's layout (see docs/architecture.md).
    QWidget* topLayer = nullptr;
    QWidget* sceneBar = nullptr;
    QWidget* band = nullptr; // the 3D view seen between the layers
    TabControl* pageTabs = nullptr;
    QWidget* presentation = nullptr;
    TabControl* chainTabs = nullptr;
    QWidget* firstOrderChainPage = nullptr;
    QWidget* secondOrderChainPage = nullptr;
    QLabel* firstOrderChainPicture = nullptr;
    QLabel* secondOrderChainPicture = nullptr;

    QWidget* systeme1ordre = nullptr;
    QGroupBox* firstOrderVariables = nullptr;
    FloatSlider* gain = nullptr;
    FloatSlider* tau = nullptr;
    QLineEdit* valeurtau = nullptr;
    QLineEdit* valeurgain = nullptr;
    asserv::ResponseChart* firstOrderChart = nullptr;
    FloatSlider* vitesseangulaire = nullptr;
    QPushButton* tracer = nullptr;
    QLineEdit* valeurvitesseangulaire = nullptr;
    QLineEdit* frequencefinale = nullptr;

    QWidget* systeme2ordre = nullptr;
    asserv::ResponseChart* secondOrderChart = nullptr;
    QGroupBox* secondOrderVariables = nullptr;
    FloatSlider* gain2 = nullptr;
    FloatSlider* tau2 = nullptr;
    QLineEdit* valeurtau2 = nullptr;
    QLineEdit* valeurgain2 = nullptr;
    FloatSlider* coefamor = nullptr;
    QLineEdit* valeurcoefamor = nullptr;
    QPushButton* tracer2 = nullptr;
    QLineEdit* valeurvitesseangulaire2 = nullptr;
    FloatSlider* vitesseangulaire2 = nullptr;
    QLineEdit* valeuranglefinal = nullptr;

    FloatSlider* rotationsousmarin = nullptr;
    FloatSlider* inclinaisonlampe = nullptr;

    // "Repères" of each study page (after the controls above in tab order).
    std::unique_ptr<FirstOrderAids> firstOrderAids;
    std::unique_ptr<SecondOrderAids> secondOrderAids;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The "Variables" box of a study page: gain and time-constant sliders
    // with their read-outs and captions, built into the given members.
    struct VariablesBox {
        QGroupBox*& box;
        FloatSlider*& gain;
        FloatSlider*& tau;
        QLineEdit*& valeurtau;
        QLineEdit*& valeurgain;
    };
    static void buildVariablesBox(QWidget* page, const QRect& geometry, const char* boxName,
                                  const char* const names[6], VariablesBox v);

    // Replaces the band's 3D view by a message, once; the reason goes to
    // the error stream, on one line.
    void showSceneUnavailable(SceneUnavailable::Cause cause, const QString& reason);
    void buildLayers();
    void buildPresentationPage();
    void buildFirstOrderPage();
    void buildSecondOrderPage();
    void buildSceneBar();
    void setTabOrders();
    void bindHandlers();
    // Counts a run in progress around a start button's handler, and ends
    // the program once the last run is over if a close was asked meanwhile.
    void runStarted();
    void runEnded();
    void inRun(const std::function<void()>& run);

    asserv::Study study_;
    asserv::SamplePacer pacer_;
    std::unique_ptr<scene::Scene> scene_;
    scene::SceneView* sceneView_ = nullptr;
    QPointer<QWidget> clearedView_; // until the scene's view has shown a frame
    SceneUnavailable* sceneUnavailable_ = nullptr;
    int runDepth_ = 0;
    bool closePending_ = false;
    bool closed_ = false; // a close was accepted: no 3D view is built any more
    asserv::RunComparison* comparison_ = nullptr;
};
