#pragma once
// The pieces touch sticks are built from, shared by the HUD's flight control
// and the physics test level's arm sticks. Images here only draw: the
// control's catching area is the one object that takes the finger. Shapes
// are white, painted once and shared as named assets; images tint them.
// Sizes are local UI units of the canvas the pieces are built in.

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace content::controls {

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// A fixed-size rectangle on `anchor` of its parent, held there at `pivot`.
engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, engine::Vector2 size,
                                engine::Vector2 anchor = kCentre, engine::Vector2 pivot = kCentre);
// A rectangle that spans its parent between the two anchors.
engine::RectTransform* MakeSpanningRect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                                        engine::Vector2 anchorMax);
// An image on rt that draws and never takes the finger.
engine::Image* AddImage(engine::RectTransform* rt, const engine::Color& color, const engine::Sprite* sprite = nullptr);

// Coverage of a pixel by a shape whose signed distance (pixels, negative
// inside) is d: a one-pixel soft edge, so scaled shapes stay smooth.
float Coverage(float d);
// Centre lines a shape is symmetric about: the mirrored half is copied, not
// painted again (pixel centres mirror exactly, so the copy is what painting gives).
enum class Mirror : unsigned char { None = 0, LeftRight = 1, UpDown = 2, Both = 3 };
// The named sprite, painted and registered on first use; alphaAt gives the
// alpha at a pixel's centre (x, y from the bottom left).
const engine::Sprite* SharedSprite(const char* name, int width, int height,
                                   const std::function<float(float x, float y)>& alphaAt, Mirror mirror = Mirror::None);
// A knob's disc, `pixels` wide.
const engine::Sprite* DiscSprite(const char* name, int pixels);
// A stick's ring: a rim of `rimFraction` of the radius round a fill of opacity `fillAlpha`.
const engine::Sprite* RingSprite(const char* name, int pixels, float rimFraction, float fillAlpha);

// "Knob": a disc of `diameter` on the stick's centre, drawn over what the stick holds so far.
engine::Image* MakeKnob(engine::Transform* stick, float diameter, const engine::Color& color,
                        const engine::Sprite* disc);

// Hands the area's pointer down, drag and up to the control while it lives
// (the scene's binding of a catching area to its control).
template <typename Control>
void BindPointerEvents(engine::GameObject* area, Control* control) {
    auto* trigger = area->AddComponent<engine::EventTrigger>();
    engine::Ref<Control> target = control;
    trigger->AddListener(engine::EventTriggerType::PointerDown, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerDown(e);
    });
    trigger->AddListener(engine::EventTriggerType::Drag, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerDrag(e);
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerUp(e);
    });
}

}  // namespace content::controls
