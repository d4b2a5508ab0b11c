// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/identificationtable.h"

#include "ui/language.h"
#include "ui/measure/identificationtexts.h"
#include "ui/plotkit/numbers.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace asserv {

namespace {

// The parameters in the table's order, with their symbol and unit.
struct ParameterRow {
    // Compared by content with measure::Parameter::key, so it must be spelled exactly as the
    // identification spells it, case included.
    const char* key;
    // Source text, translated at each use by parameterSymbol and identificationRows. The entries
    // that are French words carry QT_TRANSLATE_NOOP so that the translation tools collect them;
    // the marks do not translate anything by themselves.
    const char* symbol;
    // The fixed unit, empty where there is none to fix. The gain and the levels take theirs from
    // IdentificationUnits in parameterValueText, which also puts the output's unit before the
    // slope's "/s".
    const char* unit;
};
// The order here is the order of the rows in identificationRows, and a parameter whose key is
// absent gets no row there.
constexpr ParameterRow kRows[] = {
    {"gain", "K = Δy/Δu", ""},
    {"tau", "τ", "s"},
    {"delay", QT_TRANSLATE_NOOP("asserv::Measure", "retard"), "s"},
    {"order", "n", ""},
    {"damping", "ζ", ""},
    {"omega0", "ω0", "rad/s"},
    {"t0", "t0", "s"},
    {"baseline", QT_TRANSLATE_NOOP("asserv::Measure", "ligne de base"), ""},
    {"final", QT_TRANSLATE_NOOP("asserv::Measure", "valeur finale"), ""},
    {"slope", QT_TRANSLATE_NOOP("asserv::Measure", "pente de l'asymptote"), "/s"},
};

// Scans kRows for an exact match. The pointer leads into a constant array, so it stays valid for
// the whole run; it is null for an unknown key, which both callers test before using it.
const ParameterRow* rowOf(const std::string& key)
{
    for (const ParameterRow& r : kRows)
        if (key == r.key) return &r;
    return nullptr;
}

QString numberText(const std::string& key, double v)
{
    // The order is held as a double like the other parameters but is a whole number to the reader:
    // 2.9998 gives "3", and a half goes away from zero, 2.5 giving "3".
    if (key == "order") return QString::number(std::lround(v));
    return shownNumber(v, 4);
}

} // namespace

QString parameterSymbol(const std::string& key)
{
    if (const ParameterRow* r = rowOf(key)) {
        // The table's entry for the gain is a row title, "K = Δy/Δu"; the symbol by itself is just
        // K.
        if (key == "gain") return QStringLiteral("K");
        return translate("asserv::Measure", r->symbol);
    }
    return QString::fromStdString(key);
}

IdentificationUnits identificationUnits(const measure::Signals& recording)
{
    // The input's unit is dropped when there is no input column, so units built here never carry
    // one for a step that was typed.
    return {recording.outputUnit, recording.hasInput ? recording.inputUnit : std::string(), recording.hasInput};
}

// Builds the text from left to right: value, half-width, unit. The unit comes last so that it
// applies to both numbers, as in "2.1 ± 0.3 s".
QString parameterValueText(const measure::Parameter& p, bool withInterval, const IdentificationUnits& units)
{
    // Has to come first: a value that does not stand must not appear as a number, and
    // parameterStatusText is empty for an identified one, so it cannot serve as the test itself.
    if (!p.identified()) return measure::parameterStatusText(p.status);
    QString text = numberText(p.key, p.value);
    // Both bounds must be present and finite, otherwise the value is written alone. Bounds of 1.8
    // and 2.4 give (2.4 - 1.8) / 2 = 0.3. The half-width is written with fewer digits than the
    // value.
    if (withInterval && p.low95 && p.high95 && std::isfinite(*p.low95) && std::isfinite(*p.high95))
        text += QStringLiteral(" ± ") + shownNumber((*p.high95 - *p.low95) / 2, 2);
    const ParameterRow* r = rowOf(p.key);
    // Starts from the fixed unit of kRows, or none for an unknown key; the tests below then
    // replace it for the parameters whose unit depends on the recording.
    QString unit = r ? QString::fromUtf8(r->unit) : QString();
    const QString output = QString::fromStdString(units.output);
    if (p.key == "gain") unit = measure::gainUnit(units.output, units.input, units.inputColumn);
    if (p.key == "baseline" || p.key == "final") unit = output;
    // An output in "°C" gives "°C/s"; with no output unit this leaves the bare "/s" of kRows.
    if (p.key == "slope") unit = output + QStringLiteral("/s");
    // A quantity without a unit must not end in a stray space.
    if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
    return text;
}

namespace {

// Searches the construction's own readings, which are a separate list from the parameters of the
// Identification. Returns the first match or null, and the pointer is borrowed from c, so it must
// not outlive it. The callers use null to mean that this construction has no such reading.
const measure::Parameter* valueOf(const measure::Construction& c, const char* key)
{
    for (const measure::Parameter& p : c.values)
        if (p.key == key) return &p;
    return nullptr;
}

// Formats without converting: the value must already be in seconds.
QString seconds(double v)
{
    return shownNumber(v, 3) + QStringLiteral(" s");
}

} // namespace

// Chooses the wording by the point's label. The labels are case-sensitive and differ from the keys
// of the values: the point "Tu" reads the value "tu".
QString constructionPointNote(const measure::Construction& c, const measure::Construction::Point& p)
{
    if (p.label == "D1") {
        // The overshoot is stored as a fraction, so 0.23 becomes "D1 = 23 %". If the value is
        // absent, the point falls through to the general note with its time.
        if (const measure::Parameter* d1 = valueOf(c, "d1"))
            return QStringLiteral("D1 = %1 %").arg(shownNumber(d1->value * 100, 3));
    }
    // Strejc's Tu and Ta: the duration beside the point that ends it.
    if (p.label == "Tu" || p.label == "Ta") {
        // The two times differ: the first is the stored duration, the second the point's own
        // instant on the recording's axis. A duration of 0.4 s may well end at t = 2.4 s.
        if (const measure::Parameter* v = valueOf(c, p.label == "Tu" ? "tu" : "ta"))
            return QStringLiteral("%1 = %2 (t = %3)").arg(measure::constructionLabel(p.label), seconds(v->value), seconds(p.t));
    }
    // The general form for the remaining labels, and the fallback for D1, Tu and Ta when their
    // value is missing.
    QString note = translate("asserv::Measure", "%1 : t = %2").arg(measure::constructionLabel(p.label), seconds(p.t));
    // The time constant each of the first order's readings gives.
    const measure::Parameter* tau = nullptr;
    if (p.label == "63%") tau = valueOf(c, "tau63");
    if (p.label == "5%") tau = valueOf(c, "tau5");
    if (tau) {
        // At three time constants a first order has covered 1 - e^-3, about 95 % of its change,
        // hence the division by 3. It is already done in "tau5": the symbol explains the number
        // and nothing is divided here.
        const QString symbol = p.label == "5%" ? QStringLiteral("τ = t5 % / 3") : QStringLiteral("τ");
        note += QStringLiteral(", %1 = %2").arg(symbol, seconds(tau->value));
    }
    return note;
}

// Chooses by the line's label like constructionPointNote. An empty string means that the line gets
// no note, which is also the result for labels not handled here, such as "baseline" or "band".
QString constructionLineNote(const measure::Construction& c, const measure::Construction::Line& l)
{
    // Gives "name = value" when the construction holds the value, and the bare name otherwise, so
    // the line is still identified.
    const auto with = [&](const char* key, const QString& name) {
        const measure::Parameter* v = valueOf(c, key);
        return v ? QStringLiteral("%1 = %2").arg(name, seconds(v->value)) : name;
    };
    // Tu and Ta are said at their points (constructionPointNote).
    if (l.label == "Tu" || l.label == "Ta") return {};
    if (l.label == "pseudoPeriod") {
        // Named for what the segment spans: a whole period from a peak to
        // the next, half of one from the first peak to the first trough
        // (or from t0 to the first peak).
        const measure::Parameter* period = valueOf(c, "pseudoPeriod");
        // The absolute value makes the direction in which the segment was drawn irrelevant.
        const double drawn = std::fabs(l.t2 - l.t1);
        // 0.75 is midway between a half and a whole period, which leaves room for segments that
        // are not exactly either. With a period of 2.1 s the limit is 1.575 s: a segment of 1.05 s
        // is named Tp/2, one of 2.1 s is named Tp. The period in brackets is twice the drawn
        // length rather than the stored value, so the two numbers shown agree with each other.
        if (period && drawn < 0.75 * period->value)
            return QStringLiteral("Tp/2 = %1 (Tp = %2)").arg(seconds(drawn), seconds(2 * drawn));
        // Also reached when the period is not among the values; the note is then just "Tp".
        return with("pseudoPeriod", QStringLiteral("Tp"));
    }
    if (l.label == "tangent") {
        // The first order's tangent at the origin meets the final value τ after the step.
        if (const measure::Parameter* tau = valueOf(c, "tauTangent"))
            return translate("asserv::Measure", "%1 : τ = %2").arg(measure::constructionLabel(l.label), seconds(tau->value));
        // A tangent from a construction without "tauTangent" is only named.
        return measure::constructionLabel(l.label);
    }
    if (l.label == "asymptote") {
        // No units are passed to this function, so the slope is written with "/s" alone, unlike in
        // the table where the output's unit precedes it.
        if (const measure::Parameter* slope = valueOf(c, "slope"))
            return translate("asserv::Measure", "%1 : pente %2 /s").arg(measure::constructionLabel(l.label), shownNumber(slope->value, 4));
        return measure::constructionLabel(l.label);
    }
    return {};
}

QString graphicalColumnTitle()
{
    return translate("asserv::Measure", "Méthode graphique");
}

QString leastSquaresColumnTitle()
{
    return translate("asserv::Measure", "Moindres carrés");
}

// Puts into words a choice the construction has already made; nothing here picks the row. It works
// from three stored readings: the measured ratio, the ratio of the row taken, and a flag.
QString strejcChoiceText(const measure::Construction& c)
{
    const measure::Parameter* ratio = valueOf(c, "tuOverTa");
    const measure::Parameter* row = valueOf(c, "tableTuOverTa");
    const measure::Parameter* rounded = valueOf(c, "readAsRow");
    // Without all three there is nothing to explain, and IdentificationTable::show hides its notes
    // label on the empty result.
    if (!ratio || !row || !rounded) return {};
    const auto& table = measure::strejcTable();
    // Kept if no row of the table matches below.
    int n = 1;
    // The construction stores the row's ratio, not its order, so n is found again by looking for
    // that ratio in the table. The tolerance is there for floating-point comparison and is far
    // below the gap between two ratios written to three decimals.
    for (const measure::StrejcRow& r : table)
        if (std::fabs(static_cast<double>(r.tuOverTa) - row->value) < 1e-12) n = r.n;
    const QString measured = shownNumber(ratio->value, 4), tableRatio = shownNumber(row->value, 3);
    // The flag is stored as a double like the other values; anything but zero means the ratio was
    // read as the row itself. The successive arg calls fill the markers from the lowest number up,
    // so n goes to both places marked %2 and the calls must keep this order.
    if (rounded->value != 0)
        return translate("asserv::Measure", "Tu/Ta = %1 se lit comme la ligne n = %2 de la table de Strejc (Tu/Ta = %3 à "
                                            "trois décimales) : n = %2, sans retard.")
            .arg(measured).arg(n).arg(tableRatio);
    // For example, with rows at 0.218 for n = 3 and 0.319 for n = 4, a measured 0.25 is explained
    // by n = 3.
    return translate("asserv::Measure", "Tu/Ta = %1 : la ligne n = %2 de la table de Strejc (Tu/Ta = %3) est la plus grande "
                                        "qui ne le dépasse pas ; le reste de Tu est un retard.")
        .arg(measured).arg(n).arg(tableRatio);
}

// Rows that neither method fills are left out, so a row's position varies with the model and must
// not be used to find a parameter.
std::vector<IdentificationRow> identificationRows(const measure::Identification& graphical,
                                                  const std::optional<measure::Identification>& leastSquares,
                                                  double inputStep, const IdentificationUnits& units)
{
    const QString none = QStringLiteral("—");
    std::vector<IdentificationRow> rows;
    for (const ParameterRow& r : kRows) {
        const measure::Parameter* g = graphical.parameter(r.key);
        // Null both when there was no fit and when the fit lacks this parameter; both cases show
        // the dash.
        const measure::Parameter* l = leastSquares ? leastSquares->parameter(r.key) : nullptr;
        if (!g && !l) continue;
        QString name = translate("asserv::Measure", r.symbol);
        // The gain's title states the Δu it was computed with. The string_view is needed because
        // comparing two char pointers with == would compare addresses. The unit follows the step
        // only if it was read on an input column that has one.
        if (std::string_view(r.key) == "gain")
            name = translate("asserv::Measure", "K = Δy/Δu (Δu = %1)")
                       .arg(shownNumber(inputStep, 4) +
                            (units.inputColumn && !units.input.empty() ? QLatin1Char(' ') + QString::fromStdString(units.input)
                                                                       : QString()));
        // The interval is asked for the least squares column alone.
        rows.push_back({name, g ? parameterValueText(*g, false, units) : none, l ? parameterValueText(*l, true, units) : none});
    }
    // Strejc's reading of the table: the measured ratio and the row taken.
    if (const measure::Parameter* ratio = valueOf(graphical.construction, "tuOverTa")) {
        // These readings come from the graphical construction, so the least squares column keeps
        // the dash.
        rows.push_back({QStringLiteral("Tu/Ta"), shownNumber(ratio->value, 4), none});
        if (const measure::Parameter* row = valueOf(graphical.construction, "tableTuOverTa")) {
            const measure::Parameter* order = graphical.parameter("order");
            const measure::Parameter* rounded = valueOf(graphical.construction, "readAsRow");
            // Gives for instance "n = 3 (Tu/Ta = 0.218)"; the next step adds whether a delay goes
            // with it.
            const QString cell = translate("asserv::Measure", "n = %1 (Tu/Ta = %2)")
                                     .arg(order ? numberText("order", order->value) : none, shownNumber(row->value, 3));
            rows.push_back({translate("asserv::Measure", "ligne de la table"),
                            rounded && rounded->value != 0 ? translate("asserv::Measure", "%1, sans retard").arg(cell)
                                                           : translate("asserv::Measure", "%1 + retard").arg(cell),
                            none});
        }
    }
    // Taking the field as a member pointer ensures that both columns read the same quantity with
    // the same number of digits.
    const auto score = [&](double measure::Identification::*field, int digits) {
        return std::pair(shownNumber(graphical.*field, digits),
                         leastSquares ? shownNumber((*leastSquares).*field, digits) : none);
    };
    const auto [rmsG, rmsL] = score(&measure::Identification::rms, 3);
    rows.push_back({translate("asserv::Measure", "écart quadratique moyen (RMS)"), rmsG, rmsL});
    // Good fits have an R² close to 1, where it takes more digits to tell 0.9987 from 0.9991.
    const auto [r2G, r2L] = score(&measure::Identification::r2, 5);
    rows.push_back({QStringLiteral("R²"), r2G, r2L});
    return rows;
}

// Merges the two lists in a fixed order: the graphical method's warnings, those the fit adds, then
// the values that do not stand. With A and B from the graphical method and B and C from the fit, A
// and C are marked with their method and B is left plain.
QStringList warningLines(const measure::Identification& graphical,
                         const std::optional<measure::Identification>& leastSquares)
{
    std::vector<measure::Warning> all = graphical.warnings;
    if (leastSquares)
        for (measure::Warning w : leastSquares->warnings)
            if (std::find(all.begin(), all.end(), w) == all.end()) all.push_back(w);
    QStringList lines;
    for (measure::Warning w : all) {
        const bool inGraphical = std::find(graphical.warnings.begin(), graphical.warnings.end(), w) != graphical.warnings.end();
        // The test on leastSquares comes first because the rest dereferences it.
        const bool inFit = leastSquares && std::find(leastSquares->warnings.begin(), leastSquares->warnings.end(), w)
                                               != leastSquares->warnings.end();
        QString line = measure::warningText(w);
        // Without a fit there is nothing to tell apart, so the graphical warnings keep their plain
        // text.
        if (inGraphical && !inFit && leastSquares)
            line = translate("asserv::Measure", "%1 (méthode graphique)").arg(line);
        else if (inFit && !inGraphical)
            line = translate("asserv::Measure", "%1 (moindres carrés)").arg(line);
        lines << line;
    }
    // The values that do not stand as results, each method's.
    const QStringList graphicalValues = measure::parameterWarnings(graphical);
    const QStringList fitValues = leastSquares ? measure::parameterWarnings(*leastSquares) : QStringList();
    // These lines are not merged as the warnings above are: the same parameter may fail in both
    // methods, for different reasons, and each then gets its own line.
    for (const QString& w : graphicalValues)
        lines << (leastSquares ? translate("asserv::Measure", "%1 (méthode graphique)").arg(w) : w);
    for (const QString& w : fitValues) lines << translate("asserv::Measure", "%1 (moindres carrés)").arg(w);
    return lines;
}

// Builds the empty view; the contents come with show. The child widgets belong to this one through
// Qt's parent mechanism, so the raw pointers need no deletion.
IdentificationTable::IdentificationTable(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The two columns are fixed, graphical first, and show relies on that order; the rows are
    // created on demand.
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName("identificationTable");
    table_->setHorizontalHeaderLabels({graphicalColumnTitle(), leastSquaresColumnTitle()});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false); // Tab leaves the table, the arrows move within it
    table_->setFocusPolicy(Qt::StrongFocus);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAccessibleName(translate("asserv::Measure", "Résultats de l'identification"));
    // As tall as its rows, the warnings right under it.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Maximum makes the size hint the upper limit: the table may shrink, and then scroll, but
    // spare height goes to the stretch at the end of the layout.
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(table_);

    notes_ = new QLabel(this);
    notes_->setObjectName("identificationNotes");
    notes_->setWordWrap(true);
    // A QLabel otherwise guesses whether its text is rich text; plain text shows every character
    // as it is.
    notes_->setTextFormat(Qt::PlainText);
    notes_->hide();
    layout->addWidget(notes_);

    warnings_ = new QLabel(this);
    warnings_->setObjectName("identificationWarnings");
    warnings_->setWordWrap(true);
    warnings_->setTextFormat(Qt::PlainText);
    warnings_->setAccessibleName(translate("asserv::Measure", "Avertissements"));
    // A copy is changed and set back, because palette() gives a constant reference. WindowText is
    // the role a label draws its text with.
    QPalette warningColour = warnings_->palette();
    warningColour.setColor(QPalette::WindowText, QColor(0xa0, 0x40, 0x00));
    warnings_->setPalette(warningColour);
    warnings_->hide();
    layout->addWidget(warnings_);
    layout->addStretch(1);
}

// Fills the table, the notes and the warnings from one identification. Despite its name it does
// not make the widget itself visible; that is QWidget::show, which this overload would hide
// without the using declaration in the class. It can be called again with new results.
void IdentificationTable::show(const measure::Identification& graphical,
                               const std::optional<measure::Identification>& leastSquares, double inputStep,
                               const IdentificationUnits& units)
{
    const std::vector<IdentificationRow> rows = identificationRows(graphical, leastSquares, inputStep, units);
    // Qt deletes the items of rows that disappear and keeps the others, while new rows start with
    // no items.
    table_->setRowCount(int(rows.size()));
    QStringList names;
    for (int i = 0; i < int(rows.size()); ++i) {
        const IdentificationRow& r = rows[std::size_t(i)];
        names << r.name;
        // The order must match the columns set in the constructor.
        const QString cells[2] = {r.graphical, r.leastSquares};
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = table_->item(i, c);
            // Items are made once per cell and reused by later calls; setItem hands them over to
            // the table.
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(i, c, item);
            }
            // Unchanged cells are left alone, which avoids needless change signals and repainting.
            if (item->text() != cells[c]) item->setText(cells[c]);
        }
    }
    table_->setVerticalHeaderLabels(names);

    const QString note = strejcChoiceText(graphical.construction);
    notes_->setText(note);
    notes_->setVisible(!note.isEmpty());

    // Kept in the member because warnings() returns it; the label and the accessible text below
    // are both made from this one list.
    warningLines_ = warningLines(graphical, leastSquares);
    QString description;
    if (warningLines_.isEmpty()) {
        warnings_->clear();
        warnings_->hide();
        description = translate("asserv::Measure", "Aucun avertissement.");
    } else {
        // The separator carries the sign for each line after the first, and the prefix supplies
        // the first one.
        warnings_->setText(QStringLiteral("⚠ ") + warningLines_.join(QStringLiteral("\n⚠ ")));
        warnings_->show();
        description = translate("asserv::Measure", "Avertissements : %1").arg(warningLines_.join(translate("asserv::Measure", " ; ")));
    }
    // The description is given to the label and also to the table, since the label is hidden when
    // there is no warning and could not then say so.
    warnings_->setAccessibleDescription(description);
    // Strejc's row and why, read with the table.
    table_->setAccessibleDescription(note.isEmpty() ? description : note + QLatin1Char(' ') + description);
}

} // namespace asserv
