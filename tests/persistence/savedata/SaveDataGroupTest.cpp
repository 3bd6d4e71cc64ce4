// Save-data groups: stored key lists and values, keys found unlisted, type
// changes, pruning at load, deletes with debug locks, invalid keys, and the
// deleted and backend-less groups.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/savedata/SaveDataGroup.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using engine::PlayerPrefs;
using persistence_test::SavedEntry;
using persistence_test::SavedText;
using TrelkEngine::ISaveDataGroup;
using TrelkEngine::SaveDataFacade;
using TrelkEngine::SaveDataGroup;

namespace {

// Writes through groups and then looks at the raw preference entries, where a key is stored as the
// group id, an underscore and the key. Each group also keeps its list of keys there as text, under
// SDGKLK, with key:TYPE entries joined by semicolons in registration order. The first write stores
// that list before SDGKLK is registered, so the list's own entry shows up one change late, and
// many expected texts depend on this. A group reads its list when it is first created, so tests
// that plant entries in PlayerPrefs do so before they call Group.
class SaveDataGroupTest : public testing_support::EngineFixture {
protected:
    // The facade owns the group and the reference does not keep it alive, so it must not be used
    // after the group is deleted. The test that deletes a group holds a shared pointer instead.
    SaveDataGroup& Group(const std::string& id) {
        return static_cast<SaveDataGroup&>(*SaveDataFacade::FindOrCreateSaveDataGroup(id));
    }
    // Searching backwards from position 0 can match only at the start, so this counts plain log
    // lines that begin with the prefix. Warnings and errors with the same text do not count.
    int CountInfo(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : logs())
            n += line.type == LogType::Log && line.message.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(SaveDataGroupTest, TheKeyListFollowsEveryWriteThatRegistersAKey) {
    // The write that registers "SDGKLK" stores the list serialized before it, so the
    // list omits its own entry until the next change.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get the group as an argument.
        void (*write)(ISaveDataGroup&);
        const char* keyList;
    };
    const Case cases[] = {
        {"SetInt a 5", [](ISaveDataGroup& g) { g.SetInt("a", 5); }, "a:INT"},
        {"SetFloat b 1", [](ISaveDataGroup& g) { g.SetFloat("b", 1.0f); }, "a:INT;SDGKLK:STRING;b:FLOAT"},
        {"SetInt a again", [](ISaveDataGroup& g) { g.SetInt("a", 6); }, "a:INT;SDGKLK:STRING;b:FLOAT"},
        {"SetDateTime c", [](ISaveDataGroup& g) { g.SetDateTime("c", engine::DateTime(2026, 12, 29, 10, 0, 0)); },
         "a:INT;SDGKLK:STRING;b:FLOAT;c:DATE_TIME"},
    };
    SaveDataGroup& g = Group("G");
    // The cases build on one another in the same group, so their order matters. Writing a again
    // changes its value to 6 but not the list, which then gains c at the end.
    for (const Case& c : cases) {
        c.write(g);
        EXPECT_EQ(SavedText("G_SDGKLK"), c.keyList) << c.what;
    }
    EXPECT_EQ(SavedEntry("G_a"), (nlohmann::json{{"type", "int"}, {"value", 6}}));
    EXPECT_EQ(SavedEntry("G_b"), (nlohmann::json{{"type", "float"}, {"value", 1.0}}));
}

TEST_F(SaveDataGroupTest, TheGlobalGroupStoresKeysUnprefixed) {
    // Without a group the key goes in under its bare name, and so does the key list.
    SaveDataFacade::SetInt("a", 5);
    EXPECT_EQ(SavedEntry("a"), (nlohmann::json{{"type", "int"}, {"value", 5}}));
    EXPECT_EQ(SavedText("SDGKLK"), "a:INT");
}

TEST_F(SaveDataGroupTest, EveryTypeReadsBackAndStoresItsForm) {
    SaveDataGroup& g = Group("T");
    g.SetBool("bo", true);
    // This is -(2^53 + 1), which a double cannot hold exactly: it would come back as
    // -9007199254740992 if it passed through floating point anywhere.
    g.SetLong("lo", -9007199254740993LL);
    g.SetULong("ul", 18446744073709551615ULL);
    g.SetDouble("do", 0.1);
    g.SetString("st", "text");
    const engine::DateTime when(2026, 12, 29, 14, 5, 6);
    g.SetDateTime("dt", when);
    EXPECT_TRUE(g.GetBool("bo", false));
    EXPECT_EQ(g.GetLong("lo", 0), -9007199254740993LL);
    EXPECT_EQ(g.GetULong("ul", 0), 18446744073709551615ULL);
    EXPECT_EQ(g.GetDouble("do", 0), 0.1);
    EXPECT_EQ(g.GetString("st", std::nullopt), "text");
    EXPECT_EQ(g.GetDateTime("dt", engine::DateTime()).Ticks(), when.Ticks());
    // A bool is stored as the integer 1, while the long, unsigned long, double and date are stored
    // as text. The type to read them by stands in the key list.
    EXPECT_EQ(SavedEntry("T_bo"), (nlohmann::json{{"type", "int"}, {"value", 1}}));
    EXPECT_EQ(SavedText("T_lo"), "-9007199254740993");
    EXPECT_EQ(SavedText("T_ul"), "18446744073709551615");
    EXPECT_EQ(SavedText("T_do"), "0.1");
    EXPECT_EQ(SavedText("T_dt"), "12/29/2026 14:05:06");
    // SDGKLK comes second because the write of bo, the first key, registered it.
    EXPECT_EQ(SavedText("T_SDGKLK"), "bo:BOOL;SDGKLK:STRING;lo:LONG;ul:ULONG;do:DOUBLE;st:STRING;dt:DATE_TIME");
}

TEST_F(SaveDataGroupTest, AKeyInTheStoreButNotListedIsFoundAsUnknownUntilWritten) {
    // Planted straight in the store before the group exists, so the key has a value but no
    // listing.
    PlayerPrefs::SetInt("G_x", 7);
    SaveDataGroup& g = Group("G");
    // Asking for the key is enough to register it. The value's type is not known to the list, so
    // it is entered as UNKNOWN and the list is written.
    EXPECT_TRUE(g.HasKey("x"));
    EXPECT_EQ(SavedText("G_SDGKLK"), "x:UNKNOWN");
    EXPECT_EQ(g.GetInt("x", 0), 7);
    g.SetInt("x", 8);  // learns the type; not a list change
    EXPECT_EQ(SavedText("G_SDGKLK"), "x:UNKNOWN");
    // A new key writes the list again, and with it the type of x learned above: x:UNKNOWN becomes
    // x:INT.
    g.SetInt("y", 1);
    EXPECT_EQ(SavedText("G_SDGKLK"), "x:INT;SDGKLK:STRING;y:INT");
}

TEST_F(SaveDataGroupTest, AWriteOfAnotherTypeReRegistersTheKeyAtTheEnd) {
    SaveDataGroup& g = Group("G");
    g.SetString("x", "s");
    g.SetInt("y", 1);
    // x is listed as STRING, so this write reports the mismatch, removes the entry and registers x
    // again as INT. The order x, SDGKLK, y becomes SDGKLK, y, x.
    g.SetInt("x", 3);
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataGroup(G)] EnsureKeyData: Value type mismatch for key: x(STRING != INT)"));
    EXPECT_EQ(SavedEntry("G_x"), (nlohmann::json{{"type", "int"}, {"value", 3}}));
    EXPECT_EQ(SavedText("G_SDGKLK"), "SDGKLK:STRING;y:INT;x:INT");
}

TEST_F(SaveDataGroupTest, AReadNeverComparesTheStoredType) {
    SaveDataGroup& g = Group("G");
    g.SetString("x", "12");
    // The text "12" is not converted to 12; the caller gets its default of -1.
    EXPECT_EQ(g.GetInt("x", -1), -1);  // the store's own integer read of a text entry
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(SaveDataGroupTest, ListedKeysWithoutValuesArePrunedAtLoadInOneWrite) {
    // Two entries are meant to fail: b has no value in the store, and NOPE, the type of d, does
    // not exist.
    PlayerPrefs::SetString("G_SDGKLK", "a:INT;b:FLOAT;c:STRING;SDGKLK:STRING;d:NOPE");
    PlayerPrefs::SetInt("G_a", 1);
    PlayerPrefs::SetString("G_c", "kept");
    // Creating the group loads the list. d is dropped with an error while the text is parsed, and
    // b is pruned afterwards because it has no value.
    SaveDataGroup& g = Group("G");
    EXPECT_TRUE(HasLog(LogType::Error,
                       "[SaveDataGroup(G)] DeserializeKeyList: Failed to find value type data for deserialized value "
                       "type: NOPE"));
    EXPECT_EQ(SavedText("G_SDGKLK"), "a:INT;c:STRING;SDGKLK:STRING");
    // One write for the list as loaded, one for the pruning of b.
    EXPECT_EQ(CountInfo("[SaveDataGroup(G)] OnKeyListChanged: "), 2);
    // The number is the entry's position in the list as loaded: a is 0 and b is 1.
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataGroup(G)] RemoveKeyData: b @ 1"));
    EXPECT_EQ(g.GetString("c", std::nullopt), "kept");
}

TEST_F(SaveDataGroupTest, DeleteAllKeepsADebugLockedValueAndForgetsTheLock) {
    SaveDataGroup& g = Group("G");
    g.SetInt("a", 1);
    g.SetInt("b", 2);
    g.SetInt("c", 3);
    // Sets the lock directly on the entry, with no page involved. The write of 20 that follows is
    // refused, so b stays at 2.
    g.GetKeyData("b")->_isDebugLocked = true;
    g.SetInt("b", 20);
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(G)] SetInt( b ): Key debug locked"));
    // Removes a, c and the stored list, and drops the entries in memory, b's included. The lock
    // lived on that entry and goes with it, while the value of b stays in the store.
    g.DeleteAll();
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(G)] DeleteAll: Key debug locked: b"));
    EXPECT_TRUE(g._pKeyDataList().empty());
    EXPECT_EQ(SavedEntry("G_a"), nullptr);
    EXPECT_EQ(SavedEntry("G_c"), nullptr);
    EXPECT_EQ(SavedEntry("G_SDGKLK"), nullptr);
    EXPECT_EQ(SavedEntry("G_b"), (nlohmann::json{{"type", "int"}, {"value", 2}}));
    EXPECT_TRUE(g.HasKey("b"));  // found again, unlocked, as UNKNOWN
    EXPECT_EQ(g.GetKeyData("b")->_valueType, SaveDataGroup::EValueType::UNKNOWN);
    EXPECT_FALSE(g.GetKeyData("b")->_isDebugLocked);
}

TEST_F(SaveDataGroupTest, DeleteKeyRemovesValueAndListing) {
    SaveDataGroup& g = Group("G");
    g.SetInt("a", 1);
    g.SetInt("b", 2);
    g.DeleteKey("a");
    EXPECT_FALSE(g.HasKey("a"));
    EXPECT_EQ(SavedEntry("G_a"), nullptr);
    // Removing a moves the rest up: a, SDGKLK, b becomes SDGKLK, b.
    EXPECT_EQ(SavedText("G_SDGKLK"), "SDGKLK:STRING;b:INT");
    // The group's lock covers keys that have no lock of their own. Deleting and writing b are both
    // refused, but reading still works and gives 2.
    g._pIsDebugLocked(true);
    g.DeleteKey("b");
    g.SetInt("b", 5);
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(G)] DeleteKey( b ): Group debug locked"));
    EXPECT_TRUE(HasLog(LogType::Warning, "[SaveDataGroup(G)] SetInt( b ): Group debug locked"));
    EXPECT_EQ(g.GetInt("b", 0), 2);
}

TEST_F(SaveDataGroupTest, AKeyWithASeparatorIsRefusedOnWriteOnly) {
    SaveDataGroup& g = Group("G");
    // In the stored list a colon divides key from type and a semicolon divides entries, so a key
    // holding either could not be read back from it.
    for (const char* key : {"a:b", "a;b"}) {
        try {
            g.SetBool(key, true);
            // Reached only when SetBool did not throw, which would mean the key had been accepted.
            ADD_FAILURE() << key << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid save data key: ") + key);
        }
        EXPECT_TRUE(g.GetBool(key, true));
    }
    // The key is refused before it is registered, so the group has no entries and no list was
    // written.
    EXPECT_TRUE(g._pKeyDataList().empty());
    EXPECT_EQ(SavedEntry("G_SDGKLK"), nullptr);
}

TEST_F(SaveDataGroupTest, ADeletedGroupAnswersDefaultsThroughItsInterface) {
    // The shared pointer keeps the object alive after the facade has dropped it, as game code
    // holding on to a group would.
    std::shared_ptr<ISaveDataGroup> old = SaveDataFacade::FindOrCreateSaveDataGroup("G");
    old->SetInt("a", 1);
    SaveDataFacade::DeleteSaveDataGroup("G");
    EXPECT_EQ(old->GetInt("a", 9), 9);
    EXPECT_FALSE(old->HasKey("a"));
    old->SetInt("a", 2);
    // One error each for GetInt, HasKey and SetInt: the deleted group reports each use, not just
    // the first.
    EXPECT_EQ(CountLogs(LogType::Error), 3);
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataGroup(G)] Group has been deleted: G"));
    EXPECT_EQ(SavedEntry("G_a"), nullptr);
}

TEST_F(SaveDataGroupTest, WithoutABackendReadsDefaultAndWritesAreRefused) {
    // The default has to be cleared before the group is created, since that is when the group is
    // given its backend.
    SaveDataFacade::SetDefaultBackend(nullptr);
    SaveDataGroup& g = Group("N");
    g.SetInt("k", 1);
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataGroup(N)] SetInt( k ): No backend"));
    EXPECT_EQ(g.GetInt("k", 4), 4);
    EXPECT_FALSE(g.HasKey("k"));
    g.DeleteAll();
    // With no backend there is nothing to flush, and Save reports success rather than failure.
    EXPECT_TRUE(g.Save());
    EXPECT_FALSE(PlayerPrefs::HasKey("N_k"));
}

TEST_F(SaveDataGroupTest, ManyKeysStayFoundAcrossDeletesAndReRegistration) {
    SaveDataGroup& g = Group("M");
    for (int i = 0; i < 300; ++i) g.SetInt("k" + std::to_string(i), i);
    // Removes 100 of the 300 keys, k0 to k297. k7 and k299 are not multiples of 3 and remain for
    // the checks below.
    for (int i = 0; i < 300; i += 3) g.DeleteKey("k" + std::to_string(i));
    g.SetString("k7", "again");  // a type change re-registers at the end
    for (int i = 0; i < 300; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(g.GetKeyData(key) != nullptr, i % 3 != 0) << key;
    }
    EXPECT_EQ(g.GetInt("k299", 0), 299);
    EXPECT_EQ(g._pKeyDataList().back()->_key, "k7");
    // The stored list is the registration order, whatever the index inside.
    const std::string list = *SavedText("M_SDGKLK");
    // SDGKLK was registered right after k0, and k0 is deleted, so it now leads the list. k3 is
    // missing between k2 and k4.
    EXPECT_EQ(list.substr(0, 35), "SDGKLK:STRING;k1:INT;k2:INT;k4:INT;");
    // k7 has moved from near the front to the end, behind k299, with its new type.
    EXPECT_EQ(list.substr(list.size() - 10), ";k7:STRING");
}

TEST_F(SaveDataGroupTest, ValueTypeNamesAreTheStoredIds) {
    // The table can be searched by enum value or by stored name. NULL_ has no row in it, so it
    // cannot stand as a key's type in a list.
    EXPECT_EQ(SaveDataGroup::GetValueTypeData(SaveDataGroup::EValueType::NULL_), nullptr);
    EXPECT_EQ(SaveDataGroup::GetValueTypeData("DATE_TIME")->_valueType, SaveDataGroup::EValueType::DATE_TIME);
    EXPECT_EQ(SaveDataGroup::GetValueTypeData("int"), nullptr);  // exact case
    EXPECT_EQ(SaveDataGroup::s_valueTypeData().front()._serializedTypeId, "UNKNOWN");
}

}  // namespace
