#include "persistence/savedata/SaveDataBuffer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"
#include "engine/text/UrlEscape.h"

namespace TrelkEngine {

namespace {

std::string Tag(std::string_view text) { return std::string(SaveDataBuffer::LOG_TAG) + std::string(text); }

bool KeyFits(std::string_view key) { return key.find_first_of("&=") == std::string_view::npos; }

// The type names as written, without the table's case folding (the hot path of reading).
bool ParseTypeName(std::string_view name, SaveDataBuffer::EValueTypeID& type) {
    using T = SaveDataBuffer::EValueTypeID;
    static constexpr std::pair<std::string_view, T> kNames[] = {
        {"INT", T::INT},       {"STRING", T::STRING}, {"FLOAT", T::FLOAT}, {"DOUBLE", T::DOUBLE},
        {"BOOL", T::BOOL},     {"LONG", T::LONG},     {"ULONG", T::ULONG}, {"NULL", T::NULL_}};
    for (const auto& [n, t] : kNames)
        if (n == name) {
            type = t;
            return true;
        }
    return engine::EnumTryParse(name, type);  // decimal values and other spellings
}

}  // namespace

SaveDataBuffer::SaveDataBuffer(std::string bufferId, ILoadSaveHandler* loadSaveHandler)
    : _bufferId(std::move(bufferId)), _loadSaveHandler(loadSaveHandler), _simpleSerializer(u'&', u'=', std::string(SERIALIZED_NULL)) {}

// ---- values ----

const SaveDataBuffer::TypeAndValue* SaveDataBuffer::Find(std::string_view key) const {
    auto it = _index.find(std::string(key));
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

void SaveDataBuffer::Set(std::string_view key, TypeAndValue tv) {
    if (!KeyFits(key)) {
        engine::Log::Error(Tag("Set: a key may not hold '&' or '=': '") + std::string(key) + "'");
        return;
    }
    auto [it, inserted] = _index.try_emplace(std::string(key), _entries.size());
    if (inserted) _entries.emplace_back(it->first, std::move(tv));
    else _entries[it->second].second = std::move(tv);
}

template <typename T>
T SaveDataBuffer::GetAs(std::string_view key, EValueTypeID type, T defaultValue) const {
    const TypeAndValue* tv = Find(key);
    if (!tv || tv->_type != type) return defaultValue;
    if (const T* v = std::get_if<T>(&tv->_value)) return *v;
    return defaultValue;
}

bool SaveDataBuffer::HasKey(std::string_view key) { return Find(key) != nullptr; }
bool SaveDataBuffer::GetBool(std::string_view key, bool d) { return GetAs<bool>(key, EValueTypeID::BOOL, d); }
std::int32_t SaveDataBuffer::GetInt(std::string_view key, std::int32_t d) { return GetAs<std::int32_t>(key, EValueTypeID::INT, d); }
std::int64_t SaveDataBuffer::GetLong(std::string_view key, std::int64_t d) { return GetAs<std::int64_t>(key, EValueTypeID::LONG, d); }
std::uint64_t SaveDataBuffer::GetULong(std::string_view key, std::uint64_t d) { return GetAs<std::uint64_t>(key, EValueTypeID::ULONG, d); }
float SaveDataBuffer::GetFloat(std::string_view key, float d) { return GetAs<float>(key, EValueTypeID::FLOAT, d); }
double SaveDataBuffer::GetDouble(std::string_view key, double d) { return GetAs<double>(key, EValueTypeID::DOUBLE, d); }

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
void SaveDataBuffer::SetString(std::string_view key, std::string_view v) {
    Set(key, {EValueTypeID::STRING, std::string(v)});
}

void SaveDataBuffer::DeleteKey(std::string_view key) {
    auto it = _index.find(std::string(key));
    if (it == _index.end()) return;
    const std::size_t at = it->second;
    _index.erase(it);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : _index)
        if (i > at) --i;
}

void SaveDataBuffer::Clear() {
    _entries.clear();
    _index.clear();
}

void SaveDataBuffer::Load() {
    if (_loadSaveHandler) _loadSaveHandler->Load(this);
}

bool SaveDataBuffer::Save() { return _loadSaveHandler ? _loadSaveHandler->Save(this) : true; }

// ---- writing ----

std::string SaveDataBuffer::GetSerializedDataHeader(ESerializeType type) {
    return SERIALIZED_DATA_HEADER_PREFIX + engine::EnumToString(type) + SERIALIZED_DATA_HEADER_TERMINATOR;
}

std::string SaveDataBuffer::SerializeTypeAndValue(const TypeAndValue& tv) {
    std::string out = engine::EnumToString(tv._type);
    out += TYPE_VALUE_SEPARATOR;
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
    const auto& entries = _entries;
    return GetSerializedDataHeader(ESerializeType::SIMPLE) +
           _simpleSerializer.SerializePairs(
               static_cast<int>(entries.size()),
               [&](int i) { return std::optional<std::string>(entries[static_cast<std::size_t>(i)].first); },
               [&](int i) {
                   return std::optional<std::string>(SerializeTypeAndValue(entries[static_cast<std::size_t>(i)].second));
               });
}

// ---- reading ----

bool SaveDataBuffer::ReadSerializedDataHeader(std::string_view serialized, ESerializeType& type, std::string_view& body) {
    const std::string_view prefix = SERIALIZED_DATA_HEADER_PREFIX;
    if (serialized.substr(0, prefix.size()) != prefix) {
        engine::Log::Error(Tag("StripSerializedDataHeader: Failed to find start of data header: ") + std::string(serialized));
        return false;
    }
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
    body = serialized.substr(end + 1);
    return true;
}

bool SaveDataBuffer::Deserialize(std::string_view serialized) {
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
        [this](int count) {
            Clear();
            if (count > 0) {
                _entries.reserve(static_cast<std::size_t>(count));
                _index.reserve(static_cast<std::size_t>(count));
            }
        },
        [this](int, std::string_view key, std::optional<std::string_view> value) {
            TypeAndValue tv = DeserializeTypeAndValue(value);
            if (tv.IsNull()) {
                engine::Log::Error(Tag("DeserializeSimple.setPair: Failed to deserialize typeAndValueStr for key: '") +
                                   std::string(value.value_or(SERIALIZED_NULL)) + "', key=" + std::string(key));
                return;
            }
            Set(key, std::move(tv));
        });
}

SaveDataBuffer::TypeAndValue SaveDataBuffer::DeserializeTypeAndValue(std::optional<std::string_view> text) {
    if (!text || text->empty()) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Null or empty typeAndValueStr"));
        return {};
    }
    const std::size_t sep = text->find(TYPE_VALUE_SEPARATOR);
    const std::string_view typeName = text->substr(0, sep);
    EValueTypeID type = EValueTypeID::NULL_;
    if (!ParseTypeName(typeName, type)) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Failed to parse type string: ") + std::string(typeName));
        return {};
    }
    if (sep == std::string_view::npos) {
        if (type == EValueTypeID::STRING) return {EValueTypeID::STRING, std::string()};
        engine::Log::Error(Tag("DeserializeTypeAndValue: Unexpected no value string for type: ") + engine::EnumToString(type));
        return {};
    }
    const std::string_view value = text->substr(sep + 1);
    if (type == EValueTypeID::STRING) {
        if (value == SERIALIZED_NULL) return {EValueTypeID::STRING, std::monostate{}};
        return {EValueTypeID::STRING, engine::UnescapeDataString(value)};
    }
    if (type == EValueTypeID::NULL_) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Unexpected value type: NULL"));
        return {};
    }
    if (value.empty()) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Null or empty valueStr"));
        return {};
    }
    auto fail = [&](const char* kind) {
        engine::Log::Error(Tag("DeserializeTypeAndValue: Failed to parse ") + kind + " value string: " + std::string(value));
        return TypeAndValue{};
    };
    switch (type) {
        case EValueTypeID::BOOL: {
            bool b = false;
            return engine::TryParseBool(value, b) ? TypeAndValue{type, b} : fail("bool");
        }
        case EValueTypeID::INT: {
            std::int32_t v = 0;
            return engine::TryParseInt32(value, v) ? TypeAndValue{type, v} : fail("int");
        }
        case EValueTypeID::LONG: {
            std::int64_t v = 0;
            return engine::TryParseInt64(value, v) ? TypeAndValue{type, v} : fail("long");
        }
        case EValueTypeID::ULONG: {
            std::uint64_t v = 0;
            return engine::TryParseUInt64(value, v) ? TypeAndValue{type, v} : fail("ulong");
        }
        case EValueTypeID::FLOAT: {
            float v = 0;
            return engine::TryParseFloat(value, v) ? TypeAndValue{type, v} : fail("float");
        }
        case EValueTypeID::DOUBLE: {
            double v = 0;
            return engine::TryParseDouble(value, v) ? TypeAndValue{type, v} : fail("double");
        }
        default: return {};
    }
}

}  // namespace TrelkEngine
