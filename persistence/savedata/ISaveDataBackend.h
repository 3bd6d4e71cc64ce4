#pragma once
// A typed key/value store that save-data groups keep their values and key
// lists in. The default one is the preference store
// (SaveDataBackend_PlayerPrefs); the serialized save buffer is another.
//
// Contract: a getter answers defaultValue when the key is absent (or holds a
// value the backend cannot read as the asked type); writes may be buffered
// until Save, which makes them durable; Load refreshes from storage where the
// backend keeps a copy. Date-times have no slot of their own: they travel as
// text through SaveDataBackendExtensions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TrelkEngine {

class ISaveDataBackend {
public:
    virtual ~ISaveDataBackend() = default;

    // Used in log lines.
    virtual std::string _pSaveDataBackendId() const = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) = 0;
    virtual std::uint64_t GetULong(std::string_view key, std::uint64_t defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    // A null default is answered as nullopt.
    virtual std::optional<std::string> GetString(std::string_view key,
                                                 std::optional<std::string_view> defaultValue) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetULong(std::string_view key, std::uint64_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Load() = 0;
    // False when the data could not be made durable; the caller may try again later.
    virtual bool Save() = 0;
};

}  // namespace TrelkEngine
