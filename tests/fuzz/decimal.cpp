// Decimal parsing: a text that parses gives a text (keeping its scale) that
// parses to the same value and the same text; any format applies or is
// refused without a crash, and "F"/"N" never print a lone minus zero.
#include <string>

#include "engine/text/Decimal.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::CultureInfo;
using engine::Decimal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::Text(data, size), format;
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        format = text.substr(nul + 1);
        text = text.substr(0, nul);
    }
    const CultureInfo& c = CultureInfo::Invariant();
    Decimal d;
    if (!Decimal::TryParse(text, d, c)) return 0;
    const std::string shown = d.ToString(c);
    Decimal back;
    FUZZ_CHECK(Decimal::TryParse(shown, back, c));
    FUZZ_CHECK(back == d);
    FUZZ_CHECK(back.ToString(c) == shown);
    const std::string formatted = d.ToString(format, c);
    FUZZ_CHECK(formatted.size() <= 2000 + 400 * format.size());
    for (const char* f : {"F0", "F2", "N2"}) {
        const std::string t = d.ToString(f, c);
        FUZZ_CHECK(t != "-0" && t != "-0.00");
    }
    return 0;
}
