// The screens on the UI toolkit: canvas order by depth, alpha through the
// canvas group, the safe rectangle, the pointer in screen units, the facade's
// canvases and UI camera, and the UI-space extensions.
#include <gtest/gtest.h>

#include "content/screens/ScreenTemplates.h"
#include "content/screens/TestScreens.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "shell/screens/ExtensionsUISpace.h"
#include "shell/screens/ScreenFacade.h"
#include "tests/shell/screens/ScreenTestSupport.h"

using TrelkEngine::ScreenBase;
using TrelkEngine::ScreenFacade;
using engine::LogType;

namespace screens_test {
namespace {

// Checks how screens made from the content templates act on real canvases, rect transforms, input
// and cameras. Most tests set the screen size first, build a facade from its template, load a
// screen through it and show it, then compare the engine objects with what the screen or the
// facade reports. Input and safe-area changes need a Step before they are read, whereas depth and
// alpha writes are checked at once. The tests that leave out the facade or the canvas group cover
// the fallbacks.
class ScreenUITest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Registration has to come before MakeFacade and Load, since both look their templates up
        // by name.
        content::RegisterScreenTemplates();
    }
    // Instantiates the facade's template and runs one frame before handing it over, so a test that
    // depends on the screen size sets it before this call.
    ScreenFacade* MakeFacade() {
        engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(content::kScreenFacadeTemplate));
        auto* f = go->GetComponent<ScreenFacade>();
        Step();
        return f;
    }
    // T must be the type of the screen in the named template: the cast gives null for another
    // type, and the callers use the result without a check.
    template <typename T>
    T* Load(ScreenFacade* f, const char* name) {
        return dynamic_cast<T*>(f->LoadScreenPrefab(engine::Resources::Load<ScreenBase>(name)));
    }
};

TEST_F(ScreenUITest, TheCanvasSortsByDepthAndTheGroupCarriesTheAlpha) {
    ScreenFacade* f = MakeFacade();
    auto* popup = Load<content::PopupScreen>(f, content::kPopupScreenTemplate);
    auto* canvas = popup->gameObject()->GetComponent<engine::Canvas>();
    auto* group = popup->gameObject()->GetComponent<engine::CanvasGroup>();
    f->ShowPopupOverlay(popup);
    EXPECT_EQ(popup->_pCanvas(), canvas);
    EXPECT_EQ(canvas->sortingOrder(), content::kPopupDepth);
    // The depth is changed while the popup is open, to show that a write reaches the canvas at
    // once and not only at the next show.
    popup->_pDepth(content::kPopupDepth + 5);
    EXPECT_EQ(canvas->sortingOrder(), content::kPopupDepth + 5);
    // One frame starts the fade without finishing it, so the alpha must lie strictly between the
    // two ends.
    Step();
    EXPECT_GT(group->alpha(), 0.0f);  // fading in from 0
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup->_pAlpha(), group->alpha());
    StepSeconds(content::kPopupFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // With the fade over, nothing else drives the group, so a value written by hand stays.
    popup->_pAlpha(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(ScreenUITest, WithoutAGroupAlphaReadsOneAndWritesNothing) {
    TraceScreen* a = MakeScreen("A");
    a->ShowScreen(nullptr, false);
    // MakeScreen gives the object neither a canvas nor a group. The write is therefore dropped,
    // and the reader answers 1, that is, fully visible.
    a->_pAlpha(0.2f);
    EXPECT_FLOAT_EQ(a->_pAlpha(), 1.0f);
    EXPECT_EQ(a->_pCanvas(), nullptr);
    a->_pDepth(3);  // without a canvas only the stored value changes
    EXPECT_EQ(a->_pDepth(), 3);
}

TEST_F(ScreenUITest, TheSafeRectangleFollowsTheDeviceSafeArea) {
    engine::Screen::SetSize(1000, 500);
    // The insets go left, bottom, right, top. Here 100 / 1000 and 50 / 500 both give a lower
    // anchor of 0.1, while the upper anchors stay at 1.
    engine::Screen::SetSafeAreaInsets(100, 50, 0, 0);
    ScreenFacade* f = MakeFacade();
    auto* main = Load<content::MainScreen>(f, content::kMainScreenTemplate);
    engine::RectTransform* safe = main->_pScreenSafeRect();
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(main->_pUseSafeArea());
    // The anchors are read with no frame in between, so showing the screen must already apply the
    // safe area; otherwise its first frame would be laid out wrongly.
    f->ShowScreen(main);
    EXPECT_FLOAT_EQ(safe->anchorMin().x, 0.1f);
    EXPECT_FLOAT_EQ(safe->anchorMin().y, 0.1f);
    EXPECT_FLOAT_EQ(safe->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(safe->anchorMax().y, 1.0f);
    engine::Screen::SetSafeAreaInsets(0, 0, 200, 100);  // the device rotates
    // A screen that is already open picks up the change on the next frame: 1 - 200 / 1000 and 1 -
    // 100 / 500 both give 0.8, and the lower anchor returns to 0.
    Step();
    EXPECT_FLOAT_EQ(safe->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(safe->anchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(safe->anchorMax().y, 0.8f);
    EXPECT_EQ(main->_pLastSafeArea(), engine::Screen::safeArea());
}

TEST_F(ScreenUITest, PointerPositionInTheScreensUnits) {
    engine::Screen::SetSize(1280, 720);
    ScreenFacade* f = MakeFacade();
    auto* main = Load<content::MainScreen>(f, content::kMainScreenTemplate);
    f->ShowScreen(main);
    // The move is only queued and takes effect in the next frame, hence the Step before the
    // position is read.
    engine::Input::QueueMouseMove({640, 180});
    Step();
    const engine::Vector2 size = static_cast<engine::RectTransform*>(main->transform())->rect().size();
    // With a zero-sized rectangle the comparisons below would hold for a pointer stuck at zero, so
    // the size is asserted first.
    ASSERT_GT(size.x, 0.0f);
    const engine::Vector2 p = main->_pMousePosition();
    // The pointer is at 640 / 1280 = 0.5 of the width and 180 / 720 = 0.25 of the height, and the
    // same shares are expected of the rectangle whatever units the canvas uses.
    EXPECT_NEAR(p.x, size.x * 0.5f, 1e-3f);
    EXPECT_NEAR(p.y, size.y * 0.25f, 1e-3f);
}

TEST_F(ScreenUITest, LoadedScreensHangFromTheFacadesCanvases) {
    ScreenFacade* f = MakeFacade();
    auto* main = Load<content::MainScreen>(f, content::kMainScreenTemplate);
    EXPECT_EQ(main->transform()->parent()->gameObject()->name(), "MainCanvas");
    ScreenBase* tmpl = engine::Resources::Load<ScreenBase>(content::kSecondScreenTemplate);
    tmpl->_isUseSecondaryRootCanvas = true;  // the template copy is what the facade reads
    auto* second = f->LoadScreenPrefab(tmpl);
    // The flag sits on the shared template, so it is put back right after each load to keep it out
    // of later ones.
    tmpl->_isUseSecondaryRootCanvas = false;
    EXPECT_EQ(second->transform()->parent()->gameObject()->name(), "SecondaryCanvas");
    // With the canvas taken away, the request for it is logged as an error and the screen still
    // loads, under the main canvas.
    f->_secondaryCanvas = nullptr;
    tmpl->_isUseSecondaryRootCanvas = true;
    auto* third = f->LoadScreenPrefab(tmpl);
    tmpl->_isUseSecondaryRootCanvas = false;
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenFacade] No secondary canvas"));
    EXPECT_EQ(third->transform()->parent()->gameObject()->name(), "MainCanvas");
}

TEST_F(ScreenUITest, ScreenToCanvasWorldPointThroughTheUICamera) {
    ScreenFacade* f = MakeFacade();
    // The starting value is not zero, so the later check proves that a failed call writes zero
    // instead of leaving the argument as it was.
    engine::Vector3 world{1, 2, 3};
    EXPECT_TRUE(f->ScreenToCanvasWorldPoint({640, 360}, world));
    EXPECT_NE(f->_pMainUICamera(), nullptr);
    f->_uguiUICamera = nullptr;
    EXPECT_FALSE(f->ScreenToCanvasWorldPoint({640, 360}, world));
    EXPECT_EQ(world, engine::Vector3::zero());
    // This overload takes the camera as an argument and must refuse a null one in the same way.
    EXPECT_FALSE(f->ScreenToCanvasWorldPoint({640, 360}, nullptr, world));
}

TEST_F(ScreenUITest, UISpaceExtensionsNeedARegisteredFacade) {
    engine::RectTransform* rect = engine::UI::CreateRect("Panel");
    // No facade is made in this test. Each helper must return a zero vector or false and log an
    // error under its own name.
    EXPECT_EQ(TrelkEngine::Extensions::LocalMousePos(rect), engine::Vector2());
    EXPECT_FALSE(TrelkEngine::Extensions::IsMouseOver(rect));
    EXPECT_EQ(TrelkEngine::Extensions::ScreenToLocalUISpace(rect, {1, 2, 3}), engine::Vector2());
    EXPECT_TRUE(HasLog(LogType::Error, "[Extensions] LocalMousePos: No screen facade registered"));
    EXPECT_TRUE(HasLog(LogType::Error, "[Extensions] IsMouseOver: No screen facade registered"));
    EXPECT_TRUE(HasLog(LogType::Error, "[Extensions] ScreenToLocalUISpace: No screen facade registered"));
}

TEST_F(ScreenUITest, PointerOverAScreenPanel) {
    engine::Screen::SetSize(1280, 720);
    ScreenFacade* f = MakeFacade();
    auto* main = Load<content::MainScreen>(f, content::kMainScreenTemplate);
    f->ShowScreen(main);
    engine::Input::QueueMouseMove({640, 360});
    Step();
    auto* rect = static_cast<engine::RectTransform*>(main->transform());
    EXPECT_TRUE(TrelkEngine::Extensions::IsMouseOver(rect));
    const engine::Vector2 local = TrelkEngine::Extensions::LocalMousePos(rect);
    EXPECT_NEAR(local.x, rect->rect().center().x, 0.5f);
    EXPECT_NEAR(local.y, rect->rect().center().y, 0.5f);
    // A negative x lies left of the screen, and so outside a panel that covers it.
    engine::Input::QueueMouseMove({-50, 360});
    Step();
    EXPECT_FALSE(TrelkEngine::Extensions::IsMouseOver(rect));
}

TEST_F(ScreenUITest, ScreenAndWorldPointsInAUIElementsSpace) {
    engine::Screen::SetSize(1280, 720);
    ScreenFacade* f = MakeFacade();
    engine::Canvas* canvas = f->_uguiMainCanvas.get();
    ASSERT_NE(canvas, nullptr);
    // Updates the canvases now, so the rectangle and the plane distance read below are current
    // without another frame.
    engine::Canvas::ForceUpdateCanvases();
    engine::Camera* cam = f->_pMainUICamera();
    // The middle of the screen, on the canvas plane: the canvas's own centre.
    const engine::Vector2 centre =
        TrelkEngine::Extensions::ScreenToLocalUISpace(canvas->transform(), {640, 360, canvas->planeDistance()});
    EXPECT_NEAR(centre.x, canvas->rectTransform()->rect().center().x, 0.01f);
    EXPECT_NEAR(centre.y, canvas->rectTransform()->rect().center().y, 0.01f);
    // A world point seen by a camera goes the same way as its screen point.
    const engine::Vector3 world = cam->ScreenToWorldPoint({900, 100, canvas->planeDistance()});
    // The world point was made from screen point (900, 100) at the same depth, so both routes must
    // meet at one local point. Screen y grows upwards, which puts 100 below the centre's 360.
    const engine::Vector2 viaWorld = TrelkEngine::Extensions::WorldToLocalUISpace(canvas->transform(), world, cam);
    const engine::Vector2 viaScreen =
        TrelkEngine::Extensions::ScreenToLocalUISpace(canvas->transform(), {900, 100, canvas->planeDistance()});
    EXPECT_NEAR(viaWorld.x, viaScreen.x, 0.01f);
    EXPECT_NEAR(viaWorld.y, viaScreen.y, 0.01f);
    EXPECT_GT(viaScreen.x, centre.x);  // right of and below the middle
    EXPECT_LT(viaScreen.y, centre.y);
    // Without a camera a world point cannot be projected, so the result is a zero vector and an
    // error in the log.
    EXPECT_EQ(TrelkEngine::Extensions::WorldToLocalUISpace(canvas->transform(), world, nullptr), engine::Vector2());
    EXPECT_TRUE(HasLog(LogType::Error, "[Extensions] WorldToLocalUISpace: Null worldCamera"));
}

}  // namespace
}  // namespace screens_test
