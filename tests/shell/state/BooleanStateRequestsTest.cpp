/*
 * Checks how a boolean value follows prioritised requests: which request decides, when the default
 * returns and how often the setter is called. Most tests pass the setter and getter of a local
 * Controlled to a requests object, file or withdraw requests under the addresses of local sources,
 * then compare the value after the calls. Tests that read the log or create engine objects run on
 * the engine fixture; the others need no world.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"
#include "shell/state/BooleanStateRequests.h"

using TrelkEngine::BooleanStateRequests;
using Field = BooleanStateRequests::ERequestField;

namespace {
// The controlled value, with a record of every write.
struct Controlled {
    bool value = false;
    std::vector<bool> writes;
    BooleanStateRequests::DSetState setter() {
        // The lambdas hold the address of this Controlled, so it must neither move nor die before
        // the requests object using it. The tests declare it first, which makes it the last of the
        // two to be destroyed.
        return [this](bool v) {
            value = v;
            writes.push_back(v);
        };
    }
    BooleanStateRequests::DGetState getter() {
        return [this] { return value; };
    }
};

// Acts as a request source through its address: the order check below compares identity() with &a
// and &b, not with the ids.
struct Src {
    int id;
};
}  // namespace


// A suite name of its own is needed because GoogleTest does not allow TEST and TEST_F to share
// one.
class BooleanStateRequestsInWorld : public testing_support::EngineFixture {};

TEST(BooleanStateRequests, ConstructorAppliesTheDefault) {
    Controlled c;
    c.value = false;
    BooleanStateRequests r(c.setter(), c.getter(), true);
    EXPECT_TRUE(c.value);
    // The value starts false and the default is true, so exactly one write is due.
    EXPECT_EQ(c.writes.size(), 1u);
    Controlled same;
    same.value = true;
    BooleanStateRequests r2(same.setter(), same.getter(), true);
    EXPECT_TRUE(same.writes.empty());  // never writes the value it already has
}

TEST(BooleanStateRequests, OutcomesByPriority) {
    // Each step: (file?, source, priority, state) then the expected value. Default false.
    struct Step { bool file; int src; int32_t prio; bool state; bool expect; };
    struct Scenario { const char* name; std::vector<Step> steps; };
    // In "higher priority wins", true at 0 gives way to false at 5 and returns once the latter is
    // withdrawn. In "lowest priority alone", the default takes part as if filed at INT32_MIN, so a
    // lone true there is a tie and the value stays false. In the last scenario a request filed at
    // priority 4 is removed by a withdrawal naming -7 and the opposite state, because only the
    // source is matched.
    const Scenario scenarios[] = {
        {"single request and withdrawal", {{true, 0, 0, true, true}, {false, 0, 0, true, false}}},
        {"higher priority wins", {{true, 0, 0, true, true}, {true, 1, 5, false, false}, {false, 1, 5, false, true}}},
        {"conflict at the top gives the default", {{true, 0, 0, true, true}, {true, 1, 0, false, false}}},
        {"agreeing requests decide together", {{true, 0, 3, true, true}, {true, 1, 3, true, true}, {true, 2, 1, false, true}}},
        {"lowest priority alone conflicts with the default", {{true, 0, INT32_MIN, true, false}}},
        {"a source updates its one request", {{true, 0, 0, true, true}, {true, 0, 0, false, false}, {true, 0, 9, true, true}}},
        {"withdrawal ignores priority and state under source identity", {{true, 0, 4, true, true}, {false, 0, -7, false, false}}},
    };
    // Shared by all scenarios, which is harmless as only the addresses matter; the value and the
    // requests object are made anew for each one.
    Src sources[3] = {{0}, {1}, {2}};
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        Controlled c;
        BooleanStateRequests r(c.setter(), c.getter(), false);
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const Step& st = s.steps[i];
            r.RequestState(st.file, &sources[st.src], st.prio, st.state);
            EXPECT_EQ(c.value, st.expect) << "after step " << i;
        }
    }
}

TEST(BooleanStateRequests, SameRequestTwiceWritesOnceAndUpdatesInPlace) {
    Controlled c;
    BooleanStateRequests r(c.setter(), c.getter(), false);
    Src a{0}, b{1};
    r.RequestState(true, &a, 0, true);
    r.RequestState(true, &a, 0, true);
    // The constructor adds no entry here, since the value already equals the default; the one
    // write comes from the first request.
    EXPECT_EQ(c.writes, std::vector<bool>{true});
    r.RequestState(true, &b, 0, true);
    // Under source identity this turns a's entry from (0, true) into (2, false), which outranks
    // b's true at 0. Removing and appending it instead would give the order b, a below.
    r.RequestState(true, &a, 2, false);  // a's entry changes, keeps its place
    EXPECT_EQ(r.requestCount(), 2u);
    std::vector<const void*> order;
    std::vector<int32_t> prios;
    r.ForEachStateRequest([&](const BooleanStateRequests::Source& s, int32_t p, bool) {
        order.push_back(s.identity());
        prios.push_back(p);
    });
    EXPECT_EQ(order, (std::vector<const void*>{&a, &b}));
    EXPECT_EQ(prios, (std::vector<int32_t>{2, 0}));
    EXPECT_FALSE(c.value);
}

TEST(BooleanStateRequests, FullIdentityNeedsAllThreeFields) {
    Controlled c;
    // With all three fields in the identity, one source can hold several requests, and a
    // withdrawal must repeat the exact priority and state it was filed with.
    BooleanStateRequests r(c.setter(), c.getter(), false, Field::SOURCE | Field::PRIORITY | Field::STATE);
    Src a{0};
    r.RequestState(true, &a, 1, true);
    r.RequestState(true, &a, 2, true);  // a second entry
    EXPECT_EQ(r.requestCount(), 2u);
    r.RequestState(false, &a, 1, false);  // state differs: nothing removed
    EXPECT_EQ(r.requestCount(), 2u);
    r.RequestState(false, &a, 1, true);
    EXPECT_EQ(r.requestCount(), 1u);
    // The entry left is a's true at priority 2, so the value does not change.
    EXPECT_TRUE(c.value);
}

TEST(BooleanStateRequests, NullIdentityTreatsEveryRequestAsTheFirst) {
    Controlled c;
    // With no field to compare, any request matches the one already stored, so the list never
    // grows past one entry in this test.
    BooleanStateRequests r(c.setter(), c.getter(), false, Field::NULL_);
    Src a{0}, b{1};
    r.RequestState(true, &a, 0, true);
    r.RequestState(true, &b, 3, false);  // replaces a's request, source included
    EXPECT_EQ(r.requestCount(), 1u);
    EXPECT_FALSE(c.value);
    // This names a, yet it removes the entry that b filed with another priority and state.
    r.RequestState(false, &a, 0, true);
    EXPECT_EQ(r.requestCount(), 0u);
}

TEST(BooleanStateRequests, DefaultAndClear) {
    Controlled c;
    BooleanStateRequests r(c.setter(), c.getter(), false);
    Src a{0};
    r.RequestState(true, &a, 0, true);
    r.SetDefaultState(false);
    EXPECT_TRUE(c.value);  // the request still wins
    r.Clear();
    EXPECT_FALSE(c.value);
    // No requests are left after Clear, so a new default reaches the value at once instead of
    // waiting for the next request.
    r.SetDefaultState(true);
    EXPECT_TRUE(c.value);
}

TEST_F(BooleanStateRequestsInWorld, NullSourcesAreLogged) {
    Controlled c;
    BooleanStateRequests r(c.setter(), c.getter(), false);
    r.RequestState(true, nullptr, 0, true);
    EXPECT_FALSE(c.value);
    EXPECT_EQ(r.requestCount(), 0u);
    r.RequestState(false, nullptr, 0, true);
    // Asserted rather than expected, so that a short log ends the test before the indexing below
    // runs past its end.
    ASSERT_EQ(logs().size(), 2u);
    EXPECT_EQ(logs()[0].message, "[BooleanStateRequests] Can not add request with null source!");
    EXPECT_EQ(logs()[0].type, engine::LogType::Error);
    EXPECT_EQ(logs()[1].message, "[BooleanStateRequests] Removing request with null source!");
    EXPECT_EQ(logs()[1].type, engine::LogType::Warning);
}

TEST(BooleanStateRequests, ActionMayWithdrawItsRequestAndSetterMayReenter) {
    Controlled c;
    BooleanStateRequests r(c.setter(), c.getter(), false);
    Src a{0}, b{1};
    r.RequestState(true, &a, 0, true);
    r.RequestState(true, &b, 0, true);
    int seen = 0;
    // Each call removes the very entry being visited. Seeing two calls proves that removing a's
    // entry does not make the loop skip b's.
    r.ForEachStateRequest([&](const BooleanStateRequests::Source& s, int32_t p, bool st) {
        ++seen;
        r.RequestState(false, s, p, st);
    });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(r.requestCount(), 0u);
    EXPECT_FALSE(c.value);
    r.ForEachStateRequest(nullptr);

    // A setter that files a request of its own: the nested refresh settles the value.
    bool value = false;
    Src inner{7};
    // Stays null until construction is done, so a write made by the constructor could not call
    // into an object that is not yet built.
    BooleanStateRequests* self = nullptr;
    BooleanStateRequests re(
        [&](bool v) {
            value = v;
            // Only a true write files the extra request, which ends the recursion. Filing a's true
            // calls the setter with true, that files false at priority 10, the nested refresh
            // calls the setter with false, and nothing more is filed.
            if (v && self != nullptr) self->RequestState(true, &inner, 10, false);
        },
        [&] { return value; }, false);
    self = &re;
    re.RequestState(true, &a, 0, true);
    EXPECT_FALSE(value);
    EXPECT_EQ(re.requestCount(), 2u);
}

TEST(BooleanStateRequests, ConflictRuleCanBeOverridden) {
    // Replaces the rule for a tie at the top priority, which otherwise gives the default, and
    // records the priority it was asked about.
    struct PreferTrue : BooleanStateRequests {
        using BooleanStateRequests::BooleanStateRequests;
        int32_t lastPriority = 0;
        bool ResolveConflict(int32_t priority) override {
            lastPriority = priority;
            return true;
        }
    };
    Controlled c;
    PreferTrue r(c.setter(), c.getter(), false);
    Src a{0}, b{1};
    r.RequestState(true, &a, 4, false);
    // False and true now meet at priority 4. The default is false, so a true value can only come
    // from the override.
    r.RequestState(true, &b, 4, true);
    EXPECT_TRUE(c.value);
    EXPECT_EQ(r.lastPriority, 4);
    BooleanStateRequests::Context anon, named("menu");
    EXPECT_EQ(anon.ToString(), "Anon");
    EXPECT_EQ(named.ToString(), "menu");
}

TEST_F(BooleanStateRequestsInWorld, DestroyedObjectSourcesAreDropped) {
    Controlled c;
    BooleanStateRequests r(c.setter(), c.getter(), false);
    engine::GameObject* go = engine::GameObject::Create("Requester");
    // The transform belongs to the object, so destroying the object ends both sources at once.
    engine::Transform* t = go->transform();  // a component source converts as an engine object
    r.RequestState(true, go, 1, true);
    r.RequestState(true, t, 0, false);
    EXPECT_TRUE(c.value);
    engine::Object::DestroyImmediate(go);
    // Both sources died together; the next change resolves without them.
    Src other{0};
    // Priority -5 is below both earlier requests, so if the destroyed object's true at 1 still
    // counted, the value would stay true. A count of one shows that the dead entries were removed,
    // not just ignored.
    r.RequestState(true, &other, -5, false);
    EXPECT_EQ(r.requestCount(), 1u);
    EXPECT_FALSE(c.value);
}
