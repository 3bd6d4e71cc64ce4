#include "engine/platform/QualitySettings.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

struct State {
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level = 3;  // "High" on desktops
    int vSync = 1;
    int antiAliasing = 0;
};

State& S() {
    static State s;
    return s;
}

Event<int>& LevelEvent() {
    static Event<int> e;
    return e;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return S().names; }

void QualitySettings::SetNames(std::vector<std::string> levelNames) {
    if (levelNames.empty()) {
        Log::Error("[QualitySettings] At least one quality level is needed");
        return;
    }
    State& s = S();
    s.names = std::move(levelNames);
    if (s.level >= static_cast<int>(s.names.size())) s.level = static_cast<int>(s.names.size()) - 1;
}

int QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int index, bool) {
    State& s = S();
    if (index < 0 || index >= static_cast<int>(s.names.size())) {
        Log::Error("[QualitySettings] No quality level " + std::to_string(index));
        return;
    }
    if (index == s.level) return;
    s.level = index;
    LevelEvent().Invoke(index);
}

const std::string& QualitySettings::currentName() { return S().names[static_cast<std::size_t>(S().level)]; }

int QualitySettings::vSyncCount() { return S().vSync; }
void QualitySettings::vSyncCount(int count) { S().vSync = count < 0 ? 0 : (count > 4 ? 4 : count); }
int QualitySettings::antiAliasing() { return S().antiAliasing; }
void QualitySettings::antiAliasing(int samples) { S().antiAliasing = samples; }

Event<int>& QualitySettings::LevelChanged() { return LevelEvent(); }

void QualitySettings::ResetForTests() {
    S() = State{};
    LevelEvent().Clear();
}

}  // namespace engine
