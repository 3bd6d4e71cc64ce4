#pragma once
// Text forms of numbers and truth values, through the culture service.
//
// Default texts are the shortest that read back to the same value (1 -> "1",
// 0.1f -> "0.1", 1e20 -> "1E+20"; scientific from 1E+17 for double and 1E+09
// for float, and below 1E-04). Standard formats are a letter and an optional
// precision: "G"/"G15", "R", "F2", "N2" (grouped), "E3", "P1", and for integers
// also "D4" and "X8". A precision above 999 is refused like any format that
// cannot apply. Anything else is a custom pattern: '0' and '#' digit
// places, '.', ',' (grouping between digit places, thousands scaling right
// before the point), '%', "E+00" exponents, quoted literals, '\' escapes and
// up to three ';'-separated sections (positive;negative;zero).
// Standard formats round the exact binary value, an exact tie to the even
// digit, so 2.5 with "F0" is "2", 0.125 with "F2" is "0.12" and 2.675 (stored
// as 2.67499...) with "F2" is "2.67". Custom patterns see the value through
// 15 significant digits and round a dropped 5 up: 2.5 with "0" is "3".
//
// Parsing accepts blanks on both sides and a leading sign, and refuses
// anything else after the number and any value outside the target type, so
// callers fall back to their defaults instead of reading garbage.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

// Shortest round-trip text.
std::string FloatToString(float value, const CultureInfo& culture = Culture::Current());
std::string DoubleToString(double value, const CultureInfo& culture = Culture::Current());
std::string Int64ToString(int64_t value, const CultureInfo& culture = Culture::Current());
std::string UInt64ToString(uint64_t value);
// "True" / "False".
const char* BoolToString(bool value);

// Standard or custom format; an empty format is the default text. A format
// that cannot apply (such as "X2" for a float) logs an error and gives the
// default text.
std::string FormatFloat(float value, std::string_view format, const CultureInfo& culture = Culture::Current());
std::string FormatDouble(double value, std::string_view format, const CultureInfo& culture = Culture::Current());
std::string FormatInt64(int64_t value, std::string_view format, const CultureInfo& culture = Culture::Current());
std::string FormatUInt64(uint64_t value, std::string_view format, const CultureInfo& culture = Culture::Current());

// Integers: [blanks][sign]digits[blanks].
bool TryParseInt32(std::string_view text, int32_t& result, const CultureInfo& culture = Culture::Current());
bool TryParseInt64(std::string_view text, int64_t& result, const CultureInfo& culture = Culture::Current());
bool TryParseUInt64(std::string_view text, uint64_t& result, const CultureInfo& culture = Culture::Current());
// Floating point: [blanks][sign]digits[group separators][decimal separator
// digits][e[sign]digits][blanks], or the culture's NaN / Infinity symbols
// (any case). A finite text beyond the type's range is refused rather than
// read as an infinity; one too small to hold reads as zero.
bool TryParseFloat(std::string_view text, float& result, const CultureInfo& culture = Culture::Current());
bool TryParseDouble(std::string_view text, double& result, const CultureInfo& culture = Culture::Current());
// "True"/"False" in any case, with blanks around.
bool TryParseBool(std::string_view text, bool& result);

// Blanks as the parsers see them: space, tab, CR, LF, VT, FF.
bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);

}  // namespace engine
