#pragma once
// A Transform with a rectangle, for UI objects.
//
// The rectangle hangs from two anchors placed in the parent's rectangle (as
// fractions of it), has a pivot (its own origin, as a fraction of itself), a
// size delta (its size beyond the anchors' span) and an anchored position (the
// pivot's offset from the anchors' reference point). The local position's x and
// y follow from these; z stays free. Every change is applied at once and
// re-lays the children, so rect and corners read right straight after a write.
//
// A RectTransform whose parent has no rectangle anchors to a zero-size
// rectangle at the parent's origin. Create UI objects with UI::CreateObject
// (engine/ui/UI.h), which gives them a RectTransform from the start.

#include <array>
#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/transform/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class RectMask2D;

class RectTransform final : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(const Vector3& v);
    // The lower-left corner relative to the lower-left anchor, and the upper-right
    // corner relative to the upper-right anchor.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);
    // Sets both anchors at once (one re-layout instead of two).
    void SetAnchors(Vector2 min, Vector2 max);

    // In local space: x, y is the lower-left corner relative to the pivot.
    Rect rect() const { return rect_; }

    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle (zero when the parent has none).
    Rect parentRect() const;

    // ---- maintained by the UI module (engine/ui); not for other callers ----
    struct UICache {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Graphic* graphic = nullptr;
        CanvasScaler* scaler = nullptr;
        Matrix4x4 toScreen = Matrix4x4::identity();  // local -> screen pixels, from the last UI pass
        bool toScreenValid = false;
        // Derived from toScreen and the rectangle with it: screen bounds and the screen -> local map.
        bool screenValid = false;
        bool invertible = true;
        bool reversed = false;
        Rect screenBounds{};
        float inverse[4] = {1, 0, 0, 1};
        std::uint32_t rectVersion = 0;                // bumps whenever the rectangle changes
    };
    UICache& uiCache() { return ui_; }
    const UICache& uiCache() const { return ui_; }

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    // Recomputes the rectangle and the local position from the rectangle values;
    // re-lays the children when the rectangle changed.
    void Refresh();
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 syncedLocal_{0.0f, 0.0f};  // the local x, y this class last wrote
    bool syncing_ = false;
    UICache ui_;
};

}  // namespace engine
