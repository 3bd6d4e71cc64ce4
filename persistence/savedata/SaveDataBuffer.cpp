// The save buffer: typed values under keys, written as one text and read back.
//
// Index
//   1. Helpers (key check, type names)
//   2. The key index
//   3. Values
//   4. Writing
//   5. Reading

#include "persistence/savedata/SaveDataBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"
#include "engine/text/UrlEscape.h"

namespace TrelkEngine {

// ---------------------------------------------------------------------------
// 1. Helpers
// ---------------------------------------------------------------------------
namespace {

std::string Tag(std::string_view text) { return std::string(SaveDataBuffer::LOG_TAG) + std::string(text); }

// Keys are refused rather than escaped. With the key "a=b" the reader would end the key at the
// first '=' and see "a". An empty key passes.
bool KeyFits(std::string_view key) {
    for (const char c : key)
        if (c == '&' || c == '=') return false;
    return true;
}

// A fixed-length comparison the compiler writes out in place.
template <std::size_t N>
bool Is(std::string_view text, const char (&literal)[N]) {
    // N counts the literal's closing zero, so "INT" has N = 4 and three characters are compared.
    // The length test comes first and keeps memcmp within the view.
    return text.size() == N - 1 && std::memcmp(text.data(), literal, N - 1) == 0;
}

// The type names as written, without the table's case folding (the hot path of reading).
bool ParseTypeName(std::string_view name, SaveDataBuffer::EValueTypeID& type) {
    using T = SaveDataBuffer::EValueTypeID;
    // These spellings must stay in step with kTypeNames in SerializeTypeAndValue, or written text
    // falls through to the slower table lookup.
    if (Is(name, "INT")) type = T::INT;
    else if (Is(name, "STRING")) type = T::STRING;
    else if (Is(name, "DOUBLE")) type = T::DOUBLE;
    else if (Is(name, "FLOAT")) type = T::FLOAT;
    else if (Is(name, "BOOL")) type = T::BOOL;
    else if (Is(name, "LONG")) type = T::LONG;
    else if (Is(name, "ULONG")) type = T::ULONG;
    else if (Is(name, "NULL")) type = T::NULL_;
    else return engine::EnumTryParse(name, type);  // decimal values and other spellings
    return true;
}

}  // namespace

// The handler is a plain pointer that is not owned here and may be null; Load and Save test it
// before use.
SaveDataBuffer::SaveDataBuffer(std::string bufferId, ILoadSaveHandler* loadSaveHandler)
    : _bufferId(std::move(bufferId)), _loadSaveHandler(loadSaveHandler), _simpleSerializer(u'&', u'=', std::string(SERIALIZED_NULL)) {}

// ---------------------------------------------------------------------------
// 2. The key index
// ---------------------------------------------------------------------------
namespace {

// A slot holds the key's hash in its high half and its entry's position + 1 in the low half (0: empty).
// FNV-1a, folded so the low bits (the probe start) see the whole key: keys are short.
std::uint64_t HashOf(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}
// Gives the stored low half, which is the position plus 1. Callers first rule out an empty slot,
// then subtract 1.
std::uint32_t Position(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }
// The first entry, position 0, is stored as 1, so a used slot is not 0 even when the high half of
// its hash is.
std::uint64_t Slot(std::uint64_t hash, std::size_t position) {
    return (hash & 0xFFFFFFFF00000000ull) | static_cast<std::uint32_t>(position + 1);
}

}  // namespace

// Returns the slot that holds the key or, if the key is absent, the empty slot where it belongs,
// so one search serves both lookup and insertion. The index must not be empty, its size must be a
// power of two for the mask to work, and it must have a free slot, or the loop would not end for
// an absent key. In an index of 16, a probe that finds slot 15 taken goes on at slot 0.
std::size_t SaveDataBuffer::Probe(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = _index.size() - 1;
    const std::uint64_t high = hash & 0xFFFFFFFF00000000ull;
    // Linear probing from the low bits; the high bits rule out most other keys without touching them.
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = _index[at];
        if (slot == 0) return at;
        // The high halves of two different keys can be equal, so the key text decides.
        if ((slot & 0xFFFFFFFF00000000ull) == high && _entries[Position(slot) - 1].first == key) return at;
    }
}

// Builds the slots anew from _entries, whose keys must be distinct. The size has to be a power of
// two larger than the number of entries, as Probe requires.
void SaveDataBuffer::RebuildIndex(std::size_t size) {
    _index.assign(size, 0);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const std::uint64_t hash = HashOf(_entries[i].first);
        _index[Probe(_entries[i].first, hash)] = Slot(hash, i);
    }
}

// Makes room for `count` entries with at least half the slots free, which keeps probes short and
// sure to end. For 9 entries the size doubles from 16 to 32, since 16 is below 18. The index only
// grows here; it does not shrink.
void SaveDataBuffer::ReserveIndex(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    if (size > _index.size()) RebuildIndex(size);
}

// The result points into _entries, so do not hold it across a call that adds or removes a key. The
// empty test is needed because Probe cannot work on an index without slots.
const SaveDataBuffer::TypeAndValue* SaveDataBuffer::Find(std::string_view key) const {
    if (_index.empty()) return nullptr;
    const std::uint64_t slot = _index[Probe(key, HashOf(key))];
    return slot == 0 ? nullptr : &_entries[Position(slot) - 1].second;
}

// ---------------------------------------------------------------------------
// 3. Values
// ---------------------------------------------------------------------------

void SaveDataBuffer::Set(std::string_view key, TypeAndValue tv) {
    // A refused key is logged and nothing is stored; the caller gets no other sign of it.
    if (!KeyFits(key)) {
        engine::Log::Error(Tag("Set: a key may not hold '&' or '=': '") + std::string(key) + "'");
        return;
    }
    Put(key, std::move(tv));
}

// Inserts or replaces without checking the key's characters. A known key keeps its place in the
// order and takes the new value together with its type, so an INT may become a STRING.
void SaveDataBuffer::Put(std::string_view key, TypeAndValue&& tv) {
    // Growing must come before Probe, because a rebuild moves the slots and would make `at` stale.
    // With 8 entries in 16 slots, the next call needs 18 and grows the index to 32, even if its
    // key is already there.
    if ((_entries.size() + 1) * 2 > _index.size()) ReserveIndex(_entries.size() + 1);
    const std::uint64_t hash = HashOf(key);
    const std::size_t at = Probe(key, hash);
    if (_index[at] != 0) {
        _entries[Position(_index[at]) - 1].second = std::move(tv);
        return;
    }
    _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(std::move(tv)));
    _index[at] = Slot(hash, _entries.size() - 1);
}

// The stored type must match exactly, with no conversion between number types: after SetInt("n",
// 5), GetLong("n", 7) returns 7. The type tag and the variant's content are both checked, and a
// mismatch in either gives the default.
template <typename T>
T SaveDataBuffer::GetAs(std::string_view key, EValueTypeID type, T defaultValue) const {
    const TypeAndValue* tv = Find(key);
    if (!tv || tv->_type != type) return defaultValue;
    if (const T* v = std::get_if<T>(&tv->_value)) return *v;
    return defaultValue;
}

// Also true for a string read back as null, for which GetString still returns the default.
bool SaveDataBuffer::HasKey(std::string_view key) { return Find(key) != nullptr; }
bool SaveDataBuffer::GetBool(std::string_view key, bool d) { return GetAs<bool>(key, EValueTypeID::BOOL, d); }
std::int32_t SaveDataBuffer::GetInt(std::string_view key, std::int32_t d) { return GetAs<std::int32_t>(key, EValueTypeID::INT, d); }
std::int64_t SaveDataBuffer::GetLong(std::string_view key, std::int64_t d) { return GetAs<std::int64_t>(key, EValueTypeID::LONG, d); }
std::uint64_t SaveDataBuffer::GetULong(std::string_view key, std::uint64_t d) { return GetAs<std::uint64_t>(key, EValueTypeID::ULONG, d); }
float SaveDataBuffer::GetFloat(std::string_view key, float d) { return GetAs<float>(key, EValueTypeID::FLOAT, d); }
double SaveDataBuffer::GetDouble(std::string_view key, double d) { return GetAs<double>(key, EValueTypeID::DOUBLE, d); }

// A STRING entry can hold no string (the null text read by DecodeTypeAndValue); get_if then gives
// null and the default applies, as it does for a missing key or another type.
std::optional<std::string> SaveDataBuffer::GetString(std::string_view key, std::optional<std::string_view> d) {
    const TypeAndValue* tv = Find(key);
    const std::string* s = tv && tv->_type == EValueTypeID::STRING ? std::get_if<std::string>(&tv->_value) : nullptr;
    if (s) return *s;
    return d ? std::optional<std::string>(std::string(*d)) : std::nullopt;
}

void SaveDataBuffer::SetBool(std::string_view key, bool v) { Set(key, {EValueTypeID::BOOL, v}); }
void SaveDataBuffer::SetInt(std::string_view key, std::int32_t v) { Set(key, {EValueTypeID::INT, v}); }
void SaveDataBuffer::SetLong(std::string_view key, std::int64_t v) { Set(key, {EValueTypeID::LONG, v}); }
void SaveDataBuffer::SetULong(std::string_view key, std::uint64_t v) { Set(key, {EValueTypeID::ULONG, v}); }
void SaveDataBuffer::SetFloat(std::string_view key, float v) { Set(key, {EValueTypeID::FLOAT, v}); }
void SaveDataBuffer::SetDouble(std::string_view key, double v) { Set(key, {EValueTypeID::DOUBLE, v}); }
// The characters are copied, so the caller's view need not outlive the call.
void SaveDataBuffer::SetString(std::string_view key, std::string_view v) {
    Set(key, {EValueTypeID::STRING, std::string(v)});
}

// The remaining entries keep their order. Emptying just the one slot would not do even without the
// shift: a gap in a run of taken slots would end Probe early and hide the keys behind it. Each
// removal therefore costs a pass over all entries.
void SaveDataBuffer::DeleteKey(std::string_view key) {
    if (_index.empty()) return;
    const std::uint64_t slot = _index[Probe(key, HashOf(key))];
    if (slot == 0) return;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(Position(slot) - 1));
    RebuildIndex(_index.size());  // later entries moved down one place
}

// Both must be emptied together, since leftover slots would point at entries that are gone. An
// index without slots is the state that Find and DeleteKey test for, and the next Put allocates it
// again.
void SaveDataBuffer::Clear() {
    _entries.clear();
    _index.clear();
}

void SaveDataBuffer::Load() {
    if (_loadSaveHandler) _loadSaveHandler->Load(this);
}

// Without a handler there is nowhere to store the text, and that counts as success. Otherwise the
// handler decides what true means.
bool SaveDataBuffer::Save() { return _loadSaveHandler ? _loadSaveHandler->Save(this) : true; }

// ---------------------------------------------------------------------------
// 4. Writing
// ---------------------------------------------------------------------------

std::string SaveDataBuffer::GetSerializedDataHeader(ESerializeType type) {
    return SERIALIZED_DATA_HEADER_PREFIX + engine::EnumToString(type) + SERIALIZED_DATA_HEADER_TERMINATOR;
}

std::string SaveDataBuffer::SerializeTypeAndValue(const TypeAndValue& tv) {
    // The type's numeric value is the index into this table, so the order must follow the enum. A
    // value past the end takes its name from EnumToString.
    static constexpr std::string_view kTypeNames[] = {"NULL", "BOOL", "INT", "LONG", "ULONG", "FLOAT", "DOUBLE", "STRING"};
    const auto typeIndex = static_cast<std::size_t>(tv._type);
    std::string out;
    if (typeIndex < std::size(kTypeNames)) out.assign(kTypeNames[typeIndex]);
    else out = engine::EnumToString(tv._type);
    out += TYPE_VALUE_SEPARATOR;
    // The format follows what the variant holds, not the type tag. A STRING without a string is
    // therefore written as the null text under the name STRING, and DecodeTypeAndValue turns it
    // back into the same state.
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) out += SERIALIZED_NULL;
            else if constexpr (std::is_same_v<V, bool>) out += engine::BoolToString(v);
            else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) out += engine::Int64ToString(v);
            else if constexpr (std::is_same_v<V, std::uint64_t>) out += engine::UInt64ToString(v);
            else if constexpr (std::is_same_v<V, float>) out += engine::FloatToString(v);
            else if constexpr (std::is_same_v<V, double>) out += engine::DoubleToString(v);
            else out += engine::EscapeDataString(v);
        },
        tv._value);
    return out;
}

std::string SaveDataBuffer::Serialize() {
    std::string header = GetSerializedDataHeader(ESerializeType::SIMPLE);
    // With no entries there is no first key to carry the header, so it is returned alone.
    if (_entries.empty()) return header;
    const auto& entries = _entries;
    // The header is written in front of the first key, so the serializer's
    // result is already the whole text and is not copied a second time.
    return _simpleSerializer.SerializePairs(
        static_cast<int>(entries.size()),
        [&](int i) {
            const std::string& key = entries[static_cast<std::size_t>(i)].first;
            // For the keys "coins" and "name" this yields the header followed by "coins", then
            // plain "name".
            return std::optional<std::string>(i == 0 ? header + key : key);
        },
        [&](int i) { return std::optional<std::string>(SerializeTypeAndValue(entries[static_cast<std::size_t>(i)].second)); });
}

// ---------------------------------------------------------------------------
// 5. Reading
// ---------------------------------------------------------------------------

std::string SaveDataBuffer::UnescapeString(std::string_view text) {
    // Gives the digit's value in either letter case, or -1 for anything else.
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text. "%41" becomes 4 * 16 + 1 = 65, the letter A, while
        // "%4" at the end and "%zz" are kept as they stand. Bytes are decoded one by one, so a
        // UTF-8 character spread over several escapes comes out whole.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hex(text[i + 1]);
            const int low = hex(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step passes the '%'.
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool SaveDataBuffer::ReadSerializedDataHeader(std::string_view serialized, ESerializeType& type, std::string_view& body) {
    const std::string_view prefix = SERIALIZED_DATA_HEADER_PREFIX;
    // A text shorter than the prefix gives a shorter substr, which compares unequal and is refused
    // here too.
    if (serialized.substr(0, prefix.size()) != prefix) {
        engine::Log::Error(Tag("StripSerializedDataHeader: Failed to find start of data header: ") + std::string(serialized));
        return false;
    }
    // The search starts behind the prefix, so the type name is what lies between the two. A
    // terminator further on in the body does no harm, as the first match wins.
    const std::size_t end = serialized.find(SERIALIZED_DATA_HEADER_TERMINATOR, prefix.size());
    if (end == std::string_view::npos) {
        engine::Log::Error(Tag("StripSerializedDataHeader: Failed to find end of data header: ") + std::string(serialized));
        return false;
    }
    const std::string_view name = serialized.substr(prefix.size(), end - prefix.size());
    if (!engine::EnumTryParse(name, type)) {
        engine::Log::Error(Tag("StripSerializedDataHeader: Failed to parse serialize type: ") + std::string(name));
        return false;
    }
    // A view into the caller's text, not a copy: it may be empty and is valid only as long as that
    // text.
    body = serialized.substr(end + 1);
    return true;
}

// Replaces the buffer's content instead of merging into it. Each return of false comes before
// DeserializeSimple and leaves the old values in place. After that point the result is true, even
// if single pairs were logged and dropped.
bool SaveDataBuffer::Deserialize(std::string_view serialized) {
    // A text of exactly kMaxSerializedBytes is still accepted.
    if (serialized.size() > kMaxSerializedBytes) {
        engine::Log::Error(Tag("Deserialize: text of ") + std::to_string(serialized.size()) + " bytes is over the " +
                           std::to_string(kMaxSerializedBytes) + "-byte limit; the buffer is unchanged");
        return false;
    }
    ESerializeType type = ESerializeType::NULL_;
    std::string_view body;
    if (!ReadSerializedDataHeader(serialized, type, body)) {
        engine::Log::Error(Tag("Deserialize: Failed to read data header"));
        return false;
    }
    if (type != ESerializeType::SIMPLE) {
        engine::Log::Error(Tag("Deserialize: Unexpected serialized type: ") + engine::EnumToString(type));
        return false;
    }
    DeserializeSimple(body);
    return true;
}

void SaveDataBuffer::DeserializeSimple(std::string_view body) {
    _simpleSerializer.DeserializePairs(
        body,
        [this, &body](int count) {
            // The old values go only now, after the size and the header have been accepted.
            Clear();
            // At most one pair per 8 bytes is reserved (real pairs are longer), so a text of bare
            // separators cannot reserve an entry per byte; growth covers shorter pairs.
            const std::size_t pairs = std::min(static_cast<std::size_t>(std::max(count, 0)), body.size() / 8 + 1);
            // With a body of 800 bytes and a count of 300, min(300, 101) reserves 101 entries, and
            // the index gets 256 slots, the first doubling that reaches 202. A negative count is
            // raised to 0 before the unsigned cast.
            _entries.reserve(pairs);
            ReserveIndex(pairs);
        },
        [this](int, std::string_view key, std::optional<std::string_view> value) {
            const auto failed = [&] {
                engine::Log::Error(Tag("DeserializeSimple.setPair: Failed to deserialize typeAndValueStr for key: '") +
                                   std::string(value.value_or(SERIALIZED_NULL)) + "', key=" + std::string(key));
            };
            // A bad pair is logged and skipped; the pairs after it are still read.
            if (!value || value->empty()) {
                engine::Log::Error(Tag("DeserializeTypeAndValue: Null or empty typeAndValueStr"));
                failed();
                return;
            }
            // The key's slot is fetched while the value is parsed (the index is too big to stay in
            // cache), and the value is parsed straight into a new last entry.
            const std::uint64_t hash = HashOf(key);
            // Must run before the new entry is appended: a rebuild would index every entry,
            // including one not yet decoded or known to be new. The prefetch below also needs the
            // final index size.
            if ((_entries.size() + 1) * 2 > _index.size()) ReserveIndex(_entries.size() + 1);
            __builtin_prefetch(&_index[hash & (_index.size() - 1)]);
            auto& entry = _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
            if (!DecodeTypeAndValue(*value, entry.second)) {
                // The index has not been touched yet, so dropping the last entry undoes
                // everything. If the key appeared earlier in the text, its earlier value stays.
                _entries.pop_back();
                failed();
                return;
            }
            // The text's own separators keep '&' and '=' out of its keys.
            const std::size_t at = Probe(key, hash);
            if (_index[at] == 0) {
                _index[at] = Slot(hash, _entries.size() - 1);
                return;
            }
            // A key the text repeats keeps its first place and takes the later value.
            _entries[Position(_index[at]) - 1].second = std::move(entry.second);
            // Comes after the move, because `entry` refers to this last element. A text that gives
            // "a" first 1 and then 2 leaves one entry "a" with 2.
            _entries.pop_back();
        });
}

// Failure yields a default-built TypeAndValue and a log entry. Callers that must tell failure from
// a value need DecodeTypeAndValue and its bool, as DeserializeSimple does.
SaveDataBuffer::TypeAndValue SaveDataBuffer::DeserializeTypeAndValue(std::optional<std::string_view> text) {
    if (!text || text->empty()) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Null or empty typeAndValueStr"));
        return {};
    }
    TypeAndValue tv;
    if (!DecodeTypeAndValue(*text, tv)) return {};
    return tv;
}

// Splits the text at the first separator into type name and value. `out` is written only on the
// paths that return true, so a failed call leaves it as it was.
bool SaveDataBuffer::DecodeTypeAndValue(std::string_view text, TypeAndValue& out) {
    // Type names are a few letters: a plain loop beats a call to memchr here.
    std::size_t sep = 0;
    while (sep < text.size() && text[sep] != TYPE_VALUE_SEPARATOR) ++sep;
    const std::string_view typeName = text.substr(0, sep);
    EValueTypeID type = EValueTypeID::NULL_;
    if (!ParseTypeName(typeName, type)) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Failed to parse type string: ") + std::string(typeName));
        return false;
    }
    // No separator was found, so the text is a bare type name. For STRING that means an empty
    // string; the other types need a value and fail.
    if (sep == text.size()) {
        if (type == EValueTypeID::STRING) {
            out._type = type;
            out._value.emplace<std::string>();
            return true;
        }
        engine::Log::Error(Tag("DeserializeTypeAndValue: Unexpected no value string for type: ") + engine::EnumToString(type));
        return false;
    }
    const std::string_view value = text.substr(sep + 1);
    if (type == EValueTypeID::STRING) {
        out._type = type;
        // The comparison is made on the raw text, before unescaping. The type stays STRING while
        // the variant holds nothing, so the key exists but has no string.
        if (value == SERIALIZED_NULL) out._value.emplace<std::monostate>();
        else out._value.emplace<std::string>(UnescapeString(value));
        return true;
    }
    if (value.empty()) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Null or empty valueStr"));
        return false;
    }
    // The type of `v` picks the variant's alternative, and GetAs looks for exactly that one. Each
    // case below must therefore declare `v` with the type its getter uses.
    const auto parsed = [&](auto v, bool ok, const char* kind) {
        if (!ok) {
            engine::Log::Error(Tag("DeserializeTypeAndValue: Failed to parse ") + kind + " value string: " + std::string(value));
            return false;
        }
        out._type = type;
        out._value.emplace<decltype(v)>(v);
        return true;
    };
    switch (type) {
        case EValueTypeID::BOOL: {
            bool v = false;
            // Parsed in a statement of its own: `v` is passed by value and the order of argument
            // evaluation is not fixed, so parsing inside the call could hand over the 0 or false
            // from before. The same holds for the cases below.
            const bool ok = engine::TryParseBool(value, v);
            return parsed(v, ok, "bool");
        }
        case EValueTypeID::INT: {
            std::int32_t v = 0;
            const bool ok = engine::TryParseInt32(value, v);
            return parsed(v, ok, "int");
        }
        case EValueTypeID::LONG: {
            std::int64_t v = 0;
            const bool ok = engine::TryParseInt64(value, v);
            return parsed(v, ok, "long");
        }
        case EValueTypeID::ULONG: {
            std::uint64_t v = 0;
            const bool ok = engine::TryParseUInt64(value, v);
            return parsed(v, ok, "ulong");
        }
        case EValueTypeID::FLOAT: {
            float v = 0;
            const bool ok = engine::TryParseFloat(value, v);
            return parsed(v, ok, "float");
        }
        case EValueTypeID::DOUBLE: {
            double v = 0;
            const bool ok = engine::TryParseDouble(value, v);
            return parsed(v, ok, "double");
        }
        // A NULL type with a value text ends here and is refused, so DeserializeSimple stores no
        // entry for it.
        default:
            engine::Log::Error(Tag("DeserializeTypeAndValue: Unexpected value type: ") + engine::EnumToString(type));
            return false;
    }
}

}  // namespace TrelkEngine
