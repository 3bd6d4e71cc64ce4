/*
 * Builds an overlay canvas whose two halves each hold one touch stick for one arm. BuildArmSticks
 * sets up the canvas, its scaling and its raycaster, then calls MakeStick once per side. MakeStick
 * lays an undrawn catching area over the half, hangs the ring, mark and knob inside it, and wires
 * them to a UIArmAnalogueStick. Touches go from raycaster to area to stick, so the area must stay
 * active and hittable.
 */
#include "content/testlevel/ArmSticks.h"

#include "content/controls/StickPieces.h"
#include "engine/object/GameObject.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/controls/UIArmAnalogueStick.h"

namespace content::testlevel {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using controls::AddImage;
using controls::BindPointerEvents;
using controls::DiscSprite;
using controls::MakeKnob;
using controls::MakeRect;
using controls::MakeSpanningRect;
using controls::RingSprite;

namespace {

constexpr const char* kRingSpriteName = "ArmStickRing";
constexpr const char* kDiscSpriteName = "ArmStickDisc";

// Mirrors one layout for both sides. On a 1280 x 720 canvas the left area spans x 0 to 640 and the
// right one 640 to 1280.
void MakeStick(engine::Transform* canvas, bool left) {
    // The half of the screen that catches this stick's finger.
    RectTransform* area = MakeSpanningRect(left ? "StickAreaLeft" : "StickAreaRight", canvas,
                                                     Vector2{left ? 0.0f : 0.5f, 0.0f}, Vector2{left ? 0.5f : 1.0f, 1.0f});
    // Its alpha is zero, but the Image must exist: the raycaster only reports graphics, and a bare
    // rect would let the finger through.
    area->gameObject()->AddComponent<engine::Image>()->color(kArmStickAreaColor);

    const Vector2 corner{left ? 0.0f : 1.0f, 0.0f};
    RectTransform* stickRect =
        MakeRect(left ? "ArmStickLeft" : "ArmStickRight", area, Vector2{kArmStickDiameter, kArmStickDiameter}, corner);
    // The x offset flips sign with the corner, so both sticks wait equally far in: 220 from their
    // own side edge and 200 up.
    stickRect->anchoredPosition(Vector2{left ? kArmStickRestOffset.x : -kArmStickRestOffset.x, kArmStickRestOffset.y});
    GameObject* go = stickRect->gameObject();
    // Built switched off, so the stick wakes with its links already set.
    go->SetActive(false);
    auto* group = go->AddComponent<engine::CanvasGroup>();

    RectTransform* bg = MakeRect("Background", stickRect, Vector2{kArmStickDiameter, kArmStickDiameter});
    AddImage(bg, kArmStickRingColor,
             RingSprite(kRingSpriteName, kArmStickTexturePixels, kArmStickRingRimFraction,
                                  kArmStickRingFillAlpha));
    // A child of the ring, anchored at its top centre, so it follows when the ring moves or turns.
    RectTransform* mark = MakeRect("UpMark", bg, kArmStickUpMarkSize, Vector2{0.5f, 1.0f});
    AddImage(mark, kArmStickUpMarkColor);
    engine::Image* knobImage = MakeKnob(stickRect, kArmStickKnobDiameter, kArmStickKnobColor,
                                                  DiscSprite(kDiscSpriteName, kArmStickTexturePixels));

    auto* stick = go->AddComponent<game::UIArmAnalogueStick>();
    // The two flags are opposites, so each stick drives one arm and neither drives both.
    stick->_controlLeftArm = left;
    stick->_controlRightArm = !left;
    stick->_positionAtFinger = true;
    stick->_transBg = bg;
    stick->_transKnob = knobImage->rectTransform();
    stick->_imgKnob = knobImage;
    stick->_canvasGroup = group;

    // The half's pointer events reach the stick through the scene's binding.
    BindPointerEvents(area->gameObject(), stick);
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
