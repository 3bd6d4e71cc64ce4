/*
 * Opens an SDL window with an OpenGL context and runs the engine in it. Init builds up in order
 * (script, SDL, window, context, render device, GUI, audio), and each failure after SDL has
 * started goes back through Impl::Close or leaves that to the destructor. Each frame PollEvents
 * hands SDL's events to the translator and then plays the script, and Present swaps the buffers.
 * The size and scale that UpdateSize reads from the window go both to Screen and to the
 * translator, so that drawing and input agree.
 */
#include "engine/backend/SdlBackend.h"

#include "engine/backend/ScriptedInputPlayer.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/backend/detail/SdlEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/GuiSystem.h"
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
    // The first call has no earlier reading and returns 1/60. After that a 2 s stall gives 0.25;
    // last_ still moves to the real time, so the other 1.75 s are dropped and not carried into
    // later frames.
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
    // Counts from the last NextFrameDelta and, unlike it, has no upper limit. Zero before the
    // first frame.
    double SinceFrameStart() const override {
        if (!started_) return 0.0;
        const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - last_).count();
        return d < 0.0 ? 0.0 : d;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

// Everything the window owns. The translator keeps a pointer to input, so the two live here side
// by side and end together.
struct SdlBackend::Impl {
    BackendConfig config;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    // Set once both the render system and the GUI are installed, so it stands for the pair in
    // Close.
    bool renderInstalled = false;
    detail::SdlEventTranslator events;
    detail::EngineInputSink input;
    ScriptedInputPlayer script;  // --input plays in a window too, for demos and window tests

    // Called once in Init and again on each size change. A drawable of 2560 across a window of
    // 1280 gives a scale of 2, which turns SDL's mouse positions into drawable pixels; a display
    // at 96 dpi is then reported as 192.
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

    // Undoes whatever part of Init was reached. Each handle is cleared once freed, so a second
    // call, as when the destructor follows Shutdown, does nothing.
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
        // SDL counts subsystem starts, so this must run once for the one successful
        // SDL_InitSubSystem.
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdlStarted = false;
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() { impl_->Close(); }

namespace {
// Every failure to open a window says what to do instead; kelvo adds nothing.
constexpr const char* kTryHeadless = "; no window could be opened, try --headless";
}  // namespace

bool SdlBackend::Init(const BackendConfig& config) {
    Impl& d = *impl_;
    d.config = config;
    d.events.SetSink(&d.input);
    // Checked before SDL starts, so a bad script never flashes up a window.
    if (!d.script.Load(config.inputScriptPath)) return false;
    // Touches and the mouse are told apart here, so SDL must not turn one into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: cannot start video: ") + SDL_GetError() + kTryHeadless);
        return false;
    }
    d.sdlStarted = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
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
        Log::Error(std::string("SDL: cannot open a window: ") + SDL_GetError() + kTryHeadless);
        d.Close();
        return false;
    }
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        Log::Error(std::string("SDL: no OpenGL 3.3 core context: ") + SDL_GetError() + kTryHeadless);
        d.Close();
        return false;
    }
    SDL_GL_MakeCurrent(d.window, d.context);
    // Swaps wait for the display's refresh where the driver allows it, which paces the loop in
    // Present.
    SDL_GL_SetSwapInterval(1);
    auto device = std::make_unique<GLRenderDevice>();
    // Needs the context made current above, since GL calls act on the current one.
    if (!device->Init()) {
        Log::Error(std::string("SDL: the renderer could not start") + kTryHeadless);
        d.Close();
        return false;
    }
    // Gives Screen its real drawable size, which may differ from the configured one, before the
    // renderer and GUI are installed.
    d.UpdateSize();
    if (config.hasSafeArea)
        Screen::SetSafeAreaInsets(config.safeArea[0], config.safeArea[1], config.safeArea[2], config.safeArea[3]);
    RenderSystem::Install(std::move(device));
    GuiSystem::Install();
    d.renderInstalled = true;
    AudioSystem::Install(AudioSystem::Device::Playback);
    // Makes SDL send the SDL_TEXTINPUT events that the translator passes to the GUI as typed text.
    SDL_StartTextInput();
    Log::Info("Window " + std::to_string(width()) + "x" + std::to_string(height()) + " on " +
              RenderSystem::device()->info().graphicsDeviceName);
    return true;
}

std::unique_ptr<FrameClock> SdlBackend::MakeClock() {
    // A fixed game time per frame makes a scripted run play the same road as headless.
    if (impl_->config.fixedFrameTimeInWindow) return std::make_unique<FixedFrameClock>(impl_->config.fixedFrameTime);
    return std::make_unique<RealFrameClock>();
}

void SdlBackend::PollEvents() {
    Impl& d = *impl_;
    if (!d.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Comes before Handle, so events later in the queue are already converted with the new
        // size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) d.UpdateSize();
        d.events.Handle(e);
    }
    // Played after the real events, so both land in the frame about to run.
    d.script.PlayNextFrame();
}

void SdlBackend::Present() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void SdlBackend::Shutdown() {
    Impl& d = *impl_;
    // A window that never got its renderer has no frame to write. The write must come before
    // Close, which takes the renderer and context away.
    if (!d.config.screenshotPath.empty() && d.renderInstalled) {
        if (RenderSystem::WriteLastFrame(d.config.screenshotPath))
            Log::Info("Screenshot written to " + d.config.screenshotPath);
    }
    AudioSystem::Uninstall();
    d.Close();
}

int SdlBackend::width() const { return Screen::width(); }
int SdlBackend::height() const { return Screen::height(); }

}  // namespace engine
