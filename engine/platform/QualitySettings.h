#pragma once
// Named quality levels, lowest first, and the current one. The renderer reads
// the level (and listens for changes); the developer menu sets it.

#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace engine {

class QualitySettings {
public:
    // "Very Low", "Low", "Medium", "High", "Very High", "Ultra" unless replaced.
    static const std::vector<std::string>& names();
    // Replaces the levels; the current level is kept when it still exists, else the highest.
    static void SetNames(std::vector<std::string> levelNames);

    static int GetQualityLevel();
    // An index outside the levels logs an error and changes nothing.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const std::string& currentName();

    static int vSyncCount();
    static void vSyncCount(int count);
    static int antiAliasing();
    static void antiAliasing(int samples);

    // Raised with the new level after it changed.
    static Event<int>& LevelChanged();

    static void ResetForTests();
};

}  // namespace engine
