// What an inspector shows of the per-arm stick, the keyboard flyer, the editor
// aids and the arm limb once the game registers its types.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "game/GameTypes.h"
#include "game/controls/Jetpack.h"
#include "game/controls/SelectionBaseBehaviour.h"
#include "game/controls/SetLineRendererPointsZ.h"
#include "game/controls/UIArmAnalogueStick.h"
#include "game/player/ArmLimb.h"
#include "tests/game/GameTestUtil.h"

namespace {

class ControlsReflectionTest : public game_test::GameFixture {};

TEST_F(ControlsReflectionTest, TheNewComponentsAreRegisteredWithTheirFields) {
    game::RegisterReflectedTypes();
    struct Case {
        std::type_index type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {typeid(game::UIArmAnalogueStick),
         {"_controlLeftArm", "_controlRightArm", "_transBg", "_transKnob", "_imgKnob", "_canvasGroup",
          "_positionAtFinger", "_allowReachAcrossBody", "_radius"}},
        {typeid(game::Jetpack), {"_force", "_torque", "_rb"}},
        {typeid(game::SetLineRendererPointsZ), {"_z", "_xyRounding"}},
        {typeid(game::SelectionBaseBehaviour), {}},
        {typeid(game::ArmLimb), {"_arm", "_limb", "_thickness"}},
    };
    for (const Case& c : cases) {
        const engine::reflect::Type* t = engine::reflect::Type::Find(c.type);
        ASSERT_NE(t, nullptr) << c.type.name();
        EXPECT_TRUE(t->registered()) << t->fullName();
        EXPECT_NE(t->base(), nullptr) << t->fullName();
        for (const std::string& f : c.fields) EXPECT_NE(t->FindDeclaredField(f), nullptr) << t->fullName() << "." << f;
    }
    // The stick shows its touch state through the touch control it derives from.
    EXPECT_EQ(engine::reflect::TypeOf<game::UIArmAnalogueStick>()->base(),
              engine::reflect::TypeOf<game::UITouchScreenControl>());
}

}  // namespace
