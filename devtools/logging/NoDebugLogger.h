#pragma once
// A logger with the engine log's operations that discards everything, for
// code whose logging is switched off.

#include <string_view>

namespace engine {
class Object;
}

namespace TrelkEngine {

struct NoDebugLogger {
    static void Log(std::string_view) {}
    static void Log(std::string_view, const engine::Object*) {}
    static void LogWarning(std::string_view) {}
    static void LogWarning(std::string_view, const engine::Object*) {}
    static void LogError(std::string_view) {}
    static void LogError(std::string_view, const engine::Object*) {}
};

}  // namespace TrelkEngine
