#include "engine/gui/detail/GuiFonts.h"

#include <imgui.h>

#include <cfloat>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

// KELVO_FONT_DIR comes from the engine's build (the system's DejaVu folder).

namespace engine::gui_detail {
namespace {

constexpr float kBakeSizes[] = {16.0f, 32.0f, 64.0f};
constexpr int kBakeCount = 3;
// Latin, Latin-1, general punctuation (dashes, ellipsis, bullets).
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0};

struct Fonts {
    ImFontAtlas atlas;
    ImFont* faces[2][kBakeCount] = {};
    std::unique_ptr<Texture2D> texture;
};

bool FileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

Fonts& Get() {
    static Fonts* fonts = [] {
        auto* f = new Fonts();  // lives for the whole run: contexts point at it
        const std::string dir = KELVO_FONT_DIR;
        const std::string files[2] = {dir + "/DejaVuSans.ttf", dir + "/DejaVuSansMono.ttf"};
        for (int face = 0; face < 2; ++face) {
            const bool have = FileExists(files[face]);
            if (!have) Log::Warning("GUI: font " + files[face] + " missing; using the built-in font");
            for (int i = 0; i < kBakeCount; ++i) {
                ImFontConfig cfg;
                cfg.OversampleH = 1;
                cfg.OversampleV = 1;
                cfg.PixelSnapH = false;
                if (have) {
                    f->faces[face][i] = f->atlas.AddFontFromFileTTF(files[face].c_str(), kBakeSizes[i], &cfg, kRanges);
                } else {
                    cfg.SizePixels = kBakeSizes[i];
                    f->faces[face][i] = f->atlas.AddFontDefault(&cfg);
                }
            }
        }
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        f->atlas.GetTexDataAsAlpha8(&px, &w, &h);
        f->texture = std::make_unique<Texture2D>(w, h, TextureFormat::Alpha8);
        f->texture->name("GUI font atlas");
        // ImGui's texture coordinates start at the first row of its data, so the rows go in as they are.
        f->texture->LoadRawTextureData(px, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        f->texture->Apply();
        f->atlas.SetTexID(static_cast<ImTextureID>(f->texture.get()));
        return f;
    }();
    return *fonts;
}

}  // namespace

ImFontAtlas& Atlas() { return Get().atlas; }

ImFont* FontFor(GUIFont::Face face, float size) {
    Fonts& f = Get();
    const int fi = face == GUIFont::Face::Mono ? 1 : 0;
    for (int i = 0; i < kBakeCount; ++i)
        if (kBakeSizes[i] >= size) return f.faces[fi][i];
    return f.faces[fi][kBakeCount - 1];
}

float MeasureWidth(GUIFont::Face face, float size, std::string_view text, bool bold) {
    if (text.empty()) return 0.0f;
    ImFont* font = FontFor(face, size);
    const ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return s.x + (bold ? 1.0f : 0.0f);
}

Texture2D* AtlasTexture() { return Get().texture.get(); }

}  // namespace engine::gui_detail
