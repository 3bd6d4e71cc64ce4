// SDL events turned into engine events, driven with made-up events (no window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/detail/SdlEvents.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using engine::detail::SdlEventTranslator;
using engine::detail::SdlTouchPhase;

namespace {

// One flat record serves every kind of sink call, so that order across kinds can be checked. For a
// touch, id is the finger and phase the touch phase. For a button or key, id is the button or key
// code and phase is 1 for down, 0 for up. Fields that a kind does not use stay zero.
struct Call {
    std::string what;
    int id;
    int phase;
    Vector2 pos;
};

// Takes the place of the engine's input, so the tests see exactly what the translator sends and in
// which order, with no Step needed in between.
class RecordingSink : public engine::detail::SdlInputSink {
public:
    std::vector<Call> calls;
    void Touch(int fingerId, SdlTouchPhase phase, Vector2 p) override {
        calls.push_back({"touch", fingerId, static_cast<int>(phase), p});
    }
    void MouseButton(int button, bool down) override { calls.push_back({"button", button, down, {}}); }
    void MouseMove(Vector2 p) override { calls.push_back({"move", 0, 0, p}); }
    void MouseScroll(Vector2 d) override { calls.push_back({"scroll", 0, 0, d}); }
    void Key(SDL_Keycode key, bool down) override { calls.push_back({"key", static_cast<int>(key), down, {}}); }
    void ReleaseAll() override { calls.push_back({"release", 0, 0, {}}); }
};

// The event is zeroed first, here and in the helpers below, so fields a test does not set have a
// known value.
SDL_Event Window(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events lay out their coordinates differently, so
    // the position must go into the member that matches the type. The button argument is ignored
    // for motion.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The
// touch device is always 1 here, which is why FingerOf is asked about device 1.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlEventsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        events.SetGeometry(800, 600, 1.0f, 1.0f);
        events.SetSink(&sink);
        World::Get().appEvent.Add([this](AppEvent e) { app.push_back(e); });
    }
    SdlEventTranslator events;
    RecordingSink sink;
    std::vector<AppEvent> app;
};

TEST_F(SdlEventsTest, WindowEventsBecomePauseFocusAndQuit) {
    events.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    events.Handle(Window(SDL_WINDOWEVENT_HIDDEN));  // still paused: no second pause
    events.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    events.Handle(Window(SDL_WINDOWEVENT_RESTORED));  // not paused: nothing
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Handle(quit);
    // Application events are queued in the world and reach the handler during a frame. Calls to
    // the sink happen at once, inside Handle.
    Step();
    EXPECT_EQ(app, (std::vector<AppEvent>{AppEvent::Pause, AppEvent::Resume, AppEvent::FocusLost,
                                          AppEvent::FocusGained, AppEvent::Quit}));
    EXPECT_TRUE(World::Get().quitRequested());
    // Losing focus lets go of whatever was held.
    ASSERT_FALSE(sink.calls.empty());
    // Nothing may follow the release: neither regaining focus nor quitting sends anything to the
    // sink.
    EXPECT_EQ(sink.calls.back().what, "release");
}

TEST_F(SdlEventsTest, TheLeftButtonIsFingerZeroWithYUp) {
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    events.Handle(Mouse(SDL_MOUSEMOTION, 120, 60));
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 130, 70));
    events.Handle(Mouse(SDL_MOUSEMOTION, 140, 80));  // no finger any more
    std::vector<Call> touches;
    // The mouse is reported as button and move calls as well, so the touches are picked out before
    // they are counted.
    for (const auto& c : sink.calls)
        if (c.what == "touch") touches.push_back(c);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].id, 0);
    EXPECT_EQ(touches[0].phase, static_cast<int>(SdlTouchPhase::Began));
    EXPECT_EQ(touches[0].pos, (Vector2{100, 550}));  // 600 - 50: origin at the bottom
    EXPECT_EQ(touches[1].phase, static_cast<int>(SdlTouchPhase::Moved));
    EXPECT_EQ(touches[2].phase, static_cast<int>(SdlTouchPhase::Ended));
    // 600 - 70 = 530. The end of the touch carries the position of the release, not that of the
    // last move.
    EXPECT_EQ(touches[2].pos, (Vector2{130, 530}));
    // The right button is only a mouse button.
    sink.calls.clear();
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].what, "button");
    // SDL numbers the right button 3, the engine 1. The single call shows that no touch was made
    // from it.
    EXPECT_EQ(sink.calls[0].id, 1);
}

TEST_F(SdlEventsTest, MouseEventsMadeFromTouchesAreIgnored) {
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL marks mouse events it makes up from touches with this id. If they were let through, one
    // finger would arrive twice, as itself and as the left button.
    e.button.which = SDL_TOUCH_MOUSEID;
    events.Handle(e);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SdlEventsTest, FingersTakeTheLowestFreeIds) {
    events.Handle(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f));
    events.Handle(Finger(SDL_FINGERDOWN, 1002, 0.25f, 0.75f));
    events.Handle(Finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f));
    EXPECT_EQ(events.FingerOf(1, 1001), 0);
    EXPECT_EQ(events.FingerOf(1, 1002), 1);
    EXPECT_EQ(events.FingerOf(1, 1003), 2);
    events.Handle(Finger(SDL_FINGERUP, 1002, 0.25f, 0.75f));
    EXPECT_EQ(events.FingerOf(1, 1002), -1);
    events.Handle(Finger(SDL_FINGERDOWN, 1004, 0.9f, 0.9f));
    // Ids 0 and 2 are still held, so 1 is the lowest free one.
    EXPECT_EQ(events.FingerOf(1, 1004), 1);  // the freed id is reused
    // Positions are pixels from the bottom-left.
    EXPECT_EQ(sink.calls[1].pos, (Vector2{200, 150}));
    // With a finger on 0, the mouse takes the next free id.
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Fingers hold 0, 1 and 2. The touch must be the last call made for the press for this check
    // to see it.
    EXPECT_EQ(sink.calls.back().id, 3);
    // Moves and ups of fingers never seen going down are dropped.
    const std::size_t n = sink.calls.size();
    events.Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    events.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    EXPECT_EQ(sink.calls.size(), n);
}

TEST_F(SdlEventsTest, KeysSkipAutoRepeatAndHighDpiScalesPositions) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_w;
    events.Handle(k);
    k.key.repeat = 1;
    events.Handle(k);
    k.type = SDL_KEYUP;
    k.key.repeat = 0;
    events.Handle(k);
    // Only the first press and the release get through. The repeated press in between would
    // otherwise look like a second key down.
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[0].id, static_cast<int>(SDLK_w));
    EXPECT_EQ(sink.calls[1].phase, 0);

    sink.calls.clear();
    events.SetGeometry(1600, 1200, 2.0f, 2.0f);  // a window of 800 x 600 units on a 2x display
    events.Handle(Mouse(SDL_MOUSEMOTION, 100, 100));
    ASSERT_EQ(sink.calls.size(), 1u);
    // Positions are scaled before they are flipped: 100 * 2 = 200, then 1200 - 200 = 1000 for y.
    EXPECT_EQ(sink.calls[0].pos, (Vector2{200, 1000}));
}

class ClickCounter : public Script {
public:
    int presses = 0;
    // Button returns a bool, which adds 1 on a press and 0 otherwise.
    void OnGUI() override { presses += GUI::Button({0, 0, 100, 100}, "b"); }
};

// The fixture's sink only records, so the click and the touch must reach the GUI by a way that
// does not pass through the sink.
TEST_F(SdlEventsTest, AClickReachesTheGui) {
    Screen::SetSize(800, 600);
        Screen::SetDpi(96.0f);
    GuiSystem::Install();
    auto* counter = GameObject::Create("c")->AddComponent<ClickCounter>();
    Step();
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    // Down and up both arrive before the next frame. The two frames that follow let the GUI see
    // the press and then the release.
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
    Step(2);
    EXPECT_EQ(counter->presses, 1);
    // A touch is the GUI's pointer too.
    events.Handle(Finger(SDL_FINGERDOWN, 5, 50.0f / 800.0f, 50.0f / 600.0f));
    Step();
    events.Handle(Finger(SDL_FINGERUP, 5, 50.0f / 800.0f, 50.0f / 600.0f));
    Step(2);
    EXPECT_EQ(counter->presses, 2);
}

}  // namespace

namespace {

// Uses the engine's own sink in place of the recorder, so results are read back through Input.
// Input changes with the frame, so a Step has to come between an event and its check.
class SdlToInputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(800, 600);
        events.SetGeometry(800, 600, 1.0f, 1.0f);
        events.SetSink(&input);
    }
    SdlEventTranslator events;
    engine::detail::EngineInputSink input;
};

TEST_F(SdlToInputTest, TheMouseIsATouchAndKeysAreKeyCodes) {
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_w;
    events.Handle(k);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{100, 550}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // Focus lost: the held finger and key are let go.
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // The key already reads as up after one frame. The touch count is checked one frame later,
    // when the ended touch must be gone from the list.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(SdlKeyCodes, MapToEngineKeys) {
    using engine::detail::KeyCodeOf;
    // A sample from each group of keys. A key the engine has no code for, such as the Android back
    // key, must give None.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},         {SDLK_0, KeyCode::Alpha0},
        {SDLK_SPACE, KeyCode::Space},  {SDLK_RETURN, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_F12, KeyCode::F12},   {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_AC_BACK, KeyCode::None},
    };
    for (const auto& [sdl, key] : cases) EXPECT_EQ(KeyCodeOf(sdl), key) << sdl;
}

}  // namespace
