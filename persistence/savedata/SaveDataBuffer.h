#pragma once
// An in-memory save-data backend: typed values under text keys that are
// written out as one text and read back from it. Load and Save go to a
// handler (the remote-save base, for one), or do nothing without one.
//
//   SaveDataBuffer:SIMPLE:lives=INT~3&name=STRING~Ann&on=BOOL~True
//
// Pairs keep the order their keys were first set. Strings are URL-escaped (and
// unescaped byte for byte, so even text that is not UTF-8 reads back) and
// a missing string is "null" (so a string "null" reads back as missing);
// numbers use the current culture, floats and doubles in shortest round-trip
// form. A key holding "&" or "=" has no place in the text and is refused with
// an error. A read of another kind than the one stored gives the default.
//
// Reading is bounded: a text over kMaxSerializedBytes is refused whole, an
// unreadable header leaves the buffer unchanged, and single bad pairs are
// logged and skipped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/serialization/SimpleDataSerializer.h"
#include "engine/text/EnumNames.h"
#include "persistence/savedata/ISaveDataBackend.h"

namespace TrelkEngine {

class SaveDataBuffer : public ISaveDataBackend {
public:
    static constexpr const char* LOG_TAG = "[SaveDataBuffer] ";
    static constexpr const char* SERIALIZED_DATA_HEADER_PREFIX = "SaveDataBuffer:";
    static constexpr char SERIALIZED_DATA_HEADER_TERMINATOR = ':';
    static constexpr const char* SERIALIZED_NULL = "null";
    static constexpr char TYPE_VALUE_SEPARATOR = '~';
    // The longest text Deserialize reads.
    static constexpr std::size_t kMaxSerializedBytes = 16u << 20;

    enum class EValueTypeID : std::int32_t { NULL_ = 0, BOOL = 1, INT = 2, LONG = 3, ULONG = 4, FLOAT = 5, DOUBLE = 6, STRING = 7 };
    KELVO_ENUM_NAMES_IN_CLASS(EValueTypeID, NULL_, BOOL, INT, LONG, ULONG, FLOAT, DOUBLE, STRING)
    enum class ESerializeType : std::int32_t { NULL_ = 0, SIMPLE = 1, JSON = 2 };
    KELVO_ENUM_NAMES_IN_CLASS(ESerializeType, NULL_, SIMPLE, JSON)

    struct TypeAndValue {
        using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint64_t, float, double,
                                   std::string>;
        EValueTypeID _type = EValueTypeID::NULL_;
        Value _value;  // monostate: no value (a missing string)
        static TypeAndValue NULL_() { return {}; }
        bool IsNull() const { return _type == EValueTypeID::NULL_; }
    };

    class ILoadSaveHandler {
    public:
        virtual ~ILoadSaveHandler() = default;
        virtual void Load(SaveDataBuffer* buffer) = 0;
        virtual bool Save(SaveDataBuffer* buffer) = 0;
    };

    SaveDataBuffer(std::string bufferId, ILoadSaveHandler* loadSaveHandler);

    const std::string& _pBufferId() const { return _bufferId; }
    void _pBufferId(std::string id) { _bufferId = std::move(id); }

    // ---- ISaveDataBackend ----
    std::string _pSaveDataBackendId() const override { return SERIALIZED_DATA_HEADER_PREFIX + _bufferId; }
    bool HasKey(std::string_view key) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override;
    std::uint64_t GetULong(std::string_view key, std::uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string_view> defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetULong(std::string_view key, std::uint64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Load() override;
    bool Save() override;

    std::string Serialize();
    // False (logged, the buffer unchanged) when the text is too long or has no readable SIMPLE header.
    bool Deserialize(std::string_view serialized);
    void Clear();

    // ---- the text form's pieces ----
    static std::string GetSerializedDataHeader(ESerializeType type);
    static std::string SerializeTypeAndValue(const TypeAndValue& tv);
    static TypeAndValue DeserializeTypeAndValue(std::optional<std::string_view> typeAndValueStr);
    // Undoes the URL escaping of a string value byte for byte (every %XX is its
    // byte, UTF-8 or not), so any text written reads back as it was set; a '%'
    // without two hex digits after it stays.
    static std::string UnescapeString(std::string_view text);

    std::size_t _pCount() const { return _entries.size(); }

private:
    // The header's type and the body after it; false (logged) when there is no readable header.
    static bool ReadSerializedDataHeader(std::string_view serialized, ESerializeType& type, std::string_view& body);
    void DeserializeSimple(std::string_view body);
    // Reads a non-empty type-and-value text into out; false (logged, out unchanged) when it does not decode.
    static bool DecodeTypeAndValue(std::string_view text, TypeAndValue& out);
    const TypeAndValue* Find(std::string_view key) const;
    void Set(std::string_view key, TypeAndValue tv);
    // Set without the key check.
    void Put(std::string_view key, TypeAndValue&& tv);
    // The index's slot for key: where it is, or the empty slot where it would go.
    std::size_t Probe(std::string_view key, std::uint64_t hash) const;
    // Room for `count` entries without growing.
    void ReserveIndex(std::size_t count);
    void RebuildIndex(std::size_t size);
    template <typename T>
    T GetAs(std::string_view key, EValueTypeID type, T defaultValue) const;

    std::string _bufferId;
    ILoadSaveHandler* _loadSaveHandler;
    SimpleDataSerializer _simpleSerializer;
    // Insertion-ordered: the pairs in the order their keys were first set.
    std::vector<std::pair<std::string, TypeAndValue>> _entries;
    // A flat open-addressed index into _entries: each slot the key's hash in
    // its high half and the entry's position + 1 in its low half, 0 when
    // empty; a power of two in size, at most half full. One block for all
    // keys, so reading 10,000 pairs makes no allocation per key.
    std::vector<std::uint64_t> _index;
};

}  // namespace TrelkEngine
