#pragma once
// The engine log: every message of the system goes through here.
// Sinks (the console, the log-file writer) subscribe to MessageReceived.

#include <source_location>
#include <string>
#include <string_view>

#include "engine/event/Event.h"

namespace engine {

class Object;

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

class Log {
public:
    using Location = std::source_location;

    static void Info(std::string_view message, const Object* context = nullptr,
                     Location loc = Location::current());
    static void Warning(std::string_view message, const Object* context = nullptr,
                        Location loc = Location::current());
    static void Error(std::string_view message, const Object* context = nullptr,
                      Location loc = Location::current());
    static void Exception(std::string_view message, const Object* context = nullptr,
                          Location loc = Location::current());

    static void Write(LogType type, std::string_view message, const Object* context, Location loc);

    // (message, stack trace, type). The stack trace has two lines: the log call
    // ("engine::Log::Info"), then its caller "function (at file:line)".
    static Event<const std::string&, const std::string&, LogType>& MessageReceived();

    // The console sink writes to stderr; tests turn it off to keep output short.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    // Minimum type written to the console (Log writes everything).
    static void SetConsoleQuiet(bool quiet);

    // Drops subscribers; used by the test fixture between tests.
    static void ResetForTests();
};

}  // namespace engine
