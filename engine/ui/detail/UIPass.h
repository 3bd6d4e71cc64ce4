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
//
// What is retained, and what keeps it true:
//   - the layout: LayoutIfChanged lays out again only when Unchanged() cannot
//     prove the last layout still holds (a UI setter marked the pass stale, the
//     world's structure version moved, the screen changed, a root canvas's
//     placement or scale moved, or a rectangle met by the last walk was
//     touched or gained or lost children);
//   - each graphic's quads: built in the draw context of its entry and kept
//     until that context changes (compared when the entry is laid out), a
//     setter marks them dirty, the atlas is cleared or grows, or a watched
//     input (a tint fade, a sprite) reports them outdated;
//   - the mesh: the quads of the whole frame as vertices, in drawing order.
//     Assemble rewrites only what differs from the last one: a graphic whose
//     quads changed in count or batch is written again with everything after
//     it, otherwise in place. When nothing changed it does nothing.

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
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
        std::size_t laid = 0;  // entries written by the layout under way
    };

    static UIPass& Get();

    void Register(Canvas* c);
    void Unregister(Canvas* c);
    // Something the layout reads changed (a UI setter, a component enabled or gone).
    void MarkStale() { stale_ = true; }
    // A graphic's quads must be built again: the mesh is assembled again too.
    void MarkQuadsDirty() { quadsDirty_ = true; }

    void Layout();
    void LayoutIfStale() {
        if (stale_) Layout();
    }
    // True when a layout now would give what the last one gave.
    bool Unchanged();
    void LayoutIfChanged() {
        if (!Unchanged()) Layout();
    }
    // Hits front-most first; `onlyRaycaster` limits them to one raycaster's canvases.
    void Raycast(Vector2 p, std::vector<RaycastResult>& out, const GraphicRaycaster* onlyRaycaster = nullptr);
    // Appends the quads of the last layout, built where they are not kept.
    void Quads(UIDrawList& out);
    // Brings the mesh up to the last layout; it stays valid until the next call.
    const UIMesh& Assemble();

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
    // A transform the last layout walked, with what it read of it.
    struct Node {
        Transform* transform = nullptr;
        std::uint32_t children = 0;
        int plain = -1;  // index into plainPoses_ for a transform without a rectangle
    };
    struct PlainPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // A graphic's place in the mesh.
    struct Drawn {
        const Graphic* graphic = nullptr;
        std::uint64_t stamp = 0;  // the build of its quads that was written
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        bool uniform = true;  // all its quads share texture and clip (those of `key`)
        UIQuad key;
    };

    void UpdateRoot(Canvas* c, Vector2 screen);
    bool DrawnRoot(const Canvas* c) const;
    int NewSorting(Canvas* c, Canvas* root, bool overlay, int sortingOrder, float scale);
    void Visit(Transform* t, RectTransform* rt, const Matrix4x4& m, bool dirty, State st, bool isRoot);
    void AddEntry(Graphic* g, RectTransform* rt, const Matrix4x4& m, const State& st);
    // Quads are built again on a new epoch: the atlas moved its glyphs.
    void CheckAtlas();
    bool NeedsBuild(const Graphic* g) const;
    void Build(Graphic* g, const Entry& e, float scaleFactor);
    bool WatchedOutdated() const;

    std::vector<Canvas*> canvases_;
    std::vector<Sorting> sorting_;
    std::size_t used_ = 0;
    std::vector<int> order_;
    std::vector<int> lastOrder_;
    std::vector<std::pair<Canvas*, int>> nested_;  // canvases drawn in another's order
    std::uint64_t passId_ = 0;
    bool stale_ = true;

    // What the last layout read, for Unchanged().
    bool laidOut_ = false;
    std::uint64_t structure_ = 0;
    Vector2 screen_{};
    struct Root {
        Canvas* canvas = nullptr;
        float scaleFactor = 1.0f;
        bool placedByCamera = false;
    };
    std::vector<char> drawnRoots_;  // per canvases_ entry: laid out as a root
    std::vector<Root> roots_;
    std::vector<Node> nodes_;
    std::vector<PlainPose> plainPoses_;

    // Retained quads and the mesh.
    bool drawChanged_ = true;  // the drawn graphics or their order may differ from the mesh
    bool quadsDirty_ = true;   // some graphic's quads are dirty
    bool meshValid_ = false;
    std::uint64_t epoch_ = 1;
    std::uint64_t stamps_ = 0;
    std::uint32_t atlasGeneration_ = 0;
    int atlasHeight_ = 0;
    UIMesh mesh_;
    std::vector<Drawn> drawn_;
    std::vector<Graphic*> watched_;
};

}  // namespace engine
