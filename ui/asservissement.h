#pragma once
// The program's one window, Form2 of class TForm2: a 3D view of the
// submarine scene in the band between two opaque layers, the top one with
// the tab pages (presentation, first-order study, second-order study), the
// bottom one with the scene bar. Its handlers forward to the study core and
// the scene; it is the window the study core drives.
#include "core/study.h"
#include "core/studywindow.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class FloatSlider;
class TabControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace asserv {
class ResponseChart;
}
namespace scene {
class Scene;
class SceneView;
} // namespace scene

class TForm2 : public QWidget, public asserv::StudyWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 874;
    static constexpr int kClientHeight = 690;
    static constexpr int kTopLayerHeight = 380;
    static constexpr int kBottomLayerHeight = 54;

    // Builds the window from its definition (no slider raises a change
    // event), applies the study's start-up state, then runs oncreateform.
    // decimalSeparator: the regional settings' one, read once at start.
    explicit TForm2(const std::string& decimalSeparator, QWidget* parent = nullptr);
    ~TForm2() override;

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
    // the top-level error report, and the program goes on.
    void guarded(const std::function<void()>& handler);
    // The error report: a modal box titled "Erreur" with an error icon, the
    // message (a final "." added unless it already ends in "." or a
    // character coded below it) and one OK button.
    static void showErrorReport(const QString& message, QWidget* parent);
    static QString errorReportText(const QString& message);

    asserv::Study& study() { return study_; }
    scene::Scene* sceneModel() const { return scene_.get(); }
    scene::SceneView* sceneView() const { return sceneView_; }
    // Builds the scene's OpenGL view over the band (done once the window
    // has shown its first frame).
    void buildSceneView();
    static QRect bandRect();

    // Number of response runs in progress (0, 1 or 2).
    int runsInProgress() const { return runDepth_; }

    // StudyWindow.
    float sliderValue(asserv::SliderId slider) const override;
    void setReadoutText(asserv::ReadoutId readout, const std::string& text) override;
    void setButtonVisible(asserv::ButtonId button, bool visible) override;
    void seriesClear(asserv::SeriesId series) override;
    void seriesActivate(asserv::SeriesId series) override;
    void seriesAddXY(asserv::SeriesId series, double x, double y) override;
    void setAnimationEnabled(asserv::AnimationId animation, bool enabled) override;
    void setAnimationDuration(asserv::AnimationId animation, float seconds) override;
    void setLampSupportAngle(float degrees) override;
    void pause30ms() override;
    void processPendingEvents() override;

    // Components, named as in the window's definition; owned by the window.
    QWidget* Layer3D1 = nullptr;
    QWidget* Layer3D2 = nullptr;
    QWidget* band = nullptr; // the 3D view seen between the layers
    TabControl* TabControl1 = nullptr;
    QWidget* presentation = nullptr;
    TabControl* TabControl2 = nullptr;
    QWidget* TabItem1 = nullptr;
    QWidget* TabItem2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;

    QWidget* systeme1ordre = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    FloatSlider* gain = nullptr;
    FloatSlider* tau = nullptr;
    QLineEdit* valeurtau = nullptr;
    QLineEdit* valeurgain = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    asserv::ResponseChart* Chart1 = nullptr;
    FloatSlider* vitesseangulaire = nullptr;
    QPushButton* tracer = nullptr;
    QLineEdit* valeurvitesseangulaire = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* frequencefinale = nullptr;
    QLabel* Label7 = nullptr;

    QWidget* systeme2ordre = nullptr;
    asserv::ResponseChart* Chart2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    FloatSlider* gain2 = nullptr;
    FloatSlider* tau2 = nullptr;
    QLineEdit* valeurtau2 = nullptr;
    QLineEdit* valeurgain2 = nullptr;
    QLabel* gaintext = nullptr;
    QLabel* tautext = nullptr;
    FloatSlider* coefamor = nullptr;
    QLineEdit* valeurcoefamor = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* tracer2 = nullptr;
    QLineEdit* valeurvitesseangulaire2 = nullptr;
    FloatSlider* vitesseangulaire2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* valeuranglefinal = nullptr;
    QLabel* Label10 = nullptr;

    FloatSlider* rotationsousmarin = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    FloatSlider* inclinaisonlampe = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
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
    std::unique_ptr<scene::Scene> scene_;
    scene::SceneView* sceneView_ = nullptr;
    int runDepth_ = 0;
    bool closePending_ = false;
};

// The one window, for the life of the program.
extern TForm2* Form2;
