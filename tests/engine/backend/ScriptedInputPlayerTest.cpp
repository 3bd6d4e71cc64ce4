// Scripted input drives the GUI pointer the way a touch screen does: the first
// finger down (while no other is down) is the pointer; further fingers reach
// Input only.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/backend/ScriptedInputPlayer.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiInput.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class GuiButtons : public Script {
public:
    int pressedA = 0, pressedB = 0;
    void OnGUI() override {
        if (GUI::Button({100, 100, 200, 50}, "A")) ++pressedA;
        if (GUI::Button({100, 300, 200, 50}, "B")) ++pressedB;
    }
};

class ScriptedInputPlayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(800, 600);
        RenderSystem::Install(std::make_unique<NullRenderDevice>());
        GuiSystem::Install();
        buttons = GameObject::Create("gui")->AddComponent<GuiButtons>();
        Step();
    }
    // Loads `lines`, whose frames count from the next frame as 1.
    void Load(const std::string& lines) {
        const std::string path = dataDir() + "/touches.input";
        std::ofstream(path) << lines;
        base = Time::frameCount();
        ASSERT_TRUE(player.Load(path));
    }
    // Plays and runs frames until `frame` (counted as in Load) has run.
    void RunTo(int frame) {
        while (Time::frameCount() < base + frame) {
            player.PlayNextFrame();
            Step();
        }
    }
    ScriptedInputPlayer player;
    GuiButtons* buttons = nullptr;
    std::int64_t base = 0;
};

// Script positions count from the bottom left: A's centre (200, 125) is y 475, B's (200, 325) y 275.
TEST_F(ScriptedInputPlayerTest, TheFirstFingerIsTheGuiPointerAndLaterFingersAreNot) {
    Load("#frame event finger x y\n"
         "1 down 0 200 475\n"
         "2 down 1 200 275\n"
         "3 up 1 200 275\n"
         "4 up 0 200 475\n");
    RunTo(2);
    EXPECT_TRUE(GuiInput::pointerDown());
    EXPECT_EQ(GuiInput::pointerPosition(), (Vector2{200, 125}));
    EXPECT_EQ(Input::touchCount(), 2);
    RunTo(5);
    EXPECT_EQ(buttons->pressedA, 1);
    EXPECT_EQ(buttons->pressedB, 0);  // the second finger never reached the GUI
    EXPECT_FALSE(GuiInput::pointerDown());
}

TEST_F(ScriptedInputPlayerTest, OnlyThePointerFingerMovesItAndAFingerDownWhileAnotherIsHeldNeverTakesOver) {
    Load("1 down 3 20 20\n"
         "2 move 3 200 275\n"
         "3 down 4 200 475\n"
         "4 up 3 200 275\n"
         "5 move 4 210 470\n"
         "6 up 4 210 470\n");
    RunTo(2);
    EXPECT_EQ(GuiInput::pointerPosition(), (Vector2{200, 325}));
    RunTo(4);
    EXPECT_FALSE(GuiInput::pointerDown());
    RunTo(7);
    EXPECT_EQ(GuiInput::pointerPosition(), (Vector2{200, 325}));  // finger 4 came while 3 was down
    EXPECT_EQ(buttons->pressedA, 0);
    EXPECT_EQ(buttons->pressedB, 0);  // 3 went down on nothing and was dragged onto B
}

}  // namespace
