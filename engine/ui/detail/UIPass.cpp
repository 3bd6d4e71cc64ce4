#include "engine/ui/detail/UIPass.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/Bridges.h"

namespace engine {

namespace {

Vector2 Map(const Matrix4x4& m, float x, float y) {
    return {m(0, 0) * x + m(0, 1) * y + m(0, 3), m(1, 0) * x + m(1, 1) * y + m(1, 3)};
}

Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
    const Vector2 p[4] = {Map(m, r.xMin(), r.yMin()), Map(m, r.xMin(), r.yMax()), Map(m, r.xMax(), r.yMax()),
                          Map(m, r.xMax(), r.yMin())};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool OverlapsInclusive(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

bool ContainsInclusive(const Rect& r, Vector2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

GraphicRaycaster* EnabledRaycaster(const Canvas* c) {
    auto* gr = c->GetComponent<GraphicRaycaster>();
    return gr && gr->enabled() ? gr : nullptr;
}

}  // namespace

UIPass& UIPass::Get() {
    static UIPass pass;
    return pass;
}

void UIPass::Reset() {
    canvases_.clear();
    for (auto& s : sorting_) s.entries.clear();
    used_ = 0;
    order_.clear();
    nested_.clear();
    stale_ = true;
}

void UIPass::Register(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    stale_ = true;
}

void UIPass::Unregister(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    stale_ = true;
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void UIPass::UpdateRoot(Canvas* c, Vector2 screen) {
    RectTransform* rt = c->rectTransform();
    if (!rt) return;
    float sf = c->scaleFactor_;
    if (CanvasScaler* scaler = rt->uiCache().scaler; scaler && scaler->enabled())
        sf = scaler->ComputeScaleFactor(screen);
    if (!std::isfinite(sf) || sf <= 1e-6f) sf = c->scaleFactor_ > 1e-6f ? c->scaleFactor_ : 1.0f;
    c->scaleFactor_ = sf;

    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->pivot(Vector2{0.5f, 0.5f});
    rt->sizeDelta(Vector2{screen.x / sf, screen.y / sf});

    Vector3 pos(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    Quaternion rot = Quaternion::identity();
    float worldScale = sf;
    float unitsPerPixel = 1.0f;
    Camera* cam = c->worldCamera_.get();
    c->placedByCamera_ = c->renderMode_ == RenderMode::ScreenSpaceCamera && cam &&
                         ui_bridge::CanvasPlacement(cam, c->planeDistance_, screen, pos, rot, unitsPerPixel);
    if (c->placedByCamera_) worldScale = unitsPerPixel * sf;

    Transform* parent = rt->parent();
    Vector3 scale(worldScale, worldScale, c->placedByCamera_ ? worldScale : 1.0f);
    if (parent) {
        const Vector3 ps = parent->lossyScale();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        scale = Vector3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z));
        if ((rt->position() - pos).sqrMagnitude() > 1e-10f) rt->position(pos);
        if (!(rt->rotation() == rot)) rt->rotation(rot);
    } else {
        const Vector3 lp = rt->localPosition();
        if (lp.x != pos.x || lp.y != pos.y || lp.z != pos.z) rt->anchoredPosition3D(pos);
        if (!(rt->localRotation() == rot)) rt->localRotation(rot);
    }
    const Vector3 ls = rt->localScale();
    if (ls.x != scale.x || ls.y != scale.y || ls.z != scale.z) rt->localScale(scale);
}

int UIPass::NewSorting(Canvas* c, Canvas* root, bool overlay, int sortingOrder, float scale) {
    if (used_ == sorting_.size()) sorting_.emplace_back();
    Sorting& s = sorting_[used_];
    s.canvas = c;
    s.root = root;
    s.overlay = overlay;
    s.sortingOrder = sortingOrder;
    s.sequence = static_cast<int>(used_);
    s.scaleFactor = scale;
    s.entries.clear();
    return static_cast<int>(used_++);
}

void UIPass::Layout() {
    stale_ = false;
    ++passId_;
    used_ = 0;
    nested_.clear();
    const Vector2 screen = UI::screenSize();

    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (!engine::IsAlive(c)) continue;
        GameObject* go = c->gameObject();
        if (go->isTemplateAsset() || !go->activeInHierarchy() || !c->isRootCanvas()) continue;
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        UpdateRoot(c, screen);
        if (!c->enabled()) continue;

        const float sf = c->scaleFactor_;
        const Matrix4x4 m = Matrix4x4::Translate(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f)) *
                            Matrix4x4::Scale(Vector3(sf, sf, 1.0f));
        auto& cache = rt->uiCache();
        const bool dirty = !cache.toScreenValid || !SameMatrix(cache.toScreen, m);
        if (dirty) cache.screenValid = false;
        cache.toScreen = m;
        cache.toScreenValid = true;

        State st;
        st.raycaster = EnabledRaycaster(c);
        st.scale = sf;
        st.sorting = NewSorting(c, c, !c->placedByCamera_, c->sortingOrder_, sf);
        Visit(rt, rt, m, dirty, st, true);
    }

    order_.resize(used_);
    for (std::size_t i = 0; i < used_; ++i) order_[i] = static_cast<int>(i);
    // Camera canvases first (cameras draw before overlays), then by sorting order, then as met.
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        const Sorting& x = sorting_[static_cast<std::size_t>(a)];
        const Sorting& y = sorting_[static_cast<std::size_t>(b)];
        if (x.overlay != y.overlay) return !x.overlay;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        return x.sequence < y.sequence;
    });
    std::vector<int>& rank = order_;  // draw index -> sorting slot
    for (std::size_t d = 0; d < used_; ++d) {
        Canvas* c = sorting_[static_cast<std::size_t>(rank[d])].canvas;
        c->renderOrder_ = static_cast<int>(d);
        c->orderPass_ = passId_;
    }
    for (auto& [c, slot] : nested_) {
        c->renderOrder_ = sorting_[static_cast<std::size_t>(slot)].canvas->renderOrder_;
        c->orderPass_ = passId_;
    }
}

void UIPass::Visit(Transform* t, RectTransform* rt, const Matrix4x4& m, bool dirty, State st, bool isRoot) {
    if (rt) {
        auto& ui = rt->uiCache();
        if (ui.canvas && !isRoot) {
            Canvas* nc = ui.canvas;
            if (!nc->enabled()) return;  // a disabled canvas hides its subtree
            if (GraphicRaycaster* gr = EnabledRaycaster(nc)) st.raycaster = gr;
            if (nc->overrideSorting_) {
                const Sorting& cur = sorting_[static_cast<std::size_t>(st.sorting)];
                st.sorting = NewSorting(nc, cur.root, cur.overlay, nc->sortingOrder_, st.scale);
            } else {
                nested_.emplace_back(nc, st.sorting);
            }
        }
        if (CanvasGroup* g = ui.group; g && g->enabled()) {
            if (g->ignoreParentGroups()) {
                st.alpha = g->alpha();
                st.blocks = g->blocksRaycasts();
            } else {
                st.alpha *= g->alpha();
                st.blocks = st.blocks && g->blocksRaycasts();
            }
        }
        if (RectMask2D* mask = ui.mask; mask && mask->enabled()) {
            const Rect r = ScreenBounds(m, rt->rect());
            st.clip = st.clipped ? Intersect(st.clip, r) : r;
            st.clipped = true;
            st.softness = mask->softness() * st.scale;
        }
        if (Graphic* g = ui.graphic; g && g->enabled()) AddEntry(g, rt, m, st);
    }

    const auto& children = t->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        GameObject* cg = child->gameObject();
        if (!cg->IsAlive() || !cg->activeSelf()) continue;
        // RectTransform is final: an exact type test is enough (and much cheaper than a cast).
        RectTransform* crt = typeid(*child) == typeid(RectTransform) ? static_cast<RectTransform*>(child) : nullptr;
        if (crt && !dirty && crt->uiCache().toScreenValid) {
            Visit(child, crt, crt->uiCache().toScreen, false, st, false);
            continue;
        }
        const Matrix4x4 cm = m * Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
        if (crt) {
            crt->uiCache().toScreen = cm;
            crt->uiCache().toScreenValid = true;
            crt->uiCache().screenValid = false;
        }
        Visit(child, crt, cm, true, st, false);
    }
}

void UIPass::AddEntry(Graphic* g, RectTransform* rt, const Matrix4x4& m, const State& st) {
    const Rect local = rt->rect();
    auto& ui = rt->uiCache();
    if (!ui.screenValid) {
        ui.screenValid = true;
        ui.screenBounds = ScreenBounds(m, local);
        const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
        const float det = a * d - b * c;
        ui.invertible = std::fabs(det) > 1e-12f;
        ui.reversed = det < 0.0f;
        if (ui.invertible) {
            ui.inverse[0] = d / det;
            ui.inverse[1] = -b / det;
            ui.inverse[2] = -c / det;
            ui.inverse[3] = a / det;
        }
    }
    const Rect& bounds = ui.screenBounds;
    if (st.clipped && (st.clip.width <= 0.0f || st.clip.height <= 0.0f || !OverlapsInclusive(bounds, st.clip)))
        return;  // entirely clipped away: neither drawn nor hit
    Sorting& s = sorting_[static_cast<std::size_t>(st.sorting)];
    Entry e;
    e.graphic = g;
    e.rect = rt;
    e.raycaster = st.raycaster;
    e.bounds = bounds;
    e.localRect = local;
    e.invertible = ui.invertible;
    e.reversed = ui.reversed;
    e.ia = ui.inverse[0];
    e.ib = ui.inverse[1];
    e.ic = ui.inverse[2];
    e.id = ui.inverse[3];
    e.tx = m(0, 3);
    e.ty = m(1, 3);
    e.raycastable = g->raycastTarget() && st.blocks && st.raycaster != nullptr && e.invertible;
    e.clipped = st.clipped;
    e.clip = st.clip;
    e.softness = st.softness;
    e.alpha = st.alpha;
    g->depth_ = static_cast<int>(s.entries.size());
    g->depthPass_ = passId_;
    s.entries.push_back(e);
}

// ---------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------

void UIPass::Raycast(Vector2 p, std::vector<RaycastResult>& out, const GraphicRaycaster* only) {
    LayoutIfStale();
    for (std::size_t k = used_; k-- > 0;) {
        const Sorting& s = sorting_[static_cast<std::size_t>(order_[k])];
        for (std::size_t i = s.entries.size(); i-- > 0;) {
            const Entry& e = s.entries[i];
            if (!e.raycastable || (only && e.raycaster != only)) continue;
            if (e.clipped && !ContainsInclusive(e.clip, p)) continue;
            if (!ContainsInclusive(e.bounds, p)) continue;
            const float dx = p.x - e.tx, dy = p.y - e.ty;
            const Vector2 local{e.ia * dx + e.ib * dy, e.ic * dx + e.id * dy};
            if (!e.localRect.Contains(local)) continue;
            if (e.reversed && e.raycaster->ignoreReversedGraphics()) continue;
            if (!engine::IsAlive(e.graphic) || !e.graphic->isActiveAndEnabled()) continue;
            if (!e.graphic->Raycast(p, e.raycaster->eventCamera())) continue;
            RaycastResult r;
            r.gameObject = e.graphic->gameObject();
            r.module = e.raycaster;
            r.index = static_cast<int>(out.size());
            r.depth = static_cast<int>(i);
            r.sortingOrder = s.sortingOrder;
            r.screenPosition = p;
            r.worldPosition = e.rect->TransformPoint(Vector3(local.x, local.y, 0.0f));
            r.worldNormal = e.rect->rotation() * Vector3::back();
            out.push_back(r);
        }
    }
}

void UIPass::Quads(UIDrawList& out) {
    for (std::size_t k = 0; k < used_; ++k) {
        const Sorting& s = sorting_[static_cast<std::size_t>(order_[k])];
        for (const Entry& e : s.entries) {
            if (e.alpha <= 0.0f || !engine::IsAlive(e.graphic)) continue;
            UIDrawContext ctx;
            ctx.toScreen = e.rect->uiCache().toScreen;
            ctx.scaleFactor = s.scaleFactor;
            ctx.alpha = e.alpha;
            ctx.clipped = e.clipped;
            ctx.clip = e.clip;
            ctx.clipSoftness = e.softness;
            e.graphic->PopulateQuads(ctx, out);
        }
    }
}

}  // namespace engine
