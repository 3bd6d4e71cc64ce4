// kelvo: the game. Parses the command line, picks a backend and runs the loop.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/devtools/DeveloperTools.h"
#include "content/sound/GameSounds.h"
#include "content/trace/GameTrace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "engine/loop/StartupHooks.h"
#include "engine/loop/World.h"
#include "engine/scene/SceneManager.h"

namespace {

// Written by the signal handler and read once a frame in main's loop. The handler does nothing but
// this store, because little else may be done inside a signal handler; the actual quit request is
// made from the loop.
std::atomic<bool> g_quitSignal{false};
void OnSignal(int) { g_quitSignal.store(true); }

constexpr const char* kUsage =
    "Usage: kelvo [options]\n"
    "  --headless            run without a window (null renderer, fixed frame time)\n"
    "  --frames N            quit cleanly after N frames\n"
    "  --fixed-dt S          game time of every frame in seconds (headless default 1/60; a window\n"
    "                        otherwise follows the real time)\n"
    "  --data-dir DIR        folder for preferences, save data and the log file\n"
    "  --screen WxH          screen size in pixels (default 1280x720)\n"
    "  --scene NAME          start with this registered scene instead of the first one\n"
    "  --input FILE          scripted input, one event a line (see README)\n"
    "  --screenshot FILE     write the last frame as a PNG when the program quits\n"
    "  --safe-area L,B,R,T   safe-area insets in pixels, for testing\n"
    "  --audio-out FILE      headless: write the rendered sound as a 48 kHz stereo WAV file\n"
    "  --trace               log the game's milestones (scene, screen, popups, doors, torso, menu)\n"
    "  --fps                 show the frame rate at the top of the screen\n"
    "  --help                show this text\n";

struct Options {
    bool headless = false;
    // Parse refuses any number below 1, so 0 can only mean that the option was not given, and the
    // loop's frame limit stays off.
    long frames = 0;  // 0: until quit
    double fixedDt = 1.0 / 60.0;
    // Kept apart from fixedDt because that field holds a usable default either way; only this flag
    // tells a chosen 1/60 from the default one.
    bool fixedDtGiven = false;
    std::string dataDir;
    int width = 1280;
    int height = 720;
    std::string scene;
    std::string inputFile;
    std::string screenshot;
    bool hasSafeArea = false;
    float safeArea[4] = {0, 0, 0, 0};
    std::string audioOut;
    bool trace = false;
    bool fps = false;
    bool help = false;
};

// Accepts the text only when strtol consumes all of it: "12" gives 12, while "12a", an empty text
// and a number too large for long all fail. On failure out keeps its old value. Signs and leading
// spaces pass, so the callers check the range themselves.
bool ParseInt(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno || end == s.c_str() || *end != '\0') return false;
    out = v;
    return true;
}

// Returns an error text, or nothing when the command line is good.
std::optional<std::string> Parse(int argc, char** argv, Options& o) {
    // Skips argv[0], the program's name. Options are taken from left to right, so when one is
    // repeated the last value stands.
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves i onto it, so the loop's own ++i
        // then steps past the value. At the end of the list it returns nothing and leaves i alone.
        // The next argument is taken whatever it looks like: "--scene --trace" asks for a scene
        // called "--trace".
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)name;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v || !ParseInt(*v, o.frames) || o.frames < 1) return "--frames takes a whole number of at least 1";
        } else if (a == "--fixed-dt") {
            auto v = value("--fixed-dt");
            char* end = nullptr;
            o.fixedDt = v ? std::strtod(v->c_str(), &end) : 0.0;
            // The missing value is tested first because end is still null in that case. An empty
            // text passes the end test but reads as 0, which the range refuses. The range is
            // written as a negated "inside" test so that NaN, which fails every comparison, is
            // refused too.
            if (!v || *end != '\0' || !(o.fixedDt > 0.0 && o.fixedDt <= 1.0))
                return "--fixed-dt takes seconds between 0 and 1";
            o.fixedDtGiven = true;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v || v->empty()) return "--data-dir takes a folder";
            o.dataDir = *v;
        } else if (a == "--screen") {
            auto v = value("--screen");
            long w = 0, h = 0;
            // Splits at the first x: "1280x720" gives x = 4, then "1280" and "720". A second x, as
            // in "1280x720x2", stays in the height part and makes ParseInt fail. The upper limit
            // of 16384 also keeps the later casts to int within range.
            const auto x = v ? v->find('x') : std::string::npos;
            if (!v || x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) ||
                w < 1 || h < 1 || w > 16384 || h > 16384)
                return "--screen takes WIDTHxHEIGHT, for example 1280x720";
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--scene") {
            auto v = value("--scene");
            if (!v) return "--scene takes a scene name";
            o.scene = *v;
        } else if (a == "--input") {
            auto v = value("--input");
            if (!v || v->empty()) return "--input takes a file";
            o.inputFile = *v;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v || v->empty()) return "--screenshot takes a file";
            o.screenshot = *v;
        } else if (a == "--audio-out") {
            auto v = value("--audio-out");
            if (!v || v->empty()) return "--audio-out takes a file";
            o.audioOut = *v;
        } else if (a == "--safe-area") {
            auto v = value("--safe-area");
            float l = 0, b = 0, r = 0, t = 0;
            char tail = 0;
            // The extra %c catches anything left after the fourth number: "0,0,0,0" converts four
            // items and passes, "0,0,0,0px" converts five and is refused, and "0,0,0" stops at
            // three.
            if (!v || std::sscanf(v->c_str(), "%f,%f,%f,%f%c", &l, &b, &r, &t, &tail) != 4 || l < 0 || b < 0 || r < 0 ||
                t < 0)
                return "--safe-area takes four insets in pixels: LEFT,BOTTOM,RIGHT,TOP";
            o.hasSafeArea = true;
            o.safeArea[0] = l;
            o.safeArea[1] = b;
            o.safeArea[2] = r;
            o.safeArea[3] = t;
        } else {
            return "unknown option: " + a;
        }
    }
    return std::nullopt;
}

}  // namespace

// The exit code is 2 for a bad command line, 1 when a start-up step fails, and 0 after the help
// text or a finished run.
int main(int argc, char** argv) {
    Options opt;
    // A filled result is the error text, an empty one means success. Parse reads the whole line
    // before help is looked at, so "--help" beside an unknown option still ends as an error.
    if (auto err = Parse(argc, argv, opt)) {
        engine::Log::Error("kelvo: " + *err);
        engine::Log::Error(kUsage);
        return 2;
    }
    if (opt.help) {
        engine::Log::Info(kUsage);
        return 0;
    }

    // Parse refuses an empty folder name, so an empty dataDir means the option was not given and
    // is passed on as nothing.
    if (!engine::Application::InitPaths(opt.dataDir.empty() ? std::nullopt : std::optional<std::string>(opt.dataDir))) {
        engine::Log::Error("kelvo: the data folder cannot be used; pick another with --data-dir");
        return 1;
    }

    // From here on a signal no longer ends the process by itself. One that arrives during the
    // start-up below is only noted, and acted on when the loop begins.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Work started on threads of its own below ends before any return from here, so none
    // of it overlaps the exit's clean-up of the libraries it uses.
    struct EarlyWorkEnds {
        // Runs on every return below, the failed starts included, which is why the waits sit in a
        // destructor and are not repeated at each exit. Locals are destroyed in reverse order, so
        // the backend object is already gone by then.
        ~EarlyWorkEnds() {
            content::GameSounds::DropEarlySounds();
            engine::Font::WaitForDefaultsRead();
            engine::WebRequest::WaitForPreparation();
        }
    } earlyWorkEnds;
    // Still one thread here: a headless run renders sound only into the loopback device.
    if (opt.headless) engine::AudioSystem::LoopbackOnly();
    // The HTTP library initialises on a thread of its own; the network clock's first request waits for it.
    engine::WebRequest::PrepareInBackground();
    // So are the default faces' files read, which the first scene's texts need.
    engine::Font::ReadDefaultsInBackground();
    content::RegisterAll();
    // The sound files open and decode on threads of their own while the program starts.
    content::GameSounds::OpenSoundsEarly();

    engine::BackendConfig cfg;
    cfg.width = opt.width;
    cfg.height = opt.height;
    cfg.fixedFrameTime = opt.fixedDt;
    // The frame time above is passed even when it is only the default. This flag is what lets it
    // apply in a window, so a plain windowed run follows real time.
    cfg.fixedFrameTimeInWindow = opt.fixedDtGiven;
    cfg.inputScriptPath = opt.inputFile;
    cfg.screenshotPath = opt.screenshot;
    cfg.hasSafeArea = opt.hasSafeArea;
    for (int i = 0; i < 4; ++i) cfg.safeArea[i] = opt.safeArea[i];
    std::unique_ptr<engine::Backend> backend;
    if (opt.headless) backend = std::make_unique<engine::HeadlessBackend>();
    else backend = std::make_unique<engine::SdlBackend>();
    if (!backend->Init(cfg)) return 1;  // the backend logged the reason

    engine::World& world = engine::World::Get();
    // The clock comes from the backend, so the backend has to be initialised before the world is.
    world.Init(backend->MakeClock());
    // Set up before the start-up hooks and the first scene run. If the file cannot be recorded to,
    // the run stops here instead of playing on without the requested output.
    if (!opt.audioOut.empty() && !engine::AudioSystem::RecordTo(opt.audioOut)) {
        backend->Shutdown();
        return 1;
    }

    // Objects every run needs, whatever its first scene (save data, developer tools, ...).
    engine::StartupHooks::RunBeforeFirstScene();
    if (opt.fps) content::AddFpsDisplay();

    // An empty name counts as no choice, so --scene "" also starts with the first registered
    // scene.
    const std::string first = opt.scene.empty() ? content::FirstSceneName() : opt.scene;
    if (!engine::SceneManager::LoadSceneNow(first)) {
        world.Shutdown();
        return 1;
    }

    if (opt.trace) content::GameTrace::Start();

    for (long frame = 0;; ++frame) {
        // The signal is turned into an ordinary quit request before the frame's step. The frame
        // still runs to its end, since the test for leaving comes after Present.
        if (g_quitSignal.load()) world.RequestQuit();
        backend->PollEvents();
        world.Step();
        backend->Present();
        // frame counts from 0, so with --frames 1 the test 0 + 1 >= 1 ends the loop after exactly
        // one whole frame. Testing last means that the final frame has been presented too.
        if (world.quitRequested() || (opt.frames > 0 && frame + 1 >= opt.frames)) break;
    }
    // Quit and destroy callbacks write their values first; then the store goes to disk.
    world.Shutdown();
    engine::PlayerPrefs::Save();
    backend->Shutdown();
    return 0;
}
