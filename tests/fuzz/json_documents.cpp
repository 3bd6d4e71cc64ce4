// The JSON document reader (Extensions::LoadJson) over any text: it answers a
// tree or null, never deeper than the shared limit; a deep copy is equal; the
// typed reads stay in their types; a tree without nulls and non-finite numbers
// writes back (compact and pretty) and reads again to the same kinds and
// values in the same order, any other is refused with a reason.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/extensions/ExtensionsJson.h"
#include "core/serialization/detail/JsonDepthLimit.h"
#include "engine/log/Log.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using TrelkEngine::JsonDataPtr;
using TrelkEngine::JsonType;
namespace Ext = TrelkEngine::Extensions;

int Depth(const JsonDataPtr& j) {
    if (!j || (!j->IsObject() && !j->IsArray())) return 0;
    int deepest = 0;
    if (j->IsObject())
        for (const auto& m : j->Members()) deepest = std::max(deepest, Depth(m.second));
    else
        for (const auto& e : j->Elements()) deepest = std::max(deepest, Depth(e));
    return deepest + 1;
}

// Whether the writer can give the tree a text: no absent value (a JSON null
// reads as one), no None node and no number past double's range.
bool Writable(const JsonDataPtr& j) {
    if (!j) return false;
    switch (j->GetJsonType()) {
        case JsonType::None: return false;
        case JsonType::Double: return std::isfinite(j->GetDouble());
        case JsonType::Object:
            for (const auto& m : j->Members())
                if (!Writable(m.second)) return false;
            return true;
        case JsonType::Array:
            for (const auto& e : j->Elements())
                if (!Writable(e)) return false;
            return true;
        default: return true;
    }
}

bool Same(const JsonDataPtr& a, const JsonDataPtr& b) {
    if (!a || !b) return !a && !b;
    if (a->GetJsonType() != b->GetJsonType()) return false;
    switch (a->GetJsonType()) {
        case JsonType::None: return true;
        case JsonType::String: return a->GetString() == b->GetString();
        case JsonType::Int: return a->GetInt() == b->GetInt();
        case JsonType::Long: return a->GetLong() == b->GetLong();
        case JsonType::Double: return a->GetDouble() == b->GetDouble();
        case JsonType::Boolean: return a->GetBoolean() == b->GetBoolean();
        case JsonType::Object: {
            if (a->Members().size() != b->Members().size()) return false;
            for (std::size_t i = 0; i < a->Members().size(); ++i)
                if (a->Members()[i].first != b->Members()[i].first ||
                    !Same(a->Members()[i].second, b->Members()[i].second))
                    return false;
            return true;
        }
        case JsonType::Array: {
            if (a->Elements().size() != b->Elements().size()) return false;
            for (std::size_t i = 0; i < a->Elements().size(); ++i)
                if (!Same(a->Elements()[i], b->Elements()[i])) return false;
            return true;
        }
    }
    return false;
}

// Every typed read with every conversion allowed: UBSan watches the number
// conversions; a Double read as a 64-bit integer is refused outside
// [-2^63, 2^63] and held at the limits inside it.
void ReadLeaves(const JsonDataPtr& j) {
    if (!j) return;
    if (j->IsObject()) {
        for (const auto& m : j->Members()) ReadLeaves(m.second);
        return;
    }
    if (j->IsArray()) {
        for (const auto& e : j->Elements()) ReadLeaves(e);
        return;
    }
    std::optional<std::string> s;
    bool b = false;
    std::int32_t i = 0;
    std::int64_t l = 0;
    std::uint64_t u = 0;
    float f = 0;
    double d = 0;
    Ext::TryGetStringValue(j, s, true);
    Ext::TryGetBoolValue(j, b, true, true);
    const bool gotInt = Ext::TryGetIntValue(j, i, true, true, true);
    Ext::TryGetLongValue(j, l, true, true, true);
    Ext::TryGetULongValue(j, u, true, true, true);
    Ext::TryGetFloatValue(j, f, true);
    Ext::TryGetDoubleValue(j, d, true);
    if (j->GetJsonType() == JsonType::Int) FUZZ_CHECK(gotInt && i == j->GetInt());
    if (j->GetJsonType() == JsonType::Double) {
        const double v = j->GetDouble();
        constexpr double kTwo63 = 9223372036854775808.0;
        const bool inRange = v >= -kTwo63 && v <= kTwo63;
        FUZZ_CHECK(Ext::TryGetLongValue(j, l, true, false, false) == inRange);
        if (inRange && v == kTwo63) FUZZ_CHECK(l == INT64_MAX);  // 2^63 itself is held at the limit
        if (inRange && v == -kTwo63) FUZZ_CHECK(l == INT64_MIN);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    const JsonDataPtr doc = Ext::LoadJson(fuzz::Text(data, size));
    if (!doc) return 0;
    FUZZ_CHECK(Depth(doc) <= TrelkEngine::detail::kMaxJsonDepth);
    ReadLeaves(doc);
    FUZZ_CHECK(Same(Ext::DeepCopyJson(doc), doc));

    std::string failure;
    const std::string compact = Ext::SafeToJson(doc, [&](const std::string& m) { failure = m; });
    if (!Writable(doc)) {
        FUZZ_CHECK(compact.empty() && !failure.empty());  // refused with a reason, nothing half-written
        return 0;
    }
    FUZZ_CHECK(failure.empty());
    FUZZ_CHECK(Same(Ext::LoadJson(compact), doc));
    FUZZ_CHECK(Same(Ext::LoadJson(Ext::PrettyPrint(doc)), doc));
    return 0;
}
