#pragma once
// Small builders shared by the UI tests: canvases, images, texts, an event
// system fed by a scripted touch source.

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Screen.h"
#include "engine/transform/RectTransform.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UI.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

using engine::Touch;
using engine::TouchPhase;

// Touches a test sets frame by frame; counts how often the module asks.
class ScriptedTouches : public engine::ITouchSource {
public:
    std::vector<Touch> touches;
    mutable int countCalls = 0;
    mutable int touchCalls = 0;
    int touchCount() const override {
        ++countCalls;
        return static_cast<int>(touches.size());
    }
    Touch GetTouch(int index) const override {
        ++touchCalls;
        return touches[static_cast<std::size_t>(index)];
    }
    void Set(int finger, engine::Vector2 pos, TouchPhase phase) {
        touches.clear();
        Touch t;
        t.fingerId = finger;
        t.position = pos;
        t.phase = phase;
        touches.push_back(t);
    }
};

class UIFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(800, 600);
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        engine::GameObject* go = engine::UI::CreateObject(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder(sortingOrder);
        if (raycaster) go->AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    // A centred-pivot rectangle at a fixed size, positioned by its anchored position
    // from the parent's centre.
    static engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name,
                                           engine::Vector2 pos, engine::Vector2 size) {
        engine::RectTransform* rt = engine::UI::CreateRect(name, parent);
        rt->anchoredPosition(pos);
        rt->sizeDelta(size);
        return rt;
    }

    static engine::Image* MakeImage(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                    engine::Vector2 size) {
        return MakeRect(parent, name, pos, size)->gameObject()->AddComponent<engine::Image>();
    }

    // The name of the front-most hit at a screen point, or "" for none.
    static std::string TopHit(engine::Vector2 p) {
        std::vector<engine::RaycastResult> hits;
        engine::UI::Layout();
        engine::UI::Raycast(p, hits);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    }
    static std::vector<std::string> AllHits(engine::Vector2 p) {
        std::vector<engine::RaycastResult> hits;
        engine::UI::Layout();
        engine::UI::Raycast(p, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.gameObject->name());
        return names;
    }

    // The quads the UI draws this frame.
    static std::vector<engine::UIQuad> Quads() {
        engine::UIDrawList list;
        engine::UI::BuildDrawList(list);
        return list.quads();
    }

    engine::EventSystem* MakeEventSystem() {
        engine::GameObject* go = engine::GameObject::Create("EventSystem");
        auto* es = go->AddComponent<engine::EventSystem>();
        module = go->AddComponent<engine::StandaloneInputModule>();
        module->inputOverride(&touches);
        return es;
    }

    ScriptedTouches touches;
    engine::StandaloneInputModule* module = nullptr;
};

}  // namespace ui_test
