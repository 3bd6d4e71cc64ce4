// DebugDraw: the wire shapes as the lines they leave in the engine's debug and
// gizmo lists, and the immediate shapes as the draws the null device receives
// inside a camera's post-render.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/debug/DebugDraw.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::DebugDraw;
using engine::Color;
using engine::DebugLines;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// What one draw callback added. The counts are differences between a reading before the callback
// and one after it, so earlier drawing doesn't leak in. lastColour is no difference but the
// device's latest colour, so it means something only when immediateDraws is above 0.
struct Drawn {
    std::size_t lines = 0;
    int immediateDraws = 0;
    std::size_t lineVertices = 0;
    std::size_t triangleVertices = 0;
    Color lastColour;
};

// Puts a null device and one camera in place, then offers two probes. InFrame runs a shape inside
// the camera's post-render, where immediate draws reach the device, and LinesOf reads back the
// lines a shape appends to DebugLines without needing a frame.
class DebugDrawTest : public testing_support::EngineFixture {
protected:
    // Not owned: SetUp hands the device to RenderSystem::Install, and this pointer stays usable
    // only while the installed device lives.
    engine::NullRenderDevice* device = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(640, 480);
        auto d = std::make_unique<engine::NullRenderDevice>();
        // Taken before the move below, which leaves d empty.
        device = d.get();
        engine::RenderSystem::Install(std::move(d));
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->transform()->position(Vector3{0, 0, -10});
        // InFrame depends on this camera, because its callback hangs on Camera::onPostRender.
        cam->AddComponent<engine::Camera>();
        Step();
    }

    // Runs draw inside the next frame's post-render and tells what it added.
    Drawn InFrame(const std::function<void()>& draw) {
        // Stays all zero unless the post-render callback runs during the Step below. The callback
        // assigns its results instead of adding them up, so with a second camera this would hold
        // the figures of the last one to render.
        Drawn out;
        const auto handle = engine::Camera::onPostRender().Add([&](engine::Camera*) {
            // A size difference measures what was drawn only as long as draw() itself doesn't
            // shorten the list.
            const std::size_t lines = DebugLines::lines().size();
            // Has to be a copy: a reference to the live counters would move along with draw() and
            // make each difference 0. The later reading can be a reference, since it is used up
            // before anything else draws.
            const auto before = device->counts();
            draw();
            const auto& after = device->counts();
            out.lines = DebugLines::lines().size() - lines;
            out.immediateDraws = after.immediate - before.immediate;
            out.lineVertices = after.immediateLineVertices - before.immediateLineVertices;
            out.triangleVertices = after.immediateTriangleVertices - before.immediateTriangleVertices;
            out.lastColour = after.lastImmediateColor;
        });
        Step();
        // The handler captures this function's locals and the draw parameter by reference, so it
        // must be gone before the return; a later frame would otherwise call it with dangling
        // references.
        engine::Camera::onPostRender().Remove(handle);
        return out;
    }

    // The lines one shape call adds, drawn outside a frame.
    static std::vector<DebugLines::Line> LinesOf(const std::function<void()>& draw) {
        // An index and not an iterator, because the list may reallocate as draw() appends to it.
        const std::size_t first = DebugLines::lines().size();
        draw();
        const auto& all = DebugLines::lines();
        // Copies the tail out, so a result stays valid when later shapes grow the list or a frame
        // prunes it.
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

    static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
        // The tolerance applies to each axis by itself, not to the distance between the points.
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

// ---- line shapes ----

TEST_F(DebugDrawTest, RoundShapesHaveCeilOfCircumferenceOverArcLengthSegmentsAndAtLeastFour) {
    // For radius 1 the circumference is 6.283. Arc 0.1 gives ceil(62.83) = 63 segments; arc 10
    // gives ceil(0.63) = 1, which is raised to the minimum of 4. The cylinder has three lines per
    // segment, 3 x 63 = 189. Radius 1e30 asks for about 6e31 segments, more than an integer count
    // can hold, so the limit has to take hold before that number is used as one.
    const Vector3 c{1, 2, 3};
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::size_t lines;
    } cases[] = {
        {"circle, arc 0.1", [&] { DebugDraw::DrawCircle(c, 1.0f, 0.1f, Color::red()); }, 63},
        {"circle, arc 10", [&] { DebugDraw::DrawCircle(c, 1.0f, 10.0f, Color::red()); }, 4},
        {"circle XZ, arc 0.1", [&] { DebugDraw::DrawCircleXZ(c, 1.0f, 0.1f, Color::red()); }, 63},
        {"cylinder: bottom, top and upright per segment", [&] { DebugDraw::DrawCylinder(c, 1.0f, 2.0f, 0.1f, Color::red()); }, 189},
        {"a huge circle is capped", [&] { DebugDraw::DrawCircle(c, 1e30f, 0.1f, Color::red()); },
         static_cast<std::size_t>(DebugDraw::MAX_ROUND_SEGMENTS)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(LinesOf(k.draw).size(), k.lines);
    }
}

TEST_F(DebugDrawTest, CirclesStartOnTheirAxisAndCloseOnTheirStart) {
    const Vector3 c{1, 2, 3};
    const auto xy = LinesOf([&] { DebugDraw::DrawCircle(c, 2.0f, 0.1f, Color::green()); });
    // front() and back() on an empty vector are undefined, so the test must stop here if nothing
    // was drawn.
    ASSERT_FALSE(xy.empty());
    // The XY circle begins on +x: centre (1,2,3) plus radius 2 along x is (3,2,3). The last
    // segment has to end there too, or the ring would show a gap.
    ExpectNear(xy.front().start, Vector3{3, 2, 3});
    ExpectNear(xy.back().end, Vector3{3, 2, 3});
    EXPECT_EQ(xy.front().color, Color::green());
    for (const auto& l : xy) EXPECT_NEAR(l.start.z, 3.0f, 1e-6f);

    const auto xz = LinesOf([&] { DebugDraw::DrawCircleXZ(c, 2.0f, 0.1f, Color::green()); });
    ASSERT_FALSE(xz.empty());
    // The XZ circle begins on +z instead, at 3 + 2 = 5, and keeps the centre's y all the way
    // round.
    ExpectNear(xz.front().start, Vector3{1, 2, 5});
    for (const auto& l : xz) EXPECT_NEAR(l.start.y, 2.0f, 1e-6f);

    // The point function maps every point after the geometry.
    const auto moved = LinesOf([&] {
        DebugDraw::DrawCircle(c, 2.0f, 10.0f, Color::green(), [](const Vector3& p) { return p + Vector3{0, 0, 10}; });
    });
    // ceil(12.57 / 10) is 2 segments, raised to the minimum of 4. The first point (3,2,3) is then
    // moved by 10 along z to (3,2,13).
    ASSERT_EQ(moved.size(), 4u);
    ExpectNear(moved.front().start, Vector3{3, 2, 13});
}

TEST_F(DebugDrawTest, AnOverrideSendsTheNextShapeToGizmoLinesAndOnlyThatOne) {
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    const auto circle = LinesOf([] { DebugDraw::DrawCircle(Vector3{}, 1.0f, 0.1f, Color::red()); });
    ASSERT_EQ(circle.size(), 63u);
    // The override belongs to the whole shape, not to its first line, so all 63 segments must be
    // gizmo lines in the requested colour.
    for (const auto& l : circle) {
        EXPECT_EQ(l.kind, DebugLines::Kind::Gizmo);
        EXPECT_EQ(l.color, Color::red());
    }
    // Nothing resets the override by hand here: finishing the circle used it up, and this line
    // falls back to the debug list.
    const auto next = LinesOf([] { DebugDraw::DrawLine(Vector3{}, Vector3{1, 0, 0}, Color::blue()); });
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].kind, DebugLines::Kind::Debug);
    EXPECT_EQ(next[0].color, Color::blue());
}

TEST_F(DebugDrawTest, ASecondOverrideIsRefusedWithOneWarningAndTheFirstCoversNestedLines) {
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Debug);
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "Override draw-line function already set"));
    // The refused call leaves the first choice standing, which the axes below show by still coming
    // out as gizmo lines.
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 1);

    // The three axes are nested lines: all gizmo, red right, green up, blue forward = right x up.
    const auto axes = LinesOf([] {
        DebugDraw::DrawTransform(Vector3{1, 0, 0}, engine::Quaternion::Euler(0, 0, 90), Vector3{1, 2, 3});
    });
    ASSERT_EQ(axes.size(), 3u);
    for (const auto& l : axes) EXPECT_EQ(l.kind, DebugLines::Kind::Gizmo);
    // The 90 degree turn about z takes +x to +y and +y to -x, and each axis is scaled by its own
    // component. From (1,0,0): right x 1 ends at (1,1,0), up x 2 at (-1,0,0), forward x 3 at
    // (1,0,3).
    ExpectNear(axes[0].end, Vector3{1, 1, 0});
    ExpectNear(axes[1].end, Vector3{-1, 0, 0});
    ExpectNear(axes[2].end, Vector3{1, 0, 3});
    EXPECT_EQ(axes[0].color, Color::red());
    EXPECT_EQ(axes[1].color, Color::green());
    EXPECT_EQ(axes[2].color, Color::blue());

    // Null always clears a pending override.
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Null);
    EXPECT_EQ(LinesOf([] { DebugDraw::DrawLine(Vector3{}, Vector3::one(), Color::white()); })[0].kind,
              DebugLines::Kind::Debug);
}

TEST_F(DebugDrawTest, PlaneGridsRunFromTheTruncatedHalfSizeOnBothAxes) {
    const Vector3 up{0, 1, 0};
    // size 10, res 1: 11 lines each way from -5 to 5; size 3: -1 to 2, 4 each way.
    const auto ten = LinesOf([&] { DebugDraw::DrawPlane(Vector3{}, up, 10.0f, Color::white()); });
    // Both directions share one count: 10 / 1 + 1 = 11 lines, twice.
    EXPECT_EQ(ten.size(), 22u);
    const auto three = LinesOf([&] { DebugDraw::DrawPlane(Vector3{}, up, 3.0f, Color::white()); });
    // Half of 3 is 1.5, truncated to 1, so the lines sit at -1, 0, 1 and 2. With an odd size the
    // grid is therefore not centred on its position.
    ASSERT_EQ(three.size(), 8u);
    // u = normalised(up x (0,0,1)) = +x, v = u x up = +z.
    ExpectNear(three[0].start, Vector3{-1, 0, -1});
    ExpectNear(three[0].end, Vector3{-1, 0, 2});
    // The first four lines step along u and run along v, so index 3 lies at x = -1 + 3 = 2.
    ExpectNear(three[3].start, Vector3{2, 0, -1});
    // A fine grid keeps its last line: t counted as an integer, not summed.
    EXPECT_EQ(LinesOf([&] { DebugDraw::DrawPlane(Vector3{}, up, 1.0f, Color::white(), nullptr, 0.1f); }).size(), 22u);
    // A huge grid is capped.
    EXPECT_EQ(LinesOf([&] { DebugDraw::DrawPlane(Vector3{}, up, 1e9f, Color::white()); }).size(),
              2u * DebugDraw::MAX_GRID_LINES);

    // The distance variant projects pos onto x.n = d; the 4D one uses d = -w.
    const auto shifted = LinesOf([&] { DebugDraw::DrawPlane(Vector3{0, 7, 0}, up, 2.0f, 3.0f, Color::white()); });
    ASSERT_FALSE(shifted.empty());
    // The distance comes before the size in this overload: the point at y = 7 moves along the
    // normal to y = 2, and 3 is the size.
    EXPECT_FLOAT_EQ(shifted[0].start.y, 2.0f);
    const auto four = LinesOf([&] { DebugDraw::DrawPlane4(Vector3{0, 7, 0}, engine::Vector4{0, 1, 0, 2}, 3.0f, Color::white()); });
    ASSERT_FALSE(four.empty());
    // The plane (0,1,0,2) means y + 2 = 0, hence y = -2.
    EXPECT_FLOAT_EQ(four[0].start.y, -2.0f);

    // Degenerate planes draw nothing, quietly: no normal, or a hint along it.
    const Vector3 hint{0, 1, 0};
    EXPECT_TRUE(LinesOf([&] { DebugDraw::DrawPlane(Vector3{}, Vector3{}, 3.0f, Color::white()); }).empty());
    // The hint is parallel to the normal, so their cross product is zero and gives no direction
    // for the grid.
    EXPECT_TRUE(LinesOf([&] { DebugDraw::DrawPlane(Vector3{}, up, 3.0f, Color::white(), &hint); }).empty());
    EXPECT_TRUE(LinesOf([&] { DebugDraw::DrawPlane(Vector3{}, up, -3.0f, Color::white()); }).empty());
    // These cases count as empty shapes, not as bad arguments. A size or spacing that isn't
    // finite, or a spacing of 0 or less, does log an error, as DegenerateSizesDrawNothingAndSayWhy
    // checks.
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

TEST_F(DebugDrawTest, BoxesAndStarsFollowTheirTransform) {
    // The second vector holds half sizes: centre (1,1,1) with (1,2,3) spans (0,-1,-2) to (2,3,4).
    // In the corner number, bit 0 picks the side on z, bit 1 on y and bit 2 on x, so edge 3-7 runs
    // along x. The index checks below fix the order of the edges as well as their places.
    const auto box = LinesOf([] { DebugDraw::DrawBox(Vector3{1, 1, 1}, Vector3{1, 2, 3}, Color::white()); });
    ASSERT_EQ(box.size(), 12u);
    ExpectNear(box[0].start, Vector3{0, -1, -2});  // corner 0 (-,-,-) to 1 (-,-,+)
    ExpectNear(box[0].end, Vector3{0, -1, 4});
    ExpectNear(box[11].end, Vector3{2, 3, 4});  // 3-7 ends on (+,+,+)

    engine::GameObject* go = engine::GameObject::Create("Box");
    go->transform()->position(Vector3{10, 0, 0});
    go->transform()->rotation(engine::Quaternion::Euler(0, 0, 90));
    go->transform()->localScale(Vector3{2, 2, 2});
    // Scale applies first, then rotation, then position. The centre (1,0,0) becomes (2,0,0), turns
    // to (0,2,0) and moves to (10,2,0). The half sizes are doubled in the same way, so corner 7
    // ends at (10 - 2, 2 + 2, 0 + 2).
    const auto turned = LinesOf([&] { DebugDraw::DrawBox(Vector3{1, 0, 0}, Vector3{1, 1, 1}, Color::white(), go->transform()); });
    ASSERT_EQ(turned.size(), 12u);
    // Centre (1,0,0) lands at (10,2,0); corner 7 is centre + 2 (right + up + forward) with right = +y, up = -x.
    ExpectNear(turned[11].end, Vector3{8, 4, 2});

    const auto star = LinesOf([] { DebugDraw::DrawStar(Vector3{}, 1.0f, 3.0f, Color::white()); });
    // Six tips, each joined to the four cube corners on its side. The inner radius is a distance
    // along each axis, so corner 7 is (1,1,1), and the outer radius 3 puts the tips at 3 along an
    // axis.
    ASSERT_EQ(star.size(), 24u);
    ExpectNear(star[0].end, Vector3{-3, 0, 0});   // corners 0..3 to the tip on -x
    ExpectNear(star[23].end, Vector3{0, 0, 3});   // corners 1,3,5,7 to the tip on +z
    ExpectNear(star[23].start, Vector3{1, 1, 1});

    const auto rect = LinesOf([] { DebugDraw::DrawRectangleXZ(Vector3{0, 5, 0}, 2.0f, 4.0f, Color::white()); });
    ASSERT_EQ(rect.size(), 4u);
    // Width 2 runs along x and length 4 along z, both halved around the centre, and the fourth
    // line returns to the first corner to close the outline.
    ExpectNear(rect[0].start, Vector3{-1, 5, -2});
    ExpectNear(rect[3].end, Vector3{-1, 5, -2});
}

// ---- refused input ----

TEST_F(DebugDrawTest, DegenerateSizesDrawNothingAndSayWhy) {
    const Color c = Color::white();
    // Builds a sector call with the given sizes. The inner lambda captures by value because it
    // outlives this call, whose parameters would be gone by the time the table runs it.
    const auto sector = [c](float inner, float outer, float edge, float start = 0.0f, float end = 1.0f) {
        return [=] {
            DebugDraw::DrawCircleSectorImmediate(Vector3{}, engine::Quaternion::identity(), inner, outer, start, end,
                                                 edge, c, c);
        };
    };
    // The table covers 0, negative, infinite and NaN arguments. DrawPlane4 is reported under
    // DrawPlane's name, so its row expects that text.
    struct Case {
        const char* name;
        std::function<void()> draw;
        const char* says;  // part of the error, or null for the sector's warning
    } cases[] = {
        {"circle arc 0", [c] { DebugDraw::DrawCircle(Vector3{}, 1, 0.0f, c); }, "DrawCircle: the arc length"},
        {"circle arc < 0", [c] { DebugDraw::DrawCircle(Vector3{}, 1, -0.1f, c); }, "DrawCircle: the arc length"},
        {"circle arc inf", [c] { DebugDraw::DrawCircle(Vector3{}, 1, kInf, c); }, "DrawCircle: the arc length"},
        {"circle arc NaN", [c] { DebugDraw::DrawCircle(Vector3{}, 1, kNaN, c); }, "DrawCircle: the arc length"},
        {"circle radius inf", [c] { DebugDraw::DrawCircle(Vector3{}, kInf, 0.1f, c); }, "DrawCircle: the radius"},
        {"circle XZ arc 0", [c] { DebugDraw::DrawCircleXZ(Vector3{}, 1, 0.0f, c); }, "DrawCircleXZ: the arc length"},
        {"cylinder arc NaN", [c] { DebugDraw::DrawCylinder(Vector3{}, 1, 1, kNaN, c); }, "DrawCylinder: the arc length"},
        {"cylinder radius NaN", [c] { DebugDraw::DrawCylinder(Vector3{}, kNaN, 1, 0.1f, c); }, "DrawCylinder: the radius"},
        {"plane res 0", [c] { DebugDraw::DrawPlane(Vector3{}, Vector3::up(), 3, c, nullptr, 0.0f); }, "DrawPlane: the grid spacing"},
        {"plane res < 0", [c] { DebugDraw::DrawPlane(Vector3{}, Vector3::up(), 3, c, nullptr, -1.0f); }, "DrawPlane: the grid spacing"},
        {"plane res inf", [c] { DebugDraw::DrawPlane(Vector3{}, Vector3::up(), 3, c, nullptr, kInf); }, "DrawPlane: the grid spacing"},
        {"plane4 res NaN", [c] { DebugDraw::DrawPlane4(Vector3{}, engine::Vector4{0, 1, 0, 0}, 3, c, nullptr, kNaN); }, "DrawPlane: the grid spacing"},
        {"plane size inf", [c] { DebugDraw::DrawPlane(Vector3{}, Vector3::up(), kInf, c); }, "DrawPlane: the size"},
        {"box extent NaN", [c] { DebugDraw::DrawBox(Vector3{}, Vector3{1, kNaN, 1}, c); }, "DrawBox: the extent y"},
        {"star radius inf", [c] { DebugDraw::DrawStar(Vector3{}, 1, kInf, c); }, "DrawStar: the outer radius"},
        {"rectangle width NaN", [c] { DebugDraw::DrawRectangleXZ(Vector3{}, kNaN, 1, c); }, "DrawRectangleXZ: the width"},
        {"sector edge 0", sector(1, 2, 0.0f), "DrawCircleSectorImmediate: the maximum edge length"},
        {"sector edge < 0", sector(1, 2, -0.1f), "DrawCircleSectorImmediate: the maximum edge length"},
        {"sector edge inf", sector(1, 2, kInf), "DrawCircleSectorImmediate: the maximum edge length"},
        {"sector edge NaN", sector(1, 2, kNaN), "DrawCircleSectorImmediate: the maximum edge length"},
        {"sector radius NaN", sector(kNaN, 2, 0.1f), "DrawCircleSectorImmediate: the inner radius"},
        {"sector angle inf", sector(1, 2, 0.1f, 0.0f, kInf), "DrawCircleSectorImmediate: the end angle"},
        {"sector radius < 0", sector(-1, 2, 0.1f), "DrawCircleSectorImmediate: a radius below 0"},
        // Outer radius 0 under a wide inner arc: no split of 64 vertices keeps both arcs.
        {"sector still over 64 after the fix", sector(2, 0, 0.1f, 0.0f, 2.0f * kPi), nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The count of one error below is per case, so messages from the previous row must not
        // remain.
        ClearLogs();
        // Run inside a frame even for the line shapes: outside one, a sector would reach no device
        // anyway and its zero draws would prove nothing.
        const Drawn d = InFrame(k.draw);
        EXPECT_EQ(d.lines, 0u);
        EXPECT_EQ(d.immediateDraws, 0);
        if (k.says) {
            EXPECT_EQ(CountLogs(engine::LogType::Error), 1);
            EXPECT_TRUE(HasLogContaining(engine::LogType::Error, std::string("[DebugDraw] ") + k.says));
        } else {
            // The failing sector has valid arguments, so it warns and is no error. Its inner arc
            // alone asks for ceil(12.57 / 0.1) + 1 = 127 vertices against a limit of 64.
            EXPECT_TRUE(HasLog(engine::LogType::Warning,
                               "[DebugDraw.DrawCircleSectorImmediate] Vertex buffer still too small after attempted fix"));
        }
    }
    // A refused shape still ends its call: the pending override is gone afterwards.
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    // The circle is refused for its arc length of 0 while the gizmo override is pending, and the
    // line after it must already be a debug line.
    DebugDraw::DrawCircle(Vector3{}, 1, 0.0f, c);
    EXPECT_EQ(LinesOf([c] { DebugDraw::DrawLine(Vector3{}, Vector3::one(), c); })[0].kind, DebugLines::Kind::Debug);
}

// ---- immediate shapes ----

TEST_F(DebugDrawTest, TrianglesAndQuadsDrawTheirFaceThenTheirOutline) {
    // none is white with alpha 0: a face or outline in a fully transparent colour is skipped,
    // whatever its other channels say.
    const Color face{1, 0, 0, 1}, edge{0, 1, 0, 1}, none{1, 1, 1, 0};
    const Vector3 a{0, 0, 0}, b{0, 1, 0}, c{1, 1, 0}, d{1, 0, 0};
    // Face and outline are one draw each. A quad's face is two triangles, 6 vertices, and its
    // outline four lines, 8 vertices; a triangle has 3 and 6. Expecting the edge colour last
    // proves that the outline comes after the face, so the fill can't cover it.
    struct Case {
        const char* name;
        std::function<void()> draw;
        int draws;
        std::size_t triangleVertices, lineVertices;
        Color last;
    } cases[] = {
        {"triangle", [&] { DebugDraw::DrawTriImmediate(a, b, c, face, edge); }, 2, 3, 6, edge},
        {"triangle, no edge", [&] { DebugDraw::DrawTriImmediate(a, b, c, face, none); }, 1, 3, 0, face},
        {"quad", [&] { DebugDraw::DrawQuadImmediate(a, b, c, d, face, edge); }, 2, 6, 8, edge},
        {"quad, outline only", [&] { DebugDraw::DrawQuadImmediate(a, b, c, d, none, edge); }, 1, 0, 8, edge},
        {"quad, both clear", [&] { DebugDraw::DrawQuadImmediate(a, b, c, d, none, none); }, 0, 0, 0, Color{}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Drawn got = InFrame(k.draw);
        EXPECT_EQ(got.immediateDraws, k.draws);
        EXPECT_EQ(got.triangleVertices, k.triangleVertices);
        EXPECT_EQ(got.lineVertices, k.lineVertices);
        // With no draw the device still reports a colour from some earlier draw, so there is
        // nothing to compare.
        if (k.draws > 0) {
            EXPECT_EQ(got.lastColour, k.last);
        }
    }
    // Outside a frame nothing reaches the device.
    const int before = device->counts().immediate;
    // Called directly and not through InFrame, so no camera is in its post-render.
    DebugDraw::DrawTriImmediate(a, b, c, face, edge);
    EXPECT_EQ(device->counts().immediate, before);
}

TEST_F(DebugDrawTest, AFullRingSectorIsCutTo21InnerAnd42OuterVertices) {
    const Color fill{0, 0, 1, 1}, edge{1, 1, 0, 1};
    // Records the vertices in the order the point function receives them: the inner arc first,
    // then the outer one.
    std::vector<Vector3> points;
    const Drawn d = InFrame([&] {
        DebugDraw::DrawCircleSectorImmediate(Vector3{5, 0, 0}, engine::Quaternion::identity(), 1.0f, 2.0f, 0.0f,
                                             2.0f * kPi, 0.1f, fill, edge, [&](const Vector3& p) {
                                                 points.push_back(p);
                                                 return p;
                                             });
    });
    // Both arcs shrink in proportion to fit 64: 64 x 64/191 is 21.4 and 127 x 64/191 is 42.6,
    // which rounded down give 21 + 42 = 63. The loops below index up to 62, so a shorter list has
    // to stop the test here.
    ASSERT_EQ(points.size(), 63u);  // asked for 64 + 127
    for (int i = 0; i < 21; ++i) EXPECT_NEAR(Vector3::Distance(points[i], Vector3{5, 0, 0}), 1.0f, 1e-4f);
    for (int i = 21; i < 63; ++i) EXPECT_NEAR(Vector3::Distance(points[i], Vector3{5, 0, 0}), 2.0f, 1e-4f);
    // One draw for the fill and one for the edge lines.
    EXPECT_EQ(d.immediateDraws, 2);
    // 41 outer segments, each one triangle plus one more for each of the 20 inner steps.
    EXPECT_EQ(d.triangleVertices, 3u * (41 + 20));
    // 20 inner and 41 outer segments and the two radial edges.
    EXPECT_EQ(d.lineVertices, 2u * (20 + 41 + 2));
    EXPECT_EQ(d.lastColour, edge);
    // A sector that fits after the cut is drawn coarser without a message; the warning is for one
    // that still doesn't fit.
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

TEST_F(DebugDrawTest, AnInnerRadiusOfZeroPutsTheInnerVertexAtTheCentre) {
    std::vector<Vector3> points;
    const Vector3 centre{1, 2, 0};
    const Drawn d = InFrame([&] {
        DebugDraw::DrawCircleSectorImmediate(centre, engine::Quaternion::Euler(0, 0, 90), 0.0f, 1.0f, 0.0f,
                                             0.5f * kPi, 0.1f, Color::red(), Color::white(), [&](const Vector3& p) {
                                                 points.push_back(p);
                                                 return p;
                                             });
    });
    // The outer arc is 1.571 long, so ceil(15.71) = 16 segments need 17 vertices. With 18 in total
    // nothing has to be cut.
    ASSERT_EQ(points.size(), 1u + 17u);  // one inner vertex, ceil(pi/2 / 0.1) + 1 outer
    ExpectNear(points[0], centre);
    // A single inner vertex means zero inner steps, and an angle step divided by that count would
    // show up here as NaN.
    for (const auto& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The rotation turns the arc's start from +x to +y.
    ExpectNear(points[1], centre + Vector3{0, 1, 0});
    // The arc covers 90 degrees on top of the 90 degree rotation, so it ends at 180 degrees, on
    // -x.
    ExpectNear(points.back(), centre + Vector3{-1, 0, 0});
    // Same count as for the ring, outer segments plus inner steps, here 16 + 0.
    EXPECT_EQ(d.triangleVertices, 3u * 16);  // a fan of 16 triangles
    EXPECT_EQ(d.immediateDraws, 2);
}

TEST_F(DebugDrawTest, AFrameOfManyCirclesHoldsOnlyItsOwnLines) {
    // Lines are pruned once a frame, not at every line: the list holds this frame's lines only.
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 1000; ++i) DebugDraw::DrawCircle(Vector3{static_cast<float>(i), 0, 0}, 1.0f, 0.5f, Color::white());
        // Each circle has ceil(6.283 / 0.5) = 13 segments, and 1000 of them make 13000. The size
        // is read before Step, so lines left from the previous frame would make it 26000 on the
        // second pass.
        EXPECT_EQ(DebugLines::lines().size(), 13000u);
        Step();
    }
}

}  // namespace
