/*
 * Collects reset functions from statics all over the program and runs them, followed by a fixed
 * list of engine resets, to bring the process back to a fresh state. The epoch counts these runs:
 * the registration macro compares it with the epoch it last saw, so a static registers once
 * between two runs.
 */
#include "engine/loop/Statics.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"

namespace engine {
namespace {
struct Entry {
    std::string name;
    std::function<void()> fn;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
int g_epoch = 0;
}  // namespace

int StaticsEpoch() { return g_epoch; }

void Statics::RegisterReset(const std::string& name, std::function<void()> reset) {
    Entries().push_back(Entry{name, std::move(reset)});
}

void Statics::ResetAll() {
    // The world goes first so destroy callbacks still see intact statics.
    World::ResetForTests();
    // Taking the list out first empties the registry and keeps the walk apart from anything a
    // reset registers.
    std::vector<Entry> entries;
    entries.swap(Entries());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->fn();
    SceneManager::ResetForTests();
    Resources::ResetForTests();
    PlayerPrefs::ResetForTests();
    Application::ResetForTests();
    Culture::ResetForTests();
    DateTime::ResetForTests();
    Input::ResetForTests();
    Screen::ResetForTests();
    SystemInfo::ResetForTests();
    QualitySettings::ResetForTests();
    Time::ResetForTests();
    // Late in the list, so subscribers still hear what the resets above log.
    Log::ResetForTests();
    // Raised last: a reset that touches its own static still sees the old epoch and does not
    // register it again.
    ++g_epoch;
}

}  // namespace engine
