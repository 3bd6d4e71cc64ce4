// Floating debug labels: shown for the frame they are drawn in, at the
// camera's projection of their position, and taken back at that frame's end.
#include <gtest/gtest.h>

#include <functional>

#include "content/devtools/DeveloperTools.h"
#include "devtools/overlays/DebugFloatingText.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/transform/RectTransform.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::DebugFloatingText;
using TrelkEngine::DebugFloatingTextPool;

namespace {

// Draws a label in its update while `draw` is set, and records what is shown
// after all updates (the frame's label, before the frame ends).
class Drawer : public engine::Script {
public:
    bool draw = false;
    engine::Transform* camera = nullptr;
    int shownAfterUpdates = -1;
    std::string shownText;
    engine::Vector2 shownAt;

protected:
    void OnUpdate() override {
        if (draw) DebugFloatingText::Draw({0, 0, 0}, {0, 1, 0}, "hp 12", engine::Color::red(), camera);
    }
    void OnLateUpdate() override {
        shownAfterUpdates = 0;
        for (const auto& record : DebugFloatingTextPool::_pInstance()->_pInstanceDatas()) {
            engine::GameObject* go = record->_instance.get();
            if (!go || !go->activeSelf()) continue;
            ++shownAfterUpdates;
            engine::Text* text = go->GetComponent<DebugFloatingText>()->_uiText.get();
            shownText = text->text();
            shownAt = static_cast<engine::RectTransform*>(text->transform())->anchoredPosition();
        }
    }
};

class DebugFloatingTextTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
        content::RegisterDebugFloatingTextTemplate();
        cameraGo = engine::GameObject::Create("Camera");
        camera = cameraGo->AddComponent<engine::Camera>();
        cameraGo->transform()->position({0, 0, -10});
        drawer = engine::GameObject::Create("Drawer")->AddComponent<Drawer>();
        drawer->camera = cameraGo->transform();
        Step();
    }
    int ActiveLabels() const { return DebugFloatingTextPool::_pInstance()->_pActiveCount(); }

    engine::GameObject* cameraGo = nullptr;
    engine::Camera* camera = nullptr;
    Drawer* drawer = nullptr;
};

TEST_F(DebugFloatingTextTest, ALabelShowsInItsFrameAndIsGoneAfterItsEnd) {
    drawer->draw = true;
    Step();
    EXPECT_EQ(drawer->shownAfterUpdates, 1);
    EXPECT_EQ(drawer->shownText, "hp 12");
    // The camera-space offset (up 1) is projected with the label.
    const engine::Vector3 expected = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(drawer->shownAt.x, expected.x, 1e-3);
    EXPECT_NEAR(drawer->shownAt.y, expected.y, 1e-3);
    EXPECT_EQ(ActiveLabels(), 0);  // taken back at the frame's end

    Step();  // drawn every frame: one label a frame, the same pooled object
    EXPECT_EQ(drawer->shownAfterUpdates, 1);
    const int pooled = DebugFloatingTextPool::_pInstance()->_pPoolSize();

    drawer->draw = false;
    Step();
    EXPECT_EQ(drawer->shownAfterUpdates, 0);  // not drawn this frame: gone
    EXPECT_EQ(ActiveLabels(), 0);
    EXPECT_EQ(DebugFloatingTextPool::_pInstance()->_pPoolSize(), pooled);  // nothing made or destroyed
}

}  // namespace
