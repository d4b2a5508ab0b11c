// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controltable.h"

#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/language.h"
#include "ui/startbutton.h"
#include "ui/uitext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace asserv {

namespace {

using K = ItemKind;

// Shared by the start buttons of both pages. The macro marks the text for the translation tools
// and leaves it in French; rowText translates it when it is used. The macro's context has to be
// the one rowText passes, or the translation is not found.
constexpr const char* kStart = QT_TRANSLATE_NOOP("asserv::ControlTable", "Lancer le tracé");

// The first-order page: the speed of the propeller.
const ControlRow kFirstOrderRows[] = {
    {.kind = K::variablesBox, .name = "GroupBox1", .rect = {496, 56, 305, 177}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Variables"),
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Variables du premier ordre")},
    {.kind = K::slider, .slider = SliderId::gain, .inBox = true, .rect = {85, 57, 100, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Gain du premier ordre"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "%1")},
    {.kind = K::slider, .slider = SliderId::tau, .inBox = true, .rect = {85, 121, 100, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Constante de temps du premier ordre"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "Taux, %1")},
    {.kind = K::readout, .readout = ReadoutId::valeurtau, .inBox = true, .rect = {197, 120, 52, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Valeur de la constante de temps")},
    {.kind = K::readout, .readout = ReadoutId::valeurgain, .inBox = true, .rect = {197, 56, 52, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Valeur du gain")},
    {.kind = K::caption, .name = "Label1", .inBox = true, .rect = {40, 55, 120, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Gain")},
    {.kind = K::caption, .name = "Label2", .inBox = true, .rect = {40, 119, 81, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Taux")},
    {.kind = K::chart, .name = "Chart1", .rect = {24, 56, 449, 200}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Vitesse angulaire"),
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Réponse indicielle du premier ordre")},
    {.kind = K::slider, .slider = SliderId::vitesseangulaire, .rect = {424, 17, 169, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Consigne de fréquence de rotation de l'hélice"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "En %2, %1")},
    {.kind = K::startButton, .name = "tracer", .rect = {200, 272, 105, 33}, .text = kStart,
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Lancer le tracé du premier ordre"),
     .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "Trace la réponse de l'hélice à la consigne")},
    {.kind = K::readout, .readout = ReadoutId::valeurvitesseangulaire, .rect = {608, 16, 100, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Valeur de la consigne de fréquence de rotation"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "En %2")},
    {.kind = K::caption, .name = "Label5", .rect = {24, 15, 369, 25},
     .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Consigne fréquence de rotation hélice (%1)"), .centred = true, .unit = Unit::speed},
    {.kind = K::readout, .readout = ReadoutId::frequencefinale, .rect = {672, 248, 100, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Fréquence finale"),
     .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "Fréquence de rotation atteinte à la fin du tracé, en %2")},
    {.kind = K::caption, .name = "Label7", .rect = {496, 247, 137, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Fréquence finale"), .centred = true},
};

// The second-order page: the angle of the lamp.
const ControlRow kSecondOrderRows[] = {
    {.kind = K::chart, .name = "Chart2", .rect = {40, 48, 449, 200}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "position angulaire"),
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Réponse indicielle du second ordre")},
    {.kind = K::variablesBox, .name = "GroupBox2", .rect = {528, 56, 273, 233}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Variables"),
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Variables du second ordre")},
    {.kind = K::slider, .slider = SliderId::gain2, .inBox = true, .rect = {85, 57, 100, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Gain du second ordre"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "%1")},
    {.kind = K::slider, .slider = SliderId::tau2, .inBox = true, .rect = {85, 121, 100, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Constante de temps du second ordre"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "Taux, %1")},
    {.kind = K::readout, .readout = ReadoutId::valeurtau2, .inBox = true, .rect = {197, 120, 52, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Valeur de la constante de temps du second ordre")},
    {.kind = K::readout, .readout = ReadoutId::valeurgain2, .inBox = true, .rect = {197, 56, 52, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Valeur du gain du second ordre")},
    {.kind = K::caption, .name = "gaintext", .inBox = true, .rect = {40, 55, 120, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Gain")},
    {.kind = K::caption, .name = "tautext", .inBox = true, .rect = {40, 119, 81, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Taux")},
    {.kind = K::slider, .slider = SliderId::coefamor, .inBox = true, .rect = {56, 193, 97, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Coefficient d'amortissement"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "%1")},
    {.kind = K::readout, .readout = ReadoutId::valeurcoefamor, .inBox = true, .rect = {168, 192, 65, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Valeur du coefficient d'amortissement")},
    {.kind = K::caption, .name = "Label3", .inBox = true, .rect = {32, 160, 193, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Coef d'amortissement"),
     .centred = true},
    {.kind = K::startButton, .name = "tracer2", .rect = {216, 256, 113, 33}, .text = kStart,
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Lancer le tracé du second ordre"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "Trace la réponse du spot à la consigne")},
    {.kind = K::readout, .readout = ReadoutId::valeurvitesseangulaire2, .rect = {544, 8, 100, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Valeur de la consigne d'angle de la lampe"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "En %2")},
    {.kind = K::slider, .slider = SliderId::vitesseangulaire2, .rect = {336, 9, 169, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Consigne d'angle de la lampe"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "En %2, %1")},
    {.kind = K::caption, .name = "Label4", .rect = {16, 7, 313, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Consigne angle lampe (%1)"),
     .centred = true, .unit = Unit::angle},
    {.kind = K::readout, .readout = ReadoutId::valeuranglefinal, .rect = {688, 296, 100, 22},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Angle final"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "Angle atteint par la lampe à la fin du tracé, en %2")},
    {.kind = K::caption, .name = "Label10", .rect = {512, 295, 137, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Angle final"), .centred = true},
};

// The scene bar, under the band.
const ControlRow kSceneBarRows[] = {
    {.kind = K::slider, .slider = SliderId::rotationsousmarin, .rect = {200, 18, 161, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Rotation du sous-marin"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "En %2, %1")},
    {.kind = K::caption, .name = "Label8", .rect = {32, 16, 257, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Rotation sous marin")},
    {.kind = K::caption, .name = "Label9", .rect = {488, 16, 257, 25}, .text = QT_TRANSLATE_NOOP("asserv::ControlTable", "Inclinaison lampe ")},
    {.kind = K::slider, .slider = SliderId::inclinaisonlampe, .rect = {656, 18, 161, 20},
     .accessibleName = QT_TRANSLATE_NOOP("asserv::ControlTable", "Inclinaison de la lampe"), .description = QT_TRANSLATE_NOOP("asserv::ControlTable", "En %2, %1")},
};

// Finds the unit that replaces %2 in a description. Sliders and read-outs take it from the core's
// table through their id, so their rows leave the unit field at its default; other rows give their
// own. A row with both ids would take the slider's unit.
Unit unitOf(const ControlRow& row)
{
    if (row.slider) return sliderControl(*row.slider).unit;
    if (row.readout) return readoutControl(*row.readout).unit;
    return row.unit;
}

} // namespace

// The spans point into constant arrays that live as long as the program, so callers may keep them.
// An order other than first gives the second-order rows.
std::span<const ControlRow> studyPageRows(StudyOrder order)
{
    if (order == StudyOrder::first) return kFirstOrderRows;
    return kSecondOrderRows;
}

std::span<const ControlRow> sceneBarRows() { return kSceneBarRows; }

// Accepts null, so the optional texts of a row can be passed without a test. The text itself is
// the key of the translation: changing a French text in a table also means changing it in the
// translations.
QString rowText(const char* text) { return text ? translate("asserv::ControlTable", text) : QString(); }

// Slider and read-out rows leave name null, so the ids have to be tried first; the name field is
// read for the other kinds only.
QString objectNameOf(const ControlRow& row)
{
    if (row.slider) return toQString(sliderControl(*row.slider).name);
    if (row.readout) return toQString(readoutControl(*row.readout).name);
    return QString::fromLatin1(row.name);
}

// Fills the markers in the translated text, not in the French one, so a translation is free to
// place them in another order. For "En %2, %1" the result is the unit first, then the range from
// minimum to maximum with the step.
QString descriptionOf(const ControlRow& row, const std::string& separator)
{
    if (!row.description) return {};
    QString description = rowText(row.description);
    QString range;
    if (row.slider) {
        const SliderControl& s = sliderControl(*row.slider);
        // The range's three numbers share one style and the caller's separator, so they read
        // alike.
        const auto n = [&separator](float v) {
            return numberQString(v, NumberStyle::twoDecimals, separator);
        };
        range = translate("asserv::ControlTable", "de %1 à %2 par pas de %3").arg(n(s.min), n(s.max), n(s.frequency));
        // The capital depends on where the range lands: "%1" alone gives "De ... à ...", while
        // "Taux, %1" keeps the small "de". The test runs on the translated text, before the marker
        // is replaced, since afterwards the place of the range is no longer known.
        if (description.startsWith(QLatin1String("%1"))) range[0] = range[0].toUpper();
    }
    // Uses replace() because a description may hold %2 without %1. With arg(range, unit), Qt gives
    // the first value to the lowest marker present, so "En %2" would receive the range instead of
    // the unit. For a row that is not a slider the range is empty.
    description.replace(QLatin1String("%1"), range);
    return description.replace(QLatin1String("%2"), unitQString(unitText(unitOf(row))));
}

// The row's kind chooses the widget, then name and place are set in the same way for all kinds. A
// slider or read-out row must carry its id, which is read here without a test. Accessible names
// and descriptions are not set here: the caller gets them from rowText and descriptionOf. With a
// parent given, Qt's parent owns the widget and the returned pointer is for use only.
QWidget* buildControl(const ControlRow& row, QWidget* parent)
{
    // Each kind in the enum has a case below that sets this. A new kind needs one too, as the
    // lines after the switch use the pointer.
    QWidget* widget = nullptr;
    switch (row.kind) {
    case ItemKind::variablesBox:
        widget = new QGroupBox(rowText(row.text), parent);
        break;
    case ItemKind::slider:
        // The slider receives its whole entry of the core's table, so a change of range or step
        // there needs no change in the row.
        widget = new FloatSlider(sliderControl(*row.slider), parent);
        break;
    case ItemKind::readout:
        widget = new QLineEdit(toQString(readoutControl(*row.readout).startText), parent);
        break;
    // Captions may lie over other controls. In the first-order box, "Label1" spans x from 40 to
    // 159 while the gain slider starts at 85, and the caption comes later in the rows, so it is on
    // top. Without the mouse attribute set below, it would take the clicks meant for the left part
    // of that slider.
    case ItemKind::caption: {
        QString caption = rowText(row.text);
        // Qt prints a warning when arg() finds no marker, so plain captions skip it. "Consigne
        // angle lampe (%1)" gets the angle unit between its brackets. The text comes from
        // readoutUnitText here, whereas descriptions use unitText.
        if (caption.contains(QLatin1String("%1"))) caption = caption.arg(unitQString(readoutUnitText(row.unit)));
        auto* label = new QLabel(caption, parent);
        // The rectangle is fixed by the row, so a text wider than it folds at a space.
        label->setWordWrap(true);
        label->setAlignment((row.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        // Captions take no pointer input: a click reaches the control beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = label;
        break;
    }
    case ItemKind::chart:
        widget = new ResponseChart(rowText(row.text), parent);
        break;
    case ItemKind::startButton:
        widget = new StartButton(rowText(row.text), parent);
        break;
    }
    // The names let other code find the controls with findChild, so they have to stay unique
    // within a window.
    widget->setObjectName(objectNameOf(row));
    // The rectangle counts from the parent's top left corner. For a row marked inBox the caller
    // must therefore pass the box as parent; with the page instead, the control would land too far
    // up and left.
    widget->setGeometry(row.rect);
    return widget;
}

} // namespace asserv
