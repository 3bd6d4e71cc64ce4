/*
 * Stores debug and gizmo lines in one shared list until they expire. Both DrawLine calls go
 * through Add, which prunes the list when the clock has moved and then appends; lines() exposes
 * the list itself, so adding or pruning can invalidate iterators into it.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"

namespace engine {
namespace {

struct State {
    std::vector<DebugLines::Line> lines;
    Color gizmoColor = Color::white();
    bool visible = false;
    // When lines were last pruned: nothing can expire again before the clock moves.
    long long prunedFrame = -1;
    double prunedTime = -1.0;
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("DebugLines", [] { DebugLines::ResetForTests(); });
    return s;
}

// One-frame lines go by frame number, so they survive their whole frame even if game time stands
// still. Timed lines last through the moment they expire: one added at 2.0 for 0.5 is still kept
// at 2.5.
bool Expired(const DebugLines::Line& l, long long frame, double now) {
    return l.oneFrame ? l.frame < frame : l.expires < now;
}

void Add(const Vector3& a, const Vector3& b, const Color& c, DebugLines::Kind kind, float duration, bool depthTest) {
    // Pruning here too keeps the list bounded when no renderer runs (headless
    // tools); once per clock reading, so a frame of many lines stays linear.
    State& s = S();
    if (s.prunedFrame != static_cast<long long>(Time::frameCount()) || s.prunedTime != Time::timeAsDouble())
        DebugLines::Prune();
    // Zero, negative, NaN and infinite durations all become one-frame lines, so no line can stay
    // in the list for ever.
    const bool oneFrame = !(duration > 0.0f) || !std::isfinite(duration);
    S().lines.push_back(DebugLines::Line{a, b, c, kind, depthTest, Time::timeAsDouble() + (oneFrame ? 0.0 : duration),
                                         static_cast<long long>(Time::frameCount()), oneFrame});
}

}  // namespace

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration, bool depthTest) {
    Add(start, end, color, DebugLines::Kind::Debug, duration, depthTest);
}

Color Gizmos::color() { return S().gizmoColor; }
void Gizmos::color(const Color& c) { S().gizmoColor = c; }
void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    Add(from, to, S().gizmoColor, DebugLines::Kind::Gizmo, 0.0f, true);
}

const std::vector<DebugLines::Line>& DebugLines::lines() { return S().lines; }
bool DebugLines::visible() { return S().visible; }
void DebugLines::visible(bool v) { S().visible = v; }

void DebugLines::Prune() {
    State& s = S();
    auto& v = s.lines;
    const auto frame = static_cast<long long>(Time::frameCount());
    const double now = Time::timeAsDouble();
    // Recording the reading here lets a Prune from any caller spare Add a second pass at the same
    // frame and time.
    s.prunedFrame = frame;
    s.prunedTime = now;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Line& l) { return Expired(l, frame, now); }), v.end());
}

// A fresh State also restores the -1 marks, so the next Add prunes again.
void DebugLines::ResetForTests() { S() = State{}; }

}  // namespace engine
