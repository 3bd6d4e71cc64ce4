// The text form of a save-data group: one entry per line, "key|TYPE|value",
// for the developer pages. Reads and writes go through the group's checked
// typed operations, so deleted groups and debug locks behave as for the game.
#include <string>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"
#include "persistence/savedata/SaveDataGroup.h"

namespace TrelkEngine {

namespace {
// Only the first two separators in a line split it, so a value may hold the character itself: in
// "k|T|a|b" the value is "a|b".
constexpr char kEntrySeparator = '|';
// The longest group text Deserialize reads; a longer one is refused whole.
constexpr std::size_t kMaxGroupTextBytes = 8u << 20;
}  // namespace

// Joins the three parts as given, without looking anything up in the group; the overload below
// finds the type and value and ends here. An empty value still makes an entry, such as "k|T|",
// which the parser accepts.
std::optional<std::string> SaveDataGroup::SerializeEntry(std::string_view key, const ValueTypeData* valueTypeData,
                                                         std::string_view valueStr) {
    if (!valueTypeData) return std::nullopt;
    std::string out(key);
    out += kEntrySeparator;
    out += valueTypeData->_serializedTypeId;
    out += kEntrySeparator;
    out += valueStr;
    return out;
}

// Goes from the key to its entry, from the entry's type to the type data, and from there to the
// value text. A failure at any step gives no text instead of a partial line, so callers must test
// the result.
std::optional<std::string> SaveDataGroup::SerializeEntry(std::string_view key) {
    // This exit logs nothing, unlike the later ones.
    if (!_pBackend()) return std::nullopt;
    KeyData* keyData = FindKeyData(key);
    if (!keyData) {
        engine::Log::Info(LOG_TAG() + "SerializeEntry: Failed to find key: " + std::string(key));
        return std::nullopt;
    }
    const ValueTypeData* type = GetValueTypeData(keyData->_valueType);
    if (!type) {
        engine::Log::Info(LOG_TAG() + "SerializeEntry: Failed to find value type data for type: " +
                          engine::EnumToString(keyData->_valueType));
        return std::nullopt;
    }
    // The entry pointer is not used past this point, which matters because reading may register
    // keys and so change the key list.
    const std::optional<std::string> value = GetValue(key, *type);
    if (!value) {
        engine::Log::Info(LOG_TAG() + "SerializeEntry: Failed to get value string for key: " + std::string(key));
        return std::nullopt;
    }
    return SerializeEntry(key, type, *value);
}

// Reads through the typed getter that matches the type passed in; the type is not checked against
// the key's entry here. The texts made here are what SetValue parses, so a change of format in one
// needs the same change in the other.
std::optional<std::string> SaveDataGroup::GetValue(std::string_view key, const ValueTypeData& type) {
    switch (type._valueType) {
        case EValueType::INT: return std::to_string(GetInt(key, 0));
        case EValueType::LONG: return std::to_string(GetLong(key, 0));
        case EValueType::ULONG: return std::to_string(GetULong(key, 0));
        case EValueType::FLOAT: return engine::FloatToString(GetFloat(key, 0.0f));
        case EValueType::DOUBLE: return engine::DoubleToString(GetDouble(key, 0.0));
        case EValueType::BOOL: return std::string(engine::BoolToString(GetBool(key, false)));
        // The default is null, so a string can come back with no value and fail the entry, while
        // the other handled types put a real default in its place and so give a text.
        case EValueType::STRING: return GetString(key, std::nullopt);
        case EValueType::DATE_TIME: return GetDateTime(key, engine::DateTime::MinValue()).ToString("G");
        default: break;
    }
    engine::Log::Error(LOG_TAG() + "GetValue: Unexpected value type: " + engine::EnumToString(type._valueType));
    return std::nullopt;
}

// Splits one line without touching any group. For "hp|T|10" the separators are at 2 and 4, so the
// key is "hp", the type id "T" and the value "10". The outputs are assigned only after every check
// has passed, so on false the caller's variables keep what they held.
bool SaveDataGroup::DeserializeEntry(std::string_view text, std::string& keyOut, const ValueTypeData*& typeOut,
                                     std::string& valueOut) {
    const std::size_t first = text.find(kEntrySeparator);
    // A separator at position 0 means an empty key, which is refused like a missing separator.
    if (first == std::string_view::npos || first == 0) {
        engine::Log::Error(std::string(S_LOG_TAG) + "DeserializeEntry: Failed to find key string in entry: " +
                           std::string(text));
        return false;
    }
    const std::size_t second = text.find(kEntrySeparator, first + 1);
    // Two separators side by side, as in "hp||10" (positions 2 and 3), mean an empty type id.
    if (second == std::string_view::npos || second == first + 1) {
        engine::Log::Error(std::string(S_LOG_TAG) + "DeserializeEntry: Failed to find value type string in entry: " +
                           std::string(text));
        return false;
    }
    const std::string_view id = text.substr(first + 1, second - first - 1);
    const ValueTypeData* type = GetValueTypeData(id);
    if (!type) {
        engine::Log::Error(std::string(S_LOG_TAG) + "DeserializeEntry: Failed to find value type: '" + std::string(id) +
                           "' for entry '" + std::string(text) + "'");
        return false;
    }
    keyOut = std::string(text.substr(0, first));
    typeOut = type;
    // When the second separator is the last character, the substring starts exactly at the end,
    // which is allowed and gives an empty value.
    valueOut = std::string(text.substr(second + 1));
    return true;
}

// True means that the text was parsed and the typed write was called. The outcome of that write is
// not examined, so true does not prove that the stored value changed.
bool SaveDataGroup::DeserializeEntry(std::string_view serialized) {
    std::string key, value;
    const ValueTypeData* type = nullptr;
    if (!DeserializeEntry(serialized, key, type, value)) {
        engine::Log::Error(LOG_TAG() + "DeserializeEntry: Failed to deserialize entry: " + std::string(serialized));
        return false;
    }
    if (!type) {
        engine::Log::Error(LOG_TAG() + "DeserializeEntry: Failed to get value type data for entry: " +
                           std::string(serialized));
        return false;
    }
    return SetValue(key, value, *type);
}

bool SaveDataGroup::SetValue(std::string_view key, std::string_view valueStr, const ValueTypeData& type) {
    // Returns false so that a case can log and leave in one statement.
    auto fail = [&](const char* kind) {
        engine::Log::Error(LOG_TAG() + "SetValue: Failed to parse value as " + kind + ": " + std::string(valueStr));
        return false;
    };
    // The typed writes throw on a key the key list cannot hold; typed text gets an error line instead.
    static constexpr char kKeyListSeparators[] = {KEY_LIST_KEY_SEPARATOR, KEY_LIST_TYPE_SEPARATOR};
    // The length is passed because the two-character array has no terminating zero.
    if (key.find_first_of(std::string_view(kKeyListSeparators, 2)) != std::string_view::npos) {
        engine::Log::Error(LOG_TAG() + "SetValue: Invalid save data key: " + std::string(key));
        return false;
    }
    switch (type._valueType) {
        // Each parsed type goes through a local first, so text that does not parse never reaches
        // the setter and the stored value stays.
        case EValueType::INT: {
            std::int32_t v = 0;
            if (!engine::TryParseInt32(valueStr, v)) return fail("int");
            SetInt(key, v);
            return true;
        }
        case EValueType::LONG: {
            std::int64_t v = 0;
            if (!engine::TryParseInt64(valueStr, v)) return fail("long");
            SetLong(key, v);
            return true;
        }
        case EValueType::ULONG: {
            std::uint64_t v = 0;
            if (!engine::TryParseUInt64(valueStr, v)) return fail("ulong");
            SetULong(key, v);
            return true;
        }
        case EValueType::FLOAT: {
            float v = 0;
            if (!engine::TryParseFloat(valueStr, v)) return fail("float");
            SetFloat(key, v);
            return true;
        }
        case EValueType::DOUBLE: {
            double v = 0;
            if (!engine::TryParseDouble(valueStr, v)) return fail("double");
            SetDouble(key, v);
            return true;
        }
        case EValueType::BOOL: {
            bool v = false;
            if (!engine::TryParseBool(valueStr, v)) return fail("bool");
            SetBool(key, v);
            return true;
        }
        // The one type with no parse step: whatever text follows the second separator is written
        // as it stands, even when empty.
        case EValueType::STRING: SetString(key, valueStr); return true;
        case EValueType::DATE_TIME: {
            engine::DateTime v;
            if (!engine::DateTime::TryParse(valueStr, v)) return fail("DateTime");
            SetDateTime(key, v);
            return true;
        }
        // A new value type needs a case here and in GetValue, or its entries end in these error
        // lines.
        default: break;
    }
    engine::Log::Error(LOG_TAG() + "SetValue: Unexpected value type: " + engine::EnumToString(type._valueType));
    return false;
}

std::string SaveDataGroup::Serialize() {
    std::string out;
    // A copy of the keys: reading may register keys the backend holds.
    std::vector<std::string> keys;
    keys.reserve(_keyDataList.size());
    for (const auto& k : _keyDataList) keys.push_back(k->_key);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::optional<std::string> entry = SerializeEntry(keys[i]);
        // One unreadable key costs only its own line; the rest of the group is still written out.
        if (!entry || entry->empty()) {
            engine::Log::Error(LOG_TAG() + "Serialize: Failed to serialize entry: " + std::to_string(i) + ": " + keys[i]);
            continue;
        }
        out += *entry;
        out += '\n';
    }
    return out;
}

// Not all or nothing: lines ahead of a bad one stay written and the lines after it are still
// tried. Keys that the text does not name are left alone, and a key named twice is written twice,
// in text order.
void SaveDataGroup::Deserialize(std::string_view serialized) {
    // Checked before the first write, so a refused text changes nothing. The limit is 8 * 1048576
    // = 8388608 bytes, and a text of exactly that size is still read.
    if (serialized.size() > kMaxGroupTextBytes) {
        engine::Log::Error(LOG_TAG() + "Deserialize: text of " + std::to_string(serialized.size()) +
                           " bytes is over the " + std::to_string(kMaxGroupTextBytes) + "-byte limit; nothing written");
        return;
    }
    std::size_t start = 0;
    while (start < serialized.size()) {
        std::size_t end = serialized.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = serialized.size();
        const std::string_view line = serialized.substr(start, end - start);
        // A blank line has no separator, so it is logged as a failed entry and skipped.
        if (!DeserializeEntry(line))
            engine::Log::Error(LOG_TAG() + "Deserialize: Failed to deserialize entry: " + std::string(line));
        // Steps over at most one '\r' and then one '\n', so "\r\n" counts as one line end while
        // "\n\n" leaves a blank line between. In "a|T|1\r\nb|T|2" the first line ends at 5 and the
        // next starts at 7. An end found before the end of the text sits on one of these
        // characters, so the loop moves on even after a blank line.
        start = end;
        if (start < serialized.size() && serialized[start] == '\r') ++start;
        if (start < serialized.size() && serialized[start] == '\n') ++start;
    }
}

}  // namespace TrelkEngine
