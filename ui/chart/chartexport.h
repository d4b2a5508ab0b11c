// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What of a chart can leave the window: its image (PNG at twice the screen
// resolution, SVG), its data (CSV) and a printed sheet (printer or PDF).
// Every file is written whole or not at all, through a temporary file renamed
// into place; a failure leaves any file already at the path untouched and is
// returned as a French message naming the file and the reason (empty text on
// success).
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class QPainter;
class QPrinter;
class QRectF;

namespace asserv {
class ResponseChart;
}

namespace asserv::chart {

class ChartModel;

// Writes path whole or not at all: write fills a temporary file beside it,
// which replaces the file only once everything has been written. Returns
// the French failure message naming the file, or an empty text.
QString writeFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write);

// The chart as drawn (kept runs and whatever else it shows), at scale times
// its size in pixels, with that device pixel ratio.
QImage chartImage(const ResponseChart& chart, qreal scale = 2);
// Puts chartImage on the clipboard.
void copyChartImage(const ResponseChart& chart);
// SVG when the name ends in .svg (whatever its case), PNG otherwise.
QString saveChartImage(const ResponseChart& chart, const QString& path);

// The data as CSV, UTF-8 with "." as decimal separator: a header naming each
// column with its unit, then one row per sample time of the response and of
// the shown kept runs: time, setpoint, response, then the kept runs in legend
// order. A time at which a curve has no sample leaves its field empty. Each
// number is the shortest text that reads back as the same double.
QByteArray chartCsv(const ChartModel& model, const QString& unit);
QString saveChartCsv(const ChartModel& model, const QString& unit, const QString& path);

// A printed sheet: a heading, the chart, then lines of text (parameters,
// kept runs, values).
struct PrintSheet {
    QString heading;
    QStringList lines;
};
// Lays the sheet out on a page (in the painter's coordinates).
void paintSheet(QPainter& p, const QRectF& page, const ResponseChart& chart, const PrintSheet& sheet);
// On a landscape A4 PDF page.
QString saveChartPdf(const ResponseChart& chart, const PrintSheet& sheet, const QString& path);
// On a printer as set up by its dialog; a printer set to write a PDF file
// writes it through saveChartPdf. Returns the failure message, if any.
QString printChart(const ResponseChart& chart, const PrintSheet& sheet, QPrinter& printer);

} // namespace asserv::chart
