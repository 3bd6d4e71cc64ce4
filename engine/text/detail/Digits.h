#pragma once
// Internal to engine/text: a decimal digit string with a point position, the
// common ground of every number format. value = 0.d1d2d3... x 10^scale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine::text_detail {

struct Digits {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty means zero
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
};

// Shortest digits that read back to the same value.
Digits ShortestDigits(double value);
Digits ShortestDigits(float value);
// Correctly rounded (ties to even on the exact binary value, as IEEE printing does).
Digits SignificantDigits(double value, int count);
Digits SignificantDigits(float value, int count);
Digits FixedDigits(double value, int decimals);
Digits FixedDigits(float value, int decimals);
Digits IntegerDigits(uint64_t magnitude, bool negative);
// Digits of an unsigned 128-bit integer (the decimal type's mantissa).
Digits IntegerDigits128(unsigned __int128 magnitude, bool negative);

// Keeps the first `keep` digits, rounding a dropped 5 or more upwards (the
// custom-pattern rule, applied to already rounded digits).
void RoundToDigits(Digits& d, int keep);

// Renderers shared by the number and decimal formats.
// General: scientific when the point falls beyond maxDigits or before 1E-04.
std::string FormatGeneral(const Digits& d, int maxDigits, char expChar, const CultureInfo& c);
std::string FormatFixed(const Digits& d, int decimals, bool grouped, const CultureInfo& c);
std::string FormatScientific(const Digits& d, int decimals, char expChar, int minExpDigits, const CultureInfo& c);
// Custom pattern over digits (section choice, rounding, placement).
std::string FormatCustom(Digits d, std::string_view pattern, const CultureInfo& c);

// The standard letters G, F, N, E and P over exact digits (integers and
// decimals, where no binary value needs rounding first). G without a
// precision gives the digits fixed with `plainDecimals`. Empty for any other
// letter.
std::optional<std::string> FormatExactStandard(Digits d, char letter, int precision, int plainDecimals,
                                               const CultureInfo& c);

// Splits "F2" into 'F' and 2; precision -1 when absent. False for custom patterns.
bool ParseStandardFormat(std::string_view format, char& letter, int& precision);
// Precisions above this are refused (logged, default text): "E99999999"
// would otherwise build a text of a hundred million characters.
inline constexpr int kMaxFormatPrecision = 999;

}  // namespace engine::text_detail
