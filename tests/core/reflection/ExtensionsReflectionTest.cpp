// Members by name, array and list assignment, and data-path walks over objects.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/extensions/ExtensionsReflection.h"
#include "core/reflection/DataPath.h"
#include "core/reflection/DataPathExtensions.h"
#include "tests/core/reflection/ReflectionTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using engine::Vector3;
using engine::reflect::Array;
using engine::reflect::TypeOf;
using engine::reflect::Value;
using TrelkEngine::DataPath;
using namespace reflection_test;
namespace X = TrelkEngine::Extensions;
namespace DPX = TrelkEngine::DataPathExtensions;

namespace {

class ExtensionsReflectionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
    }
    Value Of(engine::Object& o) { return Value::FromObject(&o); }
};

TEST_F(ExtensionsReflectionTest, TheMostBasicDeclarationOfANameWins) {
    Derived d;
    Value v = X::GetFieldOrProperty(Of(d), "x", true);
    int x = 0;
    ASSERT_TRUE(v.Get(x));
    EXPECT_EQ(x, 1);  // Base::x, non-public, not Derived::x
    EXPECT_FALSE(X::reflection_detail::GetFieldInfo(TypeOf<Derived>(), "x", TrelkEngine::kInstanceMembers)->isPublic);
    EXPECT_TRUE(X::Is(TypeOf<Derived>(), TypeOf<Base>()));
    EXPECT_FALSE(X::Is(TypeOf<Derived>(), TypeOf<Derived>()));
    EXPECT_FALSE(X::Is(TypeOf<Base>(), TypeOf<Derived>()));
}

TEST_F(ExtensionsReflectionTest, MissingMembersLogOnlyWhenAsked) {
    Node n("n1");
    EXPECT_TRUE(X::GetFieldOrProperty(Of(n), "nope", false).IsNone());
    X::SetFieldOrProperty(Of(n), "nope", Value::From(1), false);
    EXPECT_EQ(X::GetFieldOrPropertyType(Of(n), "nope", false), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error), 0);

    EXPECT_TRUE(X::GetFieldOrProperty(Of(n), "nope", true).IsNone());
    EXPECT_TRUE(HasLog(LogType::Error, "Property \"nope\" not found on n1 (Node)!"));
    X::GetFieldOrPropertyType(TypeOf<Node>(), "nope", true);
    EXPECT_TRUE(HasLog(LogType::Error, "Property \"nope\" not found on type reflection_test.Node!"));
    X::SetFieldOrProperty(Of(n), "mood", Value::From(std::vector<int>{1}), true);
    EXPECT_TRUE(HasLog(LogType::Error, "Member is not array/list!, Field=mood, Target=n1 (Node)"));
    EXPECT_EQ(n.mood, Mood::Calm);
}

TEST_F(ExtensionsReflectionTest, FieldsAndPropertiesReadAndWriteThroughValues) {
    Node n;
    X::SetFieldOrProperty(Of(n), "speed", Value::From(2.5f), true);
    X::SetFieldOrProperty(Of(n), "mood", Value::From(Mood::Angry), true);
    X::SetFieldOrProperty(Of(n), "label", Value::From(std::string("hi")), true);
    EXPECT_EQ(n.speed(), 2.5f);
    EXPECT_EQ(n.mood, Mood::Angry);
    EXPECT_EQ(X::GetFieldOrProperty(Of(n), "label", true).ToString(), "hi");
    EXPECT_EQ(X::GetFieldOrProperty(Of(n), "speed", true).ToString(), "2.5");
    EXPECT_EQ(X::GetFieldOrPropertyType(Of(n), "speed", true), TypeOf<float>());
    EXPECT_TRUE(X::HasFieldOrProperty(Of(n), "speed", TypeOf<float>()));
    EXPECT_FALSE(X::HasFieldOrProperty(Of(n), "speed", TypeOf<int>()));
    EXPECT_TRUE(X::HasFieldOrProperty(Of(n), "speed", nullptr));
    EXPECT_TRUE(X::HasFieldOrProperty(Of(n), "speed", [](auto&) { return false; }, nullptr));
    EXPECT_FALSE(X::HasFieldOrProperty(Of(n), "speed", nullptr, [](auto&) { return false; }));

    // A value of another type is refused with an error and changes nothing.
    X::SetFieldOrProperty(Of(n), "speed", Value::From(std::string("fast")), true);
    EXPECT_EQ(n.speed(), 2.5f);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "Field=speed"));
}

TEST_F(ExtensionsReflectionTest, ArraysAndListsConvertOnAssignment) {
    struct Case {
        const char* member;
        Value value;
        std::vector<int> numbers;  // what the member holds afterwards
    };
    Node n;
    n.numbers = {9, 9};
    n.fixed = Array<int>{5};
    n.listProperty_ = {8};
    const int* listStorage = nullptr;
    const Case cases[] = {
        {"numbers", Value::From(Array<int>{1, 2, 3}), {1, 2, 3}},     // array into list: refilled
        {"numbers", Value::From(std::vector<int>{4, 5}), {4, 5}},    // list into list: refilled
        {"fixed", Value::From(std::vector<int>{6, 7, 8, 9}), {6, 7, 8, 9}},  // list into array: new array
        {"fixed", Value::From(Array<int>{1}), {1}},                  // array into array: replaced
        {"listProperty", Value::From(Array<int>{3, 4}), {3, 4}},     // through a property
    };
    for (const auto& c : cases) {
        if (std::string(c.member) == "numbers") {
            n.numbers.reserve(8);
            listStorage = n.numbers.data();
        }
        X::SetFieldOrProperty(Of(n), c.member, c.value, true);
        Value now = X::GetFieldOrProperty(Of(n), c.member, true);
        ASSERT_EQ(X::GetArrayOrListSize(now), static_cast<int>(c.numbers.size())) << c.member;
        for (int i = 0; i < static_cast<int>(c.numbers.size()); ++i) {
            int e = 0;
            ASSERT_TRUE(X::GetArrayOrListElement(now, i).Get(e));
            EXPECT_EQ(e, c.numbers[static_cast<std::size_t>(i)]) << c.member << " " << i;
        }
        if (std::string(c.member) == "numbers") {
            EXPECT_EQ(n.numbers.data(), listStorage) << "the list object is kept";
        }
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0);

    // Elements of another type leave the list as it was.
    X::SetFieldOrProperty(Of(n), "numbers", Value::From(std::vector<float>{1.5f}), true);
    EXPECT_EQ(n.numbers, (std::vector<int>{4, 5}));
    EXPECT_TRUE(HasLogContaining(LogType::Error, "Field=numbers"));
}

TEST_F(ExtensionsReflectionTest, ElementAccessChecksItsIndex) {
    Node n;
    n.numbers = {1, 2};
    Value list = X::GetFieldOrProperty(Of(n), "numbers", true);
    EXPECT_THROW(X::GetArrayOrListElement(list, 2), std::out_of_range);
    EXPECT_THROW(X::GetArrayOrListElement(list, -1), std::out_of_range);
    EXPECT_TRUE(X::GetArrayOrListElement(Value::From(3), 0).IsNone());
    EXPECT_EQ(X::GetArrayOrListSize(Value::From(3)), 0);
    EXPECT_EQ(X::GetArrayOrListElementType(TypeOf<std::vector<Node*>>()), TypeOf<Node>());
    EXPECT_EQ(X::GetArrayOrListElementType(TypeOf<int>()), nullptr);
    EXPECT_TRUE(X::IsArrayOrList(TypeOf<Array<float>>()));
    EXPECT_FALSE(X::IsArrayOrList(TypeOf<std::string>()));
}

TEST_F(ExtensionsReflectionTest, PathsWalkIndicesHandlesAndValueRecords) {
    Node root("root"), a("a"), b("b");
    root.children = {&a, &b};
    b.next = &a;
    a.numbers = {10, 20, 30};
    b.pose.position = Vector3(1, 2, 3);
    Value r = Of(root);

    int number = 0;
    ASSERT_TRUE(DPX::GetValue(DataPath("children[0].numbers[2]"), r).Get(number));
    EXPECT_EQ(number, 30);
    EXPECT_EQ(DPX::GetValue(DataPath("children[1].next"), r).AsObject(), &a);
    EXPECT_EQ(DPX::GetValue(DataPath("children[1].pose.position.y"), r).ToString(), "2");
    EXPECT_TRUE(DPX::GetValue(DataPath("children[1].missing.x"), r).IsNone());
    EXPECT_TRUE(DPX::GetValue(DataPath("label[0]"), r).IsNone());  // an index on a text
    EXPECT_EQ(DPX::GetValue(DataPath(), r).AsObject(), &root);
    EXPECT_THROW(DPX::GetValue(DataPath("children[5]"), r), std::out_of_range);

    // Writes go through the value-typed fields into the root's own objects.
    DPX::SetValue(DataPath("children[1].pose.position.x"), r, Value::From(7.0f));
    EXPECT_EQ(b.pose.position.x, 7.0f);
    DPX::SetValue(DataPath("children[0].numbers[1]"), r, Value::From(99));
    EXPECT_EQ(a.numbers[1], 99);
    DPX::SetValue(DataPath("children[1].next.speed"), r, Value::From(4.0f));
    EXPECT_EQ(a.speed(), 4.0f);
    DPX::SetValue(DataPath("children[0].missing.x"), r, Value::From(1.0f));  // silently nothing
    EXPECT_THROW(DPX::SetValue(DataPath(), r, Value::From(1)), std::out_of_range);

    // A plain record root, borrowed in place.
    Pose pose;
    DPX::SetValue(DataPath("position.z"), Value::Borrow(TypeOf<Pose>(), &pose), Value::From(5.0f));
    EXPECT_EQ(pose.position.z, 5.0f);

    EXPECT_EQ(DPX::GetType(DataPath("children[0].pose.position"), TypeOf<Node>()), TypeOf<Vector3>());
    EXPECT_EQ(DPX::GetType(DataPath("numbers[0]"), TypeOf<Node>()), TypeOf<int>());
    EXPECT_EQ(DPX::GetType(DataPath("label[0]"), TypeOf<Node>()), nullptr);
    EXPECT_EQ(DPX::GetType(DataPath("nope"), TypeOf<Node>()), nullptr);
    EXPECT_EQ(DPX::GetType(DataPath(), TypeOf<Node>()), TypeOf<Node>());
}

TEST_F(ExtensionsReflectionTest, ADestroyedObjectReadsAsNone) {
    Value v;
    {
        Node gone("gone");
        v = Value::FromObject(&gone);
        EXPECT_FALSE(v.IsNone());
    }
    EXPECT_TRUE(v.IsNone());
    EXPECT_EQ(v.ToString(), "null");
    EXPECT_TRUE(X::GetFieldOrProperty(v, "speed", false).IsNone());
}

}  // namespace
