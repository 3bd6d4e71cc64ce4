#pragma once
// Every static that outlives scenes (singletons, static events, registries)
// registers a reset here on first use; the test fixture runs them all between
// tests. Registered resets are dropped after they run, so modules register
// again the next time they are used.

#include <functional>
#include <string>

namespace engine {

class Statics {
public:
    static void RegisterReset(const std::string& name, std::function<void()> reset);
    // Runs every registered reset (latest first), then the engine's own.
    static void ResetAll();
};

// Registers `reset` once per process run of ResetAll (call at first use of a static).
#define KELVO_REGISTER_STATIC_RESET(NAME, FN)                      \
    do {                                                           \
        static int kelvo_reset_epoch_ = -1;                        \
        if (kelvo_reset_epoch_ != ::engine::StaticsEpoch()) {      \
            kelvo_reset_epoch_ = ::engine::StaticsEpoch();         \
            ::engine::Statics::RegisterReset(NAME, FN);            \
        }                                                          \
    } while (0)

int StaticsEpoch();

}  // namespace engine
