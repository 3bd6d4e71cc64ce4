#pragma once
// A scroll view: dragging moves a content rectangle inside a viewport, along
// the enabled axes.
//
// Clamped movement keeps the content covering the viewport; Elastic lets it
// go past the edges while dragged and springs back afterwards; Unrestricted
// does neither. With inertia the content keeps moving after a drag and slows
// down by decelerationRate per second. normalizedPosition is (0, 0) at the
// bottom-left and (1, 1) at the top-right of the scrollable range, and reads
// 0 on an axis where the content is no larger than the viewport.
// onValueChanged runs whenever the normalised position changes.

#include "engine/event/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class ScrollRect : public Script,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void content(RectTransform* rt) { content_ = rt; }
    // Null means this object's own rectangle.
    RectTransform* viewport() const { return viewport_.get(); }
    void viewport(RectTransform* rt) { viewport_ = rt; }
    bool horizontal() const { return horizontal_; }
    void horizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void vertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void movementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void elasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void inertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void decelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void scrollSensitivity(float v) { scrollSensitivity_ = v; }
    Vector2 velocity() const { return velocity_; }
    void velocity(Vector2 v) { velocity_ = v; }

    Vector2 normalizedPosition() const;
    void normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void horizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void verticalNormalizedPosition(float v);

    void StopMovement() { velocity_ = Vector2{}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // The content's and the viewport's extents in the viewport's local space.
    void Bounds(Rect& content, Rect& view) const;
    // How far the content would have to move to be back within range.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void NotifyIfMoved();
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    Vector2 lastNotified_{-1.0f, -1.0f};
    bool notifiedOnce_ = false;
};

}  // namespace engine
