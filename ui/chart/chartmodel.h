#pragma once
// The response chart without its widget: the two line series, the axis
// ranges and labels, the geometry of a drawn chart, the zoom/pan/scroll
// state and hover hit-testing. Everything here is plain data and arithmetic
// (plus QLocale and QString), so it can be exercised without a window.
#include <QColor>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace asserv::chart {

// The two series of a chart: the setpoint line lies in the back depth row,
// the response in the front row.
enum class Row { Setpoint = 0, Response = 1 };
constexpr int rowCount = 2;
constexpr int rowIndex(Row row) { return static_cast<int>(row); }

// Series colours of the "Opera" palette's first two entries, and the other
// fixed colours of the chart.
inline constexpr QRgb setpointColour = 0xFF4466A3;
inline constexpr QRgb responseColour = 0xFFF39C35;
inline constexpr QRgb titleColour = 0xFF0000FF;
inline constexpr QRgb panelColour = 0xFFF0F0F0;
inline constexpr QRgb leftWallColour = 0xFFFFFF80;
inline constexpr QRgb floorColour = 0xFFFFFFFF;
inline constexpr QRgb gridColour = 0xFFC0C0C0;
inline constexpr QRgb captionBoxColour = 0xFF171313;

// Points stay in the order added (never sorted); appending is O(1).
struct Series {
    QString title;
    QRgb colour = 0;
    bool active = true;
    std::vector<double> xs;
    std::vector<double> ys;
    std::size_t size() const { return xs.size(); }
};

struct Range {
    double min = 0;
    double max = 0;
    bool degenerate() const { return !(max > min); }
    double span() const { return max - min; }
    friend bool operator==(const Range&, const Range&) = default;
};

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
std::vector<AxisLabel> bottomAxisLabels(Range range, double lengthPx, const TextMeasure& measure,
                                        const QLocale& locale = QLocale());

// One axis end pair that the user has fixed by a zoom, pan or scroll; none
// while the axis follows the data.
struct AxisView {
    std::optional<Range> fixed;
    friend bool operator==(const AxisView&, const AxisView&) = default;
};

// The two series and the user's view of them.
class ChartModel {
public:
    ChartModel();

    Series& series(Row row) { return series_[rowIndex(row)]; }
    const Series& series(Row row) const { return series_[rowIndex(row)]; }

    void clear(Row row);
    void setActive(Row row, bool active);
    // Appends after the last point whatever its x; returns the new index.
    std::size_t addXY(Row row, double x, double y);

    // Ranges the data alone gives: left from the fixed minimum 0 to the
    // largest y of the active series (0 with no point), bottom from the
    // smallest to the largest x (0..0 with no point).
    Range dataLeftRange() const;
    Range dataBottomRange() const;
    // Ranges in force: the user's fixed ends where set, else the data's.
    Range leftRange() const;
    Range bottomRange() const;

    AxisView leftView;
    AxisView bottomView;
    bool zoomedOrScrolled() const { return leftView.fixed || bottomView.fixed; }

    int activeCount() const;

private:
    std::array<Series, rowCount> series_;
};

// Where everything of a drawn chart lies, for a widget of the given size.
// The plot is the front face of the 3D box; each depth row is `rowDepth`
// pixels deep, and a point at depth z is drawn z pixels right and z pixels
// up from where it would lie at the front.
struct LegendEntry {
    Row row;
    QRectF symbol;
    QRectF text;
    QRectF hit;
};

struct PlacedLabel {
    AxisLabel label;
    double pixel = 0; // y for the left axis, x for the bottom axis
    QRectF rect;      // where its text is drawn
};

struct ChartLayout {
    QRectF bounds;
    QRectF titleRect;
    QRectF legendRect; // empty when no legend is shown
    std::vector<LegendEntry> legend;
    QRectF captionBox; // the left-axis caption, written upwards
    QRectF plot;       // front face
    double rowDepth = 0;
    double depth() const { return rowDepth * rowCount; }
    Range left;
    Range bottom;
    std::vector<PlacedLabel> leftLabels;
    std::vector<PlacedLabel> bottomLabels;

    // Value to pixel at the front face; an axis with equal ends puts every
    // value at its middle.
    double xPixel(double x) const;
    double yPixel(double y) const;
    // Pixel to value (the inverse of the above; meaningless for an axis
    // with equal ends, which callers check first).
    double xValue(double px) const;
    double yValue(double py) const;
    // Depth of the front and back edges of a row.
    double rowFront(Row row) const;
    double rowBack(Row row) const;
    // The ribbon of segment i (points i and i+1) of a series.
    std::array<QPointF, 4> ribbon(const Series& s, Row row, std::size_t i) const;
    // The part of that ribbon that can show: its segment cut to the plot's
    // 3D box (with a small margin), so that points far outside a zoomed
    // view never reach the painter. None when nothing of it shows or an
    // end is not a finite number.
    std::optional<std::array<QPointF, 4>> visibleRibbon(const Series& s, Row row, std::size_t i) const;
    // The whole area in which data is drawn: front face swept over the depth.
    std::array<QPointF, 6> plotOutline() const;
    // True when p lies on the plot or its 3D extension (where drags start).
    bool inPlotArea(QPointF p) const;
};

ChartLayout computeLayout(const ChartModel& model, QSizeF size, const QString& leftCaption,
                          const TextMeasure& measure, const QLocale& locale = QLocale());

// What the pointer hovers.
struct HoverTarget {
    enum class Kind { None, LegendEntry, LeftLabel, BottomLabel, Segment };
    Kind kind = Kind::None;
    Row row = Row::Setpoint; // legend entry or segment
    std::size_t index = 0;   // label index or segment index (points index, index+1)
    friend bool operator==(const HoverTarget&, const HoverTarget&) = default;
};

HoverTarget hitTest(const ChartModel& model, const ChartLayout& layout, QPointF p);

// Pointer and wheel handling of the chart, as a state machine over the
// model's axis views. Pixels are widget coordinates.
class ChartInteraction {
public:
    // A left-button drag must span more than this both across and up or
    // down to zoom (rightwards) or undo (leftwards).
    static constexpr double minimumDragPixels = 16;
    // A wheel notch shifts the vertical axis by this fraction of its range.
    static constexpr double wheelShift = 0.03;

    enum class Drag { None, Zoom, Pan };

    Drag drag() const { return drag_; }
    QPointF dragStart() const { return start_; }
    QPointF dragCurrent() const { return current_; }
    // The rectangle shown while a zoom drag is in progress.
    QRectF zoomRect() const;

    // Presses start a drag only on the plot. move and the releases return
    // true when the chart must be redrawn (view changed or zoom rectangle
    // moved).
    void pressLeft(const ChartLayout& layout, QPointF p);
    void pressRight(const ChartLayout& layout, QPointF p);
    bool move(ChartModel& model, const ChartLayout& layout, QPointF p);
    bool releaseLeft(ChartModel& model, const ChartLayout& layout, QPointF p);
    bool releaseRight(ChartModel& model, const ChartLayout& layout, QPointF p);
    // angleDelta in eighths of a degree, 120 per notch; positive moves the
    // vertical axis towards higher values.
    static bool wheel(ChartModel& model, int angleDelta);
    static void undo(ChartModel& model);

private:
    Drag drag_ = Drag::None;
    QPointF start_;
    QPointF current_;
};

} // namespace asserv::chart
