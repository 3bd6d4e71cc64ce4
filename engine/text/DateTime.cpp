// DateTime: calendar arithmetic, clock, conversions, formatting and parsing.
// Sections: 1. calendar  2. clock and zones  3. construction and arithmetic
//           4. formatting  5. parsing

#include "engine/text/DateTime.h"

#include <chrono>
#include <cstdint>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr const char* LOG_TAG = "[DateTime] ";
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// In the binary form bits 62 and 63 carry the kind and the low 62 bits carry the ticks. Neither
// kind bit set means Unspecified. FromBinary tests the local bit first.
constexpr uint64_t kKindUtc = 0x4000000000000000ULL;
constexpr uint64_t kKindLocal = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// 2^62, one past the largest value the tick bits can hold. ToBinary adds it to a negative count so
// that the sign does not spill into the kind bits, and FromBinary takes it off again.
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

// ---------------------------------------------------------------------------
// 1. calendar
// ---------------------------------------------------------------------------

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// Days before each month, with the year's total as a 13th entry, so days[m] - days[m - 1] is the
// length of month m even for December. For a leap February it is 60 - 31 = 29.
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// 1900 is not a leap year and 2000 is. There is no range check here.
bool Leap(int y) { return (y % 4 == 0) && (y % 100 != 0 || y % 400 == 0); }

// Refuses a day the month does not have and leaves ticks untouched then, so 29 February passes
// only in a leap year.
bool DateToTicks(int year, int month, int day, int64_t& ticks) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) return false;
    int64_t y = year - 1;
    // Whole days since 0001-01-01, which is day 0: 365 for each full year before this one, plus
    // the leap days among them. 1970-01-01 gives 1969 * 365 + 492 - 19 + 4 = 719162.
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    ticks = n * kTicksPerDay;
    return true;
}

// Hour 24 and second 60 are refused, so a text with a leap second does not parse.
bool TimeToTicks(int hour, int minute, int second, int64_t& ticks) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    ticks = hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    return true;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Undoes DateToTicks by taking off blocks of 400, 100, 4 and 1 years in turn. Ticks must not be
// negative. The time of day falls away in the first division.
DateParts SplitDate(int64_t ticks) {
    int n = static_cast<int>(ticks / kTicksPerDay);
    int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year block has n = 146096, and 146096 / 36524 is 4, because the fourth
    // century is one day longer. Without the cap 2000-12-31 would come out as 2001-01-01.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    // The same for the last day of a leap year: 1460 / 365 is 4, and the cap keeps 31 December in
    // its own year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts p{};
    p.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    p.dayOfYear = n + 1;
    const int* days = Leap(p.year) ? kDaysToMonth366 : kDaysToMonth365;
    // n / 32 cannot overshoot, as no month is longer than 31 days, so the loop needs to step
    // upward only. In a leap year n = 59 starts at m = 2, stops there because 59 < 60, and gives
    // day 59 - 31 + 1 = 29.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    p.month = m;
    p.day = n - days[m - 1] + 1;
    return p;
}

// ---------------------------------------------------------------------------
// 2. clock and zones
// ---------------------------------------------------------------------------

int64_t SystemUtcTicks() {
    // system_clock counts from the Unix epoch, and a tick is 100 ns, hence the division by 100
    // below.
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::UnixEpochTicks + ns.count() / 100;
}

int64_t SystemLocalOffset(int64_t utcTicks) {
    int64_t secs = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    // tm_gmtoff is the number of seconds east of UTC in force at that instant, daylight saving
    // included. An instant that localtime_r cannot convert is treated as having no offset.
    if (!::localtime_r(&t, &tm)) return 0;
    return static_cast<int64_t>(tm.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

struct ClockState {
    // An empty function means the system source is used.
    DateTime::Clock clock;
    DateTime::LocalOffset offset;
};

// Built on first use, so a call made while other static objects are being initialised finds it
// ready.
ClockState& Clocks() {
    static ClockState s;
    return s;
}

// Logs nothing itself; WithTicks logs before calling it, while the zone conversions clamp
// silently.
int64_t ClampTicks(int64_t t) { return t < DateTime::MinTicks ? DateTime::MinTicks : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t); }

// Offset of a local wall time: the offset at the UTC instant it stands for.
int64_t OffsetOfLocal(int64_t localTicks) {
    // The wall time is first looked up as if it were UTC, which can miss near a zone change.
    // Taking that guess off gives a closer instant for the second lookup: 10:00 at +01:00 is
    // looked up again at 09:00 UTC.
    int64_t guess = DateTime::LocalOffsetTicks(localTicks);
    return DateTime::LocalOffsetTicks(localTicks - guess);
}

// ---------------------------------------------------------------------------
// 4. formatting helpers
// ---------------------------------------------------------------------------

void Pad(std::string& out, int64_t value, int width) {
    // width is a minimum and does not count the sign: -5 at width 2 gives "-05", and 2024 at width
    // 3 stays "2024".
    std::string s = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(s.size()) < width) out.append(static_cast<std::size_t>(width) - s.size(), '0');
    out += s;
}

// i must lie inside f. The result is at least 1, so a loop that steps by it moves forward.
std::size_t RunLength(std::string_view f, std::size_t i) {
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

// style is the number of z letters: 1 gives "+5", 2 gives "+05" and 3 gives "+05:30", so the first
// two drop the minutes. The sign is written first and the rest comes from the magnitude, so minus
// three and a half hours reads "-03:30".
std::string OffsetText(int64_t offsetTicks, int style) {
    std::string out;
    out += offsetTicks < 0 ? '-' : '+';
    int64_t mag = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    int64_t hours = mag / TimeSpan::TicksPerHour;
    int64_t minutes = (mag / TimeSpan::TicksPerMinute) % 60;
    if (style == 1) {
        Pad(out, hours, 1);
    } else {
        Pad(out, hours, 2);
        if (style == 3) {
            out += ':';
            Pad(out, minutes, 2);
        }
    }
    return out;
}

const CultureInfo& InvariantCulture() { return CultureInfo::Invariant(); }

// Pattern of a one-letter standard format, or nullopt when the letter is not one.
std::optional<std::string> StandardPattern(char f, const CultureInfo& c, bool& invariant, bool& toUtc) {
    // Both flags are reset on entry, so the second call ToString makes for an unknown letter
    // starts afresh.
    invariant = false;
    toUtc = false;
    switch (f) {
        case 'd': return c.shortDatePattern;
        case 'D': return c.longDatePattern;
        case 'f': return c.longDatePattern + " " + c.shortTimePattern;
        case 'F': return c.longDatePattern + " " + c.longTimePattern;
        case 'g': return c.shortDatePattern + " " + c.shortTimePattern;
        case 'G': return c.shortDatePattern + " " + c.longTimePattern;
        case 'm':
        case 'M': return c.monthDayPattern;
        case 'o':
        // The quotes make the separators literal text. An unquoted ':' would be replaced by the
        // culture's time separator.
        case 'O': invariant = true; return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        case 'r':
        // 'GMT' is plain text here and formatting does not shift the value, which is why
        // ToHttpDate converts to UTC first.
        case 'R': invariant = true; return std::string("ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
        case 's': invariant = true; return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        case 't': return c.shortTimePattern;
        case 'T': return c.longTimePattern;
        case 'u': invariant = true; return std::string("yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        // The one letter that asks for a conversion: ToString shifts the value to UTC, and
        // TryParseExact adds the two universal styles.
        case 'U': toUtc = true; return c.longDatePattern + " " + c.longTimePattern;
        case 'y':
        case 'Y': return c.yearMonthPattern;
        default: return std::nullopt;
    }
}

// Walks the pattern by runs of one character: the letter picks the field and the run length its
// form. Cases that set n to 1 handle a repeated character one at a time, while quotes and
// backslashes move i themselves and skip the common step at the end.
std::string FormatCustom(const DateTime& v, std::string_view f, const CultureInfo& c) {
    const int64_t ticks = v.Ticks();
    const DateParts p = SplitDate(ticks);
    const int hour = v.Hour();
    const int64_t frac = ticks % TimeSpan::TicksPerSecond;
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        char ch = f[i];
        std::size_t n = RunLength(f, i);
        switch (ch) {
            case 'd':
                // One or two letters give the number, three the short name, four or more the full
                // name. Months work the same way.
                if (n <= 2)
                    Pad(out, p.day, static_cast<int>(n));
                else if (n == 3)
                    out += c.abbreviatedDayNames[static_cast<int>(v.DayOfWeek())];
                else
                    out += c.dayNames[static_cast<int>(v.DayOfWeek())];
                break;
            case 'M':
                if (n <= 2)
                    Pad(out, p.month, static_cast<int>(n));
                else if (n == 3)
                    out += c.abbreviatedMonthNames[p.month - 1];
                else
                    out += c.monthNames[p.month - 1];
                break;
            case 'y':
                // 2005 gives "5" for y, "05" for yy and "2005" for yyyy.
                if (n <= 2)
                    Pad(out, p.year % 100, static_cast<int>(n));
                else
                    Pad(out, p.year, static_cast<int>(n));
                break;
            // Midnight and noon both show as 12, and hour 13 shows as 1.
            case 'h': Pad(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1); break;
            case 'H': Pad(out, hour, n >= 2 ? 2 : 1); break;
            case 'm': Pad(out, v.Minute(), n >= 2 ? 2 : 1); break;
            case 's': Pad(out, v.Second(), n >= 2 ? 2 : 1); break;
            case 'f':
            case 'F': {
                std::string digits;
                // Padding to seven digits before cutting keeps the leading zeros, and the cut
                // truncates without rounding. 0.0567 s is 567000 ticks, padded to "0567000", so ff
                // writes "05".
                Pad(digits, frac, 7);
                digits.resize(std::min<std::size_t>(n, 7));
                // F also drops trailing zeros: for a quarter of a second FFF first has "250" and
                // then writes "25".
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty fraction also drops the point written just before it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& d = hour < 12 ? c.amDesignator : c.pmDesignator;
                out += n == 1 ? d.substr(0, 1) : d;
                break;
            }
            case 'z': {
                // z writes an offset for an Unspecified value too, taking it as local time,
                // whereas K writes nothing for it.
                int64_t off = v.Kind() == DateTimeKind::Utc ? 0 : OffsetOfLocal(ticks);
                out += OffsetText(off, n >= 3 ? 3 : static_cast<int>(n));
                break;
            }
            case 'K':
                if (v.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (v.Kind() == DateTimeKind::Local)
                    out += OffsetText(OffsetOfLocal(ticks), 3);
                n = 1;
                break;
            case 'g': out += "A.D."; break;
            case ':': out += c.timeSeparator; n = 1; break;
            case '/': out += c.dateSeparator; n = 1; break;
            case '\'':
            case '"': {
                std::size_t j = i + 1;
                // With no closing quote the rest of the pattern is literal text; i then passes the
                // end and the outer loop stops.
                while (j < f.size() && f[j] != ch) {
                    // A backslash inside quotes keeps the next character as text, so the quote
                    // character itself can be written.
                    if (f[j] == '\\' && j + 1 < f.size()) ++j;
                    out += f[j++];
                }
                i = j + 1;
                continue;
            }
            case '\\':
                if (i + 1 < f.size()) out += f[i + 1];
                i += 2;
                continue;
            case '%': n = 1; break;  // marks a lone letter as a custom pattern
            // Other characters are copied as they are, one at a time.
            default: out += ch; n = 1; break;
        }
        i += n;
    }
    return out;
}

// ---------------------------------------------------------------------------
// 5. parsing helpers
// ---------------------------------------------------------------------------

struct Parsed {
    // -1 means the text did not give the field, and Compose chooses a value for it. The time
    // fields start at 0 instead, so a date without a time means midnight.
    int year = -1, month = -1, day = -1;
    int hour = 0, minute = 0, second = 0;
    // Ticks within the second, 0 to 9999999.
    int64_t frac = 0;
    int dayOfWeek = -1;
    int ampm = -1;  // 0 AM, 1 PM
    bool hour12 = false;
    bool twoDigitYear = false;
    bool hasZone = false;
    // True for Z or a UTC literal in the pattern, false for a numeric offset. Compose needs the
    // difference for RoundtripKind.
    bool zoneIsUtcMarker = false;
    int64_t offset = 0;
};

// Folds ASCII letters only, so the bytes of a letter such as the one with the umlaut in "März"
// have to match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchIgnoreCase(std::string_view text, std::size_t pos, std::string_view word) {
    // An empty word matches nothing. Otherwise a culture with a blank designator would seem to
    // match at every position.
    if (word.empty() || pos + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[pos + i]) != Lower(word[i])) return false;
    return true;
}

// A run of digits; one whose value passes what an int field holds is a failure.
bool Digits(std::string_view t, std::size_t& pos, std::size_t minD, std::size_t maxD, int64_t& value) {
    // On failure pos goes back to this start, and value is then not meaningful.
    std::size_t start = pos;
    value = 0;
    while (pos < t.size() && pos - start < maxD && t[pos] >= '0' && t[pos] <= '9') {
        value = value * 10 + (t[pos++] - '0');
        // Tested after each digit, so the int64_t cannot overflow on a long run and callers can
        // cast value to int.
        if (value > INT32_MAX) {
            pos = start;
            return false;
        }
    }
    // With minD 0 an empty run succeeds with value 0, which the F field relies on.
    if (pos - start < minD) {
        pos = start;
        return false;
    }
    return true;
}

// Index of the longest name matching at pos, or -1.
template <std::size_t N>
int MatchName(std::string_view t, std::size_t& pos, const std::array<std::string, N>& names) {
    int best = -1;
    std::size_t bestLen = 0;
    // The search goes through the whole list because one name may be the beginning of another. Of
    // two matches with equal length the earlier one stays.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i].size() > bestLen && MatchIgnoreCase(t, pos, names[i])) {
            best = static_cast<int>(i);
            bestLen = names[i].size();
        }
    if (best >= 0) pos += bestLen;
    return best;
}

// Accepts "+5", "+05", "+0530" and "+05:30". The hour takes two digits when it can, so "+530" is
// read as hour 53 and refused. pos and offset change only on success.
bool ParseOffset(std::string_view t, std::size_t& pos, int64_t& offset) {
    if (pos >= t.size() || (t[pos] != '+' && t[pos] != '-')) return false;
    bool neg = t[pos] == '-';
    std::size_t p = pos + 1;
    int64_t h = 0, m = 0;
    if (!Digits(t, p, 1, 2, h)) return false;
    if (p < t.size() && t[p] == ':') {
        ++p;
        if (!Digits(t, p, 2, 2, m)) return false;
    } else if (p + 1 < t.size() && t[p] >= '0' && t[p] <= '9') {
        if (!Digits(t, p, 2, 2, m)) return false;
    }
    if (h > 14 || m > 59) return false;
    // The sign covers hours and minutes together: "-03:30" is minus three and a half hours, not -3
    // h plus 30 min.
    offset = (h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute) * (neg ? -1 : 1);
    pos = p;
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool MatchLiteral(std::string_view t, std::size_t& pos, std::string_view lit, bool lenientSpace) {
    for (char ch : lit) {
        if (IsSpace(ch) && lenientSpace) {
            // A blank in the literal then stands for one or more blanks of whatever kind in the
            // text, but at least one must be there.
            if (pos >= t.size() || !IsSpace(t[pos])) return false;
            while (pos < t.size() && IsSpace(t[pos])) ++pos;
            continue;
        }
        if (pos >= t.size() || Lower(t[pos]) != Lower(ch)) return false;
        ++pos;
    }
    return true;
}

void MarkUtcLiteral(std::string_view lit, Parsed& r) {
    // Looks at the pattern's literal, not at the text, so the case must be exactly this. It makes
    // texts in the "r" and "u" formats count as UTC although their patterns have no zone field.
    if (lit == "GMT" || lit == "Z" || lit == "UTC") {
        r.hasZone = true;
        r.zoneIsUtcMarker = true;
        r.offset = 0;
    }
}

// Reads text by the same pattern letters that FormatCustom writes. Numbers are stored without a
// calendar or clock check, which is left to Compose. A failed match can leave r partly filled, so
// a new attempt needs a fresh Parsed.
bool MatchPattern(std::string_view t, std::string_view f, const CultureInfo& c, bool lenientSpace, Parsed& r) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < f.size();) {
        char ch = f[i];
        std::size_t n = RunLength(f, i);
        int64_t v = 0;
        switch (ch) {
            case 'd':
                if (n <= 2) {
                    // The run length is the least number of digits: d takes "5" or "05", dd needs
                    // two.
                    if (!Digits(t, pos, n, 2, v)) return false;
                    r.day = static_cast<int>(v);
                } else {
                    int idx = n == 3 ? MatchName(t, pos, c.abbreviatedDayNames) : MatchName(t, pos, c.dayNames);
                    if (idx < 0) return false;
                    // Kept only to be checked against the date in Compose; it does not help to
                    // find the date.
                    r.dayOfWeek = idx;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!Digits(t, pos, n, 2, v)) return false;
                    r.month = static_cast<int>(v);
                } else {
                    int idx = n == 3 ? MatchName(t, pos, c.abbreviatedMonthNames) : MatchName(t, pos, c.monthNames);
                    if (idx < 0) return false;
                    r.month = idx + 1;
                }
                break;
            case 'y':
                if (n <= 2) {
                    if (!Digits(t, pos, n, 2, v)) return false;
                    r.twoDigitYear = true;
                } else {
                    // yyyy needs exactly four digits, while yyy takes three or four.
                    if (!Digits(t, pos, n, std::max<std::size_t>(n, 4), v)) return false;
                }
                r.year = static_cast<int>(v);
                break;
            case 'h':
            case 'H':
                if (!Digits(t, pos, n >= 2 ? 2 : 1, 2, v)) return false;
                r.hour = static_cast<int>(v);
                // Remembered because the limit of 1 to 12 applies to h and not to H.
                r.hour12 = ch == 'h';
                break;
            case 'm':
                if (!Digits(t, pos, n >= 2 ? 2 : 1, 2, v)) return false;
                r.minute = static_cast<int>(v);
                break;
            case 's':
                if (!Digits(t, pos, n >= 2 ? 2 : 1, 2, v)) return false;
                r.second = static_cast<int>(v);
                break;
            case 'f':
            case 'F': {
                std::size_t start = pos;
                // f needs as many digits as it has letters, up to seven, while F takes what is
                // there, even none.
                if (!Digits(t, pos, ch == 'f' ? std::min<std::size_t>(n, 7) : 0, std::min<std::size_t>(n, 7), v)) return false;
                std::size_t got = pos - start;
                // Scales the digits up to ticks: "25" has got = 2, so five steps turn 25 into
                // 2500000, a quarter of a second.
                for (std::size_t k = got; k < 7; ++k) v *= 10;
                r.frac = v;
                break;
            }
            case 't': {
                if (n == 1) {
                    // A single t compares only the first character, and AM is tried first, so a
                    // culture whose designators begin alike reads as AM.
                    if (MatchIgnoreCase(t, pos, c.amDesignator.substr(0, 1))) {
                        r.ampm = 0;
                        pos += 1;
                    } else if (MatchIgnoreCase(t, pos, c.pmDesignator.substr(0, 1))) {
                        r.ampm = 1;
                        pos += 1;
                    } else {
                        return false;
                    }
                } else if (MatchIgnoreCase(t, pos, c.amDesignator)) {
                    r.ampm = 0;
                    pos += c.amDesignator.size();
                } else if (MatchIgnoreCase(t, pos, c.pmDesignator)) {
                    r.ampm = 1;
                    pos += c.pmDesignator.size();
                } else {
                    return false;
                }
                break;
            }
            case 'z':
                // A text with Z is accepted for z as well, although FormatCustom writes a numeric
                // offset there.
                if (pos < t.size() && (t[pos] == 'Z' || t[pos] == 'z')) {
                    ++pos;
                    r.hasZone = true;
                    r.zoneIsUtcMarker = true;
                    r.offset = 0;
                } else {
                    if (!ParseOffset(t, pos, r.offset)) return false;
                    r.hasZone = true;
                    r.zoneIsUtcMarker = false;
                }
                break;
            case 'K':
                // K is optional: with neither Z nor a sign at this place it consumes nothing,
                // hasZone stays false and the match goes on.
                n = 1;
                if (pos < t.size() && (t[pos] == 'Z' || t[pos] == 'z')) {
                    ++pos;
                    r.hasZone = true;
                    r.zoneIsUtcMarker = true;
                    r.offset = 0;
                } else if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) {
                    if (!ParseOffset(t, pos, r.offset)) return false;
                    r.hasZone = true;
                    r.zoneIsUtcMarker = false;
                }
                break;
            case 'g':
                if (!MatchLiteral(t, pos, "A.D.", false)) return false;
                break;
            case ':':
                n = 1;
                if (!MatchLiteral(t, pos, c.timeSeparator, false)) return false;
                break;
            case '/':
                n = 1;
                if (!MatchLiteral(t, pos, c.dateSeparator, false)) return false;
                break;
            case '\'':
            case '"': {
                std::string lit;
                std::size_t j = i + 1;
                while (j < f.size() && f[j] != ch) {
                    if (f[j] == '\\' && j + 1 < f.size()) ++j;
                    lit += f[j++];
                }
                // An optional fraction: "'.'FFF" may be absent together with its point.
                bool optionalPoint = lit == "." && j + 1 < f.size() && f[j + 1] == 'F';
                // Skips the quoted point and the whole run of F after it, so "07:08:09Z" fits a
                // pattern with a fraction. If the point is there, it is matched normally and F
                // reads the digits.
                if (optionalPoint && (pos >= t.size() || t[pos] != '.')) {
                    i = j + 1 + RunLength(f, j + 1);
                    continue;
                }
                if (!MatchLiteral(t, pos, lit, lenientSpace)) return false;
                MarkUtcLiteral(lit, r);
                i = j + 1;
                continue;
            }
            case '\\':
                if (i + 1 < f.size()) {
                    if (!MatchLiteral(t, pos, f.substr(i + 1, 1), false)) return false;
                    MarkUtcLiteral(f.substr(i + 1, 1), r);
                }
                i += 2;
                continue;
            case '%': n = 1; break;
            default: {
                n = 1;
                // The same optional fraction for a point written without quotes.
                if (ch == '.' && i + 1 < f.size() && f[i + 1] == 'F' && (pos >= t.size() || t[pos] != '.')) {
                    i = i + 1 + RunLength(f, i + 1);
                    continue;
                }
                if (!MatchLiteral(t, pos, f.substr(i, 1), lenientSpace)) return false;
                if (ch == 'Z') MarkUtcLiteral("Z", r);
                break;
            }
        }
        i += n;
    }
    // Text left over is a failure. This lets TryParse offer a date-only pattern without it
    // accepting a text that also has a time.
    return pos == t.size();
}

// The same pattern with two-letter numeric fields made one-or-two digits, for lenient parsing.
std::string Lenient(std::string_view f) {
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        char ch = f[i];
        // Quoted text is copied with its quotes, so letters inside it are not mistaken for fields.
        if (ch == '\'' || ch == '"') {
            std::size_t j = i + 1;
            while (j < f.size() && f[j] != ch) ++j;
            out.append(f.substr(i, j + 1 - i));
            i = j + 1;
            continue;
        }
        std::size_t n = RunLength(f, i);
        // "MM/dd/yyyy" becomes "M/d/yyyy", which reads "3/4/2024" as well as "03/04/2024". Names
        // and years have other run lengths or letters and stay strict.
        if (n == 2 && (ch == 'd' || ch == 'M' || ch == 'H' || ch == 'h' || ch == 'm' || ch == 's'))
            out += ch;
        else
            out.append(f.substr(i, n));
        i += n;
    }
    return out;
}

bool Compose(const Parsed& r, DateTimeStyles styles, DateTime& result) {
    int year = r.year, month = r.month, day = r.day;
    // A text with only a time gets today's local date. Once one date part is given, a missing year
    // becomes the current one and a missing month or day becomes 1, so "May 2024" means 1 May
    // 2024.
    if (r.year < 0 && r.month < 0 && r.day < 0) {
        DateTime today = DateTime::Today();
        year = today.Year();
        month = today.Month();
        day = today.Day();
    } else {
        if (year < 0) year = DateTime::Now().Year();
        // 49 becomes 2049 and 50 becomes 1950.
        if (r.twoDigitYear) year += year <= 49 ? 2000 : 1900;
        if (month < 0) month = 1;
        if (day < 0) day = 1;
    }
    int hour = r.hour;
    if (r.hour12 || r.ampm >= 0) {
        // Hour 0 or 13 is an error in an h field. The check comes before the conversion below,
        // whose remainder would hide it.
        if (r.hour12 && (hour < 1 || hour > 12)) return false;
        // The remainder turns 12 into 0 first, so 12 PM gives 12, 3 PM gives 15 and 12 AM gives 0.
        // Without a designator the hour stays as read.
        if (r.ampm == 1)
            hour = hour % 12 + 12;
        else if (r.ampm == 0)
            hour = hour % 12;
    }
    int64_t dateTicks = 0, timeTicks = 0;
    // The calendar and clock checks for the parsed numbers happen here; 31 April or minute 60
    // fails.
    if (!DateToTicks(year, month, day, dateTicks) || !TimeToTicks(hour, r.minute, r.second, timeTicks)) return false;
    int64_t ticks = dateTicks + timeTicks + r.frac;
    DateTime value(ticks, DateTimeKind::Unspecified);
    // Compared with the date as written, before a zone shift could move it to another day.
    if (r.dayOfWeek >= 0 && static_cast<int>(value.DayOfWeek()) != r.dayOfWeek) return false;

    const bool toUtc = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
    if (r.hasZone) {
        // The offset is taken off to reach UTC: 10:00+02:00 is 08:00 UTC. Near either end of the
        // calendar this can leave the range, which is a failure and not a clamp.
        int64_t utc = ticks - r.offset;
        if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
        // RoundtripKind keeps UTC only for a UTC marker. A numeric offset still becomes local time
        // unless AdjustToUniversal is set.
        if (toUtc || (HasStyle(styles, DateTimeStyles::RoundtripKind) && r.zoneIsUtcMarker)) {
            result = DateTime(utc, DateTimeKind::Utc);
        } else {
            result = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
        }
        return true;
    }
    // The assume styles matter only for a text without a zone. If both are set, universal wins;
    // with neither, the value stays Unspecified and is not shifted.
    if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
        DateTime utc(ticks, DateTimeKind::Utc);
        result = toUtc ? utc : utc.ToLocalTime();
    } else if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
        DateTime local(ticks, DateTimeKind::Local);
        result = toUtc ? local.ToUniversalTime() : local;
    } else {
        result = value;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// 3. construction and arithmetic
// ---------------------------------------------------------------------------

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    // An out-of-range count becomes tick 0 with the kind kept, whereas WithTicks clamps to the
    // nearer end.
    if (ticks < MinTicks || ticks > MaxTicks) {
        Log::Error(std::string(LOG_TAG) + "Ticks out of range: " + std::to_string(ticks));
        ticks_ = 0;
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    // TryCreate builds its value with the unchecked constructor, so this does not call itself. On
    // failure it writes nothing, and the object is set to tick 0 below.
    if (!TryCreate(year, month, day, hour, minute, second, millisecond, kind, *this)) {
        Log::Error(std::string(LOG_TAG) + "Invalid date or time: " + std::to_string(year) + "-" + std::to_string(month) +
                   "-" + std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "." + std::to_string(millisecond));
        ticks_ = 0;
        kind_ = kind;
    }
}

bool DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         DateTimeKind kind, DateTime& result) {
    int64_t d = 0, t = 0;
    if (!DateToTicks(year, month, day, d) || !TimeToTicks(hour, minute, second, t) || millisecond < 0 ||
        millisecond > 999)
        return false;
    // Written only after the checks have passed, so a failed call leaves the caller's value as it
    // was.
    result = DateTime(Unchecked{}, d + t + millisecond * TimeSpan::TicksPerMillisecond, kind);
    return true;
}

DateTime DateTime::UtcNow() {
    // A clock set for tests takes the place of the system one; its result is read as UTC ticks and
    // clamped.
    const auto& clock = Clocks().clock;
    return DateTime(Unchecked{}, ClampTicks(clock ? clock() : SystemUtcTicks()), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
// Local midnight, since Date() keeps the Local kind.
DateTime DateTime::Today() { return Now().Date(); }

// Changes the label and not the ticks: 10:00 UTC becomes 10:00 local, a different instant unless
// the offset is zero.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(Unchecked{}, value.ticks_, kind); }

bool DateTime::IsLeapYear(int year) { return year >= 1 && year <= 9999 && Leap(year); }

int DateTime::DaysInMonth(int year, int month) {
    // A bad year or month gives 0 days and no log entry.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

int DateTime::Year() const { return SplitDate(ticks_).year; }
int DateTime::Month() const { return SplitDate(ticks_).month; }
int DateTime::Day() const { return SplitDate(ticks_).day; }
int DateTime::DayOfYear() const { return SplitDate(ticks_).dayOfYear; }
// Day 0, 0001-01-01, is a Monday, and Sunday is 0, hence the + 1.
engine::DayOfWeek DateTime::DayOfWeek() const { return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return DateTime(Unchecked{}, ticks_ - ticks_ % kTicksPerDay, kind_); }

// The shared end of the arithmetic: a result out of range is logged and clamped, and the kind is
// kept.
DateTime DateTime::WithTicks(int64_t ticks) const {
    if (ticks < MinTicks || ticks > MaxTicks) {
        Log::Error(std::string(LOG_TAG) + "Result beyond the range of DateTime");
        return DateTime(Unchecked{}, ClampTicks(ticks), kind_);
    }
    return DateTime(Unchecked{}, ticks, kind_);
}

DateTime DateTime::AddTicks(int64_t value) const {
    int64_t r = 0;
    // An overflowed sum would have the wrong sign and be clamped to the wrong end, so the extreme
    // value on the side of the addition takes its place.
    if (__builtin_add_overflow(ticks_, value, &r)) r = value > 0 ? INT64_MAX : INT64_MIN;
    return WithTicks(r);
}

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
DateTime DateTime::Subtract(TimeSpan value) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow. Taking it away means
    // going far past the last date.
    if (value.Ticks() == INT64_MIN) return WithTicks(INT64_MAX);
    return AddTicks(-value.Ticks());
}

namespace {
DateTime AddUnits(const DateTime& d, double value, int64_t ticksPerUnit) {
    // NaN must be caught first: it fails both comparisons below, and converting it to an integer
    // is undefined.
    if (std::isnan(value)) {
        Log::Error(std::string(LOG_TAG) + "Cannot add NaN to a date");
        return d;
    }
    // Whole units in integer ticks: a double product is off by a tick or two
    // past 2^53 ticks. Only the fraction of a unit goes through double.
    if (value >= 9.2e18 || value <= -9.2e18) return d.AddTicks(value > 0 ? INT64_MAX : INT64_MIN);
    // The check above also catches infinities and keeps the cast to int64_t in range. Adding 1.5
    // days gives 1 * 864000000000 ticks, plus 0.5 * 864000000000 = 432000000000 through double.
    const double whole = std::trunc(value);
    int64_t ticks = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(whole), ticksPerUnit, &ticks) ||
        __builtin_add_overflow(ticks, static_cast<int64_t>((value - whole) * static_cast<double>(ticksPerUnit)), &ticks))
        return d.AddTicks(value > 0 ? INT64_MAX : INT64_MIN);
    return d.AddTicks(ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double v) const { return AddUnits(*this, v, TimeSpan::TicksPerMillisecond); }
DateTime DateTime::AddSeconds(double v) const { return AddUnits(*this, v, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double v) const { return AddUnits(*this, v, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double v) const { return AddUnits(*this, v, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double v) const { return AddUnits(*this, v, kTicksPerDay); }

DateTime DateTime::AddMonths(int months) const {
    DateParts p = SplitDate(ticks_);
    // Months counted from January of the current year as 0, in 64 bits so that a large argument
    // cannot overflow.
    int64_t i = static_cast<int64_t>(p.month) - 1 + months;
    int64_t y = p.year, m;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Integer division rounds toward zero, so a negative count needs its own formula. January
        // minus one month has i = -1: m = 12 + 0 = 12 and y changes by -12 / 12 = -1, December of
        // the year before.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    // Both arguments lie just outside the range, which makes WithTicks log and clamp to the
    // matching end.
    if (y < 1 || y > 9999) return WithTicks(y < 1 ? -1 : MaxTicks + 1);
    // 31 January plus one month is the last day of February, so taking the month away again does
    // not lead back to the 31st.
    int day = std::min(p.day, DaysInMonth(static_cast<int>(y), static_cast<int>(m)));
    int64_t date = 0;
    DateToTicks(static_cast<int>(y), static_cast<int>(m), day, date);
    return DateTime(Unchecked{}, date + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Checked before the multiplication by 12, which could overflow an int. 29 February plus one
    // year becomes 28 February, through AddMonths.
    if (years < -10000 || years > 10000) return WithTicks(years < 0 ? -1 : MaxTicks + 1);
    return AddMonths(years * 12);
}

// An Unspecified value is taken as local time here, but as UTC in ToLocalTime, so converting it
// one way and back may change its label without restoring it.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Unchecked{}, ClampTicks(ticks_ - OffsetOfLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Unchecked{}, ClampTicks(ticks_ + LocalOffsetTicks(ticks_)), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // A local value is stored as UTC ticks, so the instant survives a change of zone between
        // writing and reading, while the wall time may differ.
        int64_t stored = ticks_ - OffsetOfLocal(ticks_);
        // Happens near the first day east of UTC: 00:30 on 0001-01-01 at +01:00 is half an hour
        // below zero.
        if (stored < 0) stored = kTicksCeiling + stored;
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | kKindLocal);
    }
    uint64_t data = static_cast<uint64_t>(ticks_) | (kind_ == DateTimeKind::Utc ? kKindUtc : 0);
    return static_cast<int64_t>(data);
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    if ((bits & kKindLocal) != 0) {
        int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
        // Counts in the last day below 2^62 are negatives wrapped by ToBinary. They cannot be
        // mistaken for dates, as year 9999 ends near 3.16 * 10^18 ticks and 2^62 is about 4.61 *
        // 10^18.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        int64_t local = ticks + LocalOffsetTicks(ticks);
        // A local time before day 0 moves on one day and keeps its time of day: one hour below
        // zero becomes 23:00 on 0001-01-01.
        if (local < 0) local += kTicksPerDay;
        if (local < MinTicks || local > MaxTicks) {
            Log::Error(std::string(LOG_TAG) + "Binary date out of range");
            return DateTime();
        }
        return DateTime(Unchecked{}, local, DateTimeKind::Local);
    }
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > MaxTicks) {
        Log::Error(std::string(LOG_TAG) + "Binary date out of range");
        return DateTime();
    }
    return DateTime(Unchecked{}, ticks, (bits & kKindUtc) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// An Unspecified value counts as local, through ToUniversalTime.
int64_t DateTime::ToUnixTimeSeconds() const {
    int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
    int64_t s = t / TimeSpan::TicksPerSecond;
    if (t % TimeSpan::TicksPerSecond < 0) --s;  // floor, as the epoch helpers do
    return s;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
    int64_t ms = t / TimeSpan::TicksPerMillisecond;
    // Division rounds toward zero, so a time before the epoch with a remainder needs one less:
    // -5000 ticks / 10000 is 0, and the result is -1.
    if (t % TimeSpan::TicksPerMillisecond < 0) --ms;
    return ms;
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checked before the multiplication below, which could overflow. Input out of range is logged
    // and gives the nearer end of the calendar as UTC.
    if (seconds < kMin || seconds > kMax) {
        Log::Error(std::string(LOG_TAG) + "Unix time out of range: " + std::to_string(seconds));
        return seconds < kMin ? DateTime(Unchecked{}, 0, DateTimeKind::Utc) : DateTime(Unchecked{}, MaxTicks, DateTimeKind::Utc);
    }
    return DateTime(Unchecked{}, UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t ms) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    // The limits are in milliseconds here; otherwise this follows the version for seconds.
    if (ms < kMin || ms > kMax) {
        Log::Error(std::string(LOG_TAG) + "Unix time out of range: " + std::to_string(ms));
        return ms < kMin ? DateTime(Unchecked{}, 0, DateTimeKind::Utc) : DateTime(Unchecked{}, MaxTicks, DateTimeKind::Utc);
    }
    return DateTime(Unchecked{}, UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// Passing an empty function brings the system clock back, and likewise for the offset below.
void DateTime::SetClockForTests(Clock clock) { Clocks().clock = std::move(clock); }
void DateTime::SetLocalOffsetForTests(LocalOffset offset) { Clocks().offset = std::move(offset); }
// The function set for tests receives UTC ticks and must return the ticks to add to get local
// time.
int64_t DateTime::LocalOffsetTicks(int64_t utcTicks) {
    const auto& o = Clocks().offset;
    return o ? o(utcTicks) : SystemLocalOffset(utcTicks);
}
void DateTime::ResetForTests() { Clocks() = ClockState{}; }

// ---------------------------------------------------------------------------
// 4. formatting
// ---------------------------------------------------------------------------

std::string DateTime::ToString() const { return ToString("G", Culture::Current()); }

std::string DateTime::ToString(std::string_view format, const CultureInfo& c) const {
    if (format.empty()) format = "G";
    // One character is a standard format. To use a custom letter alone, write "%d": with two
    // characters it goes straight to FormatCustom, which skips the percent sign.
    if (format.size() == 1) {
        bool invariant = false, toUtc = false;
        auto pattern = StandardPattern(format[0], c, invariant, toUtc);
        // Formatting falls back to "G" and still gives a text, whereas TryParseExact refuses the
        // same letter.
        if (!pattern) {
            Log::Error(std::string(LOG_TAG) + "Invalid date format \"" + std::string(format) + "\"");
            pattern = StandardPattern('G', c, invariant, toUtc);
        }
        const DateTime value = toUtc ? ToUniversalTime() : *this;
        return FormatCustom(value, *pattern, invariant ? InvariantCulture() : c);
    }
    return FormatCustom(*this, format, c);
}

std::string DateTime::ToHttpDate() const { return ToUniversalTime().ToString("r", InvariantCulture()); }

// ---------------------------------------------------------------------------
// 5. parsing
// ---------------------------------------------------------------------------

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result, const CultureInfo& c,
                             DateTimeStyles styles) {
    const bool spaces = HasStyle(styles, DateTimeStyles::AllowWhiteSpaces);
    // Without this style blanks at either end stay in the text and have to be matched by the
    // pattern.
    if (spaces) text = TrimBlanks(text);
    std::string pattern(format);
    const CultureInfo* culture = &c;
    if (format.size() == 1) {
        bool invariant = false, toUtc = false;
        auto p = StandardPattern(format[0], c, invariant, toUtc);
        if (!p) return false;
        pattern = *p;
        // The pointer stays valid because the invariant culture is a static object.
        if (invariant) culture = &InvariantCulture();
        if (toUtc) styles = styles | DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;
    }
    Parsed r;
    if (!MatchPattern(text, pattern, *culture, spaces, r)) return false;
    return Compose(r, styles, result);
}

bool DateTime::TryParse(std::string_view text, DateTime& result, const CultureInfo& c, DateTimeStyles styles) {
    std::string_view s = TrimBlanks(text);
    if (s.empty()) return false;
    // The culture's own order of day and month decides: "3/4/2024" is 4 March in the invariant
    // culture, and "3.4.2024" is 3 April in the comma-decimal one.
    const std::string culturePatterns[] = {
        c.shortDatePattern + " " + c.longTimePattern,
        c.shortDatePattern + " " + c.shortTimePattern,
        c.shortDatePattern + " " + c.longTimePattern + " tt",
        c.shortDatePattern + " " + c.shortTimePattern + " tt",
        c.shortDatePattern,
        c.longDatePattern + " " + c.longTimePattern,
        c.longDatePattern,
    };
    static const std::string isoPatterns[] = {
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'FFFFFFFK",
        "yyyy'-'MM'-'dd HH':'mm':'ss'.'FFFFFFFK",
        "yyyy'-'MM'-'dd'T'HH':'mmK",
        "yyyy'-'MM'-'dd",
        "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'",
        "ddd, dd MMM yyyy HH':'mm':'ss",
    };
    const DateTimeStyles lenient = styles | DateTimeStyles::AllowWhiteSpaces;
    for (const auto& p : culturePatterns) {
        // A fresh Parsed for each pattern, so fields from a failed attempt do not leak into the
        // next.
        Parsed r;
        if (MatchPattern(s, Lenient(p), c, true, r) && Compose(r, lenient, result)) return true;
    }
    // Tried after the culture's patterns and with invariant names, so these forms read alike
    // whichever culture is passed, unless a culture pattern has matched first.
    for (const auto& p : isoPatterns) {
        Parsed r;
        if (MatchPattern(s, Lenient(p), InvariantCulture(), true, r) && Compose(r, lenient, result)) return true;
    }
    return false;
}

// Gives a UTC value: the pattern's 'GMT' marks the text as UTC and AdjustToUniversal stops the
// conversion to local time. The weekday in the text must fit the date.
bool DateTime::TryParseHttpDate(std::string_view text, DateTime& result) {
    return TryParseExact(TrimBlanks(text), "r", result, InvariantCulture(),
                         DateTimeStyles::AdjustToUniversal | DateTimeStyles::AssumeUniversal);
}

}  // namespace engine
