#pragma once
// A page whose info area is split into two equally wide, independently
// scrolled columns: the left shows the page's text function, the right a
// second function. Nothing shows until the left text exists; the columns
// follow the screen on every refresh, so a resize while shown is honoured.

#include <string>

#include "devtools/menu/TrelkDebugMenu.h"

namespace TrelkEngine {

class TrelkDebugMenu_TwoInfoColumns : public TrelkDebugMenu {
public:
    explicit TrelkDebugMenu_TwoInfoColumns(std::string menuName);

    void AddInfoTextFunction(DTextFunction textAreaFunction, DTextFunction secondTextAreaFunction,
                             bool addTextRefreshButton);
    void RefreshText() override;

    const std::string& _pSecondColumnDebugInfo() const { return _secondColumnDebugInfo; }
    const engine::Rect& _pLeftSide() const { return _leftSide; }
    const engine::Rect& _pRightSide() const { return _rightSide; }
    const engine::Rect& _pLeftTextContentRect() const { return _leftTextContentRect; }
    const engine::Rect& _pRightTextContentRect() const { return _rightTextContentRect; }

protected:
    void OnPreShow() override;
    void DrawInfoText() override;

private:
    void LayOutColumns();

    DTextFunction _secondColoumTextFunction;
    std::string _secondColumnDebugInfo;
    bool _hasDefinedSecondColoumn = false;
    engine::Rect _leftSide, _rightSide;
    engine::Vector2 _leftScrollPosition;
    engine::Rect _leftTextContentRect;
    engine::Vector2 _rightScrollPosition;
    engine::Rect _rightTextContentRect;
};

// The manager's "MAIN DEBUG MENU": two columns whose texts are empty.
class TrelkDebugMenu_MainMenu : public TrelkDebugMenu_TwoInfoColumns {
public:
    explicit TrelkDebugMenu_MainMenu(std::string menuName);

private:
    static std::string GetLeftDebugText() { return {}; }
    static std::string GetRightDebugText() { return {}; }
};

}  // namespace TrelkEngine
