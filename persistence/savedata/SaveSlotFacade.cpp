/*
 * Maps slot numbers to save-data groups and keeps the current number and the list of numbers in
 * use in the player preferences. Everything held in memory sits in one State, built on first use
 * and dropped by the static reset. The list is parsed from its text once; after that, creating or
 * deleting a slot edits the parsed list and writes the whole text back. The typed calls look up
 * the current slot's group each time and forward to it, so they follow a slot change at once. A
 * change made through SetCurrentSlot saves first, then stores the number, then raises the events.
 */
#include "persistence/savedata/SaveSlotFacade.h"

#include <algorithm>
#include <memory>

#include "core/prefs/PlayerPrefsUtils.h"
#include "core/prefs/PlayerPrefsValue.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/NumberText.h"
#include "persistence/savedata/SaveDataFacade.h"

namespace TrelkEngine {

namespace {

std::string Tag(std::string_view text) { return std::string(SaveSlotFacade::LOG_TAG) + std::string(text); }

struct State {
    // The default of -1 makes a store with no saved number read as having no current slot.
    PlayerPrefsValue<int32_t> currSlotIdx{
        SaveSlotFacade::CURRENT_SLOT_KEY,
        [](const std::string& key, const int32_t& d) { return engine::PlayerPrefs::GetInt(key, d); },
        [](const std::string& key, const int32_t& v) { engine::PlayerPrefs::SetInt(key, v); }, -1, true};
    PlayerPrefsValue<std::string> slotIdxListAsStr{
        SaveSlotFacade::SLOT_LIST_KEY,
        [](const std::string& key, const std::string& d) { return engine::PlayerPrefs::GetString(key, d); },
        [](const std::string& key, const std::string& v) { engine::PlayerPrefs::SetString(key, v); }, std::string(),
        true};
    // Null means that the stored text has not been parsed yet; an empty vector means that it was
    // parsed and gave no slots.
    std::optional<std::vector<int32_t>> slotIdxList;
    // Lives in the State, so a static reset drops its subscribers too.
    engine::Event<> onCurrentSlotChanged;
};

// After a reset the next call builds a fresh State, so references into the old one must not be
// kept across a reset.
State& S() {
    static std::unique_ptr<State> s;
    KELVO_REGISTER_STATIC_RESET("SaveSlotFacade.state", [] { s.reset(); });
    if (!s) s = std::make_unique<State>();
    return *s;
}

// A slot list read from its stored text; bad pieces are logged and skipped.
std::vector<int32_t> ParseSlotList(const std::string& text) {
    std::vector<int32_t> list;
    // Without this exit the loop would take the empty text as one piece and log it as bad.
    if (text.empty()) return list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find(SaveSlotFacade::SLOT_LIST_SEPARATOR, start);
        // The last piece has no bar after it and runs to the end of the text. "0|x|2" gives the
        // pieces "0", "x" and "2", and the list becomes 0, 2.
        const std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        int32_t idx = 0;
        if (!engine::TryParseInt32(piece, idx)) engine::Log::Error(Tag("get__pSlotIdxList: Unexpected idxStr: ") + piece);
        else if (idx < 0) engine::Log::Error(Tag("get__pSlotIdxList: Unexpected idx: ") + std::to_string(idx));
        else list.push_back(idx);
        // Tested after the piece is handled, so the last piece is not lost.
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return list;
}

}  // namespace

int32_t SaveSlotFacade::_pCurrSlotIdx() { return S().currSlotIdx._pValue(); }
// Stores the number alone, with no save and no events; SetCurrentSlot is the call that does the
// full switch.
void SaveSlotFacade::_pCurrSlotIdx(int32_t slotIdx) { S().currSlotIdx._pValue(slotIdx); }

// Uses find-or-create, so even a read through the typed calls can create the current slot's group
// and add its number to the list.
std::shared_ptr<ISaveDataGroup> SaveSlotFacade::_pCurrSlotData() {
    const int32_t idx = _pCurrSlotIdx();
    return idx < 0 ? nullptr : FindOrCreateSlotData(idx);
}

std::string SaveSlotFacade::_pSlotIdxListAsStr() { return S().slotIdxListAsStr._pValue(); }
void SaveSlotFacade::_pSlotIdxListAsStr(const std::string& text) { S().slotIdxListAsStr._pValue(text); }

// Returns the cached list itself, not a copy. Creating or deleting a slot can change it in place,
// so a caller that does either while looping must loop over its own copy.
const std::vector<int32_t>& SaveSlotFacade::_pSlotIdxList() {
    State& s = S();
    if (!s.slotIdxList) {
        engine::Log::Info(Tag("InitSlotIdxList"));
        s.slotIdxList = ParseSlotList(_pSlotIdxListAsStr());
    }
    return *s.slotIdxList;
}

std::string SaveSlotFacade::SlotGroupId(int32_t slotIdx) { return "slot" + std::to_string(slotIdx); }

// Answers from the list of numbers, not from the groups. It also makes sure the list is parsed,
// which RememberSlotIdx and ForgetSlotIdx rely on.
bool SaveSlotFacade::HasSlotData(int32_t slotIdx) {
    const auto& list = _pSlotIdxList();
    return std::find(list.begin(), list.end(), slotIdx) != list.end();
}

// Leaves the list alone: a group found here is not added to it.
std::shared_ptr<ISaveDataGroup> SaveSlotFacade::FindSlotData(int32_t slotIdx) {
    return SaveDataFacade::FindSaveDataGroup(SlotGroupId(slotIdx));
}

std::shared_ptr<ISaveDataGroup> SaveSlotFacade::CreateSlotData(int32_t slotIdx) {
    engine::Log::Info(Tag("CreateSlotData: ") + std::to_string(slotIdx));
    if (slotIdx < 0) {
        engine::Log::Error(Tag("CreateSlotData: a slot number must be 0 or more: ") + std::to_string(slotIdx));
        return nullptr;
    }
    auto group = SaveDataFacade::CreateSaveDataGroup(SlotGroupId(slotIdx));
    // The number is listed only once there is a group, so a failed creation leaves no trace in the
    // preferences.
    if (group) RememberSlotIdx(slotIdx);
    return group;
}

std::shared_ptr<ISaveDataGroup> SaveSlotFacade::FindOrCreateSlotData(int32_t slotIdx) {
    if (slotIdx < 0) {
        engine::Log::Error(Tag("FindOrCreateSlotData: a slot number must be 0 or more: ") + std::to_string(slotIdx));
        return nullptr;
    }
    auto group = SaveDataFacade::FindOrCreateSaveDataGroup(SlotGroupId(slotIdx));
    // Also runs for a group that already existed, which brings a group missing from the list back
    // into it.
    if (group) RememberSlotIdx(slotIdx);
    return group;
}

// The current number is not changed. If the deleted slot is the current one, the next typed call
// creates its group again and lists the number again.
void SaveSlotFacade::DeleteSlotData(int32_t slotIdx) {
    engine::Log::Info(Tag("DeleteSlotData: ") + std::to_string(slotIdx));
    SaveDataFacade::DeleteSaveDataGroup(SlotGroupId(slotIdx));
    ForgetSlotIdx(slotIdx);
}

void SaveSlotFacade::RememberSlotIdx(int32_t slotIdx) {
    // Keeps a number from being listed twice, and spares a preference write on the typed calls,
    // which pass through here each time. It must come before the push, since it is what fills the
    // optional list.
    if (HasSlotData(slotIdx)) return;
    engine::Log::Info(Tag("RememberSlotIdx: ") + std::to_string(slotIdx));
    S().slotIdxList->push_back(slotIdx);
    SaveSlotIdxList();
}

void SaveSlotFacade::ForgetSlotIdx(int32_t slotIdx) {
    if (!HasSlotData(slotIdx)) return;
    engine::Log::Info(Tag("ForgetSlotIdx: ") + std::to_string(slotIdx));
    auto& list = *S().slotIdxList;
    // The check above guarantees a match; erasing at the end position would be undefined.
    list.erase(std::find(list.begin(), list.end(), slotIdx));
    SaveSlotIdxList();
}

// Needs the list to be parsed already, because the optional is dereferenced without a test.
void SaveSlotFacade::SaveSlotIdxList() {
    engine::Log::Info(Tag("SaveSlotIdxList"));
    std::string text;
    for (int32_t idx : *S().slotIdxList) {
        // The text is empty only before the first number, so separators fall between numbers: 0, 2
        // becomes "0|2".
        if (!text.empty()) text += SLOT_LIST_SEPARATOR;
        text += std::to_string(idx);
    }
    _pSlotIdxListAsStr(text);
}

void SaveSlotFacade::SetCurrentSlot(int32_t newSlotIdx) {
    engine::Log::Info(Tag("SetCurrentSlot: ") + std::to_string(newSlotIdx));
    const int32_t old = _pCurrSlotIdx();
    // Choosing the slot that is already current neither saves nor raises events.
    if (newSlotIdx == old) return;
    engine::Log::Info(Tag("SetCurrentSlot: Changing slot: ") + std::to_string(old) + " -> " + std::to_string(newSlotIdx));
    // Skipped only when both numbers are negative: -1 to 2 and 2 to -1 save, while -1 to -5 does
    // not, though the number is still stored and the change event still raised.
    if (old >= 0 || newSlotIdx >= 0) SaveDataFacade::Save();
    _pCurrSlotIdx(newSlotIdx);
    // Comes after the new number is stored, so listeners that use the typed calls reach the new
    // slot's group.
    OnCurrentSlotChanged(newSlotIdx);
}

void SaveSlotFacade::OnCurrentSlotChanged(int32_t newSlotIdx) {
    engine::Log::Info(Tag("OnCurrentSlotChanged"));
    if (newSlotIdx >= 0) SaveDataFacade::TriggerOnLoadedEvent();
    // Raised for a change to no slot as well, unlike the loaded event, so listeners must be ready
    // for a negative current number.
    S().onCurrentSlotChanged.Invoke();
}

engine::Event<>& SaveSlotFacade::_OnCurrentSlotChanged() { return S().onCurrentSlotChanged; }

// ---- the current slot ----

#define KELVO_SLOT_GET(Name, T)                                                   \
    T SaveSlotFacade::Get##Name(std::string_view key, T defaultValue) {           \
        auto g = _pCurrSlotData();                                                \
        return g ? g->Get##Name(key, defaultValue) : defaultValue;                \
    }
#define KELVO_SLOT_SET(Name, T)                                                   \
    void SaveSlotFacade::Set##Name(std::string_view key, T value) {               \
        if (auto g = _pCurrSlotData()) g->Set##Name(key, value);                   \
    }

// GetString is written out by hand below because its default is a view while its result owns its
// text, and the macro uses one type for both.
KELVO_SLOT_GET(Bool, bool)
KELVO_SLOT_GET(Int, int32_t)
KELVO_SLOT_GET(Long, int64_t)
KELVO_SLOT_GET(ULong, uint64_t)
KELVO_SLOT_GET(Float, float)
KELVO_SLOT_GET(Double, double)
KELVO_SLOT_GET(DateTime, engine::DateTime)
KELVO_SLOT_SET(Bool, bool)
KELVO_SLOT_SET(Int, int32_t)
KELVO_SLOT_SET(Long, int64_t)
KELVO_SLOT_SET(ULong, uint64_t)
KELVO_SLOT_SET(Float, float)
KELVO_SLOT_SET(Double, double)
KELVO_SLOT_SET(String, std::string_view)
KELVO_SLOT_SET(DateTime, engine::DateTime)
#undef KELVO_SLOT_GET
#undef KELVO_SLOT_SET

std::optional<std::string> SaveSlotFacade::GetString(std::string_view key, std::optional<std::string_view> defaultValue) {
    if (auto g = _pCurrSlotData()) return g->GetString(key, defaultValue);
    // Copies the default so that the result does not depend on the caller's buffer; a null default
    // stays null and does not become an empty text.
    return defaultValue ? std::optional<std::string>(std::string(*defaultValue)) : std::nullopt;
}

bool SaveSlotFacade::HasKey(std::string_view key) {
    auto g = _pCurrSlotData();
    return g && g->HasKey(key);
}

void SaveSlotFacade::DeleteAll() {
    // Empties the group but keeps the slot's number in the list, unlike DeleteSlotData.
    if (auto g = _pCurrSlotData()) g->DeleteAll();
}

void SaveSlotFacade::DeleteKey(std::string_view key) {
    if (auto g = _pCurrSlotData()) g->DeleteKey(key);
}

}  // namespace TrelkEngine
