/*
 * Decimal arithmetic, rounding, conversion and text on a signed mantissa below 2^96 and a decimal
 * scale of 0 to 28, the value being mantissa / 10^scale. Binary operators work on magnitudes, with
 * addition and remainder first bringing both operands to the larger scale in 256-bit integers and
 * the sign being settled separately. Their raw results pass through Reduce, which rounds them back
 * into range, and then Make, which builds the object. Operators that overflow log an error and
 * saturate, while conversions from float and double log and give a default Decimal. Parsing shares
 * Reduce but reports failure by returning false.
 */
#include "engine/text/Decimal.h"

#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"
#include "engine/text/detail/Digits.h"

namespace engine {
namespace td = text_detail;
namespace {

constexpr const char* LOG_TAG = "[Decimal] ";
using u128 = unsigned __int128;
constexpr u128 kLimit = static_cast<u128>(1) << 96;  // mantissas stay below this
constexpr int kMaxScale = 28;

// Unsigned 256-bit integer, enough for a product of two mantissas or a
// mantissa scaled by 10^28.
struct Wide {
    // Limbs are little-endian: w[0] holds the lowest 64 bits.
    uint64_t w[4] = {0, 0, 0, 0};

    static Wide From(u128 v) {
        Wide r;
        r.w[0] = static_cast<uint64_t>(v);
        r.w[1] = static_cast<uint64_t>(v >> 64);
        return r;
    }
    // Schoolbook multiplication on 64-bit limbs. The running term cannot overflow, because
    // (2^64-1)^2 plus two values of at most 2^64-1 is exactly 2^128-1.
    static Wide Mul(u128 a, u128 b) {
        uint64_t x[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
        uint64_t y[2] = {static_cast<uint64_t>(b), static_cast<uint64_t>(b >> 64)};
        Wide r;
        for (int i = 0; i < 2; ++i) {
            u128 carry = 0;
            for (int j = 0; j < 2; ++j) {
                u128 cur = static_cast<u128>(x[i]) * y[j] + r.w[i + j] + carry;
                r.w[i + j] = static_cast<uint64_t>(cur);
                carry = cur >> 64;
            }
            int k = i + 2;
            while (carry && k < 4) {
                u128 cur = static_cast<u128>(r.w[k]) + carry;
                r.w[k] = static_cast<uint64_t>(cur);
                carry = cur >> 64;
                ++k;
            }
        }
        return r;
    }
    // A carry out of the top limb is dropped, so callers must bound the value. A 96-bit mantissa
    // times 10^28 needs about 190 bits, which leaves ample room.
    void MulSmall(uint32_t m) {
        u128 carry = 0;
        for (auto& limb : w) {
            u128 cur = static_cast<u128>(limb) * m + carry;
            limb = static_cast<uint64_t>(cur);
            carry = cur >> 64;
        }
    }
    // Divides in place from the top limb down and returns the remainder. With d = 10 that
    // remainder is the decimal digit just removed, which the rounding code relies on.
    uint32_t DivSmall(uint32_t d) {
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            u128 cur = (rem << 64) | w[i];
            w[i] = static_cast<uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint32_t>(rem);
    }
    void AddOne() {
        for (auto& limb : w)
            if (++limb != 0) break;
    }
    static Wide Add(const Wide& a, const Wide& b) {
        Wide r;
        u128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            u128 cur = static_cast<u128>(a.w[i]) + b.w[i] + carry;
            r.w[i] = static_cast<uint64_t>(cur);
            carry = cur >> 64;
        }
        return r;
    }
    static Wide Sub(const Wide& a, const Wide& b) {  // a >= b
        Wide r;
        uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            uint64_t bi = b.w[i] + borrow;
            // When b's limb is all ones and a borrow comes in, bi wraps to 0. The first test
            // catches that wrap, so the borrow still moves on to the next limb.
            uint64_t nb = (bi < borrow) || (a.w[i] < bi) ? 1 : 0;
            r.w[i] = a.w[i] - bi;
            borrow = nb;
        }
        return r;
    }
    static int Cmp(const Wide& a, const Wide& b) {
        for (int i = 3; i >= 0; --i)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
    bool Fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    bool IsOdd() const { return (w[0] & 1) != 0; }
    u128 Low() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }
};

// Adding one before negating keeps the most negative __int128 from overflowing, since its
// magnitude has no positive signed counterpart.
u128 Abs128(__int128 v) { return v < 0 ? static_cast<u128>(-(v + 1)) + 1 : static_cast<u128>(v); }

Wide ScaledUp(u128 m, int by) {
    Wide r = Wide::From(m);
    for (int i = 0; i < by; ++i) r.MulSmall(10);
    return r;
}

// Brings a magnitude into 96 bits and scale <= 28, rounding half to even.
// False when it cannot fit even at scale 0.
bool Reduce(Wide mag, int scale, bool negative, bool stickyIn, __int128& mantissa, int& scaleOut) {
    // last is the digit dropped most recently and sticky tells whether a nonzero digit was dropped
    // before it; together they separate an exact half from slightly more. At scale 30, magnitude
    // 250 loses 0 then 5, an exact tie, and stays at the even 2; 251 loses 1 then 5, so sticky is
    // set and it becomes 3.
    uint32_t last = 0;
    bool sticky = stickyIn;
    bool removed = false;
    while (scale > kMaxScale || !mag.Fits96()) {
        // No decimals are left to give up, so the integer part itself is too large.
        if (scale <= 0) return false;
        if (removed && last != 0) sticky = true;
        last = mag.DivSmall(10);
        removed = true;
        --scale;
    }
    if (removed && (last > 5 || (last == 5 && (sticky || mag.IsOdd())))) {
        mag.AddOne();
        // Rounding up can only leave 96 bits by reaching 2^96 exactly,
        // 79228162514264337593543950336. One more digit is then dropped; it is 6, so the shortened
        // value is rounded up to end in 5034.
        if (!mag.Fits96()) {
            if (scale <= 0) return false;
            uint32_t r = mag.DivSmall(10);
            --scale;
            if (r >= 5) mag.AddOne();
        }
    }
    u128 m = mag.Low();
    mantissa = negative ? -static_cast<__int128>(m) : static_cast<__int128>(m);
    scaleOut = scale;
    return true;
}

Decimal Overflow(bool negative) {
    Log::Error(std::string(LOG_TAG) + "Value beyond the range of Decimal");
    return negative ? Decimal::MinValue() : Decimal::MaxValue();
}

// The outcome of TryCreate is ignored, so callers must pass a mantissa and scale already in range;
// otherwise they silently get a default Decimal.
Decimal Make(__int128 m, int scale) {
    Decimal d;
    Decimal::TryCreate(m, scale, d);
    return d;
}

td::Digits DigitsOf(const Decimal& d) {
    td::Digits digits = td::IntegerDigits128(Abs128(d.Mantissa()), d.IsNegative());
    // In Digits, scale counts the digits before the decimal point. For 12.3, mantissa 123 with
    // scale 1, it goes from 3 to 2.
    if (!digits.IsZero()) digits.scale -= d.Scale();
    return digits;
}

Decimal FromDigits(td::Digits d, const char* what) {
    if (d.IsZero()) return Decimal();
    // Keep at most 28 decimals.
    int decimals = static_cast<int>(d.digits.size()) - d.scale;
    if (decimals > kMaxScale) {
        // The second argument is a count of significant digits: those before the point plus 28. A
        // tiny value can round away to zero here, hence the second zero check.
        td::RoundToDigits(d, d.scale + kMaxScale);
        if (d.IsZero()) return Decimal();
        decimals = static_cast<int>(d.digits.size()) - d.scale;
    }
    // The largest Decimal has 29 integer digits, so more can never fit. Stopping here also limits
    // the zero padding below, which could otherwise overflow m.
    if (d.scale > 29) {
        Log::Error(std::string(LOG_TAG) + what + " beyond the range of Decimal");
        return Decimal();
    }
    u128 m = 0;
    for (char ch : d.digits) m = m * 10 + static_cast<u128>(ch - '0');
    int scale = decimals;
    // Negative decimals mean integer zeros missing from the digit string. 1e28 arrives as the
    // digit 1 with d.scale 29, so decimals is -28 and 28 zeros are appended.
    while (scale < 0) {
        m *= 10;
        ++scale;
    }
    if (m >= kLimit) {
        Log::Error(std::string(LOG_TAG) + what + " beyond the range of Decimal");
        return Decimal();
    }
    return Make(d.negative ? -static_cast<__int128>(m) : static_cast<__int128>(m), scale);
}

}  // namespace

// On failure result is left untouched and nothing is logged.
bool Decimal::TryCreate(__int128 mantissa, int scale, Decimal& result) {
    if (scale < 0 || scale > kMaxScale || Abs128(mantissa) >= kLimit) return false;
    result.mantissa_ = mantissa;
    result.scale_ = static_cast<uint8_t>(scale);
    return true;
}

Decimal Decimal::MaxValue() { return Make(static_cast<__int128>(kLimit - 1), 0); }
Decimal Decimal::MinValue() { return Make(-static_cast<__int128>(kLimit - 1), 0); }

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) {
        Log::Error(std::string(LOG_TAG) + "Cannot convert a non-finite double to Decimal");
        return Decimal();
    }
    // Fifteen significant digits drop binary noise: 0.1 + 0.2, stored as 0.30000000000000004,
    // becomes 0.3. Digits beyond the fifteenth are lost.
    return FromDigits(td::SignificantDigits(value, 15), "Double");
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) {
        Log::Error(std::string(LOG_TAG) + "Cannot convert a non-finite float to Decimal");
        return Decimal();
    }
    return FromDigits(td::SignificantDigits(value, 7), "Float");
}

double Decimal::ToDouble() const {
    // Writes the value as integer text with an exponent, such as 123e-1, so that one from_chars
    // call does all the rounding. Converting the mantissa and then dividing by a power of ten
    // could round twice.
    std::string text = (mantissa_ < 0 ? "-" : "") + td::FormatFixed(td::IntegerDigits128(Abs128(mantissa_), false), 0, false, CultureInfo::Invariant()) +
                       "e-" + std::to_string(scale_);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

int64_t Decimal::ToInt64() const {
    __int128 m = mantissa_;
    // Integer division drops the fraction toward zero, so -2.7 gives -2. The range is checked
    // afterwards, and values outside it saturate.
    for (int i = 0; i < scale_; ++i) m /= 10;
    if (m > INT64_MAX || m < INT64_MIN) {
        Log::Error(std::string(LOG_TAG) + "Value beyond the range of Int64");
        return m > 0 ? INT64_MAX : INT64_MIN;
    }
    return static_cast<int64_t>(m);
}

int Decimal::Compare(Decimal a, Decimal b) {
    if (a.IsNegative() != b.IsNegative()) {
        if (a.IsZero() && b.IsZero()) return 0;
        return a.IsNegative() ? -1 : 1;
    }
    // Equal values with different scales must compare equal: 1.5 and 1.50 both become 150 at scale
    // 2. For two negatives the larger magnitude is the smaller value, so the result flips.
    int s = std::max(a.scale_, b.scale_);
    int c = Wide::Cmp(ScaledUp(Abs128(a.mantissa_), s - a.scale_), ScaledUp(Abs128(b.mantissa_), s - b.scale_));
    return a.IsNegative() ? -c : c;
}

Decimal operator+(Decimal a, Decimal b) {
    int s = std::max(a.scale_, b.scale_);
    Wide x = ScaledUp(Abs128(a.mantissa_), s - a.scale_);
    Wide y = ScaledUp(Abs128(b.mantissa_), s - b.scale_);
    bool negative;
    Wide r;
    // Like signs add magnitudes; unlike signs subtract the smaller from the larger, as Sub
    // requires, and take the larger one's sign. For 1.5 + -2.25 the magnitudes are 150 and 225,
    // giving 75 at scale 2, or -0.75.
    if (a.IsNegative() == b.IsNegative()) {
        r = Wide::Add(x, y);
        negative = a.IsNegative();
    } else if (Wide::Cmp(x, y) >= 0) {
        r = Wide::Sub(x, y);
        negative = a.IsNegative();
    } else {
        r = Wide::Sub(y, x);
        negative = b.IsNegative();
    }
    __int128 m = 0;
    int scale = 0;
    if (!Reduce(r, s, negative, false, m, scale)) return Overflow(negative);
    return Make(m, scale);
}

Decimal operator-(Decimal a, Decimal b) { return a + (-b); }

Decimal operator*(Decimal a, Decimal b) {
    bool negative = a.IsNegative() != b.IsNegative();
    Wide r = Wide::Mul(Abs128(a.mantissa_), Abs128(b.mantissa_));
    __int128 m = 0;
    int scale = 0;
    // Scales add up, to 56 at most, and Reduce trims the excess: 1.5 * 2.25 is 15 * 225 = 3375 at
    // scale 3.
    if (!Reduce(r, a.scale_ + b.scale_, negative, false, m, scale)) return Overflow(negative);
    return Make(m, scale);
}

Decimal operator/(Decimal a, Decimal b) {
    if (b.IsZero()) {
        Log::Error(std::string(LOG_TAG) + "Division by zero");
        return Decimal();
    }
    const bool negative = a.IsNegative() != b.IsNegative();
    const u128 n = Abs128(a.mantissa_);
    const u128 d = Abs128(b.mantissa_);
    u128 q = n / d;
    u128 r = n % d;
    // The scale starts negative when b has more decimals, and the loop must then bring it to 0
    // even with no remainder. For 5 / 0.25, 5 / 25 starts at scale -2 with quotient 0 and goes to
    // 2, then 20 at scale 0.
    int scale = static_cast<int>(a.scale_) - static_cast<int>(b.scale_);
    // More digits while they fit; quotient and remainder stay below 2^100.
    while ((r != 0 || scale < 0) && scale < kMaxScale && q * 10 + 9 < kLimit) {
        r *= 10;
        q = q * 10 + r / d;
        r %= d;
        ++scale;
    }
    if (scale < 0) return Overflow(negative);  // the integer quotient does not fit
    Wide mag = Wide::From(q);
    if (r != 0) {
        // Compares the remainder with half the divisor and rounds half to even. 2 / 3 stops after
        // 28 sixes with remainder 2; twice that exceeds 3, so the last digit becomes 7. Reduce
        // then drops a digit only if this increment reached 2^96.
        u128 twice = r * 2;
        if (twice > d || (twice == d && (q & 1))) mag.AddOne();
    }
    __int128 m = 0;
    int outScale = 0;
    if (!Reduce(mag, scale, negative, false, m, outScale)) return Overflow(negative);
    return Make(m, outScale);
}

Decimal operator%(Decimal a, Decimal b) {
    if (b.IsZero()) {
        Log::Error(std::string(LOG_TAG) + "Division by zero");
        return Decimal();
    }
    // a - b * trunc(a / b), computed at the common scale so it is exact.
    int s = std::max(a.scale_, b.scale_);
    Wide x = ScaledUp(Abs128(a.mantissa_), s - a.scale_);
    Wide y = ScaledUp(Abs128(b.mantissa_), s - b.scale_);
    // Both fit in 192 bits; reduce by repeated subtraction of shifted multiples (long division).
    Wide rem = x;
    if (Wide::Cmp(rem, y) >= 0) {
        // Binary long division that keeps only the remainder. For 7.5 % 2 the operands are 75 and
        // 20; 20 doubles once to 40, then 75 - 40 = 35 and 35 - 20 = 15, giving 1.5. The limit on
        // w[3] keeps the doubling within 256 bits.
        Wide shifted = y;
        int shifts = 0;
        while (shifted.w[3] < (1ULL << 62) && Wide::Cmp(Wide::Add(shifted, shifted), rem) <= 0) {
            shifted = Wide::Add(shifted, shifted);
            ++shifts;
        }
        for (; shifts >= 0; --shifts) {
            if (Wide::Cmp(rem, shifted) >= 0) rem = Wide::Sub(rem, shifted);
            // halve
            for (int i = 0; i < 4; ++i) shifted.w[i] = (shifted.w[i] >> 1) | (i < 3 ? (shifted.w[i + 1] << 63) : 0);
        }
    }
    __int128 m = 0;
    int scale = 0;
    // The remainder takes the sign of a. It is at most x and below y when y was subtracted, and
    // one of the two is an unscaled 96-bit mantissa, so Reduce has nothing to round.
    if (!Reduce(rem, s, a.IsNegative(), false, m, scale)) return Overflow(a.IsNegative());
    return Make(m, scale);
}

Decimal Decimal::Round(Decimal value, int decimals) {
    if (decimals < 0 || decimals > kMaxScale) {
        Log::Error(std::string(LOG_TAG) + "Round: decimals must be 0 to 28");
        return value;
    }
    // A value with fewer decimals is returned as it is, without zeros being added.
    if (value.scale_ <= decimals) return value;
    Wide mag = Wide::From(Abs128(value.mantissa_));
    int scale = value.scale_;
    uint32_t last = 0;
    bool sticky = false, removed = false;
    while (scale > decimals) {
        if (removed && last != 0) sticky = true;
        last = mag.DivSmall(10);
        removed = true;
        --scale;
    }
    // Half to even: 2.345 at two decimals gives 2.34, and 2.355 gives 2.36. At least one digit was
    // removed, so the increment cannot leave 96 bits.
    if (last > 5 || (last == 5 && (sticky || mag.IsOdd()))) mag.AddOne();
    u128 m = mag.Low();
    return Make(value.IsNegative() ? -static_cast<__int128>(m) : static_cast<__int128>(m), scale);
}

Decimal Decimal::RoundAwayFromZero(Decimal value, int decimals) {
    if (decimals < 0 || decimals > kMaxScale) {
        Log::Error(std::string(LOG_TAG) + "Round: decimals must be 0 to 28");
        return value;
    }
    if (value.scale_ <= decimals) return value;
    u128 m = Abs128(value.mantissa_);
    uint32_t last = 0;
    for (int s = value.scale_; s > decimals; --s) {
        last = static_cast<uint32_t>(m % 10);
        m /= 10;
    }
    // Only the first dropped digit matters, because ties go up in magnitude: 2.345 gives 2.35 and
    // -2.345 gives -2.35.
    if (last >= 5) ++m;
    return Make(value.IsNegative() ? -static_cast<__int128>(m) : static_cast<__int128>(m), decimals);
}

Decimal Decimal::Truncate(Decimal value) {
    __int128 m = value.mantissa_;
    for (int i = 0; i < value.scale_; ++i) m /= 10;
    return Make(m, 0);
}

Decimal Decimal::Floor(Decimal value) {
    Decimal t = Truncate(value);
    // Truncation already rounds negatives up, so a lost fraction needs one step down: -2.7 goes to
    // -2, then -3. The comparison is by value, so -2.0 stays -2. Ceiling mirrors this for
    // positives.
    if (value.IsNegative() && t != value) t = t - Decimal(1);
    return t;
}

Decimal Decimal::Ceiling(Decimal value) {
    Decimal t = Truncate(value);
    if (!value.IsNegative() && t != value) t = t + Decimal(1);
    return t;
}

Decimal Decimal::Normalized() const {
    __int128 m = mantissa_;
    int s = scale_;
    // Strips fractional zeros only: 1.500 becomes 15 at scale 1, while 100 at scale 0 keeps its
    // zeros. Zero ends at scale 0.
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Make(m, s);
}

std::string Decimal::ToString(const CultureInfo& c) const { return td::FormatFixed(DigitsOf(*this), scale_, false, c); }

std::string Decimal::ToString(std::string_view format, const CultureInfo& c) const {
    if (format.empty()) return ToString(c);
    td::Digits d = DigitsOf(*this);
    char letter = 0;
    int prec = -1;
    // A format that is not in standard form is taken as a custom pattern. A standard one that
    // cannot be honoured logs an error and falls back to the default text.
    if (!td::ParseStandardFormat(format, letter, prec)) return td::FormatCustom(d, format, c);
    if (prec <= td::kMaxFormatPrecision)
        if (auto text = td::FormatExactStandard(d, letter, prec, scale_, c)) return *std::move(text);
    Log::Error(std::string(LOG_TAG) + "Invalid number format \"" + std::string(format) + "\"");
    return ToString(c);
}

bool Decimal::TryParse(std::string_view text, Decimal& result, const CultureInfo& c) {
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    // An empty separator or sign never matches. Without that test an empty group separator would
    // match without advancing i, and the loop below would not end.
    auto starts = [](std::string_view v, const std::string& p) { return !p.empty() && v.substr(0, p.size()) == p; };
    if (starts(s, c.negativeSign)) {
        negative = true;
        s.remove_prefix(c.negativeSign.size());
    } else if (starts(s, c.positiveSign)) {
        s.remove_prefix(c.positiveSign.size());
    }
    constexpr int kMaxDigits = 60;  // beyond this only a sticky bit matters for rounding
    Wide mag;
    int kept = 0, intDigits = 0, fracKept = 0;
    bool sticky = false, any = false;
    std::size_t i = 0;
    while (i < s.size()) {
        char ch = s[i];
        if (ch >= '0' && ch <= '9') {
            any = true;
            // Leading zeros do not count as kept digits, so any number of them is accepted. Reduce
            // rejects the shorter integers that pass this limit but are still out of range.
            if (kept > 0 || ch != '0') {
                if (kept >= 31) return false;  // integer part beyond the range
                mag.MulSmall(10);
                mag = Wide::Add(mag, Wide::From(static_cast<u128>(ch - '0')));
                ++kept;
            }
            ++intDigits;
            ++i;
        } else if (intDigits > 0 && starts(s.substr(i), c.groupSeparator) && !starts(s.substr(i), c.decimalSeparator)) {
            i += c.groupSeparator.size();
        } else {
            break;
        }
    }
    if (starts(s.substr(i), c.decimalSeparator)) {
        i += c.decimalSeparator.size();
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            any = true;
            // The bound on kept holds mag to 60 digits, about 200 bits. The bound on fracKept
            // covers fractions with long runs of leading zeros, where kept does not grow.
            if (kept < kMaxDigits && fracKept < 80) {
                mag.MulSmall(10);
                mag = Wide::Add(mag, Wide::From(static_cast<u128>(s[i] - '0')));
                if (kept > 0 || s[i] != '0') ++kept;
                ++fracKept;
            } else if (s[i] != '0') {
                sticky = true;
            }
            ++i;
        }
    }
    // At least one digit is required on either side of the separator, so both .5 and 5. pass while
    // a lone sign fails. Leftover text, such as an exponent, is refused.
    if (!any || i != s.size()) return false;
    __int128 m = 0;
    int scale = 0;
    if (!Reduce(mag, fracKept, negative, sticky, m, scale)) return false;
    return TryCreate(m, scale, result);
}

}  // namespace engine
