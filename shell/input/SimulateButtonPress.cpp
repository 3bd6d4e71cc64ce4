/*
 * Presses a button either by invoking its click event directly or by feeding scripted touches to
 * OverridableInput. A scripted tap is a short list consumed one entry per lookup; the last entry
 * removes the overrides, which gives input back to the device. The current tap is kept statically
 * so that the next one can tell whether it has to release it first.
 */
#include "shell/input/SimulateButtonPress.h"

#include <memory>
#include <string>
#include <vector>

#include "core/extensions/ExtensionsCamera.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Button.h"
#include "shell/input/OverridableInput.h"

namespace TrelkEngine {

namespace {

// One injected tap: the touches the lookup hands out, one per call.
struct Tap {
    std::vector<engine::Touch> sequence;
    std::size_t next = 0;
    // True while the last touch handed out was a Began with more to come. For {Began, Ended} it is
    // false at next 0, true at 1 and false at 2.
    bool BeganButNotEnded() const {
        return next > 0 && next < sequence.size() && sequence[next - 1].phase == engine::TouchPhase::Began;
    }
};

std::shared_ptr<Tap>& CurrentTap() {
    static std::shared_ptr<Tap> tap;
    KELVO_REGISTER_STATIC_RESET("SimulateButtonPress.currentTap", [] { tap.reset(); });
    return tap;
}

}  // namespace

void SimulateButtonPress::SimulateButtonPressSuccess(engine::Button* button) {
    if (!button) {
        engine::Log::Error(std::string(LOG_TAG) + "SimulateButtonPressSuccess: No button");
        return;
    }
    button->onClick.Invoke();
}

void SimulateButtonPress::SimulateButtonPressAttempt(engine::Button* button) {
    OverridableInput* input = OverridableInput::_pInstance();
    if (!input) {
        engine::Log::Error(std::string(LOG_TAG) + "Cannot simulate button press without OverridableInput");
        return;
    }
    if (!button) {
        engine::Log::Error(std::string(LOG_TAG) + "SimulateButtonPressAttempt: No button");
        return;
    }
    const engine::Rect rect = Extensions::GetScreenSpaceRect(dynamic_cast<engine::RectTransform*>(button->transform()), true);
    engine::Touch touch{};
    touch.position = rect.center();
    touch.fingerId = 1;
    touch.phase = engine::TouchPhase::Began;
    touch.tapCount = 0;

    auto tap = std::make_shared<Tap>();
    // An earlier {Began, Ended} stopped at next 1 makes the new sequence {old Ended, Began,
    // Ended}. The old end keeps its own position, so the release happens where that press started.
    if (const auto& previous = CurrentTap(); previous && previous->BeganButNotEnded()) {
        engine::Touch end = previous->sequence[previous->next - 1];
        end.phase = engine::TouchPhase::Ended;
        tap->sequence.push_back(end);
    }
    tap->sequence.push_back(touch);
    touch.phase = engine::TouchPhase::Ended;
    tap->sequence.push_back(touch);
    CurrentTap() = tap;

    engine::Ref<OverridableInput> owner(input);
    input->_pGetTouchCountOverride([] { return 1; });
    // The lambda shares ownership of its tap, so replacing CurrentTap leaves it valid, and it
    // holds the input by Ref, which may have become null by the last lookup. The index is ignored
    // because the count is fixed at 1.
    input->_pGetTouchOverride([tap, owner](int) {
        const engine::Touch t = tap->sequence[tap->next];
        ++tap->next;
        if (tap->next >= tap->sequence.size()) {
            if (OverridableInput* in = owner.get()) {
                in->_pGetTouchCountOverride(nullptr);
                in->_pGetTouchOverride(nullptr);
            }
        }
        return t;
    });
}

}  // namespace TrelkEngine
