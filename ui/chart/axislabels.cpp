// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/axislabels.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace asserv::chart {

QString formatAxisLabel(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    // Anything that rounds to zero at three decimals is shown as "0", not "-0".
    if (std::abs(value) < 0.0005)
        value = 0;
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = grouped.toString(value, 'f', 3);
    const QString point = grouped.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (at >= 0) {
        qsizetype end = text.size();
        while (end > at + point.size() && text[end - 1] == QLatin1Char('0'))
            --end;
        if (end == at + point.size())
            end = at;
        text.truncate(end);
    }
    return text;
}

namespace {

// Number of multiples of step lying in [min, max], with a tolerance for
// the rounding of the ends.
double multiplesIn(Range r, double step)
{
    const double first = std::ceil(r.min / step - 1e-9);
    const double last = std::floor(r.max / step + 1e-9);
    return last >= first ? last - first + 1 : 0;
}

std::vector<AxisLabel> labelsAt(Range r, double step, const QLocale& locale)
{
    std::vector<AxisLabel> out;
    const double first = std::ceil(r.min / step - 1e-9);
    const double last = std::floor(r.max / step + 1e-9);
    for (double k = first; k <= last; k += 1) {
        double v = k * step;
        if (v == 0)
            v = 0; // no negative zero
        out.push_back({v, formatAxisLabel(v, locale)});
    }
    return out;
}

// The labels of an axis with no room for steps: none when an end is not a
// finite number, a single one at the value of equal ends.
std::optional<std::vector<AxisLabel>> withoutSteps(Range r, const QLocale& locale)
{
    if (!std::isfinite(r.min) || !std::isfinite(r.max) || !std::isfinite(r.span()))
        return std::vector<AxisLabel>{};
    if (r.degenerate())
        return std::vector<AxisLabel>{{r.min, formatAxisLabel(r.min, locale)}};
    return std::nullopt;
}

constexpr double leftLabelGap = 2;   // between two stacked left labels
constexpr double bottomLabelGap = 4; // between two bottom labels
constexpr double smallestBottomStep = 0.001;

} // namespace

std::vector<AxisLabel> leftAxisLabels(Range range, double lengthPx, const TextMeasure& measure,
                                      const QLocale& locale)
{
    if (auto labels = withoutSteps(range, locale))
        return *labels;
    const double fit = std::max(1.0, std::floor(lengthPx / (measure.height + leftLabelGap)));
    double step = 10;
    while (multiplesIn(range, step) > fit && std::isfinite(step * 2))
        step *= 2;
    return labelsAt(range, step, locale);
}

namespace {

// The 1-2-5 sequence: m x 10^e with m in {1, 2, 5}.
struct Step125 {
    int mantissa = 1;
    int exponent = 0;
    double value() const
    {
        return exponent >= 0 ? mantissa * std::pow(10.0, exponent)
                             : mantissa / std::pow(10.0, -exponent);
    }
    void next()
    {
        if (mantissa == 1)
            mantissa = 2;
        else if (mantissa == 2)
            mantissa = 5;
        else {
            mantissa = 1;
            ++exponent;
        }
    }
    // The largest step of the sequence not above `bound` (at least 0.001).
    static Step125 atMost(double bound)
    {
        Step125 s{1, -3};
        if (!(bound > smallestBottomStep))
            return s;
        s.exponent = static_cast<int>(std::floor(std::log10(bound)));
        const double decade = Step125{1, s.exponent}.value();
        s.mantissa = bound >= 5 * decade ? 5 : bound >= 2 * decade ? 2 : 1;
        return s;
    }
};

} // namespace

std::vector<AxisLabel> leftAxisRoundLabels(Range range, double lengthPx, const TextMeasure& measure,
                                           const QLocale& locale)
{
    if (auto labels = withoutSteps(range, locale))
        return *labels;
    const double fit = std::max(1.0, std::floor(lengthPx / (measure.height + leftLabelGap)));
    Step125 step = Step125::atMost(range.span() / fit);
    for (int guard = 0; guard < 1000 && multiplesIn(range, step.value()) > fit; ++guard)
        step.next();
    return labelsAt(range, step.value(), locale);
}

std::vector<AxisLabel> bottomAxisLabels(Range range, double lengthPx, const TextMeasure& measure,
                                        const QLocale& locale)
{
    if (auto labels = withoutSteps(range, locale))
        return *labels;
    // Every label is at least one digit wide: start the search where that
    // much would fit, so that no step below it is ever laid out.
    const double digit = measure.width(QStringLiteral("0")) + bottomLabelGap;
    const double length = std::max(1.0, lengthPx);
    Step125 step = Step125::atMost(range.span() * digit / length);
    for (int guard = 0; guard < 1000; ++guard, step.next()) {
        const double s = step.value();
        if (!std::isfinite(s))
            break;
        const double count = multiplesIn(range, s);
        if (count > 1 && count * digit > length)
            continue;
        if (count > 1) {
            // The end labels are cheap to measure and usually the widest:
            // when they do not fit, no need to lay out the others.
            const double first = std::ceil(range.min / s - 1e-9) * s;
            const double last = std::floor(range.max / s + 1e-9) * s;
            const double ends = std::max(measure.width(formatAxisLabel(first, locale)),
                                         measure.width(formatAxisLabel(last, locale)));
            if (count * (ends + bottomLabelGap) > length)
                continue;
        }
        std::vector<AxisLabel> labels = labelsAt(range, s, locale);
        double widest = 0;
        for (const AxisLabel& l : labels)
            widest = std::max(widest, measure.width(l.text));
        if (labels.size() <= 1 || labels.size() * (widest + bottomLabelGap) <= length)
            return labels;
    }
    return {};
}

} // namespace asserv::chart
