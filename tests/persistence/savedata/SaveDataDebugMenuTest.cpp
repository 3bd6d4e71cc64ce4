// The save-data developer pages pressed through the headless GUI: the root
// page's groups, a group's text and buttons, and the key page's edits, which
// lock what they touch for the rest of the launch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/savedata/SaveDataFacadeDebugMenu.h"
#include "persistence/savedata/SaveDataGroupDebugMenu.h"
#include "persistence/savedata/SaveDataGroupDebugMenu_Key.h"
#include "tests/persistence/PagesTestSupport.h"
#include "tests/persistence/PersistenceTestSupport.h"

using engine::LogType;
using engine::PlayerPrefs;
using TrelkEngine::SaveDataFacade;
using TrelkEngine::SaveDataGroup;

namespace {

// Works the save-data pages as a developer would, opening them by label, pressing buttons and
// typing, then checks both what the page shows and what the store holds. Game code is played by
// direct calls to SaveDataFacade or a group, which write the same keys from the other side. The
// two sides meet in the debug locks: an edit on a page locks the key or the whole group, and later
// game writes are refused with a warning. A lock lasts until Unlock is pressed or the game is
// relaunched, so the order of presses and writes within a test matters.
class SaveDataDebugMenuTest : public persistence_test::PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        // The page is registered before the manager is made, so each test starts with SAVE DATA
        // FACADE among the root pages.
        SaveDataFacade::CreateDebugMenu();
        MakeManager();
    }
    // Creates the group when the id is new, so the order of these calls is the creation order that
    // the root page shows. The cast shares ownership with the facade and gives null if the group
    // is of another class.
    static std::shared_ptr<SaveDataGroup> Group(const char* id) {
        return std::dynamic_pointer_cast<SaveDataGroup>(SaveDataFacade::FindOrCreateSaveDataGroup(id));
    }
    // The shown key page, drawn once so its field and buttons have their places.
    SaveDataGroup::DebugMenu_Key& KeyPage() {
        Step();
        auto* page = dynamic_cast<SaveDataGroup::DebugMenu_Key*>(Top().get());
        EXPECT_NE(page, nullptr) << Top()->_debugMenuName;
        return *page;
    }
    // Keeps the order of the group's own list, which is registration order, so tests can check
    // where a key moved to.
    static std::vector<std::string> ListedKeys(const SaveDataGroup& group) {
        std::vector<std::string> keys;
        for (const auto& k : group._pKeyDataList()) keys.push_back(k->_key);
        return keys;
    }
    // Counts the logged changes of one group's key list since the last ClearLogs. It matches the
    // start of the message because the text after it varies with the list.
    int KeyListWrites(const std::string& groupId) const {
        const std::string prefix = "[SaveDataGroup(" + groupId + ")] OnKeyListChanged: ";
        return static_cast<int>(std::count_if(logs().begin(), logs().end(),
                                              [&](const auto& l) { return l.message.starts_with(prefix); }));
    }
};

TEST_F(SaveDataDebugMenuTest, TheRootPageListsTheGlobalGroupThenTheNamedOnesInCreationOrder) {
    SaveDataFacade::InitOnLoad();  // the start-up hook makes the page again: it stays listed once
    const auto& roots = TrelkEngine::TrelkDebugMenuManager::_pRootMenus();
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](const auto& m) { return m->_debugMenuName == "SAVE DATA FACADE"; }),
              1);
    // Checks identity, not just the name: the listed page has to be the one the facade currently
    // holds, not the one made earlier by SetUp.
    EXPECT_TRUE(std::find(roots.begin(), roots.end(), SaveDataFacade::_pDebugMenu()) != roots.end());

    // B is created before A so that creation order and alphabetical order give different lists.
    Group("B");
    Group("A");
    Open({"SAVE DATA FACADE"});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"global", "B", "A"}));
    // Made afresh at each showing: a group created meanwhile appears, a deleted one goes.
    Press("...");
    SaveDataFacade::DeleteSaveDataGroup("B");
    Group("C");
    Press("SAVE DATA FACADE");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"global", "A", "C"}));
}

TEST_F(SaveDataDebugMenuTest, AGroupPageShowsTheGroupAsTextAndOneButtonPerKey) {
    auto group = Group("G");
    group->SetInt("lives", 3);
    // The value contains the | that separates the columns. The page text does not escape it, so
    // the last line reads "name|STRING|a|b".
    group->SetString("name", "a|b");
    Open({"SAVE DATA FACADE", "G"});
    EXPECT_EQ(Top()->_debugMenuName, "G");
    // SDGKLK is the stored key list and is itself a key. Writing lives registers it, which puts it
    // second, and registering name then rewrites its text to name all three keys.
    EXPECT_EQ(Top()->_pDebugText(),
              "lives|INT|3\nSDGKLK|STRING|lives:INT;SDGKLK:STRING;name:STRING\nname|STRING|a|b\n");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Refresh Info", "Save", "Load", "Delete All", "lives", "SDGKLK",
                                                  "name"}));
    group->SetInt("lives", 4);
    Press("Refresh Info");
    EXPECT_TRUE(Top()->_pDebugText().starts_with("lives|INT|4\n"));
    // The check after this reads the preferences file, not the values in memory, so it passes only
    // if the button really flushed. In the file the key carries its group: G_lives.
    Press("Save");
    EXPECT_EQ(persistence_test::ReadPrefsFile().at("G_lives").at("value"), 4);
}

TEST_F(SaveDataDebugMenuTest, SetLocksTheKeyAndUnlockFreesIt) {
    SaveDataFacade::SetInt("lives", 3);
    Open({"SAVE DATA FACADE", "global", "lives"});
    auto& page = KeyPage();
    EXPECT_EQ(page._debugMenuName, "lives");
    EXPECT_EQ(page._pSerialized(), "lives|INT|3");
    EXPECT_EQ(page._pValueStrInput(), "3");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Delete", "Lock"}));

    TypeInto(page._pInputRect(), "7");
    EXPECT_EQ(page._pValueStrInput(), "7");
    // Set writes 7 and locks the key in one press. The lock shows in the last button, which
    // changes from Lock to Unlock.
    ClickInInfoArea(page._pSetButtonRect());
    EXPECT_EQ(SaveDataFacade::GetInt("lives", 0), 7);
    EXPECT_EQ(page._pSerialized(), "lives|INT|7");
    EXPECT_EQ(Labels().back(), "Unlock");

    SaveDataFacade::SetInt("lives", 9);
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(global)] SetInt( lives ): Key debug locked"));
    EXPECT_EQ(SaveDataFacade::GetInt("lives", 0), 7);

    // The same write of 9 that was refused above now goes through, so the lock alone was what
    // stopped it.
    Press("Unlock");
    EXPECT_EQ(Labels().back(), "Lock");
    SaveDataFacade::SetInt("lives", 9);
    EXPECT_EQ(SaveDataFacade::GetInt("lives", 0), 9);
}

TEST_F(SaveDataDebugMenuTest, CancelPutsBackTheStoredValueAndABadValueWritesNothing) {
    SaveDataFacade::SetInt("lives", 3);
    Open({"SAVE DATA FACADE", "global", "lives"});
    auto& page = KeyPage();
    TypeInto(page._pInputRect(), "12");
    // Cancel refills the field from the stored 3 and does not lock: the last button still reads
    // Lock.
    ClickInInfoArea(page._pCancelButtonRect());
    EXPECT_EQ(page._pValueStrInput(), "3");
    EXPECT_EQ(SaveDataFacade::GetInt("lives", 0), 3);
    EXPECT_EQ(Labels().back(), "Lock");

    TypeInto(page._pInputRect(), "seven");
    // The field's text is parsed by the key's type, here INT. "seven" fails, so the store and the
    // page both stay at 3.
    ClickInInfoArea(page._pSetButtonRect());
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataGroup(global)] SetValue: Failed to parse value as int: seven"));
    EXPECT_EQ(SaveDataFacade::GetInt("lives", 0), 3);
    EXPECT_EQ(page._pSerialized(), "lives|INT|3");
}

TEST_F(SaveDataDebugMenuTest, DeleteDropsTheValueButKeepsTheKeyListedLastAndLocked) {
    SaveDataFacade::SetInt("lives", 3);
    SaveDataFacade::SetString("name", "x");
    Open({"SAVE DATA FACADE", "global", "lives"});
    KeyPage();
    // SetInt and SetString above logged list changes of their own. Clearing here lets the count
    // below cover the Delete press alone.
    ClearLogs();
    // The key leaves its place and is listed again at the end, which gives the lock an entry to
    // sit on. lives, SDGKLK, name becomes SDGKLK, name, lives, and both steps together cost one
    // write of the list.
    Press("Delete");
    EXPECT_FALSE(PlayerPrefs::HasKey("lives"));
    EXPECT_EQ(ListedKeys(SaveDataFacade::_pGlobalData()), (std::vector<std::string>{"SDGKLK", "name", "lives"}));
    EXPECT_EQ(KeyListWrites("global"), 1);
    EXPECT_EQ(persistence_test::SavedText("SDGKLK"), "SDGKLK:STRING;name:STRING;lives:INT");
    EXPECT_EQ(Labels().back(), "Unlock");
    SaveDataFacade::SetInt("lives", 5);
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(global)] SetInt( lives ): Key debug locked"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lives"));
}

TEST_F(SaveDataDebugMenuTest, DeleteAllLocksTheGroupUntilTheNextLaunch) {
    auto group = Group("G");
    group->SetInt("a", 1);
    group->SetInt("b", 2);
    Open({"SAVE DATA FACADE", "G", "b"});
    // This locks b alone. "..." then returns to the group page, where Delete All removes a, passes
    // over b and locks the group as a whole.
    Press("Lock");
    Press("...");
    Press("Delete All");
    EXPECT_FALSE(PlayerPrefs::HasKey("G_a"));
    EXPECT_EQ(PlayerPrefs::GetInt("G_b", 0), 2);  // a locked key stays
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(G)] DeleteAll: Key debug locked: b"));

    // c never existed and has no lock of its own, so the refusal comes from the group's lock, as
    // its message says.
    group->SetInt("c", 3);
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(G)] SetInt( c ): Group debug locked"));
    // The value of b outlived Delete All because of its key lock. Now it is the group lock that
    // answers, and the value stays 2.
    group->DeleteKey("b");
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(G)] DeleteKey( b ): Group debug locked"));
    EXPECT_FALSE(PlayerPrefs::HasKey("G_c"));
    EXPECT_EQ(PlayerPrefs::GetInt("G_b", 0), 2);

    // The group page still offers the key pages made before the delete: they act on nothing
    // the group freed, and a locked group's list takes no key back.
    Press("a");
    KeyPage();
    Press("Delete");
    EXPECT_TRUE(ListedKeys(*group).empty());

    // Locks are not kept across launches. The group is fetched again afterwards, because the old
    // pointer belongs to the launch before.
    Relaunch();
    auto next = Group("G");
    ClearLogs();
    next->SetInt("c", 3);
    EXPECT_EQ(next->GetInt("c", 0), 3);
    EXPECT_FALSE(HasLogContaining(LogType::Warning, "debug locked"));
}

TEST_F(SaveDataDebugMenuTest, SetLocksAKeyTheGameDeletedAndWroteAgainSinceThePageWasMade) {
    SaveDataFacade::SetInt("lives", 3);
    Open({"SAVE DATA FACADE", "global", "lives"});
    auto& page = KeyPage();
    SaveDataFacade::DeleteKey("lives");
    SaveDataFacade::SetInt("lives", 4);  // a new entry for the same key
    TypeInto(page._pInputRect(), "8");
    // The page was made for an entry that has since been deleted. Set has to lock the entry that
    // now stands for the key: a lock on the old one would let the write of 5 below through.
    ClickInInfoArea(page._pSetButtonRect());
    EXPECT_EQ(SaveDataFacade::GetInt("lives", 0), 8);
    SaveDataFacade::SetInt("lives", 5);
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(global)] SetInt( lives ): Key debug locked"));
    EXPECT_EQ(SaveDataFacade::GetInt("lives", 0), 8);
}

}  // namespace
