/*
 * Non-template helpers behind the enum name tables: one cuts the macro's enumerator list into
 * names, the others forward to the text library's trimming, case-blind comparison and integer
 * parsing.
 */
#include "engine/text/EnumNames.h"

#include "engine/text/NumberText.h"
#include "engine/text/detail/Ascii.h"

namespace engine::enum_detail {

std::vector<std::string> SplitNames(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string_view part = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        part = TrimBlanks(part);
        // Empty parts are dropped, so "A,,B" gives two names and a blank list gives none.
        if (!part.empty()) out.emplace_back(part == "NULL_" ? std::string_view("NULL") : part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return text_detail::EqualsIgnoreCase(a, b); }

std::string_view Trim(std::string_view text) { return TrimBlanks(text); }

bool ParseInteger(std::string_view text, long long& value) {
    int64_t v = 0;
    // The invariant culture lets stored numbers read alike under every current culture; on failure
    // the caller's value stays untouched.
    if (!TryParseInt64(text, v, CultureInfo::Invariant())) return false;
    value = v;
    return true;
}

}  // namespace engine::enum_detail
