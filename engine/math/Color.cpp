/*
 * Converts colours between RGB and HSV, and between Color and HTML-style text. The HSV pair splits
 * the hue circle into six sectors, one for each ordering of the channels. Parsing and formatting
 * both pass through Color32, so text carries 8 bits per channel and a round trip rounds to steps
 * of 1/255.
 */
#include "engine/math/Color.h"

#include <cctype>
#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
    // Without saturation hue has no effect, so the result is a plain grey.
    if (s <= 0.0f) return {v, v, v, 1.0f};
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return exactly 1 for a tiny negative hue, which makes h 6 here. The clamp then
    // gives sector 5 with f = 1, where q equals p and the result is still the red that hue 0
    // gives.
    int sector = Mathf::Clamp(Mathf::FloorToInt(h), 0, 5);
    float f = h - static_cast<float>(sector);
    // p is the lowest channel, q falls and t rises across the sector. For hue 1/3 and s = v = 1, h
    // is 2 and f is 0, so p = t = 0 and sector 2 gives pure green.
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue; returning early also avoids dividing by zero below.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Exact comparison is fine because mx is a copy of one of the channels.
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2.0f + (c.b - c.r) / d;
    else h = 4.0f + (c.r - c.g) / d;
    h /= 6.0f;
    // Colours between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
    // which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint8_t r, g, b;
};
// Names must be lower case, because the parser lowers only the input before comparing.
constexpr NamedColor kNamed[] = {
    {"red", 255, 0, 0},        {"cyan", 0, 255, 255},     {"blue", 0, 0, 255},       {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128}, {"yellow", 255, 255, 0},   {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255},  {"white", 255, 255, 255},  {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},   {"black", 0, 0, 0},        {"orange", 255, 165, 0},   {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},     {"green", 0, 128, 0},      {"olive", 128, 128, 0},    {"navy", 0, 0, 128},
    {"teal", 0, 128, 128},     {"aqua", 0, 255, 255},     {"magenta", 255, 0, 255},
};

std::string Hex(const Color& c, bool alpha) {
    // FromColor clamps to a byte, so each channel takes exactly two hex digits.
    Color32 c32 = Color32::FromColor(c);
    char buf[16];
    if (alpha) std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c32.r, c32.g, c32.b, c32.a);
    else std::snprintf(buf, sizeof buf, "%02X%02X%02X", c32.r, c32.g, c32.b);
    return buf;
}
}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& n : kNamed) {
            std::string_view name(n.name);
            if (name.size() != text.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(text[i])) == name[i];
            if (same) {
                color = Color32{n.r, n.g, n.b, 255}.ToColor();
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    int digits[8];
    for (std::size_t i = 0; i < hex.size(); ++i) {
        // Checked before the write, since digits holds eight entries.
        if (i >= 8) return false;
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha stays opaque unless the 4- or 8-digit form overwrites it.
    uint8_t ch[4] = {0, 0, 0, 255};
    switch (hex.size()) {
        case 3:
        case 4:
            // Short forms repeat each digit: "#F80" is "#FF8800".
            for (std::size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<uint8_t>(digits[i] * 17);
            break;
        case 6:
        case 8:
            // Pairs are high digit first: "80" is 8 * 16 + 0 = 128.
            for (std::size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
            break;
        // Other lengths, including a lone "#", are rejected.
        default:
            return false;
    }
    color = Color32{ch[0], ch[1], ch[2], ch[3]}.ToColor();
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) { return Hex(color, false); }
std::string ColorUtility::ToHtmlStringRGBA(const Color& color) { return Hex(color, true); }

}  // namespace engine
