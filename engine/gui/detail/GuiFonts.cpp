#include "engine/gui/detail/GuiFonts.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

// KELVO_FONT_DIR comes from the engine's build (the system's DejaVu folder).

namespace engine::gui_detail {
namespace {

constexpr float kBakeSizes[] = {16.0f, 32.0f, 64.0f};
constexpr int kBakeCount = 3;
// Latin, Latin-1, general punctuation (dashes, ellipsis, bullets).
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0};
// The stand-in default font holds the space only: frames that draw no text need no more.
constexpr ImWchar kSpaceOnly[] = {0x0020, 0x0020, 0};

struct Fonts {
    ImFontAtlas atlas;
    ImFont* standIn = nullptr;  // the default font until the faces are baked
    ImFont* faces[2][kBakeCount] = {};
    bool baked = false;
    std::vector<char> files[2];  // each font file read once; the atlas reads from here
    std::unique_ptr<Texture2D> texture;
};

bool ReadFile(const std::string& path, std::vector<char>& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    bool ok = size > 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

// The atlas pixels into the one texture every context's draw commands name.
void Upload(Fonts& f) {
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    f.atlas.GetTexDataAsAlpha8(&px, &w, &h);
    f.texture->Reinitialize(w, h, TextureFormat::Alpha8);
    // ImGui's texture coordinates start at the first row of its data, so the rows go in as they are.
    f.texture->LoadRawTextureData(px, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    f.texture->Apply();
    f.atlas.SetTexID(static_cast<ImTextureID>(f.texture.get()));
}

Fonts& Get() {
    static Fonts* fonts = [] {
        auto* f = new Fonts();  // lives for the whole run: contexts point at it
        ImFontConfig cfg;
        cfg.SizePixels = kBakeSizes[0];
        cfg.GlyphRanges = kSpaceOnly;
        f->standIn = f->atlas.AddFontDefault(&cfg);
        f->texture = std::make_unique<Texture2D>(1, 1, TextureFormat::Alpha8);
        f->texture->name("GUI font atlas");
        Upload(*f);
        return f;
    }();
    return *fonts;
}

// Texture coordinates the frame's shapes may already hold from the atlas as it was.
struct AtlasUvs {
    ImVec2 white;
    ImVec4 lines[IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1];
};

AtlasUvs UvsOf(const ImFontAtlas& a) {
    AtlasUvs u;
    u.white = a.TexUvWhitePixel;
    for (int i = 0; i <= IM_DRAWLIST_TEX_LINES_WIDTH_MAX; ++i) u.lines[i] = a.TexUvLines[i];
    return u;
}

bool Same(ImVec2 a, ImVec2 b) { return a.x == b.x && a.y == b.y; }

// A bake in the middle of a frame moved the white pixel and the line strips: the
// shapes already drawn this frame (no text: text needs the bake first) follow them.
void MoveFrameUvs(const AtlasUvs& from, const AtlasUvs& to) {
    ImGuiContext* ctx = ImGui::GetCurrentContext();
    if (!ctx || !ctx->WithinFrameScope) return;
    ImGui::SetCurrentFont(ImGui::GetFont());  // the shared draw data reads the new coordinates
    auto move = [&](ImDrawList* dl) {
        if (!dl) return;
        for (ImDrawVert& v : dl->VtxBuffer) {
            if (Same(v.uv, from.white)) {
                v.uv = to.white;
                continue;
            }
            for (int i = 0; i <= IM_DRAWLIST_TEX_LINES_WIDTH_MAX; ++i) {
                const ImVec4& l = from.lines[i];
                if (Same(v.uv, ImVec2(l.x, l.y))) v.uv = ImVec2(to.lines[i].x, to.lines[i].y);
                else if (Same(v.uv, ImVec2(l.z, l.w))) v.uv = ImVec2(to.lines[i].z, to.lines[i].w);
                else continue;
                break;
            }
        }
    };
    for (ImGuiWindow* w : ctx->Windows) move(w->DrawList);
    move(ImGui::GetForegroundDrawList());
    move(ImGui::GetBackgroundDrawList());
}

// Bakes DejaVu Sans and Sans Mono at every size, the first time text needs them.
Fonts& Baked() {
    Fonts& f = Get();
    if (f.baked) return f;
    f.baked = true;
    const AtlasUvs before = UvsOf(f.atlas);
    // A frame in progress locks the atlas against changes to fonts its draw lists use;
    // the fonts only grow here, and the frame's shapes are moved to the new pixels below.
    const bool locked = f.atlas.Locked;
    f.atlas.Locked = false;
    const std::string dir = KELVO_FONT_DIR;
    const std::string paths[2] = {dir + "/DejaVuSans.ttf", dir + "/DejaVuSansMono.ttf"};
    for (int face = 0; face < 2; ++face) {
        const bool have = ReadFile(paths[face], f.files[face]);
        if (!have) Log::Warning("GUI: font " + paths[face] + " missing; using the built-in font");
        for (int i = 0; i < kBakeCount; ++i) {
            ImFontConfig cfg;
            cfg.OversampleH = 1;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = false;
            if (have) {
                cfg.FontDataOwnedByAtlas = false;
                f.faces[face][i] = f.atlas.AddFontFromMemoryTTF(f.files[face].data(),
                                                                static_cast<int>(f.files[face].size()),
                                                                kBakeSizes[i], &cfg, kRanges);
            } else {
                cfg.SizePixels = kBakeSizes[i];
                f.faces[face][i] = f.atlas.AddFontDefault(&cfg);
            }
        }
    }
    f.atlas.ClearTexData();
    Upload(f);
    f.atlas.Locked = locked;
    if (ImGuiContext* ctx = ImGui::GetCurrentContext(); ctx && ctx->IO.Fonts == &f.atlas)
        ctx->IO.FontDefault = f.faces[0][0];
    MoveFrameUvs(before, UvsOf(f.atlas));
    return f;
}

}  // namespace

ImFontAtlas& Atlas() { return Get().atlas; }

ImFont* DefaultFont() {
    Fonts& f = Get();
    return f.baked ? f.faces[0][0] : f.standIn;
}

ImFont* FontFor(GUIFont::Face face, float size) {
    Fonts& f = Baked();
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
