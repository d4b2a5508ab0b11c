// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/identificationtexts.h"

#include "ui/language.h"

#include <QLocale>

namespace asserv::measure {

namespace {
// A string_view need not end in a null character, so the length is passed along with the pointer.
// The bytes are read as UTF-8.
QString fromKey(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }
} // namespace

// The switch has no default, so a compiler that checks enumerations can point out a model added
// without a name.
QString modelName(Model model)
{
    switch (model) {
    case Model::firstOrder: return translate("asserv::Identification", "Premier ordre");
    case Model::firstOrderDelay: return translate("asserv::Identification", "Premier ordre avec retard");
    case Model::strejc: return translate("asserv::Identification", "Strejc");
    case Model::integrator: return translate("asserv::Identification", "Intégrateur");
    case Model::secondOrder: return translate("asserv::Identification", "Second ordre");
    }
    // Reached only by a value outside the cases above.
    return {};
}

QString methodName(bool leastSquares)
{
    // The same words as the column titles of the results table but in another translation context,
    // so each pair is translated separately and a change of wording has to be made in both.
    return leastSquares ? translate("asserv::Identification", "Moindres carrés") : translate("asserv::Identification", "Méthode graphique");
}

// Gives the full name, where parameterSymbol gives the short sign. It covers the fitted parameters
// as well as the readings of the constructions, such as "tau63" or "tuOverTa".
QString parameterName(std::string_view key)
{
    struct Name {
        std::string_view key;
        const char* text;
    };
    // The array is static and built once, so it holds source texts; the translation happens at
    // each call and follows the language then in use. The context in each mark must be the one
    // given to translate below, or the text would not be found.
    static const Name names[] = {
        {"gain", QT_TRANSLATE_NOOP("asserv::Identification", "Gain statique K")},
        {"tau", QT_TRANSLATE_NOOP("asserv::Identification", "Constante de temps τ")},
        {"delay", QT_TRANSLATE_NOOP("asserv::Identification", "Retard")},
        {"order", QT_TRANSLATE_NOOP("asserv::Identification", "Ordre n")},
        {"damping", QT_TRANSLATE_NOOP("asserv::Identification", "Coefficient d'amortissement ζ")},
        {"omega0", QT_TRANSLATE_NOOP("asserv::Identification", "Pulsation propre ω0")},
        {"slope", QT_TRANSLATE_NOOP("asserv::Identification", "Pente de l'asymptote")},
        {"t0", QT_TRANSLATE_NOOP("asserv::Identification", "Instant de l'échelon t0")},
        {"baseline", QT_TRANSLATE_NOOP("asserv::Identification", "Valeur initiale")},
        {"final", QT_TRANSLATE_NOOP("asserv::Identification", "Valeur finale")},
        {"t63", QT_TRANSLATE_NOOP("asserv::Identification", "Instant à 63 %")},
        {"tau63", QT_TRANSLATE_NOOP("asserv::Identification", "τ lu à 63 %")},
        {"tTangent", QT_TRANSLATE_NOOP("asserv::Identification", "Fin de la tangente à l'origine")},
        {"tauTangent", QT_TRANSLATE_NOOP("asserv::Identification", "τ lu par la tangente à l'origine")},
        {"t5", QT_TRANSLATE_NOOP("asserv::Identification", "Instant du temps de réponse à 5 %")},
        {"tau5", QT_TRANSLATE_NOOP("asserv::Identification", "τ = t5 % / 3")},
        {"t28", QT_TRANSLATE_NOOP("asserv::Identification", "t28 (28 % de la variation)")},
        {"t40", QT_TRANSLATE_NOOP("asserv::Identification", "t40 (40 % de la variation)")},
        {"tu", QT_TRANSLATE_NOOP("asserv::Identification", "Tu")},
        {"ta", QT_TRANSLATE_NOOP("asserv::Identification", "Ta")},
        {"tuOverTa", QT_TRANSLATE_NOOP("asserv::Identification", "Tu/Ta")},
        {"tableTuOverTa", QT_TRANSLATE_NOOP("asserv::Identification", "Tu/Ta de la ligne de la table retenue")},
        {"readAsRow", QT_TRANSLATE_NOOP("asserv::Identification", "Tu/Ta lu comme une ligne de la table")},
        {"d1", QT_TRANSLATE_NOOP("asserv::Identification", "Premier dépassement D1")},
        {"t1", QT_TRANSLATE_NOOP("asserv::Identification", "Instant du premier dépassement t1")},
        {"pseudoPeriod", QT_TRANSLATE_NOOP("asserv::Identification", "Pseudo-période")},
        {"crossing", QT_TRANSLATE_NOOP("asserv::Identification", "Intersection de l'asymptote et de la valeur initiale")},
    };
    // Exact comparison in the order of the array; the keys are distinct, so the order has no
    // effect on the result.
    for (const Name& n : names)
        if (n.key == key) return translate("asserv::Identification", n.text);
    // An unknown key is shown as it is, which leaves something readable instead of a blank.
    return fromKey(key);
}

// Returns the units that do not depend on the recording. Empty covers two cases: quantities
// without a unit, such as the damping or Tu/Ta, and those whose unit comes from the columns, such
// as the gain and the levels.
QString parameterUnit(std::string_view key)
{
    // The keys of all the times, instants and durations alike. A new time has to be added here as
    // well as in parameterName, or it is given no unit.
    static const std::string_view seconds[] = {"tau", "delay", "t0", "t63", "tau63", "tTangent", "tauTangent", "t5",
                                               "tau5", "t28", "t40", "tu", "ta", "t1", "pseudoPeriod", "crossing"};
    for (std::string_view s : seconds)
        if (s == key) return QStringLiteral("s");
    if (key == "omega0") return QStringLiteral("rad/s");
    // The unit of the overshoot once it is multiplied by 100, as constructionPointNote does: a
    // stored 0.23 reads 23 %.
    if (key == "d1") return QStringLiteral("%");
    // Incomplete on its own: the output's unit belongs before it, as parameterValueText writes it.
    if (key == "slope") return QStringLiteral("/s");
    return {};
}

// Names the points and lines drawn on the chart. Their labels are a separate set from the
// parameter keys: "Tu" here is "tu" in parameterName, and "crossing" exists in both with a shorter
// text here.
QString constructionLabel(std::string_view key)
{
    struct Label {
        std::string_view key;
        const char* text;
    };
    // Same arrangement as in parameterName: source texts marked for the translators, translated
    // when one is returned. The keys "63%" and "5%" have no space, while the texts shown do.
    static const Label labels[] = {
        {"63%", QT_TRANSLATE_NOOP("asserv::Identification", "63 %")},
        {"5%", QT_TRANSLATE_NOOP("asserv::Identification", "5 %")},
        {"28%", QT_TRANSLATE_NOOP("asserv::Identification", "28 %")},
        {"40%", QT_TRANSLATE_NOOP("asserv::Identification", "40 %")},
        {"inflection", QT_TRANSLATE_NOOP("asserv::Identification", "Point d'inflexion")},
        {"Tu", QT_TRANSLATE_NOOP("asserv::Identification", "Tu")},
        {"Ta", QT_TRANSLATE_NOOP("asserv::Identification", "Ta")},
        {"D1", QT_TRANSLATE_NOOP("asserv::Identification", "D1")},
        {"peak", QT_TRANSLATE_NOOP("asserv::Identification", "Dépassement suivant")},
        {"trough", QT_TRANSLATE_NOOP("asserv::Identification", "Premier creux")},
        {"crossing", QT_TRANSLATE_NOOP("asserv::Identification", "Intersection")},
        {"baseline", QT_TRANSLATE_NOOP("asserv::Identification", "Valeur initiale")},
        {"final", QT_TRANSLATE_NOOP("asserv::Identification", "Valeur finale")},
        {"tangent", QT_TRANSLATE_NOOP("asserv::Identification", "Tangente")},
        {"band", QT_TRANSLATE_NOOP("asserv::Identification", "Bande à ±5 %")},
        {"asymptote", QT_TRANSLATE_NOOP("asserv::Identification", "Asymptote")},
        {"pseudoPeriod", QT_TRANSLATE_NOOP("asserv::Identification", "Pseudo-période")},
    };
    for (const Label& l : labels)
        if (l.key == key) return translate("asserv::Identification", l.text);
    // As in parameterName, a label without an entry is shown unchanged.
    return fromKey(key);
}

// One complete text per warning. warningLines may add the name of a method after it, so the text
// must read well with a bracket behind it.
QString warningText(Warning warning)
{
    switch (warning) {
    // The 3 τ follow from the first order's curve, which after that time has covered about 95 % of
    // its change; a shorter plateau leaves the final level to be guessed.
    case Warning::shortPlateau:
        return translate("asserv::Identification", "Le palier enregistré après l'échelon est plus court que l'établissement du "
                                   "modèle (environ 3 τ) : la valeur finale est incertaine.");
    // The limit is passed as an argument rather than written in the text, so that it reads 0,7 or
    // 0.7 as the system's settings require and the translations do not have to repeat it.
    case Warning::overshootTooSmall:
        // The number in the program's decimal mark, the regional settings' one.
        return translate("asserv::Identification", "Le dépassement est trop faible devant le bruit (ζ au-delà d'environ %1) : "
                                   "D1 et la pseudo-période ne se lisent pas.")
            .arg(QLocale::system().toString(0.7, 'g', 2));
    case Warning::saturation:
        return translate("asserv::Identification", "Sommet plat à la limite de l'enregistrement : la mesure est saturée.");
    case Warning::noisyTangent:
        return translate("asserv::Identification", "Bruit trop fort pour tracer une tangente : sa pente est incertaine de plus de 10 %.");
    case Warning::sShapedForFirstOrder:
        return translate("asserv::Identification", "Réponse en S : le premier ordre ne convient pas (essayer Broïda ou Strejc).");
    case Warning::keepsRising:
        return translate("asserv::Identification", "La réponse varie encore à la fin de l'enregistrement : le procédé semble intégrateur.");
    case Warning::fitDidNotConverge:
        return translate("asserv::Identification", "Les moindres carrés n'ont pas convergé : les valeurs ne sont pas fiables.");
    case Warning::beyondStrejcTable:
        return translate("asserv::Identification", "Tu/Ta dépasse la table de Strejc : l'ordre 10 est retenu.");
    // Suppose the output starts to move at 2.5 s. A step at 2 s with a delay of 0.5 s and a step
    // at 2.5 s without delay give the same curve, so without the input the two cannot be
    // separated.
    case Warning::delayInStepInstant:
        return translate("asserv::Identification", "sans colonne d'entrée, l'instant de l'échelon et le retard ne se "
                                   "distinguent pas : le retard est compté dans t0.");
    }
    return {};
}

// The short form, which takes the place of the number in a cell of the table.
// parameterStatusWarning gives the same verdict as a sentence with its reason, so a new status
// needs a text in both.
QString parameterStatusText(ParameterStatus status)
{
    switch (status) {
    // Nothing to say about a value that stands; parameterValueText tests identified() before
    // calling and shows the number instead.
    case ParameterStatus::identified: return {};
    case ParameterStatus::negative: return translate("asserv::Identification", "non identifié (négatif)");
    case ParameterStatus::intervalWiderThanValue:
        return translate("asserv::Identification", "non identifié (intervalle plus large que la valeur)");
    case ParameterStatus::intervalWiderThanRecording:
        return translate("asserv::Identification", "non identifié (intervalle plus large que l'enregistrement)");
    case ParameterStatus::intervalNotFinite: return translate("asserv::Identification", "non identifié (intervalle infini)");
    }
    return {};
}

// The switch chooses only the reason; the name of the parameter and the verdict are added once at
// the end, so the sentences share one form.
QString parameterStatusWarning(const Parameter& p)
{
    QString why;
    switch (p.status) {
    // Returns at once, since the sentence built at the end would declare the value not identified.
    case ParameterStatus::identified: return {};
    case ParameterStatus::negative:
        why = translate("asserv::Identification", "la valeur trouvée est négative : le modèle ne convient pas à cette réponse.");
        break;
    // For instance, a value of 0.1 with bounds of -0.05 and 0.25 has an interval 0.3 wide, three
    // times the value, and zero lies inside it.
    case ParameterStatus::intervalWiderThanValue:
        why = translate("asserv::Identification", "son intervalle à 95 % est plus large que la valeur elle-même : "
                                                  "les mesures ne la distinguent pas de zéro.");
        break;
    // Here the width is set against the length of the recording, a comparison that makes sense for
    // times.
    case ParameterStatus::intervalWiderThanRecording:
        why = translate("asserv::Identification", "son intervalle à 95 % est plus large que l'enregistrement : le modèle "
                                                  "ne convient pas ou ne peut pas être identifié sur ces mesures.");
        break;
    case ParameterStatus::intervalNotFinite:
        why = translate("asserv::Identification", "son intervalle à 95 % n'est pas fini : les mesures ne permettent pas "
                                                  "de l'identifier.");
        break;
    }
    // Both arguments go in a single call, so a percent sign in the name or the reason is not taken
    // for a marker. A delay gives "Retard non identifié : " and then the reason.
    return translate("asserv::Identification", "%1 non identifié : %2").arg(parameterName(p.key), why);
}

// One line for each parameter that does not stand, in the order of id.parameters. The readings in
// the construction are not looked at.
QStringList parameterWarnings(const Identification& id)
{
    QStringList lines;
    for (const Parameter& p : id.parameters)
        if (!p.identified()) lines << parameterStatusWarning(p);
    return lines;
}

// Forms the unit of Δy/Δu. The outcome depends first on the output's unit, then on whether the
// step was read on a column, and the order of the tests matters.
QString gainUnit(std::string_view outputUnit, std::string_view inputUnit, bool inputColumn)
{
    // Without the output's unit the quotient has no numerator, so nothing is written even if the
    // input's unit is known.
    if (outputUnit.empty()) return {};
    const QString out = fromKey(outputUnit);
    // A typed step has no unit to divide by, so the text says so in words: "°C par unité
    // d'entrée". This comes before the test on inputUnit, which is empty in that case and would
    // end in no unit at all.
    if (!inputColumn) return translate("asserv::Identification", "%1 par unité d'entrée").arg(out);
    // The column exists but names no unit; giving the output's unit alone would make the gain look
    // like a level.
    if (inputUnit.empty()) return {};
    QString in = fromKey(inputUnit);
    // A compound unit needs brackets to stay in the denominator: V over m/s gives "V/(m/s)",
    // whereas "V/m/s" would read as volts per metre per second. A space counts too, for products
    // such as "N m". A simple unit is left bare, as in "°C/V".
    if (in.contains(QLatin1Char('/')) || in.contains(QLatin1Char(' '))) in = QLatin1Char('(') + in + QLatin1Char(')');
    return out + QLatin1Char('/') + in;
}

// Turns the reason carried by the error into a short clause without a final stop. Only the reason
// is used, so the text is the same whatever the recording.
QString identificationErrorMessage(const IdentificationError& error)
{
    using R = IdentificationError::Reason;
    switch (error.reason()) {
    // The minimum is written out in the text, so if it changes, this line and its translations
    // must change with it.
    case R::tooFewPoints: return translate("asserv::Identification", "trop peu de points après l'échelon (il en faut au moins 8)");
    case R::notIncreasing: return translate("asserv::Identification", "les instants ne sont pas strictement croissants");
    case R::notFinite: return translate("asserv::Identification", "une valeur n'est pas un nombre fini");
    case R::stepOutside: return translate("asserv::Identification", "l'instant de l'échelon est hors de l'enregistrement");
    case R::noChange: return translate("asserv::Identification", "la sortie ne varie pas plus que son bruit");
    case R::zeroInputStep: return translate("asserv::Identification", "l'échelon d'entrée est nul");
    case R::noCrossing: return translate("asserv::Identification", "la réponse n'atteint pas un niveau que la construction demande");
    }
    // Empty for a value outside the listed reasons; with no default in the switch, a new reason
    // needs its own case above to have a message.
    return {};
}

} // namespace asserv::measure
