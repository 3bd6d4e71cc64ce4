#pragma once
// A template-object pool for debug drawing that lasts one frame: whatever is
// handed out during a frame is taken back at that frame's end, so a drawer
// calls every frame it wants its item to show. Created on first use (see
// OnDemandPrefabPool); the end-of-frame routine runs while the pool is enabled.

#include "core/pools/OnDemandPrefabPool.h"
#include "engine/coroutine/Coroutine.h"

namespace TrelkEngine {

template <typename PoolType, typename PrefabType>
class DebugRenderPrefabPool : public OnDemandPrefabPool<PoolType, PrefabType> {
public:
    static constexpr const char* LOG_TAG = "[DebugRenderPrefabPool] ";

protected:
    void OnEnable() override { this->StartCoroutine(ReturnAllAtFrameEnd()); }

private:
    engine::Coroutine ReturnAllAtFrameEnd() {
        while (this->isActiveAndEnabled()) {
            co_await engine::WaitForEndOfFrame();
            this->DestroyAllInstances();
        }
    }
};

}  // namespace TrelkEngine
