#pragma once
// The on-screen stick under the finger: a background and a knob that shows
// the drag. Its radius is half the width of its own rectangle, so the layout
// decides how far a full drag reaches.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"
#include "engine/ui/Image.h"

namespace game {

class UIAnalogueStick : public engine::Script {
public:
    // ---- editor links ----
    engine::Ref<engine::Transform> _transKnob;
    engine::Ref<engine::Image> _imgKnob;
    engine::Ref<engine::Image> _imgBackground;

    // Half the width of this object's rectangle, in its local UI units; 0 without a rectangle.
    float _pRadius() const;
    // Places the knob at v x radius from the centre (v of length 1 is the rim).
    void _pNormKnobPosition(engine::Vector2 v);

    // Missing images read white and ignore writes.
    engine::Color _pBackgroundColor() const;
    void _pBackgroundColor(const engine::Color& c);
    engine::Color _pKnobColor() const;
    void _pKnobColor(const engine::Color& c);
};

}  // namespace game
