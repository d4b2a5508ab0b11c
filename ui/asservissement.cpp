/*
 * Builds the fixed-size window in code and connects its controls to the study core and the 3D
 * scene. The constructor creates the layers first, then the pages inside them, and connects the
 * handlers last. A slider or button signal then passes through guarded into a short forwarding
 * handler, which calls study_ or scene_. The study works back on the window through the
 * StudyWindow overrides near the end, which turn its ids into widgets, chart rows or scene calls.
 * runDepth_ and closePending_ tie the start buttons to closeEvent, so that a close asked during a
 * run waits for its end.
 */
#include "ui/asservissement.h"

#include "core/slidervalue.h"
#include "scene/palette.h"
#include "scene/scene.h"
#include "scene/sceneview.h"
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/startbutton.h"
#include "ui/tabcontrol.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTabBar>
#include <QOpenGLWindow>
#include <QThread>
#include <QTimer>

#include <utility>

#include <exception>

// Set by the first window constructed while it is null, and cleared by that same window's
// destructor; a further instance leaves it alone.
TForm2* Form2 = nullptr;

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
    // A child widget does not fill its own background by default, so without this the palette
    // colour set above would not be painted.
    layer->setAutoFillBackground(true);
    return layer;
}

// What the band shows until the scene's OpenGL view is up: the cleared 3D
// view. Creating an OpenGL context costs hundreds of milliseconds with a
// software renderer, so the window first shows its layers and this band,
// and the scene's view replaces it right after that first frame.
class ClearedView : public QWidget {
public:
    // The callback runs at most once, however often the widget is repainted, and may be empty, in
    // which case the widget only paints its colour.
    ClearedView(QWidget* parent, std::function<void()> afterFirstPaint)
        : QWidget(parent), afterFirstPaint_(std::move(afterFirstPaint))
    {
        // paintEvent covers the whole rectangle, so Qt can skip erasing the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The painter is a temporary that ends with this statement, so painting is finished before
        // anything below is scheduled.
        QPainter(this).fillRect(rect(), scene::kClearColour);
        if (afterFirstPaint_) {
            // The zero timer runs the callback once control is back in the event loop, because
            // building the view and replacing this widget must not happen inside its own paint
            // event. The exchange empties the member, so a second paint schedules nothing, and
            // passing this as context drops the call if the widget is destroyed first.
            QTimer::singleShot(0, this, std::exchange(afterFirstPaint_, nullptr));
        }
    }

private:
    std::function<void()> afterFirstPaint_;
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
    // The name is both the key of the slider's setting and the object name. The lookup result is
    // dereferenced, so the name must be one that sliderSetting knows; renaming a slider here means
    // renaming its setting too.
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

// The study is handed this window while the control pointers are still null. The study calls in
// the body therefore come after the build steps that fill them.
TForm2::TForm2(const std::string& decimalSeparator, QWidget* parent)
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

    // Must exist before oncreateform binds the materials and before the placeholder's callback
    // builds a view on it.
    scene_ = std::make_unique<scene::Scene>();
    band = new ClearedView(this, [this] { buildSceneView(); });
    band->setObjectName("band");
    band->setGeometry(bandRect());
    // The order matters: buildLayers creates the pages and the bottom layer that the next four
    // builders use as parents, and setTabOrders needs every control in its chain to exist.
    buildLayers();
    buildPresentationPage();
    buildFirstOrderPage();
    buildSecondOrderPage();
    buildSceneBar();
    setTabOrders();

    // The sliders stand at their stored positions; the study parameters are
    // brought in line with them without writing any read-out.
    study_.applyStartupState();
    oncreateform();
    // Connected only now, so a change signal raised while the controls are built or initialised
    // reaches no handler.
    bindHandlers();

    TabControl1->setCurrentIndex(0);
    TabControl2->setCurrentIndex(1);
    if (!Form2) Form2 = this;
}

TForm2::~TForm2()
{
    if (Form2 == this) Form2 = nullptr;
}

QRect TForm2::bandRect()
{
    // With the header's sizes the band starts at y = 380 and is 690 - 380 - 54 = 256 high. It ends
    // at 636, exactly where the bottom layer begins, so the three areas meet without overlapping.
    return {0, kTopLayerHeight, kClientWidth, kClientHeight - kTopLayerHeight - kBottomLayerHeight};
}

void TForm2::buildSceneView()
{
    // Makes a repeated call harmless. It also means that band still points to the placeholder
    // below, since it is reassigned only here.
    if (sceneView_) return;
    sceneView_ = new scene::SceneView(*scene_, QSize(kClientWidth, kClientHeight), bandRect());
    // The container becomes a child of this window and takes ownership of the OpenGL window.
    QWidget* container = QWidget::createWindowContainer(sceneView_, this);
    container->setObjectName("sceneContainer");
    container->setGeometry(bandRect());
    // Keeps keyboard focus on the controls of the tab chain.
    container->setFocusPolicy(Qt::NoFocus);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    container->show();
    // The cleared band stays beneath until the view has shown its first
    // frame, then the container takes its place.
    QWidget* cleared = band;
    band = container;
    // frameSwapped fires after each frame, hence the single-shot connection. The lambda keeps its
    // own pointer to the placeholder because band already names the container.
    connect(sceneView_, &QOpenGLWindow::frameSwapped, cleared, [cleared] { cleared->deleteLater(); },
            Qt::SingleShotConnection);
}

void TForm2::buildLayers()
{
    Layer3D1 = makeLayer(this, "Layer3D1", QRect(0, 0, kClientWidth, kTopLayerHeight));
    Layer3D2 = makeLayer(this, "Layer3D2", QRect(0, kClientHeight - kBottomLayerHeight, kClientWidth, kBottomLayerHeight));
    TabControl1 = new TabControl(Layer3D1);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setGeometry(0, 0, kClientWidth, 600); // cut off at the layer's bottom edge
    presentation = TabControl1->addPage(QStringLiteral("présentation"), 86, "presentation");
    systeme1ordre = TabControl1->addPage(QStringLiteral("système premier ordre"), 139, "systeme1ordre");
    systeme2ordre = TabControl1->addPage(QStringLiteral("système second ordre"), 136, "systeme2ordre");
}

void TForm2::buildPresentationPage()
{
    TabControl2 = new TabControl(presentation);
    TabControl2->setObjectName("TabControl2");
    TabControl2->setGeometry(0, 0, kClientWidth, 576);
    TabItem1 = TabControl2->addPage(QStringLiteral("Premier ordre"), 93, "TabItem1");
    TabItem2 = TabControl2->addPage(QStringLiteral("Second ordre"), 91, "TabItem2");
    const auto picture = [](QWidget* page, const char* name, const QString& resource) {
        auto* image = new QLabel(page);
        image->setObjectName(name);
        image->setGeometry(0, 0, 874, 280);
        image->setPixmap(QPixmap(resource)); // 874 × 280: drawn pixel for pixel
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return image;
    };
    Image1 = picture(TabItem1, "Image1", QStringLiteral(":/pictures/image1.png"));
    Image2 = picture(TabItem2, "Image2", QStringLiteral(":/pictures/image2.png"));
}

void TForm2::buildFirstOrderPage()
{
    QWidget* page = systeme1ordre;
    GroupBox1 = makeGroupBox(page, "GroupBox1", QRect(496, 56, 305, 177));
    // Positions are relative to the group box: this slider at (85, 57) in a box at (496, 56)
    // appears at (581, 113) on the page. Moving the box moves its contents with it.
    gain = makeSlider(GroupBox1, "gain", QRect(85, 57, 100, 20));
    tau = makeSlider(GroupBox1, "tau", QRect(85, 121, 100, 20));
    // These initial texts stay on screen through start-up, because the start-up state is applied
    // without writing them. The final-value boxes are created empty and filled from oncreateform.
    valeurtau = makeReadout(GroupBox1, "valeurtau", "1", QRect(197, 120, 52, 22));
    valeurgain = makeReadout(GroupBox1, "valeurgain", "0", QRect(197, 56, 52, 22));
    // This label spans x = 40 to 160 and so covers the left part of the gain slider, which starts
    // at 85. Being created later it lies on top, and the slider can still be grabbed there only
    // because labels let the mouse through.
    Label1 = makeLabel(GroupBox1, "Label1", "Gain", QRect(40, 55, 120, 25));
    Label2 = makeLabel(GroupBox1, "Label2", "Taux", QRect(40, 119, 81, 25));
    Chart1 = makeChart(page, "Chart1", QStringLiteral("Vitesse angulaire"), QRect(24, 56, 449, 200));
    vitesseangulaire = makeSlider(page, "vitesseangulaire", QRect(424, 17, 169, 20));
    tracer = makeStartButton(page, "tracer", QRect(200, 272, 105, 33));
    valeurvitesseangulaire = makeReadout(page, "valeurvitesseangulaire", "0", QRect(608, 16, 100, 22));
    Label5 = makeLabel(page, "Label5", QStringLiteral("Consigne fréquence de rotation hélice (tr/mn)"),
                       QRect(24, 15, 369, 25), true);
    frequencefinale = makeReadout(page, "frequencefinale", QString(), QRect(672, 248, 100, 22));
    Label7 = makeLabel(page, "Label7", QStringLiteral("Fréquence finale"), QRect(496, 247, 137, 25), true);
}

void TForm2::buildSecondOrderPage()
{
    QWidget* page = systeme2ordre;
    Chart2 = makeChart(page, "Chart2", QStringLiteral("position angulaire"), QRect(40, 48, 449, 200));
    GroupBox2 = makeGroupBox(page, "GroupBox2", QRect(528, 56, 273, 233));
    gain2 = makeSlider(GroupBox2, "gain2", QRect(85, 57, 100, 20));
    tau2 = makeSlider(GroupBox2, "tau2", QRect(85, 121, 100, 20));
    valeurtau2 = makeReadout(GroupBox2, "valeurtau2", "1", QRect(197, 120, 52, 22));
    valeurgain2 = makeReadout(GroupBox2, "valeurgain2", "0", QRect(197, 56, 52, 22));
    gaintext = makeLabel(GroupBox2, "gaintext", "Gain", QRect(40, 55, 120, 25));
    tautext = makeLabel(GroupBox2, "tautext", "Taux", QRect(40, 119, 81, 25));
    coefamor = makeSlider(GroupBox2, "coefamor", QRect(56, 193, 97, 20));
    valeurcoefamor = makeReadout(GroupBox2, "valeurcoefamor", "0,1", QRect(168, 192, 65, 22));
    Label3 = makeLabel(GroupBox2, "Label3", QStringLiteral("Coef d'amortissement"), QRect(32, 160, 193, 25), true);
    tracer2 = makeStartButton(page, "tracer2", QRect(216, 256, 113, 33));
    valeurvitesseangulaire2 = makeReadout(page, "valeurvitesseangulaire2", "0", QRect(544, 8, 100, 22));
    vitesseangulaire2 = makeSlider(page, "vitesseangulaire2", QRect(336, 9, 169, 20));
    Label4 = makeLabel(page, "Label4", QStringLiteral("Consigne angle lampe (degrès)"), QRect(16, 7, 313, 25), true);
    valeuranglefinal = makeReadout(page, "valeuranglefinal", QString(), QRect(688, 296, 100, 22));
    Label10 = makeLabel(page, "Label10", QStringLiteral("Angle final"), QRect(512, 295, 137, 25), true);
}

void TForm2::buildSceneBar()
{
    rotationsousmarin = makeSlider(Layer3D2, "rotationsousmarin", QRect(200, 18, 161, 20));
    // Reaches from x = 32 to 289, over the slider that starts at 200, and lies above it. Label9
    // also overlaps its slider but is created before it, so there the slider is on top.
    Label8 = makeLabel(Layer3D2, "Label8", QStringLiteral("Rotation sous marin"), QRect(32, 16, 257, 25));
    Label9 = makeLabel(Layer3D2, "Label9", QStringLiteral("Inclinaison lampe "), QRect(488, 16, 257, 25));
    inclinaisonlampe = makeSlider(Layer3D2, "inclinaisonlampe", QRect(656, 18, 161, 20));
}

void TForm2::setTabOrders()
{
    // Each setTabOrder call places the second widget right after the first, so the pairs have to
    // be set from front to back for the whole list to hold. Controls on a page that is not showing
    // are skipped by Qt when the user tabs.
    const auto chain = [](const QList<QWidget*>& widgets) {
        QWidget* previous = nullptr;
        for (QWidget* w : widgets) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    };
    chain(QList<QWidget*>{TabControl1->tabBar(), TabControl2->tabBar(),
           gain, tau, valeurtau, valeurgain, vitesseangulaire, tracer, valeurvitesseangulaire, frequencefinale,
           gain2, tau2, valeurtau2, valeurgain2, coefamor, valeurcoefamor, tracer2, valeurvitesseangulaire2,
           vitesseangulaire2, valeuranglefinal, rotationsousmarin, inclinaisonlampe});
}

void TForm2::bindHandlers()
{
    // Wraps each slider handler in guarded, because an exception must not leave a slot and travel
    // through Qt's event loop. With this as context, the connection ends with the window.
    const auto bind = [this](FloatSlider* slider, void (TForm2::*handler)()) {
        connect(slider, &FloatSlider::changed, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(gain, &TForm2::gainChange);
    bind(tau, &TForm2::tauChange);
    bind(vitesseangulaire, &TForm2::vitesseangulaireChange);
    bind(gain2, &TForm2::gain2Change);
    bind(tau2, &TForm2::tau2Change);
    bind(coefamor, &TForm2::coefamorChange);
    bind(vitesseangulaire2, &TForm2::vitesseangulaire2Change);
    bind(rotationsousmarin, &TForm2::rotationsousmarinchange);
    bind(inclinaisonlampe, &TForm2::inclinaisononchange);
    connect(tracer, &QPushButton::clicked, this, [this] { guarded([this] { tracerClick(); }); });
    connect(tracer2, &QPushButton::clicked, this, [this] { guarded([this] { tracer2Click(); }); });
}

void TForm2::oncreateform()
{
    scene_->bindMaterials();
    study_.writeStartupReadouts();
}

void TForm2::gainChange() { study_.gainChange(); }
void TForm2::tauChange() { study_.tauChange(); }
void TForm2::vitesseangulaireChange() { study_.vitesseangulaireChange(); }
void TForm2::gain2Change() { study_.gain2Change(); }
void TForm2::tau2Change() { study_.tau2Change(); }
void TForm2::coefamorChange() { study_.coefamorChange(); }
void TForm2::vitesseangulaire2Change() { study_.vitesseangulaire2Change(); }
// This handler and the next bypass the study: they read their slider here and pass the value to
// the scene, which is why sliderValue has no case for these two sliders.
void TForm2::rotationsousmarinchange() { scene_->turnAssembly(rotationsousmarin->value()); }
void TForm2::inclinaisononchange() { scene_->tiltLamp(inclinaisonlampe->value()); }

void TForm2::tracerClick() { inRun([this] { study_.tracerClick(); }); }
void TForm2::tracer2Click() { inRun([this] { study_.tracer2Click(); }); }

// Keeps the count balanced when the run throws; otherwise runDepth_ would stay above zero and the
// window could no longer be closed. The exception is passed on so that guarded can report it.
void TForm2::inRun(const std::function<void()>& run)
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

// A depth rather than a flag, since one run can start inside another while events are processed.
// For example, tracer raises it to 1 and tracer2 to 2; the inner end brings it back to 1 and a
// pending close still waits, and the outer end reaches 0 and releases it.
void TForm2::runStarted() { ++runDepth_; }

void TForm2::runEnded()
{
    --runDepth_;
    if (runDepth_ == 0 && closePending_) {
        // The close asked during the run takes effect back in the main loop.
        closePending_ = false;
        // Queued because this code still runs inside the button's click handler. If another run
        // starts before the queued close arrives, closeEvent postpones it again.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // A close request can arrive in mid-run because processPendingEvents delivers it. Several
    // requests only set the same flag, so a single close follows.
    if (runDepth_ > 0) {
        // A run completes its samples before the program ends.
        closePending_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

// Catches only exceptions derived from std::exception, so handlers should throw such types to get
// a report. The text of what() is read as UTF-8.
void TForm2::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showErrorReport(QString::fromUtf8(e.what()), this);
    }
}

QString TForm2::errorReportText(const QString& message)
{
    // The test compares character codes, not punctuation: a message ending in "e" or "?" gets a
    // final ".", while one ending in "!" or ")" is left as it is, since both are coded below ".".
    // The empty check must come first because back() needs at least one character.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void TForm2::showErrorReport(const QString& message, QWidget* parent)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Erreur"), errorReportText(message), QMessageBox::Ok, parent);
    box.setObjectName("errorReport");
    // Blocks the caller until the box is dismissed, but runs its own event loop, so timers and
    // repaints go on meanwhile.
    box.exec();
}

float TForm2::sliderValue(asserv::SliderId id) const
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
    // Reached only by an id that none of the cases covers; it reads as zero.
    return 0;
}

void TForm2::setReadoutText(asserv::ReadoutId id, const std::string& text)
{
    using asserv::ReadoutId;
    // Stays null for an id without a case, and the text is then dropped.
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
    // setText leaves the cursor at the end, which would scroll a long text to its tail; the next
    // line undoes that.
    edit->setText(QString::fromStdString(text));
    edit->setCursorPosition(0); // a long text shows its beginning
}

void TForm2::setButtonVisible(asserv::ButtonId id, bool visible)
{
    (id == asserv::ButtonId::tracer ? tracer : tracer2)->setVisible(visible);
}

namespace {
// Where a study series is drawn: a chart owned by the window, and one of its rows.
struct SeriesPlace {
    asserv::ResponseChart* chart;
    asserv::ResponseChart::Row row;
};
} // namespace

// The numbering does not run in parallel on the two charts: Series1 is the response on Chart1, but
// LineSeries1 is the setpoint on Chart2. The series methods below all go through this mapping, so
// a change here affects clearing, activating and adding points alike.
static SeriesPlace placeOf(const TForm2& w, asserv::SeriesId id)
{
    using asserv::SeriesId;
    using Row = asserv::ResponseChart::Row;
    switch (id) {
    case SeriesId::Series1: return {w.Chart1, Row::Response};
    case SeriesId::Series2: return {w.Chart1, Row::Setpoint};
    case SeriesId::LineSeries1: return {w.Chart2, Row::Setpoint};
    case SeriesId::LineSeries2: return {w.Chart2, Row::Response};
    }
    // An id without a case falls back to the response row of Chart1.
    return {w.Chart1, Row::Response};
}

void TForm2::seriesClear(asserv::SeriesId id)
{
    const SeriesPlace p = placeOf(*this, id);
    p.chart->clear(p.row);
}

void TForm2::seriesActivate(asserv::SeriesId id)
{
    const SeriesPlace p = placeOf(*this, id);
    p.chart->setActive(p.row, true);
}

void TForm2::seriesAddXY(asserv::SeriesId id, double x, double y)
{
    const SeriesPlace p = placeOf(*this, id);
    p.chart->addXY(p.row, x, y);
}

void TForm2::setAnimationEnabled(asserv::AnimationId a, bool enabled)
{
    // An id other than these two is ignored, here and in setAnimationDuration.
    switch (a) {
    case asserv::AnimationId::animationhelice: scene_->setPropellerTurning(enabled); break;
    case asserv::AnimationId::animationpoisson2: scene_->setFishCrossing(enabled); break;
    }
}

void TForm2::setAnimationDuration(asserv::AnimationId a, float seconds)
{
    switch (a) {
    case asserv::AnimationId::animationhelice: scene_->setPropellerPeriod(seconds); break;
    case asserv::AnimationId::animationpoisson2: scene_->setFishCrossingPeriod(seconds); break;
    }
}

void TForm2::setLampSupportAngle(float degrees) { scene_->swivelLampSupport(degrees); }

// Puts the GUI thread itself to sleep, so nothing is repainted and no input is handled during the
// pause. A caller that repeats it has to call processPendingEvents in between to keep the window
// alive.
void TForm2::pause30ms() { QThread::msleep(30); }

// AllEvents includes user input, so slider moves, a click on the other start button or a close
// request can run their handlers inside this call, before the caller resumes. Code that calls it
// must expect control values to have changed on return.
void TForm2::processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
