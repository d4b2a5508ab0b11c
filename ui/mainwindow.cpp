// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow.h"

#include "assets/assets.h"
#include "core/controls.h"
#include "core/version.h"
#include "scene/glprobe.h"
#include "scene/keptframe.h"
#include "scene/palette.h"
#include "scene/scene.h"
#include "scene/sceneview.h"
#include "ui/accessibility.h"
#include "ui/exercise/exercisewindow.h"
#include "ui/analysis/analysisopener.h"
#include "ui/measure/measureopener.h"
#include "ui/chart/responsechart.h"
#include "ui/correction/correctionopener.h"
#include "ui/controltable.h"
#include "ui/errorreport.h"
#include "ui/floatslider.h"
#include "ui/language.h"
#include "ui/runcomparison.h"
#include "ui/studypage.h"
#include "ui/tabcontrol.h"
#include "ui/uitext.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QOpenGLWindow>
#include <QTimer>

#include <utility>

#include <exception>

namespace asserv {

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
// view, or the picture of the scene's first frame kept from an earlier
// start (scene/keptframe.h). Creating an OpenGL context costs hundreds of
// milliseconds with a software renderer, so the window first shows its
// layers and this band, and the scene's view replaces it right after that
// first frame.
class ClearedView : public QWidget {
public:
    // keptPicture: asked at the first paint for the picture to show (null:
    // none), given the device pixel ratio and the screen's depth.
    ClearedView(QWidget* parent, std::function<QImage(qreal, int)> keptPicture, std::function<void()> afterFirstPaint)
        : QWidget(parent), keptPicture_(std::move(keptPicture)), afterFirstPaint_(std::move(afterFirstPaint))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    bool showsPicture() const { return !picture_.isNull(); }
    // The band cleared again, on the screen at once.
    void withdrawPicture()
    {
        if (picture_.isNull()) return;
        picture_ = QImage();
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (keptPicture_) picture_ = std::exchange(keptPicture_, nullptr)(devicePixelRatioF(), screen()->depth());
        QPainter painter(this);
        if (!picture_.isNull())
            painter.drawImage(QPoint(0, 0), picture_);
        else
            painter.fillRect(rect(), scene::kClearColour);
        if (afterFirstPaint_) {
            QTimer::singleShot(0, this, std::exchange(afterFirstPaint_, nullptr));
        }
    }

private:
    std::function<QImage(qreal, int)> keptPicture_;
    std::function<void()> afterFirstPaint_;
    QImage picture_;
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

} // namespace

MainWindow::MainWindow(const std::string& decimalSeparator, QWidget* parent)
    : QWidget(parent), study_(*this, decimalSeparator)
{
    setObjectName("Form2");
    setWindowTitle(tr("Etude asservissement (réalisé par Tornavel)"));
    // A captioned window with only a close button, which the user cannot
    // resize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/asservissement-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    scene_ = std::make_unique<scene::Scene>();
    // Framed from the start: until its view is up, the scene reports only
    // the changes the band would show, which end its rest.
    scene_->setFraming(QSize(kClientWidth, kClientHeight), bandRect());
    keptFramePath_ = scene::keptFramePath();
    band_ = new ClearedView(
        this, [this](qreal dpr, int depth) { return keptFramePicture(dpr, depth); }, [this] { buildSceneView(); });
    clearedView_ = band_;
    band_->setObjectName("band");
    band_->setGeometry(bandRect());
    buildLayers();
    buildPresentationPage();
    for (StudyOrder order : {StudyOrder::first, StudyOrder::second}) {
        auto* studyPage = new StudyPage(order, study_, decimalSeparator, pageTabs_);
        studyPage->setRunWrapper([this](const std::function<void()>& run) { inRun(run); });
        pageTabs_->addPage(studyPage, order == StudyOrder::first ? tr("système premier ordre")
                                                                  : tr("système second ordre"),
                           order == StudyOrder::first ? 139 : 136);
        pages_[order == StudyOrder::first ? 0 : 1] = studyPage;
    }
    buildSceneBar();
    comparison_ = new RunComparison(*pages_[0], *pages_[1], this);
    setTabOrder();
    // The exercise and analysis windows write numbers as the pages do.
    const QChar decimalPoint = QString::fromStdString(decimalSeparator).front();
    // "Exercice…", the first of the pages' window buttons: the study's
    // exercise window, opened or raised.
    for (StudyPage* studyPage : pages_) {
        const StudyOrder order = studyPage->order();
        QPushButton* exercise = studyPage->addWindowButton(tr("Exercice…"));
        exercise->setObjectName(order == StudyOrder::first ? QStringLiteral("boutonexercice")
                                                           : QStringLiteral("boutonexercice2"));
        exercise->setAccessibleName(order == StudyOrder::first ? tr("Exercice du premier ordre")
                                                               : tr("Exercice du second ordre"));
        exercise->setAccessibleDescription(tr("Ouvre une fenêtre d'exercice : lire sur une courbe les "
                                              "valeurs caractéristiques et les faire vérifier."));
        connect(exercise, &QPushButton::clicked, this, [this, order, decimalPoint] { asserv::showExerciseWindow(this, order, decimalPoint); });
    }

    // The sliders stand at their start-up positions; the study parameters are
    // brought in line with them without writing any read-out.
    study_.applyStartupState();
    oncreateform();
    // From here on a change seen in the band means the scene is no longer
    // the one drawn at rest: a kept picture of it must not stand for it.
    connect(scene_.get(), &scene::Scene::changed, this, [this] {
        if (!std::exchange(sceneAtRest_, false)) return;
        if (auto* cleared = static_cast<ClearedView*>(clearedView_.data())) cleared->withdrawPicture();
    });
    bindHandlers();
    for (StudyPage* studyPage : pages_) makeAccessible(*studyPage);
    // "Analyse…": the study's analysis window, built at the first click.
    for (StudyPage* studyPage : pages_) {
        QPushButton* button = studyPage->addWindowButton(tr("Analyse…"));
        const bool first = studyPage->order() == StudyOrder::first;
        button->setObjectName(first ? QStringLiteral("boutonanalyse") : QStringLiteral("boutonanalyse2"));
        button->setAccessibleName(first ? tr("Analyse du système premier ordre")
                                        : tr("Analyse du système second ordre"));
        button->setAccessibleDescription(
            tr("Ouvre la fenêtre d'analyse : pôles, diagramme de Bode et %1, qui suivent les curseurs")
                .arg(first ? tr("réponse réduite") : tr("abaques")));
        auto* opener = new asserv::AnalysisOpener(button, studyPage->study(), studyPage->order(), this, decimalPoint);
        connect(studyPage, &StudyPage::parametersChanged, opener, &asserv::AnalysisOpener::parametersChanged);
    }
    // "Correction…": a corrector in front of the study's system, its window
    // built at the first click.
    for (StudyPage* studyPage : pages_) {
        QPushButton* button = studyPage->addWindowButton(tr("Correction…"));
        const bool first = studyPage->order() == StudyOrder::first;
        button->setObjectName(first ? QStringLiteral("boutoncorrection") : QStringLiteral("boutoncorrection2"));
        button->setAccessibleName(first ? tr("Correction du système premier ordre")
                                        : tr("Correction du système second ordre"));
        button->setAccessibleDescription(
            tr("Ouvre la fenêtre de correction : un correcteur P, PI, à avance de phase ou PID devant le système, "
               "avec les lieux de Bode, de Black et de Nyquist, les marges, la réponse en boucle fermée et le "
               "réglage guidé"));
        auto* opener = new asserv::CorrectionOpener(button, studyPage->study(), studyPage->order(), this, decimalPoint);
        correctionOpeners_[first ? 0 : 1] = opener;
        connect(studyPage, &StudyPage::parametersChanged, opener, &asserv::CorrectionOpener::parametersChanged);
    }
    // "Mesure…": the study's measurement window, built at its first use (a
    // click, a file dropped on the window or named on the command line).
    for (StudyPage* studyPage : pages_) {
        QPushButton* button = studyPage->addWindowButton(tr("Mesure…"));
        const StudyOrder order = studyPage->order();
        const bool first = order == StudyOrder::first;
        button->setObjectName(first ? QStringLiteral("boutonmesure") : QStringLiteral("boutonmesure2"));
        button->setAccessibleName(first ? tr("Mesure sur le système premier ordre")
                                        : tr("Mesure sur le système second ordre"));
        button->setAccessibleDescription(
            first ? tr("Ouvre la fenêtre de mesure : identifier un enregistrement de réponse indicielle par un premier "
                       "ordre, un premier ordre avec retard, un Strejc ou un intégrateur")
                  : tr("Ouvre la fenêtre de mesure : identifier un enregistrement de réponse indicielle par un second "
                       "ordre"));
        auto* opener = new asserv::MeasureOpener(button, order, this, decimalPoint);
        // "Corriger ce modèle…": the study's correction window, the identified model as its process.
        opener->setCorrectionHandler([this, order](const loop::Process& process, const QString& description) {
            openCorrection(order, process, description);
        });
        measureOpeners_[first ? 0 : 1] = opener;
    }
    // A recording dropped on the window opens in the measurement window of
    // the page shown.
    setAcceptDrops(true);
    makeAccessible(WindowParts{pageTabs_, chainTabs_, firstOrderChainPicture_, secondOrderChainPicture_,
                               {sceneBarSliders_[0], sceneBarSliders_[1]}, decimalSeparator});

    pageTabs_->setCurrentIndex(0);
    chainTabs_->setCurrentIndex(1);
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
    // A kept picture drawn by another renderer goes before the view is
    // shown over it (on the screen at once: the view's window hides what
    // is painted beneath it).
    auto* cleared = static_cast<ClearedView*>(clearedView_.data());
    if (cleared && cleared->showsPicture() && keptFrame_.conditions.renderer != probe.renderer)
        cleared->withdrawPicture();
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
    // frame, then the container takes its place; that frame is kept for the
    // next start.
    band_ = container;
    connect(sceneView_, &QOpenGLWindow::frameSwapped, this, [this] {
        if (clearedView_) clearedView_->deleteLater();
        QTimer::singleShot(0, this, [this] { keepFirstFrame(); });
    }, Qt::SingleShotConnection);
}

QImage MainWindow::keptFramePicture(qreal dpr, int depth)
{
    if (!sceneAtRest_ || !scene::frameKeepable(bandRect(), dpr, depth)) return {};
    const QSize device = scene::devicePixels(bandRect().size(), dpr);
    frameConditions_ = scene::frameConditions(QStringLiteral(ASSERV_VERSION), device, dpr, depth);
    frameRatio_ = dpr;
    keptFrame_ = scene::readKeptFrame(keptFramePath_, frameConditions_, device);
    // An earlier window of this process has already asked OpenGL.
    if (const scene::GlProbe* probe = scene::openGlProbed(); probe && probe->renderer != keptFrame_.conditions.renderer)
        keptFrame_.picture = QImage();
    keptFrame_.picture.setDevicePixelRatio(dpr);
    return keptFrame_.picture;
}

void MainWindow::keepFirstFrame()
{
    // What was read at start is needed no more after this.
    const scene::KeptFrame shown = std::exchange(keptFrame_, {});
    const scene::GlProbe* probe = scene::openGlProbed();
    if (!sceneAtRest_ || !sceneView_ || frameConditions_.display.isEmpty() || !probe) return;
    // The conditions were taken at the band's first paint, at its ratio.
    QImage live = sceneView_->bandPicture();
    if (live.isNull() || live.devicePixelRatio() != frameRatio_
        || live.size() != scene::devicePixels(bandRect().size(), frameRatio_))
        return;
    // The picture shown at start was this very frame: nothing to write.
    if (shown.conditions.renderer == probe->renderer && shown.picture == live) return;
    scene::KeptFrame frame{live, frameConditions_};
    frame.conditions.files = scene::loadedFiles();
    frame.conditions.renderer = probe->renderer;
    QString error;
    if (!scene::writeKeptFrame(keptFramePath_, frame, &error))
        qWarning("Image de la scène non gardée pour le prochain démarrage, %s", qPrintable(error));
}

void MainWindow::showSceneUnavailable(SceneUnavailable::Cause cause, const QString& reason)
{
    if (sceneUnavailable_) return;
    qWarning("Vue 3D indisponible, OpenGL : %s", qPrintable(reason));
    sceneUnavailable_ = new SceneUnavailable(cause, this);
    sceneUnavailable_->setPalette(topLayer_->palette());
    sceneUnavailable_->setGeometry(bandRect());
    sceneUnavailable_->show();
    // Whatever stood in the band goes: the cleared view, and the scene's
    // view with its container (deleted later: it may be painting now).
    for (QWidget* old : {std::exchange(band_, sceneUnavailable_), clearedView_.data()})
        if (old) {
            old->hide();
            old->deleteLater();
        }
    sceneView_ = nullptr;
}

void MainWindow::buildLayers()
{
    topLayer_ = makeLayer(this, "Layer3D1", QRect(0, 0, kClientWidth, kTopLayerHeight));
    sceneBar_ = makeLayer(this, "Layer3D2", QRect(0, kClientHeight - kBottomLayerHeight, kClientWidth, kBottomLayerHeight));
    pageTabs_ = new TabControl(topLayer_);
    pageTabs_->setObjectName("TabControl1");
    pageTabs_->setGeometry(0, 0, kClientWidth, 600); // cut off at the layer's bottom edge
    pageTabs_->addPage(tr("présentation"), 86, "presentation");
}

void MainWindow::buildPresentationPage()
{
    chainTabs_ = new TabControl(pageTabs_->page(0));
    chainTabs_->setObjectName("TabControl2");
    chainTabs_->setGeometry(0, 0, kClientWidth, 576);
    QWidget* firstOrderChainPage = chainTabs_->addPage(tr("Premier ordre"), 93, "TabItem1");
    QWidget* secondOrderChainPage = chainTabs_->addPage(tr("Second ordre"), 91, "TabItem2");
    const auto picture = [](QWidget* page, const char* name, std::string_view resource) {
        // The pictures' texts in the program's language.
        QString path = QString::fromLatin1(resource.data(), qsizetype(resource.size()));
        if (QString translated = QString(path).insert(path.lastIndexOf(QLatin1Char('.')),
                                                      QLatin1Char('_') + currentLanguage());
            currentLanguage() != QLatin1String(kSourceLanguage) && QFile::exists(translated))
            path = translated;
        auto* image = new Picture(path, page);
        image->setObjectName(name);
        image->setGeometry(0, 0, 874, 280);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return image;
    };
    firstOrderChainPicture_ = picture(firstOrderChainPage, "Image1", assets::kFirstOrderPicture);
    secondOrderChainPicture_ = picture(secondOrderChainPage, "Image2", assets::kSecondOrderPicture);
}

void MainWindow::buildSceneBar()
{
    std::size_t n = 0;
    for (const ControlRow& row : sceneBarRows()) {
        QWidget* control = buildControl(row, sceneBar_);
        if (row.slider) sceneBarSliders_.at(n++) = static_cast<FloatSlider*>(control);
    }
}

void MainWindow::setTabOrder()
{
    QList<QWidget*> chain{pageTabs_->tabBar(), chainTabs_->tabBar()};
    for (StudyPage* studyPage : pages_) chain << studyPage->focusChain();
    for (FloatSlider* slider : sceneBarSliders_) chain << slider;
    for (StudyPage* studyPage : pages_) chain << studyPage->addedFocusChain();
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::bindHandlers()
{
    const auto bind = [this](FloatSlider* slider, void (MainWindow::*handler)()) {
        connect(slider, &FloatSlider::changed, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(sceneBarSlider(SliderId::rotationsousmarin), &MainWindow::rotationsousmarinchange);
    bind(sceneBarSlider(SliderId::inclinaisonlampe), &MainWindow::inclinaisononchange);
}

QStringList MainWindow::layoutLines() const
{
    QStringList lines;
    const auto line = [this, &lines](const QString& name, const QWidget* widget, QRect rect) {
        rect.moveTopLeft(widget->mapTo(this, rect.topLeft()));
        lines << QStringLiteral("%1,%2,%3,%4,%5").arg(name).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    for (const QWidget* widget : findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        line(name, widget, widget->rect());
    }
    // The tabs of each strip: TabControl1.0 is the presentation's tab.
    for (const TabControl* tabs : {pageTabs_, chainTabs_})
        for (int i = 0; i < tabs->tabBar()->count(); ++i)
            line(QStringLiteral("%1.%2").arg(tabs->objectName()).arg(i), tabs->tabBar(), tabs->tabBar()->tabRect(i));
    return lines;
}

StudyPage* MainWindow::page(StudyOrder study) const { return pages_[study == StudyOrder::first ? 0 : 1]; }

void MainWindow::openCorrection(StudyOrder order, const loop::Process& process, const QString& description)
{
    CorrectionOpener* opener = correctionOpeners_[order == StudyOrder::first ? 0 : 1];
    opener->open();
    opener->window()->useIdentifiedProcess(process, description);
}

void MainWindow::showPage(int index) { pageTabs_->setCurrentIndex(index); }

MeasureOpener* MainWindow::measureOpener(StudyOrder order) const
{
    return measureOpeners_[order == StudyOrder::first ? 0 : 1];
}

StudyOrder MainWindow::shownStudy() const
{
    return pageTabs_->currentIndex() == 2 ? StudyOrder::second : StudyOrder::first;
}

bool MainWindow::openRecording(const QString& path)
{
    return measureOpener(shownStudy())->openFile(path);
}

namespace {
// The local file a drag carries, if any.
QString draggedFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}
} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!draggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!draggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString file = draggedFile(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    // Once the drop is over: the window opens over a finished drag.
    QTimer::singleShot(0, this, [this, file] { openRecording(file); });
}

FloatSlider* MainWindow::sceneBarSlider(SliderId id) const
{
    for (FloatSlider* slider : sceneBarSliders_)
        if (slider->objectName() == QLatin1String(sliderControl(id).name.data(), qsizetype(sliderControl(id).name.size())))
            return slider;
    return nullptr;
}

void MainWindow::oncreateform()
{
    scene_->bindMaterials();
    study_.writeStartupReadouts();
}

void MainWindow::rotationsousmarinchange()
{
    scene_->turnAssembly(sceneBarSlider(SliderId::rotationsousmarin)->value());
}
void MainWindow::inclinaisononchange() { scene_->tiltLamp(sceneBarSlider(SliderId::inclinaisonlampe)->value()); }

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
        QWidget* container = std::exchange(band_, clearedView_.data());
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
        showErrorReport(coreMessage(e.what()), this);
    }
}

float MainWindow::sliderValue(SliderId id) const
{
    if (FloatSlider* slider = sceneBarSlider(id)) return slider->value();
    for (StudyPage* studyPage : pages_)
        if (FloatSlider* slider = studyPage->slider(id)) return slider->value();
    return 0;
}

void MainWindow::setReadoutText(ReadoutId id, const std::string& text)
{
    for (StudyPage* studyPage : pages_)
        if (studyPage->readout(id)) studyPage->setReadoutText(id, readoutQString(text));
}

void MainWindow::setButtonVisible(ButtonId id, bool visible)
{
    page(id == ButtonId::tracer ? StudyOrder::first : StudyOrder::second)->setStartButtonVisible(visible);
}

ResponseChart* MainWindow::chartOf(StudyOrder study) const { return page(study)->chart(); }

static ResponseChart::Row rowOf(SeriesRole role)
{
    return role == SeriesRole::setpoint ? ResponseChart::Row::Setpoint
                                                : ResponseChart::Row::Response;
}

void MainWindow::seriesClear(StudyOrder study, SeriesRole role) { chartOf(study)->clear(rowOf(role)); }

void MainWindow::seriesActivate(StudyOrder study, SeriesRole role)
{
    chartOf(study)->setActive(rowOf(role), true);
}

void MainWindow::seriesAddXY(StudyOrder study, SeriesRole role, double x, double y)
{
    chartOf(study)->addXY(rowOf(role), x, y);
}

void MainWindow::setAnimationEnabled(Animation a, bool enabled)
{
    switch (a) {
    case Animation::propeller: scene_->setPropellerTurning(enabled); break;
    case Animation::fishCrossing: scene_->setFishCrossing(enabled); break;
    }
}

void MainWindow::setAnimationPeriod(Animation a, float seconds)
{
    switch (a) {
    case Animation::propeller: scene_->setPropellerPeriod(seconds); break;
    case Animation::fishCrossing: scene_->setFishCrossingPeriod(seconds); break;
    }
}

void MainWindow::setLampSupportAngle(float degrees) { scene_->swivelLampSupport(degrees); }

// The pause tops up each sample's period to 30 ms (see SamplePacer).
void MainWindow::pauseBetweenSamples() { pacer_.pause(); }

void MainWindow::processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

} // namespace asserv
