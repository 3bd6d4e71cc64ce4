#pragma once
// Shared pieces of the level-element tests: a fixture that builds pieces the
// way a scene builder does (fields set before the piece wakes), and a
// toggleable that records every state it is given.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"
#include "game/level/Toggleable.h"
#include "tests/support/EngineFixture.h"

namespace level_tests {

// Every SetState it receives, in order: (state, doAnimate).
class RecordingToggleable : public game::Toggleable {
public:
    std::vector<std::pair<bool, bool>> calls;
    void SetState(bool state, bool doAnimate) override {
        Toggleable::SetState(state, doAnimate);
        calls.emplace_back(state, doAnimate);
    }
};

class LevelFixture : public testing_support::EngineFixture {
protected:
    // Creates an object holding a T, lets `configure` set its fields, and only
    // then activates it, so the piece wakes with them as a builder leaves them.
    template <typename T>
    T* Make(const std::string& name, const std::function<void(T*)>& configure = nullptr,
            engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->SetActive(false);
        T* piece = go->AddComponent<T>();
        if (configure) configure(piece);
        go->SetActive(true);
        return piece;
    }

    // Runs frames until game time is past `seconds`.
    void StepUntilTime(double seconds) {
        while (engine::Time::timeAsDouble() <= seconds) Step();
    }
};

}  // namespace level_tests
