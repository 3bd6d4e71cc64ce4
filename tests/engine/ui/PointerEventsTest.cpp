// Pointer events through the replaceable touch source: press, click, drag,
// enter and exit reach the front-most target; releases are never lost.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/ui/ExecuteEvents.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::TouchPhase;
using ui_test::UIFixture;

namespace {

// Feeds scripted touches through the input module one frame at a time and compares the exact order
// of events that reach the objects. Recorder components write each event as text through this
// global pointer into the fixture's log; Frame sets a finger and runs a frame, and Take hands over
// the log and empties it. Later tests swap in another touch source, send events without any
// raycast, or read the device queue. The pointer is valid between the fixture's SetUp and TearDown
// and null otherwise.
std::vector<std::string>* g_log = nullptr;

// Records every pointer event it receives as "Name:Event".
class Recorder : public Script,
                 public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                 public IPointerEnterHandler, public IPointerExitHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("Click");
        // Copied out here so that tests can read the count after the dispatch is over.
        lastClickCount = e.clickCount();
    }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag");
        lastDelta = e.delta();
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    int lastClickCount = 0;
    Vector2 lastDelta{};

private:
    // Drops the event when no log is set, so a recorder outside a running test does no harm.
    void Note(const char* what) {
        if (g_log) g_log->push_back(gameObject()->name() + ":" + what);
    }
};

class PointerEventsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        g_log = &log;
        es = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    // The base goes first: objects torn down there may still send events, and those need a live
    // log. The pointer is then cleared before the fixture, which owns the log, is destroyed.
    void TearDown() override {
        UIFixture::TearDown();
        g_log = nullptr;
    }
    // The image makes the object visible to raycasts and the recorder handles what arrives; a
    // target needs both.
    Recorder* MakeTarget(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
        Image* img = MakeImage(parent, name, pos, size);
        return img->gameObject()->AddComponent<Recorder>();
    }
    void Frame(Vector2 pos, TouchPhase phase, int finger = 1) {
        touches.Set(finger, pos, phase);
        Step();
    }
    // The finger disappears without an Ended phase, which is not the same as Frame with
    // TouchPhase::Ended.
    void NoTouch() {
        touches.touches.clear();
        Step();
    }
    // Emptying the log means each check covers just what happened since the previous call.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }

    std::vector<std::string> log;
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
};

constexpr Vector2 kCentre{400, 300};

TEST_F(PointerEventsTest, ATapClicksTheFrontMostTarget) {
    MakeTarget(canvas->transform(), "Back", {0, 0}, {300, 300});
    MakeTarget(canvas->transform(), "Front", {0, 0}, {100, 100});
    Frame(kCentre, TouchPhase::Began);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Front:Enter", "Front:Down"}));
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    EXPECT_FALSE(es->IsPointerOverGameObject(2));
    Frame(kCentre, TouchPhase::Ended);
    // A touch does not hover, so lifting the finger also leaves the object; Exit comes after the
    // click.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Front:Up", "Front:Click", "Front:Exit"}));
    EXPECT_FALSE(es->IsPointerOverGameObject());
    NoTouch();
    EXPECT_TRUE(Take().empty());
    // The source is asked once per frame: one count, one lookup per touch.
    EXPECT_EQ(touches.countCalls, 3);
    EXPECT_EQ(touches.touchCalls, 2);
}

TEST_F(PointerEventsTest, ReleasingElsewhereIsNoClick) {
    MakeTarget(canvas->transform(), "A", {-100, 0}, {100, 100});
    MakeTarget(canvas->transform(), "B", {100, 0}, {100, 100});
    // The finger travels 200 pixels, which would otherwise start a drag and add drag events to the
    // list.
    es->pixelDragThreshold(1000);  // no drag
    Frame(kCentre + Vector2{-100, 0}, TouchPhase::Began);
    Frame(kCentre + Vector2{100, 0}, TouchPhase::Moved);
    Frame(kCentre + Vector2{100, 0}, TouchPhase::Ended);
    // Up goes to the pressed object even though the finger is now over B. Press and release are on
    // different objects, so neither gets a click.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(PointerEventsTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    Recorder* target = MakeTarget(canvas->transform(), "Pad", {0, 0}, {400, 400});
    es->pixelDragThreshold(10);
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre + Vector2{5, 0}, TouchPhase::Moved);  // under the threshold
    Frame(kCentre + Vector2{30, 0}, TouchPhase::Moved);
    // The delta is the movement since the previous frame, 30 - 5 = 25, not the distance from the
    // press.
    EXPECT_EQ(target->lastDelta, (Vector2{25, 0}));
    Frame(kCentre + Vector2{30, 0}, TouchPhase::Stationary);  // no movement: no drag event
    Frame(kCentre + Vector2{30, 10}, TouchPhase::Moved);
    Frame(kCentre + Vector2{30, 10}, TouchPhase::Ended);
    // The drag target is the pressed object, so it keeps its press: released over it, it is also clicked.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Pad:Enter", "Pad:Down", "Pad:BeginDrag", "Pad:Drag", "Pad:Drag",
                                                "Pad:Up", "Pad:Click", "Pad:EndDrag", "Pad:Exit"}));
}

TEST_F(PointerEventsTest, PressAndDragGoToTheNearestAncestorThatHandlesThem) {
    Recorder* parent = MakeTarget(canvas->transform(), "List", {0, 0}, {400, 400});
    MakeImage(parent->transform(), "Label", {0, 0}, {100, 100});  // handles nothing itself
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre + Vector2{0, 40}, TouchPhase::Moved);
    Frame(kCentre + Vector2{0, 40}, TouchPhase::Ended);
    // The raycast hits the label in front, and the events climb to the list. The release is still
    // over the label, and the click climbs the same way.
    EXPECT_EQ(Take(), (std::vector<std::string>{"List:Enter", "List:Down", "List:BeginDrag", "List:Drag", "List:Up",
                                                "List:Click", "List:EndDrag", "List:Exit"}));
}

// The button handles the press but not the drag, so the two end up on different objects. Starting
// the drag then releases the button without a click, which lets a list scroll from a finger placed
// on one of its buttons.
TEST_F(PointerEventsTest, ADragTakesThePressAwayFromAButtonInsideAScrollingParent) {
    Recorder* list = MakeTarget(canvas->transform(), "List", {0, 0}, {400, 400});
    Image* img = MakeImage(list->transform(), "Button", {0, 0}, {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre + Vector2{0, 50}, TouchPhase::Moved);
    Frame(kCentre + Vector2{0, 50}, TouchPhase::Ended);
    EXPECT_EQ(clicks, 0);
    // The button must also leave its pressed state, or it would stay drawn as held down.
    EXPECT_FALSE(button->isPointerDown());
    // Without moving it clicks.
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TwoQuickTapsCountAsADoubleClick) {
    Recorder* r = MakeTarget(canvas->transform(), "T", {0, 0}, {100, 100});
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre, TouchPhase::Ended);
    EXPECT_EQ(r->lastClickCount, 1);
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre, TouchPhase::Ended);
    EXPECT_EQ(r->lastClickCount, 2);
    // Clearing the source first keeps the finger from being seen during the pause. Half a second
    // is too long for a double click, so the count starts again at 1.
    touches.touches.clear();
    StepSeconds(0.5);
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre, TouchPhase::Ended);
    EXPECT_EQ(r->lastClickCount, 1);
}

TEST_F(PointerEventsTest, FingersAreTrackedSeparately) {
    MakeTarget(canvas->transform(), "Left", {-200, 0}, {100, 100});
    MakeTarget(canvas->transform(), "Right", {200, 0}, {100, 100});
    ui_test::Touch a, b;
    a.fingerId = 3;
    a.position = kCentre + Vector2{-200, 0};
    a.phase = TouchPhase::Began;
    b.fingerId = 7;
    b.position = kCentre + Vector2{200, 0};
    b.phase = TouchPhase::Began;
    // Both fingers arrive in one frame and are handled in list order, so Left's events come before
    // Right's.
    touches.touches = {a, b};
    Step();
    a.phase = TouchPhase::Stationary;
    b.phase = TouchPhase::Ended;
    touches.touches = {a, b};
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Left:Enter", "Left:Down", "Right:Enter", "Right:Down", "Right:Up",
                                                "Right:Click", "Right:Exit"}));
    ASSERT_NE(module->GetPointerData(3), nullptr);
    // Finger 3 is still held and keeps its press target, while the data of the released finger 7
    // is dropped.
    EXPECT_EQ(module->GetPointerData(3)->pointerPress()->name(), "Left");
    EXPECT_EQ(module->GetPointerData(7), nullptr);
}

TEST_F(PointerEventsTest, AFingerThatVanishesIsReleasedWithoutAClick) {
    MakeTarget(canvas->transform(), "Pad", {0, 0}, {300, 300});
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre + Vector2{40, 0}, TouchPhase::Moved);
    NoTouch();
    // A drag was running, so Up and EndDrag are still owed to the pad. Click is left out because
    // the finger never reported a proper end.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Pad:Enter", "Pad:Down", "Pad:BeginDrag", "Pad:Drag", "Pad:Up",
                                                "Pad:EndDrag", "Pad:Exit"}));
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

TEST_F(PointerEventsTest, DisablingTheEventSystemReleasesHeldPointersAndStopsInput) {
    MakeTarget(canvas->transform(), "Pad", {0, 0}, {300, 300});
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre + Vector2{40, 0}, TouchPhase::Moved);
    Take();
    // The release happens inside this call; no frame is stepped before the log is checked.
    es->enabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Pad:Up", "Pad:EndDrag", "Pad:Exit"}));
    EXPECT_EQ(EventSystem::current(), nullptr);
    // With no current event system these frames reach nobody, so the finger is also forgotten by
    // the time the system is enabled again.
    Frame(kCentre, TouchPhase::Ended);
    Frame(kCentre, TouchPhase::Began);
    EXPECT_TRUE(Take().empty());
    es->enabled(true);
    EXPECT_EQ(EventSystem::current(), es);
    Frame(kCentre, TouchPhase::Ended);  // an unknown finger ending: pressed and released at once
    EXPECT_EQ(Take(), (std::vector<std::string>{"Pad:Enter", "Pad:Down", "Pad:Up", "Pad:Click", "Pad:Exit"}));
}

TEST_F(PointerEventsTest, CurrentIsTheEarliestEnabledEventSystem) {
    GameObject* second = GameObject::Create("Second");
    auto* es2 = second->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), es);
    // Assigning puts the second system ahead of the earlier one, until it is disabled and the
    // choice falls back to the first.
    EventSystem::current(es2);
    EXPECT_EQ(EventSystem::current(), es2);
    es2->enabled(false);
    EXPECT_EQ(EventSystem::current(), es);
    EventSystem::current(es2);  // disabled: refused
    EXPECT_EQ(EventSystem::current(), es);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "disabled event system"));
    Object::DestroyImmediate(es->gameObject());
    // The remaining system is disabled, so it does not take over. The fixture's es pointer is
    // dangling from here on.
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(PointerEventsTest, BlockingGroupsAndTargetsDecideWhoGetsThePress) {
    MakeTarget(canvas->transform(), "Game", {0, 0}, {600, 600});
    Canvas* hud = MakeCanvas("Hud", 1);
    RectTransform* overlay = MakeRect(hud->transform(), "Overlay", {0, 0}, {600, 600});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    MakeTarget(overlay, "Panel", {0, 0}, {200, 200});
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre, TouchPhase::Ended);
    // Entry 0 is the Enter event, so entry 1 names the object that got the press. Panel wins
    // because its canvas has the higher sorting order.
    EXPECT_EQ(Take()[1], "Panel:Down");
    group->blocksRaycasts(false);
    Frame(kCentre, TouchPhase::Began);
    Frame(kCentre, TouchPhase::Ended);
    // The group now hides its whole subtree from raycasts, and the press falls through to the
    // canvas below.
    EXPECT_EQ(Take()[1], "Game:Down");
}

TEST_F(PointerEventsTest, ATapSimulatedThroughAnOverridingSourceGoesThroughRaycasting) {
    // A replaceable source that reports one tap: began on its first lookup,
    // ended on its second, then hands back to the device.
    class OneTap : public ITouchSource {
    public:
        Vector2 at;
        mutable int lookups = 0;
        bool active = true;
        int touchCount() const override { return active ? 1 : 0; }
        ui_test::Touch GetTouch(int) const override {
            ui_test::Touch t;
            t.fingerId = 1;
            t.position = at;
            // The phase depends on the number of lookups, so the tap works as long as the module
            // asks once per frame; a second lookup in the same frame would end it too early.
            t.phase = lookups++ == 0 ? TouchPhase::Began : TouchPhase::Ended;
            // After the second lookup the touch count becomes 0, and the third frame sees no
            // finger.
            if (lookups == 2) const_cast<OneTap*>(this)->active = false;
            return t;
        }
    } tap;
    Image* img = MakeImage(canvas->transform(), "Button", {0, 0}, {100, 40});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    MakeTarget(canvas->transform(), "Cover", {0, 0}, {20, 20});  // covers the centre

    // The cover spans 10 pixels to each side of the centre and the button 50, so an offset of 30
    // hits the button alone.
    tap.at = kCentre + Vector2{30, 0};
    module->inputOverride(&tap);
    Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tap.lookups, 2);

    // Assigning into the same object resets the lookups and the active flag while the module's
    // pointer to it stays valid.
    tap = OneTap{};
    tap.at = kCentre;  // lands on the cover instead
    Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Cover:Enter", "Cover:Down", "Cover:Up", "Cover:Click", "Cover:Exit"}));
    // Must come before tap goes out of scope, because the module holds a plain pointer to it.
    module->inputOverride(nullptr);
    EXPECT_NE(module->input(), nullptr);  // back to the device source
    EXPECT_NE(module->GetComponent<BaseInput>(), nullptr);
}

TEST_F(PointerEventsTest, EventsCanBeSentToAnObjectDirectly) {
    Recorder* r = MakeTarget(canvas->transform(), "Target", {0, 0}, {100, 100});
    PointerEventData data(es);
    EXPECT_TRUE(ExecuteEvents::Execute(r->gameObject(), data, ExecuteEvents::pointerClickHandler));
    // The result tells whether a handler took the event: the canvas has none, and below a disabled
    // recorder counts as none.
    EXPECT_FALSE(ExecuteEvents::Execute(canvas->gameObject(), data, ExecuteEvents::pointerClickHandler));
    r->enabled(false);
    EXPECT_FALSE(ExecuteEvents::Execute(r->gameObject(), data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Target:Click"}));

    // Scene content binds callbacks through an event trigger.
    auto* trigger = canvas->gameObject()->AddComponent<EventTrigger>();
    int downs = 0;
    trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData&) { ++downs; });
    // The search starts at the target, whose recorder is disabled, and climbs to the canvas. It
    // returns the object that handled the event, not the one it was sent to.
    GameObject* handled = ExecuteEvents::ExecuteHierarchy(r->gameObject(), data, ExecuteEvents::pointerDownHandler);
    EXPECT_EQ(handled, canvas->gameObject());
    EXPECT_EQ(downs, 1);
}

TEST_F(PointerEventsTest, AHandlerThatDestroysItsObjectEndsThePressCleanly) {
    class SelfDestruct : public Script, public IPointerDownHandler {
    public:
        // The object goes away in the middle of the dispatch, so the module must not touch the
        // press target once the handler returns.
        void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(gameObject()); }
    };
    Image* img = MakeImage(canvas->transform(), "Doomed", {0, 0}, {100, 100});
    img->gameObject()->AddComponent<SelfDestruct>();
    Frame(kCentre, TouchPhase::Began);
    // Moving and ending a press whose target is gone must neither start a drag nor raise an
    // exception.
    Frame(kCentre + Vector2{50, 0}, TouchPhase::Moved);
    Frame(kCentre, TouchPhase::Ended);
    EXPECT_FALSE(es->IsPointerOverGameObject());
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(PointerEventsTest, WithoutAnOverrideTheDeviceTouchesAreRead) {
    module->inputOverride(nullptr);
    MakeTarget(canvas->transform(), "Pad", {0, 0}, {200, 200});
    Input::QueueTouch(0, TouchPhase::Began, kCentre);
    Step();
    Input::QueueTouch(0, TouchPhase::Moved, kCentre + Vector2{30, 0});
    Step();
    Input::QueueTouch(0, TouchPhase::Ended, kCentre + Vector2{30, 0});
    Step();
    // One more frame with nothing queued shows that the ended touch is not reported twice.
    Step();
    // The move of 30 pixels starts a drag, yet the pad owns both press and drag, so the release
    // over it still clicks.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Pad:Enter", "Pad:Down", "Pad:BeginDrag", "Pad:Drag", "Pad:Up",
                                                "Pad:Click", "Pad:EndDrag", "Pad:Exit"}));
}

}  // namespace
