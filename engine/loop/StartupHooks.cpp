#include "engine/loop/StartupHooks.h"

#include <algorithm>

#include "engine/loop/Statics.h"
#include "engine/loop/detail/Guarded.h"

namespace engine::StartupHooks {

namespace {

constexpr const char* LOG_TAG = "[StartupHooks] ";

struct Hook {
    int order;
    std::string name;
    std::function<void()> fn;
    bool ran = false;
};

struct State {
    std::vector<Hook> hooks;  // kept sorted by order, stable for equal orders
    std::vector<std::string> runNames;
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("StartupHooks.state", [] { S() = State{}; });
    return s;
}

}  // namespace

void Register(int order, std::string name, std::function<void()> hook) {
    auto& hooks = S().hooks;
    auto at = std::upper_bound(hooks.begin(), hooks.end(), order,
                               [](int o, const Hook& h) { return o < h.order; });
    hooks.insert(at, Hook{order, std::move(name), std::move(hook)});
}

void RunBeforeFirstScene() {
    // The first hook not yet run, each time: a hook may register others, and
    // those run in this pass too, in their order.
    for (;;) {
        auto& hooks = S().hooks;
        auto it = std::find_if(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.ran; });
        if (it == hooks.end()) return;
        it->ran = true;
        auto fn = it->fn;
        S().runNames.push_back(it->name);
        if (fn) detail::Guarded(nullptr, fn, LOG_TAG);
    }
}

const std::vector<std::string>& RunNames() { return S().runNames; }

}  // namespace engine::StartupHooks
