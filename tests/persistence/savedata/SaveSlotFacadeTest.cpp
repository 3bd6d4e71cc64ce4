// Save slots: the current number and the slot list in the store, switching
// with its save and events, bad stored lists, deleting, negative numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/savedata/SaveSlotFacade.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using engine::PlayerPrefs;
using persistence_test::SavedEntry;
using persistence_test::SavedText;
using TrelkEngine::SaveDataFacade;
using TrelkEngine::SaveSlotFacade;

namespace {

// Runs the slot facade against the real store and checks both what it answers and what reaches the
// saved entries. SetUp hooks the save, loaded and slot-changed events to one shared vector, so a
// test can compare which events fired and in what order. Slot n keeps its values under the prefix
// "slotn_", while the current number and the slot list have keys of their own.
class SaveSlotFacadeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveDataFacade::_pOnSave().Add([this] { events.push_back("save"); });
        SaveDataFacade::_pOnLoaded().Add([this] { events.push_back("loaded"); });
        SaveSlotFacade::_OnCurrentSlotChanged().Add([this] { events.push_back("changed"); });
    }
    std::vector<std::string> events;
};

TEST_F(SaveSlotFacadeTest, AFreshInstallHasNoSlotAndCreatesNothing) {
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), -1);
    EXPECT_EQ(SaveSlotFacade::GetInt("x", 7), 7);
    // With the current slot at -1 the write is dropped: no value can be read back and no "slot-1"
    // group comes into being.
    SaveSlotFacade::SetInt("x", 1);
    EXPECT_FALSE(SaveSlotFacade::HasKey("x"));
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("slot-1"), nullptr);
    EXPECT_TRUE(SaveSlotFacade::_pSlotIdxList().empty());
}

TEST_F(SaveSlotFacadeTest, SwitchingSavesThenAnnouncesAndTheListFollowsFirstUse) {
    SaveSlotFacade::SetCurrentSlot(2);
    // The save comes before the other two events, so listeners to those run after the store was
    // written.
    EXPECT_EQ(events, (std::vector<std::string>{"save", "loaded", "changed"}));
    EXPECT_EQ(SavedEntry("SDF_CSI")["value"], 2);
    EXPECT_EQ(PlayerPrefs::GetString("SDF_SIL", "none"), "none");  // not used yet
    SaveSlotFacade::SetInt("coins", 5);
    // The first write to the slot, not the switch to it, puts its number in the list.
    EXPECT_EQ(SavedText("SDF_SIL"), "2");
    EXPECT_EQ(PlayerPrefs::GetInt("slot2_coins", 0), 5);

    events.clear();
    SaveSlotFacade::SetCurrentSlot(-1);
    // Leaving slot 2 for none still saves, but there is no slot to load, so "loaded" is absent.
    EXPECT_EQ(events, (std::vector<std::string>{"save", "changed"}));
    events.clear();
    SaveSlotFacade::SetCurrentSlot(-5);  // both negative: no save
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
}

TEST_F(SaveSlotFacadeTest, BadPiecesOfTheStoredListAreLoggedAndSkipped) {
    // Two kinds of bad piece: "x" is not a number, while -3 parses but is negative. Each has its
    // own error, and the good numbers around them keep their order.
    PlayerPrefs::SetString("SDF_SIL", "1|x|-3|4");
    EXPECT_EQ(SaveSlotFacade::_pSlotIdxList(), (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveSlotFacade] get__pSlotIdxList: Unexpected idxStr: x"));
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveSlotFacade] get__pSlotIdxList: Unexpected idx: -3"));
}

TEST_F(SaveSlotFacadeTest, DeletingASlotRemovesItsNumberValuesAndKeyList) {
    SaveSlotFacade::SetCurrentSlot(1);
    SaveSlotFacade::SetString("name", "Ann");
    // Adds slot 3 to the list without switching to it; slot 1 stays current.
    SaveSlotFacade::EnsureSlotData(3);
    SaveDataFacade::Save();
    EXPECT_EQ(SavedText("SDF_SIL"), "1|3");
    // Proves the key list was stored, since otherwise the null check after the delete would pass
    // for nothing.
    ASSERT_FALSE(SavedEntry("slot1_SDGKLK").is_null());
    SaveSlotFacade::DeleteSlotData(1);
    SaveDataFacade::Save();
    EXPECT_EQ(SavedText("SDF_SIL"), "3");
    EXPECT_TRUE(SavedEntry("slot1_name").is_null());
    EXPECT_TRUE(SavedEntry("slot1_SDGKLK").is_null());
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), 1);  // unchanged: the next use makes it afresh
}

TEST_F(SaveSlotFacadeTest, NegativeSlotNumbersAreRefused) {
    EXPECT_EQ(SaveSlotFacade::CreateSlotData(-2), nullptr);
    EXPECT_EQ(SaveSlotFacade::FindOrCreateSlotData(-2), nullptr);
    EXPECT_TRUE(SaveSlotFacade::_pSlotIdxList().empty());
    // One error for each of the two refused calls; reading the list adds none.
    EXPECT_EQ(CountLogs(LogType::Error), 2);
}

}  // namespace
