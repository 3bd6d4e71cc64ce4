#pragma once
// Shared pieces of the game-screen tests: the facade and the game's screens
// loaded from their templates, optionally over the physics test level.

#include <functional>

#include "content/gamescreens/GameScreens.h"
#include "content/screens/ScreenTemplates.h"
#include "engine/loop/Time.h"
#include "engine/resources/Resources.h"
#include "shell/screens/ScreenFacade.h"
#include "tests/game/GameTestUtil.h"

namespace gamescreens_test {

class GameScreensFixture : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScreenTemplates();
        content::RegisterGameScreenTemplates();
    }

    TrelkEngine::ScreenFacade* MakeFacade() {
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::LoadTemplate(content::kScreenFacadeTemplate));
        facade = go->GetComponent<TrelkEngine::ScreenFacade>();
        Step();
        return facade;
    }

    template <typename T>
    T* Load(const char* name) {
        auto* prefab = engine::Resources::Load<TrelkEngine::ScreenBase>(name);
        return dynamic_cast<T*>(facade->LoadScreenPrefab(prefab));
    }

    // Steps frames until `done` holds; the game time that took, or -1 past `limit` seconds.
    double SecondsUntil(const std::function<bool()>& done, double limit = 20.0) {
        const double start = engine::Time::timeAsDouble();
        while (!done()) {
            if (engine::Time::timeAsDouble() - start > limit) return -1.0;
            Step();
        }
        return engine::Time::timeAsDouble() - start;
    }

    // The flows in use beside the main one.
    int PopupFlows() const { return static_cast<int>(facade->_pActiveScreenFlows().size()) - 1; }

    TrelkEngine::ScreenFacade* facade = nullptr;
};

}  // namespace gamescreens_test
