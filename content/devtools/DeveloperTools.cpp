#include "content/devtools/DeveloperTools.h"

#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/loop/StartupHooks.h"
#include "engine/object/Object.h"

namespace content {

namespace {

// Seconds three fingers (or F12) must be held to open the menu.
constexpr float kHoldTimeToShowMenu = 1.0f;
// The menu's areas, as fractions of the screen (x, y from the top left, width, height).
constexpr engine::Rect kTitleArea{0.02f, 0.02f, 0.96f, 0.08f};
constexpr engine::Rect kInfoDisplayArea{0.02f, 0.11f, 0.96f, 0.43f};
constexpr engine::Rect kButtonArea{0.02f, 0.55f, 0.96f, 0.43f};
// Font sizes at the menu's virtual screen height of 768 pixels.
constexpr int kTitleFontSize = 28;
constexpr int kInfoFontSize = 14;
constexpr int kButtonFontSize = 20;

void StyleMenu(TrelkEngine::TrelkDebugMenuManager& menu) {
    menu._holdTimeToShowMenu = kHoldTimeToShowMenu;
    menu._titleArea = kTitleArea;
    menu._infoDisplayArea = kInfoDisplayArea;
    menu._buttonArea = kButtonArea;

    menu._titleTextStyle = engine::GUIStyle("DebugMenuTitle");
    menu._titleTextStyle.fontSize = kTitleFontSize;
    menu._titleTextStyle.fontStyle = engine::FontStyle::Bold;
    menu._titleTextStyle.alignment = engine::TextAnchor::MiddleCenter;
    menu._titleTextStyle.normal.textColor = engine::Color::white();

    menu._infoTextStyle = engine::GUIStyle("DebugMenuInfo");
    menu._infoTextStyle.fontSize = kInfoFontSize;
    menu._infoTextStyle.alignment = engine::TextAnchor::UpperLeft;
    menu._infoTextStyle.richText = false;
    menu._infoTextStyle.normal.textColor = engine::Color::white();

    menu._buttonTextStyle = engine::GUIStyle("DebugMenuButton");
    menu._buttonTextStyle.fontSize = kButtonFontSize;
    menu._buttonTextStyle.alignment = engine::TextAnchor::MiddleCenter;
    menu._buttonTextStyle.wordWrap = true;
    menu._buttonTextStyle.padding = {4, 4, 4, 4};
    menu._buttonTextStyle.normal.textColor = engine::Color::white();

    menu._debugMenuSkin = engine::GUISkin::CreateDefault();
}

}  // namespace

engine::GameObject* CreateDeveloperTools() {
    engine::GameObject* go = engine::GameObject::Create(kDeveloperToolsObjectName);
    auto* menu = go->AddComponent<TrelkEngine::TrelkDebugMenuManager>();
    StyleMenu(*menu);
    engine::Object::DontDestroyOnLoad(go);
    return go;
}

void RegisterDeveloperTools() {
    engine::StartupHooks::Register(engine::StartupHooks::kDeveloperTools, "DeveloperTools",
                                   [] { CreateDeveloperTools(); });
}

}  // namespace content
