// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/correctionwindow.h"

#include "ui/correction/frequencyviews.h"
#include "ui/correction/guidedtuning.h"
#include "ui/correction/logparameter.h"
#include "ui/correction/looptext.h"
#include "ui/correction/timeviews.h"
#include "ui/language.h"
#include "ui/plotkit/exportmenu.h"
#include "ui/plotkit/numbers.h"
#include "ui/tabpress.h"

#include "core/floaterror.h"
#include "core/study.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace asserv {

namespace {

// Joins a process, the page's or an identified one, with a corrector, and shows the resulting loop
// as text lines and tabbed views. Controls change the stored corrector or their own state, then
// ask scheduleRefresh() for a redraw; refreshNow() gathers everything into one loop, rewrites the
// lines, keeps the loop in shown_ and marks the tabs stale. bringUpToDate() then draws the current
// tab, and the others wait until they are selected. A hidden window does not redraw: showEvent()
// catches up with what changed meanwhile.
void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

// A tab's page: its view, which scrolls where the window is too short for
// its charts' smallest plots. It asks for little height, so that the lines
// above the tabs keep all of theirs and the tabs take the rest.
class ScrolledPage : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return QSize(QScrollArea::sizeHint().width(), 120); }
};

QScrollArea* scrolled(QWidget* page, QWidget* parent)
{
    auto* area = new ScrolledPage(parent);
    // The area takes ownership of the page, which is why the views can be created without a
    // parent.
    area->setWidget(page);
    // The page follows the area's size and scrolls only once it would get smaller than its
    // minimum. Without this it would keep its own size.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The area itself is no stop in the tab order; the controls inside it still are.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

} // namespace

// A wrapped text at most `lines` lines high, which scrolls beyond: the
// margins with every crossing of a delayed loop stay in their place.
class BoundedText : public QScrollArea {
public:
    BoundedText(QLabel* label, int lines, QWidget* parent) : QScrollArea(parent), label_(label), lines_(lines)
    {
        // The area becomes the label's parent and deletes it with itself, so label_ stays valid as
        // long as this object.
        setWidget(label);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        // The label wraps at the area's width, so there is nothing to scroll sideways.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The layout takes the height from sizeHint() exactly, neither stretching nor squeezing
        // it.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QSize sizeHint() const override
    {
        // The cap on the height. With a line spacing of 16, no margin and 3 lines it is 48: a text
        // wrapped on one line asks for 16, one on five lines would need 80 and gets 48 with a
        // scroll bar.
        const int most = lines_ * label_->fontMetrics().lineSpacing() + 2 * label_->margin();
        // Before the first layout the viewport may be very narrow, and a text wrapped at such a
        // width would ask for a huge height.
        const int width = std::max(viewport()->width(), 100);
        return QSize(QScrollArea::sizeHint().width(), std::min(label_->heightForWidth(width), most));
    }
    // The same height as the hint, so that a short window takes room from the tabs rather than
    // from this text.
    QSize minimumSizeHint() const override { return QSize(100, sizeHint().height()); }
    void setText(const QString& text)
    {
        // The same text comes back at many redraws; returning here spares a layout each time.
        if (label_->text() == text) return;
        label_->setText(text);
        updateGeometry(); // its height follows the text's lines
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest)); // and the text's own, scrolled
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // Only the width changes where the lines wrap. Answering changes of height too would ask
        // for a layout in reply to the layout's own work.
        if (event->size().width() != event->oldSize().width()) updateGeometry();
    }

private:
    QLabel* label_;
    int lines_;
};

// ---------------------------------------------------------------- CorrectionWindow

CorrectionWindow::CorrectionWindow(const Study& study, StudyOrder order, QWidget* parent, QChar decimalPoint)
    : QWidget(parent, Qt::Window), study_(study), order_(order)
{
    setShownDecimalPoint(decimalPoint);
    const bool first = order == StudyOrder::first;
    setObjectName(first ? "correctionFirstOrder" : "correctionSecondOrder");
    setWindowTitle(first ? translate("asserv::Correction", "Correction du système premier ordre") : translate("asserv::Correction", "Correction du système second ordre"));
    setAccessibleName(windowTitle());
    // Closing only hides the window, so the corrector and an identified process are still there at
    // the next open().
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(kDefaultWidth, kDefaultHeight);
    setMinimumSize(640, 520);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    // The process and its options.
    auto* processRow = new QHBoxLayout;
    processLine_ = new QLabel(this);
    processLine_->setObjectName("correctionProcess");
    processLine_->setWordWrap(true);
    QFont bold = processLine_->font();
    bold.setBold(true);
    processLine_->setFont(bold);
    processRow->addWidget(processLine_, 1);
    pageProcess_ = new QPushButton(translate("asserv::Correction", "Revenir au système de la page"), this);
    pageProcess_->setObjectName("correctionPageProcess");
    pageProcess_->setAccessibleDescription(translate("asserv::Correction", "Le procédé redevient le système de la page, qui suit ses curseurs."));
    // Shown only while an identified process replaces the page's, see useIdentifiedProcess().
    pageProcess_->hide();
    connect(pageProcess_, &QPushButton::clicked, this, &CorrectionWindow::usePageProcess);
    processRow->addWidget(pageProcess_);
    layout->addLayout(processRow);

    auto* options = new QHBoxLayout;
    integrator_ = new QCheckBox(translate("asserv::Correction", "Intégrateur 1/p dans le procédé (classe 1)"), this);
    integrator_->setObjectName("correctionIntegrator");
    integrator_->setAccessibleDescription(
        translate("asserv::Correction", "Multiplie le procédé par 1/p : l'angle du projecteur est l'intégrale de la vitesse de son moteur."));
    // toggled is also emitted when the code sets the box, hence the signal blockers where a
    // process is swapped.
    connect(integrator_, &QCheckBox::toggled, this, &CorrectionWindow::scheduleRefresh);
    options->addWidget(integrator_);
    options->addSpacing(16);
    auto* delayCaption = new QLabel(translate("asserv::Correction", "Retard pur T :"), this);
    delay_ = new QDoubleSpinBox(this);
    delay_->setObjectName("correctionDelay");
    delay_->setLocale(shownLocale());
    delay_->setRange(0, 20);
    delay_->setDecimals(3);
    delay_->setSingleStep(0.05);
    delay_->setSuffix(QStringLiteral(" s"));
    delay_->setAccessibleName(translate("asserv::Correction", "Retard pur T"));
    delay_->setAccessibleDescription(translate("asserv::Correction", "Multiplie le procédé par e^(−T p), en secondes ; 0 sans retard."));
    delayCaption->setBuddy(delay_);
    // The box shows three decimals, so its value is compared with the identified delay as the box
    // would write it. For a delay of 0.1234 s, a change that ends on 0.123 keeps the exact delay,
    // while 0.2 drops it. Once dropped, typing 0.123 again does not bring it back.
    connect(delay_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // The identified delay stays exact until the user sets another number.
        if (v != delay_->valueFromText(delay_->textFromValue(double(identifiedProcess_.delay))))
            identifiedDelayKept_ = false;
        scheduleRefresh();
    });
    options->addWidget(delayCaption);
    options->addWidget(delay_);
    options->addStretch(1);
    layout->addLayout(options);

    // The corrector.
    auto* correctorRow = new QHBoxLayout;
    auto* choiceCaption = new QLabel(translate("asserv::Correction", "Correcteur :"), this);
    correctorChoice_ = new QComboBox(this);
    correctorChoice_->setObjectName("correctionCorrector");
    correctorChoice_->setAccessibleName(translate("asserv::Correction", "Correcteur"));
    // Each entry carries its kind as data. correctorChosen() and setCorrector() go through that
    // data, so the order of the entries can change freely.
    for (loop::CorrectorKind kind : {loop::CorrectorKind::p, loop::CorrectorKind::pi, loop::CorrectorKind::lead,
                                     loop::CorrectorKind::pid})
        correctorChoice_->addItem(correctorChoiceName(kind), int(kind));
    choiceCaption->setBuddy(correctorChoice_);
    // Connected after the entries are added: the first one becomes current and emits this signal,
    // and correctorChosen() would then use sliders that are not built yet.
    connect(correctorChoice_, &QComboBox::currentIndexChanged, this, &CorrectionWindow::correctorChosen);
    correctorRow->addWidget(choiceCaption);
    correctorRow->addWidget(correctorChoice_);
    correctorLine_ = new QLabel(this);
    correctorLine_->setObjectName("correctionCorrectorLine");
    correctorLine_->setWordWrap(true);
    correctorRow->addWidget(correctorLine_, 1);
    layout->addLayout(correctorRow);

    parametersGrid_ = new QGridLayout;
    parametersGrid_->setHorizontalSpacing(14);
    parametersGrid_->setVerticalSpacing(2);
    // Gains and times over eight decades, as the guided tuning and the lab's
    // identified models need them.
    parameters_[size_t(Parameter::kp)] = new LogParameter(QStringLiteral("Kp"), translate("asserv::Correction", "gain du correcteur"), {}, 1e-4, 1e4, this);
    parameters_[size_t(Parameter::ti)] =
        new LogParameter(QStringLiteral("Ti"), translate("asserv::Correction", "constante de temps d'intégration"), QStringLiteral(" s"), 1e-4, 1e4, this);
    parameters_[size_t(Parameter::td)] =
        new LogParameter(QStringLiteral("Td"), translate("asserv::Correction", "constante de temps de dérivation"), QStringLiteral(" s"), 1e-4, 1e4, this);
    parameters_[size_t(Parameter::filter)] = new LogParameter(QStringLiteral("N"), translate("asserv::Correction", "filtre de la dérivée"), {}, 0.1, 1000, this);
    parameters_[size_t(Parameter::leadRatio)] =
        new LogParameter(QStringLiteral("a"), translate("asserv::Correction", "rapport de l'avance de phase (a > 1)"), {}, 1.001, 1000, this);
    parameters_[size_t(Parameter::leadTau)] =
        new LogParameter(QStringLiteral("τ"), translate("asserv::Correction", "constante de temps de l'avance de phase"), QStringLiteral(" s"), 1e-4, 1e4, this);
    // In the order of the Parameter values, since the same index picks the slider, its name and
    // the parameter its handler changes.
    const char* names[] = {"correctionKp", "correctionTi", "correctionTd", "correctionN", "correctionA", "correctionTau"};
    for (size_t i = 0; i < parameters_.size(); ++i) {
        LogParameter* p = parameters_[i];
        p->setObjectName(names[i]);
        p->setMaximumWidth(360);
        const auto which = Parameter(i);
        connect(p, &LogParameter::changed, this, [this, which](double v) { parameterChanged(which, v); });
    }
    layout->addLayout(parametersGrid_);

    marginsLine_ = new QLabel(this);
    marginsLine_->setObjectName("correctionMargins");
    marginsLine_->setWordWrap(true);
    marginsLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    marginsBox_ = new BoundedText(marginsLine_, 3, this);
    marginsBox_->setObjectName("correctionMarginsBox");
    layout->addWidget(marginsBox_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("correctionTabs");
    selectTabOnEveryPress(tabs_->tabBar()); // a quick second press on a tab selects it too
    tabs_->setAccessibleName(translate("asserv::Correction", "Vues de la correction"));
    layout->addWidget(tabs_, 1);
    // Adds the view to views_ and to the tabs in one step, so that a tab's number is also its
    // view's index; bringUpToDate() relies on it.
    const auto addView = [this](LoopView* view, const QString& name) {
        views_.push_back(view);
        tabs_->addTab(scrolled(view, tabs_), name);
    };
    addView(new OpenLoopBodeView, translate("asserv::Correction", "Bode"));
    addView(new NicholsView, translate("asserv::Correction", "Black–Nichols"));
    addView(new NyquistView, translate("asserv::Correction", "Nyquist"));
    addView(new ClosedLoopResponseView(order), translate("asserv::Correction", "Réponse"));
    addView(new PrecisionView(order), translate("asserv::Correction", "Précision"));
    addView(new LoopPolesView(order), translate("asserv::Correction", "Pôles"));
    // Not a LoopView and so not in views_. It has to come after the views: a tab placed before
    // them would shift their numbers.
    guided_ = new GuidedTuningPanel;
    tabs_->addTab(guided_, translate("asserv::Correction", "Réglage guidé"));
    connect(guided_, &GuidedTuningPanel::applyRequested, this, &CorrectionWindow::setCorrector);
    // One flag per tab, the guided tuning included, so this has to follow the last addTab().
    // Nothing is drawn yet, hence all stale.
    stale_.assign(size_t(tabs_->count()), true);
    // Connected once the tabs are in place, because adding the first one already changes the
    // current tab. When a redraw is pending, refreshNow() is enough: the current index is already
    // the new tab's.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        // A change waiting for its redraw is drawn at once, on the new tab.
        if (pending_) refreshNow();
        else bringUpToDate(tab);
    });
    // Serves the views only; the guided tuning tab gets no export menu from here.
    auto* menus = new ExportMenus(this);
    for (LoopView* v : views_) menus->serve(v);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    closeButton_ = new QPushButton(translate("asserv::Correction", "Fermer"), this);
    closeButton_->setObjectName("correctionClose");
    closeButton_->setAccessibleName(translate("asserv::Correction", "Fermer la fenêtre de correction"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);

    // Brings the controls in line with the starting corrector: sets the sliders, hides those it
    // does not use and places the rest. The window is not visible yet, so nothing is drawn.
    setCorrector(corrector_);
}

CorrectionWindow::~CorrectionWindow() = default;

void CorrectionWindow::open()
{
    // Clears the minimized state alone, so a window that was maximized before comes back
    // maximized.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

loop::Process CorrectionWindow::pageProcess() const
{
    loop::Process p;
    if (order_ == StudyOrder::first) {
        p.kind = loop::ProcessKind::firstOrder;
        p.gain = study_.g;
        // The page's t is the inverse of the time constant: t = 0.5 gives tau = 2. A t of zero or
        // less gives tau = 0 instead of a division by zero.
        p.tau = study_.t > 0 ? 1 / study_.t : 0;
    } else {
        p.kind = loop::ProcessKind::secondOrder;
        p.gain = study_.g2;
        p.damping = study_.z2;
        // Taken as it is, with no inversion, unlike t for the first order.
        p.omega0 = study_.t2;
    }
    return p;
}

loop::Loop CorrectionWindow::currentLoop() const
{
    loop::Loop l;
    // A copy: the integrator and delay set below do not alter the identified process.
    l.process = identified_ ? identifiedProcess_ : pageProcess();
    l.process.integrator = integrator_->isChecked();
    // The spin box rounds to three decimals and stops at 20 s. While the flag holds, the loop uses
    // the identified delay itself, 0.1234 s and not the 0.123 shown.
    l.process.delay = identified_ && identifiedDelayKept_ ? identifiedProcess_.delay : delay_->value();
    l.corrector = corrector_;
    return l;
}

void CorrectionWindow::useIdentifiedProcess(const loop::Process& process, const QString& description)
{
    // Saves the page's settings only when leaving the page's process. If a second identified
    // process replaces a first, the controls hold the first one's settings, which must not be
    // taken for the page's.
    if (!identified_) {
        pageIntegrator_ = integrator_->isChecked();
        pageDelay_ = delay_->value();
    }
    identifiedProcess_ = process;
    identifiedDescription_ = description;
    identified_ = true;
    {
        // Blocked until the end of this scope, so that setting the two controls does not run their
        // handlers; one redraw is asked for at the end.
        const QSignalBlocker a(integrator_);
        const QSignalBlocker b(delay_);
        integrator_->setChecked(process.integrator);
        delay_->setValue(double(process.delay));
    }
    identifiedDelayKept_ = true;
    pageProcess_->show();
    scheduleRefresh();
}

void CorrectionWindow::usePageProcess()
{
    // Without an identified process there are no saved settings to restore, and going on would
    // overwrite what the user has set.
    if (!identified_) return;
    identified_ = false;
    {
        const QSignalBlocker a(integrator_);
        const QSignalBlocker b(delay_);
        integrator_->setChecked(pageIntegrator_);
        delay_->setValue(pageDelay_);
    }
    identifiedDelayKept_ = false;
    // Read before hiding, because a hidden button loses the focus. The focus then goes to the
    // integrator box rather than wherever Qt would send it.
    const bool hadFocus = pageProcess_->hasFocus();
    pageProcess_->hide();
    if (hadFocus) integrator_->setFocus(Qt::OtherFocusReason);
    scheduleRefresh();
}

void CorrectionWindow::setCorrector(const loop::Corrector& corrector)
{
    // Stored first: showCorrectorControls() below reads the kind from corrector_.
    corrector_ = corrector;
    {
        // Without the blocker the new index would run correctorChosen(), which would rearrange the
        // sliders before they have their values.
        const QSignalBlocker block(correctorChoice_);
        correctorChoice_->setCurrentIndex(correctorChoice_->findData(int(corrector.kind)));
    }
    parameter(Parameter::kp)->setValue(double(corrector.kp));
    parameter(Parameter::ti)->setValue(double(corrector.ti));
    parameter(Parameter::td)->setValue(double(corrector.td));
    parameter(Parameter::filter)->setValue(double(corrector.filter));
    parameter(Parameter::leadRatio)->setValue(double(corrector.leadRatio));
    parameter(Parameter::leadTau)->setValue(double(corrector.leadTau));
    showCorrectorControls();
    scheduleRefresh();
}

void CorrectionWindow::showCorrectorControls()
{
    using K = loop::CorrectorKind;
    const K k = corrector_.kind;
    // The gain serves every kind. PI adds Ti; PID adds Ti, Td and N; lead adds a and τ. Hidden
    // sliders keep their values, as corrector_ does, so going back to a kind finds its settings
    // again.
    parameter(Parameter::kp)->setVisible(true);
    parameter(Parameter::ti)->setVisible(k == K::pi || k == K::pid);
    parameter(Parameter::td)->setVisible(k == K::pid);
    parameter(Parameter::filter)->setVisible(k == K::pid);
    parameter(Parameter::leadRatio)->setVisible(k == K::lead);
    parameter(Parameter::leadTau)->setVisible(k == K::lead);
    // Has to come after the visibility changes, since the placing skips hidden sliders.
    placeParameters();
}

int CorrectionWindow::parameterColumns() const
{
    // Counts with isHidden(), which tells what was hidden on purpose; isVisible() would be false
    // for every slider until the window is shown. Example: three sliders of 250 with a spacing of
    // 14 want 792. With the 12 pixels of side margins they fit in one row from a width of 804; at
    // 800 they go two a row.
    int shown = 0, wanted = 0;
    for (LogParameter* p : parameters_)
        if (!p->isHidden()) {
            ++shown;
            wanted += p->sizeHint().width() + parametersGrid_->horizontalSpacing();
        }
    // On one row where they fit at their preferred widths, else two a row.
    return wanted <= width() - 12 ? std::max(shown, 1) : 2;
}

void CorrectionWindow::placeParameters()
{
    const int columns = parameterColumns();
    // Takes the sliders out of the grid without deleting or hiding them, which leaves at most the
    // spacer for the next line to find at index 0.
    for (LogParameter* p : parameters_) parametersGrid_->removeWidget(p);
    // takeAt() hands the item over, so it must be deleted here. At the first call it returns null,
    // which delete accepts.
    delete parametersGrid_->takeAt(0); // the filler column's spacer, if any
    int at = 0;
    for (LogParameter* p : parameters_)
        if (!p->isHidden()) {
            // Fills row by row: with 2 columns, the fourth slider (at = 3) goes to row 1, column
            // 1.
            parametersGrid_->addWidget(p, at / columns, at % columns);
            ++at;
        }
    // A grid does not forget columns it once had. Going from four columns to two, the old ones
    // would keep their stretch and take width, so they are set back to 0.
    for (int c = 0; c < parametersGrid_->columnCount(); ++c) parametersGrid_->setColumnStretch(c, c < columns ? 1 : 0);
    // What the parameters leave of the row, at their widest, stays empty on the right.
    parametersGrid_->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, columns);
    parametersGrid_->setColumnStretch(columns, 1);
    // Remembered so that resizeEvent() can tell whether the arrangement has to change.
    placedColumns_ = columns;
}

void CorrectionWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rearranges only when the number of columns changes, not at each step of a resize.
    if (parameterColumns() != placedColumns_) placeParameters();
}

void CorrectionWindow::correctorChosen(int index)
{
    // Only the kind changes; the gain and times set for the former kind stay in the corrector.
    corrector_.kind = loop::CorrectorKind(correctorChoice_->itemData(index).toInt());
    showCorrectorControls();
    scheduleRefresh();
}

void CorrectionWindow::parameterChanged(Parameter p, double value)
{
    switch (p) {
    case Parameter::kp: corrector_.kp = value; break;
    case Parameter::ti: corrector_.ti = value; break;
    case Parameter::td: corrector_.td = value; break;
    case Parameter::filter: corrector_.filter = value; break;
    case Parameter::leadRatio: corrector_.leadRatio = value; break;
    case Parameter::leadTau: corrector_.leadTau = value; break;
    }
    scheduleRefresh();
}

void CorrectionWindow::parametersChanged()
{
    // An identified process does not depend on the page. The page's values are read afresh by
    // pageProcess(), so changes ignored here show up after usePageProcess().
    if (!identified_) scheduleRefresh();
}

void CorrectionWindow::scheduleRefresh()
{
    // One redraw at a time is queued, so several changes in a row, as when a slider is dragged,
    // share it. A hidden window queues none, as showEvent() redraws.
    if (pending_ || !isVisible()) return;
    pending_ = true;
    // Queued, so it runs once control is back in the event loop, after the whole change is made.
    // With this as its context, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { if (pending_) refreshNow(); }, Qt::QueuedConnection); // unless drawn meanwhile
}

void CorrectionWindow::refreshNow()
{
    // Cleared before the visibility test: a window hidden meanwhile would otherwise keep the flag,
    // and scheduleRefresh() would never queue again until the next show.
    pending_ = false;
    if (!isVisible()) return;
    // Counts the redraws really done, not the calls that returned above.
    ++redraws_;
    // One reading of the controls for the text lines and the views, so they all describe the same
    // loop.
    const loop::Loop l = currentLoop();
    const bool first = order_ == StudyOrder::first;
    const QString origin = identified_ ? translate("asserv::Correction", "Procédé identifié (%1)").arg(identifiedDescription_)
                                       : (first ? translate("asserv::Correction", "Procédé : le système premier ordre de la page")
                                                : translate("asserv::Correction", "Procédé : le système second ordre de la page"));
    QString process = translate("asserv::Correction", "%1 : %2").arg(origin, processFormula(l.process));
    if (l.process.kind == loop::ProcessKind::secondOrder) process += translate("asserv::Correction", " (ω0 = 1/τ2)");
    setTextIfChanged(processLine_, process + translate("asserv::Correction", ", avec %1").arg(processValues(l.process)));
    setTextIfChanged(correctorLine_, translate("asserv::Correction", "%1 : %2, %3")
                                         .arg(correctorName(l.corrector.kind), correctorFormula(l.corrector.kind),
                                              correctorValues(l.corrector)));
    QString summary;
    // The calculation throws for loops it cannot handle. The message then takes the place of the
    // margins, and the refresh goes on to the tabs.
    try {
        const FrequencyReading& r = frequencyReading(l);
        summary = marginsText(r.margins) + QLatin1Char(' ') + stabilityText(r.stability);
    } catch (const loop::LoopError& e) {
        summary = loopErrorText(e);
    } catch (const FloatError& e) {
        summary = translate("asserv::Correction", "Calcul impossible pour ces paramètres : %1.").arg(coreMessage(e.what()));
    }
    marginsBox_->setText(summary);
    // The shown tab now; the others when they are shown (each is redrawn
    // before its first frame), so that a change costs one view.
    shown_ = l;
    // Every tab is out of date with the new loop; the next line clears the flag of the one it
    // draws.
    std::fill(stale_.begin(), stale_.end(), true);
    bringUpToDate(tabs_->currentIndex());
}

void CorrectionWindow::bringUpToDate(int tab)
{
    // The tab number is -1 when there is no current tab. A tab already drawn for this loop is left
    // alone, so moving between tabs costs nothing after the first visit.
    if (tab < 0 || size_t(tab) >= stale_.size() || !stale_[size_t(tab)]) return;
    // Cleared before drawing, so a view whose calculation fails keeps its message and is not tried
    // again until the loop changes.
    stale_[size_t(tab)] = false;
    // Handled before views_ is indexed, because this tab has no entry there.
    if (tabs_->widget(tab) == guided_) {
        guided_->refresh(shown_);
        return;
    }
    LoopView* v = views_[size_t(tab)];
    // A failure is shown in the view concerned and does not reach the caller, so the other tabs
    // can still be drawn.
    try {
        v->refresh(shown_);
    } catch (const loop::LoopError& e) {
        v->showMessage(loopErrorText(e));
    } catch (const FloatError& e) {
        v->showMessage(translate("asserv::Correction", "Calcul impossible pour ces paramètres : %1.").arg(coreMessage(e.what())));
    }
}

void CorrectionWindow::refreshAll()
{
    // Reads the controls again and draws the current tab, which the loop below then skips because
    // its flag is clear. The window has to be visible for the controls to be read.
    refreshNow();
    for (int tab = 0; tab < tabs_->count(); ++tab) bringUpToDate(tab);
}

void CorrectionWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Also catches up with changes made while the window was hidden, and makes a redraw still in
    // the queue do nothing.
    refreshNow(); // drawn before the first frame
}

void CorrectionWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape comes here only if the control with the focus did not use it. With a modifier held it
    // is passed on like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace asserv
