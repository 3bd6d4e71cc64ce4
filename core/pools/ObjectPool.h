#pragma once
// A fixed set of items created up front by the owner's creation callback and
// handed out and taken back without creating or destroying anything. The pool
// never grows by itself: Allocate gives null when every item is in use, and
// only setting Size creates or destroys items.
//
// Items are handed out as T*; the owner's callbacks own what they create
// (typically `new` and `delete`). When the pool itself is destroyed, every
// item still held (free ones first, then active ones) goes to the destruction
// callback, so nothing leaks.
//
// Order: the free list is first-in first-out (the item given back longest ago
// is handed out first); the active list keeps the order of handing out.
//
// Main thread only; the callbacks must not use the same pool.

#include <cstdint>
#include <functional>
#include <utility>

#include "core/pools/ObjectPoolList.h"

namespace TrelkEngine {

template <typename T>
class ObjectPool {
public:
    using DInternalAlloc = std::function<T*()>;
    using DInternalFree = std::function<void(T*)>;
    using DWantFree = std::function<bool(T*)>;
    using Node = ObjectPoolListNode<T>;
    using List = ObjectPoolList<T>;

    ObjectPool(std::int32_t size, DInternalAlloc internalAllocFn, DInternalFree internalFreeFn)
        : _internalAlloc(internalAllocFn ? std::move(internalAllocFn) : DInternalAlloc([]() -> T* { return nullptr; })),
          _internalFree(internalFreeFn ? std::move(internalFreeFn) : DInternalFree([](T*) {})) {
        SetSize(size);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() { DestroyAll(); }

    // The first free item, moved to the end of the active list; null when none is free.
    T* Allocate() {
        Node* node = _freeList.First();
        if (!node) return nullptr;
        _freeList.Remove(node);
        _activeList.AddLast(node);
        return node->Value();
    }

    // Moves obj back to the end of the free list. Null, and an item that is not in use, are ignored.
    virtual void Free(T* obj) {
        if (!obj) return;
        Node* node = GetActiveListNode(obj);
        if (!node) return;
        FreeNode(node);
    }

    // Up to `count` items from the front of the active list (the longest in use first).
    void FreeOldest(std::int32_t count = 1) {
        for (std::int32_t i = 0; i < count; ++i) {
            Node* node = _activeList.First();
            if (!node) return;
            FreeNode(node);
        }
    }

    // Every active item the predicate wants freed, walking from the front.
    void FreeSome(const DWantFree& wantFreePred) {
        if (!wantFreePred) return;
        for (Node* node = _activeList.First(); node;) {
            Node* next = node->Next();
            if (wantFreePred(node->Value()) && _activeList.Contains(node)) FreeNode(node);
            node = next;
        }
    }

    void FreeAll() {
        while (Node* node = _activeList.First()) FreeNode(node);
    }

    std::int32_t Size() const { return _freeList.Count() + _activeList.Count(); }
    void Size(std::int32_t value) { SetSize(value); }
    std::int32_t FreeCount() const { return _freeList.Count(); }
    std::int32_t ActiveCount() const { return _activeList.Count(); }
    const List& ActiveList() const { return _activeList; }

    // The active items front first; the walk reads the next node before handing out
    // the current item, so freeing the current item neither skips nor repeats items.
    class ActiveRange {
    public:
        class iterator {
        public:
            explicit iterator(Node* n) : _n(n), _next(n ? n->Next() : nullptr) {}
            T* operator*() const { return _n->Value(); }
            iterator& operator++() {
                _n = _next;
                _next = _n ? _n->Next() : nullptr;
                return *this;
            }
            bool operator!=(const iterator& o) const { return _n != o._n; }

        private:
            Node* _n;
            Node* _next;
        };
        explicit ActiveRange(const List& list) : _list(list) {}
        iterator begin() const { return iterator(_list.First()); }
        iterator end() const { return iterator(nullptr); }

    private:
        const List& _list;
    };
    ActiveRange ActiveObjects() const { return ActiveRange(_activeList); }

protected:
    struct DeferFill {};
    // For derived pools that override InitListNode: a virtual call from the base constructor
    // would reach only the base version, so they call FillInitial() from their own constructor.
    ObjectPool(DeferFill, std::int32_t size, DInternalAlloc internalAllocFn, DInternalFree internalFreeFn)
        : _internalAlloc(internalAllocFn ? std::move(internalAllocFn) : DInternalAlloc([]() -> T* { return nullptr; })),
          _internalFree(internalFreeFn ? std::move(internalFreeFn) : DInternalFree([](T*) {})),
          _pendingSize(size) {}
    void FillInitial() { SetSize(_pendingSize); }

    // The node that will carry a new item; the base makes one (owned by the pool).
    virtual Node* InitListNode(T* obj) {
        Node* node = new Node(obj);
        node->_ownedByPool = true;
        return node;
    }
    // The node of obj in the active list, or null; the base searches from the front.
    virtual Node* GetActiveListNode(T* obj) { return _activeList.Find(obj); }

    void FreeNode(Node* node) {
        _activeList.Remove(node);
        _freeList.AddLast(node);
    }

    List _freeList;
    List _activeList;

private:
    void SetSize(std::int32_t newSize) {
        std::int32_t size = Size();
        if (newSize > size) {
            for (; size < newSize; ++size) _freeList.AddLast(InitListNode(_internalAlloc()));
            return;
        }
        std::int32_t n = size - (newSize < 0 ? 0 : newSize);
        // The free item given back last goes first, then the active item handed out last.
        for (; n > 0 && _freeList.Count() > 0; --n) DestroyNode(_freeList, _freeList.Last());
        for (; n > 0 && _activeList.Count() > 0; --n) DestroyNode(_activeList, _activeList.Last());
    }

    // Unlinks first: an item that carries its own node takes the node with it when freed.
    void DestroyNode(List& list, Node* node) {
        T* value = node->Value();
        list.Remove(node);
        if (node->_ownedByPool) delete node;
        _internalFree(value);
    }

    void DestroyAll() {
        while (_freeList.Count() > 0) DestroyNode(_freeList, _freeList.Last());
        while (_activeList.Count() > 0) DestroyNode(_activeList, _activeList.Last());
    }

    DInternalAlloc _internalAlloc;
    DInternalFree _internalFree;
    std::int32_t _pendingSize = 0;
};

}  // namespace TrelkEngine
