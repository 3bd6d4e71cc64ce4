/*
 * Drives the static Input state and the InputScript text format that feeds it, with no window or
 * device. Events are queued first and take effect when BeginFrame runs, so the tests queue, begin
 * a frame, then read the flags, touches and axes of that frame. Script tests go one step further:
 * text is parsed into events sorted by frame, Play hands over one frame's worth, and BeginFrame
 * then applies it. Input is shared by the whole process, so it is reset around the tests that
 * touch it, and LogCapture counts the errors that bad names, indices or files produce.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/engine/platform/PlatformTestUtil.h"

using namespace engine;

namespace {

// Frame length given to BeginFrame. Expected values rest on it: an axis rate of 3 per second moves
// 3/60 = 0.05 a frame, and 60 frames make one second for the tap timing.
constexpr float kDt = 1.0f / 60.0f;

// Resets on both sides of a test, so keys or touches left held by one test can't leak into the
// next, including tests outside this fixture.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
    void Frame() { Input::BeginFrame(kDt); }
};

TEST_F(InputTest, KeyFlagsLastExactlyOneFrame) {
    Input::QueueKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // nothing until the frame begins
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // No event is queued here: the down flag drops by itself, while the held state stays until a
    // release arrives.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());
    Input::QueueKey(KeyCode::Space, true);  // a repeat while held is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::QueueKey(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

// Down and up flags are kept apart from the held state. Escape goes down and up before the frame,
// so both edges read true although the key is no longer held. If only the final state were looked
// at, such a quick press would be lost.
TEST_F(InputTest, APressAndReleaseInsideOneFrameIsStillSeen) {
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    Input::QueueKey(KeyCode::Return, true);
    Frame();
    // Buttons are named bindings over keys: Return answers for "Submit" here and Escape for
    // "Cancel" below.
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
}

TEST_F(InputTest, KeysByName) {
    Input::QueueKey(KeyCode::W, true);
    Frame();
    // Capture starts before the lookups. The single error belongs to the unknown name; "space" is
    // a valid key that is merely up, so it reads false without logging.
    kelvo_test::LogCapture log;
    EXPECT_TRUE(Input::GetKey("w"));
    EXPECT_TRUE(Input::GetKey("W"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKey("no such key"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    KeyCode k = KeyCode::None;
    EXPECT_TRUE(TryParseKeyName("UpArrow", k));
    EXPECT_EQ(k, KeyCode::UpArrow);
    // A digit names the key on the number row. Longer numbers such as "32" are refused, so text is
    // not taken as a raw enum value.
    EXPECT_TRUE(TryParseKeyName("7", k));
    EXPECT_EQ(k, KeyCode::Alpha7);
    EXPECT_TRUE(TryParseKeyName("esc", k));
    EXPECT_EQ(k, KeyCode::Escape);
    EXPECT_FALSE(TryParseKeyName("32", k));
    EXPECT_FALSE(TryParseKeyName("", k));
    EXPECT_EQ(EnumToString(KeyCode::LeftShift), "LeftShift");
}

// Follows one finger through its life. GetTouch takes an index into the current touches, not a
// finger id: finger 3 is alone and therefore sits at index 0.
TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::QueueTouch(3, TouchPhase::Began, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position.x, 100);
    EXPECT_EQ(t.tapCount, 1);

    Frame();  // held, no move
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame merge into one. The delta is measured from the previous frame's
    // position, 120 - 100 = 20 and 190 - 200 = -10, not from the last queued step, and rawPosition
    // keeps the point where the finger landed.
    Input::QueueTouch(3, TouchPhase::Moved, {110, 195});
    Input::QueueTouch(3, TouchPhase::Moved, {120, 190});
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition.x, 20);
    EXPECT_EQ(t.deltaPosition.y, -10);
    EXPECT_EQ(t.rawPosition.x, 100);

    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition.x, 0);

    // An ended touch stays in the list for the frame that reports Ended and is dropped at the next
    // one, so readers get one chance to see it.
    Input::QueueTouch(3, TouchPhase::Ended, {120, 190});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch has one phase per frame, so when both events arrive together the end is held back to the
// following frame. Without that a fast tap would hide either its Began or its Ended.
TEST_F(InputTest, ATapInsideOneFrameReadsBeganThenEnded) {
    Input::QueueTouch(0, TouchPhase::Began, {5, 5});
    Input::QueueTouch(0, TouchPhase::Ended, {5, 5});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersAndTapCounts) {
    Input::QueueTouch(0, TouchPhase::Began, {10, 10});
    Input::QueueTouch(1, TouchPhase::Began, {300, 300});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::QueueTouch(0, TouchPhase::Ended, {10, 10});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // Finger 0 leaves the list here and finger 1 moves from index 1 to index 0. An index is
    // therefore good for one frame; fingerId is what identifies a finger across frames.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // A quick second tap near the first counts up; a late one starts again.
    Input::QueueTouch(0, TouchPhase::Began, {12, 11});
    Frame();
    // Finger 0 came back behind finger 1, hence index 1. It landed 2 right and 1 up or down from
    // its first tap and a few frames later, close enough to count as tap 2.
    EXPECT_EQ(Input::GetTouch(1).tapCount, 2);
    Input::QueueTouch(0, TouchPhase::Ended, {12, 11});
    Frame();
    // 60 frames of 1/60 s let a full second pass. The next tap hits the very same point, so it is
    // the elapsed time that sets the count back to 1.
    for (int i = 0; i < 60; ++i) Frame();
    Input::QueueTouch(0, TouchPhase::Began, {12, 11});
    Frame();
    EXPECT_EQ(Input::GetTouch(1).tapCount, 1);

    // Two touches exist at this point, so index 5 is out of range: the call logs one error and
    // returns a default Touch.
    kelvo_test::LogCapture log;
    Touch none = Input::GetTouch(5);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(InputTest, ReleaseAllCancelsTouchesAndLiftsKeys) {
    Input::QueueKey(KeyCode::A, true);
    Input::QueueTouch(0, TouchPhase::Began, {1, 1});
    Frame();
    // A second frame takes the key and the touch past their first-frame flags, so the release
    // meets input that is plainly held.
    Frame();
    // Goes through the queue like other events. Keys get a normal up edge, while touches end as
    // Canceled rather than Ended, which lets a reader tell a lost touch from a finished one.
    Input::QueueReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, MouseButtonsPositionAndScroll) {
    Input::QueueMouseMove({50, 60});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseScroll({0, 1});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Mouse buttons are also visible as keys: button 0 and KeyCode::Mouse0 share one state.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_EQ(Input::mousePosition().x, 50);
    EXPECT_EQ(Input::mousePosition().y, 60);
    EXPECT_EQ(Input::mouseScrollDelta().y, 1);
    // The axis reads movement scaled by a tenth: going to x = 50 after the reset gives 5.0. Like
    // scroll, it falls back to 0 in the next frame without movement.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    Input::QueueMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::GetMouseButton(9));
}

TEST_F(InputTest, AxesSmoothTowardsTheHeldDirection) {
    Input::QueueKey(KeyCode::D, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed value climbs 0.05 in the first frame, while the raw value jumps straight to 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * kDt, 1e-6);
    // At 0.05 a frame 20 frames are enough to reach 1; 30 more show that the value stops exactly
    // there.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // reached and held

    // Reversing snaps through zero first.
    Input::QueueKey(KeyCode::D, false);
    Input::QueueKey(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // The value was 1 before. Without the snap one step would leave 0.95; with it the step starts
    // from 0 and gives -0.05.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f * kDt, 1e-6);

    // Released: back to zero under gravity.
    Input::QueueKey(KeyCode::LeftArrow, false);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // Both directions held cancel out.
    Input::QueueKey(KeyCode::W, true);
    Input::QueueKey(KeyCode::S, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);

    // Two errors are expected, one for the unknown axis and one for the unknown button. Both
    // lookups still return a neutral value.
    kelvo_test::LogCapture log;
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Dance"));
    EXPECT_EQ(log.Count(LogType::Error), 2);

    // Defines the axis name that was unknown a moment ago. The rate of 1000 covers about 16.7 in
    // one frame, clamped to 1, so E reaches full deflection at once where a rate of 3 would give
    // 0.05.
    Input::SetAxis(InputAxis{"Sideways", {KeyCode::Q}, {KeyCode::E}, 3.0f, 1000.0f});
    Input::QueueKey(KeyCode::E, true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Sideways"), 1.0f);
}

// The text lists frame 3 before frame 2 on purpose. Events come out sorted by frame, and those of
// one frame keep their order in the text: the move stays ahead of the key press. Comments, blank
// lines and a trailing carriage return yield no event.
TEST(InputScriptTest, ParsesEventsInFrameOrder) {
    const char* text =
        "# a drag and a key\n"
        "\n"
        "3 move 0 110.5 200\n"
        "2 down 0 100 200   # finger goes down\r\n"
        "3 keydown space\n"
        "5 up 0 120 200\n"
        "5 keyup Space\n"
        "6 pause\n"
        "6 focus-lost\n"
        "7 resume\n"
        "8 quit\n";
    InputScriptParse p = ParseInputScript(text);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.events.size(), 9u);
    EXPECT_EQ(p.events[0].kind, ScriptedEventKind::TouchDown);
    EXPECT_EQ(p.events[0].frame, 2);
    // The line number is that of the source text, counting comment and blank lines, and survives
    // the sorting.
    EXPECT_EQ(p.events[0].line, 4);
    EXPECT_EQ(p.events[1].kind, ScriptedEventKind::TouchMove);
    EXPECT_EQ(p.events[1].position.x, 110.5f);
    EXPECT_EQ(p.events[2].key, KeyCode::Space);
    EXPECT_EQ(p.events[6].kind, ScriptedEventKind::FocusLost);
    EXPECT_TRUE(p.events[8].IsAppEvent());
    EXPECT_FALSE(p.events[2].IsAppEvent());
}

TEST(InputScriptTest, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* part;
    };
    const Case cases[] = {
        {"1 jump", 1, "unknown event 'jump'"},
        {"1 down 0 1 2\nx down 0 1 2", 2, "frame 'x'"},
        {"0 quit", 1, "counted from 1"},
        {"1 down 0 1", 1, "takes FINGER X Y"},
        {"1 down -1 1 2", 1, "finger"},
        {"1 down 0 1 abc", 1, "y position"},
        {"1 down 0 nan 2", 1, "x position"},
        {"\n\n1 keydown flux", 3, "unknown key 'flux'"},
        {"1 keydown", 1, "takes one KEY"},
        {"1 quit now", 1, "takes nothing"},
        {"1", 1, "missing"},
        {"1.5 quit", 1, "whole number"},
        // Bytes of the file echoed in the error cannot forge log lines or drive a terminal.
        {"1 jump\x1b[2J\x01", 1, "unknown event 'jump\\x1B[2J\\x01'"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF1 quit", 1, "frame '\xEF\xBB\xBF1'"},  // one mark is skipped, not two
    };
    for (const auto& c : cases) {
        InputScriptParse p = ParseInputScript(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.errorLine, c.line) << c.text;
        EXPECT_NE(p.error.find(c.part), std::string::npos) << p.error;
        // rfind with position 0 is a "starts with" test: each message must open with its line
        // number.
        EXPECT_EQ(p.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << p.error;
        // One bad line rejects the whole script. The second case has a valid first line, yet no
        // event is handed out.
        EXPECT_TRUE(p.events.empty());
    }
    EXPECT_TRUE(ParseInputScript("").ok);
    EXPECT_TRUE(ParseInputScript("# only a comment").ok);
    // The literal is split because a hex escape takes every hex digit that follows; joined, the 5
    // would become part of the escape.
    const InputScriptParse marked = ParseInputScript("\xEF\xBB\xBF" "5 quit\r\n");
    ASSERT_TRUE(marked.ok) << marked.error;
    EXPECT_EQ(marked.events.at(0).frame, 5);
}

// Plays three frames. Play(n) must come before that frame's BeginFrame, since it queues the input
// which BeginFrame then applies. App events such as focus-lost and quit go to the callback
// instead.
TEST(InputScriptTest, PlayFeedsInputAndReportsAppEvents) {
    // This test doesn't use the fixture, so it resets the shared state itself, here and at the
    // end.
    Input::ResetForTests();
    InputScriptParse p = ParseInputScript("1 down 2 10 20\n1 keydown a\n2 focus-lost\n3 up 2 10 20\n3 quit\n");
    ASSERT_TRUE(p.ok);
    InputScript script(p.events);
    std::vector<ScriptedEventKind> app;
    auto onApp = [&](ScriptedEventKind k) { app.push_back(k); };

    script.Play(1, onApp);
    Input::BeginFrame(kDt);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(app.empty());

    script.Play(2, onApp);
    Input::BeginFrame(kDt);
    EXPECT_EQ(app, std::vector<ScriptedEventKind>{ScriptedEventKind::FocusLost});
    // The focus-lost event has been reported, yet the touch is still down: Play doesn't release
    // input by itself, that is up to whoever handles the callback.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    script.Play(3, onApp);
    Input::BeginFrame(kDt);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(app.back(), ScriptedEventKind::Quit);
    EXPECT_TRUE(script.Finished());
    Input::ResetForTests();
}

TEST(InputScriptTest, LoadReportsAMissingOrBadFile) {
    kelvo_test::TempDir dir;
    kelvo_test::LogCapture log;
    InputScript script;
    EXPECT_FALSE(script.Load(dir.path + "/none.txt"));
    {
        std::FILE* f = std::fopen((dir.path + "/bad.txt").c_str(), "w");
        std::fputs("1 down 0 0 0\n2 wobble\n", f);
        // Closing flushes the text to disk, which has to happen before Load opens the file.
        std::fclose(f);
    }
    EXPECT_FALSE(script.Load(dir.path + "/bad.txt"));
    EXPECT_TRUE(log.Contains("line 2: unknown event 'wobble'", LogType::Error));
    // One error for the missing file and one for the bad line.
    EXPECT_EQ(log.Count(LogType::Error), 2);

    // What is not a regular file, or is too long, is refused before it is read.
    const std::string fifo = dir.path + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(script.Load(fifo));  // would block for ever without a writer
    EXPECT_TRUE(log.Contains("is not a regular file", LogType::Error));
    // A character device that never reaches its end, so reading it to the end would not finish.
    EXPECT_FALSE(script.Load("/dev/zero"));
    {
        std::FILE* f = std::fopen((dir.path + "/sparse.txt").c_str(), "w");
        // Sets the size without writing data, so the test needs almost no disk space. The 64-bit
        // operand matters: 8 << 30 doesn't fit in a 32-bit int.
        ASSERT_EQ(::ftruncate(::fileno(f), std::int64_t{8} << 30), 0);  // 8 GiB of holes
        std::fclose(f);
    }
    EXPECT_FALSE(script.Load(dir.path + "/sparse.txt"));
    EXPECT_TRUE(log.Contains("is larger than", LogType::Error));
    // Five refused loads, one error each: missing, bad line, fifo, device, oversized.
    EXPECT_EQ(log.Count(LogType::Error), 5);
}

}  // namespace
