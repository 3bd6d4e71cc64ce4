// JsonMapperLite over any text: it raises only nlohmann's errors, and what it
// maps once maps again to the same document (nulls are gone, order is kept).
#include <nlohmann/json.hpp>

#include "core/serialization/JsonMapperLite.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<nlohmann::ordered_json> mapped;
    try {
        mapped = TrelkEngine::JsonMapperLite::ToObject(fuzz::Text(data, size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (!mapped) return 0;
    const std::string text = mapped->dump();
    const auto again = TrelkEngine::JsonMapperLite::ToObject(text);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *mapped);
    return 0;
}
