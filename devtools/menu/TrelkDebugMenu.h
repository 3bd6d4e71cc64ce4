#pragma once
// One page of the developer menu: a title, a grid of buttons whose first is
// always the back button, and an info area that shows a text function's
// result or is drawn by a delegate.
//
//   auto page = std::make_shared<TrelkDebugMenu>("AUDIO", false);
//   page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "Mute", [] { ... }));
//   page->AddInfoTextFunction([] { return std::string("volume 1"); }, true);
//   TrelkDebugMenuManager::RegisterRootDebugMenu(page);
//
// Pages are plain objects held by shared_ptr: the root registry, the
// navigation button that opens them and the manager's stack hold them, and
// the manager holds the page it draws (and the page the button it runs) for
// the whole call, so a press may pop its page or rebuild the grid. Pages and
// buttons draw with engine/gui inside the manager's OnGUI, into rectangles,
// styles and a grid the manager owns; without a manager the layout is left as
// it was and nothing is drawn. Nothing here logs or throws on ordinary input.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/actions/SimpleIntegerIdGenerator.h"
#include "core/navigation/DpadUI.h"
#include "engine/event/Event.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace TrelkEngine {

class TrelkDebugMenuButton;

class TrelkDebugMenu : public DpadUI::IScreen {
public:
    // Line separator of every info text: a line feed, then a carriage return.
    static constexpr const char* NEW_LINE = "\n\r";
    static constexpr const char* TAB = "\t";
    static constexpr const char* DOUBLE_TAB = "\t\t";

    class IDpadUIButton : public DpadUI::IElement {
    public:
        virtual TrelkDebugMenu* _pMenu() const = 0;
        virtual const std::string& _pButtonId() const = 0;
        virtual void SetRect(const engine::Rect& rect) = 0;
    };

    // Draws the info area itself (inside its scroll view) when the page has no text.
    using DDrawInfoAreaGUI = std::function<void(const engine::Rect& infoAreaRect, const engine::GUIStyle& guiStyle)>;
    using DTextFunction = std::function<std::string()>;

    TrelkDebugMenu(std::string menuName, bool continuouslyRefreshInfoText);
    ~TrelkDebugMenu() override;
    TrelkDebugMenu(const TrelkDebugMenu&) = delete;
    TrelkDebugMenu& operator=(const TrelkDebugMenu&) = delete;

    // The title; also the label of navigation buttons that open the page and the prefix of its button ids.
    std::string _debugMenuName;

    // ---- buttons ----
    // Appends the button unless it is already on the page; refreshes its label at once while showing.
    void AddButton(const std::shared_ptr<TrelkDebugMenuButton>& newButton);
    void RemoveButton(const std::shared_ptr<TrelkDebugMenuButton>& button);
    // RemoveButton for each of `buttons`, in one pass over the page.
    void RemoveButtons(const std::vector<std::shared_ptr<TrelkDebugMenuButton>>& buttons);
    // Leaves only a fresh back button (the id counter goes on).
    void RemoveAllButtons();
    std::shared_ptr<TrelkDebugMenuButton> FindButtonByNavigateTo(const TrelkDebugMenu* navigateToMenu) const;
    // Buttons in grid order; element 0 is the back button.
    const std::vector<std::shared_ptr<TrelkDebugMenuButton>>& _pButtons() const { return _debugMenuButtons; }
    std::string GenerateButtonId();

    // ---- info area ----
    // With addTextRefreshButton, also appends a "Refresh Info" button that re-runs RefreshText.
    void AddInfoTextFunction(DTextFunction textAreaFunction, bool addTextRefreshButton);
    void AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI);
    // The text function's result, or none without one.
    std::optional<std::string> _pInfoText();
    // Shows a one-off text until the next RefreshText; none shows an empty text.
    void _pInfoText(const std::optional<std::string>& value);
    const std::string& _pDebugText() const { return _debugText; }

    // ---- showing (the manager calls these) ----
    void Show(int menuDepth);
    void Hide();
    virtual void OnGUI();
    // Scroll positions back to zero, text and grid re-measured.
    virtual void RecalculateSizes();
    virtual void RefreshText();

    bool _pIsSingleColumn() const { return _isSingleColumn; }
    void _pIsSingleColumn(bool v) { _isSingleColumn = v; }
    bool _pContinuouslyRefreshInfoText() const { return _continuouslyRefreshInfoText; }
    void _pContinuouslyRefreshInfoText(bool v) { _continuouslyRefreshInfoText = v; }
    const std::optional<std::string>& _pOverrideBackButtonText() const { return _overrideBackButtonText; }
    void _pOverrideBackButtonText(std::optional<std::string> v) { _overrideBackButtonText = std::move(v); }
    int _pColumnCount() const;
    int _pRowCount() const;
    bool _pIsShowing() const { return _isShowing; }
    int _pMenuDepth() const { return _menuDepth; }
    const engine::Rect& _pButtonRect() const { return _buttonRect; }
    const engine::Rect& _pTextContentRect() const { return _textContentRect; }

    engine::Event<TrelkDebugMenu&> _onShown;
    engine::Event<TrelkDebugMenu&> _onHidden;

    // ---- DpadUI::IScreen: fixed answers, the menu takes no d-pad focus ----
    int32_t _pElementCount() const override { return 0; }
    DpadUI::IElement* GetElement(int32_t) override { return nullptr; }
    DpadUI::IElement* _pInitialFocusElement() override { return nullptr; }
    int32_t _pDepth() const override { return _menuDepth; }
    bool _pIsBlocking() const override { return true; }
    bool _pIsScrollingHorizontal() const override { return false; }
    bool _pIsScrollingVertical() const override { return true; }
    bool GetBlockingElementDepth(int32_t& blockingElementDepth) override {
        blockingElementDepth = -1;
        return false;
    }
    void OnElementGainedFocus(DpadUI::IElement*) override {}
    void OnElementLostFocus(DpadUI::IElement*) override {}
    void OnRenderDpadUIButton(IDpadUIButton*, const engine::Rect&) {}
    void OnRemoveDpadUIButton(IDpadUIButton*) {}

    // Buttons hold this weakly to reach their page without keeping it alive.
    std::weak_ptr<TrelkDebugMenu*> _pLifeToken() const { return _lifeToken; }

protected:
    virtual void OnPreShow() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void DrawButtons();
    virtual void DrawInfoText();

    DTextFunction _refreshTextAreaFunction;
    DDrawInfoAreaGUI _drawInfoAreaGUI;
    std::string _debugText;
    bool _hasTextDefined = false;
    engine::Vector2 _infoScrollPosition;
    engine::Vector2 _buttonScrollPosition;
    engine::Rect _textContentRect;
    engine::Rect _buttonRect;
    bool _isShowing = false;

private:
    std::string _pBackButtonText() const;
    void AddBackButton();
    void RefreshButtonRect();

    std::vector<std::shared_ptr<TrelkDebugMenuButton>> _debugMenuButtons;
    SimpleIntegerIdGenerator _buttonIdGenerator;
    bool _isSingleColumn = false;
    bool _continuouslyRefreshInfoText = false;
    std::optional<std::string> _overrideBackButtonText;
    int _menuDepth = -1;
    std::shared_ptr<TrelkDebugMenu*> _lifeToken;
};

}  // namespace TrelkEngine
