/*
 * Keeps lists of triggers, trigger volumes and arms, and draws them while the debug lines are
 * visible. A frame runs in a fixed order: the key may flip the shared DebugLines visibility, a
 * countdown may rebuild the lists, then the shapes are drawn from them. The lists hold Refs, so a
 * piece destroyed between rebuilds reads as null and is skipped.
 */
#include "content/level1/DeveloperShapes.h"

#include "core/debug/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugLines.h"
#include "engine/transform/Transform.h"
#include "game/level/Trigger.h"
#include "game/player/Arm.h"

namespace content {

namespace {

using TrelkEngine::DebugDraw;
using engine::Color;
using engine::Vector3;

constexpr Color kTriggerOn{0.2f, 1.0f, 0.3f, 1.0f};
constexpr Color kTriggerOff{1.0f, 0.25f, 0.2f, 1.0f};
constexpr Color kVolume{1.0f, 0.9f, 0.1f, 1.0f};
constexpr Color kRightArm = Color::red();
constexpr Color kLeftArm = Color::green();

// The lists are refilled in place, so their capacity carries over.
template <typename T>
void Refill(std::vector<engine::Ref<T>>& kept, std::vector<T*>& found) {
    found.clear();
    engine::FindObjectsOfType(found);
    kept.clear();
    for (T* t : found) kept.emplace_back(t);
}

}  // namespace

DeveloperShapes* DeveloperShapes::Place() {
    return engine::GameObject::Create("DeveloperShapes")->AddComponent<DeveloperShapes>();
}

void DeveloperShapes::OnUpdate() {
    if (engine::Input::GetKeyDown(KEY)) {
        const bool on = !engine::DebugLines::visible();
        engine::DebugLines::visible(on);
        // Switching off with the key also clears this, so OnDestroy then leaves the visibility
        // alone.
        _switchedLinesOn = on;
        // Zero makes the countdown below scan in this same frame, so shapes switched on by the key
        // start from fresh lists.
        _framesToScan = 0;
    }
    if (!engine::DebugLines::visible()) return;
    // Counts visible frames: after a scan sets 30, the next 29 leave 29 down to 1, and the 30th
    // reaches 0 and scans again.
    if (--_framesToScan <= 0) {
        Scan();
        _framesToScan = SCAN_FRAMES;
    }
    Draw();
}

// Lines someone else switched on stay on after the level.
void DeveloperShapes::OnDestroy() {
    if (_switchedLinesOn) engine::DebugLines::visible(false);
}

void DeveloperShapes::Scan() {
    Refill(_triggers, _foundTriggers);
    Refill(_arms, _foundArms);
    _foundBoxes.clear();
    engine::FindObjectsOfType(_foundBoxes);
    _volumes.clear();
    // Tested at scan time, so a box disabled afterwards stays drawn until the next scan.
    for (engine::BoxCollider* box : _foundBoxes)
        if (box->isTrigger() && box->enabled()) _volumes.emplace_back(box);
}

void DeveloperShapes::Draw() const {
    for (const auto& ref : _triggers) {
        const game::Trigger* trigger = ref.get();
        if (trigger == nullptr) continue;
        const Vector3 from = trigger->transform()->position();
        const Color colour = trigger->_pState() ? kTriggerOn : kTriggerOff;
        for (const auto& target : trigger->_targets)
            if (target) DebugDraw::DrawLine(from, target->transform()->position(), colour);
    }
    // DrawBox gets half the size in the box's own space, so 2 x 8 x 2 goes in as 1 x 4 x 1.
    for (const auto& ref : _volumes)
        if (const engine::BoxCollider* box = ref.get())
            DebugDraw::DrawBox(box->center(), box->size() * 0.5f, kVolume, box->transform());
    for (const auto& ref : _arms) {
        const game::Arm* arm = ref.get();
        if (arm == nullptr) continue;
        const Color colour = arm->_pLeftOrRight() == game::eLeftOrRight::RIGHT ? kRightArm : kLeftArm;
        const engine::Vector2 s = arm->_pWorldShoulderPos();
        const Vector3 shoulder{s.x, s.y, 0.0f};
        DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
        DebugDraw::DrawLine(arm->transform()->position(), shoulder, colour);
        DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
        DebugDraw::DrawCircle(shoulder, arm->_length, REACH_ARC_LENGTH, colour);
    }
}

}  // namespace content
