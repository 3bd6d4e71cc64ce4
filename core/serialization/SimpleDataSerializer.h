#pragma once
// A flat separator text for key-value pairs, records of pairs and lists of
// self-describing objects. It is the stored form of the save-data key lists,
// the save buffer and packed web form fields, so its texts must not change.
//
//   pair         key <kv> value            (an absent value is the null token)
//   record       pair <pair> pair ...      (nothing before the first or after the last)
//   record list  record <rec> record ...   (a record without pairs keeps its place)
//   object list  record <list> record ...  (list separator, by default U+00AC)
//
// There is no escaping: keeping separators (and the null token) out of keys
// and values is the caller's duty. Separators are single UTF-16 code units;
// texts are UTF-8.
//
// An instance reuses one text buffer for all its writes, so a write allocates
// only its result. A callback must therefore not write with the same instance.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TrelkEngine {

class SimpleDataSerializer {
public:
    class SerializableProperty {
    public:
        // The property's value as text; absent for "no value".
        using DSerialize = std::function<std::optional<std::string>()>;
        // The text read for the property; absent when it was the null token.
        using DDeserialize = std::function<void(std::optional<std::string_view> serializedValue)>;

        SerializableProperty(std::string key, DSerialize serialize, DDeserialize deserialize)
            : _key(std::move(key)), _serialize(std::move(serialize)), _deserialize(std::move(deserialize)) {}

        std::string _key;
        DSerialize _serialize;
        DDeserialize _deserialize;
    };

    // An object that describes itself as an ordered list of keyed properties.
    // Writer and reader must use the same list in the same order: values are
    // matched to properties by position, not by key.
    class ISerializable {
    public:
        virtual ~ISerializable() = default;
        virtual std::vector<SerializableProperty> GetKeySerializableProperties() = 0;
    };

    using DGetPairText = std::function<std::optional<std::string>(int pairIndex)>;
    using DSetCount = std::function<void(int count)>;
    using DSetPair = std::function<void(int pairIndex, std::string_view key, std::optional<std::string_view> value)>;
    using DGetPairCount = std::function<int(int recordIndex)>;
    using DGetRecordText = std::function<std::optional<std::string>(int recordIndex, int pairIndex)>;
    using DSetRecordPairCount = std::function<void(int recordIndex, int pairCount)>;
    using DSetRecordPair = std::function<void(int recordIndex, int pairIndex, std::string_view key,
                                              std::optional<std::string_view> value)>;

    // "#", ";", "=", no null token.
    SimpleDataSerializer();
    // "#", ";", "=" and the given null token.
    explicit SimpleDataSerializer(std::optional<std::string> nullValue);
    // No record separator (NUL), the given pair and key-value separators and null token.
    SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator, std::optional<std::string> nullValue);
    SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator,
                         std::optional<std::string> nullValue);

    // One record. An absent key skips its pair without asking for the value;
    // an absent value without a null token skips the pair too.
    std::string SerializePairs(int pairCount, const DGetPairText& getKey, const DGetPairText& getValue);
    // A record list.
    std::string SerializeRecords(int recordCount, const DGetPairCount& getPairCount, const DGetRecordText& getKey,
                                 const DGetRecordText& getValue);

    // Reports the piece count (empty and malformed pieces included), then each
    // well-formed pair with its piece position. Malformed pieces are logged.
    void DeserializePairs(std::string_view data, const DSetCount& setPairCount, const DSetPair& setPair) const;
    void DeserializeRecords(std::string_view data, const DSetCount& setRecordCount,
                            const DSetRecordPairCount& setPairCount, const DSetRecordPair& setPair) const;

    // One record of the properties in order; the separators default to the instance's.
    std::string SerializeProperties(std::span<const SerializableProperty> properties,
                                    std::optional<char16_t> pairSeparator = std::nullopt,
                                    std::optional<char16_t> keyValueSeparator = std::nullopt);
    // The pair at position i goes to properties[i]. A throwing or missing
    // _deserialize is logged and skipped; pairs beyond the last property are
    // logged and ignored.
    void DeserializeProperties(std::span<const SerializableProperty> properties, std::string_view data,
                               std::optional<char16_t> pairSeparator = std::nullopt,
                               std::optional<char16_t> keyValueSeparator = std::nullopt) const;

    static std::string Serialize(ISerializable& obj);
    template <class T>
        requires std::is_base_of_v<ISerializable, T> && std::is_default_constructible_v<T>
    static T Deserialize(std::string_view data) {
        T obj{};
        if (!data.empty()) SimpleDataSerializer().DeserializeProperties(obj.GetKeySerializableProperties(), data);
        return obj;
    }

    // Elements are ISerializable objects or pointers to them.
    template <class List>
    static std::string SerializeList(List& list, std::optional<char16_t> pairSeparator = std::nullopt,
                                     std::optional<char16_t> keyValueSeparator = std::nullopt,
                                     std::optional<char16_t> listSeparator = std::nullopt) {
        SimpleDataSerializer serializer;
        std::string out;
        const std::string sep = Encode(listSeparator.value_or(DEFAULT_LIST_SEPARATOR));
        std::size_t i = 0;
        for (auto& element : list) {
            if (i++ > 0) out += sep;
            ISerializable& obj = Deref(element);
            out += serializer.SerializeProperties(obj.GetKeySerializableProperties(), pairSeparator,
                                                  keyValueSeparator);
        }
        return out;
    }

    template <class T>
        requires std::is_base_of_v<ISerializable, T> && std::is_default_constructible_v<T>
    static std::vector<T> DeserializeList(std::string_view data, std::optional<char16_t> pairSeparator = std::nullopt,
                                          std::optional<char16_t> keyValueSeparator = std::nullopt,
                                          std::optional<char16_t> listSeparator = std::nullopt) {
        std::vector<T> out;
        if (data.empty()) return out;
        const SimpleDataSerializer serializer;
        const std::string sep = Encode(listSeparator.value_or(DEFAULT_LIST_SEPARATOR));
        ForEachPiece(data, sep, [&](std::string_view piece) {
            T& obj = out.emplace_back();
            if (!piece.empty())
                serializer.DeserializeProperties(obj.GetKeySerializableProperties(), piece, pairSeparator,
                                                 keyValueSeparator);
        });
        return out;
    }

    char16_t _pRecordSeparator() const { return _recordSeparator; }
    char16_t _pPairSeparator() const { return _pairSeparator; }
    char16_t _pKeyValueSeparator() const { return _keyValueSeparator; }
    const std::optional<std::string>& _pNullValue() const { return _nullValue; }

    static constexpr const char* LOG_TAG = "[SimpleDataSerializer] ";

private:
    static constexpr char16_t DEFAULT_RECORD_SEPARATOR = u'#';
    static constexpr char16_t DEFAULT_PAIR_SEPARATOR = u';';
    static constexpr char16_t DEFAULT_KEY_VALUE_SEPARATOR = u'=';
    static constexpr char16_t DEFAULT_LIST_SEPARATOR = u'\u00AC';
    static constexpr char16_t INVALID_SEPARATOR = u'\0';

    char16_t _recordSeparator = DEFAULT_RECORD_SEPARATOR;
    char16_t _pairSeparator = DEFAULT_PAIR_SEPARATOR;
    char16_t _keyValueSeparator = DEFAULT_KEY_VALUE_SEPARATOR;
    std::optional<std::string> _nullValue;
    std::string _sb;
    // The separators in UTF-8, made once.
    std::string _recordSep8;
    std::string _pairSep8;
    std::string _keyValueSep8;

    void EncodeSeparators();

    static std::string Encode(char16_t separator);
    static ISerializable& Deref(ISerializable& obj) { return obj; }
    static ISerializable& Deref(ISerializable* obj) { return *obj; }
    template <class Ptr>
    static ISerializable& Deref(const Ptr& ptr)
        requires requires { *ptr; }
    {
        return *ptr;
    }
    // Calls fn on every piece between separators, empty pieces included.
    template <class Fn>
    static void ForEachPiece(std::string_view data, std::string_view sep, Fn&& fn) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t at = data.find(sep, start);
            if (at == std::string_view::npos) {
                fn(data.substr(start));
                return;
            }
            fn(data.substr(start, at - start));
            start = at + sep.size();
        }
    }
    static std::size_t CountPieces(std::string_view data, std::string_view sep);

    static void SerializeKeyValue(std::string_view key, const std::optional<std::string>& value,
                                  std::string_view keyValueSeparator, const std::optional<std::string>& nullValue,
                                  std::string& sb);
    static void SerializePairs(int pairCount, const DGetPairText& getKey, const DGetPairText& getValue,
                               std::string_view pairSeparator, std::string_view keyValueSeparator,
                               const std::optional<std::string>& nullValue, std::string& sb);
    static void SerializeRecords(int recordCount, const DGetPairCount& getPairCount, const DGetRecordText& getKey,
                                 const DGetRecordText& getValue, std::string_view recordSeparator,
                                 std::string_view pairSeparator, std::string_view keyValueSeparator,
                                 const std::optional<std::string>& nullValue, std::string& sb);
    using DSetKeyValue = std::function<void(std::string_view key, std::optional<std::string_view> value)>;
    static void DeserializeKeyValue(std::string_view data, const DSetKeyValue& setPair,
                                    std::string_view keyValueSeparator, const std::optional<std::string>& nullValue);
    static void DeserializePairs(std::string_view data, const DSetCount& setPairCount, const DSetPair& setPair,
                                 std::string_view pairSeparator, std::string_view keyValueSeparator,
                                 const std::optional<std::string>& nullValue);
    static void DeserializeRecords(std::string_view data, const DSetCount& setRecordCount,
                                   const DSetRecordPairCount& setPairCount, const DSetRecordPair& setPair,
                                   std::string_view recordSeparator, std::string_view pairSeparator,
                                   std::string_view keyValueSeparator, const std::optional<std::string>& nullValue);
};

}  // namespace TrelkEngine
