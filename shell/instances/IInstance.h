/*
 * Provides a doubly linked list whose links live inside the listed objects, and the interface
 * through which a manager drives such an object. The list owns no nodes: either side may be
 * destroyed first, since a node's destructor leaves its list and the list's destructor releases
 * its nodes. A node is in one list at most, and its _list pointer is the record of that.
 */
#pragma once
// A component managed by an InstanceManager: it carries its own node of the
// manager's list (so it leaves the list in constant time) and learns which
// destroyer owns it.
//
//   class Bubble : public engine::Script, public TrelkEngine::IInstance<Bubble> { ... };

#include <cstddef>
#include <iterator>

#include "shell/instances/IObjectDestroyer.h"

namespace TrelkEngine {

template <typename InstanceT>
class InstanceList;

// One node of an intrusive, creation-ordered list; linked while listed.
template <typename InstanceT>
class InstanceListNode {
public:
    explicit InstanceListNode(InstanceT* value) : _value(value) {}
    // Neighbours and the list hold this node's address, so a copy would carry links that nothing
    // points back to.
    InstanceListNode(const InstanceListNode&) = delete;
    InstanceListNode& operator=(const InstanceListNode&) = delete;
    ~InstanceListNode() {
        if (_list) _list->Remove(*this);
    }
    InstanceT* _pValue() const { return _value; }
    InstanceListNode* _pNext() const { return _next; }
    bool _pIsListed() const { return _list != nullptr; }

private:
    friend class InstanceList<InstanceT>;
    InstanceT* _value;
    InstanceListNode* _prev = nullptr;
    InstanceListNode* _next = nullptr;
    InstanceList<InstanceT>* _list = nullptr;
};

// While the list is empty both ends are null and _count is 0; otherwise _first has no _prev and
// _last has no _next.
template <typename InstanceT>
class InstanceList {
public:
    InstanceList() = default;
    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;
    // Unlinks every node so that their _list becomes null; otherwise a node destroyed later would
    // call Remove on a dead list.
    ~InstanceList() {
        while (_first) Remove(*_first);
    }
    void AddLast(InstanceListNode<InstanceT>& node) {
        // A node that is already listed is moved: adding A again to A, B, C gives B, C, A with the
        // count still 3.
        if (node._list) node._list->Remove(node);
        node._list = this;
        node._prev = _last;
        node._next = nullptr;
        if (_last) _last->_next = &node;
        else _first = &node;
        _last = &node;
        ++_count;
    }
    void Remove(InstanceListNode<InstanceT>& node) {
        // Ignores a node that is unlisted or in another list, so a repeated removal cannot lower
        // _count twice.
        if (node._list != this) return;
        // Removing B from A, B, C joins A and C. Removing an only node takes both else branches
        // and leaves both ends null.
        if (node._prev) node._prev->_next = node._next;
        else _first = node._next;
        if (node._next) node._next->_prev = node._prev;
        else _last = node._prev;
        node._prev = node._next = nullptr;
        node._list = nullptr;
        --_count;
    }
    InstanceListNode<InstanceT>* _pFirst() const { return _first; }
    int _pCount() const { return _count; }

    // Iteration over the listed values, in order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = InstanceT*;
        using difference_type = std::ptrdiff_t;
        using pointer = InstanceT**;
        using reference = InstanceT*;
        explicit Iterator(InstanceListNode<InstanceT>* n) : _n(n) {}
        InstanceT* operator*() const { return _n->_pValue(); }
        // Reads the link from the current node. Removing that node in the loop body clears the
        // link, so the loop would end early; take the next node beforehand, as DestroyAllInstances
        // does.
        Iterator& operator++() {
            _n = _n->_pNext();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return _n != o._n; }

    private:
        InstanceListNode<InstanceT>* _n;
    };
    Iterator begin() const { return Iterator(_first); }
    Iterator end() const { return Iterator(nullptr); }

private:
    InstanceListNode<InstanceT>* _first = nullptr;
    InstanceListNode<InstanceT>* _last = nullptr;
    int _count = 0;
};

// The manager sets the destroyer before it calls OnInstanceCreated, and calls OnDestroyInstance
// before it sets the destroyer back to null, so both hooks can rely on it.
template <typename InstanceT>
class IInstance {
public:
    virtual ~IInstance() = default;
    virtual InstanceListNode<InstanceT>& _pInstanceListNode() = 0;
    virtual void _pInstanceDestroyer(IObjectDestroyer<InstanceT>* destroyer) = 0;
    virtual void OnInstanceCreated() = 0;
    virtual void OnDestroyInstance() = 0;
};

}  // namespace TrelkEngine
