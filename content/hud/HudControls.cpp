#include "content/hud/HudControls.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/controls/UIAnalogueStick.h"
#include "game/controls/UIKestrixControl.h"
#include "game/controls/UILaunchArrow.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A fixed-size rectangle centred on its parent's centre, pivot as given.
RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* rt = engine::UI::CreateRect(name, parent);
    rt->SetAnchors(Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f});
    rt->pivot(pivot);
    rt->sizeDelta(size);
    rt->anchoredPosition(Vector2::zero());
    return rt;
}

// Coverage of a pixel by a shape whose signed distance (pixels, negative
// inside) is d: a one-pixel soft edge, so scaled shapes stay smooth.
float Coverage(float d) { return engine::Mathf::Clamp01(0.5f - d); }

// The named sprite, painted and registered on first use. The painter gives
// each pixel's alpha (the colour is white; images tint it).
const engine::Sprite* SharedSprite(const char* name, int width, int height,
                                   const std::function<float(float x, float y)>& alphaAt) {
    if (auto existing = engine::Resources::LoadAssetAs<engine::Sprite>(name)) return existing.get();
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name(name);
    texture->wrapMode(engine::TextureWrapMode::Clamp);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float a = engine::Mathf::Clamp01(alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                engine::Color32{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))};
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    sprite->name(name);
    engine::Resources::RegisterAsset(name, sprite);
    return sprite.get();
}

const engine::Sprite* DiscSprite() {
    constexpr float r = hud::kDiscTexturePixels * 0.5f;
    return SharedSprite(hud::kDiscSpriteName, hud::kDiscTexturePixels, hud::kDiscTexturePixels,
                        [r](float x, float y) { return Coverage(std::hypot(x - r, y - r) - (r - 1.0f)); });
}

const engine::Sprite* RingSprite() {
    constexpr float r = hud::kDiscTexturePixels * 0.5f;
    constexpr float rimInner = (r - 1.0f) * (1.0f - hud::kRingRimFraction);
    return SharedSprite(hud::kRingSpriteName, hud::kDiscTexturePixels, hud::kDiscTexturePixels, [r](float x, float y) {
        const float d = std::hypot(x - r, y - r);
        const float outside = Coverage(d - (r - 1.0f));
        const float inside = Coverage(d - rimInner);  // 1 within the rim
        return outside * (hud::kRingFillAlpha * inside + (1.0f - inside));
    });
}

const engine::Sprite* ArrowSprite() {
    constexpr float w = static_cast<float>(hud::kArrowTextureWidth);
    constexpr float h = static_cast<float>(hud::kArrowTextureHeight);
    constexpr float headStart = h * (1.0f - hud::kArrowHeadLengthFraction);
    return SharedSprite(hud::kArrowSpriteName, hud::kArrowTextureWidth, hud::kArrowTextureHeight,
                        [w, h, headStart](float x, float y) {
                            const float fromAxis = std::fabs(x - w * 0.5f);
                            if (y < headStart) return Coverage(fromAxis - w * hud::kArrowShaftWidthFraction * 0.5f);
                            // The head narrows from the full width to a point at the top.
                            const float halfWidth = (w * 0.5f - 1.0f) * (h - y) / (h - headStart);
                            return Coverage(fromAxis - halfWidth) * Coverage(y - (h - 1.0f));
                        });
}

const engine::Sprite* WallMarkSprite() {
    constexpr float n = static_cast<float>(hud::kWallMarkTexturePixels);
    return SharedSprite(hud::kWallMarkSpriteName, hud::kWallMarkTexturePixels, hud::kWallMarkTexturePixels,
                        [n](float x, float y) {
                            // Full height at the left edge, narrowing to a point at the right.
                            const float halfHeight = (n * 0.5f - 1.0f) * (n - x) / n;
                            return Coverage(std::fabs(y - n * 0.5f) - halfHeight) * Coverage(x - (n - 1.0f)) *
                                   Coverage(1.0f - x);
                        });
}

engine::Image* AddImage(RectTransform* rt, const engine::Color& color) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color(color);
    img->raycastTarget(false);  // only the control itself takes the finger
    return img;
}

}  // namespace

GameObject* MakeTouchControls(engine::Transform* parent, const TouchControlsTuning& tuning) {
    // The control fills its parent and catches every press on it.
    RectTransform* area = engine::UI::CreateRect("TouchControl", parent);
    area->SetAnchors(Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f});
    area->pivot(Vector2{0.5f, 0.5f});
    area->sizeDelta(Vector2::zero());
    area->anchoredPosition(Vector2::zero());
    GameObject* go = area->gameObject();
    // Built switched off, so the control wakes with its links already set.
    go->SetActive(false);
    go->AddComponent<engine::Image>()->color(hud::kTouchAreaColor);

    // Stick: background on its own object, the wall indicator and then the knob drawn over it.
    RectTransform* stickRect = MakeRect("AnalogueStick", area, Vector2{tuning.stickDiameter, tuning.stickDiameter});
    auto* stick = stickRect->gameObject()->AddComponent<game::UIAnalogueStick>();
    stick->_imgBackground = AddImage(stickRect, hud::kStickBackgroundColor);
    stick->_imgBackground->sprite(RingSprite());
    // Pivot at the stick's centre, rectangle just past the rim, so turning it swings the mark round.
    const float markOffset = tuning.stickDiameter * 0.5f + hud::kWallIndicatorGap;
    RectTransform* indicatorRect = MakeRect("WallIndicator", stickRect, hud::kWallIndicatorSize,
                                            Vector2{-markOffset / hud::kWallIndicatorSize.x, 0.5f});
    engine::Image* indicator = AddImage(indicatorRect, hud::kWallIndicatorColor);
    indicator->sprite(WallMarkSprite());
    RectTransform* knobRect = MakeRect("Knob", stickRect, Vector2{hud::kKnobDiameter, hud::kKnobDiameter});
    stick->_transKnob = knobRect;
    stick->_imgKnob = AddImage(knobRect, hud::kKnobColor);
    stick->_imgKnob->sprite(DiscSprite());

    // Arrow: grows from the free shoulder along its local +y, the label past the full-length tip.
    RectTransform* arrowRoot = MakeRect("LaunchArrow", area, Vector2::zero());
    auto* arrow = arrowRoot->gameObject()->AddComponent<game::UILaunchArrow>();
    RectTransform* arrowImgRect = MakeRect("Arrow", arrowRoot, hud::kArrowSize, Vector2{0.5f, 0.0f});
    arrow->_imgArrow = AddImage(arrowImgRect, hud::kArrowColor);
    arrow->_imgArrow->sprite(ArrowSprite());
    RectTransform* labelRect = MakeRect("Label", arrowRoot, Vector2{200.0f, 44.0f});
    labelRect->anchoredPosition(Vector2{0.0f, hud::kArrowSize.y + hud::kArrowLabelGap});
    auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
    label->text(hud::kArrowLabelText);
    label->fontSize(hud::kArrowLabelFontSize);
    label->fontStyle(engine::FontStyle::Bold);
    label->alignment(engine::TextAnchor::MiddleCenter);
    label->color(hud::kArrowLabelColor);
    label->raycastTarget(false);
    arrow->_txtJump = label;

    auto* control = go->AddComponent<game::UIKestrixControl>();
    control->_playerSpeed = tuning.playerSpeed;
    control->_playerSpeedAccel = tuning.playerSpeedAccel;
    control->_playerRotationSpeed = tuning.playerRotationSpeed;
    control->_slingshotVel = tuning.slingshotVel;
    control->_dragStickAroundScreen = tuning.dragStickAroundScreen;
    control->_analogueStick = stick;
    control->_slingshotArrow = arrow;
    control->_analogueStickWallIndicator = indicator;

    // The pointer events reach the control through the scene's binding.
    auto* trigger = go->AddComponent<engine::EventTrigger>();
    engine::Ref<game::UIKestrixControl> target = control;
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
    return go;
}

}  // namespace content
