#pragma once
// The default save-data backend: every operation goes straight to the
// engine's preference store (engine::PlayerPrefs). Bools are integers 1/0;
// longs, unsigned longs and doubles are texts (PlayerPrefsUtils). Writes reach
// the store at once; Save only makes them durable, Load does nothing.

#include "persistence/savedata/ISaveDataBackend.h"

namespace TrelkEngine {

class SaveDataBackend_PlayerPrefs : public ISaveDataBackend {
public:
    std::string _pSaveDataBackendId() const override { return "PlayerPrefs"; }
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
    void Load() override {}
    bool Save() override;
};

}  // namespace TrelkEngine
