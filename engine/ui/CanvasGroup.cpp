/*
 * Keeps each rect's cached group pointer in step with the groups attached to it, and works out the
 * alpha, interactivity and raycast blocking an object ends up with. The setters here store a value
 * and mark the UI pass stale. The Effective queries walk up the parents through the cached
 * pointers on each call, so they hold no result that could go out of date.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

void CanvasGroup::OnAttached() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        // The first group attached holds the slot, and ForEachGroup reads only that one.
        if (!rt->uiCache().group) rt->uiCache().group = this;
    } else {
        Log::Error("CanvasGroup needs a RectTransform: create its object with UI::CreateObject", gameObject());
    }
    UIPass::Get().MarkStale();
}

void CanvasGroup::OnDetaching() {
    // Clears the slot only if it is this group's, so detaching another group on the same object
    // leaves the registered one in place.
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->uiCache().group == this)
        rt->uiCache().group = nullptr;
    UIPass::Get().MarkStale();
}

void CanvasGroup::OnEnabledChanged() { UIPass::Get().MarkStale(); }

void CanvasGroup::alpha(float v) {
    // std::clamp would let NaN through, and it would then spread to the product of the whole
    // subtree.
    if (std::isnan(v)) return;
    alpha_ = std::clamp(v, 0.0f, 1.0f);
    UIPass::Get().MarkStale();
}

void CanvasGroup::blocksRaycasts(bool v) {
    blocksRaycasts_ = v;
    UIPass::Get().MarkStale();
}

void CanvasGroup::ignoreParentGroups(bool v) {
    ignoreParentGroups_ = v;
    UIPass::Get().MarkStale();
}

namespace {
// Walks the groups from `go` upwards, stopping after one that ignores its parents.
template <typename F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        const CanvasGroup* g = rt ? rt->uiCache().group : nullptr;
        // A disabled group is skipped before its ignoreParentGroups is read, so it cannot cut off
        // the groups above it.
        if (!g || !g->enabled()) continue;
        f(*g);
        if (g->ignoreParentGroups()) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    // A group of 0.5 under a parent group of 0.5 gives 0.25; if the inner one ignores its parents
    // the walk ends there with 0.5.
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool v = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { v = v && g.interactable(); });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool v = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts(); });
    return v;
}

}  // namespace engine
