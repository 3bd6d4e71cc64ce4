/*
 * Exercises the XML helpers against small in-memory pugixml documents. The fixture parses a fresh
 * tree for each test, so edits made by one test can't reach another. Lookups report a miss as an
 * empty node, which tests false, while failed additions throw. The last test compares serialised
 * output, because namespace handling shows up in the written attributes and prefixes.
 */
#include "core/io/XmlUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace TrelkEngine {
namespace {

// Raw format adds no indentation or line breaks, so the result can be compared with a one-line
// literal.
std::string Dump(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

class XmlUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text and the comment are there to be skipped as non-elements. Audio and audio differ
        // only in case, and their volumes tell which one a lookup returned. A fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(doc.load_string("<root>text<Settings><Audio volume=\"1\"/><audio volume=\"2\"/></Settings>"
                                    "<!-- note --><b/></root>"));
        root = doc.child("root");
    }
    // Owns the tree; root is only a handle into it and is valid no longer than doc.
    pugi::xml_document doc;
    pugi::xml_node root;
};

TEST_F(XmlUtilsTest, FindChildSkipsNonElements) {
    EXPECT_STREQ(XmlUtils::FindXmlChild(root).name(), "Settings");
    EXPECT_STREQ(XmlUtils::FindXmlChild(root, [](const pugi::xml_node& e) { return e.name()[0] == 'b'; }).name(), "b");
    EXPECT_FALSE(XmlUtils::FindXmlChild(root, [](const pugi::xml_node&) { return false; }));
    // Searching below an empty node is allowed and finds nothing.
    EXPECT_FALSE(XmlUtils::FindXmlChild(pugi::xml_node()));
}

TEST_F(XmlUtilsTest, FindElementByPathIgnoringCase) {
    struct Case {
        const char* path;
        const char* volume;  // null: not found
    };
    // Both slash directions separate names. An empty segment, from an empty path, a doubled slash
    // or a trailing one, matches nothing rather than being skipped.
    const Case cases[] = {
        {"settings/audio", "1"},  // first match ignoring case
        {"SETTINGS\\AUDIO", "1"}, {"Settings/Audio", "1"}, {"Settings/missing", nullptr},
        {"", nullptr},            {"Settings//Audio", nullptr}, {"Settings/", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const pugi::xml_node found = XmlUtils::FindXmlElement(root, c.path);
        if (c.volume)
            EXPECT_STREQ(found.attribute("volume").value(), c.volume);
        else
            EXPECT_FALSE(found);
    }
    EXPECT_STREQ(XmlUtils::FindXmlElement(root, "settings").name(), "Settings");
}

// The steps build on each other: Settings starts with Audio and audio, gains Video and then video,
// and later checks rely on what is left.
TEST_F(XmlUtilsTest, AddSetAndRemoveChildren) {
    pugi::xml_node settings = root.child("Settings");
    XmlUtils::AddXmlChild(settings, "Video", [](pugi::xml_node e) { e.append_attribute("hd") = "yes"; });
    EXPECT_STREQ(settings.last_child().name(), "Video");
    EXPECT_STREQ(settings.last_child().attribute("hd").value(), "yes");

    // Set finds the existing one instead of adding.
    XmlUtils::SetXmlChild(settings, "Video", [](pugi::xml_node e) { e.attribute("hd") = "no"; });
    int videos = 0;
    for (pugi::xml_node c : settings.children("Video")) {
        (void)c;
        ++videos;
    }
    EXPECT_EQ(videos, 1);
    EXPECT_STREQ(settings.child("Video").attribute("hd").value(), "no");
    // Exact name for Set: "video" is another element.
    XmlUtils::SetXmlChild(settings, "video", nullptr);
    EXPECT_TRUE(settings.child("video"));

    XmlUtils::RemoveXmlChild(settings, "Audio");
    // Just one element is removed, so the lower-case sibling moves up to be the first child.
    EXPECT_STREQ(settings.first_child().name(), "audio");
    XmlUtils::RemoveXmlChild(settings, [](const pugi::xml_node& e) { return std::string(e.name()) == "video"; });
    EXPECT_FALSE(settings.child("video"));
    XmlUtils::RemoveXmlChild(settings, "missing");  // nothing happens

    // A create function that makes its element elsewhere: a copy is appended.
    pugi::xml_document other;
    pugi::xml_node made = other.append_child("Made");
    // The returned node belongs to another document, so it can't simply be linked in; Settings has
    // to receive its own copy.
    XmlUtils::AddXmlChild(settings, [&](pugi::xml_node) { return made; });
    EXPECT_STREQ(settings.last_child().name(), "Made");
    // Returning an empty node from the create function is an error, as is adding to an empty
    // parent below.
    EXPECT_THROW(XmlUtils::AddXmlChild(settings, [](pugi::xml_node) { return pugi::xml_node(); }),
                 std::runtime_error);
    EXPECT_THROW(XmlUtils::AddXmlChild(pugi::xml_node(), "x"), std::runtime_error);
}

TEST(XmlUtilsNamespaces, AddTakesTheParentsNamespaceSetTakesNone) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<p:root xmlns:p=\"urn:p\"><plain xmlns=\"urn:d\"/></p:root>"));
    pugi::xml_node root = doc.first_child();
    XmlUtils::AddXmlChild(root, "child");
    EXPECT_STREQ(root.last_child().name(), "p:child");

    pugi::xml_node plain = root.child("plain");
    XmlUtils::AddXmlChild(plain, "inherits");
    XmlUtils::SetXmlChild(plain, "none", nullptr);
    // inherits needs no attribute because urn:d already applies to it from its parent. none has no
    // namespace, so it must carry xmlns="" to cancel that default.
    EXPECT_EQ(Dump(plain), "<plain xmlns=\"urn:d\"><inherits/><none xmlns=\"\"/></plain>");
}

}  // namespace
}  // namespace TrelkEngine
