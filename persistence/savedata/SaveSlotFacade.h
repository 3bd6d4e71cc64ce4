#pragma once
// Numbered save slots: slot n is the save-data group "slot<n>", one slot is
// current, and the typed API below acts on the current slot's group. The
// current number ("SDF_CSI", -1 for none) and the numbers in use ("SDF_SIL",
// joined by "|" in first-use order) live in the preference store.
//
// Switching slots saves all save data first (with the old slot current), then
// raises the facade's loaded event (for a slot of 0 or more) so listeners
// re-read from the new slot, then _OnCurrentSlotChanged. With no current
// slot, reads give their defaults and writes do nothing. A negative slot
// number is refused by CreateSlotData and FindOrCreateSlotData: the stored
// list could not hold it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/text/DateTime.h"
#include "persistence/savedata/ISaveDataGroup.h"

namespace TrelkEngine {

class SaveSlotFacade {
public:
    static constexpr const char* LOG_TAG = "[SaveSlotFacade] ";
    static constexpr const char* CURRENT_SLOT_KEY = "SDF_CSI";
    static constexpr const char* SLOT_LIST_KEY = "SDF_SIL";
    static constexpr char SLOT_LIST_SEPARATOR = '|';

    static int32_t _pCurrentSlot() { return _pCurrSlotIdx(); }
    static int32_t _pCurrSlotIdx();
    static void _pCurrSlotIdx(int32_t slotIdx);
    // The current slot's group (created on first use), or null with no current slot.
    static std::shared_ptr<ISaveDataGroup> _pCurrSlotData();
    static std::string _pSlotIdxListAsStr();
    static void _pSlotIdxListAsStr(const std::string& text);
    static const std::vector<int32_t>& _pSlotIdxList();

    static void SetCurrentSlot(int32_t newSlotIdx);
    static bool HasSlotData(int32_t slotIdx);
    static void DeleteSlotData(int32_t slotIdx);
    static std::string SlotGroupId(int32_t slotIdx);
    static std::shared_ptr<ISaveDataGroup> FindSlotData(int32_t slotIdx);
    static std::shared_ptr<ISaveDataGroup> CreateSlotData(int32_t slotIdx);
    static std::shared_ptr<ISaveDataGroup> FindOrCreateSlotData(int32_t slotIdx);
    static void EnsureSlotData(int32_t slotIdx) { FindOrCreateSlotData(slotIdx); }

    // ---- the current slot ----
    static bool HasKey(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static double GetDouble(std::string_view key, double defaultValue);
    static std::optional<std::string> GetString(std::string_view key, std::optional<std::string_view> defaultValue);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetULong(std::string_view key, uint64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetDateTime(std::string_view key, engine::DateTime value);
    static void DeleteAll();
    static void DeleteKey(std::string_view key);

    static engine::Event<>& _OnCurrentSlotChanged();

private:
    static void RememberSlotIdx(int32_t slotIdx);
    static void ForgetSlotIdx(int32_t slotIdx);
    static void SaveSlotIdxList();
    static void OnCurrentSlotChanged(int32_t newSlotIdx);
};

}  // namespace TrelkEngine
