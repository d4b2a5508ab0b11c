// SPDX-License-Identifier: GPL-3.0-or-later
// Reading recordings: small files written here in each layout the benches'
// software, oscilloscopes and microcontrollers produce, what is understood
// of them, the files refused and why, and the columns the user picks.
#include "core/measure/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace asserv::measure;

// A number with a fixed count of decimals and the given decimal mark.
std::string num(double v, int decimals, char mark = '.')
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    for (char& c : s)
        if (c == '.') c = mark;
    return s;
}

// The lines joined with the line end, a line end after the last one.
std::string lines(const std::vector<std::string>& all, const std::string& eol = "\n")
{
    std::string out;
    for (const std::string& line : all) out += line + eol;
    return out;
}

// n lines made by a function of the line's index.
std::vector<std::string> rows(int n, const std::function<std::string(int)>& row)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(row(i));
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct NamedColumn {
    std::string name, unit;
};

struct LayoutCase {
    std::string title;
    std::string bytes;
    // What is understood.
    char separator;
    char decimalMark;
    Encoding encoding;
    int headerRows;
    bool unitRow;
    Layout layout;
    std::vector<NamedColumn> columns;
    std::size_t rows;
    int firstDataLine;
    // The time the default columns give: its first two values and its last.
    double t0, t1, tLast;
    // The default output's first and last values.
    double yFirst, yLast;
    bool fromTrigger;
    // A row and the line of the file it comes from.
    std::size_t someRow;
    long itsLine;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.title; }

std::vector<LayoutCase> layoutCases()
{
    std::vector<LayoutCase> cases;

    // A spreadsheet's French export: semicolons, decimal commas, CRLF,
    // Windows-1252 (the apostrophe of the comment is 0x92), units in the
    // names.
    cases.push_back({"semicolonsDecimalCommasWindows1252",
                     lines(std::vector<std::string>{"# Relev\xE9 de l\x92\xE9tuve", "Temps (s);Consigne en V;Temp\xE9rature (\xB0"
                                                                                      "C)"} +
                               rows(12, [](int i) { return num(i * 0.5, 1, ',') + ";" + num(i > 2 ? 5 : 0, 0) + ";" + num(20 + 1.25 * i, 2, ','); }),
                           "\r\n"),
                     ';', ',', Encoding::windows1252, 1, false, Layout::table,
                     {{"Temps", "s"}, {"Consigne", "V"}, {"Température", "°C"}}, 12, 3, 0.0, 0.5, 5.5, 20.0, 33.75, false, 11, 14});

    // A comma CSV whose decimal commas are quoted.
    cases.push_back({"commasWithQuotedDecimalCommas",
                     lines(std::vector<std::string>{"\"t (s)\",\"u (V)\",\"y (V)\""} +
                           rows(10, [](int i) { return "\"" + num(i * 0.1, 1, ',') + "\",\"1\",\"" + num(i * 0.25, 2, ',') + "\""; })),
                     ',', ',', Encoding::utf8, 1, false, Layout::table, {{"t", "s"}, {"u", "V"}, {"y", "V"}}, 10, 2, 0.0, 0.1, 0.9, 0.0, 2.25,
                     false, 4, 6});

    // Tabs, a unit row, ISO-8859-1 (a degree sign and no Windows-only byte);
    // the times in milliseconds, picked in seconds.
    cases.push_back({"tabsUnitRowLatin1",
                     lines(std::vector<std::string>{"temps\tconsigne\tangle", "ms\tV\t\xB0"} +
                           rows(15, [](int i) { return std::to_string(i * 20) + "\t2.5\t" + num(i * 3.0, 1); })),
                     '\t', '.', Encoding::latin1, 2, true, Layout::table, {{"temps", "ms"}, {"consigne", "V"}, {"angle", "°"}}, 15, 3, 0.0, 0.02,
                     0.28, 0.0, 42.0, false, 0, 3});

    // Columns aligned with spaces, no header, comment and blank lines,
    // one of each among the data.
    cases.push_back({"spacesNoHeaderComments",
                     lines(std::vector<std::string>{"# banc moteur", "# t y", ""} +
                           rows(6, [](int i) { return "  " + num(i * 0.01, 3) + "    " + num(i * 0.5, 2); }) +
                           std::vector<std::string>{"", "# pause"} +
                           rows(6, [](int i) { return "  " + num((i + 6) * 0.01, 3) + "    " + num((i + 6) * 0.5, 2); })),
                     ' ', '.', Encoding::utf8, 0, false, Layout::table, {{"", ""}, {"", ""}}, 12, 4, 0.0, 0.01, 0.11, 0.0, 5.5, false, 6, 12});

    // An acquisition software's export: a time column before each curve,
    // the second curve shorter, its end left empty.
    cases.push_back({"acquisitionTimePerCurve",
                     lines(std::vector<std::string>{"Temps;EA0;Temps;EA1"} + rows(14,
                                                                                   [](int i) {
                                                                                       std::string line = num(i * 0.1, 1, ',') + ";" + num(i * 0.2, 1, ',');
                                                                                       if (i < 11) line += ";" + num(i * 0.05, 2, ',') + ";" + num(1 + i, 0, ',');
                                                                                       else line += ";;";
                                                                                       return line;
                                                                                   }),
                           "\r\n"),
                     ';', ',', Encoding::utf8, 1, false, Layout::timePerCurve,
                     {{"Temps", ""}, {"EA0", ""}, {"Temps", ""}, {"EA1", ""}}, 14, 2, 0.0, 0.05, 0.5, 1.0, 11.0, false, 13, 15});

    // An oscilloscope's sample index, its start time and increment in the
    // header, trailing commas; the time from the trigger.
    cases.push_back({"oscilloscopeIndexStartIncrement",
                     lines(std::vector<std::string>{"X,CH1,Start,Increment,", "Sequence,Volt,-1.200000e-04,2.000000e-07,"} +
                               rows(20, [](int i) { return std::to_string(i) + "," + (i < 10 ? "-2.00e-02" : "1.96e+00") + ","; }),
                           "\r\n"),
                     ',', '.', Encoding::utf8, 2, true, Layout::oscilloscopeIndex, {{"X", "s"}, {"CH1", "V"}}, 20, 3, -1.2e-4, -1.198e-4,
                     -1.2e-4 + 19 * 2e-7, -0.02, 1.96, true, 5, 8});

    // An oscilloscope's two header lines.
    cases.push_back({"oscilloscopeTwoHeaderLines",
                     lines(std::vector<std::string>{"x-axis,1,2", "second,Volt,Volt"} +
                           rows(12, [](int i) { return num(-1e-3 + i * 2e-4, 6) + "," + num(i < 5 ? 0 : 5, 2) + "," + num(i * 0.4, 3); })),
                     ',', '.', Encoding::utf8, 2, true, Layout::oscilloscopeTwoLines, {{"x-axis", "s"}, {"CH1", "V"}, {"CH2", "V"}}, 12, 3, -1e-3,
                     -8e-4, 1.2e-3, 0.0, 4.4, true, 1, 4});

    // The older oscilloscope layout: settings in columns 1 to 3, time and
    // value in columns 4 and 5 of every line.
    {
        const std::vector<std::string> settings = {"Record Length,2.500000e+03,", "Sample Interval,4.000000e-07,", "Trigger Point,1.250000000000e+03,",
                                                   ",,", ",,", ",,", "Source,CH1,", "Vertical Units,V,", "Vertical Scale,1.000000e-01,",
                                                   "Vertical Offset,0.000000e+00,", "Horizontal Units,s,", "Horizontal Scale,5.000000e-05,",
                                                   "Pt Fmt,Y,", "Yzero,0.000000e+00,", "Probe Atten,1.000000e+01,", "Model Number,TDS2012B,",
                                                   "Serial Number,C000000,", "Firmware Version,FV:v22.11,"};
        cases.push_back({"oscilloscopeSettingsInColumns",
                         lines(rows(24,
                                    [&](int i) {
                                        const std::string head = i < static_cast<int>(settings.size()) ? settings[static_cast<std::size_t>(i)] : ",,";
                                        return head + "," + num(-5e-4 + i * 4e-7, 12) + "," + num(i < 12 ? 0.0 : 0.04, 5) + ",";
                                    }),
                               "\r\n"),
                         ',', '.', Encoding::utf8, 0, false, Layout::oscilloscopeSettingsColumns, {{"t", "s"}, {"CH1", "V"}}, 24, 1, -5e-4,
                         -4.996e-4, -5e-4 + 23 * 4e-7, 0.0, 0.04, true, 20, 21});
    }

    // Five comma-separated columns with a text header: a plain table,
    // whatever the numbers in columns 4 and 5.
    cases.push_back({"fiveColumnsCommaTable",
                     lines(std::vector<std::string>{"t,u,y,i,w"} +
                           rows(10, [](int i) { return num(i * 0.2, 1) + ",1,2,3," + num(i * 0.75, 2); })),
                     ',', '.', Encoding::utf8, 1, false, Layout::table, {{"t", ""}, {"u", ""}, {"y", ""}, {"i", ""}, {"w", ""}}, 10, 2, 0.0, 0.2,
                     1.8, 0.0, 6.75, false, 9, 11});

    // A microcontroller's log: a start message, then "t,y" and integers.
    cases.push_back({"microcontrollerLog",
                     lines(std::vector<std::string>{"Mesure moteur", "t,y"} + rows(30, [](int i) { return std::to_string(i * 20) + "," + std::to_string(i * 7); })),
                     ',', '.', Encoding::utf8, 2, false, Layout::table, {{"t", ""}, {"y", ""}}, 30, 3, 0.0, 20.0, 580.0, 0.0, 203.0, false, 29, 32});

    // A UTF-8 file with its byte order mark, a spreadsheet's "sep=" line,
    // units in brackets on their own row, decimal points with semicolons.
    cases.push_back({"utf8BomSeparatorLineBracketedUnits",
                     "\xEF\xBB\xBF" + lines(std::vector<std::string>{"sep=;", "t;\xC2\xB5 (mesure)", "(s);[\xC2\xB5V]"} +
                                            rows(10, [](int i) { return num(i * 0.5, 1) + ";" + num(-i * 1.5, 1); })),
                     ';', '.', Encoding::utf8, 2, true, Layout::table, {{"t", "s"}, {"µ", "µV"}}, 10, 4, 0.0, 0.5, 4.5, 0.0, -13.5, false, 9, 13});
    return cases;
}

class RecordingLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(RecordingLayouts, UnderstandsTheFile)
{
    const LayoutCase& c = GetParam();
    const Recording r = readRecording(c.bytes);

    EXPECT_EQ(r.used.separator, c.separator);
    EXPECT_EQ(r.used.decimalMark, c.decimalMark);
    EXPECT_EQ(r.used.encoding, c.encoding);
    EXPECT_EQ(r.used.headerRows, c.headerRows);
    EXPECT_EQ(r.used.unitRow, c.unitRow);
    EXPECT_EQ(r.layout, c.layout);
    ASSERT_EQ(r.columns.size(), c.columns.size());
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        EXPECT_EQ(r.columns[i].name, c.columns[i].name) << "column " << i + 1;
        EXPECT_EQ(r.columns[i].unit, c.columns[i].unit) << "column " << i + 1;
        EXPECT_TRUE(r.columns[i].numeric) << "column " << i + 1;
    }
    EXPECT_EQ(r.rows, c.rows);
    EXPECT_EQ(r.missing, 0u);
    EXPECT_EQ(r.firstDataLine, c.firstDataLine);
    EXPECT_EQ(r.timeFromTrigger, c.fromTrigger);
    EXPECT_EQ(r.lineOf(0), c.firstDataLine);
    EXPECT_EQ(r.lineOf(c.someRow), c.itsLine);

    const auto [timeColumn, outputColumn] = defaultColumns(r);
    const Signals s = pickColumns(r, timeColumn, outputColumn, std::nullopt);
    ASSERT_GE(s.time.size(), 2u);
    const double scale = std::max(std::abs(c.t0), std::abs(c.tLast));
    EXPECT_NEAR(s.time[0], c.t0, 1e-12 * scale);
    EXPECT_NEAR(s.time[1], c.t1, 1e-12 * scale);
    EXPECT_NEAR(s.time.back(), c.tLast, 1e-12 * scale);
    EXPECT_DOUBLE_EQ(s.output.front(), c.yFirst);
    EXPECT_DOUBLE_EQ(s.output.back(), c.yLast);
    const std::string& fileUnit = c.columns[static_cast<std::size_t>(timeColumn - 1)].unit;
    EXPECT_EQ(s.timeUnit, fileUnit == "ms" ? std::string("s") : fileUnit);
    EXPECT_EQ(s.timeScale, fileUnit == "ms" ? 1e-3 : 1.0);
    EXPECT_FALSE(s.hasInput);
    EXPECT_EQ(s.skipped, 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RecordingLayouts, testing::ValuesIn(layoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.title; });

TEST(RecordingLayoutDetails, AcquisitionCurvesKeepTheirOwnTime)
{
    std::string bytes = "Temps;EA0;Temps;EA1\n";
    for (int i = 0; i < 14; ++i) {
        bytes += num(i * 0.1, 1, ',') + ";" + num(i, 0) + ";";
        bytes += i < 11 ? num(i * 0.05, 2, ',') + ";" + num(100 + i, 0) : std::string(";");
        bytes += "\n";
    }
    const Recording r = readRecording(bytes);
    ASSERT_EQ(r.layout, Layout::timePerCurve);
    EXPECT_EQ(r.columns[1].timeColumn, 1);
    EXPECT_EQ(r.columns[3].timeColumn, 3);
    EXPECT_EQ(r.columns[0].timeColumn, 0);
    EXPECT_EQ(defaultColumns(r), std::make_pair(3, 4));

    // The shorter curve: its empty end is neither missing nor skipped.
    const Signals second = pickColumns(r, 3, 4, std::nullopt);
    EXPECT_EQ(second.time.size(), 11u);
    EXPECT_EQ(second.skipped, 0u);
    EXPECT_DOUBLE_EQ(second.time[10], 0.5);
    EXPECT_DOUBLE_EQ(second.output[10], 110);
    const Signals first = pickColumns(r, 1, 2, std::nullopt);
    EXPECT_EQ(first.time.size(), 14u);
    EXPECT_DOUBLE_EQ(first.time[13], 1.3);
}

TEST(RecordingLayoutDetails, OscilloscopeSettingsAreKept)
{
    std::string rigol = "X,CH1,Start,Increment,\nSequence,Volt,-1.0e-03,1.0e-05,\n";
    for (int i = 0; i < 10; ++i) rigol += std::to_string(i) + ",0.5,\n";
    const Recording r = readRecording(rigol);
    EXPECT_TRUE(r.columns[0].derivedTime);
    EXPECT_FALSE(r.columns[1].derivedTime);
    ASSERT_EQ(r.settings.size(), 2u);
    EXPECT_EQ(r.settings[0], std::make_pair(std::string("Start"), std::string("-1.0e-03")));
    EXPECT_EQ(r.settings[1], std::make_pair(std::string("Increment"), std::string("1.0e-05")));
    EXPECT_DOUBLE_EQ(r.columns[0].values[9], -1e-3 + 9 * 1e-5);

    std::string tek;
    const char* head[] = {"Record Length,1.000000e+01,", "Sample Interval,1.000000e-03,", "Source,CH2,", "Vertical Units,mV,",
                          "Horizontal Units,S,"};
    for (int i = 0; i < 12; ++i) tek += std::string(i < 5 ? head[i] : ",,") + "," + num(i * 1e-3, 3) + "," + num(i * 2.0, 1) + ",\n";
    const Recording t = readRecording(tek);
    ASSERT_EQ(t.layout, Layout::oscilloscopeSettingsColumns);
    EXPECT_EQ(t.columns[1].name, "CH2");
    EXPECT_EQ(t.columns[1].unit, "mV");
    EXPECT_EQ(t.columns[0].unit, "s");
    ASSERT_EQ(t.settings.size(), 5u);
    EXPECT_EQ(t.settings[1], std::make_pair(std::string("Sample Interval"), std::string("1.000000e-03")));
    EXPECT_FALSE(t.timeFromTrigger);
}

// A time in another unit of time than the second is picked in seconds;
// a time without unit, or in a unit that is not one of time, as it is.
TEST(RecordingTimeUnits, ArePickedInSeconds)
{
    struct Case {
        std::string unit;
        double seconds; // in one unit
        std::string picked;
    };
    const Case cases[] = {{"ms", 1e-3, "s"}, {"\xC2\xB5s", 1e-6, "s"}, {"us", 1e-6, "s"}, {"min", 60, "s"}, {"h", 3600, "s"},
                          {"s", 1, "s"},     {"S", 1, "s"},             {"", 1, ""},     {"V", 1, "V"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::string head = c.unit.empty() ? "t;y\n" : "t (" + c.unit + ");y\n";
        const Recording r = readRecording(head + lines(rows(12, [](int i) { return std::to_string(i * 20) + ";" + std::to_string(i); })));
        const Signals s = pickColumns(r, 1, 2, std::nullopt);
        EXPECT_EQ(s.timeScale, c.seconds);
        EXPECT_EQ(s.timeUnit, c.picked);
        EXPECT_DOUBLE_EQ(s.time[1], 20 * c.seconds);
        EXPECT_DOUBLE_EQ(s.time[11], 220 * c.seconds);
        EXPECT_EQ(r.columns[0].values[1], 20); // the recording keeps the file's numbers
    }
    // Beyond the doubles once in seconds: that row has no time, and is skipped.
    const Recording huge = readRecording("t (h);y\n" + lines(rows(12, [](int i) { return (i == 5 ? std::string("1e307") : std::to_string(i)) + ";1"; })));
    const Signals s = pickColumns(huge, 1, 2, std::nullopt);
    EXPECT_EQ(s.time.size(), 11u);
    EXPECT_EQ(s.skipped, 1u);
}

// A column's name with its unit in it, in the spellings files use: the
// name and unit understood, the seconds in that unit, and the time picked
// in seconds.
struct NameCase {
    std::string cell, name, unit;
    std::optional<double> seconds; // in one unit
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.cell; }

class ColumnNames : public testing::TestWithParam<NameCase> {};

TEST_P(ColumnNames, GiveTheNameAndTheUnit)
{
    const NameCase& c = GetParam();
    const Recording r = readRecording(c.cell + ";y\n" + lines(rows(12, [](int i) { return std::to_string(i * 20) + ";" + std::to_string(i); })));
    ASSERT_EQ(r.columns.size(), 2u);
    EXPECT_EQ(r.columns[0].name, c.name);
    EXPECT_EQ(r.columns[0].unit, c.unit);
    EXPECT_EQ(r.columns[0].assumed, AssumedUnit::none);
    EXPECT_EQ(secondsPerUnit(r.columns[0].unit), c.seconds);
    const Signals s = pickColumns(r, 1, 2);
    EXPECT_DOUBLE_EQ(s.time[11], 220 * c.seconds.value_or(1));
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, ColumnNames,
    testing::Values(NameCase{"t_ms", "t", "ms", 1e-3}, NameCase{"t(ms)", "t", "ms", 1e-3}, NameCase{"t [ms]", "t", "ms", 1e-3},
                    NameCase{"temps_ms", "temps", "ms", 1e-3}, NameCase{"time (\xC2\xB5s)", "time", "\xC2\xB5s", 1e-6},
                    NameCase{"time (\xCE\xBCs)", "time", "\xC2\xB5s", 1e-6}, NameCase{"millis", "millis", "ms", 1e-3},
                    NameCase{"millis()", "millis", "ms", 1e-3}, NameCase{"micros", "micros", "\xC2\xB5s", 1e-6},
                    NameCase{"t_us", "t", "us", 1e-6}, NameCase{"time_s", "time", "s", 1}, NameCase{"temps (s)", "temps", "s", 1},
                    NameCase{"t/ms", "t", "ms", 1e-3}, NameCase{"t en ms", "t", "ms", 1e-3}, NameCase{"Temps (msec)", "Temps", "ms", 1e-3},
                    NameCase{"t (millisecondes)", "t", "ms", 1e-3}, NameCase{"timestamp_ms", "timestamp", "ms", 1e-3},
                    NameCase{"t (min)", "t", "min", 60}, NameCase{"Temps (secondes)", "Temps", "s", 1}, NameCase{"sec", "sec", "s", 1},
                    NameCase{"vitesse_tr/min", "vitesse", "tr/min", std::nullopt}, NameCase{"EA_0", "EA_0", "", std::nullopt},
                    NameCase{"Tension en sortie", "Tension en sortie", "", std::nullopt}, NameCase{"t", "t", "", std::nullopt},
                    NameCase{"s", "s", "", std::nullopt}),
    [](const testing::TestParamInfo<NameCase>& info) {
        std::string name;
        for (char c : info.param.cell) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + "_" + std::to_string(info.index);
    });

// A microcontroller's log: millis() since it started, from about 12 s, a
// line every 19 to 21 ms; a first order of τ = 1.5 s stepped at 14 s; the
// output an ADC's whole numbers. Times as the first value and the steps
// give them, written as whole numbers or with the given decimals.
std::string microcontrollerLog(const std::string& header, double first, int decimals = 0)
{
    std::string text = header + "\n";
    double t = first;
    for (int i = 0; i < 600; ++i) {
        const double s = (t - 14000) / 1500;
        const long adc = std::lround(1200 + (s > 0 ? 2000 * (1 - std::exp(-s)) : 0));
        text += num(t, decimals) + "," + std::to_string(adc) + "\n";
        t += 19 + (i * 7) % 3; // 19, 20 or 21 ms
    }
    return text;
}

struct CountCase {
    std::string title, header;
    double first;
    int decimals;
    std::string unit; // of the time column as read
    AssumedUnit assumed;
    double seconds; // per unit of the file's times
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.title; }

class MillisecondCounts : public testing::TestWithParam<CountCase> {};

TEST_P(MillisecondCounts, AreTakenInMillisecondsOnlyWithoutUnitFromAbove1000)
{
    const CountCase& c = GetParam();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("recording_count_" + std::to_string(::getpid()) + "_" + c.title + ".csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << microcontrollerLog(c.header, c.first, c.decimals);
    }
    const Recording r = readRecordingFile(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(r.columns.size(), 2u);
    EXPECT_EQ(r.columns[0].unit, c.unit);
    EXPECT_EQ(r.columns[0].assumed, c.assumed);
    // The output, whole numbers above 1000 too, keeps no unit.
    EXPECT_EQ(r.columns[1].unit, "");
    EXPECT_EQ(r.columns[1].assumed, AssumedUnit::none);
    const auto [time, output] = defaultColumns(r);
    const Signals s = pickColumns(r, time, output);
    EXPECT_EQ(s.timeScale, c.seconds);
    EXPECT_DOUBLE_EQ(s.time[0], c.first * c.seconds);
    EXPECT_DOUBLE_EQ(s.time[1], (c.first + 19) * c.seconds);
    EXPECT_EQ(r.columns[0].values[0], c.first); // the file's numbers kept
}

INSTANTIATE_TEST_SUITE_P(
    Times, MillisecondCounts,
    testing::Values(CountCase{"wholeNumbersFromAbove1000", "t,y", 12034, 0, "ms", AssumedUnit::millisecondsCount, 1e-3},
                    CountCase{"unitInTheName", "t_ms,y", 12034, 0, "ms", AssumedUnit::none, 1e-3},
                    CountCase{"unitOfTheFunction", "millis,y", 12034, 0, "ms", AssumedUnit::none, 1e-3},
                    CountCase{"secondsSaid", "t (s),y", 12034, 0, "s", AssumedUnit::none, 1},
                    CountCase{"fromBelow1000", "t,y", 12, 0, "", AssumedUnit::none, 1},
                    CountCase{"withDecimals", "t,y", 12034.5, 1, "", AssumedUnit::none, 1}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.title; });

// The input offered for the default time and output: the first other
// column named like the command applied.
struct InputCase {
    std::string title, header;
    int input; // 0: none
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.title; }

class DefaultInput : public testing::TestWithParam<InputCase> {};

TEST_P(DefaultInput, IsTheColumnNamedAsTheCommand)
{
    const InputCase& c = GetParam();
    const std::size_t columns = static_cast<std::size_t>(std::count(c.header.begin(), c.header.end(), ';')) + 1;
    const Recording r = readRecording(c.header + "\n" + lines(rows(12, [&](int i) {
                                          std::string line = num(i * 0.1, 1);
                                          for (std::size_t k = 1; k < columns; ++k) {
                                              // Appended in two steps: GCC 12 at -O3 warns of a false
                                              // overlap in ";" + a temporary string.
                                              line += ';';
                                              line += std::to_string(i * static_cast<int>(k));
                                          }
                                          return line;
                                      })));
    ASSERT_EQ(r.columns.size(), columns);
    const auto [time, output] = defaultColumns(r);
    EXPECT_EQ(defaultInputColumn(r, time, output), c.input);
    // Never the time column, however it is named.
    if (c.input) {
        EXPECT_NE(defaultInputColumn(r, c.input, output), c.input);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, DefaultInput,
    testing::Values(InputCase{"tensionMoteur", "t (s);tension moteur (V);vitesse (tr/min)", 2},
                    InputCase{"capitalsAndUnit", "Temps (s);Tension moteur (V);Vitesse (tr/min)", 2},
                    InputCase{"tension", "t;tension;y", 2}, InputCase{"commande", "temps;commande;position", 2},
                    InputCase{"puissance", "t;puissance (W);temp\xC3\xA9rature (\xC2\xB0"
                                                             "C)",
                              2},
                    InputCase{"pwm", "t;PWM;vitesse", 2}, InputCase{"u", "t;u;y", 2}, InputCase{"uOfT", "t;e(t);s(t)", 2},
                    InputCase{"entreeAccent", "t;Entr\xC3\xA9"
                                              "e;Sortie",
                              2},
                    InputCase{"entreeCapitals", "t;ENTR\xC3\x89"
                                                "E (V);y",
                              2},
                    InputCase{"consigne", "t;Consigne en V;y", 2}, InputCase{"cmdInAName", "t;courant (A);cmd moteur;vitesse", 3},
                    InputCase{"afterAMeasure", "t;mesure;commande;y", 3}, InputCase{"channelOneOfTwo", "t;CH1;CH2", 2},
                    InputCase{"channelOneIsTheOutput", "t;CH2;CH1", 0}, InputCase{"outputVoltage", "t;tension de sortie;courant;vitesse", 0},
                    InputCase{"measuredVoltage", "t;Tension mesur\xC3\xA9"
                                                 "e;y",
                              0},
                    InputCase{"letterInASentence", "t;speed in rpm;y", 0}, InputCase{"noCommand", "t;EA0;EA1", 0},
                    InputCase{"outputNamedAsTheCommand", "t;vitesse;tension", 0},
                    InputCase{"anotherCurvesTime", "Temps;Consigne;Temps;Vitesse", 0}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.title; });

// Numbers are read to the nearest double, as strtod reads them, whichever
// the decimal mark; what is not a finite number is a missing cell.
TEST(RecordingNumbers, ReadToTheNearestDouble)
{
    const std::vector<std::string> numbers = {"0.1", "-2.00e-02", "1.2E-04", "3.5e+2", "+3.5", ".5", "5.", "00012", "-0", "0.30000000000000004",
                                              "123456789012345678", "9007199254740993", "1234567.890123456789", "1e22", "1e23",
                                              "4.9e-324", "0.000000000000000000000000123", "-1.7976931348623157e308"};
    const std::vector<std::string> notNumbers = {"1e400", "0x10", "1.2.3", "inf", "nan", "1e", "--1", "1 2", "e5", "-"};
    for (const char mark : {'.', ','}) {
        std::string bytes = "i;x\n";
        int i = 0;
        for (std::string n : numbers) {
            for (char& c : n)
                if (c == '.') c = mark;
            bytes += std::to_string(i++) + ";" + n + "\n";
        }
        for (const std::string& n : notNumbers) bytes += std::to_string(i++) + ";" + n + "\n";
        ReadSettings settings;
        settings.decimalMark = mark;
        const Recording r = readRecording(bytes, settings);
        ASSERT_EQ(r.rows, numbers.size() + notNumbers.size());
        const Column& x = r.columns[1];
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            ASSERT_TRUE(x.present[k]) << numbers[k] << " with " << mark;
            const double expected = std::strtod(numbers[k].c_str(), nullptr);
            EXPECT_EQ(x.values[k], expected) << numbers[k] << " with " << mark;
            EXPECT_EQ(std::signbit(x.values[k]), std::signbit(expected)) << numbers[k];
        }
        for (std::size_t k = 0; k < notNumbers.size(); ++k)
            EXPECT_FALSE(x.present[numbers.size() + k]) << notNumbers[k] << " with " << mark;
    }
    // A decimal point is no number where the mark is a comma.
    ReadSettings comma;
    comma.decimalMark = ',';
    const Recording r = readRecording("t;y\n" + lines(rows(12, [](int i) { return std::to_string(i) + ";" + (i == 4 ? "1.5" : "1,5"); })), comma);
    EXPECT_FALSE(r.columns[1].present[4]);
    EXPECT_DOUBLE_EQ(r.columns[1].values[5], 1.5);
}

// Missing cells: empty, unreadable or not finite. They are counted, the
// rows holding one are skipped for the columns picked, and the other
// columns keep their values.
TEST(RecordingMissingValues, AreCountedAndSkipped)
{
    std::string bytes = "t;u;y\n";
    for (int i = 0; i < 14; ++i) {
        std::string y = num(i * 1.5, 1, ',');
        if (i == 3) y = "";
        if (i == 7) y = "---";
        if (i == 9) y = "NaN";
        const std::string u = i == 5 ? "" : "1";
        bytes += num(i * 0.1, 1, ',') + ";" + u + ";" + y + "\n";
    }
    const Recording r = readRecording(bytes);
    EXPECT_EQ(r.rows, 14u);
    EXPECT_EQ(r.missing, 4u);
    EXPECT_FALSE(r.columns[2].present[3]);
    EXPECT_FALSE(r.columns[2].present[7]);
    EXPECT_FALSE(r.columns[2].present[9]);
    EXPECT_TRUE(r.columns[1].present[3]);

    const Signals output = pickColumns(r, 1, 3, std::nullopt);
    EXPECT_EQ(output.skipped, 3u);
    ASSERT_EQ(output.time.size(), 11u);
    EXPECT_DOUBLE_EQ(output.time[3], 0.4);
    EXPECT_DOUBLE_EQ(output.output[3], 6.0);

    const Signals both = pickColumns(r, 1, 3, 2);
    EXPECT_TRUE(both.hasInput);
    EXPECT_EQ(both.skipped, 4u);
    ASSERT_EQ(both.input.size(), 10u);
    EXPECT_EQ(both.inputColumn, 2);

    // Twelve rows, three of them without output: too few points.
    std::string short12 = "t;y\n";
    for (int i = 0; i < 12; ++i) short12 += std::to_string(i) + ";" + (i % 4 == 1 ? "" : "1") + "\n";
    const Recording few = readRecording(short12);
    try {
        pickColumns(few, 1, 2, std::nullopt);
        ADD_FAILURE() << "nine points accepted";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.kind(), ReadError::Kind::tooFewPoints);
        EXPECT_EQ(e.count(), 9u);
    }
}

// A number in a column the first lines (those the layout is read from)
// leave empty adds that column; its cells before are missing.
TEST(RecordingMissingValues, ColumnAppearingLaterIsAdded)
{
    std::string bytes;
    for (int i = 0; i < 250; ++i) bytes += std::to_string(i) + "," + std::to_string(2 * i) + (i >= 220 ? "," + std::to_string(3 * i) : "") + "\n";
    const Recording r = readRecording(bytes);
    ASSERT_EQ(r.columns.size(), 3u);
    EXPECT_TRUE(r.columns[2].numeric);
    EXPECT_EQ(r.columns[2].values.size(), 250u);
    EXPECT_FALSE(r.columns[2].present[219]);
    EXPECT_TRUE(r.columns[2].present[220]);
    EXPECT_DOUBLE_EQ(r.columns[2].values[249], 747);
    EXPECT_EQ(r.missing, 220u);
    EXPECT_EQ(defaultColumns(r), std::make_pair(1, 3));
    EXPECT_EQ(pickColumns(r, 1, 3, std::nullopt).time.size(), 30u);
}

// Choices the user makes in the preview are kept, even when they read the
// file worse than the detection did.
TEST(RecordingSettings, ChosenSettingsAreKept)
{
    const std::string bytes =
        lines(std::vector<std::string>{"t;U", "s;V"} + rows(12, [](int i) { return num(i * 0.5, 1, ',') + ";" + num(i * 2.25, 2, ','); }));
    ASSERT_EQ(readRecording(bytes).used.unitRow, true);

    ReadSettings noUnitRow;
    noUnitRow.unitRow = false;
    const Recording a = readRecording(bytes, noUnitRow);
    EXPECT_EQ(a.used.unitRow, false);
    EXPECT_EQ(a.columns[0].name, "s"); // the last header line is then the names
    EXPECT_EQ(a.columns[0].unit, "");
    EXPECT_EQ(a.headerLines.size(), 2u);

    ReadSettings oneHeaderRow;
    oneHeaderRow.headerRows = 1;
    const Recording b = readRecording(bytes, oneHeaderRow);
    EXPECT_EQ(b.used.headerRows, 1);
    EXPECT_EQ(b.columns[0].name, "t");
    EXPECT_EQ(b.textLines, 1u); // "s;V", read as data, holds no number
    EXPECT_EQ(b.rows, 12u);

    ReadSettings pointMark;
    pointMark.separator = ';';
    pointMark.decimalMark = '.';
    try {
        readRecording(bytes, pointMark);
        ADD_FAILURE() << "decimal commas read as points gave numbers";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.kind(), ReadError::Kind::noNumericColumn);
    }

    // The same bytes in another encoding: 0x80 is the euro sign in
    // Windows-1252, a control character in ISO-8859-1.
    const std::string euro = "t;prix (\x80)\n" + lines(rows(10, [](int i) { return std::to_string(i) + ";1"; }));
    EXPECT_EQ(readRecording(euro).columns[1].unit, "€");
    ReadSettings latin1;
    latin1.encoding = Encoding::latin1;
    const Recording l = readRecording(euro, latin1);
    EXPECT_EQ(l.used.encoding, Encoding::latin1);
    EXPECT_EQ(l.columns[1].unit, "\xC2\x80");

    // Decimal commas between spaces: read as such, unless the comma is
    // chosen as the separator.
    const std::string spaced = lines(rows(10, [](int i) { return std::to_string(i) + ",5 2,5"; }));
    const Recording automatic = readRecording(spaced);
    EXPECT_EQ(automatic.used.separator, ' ');
    EXPECT_EQ(automatic.used.decimalMark, ',');
    EXPECT_EQ(automatic.columns.size(), 2u);
    ReadSettings comma;
    comma.separator = ',';
    const Recording forced = readRecording(spaced, comma);
    EXPECT_EQ(forced.used.separator, ',');
    EXPECT_EQ(forced.used.decimalMark, '.');
    ASSERT_EQ(forced.columns.size(), 3u);
    EXPECT_FALSE(forced.columns[1].numeric);
}

// A lone CR ends the lines of a file that has no LF.
TEST(RecordingSettings, OldMacLineEnds)
{
    const Recording r = readRecording(lines(std::vector<std::string>{"t,y"} + rows(10, [](int i) { return std::to_string(i) + ",1"; }), "\r"));
    EXPECT_EQ(r.rows, 10u);
    EXPECT_EQ(r.columns[0].name, "t");
    EXPECT_EQ(r.lineOf(9), 11);
}

struct BadFile {
    std::string title;
    std::string bytes;
    ReadSettings settings;
    ReadError::Kind kind;
    long line;
    std::size_t count;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.title; }

class RefusedFiles : public testing::TestWithParam<BadFile> {};

TEST_P(RefusedFiles, SayWhatAndWhere)
{
    const BadFile& c = GetParam();
    try {
        readRecording(c.bytes, c.settings);
        ADD_FAILURE() << "read without error";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.count(), c.count);
        EXPECT_STRNE(e.what(), "");
    }
}

ReadSettings utf8Only()
{
    ReadSettings s;
    s.encoding = Encoding::utf8;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Reading, RefusedFiles,
    testing::Values(BadFile{"nothing", "", {}, ReadError::Kind::empty, 0, 0},
                    BadFile{"onlyCommentsAndBlanks", "# rien\n\n   \n# encore\n", {}, ReadError::Kind::empty, 0, 0},
                    BadFile{"noNumber", lines(std::vector<std::string>{"nom;prenom"} + rows(12, [](int) { return "a;b"; })), {},
                            ReadError::Kind::noNumericColumn, 0, 0},
                    BadFile{"ninePoints", lines(std::vector<std::string>{"t;y"} + rows(9, [](int i) { return std::to_string(i) + ";1"; })), {},
                            ReadError::Kind::tooFewPoints, 0, 9},
                    BadFile{"utf16", std::string("\xFF\xFEt\0;\0y\0", 8), {}, ReadError::Kind::unreadableEncoding, 1, 0},
                    BadFile{"binaryAtLine3", std::string("t;y\n1;2\n\x01\0\x02", 11), {}, ReadError::Kind::unreadableEncoding, 3, 0},
                    BadFile{"notUtf8AsChosen",
                            lines(std::vector<std::string>{"t;y", "# \xE9t\xE9"} + rows(10, [](int i) { return std::to_string(i) + ";1"; })),
                            utf8Only(), ReadError::Kind::unreadableEncoding, 2, 0}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.title; });

struct BadPick {
    std::string title;
    int time, output;
    std::optional<int> input;
    ReadError::Kind kind;
    long line;
    int column;
    std::size_t count;
};

void PrintTo(const BadPick& c, std::ostream* os) { *os << c.title; }

class RefusedColumns : public testing::TestWithParam<BadPick> {
protected:
    // Columns: t, y, a text column, u. The time goes back at the 16th row,
    // which is the file's line 19 (a header, a comment and a blank line
    // before it); rows 5 to 10 miss their output.
    static Recording recording()
    {
        std::string bytes = "t;y;note;u\n";
        for (int i = 0; i < 20; ++i) {
            if (i == 2) bytes += "# essai\n";
            if (i == 12) bytes += "\n";
            const double t = i < 15 ? i * 0.1 : (i - 10) * 0.1;
            const std::string y = i >= 5 && i <= 10 ? "" : num(i * 2.0, 1, ',');
            bytes += num(t, 1, ',') + ";" + y + ";ok;" + (i > 3 ? "1" : "0") + "\n";
        }
        return readRecording(bytes);
    }
};

TEST_P(RefusedColumns, SayWhatAndWhere)
{
    const BadPick& c = GetParam();
    const Recording r = recording();
    ASSERT_EQ(r.lineOf(15), 19);
    try {
        pickColumns(r, c.time, c.output, c.input);
        ADD_FAILURE() << "picked without error";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        EXPECT_EQ(e.count(), c.count);
    }
}

INSTANTIATE_TEST_SUITE_P(Picking, RefusedColumns,
                         testing::Values(BadPick{"timeGoesBack", 1, 4, std::nullopt, ReadError::Kind::timeNotIncreasing, 19, 1, 0},
                                         BadPick{"outputBeyondFile", 1, 5, std::nullopt, ReadError::Kind::columnBeyondFile, 0, 5, 4},
                                         BadPick{"columnZero", 0, 2, std::nullopt, ReadError::Kind::columnBeyondFile, 0, 0, 4},
                                         BadPick{"inputBeyondFile", 1, 2, 9, ReadError::Kind::columnBeyondFile, 0, 9, 4},
                                         BadPick{"outputIsTime", 1, 1, std::nullopt, ReadError::Kind::sameColumn, 0, 1, 0},
                                         BadPick{"inputIsOutput", 1, 2, 2, ReadError::Kind::sameColumn, 0, 2, 0},
                                         BadPick{"textColumn", 1, 3, std::nullopt, ReadError::Kind::noNumericColumn, 0, 3, 0}),
                         [](const testing::TestParamInfo<BadPick>& info) { return info.param.title; });

TEST(RecordingFile, ReadsFromDiskAndRefusesWhatCannotBeOpened)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("recording_test_" + std::to_string(::getpid()) + ".csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << lines(std::vector<std::string>{"t;y"} + rows(10, [](int i) { return std::to_string(i) + ";" + std::to_string(i * i); }));
    }
    const Recording r = readRecordingFile(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(r.rows, 10u);
    EXPECT_DOUBLE_EQ(r.columns[1].values[9], 81);

    try {
        readRecordingFile(path.string());
        ADD_FAILURE() << "a file that is not there was read";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.kind(), ReadError::Kind::cannotOpen);
    }
}

} // namespace
