// XmlUtils over any parsed document: finding by any path never crashes, and
// a child set, found, and removed by name is there and then gone.
#include <pugixml.hpp>
#include <string>

#include "core/io/XmlUtils.h"
#include "tests/fuzz/FuzzSupport.h"

using TrelkEngine::XmlUtils;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // DOCUMENT \0 PATH
    std::string_view text = fuzz::Text(data, size), path = "a/b";
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        path = text.substr(nul + 1);
        text = text.substr(0, nul);
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return 0;
    pugi::xml_node root = doc.document_element();
    if (!root) return 0;
    (void)XmlUtils::FindXmlElement(root, path);
    (void)XmlUtils::FindXmlChild(root);

    const std::string name = "fuzzChild";
    XmlUtils::SetXmlChild(root, name, [](pugi::xml_node e) { e.text().set("1"); });
    const auto named = [&](const pugi::xml_node& e) { return name == e.name(); };
    FUZZ_CHECK(XmlUtils::FindXmlChild(root, named));
    FUZZ_CHECK(XmlUtils::FindXmlElement(root, name));
    // The document may already hold any number of them: one removal each.
    std::size_t count = 0;
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element && named(e)) ++count;
    for (std::size_t i = 0; i < count; ++i) XmlUtils::RemoveXmlChild(root, name);
    FUZZ_CHECK(!XmlUtils::FindXmlChild(root, named));
    return 0;
}
