#pragma once
// A decimal number for money-like values: a 96-bit integer mantissa and a
// power-of-ten scale from 0 to 28 (value = mantissa / 10^scale), so 0.1 is
// exact. Range about +-7.9E+28.
//
// Arithmetic keeps the scale the operands imply (1.10 + 2.205 = 3.305,
// 1.5 * 2.0 = 3.00) and rounds to nearest-even when a result needs more than
// 96 bits or 28 decimals; division gives as many digits as fit (1 / 3 =
// 0.3333333333333333333333333333). A result beyond the range, or a division
// by zero, logs an error and gives MaxValue/MinValue or zero.
//
// Text: ToString keeps the scale ("1.50" stays "1.50"), through the culture
// service; TryParse reads [blanks][sign]digits[group separators][decimal
// separator digits][blanks], no exponent, rounding beyond 28 decimals.

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

class Decimal {
public:
    constexpr Decimal() = default;
    template <std::integral T>
        requires(!std::same_as<T, bool> && sizeof(T) <= 8)
    constexpr Decimal(T value) : mantissa_(static_cast<__int128>(value)) {}  // NOLINT: integers convert implicitly, as money code expects

    // From mantissa and scale; false when |mantissa| >= 2^96 or scale > 28.
    static bool TryCreate(__int128 mantissa, int scale, Decimal& result);

    // Rounded to 15 (double) or 7 (float) significant digits, so 0.1 reads 0.1;
    // NaN, infinities and values beyond the range log an error and give zero.
    static Decimal FromDouble(double value);
    static Decimal FromFloat(float value);
    double ToDouble() const;
    // Truncated towards zero; beyond int64 logs an error and saturates.
    int64_t ToInt64() const;

    static Decimal Zero() { return Decimal(); }
    static Decimal One() { return Decimal(1); }
    static Decimal MinusOne() { return Decimal(-1); }
    static Decimal MaxValue();
    static Decimal MinValue();

    __int128 Mantissa() const { return mantissa_; }
    int Scale() const { return scale_; }
    bool IsNegative() const { return mantissa_ < 0; }
    bool IsZero() const { return mantissa_ == 0; }

    // Half to even at `decimals` (0 to 28).
    static Decimal Round(Decimal value, int decimals = 0);
    // Half away from zero at `decimals`.
    static Decimal RoundAwayFromZero(Decimal value, int decimals = 0);
    static Decimal Truncate(Decimal value);
    static Decimal Floor(Decimal value);
    static Decimal Ceiling(Decimal value);
    static Decimal Abs(Decimal value) { return value.IsNegative() ? -value : value; }
    // The same value with trailing zero decimals removed (1.500 -> 1.5).
    Decimal Normalized() const;

    std::string ToString(const CultureInfo& culture = Culture::Current()) const;
    // Number formats as for doubles ("F2", "N2", "G", "E3", custom patterns), on the exact digits.
    std::string ToString(std::string_view format, const CultureInfo& culture = Culture::Current()) const;
    static bool TryParse(std::string_view text, Decimal& result, const CultureInfo& culture = Culture::Current());

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    friend Decimal operator%(Decimal a, Decimal b);
    Decimal operator-() const {
        Decimal r = *this;
        r.mantissa_ = -r.mantissa_;
        return r;
    }
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }

    // By value: 1.5 == 1.50.
    friend bool operator==(Decimal a, Decimal b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b) { return Compare(a, b) <=> 0; }
    static int Compare(Decimal a, Decimal b);

private:
    __int128 mantissa_ = 0;
    uint8_t scale_ = 0;
};

}  // namespace engine
