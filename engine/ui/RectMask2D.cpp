/*
 * Registers the mask in its RectTransform's UI cache while attached, and marks the UI pass stale
 * on changes to attachment, enabled state or softness.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

void RectMask2D::OnAttached() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        // The first mask keeps the place. OnDetaching clears it only for its holder, so removing a
        // second mask leaves the first registered.
        if (!rt->uiCache().mask) rt->uiCache().mask = this;
    } else {
        Log::Error("RectMask2D needs a RectTransform: create its object with UI::CreateObject", gameObject());
    }
    UIPass::Get().MarkStale();
}

void RectMask2D::OnDetaching() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->uiCache().mask == this)
        rt->uiCache().mask = nullptr;
    UIPass::Get().MarkStale();
}

void RectMask2D::OnEnabledChanged() { UIPass::Get().MarkStale(); }

void RectMask2D::softness(Vector2 v) {
    // NaN and infinity also become 0.
    auto clean = [](float f) { return std::isfinite(f) ? std::max(0.0f, f) : 0.0f; };
    softness_ = Vector2{clean(v.x), clean(v.y)};
    UIPass::Get().MarkStale();
}

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace engine
