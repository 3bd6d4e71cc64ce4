/*
 * Registers the scaler in its rect's cache and turns a screen size into a scale factor.
 * ComputeScaleFactor is const but stores each good result in the mutable lastGood_. Later calls
 * return that value when their input gives no usable ratio.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {

void CanvasScaler::OnAttached() {
    UI::EnsureFrameHooks();
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        if (!rt->uiCache().scaler) rt->uiCache().scaler = this;
    } else {
        Log::Error("CanvasScaler needs a RectTransform: create its object with UI::CreateObject", gameObject());
    }
}

void CanvasScaler::OnDetaching() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->uiCache().scaler == this)
        rt->uiCache().scaler = nullptr;
}

void CanvasScaler::scaleFactor(float v) {
    if (std::isfinite(v) && v > 1e-6f) scaleFactor_ = v;
}

void CanvasScaler::matchWidthOrHeight(float v) {
    if (std::isfinite(v)) match_ = std::clamp(v, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return lastGood_ = scaleFactor_;
    const Vector2 ref = referenceResolution_;
    // The comparisons are negated so that NaN fails them too, which a plain "<= 0" test would
    // miss.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f) || !(ref.x > 0.0f) || !(ref.y > 0.0f)) return lastGood_;
    const float rx = screen.x / ref.x, ry = screen.y / ref.y;
    float f = 1.0f;
    switch (screenMatchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blend in log space, so a match of 0.5 treats doubling and halving alike.
            const float lw = std::log2(rx), lh = std::log2(ry);
            // For a 1600x600 screen, an 800x600 reference and a match of 0.5, lw is 1 and lh is 0,
            // so f is 2^0.5, about 1.41.
            f = std::exp2(lw + (lh - lw) * match_);
            break;
        }
        case ScreenMatchMode::Expand: f = std::min(rx, ry); break;
        case ScreenMatchMode::Shrink: f = std::max(rx, ry); break;
    }
    // Positive sizes can still give a ratio that overflows to infinity or is almost zero; neither
    // may replace lastGood_.
    if (!std::isfinite(f) || f <= 1e-6f) return lastGood_;
    return lastGood_ = f;
}

}  // namespace engine
