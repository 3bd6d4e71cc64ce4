/*
 * Reads a text script of timed input and feeds it to Input as the frames go by. ParseInputScript
 * strips comments, splits each line into fields and has ParseLine turn them into an event; the
 * first bad line rejects the whole script. The events are then kept sorted by frame, which lets
 * Play walk them with a single cursor that only moves forward. Touches and keys go into the Input
 * queue, where the next BeginFrame picks them up, while application events such as pause go to a
 * callback.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/platform/PrivateFiles.h"
#include "engine/text/NumberText.h"
#include "engine/text/Printable.h"

namespace engine {
namespace {

// Scripts are hand-written or recorded text: a few kilobytes.
constexpr std::size_t kMaxScriptBytes = 16u * 1024 * 1024;

// Splits at runs of blanks, so no field is ever empty and a blank line gives no fields. The fields
// are views into line and last only as long as its text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

struct Command {
    std::string_view word;
    ScriptedEventKind kind;
};

// Words match exactly, including case. A kind without its own case in ParseLine takes no
// arguments, and one without its own case in Play goes to onAppEvent.
constexpr Command kCommands[] = {
    {"down", ScriptedEventKind::TouchDown},       {"move", ScriptedEventKind::TouchMove},
    {"up", ScriptedEventKind::TouchUp},           {"cancel", ScriptedEventKind::TouchCancel},
    {"keydown", ScriptedEventKind::KeyDown},      {"keyup", ScriptedEventKind::KeyUp},
    {"pause", ScriptedEventKind::Pause},          {"resume", ScriptedEventKind::Resume},
    {"focus-lost", ScriptedEventKind::FocusLost}, {"focus-gained", ScriptedEventKind::FocusGained},
    {"quit", ScriptedEventKind::Quit},
};

// Parses one non-empty line; "" when fine, else the problem.
std::string ParseLine(const std::vector<std::string_view>& f, ScriptedEvent& ev) {
    // The invariant culture makes a script read the same whatever the user's regional settings
    // are.
    const CultureInfo& inv = CultureInfo::Invariant();
    int64_t frame = 0;
    // Needs at least one field, which the caller ensures by skipping empty lines. ev may be left
    // half filled on an error, and the caller then drops it.
    if (!TryParseInt64(f[0], frame, inv)) return "the frame '" + Printable(f[0]) + "' is not a whole number";
    if (frame < 1) return "frames are counted from 1";
    ev.frame = frame;
    if (f.size() < 2) return "an event is missing after the frame";
    const Command* cmd = nullptr;
    for (const auto& c : kCommands)
        if (c.word == f[1]) cmd = &c;
    if (!cmd) return "unknown event '" + Printable(f[1]) + "'";
    ev.kind = cmd->kind;
    switch (cmd->kind) {
        case ScriptedEventKind::TouchDown:
        case ScriptedEventKind::TouchMove:
        case ScriptedEventKind::TouchUp:
        case ScriptedEventKind::TouchCancel: {
            // The count includes the frame and the word: "12 down 0 100 250" has five fields and
            // puts finger 0 at (100, 250) in frame 12.
            if (f.size() != 5) return std::string(f[1]) + " takes FINGER X Y";
            int32_t finger = 0;
            if (!TryParseInt32(f[2], finger, inv) || finger < 0)
                return "the finger '" + Printable(f[2]) + "' is not a whole number of 0 or more";
            float x = 0, y = 0;
            // The finite check refuses infinities and NaN, which a float parser may accept as
            // numbers.
            if (!TryParseFloat(f[3], x, inv) || !std::isfinite(x)) return "the x position '" + Printable(f[3]) + "' is not a number";
            if (!TryParseFloat(f[4], y, inv) || !std::isfinite(y)) return "the y position '" + Printable(f[4]) + "' is not a number";
            ev.fingerId = finger;
            ev.position = Vector2{x, y};
            return {};
        }
        case ScriptedEventKind::KeyDown:
        case ScriptedEventKind::KeyUp: {
            if (f.size() != 3) return std::string(f[1]) + " takes one KEY";
            KeyCode key = KeyCode::None;
            if (!TryParseKeyName(f[2], key) || key == KeyCode::None) return "unknown key '" + Printable(f[2]) + "'";
            ev.key = key;
            return {};
        }
        default:
            if (f.size() != 2) return std::string(f[1]) + " takes nothing after it";
            return {};
    }
}

}  // namespace

InputScriptParse ParseInputScript(std::string_view text) {
    InputScriptParse result;
    // Left in place, the mark would stick to the first field and its frame number would not parse.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++lineNo;
        pos = end + 1;
        // A comment may follow an event on the same line, so no field can contain '#'.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto fields = Fields(line);
        if (!fields.empty()) {
            ScriptedEvent ev;
            ev.line = lineNo;
            std::string problem = ParseLine(fields, ev);
            if (!problem.empty()) {
                result.ok = false;
                // Events from the good lines before the error go too, so a caller never gets part
                // of a script.
                result.events.clear();
                result.errorLine = lineNo;
                result.error = "line " + std::to_string(lineNo) + ": " + problem;
                return result;
            }
            result.events.push_back(ev);
        }
        // The last line needs no newline. After a closing newline the loop runs once more on an
        // empty line, which adds nothing.
        if (end == text.size()) break;
    }
    // Lines may stand in any frame order. The stable sort keeps events of one frame as written, so
    // a down listed before its up is still played first.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    result.ok = true;
    return result;
}

InputScript::InputScript(std::vector<ScriptedEvent> events) : events_(std::move(events)) {
    // Play stops at the first event of a later frame, so a list handed in unsorted would hold back
    // events behind it.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

bool InputScript::Load(const std::string& path) {
    std::string text, error;
    if (!PrivateFiles::ReadAll(path, text, error, kMaxScriptBytes)) {
        Log::Error("[InputScript] The input script cannot be read: " + error);
        return false;
    }
    InputScriptParse parsed = ParseInputScript(text);
    if (!parsed.ok) {
        Log::Error("[InputScript] " + Printable(path) + " " + parsed.error);
        return false;
    }
    events_ = std::move(parsed.events);
    // Rewinds to the start of the new script. On the failures above, the script already loaded and
    // its position stay as they were.
    next_ = 0;
    return true;
}

void InputScript::Play(int64_t frame, const std::function<void(ScriptedEventKind)>& onAppEvent,
                       const std::function<void(const ScriptedEvent&)>& onTouch) {
    // Using <= rather than == catches up after skipped frames: going from frame 3 to 6 plays the
    // events of 4, 5 and 6 together.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // The cursor moves on before the event is handled, so each event plays once. e refers into
        // events_, so a callback must not load another script while it runs.
        const ScriptedEvent& e = events_[next_++];
        TouchPhase phase = TouchPhase::Began;
        switch (e.kind) {
            case ScriptedEventKind::TouchDown: phase = TouchPhase::Began; break;
            case ScriptedEventKind::TouchMove: phase = TouchPhase::Moved; break;
            case ScriptedEventKind::TouchUp: phase = TouchPhase::Ended; break;
            case ScriptedEventKind::TouchCancel: phase = TouchPhase::Canceled; break;
            case ScriptedEventKind::KeyDown: Input::QueueKey(e.key, true); continue;
            case ScriptedEventKind::KeyUp: Input::QueueKey(e.key, false); continue;
            default:
                // An empty callback is skipped, since calling an empty std::function throws; the
                // event still counts as played.
                if (onAppEvent) onAppEvent(e.kind);
                continue;
        }
        Input::QueueTouch(e.fingerId, phase, e.position);
        // Reports touches only, and after they have been queued; keys have already left through
        // continue.
        if (onTouch) onTouch(e);
    }
}

}  // namespace engine
