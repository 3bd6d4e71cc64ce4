// The value tree: what each kind of node answers, which operations each kind
// refuses and with which error, and the list and field operations themselves.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/generic/AnyValue.h"

using TrelkEngine::AnyValue;
using TrelkEngine::ArgumentOutOfRangeError;
using TrelkEngine::EAnyValueType;
using TrelkEngine::InvalidOperationError;
using TrelkEngine::NotImplementedError;
using Node = AnyValue::Node;

namespace {

// One node of each kind; a plain constructed node is NULL.
struct Kinds {
    // Default member initializers run for every Kinds instance, so each test that declares one
    // gets four fresh nodes and can fill the array or object without affecting another test.
    Node null = std::make_shared<AnyValue>();
    Node simple = AnyValue::NewSimple("text");
    Node array = AnyValue::NewArray();
    Node object = AnyValue::NewObject();
};

// Both ways of reading the length, Count and the out parameter of TryGetArrayLength, have to
// agree.
TEST(AnyValueTest, ArrayOfTwoCountsTwoAndRefusesPositionsOutsideIt) {
    Node list = AnyValue::NewArray();
    Node a = AnyValue::NewSimple("a");
    list->Add(a);
    list->Add(AnyValue::NewSimple("b"));
    EXPECT_EQ(list->Count(), 2);
    // Starts at a value no array length can have, so the check for 2 proves the call wrote it.
    int32_t length = -1;
    EXPECT_TRUE(list->TryGetArrayLength(length));
    EXPECT_EQ(length, 2);
    // Holds a live node before the first refused lookup, so the null check shows that a refusal
    // clears the out node instead of leaving it as it was.
    Node elem = a;
    // With two elements the valid positions are 0 and 1: 2 is the first one past the end and -1
    // the first one below the start.
    for (int32_t index : {2, -1}) {
        EXPECT_FALSE(list->TryGetArrayElement(index, elem));
        EXPECT_EQ(elem, nullptr);
    }
    EXPECT_TRUE(list->TryGetArrayElement(0, elem));
    EXPECT_EQ(elem, a);
}

// Runs every query against every kind from one table. A query that does not fit the kind has to
// return false and reset its out value, not throw.
TEST(AnyValueTest, QueriesAnswerOnlyForTheirOwnKindAndNeverThrow) {
    Kinds k;
    // The array and the object both hold the same simple node, so a successful element or field
    // lookup can be compared with k.simple in either case.
    k.array->Add(k.simple);
    k.object->Add("key", k.simple);
    struct Case {
        const char* what;
        Node node;
        EAnyValueType type;
        bool simple, field, length, element;
    };
    // The four flags say, in order, whether TryGetSimpleValue, TryGetObjectField,
    // TryGetArrayLength and TryGetArrayElement succeed. No row has them all false except NULL, and
    // only an array answers two of them.
    const Case cases[] = {
        {"NULL", k.null, EAnyValueType::NULL_, false, false, false, false},
        {"SIMPLE", k.simple, EAnyValueType::SIMPLE, true, false, false, false},
        {"ARRAY", k.array, EAnyValueType::ARRAY, false, false, true, true},
        {"OBJECT", k.object, EAnyValueType::OBJECT, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.node->_pType(), c.type);
        // A non-empty start value tells a cleared string from an untouched one: after a refusal
        // the text has to be empty, not "stale".
        std::string text = "stale";
        EXPECT_EQ(c.node->TryGetSimpleValue(text), c.simple);
        EXPECT_EQ(text, c.simple ? "text" : "");
        // The NULL-kind node is still a real, non-null pointer, so the out node visibly changes
        // both on success (to k.simple) and on refusal (to nullptr).
        Node out = k.null;
        EXPECT_EQ(c.node->TryGetObjectField("key", out), c.field);
        EXPECT_EQ(out, c.field ? k.simple : nullptr);
        // 9 is neither expected result, so both the 1 for the array and the 0 for the other kinds
        // have to be written by the call.
        int32_t length = 9;
        EXPECT_EQ(c.node->TryGetArrayLength(length), c.length);
        EXPECT_EQ(length, c.length ? 1 : 0);
        // Set back to a non-null pointer, because the field lookup above has already changed it
        // and would hide a missing reset here.
        out = k.null;
        EXPECT_EQ(c.node->TryGetArrayElement(0, out), c.element);
        EXPECT_EQ(out, c.element ? k.simple : nullptr);
        EXPECT_FALSE(c.node->IsReadOnly());
    }
    // These helpers work on the enumerator alone and need no node.
    EXPECT_TRUE(TrelkEngine::AnyValueExtensions::IsSimple(EAnyValueType::SIMPLE));
    EXPECT_FALSE(TrelkEngine::AnyValueExtensions::IsArray(EAnyValueType::OBJECT));
    EXPECT_TRUE(TrelkEngine::AnyValueExtensions::IsObject(EAnyValueType::OBJECT));
}

// The error type differs from the one for list and field operations: here it is
// NotImplementedError, there InvalidOperationError. Callers that catch one do not automatically
// catch the other.
TEST(AnyValueTest, CountAndUntypedEnumerationAreNotImplementedForNullAndSimpleNodes) {
    Kinds k;
    for (const Node& node : {k.null, k.simple}) {
        // The kind is traced as its number, which is enough to tell the two passes apart when one
        // fails.
        SCOPED_TRACE(static_cast<int>(node->_pType()));
        EXPECT_THROW(node->Count(), NotImplementedError);
        EXPECT_THROW(node->EnumerateUntyped(), NotImplementedError);
    }
    // Containers do implement Count, and an empty one answers 0 instead of throwing.
    EXPECT_EQ(k.array->Count(), 0);
    EXPECT_EQ(k.object->Count(), 0);
}

// Each operation is wrapped in a lambda and run on every kind that lacks it. An object counts as a
// wrong kind for list operations and an array for field operations, so neither container stands in
// for the other.
TEST(AnyValueTest, ListAndFieldOperationsOnTheWrongKindAreInvalid) {
    const Node item = AnyValue::NewSimple("x");
    // One slot is room enough for a copy to position 0, so a throwing CopyTo is down to the node's
    // kind and not to the size of the destination.
    std::array<Node, 1> nodes;
    std::array<AnyValue::Pair, 1> pairs;
    using Op = std::function<void(AnyValue&)>;
    // The name beside each lambda goes into the trace, since all failures would otherwise point at
    // the same line. Lambdas with and without captures fit in one table because std::function
    // hides their differing types.
    const std::vector<std::pair<const char*, Op>> listOps = {
        {"get", [](AnyValue& n) { (void)n[0]; }},
        {"set", [&](AnyValue& n) { n.Set(0, item); }},
        {"IndexOf", [&](AnyValue& n) { n.IndexOf(item); }},
        {"Insert", [&](AnyValue& n) { n.Insert(0, item); }},
        {"RemoveAt", [](AnyValue& n) { n.RemoveAt(0); }},
        {"Add", [&](AnyValue& n) { n.Add(item); }},
        {"Clear", [](AnyValue& n) { n.Clear(); }},
        {"Contains", [&](AnyValue& n) { n.Contains(item); }},
        {"CopyTo", [&](AnyValue& n) { n.CopyTo(std::span<Node>(nodes), 0); }},
        {"Remove", [&](AnyValue& n) { n.Remove(item); }},
        {"EnumerateElements", [](AnyValue& n) { n.EnumerateElements(); }},
    };
    // Keys are written as std::string for indexing and Remove, and pairs as AnyValue::Pair, to
    // pick the intended overload: Remove, for one, exists for a node, a key and a pair.
    const std::vector<std::pair<const char*, Op>> fieldOps = {
        {"get", [](AnyValue& n) { (void)n[std::string("k")]; }},
        {"set", [&](AnyValue& n) { n.Set("k", item); }},
        {"Keys", [](AnyValue& n) { n.Keys(); }},
        {"Values", [](AnyValue& n) { n.Values(); }},
        {"ContainsKey", [](AnyValue& n) { n.ContainsKey("k"); }},
        {"Add", [&](AnyValue& n) { n.Add("k", item); }},
        {"Remove", [](AnyValue& n) { n.Remove(std::string("k")); }},
        {"TryGetValue",
         [](AnyValue& n) {
             // TryGetValue throws on a wrong kind although its name suggests a quiet false.
             // TryGetObjectField is the query that answers false there.
             Node v;
             n.TryGetValue("k", v);
         }},
        {"Add pair",
         [&](AnyValue& n) {
             n.Add(AnyValue::Pair{"k", item});
         }},
        {"Contains pair",
         [&](AnyValue& n) {
             n.Contains(AnyValue::Pair{"k", item});
         }},
        {"CopyTo pairs", [&](AnyValue& n) { n.CopyTo(std::span<AnyValue::Pair>(pairs), 0); }},
        {"Remove pair",
         [&](AnyValue& n) {
             n.Remove(AnyValue::Pair{"k", item});
         }},
        {"EnumeratePairs", [](AnyValue& n) { n.EnumeratePairs(); }},
    };
    Kinds k;
    // The nodes are shared by all operations of the loop. That works because a refused operation
    // is expected to throw before it changes anything.
    for (const Node& node : {k.null, k.simple, k.object}) {
        for (const auto& [what, op] : listOps) {
            SCOPED_TRACE(std::string("list ") + what);
            EXPECT_THROW(op(*node), InvalidOperationError);
        }
    }
    for (const Node& node : {k.null, k.simple, k.array}) {
        for (const auto& [what, op] : fieldOps) {
            SCOPED_TRACE(std::string("field ") + what);
            EXPECT_THROW(op(*node), InvalidOperationError);
        }
    }
    // EXPECT_THROW checks only the type, so the text is checked by hand. The message names the
    // operation, the kind it needs and the kind it met; ADD_FAILURE covers the case where nothing
    // is thrown.
    try {
        k.simple->Add(item);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "[AnyValue] Add: the node is not an ARRAY but SIMPLE");
    }
}

// Elements are compared by pointer, so a and b are different elements although both read "same".
TEST(AnyValueTest, ListOperationsWorkOnNodeIdentity) {
    Node list = AnyValue::NewArray();
    Node a = AnyValue::NewSimple("same"), b = AnyValue::NewSimple("same"), c = AnyValue::NewSimple("c");
    // The list grows from [a] to [c, a] and then to [c, a, null]. Inserting at 2 is allowed
    // because that equals the count and so appends.
    list->Add(a);
    list->Insert(0, c);
    list->Insert(2, nullptr);  // an absent element is allowed
    EXPECT_EQ(list->IndexOf(a), 1);
    EXPECT_EQ(list->IndexOf(b), -1);  // an equal text is not the same node
    EXPECT_TRUE(list->Contains(nullptr));
    // Removing an absent node returns false and leaves the list alone. Removing a then gives [c,
    // null], and Set(0, b) gives [b, null].
    EXPECT_FALSE(list->Remove(b));
    EXPECT_TRUE(list->Remove(a));
    list->Set(0, b);
    EXPECT_EQ((*list)[0], b);
    // With two elements, Insert takes positions 0 to 2 but RemoveAt and indexing only 0 and 1, so
    // 3, 2 and -1 are each just outside.
    EXPECT_THROW(list->Insert(3, a), ArgumentOutOfRangeError);
    EXPECT_THROW(list->RemoveAt(2), ArgumentOutOfRangeError);
    EXPECT_THROW((void)(*list)[-1], ArgumentOutOfRangeError);

    std::array<Node, 3> out;
    // The second argument is the first slot to fill: two elements from slot 1 exactly fill a
    // destination of three.
    list->CopyTo(std::span<Node>(out), 1);
    EXPECT_EQ(out[1], b);
    EXPECT_EQ(out[2], nullptr);
    // From slot 2 only one place is left for two elements, which is a bad argument. A negative
    // start is a range error, a different type.
    EXPECT_THROW(list->CopyTo(std::span<Node>(out), 2), std::invalid_argument);
    EXPECT_THROW(list->CopyTo(std::span<Node>(out), -1), ArgumentOutOfRangeError);

    // A walk over a snapshot survives changes made during it.
    int seen = 0;
    // EnumerateElements is evaluated once and its result lives for the whole loop, so both nodes
    // are visited although the first pass already empties the list.
    for (const Node& n : list->EnumerateElements()) {
        list->Clear();
        (void)n;
        ++seen;
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(list->Count(), 0);
}

// Fields keep the order in which their keys were added, and a field's value is matched by pointer,
// not by text.
TEST(AnyValueTest, FieldsKeepTheirOrderThroughRemovalsAndCompareNodesByIdentity) {
    Node obj = AnyValue::NewObject();
    Node one = AnyValue::NewSimple("1"), two = AnyValue::NewSimple("2"), three = AnyValue::NewSimple("3");
    obj->Add("one", one);
    obj->Add(AnyValue::Pair{"two", two});
    obj->Set("three", three);
    // Add refuses a key that exists, where Set overwrites it. The failed Add leaves "two" with its
    // old node.
    EXPECT_THROW(obj->Add("two", one), std::invalid_argument);
    EXPECT_TRUE(obj->Remove(std::string("one")));
    EXPECT_FALSE(obj->Remove(std::string("one")));
    // After "one" is removed the keys are two, three. Setting "one" appends it again, while
    // setting "two" changes only its value, giving two, three, one.
    obj->Set("one", one);    // back in, now last
    obj->Set("two", three);  // replaced in place
    EXPECT_EQ(obj->Keys(), (std::vector<std::string>{"two", "three", "one"}));
    EXPECT_EQ(obj->Values(), (std::vector<Node>{three, three, one}));
    EXPECT_EQ((*obj)[std::string("three")], three);
    // Indexing a missing key throws, while TryGetValue answers false and nulls the out node.
    EXPECT_THROW((void)(*obj)[std::string("four")], std::out_of_range);
    Node found;
    EXPECT_TRUE(obj->TryGetValue("one", found));
    EXPECT_EQ(found, one);
    EXPECT_FALSE(obj->TryGetValue("four", found));
    EXPECT_EQ(found, nullptr);

    // A pair matches only when the key is present and holds that very node; a new node with the
    // text "3" does not count.
    EXPECT_TRUE(obj->Contains(AnyValue::Pair{"two", three}));
    EXPECT_FALSE(obj->Contains(AnyValue::Pair{"two", AnyValue::NewSimple("3")}));
    // "two" holds the node three by now, so removing it together with its former node is refused
    // and the field stays.
    EXPECT_FALSE(obj->Remove(AnyValue::Pair{"two", two}));
    EXPECT_TRUE(obj->Remove(AnyValue::Pair{"two", three}));
    EXPECT_TRUE(obj->ContainsKey("three"));
    EXPECT_FALSE(obj->ContainsKey("two"));

    // With "two" gone, three and one remain in that order, and two slots take them exactly.
    std::array<AnyValue::Pair, 2> pairs;
    obj->CopyTo(std::span<AnyValue::Pair>(pairs), 0);
    EXPECT_EQ(pairs[0], (AnyValue::Pair{"three", three}));
    EXPECT_EQ(pairs[1], (AnyValue::Pair{"one", one}));
    EXPECT_EQ(obj->EnumeratePairs(), (std::vector<AnyValue::Pair>{{"three", three}, {"one", one}}));

    // Untyped enumeration yields variants: pairs for an object, plain nodes for an array. std::get
    // throws when the other alternative is held.
    const auto untyped = obj->EnumerateUntyped();
    ASSERT_EQ(untyped.size(), 2u);
    EXPECT_EQ(std::get<AnyValue::Pair>(untyped[1]).first, "one");
    // Clear is a list operation.
    EXPECT_THROW(obj->Clear(), InvalidOperationError);
}

// The text can be written on any node through _pSimpleValue, but a node becomes SIMPLE only by how
// it was made, so TryGetSimpleValue still refuses the array.
TEST(AnyValueTest, WritingTheTextOfANodeKeepsItsKind) {
    Node list = AnyValue::NewArray();
    list->_pSimpleValue("hello");
    EXPECT_EQ(list->_pType(), EAnyValueType::ARRAY);
    EXPECT_EQ(list->_pSimpleValue(), "hello");
    std::string text;
    EXPECT_FALSE(list->TryGetSimpleValue(text));
    list->Add(AnyValue::NewSimple("x"));
    // Only the added element is enumerated; the text "hello" stored on the array itself is not
    // part of its contents.
    const auto untyped = list->EnumerateUntyped();
    ASSERT_EQ(untyped.size(), 1u);
    EXPECT_EQ(std::get<Node>(untyped[0])->_pSimpleValue(), "x");
}

}  // namespace
