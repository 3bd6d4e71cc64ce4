/*
 * Formats, parses and does clamped arithmetic on a signed 64-bit count of 100-nanosecond ticks.
 * ToString writes the standard formats itself and hands other patterns to Custom; both split the
 * unsigned magnitude into fields and treat the sign apart. TryParse goes the other way, reading
 * whole fields with ReadNumber and summing them in 128 bits before the range check. Arithmetic and
 * the From functions clamp through Saturated, which logs, while TryParse just returns false.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr const char* LOG_TAG = "[TimeSpan] ";

// For integer overflow the caller derives the direction from its operands, because the wrapped
// result no longer has a meaningful sign.
TimeSpan Saturated(bool positive) {
    Log::Error(std::string(LOG_TAG) + "Interval beyond the range of TimeSpan");
    return positive ? TimeSpan::MaxValue() : TimeSpan::MinValue();
}

// The width is a minimum: 5 at width 2 gives "05", while 123 at width 2 stays "123". The size test
// also keeps the unsigned subtraction from wrapping.
void AppendPadded(std::string& out, uint64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) out.append(static_cast<std::size_t>(width) - s.size(), '0');
    out += s;
}

// Fraction of a second as 7 digits.
std::string Fraction7(uint64_t fracTicks) {
    // Leading zeros carry the place value: 500,000 ticks are 0.05 s, so the digits must be
    // "0500000" and not "500000".
    std::string s;
    AppendPadded(s, fracTicks, 7);
    return s;
}

// Negates in unsigned arithmetic, because -INT64_MIN does not fit int64_t; here it gives 2^63.
uint64_t Magnitude(int64_t ticks) { return ticks < 0 ? ~static_cast<uint64_t>(ticks) + 1 : static_cast<uint64_t>(ticks); }

// Walks the pattern in runs of one repeated letter, the run length choosing the padding. No sign
// is written, so an interval and its negation give the same text.
std::string Custom(int64_t ticks, std::string_view f) {
    const uint64_t mag = Magnitude(ticks);
    const uint64_t days = mag / TimeSpan::TicksPerDay;
    const uint64_t hours = (mag / TimeSpan::TicksPerHour) % 24;
    const uint64_t minutes = (mag / TimeSpan::TicksPerMinute) % 60;
    const uint64_t seconds = (mag / TimeSpan::TicksPerSecond) % 60;
    const uint64_t frac = mag % TimeSpan::TicksPerSecond;
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        char ch = f[i];
        std::size_t run = 1;
        while (i + run < f.size() && f[i + run] == ch) ++run;
        switch (ch) {
            case 'd': AppendPadded(out, days, static_cast<int>(std::min<std::size_t>(run, 8))); break;
            case 'h': AppendPadded(out, hours, run >= 2 ? 2 : 1); break;
            case 'm': AppendPadded(out, minutes, run >= 2 ? 2 : 1); break;
            case 's': AppendPadded(out, seconds, run >= 2 ? 2 : 1); break;
            // Cuts the fraction and does not round it: 0.19 s with "f" gives "1".
            case 'f': out += Fraction7(frac).substr(0, std::min<std::size_t>(run, 7)); break;
            case 'F': {
                // Cuts to the run length first, then drops trailing zeros, so a zero fraction adds
                // nothing. A separator before it in the pattern is still copied.
                std::string digits = Fraction7(frac).substr(0, std::min<std::size_t>(run, 7));
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                out += digits;
                break;
            }
            case '\'':
            case '"': {
                // Copies up to the matching quote, so the other kind of quote can stand inside.
                // Without a closing quote the rest of the pattern is literal, and i ends past the
                // end, which stops the loop.
                std::size_t j = i + 1;
                while (j < f.size() && f[j] != ch) out += f[j++];
                i = j + 1;
                continue;
            }
            case '\\':
                if (i + 1 < f.size()) out += f[i + 1];
                i += 2;
                continue;
            case '%': ++i; continue;  // marks a lone letter as a custom pattern
            default: out.append(run, ch); break;
        }
        i += run;
    }
    return out;
}

// Reads digits at i and leaves i on the first character after them. No digit at all counts as
// failure. On failure i may already have moved, so callers give up at once.
bool ReadNumber(std::string_view s, std::size_t& i, uint64_t& value, int& digits) {
    std::size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Tested before the multiplication, so value stays near 10^13 at most and cannot wrap,
        // however many digits follow.
        if (value > 1'000'000'000'000ULL) return false;
        value = value * 10 + static_cast<uint64_t>(s[i] - '0');
        ++i;
    }
    digits = static_cast<int>(i - start);
    return digits > 0;
}

}  // namespace

// The fields are simply summed, so they may pass their usual limits or be negative: (0, 90, 0)
// equals 1:30:00.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(static_cast<int64_t>(hours) * TicksPerHour + static_cast<int64_t>(minutes) * TicksPerMinute +
             static_cast<int64_t>(seconds) * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(static_cast<int64_t>(days) * TicksPerDay + static_cast<int64_t>(hours) * TicksPerHour +
             static_cast<int64_t>(minutes) * TicksPerMinute + static_cast<int64_t>(seconds) * TicksPerSecond +
             static_cast<int64_t>(milliseconds) * TicksPerMillisecond) {}

// Scales to ticks in double, then drops any part of a tick toward zero: 1.5 ticks become 1 and
// -1.5 become -1. Infinities saturate like other values beyond the range.
TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) {
        Log::Error(std::string(LOG_TAG) + "An interval cannot be NaN");
        return Zero();
    }
    // The range test has to come before the cast, since converting an out-of-range double to an
    // integer is undefined.
    double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) return Saturated(ticks > 0);
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan TimeSpan::FromDays(double v) { return FromUnits(v, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double v) { return FromUnits(v, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double v) { return FromUnits(v, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double v) { return FromUnits(v, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return FromUnits(v, TicksPerMillisecond); }

TimeSpan TimeSpan::Add(TimeSpan o) const {
    int64_t r = 0;
    // A sum overflows only when both operands have the same sign, so the sign of either one gives
    // the direction.
    if (__builtin_add_overflow(ticks_, o.ticks_, &r)) return Saturated(o.ticks_ > 0);
    return TimeSpan(r);
}

TimeSpan TimeSpan::Subtract(TimeSpan o) const {
    int64_t r = 0;
    // A difference overflows upward only when the subtrahend is negative, hence the test opposite
    // to the one in Add.
    if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) return Saturated(o.ticks_ < 0);
    return TimeSpan(r);
}

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN has no positive counterpart, so it becomes MaxValue, one tick short of its true
    // magnitude. Duration inherits this.
    if (ticks_ == INT64_MIN) return Saturated(true);
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

// Names the invariant culture because the two-argument overload would otherwise default to the
// current one.
std::string TimeSpan::ToString() const { return ToString("c", CultureInfo::Invariant()); }

// One day, 2 h, 3 min and 4.5 s give "1.02:03:04.5000000" with "c", "1:2:03:04.5" with "g" and
// "1:02:03:04.5000000" with "G". The "c" branch does not consult the culture, so its text is the
// same everywhere.
std::string TimeSpan::ToString(std::string_view format, const CultureInfo& c) const {
    const uint64_t mag = Magnitude(ticks_);
    const uint64_t days = mag / TicksPerDay;
    const uint64_t hours = (mag / TicksPerHour) % 24;
    const uint64_t minutes = (mag / TicksPerMinute) % 60;
    const uint64_t seconds = (mag / TicksPerSecond) % 60;
    const uint64_t frac = mag % TicksPerSecond;
    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (ticks_ < 0) out += '-';
        if (days > 0) {
            out += std::to_string(days);
            out += '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (frac > 0) {
            out += '.';
            out += Fraction7(frac);
        }
        return out;
    }
    if (format == "g") {
        if (ticks_ < 0) out += c.negativeSign;
        if (days > 0) {
            out += std::to_string(days);
            out += ':';
        }
        out += std::to_string(hours);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (frac > 0) {
            std::string f = Fraction7(frac);
            while (!f.empty() && f.back() == '0') f.pop_back();
            out += c.decimalSeparator;
            out += f;
        }
        return out;
    }
    if (format == "G") {
        if (ticks_ < 0) out += c.negativeSign;
        out += std::to_string(days);
        out += ':';
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        out += c.decimalSeparator;
        out += Fraction7(frac);
        return out;
    }
    return Custom(ticks_, format);
}

// Writes result only on success, so a caller's default survives a refused text. The sign covers
// the whole interval, and a leading '+' is refused.
bool TimeSpan::TryParse(std::string_view text, TimeSpan& result, const CultureInfo& c) {
    std::string_view s = TrimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    uint64_t first = 0;
    int digits = 0;
    if (!ReadNumber(s, i, first, digits)) return false;
    uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, frac = 0;
    if (i == s.size()) {
        days = first;  // a lone number is days
    } else {
        std::vector<uint64_t> parts;
        if (s[i] == '.') {
            days = first;
            ++i;
            uint64_t h = 0;
            if (!ReadNumber(s, i, h, digits)) return false;
            parts.push_back(h);
        } else {
            parts.push_back(first);
        }
        while (i < s.size() && s[i] == ':' && parts.size() < 4) {
            ++i;
            uint64_t v = 0;
            if (!ReadNumber(s, i, v, digits)) return false;
            parts.push_back(v);
        }
        // Refuses a day with only an hour, so "1.5" is not read as one and a half days.
        if (parts.size() < 2) return false;
        // Four parts bring their own day field, so a "d." prefix as well is refused. Testing days
        // alone would let "0.1:02:03:04" through, hence the search for a '.' before the first ':'.
        // The '.' of a fraction comes later and passes.
        if (parts.size() == 4) {
            // d:hh:mm:ss
            if (days != 0 || s.find('.') < s.find(':')) return false;
            days = parts[0];
            parts.erase(parts.begin());
        }
        hours = parts[0];
        minutes = parts[1];
        seconds = parts.size() > 2 ? parts[2] : 0;
        if (i < s.size()) {
            std::string_view rest = s.substr(i);
            std::size_t sepLen = 0;
            // A '.' is accepted under every culture, and the culture's own separator besides. A
            // fraction needs a seconds field, so "1:02.5" is refused.
            if (rest[0] == '.')
                sepLen = 1;
            else if (rest.substr(0, c.decimalSeparator.size()) == c.decimalSeparator)
                sepLen = c.decimalSeparator.size();
            if (sepLen == 0 || parts.size() < 3) return false;
            i += sepLen;
            std::size_t start = i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            std::size_t n = i - start;
            if (n == 0 || n > 7) return false;
            std::string f(s.substr(start, n));
            // Pads on the right to turn the digits into ticks: ".5" becomes "5000000", which is
            // 5,000,000 ticks.
            f.append(7 - n, '0');
            frac = std::stoull(f);
        }
        if (i != s.size()) return false;
        // These limits also protect the products below, which are computed in 64 bits for these
        // fields and could wrap with the large values ReadNumber lets through.
        if (hours > 23 || minutes > 59 || seconds > 59) return false;
    }
    // INT64_MAX ticks hold 10,675,199 whole days and a little under three hours. The check on the
    // total catches the rest, such as "10675199.03:00:00".
    if (days > 10675199) return false;
    unsigned __int128 total = static_cast<unsigned __int128>(days) * TicksPerDay + hours * TicksPerHour +
                              minutes * TicksPerMinute + seconds * TicksPerSecond + frac;
    // The negative side reaches one tick further, so the text of MinValue parses back. Its
    // magnitude 2^63 does not fit int64_t, which is why the negation is done in 128 bits.
    if (total > (negative ? static_cast<unsigned __int128>(INT64_MAX) + 1 : static_cast<unsigned __int128>(INT64_MAX)))
        return false;
    result = TimeSpan(negative ? static_cast<int64_t>(-static_cast<__int128>(total)) : static_cast<int64_t>(total));
    return true;
}

}  // namespace engine
