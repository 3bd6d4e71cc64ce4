// The developer key: F2 shows a trigger's links to its targets, the trigger
// volumes' boxes and each arm's reach as debug and gizmo lines, and F2 again
// hides them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/level1/DeveloperShapes.h"
#include "content/level1/LevelPieces.h"
#include "content/testlevel/TestLevel.h"
#include "engine/input/Input.h"
#include "engine/object/Find.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugLines.h"
#include "game/level/Door.h"
#include "game/level/PlayerTrigger.h"
#include "game/player/Arm.h"
#include "game/player/Player.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::DebugLines;
using engine::Vector3;

namespace {

// These tests send the developer key through the input queue and read back the global list of
// debug lines. Lines filters that list by kind and by the current frame, so a check sees just what
// the last Step drew. The visible flag is shared by the whole program, which is why the second
// test sets it by hand before each part.
class DeveloperShapesTest : public level_tests::LevelFixture {
protected:
    void PressF2() {
        // The press takes effect in the Step below, while the release is merely queued and needs
        // the caller's next Step. Without that Step a second press would follow a key that is
        // still down.
        engine::Input::QueueKey(content::DeveloperShapes::KEY, true);
        Step();
        engine::Input::QueueKey(content::DeveloperShapes::KEY, false);
    }
    // Lines of this frame (the list holds one frame's lines once pruned).
    static std::vector<DebugLines::Line> Lines(DebugLines::Kind kind) {
        std::vector<DebugLines::Line> out;
        for (const auto& l : DebugLines::lines())
            if (l.kind == kind && l.frame == engine::Time::frameCount()) out.push_back(l);
        return out;
    }
};

TEST_F(DeveloperShapesTest, F2ShowsLinksVolumesAndReachAndF2AgainHidesThem) {
    namespace pieces = content::level1;
    // The door at x = 10 and the volume at x = 5 stand apart, so the link can be recognised by its
    // exact end points.
    game::Door* door = pieces::MakeDoor(nullptr, Vector3{10, 0, 0});
    game::PlayerTrigger* volume = pieces::MakePlayerVolume(nullptr, Vector3{5, 0, 0}, engine::Vector2{2, 4}, {door});
    game::Player* player = content::BuildPlayerBody(Vector3{-5, 0, 0});
    content::DeveloperShapes::Place();
    Step(2);
    EXPECT_FALSE(DebugLines::visible());
    EXPECT_TRUE(Lines(DebugLines::Kind::Debug).empty());

    PressF2();
    Step();
    EXPECT_TRUE(DebugLines::visible());
    const auto debug = Lines(DebugLines::Kind::Debug);
    bool link = false;
    for (const auto& l : debug)
        link |= l.start == volume->transform()->position() && l.end == door->transform()->position();
    EXPECT_TRUE(link) << "no line from the volume to its door";
    int triggerBoxes = 0;
    // Trigger boxes are counted in the scene instead of assumed, as each one found adds its own
    // lines to the total.
    for (engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>())
        triggerBoxes += box->isTrigger() ? 1 : 0;
    EXPECT_GE(triggerBoxes, 1);
    // One link plus the 12 edges of each box: one trigger box gives 13 lines, two give 25.
    EXPECT_EQ(debug.size(), 1u + 12u * static_cast<unsigned>(triggerBoxes));

    // Each arm: its hand-to-shoulder line and a circle of its length, both gizmo lines.
    std::size_t reach = 0;
    // The circle is cut into pieces of at most 0.1, with no fewer than four. An arm of length 1
    // has a circumference of 6.283, so 63 pieces, and 64 lines with the hand-to-shoulder one.
    for (game::Arm* arm : {player->_pArmLeft(), player->_pArmRight()})
        reach += 1 + static_cast<std::size_t>(std::max(std::ceil(2.0f * 3.14159265f * arm->_length / 0.1f), 4.0f));
    EXPECT_EQ(Lines(DebugLines::Kind::Gizmo).size(), reach);

    PressF2();
    Step();
    EXPECT_FALSE(DebugLines::visible());
    EXPECT_TRUE(Lines(DebugLines::Kind::Debug).empty());
    EXPECT_TRUE(Lines(DebugLines::Kind::Gizmo).empty());
}

TEST_F(DeveloperShapesTest, LeavingTheLevelHidesOnlyTheLinesF2SwitchedOn) {
    // Lines switched on elsewhere outlive the level.
    DebugLines::visible(true);
    // This object never received F2, so its end must not touch the flag.
    engine::Object::Destroy(content::DeveloperShapes::Place()->gameObject());
    Step();
    EXPECT_TRUE(DebugLines::visible());

    // Cleared first, so that the flag can become true again through F2 alone.
    DebugLines::visible(false);
    content::DeveloperShapes* shapes = content::DeveloperShapes::Place();
    Step();
    PressF2();
    ASSERT_TRUE(DebugLines::visible());
    engine::Object::Destroy(shapes->gameObject());
    Step();
    EXPECT_FALSE(DebugLines::visible());
}

}  // namespace
