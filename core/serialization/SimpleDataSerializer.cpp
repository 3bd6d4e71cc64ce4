#include "core/serialization/SimpleDataSerializer.h"

#include <exception>
#include <stdexcept>

#include "engine/text/Utf16.h"
#include "engine/log/Log.h"

namespace TrelkEngine {
namespace {

constexpr const char* kTag = SimpleDataSerializer::LOG_TAG;

// One pair: exactly one separator. Logs and returns false otherwise; empty text is silently nothing.
bool SplitKeyValue(std::string_view data, std::string_view sep, const std::optional<std::string>& nullValue,
                   std::string_view& key, std::optional<std::string_view>& value) {
    if (data.empty()) return false;
    const std::size_t at = data.find(sep);
    if (at == std::string_view::npos || data.find(sep, at + sep.size()) != std::string_view::npos) {
        std::string msg = kTag;
        msg += "DeserializeKeyValue: Failed to split key-value: ";
        msg += data;
        msg += ", sep=";
        msg += sep;
        engine::Log::Error(msg);
        return false;
    }
    key = data.substr(0, at);
    const std::string_view v = data.substr(at + sep.size());
    if (nullValue && v == *nullValue)
        value = std::nullopt;
    else
        value = v;
    return true;
}

}  // namespace

SimpleDataSerializer::SimpleDataSerializer() { EncodeSeparators(); }

SimpleDataSerializer::SimpleDataSerializer(std::optional<std::string> nullValue) : _nullValue(std::move(nullValue)) {
    EncodeSeparators();
}

SimpleDataSerializer::SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator,
                                           std::optional<std::string> nullValue)
    : _recordSeparator(INVALID_SEPARATOR),
      _pairSeparator(pairSeparator),
      _keyValueSeparator(keyValueSeparator),
      _nullValue(std::move(nullValue)) {
    EncodeSeparators();
}

SimpleDataSerializer::SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator,
                                           char16_t keyValueSeparator, std::optional<std::string> nullValue)
    : _recordSeparator(recordSeparator),
      _pairSeparator(pairSeparator),
      _keyValueSeparator(keyValueSeparator),
      _nullValue(std::move(nullValue)) {
    EncodeSeparators();
}

std::string SimpleDataSerializer::Encode(char16_t separator) {
    return engine::Utf16ToUtf8(std::u16string_view(&separator, 1));
}

void SimpleDataSerializer::EncodeSeparators() {
    _recordSep8 = Encode(_recordSeparator);
    _pairSep8 = Encode(_pairSeparator);
    _keyValueSep8 = Encode(_keyValueSeparator);
}

std::size_t SimpleDataSerializer::CountPieces(std::string_view data, std::string_view sep) {
    std::size_t n = 1;
    for (std::size_t at = data.find(sep); at != std::string_view::npos; at = data.find(sep, at + sep.size())) ++n;
    return n;
}

// --- writing ---------------------------------------------------------------

void SimpleDataSerializer::SerializeKeyValue(std::string_view key, const std::optional<std::string>& value,
                                             std::string_view keyValueSeparator,
                                             const std::optional<std::string>& nullValue, std::string& sb) {
    sb.append(key);
    sb.append(keyValueSeparator);
    if (value)
        sb.append(*value);
    else if (nullValue)
        sb.append(*nullValue);
}

void SimpleDataSerializer::SerializePairs(int pairCount, const DGetPairText& getKey, const DGetPairText& getValue,
                                          std::string_view pairSeparator, std::string_view keyValueSeparator,
                                          const std::optional<std::string>& nullValue, std::string& sb) {
    if (!getKey || !getValue) return;
    bool first = true;
    for (int i = 0; i < pairCount; ++i) {
        const std::optional<std::string> key = getKey(i);
        if (!key) continue;
        const std::optional<std::string> value = getValue(i);
        if (!value && !nullValue) continue;
        if (!first) sb.append(pairSeparator);
        first = false;
        SerializeKeyValue(*key, value, keyValueSeparator, nullValue, sb);
    }
}

void SimpleDataSerializer::SerializeRecords(int recordCount, const DGetPairCount& getPairCount,
                                            const DGetRecordText& getKey, const DGetRecordText& getValue,
                                            std::string_view recordSeparator, std::string_view pairSeparator,
                                            std::string_view keyValueSeparator,
                                            const std::optional<std::string>& nullValue, std::string& sb) {
    sb.clear();
    if (!getPairCount || !getKey || !getValue) return;
    for (int r = 0; r < recordCount; ++r) {
        if (r > 0) sb.append(recordSeparator);
        const int pairCount = getPairCount(r);
        SerializePairs(
            pairCount, [&](int p) { return getKey(r, p); }, [&](int p) { return getValue(r, p); }, pairSeparator,
            keyValueSeparator, nullValue, sb);
    }
}

std::string SimpleDataSerializer::SerializePairs(int pairCount, const DGetPairText& getKey,
                                                 const DGetPairText& getValue) {
    _sb.clear();
    SerializePairs(pairCount, getKey, getValue, _pairSep8, _keyValueSep8, _nullValue, _sb);
    return _sb;
}

std::string SimpleDataSerializer::SerializeRecords(int recordCount, const DGetPairCount& getPairCount,
                                                   const DGetRecordText& getKey, const DGetRecordText& getValue) {
    SerializeRecords(recordCount, getPairCount, getKey, getValue, _recordSep8, _pairSep8, _keyValueSep8, _nullValue,
                     _sb);
    return _sb;
}

// --- reading ---------------------------------------------------------------

void SimpleDataSerializer::DeserializeKeyValue(std::string_view data, const DSetKeyValue& setPair,
                                               std::string_view keyValueSeparator,
                                               const std::optional<std::string>& nullValue) {
    std::string_view key;
    std::optional<std::string_view> value;
    if (!SplitKeyValue(data, keyValueSeparator, nullValue, key, value)) return;
    if (!setPair) throw std::invalid_argument("setPair is null");
    setPair(key, value);
}

void SimpleDataSerializer::DeserializePairs(std::string_view data, const DSetCount& setPairCount,
                                            const DSetPair& setPair, std::string_view pairSeparator,
                                            std::string_view keyValueSeparator,
                                            const std::optional<std::string>& nullValue) {
    if (data.empty()) {
        if (setPairCount) setPairCount(0);
        return;
    }
    if (setPairCount) setPairCount(static_cast<int>(CountPieces(data, pairSeparator)));
    int index = 0;
    ForEachPiece(data, pairSeparator, [&](std::string_view piece) {
        std::string_view key;
        std::optional<std::string_view> value;
        if (SplitKeyValue(piece, keyValueSeparator, nullValue, key, value)) {
            if (!setPair) throw std::invalid_argument("setPair is null");
            setPair(index, key, value);
        }
        ++index;
    });
}

void SimpleDataSerializer::DeserializeRecords(std::string_view data, const DSetCount& setRecordCount,
                                              const DSetRecordPairCount& setPairCount, const DSetRecordPair& setPair,
                                              std::string_view recordSeparator, std::string_view pairSeparator,
                                              std::string_view keyValueSeparator,
                                              const std::optional<std::string>& nullValue) {
    if (data.empty()) {
        if (setRecordCount) setRecordCount(0);
        return;
    }
    if (setRecordCount) setRecordCount(static_cast<int>(CountPieces(data, recordSeparator)));
    int r = 0;
    ForEachPiece(data, recordSeparator, [&](std::string_view record) {
        const int recordIndex = r++;
        DeserializePairs(
            record,
            [&](int count) {
                if (setPairCount) setPairCount(recordIndex, count);
            },
            [&](int p, std::string_view key, std::optional<std::string_view> value) {
                if (!setPair) throw std::invalid_argument("setPair is null");
                setPair(recordIndex, p, key, value);
            },
            pairSeparator, keyValueSeparator, nullValue);
    });
}

void SimpleDataSerializer::DeserializePairs(std::string_view data, const DSetCount& setPairCount,
                                            const DSetPair& setPair) const {
    DeserializePairs(data, setPairCount, setPair, _pairSep8, _keyValueSep8, _nullValue);
}

void SimpleDataSerializer::DeserializeRecords(std::string_view data, const DSetCount& setRecordCount,
                                              const DSetRecordPairCount& setPairCount,
                                              const DSetRecordPair& setPair) const {
    DeserializeRecords(data, setRecordCount, setPairCount, setPair, _recordSep8, _pairSep8, _keyValueSep8,
                       _nullValue);
}

// --- objects ---------------------------------------------------------------

std::string SimpleDataSerializer::SerializeProperties(std::span<const SerializableProperty> properties,
                                                      std::optional<char16_t> pairSeparator,
                                                      std::optional<char16_t> keyValueSeparator) {
    const std::string pairSep = pairSeparator ? Encode(*pairSeparator) : _pairSep8;
    const std::string kvSep = keyValueSeparator ? Encode(*keyValueSeparator) : _keyValueSep8;
    for (const auto& p : properties)
        if (!p._serialize) throw std::invalid_argument("SerializableProperty._serialize is null: key = " + p._key);
    _sb.clear();
    SerializePairs(
        static_cast<int>(properties.size()),
        [&](int i) { return std::optional<std::string>(properties[static_cast<std::size_t>(i)]._key); },
        [&](int i) { return properties[static_cast<std::size_t>(i)]._serialize(); }, pairSep, kvSep, _nullValue,
        _sb);
    return _sb;
}

void SimpleDataSerializer::DeserializeProperties(std::span<const SerializableProperty> properties,
                                                 std::string_view data, std::optional<char16_t> pairSeparator,
                                                 std::optional<char16_t> keyValueSeparator) const {
    const std::string pairSep = pairSeparator ? Encode(*pairSeparator) : _pairSep8;
    const std::string kvSep = keyValueSeparator ? Encode(*keyValueSeparator) : _keyValueSep8;
    int ignored = 0;
    DeserializePairs(
        data, nullptr,
        [&](int i, std::string_view, std::optional<std::string_view> value) {
            if (i < 0 || static_cast<std::size_t>(i) >= properties.size()) {
                ++ignored;
                return;
            }
            const SerializableProperty& property = properties[static_cast<std::size_t>(i)];
            std::string error;
            try {
                if (!property._deserialize) throw std::invalid_argument("SerializableProperty._deserialize is null");
                property._deserialize(value);
                return;
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "unknown exception";
            }
            engine::Log::Error(std::string(kTag) +
                               " An exception was thrown in SerializableProperty._deserialize(): key = \"" +
                               property._key + "\", serialized value = \"" + std::string(value.value_or("")) +
                               "\". The exception was:");
            engine::Log::Error(std::string(kTag) + " " + error);
        },
        pairSep, kvSep, _nullValue);
    if (ignored > 0)
        engine::Log::Error(std::string(kTag) + "DeserializeProperties: ignored " + std::to_string(ignored) +
                           " pair(s) beyond the " + std::to_string(properties.size()) + " properties");
}

std::string SimpleDataSerializer::Serialize(ISerializable& obj) {
    SimpleDataSerializer serializer;
    return serializer.SerializeProperties(obj.GetKeySerializableProperties());
}

}  // namespace TrelkEngine
