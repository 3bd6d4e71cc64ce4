/*
 * Sets up the debugging aids that outlive scene changes: one object with the log writer and the
 * styled menu, an optional frame-rate readout, and a template for floating labels.
 * RegisterDeveloperTools registers the template at once but leaves the object to a start-up hook,
 * so it is made when the hooks run. AddFpsDisplay shares that object, finding it by name and
 * making it if it is absent.
 */
#include "content/devtools/DeveloperTools.h"

#include "devtools/logging/DebugLogSerializer.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "devtools/overlays/DebugFPSDisplay.h"
#include "devtools/overlays/DebugFloatingText.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/loop/StartupHooks.h"
#include "engine/object/Object.h"

namespace content {

namespace {

// Seconds three fingers (or F12) must be held to open the menu.
constexpr float kHoldTimeToShowMenu = 1.0f;
// The menu's areas, as fractions of the screen (x, y from the top left, width, height).
constexpr engine::Rect kTitleArea{0.02f, 0.02f, 0.96f, 0.08f};
// The areas are stacked with a gap of 0.01 between them: the title ends at 0.10, this one runs
// from 0.11 to 0.54, and the buttons from 0.55 to 0.98. Changing one height means moving the areas
// below it.
constexpr engine::Rect kInfoDisplayArea{0.02f, 0.11f, 0.96f, 0.43f};
constexpr engine::Rect kButtonArea{0.02f, 0.55f, 0.96f, 0.43f};
// Font sizes at the menu's virtual screen height of 768 pixels.
constexpr int kTitleFontSize = 28;
constexpr int kInfoFontSize = 14;
constexpr int kButtonFontSize = 20;
// Floating debug labels: size of the text box in pixels, font size, and the
// overlay canvas order (over the game's UI, under the GUI).
constexpr engine::Vector2 kFloatingTextSize{320.0f, 40.0f};
constexpr int kFloatingTextFontSize = 18;
constexpr int kFloatingTextSortingOrder = 500;

// Fills in the menu's public settings. Each style is replaced by a fresh one before its fields are
// set, so nothing from an earlier style remains.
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
    // With rich text off, markup inside the displayed information appears as plain characters.
    menu._infoTextStyle.richText = false;
    menu._infoTextStyle.normal.textColor = engine::Color::white();

    menu._buttonTextStyle = engine::GUIStyle("DebugMenuButton");
    menu._buttonTextStyle.fontSize = kButtonFontSize;
    menu._buttonTextStyle.alignment = engine::TextAnchor::MiddleCenter;
    // Long button labels wrap inside the padding instead of needing a smaller font.
    menu._buttonTextStyle.wordWrap = true;
    menu._buttonTextStyle.padding = {4, 4, 4, 4};
    menu._buttonTextStyle.normal.textColor = engine::Color::white();

    menu._debugMenuSkin = engine::GUISkin::CreateDefault();
}

}  // namespace

// Makes a new object on every call without looking for an existing one; AddFpsDisplay does that
// search before it calls here.
engine::GameObject* CreateDeveloperTools() {
    engine::GameObject* go = engine::GameObject::Create(kDeveloperToolsObjectName);
    go->AddComponent<TrelkEngine::DebugLogSerializer>();
    auto* menu = go->AddComponent<TrelkEngine::TrelkDebugMenuManager>();
    StyleMenu(*menu);
    engine::Object::DontDestroyOnLoad(go);
    return go;
}

// Can be called repeatedly: the readout is added only if the object does not have one.
void AddFpsDisplay() {
    engine::GameObject* go = engine::GameObject::Find(kDeveloperToolsObjectName);
    if (!go) go = CreateDeveloperTools();
    if (!go->GetComponent<TrelkEngine::DebugFPSDisplay>()) go->AddComponent<TrelkEngine::DebugFPSDisplay>();
}

void RegisterDebugFloatingTextTemplate() {
    // The template is registered under the pool's own constant, so the name the pool uses and the
    // name registered here cannot drift apart. The function builds a complete label with its own
    // canvas each time it runs.
    engine::Resources::RegisterTemplate(TrelkEngine::DebugFloatingTextPool::PREFAB_NAME, [] {
        auto* root = engine::GameObject::Create(TrelkEngine::DebugFloatingTextPool::PREFAB_NAME);
        auto* label = root->AddComponent<TrelkEngine::DebugFloatingText>();
        engine::GameObject* canvasGo = engine::UI::CreateObject("Canvas", root->transform());
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        canvas->renderMode(engine::RenderMode::ScreenSpaceOverlay);
        canvas->sortingOrder(kFloatingTextSortingOrder);
        engine::GameObject* textGo = engine::UI::CreateObject("Text", canvasGo->transform());
        auto* rect = static_cast<engine::RectTransform*>(textGo->transform());
        // Both anchors sit in the bottom left corner, so the label's position counts from there
        // and the size delta is the full 320 by 40 box.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->sizeDelta(kFloatingTextSize);
        auto* text = textGo->AddComponent<engine::Text>();
        text->fontSize(kFloatingTextFontSize);
        text->alignment(engine::TextAnchor::MiddleCenter);
        // The label lies over the game's UI and must not take presses meant for what is beneath
        // it.
        text->raycastTarget(false);
        // Gives the component the text it writes to, which sits two levels below the root.
        label->_uiText = text;
        return root;
    });
}

void RegisterDeveloperTools() {
    RegisterDebugFloatingTextTemplate();
    engine::StartupHooks::Register(engine::StartupHooks::kDeveloperTools, "DeveloperTools",
                                   [] { CreateDeveloperTools(); });
}

}  // namespace content
