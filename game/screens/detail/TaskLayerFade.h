#pragma once
// Alpha fades of a task layer's canvas group, targeted at (and dying with)
// the layer, so Tweens::Kill(layer) stops whatever fade is running.

#include "engine/object/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game::detail {

// Seconds of every fade of the task layers.
inline constexpr float kTaskLayerFadeSeconds = 1.0f;

// From `from` up or down to `to`; a missing group makes an empty fade of the same length.
inline engine::Tween FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float from, float to,
                               const engine::Object* owner) {
    return engine::Tweens::FromTo(
               [group](float a) {
                   if (engine::CanvasGroup* g = group.get()) g->alpha(a);
               },
               from, to, kTaskLayerFadeSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(owner);
}

// From the group's alpha when the fade starts down or up to `to`.
inline engine::Tween FadeGroupTo(const engine::Ref<engine::CanvasGroup>& group, float to, const engine::Object* owner) {
    return engine::Tweens::Fade(
               [group] {
                   engine::CanvasGroup* g = group.get();
                   return g ? g->alpha() : 0.0f;
               },
               [group](float a) {
                   if (engine::CanvasGroup* g = group.get()) g->alpha(a);
               },
               to, kTaskLayerFadeSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(owner);
}

}  // namespace game::detail
