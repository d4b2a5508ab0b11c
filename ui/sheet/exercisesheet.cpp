// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/exercisesheet.h"

#include "ui/language.h"
#include "ui/sheet/exercisetexts.h"
#include "ui/sheet/sheetpaper.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace asserv::sheet {

namespace {

// Turns a list of exercises into three documents held in memory (a sheet to fill in, its answer
// key and a CSV of the answers) and writes finished bytes to disk as a separate step. The list
// comes from sheetExercises() and goes unchanged to sheetPdf(), answerKeyPdf() or answersCsv();
// the last two get their results from solve(), while the sheet prints only curves and blanks. Both
// PDFs are painted through a4Pdf() and place each exercise by its index in the list. The builders
// call neither checkSelection() nor checkWritable(), so the caller runs these first, and the PDFs
// need at least one exercise because rangeText() reads the first element.
QString title(const Exercise& e)
{
    return translate("asserv::ExerciseSheet", "Exercice %1 — %2 : %3").arg(e.number).arg(studyName(e.study), studySubject(e.study));
}

QString setpointText(const Exercise& e)
{
    return number(e.setpoint) + QLatin1Char(' ') + studyUnit(e.study);
}

// One exercise of a sheet in the band that starts topMm from the page's top.
void drawExercise(QPainter& p, const Exercise& e, double topMm)
{
    const double left = kMarginMm;
    p.setPen(Qt::black);
    p.setFont(font(12, true));
    p.drawText(at(left, topMm + 5), title(e));
    p.setFont(font(10));
    p.drawText(at(left, topMm + 11),
               translate("asserv::ExerciseSheet", "Consigne : échelon de %1 appliqué à t = 0 s. Réponse relevée :").arg(setpointText(e)));

    // The plot: one centimetre per major step on both axes.
    const std::vector<std::pair<long double, long double>> curve = exerciseCurve(e, 800);
    // Starts from the setpoint, not from zero, so that the dashed line still fits in the plot when
    // the response stays below it.
    double highest = static_cast<double>(e.setpoint);
    for (const auto& [t, v] : curve) highest = std::max(highest, static_cast<double>(v));
    // The 14 mm leave room for the labels left of the axis. The 4 % above the highest value keep
    // the curve off the top edge: a peak of 16.3 gives 16.952, which at most 8 cm can hold with a
    // step of 2.5, so the axis gets 7 divisions and ends at 17.5.
    const PaperPlot plot = PaperPlot::fitting(left + 14, topMm + 20, 0, static_cast<double>(e.timeEnd), 16, 0,
                                              highest * 1.04, 8);
    // The plot's height follows from the divisions chosen, so the questions are placed from its
    // real bottom and move up under a shorter plot.
    const double plotBottom = plot.bottomMm();
    drawPaper(p, plot, QStringLiteral("t (s)"), responseCaption(e.study));

    // The setpoint, dashed, then the response as one clean line.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen(0xFF4466A3, 0.3, Qt::DashLine));
    p.drawLine(plot.toPage(0, static_cast<double>(e.setpoint)),
               plot.toPage(static_cast<double>(e.timeEnd), static_cast<double>(e.setpoint)));
    // The path begins at the plot's zero point, and the sampled points are joined to it by
    // straight segments.
    QPainterPath path(plot.toPage(0, 0));
    for (const auto& [t, v] : curve) path.lineTo(plot.toPage(static_cast<double>(t), static_cast<double>(v)));
    p.setPen(pen(0xFF000000, 0.35));
    // drawPath() also fills with the current brush, so one left on the shared painter would colour
    // the area under the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setFont(font(7));
    p.setPen(QColor::fromRgba(0xFF4466A3));
    // The axis is rounded up to a whole step, so timeEnd may fall before the grid's right edge;
    // the label follows the end of the dashed line, not the edge.
    const QPointF setpointEnd = plot.toPage(static_cast<double>(e.timeEnd), static_cast<double>(e.setpoint));
    p.drawText(QPointF(setpointEnd.x() + mm(1), setpointEnd.y() - mm(0.8)), translate("asserv::ExerciseSheet", "consigne"));
    // The painter is shared by all exercises of the document, so the hint is switched off again
    // before the next grid is drawn.
    p.setRenderHint(QPainter::Antialiasing, false);

    // The questions.
    p.setPen(Qt::black);
    p.setFont(font(10));
    double y = plotBottom + 10;
    const QString blank = QStringLiteral(" = ……………");
    QStringList asked;
    for (Quantity q : questions(e.study)) {
        QString item = symbol(q) + blank;
        // Quantities without a unit, such as K and ζ, get no trailing space.
        if (!unit(q).isEmpty()) item += QLatin1Char(' ') + unit(q);
        asked << item;
    }
    // The second order needs one more line of text. In the lower band the plot ends at 254 mm at
    // most, so its last line sits at 254 + 10 + 11 = 275 mm, above the footer's baseline at 289
    // mm.
    if (e.study == StudyOrder::first) {
        p.drawText(at(left, y), translate("asserv::ExerciseSheet", "Lire sur la courbe le gain statique K, la constante de temps τ et "
                                               "le temps de réponse à 5 % tr5% :"));
        p.drawText(at(left + 6, y + 6), asked.join(QStringLiteral("      ")));
    } else {
        p.drawText(at(left, y), translate("asserv::ExerciseSheet", "Lire sur la courbe le gain statique K, le premier dépassement D1 "
                                               "et son instant t1 ;"));
        p.drawText(at(left, y + 5), translate("asserv::ExerciseSheet", "en déduire le coefficient d'amortissement ζ et la pulsation "
                                                   "propre ω0 :"));
        p.drawText(at(left + 6, y + 11), asked.join(QStringLiteral("    ")));
    }
}

// Centres the line by measuring it with the painter's own device, so that the width is in the same
// 600 dpi pixels as mm(). The font must be set before the metrics are taken.
void drawFooter(QPainter& p, int page, int pages, const QString& what)
{
    p.setPen(Qt::black);
    p.setFont(font(8));
    const QString text = translate("asserv::ExerciseSheet", "%1 — page %2 sur %3").arg(what).arg(page).arg(pages);
    const QFontMetricsF metrics(p.font(), p.device());
    p.drawText(QPointF(mm(kPageWidthMm / 2) - metrics.horizontalAdvance(text) / 2, mm(kPageHeightMm - 8)), text);
}

// Looks for the smallest and largest number instead of trusting the order. With both studies each
// number occurs twice, so a list holding only exercise 5 in both orders still reads "exercice 5".
// The list must not be empty.
QString rangeText(const std::vector<Exercise>& exercises)
{
    int low = exercises.front().number, high = low;
    for (const Exercise& e : exercises) low = std::min(low, e.number), high = std::max(high, e.number);
    return low == high ? translate("asserv::ExerciseSheet", "exercice %1").arg(low) : translate("asserv::ExerciseSheet", "exercices %1 à %2").arg(low).arg(high);
}

// Lists the parameters the exercise was made with, straight from its fields; answerValues() gives
// what solve() finds from them.
QString answerLine(const Exercise& e)
{
    QStringList params, values;
    params << QStringLiteral("K = ") + number(e.gain);
    if (e.study == StudyOrder::first) {
        params << QStringLiteral("τ = ") + number(e.tau) + QStringLiteral(" s");
    } else {
        params << QStringLiteral("ζ = ") + number(e.damping)
               << QStringLiteral("ω0 = ") + number(e.omega0) + QStringLiteral(" rad/s");
    }
    params << translate("asserv::ExerciseSheet", "consigne ") + setpointText(e);
    // number() writes a decimal comma by default, so the items are parted by semicolons.
    return params.join(translate("asserv::ExerciseSheet", " ; "));
}

// Returns the two lines that answerKeyPdf() prints under the parameters, in the form that fits the
// study.
QStringList answerValues(const Exercise& e)
{
    const ExerciseSolution s = solve(e);
    const QString u = studyUnit(e.study);
    if (s.first) {
        const FirstOrderCharacteristics& c = *s.first;
        return {translate("asserv::ExerciseSheet", "Valeur finale = %1 %2 ; K = %3").arg(number(c.finalValue), u, number(s.gain)),
                translate("asserv::ExerciseSheet", "τ = %1 s (réponse à 63 % : %2 %3) ; tr5% = %4 s ; temps de montée 10-90 % = %5 s")
                    .arg(number(*c.t63), number(c.s63), u, number(*c.tr5), number(*c.rise))};
    }
    // Reached only when solve() left first empty; second is then read without a test, so one of
    // the two must be filled.
    const SecondOrderCharacteristics& c = *s.second;
    // %2 stands twice in the text, so the one unit is printed after the final value and again
    // after the peak.
    return {translate("asserv::ExerciseSheet", "Valeur finale = %1 %2 ; K = %3 ; D1 = %4 % ; t1 = %5 s ; pic = %6 %2")
                .arg(number(c.finalValue), u, number(s.gain), number(*c.d1), number(*c.t1), number(c.peak)),
            translate("asserv::ExerciseSheet", "Pseudo-période = %1 s ; tr5% = %2 s ; ζ (de D1) = %3 ; ω0 (de t1) = %4 rad/s")
                .arg(number(c.pseudoPeriod), number(*c.tr5), number(s.damping), number(s.omega0))};
}

// 21 significant digits are enough to read an 80-bit long double back unchanged. %Lg drops
// trailing zeros, so 2 is written as "2", and sign, point, digits and exponent together stay well
// under the 64 bytes.
QByteArray csvNumber(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

} // namespace

// Each test excludes only the opposite choice, so "both" passes the two of them: from 3 with count
// 2 gives 3 first, 3 second, 4 first, 4 second. The list then has twice count entries, and
// sheetPdf() puts the two orders of a number on the same page. A count of zero or less gives an
// empty list.
std::vector<Exercise> sheetExercises(StudyChoice choice, int from, int count)
{
    std::vector<Exercise> list;
    for (int n = from; n < from + count; ++n) {
        if (choice != StudyChoice::second) list.push_back(makeExercise(StudyOrder::first, n));
        if (choice != StudyChoice::first) list.push_back(makeExercise(StudyOrder::second, n));
    }
    return list;
}

std::optional<QString> checkSelection(int from, int count)
{
    if (count < 1 || count > kMaxSheetCount)
        return translate("asserv::ExerciseSheet", "le nombre d'exercices doit être compris entre 1 et %1 (donné : %2)")
            .arg(kMaxSheetCount)
            .arg(count);
    if (from < kFirstExerciseNumber || from > kLastExerciseNumber)
        return translate("asserv::ExerciseSheet", "le premier numéro doit être compris entre %1 et %2 (donné : %3)")
            .arg(kFirstExerciseNumber)
            .arg(kLastExerciseNumber)
            .arg(from);
    // Both values have passed their own range tests by now, so the sum is taken on bounded
    // numbers. Starting at the last number is accepted with a count of 1 only.
    if (from + count - 1 > kLastExerciseNumber)
        return translate("asserv::ExerciseSheet", "le dernier exercice (%1) dépasse le numéro %2").arg(from + count - 1).arg(kLastExerciseNumber);
    return std::nullopt;
}

QByteArray sheetPdf(const std::vector<Exercise>& exercises)
{
    const QString what = translate("asserv::ExerciseSheet", "Feuille d'exercices, ") + rangeText(exercises);
    return a4Pdf(what, [&](QPainter& p, QPdfWriter& writer) {
        // Rounds up, so that an odd exercise gets a page of its own: 3 exercises give (3 + 1) / 2
        // = 2 pages.
        const int pages = static_cast<int>((exercises.size() + 1) / 2);
        for (std::size_t i = 0; i < exercises.size(); ++i) {
            // The painter already starts on a first page, so a new one is needed only from the
            // third exercise on.
            if (i > 0 && i % 2 == 0) writer.newPage();
            const bool upper = i % 2 == 0;
            if (upper) {
                p.setPen(Qt::black);
                p.setFont(font(9));
                p.drawText(at(kMarginMm, 10), translate("asserv::ExerciseSheet", "Étude asservissement — identification d'une "
                                                             "réponse indicielle. Nom : ………………………………"));
            }
            // The lower band starts 138 mm below the upper one, at 154 mm.
            drawExercise(p, exercises[i], upper ? 16 : 16 + 138);
            // Gives each page one footer, after its lower exercise or after the last one when the
            // page is half full. With 3 exercises, index 2 is an upper one and prints page 2 of 2.
            if (!upper || i + 1 == exercises.size())
                drawFooter(p, static_cast<int>(i / 2) + 1, pages, what);
        }
    });
}

QByteArray answerKeyPdf(const std::vector<Exercise>& exercises)
{
    const QString what = translate("asserv::ExerciseSheet", "Corrigé, ") + rangeText(exercises);
    constexpr int kPerPage = 9;
    return a4Pdf(what, [&](QPainter& p, QPdfWriter& writer) {
        // Rounds up as in sheetPdf(): 10 exercises give 18 / 9 = 2 pages.
        const int pages = static_cast<int>((exercises.size() + kPerPage - 1) / kPerPage);
        for (std::size_t i = 0; i < exercises.size(); ++i) {
            const int slot = static_cast<int>(i % kPerPage);
            if (i > 0 && slot == 0) writer.newPage();
            if (slot == 0) {
                p.setPen(Qt::black);
                p.setFont(font(14, true));
                p.drawText(at(kMarginMm, 20), what);
                p.setFont(font(8));
                p.drawText(at(kMarginMm, 26), translate("asserv::ExerciseSheet", "Valeurs arrondies à trois chiffres significatifs."));
                // The tolerances are written out here and not taken from toleranceText(), so a
                // change to them has to be made in both places.
                p.drawText(at(kMarginMm, 30), translate("asserv::ExerciseSheet", "Tolérances du programme : K et t1 à 5 %, τ, tr5% et "
                                                             "ω0 à 10 %, D1 à 10 % ou 1 point, ζ à 0,05."));
            }
            const Exercise& e = exercises[i];
            // The ninth slot starts at 36 + 8 × 28 = 260 mm and its last line is at 278 mm, still
            // above the footer. A higher kPerPage or a taller slot would run into it.
            const double top = 36 + slot * 28.0;
            p.setPen(pen(0xFFB0B0B0, 0.2));
            p.drawLine(at(kMarginMm, top - 5), at(kPageWidthMm - kMarginMm, top - 5));
            p.setPen(Qt::black);
            p.setFont(font(11, true));
            p.drawText(at(kMarginMm, top + 1), title(e));
            p.setFont(font(9));
            p.drawText(at(kMarginMm + 4, top + 7), translate("asserv::ExerciseSheet", "Paramètres : ") + answerLine(e));
            const QStringList values = answerValues(e);
            for (int k = 0; k < values.size(); ++k) p.drawText(at(kMarginMm + 4, top + 12.5 + 5.5 * k), values[k]);
            if (slot == kPerPage - 1 || i + 1 == exercises.size())
                drawFooter(p, static_cast<int>(i / kPerPage) + 1, pages, what);
        }
    });
}

// The header and both branches must keep the same 14 columns: three common fields, then eleven
// from either branch, with empty ones where a value does not apply. Fields are joined without
// quoting, so none may contain a comma.
QByteArray answersCsv(const std::vector<Exercise>& exercises)
{
    QByteArray csv = "exercise,study,gain,tau,damping,omega0,setpoint,unit,final,t63,tr5,d1,t1,pseudo_period\n";
    for (const Exercise& e : exercises) {
        const ExerciseSolution s = solve(e);
        QList<QByteArray> row;
        row << QByteArray::number(e.number) << (e.study == StudyOrder::first ? "first" : "second")
            << csvNumber(e.gain);
        if (s.first) {
            const FirstOrderCharacteristics& c = *s.first;
            row << csvNumber(e.tau) << "" << "" << csvNumber(e.setpoint) << studyUnit(e.study).toUtf8()
                << csvNumber(c.finalValue) << csvNumber(*c.t63) << csvNumber(*c.tr5) << "" << "" << "";
        } else {
            const SecondOrderCharacteristics& c = *s.second;
            row << "" << csvNumber(e.damping) << csvNumber(e.omega0) << csvNumber(e.setpoint)
                << studyUnit(e.study).toUtf8() << csvNumber(c.finalValue) << "" << csvNumber(*c.tr5)
                << csvNumber(*c.d1) << csvNumber(*c.t1) << csvNumber(c.pseudoPeriod);
        }
        csv += row.join(',') + '\n';
    }
    return csv;
}

namespace {

QString failure(const QString& path, const QString& why)
{
    // Path and reason go in through a single arg() call, so a "%2" inside a file name is kept as
    // it is and not replaced by the reason.
    return translate("asserv::ExerciseSheet", "Impossible d'enregistrer le fichier « %1 » : %2.").arg(QDir::toNativeSeparators(path), why);
}

// Turns an errno value into the clause that failure() appends. Zero, which means that no system
// error was recorded, falls to the default text.
QString reason(int error, bool opening)
{
    switch (error) {
    case EACCES:
    // The same error is blamed on the folder while opening, because QSaveFile creates its
    // temporary file there, and on the file itself later.
    case EPERM: return opening ? translate("asserv::ExerciseSheet", "le dossier n'est pas accessible en écriture")
                               : translate("asserv::ExerciseSheet", "l'accès au fichier est refusé");
    case EROFS: return translate("asserv::ExerciseSheet", "le dossier est en lecture seule");
    case ENOENT:
    case ENOTDIR: return translate("asserv::ExerciseSheet", "le dossier n'existe pas");
    case ENOSPC:
    case EDQUOT: return translate("asserv::ExerciseSheet", "le disque est plein");
    case EFBIG: return translate("asserv::ExerciseSheet", "la taille maximale permise pour un fichier est atteinte");
    case ENAMETOOLONG: return translate("asserv::ExerciseSheet", "le nom est trop long");
    case EISDIR: return translate("asserv::ExerciseSheet", "ce nom est celui d'un dossier");
    default: return opening ? translate("asserv::ExerciseSheet", "le fichier ne peut pas être créé")
                            : translate("asserv::ExerciseSheet", "l'écriture n'a pas pu être achevée");
    }
}

} // namespace

// Returns the first obstacle found. It only asks about the state at this moment, so saveWhole()
// can still fail afterwards and must be checked too.
std::optional<QString> checkWritable(const QString& path)
{
    const QFileInfo info(path);
    // A path ending in a slash has an empty file name.
    if (info.fileName().isEmpty()) return failure(path, translate("asserv::ExerciseSheet", "le nom du fichier est vide"));
    if (info.isDir()) return failure(path, translate("asserv::ExerciseSheet", "ce nom est celui d'un dossier"));
    // A bare file name is resolved against the current directory, so that folder is the one
    // tested.
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) return failure(path, translate("asserv::ExerciseSheet", "le dossier n'existe pas"));
    if (!folder.isDir()) return failure(path, translate("asserv::ExerciseSheet", "le dossier n'existe pas"));
    if (!folder.isWritable()) return failure(path, translate("asserv::ExerciseSheet", "le dossier n'est pas accessible en écriture"));
    if (info.exists() && !info.isWritable()) return failure(path, translate("asserv::ExerciseSheet", "l'accès au fichier est refusé"));
    return std::nullopt;
}

std::optional<QString> saveWhole(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo(path).fileName().isEmpty()) return failure(path, translate("asserv::ExerciseSheet", "le nom du fichier est vide"));
    QSaveFile file(path);
    // Cleared before each step, since a failure that sets no errno would otherwise be explained by
    // an older, unrelated error.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return failure(path, reason(errno, true));
    errno = 0;
    // Flushed and checked here: commit() renames the file into place even
    // when its own last flush fails.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        // Copied first, because the calls made by cancelWriting() may change errno.
        const int error = errno;
        file.cancelWriting();
        return failure(path, reason(error, false));
    }
    errno = 0;
    // Only a successful commit() replaces the target; on the earlier returns a file already at
    // path keeps its old content.
    if (!file.commit()) return failure(path, reason(errno, false));
    return std::nullopt;
}

} // namespace asserv::sheet
