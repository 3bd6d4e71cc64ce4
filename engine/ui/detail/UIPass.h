#pragma once
// The per-frame UI pass (internal to engine/ui).
//
// Layout walks every root canvas top-down: it drives the root rectangle from
// the screen and scaler, maps every rectangle to screen pixels (cached per
// RectTransform, redone only below a change), combines canvas groups and
// masks, and records each drawn graphic in its sorting canvas in drawing
// order. Raycasts and quads read those records. The records hold raw
// pointers, so any UI component going away marks the pass stale and the next
// reader lays out again first.

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Canvas;
class Graphic;
class GraphicRaycaster;
class RectTransform;
class Transform;
struct RaycastResult;

struct UIPass {
    struct Entry {
        Graphic* graphic = nullptr;
        RectTransform* rect = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        Rect bounds{};       // screen bounds of the rectangle
        Rect localRect{};
        // Screen -> local: local = inv * (p - t).
        float ia = 1, ib = 0, ic = 0, id = 1, tx = 0, ty = 0;
        bool invertible = true;
        bool reversed = false;
        bool raycastable = false;
        bool clipped = false;
        Rect clip{};
        Vector2 softness{};
        float alpha = 1.0f;
    };
    struct Sorting {
        Canvas* canvas = nullptr;  // the canvas whose order this is
        Canvas* root = nullptr;
        bool overlay = true;
        int sortingOrder = 0;
        int sequence = 0;
        float scaleFactor = 1.0f;
        std::vector<Entry> entries;
    };

    static UIPass& Get();

    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void MarkStale() { stale_ = true; }

    void Layout();
    void LayoutIfStale() {
        if (stale_) Layout();
    }
    // Hits front-most first; `onlyRaycaster` limits them to one raycaster's canvases.
    void Raycast(Vector2 p, std::vector<RaycastResult>& out, const GraphicRaycaster* onlyRaycaster = nullptr);
    void Quads(UIDrawList& out);

    // Number of layouts run (graphics and canvases compare it to tell stale draw indices).
    std::uint64_t passId() const { return passId_; }
    std::size_t sortingCount() const { return used_; }
    const Sorting& sortingAt(std::size_t drawIndex) const { return sorting_[static_cast<std::size_t>(order_[drawIndex])]; }

    void Reset();

private:
    struct State {
        float alpha = 1.0f;
        bool blocks = true;
        GraphicRaycaster* raycaster = nullptr;
        bool clipped = false;
        Rect clip{};
        Vector2 softness{};
        int sorting = 0;
        float scale = 1.0f;
    };
    void UpdateRoot(Canvas* c, Vector2 screen);
    int NewSorting(Canvas* c, Canvas* root, bool overlay, int sortingOrder, float scale);
    void Visit(Transform* t, RectTransform* rt, const Matrix4x4& m, bool dirty, State st, bool isRoot);
    void AddEntry(Graphic* g, RectTransform* rt, const Matrix4x4& m, const State& st);

    std::vector<Canvas*> canvases_;
    std::vector<Sorting> sorting_;
    std::size_t used_ = 0;
    std::vector<int> order_;
    std::vector<std::pair<Canvas*, int>> nested_;  // canvases drawn in another's order
    std::uint64_t passId_ = 0;
    bool stale_ = true;
};

}  // namespace engine
