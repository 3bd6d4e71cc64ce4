/*
 * Runs one ImGui context over the whole screen and turns what scripts draw in it into screen
 * triangles. Install creates the context on the shared font atlas and hooks RunFrame into the Gui
 * phase. Each run feeds in the queued input, opens one full-screen window, dispatches OnGUI inside
 * it, then renders and passes the draw lists to RenderSystem with y flipped. The state sits in one
 * function-local static, and a non-null context is what marks the system as installed; without it
 * RunFrame returns at once.
 */
#include "engine/gui/GuiSystem.h"

#include <imgui.h>

#include <vector>

#include "engine/gui/GUI.h"
#include "engine/gui/GuiInput.h"
#include "engine/gui/detail/GuiFonts.h"
#include "engine/gui/detail/GuiInputQueue.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

struct State {
    ImGuiContext* context = nullptr;
    int hook = 0;
    int lastVertices = 0;
    bool exclusive = false;
    // Scratch for Submit, refilled per draw list and per command; kept here so the capacity
    // carries over from frame to frame.
    std::vector<ScreenVertex> vertices;
    std::vector<std::uint32_t> indices;
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("GuiSystem", [] { GuiSystem::ResetForTests(); });
    return s;
}

void Configure(ImGuiIO& io) {
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.FontDefault = gui_detail::DefaultFont();
    // GuiKey values index KeysDown directly.
    const std::pair<ImGuiKey_, GuiKey> map[] = {
        {ImGuiKey_Tab, GuiKey::Tab},           {ImGuiKey_LeftArrow, GuiKey::LeftArrow},
        {ImGuiKey_RightArrow, GuiKey::RightArrow}, {ImGuiKey_UpArrow, GuiKey::UpArrow},
        {ImGuiKey_DownArrow, GuiKey::DownArrow}, {ImGuiKey_PageUp, GuiKey::PageUp},
        {ImGuiKey_PageDown, GuiKey::PageDown}, {ImGuiKey_Home, GuiKey::Home},
        {ImGuiKey_End, GuiKey::End},           {ImGuiKey_Insert, GuiKey::Insert},
        {ImGuiKey_Delete, GuiKey::Delete},     {ImGuiKey_Backspace, GuiKey::Backspace},
        {ImGuiKey_Space, GuiKey::Space},       {ImGuiKey_Enter, GuiKey::Enter},
        {ImGuiKey_Escape, GuiKey::Escape},     {ImGuiKey_A, GuiKey::A},
        {ImGuiKey_C, GuiKey::C},               {ImGuiKey_V, GuiKey::V},
        {ImGuiKey_X, GuiKey::X},               {ImGuiKey_Y, GuiKey::Y},
        {ImGuiKey_Z, GuiKey::Z},
    };
    // ApplyInput writes KeysDown at GuiKey positions, so each ImGui key is pointed at its slot
    // there. A new GuiKey needs an entry in the table too, or no ImGui key reads its slot.
    for (const auto& [ik, gk] : map) io.KeyMap[ik] = static_cast<int>(gk);
    ImGuiStyle& st = ImGui::GetStyle();
    // With no padding or border, window content starts at the screen's top-left pixel.
    st.WindowPadding = ImVec2(0, 0);
    st.WindowBorderSize = 0.0f;
    st.WindowRounding = 0.0f;
}

// Unpacks with ImGui's own shift macros, since the channel order of ImU32 depends on how ImGui is
// configured.
Color FromU32(ImU32 c) {
    return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f};
}

// ImGui draws top-down; the render pass takes pixels bottom-up.
void Submit(const ImDrawData* data) {
    State& s = S();
    s.lastVertices = data ? data->TotalVtxCount : 0;
    if (!data) return;
    const float h = data->DisplaySize.y;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        s.vertices.clear();
        for (const ImDrawVert& v : list->VtxBuffer)
            s.vertices.push_back(ScreenVertex{{v.pos.x, h - v.pos.y}, {v.uv.x, v.uv.y}, FromU32(v.col)});
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            s.indices.clear();
            // ImGui indices count from the command's VtxOffset, but the whole list's vertices are
            // passed on: index 5 with an offset of 100 becomes 105.
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                s.indices.push_back(static_cast<std::uint32_t>(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]) +
                                    cmd.VtxOffset);
            ScreenClip clip;
            clip.enabled = true;
            // Flipping swaps the edges: with h = 600, a clip from y 10 to 50 becomes 550 to 590,
            // so the old bottom gives the new minimum.
            clip.rect = Rect::MinMaxRect(cmd.ClipRect.x, h - cmd.ClipRect.w, cmd.ClipRect.z, h - cmd.ClipRect.y);
            RenderSystem::DrawScreen(s.vertices.data(), s.vertices.size(), s.indices.data(), s.indices.size(),
                                     static_cast<const Texture*>(cmd.GetTexID()), clip);
        }
    }
}

}  // namespace

void GuiSystem::Install() {
    State& s = S();
    // A repeated call must not add a second hook or replace the live context.
    if (s.context) return;
    s.context = ImGui::CreateContext(&gui_detail::Atlas());
    ImGui::SetCurrentContext(s.context);
    Configure(ImGui::GetIO());
    s.hook = World::Get().AddHook(FramePhase::Gui, "GUI", [](float) { RunFrame(Time::unscaledDeltaTime()); });
}

void GuiSystem::Uninstall() {
    State& s = S();
    if (s.hook) World::Get().RemoveHook(s.hook);
    s.hook = 0;
    // The atlas was passed in at creation, so ImGui does not free it with the context and a later
    // Install can use it again.
    if (s.context) ImGui::DestroyContext(s.context);
    s.context = nullptr;
}

bool GuiSystem::installed() { return S().context != nullptr; }

void GuiSystem::pointerExclusive(bool exclusive) { S().exclusive = exclusive; }
bool GuiSystem::pointerExclusive() { return S().exclusive; }

bool GuiSystem::wantsPointer() {
    // Exclusive mode is tested before the context, so it holds even while the GUI is not
    // installed.
    if (S().exclusive) return true;
    if (!S().context) return false;
    ImGui::SetCurrentContext(S().context);
    return ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive();
}

int GuiSystem::lastVertexCount() { return S().lastVertices; }

void GuiSystem::RunFrame(float unscaledDelta) {
    State& s = S();
    if (!s.context) return;
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // ImGui asserts a positive DeltaTime after its first frame, so a zero or negative step counts
    // as 1/60 second.
    io.DeltaTime = unscaledDelta > 0.0f ? unscaledDelta : 1.0f / 60.0f;
    // Input goes in before NewFrame, which compares it with the previous frame to find presses and
    // releases.
    gui_detail::ApplyInput(io);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##kelvo_gui", nullptr, flags);
    GUI::BeginFrame();
    World::Get().DispatchOnGUI();
    GUI::EndFrame();
    ImGui::End();
    ImGui::Render();
    Submit(ImGui::GetDrawData());
    gui_detail::AfterFrame(io);
}

void GuiSystem::ResetForTests() {
    State& s = S();
    // The world and its hooks are gone already.
    s.hook = 0;
    if (s.context) ImGui::DestroyContext(s.context);
    s.context = nullptr;
    s.lastVertices = 0;
    s.exclusive = false;
}

}  // namespace engine
