// The looks of the pieces that show their state by material: the button's
// cap and the trigger path's line. They need the renderer, so they are
// built only where it is part of the build.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/level/Button.h"
#include "game/level/TriggerPath.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

// Each test gives a piece its renderer and materials before it wakes, then changes its state and
// reads the renderer's shared material. No frame is stepped anywhere, so the look must follow the
// state inside waking and inside SetState. The fixture makes a fresh pair of materials for each
// test.
class LevelLooksTest : public level_tests::LevelFixture {
protected:
    // Both use the same shader and are told apart by pointer, so the checks compare identity and
    // not colour.
    std::shared_ptr<engine::Material> on = engine::Material::Create("Unlit/Color");
    std::shared_ptr<engine::Material> off = engine::Material::Create("Unlit/Color");
};

TEST_F(LevelLooksTest, ButtonCapShowsTheMaterialOfItsState) {
    game::Button* b = Make<game::Button>("Button", [&](game::Button* b) {
        engine::GameObject* cap = engine::GameObject::Create("Cap", b->transform());
        b->_buttonTransform = cap->transform();
        b->_buttonRenderer = cap->AddComponent<engine::MeshRenderer>();
        b->_buttonMaterialOn = on;
        b->_buttonMaterialOff = off;
    });
    // The button wakes in the off state, so the off material must be there without any SetState
    // from the test.
    EXPECT_EQ(b->_buttonRenderer->sharedMaterial(), off);
    b->SetState(true, false);
    EXPECT_EQ(b->_buttonRenderer->sharedMaterial(), on);
    // Animated this time, yet the material is expected at once; an animation may not delay it.
    b->SetState(false, true);
    EXPECT_EQ(b->_buttonRenderer->sharedMaterial(), off);
}

TEST_F(LevelLooksTest, TriggerPathLineShowsTheMaterialOfItsState) {
    game::TriggerPath* p = Make<game::TriggerPath>("Path", [&](game::TriggerPath* p) {
        // Starting on makes the first check cover the initial state, and not just a default of
        // off.
        p->_initialState = true;
        p->_lineRenderer = p->gameObject()->AddComponent<engine::LineRenderer>();
        p->_materialOn = on;
        p->_materialOff = off;
    });
    EXPECT_EQ(p->_lineRenderer->sharedMaterial(), on);
    p->SetState(false, false);
    EXPECT_EQ(p->_lineRenderer->sharedMaterial(), off);
}

TEST_F(LevelLooksTest, MissingMaterialLeavesTheLookAsItIs) {
    game::TriggerPath* p = Make<game::TriggerPath>("Path", [&](game::TriggerPath* p) {
        p->_lineRenderer = p->gameObject()->AddComponent<engine::LineRenderer>();
        p->_materialOff = off;
    });
    p->SetState(true, false);  // no "on" material authored
    // The null material is skipped instead of assigned, so the line keeps the off material it got
    // on waking while the state itself still changes.
    EXPECT_EQ(p->_lineRenderer->sharedMaterial(), off);
    EXPECT_TRUE(p->_pState());
}

}  // namespace

