/*
 * Small components that act on creation or once a frame, plus the address check for boot data.
 * Start-from-main detection rests on one process-wide flag that Awake sets and the query reads.
 * ValidateURL decodes its input, then passes a web address through or joins a relative path to the
 * data folder.
 */
#include "shell/startup/StartupComponents.h"

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/text/UrlEscape.h"

namespace TrelkEngine {

namespace {
bool& DidRunFromMain() {
    static bool flag = false;
    KELVO_REGISTER_STATIC_RESET("RunFromMain", [] { flag = false; });
    return flag;
}
}  // namespace

bool RunFromMain::_pDidRunFromMain() {
    if (!DidRunFromMain()) engine::Log::Warning("[RunFromMain] Did not run from Main");
    return DidRunFromMain();
}
void RunFromMain::ResetForTests() { DidRunFromMain() = false; }
void RunFromMain::Awake() { DidRunFromMain() = true; }

void UpdateForwarder::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }
void UpdateForwarder::OnUpdate() {
    if (OnUpdateFunction) OnUpdateFunction();
}

void SetScreenSleepTimeout::Awake() { engine::Screen::sleepTimeout(static_cast<int>(_sleepTimeout)); }

std::string BootParams::FULL_DATA_PATH() { return std::string(PREPEND_FILE_PATH) + engine::Application::dataPath(); }

std::string BootParams::GetBootParam(const std::string&, bool) { return {}; }

namespace {
bool IsHex(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

// Escapes left after the one decoding ("%252e" became "%2e"): a reader that
// decodes again would see another path than the one checked here.
bool HoldsEscapes(const std::string& text) {
    // Adding to i instead of subtracting from the size avoids unsigned wrap on texts shorter than
    // two characters.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '%' && IsHex(text[i + 1]) && IsHex(text[i + 2])) return true;
    return false;
}
}  // namespace

std::string BootParams::ValidateURL(const std::string& url) {
    // Decoded exactly once; every check below is on the decoded text.
    const std::string unescaped = engine::UnescapeDataString(url);
    if (unescaped.rfind("http://", 0) == 0 || unescaped.rfind("https://", 0) == 0) return unescaped;
    // What is left must stay inside the data folder: no absolute path, no "..", no other scheme.
    bool bad = unescaped.empty() || unescaped[0] == '/' || unescaped[0] == '\\' || unescaped.find(':') != std::string::npos ||
               HoldsEscapes(unescaped);
    std::size_t start = 0;
    // Both slash kinds split segments, and only a whole ".." counts: "a/../b" is refused, "a..b/c"
    // is kept. With "a/", start reaches the size and the last segment is empty.
    while (!bad && start <= unescaped.size()) {
        const std::size_t end = unescaped.find_first_of("/\\", start);
        const std::string seg = unescaped.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (seg == "..") bad = true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (bad) {
        engine::Log::Error("[BootParams] Refused address: " + url);
        return {};
    }
    const std::string data = FULL_DATA_PATH();
    std::string base;
    base.reserve(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Only "%20" is undone in the folder part, so "My%20App" becomes "My App"; i moves 2 here
        // and 1 in the loop header.
        if (data.compare(i, 3, "%20") == 0) {
            base += ' ';
            i += 2;
        } else {
            base += data[i];
        }
    }
    return base + "/" + unescaped;
}

void WebGLBootParams::Awake() {
    InitialisationObject::Awake();
    engine::Object::DontDestroyOnLoad(gameObject());
}
// Leaving WAITING_TO_START makes Start succeed, and the inherited updateInitialisation returns
// this same FINISHED, so the job can end in the pass that starts it.
void WebGLBootParams::startInitialising() { _currentState = InitialisationState::FINISHED; }

}  // namespace TrelkEngine
