// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/measure/recording.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace asserv::measure {

namespace {

// Turns the bytes of a text export of measurements into a Recording of columns, then takes the
// time, output and optional input out of it as Signals. readRecording settles the encoding, the
// separator with the decimal mark, the header rows and the columns, in that order, since each
// choice is made on what the earlier ones give; a second pass then reads the rows. A cell without
// a number stays in its column as an absent entry, which keeps the columns aligned row by row.
// Columns are numbered from 1, with 0 for none, and input that cannot be used ends in a ReadError.
const char* messageFor(ReadError::Kind kind)
{
    using K = ReadError::Kind;
    switch (kind) {
    case K::cannotOpen: return "Le fichier ne peut pas être ouvert";
    case K::empty: return "Le fichier est vide";
    case K::unreadableEncoding: return "Le fichier n'est pas un texte lisible";
    case K::noNumericColumn: return "Aucune colonne numérique";
    case K::tooFewPoints: return "Moins de 10 points";
    case K::timeNotIncreasing: return "Le temps ne croît pas";
    case K::columnBeyondFile: return "Cette colonne n'existe pas dans le fichier";
    case K::sameColumn: return "La même colonne est choisie deux fois";
    }
    // Serves a kind that no case above names. The switch has no default label, so a compiler can
    // still warn when a new kind lacks its message.
    return "Enregistrement illisible";
}

// ---------------------------------------------------------------- text

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same bytes, valid as long as they are. A carriage return goes too,
// which matters for the stray one a mixed line ending leaves at the edge of a line.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Blank lines and '#' comments carry no data.
bool isCommentOrBlank(std::string_view line)
{
    line = trimmed(line);
    return line.empty() || line.front() == '#';
}

// The lines of the text, each without its end (LF, CRLF, or a lone CR in
// a file that has no LF), numbered from 1.
class LineCursor {
public:
    // The lone CR ends lines only when the text has a CR and no LF at all: "a\rb" reads as two
    // lines, while "a\rb\nc" reads as "a\rb" and "c".
    explicit LineCursor(std::string_view text)
        : text_(text), eol_(std::memchr(text.data(), '\n', text.size()) || !std::memchr(text.data(), '\r', text.size()) ? '\n' : '\r')
    {
    }
    bool next(std::string_view& line)
    {
        // A line end at the very end of the text adds no empty line after it: "a\n" gives one
        // line, as "a" does.
        if (pos_ >= text_.size()) return false;
        const char* start = text_.data() + pos_;
        const void* found = std::memchr(start, eol_, text_.size() - pos_);
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
        line = text_.substr(pos_, end - pos_);
        // With LF as the line end, a CRLF file leaves its CR at the end of the line; it is taken
        // off here so that the last field does not carry it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Steps over the line end. After a last line without one, this is one past the text's
        // size, which is why the test at the top is >= and not ==.
        pos_ = end + 1;
        ++number_;
        return true;
    }
    long number() const { return number_; }
    std::size_t offset() const { return pos_; }
    void seek(std::size_t offset, long lineNumberBefore)
    {
        pos_ = offset;
        number_ = lineNumberBefore;
    }

private:
    std::string_view text_;
    char eol_;
    std::size_t pos_ = 0;
    long number_ = 0;
};

long lineAtOffset(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Splits a line into its fields: views into the line, blanks around them
// and quotes taken off. With the space separator, runs of blanks count as
// one.
void splitFields(std::string_view line, char separator, std::vector<std::string_view>& fields)
{
    // The caller's vector is emptied and filled again, so its memory serves from line to line. The
    // fields of the previous line are gone after the call.
    fields.clear();
    const char* p = line.data();
    const char* const end = p + line.size();
    // Called with p on the opening quote; leaves s and e around the inside and p after the closing
    // quote. Separators inside do not split the field, and a quote left open takes the rest of the
    // line. A doubled quote stays doubled, since a view cannot drop a character; cellText reduces
    // it later.
    auto quoted = [&](const char*& s, const char*& e) {
        s = ++p;
        while (p < end) {
            if (*p == '"') {
                if (p + 1 < end && p[1] == '"') {
                    p += 2;
                    continue;
                }
                break;
            }
            ++p;
        }
        e = p;
        if (p < end) ++p;
    };
    if (separator == ' ') {
        // Blanks at the end of the line give no last empty field, and an empty line gives no
        // field: "1  2 " is two fields. An empty cell therefore cannot be seen with this
        // separator.
        for (;;) {
            while (p < end && isBlank(*p)) ++p;
            if (p >= end) return;
            const char* s;
            const char* e;
            if (*p == '"') {
                quoted(s, e);
                while (p < end && !isBlank(*p)) ++p;
            } else {
                s = p;
                while (p < end && !isBlank(*p)) ++p;
                e = p;
            }
            fields.emplace_back(s, static_cast<std::size_t>(e - s));
        }
    }
    // Here each separator counts, so "1;;2;" gives four fields, the second and the last empty, and
    // the columns keep their places. Only spaces are skipped before a field, not tabs, because a
    // tab may be the separator itself and skipping it would lose an empty cell.
    for (;;) {
        while (p < end && *p == ' ') ++p;
        const char* s;
        const char* e;
        if (p < end && *p == '"') {
            // Whatever stands between the closing quote and the next separator is dropped.
            quoted(s, e);
            while (p < end && *p != separator) ++p;
        } else {
            s = p;
            p = std::find(p, end, separator);
            e = p;
            while (e > s && isBlank(e[-1])) --e;
        }
        fields.emplace_back(s, static_cast<std::size_t>(e - s));
        if (p >= end) return;
        ++p;
    }
}

// The exact powers of ten a double holds.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// notANumber is final, whereas tooHard only means that the quick reading gives up and parseNumber
// must ask std::from_chars.
enum class Parsed { number, notANumber, tooHard };

// The quick reading of the usual decimal numbers: at most 19 significant
// digits whose value is below 2^53, a power of ten within 10^±22. Both are
// then exact doubles and one multiplication or division rounds the
// quotient correctly, as from_chars would. Other numbers are tooHard.
Parsed quickNumber(const char* p, const char* const end, char decimalMark, double& value)
{
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    int significant = 0, digits = 0, fraction = 0;
    auto digit = [&](char c) {
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        // Counting starts at the first digit that is not zero, so leading zeros do not use up the
        // 19 allowed: "0.00123" has six digits but three significant ones.
        significant += significant > 0 || c != '0';
        ++digits;
    };
    while (p < end && static_cast<unsigned>(*p - '0') < 10 && significant < 19) digit(*p++);
    // The loop above stopped at 19 significant digits with another one to come. Nineteen digits
    // fit in 64 bits, a twentieth might overflow the mantissa. The unsigned cast turns characters
    // below '0' into large values, so one comparison tests for a digit.
    if (p < end && static_cast<unsigned>(*p - '0') < 10) return Parsed::tooHard;
    if (p < end && *p == decimalMark) {
        ++p;
        while (p < end && static_cast<unsigned>(*p - '0') < 10 && significant < 19) {
            digit(*p++);
            ++fraction;
        }
        if (p < end && static_cast<unsigned>(*p - '0') < 10) return Parsed::tooHard;
    }
    // A sign or a decimal mark alone is refused, while "5." and ".5" both pass, since one digit on
    // either side is enough.
    if (digits == 0) return Parsed::notANumber;
    int exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
        if (p == end || static_cast<unsigned>(*p - '0') >= 10) return Parsed::notANumber;
        while (p < end && static_cast<unsigned>(*p - '0') < 10) {
            // Stops a long exponent before the int can overflow. Any exponent this large is far
            // outside the range of the quick reading anyway.
            if (exponent > 10000) return Parsed::tooHard;
            exponent = exponent * 10 + (*p++ - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (p != end) return Parsed::notANumber;
    // Zero is settled before the exponent's range is tested, so "0e500" is 0 and not tooHard. The
    // sign is kept as a negative zero.
    if (mantissa == 0) {
        value = negative ? -0.0 : 0.0;
        return Parsed::number;
    }
    // The mantissa holds the digits without the mark, so each decimal takes one off the exponent:
    // "12.5e3" is 125 with exponent 3 − 1 = 2, hence 12500.
    exponent -= fraction;
    if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return Parsed::tooHard;
    const double m = static_cast<double>(mantissa);
    // A negative power divides by the positive one, because 10 is an exact double and 0.1 is not:
    // "0.1" is computed as 1 / 10, rounded once.
    value = exponent < 0 ? m / kPowersOfTen[-exponent] : m * kPowersOfTen[exponent];
    if (negative) value = -value;
    return Parsed::number;
}

// A finite number written with the decimal mark, a leading '+' allowed.
bool parseNumber(std::string_view field, char decimalMark, double& value)
{
    if (field.empty()) return false;
    const char* b = field.data();
    const char* e = b + field.size();
    switch (quickNumber(b, e, decimalMark, value)) {
    case Parsed::number: return true;
    case Parsed::notANumber: return false;
    case Parsed::tooHard: break;
    }
    // std::from_chars does not accept a leading '+'. A second sign cannot follow here: quickNumber
    // has already refused it as notANumber.
    if (*b == '+') ++b;
    char buffer[64];
    if (decimalMark == ',') {
        const std::size_t n = static_cast<std::size_t>(e - b);
        // std::from_chars reads only a point, so a field with decimal commas is copied with its
        // commas changed. A field of 64 characters or more does not fit the buffer and is refused;
        // so is one that holds a point, which would otherwise pass for the decimal mark.
        if (n >= sizeof buffer || std::find(b, e, '.') != e) return false;
        for (std::size_t i = 0; i < n; ++i) buffer[i] = b[i] == ',' ? '.' : b[i];
        b = buffer;
        e = buffer + n;
    }
    const auto [ptr, ec] = std::from_chars(b, e, value);
    // The whole field must be used up, so text after the digits makes it no number, and so does a
    // value out of a double's range such as "1e400".
    return ec == std::errc() && ptr == e && std::isfinite(value);
}

// ------------------------------------------------------------ encodings

// The offset of the first byte that is not valid UTF-8, or npos.
std::size_t invalidUtf8(std::string_view s)
{
    const auto* u = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain ASCII eight bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, u + i, 8);
            // A byte of 0x80 or more has its top bit set, so a zero result proves all eight are
            // ASCII. The word is filled by memcpy because the address need not be aligned.
            if (!(word & 0x8080808080808080ull)) {
                i += 8;
                continue;
            }
        }
        if (u[i] < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the sequence's length, the first bits of the code point, and the
        // smallest code point that needs this length. The last of these is used below to refuse a
        // character written on more bytes than necessary.
        std::size_t len;
        unsigned min;
        unsigned cp;
        if ((u[i] & 0xE0) == 0xC0) len = 2, min = 0x80, cp = u[i] & 0x1F;
        else if ((u[i] & 0xF0) == 0xE0) len = 3, min = 0x800, cp = u[i] & 0x0F;
        else if ((u[i] & 0xF8) == 0xF0) len = 4, min = 0x10000, cp = u[i] & 0x07;
        else return i;
        // A sequence cut off by the end of the text is invalid. As with the other failures, the
        // offset returned is that of the lead byte, not of the byte that breaks the sequence.
        if (i + len > n) return i;
        for (std::size_t k = 1; k < len; ++k) {
            if ((u[i + k] & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (u[i + k] & 0x3F);
        }
        // Refuses overlong forms (C0 80 gives 0, below the minimum of 0x80), code points above
        // U+10FFFF and the UTF-16 surrogates, none of which UTF-8 allows.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += len;
    }
    return std::string_view::npos;
}

// Windows-1252's characters at 0x80 to 0x9F (its five unassigned bytes
// read as the C1 controls, as ISO-8859-1 does).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes one to three bytes, which reaches U+FFFF; a larger code point must not be passed. toUtf8
// passes single bytes and the 16-bit entries of kWindows1252High, which stay within that. U+20AC
// comes out as E2 82 AC.
void appendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string toUtf8(std::string_view s, Encoding encoding)
{
    if (encoding == Encoding::utf8) return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        // From 0xA0 up, both single-byte encodings give each byte the code point of the same
        // value, so 0xE9 becomes U+00E9. They differ only from 0x80 to 0x9F, where Windows-1252
        // goes through the table.
        if (b < 0x80) out += c;
        else if (b < 0xA0 && encoding == Encoding::windows1252) appendUtf8(out, kWindows1252High[b - 0x80]);
        else appendUtf8(out, b);
    }
    return out;
}

// ------------------------------------------------------------ the header

std::string lowered(std::string_view s)
{
    // Only the ASCII letters change. The bytes of accented letters stay as they are, so a
    // comparison with such a word still depends on their case.
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Takes off one pair, and only a matching one: "(s)" and "[s]" give "s", "(s]" stays whole.
std::string_view withoutBrackets(std::string_view s)
{
    s = trimmed(s);
    if (s.size() >= 2 && ((s.front() == '(' && s.back() == ')') || (s.front() == '[' && s.back() == ']')))
        s = trimmed(s.substr(1, s.size() - 2));
    return s;
}

// The units of time as files spell them (compared in lower case), their
// symbol and the seconds in one.
struct TimeUnit {
    // The spelling must be entered in lower case, since timeUnit lowers the text it looks for and
    // not the table. The symbol is what normalUnit puts in place of another spelling.
    std::string_view spelling, symbol;
    double seconds;
};
constexpr TimeUnit kTimeUnits[] = {
    {"s", "s", 1},
    {"sec", "s", 1},
    {"secs", "s", 1},
    {"second", "s", 1},
    {"seconds", "s", 1},
    {"seconde", "s", 1},
    {"secondes", "s", 1},
    {"ms", "ms", 1e-3},
    {"msec", "ms", 1e-3},
    {"msecs", "ms", 1e-3},
    {"millis", "ms", 1e-3},
    {"millisecond", "ms", 1e-3},
    {"milliseconds", "ms", 1e-3},
    {"milliseconde", "ms", 1e-3},
    {"millisecondes", "ms", 1e-3},
    {"\xC2\xB5s", "\xC2\xB5s", 1e-6}, // micro sign
    {"\xCE\xBCs", "\xC2\xB5s", 1e-6}, // Greek mu
    {"us", "us", 1e-6},
    {"usec", "\xC2\xB5s", 1e-6},
    {"\xC2\xB5sec", "\xC2\xB5s", 1e-6},
    {"micros", "\xC2\xB5s", 1e-6},
    {"microsecond", "\xC2\xB5s", 1e-6},
    {"microseconds", "\xC2\xB5s", 1e-6},
    {"microseconde", "\xC2\xB5s", 1e-6},
    {"microsecondes", "\xC2\xB5s", 1e-6},
    {"ns", "ns", 1e-9},
    {"nanosecond", "ns", 1e-9},
    {"nanoseconds", "ns", 1e-9},
    {"nanoseconde", "ns", 1e-9},
    {"nanosecondes", "ns", 1e-9},
    {"min", "min", 60},
    {"mn", "mn", 60},
    {"minute", "min", 60},
    {"minutes", "min", 60},
    {"h", "h", 3600},
    {"heure", "h", 3600},
    {"heures", "h", 3600},
    {"hour", "h", 3600},
    {"hours", "h", 3600},
};

// Case does not count, so "Sec" is found like "sec". The pointer is into the constant table and
// stays valid; it is null for a unit that is not a time.
const TimeUnit* timeUnit(std::string_view unit)
{
    const std::string key = lowered(unit);
    for (const TimeUnit& t : kTimeUnits)
        if (key == t.spelling) return &t;
    return nullptr;
}

// Spelled-out units as some instruments write them, in their symbols.
std::string normalUnit(std::string_view unit)
{
    // The symbol replaces a spelling that differs from it: "seconds" gives "s" and "usec" gives
    // "µs". A unit already equal to its symbol, such as "mn", passes through as it is.
    if (const TimeUnit* t = timeUnit(unit); t && lowered(unit) != t->symbol) return std::string(t->symbol);
    const std::string low = lowered(unit);
    if (low == "volt" || low == "volts") return "V";
    return std::string(unit);
}

// The cell must be in UTF-8, like the list. Volts and the units of time are accepted in any case;
// the others must match exactly, so "Hz" is known and "hz" is not.
bool isKnownUnit(std::string_view cell)
{
    static constexpr std::string_view kUnits[] = {
        "s", "ms", "µs", "us", "ns", "min", "mn", "h", "V", "mV", "kV", "µV", "A", "mA", "µA", "W", "kW", "mW",
        "°C", "°F", "K", "°", "deg", "degré", "degrés", "rad", "rad/s", "rad.s-1", "rad.s^-1", "tr/min", "tr/mn",
        "tr/s", "rpm", "Hz", "kHz", "m", "mm", "cm", "km", "m/s", "mm/s", "cm/s", "km/h", "m/s²", "N", "N.m", "Nm",
        "Pa", "hPa", "bar", "%", "Ω", "ohm", "lx", "g", "kg", "L", "SI", "u.a.", "sans unité", "Sequence",
    };
    const std::string_view unit = withoutBrackets(cell);
    const std::string low = lowered(unit);
    if (low == "volt" || low == "volts" || timeUnit(unit)) return true;
    return std::find(std::begin(kUnits), std::end(kUnits), unit) != std::end(kUnits);
}

// Whether a header line under the names is a unit row: some cells, none a
// number, at least half of them known units.
bool looksLikeUnitRow(const std::vector<std::string_view>& fields, char decimalMark, Encoding encoding)
{
    std::size_t cells = 0, units = 0;
    for (std::string_view f : fields) {
        if (f.empty()) continue;
        double v;
        // A single number rules the row out, which keeps a row of data from being taken for units.
        if (parseNumber(f, decimalMark, v)) return false;
        ++cells;
        if (isKnownUnit(toUtf8(f, encoding))) ++units;
    }
    // Unknown cells are tolerated up to half: of three cells two must be known (4 >= 3), since one
    // would give 2 against 3. A row of empty cells is no unit row.
    return cells > 0 && 2 * units >= cells;
}

// A name with its unit written in it: "t (s)", "U [V]", "t(ms)", "U en V",
// "t/s", "t_ms"; a name that is itself a unit of time below the minute
// ("millis", "micros()", "ms", "sec") gives it.
std::pair<std::string, std::string> splitNameAndUnit(const std::string& cell)
{
    std::string_view s = trimmed(cell);
    if (!s.empty() && (s.back() == ')' || s.back() == ']')) {
        const char open = s.back() == ')' ? '(' : '[';
        const std::size_t at = s.rfind(open);
        // An opening bracket at position 0 leaves no name before it, so "(s)" alone is not split
        // here. Otherwise the bracket's content is taken as the unit without checking that it is a
        // known one: "t (ms)" gives "t" and "ms".
        if (at != std::string_view::npos && at > 0) {
            const std::string_view name = trimmed(s.substr(0, at)), unit = trimmed(s.substr(at + 1, s.size() - at - 2));
            if (!unit.empty()) return {std::string(name), std::string(unit)};
            s = name; // "millis()"
        }
    }
    // "_", "en" and "/" also occur in names ("EA_0", "Tension en sortie"):
    // only a known unit after them is one.
    const std::size_t underscore = s.rfind('_');
    if (underscore != std::string_view::npos && underscore > 0 && isKnownUnit(s.substr(underscore + 1)))
        return {std::string(trimmed(s.substr(0, underscore))), std::string(s.substr(underscore + 1))};
    // The name is kept and the unit added, so "millis" is a column named "millis" in ms. A lone
    // "s" is left as a name without unit, and so are "min" and "h", as the limit of one second
    // excludes them.
    if (const TimeUnit* t = timeUnit(s); t && s.size() >= 2 && t->seconds <= 1) return {std::string(s), std::string(t->symbol)};
    const std::size_t en = s.rfind(" en ");
    if (en != std::string_view::npos && en > 0 && isKnownUnit(s.substr(en + 4)))
        return {std::string(trimmed(s.substr(0, en))), std::string(trimmed(s.substr(en + 4)))};
    // The first slash is the one that splits, so that a unit with its own slash stays whole:
    // "v/m/s" gives "v" and "m/s". A name with a space in it is left alone.
    const std::size_t slash = s.find('/');
    if (slash != std::string_view::npos && slash > 0 && s.find(' ') == std::string_view::npos && isKnownUnit(s.substr(slash + 1)))
        return {std::string(s.substr(0, slash)), std::string(s.substr(slash + 1))};
    return {std::string(s), {}};
}

std::string cellText(std::string_view field, Encoding encoding)
{
    std::string text = toUtf8(trimmed(field), encoding);
    // Reduces each doubled quote that splitFields left in the field to one. The search resumes
    // after the quote just kept, so it is not paired again: four quotes in a row become two.
    for (std::size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at + 1)) text.erase(at, 1);
    return text;
}

bool isTimeName(const Column& c)
{
    const std::string name = lowered(c.name);
    if (name == "temps" || name == "time" || name == "t" || name == "x-axis" || name == "x" || name == "sec" || name == "seconds" ||
        name == "second")
        return true;
    // Of the units, these four alone make a column a time; one in "min" or "h" counts by its name
    // or not at all.
    return c.unit == "s" || c.unit == "ms" || c.unit == "µs" || c.unit == "us";
}

// Whether a column without unit reads as a count of milliseconds: whole
// numbers, each at least 1 above the one before, the first above 1000.
bool looksLikeMillisecondCount(const Column& c)
{
    if (!c.unit.empty() || c.derivedTime || !c.numeric) return false;
    bool first = true;
    double previous = 0;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        if (!c.present[i]) continue;
        const double v = c.values[i];
        // From 2^53 on, doubles no longer hold each whole number, so steps of 1 could not be
        // checked.
        if (!(std::fabs(v) < 9007199254740992.0) || std::floor(v) != v) return false;
        // The values 1500, 1510, 1520 read as milliseconds; a row index 0, 1, 2 does not, as its
        // first value is not above 1000. One repeated or falling value is enough to refuse the
        // column.
        if (first ? !(v > 1000) : !(v - previous >= 1)) return false;
        first = false;
        previous = v;
    }
    // Still true when the column has no value at all, which must not pass for a count.
    return !first;
}

// The time columns (the default one, and each curve's own in a
// timePerCurve layout) that look like a microcontroller's count of
// milliseconds are taken in "ms", the assumption said.
void supposeMilliseconds(Recording& r)
{
    // defaultColumns looks at the layout, the numeric flags and each curve's timeColumn, so these
    // must be set before this function runs.
    const int time = defaultColumns(r).first;
    for (std::size_t c = 0; c < r.columns.size(); ++c) {
        // A column is a curve's time when some other column gives its number as timeColumn. In
        // that layout several time columns may each get the unit.
        const bool curveTime = r.layout == Layout::timePerCurve &&
                               std::any_of(r.columns.begin(), r.columns.end(), [c](const Column& k) { return k.timeColumn == int(c + 1); });
        Column& column = r.columns[c];
        if ((int(c + 1) == time || curveTime) && looksLikeMillisecondCount(column)) {
            column.unit = "ms";
            column.assumed = AssumedUnit::millisecondsCount;
        }
    }
}

// --------------------------------------------------------- the detection

struct SampleLine {
    // A view into the recording's bytes, not a copy, so a sample must not outlive them.
    std::string_view text;
    long number = 0;
    std::size_t offset = 0; // of the line's first byte
};

// Empty cells go into neither count, so a row with gaps can still be a row of data.
struct Cells {
    int numbers = 0, texts = 0;
};

Cells countCells(const std::vector<std::string_view>& fields, char decimalMark)
{
    Cells c;
    double v;
    for (std::string_view f : fields) {
        if (f.empty()) continue;
        if (parseNumber(f, decimalMark, v)) ++c.numbers;
        else ++c.texts;
    }
    return c;
}

// Numbers must outnumber texts: "1;2;ok" is data with two against one, "CH1;5" is not with one
// against one.
bool isDataLine(Cells c) { return c.numbers >= 1 && c.numbers > c.texts; }

// The separator and decimal mark under which the lines read as the most
// numbers; ties go to the earlier candidates.
std::pair<char, char> detectSeparator(const std::vector<SampleLine>& lines, const ReadSettings& settings)
{
    std::vector<char> separators = {'\t', ';', ',', ' '};
    std::vector<char> marks = {'.', ','};
    if (settings.separator) separators = {*settings.separator};
    if (settings.decimalMark) marks = {*settings.decimalMark};
    std::pair<char, char> best{separators.front(), marks.front()};
    long bestScore = -1;
    std::vector<std::string_view> fields;
    // Lines with at least two numbers are looked for first. Only when no pair of separator and
    // mark finds any does a second round accept one number a line, for a recording with a single
    // column.
    for (int minimum : {2, 1}) {
        for (char sep : separators) {
            for (char mark : marks) {
                long score = 0;
                for (const SampleLine& line : lines) {
                    splitFields(line.text, sep, fields);
                    const Cells c = countCells(fields, mark);
                    // Each text cell costs a point, which sets a wrong split back. For "1,5;2,5",
                    // the semicolon with a decimal comma reads two numbers and scores 2; the comma
                    // as separator gives "1", "5;2" and "5", two numbers and a text, and scores 1.
                    if (c.numbers >= minimum && c.numbers > c.texts) score += c.numbers - c.texts;
                }
                // Strictly greater, so the first candidate keeps a tie. Starting from −1 lets a
                // score of 0 set a choice even when nothing reads as a number.
                if (score > bestScore) {
                    bestScore = score;
                    best = {sep, mark};
                }
            }
        }
        if (bestScore > 0) break;
    }
    return best;
}

// Whether the lines are an older oscilloscope's: settings as text in the
// first column, time and value in the fourth and fifth.
bool isSettingsColumnsLayout(const std::vector<SampleLine>& lines)
{
    if (lines.empty()) return false;
    std::vector<std::string_view> fields;
    double v;
    splitFields(lines.front().text, ',', fields);
    // The first line must already have this shape: a text in column 1 and numbers in columns 4 and
    // 5. Anything else leaves the lines to the ordinary table.
    if (fields.size() < 5 || fields[0].empty() || parseNumber(fields[0], '.', v) || !parseNumber(fields[3], '.', v) ||
        !parseNumber(fields[4], '.', v))
        return false;
    const bool recordLength = lowered(fields[0]) == "record length";
    std::size_t withData = 0;
    bool noSetting = false; // a line with its first three columns empty
    for (const SampleLine& line : lines) {
        splitFields(line.text, ',', fields);
        if (fields.size() >= 5 && parseNumber(fields[3], '.', v) && parseNumber(fields[4], '.', v)) ++withData;
        if (fields.size() >= 5 && fields[0].empty() && fields[1].empty() && fields[2].empty()) noSetting = true;
    }
    // A table whose first column is text could have the same shape, so one more sign is needed:
    // the "record length" setting, or a line whose settings have run out. Nine lines in ten must
    // hold a point, 180 of 200.
    return (recordLength || noSetting) && withData * 10 >= lines.size() * 9;
}

class LineMap {
public:
    void add(std::size_t row, long line)
    {
        if (!breaks_.empty() && breaks_.back().second + static_cast<long>(row - breaks_.back().first) == line) return;
        breaks_.emplace_back(row, line);
    }
    // Moves the pairs out, so it is meant for once, after the last row.
    std::vector<std::pair<std::size_t, long>> take() { return std::move(breaks_); }

private:
    std::vector<std::pair<std::size_t, long>> breaks_;
};

void countMissing(Recording& r)
{
    r.missing = 0;
    for (Column& c : r.columns) {
        // Cells absent after the column's last number are not counted as missing, as when one
        // curve is shorter than another: the flags 1, 0, 1, 0, 0 give one missing cell. A column
        // without any number ends at 0 and is not numeric.
        std::size_t last = c.present.size();
        while (last > 0 && !c.present[last - 1]) --last;
        c.numeric = last > 0;
        r.missing += static_cast<std::size_t>(std::count(c.present.begin(), c.present.begin() + static_cast<std::ptrdiff_t>(last), 0));
    }
}

// The older oscilloscope layout: every line holds a setting (or nothing) in
// columns 1 to 3 and a point in columns 4 and 5.
void readSettingsColumns(LineCursor cursor, Encoding encoding, Recording& r)
{
    r.layout = Layout::oscilloscopeSettingsColumns;
    r.used.separator = ',';
    r.used.decimalMark = '.';
    r.used.headerRows = 0;
    r.used.unitRow = false;
    Column time, value;
    time.name = "t";
    value.name = "CH1";
    LineMap map;
    std::vector<std::string_view> fields;
    std::string_view line;
    while (cursor.next(line)) {
        if (isCommentOrBlank(line)) continue;
        splitFields(line, ',', fields);
        if (!fields.empty() && !fields[0].empty()) {
            std::string name = cellText(fields[0], encoding);
            std::string setting = fields.size() > 1 ? cellText(fields[1], encoding) : std::string();
            const std::string low = lowered(name);
            // These settings name the value column and give both units. They may stand on any line
            // beside the points, so they are looked for throughout the reading; if one is
            // repeated, the last is kept.
            if (low == "source") value.name = setting;
            else if (low == "vertical units") value.unit = normalUnit(setting);
            else if (low == "horizontal units") time.unit = lowered(setting) == "s" ? "s" : normalUnit(setting);
            r.settings.emplace_back(std::move(name), std::move(setting));
        }
        double t = 0, y = 0;
        const bool hasT = fields.size() > 3 && parseNumber(fields[3], '.', t);
        const bool hasY = fields.size() > 4 && parseNumber(fields[4], '.', y);
        if (!hasT && !hasY) {
            // A line that holds just a setting is normal here and is not counted as text. It
            // counts only when column 4 or 5 has content that does not read as a number.
            if (fields.size() > 3 && (!fields[3].empty() || (fields.size() > 4 && !fields[4].empty()))) ++r.textLines;
            continue;
        }
        if (r.rows == 0) r.firstDataLine = static_cast<int>(cursor.number());
        map.add(r.rows, cursor.number());
        time.values.push_back(t);
        // A row with one of its two cells unreadable is still kept, the other flagged absent, so
        // that both columns have the same length.
        time.present.push_back(hasT);
        value.values.push_back(y);
        value.present.push_back(hasY);
        ++r.rows;
    }
    r.columns.push_back(std::move(time));
    r.columns.push_back(std::move(value));
    r.lineBreaks = map.take();
}

} // namespace

// The message depends on the kind alone. The line, column and count are kept beside it for whoever
// words the details; in this code 0 is passed where there is no line or column to name.
ReadError::ReadError(Kind kind, long line, int column, std::size_t count)
    : std::runtime_error(messageFor(kind)), kind_(kind), line_(line), column_(column), count_(count)
{
}

long Recording::lineOf(std::size_t row) const
{
    auto after = std::upper_bound(lineBreaks.begin(), lineBreaks.end(), row,
                                  [](std::size_t r, const std::pair<std::size_t, long>& b) { return r < b.first; });
    // No pair starts at or before the row, which happens when no rows were recorded. Stepping back
    // from here would leave the vector.
    if (after == lineBreaks.begin()) return 0;
    --after;
    return after->second + static_cast<long>(row - after->first);
}

Recording readRecording(std::string_view bytes, const ReadSettings& settings)
{
    using K = ReadError::Kind;
    Recording r;
    std::string_view text = bytes;

    // Encoding.
    const auto* u = reinterpret_cast<const unsigned char*>(text.data());
    // FF FE and FE FF are the byte order marks of UTF-16, which is not read here.
    if (text.size() >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF)))
        throw ReadError(K::unreadableEncoding, 1);
    bool bom = false;
    if (text.size() >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        text.remove_prefix(3);
        bom = true;
    }
    // A zero byte does not occur in ordinary text; it shows binary data or UTF-16 without its
    // mark. Testing for it first gives a clear error, as a zero byte is itself valid UTF-8.
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
        throw ReadError(K::unreadableEncoding, lineAtOffset(text, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data())));
    const std::size_t badUtf8 = invalidUtf8(text);
    Encoding encoding;
    if (settings.encoding) {
        // A chosen encoding goes before any detection. UTF-8 is still verified then, and the error
        // gives the line of the first wrong byte.
        encoding = *settings.encoding;
        if (encoding == Encoding::utf8 && badUtf8 != std::string_view::npos)
            throw ReadError(K::unreadableEncoding, lineAtOffset(text, badUtf8));
    } else if (bom || badUtf8 == std::string_view::npos) {
        encoding = Encoding::utf8;
    } else {
        // In ISO-8859-1 the bytes 0x80 to 0x9F are control characters, which a text hardly
        // contains, whereas Windows-1252 has the euro sign and curly quotes there. One such byte
        // decides for Windows-1252.
        const bool c1 = std::any_of(text.begin(), text.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0x80 && b < 0xA0;
        });
        encoding = c1 ? Encoding::windows1252 : Encoding::latin1;
    }
    r.used.encoding = encoding;

    // The first lines, to understand the file.
    constexpr std::size_t kSampleLines = 200;
    std::vector<SampleLine> sample;
    std::vector<SampleLine> allBefore; // every line up to the sample's end, comments included
    std::optional<char> separatorHint;
    {
        LineCursor cursor(text);
        std::string_view line;
        std::size_t offset = 0;
        // The size is tested first, so that no line is read from the cursor once the sample is
        // full. Comments and blank lines do not count towards the 200.
        while (sample.size() < kSampleLines && cursor.next(line)) {
            const SampleLine s{line, cursor.number(), offset};
            // After next(), the cursor stands at the start of the following line; that is the
            // offset the next sample line needs, and the second pass later seeks to it.
            offset = cursor.offset();
            allBefore.push_back(s);
            if (isCommentOrBlank(line)) continue;
            // A spreadsheet's "sep=;" line names the separator.
            const std::string_view t = trimmed(line);
            // Accepted only before the first line kept. The line itself stays out of the sample,
            // where it would count as a header row.
            if (sample.empty() && t.size() == 5 && lowered(t.substr(0, 4)) == "sep=") {
                separatorHint = t[4];
                continue;
            }
            sample.push_back(s);
        }
    }
    // A file of nothing but comments and blank lines counts as empty too.
    if (sample.empty()) throw ReadError(K::empty);

    ReadSettings wanted = settings;
    // The caller's separator goes before the one the file names.
    if (!wanted.separator && separatorHint) wanted.separator = separatorHint;

    // This layout is tried before the ordinary table, unless the caller asked for another
    // separator or gave the number of header rows, which only make sense for a table.
    if ((!wanted.separator || *wanted.separator == ',') && !wanted.headerRows && isSettingsColumnsLayout(sample)) {
        for (const SampleLine& s : allBefore) {
            if (s.number >= sample.front().number) break;
            r.headerLines.push_back(toUtf8(s.text, encoding));
        }
        LineCursor cursor(text);
        readSettingsColumns(cursor, encoding, r);
    } else {
        const auto [separator, decimalMark] = detectSeparator(sample, wanted);
        r.used.separator = separator;
        r.used.decimalMark = decimalMark;

        // Where the data begins: the first of three lines of numbers in a row.
        std::vector<std::vector<std::string_view>> split(sample.size());
        std::vector<bool> data(sample.size());
        for (std::size_t i = 0; i < sample.size(); ++i) {
            splitFields(sample[i].text, separator, split[i]);
            data[i] = isDataLine(countCells(split[i], decimalMark));
        }
        std::size_t first = sample.size();
        // The count is in sample lines, so comments and blank lines above the data are not to be
        // included. A negative number is taken as 0.
        if (wanted.headerRows) {
            first = static_cast<std::size_t>(std::max(0, *wanted.headerRows));
        } else {
            for (std::size_t i = 0; i < sample.size(); ++i) {
                // Near the end of the sample fewer than three lines remain, and those must all be
                // data. Asking for a run keeps a single header line that happens to hold numbers,
                // such as a start and an increment, from being taken for the first row.
                const std::size_t run = std::min<std::size_t>(3, sample.size() - i);
                if (std::all_of(data.begin() + static_cast<std::ptrdiff_t>(i), data.begin() + static_cast<std::ptrdiff_t>(i + run),
                                [](bool d) { return d; })) {
                    first = i;
                    break;
                }
            }
        }
        if (first >= sample.size()) throw ReadError(K::noNumericColumn);
        const int headerRows = static_cast<int>(first);
        r.used.headerRows = headerRows;
        r.firstDataLine = static_cast<int>(sample[first].number);
        for (const SampleLine& s : allBefore) {
            if (s.number >= sample[first].number) break;
            r.headerLines.push_back(toUtf8(s.text, encoding));
        }

        // The names row, and a unit row under it.
        int namesRow = headerRows - 1;
        int unitRow = -1;
        // Cell numbers from 1, with 0 for not found, which lets the test below use them as
        // conditions.
        std::size_t startCell = 0, incrementCell = 0;
        double start = 0, increment = 0;
        bool indexed = false;
        if (headerRows >= 2) {
            const auto& names = split[static_cast<std::size_t>(headerRows - 2)];
            const auto& under = split[static_cast<std::size_t>(headerRows - 1)];
            for (std::size_t c = 0; c < names.size(); ++c) {
                const std::string low = lowered(names[c]);
                if (low == "start") startCell = c + 1;
                if (low == "increment") incrementCell = c + 1;
            }
            // The two titles are not enough: the line under them must hold a number in both cells,
            // as these rebuild the time column from the sample index.
            if (startCell && incrementCell && startCell <= under.size() && incrementCell <= under.size() &&
                parseNumber(under[startCell - 1], decimalMark, start) && parseNumber(under[incrementCell - 1], decimalMark, increment)) {
                indexed = true;
            }
        }
        const bool xAxis = headerRows >= 2 && !split[static_cast<std::size_t>(headerRows - 2)].empty() &&
                           lowered(split[static_cast<std::size_t>(headerRows - 2)][0]) == "x-axis";
        bool hasUnitRow;
        // By default a unit row needs a second header row above it for the names. When the caller
        // asks for one, a single header row is enough; it then gives the units and the columns
        // have no names.
        if (wanted.unitRow) hasUnitRow = *wanted.unitRow && headerRows >= 1;
        else hasUnitRow = headerRows >= 2 && (indexed || xAxis || looksLikeUnitRow(split[static_cast<std::size_t>(headerRows - 1)], decimalMark, encoding));
        if (hasUnitRow) {
            unitRow = headerRows - 1;
            namesRow = headerRows - 2;
        }
        r.used.unitRow = hasUnitRow;
        // The start and increment are read from the unit row. If the caller's setting says there
        // is none, the index is kept as an ordinary column.
        if (indexed && unitRow < 0) indexed = false;

        // The columns: as many as the data lines fill, or the names when
        // there are more.
        std::size_t columnCount = 0;
        // Empty cells at the end of a line do not count, so a separator closing each line does not
        // create a column.
        for (std::size_t i = first; i < sample.size(); ++i) {
            if (!data[i]) continue;
            const auto& f = split[i];
            std::size_t last = f.size();
            while (last > 0 && f[last - 1].empty()) --last;
            columnCount = std::max(columnCount, last);
        }
        if (namesRow >= 0) {
            const auto& f = split[static_cast<std::size_t>(namesRow)];
            std::size_t last = f.size();
            while (last > 0 && f[last - 1].empty()) --last;
            columnCount = std::max(columnCount, last);
        }
        // Start and Increment are settings, not curves, so the columns stop before the first of
        // them. For "X,CH1,Start,Increment", Start is cell 3 and two columns remain.
        if (indexed) columnCount = std::min(columnCount, std::min(startCell, incrementCell) - 1);
        r.columns.resize(columnCount);
        for (std::size_t c = 0; c < columnCount; ++c) {
            Column& col = r.columns[c];
            if (namesRow >= 0 && c < split[static_cast<std::size_t>(namesRow)].size()) {
                auto [name, unit] = splitNameAndUnit(cellText(split[static_cast<std::size_t>(namesRow)][c], encoding));
                col.name = std::move(name);
                col.unit = normalUnit(unit);
            }
            if (unitRow >= 0 && c < split[static_cast<std::size_t>(unitRow)].size()) {
                const std::string unit = cellText(withoutBrackets(split[static_cast<std::size_t>(unitRow)][c]), encoding);
                // A unit from the unit row replaces one written within the name; an empty cell
                // leaves the latter in place.
                if (!unit.empty()) col.unit = normalUnit(unit);
            }
        }
        if (indexed) {
            r.layout = Layout::oscilloscopeIndex;
            r.settings.emplace_back("Start", std::string(trimmed(split[static_cast<std::size_t>(unitRow)][startCell - 1])));
            r.settings.emplace_back("Increment", std::string(trimmed(split[static_cast<std::size_t>(unitRow)][incrementCell - 1])));
        } else if (xAxis) {
            r.layout = Layout::oscilloscopeTwoLines;
            // This layout may name its channels by number alone: "1" becomes "CH1", the form
            // channelOf recognises. The first column is the time axis and is left out.
            for (std::size_t c = 1; c < columnCount; ++c) {
                double channel;
                if (parseNumber(r.columns[c].name, '.', channel)) r.columns[c].name = "CH" + r.columns[c].name;
            }
        }

        // The data, line after line.
        // Room for the rows, guessed from the length of the first lines.
        std::size_t sampledBytes = 0;
        for (std::size_t i = first; i < sample.size(); ++i) sampledBytes += sample[i].text.size() + 1;
        // The bytes left divided by the mean length of the sampled lines, plus a tenth and 16:
        // 100000 bytes at 20 a line give 5000, then 5516. It only sets memory aside, so a wrong
        // guess costs time or space but no data. The divisor is not zero, because first is below
        // the sample's size.
        const std::size_t estimate =
            (text.size() - sample[first].offset) / std::max<std::size_t>(1, sampledBytes / (sample.size() - first)) * 11 / 10 + 16;
        for (Column& c : r.columns) {
            c.values.reserve(estimate);
            c.present.reserve(estimate);
        }
        LineCursor cursor(text);
        // The pass starts again at the first data line, since the sample covers at most 200 lines.
        // The number is one less because next() adds 1.
        cursor.seek(sample[first].offset, sample[first].number - 1);
        LineMap map;
        std::vector<std::string_view> fields;
        std::string_view line;
        while (cursor.next(line)) {
            if (line.empty() || isCommentOrBlank(line)) continue;
            splitFields(line, separator, fields);
            std::size_t n = r.columns.size();
            // An oscilloscope index file is excluded, because its extra cells belong to the Start
            // and Increment columns, which are not curves.
            if (!indexed && fields.size() > n) {
                // A column the first lines left empty: added when a number shows.
                double v;
                std::size_t last = n;
                for (std::size_t c = n; c < fields.size(); ++c)
                    if (parseNumber(fields[c], decimalMark, v)) last = c + 1;
                // Columns are added up to the last one with a number, and the earlier rows are
                // filled in as absent. Each column must have r.rows entries before the current row
                // is appended, or the rows would no longer line up.
                for (; n < last; ++n) {
                    Column& added = r.columns.emplace_back();
                    added.values.assign(r.rows, 0.0);
                    added.present.assign(r.rows, 0);
                }
            }
            int numbers = 0, texts = 0;
            for (std::size_t c = 0; c < n; ++c) {
                double v = 0;
                const bool number = c < fields.size() && parseNumber(fields[c], decimalMark, v);
                numbers += number;
                // Text beside at least one number is stored as an absent cell, and the line stays
                // a row. The count of texts matters only if the line turns out to have no number.
                texts += !number && c < fields.size() && !fields[c].empty();
                r.columns[c].values.push_back(number ? v : 0.0);
                r.columns[c].present.push_back(number);
            }
            if (numbers == 0) {
                // No row: a line of text among the data, left out.
                for (std::size_t c = n; c < fields.size(); ++c) texts += !fields[c].empty();
                if (texts > 0) ++r.textLines;
                // Takes back the entries just appended, so that the columns keep the same length
                // as r.rows. No column was added for this line, as that requires a number.
                for (std::size_t c = 0; c < n; ++c) {
                    r.columns[c].values.pop_back();
                    r.columns[c].present.pop_back();
                }
                continue;
            }
            map.add(r.rows, cursor.number());
            ++r.rows;
        }
        r.lineBreaks = map.take();

        if (indexed && !r.columns.empty()) {
            Column& time = r.columns.front();
            // The column held the sample's index. With a start of −0.5 and an increment of 0.001,
            // index 200 becomes −0.3 s.
            for (double& v : time.values) v = start + v * increment;
            time.unit = "s";
            // Marks the times as computed, which also keeps looksLikeMillisecondCount from taking
            // them for a count.
            time.derivedTime = true;
        }
    }

    // Sets the numeric flags that the test below, supposeMilliseconds and defaultColumns rely on,
    // so it comes first.
    countMissing(r);
    if (std::none_of(r.columns.begin(), r.columns.end(), [](const Column& c) { return c.numeric; }))
        throw ReadError(K::noNumericColumn, r.firstDataLine);
    if (r.rows < kMinimumPoints) throw ReadError(K::tooFewPoints, 0, 0, r.rows);

    // An acquisition export with a time column before each curve.
    if (r.layout == Layout::table && r.columns.size() >= 4 && isTimeName(r.columns.front())) {
        // One time column is an ordinary table shared by its curves; a second one shows that the
        // curves have their own.
        std::size_t times = 0;
        for (const Column& c : r.columns) times += isTimeName(c);
        if (times >= 2) {
            r.layout = Layout::timePerCurve;
            // Holds the nearest time column to the left, so several curves may share one. For t1,
            // U1, t2, U2 the curves get 1 and 3. The first column is a time, so no curve is left
            // without; a time column is not assigned one, which is how defaultColumns tells it
            // apart.
            int time = 0;
            for (std::size_t c = 0; c < r.columns.size(); ++c) {
                if (isTimeName(r.columns[c])) time = static_cast<int>(c + 1);
                else r.columns[c].timeColumn = time;
            }
        }
    }

    supposeMilliseconds(r);
    const int timeColumn = defaultColumns(r).first;
    if (timeColumn > 0) {
        const Column& time = r.columns[static_cast<std::size_t>(timeColumn - 1)];
        const auto firstPresent = std::find(time.present.begin(), time.present.end(), 1);
        // A negative first time means the recording began before time zero, as an oscilloscope's
        // does when it counts from the trigger. Absent cells at the top are passed over.
        r.timeFromTrigger = firstPresent != time.present.end() && time.values[static_cast<std::size_t>(firstPresent - time.present.begin())] < 0;
    }
    return r;
}

Recording readRecordingFile(const std::string& path, const ReadSettings& settings)
{
    // Binary mode leaves the line ends untouched and makes the size measured match the bytes read.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReadError(ReadError::Kind::cannotOpen);
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives −1 when the position cannot be had, for instance on something that cannot be
    // sought in. Without this test the conversion would ask for an enormous string.
    if (size < 0) throw ReadError(ReadError::Kind::cannotOpen);
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0, std::ios::beg);
    if (!in.read(bytes.data(), size)) throw ReadError(ReadError::Kind::cannotOpen);
    return readRecording(bytes, settings);
}

std::optional<double> secondsPerUnit(std::string_view unit)
{
    if (const TimeUnit* t = timeUnit(unit)) return t->seconds;
    return std::nullopt;
}

Signals pickColumns(const Recording& recording, int timeColumn, int outputColumn, std::optional<int> inputColumn)
{
    using K = ReadError::Kind;
    const int count = static_cast<int>(recording.columns.size());
    // Without an input column, 1 stands in for it: it passes whenever the recording has a column,
    // and if it has none the time column has already failed.
    for (int c : {timeColumn, outputColumn, inputColumn.value_or(1)})
        if (c < 1 || c > count) throw ReadError(K::columnBeyondFile, 0, c, recording.columns.size());
    if (outputColumn == timeColumn) throw ReadError(K::sameColumn, 0, outputColumn);
    if (inputColumn && (*inputColumn == timeColumn || *inputColumn == outputColumn)) throw ReadError(K::sameColumn, 0, *inputColumn);

    const Column& time = recording.columns[static_cast<std::size_t>(timeColumn - 1)];
    const Column& output = recording.columns[static_cast<std::size_t>(outputColumn - 1)];
    const Column* input = inputColumn ? &recording.columns[static_cast<std::size_t>(*inputColumn - 1)] : nullptr;
    // Without an input column the time column is simply checked twice.
    for (int c : {timeColumn, outputColumn, inputColumn.value_or(timeColumn)})
        if (!recording.columns[static_cast<std::size_t>(c - 1)].numeric) throw ReadError(K::noNumericColumn, 0, c);

    Signals s;
    s.timeColumn = timeColumn;
    s.outputColumn = outputColumn;
    s.inputColumn = inputColumn.value_or(0);
    s.hasInput = input != nullptr;
    // The unit chosen before it is copied: GCC 12 at -O3 takes a copy
    // overwritten with "s" for an overlapping copy and warns (-Wrestrict)
    // about its own inlined code.
    const std::optional<double> scale = secondsPerUnit(time.unit);
    // An unknown unit leaves the scale at its default and the unit as written, so the times are
    // then not said to be in seconds.
    if (scale) s.timeScale = *scale;
    s.timeUnit = scale ? std::string(1, 's') : time.unit;
    s.outputUnit = output.unit;
    if (input) s.inputUnit = input->unit;
    s.time.reserve(recording.rows);
    s.output.reserve(recording.rows);
    if (input) s.input.reserve(recording.rows);
    // Rows left out are added to the total only once a later row is kept. Those after the last
    // complete row, where a column has simply ended, are therefore not reported as skipped.
    std::size_t pendingSkips = 0;
    for (std::size_t row = 0; row < recording.rows; ++row) {
        if (!time.present[row] || !output.present[row] || (input && !input->present[row])) {
            ++pendingSkips;
            continue;
        }
        const double t = s.timeScale == 1 ? time.values[row] : time.values[row] * s.timeScale;
        if (!std::isfinite(t)) { // beyond the doubles once in seconds: no time
            ++pendingSkips;
            continue;
        }
        // A repeated time is refused like a falling one, so the times returned are strictly
        // increasing. Rows skipped above take no part in the comparison.
        if (!s.time.empty() && !(t > s.time.back()))
            throw ReadError(K::timeNotIncreasing, recording.lineOf(row), timeColumn);
        s.skipped += pendingSkips;
        pendingSkips = 0;
        s.time.push_back(t);
        s.output.push_back(output.values[row]);
        if (input) s.input.push_back(input->values[row]);
    }
    // Tested again because the rows left out may bring a long enough recording below the minimum.
    if (s.time.size() < kMinimumPoints) throw ReadError(K::tooFewPoints, 0, 0, s.time.size());
    return s;
}

namespace {

// UTF-8 text in lower case, the accents of the Latin letters taken off:
// "Entrée" gives "entree", "Œil" "oeil".
std::string folded(std::string_view utf8)
{
    // U+00C0 to U+00FF.
    static constexpr std::string_view kLatin1[64] = {
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", "d", "n", "o", "o", "o", "o",
        "o", "x", "o", "u", "u", "u", "u", "y", "th", "ss", "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e",
        "i", "i", "i", "i", "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",
    };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        // In UTF-8, C3 followed by 80 to BF covers U+00C0 to U+00FF, so the second byte less 0x80
        // is the place in the table: "É" is C3 89, entry 9, "e". The second byte is then skipped.
        if (b == 0xC3 && next >= 0x80 && next <= 0xBF) {
            out += kLatin1[next - 0x80];
            ++i;
        } else if (b == 0xC5 && (next == 0x92 || next == 0x93)) {
            out += "oe";
            ++i;
        } else {
            out += b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b);
        }
    }
    return out;
}

// The words of a folded name: its runs of letters and digits.
std::vector<std::string> wordsOf(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    // The blank added at the end closes the last word, which otherwise would not be stored.
    for (char c : name + ' ') {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no defined content, so it is emptied before the next word.
            word.clear();
        }
    }
    return words;
}

// Whether a column's name says it is the command applied.
bool commandName(const std::string& name)
{
    const std::vector<std::string> words = wordsOf(folded(name));
    if (words.empty()) return false;
    const auto startsWith = [](const std::string& w, std::string_view p) { return w.compare(0, p.size(), p) == 0; };
    // Named as what is measured: "Tension de sortie", "tension mesurée".
    static constexpr std::string_view kMeasure[] = {"sorti", "output", "mesur", "measur", "repons", "respons"};
    // These words win over the command's: "Tension de sortie" contains "tension" but is refused
    // for "sortie", so this loop must stay ahead of the tests below.
    for (const std::string& w : words)
        if (w == "out" || std::any_of(std::begin(kMeasure), std::end(kMeasure), [&](std::string_view p) { return startsWith(w, p); }))
            return false;
    // Letters that name the command as the name's first word only ("u",
    // "e(t)"), not within a sentence ("speed in rpm").
    static constexpr std::string_view kFirst[] = {"u", "e", "ue", "ve", "vin", "in", "uc"};
    if (std::find(std::begin(kFirst), std::end(kFirst), words.front()) != std::end(kFirst)) return true;
    static constexpr std::string_view kWords[] = {"tension", "voltage", "puissance", "power", "pwm", "cmd", "duty"};
    static constexpr std::string_view kStarts[] = {"entr", "consign", "command", "input", "echelon"};
    // The short list is matched as whole words and the other as beginnings, so "consigne" and
    // "commande" pass by their stems. Here any word of the name will do, not just the first.
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
        return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords) ||
               std::any_of(std::begin(kStarts), std::end(kStarts), [&](std::string_view p) { return startsWith(w, p); });
    });
}

// The number of an oscilloscope channel's name ("CH2", "ch 2"), 0 for
// another name.
int channelOf(const std::string& name)
{
    const std::vector<std::string> words = wordsOf(folded(name));
    std::string joined;
    // Joining the words makes "CH 2", "ch_2" and "CH2" the same "ch2".
    for (const std::string& w : words) joined += w;
    if (joined.size() < 3 || joined.compare(0, 2, "ch") != 0) return 0;
    int n = 0;
    for (std::size_t i = 2; i < joined.size(); ++i) {
        // Any other character after "ch" rules the name out, as in "chauffage". The limit on n
        // stops a long run of digits before the int overflows.
        if (joined[i] < '0' || joined[i] > '9' || n > 1000) return 0;
        n = n * 10 + (joined[i] - '0');
    }
    return n;
}

} // namespace

int defaultInputColumn(const Recording& recording, int timeColumn, int outputColumn)
{
    const int count = static_cast<int>(recording.columns.size());
    const Column* output = outputColumn >= 1 && outputColumn <= count ? &recording.columns[static_cast<std::size_t>(outputColumn - 1)] : nullptr;
    // On an oscilloscope the command is commonly on channel 1 and the response on a later one.
    // With the output on CH2 or above, CH1 is therefore proposed even though its name says
    // nothing.
    const bool outputChannelAfterFirst = output && channelOf(output->name) >= 2;
    for (int c = 1; c <= count; ++c) {
        const Column& column = recording.columns[static_cast<std::size_t>(c - 1)];
        if (c == timeColumn || c == outputColumn || !column.numeric) continue;
        // pickColumns reads input and output row by row against one time column, so a curve with
        // another time column cannot serve as the input.
        if (recording.layout == Layout::timePerCurve && (column.timeColumn == 0 || !output || column.timeColumn != output->timeColumn))
            continue;
        // The leftmost match is returned, whether it was found by its name or by its channel.
        if (commandName(column.name) || (outputChannelAfterFirst && channelOf(column.name) == 1)) return c;
    }
    return 0;
}

std::pair<int, int> defaultColumns(const Recording& recording)
{
    int first = 0, last = 0;
    for (std::size_t c = 0; c < recording.columns.size(); ++c) {
        if (!recording.columns[c].numeric) continue;
        // Time columns of this layout do not count as curves, so they cannot become the output;
        // the first is remembered in case there is no curve.
        if (recording.layout == Layout::timePerCurve && recording.columns[c].timeColumn == 0) {
            if (!first) first = static_cast<int>(c + 1);
            continue;
        }
        if (!first) first = static_cast<int>(c + 1);
        last = static_cast<int>(c + 1);
    }
    // The last curve goes with its own time column, which need not be the first of the recording.
    if (recording.layout == Layout::timePerCurve && last > 0)
        return {recording.columns[static_cast<std::size_t>(last - 1)].timeColumn, last};
    // The first numeric column is the time and the last the output. With a single numeric column
    // both are the same, which pickColumns refuses as sameColumn; with none, both are 0.
    return {first, last ? last : first};
}

} // namespace asserv::measure
