/*
 * Ties a graphic to its RectTransform, works out its tint and emits its default quad. Attaching
 * claims the transform's single graphic slot, and detaching gives it back. Changes reach UIPass in
 * two ways: MarkStale for attachment, enabling and hit-testing, MarkQuadsDirty for what is drawn.
 * Tint fades are computed from the clock when asked, so OnQuadsBuilt records whether one is still
 * running and the quads need building again.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

void Graphic::OnAttached() {
    UI::EnsureFrameHooks();
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) {
        Log::Error("Graphic needs a RectTransform: create its object with UI::CreateObject", gameObject());
        return;
    }
    if (rt->uiCache().graphic && rt->uiCache().graphic != this) {
        Log::Error("An object draws one Graphic; this one will not be drawn", gameObject());
        return;
    }
    rt->uiCache().graphic = this;
    UIPass::Get().MarkStale();
}

void Graphic::OnDetaching() {
    // A rejected second graphic also gets here; the check keeps it from clearing the slot of the
    // one being drawn.
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->uiCache().graphic == this)
        rt->uiCache().graphic = nullptr;
    UIPass::Get().MarkStale();
    UIPass::Get().MarkQuadsDirty();  // the mesh may hold it as watched
}

void Graphic::OnEnabledChanged() { UIPass::Get().MarkStale(); }

void Graphic::MarkQuadsDirty() {
    quadsDirty_ = true;
    UIPass::Get().MarkQuadsDirty();
}

void Graphic::color(const Color& c) {
    if (c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a) return;
    color_ = c;
    MarkQuadsDirty();
}

void Graphic::raycastTarget(bool v) {
    if (v == raycastTarget_) return;
    raycastTarget_ = v;
    UIPass::Get().MarkStale();
}

void Graphic::material(Material* m) {
    material_ = m;
    MarkQuadsDirty();
}

Graphic::BuiltFor Graphic::BuiltFor::Of(const Matrix4x4& m, std::uint32_t rectVersion, float scaleFactor, float alpha,
                                        bool clipped, const Rect& clip, Vector2 softness) {
    BuiltFor b;
    b.m00 = m(0, 0);
    b.m01 = m(0, 1);
    b.m03 = m(0, 3);
    b.m10 = m(1, 0);
    b.m11 = m(1, 1);
    b.m13 = m(1, 3);
    b.rectVersion = rectVersion;
    b.scaleFactor = scaleFactor;
    b.alpha = alpha;
    b.clipped = clipped;
    // An unclipped graphic leaves clip and softness at their defaults, so a change in them does
    // not make two contexts differ.
    if (clipped) {
        b.clip = clip;
        b.softness = softness;
    }
    b.valid = true;
    return b;
}

bool Graphic::BuiltFor::operator==(const BuiltFor& o) const {
    // Both sides must be valid, so a default BuiltFor matches nothing, not even itself.
    return valid && o.valid && m00 == o.m00 && m01 == o.m01 && m03 == o.m03 && m10 == o.m10 && m11 == o.m11 &&
           m13 == o.m13 && rectVersion == o.rectVersion && scaleFactor == o.scaleFactor && alpha == o.alpha &&
           clipped == o.clipped && clip == o.clip && softness.x == o.softness.x && softness.y == o.softness.y;
}

bool Graphic::OnQuadsBuilt() {
    tintMoving_ = TintMoving();
    return tintMoving_;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    // Objects without a RectTransform and disabled canvases are passed over, and the climb goes
    // on.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            if (Canvas* c = rt->uiCache().canvas; engine::IsAlive(c) && c->enabled()) return c;
    return nullptr;
}

// A depth left from an earlier pass is recognised by its pass id, so it needs no clearing.
int Graphic::depth() const { return depthPass_ == UIPass::Get().passId() ? depth_ : -1; }

namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

bool Graphic::TintMoving() const {
    if (tintDuration_ <= 0.0f) return false;
    return (Now(tintUnscaled_) - tintStart_) / static_cast<double>(tintDuration_) < 1.0;
}

Color Graphic::tint() const {
    if (tintDuration_ <= 0.0f) return tintTo_;
    // Started at 10.0 with duration 0.5, at 10.2 t is 0.4. A clock behind the start gives a
    // negative t, held at 0 below.
    const double t = (Now(tintUnscaled_) - tintStart_) / static_cast<double>(tintDuration_);
    if (t >= 1.0) return tintTo_;
    return Color::Lerp(tintFrom_, tintTo_, static_cast<float>(std::max(0.0, t)));
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fields below change, since tint() uses them. Starting from the tint shown
    // now keeps an interrupted fade from jumping.
    const Color now = tint();
    Color to = target;
    if (!useAlpha) to.a = now.a;
    tintFrom_ = now;
    tintTo_ = to;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = Now(ignoreTimeScale);
    // Zero, negative or NaN durations become 0, which makes tint() return the target at once.
    tintDuration_ = duration > 0.0f ? duration : 0.0f;
    MarkQuadsDirty();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The red, green and blue of a running colour fade freeze at their present values.
    Color to = tint();
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

Color Graphic::FinalColor(const UIDrawContext& ctx) const {
    Color c = color_ * tint();
    c.a *= ctx.alpha;
    return c;
}

// The corners run lower left, upper left, upper right, lower right in local space. Callers can set
// texture and uv through the returned reference, as Image does.
UIQuad& Graphic::AddQuad(const UIDrawContext& ctx, const Rect& r, const Color& c, UIDrawList& out) {
    const Matrix4x4& m = ctx.toScreen;
    auto map = [&m](float x, float y) {
        return Vector2{m(0, 0) * x + m(0, 1) * y + m(0, 3), m(1, 0) * x + m(1, 1) * y + m(1, 3)};
    };
    UIQuad q;
    q.corners[0] = map(r.xMin(), r.yMin());
    q.corners[1] = map(r.xMin(), r.yMax());
    q.corners[2] = map(r.xMax(), r.yMax());
    q.corners[3] = map(r.xMax(), r.yMin());
    q.color = c;
    q.clipped = ctx.clipped;
    q.clip = ctx.clip;
    q.clipSoftness = ctx.clipSoftness;
    return out.AddQuad(q);
}

void Graphic::PopulateQuads(const UIDrawContext& ctx, UIDrawList& out) const {
    if (const RectTransform* rt = rectTransform()) AddQuad(ctx, rt->rect(), FinalColor(ctx), out);
}

}  // namespace engine
