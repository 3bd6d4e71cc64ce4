#pragma once
// Clips everything below it (its own graphic too) to its rectangle on screen.
// Within `softness` (canvas units, scaled to pixels like everything else) of the
// edges drawing fades out; pointers outside
// the rectangle miss everything below it. Nested masks intersect.

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

class RectTransform;

class RectMask2D final : public Behaviour {
public:
    // Fade width along x and y in canvas units; negative values read as 0.
    Vector2 softness() const { return softness_; }
    void softness(Vector2 v);
    RectTransform* rectTransform() const;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    void OnEnabledChanged() override;

private:
    Vector2 softness_{};
};

}  // namespace engine
