// The flows' immediate-mode debug view: one box per line, the history newest first.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gui/GuiSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "shell/screens/ScreenFlow.h"
#include "tests/shell/screens/ScreenTestSupport.h"

namespace screens_test {
namespace {

// Draws a flow's debug view inside a real GUI pass and measures it by the number of vertices the
// pass produced. VerticesOf hands the drawer a callback, steps one frame so that OnGUI runs it,
// and reads the count back; the null render device stands in for a real one.
class GuiDrawer : public engine::Script {
public:
    std::function<void()> draw;
    void OnGUI() override {
        // The callback is empty outside VerticesOf, and calling an empty std::function throws.
        if (draw) draw();
    }
};

class ScreenDebugRenderTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
        engine::GuiSystem::Install();
        drawer = engine::GameObject::Create("gui")->AddComponent<GuiDrawer>();
        Step();
    }
    int VerticesOf(TrelkEngine::ScreenFlow& flow) {
        drawer->draw = [&] { flow.DebugRender(25, 25, 180, 25); };
        Step();
        // The lambda holds flow by reference, so it is dropped before the caller's flow can go out
        // of scope.
        drawer->draw = nullptr;
        return engine::GuiSystem::lastVertexCount();
    }
    GuiDrawer* drawer = nullptr;
};

TEST_F(ScreenDebugRenderTest, EachHistoryEntryAddsABox) {
    TrelkEngine::ScreenFlow flow;
    flow.ShowScreen(MakeScreen("A"));
    const int one = VerticesOf(flow);
    EXPECT_GT(one, 0);
    flow.ShowScreen(MakeScreen("B"));
    flow.ShowScreen(MakeScreen("C"));
    const int three = VerticesOf(flow);
    EXPECT_GT(three, one);  // two history boxes more
    TraceScreen* d = MakeScreen("D", true);
    // D has a tweener, so its move is still under way when the view is drawn.
    flow.ShowScreen(d);  // moving: two boxes on top
    EXPECT_GT(VerticesOf(flow), three);
}

}  // namespace
}  // namespace screens_test
