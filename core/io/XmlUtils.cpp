#include "core/io/XmlUtils.h"

#include <stdexcept>
#include <string>

namespace TrelkEngine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The default namespace in force at node ("" when none).
std::string_view DefaultNamespace(pugi::xml_node node) {
    for (pugi::xml_node n = node; n; n = n.parent()) {
        if (n.type() != pugi::node_element) continue;
        if (pugi::xml_attribute a = n.attribute("xmlns")) return a.value();
    }
    return {};
}

std::string_view Prefix(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view{} : qualifiedName.substr(0, colon);
}

pugi::xml_node Created(pugi::xml_node parent, pugi::xml_node made) {
    if (!made) throw std::runtime_error("Failed to create child element");
    if (made.parent() == parent) return made;
    // Made in another place: take a copy under the parent.
    pugi::xml_node copy = parent.append_copy(made);
    if (!copy) throw std::runtime_error("Failed to create child element");
    return copy;
}

}  // namespace

pugi::xml_node XmlUtils::FindXmlChild(pugi::xml_node parentElem, const DMatch& match) {
    for (pugi::xml_node child = parentElem.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (!match || match(child)) return child;
    }
    return {};
}

pugi::xml_node XmlUtils::FindXmlElement(pugi::xml_node parentElem, std::string_view elementPath) {
    if (elementPath.empty()) return {};
    pugi::xml_node current = parentElem;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = elementPath.find_first_of("/\\", start);
        const std::string_view piece =
            elementPath.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        current = piece.empty() ? pugi::xml_node()
                                : FindXmlChild(current, [piece](const pugi::xml_node& e) {
                                      return EqualsIgnoreCase(e.name(), piece);
                                  });
        if (!current) return {};
        if (at == std::string_view::npos) return current;
        start = at + 1;
    }
}

void XmlUtils::AddXmlChild(pugi::xml_node parentElem, const DCreate& createFunc, const DSet& setAction) {
    pugi::xml_node made = createFunc ? createFunc(parentElem) : pugi::xml_node();
    pugi::xml_node child = Created(parentElem, made);
    if (setAction) setAction(child);
}

void XmlUtils::AddXmlChild(pugi::xml_node parentElem, std::string_view childName, const DSet& setAction) {
    AddXmlChild(
        parentElem,
        [childName](pugi::xml_node parent) {
            // The parent's namespace: its prefix, if it has one; an unprefixed
            // child already inherits the default namespace.
            std::string name(childName);
            const std::string_view prefix = Prefix(parent.name());
            if (!prefix.empty() && Prefix(childName).empty()) name = std::string(prefix) + ":" + name;
            return parent.append_child(name.c_str());
        },
        setAction);
}

void XmlUtils::SetXmlChild(pugi::xml_node parentElem, const DMatch& findPred, const DCreate& createFunc,
                           const DSet& setAction) {
    if (pugi::xml_node found = FindXmlChild(parentElem, findPred)) {
        if (setAction) setAction(found);
        return;
    }
    AddXmlChild(parentElem, createFunc, setAction);
}

void XmlUtils::SetXmlChild(pugi::xml_node parentElem, std::string_view childName, const DSet& setAction) {
    SetXmlChild(
        parentElem, [childName](const pugi::xml_node& e) { return std::string_view(e.name()) == childName; },
        [childName](pugi::xml_node parent) {
            const std::string name(childName);
            pugi::xml_node child = parent.append_child(name.c_str());
            // Without a namespace: step out of a default namespace in force here.
            if (child && Prefix(childName).empty() && !DefaultNamespace(parent).empty())
                child.append_attribute("xmlns") = "";
            return child;
        },
        setAction);
}

void XmlUtils::RemoveXmlChild(pugi::xml_node parentElem, const DMatch& findPred) {
    if (pugi::xml_node found = FindXmlChild(parentElem, findPred)) parentElem.remove_child(found);
}

void XmlUtils::RemoveXmlChild(pugi::xml_node parentElem, std::string_view childName) {
    RemoveXmlChild(parentElem, [childName](const pugi::xml_node& e) { return std::string_view(e.name()) == childName; });
}

}  // namespace TrelkEngine
