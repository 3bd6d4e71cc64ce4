// Data paths: parsing, display form, parent, combine and subpaths.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/reflection/DataPath.h"
#include "core/reflection/DataPathExtensions.h"

using TrelkEngine::DataPath;
namespace DPX = TrelkEngine::DataPathExtensions;

namespace {

struct ParseCase {
    const char* text;
    const char* display;
    int elements;
};

TEST(DataPathTest, ParsingDropsBlanksSplitsAtDotsAndBracketsAndReadsIndices) {
    const ParseCase cases[] = {
        {"a.b[2].c", "a.b[2].c", 4}, {"a.b.2.c", "a.b[2].c", 4}, {" a . b [2] . c ", "a.b[2].c", 4},
        {"a[x]", "a.x", 2},          {"a[1][2]", "a[1][2]", 3},  {"007", "[7]", 1},
        {"[3].a", "[3].a", 2},       {"-4", "[-4]", 1},          {"a.99999999999", "a.99999999999", 2},
        {"", "", 0},                 {" . .. ", "", 0},
    };
    for (const auto& c : cases) {
        DataPath p(c.text);
        EXPECT_EQ(p._pFullPath(), c.display) << c.text;
        EXPECT_EQ(p.ToString(), c.display) << c.text;
        EXPECT_EQ(static_cast<int>(p._pElements().size()), c.elements) << c.text;
        EXPECT_EQ(p._pIndices().size(), p._pElements().size());
    }
    DataPath digits("007");
    EXPECT_EQ(digits._pIndices()[0], 7);
    EXPECT_TRUE(DataPath("")._pIsEmpty());
    EXPECT_FALSE(DataPath("a[x]")._pIndices()[1].has_value());
}

TEST(DataPathTest, GetParentDropsTheLastElement) {
    EXPECT_EQ(DataPath::GetParent(DataPath("a.b[2]"))._pFullPath(), "a.b");
    EXPECT_EQ(DataPath::GetParent(DataPath("a.b"))._pFullPath(), "a");
    EXPECT_TRUE(DataPath::GetParent(DataPath("a"))._pIsEmpty());
    EXPECT_TRUE(DataPath::GetParent(DataPath("[3]"))._pIsEmpty());
    EXPECT_TRUE(DataPath::GetParent(DataPath())._pIsEmpty());
    EXPECT_EQ(DataPath::GetParent(DataPath("a[1].b"))._pFullPath(), "a[1]");
}

TEST(DataPathTest, CombineAppendsWithoutChangingTheOriginal) {
    DataPath ab("a.b");
    EXPECT_EQ(DataPath::Combine(ab, "[1].c")._pFullPath(), "a.b[1].c");
    EXPECT_EQ(DataPath::Combine(DataPath(), 0)._pFullPath(), "[0]");
    DataPath other("[2].d");
    DataPath joined = DataPath::Combine(ab, &other);
    EXPECT_EQ(joined._pFullPath(), "a.b[2].d");
    EXPECT_EQ(joined._pIndices()[2], 2);
    EXPECT_EQ(DataPath::Combine(ab, static_cast<const TrelkEngine::IDataPathReadOnly*>(nullptr))._pFullPath(), "a.b");
    EXPECT_EQ(ab._pFullPath(), "a.b");
    EXPECT_EQ(DataPath(5)._pFullPath(), "[5]");
}

TEST(DataPathTest, SubpathTakesARangeOfElements) {
    DataPath p("a.b[2].c");
    EXPECT_EQ(p.Subpath(1, 2)->_pFullPath(), "b[2]");
    EXPECT_EQ(p.Subpath(2, -1)->_pFullPath(), "[2].c");
    EXPECT_EQ(p.Subpath(3, 10)->_pFullPath(), "c");
    EXPECT_EQ(p.Subpath(9, 1)->_pFullPath(), "");
    EXPECT_THROW(p.Subpath(-1, 1), std::out_of_range);
}

TEST(DataPathTest, LastElementAndIndexNeedAnElement) {
    DataPath p("a.b[2]");
    EXPECT_EQ(DPX::GetLastElement(p), "2");
    EXPECT_EQ(DPX::GetLastIndex(p), 2);
    EXPECT_EQ(DPX::GetLastIndex(DataPath("a")), std::nullopt);
    EXPECT_THROW(DPX::GetLastElement(DataPath()), std::out_of_range);
    EXPECT_THROW(DPX::GetLastIndex(DataPath()), std::out_of_range);
}

}  // namespace
