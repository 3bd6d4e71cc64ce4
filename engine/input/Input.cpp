/*
 * Turns queued touch, key and mouse events into a per-frame snapshot that the static getters read.
 * The Queue functions append to one list in a single shared State. BeginFrame clears the one-frame
 * flags, retires finished touches, replays touch events held over from the previous frame, applies
 * the new events in order and then moves the axes. Mouse buttons are mapped onto key slots, so
 * keys, mouse buttons and named buttons all read the same three flag tables. A queued event stays
 * invisible to the getters until BeginFrame has run.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"

namespace engine {
namespace {

constexpr const char* LOG_TAG = "[Input] ";
constexpr std::size_t kKeySlots = 512;
constexpr int kMouseButtons = 7;
constexpr float kMouseAxisScale = 0.1f;

// One record serves all kinds of event, so a single list keeps their relative order. id is a
// finger, a key value or a mouse button depending on type; v is a position for touches and mouse
// moves but an amount for scrolling.
struct QueuedEvent {
    enum class Type { Touch, Key, MouseButton, MouseMove, MouseScroll, ReleaseAll } type;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    Vector2 v;
};

// The last finished tap of one finger. Each finger id has at most one record, which its next tap
// overwrites; a canceled touch leaves it alone.
struct TapRecord {
    int fingerId;
    double time;
    Vector2 position;
    int count;
};

// value is the smoothed position and carries over between frames, while raw is worked out afresh
// from the held keys in UpdateAxes.
struct AxisState {
    InputAxis config;
    float value = 0.0f;
    float raw = 0.0f;
};

struct Button {
    std::string_view name;
    std::array<KeyCode, 2> keys;
};

constexpr Button kButtons[] = {
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}},
    {"Cancel", {KeyCode::Escape, KeyCode::None}},
};

// The first key list of an InputAxis is its negative side, so A and the left arrow pull Horizontal
// towards -1.
std::vector<AxisState> DefaultAxes() {
    std::vector<AxisState> axes;
    axes.push_back({InputAxis{"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}}});
    axes.push_back({InputAxis{"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}}});
    return axes;
}

struct State {
    std::vector<QueuedEvent> queue;
    std::vector<QueuedEvent> working;
    // Touch events put off to the next frame. They need a list of their own because they are added
    // while BeginFrame is still walking working.
    std::vector<QueuedEvent> deferred;
    // Fingers with at least one event in deferred; their later events must line up behind it.
    std::vector<int> deferredFingers;
    std::vector<Touch> touches;
    std::vector<double> touchChanged;  // parallel to touches: time of the last change
    std::vector<TapRecord> taps;
    std::array<bool, kKeySlots> held{};
    std::array<bool, kKeySlots> down{};
    std::array<bool, kKeySlots> up{};
    bool anyDown = false;
    Vector2 mouse;
    Vector2 mouseDelta;
    Vector2 scroll;
    bool touchSupported = true;
    bool multiTouch = true;
    bool mousePresent = true;
    // Sum of the frame times given to BeginFrame, in seconds. Touch and tap ages are differences
    // of this clock.
    double time = 0.0;
    std::vector<AxisState> axes = DefaultAxes();
};

// Built on first use, so the default axes exist before any getter or Queue call can reach them.
State& S() {
    static State s;
    return s;
}

// Maps a key to its index in the flag tables, or -1 for values of 0 and below or 512 and above.
// Callers test for -1 before indexing.
int Slot(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < static_cast<int>(kKeySlots) ? k : -1;
}

// Only a change of state sets a flag: a repeated down for a held key does not raise down again,
// and an up for a key that is not held is ignored. A press and release in one frame leave down and
// up both set and held false.
void Press(State& s, int slot, bool isDown) {
    if (slot < 0) return;
    auto i = static_cast<std::size_t>(slot);
    if (isDown && !s.held[i]) {
        s.held[i] = true;
        s.down[i] = true;
        s.anyDown = true;
    } else if (!isDown && s.held[i]) {
        s.held[i] = false;
        s.up[i] = true;
    }
}

int FindTouch(const State& s, int fingerId) {
    for (std::size_t i = 0; i < s.touches.size(); ++i)
        if (s.touches[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

bool IsDeferred(const State& s, int fingerId) {
    for (int f : s.deferredFingers)
        if (f == fingerId) return true;
    return false;
}

void Defer(State& s, const QueuedEvent& e) {
    s.deferred.push_back(e);
    if (!IsDeferred(s, e.id)) s.deferredFingers.push_back(e.id);
}

// Gives the tapCount for a touch that begins now. The time runs from the end of the finger's last
// tap to this beginning, and the distance from where that tap ended. With a tap of count 1 ended
// at 1.0 s, a new touch at 1.3 s and 10 pixels away gets 2; at 1.6 s it gets 1, since 0.6 exceeds
// 0.5.
int NextTapCount(State& s, int fingerId, Vector2 pos) {
    for (auto& t : s.taps) {
        if (t.fingerId != fingerId) continue;
        float dx = pos.x - t.position.x, dy = pos.y - t.position.y;
        bool near = std::sqrt(dx * dx + dy * dy) <= Input::kMultiTapPixels;
        return (s.time - t.time <= Input::kMultiTapSeconds && near) ? t.count + 1 : 1;
    }
    return 1;
}

void RecordTap(State& s, const Touch& touch) {
    for (auto& t : s.taps) {
        if (t.fingerId == touch.fingerId) {
            t = TapRecord{touch.fingerId, s.time, touch.position, touch.tapCount};
            return;
        }
    }
    s.taps.push_back(TapRecord{touch.fingerId, s.time, touch.position, touch.tapCount});
}

// An event at the unchanged position does nothing, so a finger reported again in place stays
// Stationary.
void MoveTouch(State& s, std::size_t i, Vector2 pos) {
    Touch& t = s.touches[i];
    if (pos.x == t.position.x && pos.y == t.position.y) return;
    // Adds up, because several moves can arrive in one frame: steps of 3 and 4 pixels read as a
    // delta of 7.
    t.deltaPosition.x += pos.x - t.position.x;
    t.deltaPosition.y += pos.y - t.position.y;
    t.position = pos;
    // Began outlives a move in the same frame, so that readers still see the touch start.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    t.deltaTime = static_cast<float>(s.time - s.touchChanged[i]);
    s.touchChanged[i] = s.time;
}

void ApplyTouch(State& s, const QueuedEvent& e) {
    // Once one event of a finger is put off, the rest must follow it, or a later event would
    // overtake the earlier one.
    if (IsDeferred(s, e.id)) {
        Defer(s, e);
        return;
    }
    int idx = FindTouch(s, e.id);
    switch (e.phase) {
        case TouchPhase::Began:
            if (idx >= 0) {
                MoveTouch(s, static_cast<std::size_t>(idx), e.v);  // already down: a move
                return;
            }
            // With multi-touch off, a further finger is dropped here. Its later moves and its end
            // find no entry in touches and are ignored too.
            if (!s.multiTouch && !s.touches.empty()) return;
            {
                Touch t;
                t.fingerId = e.id;
                t.position = e.v;
                t.rawPosition = e.v;
                t.phase = TouchPhase::Began;
                t.tapCount = NextTapCount(s, e.id, e.v);
                s.touches.push_back(t);
                s.touchChanged.push_back(s.time);
            }
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A move for a finger that is not listed is ignored; only Began creates a touch.
            if (idx >= 0) MoveTouch(s, static_cast<std::size_t>(idx), e.v);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (idx < 0) return;
            auto i = static_cast<std::size_t>(idx);
            // Deferring works because the next BeginFrame turns Began into Stationary before it
            // replays the event, so the end is not put off a second time.
            if (s.touches[i].phase == TouchPhase::Began) {
                // Began must be seen for a whole frame first.
                Defer(s, e);
                return;
            }
            if (s.touches[i].phase == TouchPhase::Ended || s.touches[i].phase == TouchPhase::Canceled) return;
            // Takes the final position before the phase is set, since MoveTouch may itself set the
            // phase to Moved. RecordTap below also relies on the updated position.
            MoveTouch(s, i, e.v);
            s.touches[i].phase = e.phase;
            s.touchChanged[i] = s.time;
            if (e.phase == TouchPhase::Ended) RecordTap(s, s.touches[i]);
            return;
        }
    }
}

// Works on the state at its place in the queue: a key pressed by an earlier event is released,
// while one pressed by a later event in the same frame stays held.
void ReleaseAll(State& s) {
    for (std::size_t k = 0; k < kKeySlots; ++k) Press(s, static_cast<int>(k), false);
    // Canceling changes entries in place and never adds or removes one, so the loop over touches
    // stays valid. A touch still in Began has its cancel deferred to the next frame.
    for (const Touch& t : s.touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        QueuedEvent e{QueuedEvent::Type::Touch, t.fingerId, TouchPhase::Canceled, false, t.position};
        ApplyTouch(s, e);
    }
}

// Never oversteps: from 0.05 towards 0 with a step of 0.06 the result is exactly 0.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool AnyHeld(const State& s, const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) {
        int slot = Slot(k);
        if (slot >= 0 && s.held[static_cast<std::size_t>(slot)]) return true;
    }
    return false;
}

void UpdateAxes(State& s, float dt) {
    for (auto& a : s.axes) {
        // Opposite keys held together cancel out to 0, and the axis then falls back by gravity as
        // if nothing were held.
        float target = (AnyHeld(s, a.config.positive) ? 1.0f : 0.0f) - (AnyHeld(s, a.config.negative) ? 1.0f : 0.0f);
        a.raw = target;
        if (target != 0.0f) {
            // With the default sensitivity of 3 and dt 0.02, reversing from 0.5 to the negative
            // side gives 0 here and -0.06 after the step below. Without snap it would give 0.44.
            if (a.config.snap && a.value != 0.0f && (a.value > 0.0f) != (target > 0.0f)) a.value = 0.0f;
            a.value = MoveTowards(a.value, target, a.config.sensitivity * dt);
        } else {
            a.value = MoveTowards(a.value, 0.0f, a.config.gravity * dt);
        }
    }
}

// The pointer goes into the axes vector, so it must not be kept across a SetAxis call, which may
// reallocate it.
const AxisState* FindAxis(std::string_view name) {
    for (const auto& a : S().axes)
        if (a.config.name == name) return &a;
    return nullptr;
}

bool KeyFlag(const std::array<bool, kKeySlots>& flags, KeyCode key) {
    int slot = Slot(key);
    return slot >= 0 && flags[static_cast<std::size_t>(slot)];
}

bool ButtonFlag(std::string_view name, const std::array<bool, kKeySlots>& flags) {
    for (const auto& b : kButtons) {
        if (b.name != name) continue;
        return KeyFlag(flags, b.keys[0]) || KeyFlag(flags, b.keys[1]);
    }
    Log::Error(std::string(LOG_TAG) + "Input button " + std::string(name) + " is not set up");
    return false;
}

bool NamedKey(std::string_view name, const std::array<bool, kKeySlots>& flags) {
    KeyCode key = KeyCode::None;
    if (!TryParseKeyName(name, key)) {
        Log::Error(std::string(LOG_TAG) + "Input key named " + std::string(name) + " is unknown");
        return false;
    }
    return KeyFlag(flags, key);
}

// Relies on the mouse buttons having consecutive KeyCode values from Mouse0 on.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error(std::string(LOG_TAG) + "GetTouch: index " + std::to_string(index) + " out of bounds");
        return Touch{};
    }
    return t[static_cast<std::size_t>(index)];
}

// Refers to the live list, which the next BeginFrame rewrites; copy it to keep touches for longer.
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::touchSupported() { return S().touchSupported; }
void Input::touchSupported(bool v) { S().touchSupported = v; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::multiTouchEnabled(bool v) { S().multiTouch = v; }

Vector3 Input::mousePosition() { return Vector3{S().mouse.x, S().mouse.y, 0.0f}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }
void Input::mousePresent(bool v) { S().mousePresent = v; }

// The range check comes first so that an odd button number cannot land on the slot of some other
// key.
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && KeyFlag(S().held, MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && KeyFlag(S().down, MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && KeyFlag(S().up, MouseKey(b)); }

bool Input::GetKey(KeyCode key) { return KeyFlag(S().held, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyFlag(S().down, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyFlag(S().up, key); }
bool Input::GetKey(std::string_view name) { return NamedKey(name, S().held); }
bool Input::GetKeyDown(std::string_view name) { return NamedKey(name, S().down); }
bool Input::GetKeyUp(std::string_view name) { return NamedKey(name, S().up); }

// Mouse buttons count as well, since they share the held table.
bool Input::anyKey() {
    for (bool h : S().held)
        if (h) return true;
    return false;
}
bool Input::anyKeyDown() { return S().anyDown; }

float Input::GetAxis(std::string_view axis) {
    // Checked before the axis table, so a key axis registered under a mouse axis name is never
    // read. The movement is neither smoothed nor subject to a dead zone: 20 pixels give 2.
    if (axis == "Mouse X") return S().mouseDelta.x * kMouseAxisScale;
    if (axis == "Mouse Y") return S().mouseDelta.y * kMouseAxisScale;
    const AxisState* a = FindAxis(axis);
    if (!a) {
        Log::Error(std::string(LOG_TAG) + "Input axis " + std::string(axis) + " is not set up");
        return 0.0f;
    }
    return std::fabs(a->value) < a->config.dead ? 0.0f : a->value;
}

float Input::GetAxisRaw(std::string_view axis) {
    if (axis == "Mouse X") return S().mouseDelta.x * kMouseAxisScale;
    if (axis == "Mouse Y") return S().mouseDelta.y * kMouseAxisScale;
    const AxisState* a = FindAxis(axis);
    if (!a) {
        Log::Error(std::string(LOG_TAG) + "Input axis " + std::string(axis) + " is not set up");
        return 0.0f;
    }
    return a->raw;
}

bool Input::GetButton(std::string_view b) { return ButtonFlag(b, S().held); }
bool Input::GetButtonDown(std::string_view b) { return ButtonFlag(b, S().down); }
bool Input::GetButtonUp(std::string_view b) { return ButtonFlag(b, S().up); }

void Input::SetAxis(const InputAxis& axis) {
    for (auto& a : S().axes) {
        if (a.config.name == axis.name) {
            // Replaces only the settings. value and raw stay, so an axis in motion carries on from
            // where it is.
            a.config = axis;
            return;
        }
    }
    S().axes.push_back(AxisState{axis});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    S().queue.push_back({QueuedEvent::Type::Touch, fingerId, phase, false, position});
}
void Input::QueueKey(KeyCode key, bool down) {
    S().queue.push_back({QueuedEvent::Type::Key, static_cast<int>(key), TouchPhase::Began, down, {}});
}
void Input::QueueMouseButton(int button, bool down) {
    // Refused at the call, because BeginFrame turns the number into a key without checking it
    // again.
    if (button < 0 || button >= kMouseButtons) {
        Log::Error(std::string(LOG_TAG) + "Mouse button " + std::to_string(button) + " out of range");
        return;
    }
    S().queue.push_back({QueuedEvent::Type::MouseButton, button, TouchPhase::Began, down, {}});
}
void Input::QueueMouseMove(Vector2 position) {
    S().queue.push_back({QueuedEvent::Type::MouseMove, 0, TouchPhase::Began, false, position});
}
void Input::QueueMouseScroll(Vector2 delta) {
    S().queue.push_back({QueuedEvent::Type::MouseScroll, 0, TouchPhase::Began, false, delta});
}
void Input::QueueReleaseAll() { S().queue.push_back({QueuedEvent::Type::ReleaseAll, 0, TouchPhase::Began, false, {}}); }

void Input::BeginFrame() { BeginFrame(Time::unscaledDeltaTime()); }

void Input::BeginFrame(float dt) {
    State& s = S();
    // The negated comparison also catches NaN. A bad frame time counts as 0, so the clock never
    // runs backwards and the axes hold still, while events are still applied.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    s.time += dt;
    s.down.fill(false);
    s.up.fill(false);
    s.anyDown = false;
    s.scroll = Vector2{};
    s.mouseDelta = Vector2{};

    // Last frame's ended touches leave; the rest hold still until an event moves them.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        TouchPhase p = s.touches[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) continue;
        // Closes the gaps in place, moving both parallel arrays together and keeping the touches
        // in order.
        s.touches[keep] = s.touches[i];
        s.touchChanged[keep] = s.touchChanged[i];
        ++keep;
    }
    s.touches.resize(keep);
    s.touchChanged.resize(keep);
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        s.touches[i].phase = TouchPhase::Stationary;
        s.touches[i].deltaPosition = Vector2{};
        s.touches[i].deltaTime = static_cast<float>(s.time - s.touchChanged[i]);
    }

    // Deferred events first (they were queued earlier), then this frame's.
    s.working.clear();
    // Leaves deferred empty, ready to take events put off during this replay, and recycles the
    // storage of both lists.
    s.working.swap(s.deferred);
    s.working.insert(s.working.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    // Must be emptied before the replay; otherwise ApplyTouch would put the same fingers' events
    // off again in every frame.
    s.deferredFingers.clear();

    for (const QueuedEvent& e : s.working) {
        switch (e.type) {
            case QueuedEvent::Type::Touch: ApplyTouch(s, e); break;
            case QueuedEvent::Type::Key: Press(s, Slot(static_cast<KeyCode>(e.id)), e.down); break;
            case QueuedEvent::Type::MouseButton: Press(s, Slot(MouseKey(e.id)), e.down); break;
            case QueuedEvent::Type::MouseMove:
                // Summed over the frame's moves, so the delta is the last position minus the one
                // at the end of the previous frame.
                s.mouseDelta.x += e.v.x - s.mouse.x;
                s.mouseDelta.y += e.v.y - s.mouse.y;
                s.mouse = e.v;
                break;
            case QueuedEvent::Type::MouseScroll:
                s.scroll.x += e.v.x;
                s.scroll.y += e.v.y;
                break;
            case QueuedEvent::Type::ReleaseAll: ReleaseAll(s); break;
        }
    }
    // Runs after the events, so a key pressed this frame already moves its axis.
    UpdateAxes(s, dt);
}

// Also restores the default axes, sets the clock to 0 and drops events still queued.
void Input::ResetForTests() { S() = State{}; }

}  // namespace engine
