#pragma once
// Text family of Extensions: joining, ordinals, XML shown as text, form posts.
// Other families of Extensions live in their own headers of this folder.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/TextForm.h"
#include "engine/net/WebRequest.h"

namespace TrelkEngine::Extensions {

// Each element's text form (TextForm; a null element as the empty text)
// joined by the separator, which never trails.
template <class List>
    requires requires(const List& l) { l.size(); l[0]; }
std::string StringJoin(const List& array, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(TextForm(array[i]).value_or(std::string()));
    }
    return out;
}

// The same over an array that may be absent: "NULL" then.
template <class T>
std::string StringJoin(const std::vector<T>* array, std::string_view separator) {
    return array ? StringJoin(*array, separator) : std::string("NULL");
}

// The number with its English ordinal suffix: 1st, 12th, 22nd, 113th; zero
// and negative numbers get no suffix.
inline std::string ToStringOrdinal(int num) {
    std::string text = std::to_string(num);
    if (num <= 0) return text;
    const int lastTwo = num % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
    switch (num % 10) {
        case 1: return text + "st";
        case 2: return text + "nd";
        case 3: return text + "rd";
        default: return text + "th";
    }
}

// Every "<" as "&lt;" and every ">" as "&gt;", so markup shows as text (there
// is no editor whose console would show it raw).
inline std::string PrintFormatXML(std::string_view xml) {
    std::string out;
    out.reserve(xml.size());
    for (char c : xml) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out.push_back(c);
    }
    return out;
}

// A web request posting one form field per entry of `post`, in the
// dictionary's own enumeration order (std::map sorts by key; an
// insertion-ordered dictionary keeps the order it was filled in), as an
// ordinary web form. The request is returned unsent.
template <class Dict>
    requires requires(const Dict& d) {
        std::string(std::begin(d)->first);
        std::string(std::begin(d)->second);
    }
std::shared_ptr<engine::WebRequest> HttpPost(std::string url, const Dict& post) {
    engine::WebForm form;
    for (const auto& [key, value] : post) form.AddField(std::string(key), std::string(value));
    return engine::WebRequest::Post(std::move(url), form);
}

}  // namespace TrelkEngine::Extensions
