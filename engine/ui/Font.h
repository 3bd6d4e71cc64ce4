#pragma once
// TrueType fonts (stb_truetype) and the shared glyph atlas the UI's text draws from.
//
// Metrics are per unit of font size: a glyph's advance at size 24 is
// Advance(cp) * 24. Sizes are the line's ascent-to-descent height, like the
// font size of the UI's text. The default faces are DejaVu Sans and DejaVu
// Sans Bold from the system font folder, loaded on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

namespace engine {

class Font final : public Asset {
public:
    ~Font() override;

    // Null (and logged) when the file cannot be read or is not a font.
    static std::shared_ptr<Font> FromFile(const std::string& path);
    static std::shared_ptr<Font> FromBytes(std::string name, std::vector<unsigned char> bytes);
    // The default regular and bold faces; null (logged once) when missing.
    static Font* Default();
    static Font* DefaultBold();
    // Starts reading the default faces' files on a thread of their own, so
    // their first use only parses them; optional (without it the first use reads
    // them). Call it from the main thread before the first use.
    static void ReadDefaultsInBackground();
    // Waits for that reader, if any (before the program returns).
    static void WaitForDefaultsRead();

    // The face used for bold runs (null: bold is drawn with this face).
    Font* boldFace() const { return bold_; }
    void boldFace(Font* f) { bold_ = f; }

    float ascent() const { return ascent_; }     // above the baseline, positive
    float descent() const { return descent_; }   // below the baseline, negative
    float lineGap() const { return lineGap_; }
    float Advance(std::uint32_t codepoint) const;
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    bool HasGlyph(std::uint32_t codepoint) const;
    int GlyphIndex(std::uint32_t codepoint) const;

    std::int64_t memoryBytes() const override { return static_cast<std::int64_t>(bytes_.size()); }
    // Identifies the face inside the atlas.
    std::uint32_t faceId() const { return faceId_; }
    // The stb_truetype font record (for the atlas).
    const void* fontInfo() const { return info_.get(); }
    // Pixel scale for a size in pixels.
    float ScaleForSize(float pixels) const;

private:
    Font() = default;
    bool Init();
    struct GlyphMetrics {
        int index = 0;
        float advance = 0.0f;
    };
    const GlyphMetrics& Metrics(std::uint32_t cp) const;

    std::vector<unsigned char> bytes_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo, kept opaque here
    float unitScale_ = 0.0f;      // font units -> size 1
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    GlyphMetrics ascii_[128];
    mutable std::unordered_map<std::uint32_t, GlyphMetrics> others_;
    Font* bold_ = nullptr;
    std::uint32_t faceId_ = 0;
};

// One rasterised glyph in the atlas. Box offsets are pixels from the pen
// position, y growing downwards (as rasterised).
struct AtlasGlyph {
    // Texture coordinates, y up: (u0, v0) is the glyph's lower-left corner.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int px = 0, py = 0;  // lower-left pixel in the atlas
    bool empty = true;  // nothing to draw (a space)
};

// Alpha-only glyph coverage shared by all text. Rows are stored bottom row
// first, as textures are (so v = row / height). It grows upwards as needed
// (up to a limit, then it is cleared and refilled); the renderer re-uploads it
// when version() changes.
class FontAtlas {
public:
    static FontAtlas& Shared();

    // The glyph rasterised at `pixelSize` (clamped to [1, kMaxPixelSize]).
    const AtlasGlyph* Get(const Font& font, int glyphIndex, int pixelSize);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    // The atlas as an Alpha8 texture for drawing, brought up to date when asked.
    const Texture2D* texture();
    // Changes when the atlas is cleared: glyph pointers from before are stale.
    std::uint32_t generation() const { return generation_; }

    static constexpr int kMaxPixelSize = 256;
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    // Drops every glyph (they are rasterised again when next asked for).
    void Reset();

private:
    FontAtlas();
    bool Place(int w, int h, int& x, int& y);
    std::vector<std::uint8_t> pixels_;
    int width_ = kWidth;
    int height_ = 256;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    std::uint64_t version_ = 1;
    std::uint32_t generation_ = 1;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::shared_ptr<Texture2D> texture_;
    std::uint64_t textureVersion_ = 0;
};

}  // namespace engine
