// The shared depth-limited JSON parse: any text parses or is refused with a
// reason; what parses is no deeper than the limit and reads back the same.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/JsonLimits.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

int Depth(const nlohmann::json& j) {
    if (!j.is_structured()) return 0;
    int deepest = 0;
    for (const auto& v : j) deepest = std::max(deepest, Depth(v));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int maxDepth = data[0] % 8;  // small limits, so the limit itself is fuzzed
    nlohmann::json doc;
    std::string error;
    if (!engine::TryParseJson(fuzz::Text(data + 1, size - 1), doc, error, maxDepth)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(Depth(doc) <= maxDepth);
    nlohmann::json back;
    FUZZ_CHECK(engine::TryParseJson(doc.dump(), back, error, maxDepth));
    FUZZ_CHECK(back == doc);
    return 0;
}
