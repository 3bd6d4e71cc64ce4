/*
 * Scales a normalized drag to a knob offset and passes colours through to the linked images,
 * tolerating missing links.
 */
#include "game/controls/UIAnalogueStick.h"

#include "engine/math/Vector3.h"
#include "engine/transform/RectTransform.h"

namespace game {

float UIAnalogueStick::_pRadius() const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    return rect ? rect->rect().width * 0.5f : 0.0f;
}

void UIAnalogueStick::_pNormKnobPosition(engine::Vector2 v) {
    if (!_transKnob) return;
    // The radius is read anew on each call, so a resized rectangle takes effect at once. A width
    // of 200 and v of (0.5, 0) put the knob at x 50; v is not clamped here.
    const engine::Vector2 p = v * _pRadius();
    _transKnob->localPosition(engine::Vector3{p.x, p.y, 0.0f});
}

engine::Color UIAnalogueStick::_pBackgroundColor() const {
    return _imgBackground ? _imgBackground->color() : engine::Color::white();
}

void UIAnalogueStick::_pBackgroundColor(const engine::Color& c) {
    if (_imgBackground) _imgBackground->color(c);
}

engine::Color UIAnalogueStick::_pKnobColor() const { return _imgKnob ? _imgKnob->color() : engine::Color::white(); }

void UIAnalogueStick::_pKnobColor(const engine::Color& c) {
    if (_imgKnob) _imgKnob->color(c);
}

}  // namespace game
