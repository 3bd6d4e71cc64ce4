#pragma once
// Internal to the engine: runs a user callback so that a throw ends that
// callback only; the exception is logged against ctx (after the caller's log
// tag, if it gives one) and the caller goes on.

#include <exception>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine::detail {

template <typename F>
void Guarded(const Object* ctx, F&& f, std::string_view logTag = {}) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(logTag) + "Exception: " + e.what(), ctx);
    } catch (...) {
        Log::Exception(std::string(logTag) + "Exception: unknown", ctx);
    }
}

}  // namespace engine::detail
