/*
 * Turns TrueType data into metrics scaled to size 1 and rasterises glyphs into one shared alpha
 * atlas. A face goes from FromFile or FromBytes through Init and is handed out once Init succeeds;
 * character lookups then go through the cache in Metrics. The default faces are loaded on first
 * use, from bytes a thread has read ahead when there are some. FontAtlas::Get returns a cached
 * glyph or packs a new one, and version_ tells texture() when to upload. The metric and atlas
 * caches take no lock, so they need calls from one thread at a time.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <system_error>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/PrivateFiles.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // our copy stays private to this file
#include <stb_truetype.h>

// KELVO_FONT_DIR comes from the engine's build (the system's DejaVu folder).

namespace engine {

namespace {
// Starts at 1, so a faceId of 0 means Init has not succeeded.
std::uint32_t g_nextFaceId = 1;

const stbtt_fontinfo* Info(const Font& f) { return static_cast<const stbtt_fontinfo*>(f.fontInfo()); }
}  // namespace

// ---------------------------------------------------------------------------
// Font
// ---------------------------------------------------------------------------

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
    // Read in blocks: a byte-at-a-time stream read of a 700 KB face was a
    // noticeable part of start-up.
    std::string text, error;
    if (!PrivateFiles::ReadAll(path, text, error)) {
        Log::Error("Font: cannot read " + path + " (" + error + ")");
        return nullptr;
    }
    std::vector<unsigned char> bytes(text.begin(), text.end());
    const auto slash = path.find_last_of('/');
    return FromBytes(slash == std::string::npos ? path : path.substr(slash + 1), std::move(bytes));
}

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<unsigned char> bytes) {
    std::shared_ptr<Font> f(new Font());
    f->name(std::move(name));
    // stbtt_InitFont keeps a pointer into this buffer, so the bytes move in before Init and must
    // stay unchanged for the font's life.
    f->bytes_ = std::move(bytes);
    if (!f->Init()) {
        Log::Error("Font: not a TrueType font: " + f->name());
        return nullptr;
    }
    return f;
}

bool Font::Init() {
    // The smallest font worth looking at has a table directory of a dozen entries.
    if (bytes_.size() < 64) return false;
    const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return false;
    auto info = std::make_shared<stbtt_fontinfo>();
    if (!stbtt_InitFont(info.get(), bytes_.data(), offset)) return false;
    info_ = info;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &asc, &desc, &gap);
    // desc is normally negative, so the difference is the line height in font units, and it must
    // be positive to divide by. With asc 1900 and desc -500 it is 2400, giving ascent_ 0.792 and
    // descent_ -0.208, which span 1.
    if (asc - desc <= 0) return false;
    unitScale_ = 1.0f / static_cast<float>(asc - desc);
    ascent_ = static_cast<float>(asc) * unitScale_;
    descent_ = static_cast<float>(desc) * unitScale_;
    lineGap_ = static_cast<float>(gap) * unitScale_;
    // A fresh id per face keeps atlas entries of a destroyed font from being found by a later one.
    faceId_ = g_nextFaceId++;
    for (std::uint32_t cp = 0; cp < 128; ++cp) {
        GlyphMetrics& m = ascii_[cp];
        m.index = stbtt_FindGlyphIndex(info.get(), static_cast<int>(cp));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info.get(), m.index, &adv, &lsb);
        m.advance = static_cast<float>(adv) * unitScale_;
    }
    return true;
}

// The returned reference stays valid when others_ grows, because unordered_map does not move its
// elements.
const Font::GlyphMetrics& Font::Metrics(std::uint32_t cp) const {
    if (cp < 128) return ascii_[cp];
    auto it = others_.find(cp);
    if (it != others_.end()) return it->second;
    GlyphMetrics m;
    m.index = stbtt_FindGlyphIndex(Info(*this), static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(Info(*this), m.index, &adv, &lsb);
    m.advance = static_cast<float>(adv) * unitScale_;
    return others_.emplace(cp, m).first->second;
}

float Font::Advance(std::uint32_t cp) const { return Metrics(cp).advance; }
int Font::GlyphIndex(std::uint32_t cp) const { return Metrics(cp).index; }
bool Font::HasGlyph(std::uint32_t cp) const { return Metrics(cp).index != 0; }

float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
    const int a = Metrics(left).index, b = Metrics(right).index;
    if (a == 0 || b == 0) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(Info(*this), a, b)) * unitScale_;
}

float Font::ScaleForSize(float pixels) const { return unitScale_ * pixels; }

namespace {
const char* const kDefaultFaceFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

std::string DefaultFacePath(int i) { return std::string(KELVO_FONT_DIR) + "/" + kDefaultFaceFiles[i]; }

// The default faces' files, read ahead on a thread of their own
// (Font::ReadDefaultsInBackground). The main thread joins the reader before it
// looks; a file the reader could not read is left to FromFile, which reports it.
struct DefaultFiles {
    std::thread reader;
    bool read[2] = {false, false};
    std::vector<unsigned char> bytes[2];
    // Destroying a std::thread that is still joinable ends the program, so join here even if
    // nobody asked for the fonts.
    ~DefaultFiles() {
        if (reader.joinable()) reader.join();
    }
};

DefaultFiles& Files() {
    static DefaultFiles f;
    return f;
}

std::shared_ptr<Font> LoadDefaultFace(int i) {
    DefaultFiles& f = Files();
    // The flags and buffers are plain data shared with the reader: they may be looked at after the
    // join, not before.
    if (f.reader.joinable()) f.reader.join();
    if (f.read[i]) {
        // The bytes are moved out below, so the flag must not promise them a second time.
        f.read[i] = false;
        return Font::FromBytes(kDefaultFaceFiles[i], std::move(f.bytes[i]));
    }
    return Font::FromFile(DefaultFacePath(i));
}

struct DefaultFaces {
    std::shared_ptr<Font> regular;
    std::shared_ptr<Font> bold;
    bool tried = false;
};
DefaultFaces& Defaults() {
    static DefaultFaces d;
    if (!d.tried) {
        // Set before loading, so a missing face is tried and logged once rather than at each call.
        d.tried = true;
        d.regular = LoadDefaultFace(0);
        d.bold = LoadDefaultFace(1);
        if (d.regular && d.bold) d.regular->boldFace(d.bold.get());
    }
    return d;
}
}  // namespace

void Font::ReadDefaultsInBackground() {
    DefaultFiles& f = Files();
    // A second start would assign over a joinable thread, which ends the program, or overwrite
    // bytes still waiting to be parsed.
    if (f.reader.joinable() || f.read[0] || f.read[1]) return;
    try {
        f.reader = std::thread([&f] {
            for (int i = 0; i < 2; ++i) {
                std::string text, error;
                if (!PrivateFiles::ReadAll(DefaultFacePath(i), text, error)) continue;
                f.bytes[i].assign(text.begin(), text.end());
                f.read[i] = true;
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the faces are read on first use.
    }
}

void Font::WaitForDefaultsRead() {
    DefaultFiles& f = Files();
    if (f.reader.joinable()) f.reader.join();
}

Font* Font::Default() { return Defaults().regular.get(); }
Font* Font::DefaultBold() { return Defaults().bold.get(); }

// ---------------------------------------------------------------------------
// FontAtlas
// ---------------------------------------------------------------------------

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() { pixels_.assign(static_cast<std::size_t>(width_) * height_, 0); }

void FontAtlas::Reset() {
    glyphs_.clear();
    height_ = 256;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    ++version_;
    ++generation_;
}

// Packs boxes left to right on shelves, leaving a free pixel between neighbours. At width 1024
// with shelfX_ 1000, a box 30 wide needs 1031, so a shelf at row 1 that is 20 high closes and the
// next begins at 22. False means too wide or no height left; the shelf position may have moved by
// then, and Get calls Reset before trying again.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > width_) return false;
    if (shelfX_ + w + 1 > width_) {  // next shelf
        shelfY_ += shelfH_ + 1;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    while (shelfY_ + h + 1 > height_) {
        if (height_ * 2 > kMaxHeight) return false;
        // Grow: keep the rows, and rescale every v of the glyphs placed so far.
        height_ *= 2;
        // The width is fixed, so resizing appends blank rows and leaves pixel positions alone; v
        // changes because it is divided by the height. A glyph at row 128 goes from v 0.5 to 0.25
        // when 256 becomes 512.
        pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
        for (auto& [key, g] : glyphs_) {
            if (g.empty) continue;
            g.v0 = static_cast<float>(g.py) / height_;
            g.v1 = static_cast<float>(g.py + (g.y1 - g.y0)) / height_;
        }
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const Texture2D* FontAtlas::texture() {
    if (!texture_) {
        texture_ = std::make_shared<Texture2D>(width_, height_, TextureFormat::Alpha8);
        texture_->name("UI Font Atlas");
        texture_->wrapMode(TextureWrapMode::Clamp);
    }
    if (textureVersion_ != version_) {
        textureVersion_ = version_;
        if (texture_->width() != width_ || texture_->height() != height_)
            texture_->Reinitialize(width_, height_, TextureFormat::Alpha8);
        texture_->LoadRawTextureData(pixels_.data(), pixels_.size());
        texture_->Apply();  // the GPU copy is stale
    }
    return texture_.get();
}

// The pointer survives later insertions but not a Reset, which this call may itself trigger;
// compare generation() before reusing one.
const AtlasGlyph* FontAtlas::Get(const Font& font, int glyphIndex, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Glyph index in the low 28 bits, size in the 12 above, face id from bit 40. The clamp to 256
    // keeps the size inside its field.
    const std::uint64_t key = (static_cast<std::uint64_t>(font.faceId()) << 40) |
                              (static_cast<std::uint64_t>(pixelSize) << 28) |
                              (static_cast<std::uint64_t>(glyphIndex) & 0x0FFFFFFFu);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    const stbtt_fontinfo* info = Info(font);
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelSize));
    AtlasGlyph g;
    stbtt_GetGlyphBitmapBox(info, glyphIndex, scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
    const int w = g.x1 - g.x0, h = g.y1 - g.y0;
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!Place(w, h, x, y)) {
            Log::Warning("FontAtlas: full; clearing it and rasterising again");
            Reset();
            // Stored while still marked empty, so repeating the request finds it here and does not
            // clear the atlas again.
            if (!Place(w, h, x, y)) return &glyphs_.emplace(key, g).first->second;  // too big: not drawn
        }
        // The rasteriser writes top row first: start at the glyph's top row and step down.
        stbtt_MakeGlyphBitmap(info, pixels_.data() + static_cast<std::size_t>(y + h - 1) * width_ + x, w, h, -width_,
                              scale, scale, glyphIndex);
        g.px = x;
        g.py = y;
        g.u0 = static_cast<float>(x) / width_;
        g.u1 = static_cast<float>(x + w) / width_;
        g.v0 = static_cast<float>(y) / height_;
        g.v1 = static_cast<float>(y + h) / height_;
        g.empty = false;
        ++version_;
    }
    // Boxes without area, such as a space, are cached too and use no atlas room.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
