#pragma once
// Shared pieces of the screen tests: a tweener the test finishes by hand, a
// screen that records its hooks, and a fixture that builds screens.

#include <map>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "shell/screens/IScreenTweener.h"
#include "shell/screens/ScreenBaseProject.h"
#include "shell/screens/ScreenFlow.h"
#include "tests/support/EngineFixture.h"

namespace screens_test {

// Begins when told and runs until the test finishes it.
class ManualTweener : public engine::Script, public TrelkEngine::IScreenTweener {
public:
    bool autoIn = true, autoOut = true, blockIn = true, blockOut = true;
    bool tweeningIn = false, tweeningOut = false;
    int beganIn = 0, beganOut = 0, forceEnds = 0;

    bool _pIsAutoTweenIn() const override { return autoIn; }
    bool _pIsAutoTweenOut() const override { return autoOut; }
    bool _pIsAutoTweenInBlocking() const override { return blockIn; }
    bool _pIsAutoTweenOutBlocking() const override { return blockOut; }
    bool _pIsTweeningIn() const override { return tweeningIn; }
    bool _pIsTweeningOut() const override { return tweeningOut; }
    void BeginAutoTweenIn() override {
        ++beganIn;
        tweeningOut = false;
        tweeningIn = true;
    }
    void BeginAutoTweenOut() override {
        ++beganOut;
        tweeningIn = false;
        tweeningOut = true;
    }
    void ForceEndTween() override {
        ++forceEnds;
        tweeningIn = tweeningOut = false;
    }
    void Finish() { tweeningIn = tweeningOut = false; }
};

// Records its hooks as "Name.Hook" into a shared trace.
class TraceScreen : public TrelkEngine::ScreenBaseProject {
public:
    std::vector<std::string>* trace = nullptr;
    int backPresses = 0;
    int goBacks = 0;
    bool handleBack = true;  // false: behaves like the plain base (passes the key on)

    void Note(const std::string& what) {
        if (trace) trace->push_back(_pScreenName() + "." + what);
    }

protected:
    void OnShowScreen() override {
        ScreenBaseProject::OnShowScreen();
        Note("Show");
    }
    void OnExitScreen() override {
        ScreenBaseProject::OnExitScreen();
        Note("Exit");
    }
    void OnScreenShowComplete() override {
        ScreenBaseProject::OnScreenShowComplete();
        Note("ShowComplete");
    }
    void OnScreenSoftShowComplete() override {
        ScreenBaseProject::OnScreenSoftShowComplete();
        Note("SoftShow");
    }
    void OnScreenExitComplete() override {
        ScreenBaseProject::OnScreenExitComplete();
        Note("ExitComplete");
    }
    void OnScreenSoftExitComplete() override {
        ScreenBaseProject::OnScreenSoftExitComplete();
        Note("SoftExit");
    }
    void OnDeviceBackButtonPressed(bool& isHandled) override {
        ++backPresses;
        Note("Back");
        if (handleBack) ScreenBaseProject::OnDeviceBackButtonPressed(isHandled);
    }

public:
    void GoBack() override {
        ++goBacks;
        ScreenBaseProject::GoBack();
    }
};

class ScreenFixture : public testing_support::EngineFixture {
protected:
    // A hidden screen on a new inactive object, with an optional hand-run tweener.
    template <typename T = TraceScreen>
    T* MakeScreen(const std::string& name, bool withTweener = false, int depth = 0, bool isLayer = false,
                  engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->SetActive(false);
        auto* s = go->AddComponent<T>();
        s->_uguiScreenDepth = depth;
        s->_isLayer = isLayer;
        if constexpr (std::is_base_of_v<TraceScreen, T>) s->trace = &trace;
        if (withTweener) tweeners[s] = go->AddComponent<ManualTweener>();
        return s;
    }
    ManualTweener* TweenerOf(TrelkEngine::ScreenBase* s) { return tweeners[s]; }
    // Finishes the screen's tweener and runs the frame that notices.
    void FinishTween(TrelkEngine::ScreenBase* s) {
        TweenerOf(s)->Finish();
        Step();
    }
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> t;
        t.swap(trace);
        return t;
    }

    std::vector<std::string> trace;
    std::map<TrelkEngine::ScreenBase*, ManualTweener*> tweeners;
};

}  // namespace screens_test
