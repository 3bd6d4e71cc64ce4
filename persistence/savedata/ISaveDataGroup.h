#pragma once
// What users of save data call on a group (SaveDataFacade hands these out).
// Every operation first checks that the group has not been deleted: on a
// deleted group it logs "Group has been deleted: <id>" and answers the
// default, false or nothing. SaveDataGroup is the one implementation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

namespace TrelkEngine {

class ISaveDataGroup {
public:
    virtual ~ISaveDataGroup() = default;

    virtual bool HasKey(std::string_view key) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) = 0;
    virtual std::uint64_t GetULong(std::string_view key, std::uint64_t defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    virtual std::optional<std::string> GetString(std::string_view key,
                                                 std::optional<std::string_view> defaultValue) = 0;
    virtual engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue) = 0;
    // Writes raise std::invalid_argument("Invalid save data key: " + key) for a key holding ':' or ';'.
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetULong(std::string_view key, std::uint64_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetDateTime(std::string_view key, engine::DateTime value) = 0;
    virtual void DeleteAll() = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace TrelkEngine
