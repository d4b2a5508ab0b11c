// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/measurewindow.h"

#include "core/floaterror.h"
#include "ui/language.h"
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationtexts.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/identifiedprocess.h"
#include "ui/measure/labreport.h"
#include "ui/measure/recordingtexts.h"
#include "ui/plotkit/exportmenu.h"
#include "ui/plotkit/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace asserv {

namespace {

using measure::Model;

// Turns a recorded step response into an identified process model. The bytes of a file go through
// read(), which gets a recording, the signals picked from it and the steps found; fillSteps() and
// stepChosen() then cut out a segment, and identify() runs the graphical method, then a
// least-squares fit started from its result, and feeds the chart and the table. A change of a
// control enters this chain again at the stage it affects. The updating_ flag silences the slots
// while code fills the controls, and a reading or a choice of columns that fails leaves the
// previous signals and steps in place.
constexpr std::array<char, 4> kSeparators{';', ',', '\t', ' '};
constexpr std::array<char, 2> kDecimalMarks{'.', ','};
constexpr std::array<measure::Encoding, 3> kEncodings{measure::Encoding::utf8, measure::Encoding::windows1252,
                                                      measure::Encoding::latin1};

// The graphical method the model is read with, then the fit.
QString methodText(Model model)
{
    // Stays empty for a model the switch does not list, and the text is then only the sentence on
    // the fit; a new Model value needs its own case here.
    QString graphical;
    switch (model) {
    case Model::firstOrder:
        graphical = translate("asserv::Measure", "Méthode graphique : 63 % de la variation (τ), tangente à l'origine, "
                                                 "temps de réponse à 5 %.");
        break;
    case Model::firstOrderDelay:
        // The coefficients go in as arguments so that shownNumber() writes them like the window's
        // other numbers. With t28 = 2 s and t40 = 2.5 s the formulas give τ = 5.5 × 0.5 = 2.75 s
        // and a delay of 2.8 × 2 − 1.8 × 2.5 = 1.1 s.
        graphical = translate("asserv::Measure", "Méthode graphique de Broïda : points à 28 % et 40 % de la variation, "
                                                 "τ = %1 (t40 − t28), retard = %2 t28 − %3 t40.")
                        .arg(shownNumber(5.5L), shownNumber(2.8L), shownNumber(1.8L));
        break;
    case Model::strejc:
        graphical = translate("asserv::Measure", "Méthode graphique de Strejc : tangente au point d'inflexion, Tu et Ta, "
                                                 "ordre n lu dans la table.");
        break;
    case Model::integrator:
        graphical = translate("asserv::Measure", "Méthode graphique : asymptote de la réponse (pente K·Δu) et son "
                                                 "croisement avec la ligne de base (τ).");
        break;
    case Model::secondOrder:
        graphical = translate("asserv::Measure", "Méthode graphique : premier dépassement D1 (ζ) et pseudo-période (ω0).");
        break;
    }
    return graphical + QLatin1Char(' ')
           + translate("asserv::Measure", "Puis moindres carrés à partir de ces valeurs, avec leurs intervalles à 95 %.");
}

QString columnText(const measure::Column& column, int number)
{
    // A column without a name is called by its number: number 3 with the unit V reads "3 : colonne
    // 3 (V)". Both strings are given to one arg() call, which replaces in a single pass, so a "%1"
    // inside a name from the file is left as it is.
    QString text = translate("asserv::Measure", "%1 : %2")
                       .arg(QString::number(number), column.name.empty() ? translate("asserv::Measure", "colonne %1").arg(number)
                                                                          : QString::fromStdString(column.name));
    if (!column.unit.empty()) text += QStringLiteral(" (%1)").arg(QString::fromStdString(column.unit));
    return text;
}

// The local file a drag carries, if it carries one.
QString droppedFile(const QMimeData* mime)
{
    // An empty string means that there is no local file, and both drag handlers test for that. Of
    // several files the first local one is taken and the rest are ignored.
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

void selectData(QComboBox* box, int value)
{
    // A value that the box does not hold leaves the selection as it was. Passing the −1 of
    // findData() on would deselect the entry, and the slots that read currentData() would then get
    // 0.
    const int i = box->findData(value);
    if (i >= 0) box->setCurrentIndex(i);
}

// A box of the side column and its form, the rows a little closer than the
// style's so that the column fits the window's height.
struct SideBox {
    // Declared before form because members are initialised in the order of their declaration and
    // the layout is built on the box. The struct only points at both: they outlive it and belong
    // to Qt's parent tree once the box is placed.
    QGroupBox* box;
    QFormLayout* form;
    SideBox(const QString& title, const char* name) : box(new QGroupBox(title)), form(new QFormLayout(box))
    {
        box->setObjectName(name);
        form->setVerticalSpacing(3);
    }
    // A row of the form: the field and its label, translated, the label's
    // buddy.
    void row(const char* label, QWidget* field) const
    {
        // The label arrives as the untranslated source text, marked with QT_TRANSLATE_NOOP by the
        // caller so that the translation tools find it; the lookup itself is done here.
        auto* l = new QLabel(translate("asserv::Measure", label), box);
        l->setBuddy(field);
        form->addRow(l, field);
    }
};

// The results' page in its scroll area: as tall as the window leaves it,
// and never shorter than its rows' smallest heights at its width (the
// wrapped lines included), where the area scrolls.
class ResultsPage : public QWidget {
public:
    // Asks the layout for its minimum at this width, not its preferred height, so that the chart
    // can shrink before the area starts to scroll. The page needs its layout by then, which
    // build() installs right after creating it.
    int heightForWidth(int width) const override { return layout()->totalMinimumHeightForWidth(width); }
};

} // namespace

std::vector<measure::Model> MeasureWindow::modelsOf(StudyOrder order)
{
    // The order matters: buildModelBox() fills the model box with it, and the first entry is the
    // one a new window identifies with.
    if (order == StudyOrder::second) return {Model::secondOrder};
    return {Model::firstOrder, Model::firstOrderDelay, Model::strejc, Model::integrator};
}

MeasureWindow::MeasureWindow(StudyOrder order, QWidget* parent, QChar decimalPoint)
    : QWidget(parent, Qt::Window), order_(order), lastFolder_(QDir::homePath())
{
    // Comes before build(), because the method text made there already writes numbers with
    // shownNumber().
    setShownDecimalPoint(decimalPoint);
    const bool first = order == StudyOrder::first;
    setObjectName(first ? "mesureFirstOrder" : "mesureSecondOrder");
    setWindowTitle(first ? translate("asserv::Measure", "Mesure sur le système premier ordre")
                         : translate("asserv::Measure", "Mesure sur le système second ordre"));
    setAccessibleName(windowTitle());
    // Closing only hides the window, so the recording, the settings and the results are still
    // there at the next open().
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    resize(kDefaultWidth, kDefaultHeight);
    setMinimumSize(660, 500);
    build();
}

MeasureWindow::~MeasureWindow() = default;

// The column grows pixel for pixel with windows between 920 and 1000 wide: 960 gives 960 − 620 =
// 340. Below 920 it stays at 300 and the chart shrinks instead; at the minimum width of 660 that
// leaves 360 pixels for the results and the margins.
int MeasureWindow::sideWidth() const
{
    // 380 pixels from the default size up, narrower in a smaller window so
    // that the chart keeps its width.
    return std::clamp(width() - 620, 300, 380);
}

void MeasureWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // side_ is tested because it exists only from build() on. Comparing the widths first spares a
    // new layout at each step of a resize that leaves the column's width alone, such as a change
    // of height.
    if (side_ && side_->width() != sideWidth()) side_->setFixedWidth(sideWidth());
}

void MeasureWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* top = new QHBoxLayout;
    openButton_ = new QPushButton(translate("asserv::Measure", "Ouvrir…"), this);
    openButton_->setObjectName("measureOpen");
    openButton_->setAccessibleName(translate("asserv::Measure", "Ouvrir un enregistrement"));
    openButton_->setAccessibleDescription(
        translate("asserv::Measure", "Choisit un fichier de mesure (CSV ou texte) ; on peut aussi le déposer sur la fenêtre."));
    connect(openButton_, &QPushButton::clicked, this, &MeasureWindow::chooseFile);
    top->addWidget(openButton_);
    fileLabel_ = new QLabel(translate("asserv::Measure", "Aucun enregistrement : « Ouvrir… » ou déposez un fichier sur la fenêtre."), this);
    fileLabel_->setObjectName("measureFile");
    fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(fileLabel_, 1);
    layout->addLayout(top);

    message_ = new QLabel(this);
    message_->setObjectName("measureMessage");
    message_->setWordWrap(true);
    message_->setAccessibleName(translate("asserv::Measure", "Message"));
    QPalette red = message_->palette();
    red.setColor(QPalette::WindowText, QColor(0xb7, 0x1c, 0x1c));
    message_->setPalette(red);
    message_->hide();
    layout->addWidget(message_);

    auto* body = new QHBoxLayout;
    // Created without a parent: setWidget() below hands it to the scroll area, which then owns it
    // along with the three boxes.
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(buildReadingBox());
    sideLayout->addWidget(buildSignalsBox());
    sideLayout->addWidget(buildModelBox(), 1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("measureSide");
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The area itself stays out of the tab order, which focusChain() lays over the controls inside
    // it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side_ = scroll;
    side_->setFixedWidth(sideWidth());
    body->addWidget(scroll);

    // The chart over the table, which scroll together where the window is
    // too short for the chart's smallest plots and the table's rows.
    auto* resultsPage = new ResultsPage;
    auto* results = new QVBoxLayout(resultsPage);
    results->setContentsMargins(0, 0, 0, 0);
    view_ = new IdentificationView(order_, resultsPage);
    view_->setObjectName("measureView");
    connect(view_, &IdentificationView::markerMoved, this, &MeasureWindow::markerMoved);
    results->addWidget(view_, 1);
    table_ = new IdentificationTable(resultsPage);
    table_->setObjectName("measureTable");
    // All its rows shown: the chart gives way first, down to its smallest plots.
    table_->table()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    results->addWidget(table_, 0);
    auto* resultsScroll = new QScrollArea(this);
    resultsScroll->setObjectName("measureResults");
    resultsScroll->setWidget(resultsPage);
    resultsScroll->setWidgetResizable(true);
    resultsScroll->setFrameShape(QFrame::NoFrame);
    resultsScroll->setFocusPolicy(Qt::NoFocus);
    resultsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->addWidget(resultsScroll, 1);
    layout->addLayout(body, 1);
    auto* menus = new ExportMenus(this);
    // exportCsv() and writeReport() look the menus up by this name to report how their writing
    // went. The name must stay the same in all three places, since findChild() returns null when
    // nothing matches.
    menus->setObjectName("measureExportMenus");
    menus->serve(view_);

    auto* buttons = new QHBoxLayout;
    correct_ = new QPushButton(translate("asserv::Measure", "Corriger ce modèle…"), this);
    correct_->setObjectName("measureCorrect");
    correct_->setAccessibleName(translate("asserv::Measure", "Corriger ce modèle"));
    correct_->setAccessibleDescription(
        translate("asserv::Measure", "Ouvre la fenêtre de correction avec le modèle identifié comme procédé."));
    connect(correct_, &QPushButton::clicked, this, &MeasureWindow::correct);
    exportCsv_ = new QPushButton(translate("asserv::Measure", "Exporter CSV…"), this);
    exportCsv_->setObjectName("measureCsv");
    exportCsv_->setAccessibleName(translate("asserv::Measure", "Exporter les données, le modèle et les résidus en CSV"));
    connect(exportCsv_, &QPushButton::clicked, this, &MeasureWindow::exportCsv);
    report_ = new QPushButton(translate("asserv::Measure", "Rapport PDF…"), this);
    report_->setObjectName("measureReport");
    report_->setAccessibleName(translate("asserv::Measure", "Écrire le compte rendu de l'identification en PDF"));
    connect(report_, &QPushButton::clicked, this, &MeasureWindow::writeReport);
    close_ = new QPushButton(translate("asserv::Measure", "Fermer"), this);
    close_->setObjectName("measureClose");
    close_->setAccessibleName(translate("asserv::Measure", "Fermer la fenêtre de mesure"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    automaticMarkers_ = new QPushButton(translate("asserv::Measure", "Repères automatiques"), this);
    automaticMarkers_->setObjectName("measureAutomaticMarkers");
    automaticMarkers_->setAccessibleName(translate("asserv::Measure", "Remettre les repères trouvés par le programme"));
    automaticMarkers_->setAccessibleDescription(
        translate("asserv::Measure", "Remet l'instant de l'échelon, la ligne de base et la valeur finale là où le "
                                     "programme les a trouvés, et identifie à nouveau."));
    connect(automaticMarkers_, &QPushButton::clicked, this, &MeasureWindow::automaticMarkers);
    // These four need a result to work on, so they start disabled and identify() enables them; the
    // close button is left out because it works without a recording.
    for (QPushButton* b : {correct_, exportCsv_, report_, automaticMarkers_}) {
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    // Done last: setTabOrder() needs both widgets in the same window, and the controls of the side
    // column join this one only when their page is set in the scroll area. Each call links a pair,
    // so going through the list in order builds the whole chain.
    const QList<QWidget*> chain = focusChain();
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QWidget* MeasureWindow::buildReadingBox()
{
    const SideBox side(translate("asserv::Measure", "Lecture du fichier"), "measureReading");
    QGroupBox* box = side.box;
    QFormLayout* form = side.form;
    separator_ = new QComboBox(box);
    separator_->setObjectName("measureSeparator");
    // The character itself is kept as the entry's data, as an int, and readingChanged() casts it
    // back. The texts can therefore be translated and the entries reordered without touching the
    // reading.
    for (char c : kSeparators) separator_->addItem(measure::separatorName(c), int(c));
    separator_->setAccessibleName(translate("asserv::Measure", "Séparateur des colonnes"));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Séparateur :"), separator_);
    decimalMark_ = new QComboBox(box);
    decimalMark_->setObjectName("measureDecimalMark");
    for (char c : kDecimalMarks) decimalMark_->addItem(measure::decimalMarkName(c), int(c));
    decimalMark_->setAccessibleName(translate("asserv::Measure", "Marque décimale"));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Marque décimale :"), decimalMark_);
    encoding_ = new QComboBox(box);
    encoding_->setObjectName("measureEncoding");
    for (measure::Encoding e : kEncodings) encoding_->addItem(measure::encodingName(e), int(e));
    encoding_->setAccessibleName(translate("asserv::Measure", "Encodage des caractères"));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Encodage :"), encoding_);
    headerRows_ = new QSpinBox(box);
    headerRows_->setObjectName("measureHeaderRows");
    headerRows_->setRange(0, 999);
    // Read again once a number is typed in full (Enter or leaving the box), or at each arrow.
    headerRows_->setKeyboardTracking(false);
    headerRows_->setAccessibleName(translate("asserv::Measure", "Lignes d'en-tête avant les données"));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Lignes d'en-tête :"), headerRows_);
    unitRow_ = new QCheckBox(translate("asserv::Measure", "Ligne des unités sous les noms"), box);
    unitRow_->setObjectName("measureUnitRow");
    unitRow_->setAccessibleName(unitRow_->text());
    form->addRow(unitRow_);
    timeFromStart_ = new QCheckBox(translate("asserv::Measure", "Temps compté depuis le premier point"), box);
    timeFromStart_->setObjectName("measureTimeFromStart");
    timeFromStart_->setAccessibleName(timeFromStart_->text());
    timeFromStart_->setAccessibleDescription(translate("asserv::Measure", "L'origine des temps au premier point plutôt que celle "
                                                                          "du fichier (le déclenchement d'un oscilloscope)."));
    form->addRow(timeFromStart_);
    summary_ = new QLabel(box);
    summary_->setObjectName("measureSummary");
    summary_->setWordWrap(true);
    summary_->setAccessibleName(translate("asserv::Measure", "Ce qui a été lu"));
    form->addRow(summary_);
    columns_ = new QTableWidget(0, 3, box);
    columns_->setObjectName("measureColumns");
    columns_->setHorizontalHeaderLabels({translate("asserv::Measure", "N°"), translate("asserv::Measure", "Nom"),
                                         translate("asserv::Measure", "Unité")});
    columns_->verticalHeader()->hide();
    columns_->verticalHeader()->setDefaultSectionSize(columns_->fontMetrics().height() + 6);
    columns_->horizontalHeader()->setStretchLastSection(true);
    // A name or a unit is corrected in place (a double click, F2 or typing):
    // a time in ms, µs or min is then counted in seconds.
    columns_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    columns_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the next control instead of going from cell to cell, which
    // would hold up the keyboard user on the way through the window.
    columns_->setTabKeyNavigation(false);
    columns_->setFixedHeight(88);
    columns_->setAccessibleName(translate("asserv::Measure", "Colonnes du fichier"));
    columns_->setAccessibleDescription(translate("asserv::Measure", "Le nom et l'unité de chaque colonne se corrigent sur place "
                                                                    "(double clic ou F2) ; un temps en ms, µs ou min est compté en secondes."));
    // cellChanged is also emitted when showReading() puts its items in the table; columnEdited()
    // ignores those through updating_.
    connect(columns_, &QTableWidget::cellChanged, this, &MeasureWindow::columnEdited);
    form->addRow(columns_);

    // activated comes only from the user, so selectData() does not set it off. valueChanged and
    // toggled below are also emitted when code changes the control, which is why readingChanged()
    // and columnsChanged() have to test updating_.
    connect(separator_, &QComboBox::activated, this, &MeasureWindow::readingChanged);
    connect(decimalMark_, &QComboBox::activated, this, &MeasureWindow::readingChanged);
    connect(encoding_, &QComboBox::activated, this, &MeasureWindow::readingChanged);
    connect(headerRows_, &QSpinBox::valueChanged, this, &MeasureWindow::readingChanged);
    connect(unitRow_, &QCheckBox::toggled, this, &MeasureWindow::readingChanged);
    // Tied to columnsChanged() and not to readingChanged(): the origin of the times is applied by
    // picked() on the recording already read, so the bytes need no second reading.
    connect(timeFromStart_, &QCheckBox::toggled, this, &MeasureWindow::columnsChanged);
    return box;
}

QWidget* MeasureWindow::buildSignalsBox()
{
    const SideBox side(translate("asserv::Measure", "Signaux"), "measureSignals");
    QGroupBox* box = side.box;
    QFormLayout* form = side.form;
    time_ = new QComboBox(box);
    time_->setObjectName("measureTime");
    time_->setAccessibleName(translate("asserv::Measure", "Colonne du temps"));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Temps :"), time_);
    output_ = new QComboBox(box);
    output_->setObjectName("measureOutput");
    output_->setAccessibleName(translate("asserv::Measure", "Colonne de la sortie"));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Sortie :"), output_);
    input_ = new QComboBox(box);
    input_->setObjectName("measureInput");
    input_->setAccessibleName(translate("asserv::Measure", "Colonne de l'entrée"));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Entrée :"), input_);
    inputStep_ = new QLineEdit(QStringLiteral("1"), box);
    inputStep_->setObjectName("measureInputStep");
    inputStep_->setAccessibleName(translate("asserv::Measure", "Échelon d'entrée Δu"));
    inputStep_->setAccessibleDescription(
        translate("asserv::Measure", "La hauteur de l'échelon appliqué, quand le fichier n'a pas de colonne d'entrée."));
    side.row(QT_TRANSLATE_NOOP("asserv::Measure", "Échelon d'entrée :"), inputStep_);
    stepsList_ = new QListWidget(box);
    stepsList_->setObjectName("measureSteps");
    stepsList_->setAccessibleName(translate("asserv::Measure", "Échelons trouvés"));
    stepsList_->setFixedHeight(66);
    auto* stepsLabel = new QLabel(translate("asserv::Measure", "Échelons trouvés :"), box);
    stepsLabel->setBuddy(stepsList_);
    form->addRow(stepsLabel);
    form->addRow(stepsList_);

    connect(time_, &QComboBox::activated, this, &MeasureWindow::columnsChanged);
    connect(output_, &QComboBox::activated, this, &MeasureWindow::columnsChanged);
    connect(input_, &QComboBox::activated, this, &MeasureWindow::columnsChanged);
    // textEdited leaves out changes made by code, and it comes at each keystroke, so
    // inputStepChanged() also sees numbers that are only half typed.
    connect(inputStep_, &QLineEdit::textEdited, this, &MeasureWindow::inputStepChanged);
    // Also emitted when fillSteps() clears and fills the list, so stepChosen() returns while
    // updating_ is set.
    connect(stepsList_, &QListWidget::currentRowChanged, this, &MeasureWindow::stepChosen);
    return box;
}

QWidget* MeasureWindow::buildModelBox()
{
    auto* box = new QGroupBox(translate("asserv::Measure", "Identification"));
    box->setObjectName("measureModelBox");
    auto* v = new QVBoxLayout(box);
    auto* form = new QFormLayout;
    v->addLayout(form);
    model_ = new QComboBox(box);
    model_->setObjectName("measureModel");
    for (Model m : modelsOf(order_)) model_->addItem(measure::modelName(m), int(m));
    model_->setAccessibleName(translate("asserv::Measure", "Modèle identifié"));
    auto* label = new QLabel(translate("asserv::Measure", "Modèle :"), box);
    label->setBuddy(model_);
    form->addRow(label, model_);
    method_ = new QLabel(methodText(model()), box);
    method_->setObjectName("measureMethod");
    method_->setWordWrap(true);
    method_->setAccessibleName(translate("asserv::Measure", "Méthode"));
    v->addWidget(method_);
    v->addStretch(1);
    // Connected after the box is filled and method_ exists, because the first addItem() already
    // changes the current index and this slot writes to method_. The segment and the markers set
    // by hand are kept when the model changes; only the identification is made again.
    connect(model_, &QComboBox::currentIndexChanged, this, [this] {
        method_->setText(methodText(model()));
        identify();
    });
    return box;
}

QList<QWidget*> MeasureWindow::focusChain() const
{
    // Follows the window from the file button down the side column to the chart, the table and the
    // buttons. A control added to the window has to be added here as well to get its place in the
    // keyboard order, and everything listed must be built before the call.
    QList<QWidget*> chain{openButton_, separator_, decimalMark_, encoding_, headerRows_, unitRow_, timeFromStart_, columns_,
                          time_,       output_,    input_,       inputStep_, stepsList_, model_,   view_};
    // The table's own focusable part.
    for (QWidget* w : table_->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            chain << w;
            break;
        }
    chain << correct_ << exportCsv_ << report_ << close_ << automaticMarkers_;
    return chain;
}

Model MeasureWindow::model() const
{
    // Casts back the int that buildModelBox() stored with the entry, so the box must be filled
    // before the first call; the method text is made after that.
    return static_cast<Model>(model_->currentData().toInt());
}

QString MeasureWindow::message() const
{
    // isVisibleTo() tells whether the label would show if the window did, so a message put up
    // while the window is closed is still returned; isVisible() would say no in that case.
    return message_->isVisibleTo(this) ? message_->text() : QString();
}

void MeasureWindow::open()
{
    // show() alone does not restore a minimised window. Only that flag is taken away, so a window
    // that was maximised before comes back maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MeasureWindow::setCorrectionHandler(CorrectionHandler handler)
{
    correctionHandler_ = std::move(handler);
    // The state of the CSV button stands for "the last identification succeeded", since identify()
    // switches it on and off. A handler that arrives after an identification thus enables the
    // button at once, and an empty one disables it.
    correct_->setEnabled(exportCsv_->isEnabled() && correctionHandler_);
}

void MeasureWindow::chooseFile()
{
    // open() at the end returns without waiting for a choice, so this method can be called again
    // while the dialog is up; the dialog is then brought forward and no second one is made.
    if (fileDialog_) {
        fileDialog_->raise();
        return;
    }
    fileDialog_ = new QFileDialog(this, translate("asserv::Measure", "Ouvrir un enregistrement"), lastFolder_,
                                  translate("asserv::Measure", "Enregistrements (*.csv *.txt *.dat *.tsv);;Tous les fichiers (*)"));
    fileDialog_->setObjectName("measureFileDialog");
    fileDialog_->setOption(QFileDialog::DontUseNativeDialog);
    fileDialog_->setFileMode(QFileDialog::ExistingFile);
    fileDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(fileDialog_, &QFileDialog::fileSelected, this, [this](const QString& file) {
        lastFolder_ = QFileInfo(file).absolutePath();
        // After the dialog is gone, so that a failure is said in the window.
        QTimer::singleShot(0, this, [this, file] { openFile(file); });
    });
    fileDialog_->open();
}

bool MeasureWindow::openFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(translate("asserv::Measure", "Lecture de « %1 » impossible : %2")
                        .arg(QFileInfo(path).fileName(),
                             measure::readErrorMessage(measure::ReadError(measure::ReadError::Kind::cannotOpen))));
        return false;
    }
    const QByteArray data = file.readAll();
    // The empty settings force nothing, so a file being opened does not inherit the separator or
    // header rows chosen for the one before. forced_ is cleared only after a success: a failed
    // opening leaves the earlier recording shown, and its forced settings still belong to it.
    if (!read(std::string(data.constData(), std::size_t(data.size())), {}, path)) return false;
    forced_ = {};
    lastFolder_ = QFileInfo(path).absolutePath();
    emit fileOpened(path);
    return true;
}

bool MeasureWindow::read(const std::string& bytes, const measure::ReadSettings& settings, const QString& path)
{
    // Worked out before path_ changes. For the same file, read again with other settings or opened
    // a second time, the columns picked and the names and units typed are kept; for another file
    // they start afresh.
    const bool sameFile = recording_ && path == path_;
    try {
        measure::Recording r = measure::readRecording(bytes, settings);
        // Comes before the columns are picked, so that a time unit corrected by the user counts in
        // the new signals too.
        if (sameFile) applyColumnEdits(r);
        auto [time, output] = measure::defaultColumns(r);
        int input = 0;
        // Column numbers start at 1. A new separator can change the columns altogether: if three
        // columns become one, number 2 fails this test and the defaults are taken again.
        const auto numeric = [&r](int c) { return c >= 1 && c <= int(r.columns.size()) && r.columns[std::size_t(c - 1)].numeric; };
        // An input column of 0 means that the file has none, which is a choice to keep like the
        // others. The three go together: if one no longer fits, all are chosen anew.
        if (sameFile && signals_ && numeric(signals_->timeColumn) && numeric(signals_->outputColumn)
            && (signals_->inputColumn == 0 || numeric(signals_->inputColumn))) {
            // The file read again: the columns picked are kept.
            time = signals_->timeColumn;
            output = signals_->outputColumn;
            input = signals_->inputColumn;
        } else {
            input = measure::defaultInputColumn(r, time, output);
        }
        double shift = 0;
        measure::Signals s = picked(r, time, output, input, shift);
        std::vector<measure::Step> steps = measure::findSteps(s);
        // The members change only from here on, once the reading, the picking and the search for
        // steps have gone through on local copies. A ReadError thrown before this point leaves the
        // recording on screen intact.
        recording_ = std::move(r);
        signals_ = std::move(s);
        timeShift_ = shift;
        fitInput_.reset(); // other samples: fitted again
        steps_ = std::move(steps);
        // readingChanged() passes bytes_ itself, and then there is nothing to copy.
        if (&bytes != &bytes_) bytes_ = bytes;
        // The edits are stored by column index, so with another file they would land on unrelated
        // columns.
        if (!sameFile) {
            namesSet_.clear();
            unitsSet_.clear();
        }
        path_ = path;
    } catch (const measure::ReadError& e) {
        showMessage(translate("asserv::Measure", "Lecture de « %1 » impossible : %2")
                        .arg(QFileInfo(path).fileName(), measure::readErrorMessage(e)));
        showReading(); // the controls back to what is shown
        return false;
    }
    // Cleared before fillSteps(), which goes on to identify() and may put up a message of its own.
    // fillSteps() comes last for the same reason: by then the boxes and the summary already match
    // the new signals.
    clearMessage();
    fileLabel_->setText(translate("asserv::Measure", "Fichier : %1").arg(QDir::toNativeSeparators(path_)));
    showReading();
    fillColumnBoxes(signals_->timeColumn, signals_->outputColumn, signals_->inputColumn);
    fillSteps();
    return true;
}

void MeasureWindow::showReading()
{
    if (!recording_) return;
    const measure::Recording& r = *recording_;
    // setValue(), setChecked() and setItem() below emit signals that would start a new reading or
    // count as an edit. The flag is raised after the early return, so it cannot stay set, and it
    // is a plain bool: a method that raises it must not be called inside another that does, as the
    // inner one would lower it too soon.
    updating_ = true;
    // The settings used are dereferenced without a test here and in readingChanged(), so a
    // recording must come with all five filled in, whether they were forced or found.
    selectData(separator_, int(*r.used.separator));
    selectData(decimalMark_, int(*r.used.decimalMark));
    selectData(encoding_, int(*r.used.encoding));
    headerRows_->setValue(*r.used.headerRows);
    unitRow_->setChecked(*r.used.unitRow);

    QStringList lines;
    lines << translate("asserv::Measure", "Disposition : %1").arg(measure::layoutName(r.layout));
    lines << translate("asserv::Measure", "%1 points, données à partir de la ligne %2").arg(r.rows).arg(r.firstDataLine);
    if (signals_ && !signals_->time.empty()) {
        const QString unit = QString::fromStdString(signals_->timeUnit);
        // trimmed() takes off the space left at the end when the time has no unit.
        QString origin = translate("asserv::Measure", "Origine des temps : %1 %2").arg(shownNumber(signals_->time.front()), unit).trimmed();
        // The times are already shifted by picked(): for a first point at 0.5 s in the file, the
        // origin reads 0 and the brackets give the 0.5 kept in timeShift_.
        if (timeFromStart_->isChecked())
            origin += translate("asserv::Measure", " (le premier point, à %1 dans le fichier)")
                          .arg(QStringLiteral("%1 %2").arg(shownNumber(timeShift_), unit).trimmed());
        else if (r.timeFromTrigger)
            origin += translate("asserv::Measure", " (comptés depuis le déclenchement)");
        lines << origin;
        // The signals number the columns from 1, as the boxes do, while r.columns counts from 0.
        const std::size_t timeIndex = std::size_t(signals_->timeColumn - 1);
        const QString assumed = measure::assumedUnitText(r, signals_->timeColumn);
        if (!assumed.isEmpty())
            lines << assumed + QLatin1Char(' ') + translate("asserv::Measure", "Sinon, corrigez son unité dans le tableau des colonnes.");
        // A scale other than 1 means that the times were converted. The column keeps the unit of
        // the file or of the user, which is the one named here, as against timeUnit, in which the
        // signals are counted.
        if (signals_->timeScale != 1 && timeIndex < r.columns.size())
            lines << translate("asserv::Measure", "Temps lu en %1, compté en secondes")
                         .arg(QString::fromStdString(r.columns[timeIndex].unit));
    }
    lines << translate("asserv::Measure", "Valeurs manquantes ignorées : %1").arg(r.missing);
    if (signals_ && signals_->skipped > 0)
        lines << translate("asserv::Measure", "Lignes incomplètes écartées : %1").arg(signals_->skipped);
    if (r.textLines > 0) lines << translate("asserv::Measure", "Lignes sans nombre écartées : %1").arg(r.textLines);
    summary_->setText(lines.join(QLatin1Char('\n')));
    summary_->setAccessibleDescription(lines.join(translate("asserv::Measure", " ; ")));

    columns_->setRowCount(int(r.columns.size()));
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        const measure::Column& c = r.columns[i];
        const int row = int(i);
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        // The table owns its items and setItem() deletes the one it replaces, so no pointer to an
        // item may be kept across this method. The number's item was made read-only above because
        // only names and units can be edited.
        columns_->setItem(row, 0, number);
        columns_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(c.name)));
        columns_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(c.unit)));
    }
    columns_->resizeColumnsToContents();
    updating_ = false;
}

void MeasureWindow::fillColumnBoxes(int time, int output, int input)
{
    updating_ = true;
    for (QComboBox* box : {time_, output_, input_}) box->clear();
    // 0 stands for no input column, which is why the real columns are numbered from 1. The entry
    // is in this box alone, since a time and an output are required.
    input_->addItem(translate("asserv::Measure", "aucune"), 0);
    const measure::Recording& r = *recording_;
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        // Columns without numbers are left out, so an entry's position is not its column number:
        // with a text column 2 between two numeric ones, the second entry of the time box carries
        // 3. The number is therefore read from the data, never from the index.
        if (!r.columns[i].numeric) continue;
        const QString text = columnText(r.columns[i], int(i + 1));
        for (QComboBox* box : {time_, output_, input_}) box->addItem(text, int(i + 1));
    }
    selectData(time_, time);
    selectData(output_, output);
    selectData(input_, input);
    // The height of the step is typed only when no input column can give it.
    inputStep_->setEnabled(input == 0);
    updating_ = false;
}

void MeasureWindow::readingChanged()
{
    if (updating_ || !recording_) return;
    // Starts from what was forced before and adds only the controls that differ from the settings
    // used; the others are not forced. If ';' was forced earlier and the header rows now go from 1
    // to 2, the candidate holds ';' and 2, but no encoding or decimal mark.
    measure::ReadSettings candidate = forced_;
    const measure::ReadSettings& used = recording_->used;
    const char separator = char(separator_->currentData().toInt());
    const char mark = char(decimalMark_->currentData().toInt());
    const auto encoding = static_cast<measure::Encoding>(encoding_->currentData().toInt());
    if (separator != *used.separator) candidate.separator = separator;
    if (mark != *used.decimalMark) candidate.decimalMark = mark;
    if (encoding != *used.encoding) candidate.encoding = encoding;
    if (headerRows_->value() != *used.headerRows) candidate.headerRows = headerRows_->value();
    if (unitRow_->isChecked() != *used.unitRow) candidate.unitRow = unitRow_->isChecked();
    // The bytes kept in memory are read again, not the file. The candidate becomes the forced
    // settings only if the reading succeeds; otherwise read() has put the controls back and the
    // next change starts from the old settings.
    if (read(bytes_, candidate, path_)) forced_ = candidate;
}

void MeasureWindow::columnsChanged()
{
    if (updating_ || !recording_) return;
    const int time = time_->currentData().toInt();
    const int output = output_->currentData().toInt();
    const int input = input_->currentData().toInt();
    try {
        double shift = 0;
        measure::Signals s = picked(*recording_, time, output, input, shift);
        // The search must come before s is moved into signals_. Since picking and searching run
        // before the members are assigned, an error leaves the old steps with the old signals they
        // were found in.
        steps_ = measure::findSteps(s);
        signals_ = std::move(s);
        timeShift_ = shift;
        // FitInput records the model, the bounds, the instant and the step height but not the
        // samples. Another output column could give an equal one, and identify() would then keep a
        // fit made on other data.
        fitInput_.reset();
    } catch (const measure::ReadError& e) {
        showMessage(measure::readErrorMessage(e));
        // Puts the boxes back to the columns still in use. signals_ can be read without a test
        // because read() sets it together with recording_.
        fillColumnBoxes(signals_->timeColumn, signals_->outputColumn, signals_->inputColumn);
        return;
    }
    clearMessage();
    inputStep_->setEnabled(input == 0);
    showReading(); // the origin of the times and the rows left out
    fillSteps();
}

measure::Signals MeasureWindow::picked(const measure::Recording& recording, int time, int output, int input, double& shift) const
{
    // 0, the data of the "aucune" entry, is turned here into the absent option that pickColumns()
    // takes.
    measure::Signals s = measure::pickColumns(recording, time, output, input ? std::optional<int>(input) : std::nullopt);
    shift = 0;
    if (timeFromStart_->isChecked()) {
        // Copied before the loop, which changes the first time too. Times of 2, 2.5 and 3 become
        // 0, 0.5 and 1, with a shift of 2 for the summary. front() requires at least one sample.
        shift = s.time.front();
        for (double& t : s.time) t -= shift;
    }
    return s;
}

void MeasureWindow::applyColumnEdits(measure::Recording& recording) const
{
    // A recording fresh from the bytes has the file's own names and units, so the edits are put on
    // it again. An index past the last column is skipped but stays stored: the edit returns if a
    // later change of the separator brings that column back.
    for (const auto& [i, name] : namesSet_)
        if (i < recording.columns.size()) recording.columns[i].name = name;
    for (const auto& [i, unit] : unitsSet_)
        if (i < recording.columns.size()) {
            recording.columns[i].unit = unit;
            recording.columns[i].assumed = measure::AssumedUnit::none; // the user's
        }
}

void MeasureWindow::columnEdited(int row, int column)
{
    if (updating_ || !recording_ || !signals_ || row < 0 || row >= int(recording_->columns.size())) return;
    // Column 0 holds the row's number; only the name (1) and the unit (2) are the user's.
    if (column != 1 && column != 2) return;
    const QTableWidgetItem* item = columns_->item(row, column);
    if (!item) return;
    const std::string text = item->text().trimmed().toStdString();
    const std::size_t i = std::size_t(row);
    (column == 1 ? namesSet_ : unitsSet_)[i] = text;
    // The edits go on a copy, so that a refusal by picked() leaves the recording in use as it was.
    measure::Recording edited = *recording_;
    applyColumnEdits(edited);
    const measure::Signals& shown = *signals_;
    try {
        double shift = 0;
        measure::Signals s = picked(edited, shown.timeColumn, shown.outputColumn, shown.inputColumn, shift);
        std::vector<measure::Step> steps = measure::findSteps(s);
        recording_ = std::move(edited);
        signals_ = std::move(s);
        timeShift_ = shift;
        steps_ = std::move(steps);
        fitInput_.reset();
    } catch (const measure::ReadError& e) {
        (column == 1 ? namesSet_ : unitsSet_).erase(i);
        showMessage(measure::readErrorMessage(e));
        showReading();
        return;
    }
    clearMessage();
    // After the edit is over: the table is filled again from the recording.
    QTimer::singleShot(0, this, [this] {
        if (!recording_ || !signals_) return;
        showReading();
        fillColumnBoxes(signals_->timeColumn, signals_->outputColumn, signals_->inputColumn);
        fillSteps();
    });
}

double MeasureWindow::typedInputStep(bool* ok) const
{
    QString text = inputStep_->text().trimmed();
    // The comma and the typographic minus sign are accepted along with the plain forms: "−0,5"
    // becomes "-0.5". With separators for the thousands, "1.000,5" becomes "1.000.5" and is
    // refused.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    bool valid = false;
    const double value = text.toDouble(&valid);
    valid = valid && std::isfinite(value) && value != 0;
    if (ok) *ok = valid;
    // A text that is not valid counts as a step of 1, so stepChosen(), which does not ask for ok,
    // still has a usable height; inputStepChanged() does ask and stops there.
    return valid ? value : 1;
}

void MeasureWindow::inputStepChanged()
{
    // With an input column the height is read from the recording and the typed one is not used.
    if (!signals_ || signals_->hasInput) return;
    bool ok = false;
    typedInputStep(&ok);
    // On the way to "0,5" the text "0" is refused and the message shows; it goes once the 5 is
    // typed. Until then the last identification stays on screen.
    if (!ok) {
        showMessage(translate("asserv::Measure", "Échelon d'entrée « %1 » : tapez un nombre non nul, par exemple 1 ou %2.")
                        .arg(inputStep_->text(), shownNumber(0.5L)));
        return;
    }
    clearMessage();
    stepChosen();
}

void MeasureWindow::fillSteps()
{
    updating_ = true;
    stepsList_->clear();
    // One row is put in even without a step, so that the list has a row 0 and the whole recording
    // can be identified.
    if (steps_.empty()) {
        stepsList_->addItem(translate("asserv::Measure", "Aucun échelon trouvé : tout l'enregistrement"));
    } else {
        const QString unit = QString::fromStdString(signals_->timeUnit.empty() ? std::string("s") : signals_->timeUnit);
        for (std::size_t k = 0; k < steps_.size(); ++k) {
            const measure::Step& s = steps_[k];
            const QString on = s.fromInput ? translate("asserv::Measure", "entrée") : translate("asserv::Measure", "sortie");
            // The first arg() fills %1; the next one fills %2 to %6 in a single pass, so a percent
            // sign in a unit from the file is not taken for a place to fill. A line reads "Échelon
            // 1 à t = 0,5 s (entrée : 0 → 1)".
            stepsList_->addItem(translate("asserv::Measure", "Échelon %1 à t = %2 %3 (%4 : %5 → %6)")
                                    .arg(k + 1)
                                    .arg(shownNumber(s.t0), unit, on, shownNumber(s.levelBefore), shownNumber(s.levelAfter)));
        }
    }
    // Done while updating_ is still set, and stepChosen() is then called directly: it runs exactly
    // once, whether or not the current row has changed.
    stepsList_->setCurrentRow(0);
    updating_ = false;
    stepChosen();
}

void MeasureWindow::stepChosen()
{
    if (updating_ || !signals_) return;
    // currentRow() is −1 when no row is current; that counts as the first one.
    const int row = std::max(0, stepsList_->currentRow());
    try {
        stepSegment_ = measure::segmentOf(*signals_, steps_, steps_.empty() ? 0 : std::size_t(row), typedInputStep());
    } catch (const std::out_of_range&) {
        return;
    }
    // The markers set by hand belong to the step chosen before and would be wrong for this one.
    // stepSegment_ keeps the segment as it was found, for markerMoved() and automaticMarkers(),
    // while segment_ is the one in use.
    t0Set_.reset();
    baselineSet_.reset();
    finalSet_.reset();
    segment_ = stepSegment_;
    identify();
}

void MeasureWindow::markerMoved(MeasureMarker which, double value)
{
    if (!stepSegment_ || !signals_) return;
    switch (which) {
    case MeasureMarker::stepInstant: t0Set_ = value; break;
    case MeasureMarker::baseline: baselineSet_ = value; break;
    case MeasureMarker::finalValue: finalSet_ = value; break;
    }
    // Starts from the segment as found, with all the markers set so far, and not from segment_:
    // moves do not add up during a drag, and a marker never touched stays where the program put
    // it.
    segment_ = measure::adjusted(*signals_, *stepSegment_, t0Set_, baselineSet_, finalSet_);
    scheduleIdentification();
}

void MeasureWindow::automaticMarkers()
{
    if (!stepSegment_ || !signals_) return;
    t0Set_.reset();
    baselineSet_.reset();
    finalSet_.reset();
    // Goes back to the segment kept by stepChosen() without searching for it again, so the step
    // chosen and the input height stay the same.
    segment_ = stepSegment_;
    identify();
}

void MeasureWindow::scheduleIdentification()
{
    // A drag can send several moves before the event loop comes round; they share one
    // identification, which uses the latest segment_.
    if (identificationPending_) return;
    identificationPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before identify() runs, so that a move arriving from then on books a new run and
        // is not lost.
        identificationPending_ = false;
        identify();
    });
}

void MeasureWindow::identify()
{
    if (!signals_ || !segment_) return;
    const measure::Segment& seg = *segment_;
    const measure::Signals& s = *signals_;
    const int row = std::max(0, stepsList_->currentRow());
    measure::StepData data;
    try {
        // An instant set by hand gets here through seg, which markerMoved() adjusted, so below it
        // needs only its flag raised. The two levels in the data are replaced outright by those
        // set by hand.
        data = measure::stepDataOf(s, steps_, steps_.empty() ? 0 : std::size_t(row), seg);
    } catch (const std::out_of_range&) {
        return;
    }
    // What the student set by hand wins over what is read on the samples.
    if (t0Set_) data.t0Known = true;
    if (baselineSet_) data.baseline = *baselineSet_;
    if (finalSet_) data.finalValue = *finalSet_;
    // The baseline marker shows the level the identification starts from.
    segment_->baseline = data.baseline;

    QString failure;
    try {
        // Assigned only if the method does not throw, so the last good result outlives a failure
        // and stays shown.
        graphical_ = measure::identifyGraphical(data, model());
    } catch (const measure::IdentificationError& e) {
        failure = measure::identificationErrorMessage(e);
    } catch (const FloatError& e) {
        failure = translate("asserv::Measure", "Calcul impossible : %1.").arg(coreMessage(e.what()));
    }
    if (!failure.isEmpty()) {
        // What was identified before stays shown, the markers still movable.
        showMessage(failure);
        // The results on screen no longer match the current settings, so they can be neither
        // exported nor corrected. Disabling the CSV button also keeps setCorrectionHandler() from
        // enabling the correction.
        for (QPushButton* b : {correct_, exportCsv_, report_}) b->setEnabled(false);
        automaticMarkers_->setEnabled(true); // the markers set by hand may be what fails
        return;
    }
    // The fit does not depend on the levels set by hand (it fits its own
    // baseline and change): moving those markers keeps it, which keeps a
    // drag within a frame. It is made again for other samples, another
    // step instant, model or input step.
    const FitInput input{model(), seg.baselineBegin, seg.end, data.t0Known ? data.t0 : 0.0, data.t0Known, data.inputStep};
    // Dragging the baseline from 0.10 to 0.12 leaves the input equal and the fit is kept; moving
    // the step instant from 1.0 to 1.1 changes t0 and it is made again. An instant not set by hand
    // is entered as 0 and does not count. A fit that failed left leastSquares_ empty, so it is
    // tried again even for an equal input.
    const bool sameFit = fitInput_ && *fitInput_ == input && leastSquares_;
    // Emptied before the attempt: if the new fit throws, the chart and the table get no fit,
    // rather than one made for other settings.
    if (!sameFit) leastSquares_.reset();
    fitInput_ = input;
    try {
        // The graphical result is the starting point, so it must have succeeded. A failure here
        // does not end the method as it did above: the graphical model is still shown and can be
        // exported or corrected, with the message beside it.
        if (!sameFit) leastSquares_ = measure::identifyLeastSquares(data, model(), *graphical_);
    } catch (const measure::IdentificationError& e) {
        failure = translate("asserv::Measure", "Moindres carrés impossibles : %1").arg(measure::identificationErrorMessage(e));
    } catch (const FloatError& e) {
        failure = translate("asserv::Measure", "Moindres carrés impossibles : %1.").arg(coreMessage(e.what()));
    }
    if (failure.isEmpty())
        clearMessage();
    else
        showMessage(failure);
    view_->show(s, *segment_, *graphical_, leastSquares_);
    table_->show(*graphical_, leastSquares_, data.inputStep, identificationUnits(s));
    for (QPushButton* b : {exportCsv_, report_, automaticMarkers_}) b->setEnabled(true);
    // Unlike the others, this button also needs somebody to hand the model to.
    correct_->setEnabled(bool(correctionHandler_));
    emit identified();
}

void MeasureWindow::showMessage(const QString& text)
{
    message_->setText(text);
    // The label's accessible name is fixed, so the text itself is given to screen readers as the
    // description.
    message_->setAccessibleDescription(text);
    message_->show();
}

void MeasureWindow::clearMessage()
{
    message_->clear();
    message_->setAccessibleDescription({});
    message_->hide();
}

void MeasureWindow::correct()
{
    if (!graphical_ || !correctionHandler_) return;
    // Given both results, since leastSquares_ is empty after a failed fit; the choice comes back
    // with a flag for the method and a sentence on what was set aside. The description below names
    // the method chosen.
    const ModelToCorrect model = modelToCorrect(*graphical_, leastSquares_);
    const measure::Identification& chosen = *model.chosen;
    IdentifiedProcess identified;
    try {
        identified = identifiedProcess(chosen);
    } catch (const std::out_of_range&) {
        return;
    }
    QString description = translate("asserv::Measure", "%1 identifié sur « %2 » (%3)")
                              .arg(measure::modelName(chosen.model), QFileInfo(path_).fileName(),
                                   measure::methodName(model.leastSquares).toLower());
    // The sentences after the first end with their own full stop.
    QStringList more;
    for (const QString& sentence : {model.setAside, identified.approximation})
        if (!sentence.isEmpty()) more << sentence;
    // The first sentence gets its full stop only when another follows: one extra sentence gives
    // "A. B", two give "A. B C", and none leaves "A" without a stop.
    if (!more.isEmpty()) description += QStringLiteral(". ") + more.join(QLatin1Char(' '));
    correctionHandler_(identified.process, description);
}

QString MeasureWindow::askSaveName(const QString& caption, const QString& extension, const QString& filters)
{
    // completeBaseName() drops only the last suffix: for "essai.2.csv" the proposed name is
    // "essai.2-identification" with the extension of the export.
    const QString stem = QFileInfo(path_).completeBaseName() + translate("asserv::Measure", "-identification");
    const QString name = QFileDialog::getSaveFileName(this, caption, QDir(lastFolder_).filePath(stem + '.' + extension),
                                                      filters, nullptr, QFileDialog::DontUseNativeDialog);
    // The folder is shared with the dialog that opens recordings. A cancelled dialog returns an
    // empty name, which leaves the folder alone and makes the callers stop.
    if (!name.isEmpty()) lastFolder_ = QFileInfo(name).absolutePath();
    return name;
}

void MeasureWindow::exportCsv()
{
    if (!graphical_ || !signals_ || !segment_) return;
    const QString name = askSaveName(translate("asserv::Measure", "Exporter les données"), QStringLiteral("csv"),
                                     translate("asserv::Measure", "Données CSV (*.csv)"));
    if (name.isEmpty()) return;
    // The fit is passed on even when it is empty, because the export stays available with the
    // graphical result alone.
    findChild<ExportMenus*>(QStringLiteral("measureExportMenus"))
        ->report(writeMeasureCsv(name, *signals_, *segment_, *graphical_, leastSquares_));
}

void MeasureWindow::writeReport()
{
    if (!graphical_ || !signals_ || !segment_) return;
    const QString name = askSaveName(translate("asserv::Measure", "Rapport PDF"), QStringLiteral("pdf"),
                                     translate("asserv::Measure", "Document PDF (*.pdf)"));
    if (name.isEmpty()) return;
    const LabReportContent content{QFileInfo(path_).fileName(), *signals_, *segment_, *graphical_, leastSquares_};
    findChild<ExportMenus*>(QStringLiteral("measureExportMenus"))->report(writeLabReport(name, content));
}

void MeasureWindow::keyPressEvent(QKeyEvent* event)
{
    // Closing by Escape loses nothing, as the window is only hidden. A control that uses the key
    // itself, such as a cell being edited, takes it before it gets here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MeasureWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a drag with a local file is accepted; Qt sends no drop for one that was not.
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MeasureWindow::dropEvent(QDropEvent* event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty()) return;
    // The drop is accepted whether or not the file can be read; openFile() tells of a failure in
    // the window.
    event->acceptProposedAction();
    openFile(file);
}

} // namespace asserv
