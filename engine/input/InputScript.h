#pragma once
// Scripted input for headless runs: a text file of events by frame.
//
// One event a line, fields separated by blanks:
//   FRAME down|move|up FINGER X Y     a touch (FINGER >= 0; X, Y pixels from the bottom left)
//   FRAME cancel FINGER X Y           a touch the system took away
//   FRAME keydown|keyup KEY           KEY as in TryParseKeyName ("A", "space", "UpArrow", "7")
//   FRAME pause|resume|focus-lost|focus-gained|quit
// FRAME is the frame the event belongs to, counted from 1 for the program's
// first frame. Lines may come in any order; events of one frame keep their
// file order. '#' starts a comment; blank lines are ignored. Numbers use the
// invariant culture ('.' decimal). A bad line is reported with its number and
// nothing of the script is used.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/text/EnumNames.h"

namespace engine {

enum class ScriptedEventKind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Pause, Resume, FocusLost, FocusGained, Quit };
KELVO_ENUM_NAMES(ScriptedEventKind, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Pause, Resume, FocusLost,
                 FocusGained, Quit)

struct ScriptedEvent {
    int64_t frame = 1;
    ScriptedEventKind kind = ScriptedEventKind::Quit;
    int fingerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    int line = 0;

    bool IsAppEvent() const { return kind >= ScriptedEventKind::Pause; }
};

struct InputScriptParse {
    bool ok = false;
    std::vector<ScriptedEvent> events;  // sorted by frame, file order within a frame
    int errorLine = 0;                  // 1-based; 0 when ok
    std::string error;                  // "line 3: unknown event 'jump'"
};

InputScriptParse ParseInputScript(std::string_view text);

// Plays a parsed script: each frame, hands its touch and key events to Input
// and its application events to the caller.
class InputScript {
public:
    InputScript() = default;
    explicit InputScript(std::vector<ScriptedEvent> events);

    // Reads and parses a file; false with an error logged (naming the line) when it cannot.
    bool Load(const std::string& path);

    // Queues the events of `frame` (and of any earlier frame not yet played) into
    // Input; application events go to onAppEvent in order, and each touch event,
    // once queued, also to onTouch when given.
    void Play(int64_t frame, const std::function<void(ScriptedEventKind)>& onAppEvent,
              const std::function<void(const ScriptedEvent&)>& onTouch = nullptr);

    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
