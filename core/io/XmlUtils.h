#pragma once
// Helpers over pugixml elements: find a child by predicate or by a path of
// names, and add, set or remove children. An absent element is an empty
// pugi::xml_node; text and other non-element nodes are passed over.

#include <functional>
#include <string_view>

#include <pugixml.hpp>

namespace TrelkEngine {

struct XmlUtils {
    using DMatch = std::function<bool(const pugi::xml_node& element)>;
    // Makes the new element as the last child of parent (for example with
    // parent.append_child(...)) and returns it. An element made elsewhere is
    // appended as a copy.
    using DCreate = std::function<pugi::xml_node(pugi::xml_node parent)>;
    using DSet = std::function<void(pugi::xml_node element)>;

    // The first child element for which match holds (the first one without match).
    static pugi::xml_node FindXmlChild(pugi::xml_node parentElem, const DMatch& match = {});
    // Walks child names split at "/" and "\", each matched ignoring case;
    // absent when a step finds nothing or the path is empty.
    static pugi::xml_node FindXmlElement(pugi::xml_node parentElem, std::string_view elementPath);

    // Appends the element createFunc makes and calls setAction on it. A
    // missing element raises std::runtime_error "Failed to create child element".
    static void AddXmlChild(pugi::xml_node parentElem, const DCreate& createFunc, const DSet& setAction = {});
    // The same with a new element named childName in the parent's namespace.
    static void AddXmlChild(pugi::xml_node parentElem, std::string_view childName, const DSet& setAction = {});

    // setAction on the first child element matching findPred; adds one when there is none.
    static void SetXmlChild(pugi::xml_node parentElem, const DMatch& findPred, const DCreate& createFunc,
                            const DSet& setAction);
    // The same matching the name exactly; a new element is made without a namespace.
    static void SetXmlChild(pugi::xml_node parentElem, std::string_view childName, const DSet& setAction);

    static void RemoveXmlChild(pugi::xml_node parentElem, const DMatch& findPred);
    static void RemoveXmlChild(pugi::xml_node parentElem, std::string_view childName);
};

}  // namespace TrelkEngine
