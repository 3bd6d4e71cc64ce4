#include "content/testlevel/ArmSticks.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/controls/UIArmAnalogueStick.h"

namespace content::testlevel {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr const char* kRingSpriteName = "ArmStickRing";
constexpr const char* kDiscSpriteName = "ArmStickDisc";

// A white disc (or ring) with a one-pixel soft edge, painted once and shared.
const engine::Sprite* RoundSprite(const char* name, bool ring) {
    if (auto existing = engine::Resources::LoadAssetAs<engine::Sprite>(name)) return existing.get();
    constexpr int n = kArmStickTexturePixels;
    constexpr float r = n * 0.5f;
    auto texture = std::make_shared<engine::Texture2D>(n, n);
    texture->name(name);
    texture->wrapMode(engine::TextureWrapMode::Clamp);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = engine::Mathf::Clamp01(r - 0.5f - d);
            if (ring) {
                const float rim = engine::Mathf::Clamp01(d - (r - 1.0f) * (1.0f - kArmStickRingRimFraction) + 0.5f);
                a *= kArmStickRingFillAlpha + (1.0f - kArmStickRingFillAlpha) * rim;
            }
            pixels[static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x)] =
                engine::Color32{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))};
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    sprite->name(name);
    engine::Resources::RegisterAsset(name, sprite);
    return sprite.get();
}

RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 size) {
    RectTransform* rt = engine::UI::CreateRect(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->pivot(Vector2{0.5f, 0.5f});
    rt->sizeDelta(size);
    rt->anchoredPosition(Vector2::zero());
    return rt;
}

engine::Image* AddImage(RectTransform* rt, const engine::Color& color, const engine::Sprite* sprite) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color(color);
    img->sprite(sprite);
    img->raycastTarget(false);  // only the half takes the finger
    return img;
}

void MakeStick(engine::Transform* canvas, bool left) {
    // The half of the screen that catches this stick's finger.
    RectTransform* area = engine::UI::CreateRect(left ? "StickAreaLeft" : "StickAreaRight", canvas);
    area->SetAnchors(Vector2{left ? 0.0f : 0.5f, 0.0f}, Vector2{left ? 0.5f : 1.0f, 1.0f});
    area->pivot(Vector2{0.5f, 0.5f});
    area->sizeDelta(Vector2::zero());
    area->anchoredPosition(Vector2::zero());
    area->gameObject()->AddComponent<engine::Image>()->color(kArmStickAreaColor);

    const Vector2 corner{left ? 0.0f : 1.0f, 0.0f};
    RectTransform* stickRect = MakeRect(left ? "ArmStickLeft" : "ArmStickRight", area, corner,
                                        Vector2{kArmStickDiameter, kArmStickDiameter});
    stickRect->anchoredPosition(Vector2{left ? kArmStickRestOffset.x : -kArmStickRestOffset.x, kArmStickRestOffset.y});
    GameObject* go = stickRect->gameObject();
    // Built switched off, so the stick wakes with its links already set.
    go->SetActive(false);
    auto* group = go->AddComponent<engine::CanvasGroup>();

    RectTransform* bg = MakeRect("Background", stickRect, Vector2{0.5f, 0.5f}, Vector2{kArmStickDiameter, kArmStickDiameter});
    AddImage(bg, kArmStickRingColor, RoundSprite(kRingSpriteName, true));
    RectTransform* mark = MakeRect("UpMark", bg, Vector2{0.5f, 1.0f}, kArmStickUpMarkSize);
    AddImage(mark, kArmStickUpMarkColor, nullptr);
    RectTransform* knob = MakeRect("Knob", stickRect, Vector2{0.5f, 0.5f},
                                   Vector2{kArmStickKnobDiameter, kArmStickKnobDiameter});
    engine::Image* knobImage = AddImage(knob, kArmStickKnobColor, RoundSprite(kDiscSpriteName, false));

    auto* stick = go->AddComponent<game::UIArmAnalogueStick>();
    stick->_controlLeftArm = left;
    stick->_controlRightArm = !left;
    stick->_positionAtFinger = true;
    stick->_transBg = bg;
    stick->_transKnob = knob;
    stick->_imgKnob = knobImage;
    stick->_canvasGroup = group;

    // The half's pointer events reach the stick through the scene's binding.
    auto* trigger = area->gameObject()->AddComponent<engine::EventTrigger>();
    engine::Ref<game::UIArmAnalogueStick> target = stick;
    trigger->AddListener(engine::EventTriggerType::PointerDown, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerDown(e);
    });
    trigger->AddListener(engine::EventTriggerType::Drag, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerDrag(e);
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerUp(e);
    });
    go->SetActive(true);
}

}  // namespace

GameObject* BuildArmSticks() {
    GameObject* go = engine::UI::CreateObject("ArmSticks");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder(kArmSticksSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution(kArmSticksReferenceResolution);
    go->AddComponent<engine::GraphicRaycaster>();
    MakeStick(go->transform(), true);
    MakeStick(go->transform(), false);
    return go;
}

}  // namespace content::testlevel
