/*
 * Gathers UI quads and meshes in drawing order from registered sources, and packs quads into
 * vertex arrays split into batches. Collect() empties the list and runs the sources in
 * registration order. Each quad takes the current clip as it is added, so a push or pop affects
 * only later quads. UIMesh then turns runs of quads with the same texture and clip into batches,
 * four vertices per quad.
 */
#include "engine/render/UIDrawList.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/loop/Statics.h"

namespace engine {
namespace {

struct SourceEntry {
    int id;
    std::shared_ptr<UIDrawList::Source> fn;  // shared: a running source may remove itself
};

struct Sources {
    std::vector<SourceEntry> entries;
    int nextId = 1;
};

Sources& S() {
    static Sources s;
    // The reset puts a fresh Sources in place, which drops the registered sources and restarts ids
    // at 1.
    KELVO_REGISTER_STATIC_RESET("UIDrawList.sources", [] { S() = Sources{}; });
    return s;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give zero size, not a negative one: spans 0..10 and 20..30 give
    // x0 = 20 and x1 = 10, and the maximum makes the result 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

UIQuad& UIDrawList::AddRect(const Rect& rect, const Color& color, const Texture* texture, const Rect& uv) {
    UIQuad q;
    // Vertices() pairs texture coordinates with corners by index, so this order and the one there
    // must match.
    q.corners[0] = {rect.xMin(), rect.yMin()};
    q.corners[1] = {rect.xMin(), rect.yMax()};
    q.corners[2] = {rect.xMax(), rect.yMax()};
    q.corners[3] = {rect.xMax(), rect.yMin()};
    q.color = color;
    q.texture = texture;
    q.uv = uv;
    return AddQuad(q);
}

UIQuad& UIDrawList::AddQuad(const UIQuad& quad) {
    quads_.push_back(quad);
    // The clip goes onto the stored copy, leaving the caller's quad unchanged. The returned
    // reference is to that stored quad.
    UIQuad& q = quads_.back();
    ApplyClip(q);
    return q;
}

void UIDrawList::ApplyClip(UIQuad& q) const {
    if (clips_.empty()) return;
    const ClipState& c = clips_.back();
    // Only the top entry is needed, as PushClip() has already narrowed it by those below. A quad
    // with a clip of its own is narrowed further; otherwise its clip field is ignored.
    q.clip = q.clipped ? Intersect(q.clip, c.clip) : c.clip;
    q.clipSoftness = Vector2::Max(q.clipSoftness, c.softness);
    q.clipped = true;
}

void UIDrawList::PushClip(const Rect& clip, Vector2 softness) {
    ClipState s{clip.Ordered(), softness};
    if (!clips_.empty()) {
        // An outer span of 0..100 and an inner one of 50..150 leave 50..100, so a nested clip can
        // never widen its parent.
        s.clip = Intersect(clips_.back().clip, s.clip);
        s.softness = Vector2::Max(s.softness, clips_.back().softness);
    }
    clips_.push_back(s);
}

void UIDrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void UIDrawList::Clear() {
    quads_.clear();
    clips_.clear();
    meshes_.clear();
}

void UIDrawList::AddMesh(const UIMesh& mesh) {
    // The quad count records where the mesh falls among the quads. Only the address is kept, so
    // the mesh must outlive its use through this list.
    if (acceptsMeshes_) meshes_.push_back(MeshAt{quads_.size(), &mesh});
}

void UIDrawList::Vertices(const UIQuad& q, ScreenVertex out[4]) {
    const float u0 = q.uv.xMin(), v0 = q.uv.yMin(), u1 = q.uv.xMax(), v1 = q.uv.yMax();
    out[0] = ScreenVertex{q.corners[0], {u0, v0}, q.color};
    out[1] = ScreenVertex{q.corners[1], {u0, v1}, q.color};
    out[2] = ScreenVertex{q.corners[2], {u1, v1}, q.color};
    out[3] = ScreenVertex{q.corners[3], {u1, v0}, q.color};
}

// ---------------------------------------------------------------------------
// UIMesh
// ---------------------------------------------------------------------------

namespace {
// Clip values are compared only for clipped quads, so leftover values in an unclipped quad do not
// split a batch.
bool Joins(const UIMesh::Batch& b, const UIQuad& q) {
    return q.texture == b.texture && q.clipped == b.clip.enabled &&
           (!q.clipped || (q.clip == b.clip.rect && q.clipSoftness == b.clip.softness));
}
}  // namespace

void UIMesh::Truncate(std::size_t quads) {
    // With batches of 3 and 4 quads, cutting to 5 shortens the second to min(4, 5 - 3) = 2, and
    // cutting to 3 removes it.
    if (quads >= quadCount()) return;
    vertices.resize(quads * 4);
    while (!batches.empty() && batches.back().firstQuad >= quads) batches.pop_back();
    if (!batches.empty()) {
        Batch& last = batches.back();
        last.quadCount = std::min<std::uint32_t>(last.quadCount, static_cast<std::uint32_t>(quads) - last.firstQuad);
    }
}

void UIMesh::Append(const UIQuad* quads, std::size_t count) {
    const std::size_t at = vertices.size();
    vertices.resize(at + count * 4);
    ScreenVertex* v = vertices.data() + at;
    auto first = static_cast<std::uint32_t>(at / 4);
    for (std::size_t i = 0; i < count; ++i, v += 4) {
        const UIQuad& q = quads[i];
        UIDrawList::Vertices(q, v);
        // Only the last batch is tried, which keeps the drawing order: textures A, B, A make three
        // batches.
        if (batches.empty() || !Joins(batches.back(), q)) {
            Batch b;
            b.texture = q.texture;
            b.clip.enabled = q.clipped;
            b.clip.rect = q.clip;
            b.clip.softness = q.clipSoftness;
            b.firstQuad = first + static_cast<std::uint32_t>(i);
            batches.push_back(b);
        }
        ++batches.back().quadCount;
    }
}

// Rewrites vertices but not batches, so the new quads must keep the texture and clip of those they
// replace, and the range must already exist.
void UIMesh::Overwrite(std::size_t firstQuad, const UIQuad* quads, std::size_t count) {
    ScreenVertex* v = vertices.data() + firstQuad * 4;
    for (std::size_t i = 0; i < count; ++i, v += 4) UIDrawList::Vertices(quads[i], v);
}

int UIDrawList::AddSource(Source source) {
    Sources& s = S();
    const int id = s.nextId++;
    s.entries.push_back(SourceEntry{id, std::make_shared<Source>(std::move(source))});
    return id;
}

void UIDrawList::RemoveSource(int id) {
    auto& e = S().entries;
    // The remaining sources keep their order, and an unknown id changes nothing.
    e.erase(std::remove_if(e.begin(), e.end(), [id](const SourceEntry& x) { return x.id == id; }), e.end());
}

void UIDrawList::Collect(UIDrawList& list) {
    list.Clear();
    auto& e = S().entries;
    // By index, re-reading the size: a source may register or remove another.
    for (std::size_t i = 0; i < e.size(); ++i) {
        // Holding a copy keeps the function alive even if the entries are moved or erased while it
        // runs.
        std::shared_ptr<Source> fn = e[i].fn;
        if (fn && *fn) (*fn)(list);
        list.clips_.clear();  // an unbalanced push must not leak into the next source
    }
}

}  // namespace engine
