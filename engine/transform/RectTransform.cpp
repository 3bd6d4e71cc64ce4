/*
 * Keeps a UI rectangle and the transform's local position in step, in both directions. A change to
 * anchors, pivot, size or anchored position goes through Refresh, which derives the rectangle and
 * writes the local x and y. A local position written from elsewhere arrives in OnTransformChanged,
 * which derives the anchored position back from it. syncing_ and syncedLocal_ let that hook tell
 * the class's own writes from others, so the two directions don't feed each other.
 */
#include "engine/transform/RectTransform.h"

#include "engine/object/GameObject.h"

namespace engine {

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect_;
    return Rect{};
}

// A parent's rectangle is relative to its own pivot, so the result is in the parent's local space.
// The pivot picks the spot between the anchors: anchors at 0 and 1 of a 200 wide parent with pivot
// 0.25 give 50 from its left edge.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    const Vector2 minPos{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    const Vector2 maxPos{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {minPos.x + (maxPos.x - minPos.x) * pivot_.x, minPos.y + (maxPos.y - minPos.y) * pivot_.y};
}

void RectTransform::Refresh() {
    const Rect pr = parentRect();
    const Vector2 size{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
    // The pivot is the local origin, so the lower-left corner lies at minus pivot times size:
    // anchors 0 to 1 in a 200 wide parent with a size delta of -20 give width 180 and, at pivot
    // 0.5, x = -90.
    const Rect next{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const bool rectChanged = !SameRect(next, rect_);
    rect_ = next;

    const Vector2 ref = AnchorReference(pr);
    const Vector2 local{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y};
    const Vector3 lp = localPosition();
    if (lp.x != local.x || lp.y != local.y) {
        // Writing the local position calls back into OnTransformChanged; the flag stops it from
        // recomputing the anchored position that was just applied.
        syncing_ = true;
        syncedLocal_ = local;
        localPosition(Vector3(local.x, local.y, lp.z));
        syncing_ = false;
    } else {
        syncedLocal_ = local;
    }
    ui_.toScreenValid = false;
    // Children are laid out from this rectangle alone, so a mere move needs no new layout for them
    // and the recursion stops here.
    if (!rectChanged) return;
    ++ui_.rectVersion;
    // Children anchor to this rectangle: they move or resize with it.
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Refresh();
}

void RectTransform::OnTransformChanged() {
    ui_.toScreenValid = false;
    if (syncing_) return;
    // Someone wrote the local position directly: the anchored position follows it.
    const Vector3 lp = localPosition();
    // Rotation and scale changes arrive here too; with x and y as last written, the anchored
    // position has to stay as it is.
    if (lp.x == syncedLocal_.x && lp.y == syncedLocal_.y) return;
    const Vector2 ref = AnchorReference(parentRect());
    anchoredPosition_ = Vector2{lp.x - ref.x, lp.y - ref.y};
    syncedLocal_ = Vector2{lp.x, lp.y};
}

void RectTransform::OnParentChanged() { Refresh(); }

void RectTransform::anchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return;
    anchorMin_ = v;
    Refresh();
}
void RectTransform::anchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    anchorMax_ = v;
    Refresh();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}
void RectTransform::pivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    pivot_ = v;
    Refresh();
}
void RectTransform::sizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    Refresh();
}
void RectTransform::anchoredPosition(Vector2 v) {
    if (Same(v, anchoredPosition_)) return;
    anchoredPosition_ = v;
    Refresh();
}

Vector3 RectTransform::anchoredPosition3D() const {
    return Vector3(anchoredPosition_.x, anchoredPosition_.y, localPosition().z);
}
void RectTransform::anchoredPosition3D(const Vector3& v) {
    const Vector3 lp = localPosition();
    if (lp.z != v.z) {
        syncing_ = true;
        localPosition(Vector3(lp.x, lp.y, v.z));
        syncing_ = false;
    }
    anchoredPosition(Vector2{v.x, v.y});
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and position 0, going from -50 to -30 gives size delta 80 and position 10, so offsetMax
// stays 50.
void RectTransform::offsetMin(Vector2 v) {
    const Vector2 cur = offsetMin();
    const Vector2 d{v.x - cur.x, v.y - cur.y};
    sizeDelta_ = Vector2{sizeDelta_.x - d.x, sizeDelta_.y - d.y};
    anchoredPosition_ = Vector2{anchoredPosition_.x + d.x * (1.0f - pivot_.x),
                                anchoredPosition_.y + d.y * (1.0f - pivot_.y)};
    Refresh();
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}
// The mirror case: the size grows by the whole change and the pivot moves by its share, which
// holds offsetMin still.
void RectTransform::offsetMax(Vector2 v) {
    const Vector2 cur = offsetMax();
    const Vector2 d{v.x - cur.x, v.y - cur.y};
    sizeDelta_ = Vector2{sizeDelta_.x + d.x, sizeDelta_.y + d.y};
    anchoredPosition_ = Vector2{anchoredPosition_.x + d.x * pivot_.x, anchoredPosition_.y + d.y * pivot_.y};
    Refresh();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& c) const {
    const float x0 = rect_.xMin(), y0 = rect_.yMin(), x1 = rect_.xMax(), y1 = rect_.yMax();
    c[0] = Vector3(x0, y0, 0.0f);
    c[1] = Vector3(x0, y1, 0.0f);
    c[2] = Vector3(x1, y1, 0.0f);
    c[3] = Vector3(x1, y0, 0.0f);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& c) const {
    GetLocalCorners(c);
    const Matrix4x4 m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect pr = parentRect();
    const float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = sizeDelta_;
    // Takes off what the anchors already span: size 150 in a 200 wide parent with anchors 0 and 1
    // needs a size delta of -50.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float a = end ? 1.0f : 0.0f;
    anchorMin_[i] = a;
    anchorMax_[i] = a;
    sizeDelta_[i] = size;
    // The position is the pivot's, so the part of the size between pivot and edge is added to the
    // inset. Right edge, inset 10, size 80, pivot 0.5 gives -10 - 40 = -50.
    anchoredPosition_[i] = end ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Refresh();
}

}  // namespace engine
