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
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->uiCache().graphic == this)
        rt->uiCache().graphic = nullptr;
    UIPass::Get().MarkStale();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            if (Canvas* c = rt->uiCache().canvas; engine::IsAlive(c) && c->enabled()) return c;
    return nullptr;
}

int Graphic::depth() const { return depthPass_ == UIPass::Get().passId() ? depth_ : -1; }

namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

Color Graphic::tint() const {
    if (tintDuration_ <= 0.0f) return tintTo_;
    const double t = (Now(tintUnscaled_) - tintStart_) / static_cast<double>(tintDuration_);
    if (t >= 1.0) return tintTo_;
    return Color::Lerp(tintFrom_, tintTo_, static_cast<float>(std::max(0.0, t)));
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    const Color now = tint();
    Color to = target;
    if (!useAlpha) to.a = now.a;
    tintFrom_ = now;
    tintTo_ = to;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = Now(ignoreTimeScale);
    tintDuration_ = duration > 0.0f ? duration : 0.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color to = tint();
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

Color Graphic::FinalColor(const UIDrawContext& ctx) const {
    Color c = color_ * tint();
    c.a *= ctx.alpha;
    return c;
}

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
