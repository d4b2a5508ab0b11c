// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Repères" of a study page: a check box, off at start, that shows the
// characteristic values of the run on the page's chart, as markers on the
// chart and listed with their units in a small table beside it. They follow
// the parameters of the last run that finished; a run in progress shows
// none. Off, the table is hidden and the chart draws no marker.
#include "core/runtiming.h"
#include "ui/chart/chartmarkers.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QWidget;

namespace asserv {

class ResponseChart;
class Study;

class TeachingAids {
public:
    // Times beyond this lie off the plotted run.
    static constexpr long double kPlottedSeconds = run::kDuration;

    QCheckBox* toggle() const { return toggle_; } // "Repères"
    QLabel* table() const { return table_; }
    // The table's lines while it is shown; none otherwise.
    QStringList shownLines() const;

    // Off again from a run's start until runFinished.
    void runStarted();
    bool showsMarkers() const;
    // A run ended: its values from the study's parameters as it left them.
    virtual void runFinished(const Study& study) = 0;

    virtual ~TeachingAids() = default;
    TeachingAids(const TeachingAids&) = delete;
    TeachingAids& operator=(const TeachingAids&) = delete;

protected:
    struct Placement {
        const char* toggleName;
        QRect toggle;
        const char* tableName;
        QRect table;
    };
    // Builds the controls on the page.
    TeachingAids(QWidget* page, ResponseChart* chart, const Placement& placement, std::string decimalSeparator);

    // The table's lines before any run, with "—" for each value.
    virtual QStringList emptyLines() const = 0;
    void showRun(const chart::Markers& markers, const QStringList& lines);

    // Number texts in the study's decimal separator: three significant
    // digits, without trailing zeros ("2", "5,99", "16,3", "632", "1000";
    // core/numbertext.h).
    QString number(long double value) const;
    // "5,99 s", or "29,4 s, hors du tracé" beyond the plotted run.
    QString seconds(long double value) const;
    QString secondsOrUndefined(const std::optional<long double>& value) const;
    static bool plotted(long double time) { return time <= kPlottedSeconds; }
    // The vertical line at a response time, when it lies on the plot.
    static void markResponseTime(chart::Markers& m, const std::optional<long double>& time,
                                 const QString& label);
    static QString undefined();
    const std::string& separator() const { return separator_; }

    void setLines(const QStringList& lines);

private:
    void apply();

    QCheckBox* toggle_ = nullptr;
    QLabel* table_ = nullptr;
    ResponseChart* chart_;
    std::string separator_;
    chart::Markers markers_;
    bool haveRun_ = false;
};

// Propeller speed: final value, time constant and the value then (with the
// tangent at the origin), 5 % response time and 10-90 % rise time.
class FirstOrderAids : public TeachingAids {
public:
    FirstOrderAids(QWidget* page, ResponseChart* chart, std::string decimalSeparator);
    void runFinished(const Study& study) override;
    // From the study's g, t and j as the run left them.
    void runFinished(long double g, long double t, long double j);

protected:
    QStringList emptyLines() const override;
};

// Lamp angle: final value, natural pulsation, pseudo-period, first peak
// (time, overshoot D1 and value) and the 5 % response time.
class SecondOrderAids : public TeachingAids {
public:
    SecondOrderAids(QWidget* page, ResponseChart* chart, std::string decimalSeparator);
    void runFinished(const Study& study) override;
    // From the study's g2, z2, t2 and j2 as the run left them.
    void runFinished(long double g2, long double z2, long double t2, long double j2);

protected:
    QStringList emptyLines() const override;
};

} // namespace asserv
