#pragma once
// The developer menu: opens on a hold of exactly three touches (or F12 on a
// desktop) longer than `_holdTimeToShowMenu`, lays its three areas out as
// fractions of the screen, and on every GUI pass draws a dark layer, three
// boxes and the page on top of its navigation stack, in front of all other
// GUI. While it shows, the UI under it gets no pointer.
//
// The registry of root pages is static and usable before any manager exists:
//   TrelkDebugMenuManager::RegisterRootDebugMenu(page);  // listed on the main page from the next opening
// At its start the live manager builds "MAIN DEBUG MENU" and registers the
// built-in root pages after those registered earlier. One manager: a second
// logs "[TrelkDebugMenuManager] Singleton instance already exists" and
// removes its own component. Areas, hold time and styles are set by the
// scene that places it (content/devtools).

#include <memory>
#include <string>
#include <vector>

#include "devtools/menu/TrelkDebugMenu.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/object/Script.h"

namespace TrelkEngine {

class TrelkDebugMenu_MainMenu;

class TrelkDebugMenuManager : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[TrelkDebugMenuManager] ";
    static constexpr const char* DEBUG_MENU_VERSION = "1.0";
    static constexpr int TEXT_AREA_PADDING = 5;
    static constexpr const char* DPADUI_BUTTON_NAME_DEFAULT = "Submit";
    static constexpr const char* DPADUI_BUTTON_NAME = "Submit";
    // Stands in for the monospaced OS font (DejaVu Sans Mono here).
    static constexpr const char* MONOSPACE_FONT_NAME = "Droid Sans Mono";
    // The menu draws at this GUI depth, in front of everything at depth 0 or more.
    static constexpr int GUI_DEPTH = -1000;

    // ---- the registry of root pages, usable without a manager ----
    static TrelkDebugMenuManager* _pInstance();
    static void RegisterRootDebugMenu(const std::shared_ptr<TrelkDebugMenu>& newRootMenu);
    static void UnregisterRootDebugMenu(const std::string& menuName);
    static void UnregisterRootDebugMenu(const std::shared_ptr<TrelkDebugMenu>& rootMenu);
    static bool HasRootDebugMenu(const std::string& menuName);
    static const std::vector<std::shared_ptr<TrelkDebugMenu>>& _pRootMenus();
    // The back button of every page: the live manager's NavigateToPrevious.
    static void NavigateBack();

    // ---- set by the scene ----
    float _virtualScreenHeight = 768.0f;
    engine::Rect _titleArea, _infoDisplayArea, _buttonArea;  // fractions of the screen
    int _buttonColoumns = 6;
    int _buttonRows = 4;
    float _holdTimeToShowMenu = 0.0f;  // seconds
    float _buttonSpacing = 5.0f;       // pixels, not scaled
    float _scrollBarWidth = 20.0f;     // at the virtual height
    engine::GUIStyle _titleTextStyle, _infoTextStyle, _buttonTextStyle;
    std::shared_ptr<engine::GUISkin> _debugMenuSkin;

    // ---- layout, computed ----
    engine::Rect _infoTextDisplayArea;  // the info area inset by TEXT_AREA_PADDING
    const engine::Rect& _menuTitleArea() const { return _menuTitleArea_; }
    const engine::Rect& _menuInfoDisplayArea() const { return _menuInfoDisplayArea_; }
    const engine::Rect& _menuButtonArea() const { return _menuButtonArea_; }
    bool _pIsShowing() const { return !_navigationStack.empty(); }
    int _pButtonColumnCountDefault() const { return _buttonColoumns; }
    int _pButtonRowCountDefault() const { return _buttonRows; }
    float _pVirtualSizeScale() const;
    int _pScrollBarWidth() const;
    float _pMenuTimer() const { return _menuTimer; }
    const std::shared_ptr<TrelkDebugMenu_MainMenu>& _pMainMenu() const { return _mainMenu; }
    const std::vector<std::shared_ptr<TrelkDebugMenu>>& _pNavigationStack() const { return _navigationStack; }

    // ---- navigation ----
    void NavigateTo(const std::shared_ptr<TrelkDebugMenu>& newDebugMenu);
    void NavigateToPrevious();
    void ExitAllMenus();
    // The grid cell of button `position` in the grid's content coordinates; null menu: the default grid.
    engine::Rect GetButtonPosition(int position, const TrelkDebugMenu* menu) const;

    // d-pad hooks with fixed answers: the menu takes no d-pad focus.
    bool IsDpadUIButtonPressed(TrelkDebugMenu::IDpadUIButton*) const { return false; }
    void OnRenderDpadUIButton(TrelkDebugMenu::IDpadUIButton*, const engine::Rect&) {}
    void OnDpadUIButtonsChanged(TrelkDebugMenu*) {}

protected:
    void Awake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void Initialise();
    void RecalculateMenuSizes();
    void OnShow();
    void ShowMenu(const std::shared_ptr<TrelkDebugMenu>& menu, bool isNavigateBack);
    void HideMenu(const std::shared_ptr<TrelkDebugMenu>& menu, bool isNavigateBack);
    float GetButtonWidth(const TrelkDebugMenu* menu) const;
    float GetButtonHeight(const TrelkDebugMenu* menu) const;
    engine::Rect DecimaltoScreenRect(const engine::Rect& decimalRect) const;
    int DepthOf(const TrelkDebugMenu* menu) const;
    void ClaimPointer();
    bool IsMenuLaunchInputHeld_TouchScreen() const;
    bool IsMenuLaunchInputHeld_Keyboard() const;
    bool IsMenuLaunchInputHeld_AppleTV() const;

    std::shared_ptr<engine::GUIFont> _monoSpaceFont;
    engine::Rect _menuTitleArea_, _menuInfoDisplayArea_, _menuButtonArea_;
    float _menuTimer = 0.0f;
    std::shared_ptr<TrelkDebugMenu_MainMenu> _mainMenu;
    std::vector<std::shared_ptr<TrelkDebugMenu>> _navigationStack;
    std::shared_ptr<engine::Texture2D> _blackPixel;
    float _titleTextFontHeight = -1.0f, _infoTextFontHeight = -1.0f, _buttonTextFont = -1.0f;
    float _lastScreenWidth = -1.0f, _lastScreenHeight = -1.0f;
    bool _claimsPointer = false;
};

}  // namespace TrelkEngine
