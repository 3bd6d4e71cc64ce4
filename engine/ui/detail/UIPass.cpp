/*
 * Turns the registered canvases into ordered lists of graphics, then into quads or a kept mesh.
 * Layout places the root canvases, Visit walks down from the enabled ones with clip, alpha and
 * raycaster state, and AddEntry files graphics under sorting slots. Raycast reads those lists
 * topmost first; Quads and Assemble read them in drawing order and call Build where a graphic's
 * quads no longer hold. Slots, entries and mesh records are kept between runs so that new results
 * can be compared with old ones. Quads and Assemble start no layout themselves, so one must come
 * first.
 */
#include "engine/ui/detail/UIPass.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/Bridges.h"

namespace engine {

namespace {

// Maps a point of the local z = 0 plane and drops the resulting z; there is no perspective divide,
// so the matrix must be affine.
Vector2 Map(const Matrix4x4& m, float x, float y) {
    return {m(0, 0) * x + m(0, 1) * y + m(0, 3), m(1, 0) * x + m(1, 1) * y + m(1, 3)};
}

// The upright box around the four mapped corners. For a rotated rectangle it is larger than the
// shape itself: a 100 by 100 square turned 45 degrees gets a box about 141 wide.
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

// Rectangles that do not meet give a zero size, not a negative one: x ranges 0..10 and 20..30 give
// x0 = 20 and x1 = 10, which is raised to 20. AddEntry takes a zero-sized clip as hiding
// everything.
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

// Exact comparison, with no tolerance: the smallest difference counts as a move and makes Layout
// map the tree below again.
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

// The sorting slots stay allocated but lose their entries and canvases. Raising epoch_ makes
// NeedsBuild true for quads built before the reset.
void UIPass::Reset() {
    canvases_.clear();
    for (auto& s : sorting_) {
        s.entries.clear();
        s.canvas = s.root = nullptr;
    }
    used_ = 0;
    order_.clear();
    lastOrder_.clear();
    nested_.clear();
    stale_ = true;
    laidOut_ = false;
    drawnRoots_.clear();
    roots_.clear();
    nodes_.clear();
    plainPoses_.clear();
    drawChanged_ = quadsDirty_ = true;
    meshValid_ = false;
    ++epoch_;
    mesh_.Clear();
    drawn_.clear();
    watched_.clear();
}

void UIPass::Register(Canvas* c) {
    // Registering the same canvas twice keeps one entry, but still marks the layout stale.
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
    // An unusable factor (zero, negative, tiny, infinite or NaN) falls back to the last stored
    // one, or to 1 if that is no better, because the size below is divided by it.
    if (!std::isfinite(sf) || sf <= 1e-6f) sf = c->scaleFactor_ > 1e-6f ? c->scaleFactor_ : 1.0f;
    c->scaleFactor_ = sf;

    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->pivot(Vector2{0.5f, 0.5f});
    // The size is in canvas units: a 1920 by 1080 screen at factor 2 gives 960 by 540, which the
    // scale set below brings back to the full screen.
    rt->sizeDelta(Vector2{screen.x / sf, screen.y / sf});

    Vector3 pos(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    Quaternion rot = Quaternion::identity();
    float worldScale = sf;
    float unitsPerPixel = 1.0f;
    Camera* cam = c->worldCamera_.get();
    c->placedByCamera_ = c->renderMode_ == RenderMode::ScreenSpaceCamera && cam &&
                         ui_bridge::CanvasPlacement(cam, c->planeDistance_, screen, pos, rot, unitsPerPixel);
    // Under a camera, one canvas unit covers sf pixels and each pixel covers unitsPerPixel world
    // units, hence the product.
    if (c->placedByCamera_) worldScale = unitsPerPixel * sf;

    Transform* parent = rt->parent();
    Vector3 scale(worldScale, worldScale, c->placedByCamera_ ? worldScale : 1.0f);
    if (parent) {
        const Vector3 ps = parent->lossyScale();
        // Dividing by the parent's scale cancels it, so the canvas keeps the intended world scale.
        // An axis on which the parent has zero scale is left undivided.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        scale = Vector3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z));
        // World positions are computed through the parent and may carry rounding, so a gap under
        // 1e-5 units counts as equal. The comparisons here avoid writes that would invalidate the
        // cached mapping for nothing.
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
    // Slots are taken in the order canvases are met, and an old slot keeps the entries of the last
    // layout for AddEntry to compare with. Only laid goes back to 0.
    if (used_ == sorting_.size()) sorting_.emplace_back();
    Sorting& s = sorting_[used_];
    if (s.canvas != c || s.root != root || s.overlay != overlay || s.sortingOrder != sortingOrder ||
        s.scaleFactor != scale)
        drawChanged_ = true;
    s.canvas = c;
    s.root = root;
    s.overlay = overlay;
    s.sortingOrder = sortingOrder;
    s.sequence = static_cast<int>(used_);
    s.scaleFactor = scale;
    s.laid = 0;
    // Callers hold an index, not a reference, because a later call may grow sorting_ and move its
    // elements.
    return static_cast<int>(used_++);
}

bool UIPass::DrawnRoot(const Canvas* c) const {
    if (!engine::IsAlive(c)) return false;
    const GameObject* go = c->gameObject();
    // The canvas's own enabled flag is not part of this test: a disabled root is still placed by
    // Layout, which then skips its tree.
    return !go->isTemplateAsset() && go->activeInHierarchy() && c->isRootCanvas() && c->rectTransform();
}

void UIPass::Layout() {
    // Cleared before the walk, so a canvas registered or removed while it runs leaves the flag set
    // for the next layout.
    stale_ = false;
    // The number is stamped on the canvases and graphics this layout reaches; those it does not
    // reach keep an older one.
    ++passId_;
    used_ = 0;
    nested_.clear();
    const Vector2 screen = UI::screenSize();
    laidOut_ = true;
    structure_ = World::Get().structureVersion();
    screen_ = screen;
    drawnRoots_.assign(canvases_.size(), 0);
    roots_.clear();
    nodes_.clear();
    plainPoses_.clear();

    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (!DrawnRoot(c)) continue;
        drawnRoots_[i] = 1;
        RectTransform* rt = c->rectTransform();
        UpdateRoot(c, screen);
        roots_.push_back(Root{c, c->scaleFactor_, c->placedByCamera_});
        if (!c->enabled()) continue;

        const float sf = c->scaleFactor_;
        // Screen mapping starts from the screen's centre and the scale factor, not from the
        // canvas's world pose, so it is the same with or without a camera. At 1920 by 1080 and
        // factor 2, local (100, 50) lands on (960 + 200, 540 + 100) = (1160, 640).
        const Matrix4x4 m = Matrix4x4::Translate(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f)) *
                            Matrix4x4::Scale(Vector3(sf, sf, 1.0f));
        auto& cache = rt->uiCache();
        // A changed root matrix makes every cached matrix below it wrong, so the flag is handed
        // down through Visit.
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

    // Entries left over from the last layout are gone now.
    for (std::size_t k = 0; k < used_; ++k) {
        Sorting& s = sorting_[k];
        if (s.laid != s.entries.size()) {
            drawChanged_ = true;
            s.entries.resize(s.laid);
        }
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
    if (order_ != lastOrder_) {
        drawChanged_ = true;
        lastOrder_ = order_;
    }
    std::vector<int>& rank = order_;  // draw index -> sorting slot
    for (std::size_t d = 0; d < used_; ++d) {
        Canvas* c = sorting_[static_cast<std::size_t>(rank[d])].canvas;
        c->renderOrder_ = static_cast<int>(d);
        c->orderPass_ = passId_;
    }
    // Nested canvases without their own sorting share the render order of the canvas whose slot
    // they draw in. This waits for the loop above, which assigns those orders.
    for (auto& [c, slot] : nested_) {
        c->renderOrder_ = sorting_[static_cast<std::size_t>(slot)].canvas->renderOrder_;
        c->orderPass_ = passId_;
    }
}

// Answers whether the last layout still holds, from the cheapest tests to the walk over all
// recorded nodes. Any doubt returns false. It is not a pure query, since it places the root
// canvases again on the way.
bool UIPass::Unchanged() {
    if (stale_ || !laidOut_) return false;
    if (World::Get().structureVersion() != structure_) return false;
    const Vector2 screen = UI::screenSize();
    if (screen.x != screen_.x || screen.y != screen_.y) return false;
    if (drawnRoots_.size() != canvases_.size()) return false;
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if ((DrawnRoot(canvases_[i]) ? 1 : 0) != drawnRoots_[i]) return false;
    // A root follows the screen, its scaler and its camera: placing it again writes
    // its rectangle only if that moved, which the walk below then sees.
    for (const Root& r : roots_) {
        UpdateRoot(r.canvas, screen);
        if (r.canvas->scaleFactor_ != r.scaleFactor || r.canvas->placedByCamera_ != r.placedByCamera) return false;
    }
    // Every change of a rectangle, its local pose, its parent or its sibling index
    // clears its toScreenValid, which the last layout left set on all it walked.
    for (const Node& n : nodes_) {
        // The count includes inactive children, as it did when Visit recorded it.
        if (n.transform->children().size() != n.children) return false;
        if (n.plain < 0) {
            if (!static_cast<const RectTransform*>(n.transform)->uiCache().toScreenValid) return false;
            continue;
        }
        // A plain Transform has no toScreenValid flag to consult, so its local pose is compared
        // exactly with the copy taken by Visit.
        const PlainPose& p = plainPoses_[static_cast<std::size_t>(n.plain)];
        const Vector3& lp = n.transform->localPosition();
        const Quaternion& lr = n.transform->localRotation();
        const Vector3& ls = n.transform->localScale();
        if (lp.x != p.position.x || lp.y != p.position.y || lp.z != p.position.z || lr.x != p.rotation.x ||
            lr.y != p.rotation.y || lr.z != p.rotation.z || lr.w != p.rotation.w || ls.x != p.scale.x ||
            ls.y != p.scale.y || ls.z != p.scale.z)
            return false;
    }
    return true;
}

// Walks the tree depth first. The state is passed by value, so what a canvas, group or mask
// changes applies to its own object and descendants and never leaks to siblings. For a plain
// Transform rt is null: it contributes only its pose and its children.
void UIPass::Visit(Transform* t, RectTransform* rt, const Matrix4x4& m, bool dirty, State st, bool isRoot) {
    Node node;
    node.transform = t;
    node.children = static_cast<std::uint32_t>(t->children().size());
    if (!rt) {
        node.plain = static_cast<int>(plainPoses_.size());
        plainPoses_.push_back(PlainPose{t->localPosition(), t->localRotation(), t->localScale()});
    }
    // Recorded before the disabled-canvas return below, so Unchanged still watches the top of a
    // hidden subtree, though nothing beneath it.
    nodes_.push_back(node);
    if (rt) {
        auto& ui = rt->uiCache();
        if (ui.canvas && !isRoot) {
            Canvas* nc = ui.canvas;
            if (!nc->enabled()) return;  // a disabled canvas hides its subtree
            // A nested canvas without an enabled raycaster keeps the one inherited from above.
            if (GraphicRaycaster* gr = EnabledRaycaster(nc)) st.raycaster = gr;
            if (nc->overrideSorting_) {
                const Sorting& cur = sorting_[static_cast<std::size_t>(st.sorting)];
                // The root and overlay values are copied into the call before NewSorting can grow
                // sorting_, after which cur may no longer be valid.
                st.sorting = NewSorting(nc, cur.root, cur.overlay, nc->sortingOrder_, st.scale);
            } else {
                nested_.emplace_back(nc, st.sorting);
            }
        }
        if (CanvasGroup* g = ui.group; g && g->enabled()) {
            // Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25, and one blocking group
            // set to false stops raycasts for all below it. A group that ignores its parents
            // starts both afresh.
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
            // Nested masks narrow the clip to their common area, while the softness is the
            // innermost mask's alone, converted from canvas units to pixels. The clip is the
            // mask's upright bounding box, even when the mask is rotated.
            st.clip = st.clipped ? Intersect(st.clip, r) : r;
            st.clipped = true;
            st.softness = mask->softness() * st.scale;
        }
        // Added after the mask and group are applied, so both affect the object's own graphic, and
        // before the children, so that they draw on top of it.
        if (Graphic* g = ui.graphic; g && g->enabled()) AddEntry(g, rt, m, st);
    }

    const auto& children = t->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        GameObject* cg = child->gameObject();
        // activeSelf is enough: the root was tested with activeInHierarchy and each level below it
        // passes through here.
        if (!cg->IsAlive() || !cg->activeSelf()) continue;
        // RectTransform is final: an exact type test is enough (and much cheaper than a cast).
        RectTransform* crt = typeid(*child) == typeid(RectTransform) ? static_cast<RectTransform*>(child) : nullptr;
        // A rectangle whose cached matrix still holds under an unchanged parent reuses it, and
        // dirty stays false for its children.
        if (crt && !dirty && crt->uiCache().toScreenValid) {
            Visit(child, crt, crt->uiCache().toScreen, false, st, false);
            continue;
        }
        // Reached when something above or here changed, or for a plain Transform, which has no
        // cache. Dirty is then true for the children, so everything below a plain Transform is
        // mapped again in each layout.
        const Matrix4x4 cm = m * Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
        if (crt) {
            crt->uiCache().toScreen = cm;
            crt->uiCache().toScreenValid = true;
            // Tells AddEntry that the bounds and the inverse belong to the previous matrix.
            crt->uiCache().screenValid = false;
        }
        Visit(child, crt, cm, true, st, false);
    }
}

void UIPass::AddEntry(Graphic* g, RectTransform* rt, const Matrix4x4& m, const State& st) {
    const Rect local = rt->rect();
    auto& ui = rt->uiCache();
    // The mapping or the rectangle changed since this rectangle was last laid out.
    const bool moved = !ui.screenValid;
    if (!ui.screenValid) {
        ui.screenValid = true;
        ui.screenBounds = ScreenBounds(m, local);
        // Inverts the 2 by 2 part of the mapping for Raycast; the translation is subtracted there.
        // A scale of 2 on both axes gives det 4 and an inverse diagonal of 2 / 4 = 0.5. A
        // determinant near zero means the rectangle is flattened and cannot be hit; a negative one
        // means it appears mirrored.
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
    // A graphic dropped here gets no entry, although its bounds are now marked valid. When it
    // comes back into view it is therefore judged by builtFor_, not by the moved flag.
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
    // The depth is the position within the sorting slot, the same number Raycast reports.
    g->depth_ = static_cast<int>(s.laid);
    g->depthPass_ = passId_;
    // Kept quads hold while the context they were built in does. A graphic in the
    // same place as in the last layout compares with its entry there (quads are only
    // built from the latest layout, and a difference seen once stays dirty until they
    // are); one that moved compares with what its quads were built for.
    Entry* slot = s.laid < s.entries.size() ? &s.entries[s.laid] : nullptr;
    bool contextChanged;
    if (slot && slot->graphic == g) {
        contextChanged = moved || slot->alpha != e.alpha || slot->clipped != e.clipped ||
                         (e.clipped && (!(slot->clip == e.clip) || slot->softness.x != e.softness.x ||
                                        slot->softness.y != e.softness.y));
    } else {
        drawChanged_ = true;
        contextChanged = !(g->builtFor_ == Graphic::BuiltFor::Of(m, ui.rectVersion, s.scaleFactor, e.alpha, e.clipped,
                                                                e.clip, e.softness));
    }
    // Two marks are needed: the graphic's own makes NeedsBuild true, and the pass's stops Assemble
    // from returning the old mesh early.
    if (contextChanged) {
        g->quadsDirty_ = true;
        quadsDirty_ = true;
    }
    // The old entry is overwritten only now, after the comparisons above have read it.
    if (slot) *slot = e;
    else s.entries.push_back(e);
    ++s.laid;
}

// ---------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------

void UIPass::Raycast(Vector2 p, std::vector<RaycastResult>& out, const GraphicRaycaster* only) {
    LayoutIfStale();
    // Both loops run backwards through the drawing order, so the results come out topmost first.
    // The test decrements before the body runs, which keeps the unsigned counters from wrapping on
    // empty lists.
    for (std::size_t k = used_; k-- > 0;) {
        const Sorting& s = sorting_[static_cast<std::size_t>(order_[k])];
        for (std::size_t i = s.entries.size(); i-- > 0;) {
            const Entry& e = s.entries[i];
            if (!e.raycastable || (only && e.raycaster != only)) continue;
            if (e.clipped && !ContainsInclusive(e.clip, p)) continue;
            // The box is only a quick rejection; a rotated rectangle needs the local test below,
            // since its box has corners the shape does not cover.
            if (!ContainsInclusive(e.bounds, p)) continue;
            const float dx = p.x - e.tx, dy = p.y - e.ty;
            // Undoes the mapping: with scale 2 and tx = 960, a point at x = 1160 gives dx = 200
            // and local x = 100.
            const Vector2 local{e.ia * dx + e.ib * dy, e.ic * dx + e.id * dy};
            if (!e.localRect.Contains(local)) continue;
            if (e.reversed && e.raycaster->ignoreReversedGraphics()) continue;
            // Checked at the time of the query because the lists come from the last layout, and a
            // graphic may have been disabled since.
            if (!engine::IsAlive(e.graphic) || !e.graphic->isActiveAndEnabled()) continue;
            if (!e.graphic->Raycast(p, e.raycaster->eventCamera())) continue;
            RaycastResult r;
            r.gameObject = e.graphic->gameObject();
            r.module = e.raycaster;
            // Results are appended and never cleared here, so the index continues from whatever
            // the caller's list already holds.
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

// ---------------------------------------------------------------------------
// Retained quads and the mesh
// ---------------------------------------------------------------------------

void UIPass::CheckAtlas() {
    FontAtlas& atlas = FontAtlas::Shared();
    // Clearing drops every glyph; growing moves every glyph's v: all text must be built again.
    if (atlas.generation() == atlasGeneration_ && atlas.height() == atlasHeight_) return;
    atlasGeneration_ = atlas.generation();
    atlasHeight_ = atlas.height();
    // The epoch applies to every graphic, so images are built again along with text.
    ++epoch_;
    quadsDirty_ = true;
}

bool UIPass::NeedsBuild(const Graphic* g) const {
    // QuadsOutdated is asked only of graphics that requested watching in OnQuadsBuilt; the others
    // depend on the dirty flag and the epoch.
    return g->quadsDirty_ || g->builtEpoch_ != epoch_ || (g->watched_ && g->QuadsOutdated());
}

void UIPass::Build(Graphic* g, const Entry& e, float scaleFactor) {
    UIDrawContext ctx;
    ctx.toScreen = e.rect->uiCache().toScreen;
    ctx.scaleFactor = scaleFactor;
    ctx.alpha = e.alpha;
    ctx.clipped = e.clipped;
    ctx.clip = e.clip;
    ctx.clipSoftness = e.softness;
    g->quads_.Clear();
    g->PopulateQuads(ctx, g->quads_);
    // Keeps the context the quads were made for, which lets AddEntry see that a graphic at a new
    // place in the order can still use them.
    g->builtFor_ = Graphic::BuiltFor::Of(ctx.toScreen, e.rect->uiCache().rectVersion, scaleFactor, e.alpha, e.clipped,
                                         e.clip, e.softness);
    g->builtEpoch_ = epoch_;
    g->quadsDirty_ = false;
    // Each build gets a new stamp, so Assemble can tell from the number alone whether the quads in
    // the mesh are still the current ones.
    g->quadsStamp_ = ++stamps_;
    g->watched_ = g->OnQuadsBuilt();
}

bool UIPass::WatchedOutdated() const {
    for (const Graphic* g : watched_)
        if (g->QuadsOutdated()) return true;
    return false;
}

void UIPass::Quads(UIDrawList& out) {
    CheckAtlas();
    for (std::size_t k = 0; k < used_; ++k) {
        const Sorting& s = sorting_[static_cast<std::size_t>(order_[k])];
        for (const Entry& e : s.entries) {
            // A fully transparent graphic is skipped without being built, so its dirty flag stays
            // set until it becomes visible.
            if (e.alpha <= 0.0f || !engine::IsAlive(e.graphic)) continue;
            Graphic* g = e.graphic;
            if (NeedsBuild(g)) Build(g, e, s.scaleFactor);
            for (const UIQuad& q : g->quads_.quads()) out.AddQuad(q);
        }
    }
}

namespace {
// Texture and clip of every quad equal `key`'s, exactly.
bool SameDraw(const UIQuad& a, const UIQuad& b) {
    return a.texture == b.texture && a.clipped == b.clipped && a.clip == b.clip &&
           a.clipSoftness.x == b.clipSoftness.x && a.clipSoftness.y == b.clipSoftness.y;
}
// Comparing with the first quad is enough, as equality carries over. Zero or one quad counts as
// uniform.
bool Uniform(const std::vector<UIQuad>& q) {
    for (std::size_t i = 1; i < q.size(); ++i)
        if (!SameDraw(q[i], q[0])) return false;
    return true;
}
}  // namespace

const UIMesh& UIPass::Assemble() {
    CheckAtlas();
    // CheckAtlas has to run before this test, since it may set quadsDirty_. When nothing changed,
    // the kept mesh is returned without visiting the entries.
    if (meshValid_ && !drawChanged_ && !quadsDirty_ && !WatchedOutdated()) return mesh_;
    // Both flags drop before the loop, so a mark raised while graphics are being built survives to
    // the next call.
    drawChanged_ = quadsDirty_ = false;
    watched_.clear();
    std::size_t k = 0;         // next record of the last mesh to compare with
    bool rewriting = false;    // from here on the mesh is written again
    std::uint32_t quad = 0;    // quads placed so far
    for (std::size_t o = 0; o < used_; ++o) {
        const Sorting& s = sorting_[static_cast<std::size_t>(order_[o])];
        for (const Entry& e : s.entries) {
            if (e.alpha <= 0.0f || !engine::IsAlive(e.graphic)) continue;
            Graphic* g = e.graphic;
            if (NeedsBuild(g)) Build(g, e, s.scaleFactor);
            if (g->watched_) watched_.push_back(g);
            const std::vector<UIQuad>& quads = g->quads_.quads();
            const auto count = static_cast<std::uint32_t>(quads.size());
            if (!rewriting) {
                if (k < drawn_.size() && drawn_[k].graphic == g) {
                    Drawn& d = drawn_[k];
                    // The same stamp means the same quads as last time, already at this place in
                    // the mesh.
                    if (d.stamp == g->quadsStamp_) {
                        quad += count;
                        ++k;
                        continue;
                    }
                    // Same count and same draws: the batches stand, only the vertices change.
                    if (count == d.quadCount &&
                        (count == 0 || (d.uniform && Uniform(quads) && SameDraw(quads[0], d.key)))) {
                        // The record's key describes only the first quad, which is why both the
                        // old and the new quads had to be uniform. With an equal count, later
                        // graphics keep their offsets.
                        mesh_.Overwrite(d.firstQuad, quads.data(), count);
                        d.stamp = g->quadsStamp_;
                        quad += count;
                        ++k;
                        continue;
                    }
                }
                // From the first mismatch on, all is appended again. Say A, B and C had 4, 2 and 3
                // quads and B now has 5: A's 4 stay, the mesh is cut to 4, B goes in at 4 and C at
                // 9, for 12 in total.
                rewriting = true;
                drawn_.resize(k);
                mesh_.Truncate(quad);
            }
            Drawn d;
            d.graphic = g;
            d.stamp = g->quadsStamp_;
            d.firstQuad = quad;
            d.quadCount = count;
            d.uniform = Uniform(quads);
            // A graphic without quads is recorded too, so that the records keep matching the
            // sequence of graphics next time; its key stays at the default.
            if (count > 0) d.key = quads[0];
            drawn_.push_back(d);
            ++k;
            mesh_.Append(quads.data(), quads.size());
            quad += count;
        }
    }
    // Graphics drawn last time after the last one now are gone.
    drawn_.resize(k);
    // Matters when all the remaining graphics matched and only the tail disappeared; after a
    // rewrite the mesh already ends at this count.
    mesh_.Truncate(quad);
    meshValid_ = true;
    return mesh_;
}

}  // namespace engine
