#pragma once
// A named group of typed save-data keys over one backend.
//
//   auto group = SaveDataFacade::FindOrCreateSaveDataGroup("G");
//   group->SetInt("a", 5);   // store: G_a = 5, G_SDGKLK = "a:INT"
//
// Stored form: each value under its full key (the key itself in the global
// group, else "<groupId>_<key>"), and the key list under the full key of
// "SDGKLK": "key:TYPE;key:TYPE" in registration order, written by the group
// through its own typed write whenever the list changes (batched: once per
// outermost change). A key found in the backend but not listed is registered
// as UNKNOWN on first read. Because the list write itself may register the
// "SDGKLK" key, the stored list omits its own entry after the write that
// registered it; the next change stores it.
//
// Two faces: the ISaveDataGroup operations (what users call) check the
// deleted flag; the group's own ...Unchecked operations do not, for the
// facade and the developer pages. Writes validate the key and respect the
// debug locks; reads never compare the stored type with the asked one.
//
// Not copyable or movable: the key-list counter calls back into this group.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/text/EnumNames.h"
#include "persistence/savedata/ISaveDataBackend.h"
#include "persistence/savedata/ISaveDataGroup.h"
#include "persistence/savedata/detail/KeyIndex.h"
#include "shell/startup/JobCounter.h"

namespace TrelkEngine {

class SimpleDataSerializer;

class SaveDataGroup : public ISaveDataGroup, public std::enable_shared_from_this<SaveDataGroup> {
public:
    enum class EValueType : std::int32_t {
        UNKNOWN = -1,
        NULL_ = 0,
        INT = 1,
        FLOAT = 2,
        STRING = 3,
        BOOL = 4,
        LONG = 5,
        ULONG = 6,
        DOUBLE = 7,
        DATE_TIME = 8
    };

    class ValueTypeData {
    public:
        explicit ValueTypeData(EValueType valueType);
        ValueTypeData(EValueType valueType, std::string serializedTypeId)
            : _valueType(valueType), _serializedTypeId(std::move(serializedTypeId)) {}
        EValueType _valueType;
        std::string _serializedTypeId;
    };

    class KeyData {
    public:
        KeyData(std::string key, std::string fullKey, EValueType valueType)
            : _key(std::move(key)), _fullKey(std::move(fullKey)), _valueType(valueType) {}
        std::string _key;
        std::string _fullKey;
        EValueType _valueType;
        bool _isDebugLocked = false;  // set only by the developer pages; not persisted
    };

    static constexpr const char* S_LOG_TAG = "[SaveDataGroup] ";
    static constexpr const char* KEY_LIST_KEY = "SDGKLK";
    static constexpr char KEY_LIST_KEY_SEPARATOR = ';';
    static constexpr char KEY_LIST_TYPE_SEPARATOR = ':';
    // A stored key list longer than this is refused (logged) and the group starts unlisted;
    // its values stay in the backend and are found again by key.
    static constexpr std::size_t MAX_KEY_LIST_BYTES = 8u << 20;

    using DOnComplete = std::function<void(bool success)>;
    using DOnSearchResult = std::function<void(const std::vector<std::string>& saveDataIds)>;

    // The facade is the only creator.
    SaveDataGroup(std::string groupId, bool isPrefixKeys);
    SaveDataGroup(const SaveDataGroup&) = delete;
    SaveDataGroup& operator=(const SaveDataGroup&) = delete;

    // ---- ISaveDataGroup: check the deleted flag, then the unchecked operation
    bool HasKey(std::string_view key) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override;
    std::uint64_t GetULong(std::string_view key, std::uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string_view> defaultValue) override;
    engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetULong(std::string_view key, std::uint64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetDateTime(std::string_view key, engine::DateTime value) override;
    void DeleteAll() override;
    void DeleteKey(std::string_view key) override;

    // ---- The group's own operations: no deleted check
    bool HasKeyUnchecked(std::string_view key);
    bool GetBoolUnchecked(std::string_view key, bool defaultValue);
    std::int32_t GetIntUnchecked(std::string_view key, std::int32_t defaultValue);
    std::int64_t GetLongUnchecked(std::string_view key, std::int64_t defaultValue);
    std::uint64_t GetULongUnchecked(std::string_view key, std::uint64_t defaultValue);
    float GetFloatUnchecked(std::string_view key, float defaultValue);
    double GetDoubleUnchecked(std::string_view key, double defaultValue);
    std::optional<std::string> GetStringUnchecked(std::string_view key, std::optional<std::string_view> defaultValue);
    engine::DateTime GetDateTimeUnchecked(std::string_view key, engine::DateTime defaultValue);
    void SetBoolUnchecked(std::string_view key, bool value);
    void SetIntUnchecked(std::string_view key, std::int32_t value);
    void SetLongUnchecked(std::string_view key, std::int64_t value);
    void SetULongUnchecked(std::string_view key, std::uint64_t value);
    void SetFloatUnchecked(std::string_view key, float value);
    void SetDoubleUnchecked(std::string_view key, double value);
    void SetStringUnchecked(std::string_view key, std::string_view value);
    void SetDateTimeUnchecked(std::string_view key, engine::DateTime value);
    void DeleteAllUnchecked();
    void DeleteKeyUnchecked(std::string_view key);

    // The backend's Save or Load; Save answers false when the backend could not flush.
    bool Save();
    void Load();

    void SetNonDefaultBackend(std::shared_ptr<ISaveDataBackend> newBackend);
    void SetDefaultBackend();

    // Placeholders with no server behind them: each only answers its callback (no success, no results).
    void UploadToServer(std::string_view tag, const DOnComplete& onComplete);
    void SearchServer(std::string_view deviceID, std::string_view userID, std::string_view tag, int resultsPerPage,
                      int pageIdx, const DOnSearchResult& onResult);
    void DownloadFromServer(std::string_view saveDataId, const DOnComplete& onComplete);

    static const ValueTypeData* GetValueTypeData(EValueType valueType);
    static const ValueTypeData* GetValueTypeData(std::string_view serializedValueTypeid);
    static const std::vector<ValueTypeData>& s_valueTypeData();

    const std::string& LOG_TAG() const { return _logTag; }
    const std::string& _pGroupId() const { return _groupId; }
    bool _pIsPrefixKeys() const { return _isPrefixKeys; }
    const std::shared_ptr<ISaveDataBackend>& _pNonDefaultBackend() const { return _nonDefaultBackend; }
    void _pNonDefaultBackend(std::shared_ptr<ISaveDataBackend> backend);
    bool _pIsDeleted() const { return _isDeleted; }
    void _pIsDeleted(bool deleted) { _isDeleted = deleted; }
    // The non-default backend when set, else the facade's default backend (may be null).
    ISaveDataBackend* _pBackend() const;
    bool _pIsDebugLocked() const { return _isDebugLocked; }
    void _pIsDebugLocked(bool locked) { _isDebugLocked = locked; }

    // The key data in registration order (for the developer pages and the text form).
    const std::vector<std::unique_ptr<KeyData>>& _pKeyDataList() const { return _keyDataList; }
    // Registered key data, or null; unlike FindKeyData this never asks the backend.
    KeyData* GetKeyData(std::string_view key) const;
    std::string FullKey(std::string_view key) const;

    // ---- the text form, one entry "key|TYPE|value" (SaveDataGroupText.cpp) ----
    std::optional<std::string> SerializeEntry(std::string_view key);
    static std::optional<std::string> SerializeEntry(std::string_view key, const ValueTypeData* valueTypeData,
                                                     std::string_view valueStr);
    // Parses and writes one entry.
    bool DeserializeEntry(std::string_view serialized);
    static bool DeserializeEntry(std::string_view serialized, std::string& keyOut,
                                 const ValueTypeData*& valueTypeDataOut, std::string& valueStrOut);
    std::optional<std::string> GetValue(std::string_view key, const ValueTypeData& valueTypeData);
    bool SetValue(std::string_view key, std::string_view valueStr, const ValueTypeData& valueTypeData);
    // Every listed entry, each followed by a line feed.
    std::string Serialize();
    void Deserialize(std::string_view serialized);

    // ---- the developer pages (SaveDataGroupDebugMenu.h) ----
    class DebugMenu;
    class DebugMenu_Key;
    // A new page for this group; the facade made the group, so the page shares it.
    std::shared_ptr<DebugMenu> CreateDebugMenu();

private:
    // Registered key data, else registers a key the backend holds as UNKNOWN.
    KeyData* FindKeyData(std::string_view key);
    KeyData* EnsureKeyData(std::string_view key, EValueType valueType);
    void AddKeyData(std::unique_ptr<KeyData> keyData);
    void RemoveKeyData(std::string_view key);
    void RemoveKeyData(int keyIdx);
    void RemoveKeyData(std::string_view key, bool dictContains, int keyIdx, bool listContains);
    void RemoveAllKeyData();
    void BeginKeyListChange() { _keyListChanges->BeginJob(); }
    void EndKeyListChange() { _keyListChanges->EndJob(); }
    void OnKeyListChanged();
    std::string SerializeKeyList();
    void InitKeyData();
    void DeserializeKeyList(std::string_view text);
    void ValidateKeyList();
    void OnBackendChanged();
    bool CheckNotDeleted() const;

    template <class ValueT, class ReadFn>
    ValueT Read(std::string_view key, const ValueT& defaultValue, ReadFn&& read);
    template <class WriteFn>
    void Write(const char* operation, std::string_view key, EValueType valueType, WriteFn&& write);

    static void ValidateKey(std::string_view key);
    static SimpleDataSerializer& s_keyListSerializer();

    std::string _groupId;
    bool _isPrefixKeys;
    std::shared_ptr<ISaveDataBackend> _nonDefaultBackend;
    std::vector<std::unique_ptr<KeyData>> _keyDataList;
    detail::KeyIndex<KeyData> _keyDataDict;
    // The serialized key list, kept while keys are only appended, so a growing group
    // does not re-serialize its whole list for every new key.
    std::string _keyListText;
    bool _keyListTextValid = false;
    std::unique_ptr<JobCounter> _keyListChanges;
    bool _isDebugLocked = false;
    bool _isDeleted = false;
    std::string _logTag;
};

KELVO_ENUM_NAMES(SaveDataGroup::EValueType, UNKNOWN, NULL_, INT, FLOAT, STRING, BOOL, LONG, ULONG, DOUBLE, DATE_TIME)

}  // namespace TrelkEngine
