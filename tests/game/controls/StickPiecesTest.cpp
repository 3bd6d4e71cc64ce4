// The pieces both touch sticks are built from: the ring's painted shape, and
// the binding that hands a catching area's pointer events to its control.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/controls/StickPieces.h"
#include "engine/object/Object.h"
#include "engine/object/Script.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventData.h"
#include "tests/game/GameTestUtil.h"

namespace {

namespace controls = content::controls;

class StickPiecesTest : public game_test::GameFixture {};

// Stands in for a control: counts what reaches each handler, in order.
class CountingControl : public engine::Script {
public:
    std::vector<char> calls;
    void OnPointerDown(engine::BaseEventData&) { calls.push_back('d'); }
    void OnPointerDrag(engine::BaseEventData&) { calls.push_back('m'); }
    void OnPointerUp(engine::BaseEventData&) { calls.push_back('u'); }
};

int AlphaAt(const engine::Sprite* sprite, int x, int y) { return sprite->texture()->GetPixel32(x, y).a; }

TEST_F(StickPiecesTest, TheRingIsABrightRimRoundAFaintFillAndIsPaintedOnce) {
    constexpr int n = 64;
    constexpr float fill = 0.3f;
    const engine::Sprite* ring = controls::RingSprite("TestRing", n, 0.2f, fill);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(AlphaAt(ring, n / 2, n / 2), static_cast<int>(std::lround(fill * 255.0f)));
    EXPECT_EQ(AlphaAt(ring, 2, n / 2), 255);      // on the rim, inside its soft outer edge
    EXPECT_EQ(AlphaAt(ring, n - 3, n / 2), 255);  // the rim's other side
    EXPECT_EQ(AlphaAt(ring, 0, 0), 0);            // a corner lies outside the circle
    // A second ask under the same name gets the painted sprite, whatever it asks for.
    EXPECT_EQ(controls::RingSprite("TestRing", n, 0.5f, 0.9f), ring);
}

// Copying the mirrored half of a symmetric shape gives what painting every pixel gives.
TEST_F(StickPiecesTest, AMirroredShapeMatchesTheSameShapePaintedWhole) {
    struct Case {
        const char* name;
        int width, height;
        controls::Mirror mirror;
    };
    const Case cases[] = {{"Even", 32, 48, controls::Mirror::Both},
                          {"Odd", 33, 47, controls::Mirror::Both},
                          {"Sides", 31, 20, controls::Mirror::LeftRight},
                          {"Rows", 20, 31, controls::Mirror::UpDown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float cx = static_cast<float>(c.width) * 0.5f, cy = static_cast<float>(c.height) * 0.5f;
        // An ellipse-like blob, symmetric about both centre lines.
        auto shape = [cx, cy](float x, float y) {
            return controls::Coverage(std::hypot((x - cx) * 1.3f, y - cy) - 0.4f * cx);
        };
        const std::string name(c.name);
        const engine::Sprite* whole = controls::SharedSprite(("Whole" + name).c_str(), c.width, c.height, shape);
        const engine::Sprite* mirrored =
            controls::SharedSprite(("Mirrored" + name).c_str(), c.width, c.height, shape, c.mirror);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(mirrored, nullptr);
        const auto a = whole->texture()->GetPixels32(), b = mirrored->texture()->GetPixels32();
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differing += a[i].a != b[i].a;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(StickPiecesTest, TheAreasDownDragAndUpReachTheirOwnHandlersUntilTheControlIsGone) {
    engine::GameObject* area = engine::GameObject::Create("Area");
    auto* control = engine::GameObject::Create("Control")->AddComponent<CountingControl>();
    controls::BindPointerEvents(area, control);
    auto* trigger = area->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);

    engine::PointerEventData e;
    trigger->OnPointerDown(e);
    trigger->OnDrag(e);
    trigger->OnDrag(e);
    trigger->OnPointerUp(e);
    trigger->OnPointerClick(e);  // not bound
    EXPECT_EQ(control->calls, (std::vector<char>{'d', 'm', 'm', 'u'}));

    engine::Object::DestroyImmediate(control->gameObject());
    trigger->OnPointerDown(e);
    trigger->OnDrag(e);
    trigger->OnPointerUp(e);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Exception), 0);
}

}  // namespace
