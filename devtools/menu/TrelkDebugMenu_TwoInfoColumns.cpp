/*
 * Splits a page's info area into two halves and draws a separately scrolled text in each.
 * RefreshText fetches the texts, lays out the halves and measures the text heights, and
 * DrawInfoText then only uses those stored results. Layout and styles come from the live manager,
 * so without one the rectangles stay as they were and nothing is drawn. The main page is built on
 * the same class.
 */
#include "devtools/menu/TrelkDebugMenu_TwoInfoColumns.h"

#include <utility>

#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/gui/GUI.h"

namespace TrelkEngine {

namespace {
constexpr float kScrollBarMargin = 5.0f;
}  // namespace

TrelkDebugMenu_TwoInfoColumns::TrelkDebugMenu_TwoInfoColumns(std::string menuName)
    : TrelkDebugMenu(std::move(menuName), false) {}

void TrelkDebugMenu_TwoInfoColumns::AddInfoTextFunction(DTextFunction textAreaFunction,
                                                        DTextFunction secondTextAreaFunction,
                                                        bool addTextRefreshButton) {
    // Stored before the base call, so a refresh started from there would already find it.
    _secondColoumTextFunction = std::move(secondTextAreaFunction);
    TrelkDebugMenu::AddInfoTextFunction(std::move(textAreaFunction), addTextRefreshButton);
}

void TrelkDebugMenu_TwoInfoColumns::LayOutColumns() {
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m) return;
    _leftSide = m->_infoTextDisplayArea;
    // For an info area at x = 5 and 800 wide, the left half spans 5 to 405 and the right one
    // starts at 405.
    _leftSide.width *= 0.5f;
    _rightSide = _leftSide;
    _rightSide.x += _leftSide.width;
}

void TrelkDebugMenu_TwoInfoColumns::OnPreShow() {
    TrelkDebugMenu::OnPreShow();
    LayOutColumns();
}

void TrelkDebugMenu_TwoInfoColumns::RefreshText() {
    // Without a second function the flag stays false and the right column is skipped when drawing.
    if (_secondColoumTextFunction) {
        _secondColumnDebugInfo = _secondColoumTextFunction();
        _hasDefinedSecondColoumn = true;
    }
    TrelkDebugMenu::RefreshText();
    // Also here, not only before showing: a resize while shown re-runs this.
    LayOutColumns();
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m) return;
    // Keeps the text clear of the vertical scroll bar. A half of 400 with a bar of 20 leaves 375
    // for the text.
    const float inset = static_cast<float>(m->_pScrollBarWidth()) + kScrollBarMargin;
    _leftTextContentRect = _leftSide;
    _leftTextContentRect.width -= inset;
    // Wrapping depends on the width, so the inset must be taken off before the height is measured.
    _leftTextContentRect.height = m->_infoTextStyle.CalcHeight(_debugText, _leftTextContentRect.width);
    _rightTextContentRect = _rightSide;
    _rightTextContentRect.width -= inset;
    _rightTextContentRect.height = m->_infoTextStyle.CalcHeight(_secondColumnDebugInfo, _rightTextContentRect.width);
}

void TrelkDebugMenu_TwoInfoColumns::DrawInfoText() {
    if (!_hasTextDefined) return;
    const TrelkDebugMenuManager* m = TrelkDebugMenuManager::_pInstance();
    if (!m) return;
    // The returned position has to be stored, or the column would jump back on the next pass.
    _leftScrollPosition = engine::GUI::BeginScrollView(_leftSide, _leftScrollPosition, _leftTextContentRect);
    engine::GUI::Label(_leftTextContentRect, _debugText, m->_infoTextStyle);
    engine::GUI::EndScrollView();
    if (!_hasDefinedSecondColoumn) return;
    _rightScrollPosition = engine::GUI::BeginScrollView(_rightSide, _rightScrollPosition, _rightTextContentRect);
    engine::GUI::Label(_rightTextContentRect, _secondColumnDebugInfo, m->_infoTextStyle);
    engine::GUI::EndScrollView();
}

TrelkDebugMenu_MainMenu::TrelkDebugMenu_MainMenu(std::string menuName)
    : TrelkDebugMenu_TwoInfoColumns(std::move(menuName)) {
    AddInfoTextFunction(&TrelkDebugMenu_MainMenu::GetLeftDebugText, &TrelkDebugMenu_MainMenu::GetRightDebugText,
                        false);
}

}  // namespace TrelkEngine
