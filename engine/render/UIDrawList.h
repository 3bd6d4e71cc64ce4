#pragma once
// The frame's UI geometry, handed from the UI toolkit to the renderer.
//
// The UI module registers a source (AddSource); once per frame, after every
// camera has drawn, the renderer clears the list, calls each source in
// registration order and draws the quads in list order (painter's order: a
// later quad covers an earlier one). There is no depth test and no sorting:
// canvas order and sibling order are the source's business.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and
// y up: the space of touch positions and of Camera::WorldToScreenPoint.
//
// Text is drawn as ordinary quads whose texture is the font atlas: an Alpha8
// texture samples as white with the coverage in alpha, so a glyph quad's
// colour is the text colour.
//
// A source that keeps its geometry from frame to frame (the UI) hands the
// renderer's list a UIMesh instead of quads: vertices already written, drawn
// as they stand, so an unchanged frame copies nothing. Only lists that say
// acceptsMeshes() take one (the renderer's); every other list gets quads.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Texture;

struct UIQuad {
    // Bottom-left, top-left, top-right, bottom-right (any convex quad works;
    // rotated and skewed rect transforms fill them as they are).
    Vector2 corners[4];
    // Multiplies the texture colour; canvas-group alpha is already folded in.
    Color color = Color::white();
    // Null draws a plain colour. The texture must stay alive until the frame is drawn.
    const Texture* texture = nullptr;
    // Texture coordinates of corners[0] (xMin, yMin) to corners[2] (xMax, yMax), 0..1, y up.
    Rect uv = {0.0f, 0.0f, 1.0f, 1.0f};
    // Pixels outside clip are not drawn (rectangular masks). Only used when clipped.
    Rect clip;
    // Width in pixels of the fade to zero alpha inside each clip edge (soft masks): x for
    // the left and right edges, y for the bottom and top. 0 is a hard edge.
    Vector2 clipSoftness;
    bool clipped = false;
};

// Quads kept as screen vertices (four per quad, in UIQuad corner order) with
// the runs of consecutive quads that share a texture and clip, which is how
// the renderer batches them.
struct UIMesh {
    struct Batch {
        const Texture* texture = nullptr;
        ScreenClip clip;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
    };
    std::vector<ScreenVertex> vertices;
    std::vector<Batch> batches;

    std::size_t quadCount() const { return vertices.size() / 4; }
    void Clear() {
        vertices.clear();
        batches.clear();
    }
    // Keeps the first `quads` quads (and their batches, cut where they end).
    void Truncate(std::size_t quads);
    // Appends quads, extending the last batch while texture and clip match.
    void Append(const UIQuad* quads, std::size_t count);
    // Rewrites `count` quads from `firstQuad` in place; their textures and clips
    // must be those of the quads they replace (the batches stay as they are).
    void Overwrite(std::size_t firstQuad, const UIQuad* quads, std::size_t count);
};

class UIDrawList {
public:
    using Source = std::function<void(UIDrawList&)>;

    // An axis-aligned quad.
    UIQuad& AddRect(const Rect& rect, const Color& color, const Texture* texture = nullptr,
                    const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    UIQuad& AddQuad(const UIQuad& quad);
    // Every quad added from now on is clipped to `clip` (screen pixels) until PopClip.
    // A nested clip is intersected with the one around it.
    void PushClip(const Rect& clip, Vector2 softness = Vector2::zero());
    void PopClip();

    void Clear();
    const std::vector<UIQuad>& quads() const { return quads_; }
    std::size_t size() const { return quads_.size(); }
    bool empty() const { return quads_.empty(); }

    // Whether sources may hand this list a mesh (off unless the owner turns it on).
    bool acceptsMeshes() const { return acceptsMeshes_; }
    void acceptsMeshes(bool v) { acceptsMeshes_ = v; }
    // Draws `mesh` after the quads added so far. The mesh must stay as it is
    // until the frame is drawn. Ignored by a list that does not accept meshes.
    void AddMesh(const UIMesh& mesh);
    struct MeshAt {
        std::size_t beforeQuad;  // quads()[0, beforeQuad) are drawn before it
        const UIMesh* mesh;
    };
    const std::vector<MeshAt>& meshes() const { return meshes_; }

    // The renderer's form of a quad, and whether two quads can share a draw.
    static void Vertices(const UIQuad& q, ScreenVertex out[4]);
    static bool SameBatch(const UIQuad& a, const UIQuad& b) {
        return a.texture == b.texture && a.clipped == b.clipped &&
               (!a.clipped || (a.clip == b.clip && a.clipSoftness == b.clipSoftness));
    }

    // Registers a source of UI geometry; returns an id for RemoveSource.
    static int AddSource(Source source);
    static void RemoveSource(int id);
    // Clears `list` and runs every source into it (the renderer calls this each frame).
    static void Collect(UIDrawList& list);

private:
    struct ClipState {
        Rect clip;
        Vector2 softness;
    };
    void ApplyClip(UIQuad& q) const;
    std::vector<UIQuad> quads_;
    std::vector<ClipState> clips_;
    std::vector<MeshAt> meshes_;
    bool acceptsMeshes_ = false;
};

}  // namespace engine
