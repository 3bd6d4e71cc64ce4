#pragma once
// Internal to the engine: runs a user callback so that a throw ends that
// callback only; the exception is logged against ctx and the caller goes on.

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine::detail {

template <typename F>
void Guarded(const Object* ctx, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception: ") + e.what(), ctx);
    } catch (...) {
        Log::Exception("Exception: unknown", ctx);
    }
}

}  // namespace engine::detail
