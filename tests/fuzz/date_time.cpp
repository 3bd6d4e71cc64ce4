// Date and time-span parsers: whatever the text and format, parsing never
// overflows or crashes; a date that parses round-trips through "o" with its
// ticks and kind, a header date through "r", a time span through "c".
#include <string>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::CultureInfo;
using engine::DateTime;
using engine::DateTimeStyles;
using engine::TimeSpan;

namespace {

void RoundTrip(DateTime t) {
    DateTime back;
    FUZZ_CHECK(DateTime::TryParseExact(t.ToString("o"), "o", back, CultureInfo::Invariant(), DateTimeStyles::RoundtripKind));
    FUZZ_CHECK(back.Ticks() == t.Ticks());
    FUZZ_CHECK(back.Kind() == t.Kind());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // TEXT, or TEXT \0 FORMAT; the last byte picks the styles.
    std::string_view text = fuzz::Text(data, size), format;
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        format = text.substr(nul + 1);
        text = text.substr(0, nul);
    }
    const auto styles = static_cast<DateTimeStyles>(size ? data[size - 1] & 31 : 0);
    const CultureInfo& c = CultureInfo::Invariant();

    DateTime t;
    if (DateTime::TryParse(text, t, c, styles)) RoundTrip(t);
    if (!format.empty() && DateTime::TryParseExact(text, format, t, c, styles)) RoundTrip(t);
    if (DateTime::TryParseHttpDate(text, t)) {
        DateTime back;
        FUZZ_CHECK(DateTime::TryParseHttpDate(t.ToHttpDate(), back));
        FUZZ_CHECK(back.Ticks() / TimeSpan::TicksPerSecond == t.Ticks() / TimeSpan::TicksPerSecond);
    }
    if (!format.empty() && format.size() < 64) {
        const std::string shown = DateTime(2024, 2, 29, 13, 5, 9).ToString(format, c);
        FUZZ_CHECK(shown.size() <= 200 * format.size() + 64);
    }

    TimeSpan span;
    if (TimeSpan::TryParse(text, span, c)) {
        TimeSpan back;
        FUZZ_CHECK(TimeSpan::TryParse(span.ToString(), back, c));
        FUZZ_CHECK(back == span);
    }
    return 0;
}
