#include "core/prefs/PlayerPrefsValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/prefs/PlayerPrefsUtils.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/platform/PlatformTestUtil.h"

namespace TrelkEngine {
namespace {

using engine::PlayerPrefs;

// Counts reader and writer calls around the store's own calls.
class PlayerPrefsValueTest : public kelvo_test::DataDirTest {
protected:
    PlayerPrefsValue<int>::DGetValue Reader() {
        return [this](const std::string& key, const int& def) {
            ++reads;
            return PlayerPrefs::GetInt(key, def);
        };
    }
    PlayerPrefsValue<int>::DSetValue Writer() {
        return [this](const std::string& key, const int& v) {
            ++writes;
            PlayerPrefs::SetInt(key, v);
        };
    }
    // The store file as saved on disk ("" when never saved).
    std::string SavedFile() const {
        std::ifstream in(PlayerPrefs::FilePath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    int reads = 0;
    int writes = 0;
};

TEST_F(PlayerPrefsValueTest, AMissingKeyReadsTheDefaultWithoutTheReader) {
    int boolReads = 0;
    PlayerPrefsValue<bool> flag(
        "FLAG",
        [&](const std::string& key, const bool& def) {
            ++boolReads;
            return PlayerPrefsUtils::GetBool(key, def);
        },
        [](const std::string& key, const bool& v) { PlayerPrefsUtils::SetBool(key, v); }, true);
    EXPECT_TRUE(flag._pValue());
    EXPECT_EQ(boolReads, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("FLAG"));
    // Read once: a later writer adding the key is not seen.
    PlayerPrefs::SetInt("FLAG", 0);
    EXPECT_TRUE(flag._pValue());
    EXPECT_EQ(boolReads, 0);
}

TEST_F(PlayerPrefsValueTest, AnExistingKeyIsReadOnceWithTheDefault) {
    PlayerPrefs::SetInt("N", 12);
    PlayerPrefsValue<int> n("N", Reader(), Writer(), 3);
    EXPECT_EQ(n._pValue(), 12);
    EXPECT_EQ(n._pValue(), 12);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(n._pDefaultValue(), 3);
}

TEST_F(PlayerPrefsValueTest, WritesSkipUnchangedValues) {
    PlayerPrefs::SetInt("N", 5);
    PlayerPrefsValue<int> n("N", Reader(), Writer(), 0);
    n._pValue(5);  // before any read: writes even though the store holds 5
    EXPECT_EQ(writes, 1);
    n._pValue(5);
    EXPECT_EQ(writes, 1);
    n._pValue(6);
    n._pValue(6);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("N"), 6);
    EXPECT_EQ(reads, 0);  // the cache answers

    PlayerPrefsValue<int> m("M", Reader(), Writer(), 0);
    EXPECT_EQ(m._pValue(), 0);
    m._pValue(0);  // read first: equal to the cached default, no write
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("M"));
}

TEST_F(PlayerPrefsValueTest, SaveOnSetFlushesEveryEffectiveWriteAndDelete) {
    PlayerPrefsValue<int> flushed("F", Reader(), Writer(), 0, true);
    PlayerPrefsValue<int> lazy("L", Reader(), Writer(), 0, false);

    lazy._pValue(1);
    EXPECT_EQ(SavedFile(), "");  // nothing flushed
    flushed._pValue(1);
    std::string saved = SavedFile();
    EXPECT_NE(saved.find("\"F\""), std::string::npos);
    EXPECT_NE(saved.find("\"L\""), std::string::npos);  // a flush writes the whole store

    lazy._pValue(2);
    EXPECT_EQ(SavedFile(), saved);
    flushed._pValue(1);  // unchanged: no write, no flush
    EXPECT_EQ(SavedFile(), saved);

    flushed.Delete();
    saved = SavedFile();
    EXPECT_EQ(saved.find("\"F\""), std::string::npos);
    EXPECT_FALSE(PlayerPrefs::HasKey("F"));
    EXPECT_EQ(flushed._pValue(), 0);  // back to the default
    EXPECT_EQ(reads, 0);

    lazy.Delete();
    EXPECT_FALSE(PlayerPrefs::HasKey("L"));
    EXPECT_EQ(SavedFile(), saved);  // not flushed
}

TEST_F(PlayerPrefsValueTest, ADefaultProviderIsAskedEachTime) {
    int asked = 0;
    int next = 10;
    PlayerPrefsValue<int> n("P", Reader(), Writer(), [&] {
        ++asked;
        return next;
    });
    EXPECT_EQ(n._pDefaultValue(), 10);
    next = 11;
    EXPECT_EQ(n._pDefaultValue(), 11);
    EXPECT_EQ(n._pValue(), 11);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(n._pValue(), 11);  // cached
    EXPECT_EQ(asked, 3);
}

TEST_F(PlayerPrefsValueTest, ACopyKeepsItsOwnCache) {
    PlayerPrefsValue<int> a("C", Reader(), Writer(), 1);
    EXPECT_EQ(a._pValue(), 1);
    PlayerPrefsValue<int> copy = a;
    a._pValue(2);
    EXPECT_EQ(copy._pValue(), 1);
    EXPECT_EQ(a._pValue(), 2);
}

TEST_F(PlayerPrefsValueTest, TextValuesThroughTheUtilities) {
    PlayerPrefsValue<std::int64_t> big("BIG", PlayerPrefsUtils::GetLong, PlayerPrefsUtils::SetLong, 0);
    big._pValue(9000000000LL);
    EXPECT_EQ(PlayerPrefs::GetString("BIG"), "9000000000");
    PlayerPrefsValue<std::int64_t> again("BIG", PlayerPrefsUtils::GetLong, PlayerPrefsUtils::SetLong, 0);
    EXPECT_EQ(again._pValue(), 9000000000LL);

    PlayerPrefsValue<std::string> name(
        "NAME", [](const std::string& k, const std::string& d) { return PlayerPrefs::GetString(k, d); },
        [](const std::string& k, const std::string& v) { PlayerPrefs::SetString(k, v); }, std::string("anon"));
    EXPECT_EQ(name._pValue(), "anon");
    name._pValue("kim");
    EXPECT_EQ(PlayerPrefs::GetString("NAME"), "kim");
}

}  // namespace
}  // namespace TrelkEngine
