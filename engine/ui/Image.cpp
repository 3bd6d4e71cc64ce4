/*
 * Draws one quad for a sprite or a plain colour, optionally fitted to the sprite's shape and cut
 * to a fill amount. Setters mark the quads dirty; changes inside the sprite itself pass no setter
 * here, so OnQuadsBuilt stores a snapshot from CurrentSprite and QuadsOutdated compares against
 * it. PopulateQuads takes the rectangle from DrawRect before cutting it.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/transform/RectTransform.h"
#include "engine/ui/detail/Bridges.h"

namespace engine {

void Image::fillAmount(float v) {
    // std::clamp would let NaN through, and NaN differs from itself, so it would mark the quads
    // dirty on each call.
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    MarkQuadsDirty();
}

void Image::sprite(const Sprite* s) {
    sprite_ = s;
    MarkQuadsDirty();
}

void Image::type(Type t) {
    if (t == type_) return;
    type_ = t;
    MarkQuadsDirty();
}

void Image::fillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    MarkQuadsDirty();
}

void Image::fillOrigin(int v) {
    if (v == fillOrigin_) return;
    fillOrigin_ = v;
    MarkQuadsDirty();
}

void Image::preserveAspect(bool v) {
    if (v == preserveAspect_) return;
    preserveAspect_ = v;
    MarkQuadsDirty();
}

Image::SpriteState Image::CurrentSprite() const {
    SpriteState st;
    if (ui_bridge::SpriteInfo(sprite_.get(), st.size, st.uv)) {
        st.sprite = sprite_.get();
        st.texture = st.sprite->texture();
    }
    return st;
}

bool Image::OnQuadsBuilt() {
    // The base call must run, as it refreshes the tint state that Graphic::QuadsOutdated returns.
    const bool tint = Graphic::OnQuadsBuilt();
    builtSprite_ = CurrentSprite();
    return tint || builtSprite_.sprite != nullptr;
}

bool Image::QuadsOutdated() const {
    if (Graphic::QuadsOutdated()) return true;
    const SpriteState now = CurrentSprite();
    return now.sprite != builtSprite_.sprite || now.texture != builtSprite_.texture ||
           now.size.x != builtSprite_.size.x || now.size.y != builtSprite_.size.y || !(now.uv == builtSprite_.uv);
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    Vector2 size;
    Rect uv;
    if (!preserveAspect_ || !ui_bridge::SpriteInfo(sprite_.get(), size, uv) || size.x <= 0.0f || size.y <= 0.0f) return r;
    const float spriteRatio = size.x / size.y;
    const float rectRatio = r.height != 0.0f ? r.width / r.height : 0.0f;
    const Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        // A 200x100 sprite (ratio 2) in a 100x100 rectangle gets h 50; with pivot.y 0.5, y moves
        // up 25. The spare room is split by the pivot, so the pivot point stays put.
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vector2 size;
    Rect uv;
    if (!rt || !ui_bridge::SpriteInfo(sprite_.get(), size, uv)) return;
    // Anchors first: with the two together, sizeDelta is the whole size rather than an addition to
    // a stretched one.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta(size);
}

void Image::PopulateQuads(const UIDrawContext& ctx, UIDrawList& out) const {
    Rect r = DrawRect();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Vector2 size;
    const bool hasSprite = ui_bridge::SpriteInfo(sprite_.get(), size, uv);
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        // Cut the rectangle and its uv by the same fraction from the fill origin.
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        const bool fromEnd = fillOrigin_ == 1;
        auto cut = [&](float& pos, float& len, float& upos, float& ulen) {
            // At width 200, fill 0.25, origin 1 and a full uv, x moves 150 and the width becomes
            // 50, while u runs from 0.75 to 1. Cutting both alike uncovers the picture instead of
            // squeezing it.
            const float keep = len * fillAmount_, ukeep = ulen * fillAmount_;
            if (fromEnd) {
                pos += len - keep;
                upos += ulen - ukeep;
            }
            len = keep;
            ulen = ukeep;
        };
        if (horizontal) cut(r.x, r.width, uv.x, uv.width);
        else cut(r.y, r.height, uv.y, uv.height);
    }
    UIQuad& q = AddQuad(ctx, r, FinalColor(ctx), out);
    if (hasSprite) {
        q.texture = sprite_->texture();
        q.uv = uv;
    }
}

}  // namespace engine
