#pragma once
// One button of a developer-menu page: a fixed label or one computed by a
// function, and a press action or a page to open.
//
// The constructors take the page only for the button's id; the caller adds
// the button to the same page with AddButton. A button reaches its page
// weakly (null once the page is gone). A press runs `_onPress` when set,
// else opens `_navigateToOnPress`, then refreshes the label; the button and
// its page are held for the whole call, so the action may remove the button,
// rebuild the page's grid or close the page.

#include <functional>
#include <memory>
#include <string>

#include "devtools/menu/TrelkDebugMenu.h"

namespace TrelkEngine {

class TrelkDebugMenuButton : public TrelkDebugMenu::IDpadUIButton,
                             public std::enable_shared_from_this<TrelkDebugMenuButton> {
public:
    using DAction = std::function<void()>;

    TrelkDebugMenuButton(TrelkDebugMenu& parentMenu, std::string buttonText, DAction onPress);
    TrelkDebugMenuButton(TrelkDebugMenu& parentMenu, TrelkDebugMenu::DTextFunction getButtonText, DAction onPress);
    // Opens `navigateToOnPress`; the label is that page's name at construction.
    TrelkDebugMenuButton(TrelkDebugMenu& parentMenu, std::shared_ptr<TrelkDebugMenu> navigateToOnPress);
    virtual ~TrelkDebugMenuButton() = default;

    std::string _buttonText;                       // the label drawn
    TrelkDebugMenu::DTextFunction _getButtonText;  // when set, produces _buttonText
    DAction _onPress;
    std::shared_ptr<TrelkDebugMenu> _navigateToOnPress;  // opened on press when there is no _onPress

    // "{id} [{type name}]".
    virtual std::string ToString() const;
    virtual void OnShow();
    // Draws the button at its grid cell and handles a press.
    virtual void OnGUI(int buttonIndex);
    void RefreshButtonText();

    // ---- IDpadUIButton / DpadUI::IElement ----
    TrelkDebugMenu* _pMenu() const override;
    const std::string& _pButtonId() const override { return _buttonId; }
    void SetRect(const engine::Rect& rect) override { _buttonRect = rect; }
    DpadUI::IScreen* _pScreen() override { return _pMenu(); }
    engine::Rect _pRect() const override { return _buttonRect; }
    int32_t _pDepth() const override { return 0; }
    bool _pIsVisible() const override { return true; }
    void RefreshRect() override {}
    void OnGainedFocus() override {}
    void OnLostFocus() override {}

    // A focus target inside a button; nothing in the system makes one.
    class DpadUINestedButton : public TrelkDebugMenu::IDpadUIButton {
    public:
        DpadUINestedButton(TrelkDebugMenuButton& parentButton, const std::string& nestedButtonId);
        TrelkDebugMenu* _pMenu() const override;
        const std::string& _pButtonId() const override { return _buttonId; }
        void SetRect(const engine::Rect& rect) override { _rect = rect; }
        DpadUI::IScreen* _pScreen() override { return _pMenu(); }
        engine::Rect _pRect() const override { return _rect; }
        int32_t _pDepth() const override { return 0; }
        bool _pIsVisible() const override { return true; }
        void RefreshRect() override {}
        void OnGainedFocus() override {}
        void OnLostFocus() override {}

    private:
        std::weak_ptr<TrelkDebugMenu*> _parentMenu;
        std::string _buttonId;
        engine::Rect _rect;
    };

private:
    explicit TrelkDebugMenuButton(TrelkDebugMenu& parentMenu);

    std::weak_ptr<TrelkDebugMenu*> _parentMenu;
    std::string _buttonId;
    engine::Rect _buttonRect;
};

}  // namespace TrelkEngine
