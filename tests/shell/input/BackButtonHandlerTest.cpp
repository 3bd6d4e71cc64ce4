// The back-key handler: one instance, block requests per source, and the
// static press event.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "shell/input/BackButtonHandler.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::BackButtonHandler;
using TrelkEngine::BooleanStateRequests;
using engine::LogType;

namespace {

// Drives the back-key handler from two sides: Escape events queued on the engine's input and
// stepped frame by frame, and static block calls that reach whichever handler is live. A press
// travels from the queued key through Step() to the handler, which raises a static event carrying
// one bool that subscribers can read and set. Block requests are kept by the handler itself and go
// with it, while subscribers belong to the class and outlast it. The subscriber count of 1 checked
// below therefore needs an event that starts out empty.
class BackButtonHandlerTest : public testing_support::EngineFixture {
protected:
    // One frame with Escape going down, then one with it coming up.
    void PressEscape() {
        // The press counts in the frame where the key goes down. The release gets its own frame
        // because a key that stays down raises nothing more, so a second PressEscape() would
        // otherwise go unnoticed.
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Step();
    }
    // The handler is in place as soon as AddComponent returns: tests call BlockBackButton straight
    // afterwards, with no Step() between.
    BackButtonHandler* MakeHandler(const char* name = "BackKey") {
        return engine::GameObject::Create(name)->AddComponent<BackButtonHandler>();
    }
};

TEST_F(BackButtonHandlerTest, BlockingWithoutAHandlerIsLost) {
    // A Context is a request source that is not an engine object; its text is the name that
    // appears in the log.
    BooleanStateRequests::Context menu("Menu");
    BackButtonHandler::BlockBackButton(true, &menu);
    EXPECT_TRUE(HasLog(LogType::Warning, "[BackButtonHandler] BlockBackButton: No handler"));
    BackButtonHandler* handler = MakeHandler();
    EXPECT_FALSE(handler->_pIsBackButtonDisabled());  // not kept for a later handler
}

TEST_F(BackButtonHandlerTest, TheKeyStaysBlockedWhileAnySourceHoldsARequest) {
    BackButtonHandler* handler = MakeHandler();
    BooleanStateRequests::Context menu("Menu"), dialog("Dialog");
    BackButtonHandler::BlockBackButton(true, &menu);
    EXPECT_TRUE(HasLog(LogType::Log, "[BackButtonHandler] BlockBackButton: True, Menu"));
    BackButtonHandler::BlockBackButton(true, &menu);  // the same source holds one request
    BackButtonHandler::BlockBackButton(true, &dialog);
    EXPECT_TRUE(handler->_pIsBackButtonDisabled());
    BackButtonHandler::BlockBackButton(false, &menu);
    EXPECT_TRUE(handler->_pIsBackButtonDisabled());
    EXPECT_TRUE(HasLog(LogType::Log, "[BackButtonHandler] BlockBackButton: False, Menu"));
    // Menu asked twice and withdrew once. Had its requests been counted, one would be left here
    // and the key would still be blocked; kept per source, the set goes {Menu, Dialog}, {Dialog},
    // {}.
    BackButtonHandler::BlockBackButton(false, &dialog);
    EXPECT_FALSE(handler->_pIsBackButtonDisabled());
}

TEST_F(BackButtonHandlerTest, EngineObjectsBlockUnderTheirOwnName) {
    BackButtonHandler* handler = MakeHandler();
    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    BackButtonHandler::BlockBackButton(true, blocker);
    EXPECT_TRUE(handler->_pIsBackButtonDisabled());
    // Matches part of the line only, so whatever may follow the object's name is left open.
    EXPECT_TRUE(HasLogContaining(LogType::Log, "[BackButtonHandler] BlockBackButton: True, Blocker"));
    BackButtonHandler::BlockBackButton(false, blocker);
    EXPECT_FALSE(handler->_pIsBackButtonDisabled());
}

TEST_F(BackButtonHandlerTest, ANullSourceChangesNothing) {
    BackButtonHandler* handler = MakeHandler();
    // The cast chooses the engine::Object form of the call, since a bare nullptr does not say
    // which kind of source is meant.
    BackButtonHandler::BlockBackButton(true, static_cast<const engine::Object*>(nullptr));
    EXPECT_FALSE(handler->_pIsBackButtonDisabled());
    EXPECT_GE(CountLogs(LogType::Error), 1);  // the request set's own error
}

TEST_F(BackButtonHandlerTest, ASecondHandlerRemovesItself) {
    BackButtonHandler* first = MakeHandler("First");
    BackButtonHandler* second = MakeHandler("Second");
    EXPECT_TRUE(HasLog(LogType::Error, "[BackButtonHandler] Instance already exists"));
    // Both refs are taken before the Step(), while `second` is still valid. Afterwards the raw
    // pointer must not be used; the refs can still be asked, and read null once their object is
    // gone.
    engine::Ref<BackButtonHandler> secondRef(second);
    engine::Ref<engine::GameObject> secondObject(second->gameObject());
    Step();
    EXPECT_EQ(secondRef.get(), nullptr);
    EXPECT_NE(secondObject.get(), nullptr);  // the component only
    BooleanStateRequests::Context menu("Menu");
    BackButtonHandler::BlockBackButton(true, &menu);
    // The block lands on the first handler, so the refused one neither took over the instance nor
    // cleared it when it was removed.
    EXPECT_TRUE(first->_pIsBackButtonDisabled());
}

TEST_F(BackButtonHandlerTest, RequestsDieWithTheHandlerButTheEventStays) {
    BackButtonHandler* handler = MakeHandler();
    int presses = 0;
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool&) { ++presses; });
    BooleanStateRequests::Context menu("Menu");
    BackButtonHandler::BlockBackButton(true, &menu);
    // Destroyed at once rather than at the end of the frame, so the next call already finds no
    // handler. `handler` is dangling from here on.
    engine::Object::DestroyImmediate(handler->gameObject());
    BackButtonHandler::BlockBackButton(false, &menu);
    EXPECT_TRUE(HasLog(LogType::Warning, "[BackButtonHandler] BlockBackButton: No handler"));
    BackButtonHandler* next = MakeHandler("Next");
    // Menu's withdrawal reached no handler, yet its block is gone: it was stored in the destroyed
    // handler, and the next one starts with an empty set.
    EXPECT_FALSE(next->_pIsBackButtonDisabled());
    // The subscriber was added under the first handler and is still registered under the next.
    EXPECT_EQ(BackButtonHandler::_pOnDeviceBackButtonPressed().Count(), 1u);
}

TEST_F(BackButtonHandlerTest, SubscribersShareOneHandledFlagInOrder) {
    std::vector<bool> seen;
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool& h) {
        seen.push_back(h);
        h = true;
    });
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool& h) { seen.push_back(h); });
    bool handled = false;
    // Raised by hand with no handler created, which works because the event is static. The first
    // subscriber sees false and sets true; the second gets the same variable and sees true, giving
    // {false, true}.
    BackButtonHandler::_pOnDeviceBackButtonPressed()(handled);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(BackButtonHandlerTest, EachPressOfEscapeRaisesTheEventOnce) {
    MakeHandler();
    int presses = 0;
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool& handled) {
        EXPECT_FALSE(handled);  // fresh for every press
        // Left true on purpose: if the flag carried over, the check above would fail on the second
        // press.
        handled = true;
        ++presses;
    });
    // A frame without any key. The count of 1 after the next press also proves that this frame
    // raised nothing.
    Step();
    PressEscape();
    EXPECT_EQ(presses, 1);
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Step(5);  // held: no repeats
    // The count goes from 1 to 2 in the first of the five frames and stays there for the other
    // four.
    EXPECT_EQ(presses, 2);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Step();
}

TEST_F(BackButtonHandlerTest, ARefusedSecondHandlerRaisesNoPressInItsLastFrame) {
    MakeHandler("First");
    MakeHandler("Second");
    int presses = 0;
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool&) { ++presses; });
    PressEscape();  // the second handler is still there in this frame
    // Both handlers would raise the same static event, so a press from the refused one would make
    // this 2.
    EXPECT_EQ(presses, 1);
}

TEST_F(BackButtonHandlerTest, PressesWhileBlockedAreLostNotQueued) {
    MakeHandler();
    int presses = 0;
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool&) { ++presses; });
    BooleanStateRequests::Context menu("Menu");
    BackButtonHandler::BlockBackButton(true, &menu);
    PressEscape();
    BackButtonHandler::BlockBackButton(false, &menu);
    // Two frames with the block lifted and no new key: a press that had been remembered would come
    // out here.
    Step(2);
    EXPECT_EQ(presses, 0);
    PressEscape();
    EXPECT_EQ(presses, 1);
}

TEST_F(BackButtonHandlerTest, APressWithNoSubscribersDoesNothing) {
    MakeHandler();
    Step();
    // Drops whatever creating the handler logged, so the empty log below speaks for the press
    // alone.
    ClearLogs();
    PressEscape();
    EXPECT_TRUE(logs().empty());
}

TEST_F(BackButtonHandlerTest, ABlockFiledDuringAPressStillLetsItReachTheOthers) {
    MakeHandler();
    BooleanStateRequests::Context menu("Menu");
    int second = 0;
    // The block is filed while the event is already going round. It does not stop the current
    // round, so the second subscriber still runs.
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool&) { BackButtonHandler::BlockBackButton(true, &menu); });
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add([&](bool&) { ++second; });
    PressEscape();
    EXPECT_EQ(second, 1);
    PressEscape();
    // The second press finds the block standing before the event is raised, so neither subscriber
    // runs and the count stays at 1.
    EXPECT_EQ(second, 1);
}

}  // namespace
