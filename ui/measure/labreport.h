// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the measurement window writes to files: the CSV of a step's data
// with the two models and the residuals, and the one-page A4 lab report
// (the curve with the constructions and both models, the table of results,
// the warnings), painted with the exercise sheets' paper and written whole
// or not at all.
#include "core/measure/identification.h"
#include "core/measure/recording.h"
#include "core/measure/steps.h"
#include "ui/measure/identificationtable.h"

#include <QByteArray>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace asserv {

// The CSV of samples (t, y): comment lines ('#') naming the model and each
// method's parameters with their units (and the least squares' R²), then
// columns time, output, graphical model, least-squares model, residual
// (output − least-squares model); a header naming each with its unit, "." as decimal mark, the shortest text that
// reads back as the same double; the least-squares columns empty without a
// fit, a model's column empty where it cannot be evaluated.
// A value that does not stand is written in words there, not as a number.
QByteArray measureCsv(std::span<const double> t, std::span<const double> y, const measure::Identification& graphical,
                      const std::optional<measure::Identification>& leastSquares, const std::string& timeUnit,
                      const IdentificationUnits& units);

// That CSV over the segment with its baseline (samples baselineBegin to
// end), written to path. Empty on success, else a French message naming
// the file.
QString writeMeasureCsv(const QString& path, const measure::Signals& recorded, const measure::Segment& segment,
                        const measure::Identification& graphical,
                        const std::optional<measure::Identification>& leastSquares);

// The samples to draw of a curve: every one of a short curve; of a long
// one (more than two per bucket), the first, the least and the greatest of
// each of `buckets` runs of samples in time order, and the last, so that
// the drawn line keeps the curve's spread and span.
std::vector<std::size_t> drawnSamples(std::span<const double> y, std::size_t buckets);

// Where a note's box of that size goes beside its point (spot): the first
// of the places around it, near to far (above it first when `above`, else
// under it; right, then left), that crosses none of the curves and none of
// the boxes already placed, inside the paper; the nearest place inside the
// paper when none is free. gap: the distance from the point to the box.
QRectF freeNoteBox(QPointF spot, QSizeF size, bool above, const QRectF& paper, std::span<const QPolygonF> curves,
                   std::span<const QRectF> placed, double gap);

struct LabReportContent {
    QString recordingName; // the recording's file name, as shown under the title
    const measure::Signals& recording;
    const measure::Segment& segment;
    const measure::Identification& graphical;
    const std::optional<measure::Identification>& leastSquares;
};

// The report as PDF bytes.
QByteArray labReportPdf(const LabReportContent& content);
// The report written to path. Empty on success, else a French message
// naming the file.
QString writeLabReport(const QString& path, const LabReportContent& content);

} // namespace asserv
