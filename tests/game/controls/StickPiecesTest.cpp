// The pieces both touch sticks are built from: the ring's painted shape, and
// the binding that hands a catching area's pointer events to its control.
#include <gtest/gtest.h>

#include <cmath>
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
