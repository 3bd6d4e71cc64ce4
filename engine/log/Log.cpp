/*
 * Formats a message once and hands it to two outputs: the console, which two flags can silence,
 * and the subscribers of MessageReceived, which get it whatever the flags say. The four short
 * calls differ only in the type they pass to Write. Write adds a two-line trace built from the
 * caller's source location, with the file path shortened by ShortFile.
 */
#include "engine/log/Log.h"

#include <cstdio>

#include "engine/object/Object.h"  // IWYU pragma: keep

namespace engine {
namespace {
bool g_console = true;
bool g_quiet = false;

// Built on first use, so a subscriber may attach before anything has been logged.
Event<const std::string&, const std::string&, LogType>& MessageEvent() {
    static Event<const std::string&, const std::string&, LogType> ev;
    return ev;
}

// Takes the last place each folder name occurs as a whole path part, then keeps the leftmost of
// those places. "/home/u/game/engine/a.cpp" matches "game/" and "engine/"; "game/" lies further
// left, so the result is "game/engine/a.cpp". A path with no known folder comes back whole.
std::string ShortFile(const char* file) {
    std::string_view f(file);
    // Keep the path from the project's top folder on, so traces read the same on every machine.
    static constexpr std::string_view kFolders[] = {"engine/", "core/", "devtools/", "shell/", "game/",
                                                    "persistence/", "content/", "app/", "tests/", "bench/"};
    std::size_t best = std::string_view::npos;
    for (auto folder : kFolders) {
        auto pos = f.rfind(folder);
        if (pos != std::string_view::npos && (pos == 0 || f[pos - 1] == '/') && (best == std::string_view::npos || pos < best))
            best = pos;
    }
    if (best != std::string_view::npos) f = f.substr(best);
    return std::string(f);
}
const char* CallName(LogType type) {
    switch (type) {
        case LogType::Error: return "engine::Log::Error";
        case LogType::Warning: return "engine::Log::Warning";
        case LogType::Exception: return "engine::Log::Exception";
        default: return "engine::Log::Info";
    }
}
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view m, const Object* c, Location l) { Write(LogType::Log, m, c, l); }
void Log::Warning(std::string_view m, const Object* c, Location l) { Write(LogType::Warning, m, c, l); }
void Log::Error(std::string_view m, const Object* c, Location l) { Write(LogType::Error, m, c, l); }
void Log::Exception(std::string_view m, const Object* c, Location l) { Write(LogType::Exception, m, c, l); }

void Log::Write(LogType type, std::string_view message, const Object* context, Location loc) {
    std::string msg(message);
    // Two lines, as log readers expect: the log call itself, then its caller.
    std::string trace = std::string(CallName(type)) + "\n" + loc.function_name() + " (at " +
                        ShortFile(loc.file_name()) + ":" + std::to_string(loc.line()) + ")";
    // Quiet mode holds back only plain information; warnings and errors still show.
    if (g_console && !(g_quiet && type == LogType::Log)) {
        // Information goes to standard output, everything else to standard error.
        std::FILE* out = type == LogType::Log ? stdout : stderr;
        const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
        if (context)
            std::fprintf(out, "%s%s [%s]\n", prefix, msg.c_str(), context->ToString().c_str());
        else
            std::fprintf(out, "%s%s\n", prefix, msg.c_str());
        // Flushed per message, so the text is out even if the program dies right after.
        std::fflush(out);
    }
    MessageEvent().Invoke(msg, trace, type);
}

Event<const std::string&, const std::string&, LogType>& Log::MessageReceived() { return MessageEvent(); }
void Log::SetConsoleEnabled(bool e) { g_console = e; }
bool Log::ConsoleEnabled() { return g_console; }
void Log::SetConsoleQuiet(bool q) { g_quiet = q; }
// Clears subscribers only; both console flags keep their values.
void Log::ResetForTests() { MessageEvent().Clear(); }

}  // namespace engine
