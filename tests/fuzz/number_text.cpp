// The number parsers and formats of engine/text: a text that parses formats
// back (shortest form) to a text that parses to the same value; any format
// applies or is refused without a crash, and no format builds a text of more
// than a few thousand characters per character of the format.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/text/NumberText.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using engine::CultureInfo;

template <class T>
bool SameBits(T a, T b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Output grows with the precision (capped) and with a custom pattern's length.
void CheckSize(const std::string& out, std::string_view format) { FUZZ_CHECK(out.size() <= 2000 + 400 * format.size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // TEXT, or TEXT \0 FORMAT.
    std::string_view text = fuzz::Text(data, size), format;
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        format = text.substr(nul + 1);
        text = text.substr(0, nul);
    }
    for (const CultureInfo& c : {CultureInfo::Invariant(), CultureInfo::CommaDecimal()}) {
        double d = 0;
        if (engine::TryParseDouble(text, d, c)) {
            double back = 0;
            FUZZ_CHECK(engine::TryParseDouble(engine::DoubleToString(d, c), back, c));
            FUZZ_CHECK(SameBits(d, back));
            CheckSize(engine::FormatDouble(d, format, c), format);
        }
        float f = 0;
        if (engine::TryParseFloat(text, f, c)) {
            float back = 0;
            FUZZ_CHECK(engine::TryParseFloat(engine::FloatToString(f, c), back, c));
            FUZZ_CHECK(SameBits(f, back));
            CheckSize(engine::FormatFloat(f, format, c), format);
        }
        std::int32_t i32 = 0;
        if (engine::TryParseInt32(text, i32, c)) {
            std::int32_t back = 0;
            FUZZ_CHECK(engine::TryParseInt32(engine::Int64ToString(i32, c), back, c) && back == i32);
        }
        std::int64_t i64 = 0;
        if (engine::TryParseInt64(text, i64, c)) {
            std::int64_t back = 0;
            FUZZ_CHECK(engine::TryParseInt64(engine::Int64ToString(i64, c), back, c) && back == i64);
            CheckSize(engine::FormatInt64(i64, format, c), format);
        }
        std::uint64_t u64 = 0;
        if (engine::TryParseUInt64(text, u64, c)) {
            std::uint64_t back = 0;
            FUZZ_CHECK(engine::TryParseUInt64(engine::UInt64ToString(u64), back, c) && back == u64);
            CheckSize(engine::FormatUInt64(u64, format, c), format);
        }
    }
    // Formats on fixed values, whatever the text.
    CheckSize(engine::FormatDouble(-1234.5678, format, CultureInfo::Invariant()), format);
    CheckSize(engine::FormatInt64(-42, format, CultureInfo::Invariant()), format);
    bool b = false;
    if (engine::TryParseBool(text, b)) {
        bool back = !b;
        FUZZ_CHECK(engine::TryParseBool(engine::BoolToString(b), back) && back == b);
    }
    return 0;
}
