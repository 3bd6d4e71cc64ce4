// SimpleMathParser and SimpleMathExpression over any text and any options:
// a text either compiles or raises std::runtime_error, compiling is
// deterministic, and evaluating twice gives the same value.
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/expressions/SimpleMathExpression.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using TrelkEngine::SimpleMathExpression;
using TrelkEngine::SimpleMathParser;

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

// Names: x and y are values; f(a) doubles its argument; anything else is unknown.
bool Names(const std::string& name, SimpleMathExpression::IValueStack& stack) {
    if (name == "x" || name == "y") {
        const float v = name == "x" ? 1.5f : -2.0f;
        stack.PushValues({&v, 1});
        return true;
    }
    if (name == "f") {
        float a = 0;
        if (!stack.PopValues(1, {&a, 1})) return false;
        const float r = a * 2;
        stack.PushValues({&r, 1});
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto options = static_cast<SimpleMathParser::EParseOptions>(data[0] & 3);
    const std::string text(fuzz::Text(data + 1, size - 1));

    int tokens = 0;
    const bool parsed = SimpleMathParser::ParseExpression(
        text, [&](std::string_view, float) { ++tokens; }, [&](std::string_view, int) { ++tokens; },
        [&](const std::string*) { ++tokens; }, [&] { ++tokens; }, [&](std::string_view) { ++tokens; },
        [&] { ++tokens; }, [&](int index) { FUZZ_CHECK(index >= 0 && static_cast<std::size_t>(index) <= text.size()); },
        options);
    (void)parsed;

    try {
        const SimpleMathExpression a(text, options);
        const SimpleMathExpression b(text, options);
        FUZZ_CHECK(a._pRpnTokens().size() == b._pRpnTokens().size());
        float ra = 0, rb = 0;
        const bool okA = a.TryEvaluate(Names, ra);
        const bool okB = b.TryEvaluate(Names, rb);
        FUZZ_CHECK(okA == okB);
        if (okA) FUZZ_CHECK(SameFloat(ra, rb));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
