// The "INPUT BLOCKER" developer page: registered by the first request (even a
// withdrawal), its text listing the standing requests, and "Reset State".
#include <gtest/gtest.h>

#include <string>

#include "devtools/menu/TrelkDebugMenu.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/object/GameObject.h"
#include "shell/input/UGUIInputBlocker.h"
#include "tests/engine/ui/UITestSupport.h"

using TrelkEngine::BooleanStateRequests;
using TrelkEngine::TrelkDebugMenu;
using TrelkEngine::TrelkDebugMenuManager;
using TrelkEngine::UGUIInputBlocker;

namespace {

// Follows the developer page that the input blocker puts among the root debug menus when a request
// is made. The tests file requests through the blocker's static calls, then find the page by its
// name and read its text or press its button. Text and button work on the blocker's shared state,
// so a page fetched once shows later changes too.
class InputBlockerPageTest : public ui_test::UIFixture {
protected:
    // Searches the root menus afresh on each call and gives null while the page is not registered,
    // which lets a test check for its absence first.
    std::shared_ptr<TrelkDebugMenu> Page() {
        for (const auto& page : TrelkDebugMenuManager::_pRootMenus())
            if (page->_debugMenuName == "INPUT BLOCKER") return page;
        return nullptr;
    }
};

TEST_F(InputBlockerPageTest, TheFirstRequestRegistersThePageOnceEvenAWithdrawal) {
    BooleanStateRequests::Context nobody("Nobody");
    EXPECT_EQ(Page(), nullptr);
    UGUIInputBlocker::RequestInputBlocked(false, &nobody, 0);
    ASSERT_NE(Page(), nullptr);
    UGUIInputBlocker::RequestInputBlocked(true, &nobody, 1);
    int pages = 0;
    // The comparison adds 1 for a match and 0 otherwise, so a second registration would give 2.
    for (const auto& page : TrelkDebugMenuManager::_pRootMenus()) pages += page->_debugMenuName == "INPUT BLOCKER";
    EXPECT_EQ(pages, 1);
}

TEST_F(InputBlockerPageTest, TheTextListsRequestsAndResetDropsThem) {
    // The block needs an event system to act on; with none, "Current State" could not be expected
    // to follow the desired one.
    MakeEventSystem();
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    BooleanStateRequests::Context tutorial("Tutorial");
    UGUIInputBlocker::RequestInputBlocked(true, menu, 2);
    UGUIInputBlocker::RequestInputBlocked(true, &tutorial, 5);
    auto page = Page();
    ASSERT_NE(page, nullptr);
    // An engine object is listed with its type in brackets, a Context by its bare name, and the
    // priority comes last. Menu (2) before Tutorial (5) fits both filing order and rising
    // priority, so this does not settle which one decides.
    EXPECT_EQ(page->_pInfoText(), std::optional<std::string>("Current State: True\nDesired State: True\nRequests:\n"
                                                             "Menu (GameObject): True (2)\nTutorial: True (5)\n"));
    // The page's own button after the back button: "Reset State".
    ASSERT_GE(page->_pButtons().size(), 2u);
    page->_pButtons()[1]->_onPress();
    EXPECT_FALSE(UGUIInputBlocker::_pIsInputBlocked());
    // The same page object gives new text after the reset: the heading stays, with no lines under
    // it.
    EXPECT_EQ(page->_pInfoText(), std::optional<std::string>("Current State: False\nDesired State: False\nRequests:\n"));
}

}  // namespace
