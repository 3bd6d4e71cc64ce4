#pragma once
// Base of everything the UI draws: a colour, a material, and whether pointers
// can hit it. Its rectangle is its object's RectTransform.
//
// The drawn colour is color x the tint (a cross-fade used by colour-tint
// transitions, which never touches color itself) x the alpha of the canvas
// groups above. A graphic belongs to its nearest canvas, draws in hierarchy
// order within it (later on top) and is hit only when that canvas or one
// above it has an enabled GraphicRaycaster.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// What a graphic needs to emit its quads.
struct UIDrawContext {
    Matrix4x4 toScreen;        // local -> screen pixels
    float scaleFactor = 1.0f;  // screen pixels per canvas unit
    float alpha = 1.0f;        // canvas-group alpha
    bool clipped = false;
    Rect clip{};
    Vector2 clipSoftness{};
};

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void color(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool v) { raycastTarget_ = v; }
    Material* material() const { return material_.get(); }
    void material(Material* m) { material_ = m; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;
    // Drawing order within its canvas in the last layout; -1 when it was not drawn.
    int depth() const;

    // Tint transitions (unscaled or scaled time). useAlpha false keeps the tint's alpha.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The tint now (white unless a transition set it).
    Color tint() const;

    // Final test of a hit at a screen point already inside the rectangle.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const { return true; }
    // Resizes the rectangle to the content's natural size (no-op by default).
    virtual void SetNativeSize() {}
    // Appends this graphic's quads for one frame.
    virtual void PopulateQuads(const UIDrawContext& ctx, UIDrawList& out) const;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    // A solid quad over `local` with the given colour (already multiplied).
    static UIQuad& AddQuad(const UIDrawContext& ctx, const Rect& local, const Color& c, UIDrawList& out);
    // color x tint x group alpha.
    Color FinalColor(const UIDrawContext& ctx) const;

private:
    friend struct UIPass;
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;
    int depth_ = -1;
    std::uint64_t depthPass_ = 0;
    // Tint cross-fade: from -> to over [start, start + duration] of the chosen clock.
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    double tintStart_ = 0.0;
    float tintDuration_ = 0.0f;
    bool tintUnscaled_ = true;
};

}  // namespace engine
