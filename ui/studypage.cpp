// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/studypage.h"

#include "ui/chart/responsechart.h"
#include "ui/controltable.h"
#include "ui/errorreport.h"
#include "ui/floatslider.h"
#include "ui/teachingaids.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <utility>

namespace asserv {

namespace {

// What else each page places, in its own coordinates.
struct PagePlaces {
    const char* objectName;
    ReadoutId finalReadout;
    const char* superposerName;
    QRect superposer;
    const char* effacerName;
    QRect effacer;
    // The free space for the buttons of addWindowButton: right of the table
    // of values, below the final read-out and its caption, inside the part
    // of the page the top layer shows (356 pixels under the tabs).
    QRect freeSpace;
};

// The free space is 72 pixels high and takes two rows of buttons: 24 + 8 + 24 = 56.
const PagePlaces kFirstOrderPlaces{"systeme1ordre",  ReadoutId::frequencefinale, "superposer",
                                   QRect(24, 290, 95, 20), "effacer", QRect(122, 288, 70, 24),
                                   QRect(496, 280, 370, 72)};
// Only one row of buttons fits here: a second would start at 326 + 24 + 8 = 358, below the 356
// pixels shown.
const PagePlaces kSecondOrderPlaces{"systeme2ordre",   ReadoutId::valeuranglefinal, "superposer2",
                                    QRect(16, 286, 95, 20), "effacer2", QRect(114, 284, 70, 24),
                                    QRect(512, 326, 354, 28)};

const PagePlaces& placesOf(StudyOrder order)
{
    return order == StudyOrder::first ? kFirstOrderPlaces : kSecondOrderPlaces;
}

constexpr int kWindowButtonHeight = 24; // as "Effacer"
constexpr int kWindowButtonGap = 8;

} // namespace

// The study is held by reference and must outlive the page. build() comes first because
// bindHandlers() needs the sliders and the start button; connecting afterwards also keeps signals
// sent during building from reaching the study.
StudyPage::StudyPage(StudyOrder order, Study& study, std::string decimalSeparator, QWidget* parent)
    : QWidget(parent), order_(order), study_(study), separator_(std::move(decimalSeparator))
{
    setObjectName(QLatin1String(placesOf(order).objectName));
    build();
    bindHandlers();
}

// Defined here, where TeachingAids is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
StudyPage::~StudyPage() = default;

void StudyPage::build()
{
    const PagePlaces& places = placesOf(order_);
    // The row of the variables box must come before the rows placed in it, since box_ is still
    // null until then.
    for (const ControlRow& row : studyPageRows(order_)) {
        QWidget* control = buildControl(row, row.inBox ? static_cast<QWidget*>(box_) : this);
        // The casts are unchecked, so a row's kind must match the widget buildControl() makes for
        // it, and a slider or read-out row must carry its id.
        switch (row.kind) {
        case ItemKind::variablesBox: box_ = static_cast<QGroupBox*>(control); break;
        case ItemKind::slider: sliders_.at(std::size_t(*row.slider)) = static_cast<FloatSlider*>(control); break;
        case ItemKind::readout: readouts_.at(std::size_t(*row.readout)) = static_cast<QLineEdit*>(control); break;
        case ItemKind::chart: chart_ = static_cast<ResponseChart*>(control); break;
        case ItemKind::startButton: startButton_ = static_cast<QPushButton*>(control); break;
        case ItemKind::caption: break;
        }
        // The order of the table's rows becomes the tab order; captions and the box itself are
        // left out.
        if (row.kind != ItemKind::caption && row.kind != ItemKind::variablesBox) focusChain_ << control;
    }
    // Looked up after the loop, once readouts_ is filled; the aids below likewise need chart_.
    finalReadout_ = readout(places.finalReadout);

    if (order_ == StudyOrder::first)
        aids_ = std::make_unique<FirstOrderAids>(this, chart_, separator_);
    else
        aids_ = std::make_unique<SecondOrderAids>(this, chart_, separator_);

    superposer_ = new QCheckBox(tr("Superposer"), this);
    superposer_->setObjectName(QLatin1String(places.superposerName));
    superposer_->setGeometry(places.superposer);
    effacer_ = new QPushButton(tr("Effacer"), this);
    effacer_->setObjectName(QLatin1String(places.effacerName));
    effacer_->setGeometry(places.effacer);
}

void StudyPage::bindHandlers()
{
    // Each slider finds its handler through its object name; a name without a setting makes
    // value() throw out of the constructor.
    for (FloatSlider* slider : sliders()) {
        // A copy: the optional that holds the row ends with this statement.
        const auto change = sliderSetting(slider->objectName().toStdString()).value().change;
        // The study is bound outside the inner handler: GCC 12 with
        // -fsanitize=address,undefined checks the alignment of `this` inside
        // a closure that calls through a member-function pointer against a
        // shadow-memory address instead of `this`, and reports a misaligned
        // StudyPage that is not there.
        connect(slider, &FloatSlider::changed, this, [this, change] {
            Study& study = study_;
            guarded([&study, change] { (study.*change)(); });
            // Sent even when the handler threw a std::exception, because guarded() has caught it
            // by then.
            emit parametersChanged();
        });
    }
    // startRun() lets errors out, so the click goes through guarded().
    connect(startButton_, &QPushButton::clicked, this, [this] { guarded([this] { startRun(); }); });
}

// Ids run over both pages in one array, so an entry stays null when its slider was not built on
// this page.
FloatSlider* StudyPage::slider(SliderId id) const
{
    const auto i = std::size_t(id);
    return i < sliders_.size() ? sliders_[i] : nullptr;
}

QLineEdit* StudyPage::readout(ReadoutId id) const
{
    const auto i = std::size_t(id);
    return i < readouts_.size() ? readouts_[i] : nullptr;
}

QList<FloatSlider*> StudyPage::sliders() const
{
    QList<FloatSlider*> list;
    for (const ControlRow& row : studyPageRows(order_))
        if (row.slider) list << slider(*row.slider);
    return list;
}

QList<QLineEdit*> StudyPage::readouts() const
{
    QList<QLineEdit*> list;
    for (const ControlRow& row : studyPageRows(order_))
        if (row.readout) list << readout(*row.readout);
    return list;
}

QCheckBox* StudyPage::reperes() const { return aids_->toggle(); }
QWidget* StudyPage::valuesTable() const { return aids_->table(); }
QStringList StudyPage::shownValues() const { return aids_->shownLines(); }

QList<QWidget*> StudyPage::focusChain() const { return focusChain_; }

QList<QWidget*> StudyPage::addedFocusChain() const
{
    QList<QWidget*> chain{aids_->toggle(), superposer_, effacer_};
    for (QPushButton* button : windowButtons_) chain << button;
    return chain;
}

QRect StudyPage::freeSpace() const { return placesOf(order_).freeSpace; }

QPushButton* StudyPage::addWindowButton(const QString& text)
{
    // Taken before the new button joins windowButtons_, otherwise it would be its own predecessor.
    // The chain is never empty: it starts with three fixed controls.
    QWidget* previous = addedFocusChain().constLast();
    auto* button = new QPushButton(text, this);
    button->setObjectName(QStringLiteral("%1bouton%2").arg(objectName()).arg(windowButtons_.size() + 1));
    const QRect space = freeSpace();
    const QSize size(button->sizeHint().width(), kWindowButtonHeight);
    QPoint at = space.topLeft();
    // QRect::right() and bottom() are the last pixel inside, hence the + 1. On the first-order
    // page a 100-pixel button at x = 496 has right() 595, so the next starts at 604; if that one
    // would pass x = 866, it goes to x = 496, y = 280 + 24 + 8 = 312.
    if (!windowButtons_.isEmpty()) {
        const QRect last = windowButtons_.constLast()->geometry();
        at = QPoint(last.right() + 1 + kWindowButtonGap, last.top());
        if (at.x() + size.width() > space.right() + 1) at = QPoint(space.left(), last.bottom() + 1 + kWindowButtonGap);
    }
    button->setGeometry(QRect(at, size));
    windowButtons_ << button;
    // Last in the page's added chain, wherever the window's tab order stands.
    QWidget::setTabOrder(previous, button);
    // A child added to a page already on screen stays hidden until it is shown.
    button->show();
    return button;
}

void StudyPage::setRunWrapper(std::function<void(const std::function<void()>&)> wrapper)
{
    runWrapper_ = std::move(wrapper);
}

// An error in the run skips the last two steps, so a runStarting() is not always followed by a
// runFinished().
void StudyPage::startRun()
{
    aids_->runStarted();
    emit runStarting();
    const auto run = [this] {
        if (order_ == StudyOrder::first)
            study_.tracerClick();
        else
            study_.tracer2Click();
    };
    // The wrapper must call the function it is given before returning, because the aids read the
    // study right after. It must not keep the reference, which is to a temporary that ends with
    // this call.
    if (runWrapper_)
        runWrapper_(run);
    else
        run();
    // Done before the signal so that its listeners find the aids filled in.
    aids_->runFinished(study_);
    emit runFinished();
}

// Catches only std::exception and what derives from it; anything else thrown passes through.
void StudyPage::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showErrorReport(QString::fromUtf8(e.what()), window());
    }
}

void StudyPage::setReadoutText(ReadoutId id, const QString& text)
{
    QLineEdit* edit = readout(id);
    // An id that is not on this page is ignored.
    if (!edit) return;
    edit->setText(text);
    edit->setCursorPosition(0); // a long text shows its beginning
}

void StudyPage::setStartButtonVisible(bool visible) { startButton_->setVisible(visible); }

} // namespace asserv
