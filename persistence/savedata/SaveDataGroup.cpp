/*
 * Keeps a record of each key a group knows, with its full key and value type, and passes typed
 * reads and writes on to the group's own backend or the facade's default one. A public typed call
 * checks that the group is not deleted, then reads go through Read and FindKeyData, and writes
 * through Write and EnsureKeyData. The list owns the records and the dictionary points into it, so
 * the two change together. OnKeyListChanged stores the list as text in the same backend, and
 * InitKeyData reads it back on construction and when the backend changes.
 */
#include "persistence/savedata/SaveDataGroup.h"

// Index
//   1. Value types and the key-list serializer
//   2. Construction and backends
//   3. ISaveDataGroup: the deleted check
//   4. Typed reads and writes
//   5. Deleting
//   6. Key data
//   7. The stored key list
//   8. Server placeholders

#include <stdexcept>

#include "core/serialization/SimpleDataSerializer.h"
#include "engine/log/Log.h"
#include "persistence/savedata/SaveDataBackendExtensions.h"
#include "persistence/savedata/SaveDataFacade.h"

namespace TrelkEngine {

using engine::Log;

// --- 1. Value types and the key-list serializer -------------------------------------------

SaveDataGroup::ValueTypeData::ValueTypeData(EValueType valueType)
    : _valueType(valueType), _serializedTypeId(engine::EnumToString(valueType)) {}

// The stored text of a type is its enumerator's name, "INT" for INT, so renaming an enumerator
// makes entries of already stored lists unreadable. The table is static and const, so pointers
// into it stay valid.
const std::vector<SaveDataGroup::ValueTypeData>& SaveDataGroup::s_valueTypeData() {
    // NULL has no entry: it is never a stored type.
    static const std::vector<ValueTypeData> data{
        ValueTypeData(EValueType::UNKNOWN), ValueTypeData(EValueType::INT),    ValueTypeData(EValueType::FLOAT),
        ValueTypeData(EValueType::STRING),  ValueTypeData(EValueType::BOOL),   ValueTypeData(EValueType::LONG),
        ValueTypeData(EValueType::ULONG),   ValueTypeData(EValueType::DOUBLE), ValueTypeData(EValueType::DATE_TIME)};
    return data;
}

const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(EValueType valueType) {
    for (const ValueTypeData& d : s_valueTypeData())
        if (d._valueType == valueType) return &d;
    return nullptr;
}

const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(std::string_view serializedValueTypeid) {
    for (const ValueTypeData& d : s_valueTypeData())
        if (d._serializedTypeId == serializedValueTypeid) return &d;
    return nullptr;
}

SimpleDataSerializer& SaveDataGroup::s_keyListSerializer() {
    // Stateless between calls apart from its reused buffer, so it needs no reset.
    static SimpleDataSerializer serializer(KEY_LIST_KEY_SEPARATOR, KEY_LIST_TYPE_SEPARATOR, std::string("null"));
    return serializer;
}

// --- 2. Construction and backends ---------------------------------------------------------

SaveDataGroup::SaveDataGroup(std::string groupId, bool isPrefixKeys)
    : _groupId(std::move(groupId)),
      _isPrefixKeys(isPrefixKeys),
      _keyListChanges(std::make_unique<JobCounter>([this] { OnKeyListChanged(); })),
      _logTag("[SaveDataGroup(" + _groupId + ")] ") {
    // For the global group this runs inside the facade's set-up, so _pDefaultBackend has to answer
    // before that group exists. With no backend the group starts without records, and a backend
    // set on it later reads them.
    if (_pBackend()) InitKeyData();
}

// Looked up anew at each call, so a group without its own backend follows a change of the default
// one at once.
ISaveDataBackend* SaveDataGroup::_pBackend() const {
    return _nonDefaultBackend ? _nonDefaultBackend.get() : SaveDataFacade::_pDefaultBackend();
}

std::string SaveDataGroup::FullKey(std::string_view key) const {
    if (!_isPrefixKeys) return std::string(key);
    std::string full;
    full.reserve(_groupId.size() + 1 + key.size());
    full.append(_groupId).append("_").append(key);
    return full;
}

// No backend counts as saved, since there is nothing to flush; false is kept for a backend that
// failed.
bool SaveDataGroup::Save() {
    ISaveDataBackend* backend = _pBackend();
    return backend ? backend->Save() : true;
}

void SaveDataGroup::Load() {
    if (ISaveDataBackend* backend = _pBackend()) backend->Load();
}

// Setting the backend already in use keeps the records. A new one replaces them with its own list;
// values are not copied from the old backend. Null returns the group to the default backend.
void SaveDataGroup::SetNonDefaultBackend(std::shared_ptr<ISaveDataBackend> newBackend) {
    if (newBackend == _nonDefaultBackend) return;
    _nonDefaultBackend = std::move(newBackend);
    OnBackendChanged();
}

void SaveDataGroup::SetDefaultBackend() {
    if (!_nonDefaultBackend) return;
    _nonDefaultBackend.reset();
    OnBackendChanged();
}

void SaveDataGroup::_pNonDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) {
    Log::Info(_logTag + "_pNonDefaultBackend_set: " + (backend ? backend->_pSaveDataBackendId() : "null"));
    SetNonDefaultBackend(std::move(backend));
}

void SaveDataGroup::OnBackendChanged() {
    ISaveDataBackend* backend = _pBackend();
    Log::Info(_logTag + "OnBackendChanged: " + (backend ? backend->_pSaveDataBackendId() : "null"));
    if (backend) InitKeyData();
}

// --- 3. ISaveDataGroup: the deleted check -------------------------------------------------

bool SaveDataGroup::CheckNotDeleted() const {
    if (!_isDeleted) return true;
    Log::Error(_logTag + "Group has been deleted: " + _groupId);
    return false;
}

bool SaveDataGroup::HasKey(std::string_view key) { return CheckNotDeleted() && HasKeyUnchecked(key); }

// The checked getters and setters differ in name and type alone. String has no getter here,
// because its default is an optional view and its result an owned string; it is written out below.
#define KELVO_CHECKED_GET(Name, Type)                                          \
    Type SaveDataGroup::Get##Name(std::string_view key, Type defaultValue) {   \
        return CheckNotDeleted() ? Get##Name##Unchecked(key, defaultValue) : defaultValue; \
    }
#define KELVO_CHECKED_SET(Name, Type)                                          \
    void SaveDataGroup::Set##Name(std::string_view key, Type value) {          \
        if (CheckNotDeleted()) Set##Name##Unchecked(key, value);               \
    }
KELVO_CHECKED_GET(Bool, bool)
KELVO_CHECKED_GET(Int, std::int32_t)
KELVO_CHECKED_GET(Long, std::int64_t)
KELVO_CHECKED_GET(ULong, std::uint64_t)
KELVO_CHECKED_GET(Float, float)
KELVO_CHECKED_GET(Double, double)
KELVO_CHECKED_GET(DateTime, engine::DateTime)
KELVO_CHECKED_SET(Bool, bool)
KELVO_CHECKED_SET(Int, std::int32_t)
KELVO_CHECKED_SET(Long, std::int64_t)
KELVO_CHECKED_SET(ULong, std::uint64_t)
KELVO_CHECKED_SET(Float, float)
KELVO_CHECKED_SET(Double, double)
KELVO_CHECKED_SET(String, std::string_view)
KELVO_CHECKED_SET(DateTime, engine::DateTime)
#undef KELVO_CHECKED_GET
#undef KELVO_CHECKED_SET

std::optional<std::string> SaveDataGroup::GetString(std::string_view key,
                                                    std::optional<std::string_view> defaultValue) {
    if (!CheckNotDeleted()) return defaultValue ? std::optional<std::string>(std::string(*defaultValue)) : std::nullopt;
    return GetStringUnchecked(key, defaultValue);
}

void SaveDataGroup::DeleteAll() {
    if (CheckNotDeleted()) DeleteAllUnchecked();
}

void SaveDataGroup::DeleteKey(std::string_view key) {
    if (CheckNotDeleted()) DeleteKeyUnchecked(key);
}

// --- 4. Typed reads and writes ------------------------------------------------------------

bool SaveDataGroup::HasKeyUnchecked(std::string_view key) { return _pBackend() && FindKeyData(key) != nullptr; }

// Asks the backend for a value once the key has a record or the backend holds it; until then the
// default comes back. The recorded type is not compared, so a read of another kind is left to the
// backend. Reading an unrecorded key can add a record, and so change the key list.
template <class ValueT, class ReadFn>
ValueT SaveDataGroup::Read(std::string_view key, const ValueT& defaultValue, ReadFn&& read) {
    ISaveDataBackend* backend = _pBackend();
    if (!backend) return defaultValue;
    KeyData* keyData = FindKeyData(key);
    if (!keyData) return defaultValue;
    return read(*backend, keyData->_fullKey);
}

bool SaveDataGroup::GetBoolUnchecked(std::string_view key, bool defaultValue) {
    return Read(key, defaultValue, [&](ISaveDataBackend& b, const std::string& k) { return b.GetBool(k, defaultValue); });
}
std::int32_t SaveDataGroup::GetIntUnchecked(std::string_view key, std::int32_t defaultValue) {
    return Read(key, defaultValue, [&](ISaveDataBackend& b, const std::string& k) { return b.GetInt(k, defaultValue); });
}
std::int64_t SaveDataGroup::GetLongUnchecked(std::string_view key, std::int64_t defaultValue) {
    return Read(key, defaultValue, [&](ISaveDataBackend& b, const std::string& k) { return b.GetLong(k, defaultValue); });
}
std::uint64_t SaveDataGroup::GetULongUnchecked(std::string_view key, std::uint64_t defaultValue) {
    return Read(key, defaultValue,
                [&](ISaveDataBackend& b, const std::string& k) { return b.GetULong(k, defaultValue); });
}
float SaveDataGroup::GetFloatUnchecked(std::string_view key, float defaultValue) {
    return Read(key, defaultValue, [&](ISaveDataBackend& b, const std::string& k) { return b.GetFloat(k, defaultValue); });
}
double SaveDataGroup::GetDoubleUnchecked(std::string_view key, double defaultValue) {
    return Read(key, defaultValue,
                [&](ISaveDataBackend& b, const std::string& k) { return b.GetDouble(k, defaultValue); });
}
std::optional<std::string> SaveDataGroup::GetStringUnchecked(std::string_view key,
                                                             std::optional<std::string_view> defaultValue) {
    const std::optional<std::string> fallback =
        defaultValue ? std::optional<std::string>(std::string(*defaultValue)) : std::nullopt;
    return Read(key, fallback,
                [&](ISaveDataBackend& b, const std::string& k) { return b.GetString(k, defaultValue); });
}
engine::DateTime SaveDataGroup::GetDateTimeUnchecked(std::string_view key, engine::DateTime defaultValue) {
    return Read(key, defaultValue, [&](ISaveDataBackend& b, const std::string& k) {
        return SaveDataBackendExtensions::GetDateTime(b, k, defaultValue);
    });
}

// A separator inside a key would split its entry in the wrong place when the stored list is read
// back.
void SaveDataGroup::ValidateKey(std::string_view key) {
    for (char c : key)
        if (c == KEY_LIST_TYPE_SEPARATOR || c == KEY_LIST_KEY_SEPARATOR)
            throw std::invalid_argument("Invalid save data key: " + std::string(key));
}

template <class WriteFn>
void SaveDataGroup::Write(const char* operation, std::string_view key, EValueType valueType, WriteFn&& write) {
    // Checked first, so a bad key throws before a record or value changes, even with no backend or
    // a locked group.
    ValidateKey(key);
    ISaveDataBackend* backend = _pBackend();
    if (!backend) {
        Log::Error(_logTag + operation + "( " + std::string(key) + " ): No backend");
        return;
    }
    // OnKeyListChanged writes through here as well, so a locked group does not store its key list
    // either.
    if (_isDebugLocked) {
        Log::Warning(_logTag + operation + "( " + std::string(key) + " ): Group debug locked");
        return;
    }
    KeyData* keyData = EnsureKeyData(key, valueType);
    if (keyData->_isDebugLocked) {
        Log::Warning(_logTag + operation + "( " + std::string(key) + " ): Key debug locked");
        return;
    }
    write(*backend, keyData->_fullKey);
}

void SaveDataGroup::SetBoolUnchecked(std::string_view key, bool value) {
    Write("SetBool", key, EValueType::BOOL, [&](ISaveDataBackend& b, const std::string& k) { b.SetBool(k, value); });
}
void SaveDataGroup::SetIntUnchecked(std::string_view key, std::int32_t value) {
    Write("SetInt", key, EValueType::INT, [&](ISaveDataBackend& b, const std::string& k) { b.SetInt(k, value); });
}
void SaveDataGroup::SetLongUnchecked(std::string_view key, std::int64_t value) {
    Write("SetLong", key, EValueType::LONG, [&](ISaveDataBackend& b, const std::string& k) { b.SetLong(k, value); });
}
void SaveDataGroup::SetULongUnchecked(std::string_view key, std::uint64_t value) {
    Write("SetULong", key, EValueType::ULONG, [&](ISaveDataBackend& b, const std::string& k) { b.SetULong(k, value); });
}
void SaveDataGroup::SetFloatUnchecked(std::string_view key, float value) {
    Write("SetFloat", key, EValueType::FLOAT, [&](ISaveDataBackend& b, const std::string& k) { b.SetFloat(k, value); });
}
void SaveDataGroup::SetDoubleUnchecked(std::string_view key, double value) {
    Write("SetDouble", key, EValueType::DOUBLE,
          [&](ISaveDataBackend& b, const std::string& k) { b.SetDouble(k, value); });
}
void SaveDataGroup::SetStringUnchecked(std::string_view key, std::string_view value) {
    Write("SetString", key, EValueType::STRING,
          [&](ISaveDataBackend& b, const std::string& k) { b.SetString(k, value); });
}
void SaveDataGroup::SetDateTimeUnchecked(std::string_view key, engine::DateTime value) {
    Write("SetDateTime", key, EValueType::DATE_TIME, [&](ISaveDataBackend& b, const std::string& k) {
        SaveDataBackendExtensions::SetDateTime(b, k, value);
    });
}

// --- 5. Deleting --------------------------------------------------------------------------

void SaveDataGroup::DeleteKeyUnchecked(std::string_view key) {
    ISaveDataBackend* backend = _pBackend();
    if (!backend) return;
    if (_isDebugLocked) {
        Log::Warning(_logTag + "DeleteKey( " + std::string(key) + " ): Group debug locked");
        return;
    }
    KeyData* keyData = FindKeyData(key);
    if (!keyData) return;
    if (keyData->_isDebugLocked) {
        Log::Warning(_logTag + "DeleteKey( " + std::string(key) + " ): Key debug locked");
        return;
    }
    // The backend goes first: RemoveKeyData frees the record and _fullKey with it.
    backend->DeleteKey(keyData->_fullKey);
    RemoveKeyData(std::string(key));
}

void SaveDataGroup::DeleteAllUnchecked() {
    ISaveDataBackend* backend = _pBackend();
    if (!backend) return;
    if (_isDebugLocked) {
        Log::Warning(_logTag + "DeleteAll: Group debug locked");
        return;
    }
    // Covers recorded keys alone; a value in the backend that this group has not yet come across
    // stays. The value of a locked key stays too, though its record goes below, so a later read
    // finds the key again with type UNKNOWN.
    for (const auto& keyData : _keyDataList) {
        if (keyData->_isDebugLocked)
            Log::Warning(_logTag + "DeleteAll: Key debug locked: " + keyData->_key);
        else
            backend->DeleteKey(keyData->_fullKey);
    }
    RemoveAllKeyData();
}

// --- 6. Key data --------------------------------------------------------------------------

SaveDataGroup::KeyData* SaveDataGroup::GetKeyData(std::string_view key) const { return _keyDataDict.Find(key); }

// A recorded key is taken as present without asking the backend. Otherwise the backend decides: a
// key it holds gets a record, one it lacks gives null and is asked for again next time.
SaveDataGroup::KeyData* SaveDataGroup::FindKeyData(std::string_view key) {
    if (KeyData* known = GetKeyData(key)) return known;
    ISaveDataBackend* backend = _pBackend();
    if (!backend) return nullptr;
    std::string fullKey = FullKey(key);
    if (!backend->HasKey(fullKey)) return nullptr;
    auto keyData = std::make_unique<KeyData>(std::string(key), std::move(fullKey), EValueType::UNKNOWN);
    KeyData* raw = keyData.get();
    AddKeyData(std::move(keyData));
    return raw;
}

// Gives the record to write through, whatever state the key is in. Example: "coins" recorded as
// INT and written by SetFloat logs INT != FLOAT, loses its record and gets a new FLOAT one at the
// end of the list. The old value is not deleted here; the write that follows goes to the same full
// key.
SaveDataGroup::KeyData* SaveDataGroup::EnsureKeyData(std::string_view key, EValueType valueType) {
    if (KeyData* found = FindKeyData(key)) {
        if (found->_valueType == EValueType::UNKNOWN) {
            found->_valueType = valueType;  // learnt, not a list change
            // The cached text still says UNKNOWN for this key, so it is dropped; the stored list
            // catches up at its next change.
            _keyListTextValid = false;
            return found;
        }
        if (found->_valueType == valueType) return found;
        Log::Error(_logTag + "EnsureKeyData: Value type mismatch for key: " + std::string(key) + "(" +
                   engine::EnumToString(found->_valueType) + " != " + engine::EnumToString(valueType) + ")");
        RemoveKeyData(std::string(key));
        // Removing rewrote the list; that write may have registered this very key again ("SDGKLK").
        if (KeyData* again = GetKeyData(key)) {
            again->_valueType = valueType;
            _keyListTextValid = false;
            return again;
        }
    }
    auto keyData = std::make_unique<KeyData>(std::string(key), FullKey(key), valueType);
    KeyData* raw = keyData.get();
    AddKeyData(std::move(keyData));
    return raw;
}

// Appends to the cached text instead of serializing the whole list, so adding many keys does not
// rebuild the text for each. The appended form has to match what SerializePairs writes. Callers
// have checked that the key has no record yet; a second one would be in the list twice.
void SaveDataGroup::AddKeyData(std::unique_ptr<KeyData> keyData) {
    BeginKeyListChange();
    KeyData* raw = keyData.get();
    if (_keyListTextValid) {
        if (const ValueTypeData* type = GetValueTypeData(raw->_valueType)) {
            if (!_keyListText.empty()) _keyListText += KEY_LIST_KEY_SEPARATOR;
            _keyListText.append(raw->_key).append(1, KEY_LIST_TYPE_SEPARATOR).append(type->_serializedTypeId);
        } else {
            _keyListTextValid = false;  // the full serialization reports it
        }
    }
    _keyDataList.push_back(std::move(keyData));
    _keyDataDict.Insert(raw);
    EndKeyListChange();
}

void SaveDataGroup::RemoveKeyData(std::string_view key) {
    if (!GetKeyData(key)) return;
    // One past the end stands for not found; the overload called below then leaves the list alone.
    int index = static_cast<int>(_keyDataList.size());
    for (std::size_t i = 0; i < _keyDataList.size(); ++i) {
        if (_keyDataList[i]->_key == key) {
            index = static_cast<int>(i);
            break;
        }
    }
    RemoveKeyData(key, true, index, false);
}

void SaveDataGroup::RemoveKeyData(int keyIdx) {
    if (keyIdx < 0 || keyIdx >= static_cast<int>(_keyDataList.size())) return;
    const std::string key = _keyDataList[static_cast<std::size_t>(keyIdx)]->_key;
    RemoveKeyData(key, false, keyIdx, true);
}

void SaveDataGroup::RemoveKeyData(std::string_view keyView, bool dictContains, int keyIdx, bool listContains) {
    const std::string key(keyView);  // the caller's text may live in the entry removed below
    Log::Info(_logTag + "RemoveKeyData: " + key + " @ " + std::to_string(keyIdx));
    const bool inList = listContains || (keyIdx >= 0 && keyIdx < static_cast<int>(_keyDataList.size()));
    const bool inDict = _keyDataDict.Find(key) != nullptr;
    if (!inList && !dictContains && !inDict) return;
    // The cached text can be extended but not cut, so a removal leaves it to the next full
    // serialization.
    _keyListTextValid = false;
    BeginKeyListChange();
    // The index entry points at the list's key data: drop it before the list frees that.
    if (inDict) _keyDataDict.Erase(key);
    // Later entries move down by one, so indexes above keyIdx change while pointers to the other
    // records stay good.
    if (inList) _keyDataList.erase(_keyDataList.begin() + keyIdx);
    EndKeyListChange();
}

void SaveDataGroup::RemoveAllKeyData() {
    Log::Info(_logTag + "RemoveAllKeyData");
    if (_keyDataList.empty() && _keyDataDict.Empty()) return;
    _keyListTextValid = false;
    BeginKeyListChange();
    _keyDataDict.Clear();
    _keyDataList.clear();
    EndKeyListChange();
}

// --- 7. The stored key list ---------------------------------------------------------------

std::string SaveDataGroup::SerializeKeyList() {
    if (_keyListTextValid) return _keyListText;
    bool complete = true;
    _keyListText = s_keyListSerializer().SerializePairs(
        static_cast<int>(_keyDataList.size()),
        [this](int i) -> std::optional<std::string> { return _keyDataList[static_cast<std::size_t>(i)]->_key; },
        [this, &complete](int i) -> std::optional<std::string> {
            const EValueType type = _keyDataList[static_cast<std::size_t>(i)]->_valueType;
            if (const ValueTypeData* data = GetValueTypeData(type)) return data->_serializedTypeId;
            Log::Error(_logTag + "SerializeKeyList: Failed to find value type data for value type: " +
                       engine::EnumToString(type));
            complete = false;
            return std::nullopt;  // written as "null"
        });
    _keyListTextValid = complete;
    return _keyListText;
}

void SaveDataGroup::OnKeyListChanged() {
    // A copy, because the write below can add a record and with it change _keyListText.
    const std::string text = SerializeKeyList();
    Log::Info(_logTag + "OnKeyListChanged: " + text);
    // The write gives the list's own key a STRING record like other keys. An empty list is not
    // written, since that would bring back such a record just after RemoveAllKeyData cleared them.
    if (!text.empty()) SetStringUnchecked(KEY_LIST_KEY, text);
}

void SaveDataGroup::InitKeyData() {
    Log::Info(_logTag + "InitKeyData");
    // Cleared directly, so dropping the old records is not reported as a key list change. The
    // dictionary goes first because it points into the list.
    _keyDataDict.Clear();
    _keyDataList.clear();
    _keyListTextValid = false;
    _keyListChanges = std::make_unique<JobCounter>([this] { OnKeyListChanged(); });
    ISaveDataBackend* backend = _pBackend();
    if (!backend) return;
    // Read straight from the backend, since GetStringUnchecked would first add a record for the
    // list's own key.
    const std::optional<std::string> text = backend->GetString(FullKey(KEY_LIST_KEY), std::nullopt);
    if (!text || text->empty()) return;
    if (text->size() > MAX_KEY_LIST_BYTES) {
        Log::Error(_logTag + "InitKeyData: Key list of " + std::to_string(text->size()) +
                   " bytes is over the limit; keys are found again as they are read");
        return;
    }
    Log::Info(_logTag + "InitKeyData: " + *text);
    DeserializeKeyList(*text);
    // Has to follow the parsing, which adds entries whether or not the backend holds a value.
    ValidateKeyList();
}

void SaveDataGroup::DeserializeKeyList(std::string_view text) {
    // Makes the whole list one change, around the begin and end AddKeyData does for each entry.
    BeginKeyListChange();
    s_keyListSerializer().DeserializePairs(
        text, [](int) {},
        [this](int, std::string_view key, std::optional<std::string_view> typeId) {
            // A missing type and an unknown name are treated alike: the entry is logged and
            // skipped, and the rest are still read. A skipped key can be found again when read,
            // then as UNKNOWN.
            const ValueTypeData* data = typeId ? GetValueTypeData(*typeId) : nullptr;
            if (!data) {
                Log::Error(_logTag + "DeserializeKeyList: Failed to find value type data for deserialized value type: " +
                           std::string(typeId.value_or("null")));
                return;
            }
            // Copes with repeated keys: the same type gives the same record, and for two types the
            // later one stays, so "coins" as INT and then FLOAT ends as FLOAT.
            EnsureKeyData(key, data->_valueType);
        });
    EndKeyListChange();
}

void SaveDataGroup::ValidateKeyList() {
    ISaveDataBackend* backend = _pBackend();
    if (!backend) return;
    bool opened = false;
    for (int i = 0; i < static_cast<int>(_keyDataList.size()); ++i) {
        if (backend->HasKey(_keyDataList[static_cast<std::size_t>(i)]->_fullKey)) continue;
        // Opened at the first missing key, so a list with nothing missing is not reported as
        // changed and not stored again.
        if (!opened) {
            BeginKeyListChange();
            opened = true;
        }
        RemoveKeyData(i);
        // The next entry has moved into this place. With three keys and the second missing, i is
        // 1, goes back to 0 and the loop's increment makes it 1 again, now the former third key.
        // Removing the first entry takes i to -1, which is why it is signed.
        --i;
    }
    if (opened) EndKeyListChange();
}

// --- 8. Server placeholders ---------------------------------------------------------------

void SaveDataGroup::UploadToServer(std::string_view, const DOnComplete& onComplete) {
    // Answers failure before returning, without any request; a caller must be ready for its
    // callback to run inside the call.
    if (onComplete) onComplete(false);
}

void SaveDataGroup::SearchServer(std::string_view, std::string_view, std::string_view, int, int,
                                 const DOnSearchResult& onResult) {
    if (onResult) onResult({});
}

void SaveDataGroup::DownloadFromServer(std::string_view, const DOnComplete& onComplete) {
    if (onComplete) onComplete(false);
}

}  // namespace TrelkEngine
