// Index
//   1. lookup
//   2. typed reads
//   3. trees: load, copy, merge, remove, search
//   4. writing: the text build, values, trees, outlines

#include "core/extensions/ExtensionsJson.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/serialization/detail/JsonDepthLimit.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine::Extensions {

namespace {

std::string Tag(std::string_view message) { return std::string(JSON_LOG_TAG) + std::string(message); }

// A null pointer has no type, so it fails for whichever t is asked, None included. The callers
// below rely on this instead of testing for null themselves.
bool Is(const JsonDataPtr& d, JsonType t) { return d && d->GetJsonType() == t; }

}  // namespace

// --------------------------------------------------------------------------
// 1. lookup
// --------------------------------------------------------------------------

JsonDataPtr TryGet(const JsonDataPtr& data, std::string_view key) {
    // The null result does not tell an absent key from a key that holds a null pointer.
    if (!data || !data->ContainsKey(key)) return nullptr;
    return data->Get(key);
}

JsonDataPtr TryGet(const JsonDataPtr& data, std::string_view key, JsonType type) {
    JsonDataPtr d = TryGet(data, key);
    // The type must match exactly; a node of another type is treated like a missing one and
    // nothing is logged.
    return Is(d, type) ? d : nullptr;
}

JsonDataPtr TryGet(const JsonDataPtr& data, const IDataPathReadOnly& path) {
    JsonDataPtr current = data;
    const auto& elements = path._pElements();
    const auto& indices = path._pIndices();
    // Elements and indices run in parallel: step i is an array index when indices[i] is set,
    // otherwise a member name. A step that yields null ends the loop quietly, while a step applied
    // to the wrong kind of container is logged. An empty path returns data itself.
    for (std::size_t i = 0; i < elements.size() && current; ++i) {
        if (indices[i]) {
            if (!current->IsArray()) {
                engine::Log::Error(Tag("TryGet: Current data is not array: " + engine::EnumToString(current->GetJsonType())));
                return nullptr;
            }
            current = current->At(*indices[i]);
        } else {
            if (!current->IsObject()) {
                engine::Log::Error(
                    Tag("TryGet: Current data is not object: " + engine::EnumToString(current->GetJsonType())));
                return nullptr;
            }
            current = current->Get(elements[i]);
        }
    }
    return current;
}

JsonDataPtr TryGet(const JsonDataPtr& data, const IDataPathReadOnly& path, JsonType type) {
    JsonDataPtr d = TryGet(data, path);
    return Is(d, type) ? d : nullptr;
}

JsonDataPtr JsonAtPath(const JsonDataPtr& root, const std::vector<std::string>& nodes, int startIndex) {
    JsonDataPtr current = root;
    // Nodes before startIndex are skipped, not looked up: with nodes a, b, c and startIndex 1 the
    // walk reads b from root, then c. A negative index counts as 0, and one at or past the end
    // returns root.
    for (std::size_t i = static_cast<std::size_t>(startIndex < 0 ? 0 : startIndex); i < nodes.size(); ++i) {
        if (!current || !current->ContainsKey(nodes[i])) return nullptr;
        current = current->Get(nodes[i]);
    }
    return current;
}

JsonDataPtr JsonAtPath(const JsonDataPtr& root, std::string_view path) {
    // Starts with one empty node that the characters fill, so "a.b/c" becomes a, b, c. Two
    // separators in a row leave an empty node between them, which is looked up as a key like the
    // others. Numbers are key names too, not array indices.
    std::vector<std::string> nodes(1);
    for (char c : path) {
        if (c == '.' || c == '/') nodes.emplace_back();
        else nodes.back() += c;
    }
    return JsonAtPath(root, nodes, 0);
}

// --------------------------------------------------------------------------
// 2. typed reads
// --------------------------------------------------------------------------

std::string TryGetString(const JsonDataPtr& data, std::string_view key, const std::string& defaultValue) {
    // A string is returned only for a String node; numbers and booleans give defaultValue rather
    // than their text.
    JsonDataPtr d = TryGet(data, key, JsonType::String);
    return d ? d->GetString() : defaultValue;
}
std::int32_t TryGetInt(const JsonDataPtr& data, std::string_view key, std::int32_t defaultValue) {
    // No conversion takes place: a whole number stored as Long gives defaultValue even when it
    // would fit. TryGetIntChildValue is the converting counterpart.
    JsonDataPtr d = TryGet(data, key, JsonType::Int);
    return d ? d->GetInt() : defaultValue;
}
double TryGetDouble(const JsonDataPtr& data, std::string_view key, double defaultValue) {
    // An Int or Long node fails this test, so a stored 3 gives defaultValue where
    // TryGetDoubleChildValue would return 3.0.
    JsonDataPtr d = TryGet(data, key, JsonType::Double);
    return d ? d->GetDouble() : defaultValue;
}
bool TryGetBool(const JsonDataPtr& data, std::string_view key, bool defaultValue) {
    JsonDataPtr d = TryGet(data, key, JsonType::Boolean);
    return d ? d->GetBoolean() : defaultValue;
}

namespace {

// Powers of two are exact as doubles. The largest 64-bit integers are not: 2^63 - 1 and 2^64 - 1
// would round up to these very values, which is why the limits are written this way.
constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// A Double that reads as a whole number of the target type (see the header):
// truncated toward zero and held at the type's limits; NaN fails.
bool DoubleToInt64(double v, std::int64_t& out) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected. Values beyond the range fail too: 1e30 is not clamped.
    if (!(v >= -kTwo63 && v <= kTwo63)) return false;
    const double t = std::trunc(v);
    // Exactly 2^63 passes the test above but has no int64 value, and casting it would be
    // undefined. It is held at the maximum instead. The lower limit -2^63 does fit and is cast
    // normally.
    out = t >= kTwo63 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(t);
    return true;
}
bool DoubleToUInt64(double v, std::uint64_t& out) {
    // The sign is tested before truncation, so -0.5 fails here although DoubleToInt64 turns it
    // into 0.
    if (!(v >= 0.0 && v <= kTwo64)) return false;
    const double t = std::trunc(v);
    out = t >= kTwo64 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(t);
    return true;
}

// Shared exit for the converters below. It resets result, so a failed call does not leave an older
// value or one half written by a parser, and it returns false so the caller can write return
// Fail(result).
template <typename T>
bool Fail(T& result) {
    result = T{};
    return false;
}

}  // namespace

bool TryGetStringValue(const JsonDataPtr& data, std::optional<std::string>& result, bool allowNonString) {
    // A String node gives its bare content; other nodes go through ToString, and only when
    // allowNonString is set. Null data has no text and ends in the reset below, whatever the flag
    // says.
    if (Is(data, JsonType::String)) {
        result = data->GetString();
        return true;
    }
    if (data && allowNonString) {
        result = data->ToString();
        return true;
    }
    result.reset();
    return false;
}

// A case that cannot convert leaves the switch with break and meets the single Fail at the end.
// Double, None and container nodes do not convert to a boolean.
bool TryGetBoolValue(const JsonDataPtr& data, bool& result, bool allowString, bool allowInt) {
    if (!data) return Fail(result);
    switch (data->GetJsonType()) {
        case JsonType::Boolean: result = data->GetBoolean(); return true;
        case JsonType::Int:
            if (!allowInt) break;
            result = data->GetInt() != 0;
            return true;
        case JsonType::Long:
            if (!allowInt) break;
            result = data->GetLong() != 0;
            return true;
        case JsonType::String: {
            if (!allowString) break;
            const std::string& s = data->GetString();
            if (engine::TryParseBool(s, result)) return true;
            // allowInt also governs numeric text. The 32-bit parse comes first and the 64-bit one
            // catches larger numbers, so "0" is false and "5000000000" is true.
            if (allowInt) {
                std::int32_t i = 0;
                std::int64_t l = 0;
                if (engine::TryParseInt32(s, i)) {
                    result = i != 0;
                    return true;
                }
                if (engine::TryParseInt64(s, l)) {
                    result = l != 0;
                    return true;
                }
            }
            break;
        }
        default: break;
    }
    return Fail(result);
}

bool TryGetIntValue(const JsonDataPtr& data, std::int32_t& result, bool allowDouble, bool allowString, bool allowBool) {
    if (!data) return Fail(result);
    switch (data->GetJsonType()) {
        case JsonType::Int: result = data->GetInt(); return true;
        case JsonType::Long: {
            const std::int64_t v = data->GetLong();
            // A Long outside 32 bits fails instead of being cut: 7 is accepted, 3000000000 is not.
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) break;
            result = static_cast<std::int32_t>(v);
            return true;
        }
        case JsonType::Double: {
            const double v = data->GetDouble();
            // Both bounds are exact as doubles and are tested before truncation, which keeps the
            // cast defined. 3.9 gives 3 and -3.9 gives -3, while 2147483647.5 already fails. The
            // negated form rejects NaN.
            if (!allowDouble || !(v >= -kTwo31 && v <= 2147483647.0)) break;
            result = static_cast<std::int32_t>(std::trunc(v));
            return true;
        }
        case JsonType::String:
            if (allowString && engine::TryParseInt32(data->GetString(), result)) return true;
            break;
        case JsonType::Boolean:
            if (!allowBool) break;
            result = data->GetBoolean() ? 1 : 0;
            return true;
        default: break;
    }
    return Fail(result);
}

bool TryGetLongValue(const JsonDataPtr& data, std::int64_t& result, bool allowDouble, bool allowString,
                     bool allowBool) {
    if (!data) return Fail(result);
    switch (data->GetJsonType()) {
        case JsonType::Int: result = data->GetInt(); return true;
        case JsonType::Long: result = data->GetLong(); return true;
        case JsonType::Double:
            // On failure result may be unset or hold a parser's leftovers; the break leads to
            // Fail, which sets it to 0.
            if (allowDouble && DoubleToInt64(data->GetDouble(), result)) return true;
            break;
        case JsonType::String:
            if (allowString && engine::TryParseInt64(data->GetString(), result)) return true;
            break;
        case JsonType::Boolean:
            if (!allowBool) break;
            result = data->GetBoolean() ? 1 : 0;
            return true;
        default: break;
    }
    return Fail(result);
}

bool TryGetULongValue(const JsonDataPtr& data, std::uint64_t& result, bool allowDouble, bool allowString,
                      bool allowBool) {
    if (!data) return Fail(result);
    switch (data->GetJsonType()) {
        // Negative numbers wrap around, as an unchecked conversion does.
        case JsonType::Int: result = static_cast<std::uint64_t>(static_cast<std::int64_t>(data->GetInt())); return true;
        case JsonType::Long: result = static_cast<std::uint64_t>(data->GetLong()); return true;
        case JsonType::Double:
            // Doubles do not wrap the way integers do: Long -1 gives 18446744073709551615, but
            // Double -1.0 fails and leaves 0.
            if (allowDouble && DoubleToUInt64(data->GetDouble(), result)) return true;
            break;
        case JsonType::String:
            if (allowString && engine::TryParseUInt64(data->GetString(), result)) return true;
            break;
        case JsonType::Boolean:
            if (!allowBool) break;
            result = data->GetBoolean() ? 1 : 0;
            return true;
        default: break;
    }
    return Fail(result);
}

bool TryGetFloatValue(const JsonDataPtr& data, float& result, bool allowString) {
    if (!data) return Fail(result);
    switch (data->GetJsonType()) {
        case JsonType::Int: result = static_cast<float>(data->GetInt()); return true;
        // A float holds 24 significant bits, so large integers are rounded: 16777217 becomes
        // 16777216. The call still returns true.
        case JsonType::Long: result = static_cast<float>(data->GetLong()); return true;
        case JsonType::Double: {
            const double v = data->GetDouble();
            // Casting a double beyond the float range is undefined, so 1e39 fails here. Infinity
            // and NaN fail as well, because the comparison is negated.
            if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) break;
            result = static_cast<float>(v);
            return true;
        }
        case JsonType::String:
            if (allowString && engine::TryParseFloat(data->GetString(), result)) return true;
            break;
        default: break;
    }
    return Fail(result);
}

bool TryGetDoubleValue(const JsonDataPtr& data, double& result, bool allowString) {
    if (!data) return Fail(result);
    switch (data->GetJsonType()) {
        case JsonType::Int: result = data->GetInt(); return true;
        // Whole numbers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        case JsonType::Long: result = static_cast<double>(data->GetLong()); return true;
        // Passed on without a range test, so a stored NaN or infinity comes through, unlike in
        // TryGetFloatValue.
        case JsonType::Double: result = data->GetDouble(); return true;
        case JsonType::String:
            if (allowString && engine::TryParseDouble(data->GetString(), result)) return true;
            break;
        default: break;
    }
    return Fail(result);
}

namespace {
JsonDataPtr Child(const JsonDataPtr& parent, std::string_view key) {
    // The object test comes first, so an array or a scalar as parent simply has no child. The null
    // result is what the converters above turn into a failure.
    if (!Is(parent, JsonType::Object) || !parent->ContainsKey(key)) return nullptr;
    return parent->Get(key);
}
}  // namespace

bool TryGetStringChildValue(const JsonDataPtr& parentData, std::string_view childKey,
                            std::optional<std::string>& result, bool allowNonString) {
    // A missing parent or child resets result as well, so a default placed there before the call
    // is lost. This holds for the whole group of child reads below.
    return TryGetStringValue(Child(parentData, childKey), result, allowNonString);
}
bool TryGetBoolChildValue(const JsonDataPtr& parentData, std::string_view childKey, bool& result, bool allowString,
                          bool allowInt) {
    return TryGetBoolValue(Child(parentData, childKey), result, allowString, allowInt);
}
bool TryGetIntChildValue(const JsonDataPtr& parentData, std::string_view childKey, std::int32_t& result,
                         bool allowDouble, bool allowString, bool allowBool) {
    return TryGetIntValue(Child(parentData, childKey), result, allowDouble, allowString, allowBool);
}
bool TryGetLongChildValue(const JsonDataPtr& parentData, std::string_view childKey, std::int64_t& result,
                          bool allowDouble, bool allowString, bool allowBool) {
    return TryGetLongValue(Child(parentData, childKey), result, allowDouble, allowString, allowBool);
}
bool TryGetULongChildValue(const JsonDataPtr& parentData, std::string_view childKey, std::uint64_t& result,
                           bool allowDouble, bool allowString, bool allowBool) {
    return TryGetULongValue(Child(parentData, childKey), result, allowDouble, allowString, allowBool);
}
bool TryGetFloatChildValue(const JsonDataPtr& parentData, std::string_view childKey, float& result, bool allowString) {
    return TryGetFloatValue(Child(parentData, childKey), result, allowString);
}
bool TryGetDoubleChildValue(const JsonDataPtr& parentData, std::string_view childKey, double& result,
                            bool allowString) {
    return TryGetDoubleValue(Child(parentData, childKey), result, allowString);
}

// --------------------------------------------------------------------------
// 3. trees
// --------------------------------------------------------------------------

JsonDataPtr LoadJson(std::string_view json) {
    // Empty text is an ordinary "nothing there" and gives null without a log line; text that does
    // not parse gives null with one.
    if (json.empty()) return nullptr;
    std::string error;
    JsonDataPtr tree = JsonData::Parse(json, error);
    if (!tree) engine::Log::Error(Tag("LoadJson: Exception:\n" + error));
    return tree;
}

namespace {

// Thrown by Copy from whatever level hits the limit and caught in CopyChecked. It leaves the whole
// recursion at once, so a partly built copy does not reach a caller.
struct TooDeep {};

// Recurses through objects and arrays and rebuilds scalars by type. A null pointer stays a null
// pointer and a None node stays a None node; the two are kept apart.
JsonDataPtr Copy(const JsonDataPtr& src, int depth) {
    if (!src) return nullptr;
    switch (src->GetJsonType()) {
        case JsonType::None: return JsonData::None();
        case JsonType::Object: {
            // Only containers are held to the limit; a scalar at the same depth is still copied.
            if (depth >= detail::kMaxJsonDepth) throw TooDeep{};
            auto out = JsonData::Object();
            out->ReserveMembers(src->Members().size());
            for (const auto& [key, value] : src->Members()) out->Set(key, Copy(value, depth + 1));
            return out;
        }
        case JsonType::Array: {
            if (depth >= detail::kMaxJsonDepth) throw TooDeep{};
            auto out = JsonData::Array();
            for (const auto& e : src->Elements()) out->Add(Copy(e, depth + 1));
            return out;
        }
        case JsonType::String: return JsonData::String(src->GetString());
        case JsonType::Int: return JsonData::Int(src->GetInt());
        case JsonType::Long: return JsonData::Long(src->GetLong());
        case JsonType::Double: return JsonData::Double(src->GetDouble());
        case JsonType::Boolean: return JsonData::Boolean(src->GetBoolean());
    }
    return nullptr;
}

// Deep copy at `depth`; null with an error line when the tree goes past the depth limit.
JsonDataPtr CopyChecked(const JsonDataPtr& src, int depth, const char* op) {
    try {
        return Copy(src, depth);
    } catch (const TooDeep&) {
        engine::Log::Error(Tag(std::string(op) + ": " + detail::JsonTooDeepText(detail::kMaxJsonDepth)));
        return nullptr;
    }
}

// Merges b into a, member by member. Where both sides hold an object the merge goes deeper;
// otherwise a deep copy of b's value replaces a's. With a = {x:{p:1}, y:1} and b = {x:{q:2},
// y:{z:3}}, a becomes {x:{p:1, q:2}, y:{z:3}}. False stops the walk, and members merged up to then
// stay in a.
bool MergeInto(const JsonDataPtr& a, const JsonDataPtr& b, int depth) {
    if (depth >= detail::kMaxJsonDepth) {
        engine::Log::Error(Tag("MergeJsonObjectChildren: " + detail::JsonTooDeepText(detail::kMaxJsonDepth)));
        return false;
    }
    // A copy of b's member list, so merging an object into itself stays finite.
    const std::vector<JsonData::Member> members = b->Members();
    for (const auto& [key, value] : members) {
        JsonDataPtr current = a->Get(key);
        // When both sides hold the very same node there is nothing to merge; it takes the other
        // branch and is replaced by a copy.
        if (Is(value, JsonType::Object) && Is(current, JsonType::Object) && current != value) {
            if (!MergeInto(current, value, depth + 1)) return false;
        } else {
            // The copy starts at depth + 1, so its levels count from the root of the merge and not
            // from the copied value.
            JsonDataPtr copy = CopyChecked(value, depth + 1, "MergeJsonObjectChildren");
            // A null value rightly copies to null. Only null made from an existing value means
            // that the depth limit was hit.
            if (value && !copy) return false;
            a->Set(key, copy);
        }
    }
    return true;
}

}  // namespace

// A null src gives null without a log line, so null alone does not prove a failure.
JsonDataPtr DeepCopyJson(const JsonDataPtr& src) { return CopyChecked(src, 0, "DeepCopyJson"); }

bool MergeJsonObjectChildren(const JsonDataPtr& objA, const JsonDataPtr& objB) {
    // A wrong type on either side returns false with objA unchanged, whereas a false from the
    // depth limit may leave it partly merged.
    if (!Is(objA, JsonType::Object) || !Is(objB, JsonType::Object)) return false;
    return MergeInto(objA, objB, 0);
}

JsonDataPtr MergeJsonObjects(const JsonDataPtr& objA, const JsonDataPtr& objB) {
    if (Is(objA, JsonType::Object)) {
        // The merge works on a copy, so neither input is changed. If the copy fails, the caller
        // gets an empty object rather than null.
        JsonDataPtr out = DeepCopyJson(objA);
        // The outcome is not checked: if objB goes past the depth limit, the members merged before
        // that point remain in the result.
        if (out && Is(objB, JsonType::Object)) MergeJsonObjectChildren(out, objB);
        return out ? out : JsonData::Object();
    }
    if (Is(objB, JsonType::Object)) {
        JsonDataPtr out = DeepCopyJson(objB);
        return out ? out : JsonData::Object();
    }
    return JsonData::Object();
}

void AddChildren(const JsonDataPtr& data, const JsonDataPtr& root) {
    if (!data || !Is(root, JsonType::Object)) return;
    // The member list is copied before the loop, so it stays valid when data and root are the same
    // object. The values are root's own nodes, handed over without the deep copy that a merge
    // makes.
    const std::vector<JsonData::Member> members = root->Members();
    for (const auto& [key, value] : members) data->Set(key, value);
}

void Enumerate(const JsonDataPtr& data, const std::function<void(const std::string&, const JsonDataPtr&)>& action) {
    if (!Is(data, JsonType::Object) || !action) return;
    // The action may add or remove members of data while this runs, since the loop walks a copy.
    // It sees the members present at the start, including any it has removed since.
    const std::vector<JsonData::Member> members = data->Members();
    for (const auto& [key, value] : members) action(key, value);
}

void TryRemove(const JsonDataPtr& thisData, std::string_view key) {
    if (Is(thisData, JsonType::Object)) thisData->Remove(key);
}

// Matches the node by identity, not by content: an equal but separate node is not found. At most
// one occurrence is removed, and the function returns right after, because the removal changes the
// list being walked.
void TryRemove(const JsonDataPtr& thisData, const JsonDataPtr& childData) {
    if (Is(thisData, JsonType::Array)) {
        const auto& elements = thisData->Elements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == childData) {
                thisData->RemoveAt(static_cast<int>(i));
                return;
            }
    } else if (Is(thisData, JsonType::Object)) {
        for (const auto& [key, value] : thisData->Members())
            if (value == childData) {
                // The key is copied first: the reference points into the member that Remove is
                // about to delete.
                thisData->Remove(std::string(key));
                return;
            }
    }
}

JsonDataPtr FindArrayElement(const JsonDataPtr& arrayData, const std::function<bool(const JsonDataPtr&)>& matchElement) {
    if (!Is(arrayData, JsonType::Array) || !matchElement) return nullptr;
    for (const auto& e : arrayData->Elements())
        if (matchElement(e)) return e;
    return nullptr;
}

JsonDataPtr FindObjectArrayElement(const JsonDataPtr& arrayData, std::string_view elementIdKey,
                                   const std::function<bool(const JsonDataPtr&)>& matchElementId) {
    // Has to be tested here. The lambda below is a non-empty function even when matchElementId is
    // empty, so the test in FindArrayElement would not catch it.
    if (!matchElementId) return nullptr;
    return FindArrayElement(arrayData, [&](const JsonDataPtr& e) {
        // Elements that are not objects or lack the key are passed over, so matchElementId sees
        // only ids that are present.
        return Is(e, JsonType::Object) && e->ContainsKey(elementIdKey) && matchElementId(e->Get(elementIdKey));
    });
}

JsonDataPtr FindObjectArrayElement(const JsonDataPtr& arrayData, std::string_view elementIdKey,
                                   std::string_view elementId) {
    return FindObjectArrayElement(arrayData, elementIdKey, [&](const JsonDataPtr& id) {
        // Only String ids are compared, so an element whose id is the number 7 is not found by
        // "7".
        return Is(id, JsonType::String) && id->GetString() == elementId;
    });
}

JsonDataPtr FindObjectArrayElement(const JsonDataPtr& arrayData, std::string_view elementIdKey, std::int32_t elementId) {
    return FindObjectArrayElement(arrayData, elementIdKey, [&](const JsonDataPtr& id) {
        std::int32_t v = 0;
        // More lenient than the text search: ids stored as 7, "7" or 7.9 (truncated) match 7.
        // Booleans are refused, so true does not pass for 1.
        return TryGetIntValue(id, v, true, true, false) && v == elementId;
    });
}

// --------------------------------------------------------------------------
// 4. writing
// --------------------------------------------------------------------------

namespace {

// State of the one text build that BeginJson opens and EndJson closes. Being shared, it allows a
// single build at a time.
struct TextBuild {
    std::unique_ptr<JsonWriter> _jsonWriter;
    bool _jsonStringWriter = false;  // a text build is open (the writer holds its text)
    // Remembers that BeginJson opened a root object, so that EndJson writes the matching end.
    bool _jsonIsBeginObject = false;
};

// Gives the state without touching the reset registration. ResetJsonTextBuild uses it directly, so
// a reset does not pass through the registration in S.
TextBuild& Storage() {
    static TextBuild s;
    return s;
}
TextBuild& S() {
    KELVO_REGISTER_STATIC_RESET("Extensions._jsonWriter", [] { ResetJsonTextBuild(); });
    return Storage();
}

}  // namespace

void ResetJsonTextBuild() {
    TextBuild& s = Storage();
    // Destroys the writer, so a pointer obtained from BeginJson is no longer valid after a reset.
    s._jsonWriter.reset();
    s._jsonStringWriter = false;
    s._jsonIsBeginObject = false;
}

JsonWriter* BeginJson(bool isBeginObject, bool isWantValidate) {
    TextBuild& s = S();
    // A second begin is refused and leaves the open build as it was. The caller must check for
    // null before writing.
    if (s._jsonStringWriter) {
        engine::Log::Error("BeginJson: need to EndJson() first!");
        return nullptr;
    }
    s._jsonWriter = std::make_unique<JsonWriter>();
    s._jsonWriter->validate = isWantValidate;
    s._jsonStringWriter = true;
    s._jsonIsBeginObject = isBeginObject;
    if (isBeginObject) s._jsonWriter->WriteObjectStart();
    // The build keeps ownership; the pointer is good until EndJson or a reset and must not be
    // deleted.
    return s._jsonWriter.get();
}

std::optional<std::string> EndJson() {
    TextBuild& s = S();
    if (!s._jsonStringWriter) {
        engine::Log::Error("EndJson: need to BeginJson() first!");
        return std::nullopt;
    }
    std::optional<std::string> text;
    try {
        // Closing the object or taking the text can throw a JsonException. It is logged, and text
        // then stays empty.
        if (s._jsonIsBeginObject) s._jsonWriter->WriteObjectEnd();
        text = s._jsonWriter->TakeText();
    } catch (const JsonException& e) {
        engine::Log::Error(Tag(std::string("EndJson: ") + e.what()));
    }
    // Runs after a failure too, so a broken build does not block the next BeginJson.
    s._jsonWriter.reset();
    s._jsonStringWriter = false;
    s._jsonIsBeginObject = false;
    return text;
}

// Like the overloads after it, writes a name and then its value, so the writer must be at a place
// inside an object where a member may follow.
void WriteValue(JsonWriter* writer, std::string_view propertyName, bool value) {
    writer->WritePropertyName(propertyName);
    writer->Write(value);
}
void WriteValue(JsonWriter* writer, std::string_view propertyName, const engine::Decimal& value) {
    writer->WritePropertyName(propertyName);
    writer->Write(value);
}
void WriteValue(JsonWriter* writer, std::string_view propertyName, double value) {
    writer->WritePropertyName(propertyName);
    writer->Write(value);
}
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::int32_t value) {
    writer->WritePropertyName(propertyName);
    writer->Write(value);
}
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::int64_t value) {
    writer->WritePropertyName(propertyName);
    writer->Write(value);
}
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::uint64_t value) {
    writer->WritePropertyName(propertyName);
    writer->Write(value);
}
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::string_view value) {
    writer->WritePropertyName(propertyName);
    writer->Write(value);
}

// Tries the held types one after another and forwards to the matching overload. A value that none
// of the tests takes is written as a JSON string of its ToString text.
void WriteValue(JsonWriter* writer, std::string_view propertyName, const engine::reflect::Value& value) {
    using engine::reflect::TypeOf;
    if (const bool* b = value.TryGet<bool>()) return WriteValue(writer, propertyName, *b);
    if (const auto* d = value.TryGet<engine::Decimal>()) return WriteValue(writer, propertyName, *d);
    if (const double* d = value.TryGet<double>()) return WriteValue(writer, propertyName, *d);
    if (const auto* i = value.TryGet<std::int32_t>()) return WriteValue(writer, propertyName, *i);
    if (const auto* l = value.TryGet<std::int64_t>()) return WriteValue(writer, propertyName, *l);
    if (const auto* u = value.TryGet<std::uint64_t>()) return WriteValue(writer, propertyName, *u);
    // The temporary string lives until the call has returned, so the view into it stays valid
    // while it is written.
    WriteValue(writer, propertyName, std::string_view(value.ToString()));
}

namespace {
template <typename List>
void WriteElements(JsonWriter* writer, std::string_view propertyName, const List& list) {
    writer->WritePropertyName(propertyName);
    writer->WriteArrayStart();
    for (const auto& e : list) {
        // vector<bool> packs its bits and may hand out a proxy instead of a bool; the cast makes
        // sure the bool form of Write is chosen.
        if constexpr (std::is_same_v<typename List::value_type, bool>) writer->Write(static_cast<bool>(e));
        else writer->Write(e);
    }
    // An empty list writes nothing between start and end, so the property is still present, as an
    // empty array.
    writer->WriteArrayEnd();
}
}  // namespace

void WriteArray(JsonWriter* writer, std::string_view propertyName, const std::vector<std::int32_t>& array) {
    WriteElements(writer, propertyName, array);
}
void WriteArray(JsonWriter* writer, std::string_view propertyName, const std::vector<std::string>& array) {
    WriteElements(writer, propertyName, array);
}
void WriteArray(JsonWriter* writer, std::string_view propertyName, const std::vector<bool>& array) {
    WriteElements(writer, propertyName, array);
}
// Gives the same output as WriteArray; both forward to WriteElements.
void WriteList(JsonWriter* writer, std::string_view propertyName, const std::vector<std::int32_t>& list) {
    WriteElements(writer, propertyName, list);
}
void WriteList(JsonWriter* writer, std::string_view propertyName, const std::vector<bool>& list) {
    WriteElements(writer, propertyName, list);
}

bool WriteJsonData(JsonWriter* writer, const JsonDataPtr& jd, const JsonWriter::TreeErrorHandler& errorHandler) {
    return writer->WriteTree(jd, errorHandler);
}

std::string SafeToJson(const JsonDataPtr& jd, const std::function<void(const std::string&)>& errorHandler) {
    // A null tree gives empty text without a report, so empty text alone does not mean an error.
    if (!jd) return {};
    auto report = [&](const std::string& m) {
        if (errorHandler) errorHandler(m);
    };
    // Uses the shared text build, so this fails while another one is open. No root object is
    // begun, because the tree brings its own root.
    JsonWriter* writer = BeginJson(false, false);
    if (!writer) {
        report("Cannot write json");
        return {};
    }
    const bool ok = WriteJsonData(writer, jd, [&](const JsonDataPtr&, const std::string& message) {
        report(message);
        return false;
    });
    // Must run even when writing failed: otherwise the shared build would stay open and later
    // BeginJson calls would be refused.
    std::optional<std::string> text = EndJson();
    if (!ok || !text) {
        // After a tree error the handler is called again with this summary, so it should expect
        // more than one message.
        report("Failed to write json");
        return {};
    }
    return *text;
}

std::string PrettyPrint(const JsonDataPtr& node) {
    // A writer of its own instead of the shared build, so this also works between BeginJson and
    // EndJson.
    JsonWriter writer;
    writer.prettyPrint = true;
    writer.validate = true;
    if (!writer.WriteTree(node, [](const JsonDataPtr&, const std::string& message) {
            engine::Log::Error(Tag("PrettyPrint: " + message));
            return false;
        }))
        return {};
    return writer.TakeText();
}

namespace {
// Writes one line per node, parents before children, showing kinds only and no keys or values.
// Despite its name, indent is just the depth and adds no spaces.
void DebugJson(const JsonDataPtr& data, std::string& out, int indent) {
    std::string kind = data ? engine::EnumToString(data->GetJsonType()) : std::string("null");
    // Right-aligns the kind in 14 columns: "null" gets 10 spaces. The test keeps the unsigned
    // subtraction from wrapping when a name is longer.
    if (kind.size() < 14) out.append(14 - kind.size(), ' ');
    out += kind;
    out += '\n';
    // A node at the depth limit still gets its line, but its children are left out without a
    // message. This also ends the recursion on a tree that contains itself.
    if (!data || indent >= detail::kMaxJsonDepth) return;
    if (data->IsArray())
        for (const auto& e : data->Elements()) DebugJson(e, out, indent + 1);
    else if (data->IsObject())
        for (const auto& m : data->Members()) DebugJson(m.second, out, indent + 1);
}
}  // namespace

std::string ToDebug(const JsonDataPtr& data, const std::optional<std::string>& title) {
    std::string out;
    // The title line appears only when a title is given; an empty but present title still writes
    // the colon.
    if (title) out += *title + ":\n";
    DebugJson(data, out, 0);
    return out;
}

}  // namespace TrelkEngine::Extensions
