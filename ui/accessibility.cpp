// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"
#include "ui/runcomparison.h"
#include "ui/tabcontrol.h"
#include "ui/teachingaids.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace asserv {

namespace {

const QString kSpeedUnit = QStringLiteral("tr/mn");
const QString kAngleUnit = QStringLiteral("degrès"); // as the read-outs write it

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

// What a chart shows, for its description.
QString describeRun(const ResponseChart* chart, const QLineEdit* finalReadout, const QString& unit)
{
    const auto& setpoint = chart->model().series(ResponseChart::Row::Setpoint);
    const auto& response = chart->model().series(ResponseChart::Row::Response);
    if (setpoint.ys.empty() || response.ys.empty()) return QStringLiteral("Aucune réponse tracée.");
    const QString target = QString::number(setpoint.ys.front(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("Consigne %1 %2, valeur finale %3.")
        .arg(target, unit, finalReadout->text().simplified());
}

// The run shown, and the characteristic values listed beside the chart
// while its "Repères" are shown.
QString describeRunAndAids(const ResponseChart* chart, const QLineEdit* finalReadout, const QString& unit,
                           const TeachingAids& aids)
{
    QString description = describeRun(chart, finalReadout, unit);
    if (aids.toggle->isChecked() && !aids.table->isHidden())
        description += QStringLiteral(" Valeurs caractéristiques : %1.")
                           .arg(aids.table->text().split(QLatin1Char('\n')).join(QStringLiteral(" ; ")));
    return description;
}

// A run ends with its final read-out written with the unit: the chart's
// description then tells the run shown, and the read-out's new value is
// announced. The characteristic values of that run are listed once the
// run's handler has given them to the aids, and when "Repères" is toggled.
void announceRunEnds(ResponseChart* chart, QLineEdit* finalReadout, const QString& unit, const TeachingAids& aids)
{
    const auto describe = [=, &aids] {
        chart->setAccessibleDescription(describeRunAndAids(chart, finalReadout, unit, aids));
    };
    describe();
    QObject::connect(finalReadout, &QLineEdit::textChanged, chart, [=, &aids](const QString& text) {
        if (!text.trimmed().endsWith(unit)) return; // a value along the run
        describe();
        QAccessibleValueChangeEvent event(finalReadout, text);
        QAccessible::updateAccessibility(&event);
        if (aids.toggle->isChecked()) QTimer::singleShot(0, chart, describe);
    });
    QObject::connect(aids.toggle, &QCheckBox::toggled, chart, describe);
}

void nameTabsAndPictures(MainWindow& w)
{
    name(w.pageTabs->tabBar(), QStringLiteral("Pages de l'étude"),
         QStringLiteral("Présentation, système premier ordre, système second ordre"));
    name(w.chainTabs->tabBar(), QStringLiteral("Schémas des chaînes"));
    name(w.firstOrderChainPicture, QStringLiteral("Schéma de la chaîne du premier ordre"),
         QStringLiteral("Hélice entraînée par un moteur à travers un réducteur ; un capteur mesure sa vitesse "
                        "angulaire."));
    name(w.secondOrderChainPicture, QStringLiteral("Schéma de la chaîne du second ordre"),
         QStringLiteral("Spot entraîné par un moteur à travers un réducteur ; un capteur mesure son angle de "
                        "rotation."));
}

void nameFirstOrderPage(MainWindow& w)
{
    name(w.firstOrderVariables, QStringLiteral("Variables du premier ordre"));
    name(w.gain, QStringLiteral("Gain du premier ordre"), QStringLiteral("De 0 à 1 par pas de 0,1"));
    name(w.tau, QStringLiteral("Constante de temps du premier ordre"),
         QStringLiteral("Taux, de 1 à 5 par pas de 1"));
    name(w.valeurgain, QStringLiteral("Valeur du gain"));
    name(w.valeurtau, QStringLiteral("Valeur de la constante de temps"));
    name(w.vitesseangulaire, QStringLiteral("Consigne de fréquence de rotation de l'hélice"),
         QStringLiteral("En tr/mn, de 0 à 3000 par pas de 100"));
    name(w.valeurvitesseangulaire, QStringLiteral("Valeur de la consigne de fréquence de rotation"),
         QStringLiteral("En tr/mn"));
    name(w.tracer, QStringLiteral("Lancer le tracé du premier ordre"),
         QStringLiteral("Trace la réponse de l'hélice à la consigne"));
    name(w.frequencefinale, QStringLiteral("Fréquence finale"),
         QStringLiteral("Fréquence de rotation atteinte à la fin du tracé, en tr/mn"));
    name(w.firstOrderChart, QStringLiteral("Réponse indicielle du premier ordre"));
}

void nameAddedControls(MainWindow& w)
{
    name(w.firstOrderAids->toggle, QStringLiteral("Repères du premier ordre"),
         QStringLiteral("Affiche sur le graphique et dans un tableau les valeurs caractéristiques du dernier tracé"));
    name(w.firstOrderAids->table, QStringLiteral("Valeurs caractéristiques du premier ordre"));
    name(w.secondOrderAids->toggle, QStringLiteral("Repères du second ordre"),
         QStringLiteral("Affiche sur le graphique et dans un tableau les valeurs caractéristiques du dernier tracé"));
    name(w.secondOrderAids->table, QStringLiteral("Valeurs caractéristiques du second ordre"));
    const RunComparison& c = *w.runComparison();
    name(c.superposer(StudyOrder::first), QStringLiteral("Superposer les tracés du premier ordre"),
         QStringLiteral("Garde sur le graphique les cinq tracés précédents"));
    name(c.effacer(StudyOrder::first), QStringLiteral("Effacer les tracés gardés du premier ordre"));
    name(c.superposer(StudyOrder::second), QStringLiteral("Superposer les tracés du second ordre"),
         QStringLiteral("Garde sur le graphique les cinq tracés précédents"));
    name(c.effacer(StudyOrder::second), QStringLiteral("Effacer les tracés gardés du second ordre"));
}

void nameSecondOrderPageAndSceneBar(MainWindow& w)
{
    name(w.secondOrderVariables, QStringLiteral("Variables du second ordre"));
    name(w.gain2, QStringLiteral("Gain du second ordre"), QStringLiteral("De 0 à 1 par pas de 0,1"));
    name(w.tau2, QStringLiteral("Constante de temps du second ordre"),
         QStringLiteral("Taux, de 1 à 5 par pas de 1"));
    name(w.valeurgain2, QStringLiteral("Valeur du gain du second ordre"));
    name(w.valeurtau2, QStringLiteral("Valeur de la constante de temps du second ordre"));
    name(w.coefamor, QStringLiteral("Coefficient d'amortissement"),
         QStringLiteral("De 0,1 à 0,99 par pas de 0,11"));
    name(w.valeurcoefamor, QStringLiteral("Valeur du coefficient d'amortissement"));
    name(w.vitesseangulaire2, QStringLiteral("Consigne d'angle de la lampe"),
         QStringLiteral("En degrés, de 0 à 360 par pas de 10"));
    name(w.valeurvitesseangulaire2, QStringLiteral("Valeur de la consigne d'angle de la lampe"),
         QStringLiteral("En degrés"));
    name(w.tracer2, QStringLiteral("Lancer le tracé du second ordre"),
         QStringLiteral("Trace la réponse du spot à la consigne"));
    name(w.valeuranglefinal, QStringLiteral("Angle final"),
         QStringLiteral("Angle atteint par la lampe à la fin du tracé, en degrés"));
    name(w.secondOrderChart, QStringLiteral("Réponse indicielle du second ordre"));
    name(w.rotationsousmarin, QStringLiteral("Rotation du sous-marin"),
         QStringLiteral("En degrés, de 0 à 360 par pas de 10"));
    name(w.inclinaisonlampe, QStringLiteral("Inclinaison de la lampe"),
         QStringLiteral("En degrés, de -45 à 45 par pas de 5"));
}

// Slider values, read-out tooltips and run ends are announced as they change.
void announceChanges(MainWindow& w)
{
    const struct {
        FloatSlider* slider;
        QLineEdit* readout;
        QString unit;
    } readouts[] = {{w.gain, w.valeurgain, {}},
                    {w.tau, w.valeurtau, {}},
                    {w.vitesseangulaire, w.valeurvitesseangulaire, kSpeedUnit},
                    {w.gain2, w.valeurgain2, {}},
                    {w.tau2, w.valeurtau2, {}},
                    {w.coefamor, w.valeurcoefamor, {}},
                    {w.vitesseangulaire2, w.valeurvitesseangulaire2, kAngleUnit},
                    {w.rotationsousmarin, nullptr, kAngleUnit},
                    {w.inclinaisonlampe, nullptr, kAngleUnit}};
    for (const auto& r : readouts) {
        announceValue(r.slider, r.readout, r.unit);
        if (r.readout) keepWholeTextInToolTip(r.readout, r.unit);
    }
    keepWholeTextInToolTip(w.frequencefinale, kSpeedUnit);
    keepWholeTextInToolTip(w.valeuranglefinal, kAngleUnit);
    announceRunEnds(w.firstOrderChart, w.frequencefinale, kSpeedUnit, *w.firstOrderAids);
    announceRunEnds(w.secondOrderChart, w.valeuranglefinal, kAngleUnit, *w.secondOrderAids);
}

} // namespace

void makeAccessible(MainWindow& w)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
    nameTabsAndPictures(w);
    nameFirstOrderPage(w);
    nameSecondOrderPageAndSceneBar(w);
    nameAddedControls(w);
    announceChanges(w);
}

} // namespace asserv
