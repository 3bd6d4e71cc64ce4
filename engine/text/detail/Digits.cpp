/*
 * Turns numbers into text in two stages that meet in Digits. The first reads a float or double
 * through std::to_chars, or peels an integer by division, into a sign, trimmed digits and a point
 * position. The second lays those digits out in fixed, general, scientific or custom form with the
 * signs and separators of the CultureInfo. The fixed, general and scientific layouts don't round,
 * so digits must be shortened before they run. For a custom pattern, SplitSections cuts the
 * sections, Analyse measures one, Place rounds and pads the digits for it, and Emit writes them
 * between the literals.
 */
#include "engine/text/detail/Digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine::text_detail {
namespace {

// Reads to_chars output ("1.25e+03", "1250.5", "0.001") into digits.
Digits FromCharsText(std::string_view text, bool negative) {
    Digits d;
    d.negative = negative;
    int exp10 = 0;
    auto epos = text.find('e');
    std::string_view mant = text;
    if (epos != std::string_view::npos) {
        mant = text.substr(0, epos);
        std::string_view e = text.substr(epos + 1);
        // std::from_chars accepts a minus sign but no plus, so the plus of "e+03" has to go or
        // exp10 would stay 0.
        if (!e.empty() && e[0] == '+') e.remove_prefix(1);
        std::from_chars(e.data(), e.data() + e.size(), exp10);
    }
    auto dot = mant.find('.');
    std::string_view ip = dot == std::string_view::npos ? mant : mant.substr(0, dot);
    std::string_view fp = dot == std::string_view::npos ? std::string_view{} : mant.substr(dot + 1);
    d.digits.reserve(ip.size() + fp.size());
    d.digits.append(ip);
    d.digits.append(fp);
    // The point position is taken before any zeros are stripped: "1.25e+03" gives 1 + 3 = 4, that
    // is 0.125 x 10^4. Each leading zero removed below moves it down by one, so "0.001" goes from
    // 1 to -2.
    int scale = static_cast<int>(ip.size()) + exp10;
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    scale -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    d.scale = d.digits.empty() ? 0 : scale;
    return d;
}

// T stays float or double up to to_chars, because the shortest text differs: 0.1f gives the single
// digit 1, while the same value widened to double needs many more.
template <typename T>
Digits Shortest(T v) {
    bool neg = std::signbit(v);
    T a = std::fabs(v);
    if (a == 0) return Digits{neg, {}, 0};
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    return FromCharsText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), neg);
}

template <typename T>
Digits Significant(T v, int count) {
    bool neg = std::signbit(v);
    T a = std::fabs(v);
    if (a == 0) return Digits{neg, {}, 0};
    count = std::clamp(count, 1, 1000);
    std::string buf(static_cast<std::size_t>(count) + 16, '\0');
    // Scientific precision counts the digits after the point and one stands before it, hence count
    // - 1. to_chars rounds the exact binary value here; shortening an already rounded result with
    // RoundToDigits would round twice.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, count - 1);
    return FromCharsText(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())), neg);
}

template <typename T>
Digits Fixed(T v, int decimals) {
    bool neg = std::signbit(v);
    T a = std::fabs(v);
    if (a == 0) return Digits{neg, {}, 0};
    decimals = std::clamp(decimals, 0, 1000);
    // The integer part of a double can take 309 characters on top of the point and the decimals; a
    // buffer without that room would make to_chars fail for large values.
    std::string buf(static_cast<std::size_t>(decimals) + 330, '\0');
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, decimals);
    return FromCharsText(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())), neg);
}

// Pads the exponent to minDigits but never cuts it: with 2, an exponent of 5 gives "05" and 123
// gives "123". plusSign matters only from zero upwards; a negative exponent shows its sign either
// way.
void AppendExponent(std::string& out, int exponent, char expChar, bool plusSign, int minDigits, const CultureInfo& c) {
    out += expChar;
    if (exponent < 0)
        out += c.negativeSign;
    else if (plusSign)
        out += c.positiveSign;
    std::string e = std::to_string(exponent < 0 ? -static_cast<long>(exponent) : static_cast<long>(exponent));
    if (static_cast<int>(e.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - e.size(), '0');
    out += e;
}

}  // namespace

Digits ShortestDigits(double v) { return Shortest(v); }
Digits ShortestDigits(float v) { return Shortest(v); }
Digits SignificantDigits(double v, int count) { return Significant(v, count); }
Digits SignificantDigits(float v, int count) { return Significant(v, count); }
Digits FixedDigits(double v, int decimals) { return Fixed(v, decimals); }
Digits FixedDigits(float v, int decimals) { return Fixed(v, decimals); }

Digits IntegerDigits(uint64_t magnitude, bool negative) {
    return IntegerDigits128(magnitude, negative);
}

Digits IntegerDigits128(unsigned __int128 magnitude, bool negative) {
    Digits d;
    d.negative = negative;
    if (magnitude == 0) return d;
    // The largest 128-bit value has 39 digits.
    char buf[48];
    int n = 0;
    while (magnitude != 0) {
        buf[n++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    // The scale is the digit count before trailing zeros are dropped: 1200 becomes "12" with scale
    // 4, which is what keeps its size.
    d.scale = n;
    d.digits.assign(buf, static_cast<std::size_t>(n));
    std::reverse(d.digits.begin(), d.digits.end());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// keep counts from the first significant digit, not from the point, so p decimals means passing
// d.scale + p. Fewer than keep digits may remain, because trailing zeros are removed again.
void RoundToDigits(Digits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The cut lies before the first digit, so the first dropped place is a 0 and the value rounds
    // to zero: 0.004 at one decimal has scale -2 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    // Nines that overflow would become trailing zeros, so they are removed instead of rewritten.
    // 12997 kept to 4 digits becomes "13" at the same scale; 0.9996 kept to 3 loses all its digits
    // and becomes "1" with the scale raised from 0 to 1. With keep 0, 0.5 becomes 1 the same way.
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits = "1";
            d.scale += 1;
        } else {
            d.digits.back() = static_cast<char>(d.digits.back() + 1);
        }
    } else {
        while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
        if (d.digits.empty()) d.scale = 0;
    }
}

// maxDigits only chooses the layout; every digit in d is written. 1200000 (digits "12", scale 7)
// with maxDigits 5 gives 1.2E+06, while 0.00012 (scale -3) stays plain.
std::string FormatGeneral(const Digits& d, int maxDigits, char expChar, const CultureInfo& c) {
    std::string out;
    if (d.negative) out += c.negativeSign;
    int digPos = d.IsZero() ? 0 : d.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t i = 0;
    const std::size_t n = d.digits.size();
    if (digPos > 0) {
        do {
            out += i < n ? d.digits[i++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (i < n || digPos < 0) {
        out += c.decimalSeparator;
        while (digPos < 0) {
            out += '0';
            ++digPos;
        }
        while (i < n) out += d.digits[i++];
    }
    if (scientific) AppendExponent(out, d.scale - 1, expChar, true, 2, c);
    return out;
}

// Digits past the requested decimals are cut off, not rounded, so d has to be rounded to that
// place beforehand.
std::string FormatFixed(const Digits& d, int decimals, bool grouped, const CultureInfo& c) {
    std::string out;
    if (d.negative) out += c.negativeSign;
    const int n = static_cast<int>(d.digits.size());
    const int digPos = d.IsZero() ? 0 : d.scale;
    if (digPos > 0) {
        for (int k = 0; k < digPos; ++k) {
            out += k < n ? d.digits[static_cast<std::size_t>(k)] : '0';
            // Groups of three are measured from the point by counting the integer digits still to
            // come: in 1234567 a separator follows the 1 and the 4.
            int remaining = digPos - 1 - k;
            if (grouped && remaining > 0 && remaining % 3 == 0) out += c.groupSeparator;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += c.decimalSeparator;
        for (int j = 0; j < decimals; ++j) {
            // idx is negative for the zeros between the point and the first digit: 0.001 has
            // digPos -2, so j = 0 and 1 write 0 and j = 2 writes the 1.
            int idx = digPos + j;
            out += (idx >= 0 && idx < n) ? d.digits[static_cast<std::size_t>(idx)] : '0';
        }
    }
    return out;
}

std::string FormatScientific(const Digits& d, int decimals, char expChar, int minExpDigits, const CultureInfo& c) {
    std::string out;
    if (d.negative) out += c.negativeSign;
    const std::size_t n = d.digits.size();
    out += n > 0 ? d.digits[0] : '0';
    if (decimals > 0) {
        out += c.decimalSeparator;
        for (int j = 1; j <= decimals; ++j) out += static_cast<std::size_t>(j) < n ? d.digits[static_cast<std::size_t>(j)] : '0';
    }
    // The scale puts the point before the first digit but this text puts it after, hence scale -
    // 1: 1250 has scale 4 and exponent 3.
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, expChar, true, minExpDigits, c);
    return out;
}

namespace {

// What Analyse learns from one pattern section. Place and Emit depend on it, so it has to come
// from the very section that Emit is given.
struct Layout {
    int intPlaces = 0;
    int firstZero = -1;  // index among the integer places of the first '0'
    bool hasPoint = false;
    int fracPlaces = 0;
    int fracZeros = 0;  // fraction places up to and including the last '0'
    bool grouping = false;
    int scaleShift = 0;  // powers of ten: +2 per '%', +3 per per-mille, -3 per scaling comma
    bool scientific = false;
    bool expPlus = false;
    int expDigits = 0;
};

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// At least one 0 must follow the E and its optional sign, so the E in "0 Euro" stays a literal.
// "E-00" and "E00" both leave plus false. end and zeros are set only on success.
bool IsExponentAt(std::string_view s, std::size_t i, std::size_t& end, bool& plus, int& zeros) {
    if (i >= s.size() || (s[i] != 'E' && s[i] != 'e')) return false;
    std::size_t j = i + 1;
    plus = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        plus = s[j] == '+';
        ++j;
    }
    std::size_t k = j;
    while (k < s.size() && s[k] == '0') ++k;
    if (k == j) return false;
    zeros = static_cast<int>(k - j);
    end = k;
    return true;
}

// s[i] must be the opening quote. A backslash hides the next character, so an escaped quote
// doesn't close the text. Without a closing quote the result is s.size(), which is no valid index.
std::size_t SkipQuoted(std::string_view s, std::size_t i) {
    char q = s[i];
    std::size_t j = i + 1;
    while (j < s.size() && s[j] != q) {
        if (s[j] == '\\' && j + 1 < s.size()) ++j;
        ++j;
    }
    return j;  // at the closing quote (or the end)
}

// What a comma means depends on what follows, so commas wait in pendingCommas. Another integer
// place after them turns on grouping; the point, the exponent or the end makes each one divide by
// 1000. "#,##0," does both, so 1234567 is scaled to 1234.567 and shown as 1235 with one group
// separator.
Layout Analyse(std::string_view s) {
    Layout l;
    int pendingCommas = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        if (ch == '\'' || ch == '"') {
            i = SkipQuoted(s, i);
            continue;
        }
        if (ch == '\\') {
            ++i;
            continue;
        }
        std::size_t end = 0;
        bool plus = false;
        int zeros = 0;
        if (!l.scientific && IsExponentAt(s, i, end, plus, zeros)) {
            if (!l.hasPoint) l.scaleShift -= 3 * pendingCommas;
            pendingCommas = 0;
            l.scientific = true;
            l.expPlus = plus;
            l.expDigits = zeros;
            i = end - 1;
            continue;
        }
        if (ch == '0' || ch == '#') {
            if (l.scientific) continue;
            if (!l.hasPoint) {
                if (pendingCommas > 0 && l.intPlaces > 0) l.grouping = true;
                pendingCommas = 0;
                if (ch == '0' && l.firstZero < 0) l.firstZero = l.intPlaces;
                ++l.intPlaces;
            } else {
                ++l.fracPlaces;
                if (ch == '0') l.fracZeros = l.fracPlaces;
            }
        } else if (ch == '.') {
            if (!l.hasPoint && !l.scientific) {
                l.hasPoint = true;
                l.scaleShift -= 3 * pendingCommas;
                pendingCommas = 0;
            }
        } else if (ch == ',') {
            if (!l.hasPoint && l.intPlaces > 0) ++pendingCommas;
        } else if (ch == '%') {
            l.scaleShift += 2;
        } else if (s.substr(i, kPerMille.size()) == kPerMille) {
            l.scaleShift += 3;
            i += kPerMille.size() - 1;
        }
    }
    if (!l.hasPoint && !l.scientific) l.scaleShift -= 3 * pendingCommas;
    return l;
}

// The views point into pattern, which has to outlive them. The result holds one to three sections;
// any further ';' stays in the third as text.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (ch == '\'' || ch == '"') {
            i = SkipQuoted(pattern, i);
        } else if (ch == '\\') {
            ++i;
        } else if (ch == ';' && out.size() < 2) {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.substr(start));
    return out;
}

struct Placed {
    std::string intDigits;
    std::string fracDigits;
    int exponent = 0;
    bool zero = true;
};

Placed Place(Digits d, const Layout& l) {
    Placed p;
    if (!d.IsZero()) d.scale += l.scaleShift;
    if (l.scientific) {
        RoundToDigits(d, std::max(1, l.intPlaces + l.fracPlaces));
        if (!d.IsZero()) {
            // The exponent is read after rounding, since a carry may have raised the scale. In
            // "0.00E+0", 1250 has scale 4 and one integer place, so the exponent is 3 and the
            // digits split into 1 and 25.
            p.exponent = d.scale - l.intPlaces;
            d.scale = l.intPlaces;
        }
    } else {
        RoundToDigits(d, d.scale + l.fracPlaces);
    }
    p.zero = d.IsZero();
    const int n = static_cast<int>(d.digits.size());
    const int scale = d.IsZero() ? 0 : d.scale;
    for (int k = 0; k < scale; ++k) p.intDigits += k < n ? d.digits[static_cast<std::size_t>(k)] : '0';
    // From the first '0' on, each integer place must show a digit: "#,##0" has 4 places with its
    // first '0' at index 3, so at least 1 digit; "0#" needs 2.
    int minInt = l.firstZero >= 0 ? l.intPlaces - l.firstZero : 0;
    if (static_cast<int>(p.intDigits.size()) < minInt)
        p.intDigits.insert(0, static_cast<std::size_t>(minInt) - p.intDigits.size(), '0');
    for (int j = 0; j < l.fracPlaces; ++j) {
        int idx = scale + j;
        p.fracDigits += (idx >= 0 && idx < n) ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
    while (static_cast<int>(p.fracDigits.size()) > l.fracZeros && p.fracDigits.back() == '0') p.fracDigits.pop_back();
    return p;
}

// Has to walk the section by the same quote, escape and exponent rules as Analyse, or the place
// counters k and j fall out of step with the layout. The sign goes before any leading literal.
std::string Emit(std::string_view s, const Layout& l, const Placed& p, bool sign, const CultureInfo& c) {
    std::string out;
    if (sign) out += c.negativeSign;
    const int L = static_cast<int>(p.intDigits.size());
    const int P = l.intPlaces;
    auto emitInt = [&](int idx) {
        out += p.intDigits[static_cast<std::size_t>(idx)];
        int remaining = L - 1 - idx;
        if (l.grouping && remaining > 0 && remaining % 3 == 0) out += c.groupSeparator;
    };
    int k = 0, j = 0;
    bool pointSeen = false;
    bool expDone = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        if (ch == '\'' || ch == '"') {
            std::size_t close = SkipQuoted(s, i);
            for (std::size_t q = i + 1; q < close && q < s.size(); ++q) {
                if (s[q] == '\\' && q + 1 < close) ++q;
                out += s[q];
            }
            i = close;
            continue;
        }
        if (ch == '\\') {
            if (i + 1 < s.size()) out += s[++i];
            continue;
        }
        std::size_t end = 0;
        bool plus = false;
        int zeros = 0;
        if (!expDone && l.scientific && IsExponentAt(s, i, end, plus, zeros)) {
            AppendExponent(out, p.exponent, ch, plus, zeros, c);
            expDone = true;
            i = end - 1;
            continue;
        }
        if ((ch == '0' || ch == '#') && !expDone) {
            if (!pointSeen) {
                // Surplus digits go out ahead of the first placeholder's own digit: 123 in "0"
                // writes 1 and 2 here and 3 below. With fewer digits than places idx is negative
                // and the placeholder writes nothing, so 5 in "###" appears at the third one.
                if (k == 0 && L > P)
                    for (int idx = 0; idx < L - P; ++idx) emitInt(idx);
                int idx = L - P + k;
                if (idx >= 0) emitInt(idx);
                ++k;
            } else {
                if (j < static_cast<int>(p.fracDigits.size())) out += p.fracDigits[static_cast<std::size_t>(j)];
                ++j;
            }
            continue;
        }
        if (ch == '.' && !pointSeen && !expDone) {
            pointSeen = true;
            // With no integer placeholder, as in ".00", the point is the last chance to write the
            // integer digits: 12.5 gives 12 here, then the fraction.
            if (P == 0)
                for (int idx = 0; idx < L; ++idx) emitInt(idx);
            if (!p.fracDigits.empty()) out += c.decimalSeparator;
            continue;
        }
        if (ch == ',') continue;
        if (ch == '%') {
            out += c.percentSymbol;
            continue;
        }
        out += ch;
    }
    return out;
}

}  // namespace

// A section for negatives carries its own marks, so the sign is added only with the first section:
// -5 in "0;(0)" gives (5).
std::string FormatCustom(Digits d, std::string_view pattern, const CultureInfo& c) {
    auto sections = SplitSections(pattern);
    const bool negative = d.negative && !d.IsZero();
    std::size_t index = 0;
    if (negative && sections.size() >= 2 && !sections[1].empty()) index = 1;
    Layout l = Analyse(sections[index]);
    Placed p = Place(d, l);
    // Zero is judged after scaling and rounding, so 0.001 in "0.00;-0.00;none" ends up here and
    // gives "none". Layout and digits are both redone to match the new section.
    if (p.zero && sections.size() >= 3 && !sections[2].empty()) {
        index = 2;
        l = Analyse(sections[2]);
        p = Place(Digits{}, l);
    }
    bool sign = negative && index == 0 && !p.zero;
    return Emit(sections[index], l, p, sign, c);
}

std::optional<std::string> FormatExactStandard(Digits d, char letter, int precision, int plainDecimals,
                                               const CultureInfo& c) {
    const bool lower = letter >= 'a' && letter <= 'z';
    switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
        case 'G':
            if (precision <= 0) return FormatFixed(d, plainDecimals, false, c);
            RoundToDigits(d, precision);
            return FormatGeneral(d, precision, lower ? 'e' : 'E', c);
        case 'F':
        case 'N': {
            int p = precision < 0 ? c.numberDecimalDigits : precision;
            RoundToDigits(d, d.scale + p);
            if (d.IsZero()) d.negative = false;  // -0.001 with "F2" is "0.00", never "-0.00"
            return FormatFixed(d, p, letter == 'N' || letter == 'n', c);
        }
        case 'E': {
            int p = precision < 0 ? 6 : precision;
            // The digit before the point counts too, hence p + 1.
            RoundToDigits(d, p + 1);
            return FormatScientific(d, p, letter, 3, c);
        }
        case 'P': {
            int p = precision < 0 ? 2 : precision;
            // Multiplies by 100, and must come before the rounding so that p counts decimals of
            // the percentage: 0.12345 at 2 decimals gets scale 2, keeps 4 digits and becomes
            // 12.35.
            if (!d.IsZero()) d.scale += 2;
            RoundToDigits(d, d.scale + p);
            return FormatFixed(d, p, true, c) + " " + c.percentSymbol;
        }
        default: return std::nullopt;
    }
}

// letter and precision are written only on success. The length limit leaves at most nine digits,
// so prec can't overflow an int; values above kMaxFormatPrecision still pass through.
bool ParseStandardFormat(std::string_view format, char& letter, int& precision) {
    if (format.empty()) return false;
    char ch = format[0];
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return false;
    if (format.size() > 10) return false;
    int prec = -1;
    if (format.size() > 1) {
        prec = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return false;
            prec = prec * 10 + (format[i] - '0');
        }
    }
    letter = ch;
    precision = prec;
    return true;
}

}  // namespace engine::text_detail
