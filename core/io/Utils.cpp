#include "core/io/Utils.h"

#include <cmath>
#include <vector>

#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"

namespace TrelkEngine {
namespace {

constexpr const char* _fileSizeSuffixes[] = {"B", "KB", "MB", "GB", "TB"};

bool IsSafe(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string Utils::MakeSafeIDStr(std::string_view unsafeIDStr) {
    // Counted in UTF-16 code units, as the identifiers were made elsewhere.
    const std::u16string units = engine::Utf8ToUtf16(unsafeIDStr);
    std::string out(units.size(), '_');
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i] < 0x80 && IsSafe(static_cast<unsigned char>(units[i]))) out[i] = static_cast<char>(units[i]);
    return out;
}

std::string Utils::FormatLikeInspectorVariable(std::string_view fieldName) {
    std::size_t first = 0;
    while (first < fieldName.size() && fieldName[first] == '_') ++first;
    const std::string_view name = fieldName.substr(first);
    if (name.empty()) return {};

    std::vector<std::string_view> words;
    std::size_t wordStart = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char a = name[i - 1];
        const char b = name[i];
        const bool last = i + 1 == name.size();
        const char c = last ? ' ' : name[i + 1];
        if (a == '_' || b == '_' || c == '_') continue;
        if (IsUpper(b) && ((IsLower(c) && !last) || IsLower(a))) {
            words.push_back(name.substr(wordStart, i - wordStart));
            wordStart = i;
        }
    }
    words.push_back(name.substr(wordStart));

    std::string out;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w > 0) out.push_back(' ');
        out.push_back(ToUpper(words[w][0]));
        out.append(words[w].substr(1));
    }
    return out;
}

std::string Utils::MemSizeToString(std::int64_t bytes, std::string_view numberFormat, int minSuffixLength) {
    const double sign = bytes < 0 ? -1.0 : 1.0;
    double magnitude = std::fabs(static_cast<double>(static_cast<float>(bytes)));
    std::size_t unit = 0;
    constexpr std::size_t lastUnit = std::size(_fileSizeSuffixes) - 1;
    while (magnitude >= 1024.0 && unit < lastUnit) {
        magnitude /= 1024.0;
        ++unit;
    }
    std::string text = engine::FormatDouble(sign * magnitude, numberFormat, engine::Culture::Current());
    text += ' ';
    std::string suffix = _fileSizeSuffixes[unit];
    if (minSuffixLength >= 1 && suffix.size() < static_cast<std::size_t>(minSuffixLength))
        suffix.append(static_cast<std::size_t>(minSuffixLength) - suffix.size(), ' ');
    return text + suffix;
}

std::shared_ptr<engine::Texture2D> Utils::GetSolidTexture(const engine::Color& colour, int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->Fill(colour);
    texture->Apply();
    return texture;
}

}  // namespace TrelkEngine
