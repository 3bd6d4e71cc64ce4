/*
 * Checks that typed preferences survive saving, reloading, damaged files and failed writes. The
 * store is static and is read from disk on first use, so Restart drops the copy in memory and the
 * next getter loads the file again. The tests write and inspect the main file, its temporary file,
 * the backup and the copies set aside as corrupt, all inside the fixture's temporary folder.
 * Because loading is lazy, a test must touch the store before it looks at what loading did to the
 * files or the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/platform/PlatformTestUtil.h"

using engine::LogType;
using engine::PlayerPrefs;

namespace {

// Binary mode keeps the bytes exact. A missing file reads as an empty string, the same as an empty
// one.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file. The stream is flushed and closed on return, so a load that follows sees
// the full text.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Returns bare file names, not paths, in no particular order; callers pass them through DataFile
// to open them.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

class PlayerPrefsTest : public kelvo_test::DataDirTest {
protected:
    // Forget the in-memory store, as a new run of the program would.
    void Restart() { PlayerPrefs::ResetForTests(); }
    std::string MainFile() const { return DataFile("prefs.json"); }
};

TEST_F(PlayerPrefsTest, TypedValuesWithDefaultsAndTypeMismatch) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetInt("i", -3);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
    // Another type's getter reads like a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    // Not even an int is converted to a float: the stored -3 is ignored and the default comes
    // back.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 2.0f), 2.0f);

    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, SaveWritesTypedMembersInFirstSetOrderAndReadsThemBack) {
    PlayerPrefs::SetString("zeta", "first");
    PlayerPrefs::SetInt("alpha", 42);
    PlayerPrefs::SetFloat("mid", 0.1f);
    // JSON has no literal for NaN or infinity, so such values are stored as text and must still
    // come back as floats.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("ninf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetString("zeta", "again");  // keeps its place
    ASSERT_TRUE(PlayerPrefs::Save());

    // The ordered variant keeps members as they stand in the file. Plain nlohmann::json would sort
    // them by key and hide a wrong order.
    auto doc = nlohmann::ordered_json::parse(ReadText(MainFile()));
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "nan", "ninf", "min"}));
    EXPECT_EQ(doc["zeta"], (nlohmann::ordered_json{{"type", "string"}, {"value", "again"}}));
    EXPECT_EQ(doc["alpha"], (nlohmann::ordered_json{{"type", "int"}, {"value", 42}}));
    EXPECT_EQ(doc["mid"]["type"], "float");
    EXPECT_EQ(doc["mid"]["value"].dump(), "0.1");  // the float's own short text, not 0.10000000149
    EXPECT_EQ(doc["nan"]["value"], "NaN");

    Restart();
    // The order is also restored on loading, so it carries over from one run to the next.
    EXPECT_EQ(PlayerPrefs::Keys(), keys);
    EXPECT_EQ(PlayerPrefs::GetString("zeta"), "again");
    EXPECT_EQ(PlayerPrefs::GetInt("alpha"), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("mid"), 0.1f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("ninf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
}

TEST_F(PlayerPrefsTest, FloatsRoundTripExactly) {
    // These are hard cases for text: a fraction with no exact decimal form, a literal that rounds
    // to 16777216, the smallest and largest finite magnitudes, and negative zero.
    const float values[] = {1.0f / 3.0f, 16777217.0f, 1e-45f, 3.4028235e38f, -0.0f, 123.456f};
    for (int i = 0; i < 6; ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (int i = 0; i < 6; ++i) {
        // The default of 99 matches none of the values, so a lost key cannot pass for a good one.
        float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 99.0f);
        // Bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i];
    }
}

TEST_F(PlayerPrefsTest, FilesArePrivateToTheUser) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The backup only appears with a second save, so two are needed before both files can be
    // examined.
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    struct stat st {};
    ASSERT_EQ(::stat(MainFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(PlayerPrefs::BackupPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.path.c_str(), &st), 0);
}

TEST_F(PlayerPrefsTest, EachSaveKeepsThePreviousGoodFileAsBackup) {
    PlayerPrefs::SetInt("v", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The first save has no earlier file to keep. After the second, the main file holds 2 and the
    // backup holds 1.
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::BackupPath()));
    PlayerPrefs::SetInt("v", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    auto bak = nlohmann::json::parse(ReadText(PlayerPrefs::BackupPath()));
    EXPECT_EQ(bak["v"]["value"], 1);
    auto main = nlohmann::json::parse(ReadText(MainFile()));
    EXPECT_EQ(main["v"]["value"], 2);
    EXPECT_FALSE(std::filesystem::exists(MainFile() + ".tmp"));
}

TEST_F(PlayerPrefsTest, AKillBetweenWriteAndRenameKeepsTheLastSavedStore) {
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadText(MainFile());
    // The interrupted save left its temp file (half written) behind.
    WriteText(MainFile() + ".tmp", "{\"coins\": {\"type\": \"int\", \"val");
    Restart();
    // This read triggers the load, which also removes the leftover temporary file, so it has to
    // come before the checks on files and log.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
    EXPECT_FALSE(std::filesystem::exists(MainFile() + ".tmp"));
    // A leftover from an interrupted save is an expected state, not an error.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(ReadText(MainFile()), good);
}

TEST_F(PlayerPrefsTest, ATruncatedStoreIsKeptAsideAndTheBackupTakesOver) {
    // After the two saves the backup holds coins = 10 alone, while the main file holds coins = 20
    // and the name.
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("coins", 20);
    PlayerPrefs::SetString("name", "pat");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string full = ReadText(MainFile());
    // Half of the text leaves the outer object unclosed, so it cannot be parsed.
    const std::string cut = full.substr(0, full.size() / 2);
    WriteText(MainFile(), cut);
    WriteText(MainFile() + ".tmp", full);  // and a leftover temp, for good measure

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);  // the last good copy
    // The name was added after the backup's contents were saved. Finding it here would mean that
    // the temporary file had been used.
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(log.Contains("could not be read", LogType::Error));
    auto aside = FilesStartingWith(dir.path, "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(DataFile(aside[0])), cut);  // the damaged file is kept for inspection

    // The restored store is written back as the main file on the next save.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
}

TEST_F(PlayerPrefsTest, AStoreThatIsNotAnObjectWithNoBackupStartsEmpty) {
    // The cases are valid JSON of the wrong kind, an empty file, plain text and an object cut
    // short.
    for (const char* bad : {"[1, 2, 3]", "", "not json", "{\"a\": 1"}) {
        WriteText(MainFile(), bad);
        // Without this a backup could take over. Removing a file that does not exist is not an
        // error for std::filesystem::remove.
        std::filesystem::remove(PlayerPrefs::BackupPath());
        Restart();
        // The log is emptied just before Keys triggers the load, so the single error counted below
        // belongs to this case.
        log.lines.clear();
        EXPECT_TRUE(PlayerPrefs::Keys().empty()) << bad;
        EXPECT_EQ(log.Count(LogType::Error), 1) << bad;
        EXPECT_FALSE(std::filesystem::exists(MainFile())) << bad;
        // The damaged file was moved aside; the copy is deleted so that it does not carry over
        // into the next round.
        for (const auto& f : FilesStartingWith(dir.path, "prefs.json.corrupt-")) std::filesystem::remove(DataFile(f));
    }
}

TEST_F(PlayerPrefsTest, MalformedMembersAreSkippedWithAWarning) {
    // Three members are dropped with a warning each: 3000000000 is above the int limit of
    // 2147483647, "abc" is not a float, and 12 is not an object. The good members around them
    // still load.
    WriteText(MainFile(), R"({"ok": {"type": "int", "value": 5},
        "big": {"type": "int", "value": 3000000000},
        "wrong": {"type": "float", "value": "abc"},
        "odd": 12,
        "s": {"type": "string", "value": "x"}})");
    Restart();
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"ok", "s"}));
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PlayerPrefsTest, TheFileIsReadOnFirstUse) {
    WriteText(MainFile(), R"({"k": {"type": "string", "value": "from disk"}})");
    // Restart ensures that nothing is in memory, so the getter itself has to fetch the file just
    // written.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "from disk");
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsSavedReplacedRatherThanLost) {
    // The byte 0xff never occurs in valid UTF-8. It is saved as the replacement character U+FFFD,
    // the bytes EF BF BD, and its neighbours survive. The literal is split because b is a hex
    // digit and would otherwise join the escape.
    PlayerPrefs::SetString("bad", std::string("a\xff" "b"));
    PlayerPrefs::SetInt("other", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("bad"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 1);
}

TEST_F(PlayerPrefsTest, ASaveThatCannotWriteReportsFailure) {
    // Root can write to a folder regardless of its mode, so the failure could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ::chmod(dir.path.c_str(), 0500);
    // The folder is now read-only, so the save cannot create or rename files in it.
    PlayerPrefs::SetInt("a", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("Saving the preferences failed", LogType::Error));
    ::chmod(dir.path.c_str(), 0700);
    // With write access back, a reload shows that the failed save left the earlier value 1 on
    // disk.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
