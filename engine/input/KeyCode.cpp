/*
 * Turns a key name into a KeyCode by trying a lone digit first, then a short list of everyday
 * words, then the enumerator names. The first match wins, and key is written only when the result
 * is true, so a caller's own default survives a failed parse.
 */
#include "engine/input/KeyCode.h"

#include <utility>

namespace engine {

bool TryParseKeyName(std::string_view name, KeyCode& key) {
    // Must come first, since the tests below read name[0].
    if (name.empty()) return false;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // The digits follow Alpha0 without gaps: "7" gives 48 + 7 = 55, which is Alpha7.
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
        return true;
    }
    if (name[0] == '-' || name[0] == '+' || (name[0] >= '0' && name[0] <= '9')) return false;  // no raw numbers
    static const std::pair<std::string_view, KeyCode> kAliases[] = {
        {"esc", KeyCode::Escape},        {"enter", KeyCode::Return},      {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},
        {"shift", KeyCode::LeftShift},   {"ctrl", KeyCode::LeftControl},  {"control", KeyCode::LeftControl},
        {"alt", KeyCode::LeftAlt},       {"backspace", KeyCode::Backspace}, {"del", KeyCode::Delete},
        {"pgup", KeyCode::PageUp},       {"pgdn", KeyCode::PageDown},
    };
    for (const auto& [alias, code] : kAliases) {
        if (enum_detail::EqualsIgnoreCase(alias, name)) {
            key = code;
            return true;
        }
    }
    KeyCode parsed = KeyCode::None;
    if (!EnumTryParse(name, parsed, true) || !EnumIsDefined(parsed)) return false;
    key = parsed;
    return true;
}

}  // namespace engine
