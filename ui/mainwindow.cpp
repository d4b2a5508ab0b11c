// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow.h"

#include "assets/assets.h"
#include "core/slidervalue.h"
#include "scene/glprobe.h"
#include "scene/palette.h"
#include "scene/scene.h"
#include "scene/sceneview.h"
#include "ui/accessibility.h"
#include "ui/chart/responsechart.h"
#include "ui/errorreport.h"
#include "ui/floatslider.h"
#include "ui/runcomparison.h"
#include "ui/startbutton.h"
#include "ui/teachingaids.h"
#include "ui/tabcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QOpenGLWindow>
#include <QTimer>

#include <utility>

#include <exception>

namespace {

const QColor kLayerGrey(0xF0, 0xF0, 0xF0);

// A screen-aligned layer: an opaque flat light-grey panel; whatever of its
// controls lies outside it is cut off.
QWidget* makeLayer(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* layer = new QWidget(parent);
    layer->setObjectName(name);
    layer->setGeometry(geometry);
    QPalette p = layer->palette();
    p.setColor(QPalette::Window, kLayerGrey);
    layer->setPalette(p);
    layer->setAutoFillBackground(true);
    return layer;
}

// What the band shows until the scene's OpenGL view is up: the cleared 3D
// view. Creating an OpenGL context costs hundreds of milliseconds with a
// software renderer, so the window first shows its layers and this band,
// and the scene's view replaces it right after that first frame.
class ClearedView : public QWidget {
public:
    ClearedView(QWidget* parent, std::function<void()> afterFirstPaint)
        : QWidget(parent), afterFirstPaint_(std::move(afterFirstPaint))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), scene::kClearColour);
        if (afterFirstPaint_) {
            QTimer::singleShot(0, this, std::exchange(afterFirstPaint_, nullptr));
        }
    }

private:
    std::function<void()> afterFirstPaint_;
};

// A presentation picture, 874 × 280 logical pixels drawn pixel for pixel on
// the screen: from name@2x.png on a screen whose device pixel ratio is above
// 1, from name.png otherwise; chosen again when the window changes screen.
class Picture : public QLabel {
public:
    Picture(const QString& resource, QWidget* parent) : QLabel(parent), resource_(resource) { load(); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ScreenChangeInternal) load();
        return QLabel::event(e);
    }

private:
    void load()
    {
        const int ratio = devicePixelRatioF() > 1 ? 2 : 1;
        if (!pixmap().isNull() && pixmap().devicePixelRatio() == ratio) return;
        QString path = resource_;
        if (ratio == 2) path.insert(path.lastIndexOf(QLatin1Char('.')), QLatin1String(assets::kDoubleResolutionSuffix));
        QPixmap picture(path);
        picture.setDevicePixelRatio(ratio);
        setPixmap(picture);
    }

    QString resource_;
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& g, bool centred = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(g);
    label->setWordWrap(true);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    // Labels take no pointer input: a click reaches the control beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLineEdit* makeReadout(QWidget* parent, const char* name, const QString& text, const QRect& g)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(g);
    return edit;
}

FloatSlider* makeSlider(QWidget* parent, const char* name, const QRect& g)
{
    auto* slider = new FloatSlider(*asserv::sliderSetting(name), parent);
    slider->setObjectName(name);
    slider->setGeometry(g);
    return slider;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QRect& g)
{
    auto* box = new QGroupBox(QStringLiteral("Variables"), parent);
    box->setObjectName(name);
    box->setGeometry(g);
    return box;
}

QPushButton* makeStartButton(QWidget* parent, const char* name, const QRect& g)
{
    auto* button = new StartButton(QStringLiteral("Lancer le tracé"), parent);
    button->setObjectName(name);
    button->setGeometry(g);
    return button;
}

asserv::ResponseChart* makeChart(QWidget* parent, const char* name, const QString& caption, const QRect& g)
{
    auto* chart = new asserv::ResponseChart(caption, parent);
    chart->setObjectName(name);
    chart->setGeometry(g);
    return chart;
}

} // namespace

MainWindow::MainWindow(const std::string& decimalSeparator, QWidget* parent)
    : QWidget(parent), study_(*this, decimalSeparator)
{
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("Etude asservissement (réalisé par Tornavel)"));
    // A captioned window with only a close button, which the user cannot
    // resize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/asservissement-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    scene_ = std::make_unique<scene::Scene>();
    band = new ClearedView(this, [this] { buildSceneView(); });
    band->setObjectName("band");
    band->setGeometry(bandRect());
    buildLayers();
    buildPresentationPage();
    buildFirstOrderPage();
    buildSecondOrderPage();
    buildSceneBar();
    setTabOrders();
    firstOrderAids = std::make_unique<FirstOrderAids>(systeme1ordre, firstOrderChart, inclinaisonlampe, decimalSeparator);
    secondOrderAids = std::make_unique<SecondOrderAids>(systeme2ordre, secondOrderChart, firstOrderAids->toggle,
                                                        decimalSeparator);
    comparison_ = new asserv::RunComparison(*this, secondOrderAids->toggle, decimalSeparator);
    // A printed chart shows its table of values under it while its
    // "Repères" are shown.
    comparison_->extraPrintLines = [this](asserv::StudyOrder study) {
        const TeachingAids& aids = study == asserv::StudyOrder::first
                                       ? static_cast<const TeachingAids&>(*firstOrderAids)
                                       : static_cast<const TeachingAids&>(*secondOrderAids);
        return aids.toggle->isChecked() && !aids.table->isHidden() ? aids.table->text().split(u'\n')
                                                                     : QStringList();
    };

    // The sliders stand at their start-up positions; the study parameters are
    // brought in line with them without writing any read-out.
    study_.applyStartupState();
    oncreateform();
    bindHandlers();
    asserv::makeAccessible(*this);

    pageTabs->setCurrentIndex(0);
    chainTabs->setCurrentIndex(1);
}

MainWindow::~MainWindow() = default;

QRect MainWindow::bandRect()
{
    return {0, kTopLayerHeight, kClientWidth, kClientHeight - kTopLayerHeight - kBottomLayerHeight};
}

void MainWindow::buildSceneView()
{
    if (closed_ || sceneView_ || sceneUnavailable_) return;
    // Without a usable OpenGL, the scene's window could not even paint its
    // first frame: a probe, made once, decides before it is created.
    const scene::GlProbe& probe = scene::probeOpenGl();
    if (!probe.ok) {
        showSceneUnavailable(probe.contextMade ? SceneUnavailable::Cause::oldOpenGl
                                               : SceneUnavailable::Cause::noContext,
                             probe.reason);
        return;
    }
    sceneView_ = new scene::SceneView(*scene_, QSize(kClientWidth, kClientHeight), bandRect());
    connect(sceneView_, &scene::SceneView::failed, this, [this](const QString& reason, bool contextLost) {
        showSceneUnavailable(contextLost ? SceneUnavailable::Cause::contextLost
                                         : SceneUnavailable::Cause::oldOpenGl,
                             reason);
    });
    QWidget* container = QWidget::createWindowContainer(sceneView_, this);
    container->setObjectName("sceneContainer");
    container->setGeometry(bandRect());
    container->setFocusPolicy(Qt::NoFocus);
    container->show();
    // The cleared band stays beneath until the view has shown its first
    // frame, then the container takes its place.
    QWidget* cleared = band;
    clearedView_ = cleared;
    band = container;
    connect(sceneView_, &QOpenGLWindow::frameSwapped, cleared, [cleared] { cleared->deleteLater(); },
            Qt::SingleShotConnection);
}

void MainWindow::showSceneUnavailable(SceneUnavailable::Cause cause, const QString& reason)
{
    if (sceneUnavailable_) return;
    qWarning("Vue 3D indisponible, OpenGL : %s", qPrintable(reason));
    sceneUnavailable_ = new SceneUnavailable(cause, this);
    sceneUnavailable_->setPalette(topLayer->palette());
    sceneUnavailable_->setGeometry(bandRect());
    sceneUnavailable_->show();
    // Whatever stood in the band goes: the cleared view, and the scene's
    // view with its container (deleted later: it may be painting now).
    for (QWidget* old : {std::exchange(band, sceneUnavailable_), clearedView_.data()})
        if (old) {
            old->hide();
            old->deleteLater();
        }
    sceneView_ = nullptr;
}

void MainWindow::buildLayers()
{
    topLayer = makeLayer(this, "Layer3D1", QRect(0, 0, kClientWidth, kTopLayerHeight));
    sceneBar = makeLayer(this, "Layer3D2", QRect(0, kClientHeight - kBottomLayerHeight, kClientWidth, kBottomLayerHeight));
    pageTabs = new TabControl(topLayer);
    pageTabs->setObjectName("TabControl1");
    pageTabs->setGeometry(0, 0, kClientWidth, 600); // cut off at the layer's bottom edge
    presentation = pageTabs->addPage(QStringLiteral("présentation"), 86, "presentation");
    systeme1ordre = pageTabs->addPage(QStringLiteral("système premier ordre"), 139, "systeme1ordre");
    systeme2ordre = pageTabs->addPage(QStringLiteral("système second ordre"), 136, "systeme2ordre");
}

void MainWindow::buildPresentationPage()
{
    chainTabs = new TabControl(presentation);
    chainTabs->setObjectName("TabControl2");
    chainTabs->setGeometry(0, 0, kClientWidth, 576);
    firstOrderChainPage = chainTabs->addPage(QStringLiteral("Premier ordre"), 93, "TabItem1");
    secondOrderChainPage = chainTabs->addPage(QStringLiteral("Second ordre"), 91, "TabItem2");
    const auto picture = [](QWidget* page, const char* name, std::string_view resource) {
        auto* image = new Picture(QString::fromLatin1(resource.data(), qsizetype(resource.size())), page);
        image->setObjectName(name);
        image->setGeometry(0, 0, 874, 280);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return image;
    };
    firstOrderChainPicture = picture(firstOrderChainPage, "Image1", assets::kFirstOrderPicture);
    secondOrderChainPicture = picture(secondOrderChainPage, "Image2", assets::kSecondOrderPicture);
}

void MainWindow::buildVariablesBox(QWidget* page, const QRect& geometry, const char* boxName,
                                   const char* const names[6], VariablesBox v)
{
    v.box = makeGroupBox(page, boxName, geometry);
    v.gain = makeSlider(v.box, names[0], QRect(85, 57, 100, 20));
    v.tau = makeSlider(v.box, names[1], QRect(85, 121, 100, 20));
    v.valeurtau = makeReadout(v.box, names[2], "1", QRect(197, 120, 52, 22));
    v.valeurgain = makeReadout(v.box, names[3], "0", QRect(197, 56, 52, 22));
    makeLabel(v.box, names[4], "Gain", QRect(40, 55, 120, 25));
    makeLabel(v.box, names[5], "Taux", QRect(40, 119, 81, 25));
}

void MainWindow::buildFirstOrderPage()
{
    QWidget* page = systeme1ordre;
    static const char* const names[] = {"gain", "tau", "valeurtau", "valeurgain", "Label1", "Label2"};
    buildVariablesBox(page, QRect(496, 56, 305, 177), "GroupBox1", names,
                      {firstOrderVariables, gain, tau, valeurtau, valeurgain});
    firstOrderChart = makeChart(page, "Chart1", QStringLiteral("Vitesse angulaire"), QRect(24, 56, 449, 200));
    vitesseangulaire = makeSlider(page, "vitesseangulaire", QRect(424, 17, 169, 20));
    tracer = makeStartButton(page, "tracer", QRect(200, 272, 105, 33));
    valeurvitesseangulaire = makeReadout(page, "valeurvitesseangulaire", "0", QRect(608, 16, 100, 22));
    makeLabel(page, "Label5", QStringLiteral("Consigne fréquence de rotation hélice (tr/mn)"),
                       QRect(24, 15, 369, 25), true);
    frequencefinale = makeReadout(page, "frequencefinale", QString(), QRect(672, 248, 100, 22));
    makeLabel(page, "Label7", QStringLiteral("Fréquence finale"), QRect(496, 247, 137, 25), true);
}

void MainWindow::buildSecondOrderPage()
{
    QWidget* page = systeme2ordre;
    secondOrderChart = makeChart(page, "Chart2", QStringLiteral("position angulaire"), QRect(40, 48, 449, 200));
    static const char* const names[] = {"gain2", "tau2", "valeurtau2", "valeurgain2", "gaintext", "tautext"};
    buildVariablesBox(page, QRect(528, 56, 273, 233), "GroupBox2", names,
                      {secondOrderVariables, gain2, tau2, valeurtau2, valeurgain2});
    coefamor = makeSlider(secondOrderVariables, "coefamor", QRect(56, 193, 97, 20));
    valeurcoefamor = makeReadout(secondOrderVariables, "valeurcoefamor", "0,1", QRect(168, 192, 65, 22));
    makeLabel(secondOrderVariables, "Label3", QStringLiteral("Coef d'amortissement"), QRect(32, 160, 193, 25), true);
    tracer2 = makeStartButton(page, "tracer2", QRect(216, 256, 113, 33));
    valeurvitesseangulaire2 = makeReadout(page, "valeurvitesseangulaire2", "0", QRect(544, 8, 100, 22));
    vitesseangulaire2 = makeSlider(page, "vitesseangulaire2", QRect(336, 9, 169, 20));
    makeLabel(page, "Label4", QStringLiteral("Consigne angle lampe (degrès)"), QRect(16, 7, 313, 25), true);
    valeuranglefinal = makeReadout(page, "valeuranglefinal", QString(), QRect(688, 296, 100, 22));
    makeLabel(page, "Label10", QStringLiteral("Angle final"), QRect(512, 295, 137, 25), true);
}

void MainWindow::buildSceneBar()
{
    rotationsousmarin = makeSlider(sceneBar, "rotationsousmarin", QRect(200, 18, 161, 20));
    makeLabel(sceneBar, "Label8", QStringLiteral("Rotation sous marin"), QRect(32, 16, 257, 25));
    makeLabel(sceneBar, "Label9", QStringLiteral("Inclinaison lampe "), QRect(488, 16, 257, 25));
    inclinaisonlampe = makeSlider(sceneBar, "inclinaisonlampe", QRect(656, 18, 161, 20));
}

// Each page's own controls come first in its tab order, then its chart.
void MainWindow::setTabOrders()
{
    const auto chain = [](const QList<QWidget*>& widgets) {
        QWidget* previous = nullptr;
        for (QWidget* w : widgets) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    };
    chain(QList<QWidget*>{pageTabs->tabBar(), chainTabs->tabBar(),
           gain, tau, valeurtau, valeurgain, firstOrderChart, vitesseangulaire, tracer, valeurvitesseangulaire,
           frequencefinale, secondOrderChart, gain2, tau2, valeurtau2, valeurgain2, coefamor, valeurcoefamor, tracer2,
           valeurvitesseangulaire2, vitesseangulaire2, valeuranglefinal, rotationsousmarin, inclinaisonlampe});
}

void MainWindow::bindHandlers()
{
    const auto bind = [this](FloatSlider* slider, void (MainWindow::*handler)()) {
        connect(slider, &FloatSlider::changed, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(gain, &MainWindow::gainChange);
    bind(tau, &MainWindow::tauChange);
    bind(vitesseangulaire, &MainWindow::vitesseangulaireChange);
    bind(gain2, &MainWindow::gain2Change);
    bind(tau2, &MainWindow::tau2Change);
    bind(coefamor, &MainWindow::coefamorChange);
    bind(vitesseangulaire2, &MainWindow::vitesseangulaire2Change);
    bind(rotationsousmarin, &MainWindow::rotationsousmarinchange);
    bind(inclinaisonlampe, &MainWindow::inclinaisononchange);
    connect(tracer, &QPushButton::clicked, this, [this] { guarded([this] { tracerClick(); }); });
    connect(tracer2, &QPushButton::clicked, this, [this] { guarded([this] { tracer2Click(); }); });
}

void MainWindow::oncreateform()
{
    scene_->bindMaterials();
    study_.writeStartupReadouts();
}

void MainWindow::gainChange() { study_.gainChange(); }
void MainWindow::tauChange() { study_.tauChange(); }
void MainWindow::vitesseangulaireChange() { study_.vitesseangulaireChange(); }
void MainWindow::gain2Change() { study_.gain2Change(); }
void MainWindow::tau2Change() { study_.tau2Change(); }
void MainWindow::coefamorChange() { study_.coefamorChange(); }
void MainWindow::vitesseangulaire2Change() { study_.vitesseangulaire2Change(); }
void MainWindow::rotationsousmarinchange() { scene_->turnAssembly(rotationsousmarin->value()); }
void MainWindow::inclinaisononchange() { scene_->tiltLamp(inclinaisonlampe->value()); }

// A run that ends by an error leaves through inRun: it is not kept, and
// its aids stay off.
void MainWindow::tracerClick()
{
    firstOrderAids->runStarted();
    comparison_->runStarting(asserv::StudyOrder::first);
    inRun([this] { study_.tracerClick(); });
    firstOrderAids->runFinished(study_.g, study_.t, study_.j);
    comparison_->runSucceeded(asserv::StudyOrder::first);
}

void MainWindow::tracer2Click()
{
    secondOrderAids->runStarted();
    comparison_->runStarting(asserv::StudyOrder::second);
    inRun([this] { study_.tracer2Click(); });
    secondOrderAids->runFinished(study_.g2, study_.z2, study_.t2, study_.j2);
    comparison_->runSucceeded(asserv::StudyOrder::second);
}

void MainWindow::inRun(const std::function<void()>& run)
{
    runStarted();
    try {
        run();
    } catch (...) {
        runEnded();
        throw;
    }
    runEnded();
}

void MainWindow::runStarted()
{
    ++runDepth_;
    pacer_.start();
}

void MainWindow::runEnded()
{
    --runDepth_;
    if (runDepth_ == 0 && closePending_) {
        // The close asked during the run takes effect back in the main loop.
        closePending_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (runDepth_ > 0) {
        // A run completes its samples before the program ends.
        closePending_ = true;
        event->ignore();
        return;
    }
    closePending_ = false;
    closed_ = true;
    // The scene's OpenGL window goes now, with its container: once this
    // event is accepted Qt destroys the native windows, and an expose or a
    // repaint of the view still queued (its first frame is often still to
    // come) would then paint into a window and context that no longer
    // exist, which ends the program on a crash or keeps it from quitting.
    if (sceneView_) {
        QWidget* container = std::exchange(band, clearedView_.data());
        sceneView_ = nullptr;
        delete container;
    }
    event->accept();
}

void MainWindow::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        asserv::showErrorReport(QString::fromUtf8(e.what()), this);
    }
}

float MainWindow::sliderValue(asserv::SliderId id) const
{
    using asserv::SliderId;
    switch (id) {
    case SliderId::gain: return gain->value();
    case SliderId::tau: return tau->value();
    case SliderId::vitesseangulaire: return vitesseangulaire->value();
    case SliderId::gain2: return gain2->value();
    case SliderId::tau2: return tau2->value();
    case SliderId::coefamor: return coefamor->value();
    case SliderId::vitesseangulaire2: return vitesseangulaire2->value();
    }
    return 0;
}

void MainWindow::setReadoutText(asserv::ReadoutId id, const std::string& text)
{
    using asserv::ReadoutId;
    QLineEdit* edit = nullptr;
    switch (id) {
    case ReadoutId::valeurgain: edit = valeurgain; break;
    case ReadoutId::valeurtau: edit = valeurtau; break;
    case ReadoutId::valeurvitesseangulaire: edit = valeurvitesseangulaire; break;
    case ReadoutId::frequencefinale: edit = frequencefinale; break;
    case ReadoutId::valeurgain2: edit = valeurgain2; break;
    case ReadoutId::valeurtau2: edit = valeurtau2; break;
    case ReadoutId::valeurcoefamor: edit = valeurcoefamor; break;
    case ReadoutId::valeurvitesseangulaire2: edit = valeurvitesseangulaire2; break;
    case ReadoutId::valeuranglefinal: edit = valeuranglefinal; break;
    }
    if (!edit) return;
    edit->setText(QString::fromStdString(text));
    edit->setCursorPosition(0); // a long text shows its beginning
}

void MainWindow::setButtonVisible(asserv::ButtonId id, bool visible)
{
    (id == asserv::ButtonId::tracer ? tracer : tracer2)->setVisible(visible);
}

asserv::ResponseChart* MainWindow::chartOf(asserv::StudyOrder study) const
{
    return study == asserv::StudyOrder::first ? firstOrderChart : secondOrderChart;
}

static asserv::ResponseChart::Row rowOf(asserv::SeriesRole role)
{
    return role == asserv::SeriesRole::setpoint ? asserv::ResponseChart::Row::Setpoint
                                                : asserv::ResponseChart::Row::Response;
}

void MainWindow::seriesClear(asserv::StudyOrder study, asserv::SeriesRole role) { chartOf(study)->clear(rowOf(role)); }

void MainWindow::seriesActivate(asserv::StudyOrder study, asserv::SeriesRole role)
{
    chartOf(study)->setActive(rowOf(role), true);
}

void MainWindow::seriesAddXY(asserv::StudyOrder study, asserv::SeriesRole role, double x, double y)
{
    chartOf(study)->addXY(rowOf(role), x, y);
}

void MainWindow::setAnimationEnabled(asserv::Animation a, bool enabled)
{
    switch (a) {
    case asserv::Animation::propeller: scene_->setPropellerTurning(enabled); break;
    case asserv::Animation::fishCrossing: scene_->setFishCrossing(enabled); break;
    }
}

void MainWindow::setAnimationPeriod(asserv::Animation a, float seconds)
{
    switch (a) {
    case asserv::Animation::propeller: scene_->setPropellerPeriod(seconds); break;
    case asserv::Animation::fishCrossing: scene_->setFishCrossingPeriod(seconds); break;
    }
}

void MainWindow::setLampSupportAngle(float degrees) { scene_->swivelLampSupport(degrees); }

// The pause tops up each sample's period to 30 ms (see SamplePacer).
void MainWindow::pauseBetweenSamples() { pacer_.pause(); }

void MainWindow::processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
