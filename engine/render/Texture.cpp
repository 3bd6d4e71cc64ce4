/*
 * Stores texture pixels as one byte array and provides reading, sampling, writing, image decoding
 * and PNG encoding on it. Size, format and array length are set together by the constructor,
 * Reinitialize() and LoadImage(), and the index arithmetic in the other methods depends on them
 * agreeing. Pixel writes leave the version alone until Apply(), while Reinitialize() and a
 * successful LoadImage() raise it themselves. Each destroyed texture is passed to the release hook
 * when one is set.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {
namespace {

// There is one hook for all textures: setting another replaces it, and null turns it off.
TextureReleaseFn g_release = nullptr;

constexpr int kMaxTextureSize = 16384;

// Used by the constructor, which has no way to report failure. Reinitialize() and LoadImage()
// refuse a size out of range instead.
int ClampSize(int v) { return std::clamp(v, 1, kMaxTextureSize); }

int Wrap(int v, int n, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, n - 1);
    // The remainder keeps the sign of v: for v = -1 and n = 4 it is -1, which the next line turns
    // into 3, the last pixel. n must be at least 1.
    const int r = v % n;
    return r < 0 ? r + n : r;
}

}  // namespace

const char* TextureFormatName(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::Alpha8: return "Alpha8";
    }
    // Reached only by a value that is not one of the enumerators.
    return "Unknown";
}

void SetTextureReleaseHook(TextureReleaseFn fn) { g_release = fn; }

// The derived part is already destroyed when this runs, so the hook may use only what Texture
// itself holds, not the pixels.
Texture::~Texture() {
    if (g_release) g_release(*this);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    width_ = ClampSize(width);
    height_ = ClampSize(height);
    // BytesPerPixel() reads format_, which the initializer list has already set.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                       static_cast<std::size_t>(BytesPerPixel()),
                   0);
}

int Texture2D::mipmapCount() const {
    if (!mipChain_) return 1;
    // Counts halvings of the longer side: 8 x 2 goes through 8, 4, 2 and 1, so it has 4 levels.
    int n = 1, s = std::max(width_, height_);
    while (s > 1) {
        s /= 2;
        ++n;
    }
    return n;
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    // Checked before anything is written, so a refused size leaves the texture as it was.
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Log::Error("Texture2D::Reinitialize: size out of range", this);
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                       static_cast<std::size_t>(BytesPerPixel()),
                   0);
    ++version_;
    return true;
}

bool Texture2D::LoadImage(const std::uint8_t* data, std::size_t size) {
    // The upper limit is there because stb_image takes the length as an int.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("Texture2D::LoadImage: no image data", this);
        return false;
    }
    int w = 0, h = 0, comp = 0;
    // The final 4 forces four channels whatever the file holds, which the row size below relies
    // on. The buffer belongs to this function, so each path after a successful decode must free
    // it.
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
    if (!px) {
        Log::Error(std::string("Texture2D::LoadImage: cannot decode image (") + stbi_failure_reason() + ")", this);
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxTextureSize || h > kMaxTextureSize) {
        stbi_image_free(px);
        Log::Error("Texture2D::LoadImage: image size out of range", this);
        return false;
    }
    width_ = w;
    height_ = h;
    format_ = TextureFormat::RGBA32;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    pixels_.resize(row * static_cast<std::size_t>(h));
    // Images are stored top row first; ours are bottom row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels_.data() + row * static_cast<std::size_t>(h - 1 - y), px + row * static_cast<std::size_t>(y),
                    row);
    stbi_image_free(px);
    ++version_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const std::vector<std::uint8_t>& bytes, std::string name) {
    // The 1 x 1 size is a placeholder that a successful decode replaces. On failure the texture is
    // released on return.
    auto t = std::make_shared<Texture2D>(1, 1);
    t->name(std::move(name));
    if (!t->LoadImage(bytes)) return nullptr;
    return t;
}

bool Texture2D::Index(int& x, int& y) const {
    // Must come before Wrap(), which would otherwise take a remainder by zero.
    if (width_ < 1 || height_ < 1) return false;
    x = Wrap(x, width_, wrapMode_);
    y = Wrap(y, height_, wrapMode_);
    return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (!Index(x, y)) return {};
    // Pixel (1, 2) of an RGBA32 texture 4 wide starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                          static_cast<std::size_t>(BytesPerPixel());
    if (format_ == TextureFormat::Alpha8) return {255, 255, 255, pixels_[i]};
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // NaN would pass through the clamp below, and converting it to int is undefined.
    if (!std::isfinite(u) || !std::isfinite(v)) return {};
    // The half shift puts pixel centres on whole numbers. At width 4, u = 0.125 gives 0, exactly
    // pixel 0, and u = 0.5 gives 1.5, an even mix of pixels 1 and 2.
    const float fx = u * static_cast<float>(width_) - 0.5f, fy = v * static_cast<float>(height_) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    // Coordinates far outside the texture would overflow int; wrapping keeps them in range.
    const auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1.0e8f, 1.0e8f)); };
    const int x0 = toInt(x0f), y0 = toInt(y0f);
    const float tx = fx - x0f, ty = fy - y0f;
    // Neighbours past an edge go through the wrap mode, so with Repeat the last column blends into
    // the first.
    const Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(a, b, tx), Color::LerpUnclamped(c, d, tx), ty);
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                          static_cast<std::size_t>(BytesPerPixel());
    if (format_ == TextureFormat::Alpha8) {
        // Only alpha is stored in this format; red, green and blue are dropped.
        pixels_[i] = c.a;
        return;
    }
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
}

void Texture2D::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::FromColor(c)); }

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel32(x, y));
    return out;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        Log::Error("Texture2D::SetPixels32: wrong number of colours", this);
        return false;
    }
    // Colours are taken left to right from the bottom row up, the order GetPixels32() produces, so
    // its result can be written straight back.
    std::size_t k = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel32(x, y, colors[k++]);
    return true;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        Log::Error("Texture2D::SetPixels: wrong number of colours", this);
        return false;
    }
    std::size_t k = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, colors[k++]);
    return true;
}

void Texture2D::Fill(const Color& c) {
    const Color32 c32 = Color32::FromColor(c);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel32(x, y, c32);
}

bool Texture2D::LoadRawTextureData(const std::uint8_t* data, std::size_t size) {
    if (!data || size != pixels_.size()) {
        Log::Error("Texture2D::LoadRawTextureData: size does not match the texture", this);
        return false;
    }
    // Like the pixel setters, this does not raise the version, so Apply() must follow for the
    // change to be uploaded.
    std::memcpy(pixels_.data(), data, size);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    const int bpp = BytesPerPixel();
    const std::size_t row = static_cast<std::size_t>(width_) * static_cast<std::size_t>(bpp);
    std::vector<std::uint8_t> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(flipped.data() + row * static_cast<std::size_t>(height_ - 1 - y),
                    pixels_.data() + row * static_cast<std::size_t>(y), row);
    // stb may deliver the file in several pieces, so each one is appended. The lambda captures
    // nothing because it must convert to a C function pointer; the output vector arrives through
    // ctx.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
        auto* p = static_cast<const std::uint8_t*>(data);
        v->insert(v->end(), p, p + size);
    };
    // bpp doubles as the channel count: Alpha8 is written as one-channel grey and RGBA32 as four
    // channels.
    if (!stbi_write_png_to_func(sink, &out, width_, height_, bpp, flipped.data(), static_cast<int>(row))) {
        Log::Error("Texture2D::EncodeToPNG: encoding failed", this);
        // Pieces may already have been appended, and callers recognise failure by an empty result.
        out.clear();
    }
    return out;
}

std::int64_t Texture2D::memoryBytes() const {
    // A 4 x 4 RGBA32 texture with mips counts 64 + 64 / 3 = 85 bytes, close to the exact 64 + 16 +
    // 4 = 84.
    auto bytes = static_cast<std::int64_t>(pixels_.size());
    // A full mip chain adds about a third.
    if (mipChain_) bytes += bytes / 3;
    return bytes;
}

Texture2D* Texture2D::whiteTexture() {
    // Created on first use and never deleted, so neither its destructor nor the release hook runs
    // for it at program exit.
    static Texture2D* t = [] {
        auto* tex = new Texture2D(4, 4);
        tex->name("white");
        tex->Fill(Color::white());
        return tex;
    }();
    return t;
}

Texture2D* Texture2D::blackTexture() {
    static Texture2D* t = [] {
        auto* tex = new Texture2D(4, 4);
        tex->name("black");
        tex->Fill(Color::black());
        return tex;
    }();
    return t;
}

}  // namespace engine
