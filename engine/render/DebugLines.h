#pragma once
// Debug lines (Debug::DrawLine, lasting a duration) and gizmo lines
// (Gizmos::DrawLine, one frame). They are kept for inspection and drawn by
// every camera only while DebugLines::visible is on (off by default: they are
// a developer aid, not part of the picture).

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Debug {
    // duration in game seconds; 0 lasts one frame.
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white(),
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(const Vector3& start, const Vector3& dir, const Color& color = Color::white(),
                        float duration = 0.0f, bool depthTest = true) {
        DrawLine(start, start + dir, color, duration, depthTest);
    }
};

struct Gizmos {
    static Color color();
    static void color(const Color& c);
    static void DrawLine(const Vector3& from, const Vector3& to);
};

struct DebugLines {
    enum class Kind { Debug, Gizmo };
    struct Line {
        Vector3 start, end;
        Color color;
        Kind kind;
        bool depthTest;
        double expires;          // game time; a one-frame line expires with its frame
        long long frame;         // frame it was added in
        bool oneFrame;
    };
    // Lines still alive (those of the current frame included).
    static const std::vector<Line>& lines();
    static bool visible();
    static void visible(bool v);
    // Drops lines whose time is over; the renderer calls it before each frame is drawn.
    static void Prune();
    static void ResetForTests();
};

}  // namespace engine
