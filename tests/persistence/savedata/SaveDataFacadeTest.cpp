// The save-data facade and typed values: groups by id, the save and loaded
// events around the flush, listeners that throw, failed flushes retried, and
// the cache of SaveDataValue.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/savedata/SaveDataBackend_PlayerPrefs.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/savedata/SaveDataValue.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using engine::PlayerPrefs;
using persistence_test::SavedEntry;
using TrelkEngine::ISaveDataGroup;
using TrelkEngine::SaveDataBackend_PlayerPrefs;
using TrelkEngine::SaveDataFacade;
using TrelkEngine::SaveDataValue;

namespace {

// The preference store, with every Save and Load written to a shared journal.
class JournalBackend : public SaveDataBackend_PlayerPrefs {
public:
    // The journal is held by reference so that several backends and the listeners can write to one
    // list, which shows their calls in the order they happened.
    JournalBackend(std::string id, std::vector<std::string>& journal) : id_(std::move(id)), journal_(journal) {}
    std::string _pSaveDataBackendId() const override { return id_; }
    // Load is recorded but reads nothing, whereas Save is recorded and then runs the real flush
    // and returns its result.
    void Load() override { journal_.push_back("load " + id_); }
    bool Save() override {
        journal_.push_back("save " + id_);
        return SaveDataBackend_PlayerPrefs::Save();
    }

private:
    std::string id_;
    std::vector<std::string>& journal_;
};

class SaveDataFacadeTest : public testing_support::EngineFixture {};

TEST_F(SaveDataFacadeTest, KeysGoToTheGlobalGroupOrTheNamedOne) {
    SaveDataFacade::SetInt("k", 3);
    auto g = SaveDataFacade::FindOrCreateSaveDataGroup("G");
    // The group is passed as a raw pointer and g keeps it alive. The same key lands in two
    // entries, "k" for the global group and "G_k" for this one.
    SaveDataFacade::SetInt("k", 4, g.get());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("G_k"), 4);
    EXPECT_EQ(SaveDataFacade::GetInt("k", 0, g.get()), 4);
    // The test sets no backend. The log shows the facade falling back to PlayerPrefs by itself.
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataFacade] InitDefaultBackend: PlayerPrefs"));
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataFacade] CreateSaveDataGroup: G"));
}

TEST_F(SaveDataFacadeTest, GroupsAreFoundCreatedAndDeletedById) {
    // "global" is the name the global group has in the logs, but looking it up here as a named
    // group finds nothing.
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("global"), nullptr);
    auto g = SaveDataFacade::CreateSaveDataGroup("G");
    // Creating an id twice is an error, yet the caller gets the existing group back, not null.
    EXPECT_EQ(SaveDataFacade::CreateSaveDataGroup("G"), g);
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataFacade] CreateSaveDataGroup: Group already exists:G"));
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("G"), g);
    // The group found was made with another backend. The mismatch is logged and the existing group
    // is returned all the same.
    EXPECT_EQ(SaveDataFacade::FindOrCreateSaveDataGroup("G", std::make_shared<SaveDataBackend_PlayerPrefs>()), g);
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataFacade] FindOrCreateSaveDataGroup: Found group with wrong back-end"));

    g->SetInt("a", 1);
    SaveDataFacade::DeleteSaveDataGroup("G");
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("G"), nullptr);
    auto fresh = SaveDataFacade::FindOrCreateSaveDataGroup("G");
    EXPECT_NE(fresh, g);
    // A new group would find a value left in the store even if it were unlisted, so this shows
    // that the delete removed the stored value along with the group.
    EXPECT_FALSE(fresh->HasKey("a"));
    ClearLogs();
    // g still points to the deleted group. A read through it returns the default and logs an
    // error, even though a new group now has the same id.
    EXPECT_EQ(SaveDataFacade::GetInt("a", 7, g.get()), 7);
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataGroup(G)] Group has been deleted: G"));
    // Deleting an id that has no group is harmless: it is logged like any other delete.
    SaveDataFacade::DeleteSaveDataGroup("nothing");
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataFacade] DeleteSaveDataGroup: nothing"));
}

TEST_F(SaveDataFacadeTest, SaveRunsEveryListenerBeforeAnyFlushAndLoadedComesLast) {
    std::vector<std::string> journal;
    SaveDataFacade::SetBackend(std::make_shared<JournalBackend>("global", journal));
    SaveDataFacade::CreateSaveDataGroup("A", std::make_shared<JournalBackend>("A", journal));
    SaveDataFacade::CreateSaveDataGroup("B", std::make_shared<JournalBackend>("B", journal));
    SaveDataFacade::_pOnSave().Add([&] { journal.push_back("listener 1"); });
    SaveDataFacade::_pOnSave().Add([&] { journal.push_back("listener 2"); });
    SaveDataFacade::_pOnLoaded().Add([&] { journal.push_back("loaded"); });
    // Listeners may write values, so both run before the first flush, or their writes would miss
    // it. The flushes then go to the global group and the named ones in creation order.
    SaveDataFacade::Save();
    // Loaded listeners are called after the last group, so at that point they can read values from
    // any of the three.
    SaveDataFacade::Load();
    EXPECT_EQ(journal, (std::vector<std::string>{"listener 1", "listener 2", "save global", "save A", "save B",
                                                 "load global", "load A", "load B", "loaded"}));
}

TEST_F(SaveDataFacadeTest, AThrowingSaveListenerCostsNoOtherValue) {
    SaveDataFacade::_pOnSave().Add([] { SaveDataFacade::SetInt("before", 1); });
    // This listener sits between the two writers on purpose. If its exception ended the round,
    // before would be saved and after would be missing.
    SaveDataFacade::_pOnSave().Add([] { throw std::runtime_error("bad writer"); });
    SaveDataFacade::_pOnSave().Add([] { SaveDataFacade::SetInt("after", 2); });
    SaveDataFacade::Save();
    EXPECT_TRUE(HasLog(LogType::Exception, "[SaveDataFacade] Exception: bad writer"));
    const nlohmann::json doc = persistence_test::ReadPrefsFile();  // as flushed by Save itself
    EXPECT_EQ(doc.at("before").at("value"), 1);
    EXPECT_EQ(doc.at("after").at("value"), 2);
}

TEST_F(SaveDataFacadeTest, AFailedFlushIsTriedAgainAtTheNextSave) {
    SaveDataFacade::SetInt("k", 1);
    // The file has to hold 1 before the failure is staged, or the later check that it still holds
    // 1 would mean nothing.
    ASSERT_TRUE(PlayerPrefs::Save());
    SaveDataFacade::SetInt("k", 2);
    // A folder in the way of the temporary file makes the write fail.
    const std::string blocker = PlayerPrefs::FilePath() + ".tmp";
    std::filesystem::create_directory(blocker);
    SaveDataFacade::Save();
    EXPECT_TRUE(HasLog(LogType::Error,
                       "[SaveDataFacade] Save: group global could not be flushed; it is tried again at the next save"));
    EXPECT_EQ(persistence_test::ReadPrefsFile().at("k").at("value"), 1);
    // k is not written again before the second Save. The 2 reaches the file only because the
    // failed flush left the change pending.
    std::filesystem::remove(blocker);
    SaveDataFacade::Save();
    EXPECT_EQ(persistence_test::ReadPrefsFile().at("k").at("value"), 2);
}

TEST_F(SaveDataFacadeTest, DeleteAllWithoutAGroupEmptiesEveryGroup) {
    SaveDataFacade::SetInt("a", 1);
    auto g = SaveDataFacade::FindOrCreateSaveDataGroup("G");
    g->SetInt("b", 2);
    // Called with no group, this covers the global group and the named ones, including the stored
    // key lists, SDGKLK and G_SDGKLK.
    SaveDataFacade::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("G_b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SDGKLK"));
    EXPECT_FALSE(PlayerPrefs::HasKey("G_SDGKLK"));
}

TEST_F(SaveDataFacadeTest, SetBackendRereadsTheGlobalKeyList) {
    SaveDataFacade::SetInt("a", 1);
    std::vector<std::string> journal;
    // The new backend writes to the same preference store, so the global group finds its old list
    // there. That list reads a:INT, without SDGKLK, because it was stored before SDGKLK itself was
    // registered.
    SaveDataFacade::SetBackend(std::make_shared<JournalBackend>("J", journal));
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataFacade] SetBackend: J"));
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataGroup(global)] OnBackendChanged: J"));
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataGroup(global)] InitKeyData: a:INT"));
}

// ---- SaveDataValue

struct CountingFloat {
    // Counts the writes that get past the value's cache and reach the store.
    int writes = 0;
    // Builds a value for key "f" in group "V", stored as V_f. The setter captures this, so the
    // counter has to outlive each value made from it; the tests declare it first.
    SaveDataValue<float> Make(float defaultValue) {
        return SaveDataValue<float>(
            "f", SaveDataFacade::GetFloat,
            [this](const std::string& key, const float& v, ISaveDataGroup* group) {
                ++writes;
                SaveDataFacade::SetFloat(key, v, group);
            },
            defaultValue, "V");
    }
};

TEST_F(SaveDataFacadeTest, AValueCachesItsFirstReadAndSkipsUnchangedWrites) {
    CountingFloat counter;
    SaveDataValue<float> read = counter.Make(2.0f);
    EXPECT_EQ(read._pValue(), 2.0f);
    read._pValue(2.0f);  // the cache already holds 2
    EXPECT_EQ(counter.writes, 0);
    // Reading the default puts it in the cache but does not store it, and the equal write after it
    // was skipped, so no entry exists.
    EXPECT_FALSE(PlayerPrefs::HasKey("V_f"));

    SaveDataValue<float> fresh = counter.Make(2.0f);
    fresh._pValue(2.0f);  // never read: written
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("V_f"), 2.0f);

    PlayerPrefs::SetFloat("V_f", 5.0f);  // other code's change is not seen
    EXPECT_EQ(fresh._pValue(), 2.0f);
}

TEST_F(SaveDataFacadeTest, EachCopyOfAValueWritesOnceAndDeleteEmptiesTheCache) {
    CountingFloat counter;
    SaveDataValue<float> a = counter.Make(0.0f);
    // The copy has a cache of its own, still empty. a writes 3 once and skips the repeat, and b
    // does the same, which gives 2 writes rather than 1 or 4.
    SaveDataValue<float> b = a;
    a._pValue(3.0f);
    a._pValue(3.0f);
    b._pValue(3.0f);
    b._pValue(3.0f);
    EXPECT_EQ(counter.writes, 2);
    a.Delete();
    EXPECT_FALSE(a._pHasValue());
    EXPECT_FALSE(PlayerPrefs::HasKey("V_f"));
    // Delete emptied the cache as well as the store, so this read goes to the store again and gets
    // the default 0, not the 3 set before.
    EXPECT_EQ(a._pValue(), 0.0f);
}

TEST_F(SaveDataFacadeTest, ATextValueWithSaveOnSetRunsAFullSave) {
    int saves = 0;
    SaveDataFacade::_pOnSave().Add([&] { ++saves; });
    using Text = std::optional<std::string>;
    SaveDataValue<Text> name(
        "name", SaveDataFacade::GetString,
        [](const std::string& key, const Text& v, ISaveDataGroup* group) {
            // The store is given an empty string for a missing one, so null and "" look alike once
            // this setter has written them.
            SaveDataFacade::SetString(key, v.value_or(""), group);
        },
        [] { return Text(); }, std::shared_ptr<ISaveDataGroup>(), true);
    EXPECT_EQ(name._pValue(), std::nullopt);
    name._pValue(std::nullopt);  // two nulls are equal
    EXPECT_EQ(saves, 0);
    // Ada differs from the cached null, so it is written, and the true passed at construction
    // makes the set run a whole Save. That is why the listener counts 1 and the file holds the
    // name without a call to Save here.
    name._pValue(std::string("Ada"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(persistence_test::ReadPrefsFile().at("name").at("value"), "Ada");
}

}  // namespace
