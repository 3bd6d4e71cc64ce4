#include "engine/backend/SdlBackend.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/backend/detail/SdlEvents.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Wall-clock frame deltas; a stall (debugger, dragged window) counts as at most a quarter second.
class RealFrameClock final : public FrameClock {
public:
    double NextFrameDelta() override {
        const auto now = std::chrono::steady_clock::now();
        if (!started_) {
            started_ = true;
            last_ = now;
            return 1.0 / 60.0;
        }
        const double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return dt < 0.0 ? 0.0 : (dt > 0.25 ? 0.25 : dt);
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

KeyCode KeyCodeOf(SDL_Keycode k) {
    // Printable keys share their ASCII codes with KeyCode.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_CLEAR: return KeyCode::Clear;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_1: return KeyCode::Keypad1;
        case SDLK_KP_2: return KeyCode::Keypad2;
        case SDLK_KP_3: return KeyCode::Keypad3;
        case SDLK_KP_4: return KeyCode::Keypad4;
        case SDLK_KP_5: return KeyCode::Keypad5;
        case SDLK_KP_6: return KeyCode::Keypad6;
        case SDLK_KP_7: return KeyCode::Keypad7;
        case SDLK_KP_8: return KeyCode::Keypad8;
        case SDLK_KP_9: return KeyCode::Keypad9;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F6: return KeyCode::F6;
        case SDLK_F7: return KeyCode::F7;
        case SDLK_F8: return KeyCode::F8;
        case SDLK_F9: return KeyCode::F9;
        case SDLK_F10: return KeyCode::F10;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
        case SDLK_CAPSLOCK: return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

// Window input into the engine's input queue.
class EngineInputSink final : public detail::SdlInputSink {
public:
    void Touch(int fingerId, detail::SdlTouchPhase phase, Vector2 position) override {
        TouchPhase p = TouchPhase::Moved;
        switch (phase) {
            case detail::SdlTouchPhase::Began: p = TouchPhase::Began; break;
            case detail::SdlTouchPhase::Moved: p = TouchPhase::Moved; break;
            case detail::SdlTouchPhase::Ended: p = TouchPhase::Ended; break;
            case detail::SdlTouchPhase::Canceled: p = TouchPhase::Canceled; break;
        }
        Input::QueueTouch(fingerId, p, position);
    }
    void MouseButton(int button, bool down) override { Input::QueueMouseButton(button, down); }
    void MouseMove(Vector2 position) override { Input::QueueMouseMove(position); }
    void MouseScroll(Vector2 delta) override { Input::QueueMouseScroll(delta); }
    void Key(SDL_Keycode key, bool down) override {
        const KeyCode k = KeyCodeOf(key);
        if (k != KeyCode::None) Input::QueueKey(k, down);
    }
    void ReleaseAll() override { Input::QueueReleaseAll(); }
};

}  // namespace

struct SdlBackend::Impl {
    BackendConfig config;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    bool renderInstalled = false;
    detail::SdlEventTranslator events;
    EngineInputSink input;

    void UpdateSize() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        SDL_GetWindowSize(window, &ww, &wh);
        float ddpi = 0.0f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0.0f))
            ddpi = 96.0f;
        // A minimised window has no drawable; the last size stands until it comes back.
        if (w < 1 || h < 1) return;
        const float scale = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
        Screen::SetSize(w, h);
        Screen::SetDpi(ddpi * scale);
        events.SetGeometry(w, h, scale, wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f);
    }

    void Close() {
        if (renderInstalled) {
            // The device's GPU objects need the context, so they go first.
            GuiSystem::Uninstall();
            RenderSystem::Uninstall();
            renderInstalled = false;
        }
        if (context) SDL_GL_DeleteContext(context);
        context = nullptr;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdlStarted = false;
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() { impl_->Close(); }

bool SdlBackend::Init(const BackendConfig& config) {
    Impl& d = *impl_;
    d.config = config;
    d.events.SetSink(&d.input);
    // Touches and the mouse are told apart here, so SDL must not turn one into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: cannot start video: ") + SDL_GetError());
        return false;
    }
    d.sdlStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The device draws into its own frame buffer; the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    d.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d.window) {
        Log::Error(std::string("SDL: cannot open a window: ") + SDL_GetError());
        d.Close();
        return false;
    }
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        Log::Error(std::string("SDL: no OpenGL 3.3 core context: ") + SDL_GetError());
        d.Close();
        return false;
    }
    SDL_GL_MakeCurrent(d.window, d.context);
    SDL_GL_SetSwapInterval(1);
    auto device = std::make_unique<GLRenderDevice>();
    if (!device->Init()) {
        d.Close();
        return false;
    }
    d.UpdateSize();
    if (config.hasSafeArea)
        Screen::SetSafeAreaInsets(config.safeArea[0], config.safeArea[1], config.safeArea[2], config.safeArea[3]);
    RenderSystem::Install(std::move(device));
    GuiSystem::Install();
    d.renderInstalled = true;
    SDL_StartTextInput();
    Log::Info("Window " + std::to_string(width()) + "x" + std::to_string(height()) + " on " +
              RenderSystem::device()->info().graphicsDeviceName);
    return true;
}

std::unique_ptr<FrameClock> SdlBackend::MakeClock() { return std::make_unique<RealFrameClock>(); }

void SdlBackend::PollEvents() {
    Impl& d = *impl_;
    if (!d.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) d.UpdateSize();
        d.events.Handle(e);
    }
}

void SdlBackend::Present() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void SdlBackend::Shutdown() {
    Impl& d = *impl_;
    if (!d.config.screenshotPath.empty() && d.renderInstalled) {
        if (RenderSystem::WriteLastFrame(d.config.screenshotPath))
            Log::Info("Screenshot written to " + d.config.screenshotPath);
    }
    d.Close();
}

int SdlBackend::width() const { return Screen::width(); }
int SdlBackend::height() const { return Screen::height(); }

}  // namespace engine
