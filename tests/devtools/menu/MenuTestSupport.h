#pragma once
// Shared by the developer-menu tests: a headless world with the GUI
// installed, a manager with a known layout, and clicks on its grid.

#include <memory>
#include <string>

#include "devtools/menu/TrelkDebugMenu.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "devtools/menu/TrelkDebugMenu_TwoInfoColumns.h"
#include "engine/input/Input.h"
#include "engine/gui/GuiInput.h"
#include "engine/gui/GuiSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

namespace menu_test {

using TrelkEngine::TrelkDebugMenu;
using TrelkEngine::TrelkDebugMenuButton;
using TrelkEngine::TrelkDebugMenuManager;

class MenuFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr float kHold = 0.5f;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
        engine::GuiSystem::Install();
    }

    // A manager laid out on the top, middle and bottom of the screen; started when `start`.
    TrelkDebugMenuManager* MakeManager(bool start = true, const char* name = "DeveloperTools") {
        auto* m = engine::GameObject::Create(name)->AddComponent<TrelkDebugMenuManager>();
        m->_titleArea = {0.0f, 0.0f, 1.0f, 0.1f};
        m->_infoDisplayArea = {0.0f, 0.1f, 1.0f, 0.4f};
        m->_buttonArea = {0.0f, 0.5f, 1.0f, 0.5f};
        m->_holdTimeToShowMenu = kHold;
        m->_titleTextStyle.fontSize = 20;
        m->_infoTextStyle.fontSize = 14;
        m->_buttonTextStyle.fontSize = 16;
        m->_debugMenuSkin = engine::GUISkin::CreateDefault();
        if (start) Step();
        return m;
    }

    static TrelkDebugMenuManager* Manager() { return TrelkDebugMenuManager::_pInstance(); }
    static std::shared_ptr<TrelkDebugMenu> Top() {
        const auto& stack = Manager()->_pNavigationStack();
        return stack.empty() ? nullptr : stack.back();
    }

    // The centre of button `index` of the shown page, in GUI pixels.
    static engine::Vector2 CellCentre(int index) {
        const engine::Rect cell = Manager()->GetButtonPosition(index, Top().get());
        const engine::Rect area = Manager()->_menuButtonArea();
        return {area.x + cell.x + cell.width * 0.5f, area.y + cell.y + cell.height * 0.5f};
    }

    // Clicks button `index` of the shown page (the press lands in the second frame).
    void ClickButton(int index) {
        engine::GuiInput::QueueClick(CellCentre(index));
        Step(2);
    }

    // Opens the menu the way a developer does: F12 held past the hold time.
    void OpenWithF12() {
        engine::Input::QueueKey(engine::KeyCode::F12, true);
        StepSeconds(kHold + 0.1);
        engine::Input::QueueKey(engine::KeyCode::F12, false);
        Step();
    }

    // The label of button `index` of a page.
    static std::string Label(const TrelkDebugMenu& page, std::size_t index) {
        return page._pButtons().at(index)->_buttonText;
    }
};

}  // namespace menu_test
