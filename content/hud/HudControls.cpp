#include "content/hud/HudControls.h"

#include <cmath>

#include "content/controls/StickPieces.h"
#include "engine/object/GameObject.h"
#include "engine/transform/RectTransform.h"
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
using controls::AddImage;
using controls::BindPointerEvents;
using controls::Coverage;
using controls::DiscSprite;
using controls::kCentre;
using controls::MakeKnob;
using controls::MakeRect;
using controls::MakeSpanningRect;
using controls::RingSprite;
using controls::SharedSprite;

namespace {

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
                        },
                        controls::Mirror::LeftRight);
}

const engine::Sprite* WallMarkSprite() {
    constexpr float n = static_cast<float>(hud::kWallMarkTexturePixels);
    return SharedSprite(hud::kWallMarkSpriteName, hud::kWallMarkTexturePixels, hud::kWallMarkTexturePixels,
                        [n](float x, float y) {
                            // Full height at the left edge, narrowing to a point at the right.
                            const float halfHeight = (n * 0.5f - 1.0f) * (n - x) / n;
                            return Coverage(std::fabs(y - n * 0.5f) - halfHeight) * Coverage(x - (n - 1.0f)) *
                                   Coverage(1.0f - x);
                        },
                        controls::Mirror::UpDown);
}

}  // namespace

GameObject* MakeTouchControls(engine::Transform* parent, const TouchControlsTuning& tuning) {
    // The control fills its parent and catches every press on it.
    RectTransform* area = MakeSpanningRect("TouchControl", parent, Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f});
    GameObject* go = area->gameObject();
    // Built switched off, so the control wakes with its links already set.
    go->SetActive(false);
    go->AddComponent<engine::Image>()->color(hud::kTouchAreaColor);

    // Stick: background on its own object, the wall indicator and then the knob drawn over it.
    RectTransform* stickRect = MakeRect("AnalogueStick", area, Vector2{tuning.stickDiameter, tuning.stickDiameter});
    auto* stick = stickRect->gameObject()->AddComponent<game::UIAnalogueStick>();
    stick->_imgBackground =
        AddImage(stickRect, hud::kStickBackgroundColor,
                 RingSprite(hud::kRingSpriteName, hud::kDiscTexturePixels, hud::kRingRimFraction, hud::kRingFillAlpha));
    // Pivot at the stick's centre, rectangle just past the rim, so turning it swings the mark round.
    const float markOffset = tuning.stickDiameter * 0.5f + hud::kWallIndicatorGap;
    RectTransform* indicatorRect = MakeRect("WallIndicator", stickRect, hud::kWallIndicatorSize,
                                            kCentre, Vector2{-markOffset / hud::kWallIndicatorSize.x, 0.5f});
    engine::Image* indicator = AddImage(indicatorRect, hud::kWallIndicatorColor, WallMarkSprite());
    stick->_imgKnob = MakeKnob(stickRect, hud::kKnobDiameter, hud::kKnobColor,
                               DiscSprite(hud::kDiscSpriteName, hud::kDiscTexturePixels));
    stick->_transKnob = stick->_imgKnob->rectTransform();

    // Arrow: grows from the free shoulder along its local +y, the label past the full-length tip.
    RectTransform* arrowRoot = MakeRect("LaunchArrow", area, Vector2::zero());
    auto* arrow = arrowRoot->gameObject()->AddComponent<game::UILaunchArrow>();
    RectTransform* arrowImgRect = MakeRect("Arrow", arrowRoot, hud::kArrowSize, kCentre, Vector2{0.5f, 0.0f});
    arrow->_imgArrow = AddImage(arrowImgRect, hud::kArrowColor, ArrowSprite());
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
    BindPointerEvents(go, control);
    go->SetActive(true);
    return go;
}

}  // namespace content
