#pragma once
// The object pool for items that carry their own list node, so giving an item
// back is constant time: no search of the active list and no node allocation.

#include <cstdint>
#include <string>

#include "core/pools/IObjectPoolFFItem.h"
#include "core/pools/ObjectPool.h"
#include "engine/log/Log.h"

namespace TrelkEngine {

template <typename T>
class ObjectPoolFF : public ObjectPool<T> {
public:
    static constexpr const char* LOG_TAG = "[ObjectPoolFF] ";
    using Base = ObjectPool<T>;
    using typename Base::DInternalAlloc;
    using typename Base::DInternalFree;
    using typename Base::Node;

    ObjectPoolFF(std::int32_t size, DInternalAlloc internalAllocFn, DInternalFree internalFreeFn)
        : Base(typename Base::DeferFill{}, size, std::move(internalAllocFn), std::move(internalFreeFn)) {
        this->FillInitial();
    }

    // An item that is not in use here (already free, or never from this pool) has a node
    // outside the active list; moving it would tear both lists, so it is refused.
    void Free(T* obj) override {
        if (!obj) return;
        Node* node = GetActiveListNode(obj);
        if (!node) return;
        if (!this->_activeList.Contains(node)) {
            engine::Log::Error(std::string(LOG_TAG) + "Free: the item is not in use in this pool; ignored");
            return;
        }
        this->FreeNode(node);
    }

protected:
    Node* InitListNode(T* obj) override {
        // A null item (no creation callback) has no node of its own.
        return obj ? obj->_pObjectPoolListNode() : Base::InitListNode(obj);
    }
    Node* GetActiveListNode(T* obj) override { return obj ? obj->_pObjectPoolListNode() : nullptr; }
};

}  // namespace TrelkEngine
