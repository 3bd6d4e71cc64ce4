/*
 * Keeps one MainProfiler in a function-local static slot, which EnsureInstance fills when empty,
 * and repeats the DontDestroyOnLoad call on each access.
 */
#include "devtools/profiling/MainProfiler.h"

#include "engine/loop/Statics.h"

namespace TrelkEngine {

namespace {
engine::Ref<MainProfiler>& InstanceSlot() {
    static engine::Ref<MainProfiler> slot;
    KELVO_REGISTER_STATIC_RESET("MainProfiler._instance", [] { slot.Reset(); });
    return slot;
}
}  // namespace

MainProfiler* MainProfiler::_pInstance() {
    MainProfiler* p = EnsureInstance(InstanceSlot());
    engine::Object::DontDestroyOnLoad(p->gameObject());
    return p;
}

}  // namespace TrelkEngine
