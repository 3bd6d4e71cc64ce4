#pragma once
// Sets its root canvas's scale factor from the screen size, so a layout made
// for one resolution fits others.
//
// ScaleWithScreenSize with MatchWidthOrHeight blends, in log space, the width
// ratio (match 0) and the height ratio (match 1) of the screen to the reference
// resolution; Expand takes the smaller ratio (the whole reference area stays
// visible), Shrink the larger. ConstantPixelSize uses scaleFactor as it stands.
// A zero screen (minimised window) or a non-positive reference resolution keeps
// the last good factor, so layouts never see an infinite or NaN scale.

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void uiScaleMode(ScaleMode m) { uiScaleMode_ = m; }
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float v);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void referenceResolution(Vector2 v) { referenceResolution_ = v; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void screenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; }
    // 0 matches the width, 1 the height; clamped to [0, 1].
    float matchWidthOrHeight() const { return match_; }
    void matchWidthOrHeight(float v);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    // The factor for a screen of this size (the last good one when it cannot be worked out).
    float ComputeScaleFactor(Vector2 screenSize) const;

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
    mutable float lastGood_ = 1.0f;
};

}  // namespace engine
