// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include "core/controls.h"
#include "ui/chart/responsechart.h"
#include "ui/controltable.h"
#include "ui/floatslider.h"
#include "ui/language.h"
#include "ui/studypage.h"
#include "ui/tabcontrol.h"
#include "ui/teachingaids.h"
#include "ui/uitext.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace asserv {

namespace {

// A real-valued slider as a slider with a value: its value, range and step,
// read as its read-out shows it; an assistive technology may set it.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(FloatSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? slider()->valueText() : QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return double(slider()->value()); }
    void setCurrentValue(const QVariant& value) override { slider()->proposeValue(value.toDouble()); }
    QVariant maximumValue() const override { return slider()->range().max; }
    QVariant minimumValue() const override { return slider()->range().min; }
    QVariant minimumStepSize() const override { return slider()->range().frequency; }

private:
    FloatSlider* slider() const { return static_cast<FloatSlider*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String(FloatSlider::staticMetaObject.className()))
        return new SliderAccessible(static_cast<FloatSlider*>(object));
    if (className == QLatin1String(ResponseChart::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    return nullptr;
}

void name(QWidget* widget, const QString& name, const QString& description = {})
{
    widget->setAccessibleName(name);
    if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

// The name and description of a control from its row of the control table.
void name(QWidget* widget, const ControlRow& row, const std::string& separator)
{
    if (widget && row.accessibleName) name(widget, rowText(row.accessibleName), descriptionOf(row, separator));
}

// The unit as the read-outs write it: tooltips and value texts quote them.
QString readoutUnit(Unit unit) { return unitQString(readoutUnitText(unit)); }

// A read-out's text with the unit of its value, when the text does not
// already end with it.
QString withUnit(const QString& text, const QString& unit)
{
    if (unit.isEmpty() || text.isEmpty() || text.trimmed().endsWith(unit)) return text;
    return text + QLatin1Char(' ') + unit;
}

// The read-out's tooltip holds its whole text, with its unit, at every
// change: the box itself is too narrow for the longer values.
void keepWholeTextInToolTip(QLineEdit* readout, const QString& unit)
{
    const auto update = [readout, unit](const QString& text) { readout->setToolTip(withUnit(text, unit)); };
    update(readout->text());
    QObject::connect(readout, &QLineEdit::textChanged, readout, update);
}

// The slider reads as its read-out shows it, and announces each change
// once its handler has written the read-out.
void announceValue(FloatSlider* slider, QLineEdit* readout, const QString& unit)
{
    if (readout)
        slider->setValueTextSource([readout, unit] { return withUnit(readout->text(), unit); });
    else
        slider->setValueTextSource([slider, unit] {
            return withUnit(slider->locale().toString(double(slider->value()), 'g', 15), unit);
        });
    QObject::connect(slider, &FloatSlider::changed, slider, [slider] {
        QAccessibleValueChangeEvent event(slider, double(slider->value()));
        QAccessible::updateAccessibility(&event);
    });
}

// What a chart shows, for its description: the setpoint written as the
// read-outs write numbers, and the final read-out's text.
QString describeRun(const StudyPage& page, const QString& unit)
{
    const auto& setpoint = page.chart()->model().series(ResponseChart::Row::Setpoint);
    const auto& response = page.chart()->model().series(ResponseChart::Row::Response);
    if (setpoint.ys.empty() || response.ys.empty()) return translate("asserv::Accessibility", "Aucune réponse tracée.");
    const QString target = numberQString(setpoint.ys.front(), NumberStyle::readout, page.decimalSeparator());
    return translate("asserv::Accessibility", "Consigne %1 %2, valeur finale %3.")
        .arg(target, unit, page.finalReadout()->text().simplified());
}

// The run shown, and the characteristic values listed beside the chart
// while its "Repères" are shown.
QString describeRunAndAids(const StudyPage& page, const QString& unit)
{
    QString description = describeRun(page, unit);
    const QStringList values = page.shownValues();
    if (!values.isEmpty())
        description += translate("asserv::Accessibility", " Valeurs caractéristiques : %1.").arg(values.join(QStringLiteral(" ; ")));
    return description;
}

// At the end of a run the chart's description tells the run shown and its
// characteristic values, and the final read-out's new value is announced;
// the description follows "Repères" as it is toggled.
void announceRunEnds(StudyPage& page)
{
    const QString unit = readoutUnit(readoutControl(page.order() == StudyOrder::first ? ReadoutId::frequencefinale
                                                                                        : ReadoutId::valeuranglefinal)
                                         .unit);
    ResponseChart* chart = page.chart();
    const auto describe = [chart, &page, unit] { chart->setAccessibleDescription(describeRunAndAids(page, unit)); };
    describe();
    QObject::connect(&page, &StudyPage::runFinished, chart, [describe, &page] {
        describe();
        QAccessibleValueChangeEvent event(page.finalReadout(), page.finalReadout()->text());
        QAccessible::updateAccessibility(&event);
    });
    QObject::connect(page.reperes(), &QCheckBox::toggled, chart, describe);
}

void nameAddedControls(StudyPage& page)
{
    const bool first = page.order() == StudyOrder::first;
    name(page.reperes(),
         first ? translate("asserv::Accessibility", "Repères du premier ordre")
               : translate("asserv::Accessibility", "Repères du second ordre"),
         translate("asserv::Accessibility",
                   "Affiche sur le graphique et dans un tableau les valeurs caractéristiques du dernier tracé"));
    name(page.valuesTable(), first ? translate("asserv::Accessibility", "Valeurs caractéristiques du premier ordre")
                                   : translate("asserv::Accessibility", "Valeurs caractéristiques du second ordre"));
    name(page.superposer(),
         first ? translate("asserv::Accessibility", "Superposer les tracés du premier ordre")
               : translate("asserv::Accessibility", "Superposer les tracés du second ordre"),
         translate("asserv::Accessibility", "Garde sur le graphique les cinq tracés précédents"));
    name(page.effacer(), first ? translate("asserv::Accessibility", "Effacer les tracés gardés du premier ordre")
                               : translate("asserv::Accessibility", "Effacer les tracés gardés du second ordre"));
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
}

void makeAccessible(StudyPage& page)
{
    installAccessibleInterfaces();
    const std::string& separator = page.decimalSeparator();
    for (const ControlRow& row : studyPageRows(page.order())) {
        QWidget* widget = nullptr;
        if (row.slider)
            widget = page.slider(*row.slider);
        else if (row.readout)
            widget = page.readout(*row.readout);
        else if (row.kind == ItemKind::variablesBox)
            widget = page.variablesBox();
        else if (row.kind == ItemKind::chart)
            widget = page.chart();
        else if (row.kind == ItemKind::startButton)
            widget = page.startButton();
        name(widget, row, separator);
    }
    nameAddedControls(page);
    for (const ControlRow& row : studyPageRows(page.order())) {
        if (row.slider) {
            const SliderControl& control = sliderControl(*row.slider);
            announceValue(page.slider(control.id), control.readout ? page.readout(*control.readout) : nullptr,
                          readoutUnit(control.unit));
        }
        if (row.readout) keepWholeTextInToolTip(page.readout(*row.readout), readoutUnit(readoutControl(*row.readout).unit));
    }
    announceRunEnds(page);
}

void makeAccessible(const WindowParts& w)
{
    installAccessibleInterfaces();
    name(w.pageTabs->tabBar(), translate("asserv::Accessibility", "Pages de l'étude"),
         translate("asserv::Accessibility", "Présentation, système premier ordre, système second ordre"));
    name(w.chainTabs->tabBar(), translate("asserv::Accessibility", "Schémas des chaînes"));
    name(w.firstOrderPicture, translate("asserv::Accessibility", "Schéma de la chaîne du premier ordre"),
         translate("asserv::Accessibility",
                   "Hélice entraînée par un moteur à travers un réducteur ; un capteur mesure sa vitesse "
                   "angulaire."));
    name(w.secondOrderPicture, translate("asserv::Accessibility", "Schéma de la chaîne du second ordre"),
         translate("asserv::Accessibility",
                   "Spot entraîné par un moteur à travers un réducteur ; un capteur mesure son angle de "
                   "rotation."));
    for (const ControlRow& row : sceneBarRows()) {
        if (!row.slider) continue;
        for (FloatSlider* slider : w.sceneBarSliders)
            if (slider->objectName() == objectNameOf(row)) {
                name(slider, row, w.decimalSeparator);
                announceValue(slider, nullptr, readoutUnit(sliderControl(*row.slider).unit));
            }
    }
}

} // namespace asserv
