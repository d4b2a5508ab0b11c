// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels along the chart's two axes: their text and the step between
// them, chosen so that the labels fit the axis' length in pixels.
#include "ui/chart/axisrange.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <vector>

namespace asserv::chart {

// Text of an axis label: "#,##0.###" under the given locale, that is
// thousands grouping, no decimals for whole numbers, at most three
// decimals otherwise (trailing zeros dropped), and never "-0".
QString formatAxisLabel(double value, const QLocale& locale = QLocale());

struct AxisLabel {
    double value = 0;
    QString text;
};

// Measures a label's text. The widget uses its font metrics; tests use a
// fixed-pitch measure.
struct TextMeasure {
    std::function<double(const QString&)> width;
    double height = 0;
};

// Left axis: step 10, doubled while more labels result than fit along
// `lengthPx`. Bottom axis: the smallest 1-2-5 step whose labels fit.
// An axis with equal ends shows a single label at its value.
std::vector<AxisLabel> leftAxisLabels(Range range, double lengthPx, const TextMeasure& measure,
                                      const QLocale& locale = QLocale());
// Left axis of a chart read by hand (the exercise window): the smallest
// 1-2-5 step whose labels fit, so that the grid falls on round values.
std::vector<AxisLabel> leftAxisRoundLabels(Range range, double lengthPx, const TextMeasure& measure,
                                           const QLocale& locale = QLocale());
std::vector<AxisLabel> bottomAxisLabels(Range range, double lengthPx, const TextMeasure& measure,
                                        const QLocale& locale = QLocale());

} // namespace asserv::chart
