/*
 * Covers the flat text format of SimpleDataSerializer, from single pairs through records and
 * self-describing objects to lists of objects. Writing pulls keys and values by index through
 * callbacks, and reading hands counts and pairs back through others; the helpers Write and Read
 * wrap these so that tests can compare plain values. What becomes of an absent value depends on
 * the null token given at construction. Properties of an object are matched by position, so their
 * order is part of the format.
 */
#include "core/serialization/SimpleDataSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/core/io/LogCapture.h"

namespace TrelkEngine {
namespace {

using Text = std::optional<std::string>;
using Pairs = std::vector<std::pair<std::string, Text>>;

// One pair as the reader reported it. The index is the position of the piece in the text, so it
// can have gaps where pieces were skipped.
struct ReadPair {
    int index;
    std::string key;
    Text value;
    bool operator==(const ReadPair&) const = default;
};

// Keys are wrapped as present here, so an absent value is the one way for a pair to be left out.
std::string Write(SimpleDataSerializer& s, const Pairs& pairs) {
    return s.SerializePairs(
        static_cast<int>(pairs.size()), [&](int i) { return Text(pairs[static_cast<std::size_t>(i)].first); },
        [&](int i) { return pairs[static_cast<std::size_t>(i)].second; });
}

struct ReadResult {
    // The -1 cannot be a real count, so a test sees whether the count callback ran at all, even
    // for empty text.
    int count = -1;
    std::vector<ReadPair> pairs;
};

ReadResult Read(const SimpleDataSerializer& s, std::string_view data) {
    ReadResult r;
    s.DeserializePairs(
        data, [&](int c) { r.count = c; },
        [&](int i, std::string_view k, std::optional<std::string_view> v) {
            // The views are copied into strings because the result outlives the call that handed
            // them out. An absent value stays distinct from an empty one.
            r.pairs.push_back({i, std::string(k), v ? Text(std::string(*v)) : std::nullopt});
        });
    return r;
}

TEST(SimpleDataSerializer, WritesPairsWithAndWithoutANullToken) {
    const Pairs pairs = {{"a", "1"}, {"b", std::nullopt}, {"c", "3"}};
    SimpleDataSerializer withNull(Text("null"));
    SimpleDataSerializer plain;
    EXPECT_EQ(Write(withNull, pairs), "a=1;b=null;c=3");
    // Without a null token there is no way to write an absent value, so b disappears along with
    // its separator.
    EXPECT_EQ(Write(plain, pairs), "a=1;c=3");
    // Skipping the first pair leaves no leading separator.
    EXPECT_EQ(Write(plain, Pairs{{"a", std::nullopt}, {"b", "2"}}), "b=2");
    // An empty value or key is still written, unlike an absent one.
    EXPECT_EQ(Write(plain, Pairs{{"k", ""}, {"", "v"}}), "k=;=v");
    EXPECT_EQ(Write(plain, Pairs{}), "");
}

TEST(SimpleDataSerializer, AnAbsentKeySkipsItsPairWithoutAskingForTheValue) {
    SimpleDataSerializer s;
    std::vector<int> valuesAsked;
    const std::string text = s.SerializePairs(
        3, [](int i) { return i == 1 ? std::nullopt : Text("k" + std::to_string(i)); },
        [&](int i) {
            valuesAsked.push_back(i);
            return Text("v");
        });
    EXPECT_EQ(text, "k0=v;k2=v");
    // Index 1 is missing: the value callback is not called for a pair without a key, so it need
    // not cope with one.
    EXPECT_EQ(valuesAsked, (std::vector<int>{0, 2}));
    // A missing key callback gives empty text instead of a failed call.
    EXPECT_EQ(s.SerializePairs(2, nullptr, [](int) { return Text("v"); }), "");
}

TEST(SimpleDataSerializer, TheConfigurationsOfTheSystem) {
    struct Case {
        SimpleDataSerializer serializer;
        Pairs pairs;
        std::string text;
    };
    Case cases[] = {
        // the save buffer
        {SimpleDataSerializer(u'&', u'=', Text("null")), {{"a", "INT~1"}, {"b", std::nullopt}}, "a=INT~1&b=null"},
        // a save-data group's key list
        {SimpleDataSerializer(u';', u':', Text("null")), {{"a", "INT"}, {"SDGKLK", "STRING"}}, "a:INT;SDGKLK:STRING"},
        // packed form fields
        {SimpleDataSerializer(u'&', u'=', Text("")), {{"name", "x%20y"}, {"gone", std::nullopt}}, "name=x%20y&gone="},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Write(c.serializer, c.pairs), c.text);
        // Reading uses the same serializer that wrote the text, so the null token turns back into
        // an absent value, and pairs equal what went in.
        const ReadResult back = Read(c.serializer, c.text);
        ASSERT_EQ(back.pairs.size(), c.pairs.size()) << c.text;
        for (std::size_t i = 0; i < c.pairs.size(); ++i) {
            EXPECT_EQ(back.pairs[i].key, c.pairs[i].first);
            EXPECT_EQ(back.pairs[i].value, c.pairs[i].second);
        }
    }
}

TEST(SimpleDataSerializer, ReadingKeepsPiecePositions) {
    testing::LogCapture log;
    SimpleDataSerializer s;
    ReadResult r = Read(s, "a=1;;b=2");
    // The empty piece is counted and skipped without a log entry, so b keeps position 2. A
    // receiver that sizes an array by the count therefore leaves a hole at 1.
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.pairs, (std::vector<ReadPair>{{0, "a", "1"}, {2, "b", "2"}}));
    EXPECT_TRUE(log.lines.empty());

    r = Read(s, "a=1;b;c=3");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.pairs, (std::vector<ReadPair>{{0, "a", "1"}, {2, "c", "3"}}));
    // The message ends in the separator itself: "sep=" followed by '='. The piece b has no
    // separator and is dropped, but c keeps its position.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"[SimpleDataSerializer] DeserializeKeyValue: Failed to split key-value: b, sep=="}));

    // Clears the entry of the previous text. A piece with two separators is refused as well, not
    // split at the first one.
    log.Clear();
    r = Read(s, "a=b=c");
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.pairs.empty());
    EXPECT_EQ(log.Errors().size(), 1u);

    r = Read(s, "");
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.pairs.empty());

    r = Read(s, "a=1;");
    EXPECT_EQ(r.count, 2);  // the trailing empty piece counts
    EXPECT_EQ(r.pairs.size(), 1u);
}

// The token must match the whole value, and case matters: with the token null, the texts nullx and
// NULL remain ordinary values. Without a token, null is plain text.
TEST(SimpleDataSerializer, TheNullTokenOnReading) {
    struct Case {
        Text nullToken;
        std::string text;
        Text expected;
    };
    const Case cases[] = {
        {Text("null"), "k=null", std::nullopt}, {Text("null"), "k=nullx", Text("nullx")},
        {Text("null"), "k=NULL", Text("NULL")}, {Text(""), "k=", std::nullopt},
        {std::nullopt, "k=", Text("")},        {std::nullopt, "k=null", Text("null")},
    };
    for (const auto& c : cases) {
        SimpleDataSerializer s(c.nullToken);
        const ReadResult r = Read(s, c.text);
        ASSERT_EQ(r.pairs.size(), 1u) << c.text;
        EXPECT_EQ(r.pairs[0].key, "k");
        EXPECT_EQ(r.pairs[0].value, c.expected) << c.text;
    }
}

TEST(SimpleDataSerializer, Records) {
    SimpleDataSerializer s;
    const std::vector<Pairs> records = {{{"a", "1"}}, {}, {{"b", "2"}, {"c", "3"}}};
    auto write = [&](SimpleDataSerializer& ser) {
        return ser.SerializeRecords(
            static_cast<int>(records.size()), [&](int r) { return static_cast<int>(records[static_cast<std::size_t>(r)].size()); },
            [&](int r, int p) { return Text(records[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)].first); },
            [&](int r, int p) { return records[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)].second; });
    };
    // The empty record in the middle writes nothing between its two separators, which gives ## and
    // keeps the third record in third place.
    EXPECT_EQ(write(s), "a=1##b=2;c=3");

    int recordCount = -1;
    std::vector<std::pair<int, int>> counts;
    std::vector<std::string> seen;
    s.DeserializeRecords(
        "a=1##b=2;c=3", [&](int c) { recordCount = c; }, [&](int r, int c) { counts.emplace_back(r, c); },
        [&](int r, int p, std::string_view k, std::optional<std::string_view> v) {
            // The value can be dereferenced unchecked because s has no null token, so a reported
            // value is present.
            seen.push_back(std::to_string(r) + "/" + std::to_string(p) + ":" + std::string(k) + "=" + std::string(*v));
        });
    EXPECT_EQ(recordCount, 3);
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {2, 2}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"0/0:a=1", "2/0:b=2", "2/1:c=3"}));

    recordCount = -1;
    s.DeserializeRecords("", [&](int c) { recordCount = c; }, nullptr, nullptr);
    // Empty text holds no records, not one empty record. The other two callbacks may be null here,
    // as nothing is reported to them.
    EXPECT_EQ(recordCount, 0);

    // The three-argument form joins records with NUL.
    SimpleDataSerializer noRecords(u'&', u'=', Text("null"));
    // The explicit length 12 is 3 + 2 + 7; without it the string would end at the first NUL.
    EXPECT_EQ(write(noRecords), std::string("a=1\0\0b=2&c=3", 12));
    // Missing callbacks give the empty text.
    EXPECT_EQ(s.SerializeRecords(2, nullptr, [](int, int) { return Text("k"); }, [](int, int) { return Text("v"); }), "");
}

TEST(SimpleDataSerializer, MultiByteSeparators) {
    SimpleDataSerializer s(u'\u00A7', u'\u00B7', std::nullopt);  // section sign, middle dot
    const std::string text = Write(s, Pairs{{"\xC3\xA9t\xC3\xA9", "\xE2\x9C\x93"}, {"b", "2"}});
    // Both separators take two bytes in UTF-8 and share the first, 0xC2, so they can be told apart
    // by the second alone. The literal is split before b and 2 because a hex escape would swallow
    // them as further digits.
    EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9\xC2\xB7\xE2\x9C\x93\xC2\xA7" "b\xC2\xB7" "2");
    const ReadResult r = Read(s, text);
    EXPECT_EQ(r.pairs, (std::vector<ReadPair>{{0, "\xC3\xA9t\xC3\xA9", "\xE2\x9C\x93"}, {1, "b", "2"}}));
}

// A self-describing object with three properties.
struct Settings : SimpleDataSerializer::ISerializable {
    // A value that is not expected from any text, so a test can tell a field that was read from
    // one left as constructed.
    std::string name = "unset";
    int level = 0;
    Text note;
    // Lets a test make the reader of level fail on purpose.
    bool throwOnLevel = false;

    // Each entry holds a key, a function that gives the value and one that takes it. The functions
    // capture this, so the list must not be used after the object is gone, and a copy of the
    // object needs a list of its own.
    std::vector<SimpleDataSerializer::SerializableProperty> GetKeySerializableProperties() override {
        return {
            {"name", [this] { return Text(name); }, [this](std::optional<std::string_view> v) { name = v.value_or(""); }},
            {"level", [this] { return Text(std::to_string(level)); },
             [this](std::optional<std::string_view> v) {
                 if (throwOnLevel) throw std::runtime_error("bad level");
                 level = std::stoi(std::string(v.value_or("0")));
             }},
            {"note", [this] { return note; },
             [this](std::optional<std::string_view> v) { note = v ? Text(std::string(*v)) : std::nullopt; }},
        };
    }
};

TEST(SimpleDataSerializer, ObjectsRoundTrip) {
    Settings a;
    a.name = "alpha";
    a.level = 3;
    a.note = "hi";
    const std::string text = SimpleDataSerializer::Serialize(a);
    EXPECT_EQ(text, "name=alpha;level=3;note=hi");
    const Settings b = SimpleDataSerializer::Deserialize<Settings>(text);
    EXPECT_EQ(b.name, "alpha");
    EXPECT_EQ(b.level, 3);
    EXPECT_EQ(b.note, Text("hi"));
    // Empty text leaves the object as constructed.
    EXPECT_EQ(SimpleDataSerializer::Deserialize<Settings>("").name, "unset");

    // Without a null token an absent value is left out, and the values after it shift.
    Settings c;
    c.name = "x";
    c.note = std::nullopt;
    EXPECT_EQ(SimpleDataSerializer::Serialize(c), "name=x;level=0");

    SimpleDataSerializer withNull(Text("null"));
    Settings d;
    // The keys n, l and x match no property names, yet the values arrive: assignment goes by
    // position. The separators passed here apply to this call, and nullopt keeps the serializer's
    // own '='.
    withNull.DeserializeProperties(d.GetKeySerializableProperties(), "n=a|l=7|x=null", u'|', std::nullopt);
    EXPECT_EQ(d.name, "a");
    EXPECT_EQ(d.level, 7);
    EXPECT_EQ(d.note, std::nullopt);
    // Here the null token writes the absent note as note:null, so the property keeps its place in
    // the text.
    EXPECT_EQ(withNull.SerializeProperties(d.GetKeySerializableProperties(), u'|', u':'), "name:a|level:7|note:null");
}

TEST(SimpleDataSerializer, DeserializeErrorsAreLoggedAndReadingGoesOn) {
    testing::LogCapture log;
    Settings s;
    s.throwOnLevel = true;
    // The reader of level throws, but note after it must still be set: one bad value costs one
    // property, not the rest of the object.
    SimpleDataSerializer().DeserializeProperties(s.GetKeySerializableProperties(), "name=n;level=x;note=z");
    EXPECT_EQ(s.name, "n");
    EXPECT_EQ(s.note, Text("z"));
    // A failure takes two entries, the first naming the key and the serialized value, the second
    // carrying the text of the exception.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"[SimpleDataSerializer]  An exception was thrown in "
                                        "SerializableProperty._deserialize(): key = \"level\", serialized value = "
                                        "\"x\". The exception was:",
                                        "[SimpleDataSerializer]  bad level"}));

    log.Clear();
    std::vector<SimpleDataSerializer::SerializableProperty> props = {
        {"only", [] { return Text("1"); }, nullptr}};
    // A property without a reading function is logged in the same two-entry form rather than
    // thrown.
    SimpleDataSerializer().DeserializeProperties(props, "only=1");
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[1], "[SimpleDataSerializer]  SerializableProperty._deserialize is null");

    std::vector<SimpleDataSerializer::SerializableProperty> noWriter = {{"w", nullptr, nullptr}};
    SimpleDataSerializer ser;
    // Writing is stricter than reading: a property without a function for its value throws to the
    // caller.
    EXPECT_THROW(ser.SerializeProperties(noWriter), std::invalid_argument);
}

TEST(SimpleDataSerializer, PairsBeyondThePropertiesAreIgnored) {
    testing::LogCapture log;
    Settings s;
    // Five pairs meet three properties. The first three are stored, and the two left over share
    // one log entry.
    SimpleDataSerializer().DeserializeProperties(s.GetKeySerializableProperties(), "name=n;level=2;note=x;extra=1;more=2");
    EXPECT_EQ(s.name, "n");
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.note, Text("x"));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "[SimpleDataSerializer] DeserializeProperties: ignored 2 pair(s) beyond the 3 properties"}));
}

TEST(SimpleDataSerializer, ObjectLists) {
    std::vector<Settings> list(3);
    list[0].name = "x";
    list[1].name = "y";
    list[2].name = "z";
    list[2].level = 5;
    const std::string text = SimpleDataSerializer::SerializeList(list);
    // Objects are joined by U+00AC, which is the two bytes C2 AC in UTF-8. The unset note is left
    // out of each object, as there is no null token.
    EXPECT_EQ(text, "name=x;level=0\xC2\xACname=y;level=0\xC2\xACname=z;level=5");
    const auto back = SimpleDataSerializer::DeserializeList<Settings>(text);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].name, "z");
    EXPECT_EQ(back[2].level, 5);

    EXPECT_TRUE(SimpleDataSerializer::DeserializeList<Settings>("").empty());
    // Two list separators in a row hold an empty piece, which still gives an object so that y
    // stays at index 2. Wholly empty text, by contrast, gives an empty list.
    const auto withEmpty = SimpleDataSerializer::DeserializeList<Settings>("name=x\xC2\xAC\xC2\xACname=y");
    ASSERT_EQ(withEmpty.size(), 3u);
    EXPECT_EQ(withEmpty[0].name, "x");
    EXPECT_EQ(withEmpty[1].name, "unset");  // as constructed
    EXPECT_EQ(withEmpty[2].name, "y");

    std::vector<std::unique_ptr<Settings>> owned;
    owned.push_back(std::make_unique<Settings>());
    owned.push_back(std::make_unique<Settings>());
    owned[1]->name = "b";
    // The list may hold owning pointers instead of objects. The separators are given in the order
    // pair, key-value, object.
    EXPECT_EQ(SimpleDataSerializer::SerializeList(owned, u'&', u':', u'|'), "name:unset&level:0|name:b&level:0");
    std::vector<Settings> none;
    EXPECT_EQ(SimpleDataSerializer::SerializeList(none), "");
}

}  // namespace
}  // namespace TrelkEngine
