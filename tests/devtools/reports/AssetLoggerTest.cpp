// The asset memory report: grouping, order, line layouts, differences and saved slots.
#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/reports/AssetLogger.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using engine::Texture2D;
using engine::TextureFormat;
using TrelkEngine::AssetLogger;

namespace {

// The tests find groups by name and compare their positions, so they do not depend on what other
// assets a snapshot holds.
class AssetLoggerTest : public testing_support::EngineFixture {
protected:
    // A square texture, so its memory is size * size * bytes per pixel: 4 * 4 * 4 = 64 B for the
    // default RGBA32. A texture is counted only while it lives, so the caller must keep the
    // returned pointer until the snapshot is taken.
    std::shared_ptr<Texture2D> Tex(const char* name, int size, TextureFormat f = TextureFormat::RGBA32) {
        auto t = std::make_shared<Texture2D>(size, size, f);
        t->name(name);
        return t;
    }
    // Returns the groups called name in list order, or an empty vector. The element type is taken
    // from Infos, so one helper serves the list of any asset kind.
    template <typename Infos>
    static std::vector<std::shared_ptr<typename Infos::value_type::element_type>> Named(const Infos& infos,
                                                                                          const std::string& name) {
        std::vector<std::shared_ptr<typename Infos::value_type::element_type>> out;
        for (const auto& i : infos)
            if (i->_name == name) out.push_back(i);
        return out;
    }
    // Position of the first group with this name, or -1. A lower position means the report lists
    // the group earlier.
    static int IndexOf(const AssetLogger::Infos<AssetLogger::AssetInfo_Texture>& infos, const std::string& name) {
        for (std::size_t i = 0; i < infos.size(); ++i)
            if (infos[i]->_name == name) return static_cast<int>(i);
        return -1;
    }
};

// Name and size are the same for all three textures, so the format alone must split them into two
// groups.
TEST_F(AssetLoggerTest, LikeTexturesFormOneGroup) {
    auto a = Tex("grouped", 4), b = Tex("grouped", 4), c = Tex("grouped", 4, TextureFormat::Alpha8);
    // The snapshot is taken while a, b and c are still held; a texture released earlier would be
    // missing from the counts.
    auto groups = Named(AssetLogger::CreateSnapshot()->_textureInfos, "grouped");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->_count, 2);
    EXPECT_EQ(groups[0]->_format, "RGBA32");
    // The size is that of one texture, 4 * 4 * 4 bytes, and not the 128 B of the pair.
    EXPECT_EQ(groups[0]->_memSize, 64);
    // The Alpha8 group comes second because 16 B x 1 is less than 64 B x 2.
    EXPECT_EQ(groups[1]->_count, 1);
    EXPECT_EQ(groups[1]->_format, "Alpha8");
    EXPECT_EQ(groups[1]->_type, "Texture2D");
}

// The sort key is size times count: 256 * 1, then 64 * 3 = 192, then 16. Sorting by count alone
// would put order_small first.
TEST_F(AssetLoggerTest, GroupsGoLargestSizeTimesCountFirstAndEqualProductsKeepTheirOrder) {
    auto big = Tex("order_big", 8);                                     // 256 B x 1
    auto s1 = Tex("order_small", 4), s2 = Tex("order_small", 4), s3 = Tex("order_small", 4);  // 64 B x 3
    // Three equal products of 2 * 2 * 4 = 16 B. Their order in the list can only come from the
    // order in which they were met, so the sort has to be stable.
    auto e1 = Tex("order_eq1", 2), e2 = Tex("order_eq2", 2), e3 = Tex("order_eq3", 2);        // 16 B each
    auto infos = AssetLogger::CreateSnapshot()->_textureInfos;
    EXPECT_LT(IndexOf(infos, "order_big"), IndexOf(infos, "order_small"));
    EXPECT_LT(IndexOf(infos, "order_small"), IndexOf(infos, "order_eq1"));
    EXPECT_LT(IndexOf(infos, "order_eq1"), IndexOf(infos, "order_eq2"));
    EXPECT_LT(IndexOf(infos, "order_eq2"), IndexOf(infos, "order_eq3"));
    const auto& small = *infos[static_cast<std::size_t>(IndexOf(infos, "order_small"))];
    const auto& eq1 = *infos[static_cast<std::size_t>(IndexOf(infos, "order_eq1"))];
    const auto& eq2 = *infos[static_cast<std::size_t>(IndexOf(infos, "order_eq2"))];
    // Names take no part in the comparison: different names with equal products compare as 0. A
    // negative result means that the left group is listed first, as with 192 against 16.
    EXPECT_EQ(eq1.CompareTo(eq2), 0);
    EXPECT_LT(small.CompareTo(eq1), 0);
    EXPECT_GT(eq1.CompareTo(small), 0);
}

// The keys are 1 s x 1 and 0.5 s x 1, so the long clip leads although the short one takes about
// six times the memory (48000 samples * 4 bytes = 187.5 KB).
TEST_F(AssetLoggerTest, AudioClipsGoByLengthTimesCountNotByMemory) {
    auto longMono = engine::AudioClip::Create("clip_long", 8000, 1, 8000, std::vector<float>(8000));  // 1 s, 31.3 KB
    auto shortStereo =
        engine::AudioClip::Create("clip_short", 24000, 2, 48000, std::vector<float>(48000));  // 0.5 s, 187.5 KB
    ASSERT_TRUE(longMono && shortStereo);
    auto infos = AssetLogger::CreateSnapshot()->_audioInfos;
    // IndexOf accepts only the texture list, so the audio list gets its own search with the same
    // -1 result.
    auto at = [&](const char* name) {
        for (std::size_t i = 0; i < infos.size(); ++i)
            if (infos[i]->_name == name) return static_cast<int>(i);
        return -1;
    };
    // Must hold before the cast below, because -1 turned into size_t would index far outside the
    // list.
    ASSERT_GE(at("clip_short"), 0);
    EXPECT_LT(at("clip_long"), at("clip_short"));
    EXPECT_EQ(infos[static_cast<std::size_t>(at("clip_short"))]->ToString(false),
              "  1 x  187.5 KB length: 0.5    channels: 2 loadType: DecompressOnLoad   name: clip_short");
}

// The snapshot is filled by hand, so that the whole text can be compared without depending on
// which assets are alive.
TEST_F(AssetLoggerTest, TheReportLaysOutSummariesAndSections) {
    AssetLogger::Snapshot s;
    auto tex = std::make_shared<AssetLogger::AssetInfo_Texture>();
    tex->_name = "Wall";
    tex->_memSize = 64;
    tex->_count = 2;
    tex->_type = "Texture2D";
    tex->_width = 4;
    tex->_height = 16;
    tex->_format = "RGBA32";
    // The name stays empty, which the report prints as [no name], and the count stays at its
    // default, printed as 1.
    auto mat = std::make_shared<AssetLogger::AssetInfo_Material>();
    mat->_memSize = 1536;
    mat->_passCount = 1;
    mat->_shader = "Standard";
    s._textureInfos = {tex};
    s._materialInfos = {mat};
    // Both totals are printed as given and are not added up from the groups: 10 stands beside 2
    // textures, 1 material and 3 objects.
    s._pTotalGameObjects(3);
    s._pTotalAssets(10);
    const std::string dashes = "----------------------------";
    // Summary sizes are size times count (2 * 64 = 128 B), while the section lines show the size
    // of one asset. 1536 B is printed as 1.5 KB, and a kind without groups still gets its header.
    const std::string expected =
        "Texture:         2 ( 128.0 B )\n"
        "Shader:          0 (   0.0 B )\n"
        "AudioClip:       0 (   0.0 B )\n"
        "Mesh:            0 (   0.0 B )\n"
        "Material:        1 (   1.5 KB)\n"
        "GameObject:      3\n"
        "All:            10\n"
        "\n" +
        dashes + " Texture " + dashes + "\n\n" +
        "  2 x   64.0 B  Texture2D         4*16   format: RGBA32         name: Wall\n\n\n" +
        dashes + " Shader " + dashes + "\n\n\n\n" +
        dashes + " AudioClip " + dashes + "\n\n\n\n" +
        dashes + " Mesh " + dashes + "\n\n\n\n" +
        dashes + " Material " + dashes + "\n\n" +
        "  1 x    1.5 KB passCount: 1  name: [no name]" + std::string(35, ' ') + " shader: Standard\n\n\n";
    EXPECT_EQ(s.ToString(false), expected);
    EXPECT_EQ(s.ToString(), expected);

    auto mesh = std::make_shared<AssetLogger::AssetInfo_Mesh>();
    mesh->_name = "Quad";
    mesh->_memSize = 500;
    mesh->_vertexCount = 4;
    mesh->_subMeshCount = 1;
    EXPECT_EQ(mesh->ToString(false), "  1 x  500.0 B  vertexCount: 4     subMeshCount: 1    name: Quad");
    auto shader = std::make_shared<AssetLogger::AssetInfo_Shader>();
    shader->_name = "Unlit";
    // Five digits, more than the three places that the count takes in the other lines.
    shader->_count = 12345;
    EXPECT_EQ(shader->ToString(false), "12345 x    0.0 B  name: Unlit");  // padding never cuts
}

// A difference is the present count minus the saved one: diff_three gives 1 - 3 = -2, diff_new 1 -
// 0 = +1, and diff_steady 0, which leaves it out.
TEST_F(AssetLoggerTest, ADifferenceShowsOnlyChangedGroupsWithSignsAndColours) {
    auto steady = Tex("diff_steady", 2);
    std::vector<std::shared_ptr<Texture2D>> three = {Tex("diff_three", 2), Tex("diff_three", 2), Tex("diff_three", 2)};
    AssetLogger::SaveSnapshot(0);
    // The vector holds the only references, so shrinking it destroys two textures between the two
    // snapshots.
    three.resize(1);
    auto fresh = Tex("diff_new", 2);
    auto diff = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_TRUE(diff);
    EXPECT_TRUE(Named(diff->_textureInfos, "diff_steady").empty());
    auto minus = Named(diff->_textureInfos, "diff_three");
    auto plus = Named(diff->_textureInfos, "diff_new");
    ASSERT_EQ(minus.size(), 1u);
    ASSERT_EQ(plus.size(), 1u);
    EXPECT_EQ(minus[0]->_count, -2);
    EXPECT_EQ(plus[0]->_count, 1);
    const std::string text = diff->ToString(true);
    // Only the count carries a sign and a colour: white for fewer, red for more. The 16.0 B is the
    // plain size of one texture.
    EXPECT_NE(text.find("<color=#FFFFFF>  -2 x</color>   16.0 B  Texture2D"), std::string::npos) << text;
    EXPECT_NE(text.find("<color=#FF0000>  +1 x</color>   16.0 B  Texture2D"), std::string::npos) << text;
    // Unlike the groups, the summary lines stay when nothing changed and show a grey ±0.
    EXPECT_NE(text.find("Shader:      <color=#7F7F7F>    ±0</color> (<color=#7F7F7F>  ±0.0 B </color>)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("GameObject:  <color=#7F7F7F>    ±0</color>\n"), std::string::npos) << text;
    EXPECT_EQ(AssetLogger::FormatNumberAsDiff(-5, nullptr, nullptr), "<color=#FFFFFF>-5</color>");
    EXPECT_EQ(AssetLogger::GetNumberString(7, nullptr, nullptr, false), "7");
}

// Saving to slot 1 does not fill slot 0. Reading an empty slot, or one past the last, gives null,
// and so does a difference against an empty slot.
TEST_F(AssetLoggerTest, SlotsAreEmptyUntilSavedAndANegativeIndexStoresNothing) {
    AssetLogger::SaveSnapshot(1);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(0), nullptr);
    EXPECT_EQ(AssetLogger::GetDiffWithSavedSnapshot(0), nullptr);
    EXPECT_NE(AssetLogger::GetSavedSnapshot(1), nullptr);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(5), nullptr);
    AssetLogger::SaveSnapshot(-1);
    EXPECT_TRUE(HasLog(LogType::Warning, "[AssetLogger] SaveSnapshot: invalid index -1"));
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(-1), nullptr);
}

}  // namespace
