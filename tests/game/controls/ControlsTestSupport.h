#pragma once
// The touch controls as the HUD builds them, on an overlay canvas of
// 800 x 600 pixels (one canvas unit per pixel, origin at the screen's
// centre), over the physics test level. Fingers are either scripted through
// the event system or handed to the control's handlers directly.

#include <vector>

#include "content/hud/HudControls.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/TouchSource.h"
#include "engine/ui/UI.h"
#include "game/controls/UIKestrixControl.h"
#include "tests/game/GameTestUtil.h"

namespace controls_test {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline const engine::Vector2 kCentre{400.0f, 300.0f};

// Touches a test sets frame by frame.
class ScriptedTouches : public engine::ITouchSource {
public:
    std::vector<engine::Touch> touches;
    int touchCount() const override { return static_cast<int>(touches.size()); }
    engine::Touch GetTouch(int index) const override { return touches[static_cast<std::size_t>(index)]; }
    void Set(engine::Vector2 pos, engine::TouchPhase phase, int finger = 0) {
        touches.clear();
        engine::Touch t;
        t.fingerId = finger;
        t.position = pos;
        t.phase = phase;
        touches.push_back(t);
    }
    void Clear() { touches.clear(); }
};

class ControlsFixture : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    }

    // The controls on a fresh overlay canvas, with an event system fed by `touches`.
    void MakeControls(const content::TouchControlsTuning& tuning = {}) {
        engine::GameObject* canvasObject = engine::UI::CreateObject("HUD");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* esObject = engine::GameObject::Create("EventSystem");
        esObject->AddComponent<engine::EventSystem>();
        module = esObject->AddComponent<engine::StandaloneInputModule>();
        module->inputOverride(&touches);
        controlObject = content::MakeTouchControls(canvasObject->transform(), tuning);
        control = controlObject->GetComponent<game::UIKestrixControl>();
        stick = control->_analogueStick.get();
        arrow = control->_slingshotArrow.get();
        indicator = control->_analogueStickWallIndicator.get();
        engine::UI::Layout();
    }

    // ---- fingers handed straight to the control (screen pixels) ----
    static engine::PointerEventData At(engine::Vector2 screen) {
        engine::PointerEventData e;
        e.position(screen);
        return e;
    }
    void Press(engine::Vector2 screen) {
        auto e = At(screen);
        control->OnPointerDown(e);
    }
    void DragTo(engine::Vector2 screen) {
        auto e = At(screen);
        control->OnPointerDrag(e);
    }
    void Release() {
        auto e = At(kCentre);
        control->OnPointerUp(e);
    }
    // A press at the centre and a drag by `delta` pixels.
    void PressAndDrag(engine::Vector2 delta) {
        Press(kCentre);
        DragTo(kCentre + delta);
    }
    // A drag of `pull` radii at `angle` degrees clockwise from up.
    engine::Vector2 DragDelta(float angleDegrees, float pull) const {
        const float r = control->_radius * pull;
        const float a = angleDegrees * engine::Mathf::Deg2Rad;
        return engine::Vector2{std::sin(a) * r, std::cos(a) * r};
    }

    // Holds the named wall with the arm, from wherever the hand is.
    void HoldWall(game::Arm* arm, const char* wallName) {
        auto* wall = Find(wallName)->GetComponent<game::Holdable>();
        ASSERT_NE(wall, nullptr);
        arm->_pIsGrabbing(true);
        arm->HoldObject(wall);
        ASSERT_TRUE(arm->_pIsHoldingWall());
    }
    // Every body of the player moves at v.
    void SetBodyVelocity(const engine::Vector3& v) {
        for (auto* rb : player->GetComponentsInChildren<engine::Rigidbody>()) rb->velocity(v);
    }
    // Keeps the torso upright, so angles relative to the torso equal screen angles.
    void KeepTorsoUpright() { torsoBody->constraints(engine::RigidbodyConstraints::FreezeRotation); }

    ScriptedTouches touches;
    engine::Canvas* canvas = nullptr;
    engine::StandaloneInputModule* module = nullptr;
    engine::GameObject* controlObject = nullptr;
    game::UIKestrixControl* control = nullptr;
    game::UIAnalogueStick* stick = nullptr;
    game::UILaunchArrow* arrow = nullptr;
    engine::Image* indicator = nullptr;
};

}  // namespace controls_test
