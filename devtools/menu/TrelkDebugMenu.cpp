/*
 * Keeps a page's buttons, text and measured rectangles, and draws them in immediate mode. Show
 * measures the page and refreshes the labels before it tells listeners; OnGUI then draws title,
 * buttons and info area from those stored measurements. Changes to the button list measure the
 * grid again, and RefreshText does the same for the text. Layout and styles are fetched from the
 * manager instance on each use, since there may be none and a press may change that.
 */
#include "devtools/menu/TrelkDebugMenu.h"

#include <algorithm>
#include <utility>

#include "core/extensions/ExtensionsTransform.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/gui/GUI.h"

namespace TrelkEngine {

namespace {
constexpr const char* kBackButtonTextDefault = "...";
constexpr const char* kRefreshInfoText = "Refresh Info";
// Width kept free beside content for the scrollbar, beyond the bar itself.
constexpr float kScrollBarMargin = 5.0f;
// Inert fillers that complete the grid are drawn at this alpha.
constexpr float kFillerAlpha = 0.5f;
}  // namespace

TrelkDebugMenu::TrelkDebugMenu(std::string menuName, bool continuouslyRefreshInfoText)
    : _debugMenuName(std::move(menuName)),
      _continuouslyRefreshInfoText(continuouslyRefreshInfoText),
      _lifeToken(std::make_shared<TrelkDebugMenu*>(this)) {
    // Runs in the body because the new button takes its id from the name and counter and copies
    // the life token, so all members must exist by now.
    AddBackButton();
}

// Clears the shared cell as well as dropping it, so a button that has locked the token at this
// moment reads null and not a dangling page.
TrelkDebugMenu::~TrelkDebugMenu() { *_lifeToken = nullptr; }

void TrelkDebugMenu::AddBackButton() {
    // The label is read on every refresh, so a later override shows at the next show.
    _debugMenuButtons.push_back(std::make_shared<TrelkDebugMenuButton>(
        *this, [this] { return _pBackButtonText(); }, [] { TrelkDebugMenuManager::NavigateBack(); }));
}

std::string TrelkDebugMenu::_pBackButtonText() const {
    // An empty override counts as no override, so the back button never gets a blank label.
    if (_overrideBackButtonText && !_overrideBackButtonText->empty()) return *_overrideBackButtonText;
    return kBackButtonTextDefault;
}

std::string TrelkDebugMenu::GenerateButtonId() {
    return _debugMenuName + "_Button_" + std::to_string(_buttonIdGenerator._pNew());
}

int TrelkDebugMenu::_pColumnCount() const {
    // Tested before the manager, so a single-column page reports 1 even when there is no manager;
    // other pages then report 0.
    if (_isSingleColumn) return 1;
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    return m ? m->_buttonColoumns : 0;
}

int TrelkDebugMenu::_pRowCount() const {
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    return m ? m->_buttonRows : 0;
}

// ---- buttons ----

void TrelkDebugMenu::AddButton(const std::shared_ptr<TrelkDebugMenuButton>& newButton) {
    if (!newButton) return;
    if (std::find(_debugMenuButtons.begin(), _debugMenuButtons.end(), newButton) != _debugMenuButtons.end()) return;
    _debugMenuButtons.push_back(newButton);
    RefreshButtonRect();
    // A label made by a function stays empty until OnShow runs it. On a hidden page this waits for
    // Show, which refreshes every button.
    if (_isShowing) newButton->OnShow();
}

void TrelkDebugMenu::RemoveButton(const std::shared_ptr<TrelkDebugMenuButton>& button) {
    auto it = std::find(_debugMenuButtons.begin(), _debugMenuButtons.end(), button);
    if (it == _debugMenuButtons.end()) return;
    _debugMenuButtons.erase(it);
    RefreshButtonRect();
}

void TrelkDebugMenu::RemoveButtons(const std::vector<std::shared_ptr<TrelkDebugMenuButton>>& buttons) {
    if (buttons.empty()) return;
    // One at a time would shift the grid once per button: quadratic for a page of thousands.
    std::vector<const TrelkDebugMenuButton*> gone;
    gone.reserve(buttons.size());
    for (const auto& b : buttons) gone.push_back(b.get());
    // Sorted by address so that each button on the page is looked up by binary search. Duplicates
    // in the request do no harm, and buttons not on this page match nothing.
    std::sort(gone.begin(), gone.end());
    const auto removed = std::remove_if(_debugMenuButtons.begin(), _debugMenuButtons.end(), [&](const auto& b) {
        return std::binary_search(gone.begin(), gone.end(), b.get());
    });
    if (removed == _debugMenuButtons.end()) return;
    _debugMenuButtons.erase(removed, _debugMenuButtons.end());
    RefreshButtonRect();
}

void TrelkDebugMenu::RemoveAllButtons() {
    while (!_debugMenuButtons.empty()) _debugMenuButtons.pop_back();
    AddBackButton();
    RefreshButtonRect();
}

std::shared_ptr<TrelkDebugMenuButton> TrelkDebugMenu::FindButtonByNavigateTo(
    const TrelkDebugMenu* navigateToMenu) const {
    // Compares page identity, not names, and returns the first match in grid order. Buttons
    // without a target are passed over, so a null argument finds nothing.
    for (const auto& b : _debugMenuButtons)
        if (b && b->_navigateToOnPress && b->_navigateToOnPress.get() == navigateToMenu) return b;
    return nullptr;
}

void TrelkDebugMenu::RefreshButtonRect() {
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m || _debugMenuButtons.empty()) return;
    // A cell's x depends only on its column and its y only on its row, both
    // linearly, so the union of all cells is the union of the first row's two
    // end cells and the last row's: four cells, not one per button (a page of
    // 2,000 buttons is built one AddButton at a time).
    const int n = static_cast<int>(_debugMenuButtons.size());
    // At least one column, because the count is 0 without a configured grid and is divided by
    // below. With n = 10 and c = 4 the last row starts at 9 / 4 * 4 = 8, so cells 0, 3, 8 and 9
    // are combined. With n = 3 the first row is also the last, and min(n, c) - 1 = 2 stays on a
    // real button.
    const int c = std::max(1, _pColumnCount());
    const int lastRowStart = (n - 1) / c * c;
    engine::Rect r = m->GetButtonPosition(0, this);
    for (int i : {std::min(n, c) - 1, lastRowStart, n - 1})
        r = Extensions::Combine(r, m->GetButtonPosition(i, this));
    r.width -= static_cast<float>(m->_pScrollBarWidth()) + kScrollBarMargin;
    _buttonRect = r;
}

// ---- info area ----

void TrelkDebugMenu::AddInfoTextFunction(DTextFunction textAreaFunction, bool addTextRefreshButton) {
    // Replaces an earlier function but does not run it; the text appears at the next RefreshText,
    // which Show triggers through RecalculateSizes.
    _refreshTextAreaFunction = std::move(textAreaFunction);
    if (addTextRefreshButton)
        AddButton(std::make_shared<TrelkDebugMenuButton>(*this, kRefreshInfoText, [this] { RefreshText(); }));
}

void TrelkDebugMenu::AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI) {
    _drawInfoAreaGUI = std::move(drawInfoAreaGUI);
}

std::optional<std::string> TrelkDebugMenu::_pInfoText() {
    if (!_refreshTextAreaFunction) return std::nullopt;
    return _refreshTextAreaFunction();
}

void TrelkDebugMenu::_pInfoText(const std::optional<std::string>& value) {
    DTextFunction previous = std::move(_refreshTextAreaFunction);
    const std::string text = value.value_or(std::string());
    // The lambda refers to a local, which is valid only because RefreshText runs it at once and
    // the previous function is put back before this method returns. Going through RefreshText also
    // measures the one-off text and lets overrides take part.
    _refreshTextAreaFunction = [&text] { return text; };
    RefreshText();
    _refreshTextAreaFunction = std::move(previous);
}

void TrelkDebugMenu::RefreshText() {
    if (_refreshTextAreaFunction) {
        _debugText = _refreshTextAreaFunction();
        // Nothing in this class resets the flag, so a one-off text stays visible even when no text
        // function is restored after it.
        _hasTextDefined = true;
    }
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m) return;
    _textContentRect = m->_infoTextDisplayArea;
    // Used as it stands only while there is no text: an area 400 wide with a bar of 15 leaves 400
    // - 15 - 5 = 380. Defined text replaces both sizes with its own measurements.
    _textContentRect.width -= static_cast<float>(m->_pScrollBarWidth()) + kScrollBarMargin;
    if (_hasTextDefined) {
        const engine::Vector2 size = m->_infoTextStyle.CalcSize(_debugText);
        _textContentRect.width = size.x + 1.0f;
        _textContentRect.height = size.y;
    }
}

// ---- showing ----

void TrelkDebugMenu::Show(int menuDepth) {
    // Runs before the page counts as showing and before anything is measured, so buttons added in
    // this hook are covered by the sizing and the label loop below and are not refreshed twice.
    OnPreShow();
    _isShowing = true;
    RecalculateSizes();
    // By index, re-reading the size: a label function may change the page.
    for (std::size_t i = 0; i < _debugMenuButtons.size(); ++i)
        if (std::shared_ptr<TrelkDebugMenuButton> b = _debugMenuButtons[i]) b->OnShow();
    // Set after the labels are refreshed, so a label function still sees the earlier depth, while
    // OnShown and the event's listeners see the new one.
    _menuDepth = menuDepth;
    OnShown();
    _onShown(*this);
}

void TrelkDebugMenu::Hide() {
    // State is reset first, so the hook and the listeners already see a hidden page with depth -1.
    _isShowing = false;
    _menuDepth = -1;
    OnHidden();
    _onHidden(*this);
}

void TrelkDebugMenu::RecalculateSizes() {
    _infoScrollPosition = engine::Vector2::zero();
    _buttonScrollPosition = engine::Vector2::zero();
    RefreshText();
    RefreshButtonRect();
}

// ---- drawing ----

void TrelkDebugMenu::OnGUI() {
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m) return;
    engine::GUI::Label(m->_menuTitleArea(), _debugMenuName, m->_titleTextStyle);
    DrawButtons();
    DrawInfoText();
    // Runs after drawing, so a new text and its size are first used together in the next OnGUI
    // call.
    if (_continuouslyRefreshInfoText) RefreshText();
}

void TrelkDebugMenu::DrawButtons() {
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m) return;
    // Must be matched by EndScrollView, so nothing between the two may return early, even if a
    // press removes the manager.
    _buttonScrollPosition = engine::GUI::BeginScrollView(m->_menuButtonArea(), _buttonScrollPosition, _buttonRect);
    engine::GUI::enabled(true);
    // A press may rebuild the grid or close the page: walk by index, holding each button.
    for (std::size_t i = 0; i < _debugMenuButtons.size(); ++i) {
        std::shared_ptr<TrelkDebugMenuButton> button = _debugMenuButtons[i];
        if (button) button->OnGUI(static_cast<int>(i));
    }
    engine::GUI::enabled(false);
    const engine::Color colour = engine::GUI::color();
    engine::GUI::color({colour.r, colour.g, colour.b, kFillerAlpha});
    // With 3 columns, 4 rows and 5 buttons, fillers take cells 5 to 11. A page with more buttons
    // than cells gets none, and without a manager the count is 0 or the check below skips the
    // loop.
    const int cells = _pColumnCount() * _pRowCount();
    if (TrelkDebugMenuManager::_pInstance())
        for (int i = static_cast<int>(_debugMenuButtons.size()); i < cells; ++i)
            engine::GUI::Button(TrelkDebugMenuManager::_pInstance()->GetButtonPosition(i, this), "");
    // Colour and enabled are global GUI state; left changed, they would dim and disable whatever
    // is drawn next.
    engine::GUI::color(colour);
    engine::GUI::enabled(true);
    engine::GUI::EndScrollView();
}

void TrelkDebugMenu::DrawInfoText() {
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m) return;
    engine::GUILayout::BeginArea(m->_infoTextDisplayArea);
    _infoScrollPosition = engine::GUILayout::BeginScrollView(_infoScrollPosition);
    // Text takes precedence: once any has been defined, the drawing delegate is no longer called.
    if (_hasTextDefined) {
        engine::GUILayout::Label(_debugText, m->_infoTextStyle,
                                 {engine::GUILayout::Width(_textContentRect.width),
                                  engine::GUILayout::Height(_textContentRect.height)});
    } else if (_drawInfoAreaGUI) {
        _drawInfoAreaGUI(_textContentRect, m->_infoTextStyle);
    }
    engine::GUILayout::EndScrollView();
    engine::GUILayout::EndArea();
}

}  // namespace TrelkEngine
