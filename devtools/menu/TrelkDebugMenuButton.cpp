/*
 * Turns a GUI press into an action or a page change and keeps the label up to date. The page is
 * reached through its life token, looked up on each use, so a button may outlive its page. Since a
 * press can remove the button, its page or the manager, OnGUI takes its own hold on what it needs
 * and fetches the manager again afterwards.
 */
#include "devtools/menu/TrelkDebugMenuButton.h"

#include <utility>

#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/gui/GUI.h"
#include "engine/object/TypeName.h"

namespace TrelkEngine {

// Every public constructor delegates here, so each button made uses up one id of the page's
// counter, even if it is never added to the page.
TrelkDebugMenuButton::TrelkDebugMenuButton(TrelkDebugMenu& parentMenu)
    : _parentMenu(parentMenu._pLifeToken()), _buttonId(parentMenu.GenerateButtonId()) {}

TrelkDebugMenuButton::TrelkDebugMenuButton(TrelkDebugMenu& parentMenu, std::string buttonText, DAction onPress)
    : TrelkDebugMenuButton(parentMenu) {
    _buttonText = std::move(buttonText);
    _onPress = std::move(onPress);
}

TrelkDebugMenuButton::TrelkDebugMenuButton(TrelkDebugMenu& parentMenu, TrelkDebugMenu::DTextFunction getButtonText,
                                           DAction onPress)
    : TrelkDebugMenuButton(parentMenu) {
    _getButtonText = std::move(getButtonText);
    _onPress = std::move(onPress);
}

TrelkDebugMenuButton::TrelkDebugMenuButton(TrelkDebugMenu& parentMenu, std::shared_ptr<TrelkDebugMenu> navigateToOnPress)
    : TrelkDebugMenuButton(parentMenu) {
    // A null target is accepted: the label stays empty and a press does nothing.
    if (navigateToOnPress) _buttonText = navigateToOnPress->_debugMenuName;
    _navigateToOnPress = std::move(navigateToOnPress);
}

TrelkDebugMenu* TrelkDebugMenuButton::_pMenu() const {
    const std::shared_ptr<TrelkDebugMenu*> token = _parentMenu.lock();
    // Null in two cases: the token has expired, or it is still held here but the page's destructor
    // has cleared it.
    return token ? *token : nullptr;
}

std::string TrelkDebugMenuButton::ToString() const {
    return _buttonId + " [" + engine::ShortTypeName(typeid(*this)) + "]";
}

void TrelkDebugMenuButton::OnShow() { RefreshButtonText(); }

void TrelkDebugMenuButton::RefreshButtonText() {
    // A fixed label has no function and is left as it is.
    if (_getButtonText) _buttonText = _getButtonText();
}

void TrelkDebugMenuButton::OnGUI(int buttonIndex) {
    TrelkDebugMenuManager* manager = TrelkDebugMenuManager::_pInstance();
    if (!manager) return;
    const engine::Rect cell = manager->GetButtonPosition(buttonIndex, _pMenu());
    // The button is drawn blank and the label is laid over it at the end, so a label changed by
    // the press shows in the same call.
    if (engine::GUI::Button(cell, "")) {
        // Held for the whole press: the action may take this button off its page.
        const std::shared_ptr<TrelkDebugMenuButton> self = shared_from_this();
        if (_onPress) {
            // Runs a copy, because the action may assign a new _onPress and would otherwise
            // destroy the function while it is executing.
            const DAction press = _onPress;
            press();
        } else if (_navigateToOnPress) {
            const std::shared_ptr<TrelkDebugMenu> target = _navigateToOnPress;
            manager->NavigateTo(target);
        }
        RefreshButtonText();
        // The action may have removed the manager, and the style below is read from it.
        manager = TrelkDebugMenuManager::_pInstance();
        if (!manager) return;
    }
    engine::GUI::Label(cell, _buttonText, manager->_buttonTextStyle);
}

TrelkDebugMenuButton::DpadUINestedButton::DpadUINestedButton(TrelkDebugMenuButton& parentButton,
                                                             const std::string& nestedButtonId)
    : _parentMenu(parentButton._parentMenu), _buttonId(parentButton._buttonId + "_" + nestedButtonId) {}

TrelkDebugMenu* TrelkDebugMenuButton::DpadUINestedButton::_pMenu() const {
    const std::shared_ptr<TrelkDebugMenu*> token = _parentMenu.lock();
    return token ? *token : nullptr;
}

}  // namespace TrelkEngine
