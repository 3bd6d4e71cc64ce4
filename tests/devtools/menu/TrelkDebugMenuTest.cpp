// Developer-menu pages and buttons: the back button, ids, the info text, the
// two-column page, and presses that change the page they sit on.
#include <gtest/gtest.h>

#include "devtools/menu/TrelkDebugMenu_BuildInfo.h"
#include "devtools/menu/TrelkDebugMenu_TwoInfoColumns.h"
#include "tests/devtools/menu/MenuTestSupport.h"

using namespace menu_test;

namespace {

// The fixture adds nothing of its own. Tests that go through Manager() call MakeManager() first;
// the rest work on a bare page, which can be built and filled without a manager.
class TrelkDebugMenuTest : public MenuFixture {};

// The page's own button sits at index 0, so in the tests below the first added button is number 1.
// The size check is an ASSERT because the next lines read element 0.
TEST_F(TrelkDebugMenuTest, ANewPageHoldsOnlyItsBackButton) {
    auto page = std::make_shared<TrelkDebugMenu>("AUDIO", false);
    ASSERT_EQ(page->_pButtons().size(), 1u);
    EXPECT_EQ(page->_pButtons()[0]->_pButtonId(), "AUDIO_Button_0");
    EXPECT_EQ(page->_pButtons()[0]->ToString(), "AUDIO_Button_0 [TrelkDebugMenuButton]");
    EXPECT_EQ(page->_pButtons()[0]->_pMenu(), page.get());
    EXPECT_FALSE(page->_pIsShowing());
    // -1 is the depth of a page that is not on the menu stack; a popped page goes back to it.
    EXPECT_EQ(page->_pMenuDepth(), -1);
    EXPECT_FALSE(page->_pInfoText().has_value());
}

// Setting the override only stores it. The visible label is rebuilt by a show, so each change here
// is followed by leaving the page and entering it again.
TEST_F(TrelkDebugMenuTest, TheBackButtonLabelFollowsTheOverrideAtTheNextShow) {
    MakeManager();
    auto page = std::make_shared<TrelkDebugMenu>("AUDIO", false);
    Manager()->NavigateTo(page);
    EXPECT_EQ(Label(*page, 0), "...");
    page->_pOverrideBackButtonText("Close");
    EXPECT_EQ(Label(*page, 0), "...");  // not before the next show
    Manager()->NavigateToPrevious();
    Manager()->NavigateTo(page);
    EXPECT_EQ(Label(*page, 0), "Close");
    page->_pOverrideBackButtonText(std::string());
    Manager()->NavigateToPrevious();
    Manager()->NavigateTo(page);
    EXPECT_EQ(Label(*page, 0), "...");
}

// Numbers are not reused: the back button has 0, a has 1, b has 2, and the back button found after
// clearing has 3. The repeated add of a uses up no number, or that last id would be higher.
TEST_F(TrelkDebugMenuTest, IdsCountOnAfterRemovingAllButtons) {
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    auto a = std::make_shared<TrelkDebugMenuButton>(*page, "a", [] {});
    auto b = std::make_shared<TrelkDebugMenuButton>(*page, "b", [] {});
    page->AddButton(a);
    page->AddButton(b);
    page->AddButton(a);  // already there
    EXPECT_EQ(page->_pButtons().size(), 3u);
    page->RemoveAllButtons();
    ASSERT_EQ(page->_pButtons().size(), 1u);
    EXPECT_EQ(page->_pButtons()[0]->_pButtonId(), "P_Button_3");
    page->RemoveButton(a);  // not there: nothing
    EXPECT_EQ(page->_pButtons().size(), 1u);
    // A button keeps its id after it has left the page.
    EXPECT_EQ(a->_pButtonId(), "P_Button_1");
}

// The label is a copy of the target's name, while the search compares the target itself. Renaming
// the child therefore leaves the label stale but the button can still be found.
TEST_F(TrelkDebugMenuTest, NavigationButtonsTakeTheTargetNameAndAreFoundByIt) {
    auto parent = std::make_shared<TrelkDebugMenu>("PARENT", false);
    auto child = std::make_shared<TrelkDebugMenu>("CHILD", false);
    auto nav = std::make_shared<TrelkDebugMenuButton>(*parent, child);
    parent->AddButton(nav);
    child->_debugMenuName = "RENAMED";
    EXPECT_EQ(nav->_buttonText, "CHILD");  // taken at construction
    EXPECT_EQ(parent->FindButtonByNavigateTo(child.get()), nav);
    // The back button is also on the page, but it does not count as leading to the parent.
    EXPECT_EQ(parent->FindButtonByNavigateTo(parent.get()), nullptr);
}

TEST_F(TrelkDebugMenuTest, ComputedLabelsAreNoneUntilShown) {
    MakeManager();
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    // The label function counts its own runs, so the exact numbers below also prove that nothing
    // else ran it: not adding the button, not adding a second one, not a plain frame.
    int n = 0;
    page->AddButton(std::make_shared<TrelkDebugMenuButton>(
        *page, [&n] { return "count " + std::to_string(++n); }, [] {}));
    EXPECT_EQ(Label(*page, 1), "");
    Manager()->NavigateTo(page);
    EXPECT_EQ(Label(*page, 1), "count 1");
    // Added while showing: labelled at once.
    page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, [] { return std::string("late"); }, [] {}));
    EXPECT_EQ(Label(*page, 2), "late");
    Step();
    ClickButton(1);  // a press refreshes its own label
    EXPECT_EQ(Label(*page, 1), "count 2");
}

// The `true` passed with the function adds the refresh button, and the `false` given to the page
// turns off the refresh in each frame. The text then changes only on a show or a press.
TEST_F(TrelkDebugMenuTest, RefreshInfoReRunsTheTextFunction) {
    MakeManager();
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    int runs = 0;
    page->AddInfoTextFunction([&runs] { return "run " + std::to_string(++runs); }, true);
    ASSERT_EQ(page->_pButtons().size(), 2u);
    // A fixed label can be read before the first show, unlike a computed one.
    EXPECT_EQ(Label(*page, 1), "Refresh Info");
    Manager()->NavigateTo(page);
    EXPECT_EQ(page->_pDebugText(), "run 1");
    Step(3);
    EXPECT_EQ(runs, 1);  // not continuous
    ClickButton(1);
    EXPECT_EQ(page->_pDebugText(), "run 2");
}

// A text set directly replaces the shown text at once but does not replace the page's function. A
// continuous page runs that function again in the next frame and so loses the one-off text; a page
// that is not continuous keeps it.
TEST_F(TrelkDebugMenuTest, AOneOffInfoTextLastsUntilTheNextRefresh) {
    MakeManager();
    struct Case {
        bool continuous;
        bool withFunction;
        const char* afterOneFrame;
    };
    // The flags are streamed into the failure message below, so 11 there means the continuous page
    // with a function.
    for (const Case c : {Case{false, false, "one-off"}, Case{false, true, "one-off"}, Case{true, true, "function"}}) {
        auto page = std::make_shared<TrelkDebugMenu>("P", c.continuous);
        if (c.withFunction) page->AddInfoTextFunction([] { return std::string("function"); }, false);
        Manager()->NavigateTo(page);
        page->_pInfoText(std::string("one-off"));
        EXPECT_EQ(page->_pDebugText(), "one-off");
        Step();
        EXPECT_EQ(page->_pDebugText(), c.afterOneFrame) << c.continuous << c.withFunction;
        EXPECT_EQ(page->_pInfoText().has_value(), c.withFunction);  // the function was put back
        // Passing no value clears the shown text at once, without waiting for a frame.
        page->_pInfoText(std::nullopt);
        EXPECT_EQ(page->_pDebugText(), "");
        // Empties the stack so that the next case's page is not opened on top of this one.
        Manager()->ExitAllMenus();
    }
}

// Without text the content takes the width of the area less 25: the scrollbar's 20 and a gap of 5.
// With text it takes the measured size, one unit wider.
TEST_F(TrelkDebugMenuTest, TheTextAreaIsMeasuredFromTheText) {
    MakeManager();
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    Manager()->NavigateTo(page);
    // No text: the info area less the scrollbar.
    const engine::Rect area = Manager()->_infoTextDisplayArea;
    EXPECT_FLOAT_EQ(page->_pTextContentRect().width, area.width - 20.0f - 5.0f);
    page->_pInfoText(std::string("a") + TrelkDebugMenu::NEW_LINE + "b" + TrelkDebugMenu::NEW_LINE + "c");
    const engine::Vector2 size = Manager()->_infoTextStyle.CalcSize("a\n\rb\n\rc");
    EXPECT_FLOAT_EQ(page->_pTextContentRect().width, size.x + 1.0f);
    EXPECT_FLOAT_EQ(page->_pTextContentRect().height, size.y);
    // A factor of 2.5 lies between two and three line heights, so a line break that was not
    // counted would fail here, while small differences in line spacing do not.
    EXPECT_GT(size.y, Manager()->_infoTextStyle.CalcSize("a").y * 2.5f);  // three lines
}

// Seven added buttons and the back button make eight. With six columns, index 5 ends the first row
// and index 7 is the second cell of the second row, so the width comes from cell 5 and the bottom
// edge from cell 7.
TEST_F(TrelkDebugMenuTest, TheGridIsTheUnionOfCellsLessTheScrollbar) {
    MakeManager();
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    for (int i = 0; i < 7; ++i) page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "b", [] {}));
    const engine::Rect first = Manager()->GetButtonPosition(0, page.get());
    const engine::Rect eighth = Manager()->GetButtonPosition(7, page.get());  // second row, second column
    EXPECT_FLOAT_EQ(page->_pButtonRect().x, first.x);
    EXPECT_FLOAT_EQ(page->_pButtonRect().yMax(), eighth.yMax());
    EXPECT_FLOAT_EQ(page->_pButtonRect().width,
                    Manager()->GetButtonPosition(5, page.get()).xMax() - first.x - 25.0f);
    page->_pIsSingleColumn(true);
    // The product describes the grid's layout and not its contents: it is 4 although eight buttons
    // are on the page.
    EXPECT_EQ(page->_pColumnCount() * page->_pRowCount(), 4);
}

// The rectangle is the union of every button's cell, whatever the count and
// the column count, also after buttons leave.
TEST_F(TrelkDebugMenuTest, TheGridRectangleFollowsEveryCountAndRemoval) {
    MakeManager();
    for (const bool single : {false, true}) {
        // The counts include the back button and lie around the row length of six: 6 and 12 fill
        // their rows exactly, 7 and 13 start a new one, and 2 and 5 leave the first row short.
        for (const int count : {2, 5, 6, 7, 12, 13, 30}) {
            auto page = std::make_shared<TrelkDebugMenu>("P", false);
            page->_pIsSingleColumn(single);
            // Holds the buttons in the order they were added, so that the survivors can be
            // compared by identity after the removal.
            std::vector<std::shared_ptr<TrelkDebugMenuButton>> added;
            for (int i = 1; i < count; ++i) {
                added.push_back(std::make_shared<TrelkDebugMenuButton>(*page, "b", [] {}));
                page->AddButton(added.back());
            }
            // Works out the expected rectangle cell by cell from the manager's positions. It reads
            // the button list when called, so the same lambda serves before and after the removal.
            auto unionOfCells = [&] {
                engine::Rect r = Manager()->GetButtonPosition(0, page.get());
                for (std::size_t i = 1; i < page->_pButtons().size(); ++i) {
                    const engine::Rect c = Manager()->GetButtonPosition(static_cast<int>(i), page.get());
                    r = engine::Rect::MinMaxRect(std::min(r.xMin(), c.xMin()), std::min(r.yMin(), c.yMin()),
                                                 std::max(r.xMax(), c.xMax()), std::max(r.yMax(), c.yMax()));
                }
                // The scrollbar and the gap come off the finished union once, not off each cell.
                r.width -= static_cast<float>(Manager()->_pScrollBarWidth()) + 5.0f;
                return r;
            };
            const std::string where = (single ? "single column, " : "") + std::to_string(count) + " buttons";
            EXPECT_EQ(page->_pButtonRect(), unionOfCells()) << where;

            // Every other own button leaves (one not on the page is ignored): the rest keep their order.
            std::vector<std::shared_ptr<TrelkDebugMenuButton>> leaving;
            // Takes the even indices of `added`. For a count of 7 there are six own buttons; 0, 2
            // and 4 leave, and 1, 3 and 5 stay.
            for (std::size_t i = 0; i < added.size(); i += 2) leaving.push_back(added[i]);
            leaving.push_back(std::make_shared<TrelkDebugMenuButton>(*page, "stranger", [] {}));
            page->RemoveButtons(leaving);
            // With six own buttons, 1 + 6 / 2 = 4 remain, and page index i holds added[2 * i - 1]:
            // 1, 3, 5. With a count of 2 the only own button leaves and just the back button is
            // left.
            ASSERT_EQ(page->_pButtons().size(), 1 + added.size() / 2) << where;
            for (std::size_t i = 1; i < page->_pButtons().size(); ++i)
                EXPECT_EQ(page->_pButtons()[i], added[2 * i - 1]) << where;
            EXPECT_EQ(page->_pButtonRect(), unionOfCells()) << where;
        }
    }
}

// Only cells 0 and 1 hold real buttons. Cell 5 ends the first row and cell 23 is the sixth cell of
// the fourth row; pressing either must neither run a handler nor leave the page.
TEST_F(TrelkDebugMenuTest, FillersCompleteTheGridAndPressNothing) {
    MakeManager();
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    int presses = 0;
    page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "one", [&] { ++presses; }));
    Manager()->NavigateTo(page);
    Step();
    ClickButton(5);  // a filler
    ClickButton(23);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(Top(), page);
    // A press on the real button shows that clicks do arrive, which gives the zero above its
    // meaning.
    ClickButton(1);
    EXPECT_EQ(presses, 1);
}

// A handler may change the list it was called from, or release the page itself. The press has to
// get through both without relying on the page's list to keep the button or the page alive.
TEST_F(TrelkDebugMenuTest, APressMayPopItsPageOrRebuildTheGrid) {
    MakeManager();
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    // Watches the page without owning it, so the end of the test can tell whether it was
    // destroyed.
    std::weak_ptr<TrelkDebugMenu> weakPage = page;
    // Rebuilds the page: the pressed button is gone from the list while it runs.
    page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "rebuild", [p = page.get()] {
        // The handler holds a raw pointer. A shared one, stored in a button that the page owns,
        // would form a cycle and the page would not expire.
        p->RemoveAllButtons();
        for (int i = 0; i < 10; ++i) p->AddButton(std::make_shared<TrelkDebugMenuButton>(*p, "new", [] {}));
    }));
    Manager()->NavigateTo(page);
    Step();
    ClickButton(1);
    // The back button and the ten new ones; the button that was pressed is no longer among them.
    EXPECT_EQ(page->_pButtons().size(), 11u);
    // Pops its page, the last owner of which lets go during the press.
    page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "close", [] { TrelkDebugMenuManager::NavigateBack(); }));
    // From here the menu stack is what keeps the page alive, so the pop inside the press releases
    // it.
    page.reset();
    // The close button came after eleven others and therefore has index 11.
    ClickButton(11);
    EXPECT_FALSE(Manager()->_pIsShowing());
    EXPECT_TRUE(weakPage.expired());
}

// Opening B on top of A raises no hidden event for A, yet popping B raises A's shown event a
// second time. Handlers must therefore not assume that shown and hidden come in pairs.
TEST_F(TrelkDebugMenuTest, ShowAndHideRaiseTheirEventsAndMarkTheDepth) {
    MakeManager();
    auto a = std::make_shared<TrelkDebugMenu>("A", false);
    auto b = std::make_shared<TrelkDebugMenu>("B", false);
    std::vector<std::string> seen;
    for (auto* p : {a.get(), b.get()}) {
        p->_onShown.Add([&](TrelkDebugMenu& m) { seen.push_back("shown " + m._debugMenuName); });
        p->_onHidden.Add([&](TrelkDebugMenu& m) { seen.push_back("hidden " + m._debugMenuName); });
    }
    Manager()->NavigateTo(a);
    Manager()->NavigateTo(b);
    // Depth counts the pages below, so the second page on the stack has depth 1.
    EXPECT_EQ(b->_pMenuDepth(), 1);
    EXPECT_TRUE(a->_pIsShowing());  // below the top, still marked showing
    Manager()->NavigateToPrevious();
    EXPECT_EQ(b->_pMenuDepth(), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown A", "shown B", "hidden B", "shown A"}));
}

TEST_F(TrelkDebugMenuTest, TwoColumnsShowTheLeftTextFirst) {
    MakeManager();
    struct Case {
        bool left, right;
        std::string leftText, rightText;
    };
    for (const Case& c : {Case{true, false, "L", ""}, Case{false, true, "", "R"}, Case{true, true, "L", "R"}}) {
        auto page = std::make_shared<TrelkEngine::TrelkDebugMenu_TwoInfoColumns>("TWO");
        // A lambda and nullptr have no common type for the conditional, so the lambda is wrapped
        // explicitly. A null function stands for a column that has no text.
        page->AddInfoTextFunction(c.left ? TrelkDebugMenu::DTextFunction([] { return std::string("L"); }) : nullptr,
                                  c.right ? TrelkDebugMenu::DTextFunction([] { return std::string("R"); }) : nullptr,
                                  false);
        Manager()->NavigateTo(page);
        EXPECT_EQ(page->_pDebugText(), c.leftText);
        EXPECT_EQ(page->_pSecondColumnDebugInfo(), c.rightText);
        const engine::Rect area = Manager()->_infoTextDisplayArea;
        EXPECT_FLOAT_EQ(page->_pLeftSide().width, area.width * 0.5f);
        EXPECT_FLOAT_EQ(page->_pRightSide().x, area.x + area.width * 0.5f);
        // Each half gives up its own 25 for scrollbar and gap, so the loss is not shared between
        // the columns.
        EXPECT_FLOAT_EQ(page->_pLeftTextContentRect().width, area.width * 0.5f - 25.0f);
        // Runs a frame with the page open, so the cases with one missing column are also put
        // through the per-frame work.
        Step();
        Manager()->ExitAllMenus();
    }
}

// The halves must not be fixed at the show. After the resize the area is 790 wide, so the left
// side takes 395 and the right side starts 395 further on.
TEST_F(TrelkDebugMenuTest, TwoColumnsFollowAResizeWhileShown) {
    MakeManager();
    auto page = std::make_shared<TrelkEngine::TrelkDebugMenu_TwoInfoColumns>("TWO");
    page->AddInfoTextFunction([] { return std::string("L"); }, [] { return std::string("R"); }, false);
    Manager()->NavigateTo(page);
    engine::Screen::SetSize(800, 600);
    Step();
    // Read after the frame, because that is when the new screen size has reached the manager.
    const engine::Rect area = Manager()->_infoTextDisplayArea;
    EXPECT_FLOAT_EQ(area.width, 800.0f - 10.0f);
    EXPECT_FLOAT_EQ(page->_pLeftSide().width, area.width * 0.5f);
    EXPECT_FLOAT_EQ(page->_pRightSide().x, area.x + area.width * 0.5f);
}

// The page has an info text from construction, whereas a plain new page has none.
TEST_F(TrelkDebugMenuTest, BuildInfoHasAnEmptyText) {
    auto page = std::make_shared<TrelkEngine::TrelkDebugMenu_BuildInfo>("BUILD INFO");
    EXPECT_EQ(page->_pInfoText(), std::optional<std::string>(""));
    EXPECT_FALSE(page->_pContinuouslyRefreshInfoText());
}

TEST_F(TrelkDebugMenuTest, PagesAnswerTheDpadContractWithFixedValues) {
    auto page = std::make_shared<TrelkDebugMenu>("P", false);
    // Starts at a value other than -1, so the check below proves that the call writes its output
    // even though it returns false.
    int32_t depth = 7;
    EXPECT_FALSE(page->GetBlockingElementDepth(depth));
    EXPECT_EQ(depth, -1);
    EXPECT_TRUE(page->_pIsBlocking());
    EXPECT_TRUE(page->_pIsScrollingVertical());
    // The count is 0 although the page already has its back button; it does not follow the button
    // list.
    EXPECT_EQ(page->_pElementCount(), 0);
    TrelkDebugMenuButton::DpadUINestedButton nested(*page->_pButtons()[0], "x");
    // A nested id is the owning button's id, an underscore and the nested name.
    EXPECT_EQ(nested._pButtonId(), "P_Button_0_x");
    EXPECT_EQ(nested._pScreen(), page.get());
    page.reset();
    // The nested button does not keep the page alive, and its menu reads as null once the page is
    // gone.
    EXPECT_EQ(nested._pMenu(), nullptr);
}

}  // namespace
