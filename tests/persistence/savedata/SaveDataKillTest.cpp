// A child process saves groups in a loop and is killed at random moments: the
// store it leaves always parses, and every group's key list matches the
// values the store holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>

#include "persistence/savedata/SaveDataFacade.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::SaveDataFacade;

namespace {

// Forks a child that writes to five groups and saves without end, kills it with SIGKILL after a
// random 20 to 150 ms, then parses the store in the parent and compares each group's key list with
// the entries that carry the group's prefix. The eight attempts share one store, so a later child
// goes on from whatever the killed one left. The parent reads only after waitpid has reaped the
// child, so nothing is writing during the read.
constexpr int kGroups = 5;

[[noreturn]] void SaveForever() {
    engine::Log::SetConsoleEnabled(false);
    // Go on from what an earlier child left.
    int round = SaveDataFacade::GetInt("round", 0);
    for (;; ++round) {
        for (int g = 0; g < kGroups; ++g) {
            auto group = SaveDataFacade::FindOrCreateSaveDataGroup("G" + std::to_string(g));
            group->SetInt("k" + std::to_string(round), round);
            // Makes lists shrink as well as grow: round 3 adds k3 and deletes k2. Round 0 also
            // divides by 3, but has no earlier key to delete.
            if (round % 3 == 0 && round > 0) group->DeleteKey("k" + std::to_string(round - 1));
        }
        SaveDataFacade::SetInt("round", round + 1);
        SaveDataFacade::Save();
    }
}

class SaveDataKillTest : public testing_support::EngineFixture {};

TEST_F(SaveDataKillTest, AKillMidSaveLeavesEveryKeyListMatchingItsValues) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMs(20, 150);
    int checkedLists = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Never returns, so the child cannot run on into the parent's checks.
        if (child == 0) SaveForever();
        ::usleep(static_cast<useconds_t>(delayMs(random)) * 1000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        nlohmann::json doc;
        ASSERT_NO_THROW(doc = persistence_test::ReadPrefsFile()) << "attempt " << attempt;
        for (int g = 0; g < kGroups; ++g) {
            const std::string prefix = "G" + std::to_string(g) + "_";
            if (!doc.contains(prefix + "SDGKLK")) continue;
            std::set<std::string> listed;
            const std::string list = doc.at(prefix + "SDGKLK").at("value").get<std::string>();
            // The last pair has no ';' after it, so end is clamped to the size and start becomes
            // size + 1, which ends the loop.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t end = std::min(list.find(';', start), list.size());
                const std::string pair = list.substr(start, end - start);
                listed.insert(pair.substr(0, pair.find(':')));
                start = end + 1;
            }
            // The list names its own key, which the stored set below leaves out.
            listed.erase("SDGKLK");
            std::set<std::string> stored;
            for (const auto& [key, _] : doc.items())
                if (key.rfind(prefix, 0) == 0 && key != prefix + "SDGKLK") stored.insert(key.substr(prefix.size()));
            EXPECT_EQ(listed, stored) << "group " << g << ", attempt " << attempt;
            ++checkedLists;
        }
    }
    EXPECT_GT(checkedLists, 0);  // at least one child got as far as a save
}

}  // namespace
