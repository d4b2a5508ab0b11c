// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartexport.h"

#include "ui/language.h"
#include "ui/chart/chartmodel.h"
#include "ui/chart/responsechart.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace asserv::chart {

namespace {

// Why a file could not be written, from the system's error number.
QString reason(int error, bool opening)
{
    // The same number can mean different things by stage: on opening, a refusal concerns the
    // folder in which the temporary file is created, afterwards the file itself. Numbers not
    // listed, including 0 when the system set none, get a general message.
    switch (error) {
    case EACCES:
    case EPERM:
        return opening ? translate("asserv::ChartExport", "le dossier n'est pas accessible en écriture")
                       : translate("asserv::ChartExport", "l'accès au fichier est refusé");
    case EROFS:
        return translate("asserv::ChartExport", "le dossier est en lecture seule");
    case ENOENT:
    case ENOTDIR:
        return translate("asserv::ChartExport", "le dossier n'existe pas");
    case ENOSPC:
    case EDQUOT:
        return translate("asserv::ChartExport", "le disque est plein");
    case EFBIG:
        return translate("asserv::ChartExport", "la taille maximale permise pour un fichier est atteinte");
    case ENAMETOOLONG:
        return translate("asserv::ChartExport", "le nom est trop long");
    case EISDIR:
        return translate("asserv::ChartExport", "ce nom est celui d'un dossier");
    case EINVAL:
        return translate("asserv::ChartExport", "le nom n'est pas valide");
    default:
        return opening ? translate("asserv::ChartExport", "le fichier ne peut pas être créé")
                       : translate("asserv::ChartExport", "l'écriture n'a pas pu être achevée");
    }
}

QString failure(const QString& path, const QString& why)
{
    // Both texts go into one arg call, so a "%2" occurring in the path is not taken for a
    // placeholder.
    return translate("asserv::ChartExport", "Impossible d'enregistrer le fichier « %1 » : %2.").arg(QDir::toNativeSeparators(path), why);
}


// The shortest text that reads back as the same double, with ".".
QByteArray number(double v)
{
    // Enough for any double: the longest shortest form, such as -1.7976931348623157e+308, has 24
    // characters. to_chars adds no terminating zero, so the length comes from end.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? QByteArray(buf, end - buf) : QByteArray();
}

QByteArray csvField(const QString& text)
{
    QByteArray f = text.toUtf8();
    if (f.contains(',') || f.contains('"') || f.contains('\n')) {
        // Quotes are doubled before the enclosing pair is added, or that pair would be doubled
        // too. The text a "b", c becomes "a ""b"", c".
        f.replace("\"", "\"\"");
        f = '"' + f + '"';
    }
    return f;
}

// The series' value at each of its sample times.
std::map<double, double> samples(const Series& s)
{
    // The map sorts by time, and emplace keeps the first value when a time occurs twice.
    std::map<double, double> m;
    for (std::size_t i = 0; i < s.size(); ++i)
        m.emplace(s.xs[i], s.ys[i]);
    return m;
}

void paintChartOn(QPainter& p, const ResponseChart& chart)
{
    // A painter on an image or a page starts with that device's font, while the axis labels are
    // drawn and measured with the painter's font.
    p.setFont(chart.font());
    chart.paintChart(p);
}

} // namespace

QString writeFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // Besides an empty path, this catches one that ends in a separator, such as "dossier/".
    if (QFileInfo(path).fileName().isEmpty())
        return failure(path, translate("asserv::ChartExport", "le nom du fichier est vide"));
    QSaveFile file(path);
    // Cleared before each stage, so that a number left by some earlier call is not reported as the
    // reason.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, reason(errno, true));
    errno = 0;
    // Flushed here and checked: commit() renames the file into place even
    // when its own last flush fails.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        // Copied at once, because the cleanup in cancelWriting may change errno.
        const int error = errno;
        file.cancelWriting();
        return failure(path, reason(error, false));
    }
    errno = 0;
    if (!file.commit())
        return failure(path, reason(errno, false));
    return {};
}

QImage chartImage(const ResponseChart& chart, qreal scale)
{
    QImage image(chart.size() * scale, QImage::Format_ARGB32_Premultiplied);
    // Has to precede the painter. A chart of 400 by 300 at scale 2 fills 800 by 600 pixels, yet is
    // still painted in its own 400 by 300 coordinates.
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    paintChartOn(p, chart);
    return image;
}

void copyChartImage(const ResponseChart& chart)
{
    QGuiApplication::clipboard()->setImage(chartImage(chart));
}

QString saveChartImage(const ResponseChart& chart, const QString& path)
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        return writeFileWhole(path, [&](QIODevice& out) {
            QSvgGenerator svg;
            svg.setOutputDevice(&out);
            svg.setSize(chart.size());
            svg.setResolution(90); // the resolution SVG readers take for a pixel
            svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
            svg.setTitle(translate("asserv::ChartExport", "Réponse indicielle"));
            QPainter p;
            if (!p.begin(&svg))
                return false;
            paintChartOn(p, chart);
            // The generator completes the document when painting ends, so this has to happen
            // before writeFileWhole flushes the file.
            return p.end();
        });
    }
    const QImage image = chartImage(chart);
    // A device has no file name to deduce a format from, so PNG is named explicitly.
    return writeFileWhole(path, [&](QIODevice& out) { return image.save(&out, "PNG"); });
}

QByteArray chartCsv(const ChartModel& model, const QString& unit)
{
    // This order fixes the columns: the header and the values both follow it, with the response
    // first and then the active overlays.
    std::vector<const Series*> curves{&model.series(Row::Response)};
    for (const Series& s : model.overlays)
        if (s.active)
            curves.push_back(&s);

    const QString withUnit = QStringLiteral("%1 (%2)");
    QByteArray out = csvField(translate("asserv::ChartExport", "temps (s)")) + ',' +
                     csvField(withUnit.arg(model.series(Row::Setpoint).title, unit));
    for (const Series* s : curves)
        out += ',' + csvField(withUnit.arg(s->title, unit));
    out += '\n';

    std::vector<std::map<double, double>> values;
    // The union of the curves' times, each once. The setpoint's own times are not added, so they
    // make no rows by themselves.
    std::set<double> times;
    for (const Series* s : curves) {
        values.push_back(samples(*s));
        for (const auto& [x, y] : values.back())
            times.insert(x);
    }
    // The setpoint holds its value from one of its points to the next.
    const std::map<double, double> setpoint = samples(model.series(Row::Setpoint));
    for (double t : times) {
        out += number(t);
        out += ',';
        // upper_bound finds the first setpoint point after t, and the one before it is in force.
        // With points at 0 and 2, t = 1.5 takes the value from 0 and t = 2 the value from 2.
        // Before the first point the field stays empty.
        auto held = setpoint.upper_bound(t);
        if (held != setpoint.begin())
            out += number(std::prev(held)->second);
        for (const auto& v : values) {
            out += ',';
            // Times match only when the doubles are equal. There is no interpolation between
            // samples.
            if (auto it = v.find(t); it != v.end())
                out += number(it->second);
        }
        out += '\n';
    }
    return out;
}

QString saveChartCsv(const ChartModel& model, const QString& unit, const QString& path)
{
    const QByteArray csv = chartCsv(model, unit);
    // A short write, or the -1 of a failed one, differs from the size and makes the whole save
    // fail.
    return writeFileWhole(path, [&](QIODevice& out) { return out.write(csv) == csv.size(); });
}

void paintSheet(QPainter& p, const QRectF& page, const ResponseChart& chart, const PrintSheet& sheet)
{
    // All sizes follow from the page height. At a height of 560 a line is 20, the text 12 and the
    // heading 16 pixels. The lower bound of 1 is there because a pixel size must be positive.
    const double line = page.height() / 28;
    QFont font = chart.font();
    font.setPixelSize(std::max(1, static_cast<int>(line * 0.6)));
    QFont heading = font;
    heading.setBold(true);
    heading.setPixelSize(std::max(1, static_cast<int>(line * 0.8)));
    p.setPen(Qt::black);
    p.setFont(heading);
    p.drawText(QRectF(page.left(), page.top(), page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               sheet.heading);

    // The chart as large as the page allows, leaving room for the lines.
    const QSizeF size = chart.size();
    // The 2.5 lines are 1.5 above the chart, half a line below it and half a line to spare. A
    // height of 560 with five lines of text leaves 560 - 20 * 7.5 = 410.
    const double room = page.height() - line * (2.5 + sheet.lines.size());
    // The smaller ratio keeps the proportions and fits both ways. With very many lines the chart
    // still gets up to a third of the page height, and the text then runs further down.
    const double scale = std::min(page.width() / size.width(), std::max(room, page.height() / 3) / size.height());
    p.save();
    p.translate(page.left(), page.top() + line * 1.5);
    p.scale(scale, scale);
    paintChartOn(p, chart);
    p.restore();

    p.setFont(font);
    p.setPen(Qt::black);
    // The chart began 1.5 lines down, so 2 lines plus its scaled height leaves half a line between
    // chart and text.
    double y = page.top() + line * 2 + size.height() * scale;
    for (const QString& text : sheet.lines) {
        p.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += line;
    }
}

namespace {

// The sheet on the device's first page, within its margins.
bool paintSheetOn(QPagedPaintDevice& device, const ResponseChart& chart, const PrintSheet& sheet)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    const int dpi = device.logicalDpiX();
    // At 1200 dpi the factor is 12.5, so a printable width of 12500 device pixels is laid out as
    // 1000 units.
    const double dpr = dpi / 96.0; // the sheet is laid out in screen pixels
    p.scale(dpr, dpr);
    const QRect paint = device.pageLayout().paintRectPixels(dpi);
    paintSheet(p, QRectF(0, 0, paint.width() / dpr, paint.height() / dpr), chart, sheet);
    return p.end();
}

} // namespace

QString saveChartPdf(const ResponseChart& chart, const PrintSheet& sheet, const QString& path)
{
    return writeFileWhole(path, [&](QIODevice& out) {
        QPdfWriter pdf(&out);
        // The margins are in points, QPageLayout's default unit. The layout is set before painting
        // begins, so it applies to the first page.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15)));
        pdf.setTitle(sheet.heading);
        pdf.setCreator(QGuiApplication::applicationName());
        return paintSheetOn(pdf, chart, sheet);
    });
}

QString printChart(const ResponseChart& chart, const PrintSheet& sheet, QPrinter& printer)
{
    // Taken before the printer is opened, so a PDF gets the same whole-or-nothing writing as the
    // other files.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return saveChartPdf(chart, sheet, printer.outputFileName());
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!paintSheetOn(printer, chart, sheet))
        return translate("asserv::ChartExport", "Impossible d'imprimer : l'imprimante n'a pas pu être ouverte.");
    return {};
}

} // namespace asserv::chart
