#pragma once
// Alpha, interactivity and hit blocking for a whole subtree. Values multiply
// (alpha) or combine with "and" (interactable, blocksRaycasts) with the groups
// above, unless ignoreParentGroups stops the inheritance here. A disabled
// group has no effect. A subtree that does not block raycasts lets pointers
// through to whatever lies behind it.

#include "engine/object/Component.h"

namespace engine {

class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN is refused.
    void alpha(float v);
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool v);

    // The inherited values at an object (1 / true with no group above it).
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

protected:
    void OnAttached() override;
    void OnDetaching() override;
    void OnEnabledChanged() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
