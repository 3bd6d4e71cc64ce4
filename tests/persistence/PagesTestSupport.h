#pragma once
// Helpers for the persistence developer pages: the menu fixture with presses
// by label and clicks and typing inside a page's info area, all through the
// headless GUI.

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/GuiInput.h"
#include "engine/math/Rect.h"
#include "tests/devtools/menu/MenuTestSupport.h"

namespace persistence_test {

class PagesFixture : public menu_test::MenuFixture {
protected:
    // The index of the shown page's button labelled `label`, or -1.
    static int IndexOf(const std::string& label) {
        const auto& buttons = Top()->_pButtons();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->_buttonText == label) return static_cast<int>(i);
        return -1;
    }
    // Clicks the shown page's button labelled `label`.
    void Press(const std::string& label) {
        const int index = IndexOf(label);
        ASSERT_GE(index, 0) << "no button \"" << label << "\" on " << Top()->_debugMenuName;
        ClickButton(index);
    }
    // Opens the menu and walks down through the buttons labelled `path`.
    void Open(std::initializer_list<std::string> path) {
        OpenWithF12();
        for (const std::string& label : path) Press(label);
    }
    // The labels of the shown page's buttons after the back button.
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        const auto& buttons = Top()->_pButtons();
        for (std::size_t i = 1; i < buttons.size(); ++i) out.push_back(buttons[i]->_buttonText);
        return out;
    }
    // A point of a rect given in the info area's content coordinates, in GUI pixels.
    static engine::Vector2 InInfoArea(const engine::Rect& r) {
        const engine::Rect& area = Manager()->_infoTextDisplayArea;
        return {area.x + r.x + r.width * 0.5f, area.y + r.y + r.height * 0.5f};
    }
    void ClickInInfoArea(const engine::Rect& r) {
        engine::GuiInput::QueueClick(InInfoArea(r));
        Step(2);
    }
    // Replaces the text of the field at `r` (info-area coordinates) with `text`.
    void TypeInto(const engine::Rect& r, const std::string& text) {
        ClickInInfoArea(r);
        engine::GuiInput::Modifiers(true, false, false);
        engine::GuiInput::Key(engine::GuiKey::A, true);
        Step();
        engine::GuiInput::Key(engine::GuiKey::A, false);
        engine::GuiInput::Modifiers(false, false, false);
        Step();
        engine::GuiInput::Text(text);
        Step();
    }
};

}  // namespace persistence_test
