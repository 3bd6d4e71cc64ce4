#include "engine/gui/GuiInput.h"

#include <imgui.h>

#include <deque>

#include "engine/gui/detail/GuiInputQueue.h"
#include "engine/loop/Statics.h"

namespace engine {
namespace {

// Pointer events in arrival order; a frame takes moves up to and including one button change.
struct PointerEvent {
    bool isButton;
    bool down;
    Vector2 position;
};

struct State {
    std::deque<PointerEvent> events;
    bool queuedDown = false;  // the button state once every queued event is applied
    float wheelX = 0.0f, wheelY = 0.0f;
    bool keys[static_cast<int>(GuiKey::Count)] = {};
    bool ctrl = false, shift = false, alt = false;
    std::string text;
    // After the last frame.
    Vector2 framePosition{-1.0f, -1.0f};
    bool frameDown = false;
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("GuiInput", [] { GuiInput::ResetForTests(); });
    return s;
}

}  // namespace

void GuiInput::PointerMoved(Vector2 position) {
    auto& ev = S().events;
    // Moves in a row collapse into the last one, so the queue stays short without a GUI frame.
    if (!ev.empty() && !ev.back().isButton) ev.back().position = position;
    else ev.push_back(PointerEvent{false, false, position});
}

void GuiInput::PointerButton(bool down, Vector2 position) {
    State& s = S();
    if (s.queuedDown == down) {
        PointerMoved(position);
        return;
    }
    constexpr std::size_t kMaxQueued = 256;
    if (s.events.size() >= kMaxQueued) s.events.pop_front();
    s.queuedDown = down;
    s.events.push_back(PointerEvent{true, down, position});
}

void GuiInput::Wheel(float dx, float dy) {
    S().wheelX += dx;
    S().wheelY += dy;
}

void GuiInput::Key(GuiKey key, bool down) {
    const int k = static_cast<int>(key);
    if (k >= 0 && k < static_cast<int>(GuiKey::Count)) S().keys[k] = down;
}

void GuiInput::Modifiers(bool ctrl, bool shift, bool alt) {
    S().ctrl = ctrl;
    S().shift = shift;
    S().alt = alt;
}

void GuiInput::Text(const std::string& utf8) { S().text += utf8; }

void GuiInput::QueueClick(Vector2 position) {
    State& s = S();
    // A pointer still held is released first (the click must start with a press).
    if (s.queuedDown) PointerButton(false, position);
    PointerButton(true, position);
    PointerButton(false, position);
}

Vector2 GuiInput::pointerPosition() { return S().framePosition; }
bool GuiInput::pointerDown() { return S().frameDown; }

void GuiInput::ResetForTests() { S() = State{}; }

namespace gui_detail {

void ApplyInput(ImGuiIO& io) {
    State& s = S();
    io.MouseDown[0] = s.frameDown;
    while (!s.events.empty()) {
        const PointerEvent e = s.events.front();
        s.events.pop_front();
        io.MousePos = ImVec2(e.position.x, e.position.y);
        if (e.isButton) {
            io.MouseDown[0] = e.down;
            break;  // one change per frame, so the GUI sees both ends of a click
        }
    }
    io.MouseWheel += s.wheelY;
    io.MouseWheelH += s.wheelX;
    s.wheelX = s.wheelY = 0.0f;
    for (int k = 0; k < static_cast<int>(GuiKey::Count); ++k) io.KeysDown[k] = s.keys[k];
    io.KeyCtrl = s.ctrl;
    io.KeyShift = s.shift;
    io.KeyAlt = s.alt;
    if (!s.text.empty()) {
        io.AddInputCharactersUTF8(s.text.c_str());
        s.text.clear();
    }
}

void AfterFrame(const ImGuiIO& io) {
    State& s = S();
    s.framePosition = {io.MousePos.x, io.MousePos.y};
    s.frameDown = io.MouseDown[0];
}

}  // namespace gui_detail
}  // namespace engine
