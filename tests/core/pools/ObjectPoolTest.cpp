// The fixed-size object pools: hand-out order, freeing, resizing, and the
// constant-time pool's refusal of items that are not in use.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "core/pools/ObjectPoolFF.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::IObjectPoolFFItem;
using TrelkEngine::ObjectPool;
using TrelkEngine::ObjectPoolFF;
using TrelkEngine::ObjectPoolListNode;

namespace {

struct Item {
    int id;
};

// The list node is a member of the item, so the pool can link an item without allocating anything.
// The address handed out by _pObjectPoolListNode is valid only as long as the item lives.
struct FFItem : IObjectPoolFFItem<FFItem> {
    explicit FFItem(int i) : id(i) {}
    int id;
    ObjectPoolListNode<FFItem> node{this};
    ObjectPoolListNode<FFItem>* _pObjectPoolListNode() override { return &node; }
};

// Creates items numbered 0, 1, 2, ... and records the ids it destroys.
template <typename T>
struct Maker {
    int next = 0;
    std::vector<int> destroyed;
    // Ids follow the order of creation, which lets a test name an item by number. The closure
    // keeps a pointer to this Maker, so the Maker must be declared before the pool and so outlive
    // it.
    auto Alloc() {
        return [this] { return new T{next++}; };
    }
    auto Free() {
        return [this](T* t) {
            // The id is read before the delete, as the item is gone afterwards. A pool's
            // destructor also comes through here, so the vector must still exist then.
            destroyed.push_back(t->id);
            delete t;
        };
    }
};

// Lists ids in the order of the active list, front to back. It dereferences every item, so it does
// not suit a pool whose items are null.
template <typename Pool>
std::vector<int> ActiveIds(const Pool& pool) {
    std::vector<int> ids;
    for (auto* item : pool.ActiveObjects()) ids.push_back(item->id);
    return ids;
}

TEST(ObjectPoolTest, HandsOutEveryItemThenNullAndReusesTheFreedOne) {
    Maker<Item> m;
    ObjectPool<Item> pool(2, m.Alloc(), m.Free());
    Item* a = pool.Allocate();
    Item* b = pool.Allocate();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Allocate(), nullptr);  // never grows
    EXPECT_EQ(pool.Size(), 2);
    pool.Free(a);
    EXPECT_EQ(pool.FreeCount(), 1);
    // Both items were out, so the one just freed is the only candidate. It rejoins the active list
    // at the back, behind item 1, which gives {1, 0} below.
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(ActiveIds(pool), (std::vector<int>{1, 0}));  // order of handing out
    EXPECT_TRUE(m.destroyed.empty());
}

TEST(ObjectPoolTest, FreeListIsFirstInFirstOut) {
    Maker<Item> m;
    ObjectPool<Item> pool(3, m.Alloc(), m.Free());
    Item* a = pool.Allocate();
    Item* b = pool.Allocate();
    Item* c = pool.Allocate();
    pool.Free(b);
    pool.Free(c);
    pool.Free(a);
    EXPECT_EQ(pool.Allocate(), b);  // given back longest ago
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
}

TEST(ObjectPoolTest, FreeIgnoresNullDoubleFreesAndStrangers) {
    Maker<Item> m;
    ObjectPool<Item> pool(2, m.Alloc(), m.Free());
    Item* a = pool.Allocate();
    Item stranger{99};
    pool.Free(nullptr);
    // The stranger lives on the stack. Had the pool taken it in, it would later be passed to the
    // deleter, and the free count below would be 3 instead of 2.
    pool.Free(&stranger);
    pool.Free(a);
    pool.Free(a);  // already free: no search hit, ignored
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.Size(), 2);
}

TEST(ObjectPoolTest, FreeOldestStopsWhenNothingIsActive) {
    Maker<Item> m;
    ObjectPool<Item> pool(4, m.Alloc(), m.Free());
    pool.Allocate();
    pool.Allocate();
    pool.Allocate();
    // Without an argument one item goes, the one handed out first (id 0).
    pool.FreeOldest();
    EXPECT_EQ(ActiveIds(pool), (std::vector<int>{1, 2}));
    // Asks for five while two are active: the request is cut short without an error, and all four
    // items end up free.
    pool.FreeOldest(5);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.FreeCount(), 4);
}

TEST(ObjectPoolTest, FreeSomeAndFreeAllWalkTheActiveListOnce) {
    Maker<Item> m;
    ObjectPool<Item> pool(5, m.Alloc(), m.Free());
    for (int i = 0; i < 5; ++i) pool.Allocate();
    pool.FreeSome(nullptr);
    EXPECT_EQ(pool.ActiveCount(), 5);
    int asked = 0;
    // Items 0, 2 and 4 leave the active list during the walk, yet the predicate is asked exactly
    // five times, so a removal neither skips nor repeats a neighbour.
    pool.FreeSome([&](Item* it) {
        ++asked;
        return it->id % 2 == 0;
    });
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(ActiveIds(pool), (std::vector<int>{1, 3}));
    pool.FreeSome([](Item*) { return true; });
    EXPECT_EQ(pool.ActiveCount(), 0);
    for (int i = 0; i < 3; ++i) pool.Allocate();
    pool.FreeAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.FreeCount(), 5);
}

TEST(ObjectPoolTest, ActiveObjectsSurvivesFreeingTheCurrentItem) {
    Maker<Item> m;
    ObjectPool<Item> pool(4, m.Alloc(), m.Free());
    for (int i = 0; i < 4; ++i) pool.Allocate();
    std::vector<int> seen;
    for (Item* it : pool.ActiveObjects()) {
        seen.push_back(it->id);
        // Freeing moves the current item out of the list being walked, so the iteration cannot
        // depend on that item's place afterwards. Seeing 0, 1, 2, 3 shows that it still reaches
        // every item.
        pool.Free(it);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST(ObjectPoolTest, ShrinkingDestroysFreeItemsFirstThenTheNewestActive) {
    Maker<Item> m;
    ObjectPool<Item> pool(3, m.Alloc(), m.Free());
    pool.Allocate();  // 0
    pool.Allocate();  // 1
    // Shrinking does not wait for items to come back: item 1 is destroyed while in use, and a
    // pointer to it held by a caller would dangle.
    pool.Size(1);     // item 2 is free, item 1 was handed out last
    EXPECT_EQ(m.destroyed, (std::vector<int>{2, 1}));
    EXPECT_EQ(pool.Size(), 1);
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_EQ(ActiveIds(pool), (std::vector<int>{0}));
}

TEST(ObjectPoolTest, ShrinkingTakesTheMostRecentlyFreedFirst) {
    Maker<Item> m;
    ObjectPool<Item> pool(3, m.Alloc(), m.Free());
    Item* a = pool.Allocate();
    Item* b = pool.Allocate();
    pool.Free(b);
    pool.Free(a);  // free list: 2, 1, 0
    // Items are taken from the back of the free list, 0 and then 1, which leaves 2. Both a and b
    // dangle from here on.
    pool.Size(1);
    EXPECT_EQ(m.destroyed, (std::vector<int>{0, 1}));
    EXPECT_EQ(pool.Allocate()->id, 2);
}

TEST(ObjectPoolTest, GrowingAddsNewItemsBehindTheOlderFreeOnes) {
    Maker<Item> m;
    ObjectPool<Item> pool(3, m.Alloc(), m.Free());
    Item* a = pool.Allocate();
    pool.Free(a);  // free list: 1, 2, 0
    // Items 3 and 4 join at the back, so the free list becomes 1, 2, 0, 3, 4 and the older ones
    // are handed out first.
    pool.Size(5);
    EXPECT_EQ(pool.Size(), 5);
    EXPECT_EQ(pool.FreeCount(), 5);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) order.push_back(pool.Allocate()->id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3, 4}));
    pool.Size(5);  // same size: nothing
    EXPECT_TRUE(m.destroyed.empty());
}

TEST(ObjectPoolTest, NullCallbacksGiveNullItemsAndDestroyNothing) {
    // With no allocator each slot still exists but holds null. A null result therefore does not
    // always mean an exhausted pool; the active count of 1 tells the two cases apart.
    ObjectPool<Item> pool(2, nullptr, nullptr);
    EXPECT_EQ(pool.Size(), 2);
    EXPECT_EQ(pool.Allocate(), nullptr);  // the item itself is null
    EXPECT_EQ(pool.ActiveCount(), 1);
    // One slot is active and one is free here, so both lists are emptied with no deleter to call.
    pool.Size(0);
    EXPECT_EQ(pool.Size(), 0);
}

TEST(ObjectPoolTest, DestroyingThePoolDestroysEveryItem) {
    Maker<Item> m;
    {
        // The inner scope ends the pool while the Maker is still alive to record it. One item is
        // active and two are free, so the count of three covers both lists.
        ObjectPool<Item> pool(3, m.Alloc(), m.Free());
        pool.Allocate();
    }
    EXPECT_EQ(m.destroyed.size(), 3u);
}

// These tests check logged errors, which the engine fixture gives access to.
class ObjectPoolFFTest : public testing_support::EngineFixture {};

TEST_F(ObjectPoolFFTest, ItemsTravelOnTheirOwnNodes) {
    Maker<FFItem> m;
    ObjectPoolFF<FFItem> pool(3, [&] { return new FFItem(m.next++); }, m.Free());
    FFItem* a = pool.Allocate();
    FFItem* b = pool.Allocate();
    // The list's end is the very node inside the item, so no separate node stands between them.
    EXPECT_EQ(pool.ActiveList().First(), a->_pObjectPoolListNode());
    EXPECT_EQ(pool.ActiveList().Last(), b->_pObjectPoolListNode());
    pool.Free(a);
    EXPECT_EQ(ActiveIds(pool), (std::vector<int>{1}));
    EXPECT_EQ(pool.Allocate()->id, 2);  // never handed out, so free longest
    EXPECT_EQ(pool.Allocate(), a);
    // All three items are in use here, so the two destroyed ones can only come from the active
    // list.
    pool.Size(1);
    EXPECT_EQ(pool.Size(), 1);
    EXPECT_EQ(m.destroyed.size(), 2u);
}

TEST_F(ObjectPoolFFTest, FreeingAFreeItemIsRefusedAndLeavesBothListsWhole) {
    Maker<FFItem> m;
    ObjectPoolFF<FFItem> pool(3, [&] { return new FFItem(m.next++); }, m.Free());
    FFItem* a = pool.Allocate();
    FFItem* b = pool.Allocate();
    pool.Free(a);
    // Linking the node a second time would upset the list it is already in, so the call must
    // change nothing: one active and two free, as after the first call.
    pool.Free(a);  // second time: its node is in the free list
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[ObjectPoolFF] Free: the item is not in use in this pool; ignored"));
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_EQ(ActiveIds(pool), (std::vector<int>{1}));

    FFItem outsider(50);
    pool.Free(&outsider);  // never in the pool
    EXPECT_EQ(CountLogs(engine::LogType::Error), 2);
    EXPECT_EQ(pool.Size(), 3);

    // The free list is now 2, 0, 1. Draining it in that order, and then getting null, shows that
    // the refused calls left no stray or lost links.
    pool.Free(b);
    EXPECT_EQ(pool.Allocate()->id, 2);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), nullptr);
}

TEST_F(ObjectPoolFFTest, AnItemOfAnotherPoolIsRefused) {
    Maker<FFItem> m;
    ObjectPoolFF<FFItem> one(1, [&] { return new FFItem(m.next++); }, m.Free());
    ObjectPoolFF<FFItem> two(1, [&] { return new FFItem(m.next++); }, m.Free());
    FFItem* fromOne = one.Allocate();
    two.Allocate();
    // The item's node is linked, but into the other pool's list. Checking only that a node is
    // linked somewhere would not be enough; the pool has to recognise its own.
    two.Free(fromOne);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 1);
    EXPECT_EQ(one.ActiveCount(), 1);
    EXPECT_EQ(two.ActiveCount(), 1);
}

}  // namespace
