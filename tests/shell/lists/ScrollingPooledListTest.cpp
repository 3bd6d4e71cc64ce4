// The pooled scrolling list: sizes and the kept window from the stated rules,
// a long list scrolled end to end through a small pool, resets, and a bad
// item size refused.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/pools/PrefabPool.h"
#include "engine/loop/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "shell/lists/ScrollingPooledListBase.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;
using engine::LogType;
using TrelkEngine::ScrollingPooledListBase;
using TrelkEngine::VerticalScrollingPooledList;

namespace {

// Holds the items; checks that elements are initialised and uninitialised in pairs.
class Rows : public engine::Script, public ScrollingPooledListBase::IOwner {
public:
    int32_t _pElementCount() const override { return count; }
    // The index must lie within 0 to count - 1, so with a count of 0 a call with any index fails.
    // The element must not be showing another item at the time.
    void InitialiseElementUI(GameObject* go, int32_t idx) override {
        EXPECT_GE(idx, 0);
        EXPECT_LT(idx, count);
        EXPECT_EQ(shown.count(go), 0u) << "initialised twice without an uninitialise";
        shown[go] = idx;
        ++inits;
        seen.insert(idx);
    }
    void UninitialiseElementUI(GameObject* go, int32_t idx) override {
        auto it = shown.find(go);
        // An ASSERT rather than an EXPECT, because the lines below use the iterator and must not
        // run for an unknown element.
        ASSERT_NE(it, shown.end());
        EXPECT_EQ(it->second, idx);
        shown.erase(it);
        ++uninits;
    }
    int32_t count = 0;
    // `shown` holds what is on display now, element to index, while `seen` gathers each index that
    // was ever shown and is not reduced. Since the two calls come in pairs, inits - uninits equals
    // the size of `shown`.
    std::map<GameObject*, int32_t> shown;
    std::set<int32_t> seen;
    int inits = 0, uninits = 0;
};

class ScrollingPooledListTest : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Rows are 200 wide and 100 high. The function needs no capture, as the height is a static
        // constant.
        engine::Resources::RegisterTemplate("Row", [] {
            engine::RectTransform* rt = engine::UI::CreateRect("Row");
            rt->sizeDelta({200, itemHeight});
            return rt->gameObject();
        });
        canvas = MakeCanvas("Canvas");
    }
    // A list 300 high over `count` rows of 100 with 10 spacing and padding 5 top and bottom.
    VerticalScrollingPooledList* MakeList(int32_t count, int poolSize = 8, float spacing = 10.0f) {
        // Construction is held open so that the list awakes with its owner, prefab and sizes
        // already in place.
        engine::World::Get().BeginConstruction();
        rows = GameObject::Create("Rows")->AddComponent<Rows>();
        rows->count = count;
        engine::RectTransform* rt = MakeRect(canvas->transform(), "List", {0, 0}, {200, 300});
        auto* list = rt->gameObject()->AddComponent<VerticalScrollingPooledList>();
        // The list is given the object, not the component, and reaches the item count and
        // callbacks through the IOwner on it.
        list->_owner = rows->gameObject();
        list->_listElementUIPrefab = engine::Resources::LoadTemplate("Row");
        list->_listElementUIPoolSize = poolSize;
        list->_listElementSpacing = spacing;
        list->_listPadding.top = 5;
        list->_listPadding.bottom = 5;
        // This is the extra 1 in the target of 6: ceil(300 / 110) is 3, plus 2, plus this.
        list->_listElementAllocPadding = 1;
        engine::World::Get().EndConstruction();
        // The target depends on the height of the view, so layout has to settle the 300 before the
        // list refreshes.
        engine::UI::Layout();
        list->ManualRefresh();
        return list;
    }
    engine::RectTransform* Content(VerticalScrollingPooledList* list) { return list->_pScrollRect()->content(); }
    // Moves the content directly, with no drag. The list works out its new window during the frame
    // that follows.
    void ScrollTo(VerticalScrollingPooledList* list, float y) {
        Content(list)->anchoredPosition({0, y});
        Step();
    }

    static constexpr float itemHeight = 100.0f;
    engine::Canvas* canvas = nullptr;
    Rows* rows = nullptr;
};

TEST_F(ScrollingPooledListTest, ContentSizeCountTargetAndFirstIndexFollowTheRules) {
    auto* list = MakeList(20);
    EXPECT_FLOAT_EQ(Content(list)->rect().height, 2200.0f);  // 110 x 20 + 5 - 10 + 5
    EXPECT_EQ(list->_pActiveElementCountTarget(), 6);          // ceil(300 / 110) + 2 + 1
    ScrollTo(list, 115.0f);
    EXPECT_EQ(list->_pActiveElementFirst(), 1);  // ceil(115 / 110) - 1
    // The top edge of item 2: 5 of padding plus two rows of 110 is 225, negative because positions
    // run downwards.
    EXPECT_FLOAT_EQ(list->GetElementPosition(2), -225.0f);
}

TEST_F(ScrollingPooledListTest, AThousandRowsScrollEndToEndThroughASmallPool) {
    auto* list = MakeList(1000);
    const int target = list->_pActiveElementCountTarget();
    // A step of 37 is well below the 110 from one row to the next, so no row is jumped over. The
    // last value reached is 2972 x 37 = 109964, which is why the exact end is set separately
    // below.
    for (float y = 0; y <= 110.0f * 1000; y += 37.0f) {
        ScrollTo(list, y);
        ASSERT_LE(static_cast<int>(rows->shown.size()), target);
    }
    ScrollTo(list, 110.0f * 1000);
    EXPECT_EQ(rows->seen.size(), 1000u);  // every row shown, each with its own index
    // Each kept element sits at its own item's place.
    list->ForEachActiveElement([&](GameObject* go, int32_t idx) {
        EXPECT_EQ(rows->shown[go], idx);
        auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
        // GetElementPosition gives the top edge, while the element is placed by its centre, half
        // of 100 lower. Item 2, for example, has its top at -225 and its centre at -275.
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, list->GetElementPosition(idx) - 50.0f);
    });
    EXPECT_EQ(rows->inits - rows->uninits, static_cast<int>(rows->shown.size()));
}

TEST_F(ScrollingPooledListTest, AnEmptyListKeepsNothingAndNeverAsksForItemMinusOne) {
    auto* list = MakeList(0);
    Step(3);
    // Holds after the manual refresh and three more frames, with -1 standing for "no first
    // element".
    EXPECT_TRUE(list->_pActiveElementUIs().empty());
    EXPECT_EQ(rows->inits, 0);
    EXPECT_EQ(list->_pActiveElementFirst(), -1);
}

TEST_F(ScrollingPooledListTest, FullResetUninitialisesEveryElementBeforeRefilling) {
    auto* list = MakeList(20);
    const int kept = static_cast<int>(rows->shown.size());
    // With nothing on display, the comparisons below would hold without proving anything.
    ASSERT_GT(kept, 0);
    const int before = rows->uninits;
    list->FullReset();
    // Counted as a difference, since the first fill may already have released elements. The order
    // is checked inside Rows, which reports an element initialised again before its uninitialise.
    EXPECT_EQ(rows->uninits - before, kept);
    EXPECT_EQ(static_cast<int>(rows->shown.size()), kept);
}

TEST_F(ScrollingPooledListTest, AnExhaustedPoolLeavesItemsWaiting) {
    auto* list = MakeList(20, 3);
    // The target is still 6, but the pool has 3 elements, so the list makes do with those.
    EXPECT_EQ(list->_pActiveElementUIs().size(), 3u);
}

TEST_F(ScrollingPooledListTest, AnItemSizePlusSpacingOfZeroAllocatesNothingAndLogsOnce) {
    // Rows of 100 with a spacing of -100 give a pitch of 0, and the pitch is what the view height
    // is divided by to get the element count.
    auto* list = MakeList(20, 8, -100.0f);
    Step(3);
    EXPECT_TRUE(list->_pActiveElementUIs().empty());
    // One error in total, although the list was refreshed and then stepped through three frames.
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

}  // namespace
