/*
 * Turns numbers into text and back under a given culture. Formatting reduces a value to decimal
 * digits and hands them to the layout functions of text_detail; formats that are not standard ones
 * go to the custom pattern formatter, and a refused standard format is logged and the value
 * printed in its default form. Integers are formatted from a magnitude and a sign, so the lowest
 * int64 takes the same path as the rest. Parsing trims blanks, takes the culture's sign and sets
 * the result only on success.
 */
#include "engine/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/text/detail/Ascii.h"
#include "engine/text/detail/Digits.h"

namespace engine {
namespace td = text_detail;
namespace {

constexpr const char* LOG_TAG = "[NumberText] ";

// Shortest texts switch to scientific once the point lies beyond this many
// digits: the round-trip digit counts of the two types.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;
// Custom patterns see the value rounded to this many significant digits first,
// so 0.1 + 0.2 with "0.##########" reads 0.3.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;

// An empty prefix never matches. Without that rule a culture with an empty group separator would
// keep ParseFloating's digit loop at the same position forever.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return !prefix.empty() && s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

using td::EqualsIgnoreCase;

// Returns null for finite values. Otherwise the pointer refers into the culture, so it must not
// outlive it.
template <typename T>
const std::string* SpecialText(T v, const CultureInfo& c) {
    if (std::isnan(v)) return &c.nanSymbol;
    if (std::isinf(v)) return v > 0 ? &c.positiveInfinitySymbol : &c.negativeInfinitySymbol;
    return nullptr;
}

template <typename T>
std::string ShortestText(T v, int roundTripDigits, const CultureInfo& c) {
    if (auto* s = SpecialText(v, c)) return *s;
    td::Digits d = td::ShortestDigits(v);
    // The larger count is passed: 1e20 has a single shortest digit, yet the switch to scientific
    // stays at 17 digits for a double.
    return td::FormatGeneral(d, std::max(static_cast<int>(d.digits.size()), roundTripDigits), 'E', c);
}

void InvalidFormat(std::string_view format) {
    Log::Error(std::string(LOG_TAG) + "Invalid number format \"" + std::string(format) + "\"");
}

template <typename T>
std::string FormatFloating(T v, std::string_view format, int roundTripDigits, int customDigits, const CultureInfo& c) {
    if (format.empty()) return ShortestText(v, roundTripDigits, c);
    // Tested before the format is looked at, so NaN and the infinities print as their symbols
    // under custom patterns and invalid formats too, with nothing logged.
    if (auto* s = SpecialText(v, c)) return *s;
    char letter = 0;
    int prec = -1;
    if (!td::ParseStandardFormat(format, letter, prec)) return td::FormatCustom(td::SignificantDigits(v, customDigits), format, c);
    if (prec > td::kMaxFormatPrecision) {
        InvalidFormat(format);
        return ShortestText(v, roundTripDigits, c);
    }
    const bool lower = letter >= 'a' && letter <= 'z';
    switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
        case 'G':
            // "G" and "G0" both mean the shortest round-trip digits; "G3" rounds first, so 1234.5
            // is laid out from 123.
            if (prec <= 0) {
                td::Digits d = td::ShortestDigits(v);
                return td::FormatGeneral(d, std::max(static_cast<int>(d.digits.size()), roundTripDigits), lower ? 'e' : 'E', c);
            }
            return td::FormatGeneral(td::SignificantDigits(v, prec), prec, lower ? 'e' : 'E', c);
        case 'R': return ShortestText(v, roundTripDigits, c);
        case 'F':
        case 'N': {
            int p = prec < 0 ? c.numberDecimalDigits : prec;
            return td::FormatFixed(td::FixedDigits(v, p), p, letter == 'N' || letter == 'n', c);
        }
        case 'E': {
            int p = prec < 0 ? 6 : prec;
            // One digit stands before the point and p after it, hence p + 1 significant digits:
            // "E2" of 12345 keeps 123.
            return td::FormatScientific(td::SignificantDigits(v, p + 1), p, letter, 3, c);
        }
        case 'P': {
            int p = prec < 0 ? 2 : prec;
            // Rounding happens two decimals further out, then the point moves, which avoids the
            // binary error of multiplying by 100. With "P1", 0.1234 is rounded to 0.123 and shown
            // as 12.3. Zero keeps its scale.
            td::Digits d = td::FixedDigits(v, p + 2);
            if (!d.IsZero()) d.scale += 2;
            return td::FormatFixed(d, p, true, c) + " " + c.percentSymbol;
        }
        default: InvalidFormat(format); return ShortestText(v, roundTripDigits, c);
    }
}

std::string FormatInteger(uint64_t magnitude, bool negative, std::string_view format, const CultureInfo& c) {
    td::Digits d = td::IntegerDigits(magnitude, negative);
    // The fallback for an empty or refused format: all digits, no decimals, no grouping.
    auto plain = [&] { return td::FormatFixed(d, 0, false, c); };
    if (format.empty()) return plain();
    char letter = 0;
    int prec = -1;
    if (!td::ParseStandardFormat(format, letter, prec)) return td::FormatCustom(d, format, c);
    if (prec > td::kMaxFormatPrecision) {
        InvalidFormat(format);
        return plain();
    }
    const bool lower = letter >= 'a' && letter <= 'z';
    switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            // The width counts digits without the sign: "D5" of -42 gives -00042. A magnitude has
            // at most 20 digits, so the cap of 1000 cannot make the subtraction wrap.
            if (prec > 0 && static_cast<int>(digits.size()) < prec)
                digits.insert(0, static_cast<std::size_t>(std::min(prec, 1000)) - digits.size(), '0');
            return (negative ? c.negativeSign : std::string()) + digits;
        }
        case 'X': {
            // Two's complement of the 64-bit value for negatives.
            uint64_t bits = negative ? (~magnitude + 1) : magnitude;
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
            std::string hex(buf, r.ptr);
            // to_chars writes lower-case letters, so only the upper-case format needs a
            // conversion.
            if (!lower) std::transform(hex.begin(), hex.end(), hex.begin(), [](char ch) { return ch >= 'a' && ch <= 'f' ? static_cast<char>(ch - 32) : ch; });
            if (prec > 0 && static_cast<int>(hex.size()) < prec)
                hex.insert(0, static_cast<std::size_t>(std::min(prec, 1000)) - hex.size(), '0');
            return hex;
        }
        default:
            // The remaining letters go to the formatter for exact digits; an empty answer means it
            // does not take this format.
            if (auto text = td::FormatExactStandard(d, letter, prec, 0, c)) return *std::move(text);
            InvalidFormat(format);
            return plain();
    }
}

// Negates in unsigned arithmetic, because -v would overflow for the lowest int64; that value gives
// 9223372036854775808.
uint64_t Magnitude(int64_t v) { return v < 0 ? ~static_cast<uint64_t>(v) + 1 : static_cast<uint64_t>(v); }

// [blanks][sign]digits[blanks] into a sign and a magnitude; false on anything
// else or a magnitude beyond 64 bits.
bool ParseIntegerCore(std::string_view text, const CultureInfo& c, bool& negative, uint64_t& magnitude) {
    std::string_view s = TrimBlanks(text);
    negative = false;
    // One sign is taken, and it may be several bytes long. A blank after it is not a digit, so "-
    // 5" is refused, as are group separators.
    if (StartsWith(s, c.negativeSign)) {
        negative = true;
        s.remove_prefix(c.negativeSign.size());
    } else if (StartsWith(s, c.positiveSign)) {
        s.remove_prefix(c.positiveSign.size());
    }
    if (s.empty()) return false;
    uint64_t value = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        unsigned digit = static_cast<unsigned>(ch - '0');
        // Checked before multiplying, so the value never wraps. At 1844674407370955161 a next
        // digit 5 reaches exactly the 64-bit maximum and passes, while 6 is refused.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    magnitude = value;
    return true;
}

// Rewrites the culture's text into the plain form std::from_chars reads: digits, '.' and 'e', with
// no group separators and no sign. The sign is kept aside and applied at the end.
template <typename T>
bool ParseFloating(std::string_view text, T& result, const CultureInfo& c) {
    std::string_view s = TrimBlanks(text);
    if (s.empty()) return false;
    if (EqualsIgnoreCase(s, c.nanSymbol)) {
        result = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    // The whole symbol is compared while its sign is still there; the test after the sign is
    // removed also takes a sign followed by the positive symbol.
    if (EqualsIgnoreCase(s, c.negativeInfinitySymbol)) {
        result = -std::numeric_limits<T>::infinity();
        return true;
    }
    bool negative = false;
    if (StartsWith(s, c.negativeSign)) {
        negative = true;
        s.remove_prefix(c.negativeSign.size());
    } else if (StartsWith(s, c.positiveSign)) {
        s.remove_prefix(c.positiveSign.size());
    }
    if (EqualsIgnoreCase(s, c.positiveInfinitySymbol) || s == "\xE2\x88\x9E") {
        result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    // A sign in front of the NaN symbol is accepted and has no effect.
    if (EqualsIgnoreCase(s, c.nanSymbol)) {
        result = std::numeric_limits<T>::quiet_NaN();
        return true;
    }

    std::string norm;
    norm.reserve(s.size() + 2);
    std::size_t i = 0;
    int intDigits = 0, fracDigits = 0;
    int significantInt = 0;     // integer digits from the first non-zero one
    int leadingFracZeros = 0;   // fraction zeros before the first non-zero digit
    bool nonZeroSeen = false;
    while (i < s.size()) {
        char ch = s[i];
        if (ch >= '0' && ch <= '9') {
            norm += ch;
            ++intDigits;
            if (ch != '0') nonZeroSeen = true;
            if (nonZeroSeen) ++significantInt;
            ++i;
        } else if (intDigits > 0 && StartsWith(s.substr(i), c.groupSeparator) &&
                   !StartsWith(s.substr(i), c.decimalSeparator)) {
            i += c.groupSeparator.size();
        } else {
            break;
        }
    }
    // Digits may be missing on one side, so with '.' both ".5" and "5." are read; the count below
    // refuses a lone separator.
    if (StartsWith(s.substr(i), c.decimalSeparator)) {
        i += c.decimalSeparator.size();
        norm += '.';
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (s[i] != '0') nonZeroSeen = true;
            if (!nonZeroSeen) ++leadingFracZeros;
            norm += s[i];
            ++fracDigits;
            ++i;
        }
    }
    if (intDigits + fracDigits == 0) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        std::string_view rest = s.substr(i);
        if (StartsWith(rest, c.negativeSign)) {
            expNegative = true;
            i += c.negativeSign.size();
        } else if (StartsWith(rest, c.positiveSign)) {
            i += c.positiveSign.size();
        }
        std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Growth stops at 100000000 or above, so the exponent is at most 999999999 and fits a
            // 32-bit long; further digits are consumed without effect.
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        // An exponent mark needs at least one digit: "1e" and "1e+" are refused.
        if (i == start) return false;
        if (expNegative) exponent = -exponent;
        norm += 'e';
        norm += std::to_string(exponent);
    }
    // Leftover text refuses the whole input, including a group separator after the decimal one.
    if (i != s.size()) return false;

    T value{};
    auto r = std::from_chars(norm.data(), norm.data() + norm.size(), value, std::chars_format::general);
    if (r.ptr != norm.data() + norm.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Either beyond the type (refused) or too small to hold (zero).
        long magnitude = (significantInt > 0 ? significantInt : -leadingFracZeros) + exponent;
        // from_chars reports both cases with one error code, so the decimal position decides.
        // "1e400" gives 1 + 400 = 401 and is refused; "0.001e-400" gives -2 - 400 = -402 and
        // becomes zero.
        if (magnitude > 0) return false;
        value = 0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    // Negating last keeps the sign of zero, so "-0" reads as negative zero.
    result = negative ? -value : value;
    return true;
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text, not a copy, and is empty when the text holds only
// blanks.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string FloatToString(float v, const CultureInfo& c) { return ShortestText(v, kFloatRoundTripDigits, c); }
std::string DoubleToString(double v, const CultureInfo& c) { return ShortestText(v, kDoubleRoundTripDigits, c); }
std::string Int64ToString(int64_t v, const CultureInfo& c) {
    return (v < 0 ? c.negativeSign : std::string()) + std::to_string(Magnitude(v));
}
std::string UInt64ToString(uint64_t v) { return std::to_string(v); }
const char* BoolToString(bool v) { return v ? "True" : "False"; }

std::string FormatFloat(float v, std::string_view format, const CultureInfo& c) {
    return FormatFloating(v, format, kFloatRoundTripDigits, kFloatCustomDigits, c);
}
std::string FormatDouble(double v, std::string_view format, const CultureInfo& c) {
    return FormatFloating(v, format, kDoubleRoundTripDigits, kDoubleCustomDigits, c);
}
std::string FormatInt64(int64_t v, std::string_view format, const CultureInfo& c) {
    return FormatInteger(Magnitude(v), v < 0, format, c);
}
std::string FormatUInt64(uint64_t v, std::string_view format, const CultureInfo& c) {
    return FormatInteger(v, false, format, c);
}

bool TryParseInt32(std::string_view text, int32_t& result, const CultureInfo& c) {
    bool neg = false;
    uint64_t mag = 0;
    if (!ParseIntegerCore(text, c, neg, mag)) return false;
    if (neg) {
        // The negative side reaches one further, so 2147483648 is valid here; negating in 64 bits
        // keeps that step from overflowing.
        if (mag > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
        result = static_cast<int32_t>(-static_cast<int64_t>(mag));
    } else {
        if (mag > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        result = static_cast<int32_t>(mag);
    }
    return true;
}

bool TryParseInt64(std::string_view text, int64_t& result, const CultureInfo& c) {
    bool neg = false;
    uint64_t mag = 0;
    if (!ParseIntegerCore(text, c, neg, mag)) return false;
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (neg) {
        if (mag > kMax + 1) return false;
        // 2^63 does not fit a positive int64, so the lowest value is given directly instead of by
        // negation.
        result = mag == kMax + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(mag);
    } else {
        if (mag > kMax) return false;
        result = static_cast<int64_t>(mag);
    }
    return true;
}

bool TryParseUInt64(std::string_view text, uint64_t& result, const CultureInfo& c) {
    bool neg = false;
    uint64_t mag = 0;
    if (!ParseIntegerCore(text, c, neg, mag)) return false;
    // "-0" is accepted as 0, while "-1" is refused rather than wrapped.
    if (neg && mag != 0) return false;
    result = mag;
    return true;
}

bool TryParseFloat(std::string_view text, float& result, const CultureInfo& c) { return ParseFloating(text, result, c); }
bool TryParseDouble(std::string_view text, double& result, const CultureInfo& c) { return ParseFloating(text, result, c); }

// Takes only the two words BoolToString writes, in any case and with blanks around; "1" and "0"
// are refused.
bool TryParseBool(std::string_view text, bool& result) {
    std::string_view s = TrimBlanks(text);
    if (EqualsIgnoreCase(s, "True")) {
        result = true;
        return true;
    }
    if (EqualsIgnoreCase(s, "False")) {
        result = false;
        return true;
    }
    return false;
}

}  // namespace engine
