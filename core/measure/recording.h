// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a lab recording: the text file a bench's acquisition software, an
// oscilloscope or a microcontroller writes, whatever its separator, decimal
// mark, encoding, header and layout, into named numeric columns; then the
// time, output and input signals the user picks among them. Everything
// detected is reported back (Recording::used, layout, ...) for a preview in
// which each choice can be changed and the file read again.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace asserv::measure {

enum class Encoding { utf8, windows1252, latin1 };

// How the file lays its columns out.
enum class Layout {
    // One table: a header row (names, maybe a unit row under it) or none.
    table,
    // An acquisition software's export with a time column before each
    // curve ("Temps;EA0;Temps;EA1"), shorter curves ending in empty cells.
    timePerCurve,
    // An oscilloscope's sample index, with the start time and the increment
    // in the header ("X,CH1,Start,Increment," / "Sequence,Volt,-1e-4,2e-7,").
    oscilloscopeIndex,
    // An oscilloscope's two header lines, "x-axis,1" then "second,Volt".
    oscilloscopeTwoLines,
    // An older oscilloscope layout: settings in columns 1 to 3, time and
    // value in columns 4 and 5 of every line.
    oscilloscopeSettingsColumns,
};

// What to read the file with. An empty field is detected; Recording::used
// gives every field as it was understood.
struct ReadSettings {
    std::optional<char> separator;   // ';' ',' '\t' ' '
    std::optional<char> decimalMark; // '.' ','
    std::optional<Encoding> encoding;
    // Lines before the data, comment lines ('#') and a spreadsheet's
    // "sep=;" line not counted: the names row is the last of them, or the
    // one before a unit row.
    std::optional<int> headerRows;
    std::optional<bool> unitRow;
};

// Why a column's unit was supposed rather than read in the file.
enum class AssumedUnit {
    none, // read in the file (its name, its unit row), or none
    // A time without unit in whole numbers, steps of 1 or more, starting
    // above 1000: a microcontroller's count of milliseconds since it
    // started (Arduino's millis()), taken in "ms".
    millisecondsCount,
};

struct Column {
    // UTF-8, the unit taken out: "t (s)", "t [ms]", "t(ms)", "t/ms",
    // "t_ms", "t en ms" give "t"; a name that is a unit of time ("millis",
    // "micros", "ms") keeps it and gives its unit.
    std::string name;
    std::string unit; // UTF-8, "" when none is given; a unit of time by its symbol ("msec", "millis" give "ms")
    // Set with the unit it explains; none once the user sets the unit.
    AssumedUnit assumed = AssumedUnit::none;
    std::vector<double> values;
    // A missing cell is not NaN: present[i] == 0, values[i] is 0.
    std::vector<unsigned char> present;
    // Built from a sample index, a start time and an increment.
    bool derivedTime = false;
    // Whether the column holds at least one number.
    bool numeric = false;
    // In a timePerCurve layout, the 1-based number of the time column this
    // curve goes with; 0 otherwise.
    int timeColumn = 0;
};

struct Recording {
    ReadSettings used; // every field filled: what was understood
    Layout layout = Layout::table;
    std::vector<Column> columns;
    std::size_t rows = 0;
    // Cells left empty or unreadable inside the columns (not counting the
    // empty end of a curve shorter than the others).
    std::size_t missing = 0;
    // Lines among the data that held no number, left out.
    std::size_t textLines = 0;
    // The lines before the data (comments included), in UTF-8.
    std::vector<std::string> headerLines;
    // Settings an oscilloscope wrote beside its data, as (name, value):
    // "Start", "Increment", "Record Length", "Sample Interval", ...
    std::vector<std::pair<std::string, std::string>> settings;
    int firstDataLine = 0; // 1-based line of the file
    // Time counted from an oscilloscope's trigger, negative before it: the
    // first time column starts below zero.
    bool timeFromTrigger = false;
    // Where each row comes from: rows are consecutive lines of the file but
    // after these breaks, each (row, its 1-based line) in increasing order,
    // the first row's included.
    std::vector<std::pair<std::size_t, long>> lineBreaks;

    // The 1-based line of the file a row was read from.
    long lineOf(std::size_t row) const;
};

class ReadError : public std::runtime_error {
public:
    enum class Kind {
        cannotOpen,         // the file cannot be opened or read
        empty,              // no line but blank or comment lines
        unreadableEncoding, // not text in the chosen or any known encoding
        noNumericColumn,    // no line of numbers (or no column picked holds one)
        tooFewPoints,       // fewer than kMinimumPoints rows
        timeNotIncreasing,  // the time does not increase, at line()
        columnBeyondFile,   // column() is not a column of the file
        sameColumn,         // the time column picked again as output or input
    };
    // line: 1-based line of the file, 0 when none; column: 1-based, 0 when
    // none; count: the points found (tooFewPoints) or the file's columns
    // (columnBeyondFile).
    ReadError(Kind kind, long line = 0, int column = 0, std::size_t count = 0);
    Kind kind() const noexcept { return kind_; }
    long line() const noexcept { return line_; }
    int column() const noexcept { return column_; }
    std::size_t count() const noexcept { return count_; }

private:
    Kind kind_;
    long line_;
    int column_;
    std::size_t count_;
};

// Fewer points than this make no recording.
inline constexpr std::size_t kMinimumPoints = 10;

// Reads the bytes of a recording. Throws ReadError.
Recording readRecording(std::string_view bytes, const ReadSettings& settings = {});
// Reads a recording from a file. Throws ReadError (cannotOpen when the file
// cannot be read).
Recording readRecordingFile(const std::string& path, const ReadSettings& settings = {});

// The seconds in one unit of time as a file names it, whatever its case:
// "s" (and "sec", "seconde", "seconds"...) 1, "ms" ("msec", "millis",
// "millisecondes"...) 1e-3, "µs", "us" ("usec", "micros"...) 1e-6, "ns"
// 1e-9, "min" ("mn", "minutes") 60, "h" ("heures", "hours") 3600; nothing
// for another unit or none.
std::optional<double> secondsPerUnit(std::string_view unit);

// The signals the user picked, rows with a missing cell left out.
struct Signals {
    // The time in seconds: a time column in another unit of time (ms, µs,
    // min...) is converted, timeScale then the seconds in one of its units
    // (1 otherwise; a column without unit is taken in seconds).
    std::vector<double> time, output, input; // input empty when none
    double timeScale = 1;
    bool hasInput = false;
    // Rows left out for a missing cell (not counting the empty end of a
    // curve shorter than the others).
    std::size_t skipped = 0;
    int timeColumn = 0, outputColumn = 0, inputColumn = 0; // 1-based, 0: none
    // The units as the file gives them, but the time's: "s" once converted.
    std::string timeUnit, outputUnit, inputUnit;
};

// The picked columns, numbered from 1 as the user sees them. Throws
// ReadError: columnBeyondFile, sameColumn, tooFewPoints (fewer than
// kMinimumPoints complete rows), timeNotIncreasing (with the file's line).
Signals pickColumns(const Recording& recording, int timeColumn, int outputColumn,
                    std::optional<int> inputColumn = std::nullopt);

// The columns proposed at first, 1-based: time is the first numeric column
// (in a timePerCurve layout, the one the output goes with), output the last
// numeric column.
std::pair<int, int> defaultColumns(const Recording& recording);

// The input proposed at first for these time and output columns (1-based),
// 0 for none: the first other numeric column named like the command
// applied, whatever its case and accents, a word of a longer name counted
// ("Tension moteur", "Consigne", "commande", "Entrée", "puissance", "PWM",
// "u", "e(t)", "cmd", "input"...), not one named as a measure ("tension de
// sortie", "mesure"); CH1 for an oscilloscope's output CH2. In a
// timePerCurve layout, only a curve of the output's time.
int defaultInputColumn(const Recording& recording, int timeColumn, int outputColumn);

} // namespace asserv::measure
