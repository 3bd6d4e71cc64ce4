#pragma once
// Base of everything the UI draws: a colour, a material, and whether pointers
// can hit it. Its rectangle is its object's RectTransform.
//
// The drawn colour is color x the tint (a cross-fade used by colour-tint
// transitions, which never touches color itself) x the alpha of the canvas
// groups above. A graphic belongs to its nearest canvas, draws in hierarchy
// order within it (later on top) and is hit only when that canvas or one
// above it has an enabled GraphicRaycaster.
//
// The UI keeps a graphic's quads from frame to frame and builds them again
// only when their draw context changes (screen mapping, rectangle, scale,
// group alpha, clip) or the graphic says what it draws changed: a subclass
// calls MarkQuadsDirty from every setter that changes what PopulateQuads
// emits, and uses OnQuadsBuilt / QuadsOutdated for inputs no setter sees.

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
    void color(const Color& c);
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool v);
    Material* material() const { return material_.get(); }
    void material(Material* m);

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
    void OnEnabledChanged() override;
    // What this graphic draws changed: its quads are built again before the next draw.
    void MarkQuadsDirty();
    // Right after the UI built the quads. True asks QuadsOutdated before every later
    // draw until the next build (for inputs without a setter: a tint fade, a sprite
    // that may be destroyed).
    virtual bool OnQuadsBuilt();
    virtual bool QuadsOutdated() const { return tintMoving_; }
    // A solid quad over `local` with the given colour (already multiplied).
    static UIQuad& AddQuad(const UIDrawContext& ctx, const Rect& local, const Color& c, UIDrawList& out);
    // color x tint x group alpha.
    Color FinalColor(const UIDrawContext& ctx) const;

private:
    friend struct UIPass;
    bool TintMoving() const;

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

    // ---- kept quads, maintained by the UI pass ----
    // The draw context the quads were built in (what of it they depend on).
    struct BuiltFor {
        float m00 = 0, m01 = 0, m03 = 0, m10 = 0, m11 = 0, m13 = 0;  // local -> screen (the 2D part)
        std::uint32_t rectVersion = 0;
        float scaleFactor = 0, alpha = 0;
        bool clipped = false;
        Rect clip{};
        Vector2 softness{};
        bool valid = false;
        static BuiltFor Of(const Matrix4x4& m, std::uint32_t rectVersion, float scaleFactor, float alpha,
                           bool clipped, const Rect& clip, Vector2 softness);
        // Exact: any difference builds again.
        bool operator==(const BuiltFor& o) const;
    };
    UIDrawList quads_;
    BuiltFor builtFor_;
    std::uint64_t builtEpoch_ = 0;
    std::uint64_t quadsStamp_ = 0;  // unique per build
    bool quadsDirty_ = true;
    bool watched_ = false;
    bool tintMoving_ = false;
};

}  // namespace engine
