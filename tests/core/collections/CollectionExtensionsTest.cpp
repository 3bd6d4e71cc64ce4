/*
 * Exercises the list helpers and a read-only view that shows a list without copying it. The weight
 * lies on edge cases: empty or absent lists, negative counts, equal elements and lists that grow
 * during a walk. Random helpers are checked by drawing many times and comparing the set of
 * results, or a property that has to hold in each draw. The fixture seeds the generator before
 * each of its tests so that these draws repeat from run to run. The view's tests draw nothing at
 * random and do without the fixture.
 */
#include "core/collections/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/collections/ReadOnlyListExtensions.h"
#include "core/collections/ReadOnlyListWrapper.h"
#include "core/extensions/ExtensionsCollections.h"
#include "engine/math/Random.h"
#include "tests/core/io/LogCapture.h"

namespace TrelkEngine {

// Declared outside the unnamed namespace because the specialisation below must stand in a
// namespace that encloses Extensions.
enum class EColour { RED, GREEN, BLUE };
// The count has to follow the enumerators: if it were left at 3 after a fourth colour was added,
// the number given here would no longer cover them all.
template <>
struct Extensions::EnumValueCount<EColour> : std::integral_constant<int, 3> {};

enum class ESide { LEFT, RIGHT };
// The name table supplies the count, so this enumeration needs no specialisation of its own.
KELVO_ENUM_NAMES(ESide, LEFT, RIGHT)

namespace {

namespace CE = CollectionExtensions;
using Strings = std::vector<std::string>;

class CollectionsTest : public ::testing::Test {
protected:
    // A fixed seed keeps the "every value was seen" checks from passing in one run and failing in
    // the next.
    void SetUp() override { engine::Random::InitState(1234); }
};

TEST_F(CollectionsTest, EmptyListsGiveDefaults) {
    const std::vector<int> empty;
    std::vector<int> mutableEmpty;
    // An empty list gives the default value of the element type. A list that really holds 0 gives
    // the same answer, so a caller who must tell them apart has to test for emptiness.
    EXPECT_EQ(CE::First(empty), 0);
    EXPECT_EQ(CE::Last(empty), 0);
    EXPECT_EQ(CE::GetRandom(empty), 0);
    EXPECT_EQ(CE::GetRandom(mutableEmpty, true), 0);
    // Spelling out std::function selects the filtering form; the plain 5 in the next call selects
    // the form that excludes a value.
    EXPECT_EQ(CE::GetRandom(empty, std::function<bool(const int&)>([](const int&) { return true; })), 0);
    EXPECT_EQ(CE::GetRandom(empty, 5), 0);
    const std::vector<std::string> noStrings;
    EXPECT_EQ(CE::First(noStrings), "");

    const std::vector<int> v{4, 5, 6};
    EXPECT_EQ(CE::First(v), 4);
    EXPECT_EQ(CE::Last(v), 6);
}

TEST_F(CollectionsTest, GetRandomWithExclusion) {
    const Strings one{"x"};
    const Strings two{"x", "y"};
    for (int i = 0; i < 50; ++i) {
        // Excluding the one element leaves nothing to choose from, which is treated like an empty
        // list.
        EXPECT_EQ(CE::GetRandom(one, std::string("x")), "");
        EXPECT_EQ(CE::GetRandom(two, std::string("x")), "y");
        EXPECT_EQ(CE::GetRandom(two, std::string("y")), "x");
    }
    // Not in the list: any element can come.
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(CE::GetRandom(two, std::string("z")));
    EXPECT_EQ(seen.size(), 2u);
    // Only the first occurrence is excluded; a later equal element may be returned.
    const Strings dup{"a", "b", "a"};
    seen.clear();
    // Only index 0 is left out. The draw is between index 1, "b", and index 2, "a", so the
    // excluded value can still come back.
    for (int i = 0; i < 100; ++i) seen.insert(CE::GetRandom(dup, std::string("a")));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
    // Absent values equal each other.
    const std::vector<const int*> nulls{nullptr};
    EXPECT_EQ(CE::GetRandom(nulls, static_cast<const int*>(nullptr)), nullptr);
}

TEST_F(CollectionsTest, GetRandomRemovesAndFilters) {
    std::vector<int> v{1, 2, 3};
    // The draws come in random order; a multiset ignores that order but would still show an
    // element drawn twice.
    std::multiset<int> taken;
    while (!v.empty()) taken.insert(CE::GetRandom(v, true));
    EXPECT_EQ(taken, (std::multiset<int>{1, 2, 3}));

    std::vector<int> keep{1, 2, 3};
    CE::GetRandom(keep, false);
    EXPECT_EQ(keep.size(), 3u);

    const std::vector<int> numbers{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(CE::GetRandom(numbers, std::function<bool(const int&)>([](const int& n) { return n % 3 == 0; })) % 3,
                  0);
}

TEST_F(CollectionsTest, ExtensionsGetRandomUsesEveryElementBeforeRepeating) {
    const Strings three{"a", "b", "c"};
    for (int run = 0; run < 20; ++run) {
        // Seven picks from three elements make two full rounds and one extra pick. Within a round
        // each element comes once, in random order.
        const Strings picks = Extensions::GetRandom(three, 7);
        ASSERT_EQ(picks.size(), 7u);
        // The rounds are sorted before comparing because only their content is fixed; three is
        // already in sorted order.
        Strings first(picks.begin(), picks.begin() + 3);
        Strings second(picks.begin() + 3, picks.begin() + 6);
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        EXPECT_EQ(first, three);
        EXPECT_EQ(second, three);
    }
    const Strings none;
    // The requested length is kept even without a source: the places are filled with default
    // values.
    EXPECT_EQ(Extensions::GetRandom(none, 2), (Strings{"", ""}));
}

TEST_F(CollectionsTest, RandomEnumValueCoversEveryValue) {
    std::set<EColour> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Extensions::GetRandom<EColour>());
    EXPECT_EQ(seen, (std::set<EColour>{EColour::RED, EColour::GREEN, EColour::BLUE}));
    // An enumeration with a name table counts its values by itself.
    std::set<ESide> sides;
    for (int i = 0; i < 100; ++i) sides.insert(Extensions::GetRandom<ESide>());
    EXPECT_EQ(sides, (std::set<ESide>{ESide::LEFT, ESide::RIGHT}));
}

TEST_F(CollectionsTest, ShuffleMovesEveryElement) {
    for (int run = 0; run < 30; ++run) {
        // With two elements the swap is the only order in which both move, so the result is
        // certain in spite of the random numbers.
        std::vector<int> two{1, 2};
        Extensions::Shuffle(two);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));

        std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7};
        Extensions::Shuffle(many);
        for (int i = 0; i < 8; ++i) EXPECT_NE(many[static_cast<std::size_t>(i)], i);
        // A single cycle: following the permutation from 0 visits all 8 positions.
        int pos = 0;
        int steps = 0;
        // The walk starts at 0, which is also its end condition, so the test must come after the
        // first step. If 0 and 1 had merely changed places, it would be back after 2 steps instead
        // of 8.
        do {
            pos = many[static_cast<std::size_t>(pos)];
            ++steps;
        } while (pos != 0);
        EXPECT_EQ(steps, 8);
    }
    // One element has nowhere to go, so the rule that each element moves cannot hold here and the
    // list stays as it is.
    std::vector<int> one{7};
    std::vector<int> zero;
    Extensions::Shuffle(one);
    Extensions::Shuffle(zero);
    EXPECT_EQ(one, (std::vector<int>{7}));
    EXPECT_TRUE(zero.empty());
}

TEST_F(CollectionsTest, AddSortedKeepsEqualElementsInArrivalOrder) {
    using Entry = std::pair<int, std::string>;
    // Compares by key alone, so the text can show which of two equal entries came first.
    struct ByKey {
        Entry e;
        bool operator<(const ByKey& o) const { return e.first < o.e.first; }
    };
    std::vector<ByKey> v{{{1, "old1"}}, {{2, "old2"}}, {{3, "old3"}}};
    // The new entry goes behind the equal one already there: index 1 stays "old2" and index 2
    // becomes "new2".
    Extensions::AddSorted(v, ByKey{{2, "new2"}});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].e.second, "old2");
    EXPECT_EQ(v[2].e.second, "new2");
    Extensions::AddSorted(v, ByKey{{9, "last"}});
    Extensions::AddSorted(v, ByKey{{0, "first"}});
    EXPECT_EQ(v.front().e.second, "first");
    EXPECT_EQ(v.back().e.second, "last");

    std::vector<int> ints{1, 2, 3};
    Extensions::AddSorted(ints, 2);
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(CollectionsTest, NewArraysAndInPlaceAppend) {
    const std::vector<int> a{1, 2};
    const std::vector<int> b{3};
    EXPECT_EQ(CE::Push(a, 9), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(CE::Concat(a, b), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CE::Add(a, b), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a, (std::vector<int>{1, 2}));  // untouched

    std::vector<int> target{1};
    // Unlike CE::Add above, which returns a new list, this one changes its first argument.
    Extensions::Add(target, b);
    EXPECT_EQ(target, (std::vector<int>{1, 3}));

    std::vector<int> r{1, 2, 1, 3, 2};
    // Each listed value takes out its first occurrence only. Removing 1 gives 2, 1, 3, 2; removing
    // 2 gives 1, 3, 2; the 7 is not there and is passed over.
    CE::Remove(r, std::vector<int>{1, 2, 7});
    EXPECT_EQ(r, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(CE::IndexOf(r, 3), 1);
    EXPECT_EQ(CE::IndexOf(r, 8), -1);
    EXPECT_TRUE(CE::Contains(Strings{".png", ".jpg"}, std::string(".jpg")));
}

TEST_F(CollectionsTest, CloneToReusesTheTarget) {
    const Strings from{"a", "b"};
    Strings longer{"x", "y", "z"};
    Strings empty;
    // The target ends up with exactly the source's length: here the surplus "z" is cut off, while
    // the shorter targets grow.
    CE::CloneTo(from, &longer);
    CE::CloneTo(from, &empty);
    EXPECT_EQ(longer, from);
    EXPECT_EQ(empty, from);
    Strings shorter{"q"};
    CE::CloneTo(Strings{"a", "b", "c"}, &shorter);
    EXPECT_EQ(shorter, (Strings{"a", "b", "c"}));
    CE::CloneTo(from, static_cast<Strings*>(nullptr));  // nothing happens
}

TEST_F(CollectionsTest, ForEachAndFindAll) {
    std::vector<int> v{1, 2, 3};
    std::vector<int> visited;
    // Appending during the walk: the count is read anew, so new elements are visited too.
    CE::ForEach(v, [&](const int& n) {
        visited.push_back(n);
        // n may refer to an element of v, and an append can move the elements, so n is read before
        // this line and not after it.
        if (n == 1) v.push_back(4);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
    // A missing callback is accepted and nothing is visited; for FindAll below, a missing filter
    // means that everything matches.
    CE::ForEach(v, nullptr);

    const std::vector<int> all = CE::FindAll(v, nullptr);
    EXPECT_EQ(all, v);
    EXPECT_NE(all.data(), v.data());  // a new list
    EXPECT_EQ(ReadOnlyListExtensions::FindAll(v, [](const int& n) { return n > 2; }), (std::vector<int>{3, 4}));

    int sum = 0;
    ReadOnlyListExtensions::ForEach(v, [&](const int& n) { sum += n; });
    EXPECT_EQ(sum, 10);

    Strings s{"a"};
    CE::SafeClear(&s);
    EXPECT_TRUE(s.empty());
    CE::SafeClear(static_cast<Strings*>(nullptr));
}

TEST_F(CollectionsTest, SetCountCallbacksInOrder) {
    std::vector<std::string> calls;
    // what is kept as a bare pointer, which holds because the callers pass string literals.
    auto record = [&](const char* what) { return [&calls, what](int i) { calls.push_back(what + std::to_string(i)); }; };

    std::vector<int> v{1, 2};
    // Elements are added one by one, with the callbacks on either side of each step and the index
    // of the new element as argument: first 2, then 3.
    CE::SetCount(&v, 4, 7, record("preAdd"), record("added"), record("preRemove"), record("removed"));
    EXPECT_EQ(v, (std::vector<int>{1, 2, 7, 7}));
    EXPECT_EQ(calls, (std::vector<std::string>{"preAdd2", "added2", "preAdd3", "added3"}));

    calls.clear();
    // Removal runs from the end, so the indices count down from 3 to 1 and the elements still to
    // be removed keep their places.
    CE::SetCount(&v, 1, 0, record("preAdd"), record("added"), record("preRemove"), record("removed"));
    EXPECT_EQ(v, (std::vector<int>{1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"preRemove3", "removed3", "preRemove2", "removed2", "preRemove1",
                                               "removed1"}));

    // A negative or already reached target does nothing for SetCountAtLeast.
    CE::SetCountAtLeast(&v, -5);
    CE::SetCountAtLeast(&v, 1);
    EXPECT_EQ(v.size(), 1u);
}

TEST_F(CollectionsTest, SetCountRaisesForMissingListOrNegativeCount) {
    // A typed pointer, because a bare nullptr would not tell the template its list type.
    std::vector<int>* none = nullptr;
    std::vector<int> v{1, 2};
    EXPECT_THROW(CE::SetCountAtLeast(none, 1), NullReferenceError);
    EXPECT_THROW(CE::SetCountAtMost(none, 1), NullReferenceError);
    EXPECT_THROW(CE::SetCount(none, 1), NullReferenceError);
    // Caught by hand and not with EXPECT_THROW, because the parameter name and the rejected value
    // are compared too.
    try {
        CE::SetCountAtMost(&v, -1);
        FAIL() << "nothing raised";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "countAtMost");
        EXPECT_EQ(e.ActualValue(), -1);
        EXPECT_NE(std::string(e.what()).find("expected non-negative value"), std::string::npos);
    }
    try {
        CE::SetCount(&v, -2);
        FAIL() << "nothing raised";
    } catch (const ArgumentOutOfRangeError& e) {
        // The error names the parameter of the function that was called, not the countAtMost seen
        // above.
        EXPECT_EQ(e.ParamName(), "count");
    }
    // A refused count leaves the list untouched.
    EXPECT_EQ(v.size(), 2u);
}

TEST_F(CollectionsTest, SetLength) {
    testing::LogCapture log;
    std::optional<std::vector<int>> absent;
    // The last argument forbids creating a missing array, so the call logs an error and leaves it
    // absent. Without that argument, the next call creates one filled with zeros.
    CE::SetLength(absent, 3, 0, false);
    EXPECT_FALSE(absent.has_value());
    EXPECT_EQ(log.Errors(), (Strings{"array is null"}));

    CE::SetLength(absent, 2);
    ASSERT_TRUE(absent.has_value());
    EXPECT_EQ(*absent, (std::vector<int>{0, 0}));

    std::optional<std::vector<int>> a = std::vector<int>{1, 2, 3};
    // Equal contents would not prove that the array was kept, so its storage address is compared.
    const int* before = a->data();
    CE::SetLength(a, 3, 9);
    EXPECT_EQ(a->data(), before);  // same array kept
    CE::SetLength(a, 2);
    EXPECT_EQ(*a, (std::vector<int>{1, 2}));
    // The 3 that was cut off does not return: the regained places get the fill value 9.
    CE::SetLength(a, 4, 9);
    EXPECT_EQ(*a, (std::vector<int>{1, 2, 9, 9}));
}

TEST_F(CollectionsTest, EnumerateDictionaryInItsOrder) {
    // std::map orders by key, so "a" comes first although "b" is listed first.
    const std::map<std::string, int> m{{"b", 2}, {"a", 1}};
    std::vector<std::string> seen;
    Extensions::EnumerateDictionary(m, [&](const std::string& k, int v) { seen.push_back(k + std::to_string(v)); });
    EXPECT_EQ(seen, (Strings{"a1", "b2"}));
}

TEST(ReadOnlyListWrapper, ViewsWithoutCopyingAndRefusesChanges) {
    std::vector<int> list{1, 2, 3};
    // The view keeps a pointer to the list, so the list has to outlive it. In return it sees the
    // later push_back, even if that moves the elements.
    ReadOnlyListWrapper<int> view(&list);
    EXPECT_EQ(view.Count(), 3);
    EXPECT_TRUE(view.IsReadOnly());
    list.push_back(4);
    EXPECT_EQ(view.Count(), 4);
    EXPECT_EQ(view[3], 4);
    EXPECT_EQ(view.IndexOf(3), 2);
    EXPECT_TRUE(view.Contains(1));
    EXPECT_FALSE(view.Contains(9));
    int sum = 0;
    for (int n : view) sum += n;
    EXPECT_EQ(sum, 10);

    std::vector<int> copy(6, 0);
    // Four elements go to indices 1 to 4, and the zeros at both ends stay.
    view.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    // Starting at 3, the four elements would need 7 places and copy has 6.
    EXPECT_THROW(view.CopyTo(copy, 3), std::out_of_range);

    struct Refusal {
        std::function<void()> call;
        const char* message;
    };
    const Refusal refusals[] = {
        {[&] { view.Set(0, 1); }, "Cannot set item in readonly list"},
        {[&] { view.Insert(0, 1); }, "Cannot insert item in readonly list"},
        {[&] { view.RemoveAt(0); }, "Cannot remove item in readonly list"},
        {[&] { view.Add(1); }, "Cannot add item in readonly list"},
        {[&] { view.Clear(); }, "Cannot clear items in readonly list"},
        {[&] { view.Remove(1); }, "Cannot remove item in readonly list"},
    };
    for (const auto& r : refusals) {
        try {
            r.call();
            // ADD_FAILURE records the miss and lets the loop go on; FAIL would leave the test and
            // hide the remaining refusals.
            ADD_FAILURE() << "nothing raised for " << r.message;
        } catch (const NotImplementedError& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
    EXPECT_EQ(list.size(), 4u);

    // The helpers accept the view as a read-only list.
    EXPECT_EQ(CE::IndexOf(view, 2), 1);
    EXPECT_EQ(CE::FindAll(view, nullptr), list);
}

TEST(ReadOnlyListWrapper, CallbackIsAskedOnEveryAccess) {
    std::vector<int> first{1};
    std::vector<int> second{1, 2};
    const std::vector<int>* current = &first;
    // current is captured by reference, so pointing it at another list changes what the view shows
    // without rebuilding it.
    ReadOnlyListWrapper<int> view([&] { return current; });
    EXPECT_EQ(view.Count(), 1);
    current = &second;
    EXPECT_EQ(view.Count(), 2);
    // A callback that returns null is treated as an empty list: the count is 0, searches find
    // nothing, and indexing raises out_of_range.
    current = nullptr;
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.IndexOf(1), -1);
    EXPECT_THROW(view[0], std::out_of_range);
}

}  // namespace
}  // namespace TrelkEngine
