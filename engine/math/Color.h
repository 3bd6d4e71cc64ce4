/*
 * Defines a float colour for arithmetic and a byte colour for storage and text, with implicit
 * conversion from Color32 to Color and from Color to Vector4. Going the other way takes an
 * explicit FromColor or FromVector4 call, as narrowing to bytes loses precision. Float arithmetic
 * lets channels leave [0, 1]; they are clamped when FromColor turns them into bytes. The HSV and
 * HTML text functions are implemented in Color.cpp.
 */
#pragma once
// Colours: Color holds float rgba in [0, 1] (not clamped), Color32 bytes.
// ColorUtility parses and formats the "#RRGGBB" / "#RRGGBBAA" forms.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha defaults to 0, so a default Color equals clear(), not opaque black.
    float a = 0.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A warm yellow rather than pure (1, 1, 0), as scripts expect.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Opaque colour from rgb.
    static constexpr Color RGB(float r, float g, float b) { return {r, g, b, 1.0f}; }

    // There is no range check: any index other than 0, 1 or 2 reaches alpha.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights add up to 1, so white gives 1 and a grey keeps its own value. Green counts most,
    // and alpha is ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out. A result above 1 means that the colour exceeds the displayable range.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // t outside [0, 1] extrapolates, so channels can become negative or exceed 1. Alpha is
    // interpolated like the others.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // HSV in [0, 1] each.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);

    constexpr operator Vector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    std::string ToString() const { return ToString(3); }
    std::string ToString(int decimals) const {
        char buf[160];
        // Each "%.*f" takes the number of decimals as an int argument before its value, so the
        // arguments must stay in pairs. snprintf cuts the text off at the size of the buffer.
        std::snprintf(buf, sizeof buf, "RGBA(%.*f, %.*f, %.*f, %.*f)", decimals, static_cast<double>(r), decimals,
                      static_cast<double>(g), decimals, static_cast<double>(b), decimals, static_cast<double>(a));
        return buf;
    }

    constexpr Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    constexpr Color& operator-=(const Color& o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    // The compound operators change alpha too: halving a colour also halves its opacity.
    constexpr Color& operator*=(float d) { r *= d; g *= d; b *= d; a *= d; return *this; }
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel by channel, which is how a tint is applied: white leaves the other colour unchanged.
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
// Approximate, like the vectors.
constexpr bool operator==(const Color& x, const Color& y) {
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// Byte-per-channel colour. Like Color it starts out fully transparent, and it compares exactly
// rather than approximately.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    // Rounds and clamps each channel.
    static Color32 FromColor(const Color& c) {
        auto ch = [](float f) {
            // Clamping comes before scaling so that the cast to a byte cannot wrap. 0.5 becomes
            // 127.5 and rounds to the even 128; NaN passes through the clamp and becomes 0 in
            // RoundToInt.
            return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f));
        };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    // Dividing by 255 rather than 256 makes 255 map to exactly 1.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr operator Color() const { return ToColor(); }

    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        t = Mathf::Clamp01(t);
        return LerpUnclamped(x, y, t);
    }
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        auto ch = [t](uint8_t p, uint8_t q) {
            // The bytes are promoted to int, so q - p may be negative: 10 to 0 at t = 0.25 gives
            // 7.5, floored to 7. The clamp matters when t lies outside [0, 1], where the value
            // could leave the byte range.
            return static_cast<uint8_t>(Mathf::Clamp(Mathf::FloorToInt(p + (q - p) * t), 0, 255));
        };
        return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
    }

    std::string ToString() const {
        char buf[64];
        std::snprintf(buf, sizeof buf, "RGBA(%u, %u, %u, %u)", r, g, b, a);
        return buf;
    }
};

// Two Color32 operands match this overload directly, so they do not go through the tolerant Color
// comparison.
constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

struct ColorUtility {
    // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and a few colour names
    // ("red", "white", ...). On failure returns false and leaves color as is.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // Upper-case hex without the leading '#': "RRGGBB" and "RRGGBBAA".
    static std::string ToHtmlStringRGB(const Color& color);
    // Channels outside [0, 1] are clamped first, so (2, 0, 0, 1) gives "FF0000FF".
    static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
