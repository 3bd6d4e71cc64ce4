#pragma once
// The slingshot's aim arrow: an image stretched along its local +y by the
// pull, and a label, both tinted with the strength colour.

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UILaunchArrow : public engine::Script {
public:
    // ---- editor links ----
    engine::Ref<engine::Image> _imgArrow;
    engine::Ref<engine::Text> _txtJump;

    // The arrow image's local y scale: 1 is a full pull.
    void _pNormLength(float value);
    // The arrow image's colour (white without one).
    engine::Color _pColor() const;
    // Red, green and blue of the image and the label; each keeps its own alpha.
    void _pColor(const engine::Color& c);
};

}  // namespace game
