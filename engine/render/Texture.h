#pragma once
// Textures: pixels kept in memory (so GetPixel works headless and the asset
// report can count bytes) and uploaded by the renderer when they change.
//
// Rows are stored bottom row first: GetPixel(0, 0) is the bottom-left pixel,
// as in texture coordinates. Decoded images are flipped to match.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/Asset.h"

namespace engine {

enum class TextureFormat : std::uint8_t {
    RGBA32,  // 4 bytes per pixel
    Alpha8,  // 1 byte per pixel; samples as white with this alpha (font atlases, masks)
};
const char* TextureFormatName(TextureFormat f);

enum class FilterMode : std::uint8_t { Point, Bilinear, Trilinear };
enum class TextureWrapMode : std::uint8_t { Repeat, Clamp };

class Texture : public Asset {
public:
    explicit Texture(std::string name = {}) : Asset(std::move(name)) {}
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void filterMode(FilterMode m) { filterMode_ = m; ++version_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void wrapMode(TextureWrapMode m) { wrapMode_ = m; ++version_; }

    // Changes each time the pixels or sampling settings the GPU holds go stale.
    std::uint64_t version() const { return version_; }

protected:
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    std::uint64_t version_ = 1;
};

class Texture2D final : public Texture {
public:
    // A texture of the given size, every pixel transparent black. Sizes below 1 become 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat format() const { return format_; }
    bool mipmapped() const { return mipChain_; }
    int mipmapCount() const;

    // Decodes PNG or JPEG bytes (anything stb_image reads) into this texture, which takes
    // the image's size and the RGBA32 format. On bad data it logs, returns false and keeps
    // its old pixels.
    bool LoadImage(const std::uint8_t* data, std::size_t size);
    bool LoadImage(const std::vector<std::uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }
    // A new texture decoded from bytes, or null (logged) when they are no image.
    static std::shared_ptr<Texture2D> FromImage(const std::vector<std::uint8_t>& bytes, std::string name = {});

    // Changes size and format; every pixel becomes transparent black.
    bool Reinitialize(int width, int height, TextureFormat format);
    bool Reinitialize(int width, int height) { return Reinitialize(width, height, format_); }

    // Coordinates outside the texture wrap or clamp by wrapMode.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Bilinear sample at texture coordinates (0..1, y up).
    Color GetPixelBilinear(float u, float v) const;
    // Out-of-range coordinates are ignored. Changes are seen by the GPU after Apply.
    void SetPixel(int x, int y, const Color& c);
    void SetPixel32(int x, int y, Color32 c);
    std::vector<Color32> GetPixels32() const;
    // Needs width * height colours; other counts are refused with an error.
    bool SetPixels32(const std::vector<Color32>& colors);
    bool SetPixels(const std::vector<Color>& colors);
    // Fills the whole texture.
    void Fill(const Color& c);
    // Raw bytes in the texture's format, bottom row first; the size must match exactly.
    bool LoadRawTextureData(const std::uint8_t* data, std::size_t size);
    const std::vector<std::uint8_t>& rawData() const { return pixels_; }
    std::vector<std::uint8_t>& rawDataMutable() { return pixels_; }  // call Apply after writing

    // Marks the pixels for upload.
    void Apply() { ++version_; }

    // PNG bytes of the texture (top row first, as images are stored); empty on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;

    std::int64_t memoryBytes() const override;

    // Shared 4 x 4 textures, opaque white and opaque black.
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();

private:
    int BytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    bool Index(int& x, int& y) const;  // applies the wrap mode; false when empty

    TextureFormat format_;
    bool mipChain_;
    std::vector<std::uint8_t> pixels_;
};

// Hook for the renderer to free GPU memory of textures being destroyed.
using TextureReleaseFn = void (*)(Texture& texture);
void SetTextureReleaseHook(TextureReleaseFn fn);

}  // namespace engine
