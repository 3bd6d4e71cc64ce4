/*
 * Moves a content rectangle behind a view in answer to drags, wheel input and normalized
 * positions. Bounds measures the content in the view's local space, and CalculateOffset tells how
 * far it must be pushed to cover the view again. During a drag OnDrag places the content while
 * OnLateUpdate measures its speed; after the drag OnLateUpdate uses that speed for inertia and
 * pulls the content back from beyond an edge.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/ScrollRect.h"

#include <array>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::Bounds(Rect& content, Rect& view) const {
    const RectTransform* vr = ViewRect();
    const RectTransform* c = content_.get();
    view = vr ? vr->rect() : Rect{};
    if (!vr || !c) {
        content = view;
        return;
    }
    std::array<Vector3, 4> corners;
    c->GetLocalCorners(corners);
    // Goes from content space through world space to view space, so the content's own scale and
    // rotation count; the result is the upright box around the four corners.
    const Matrix4x4 m = vr->worldToLocalMatrix() * c->localToWorldMatrix();
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (const Vector3& p : corners) {
        const Vector3 q = m.MultiplyPoint3x4(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    const Vector2 pivot = c->pivot();
    // With a view 100 wide and content 60 wide, ex is 40: pivot 0 adds it all on the right, pivot
    // 0.5 adds 20 on each side. The sizes then match, which leaves no room to scroll.
    const float ex = view.width - (x1 - x0), ey = view.height - (y1 - y0);
    if (ex > 0.0f) {
        x0 -= ex * pivot.x;
        x1 += ex * (1.0f - pivot.x);
    }
    if (ey > 0.0f) {
        y0 -= ey * pivot.y;
        y1 += ey * (1.0f - pivot.y);
    }
    content = Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType_ == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    if (horizontal_) {
        // With a view from 0 to 100 and content that would span -150 to 50, maxOffset is 50, so
        // the content is pushed 50 to the right. Bounds makes the content at least as large as the
        // view, so only one edge can show a gap. The 0.001 tolerance ignores rounding noise.
        const float min = cb.xMin() + delta.x, max = cb.xMax() + delta.x;
        const float maxOffset = vb.xMax() - max, minOffset = vb.xMin() - min;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        const float min = cb.yMin() + delta.y, max = cb.yMax() + delta.y;
        const float maxOffset = vb.yMax() - max, minOffset = vb.yMin() - min;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Gives less and less for each further unit of pull and approaches viewSize as a limit. For a view
// of 100, being 100 past the edge gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    // An axis that is switched off keeps its present coordinate, whatever the caller worked out.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) c->anchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
    return Vector2{horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect cb, vb;
    Bounds(cb, vb);
    // Without room to scroll the division below would be by zero or a negative size, so the answer
    // is one of the two ends.
    if (cb.width <= vb.width || Mathf::Approximately(cb.width, vb.width)) return vb.xMin() > cb.xMin() ? 1.0f : 0.0f;
    // For a view from 0 to 100 and content from -50 to 250 this is 50 / 200 = 0.25.
    return (vb.xMin() - cb.xMin()) / (cb.width - vb.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect cb, vb;
    Bounds(cb, vb);
    if (cb.height <= vb.height || Mathf::Approximately(cb.height, vb.height)) return vb.yMin() > cb.yMin() ? 1.0f : 0.0f;
    return (vb.yMin() - cb.yMin()) / (cb.height - vb.height);
}

void ScrollRect::horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
void ScrollRect::verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || !std::isfinite(value)) return;
    Rect cb, vb;
    Bounds(cb, vb);
    const float contentSize = axis == 0 ? cb.width : cb.height;
    const float viewSize = axis == 0 ? vb.width : vb.height;
    const float viewMin = axis == 0 ? vb.xMin() : vb.yMin();
    const float contentMin = axis == 0 ? cb.xMin() : cb.yMin();
    const float hidden = contentSize - viewSize;
    // 0 lines up the minimum edges and 1 the maximum edges; other values aren't clamped. With the
    // view at 0 to 100 and content at -50 to 250, a value of 0.5 gives a target of -100, so the
    // content moves by -50.
    const float targetMin = viewMin - value * hidden;
    Vector3 lp = c->localPosition();
    const float next = lp[axis] + targetMin - contentMin;
    if (std::fabs(lp[axis] - next) > 0.01f) {
        lp[axis] = next;
        c->localPosition(lp);
        // Cleared so that leftover inertia doesn't carry the content away from the position asked
        // for.
        velocity_[axis] = 0.0f;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    // Stops coasting content at the press, before it is known whether a drag will follow.
    velocity_ = Vector2{};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    pointerStartLocal_ = Vector2{};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position(), e.pressEventCamera(),
                                                             pointerStartLocal_);
    // OnDrag works from the total movement since this point instead of adding up steps, so
    // clamping at an edge doesn't shift the content against the finger for good.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button() != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position(), e.pressEventCamera(), local))
        return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset measures the content where it is now, so it is given the move still to be
    // made.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    // The offset has put the content back at the edge; Elastic now returns part of the overshoot.
    // In a view of 100, an offset of -100 ends about 35.5 past the edge.
    if (movementType_ == MovementType::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = e.scrollDelta();
    delta.y *= -1.0f;  // scrolling down moves the content up
    if (vertical_ && !horizontal_) {
        // Content that scrolls along one axis follows the stronger wheel direction, so a sideways
        // wheel also moves a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here, and OnLateUpdate brings it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    notifiedOnce_ = false;
    // Keeps a move made while disabled from being taken for drag speed.
    if (content_) prevPosition_ = content_->anchoredPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2{};
}

// The first call after enabling only records the position, so listeners hear of changes after
// that, not of the starting value.
void ScrollRect::NotifyIfMoved() {
    const Vector2 now = normalizedPosition();
    if (notifiedOnce_ && now.x == lastNotified_.x && now.y == lastNotified_.y) return;
    const bool first = !notifiedOnce_;
    notifiedOnce_ = true;
    lastNotified_ = now;
    if (!first) onValueChanged.Invoke(now);
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2{});
    if (!dragging_ && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // Damps toward the edge starting from the current velocity, so a fling that
                // overshoots slows down and returns without a jump.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                   std::max(elasticity_, 1e-4f), Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // The power of dt makes the slowdown independent of frame rate: a rate of 0.25
                // leaves half the speed after 0.5 seconds in however many frames. Speeds below 1
                // become 0 so that the motion ends.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // One step of inertia can cross the edge, so the move is corrected before it is written.
        if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths uneven finger movement: at dt = 0.02 the velocity goes a fifth of the
        // way to the new value. Holding still before lifting lets it fade, so the content doesn't
        // fly off.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    prevPosition_ = c->anchoredPosition();
    NotifyIfMoved();
}

}  // namespace engine
