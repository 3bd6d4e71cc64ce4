/*
 * Stretches and tints the aim arrow through its editor links, skipping whichever of the image or
 * label is not set.
 */
#include "game/controls/UILaunchArrow.h"

#include "core/extensions/ExtensionsValues.h"
#include "engine/math/Vector3.h"
#include "engine/transform/Transform.h"

namespace game {

void UILaunchArrow::_pNormLength(float value) {
    if (!_imgArrow) return;
    engine::Transform* t = _imgArrow->transform();
    engine::Vector3 s = t->localScale();
    // Only y changes, so the arrow keeps its width; the value is not clamped here.
    s.y = value;
    t->localScale(s);
}

engine::Color UILaunchArrow::_pColor() const { return _imgArrow ? _imgArrow->color() : engine::Color::white(); }

void UILaunchArrow::_pColor(const engine::Color& c) {
    if (_imgArrow) _imgArrow->color(TrelkEngine::Extensions::SetRGB(_imgArrow->color(), c));
    if (_txtJump) _txtJump->color(TrelkEngine::Extensions::SetRGB(_txtJump->color(), c));
}

}  // namespace game
