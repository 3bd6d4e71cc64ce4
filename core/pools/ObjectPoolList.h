#pragma once
// The doubly linked list the object pools keep their items in. A node knows
// the list it is in, so a pool can tell in constant time whether an item it is
// handed is one of its active items. Nodes are moved between lists, never
// copied: a pool item keeps one node for life.

#include <cstdint>

namespace TrelkEngine {

template <typename T>
class ObjectPoolList;

template <typename T>
class ObjectPoolListNode {
public:
    explicit ObjectPoolListNode(T* value = nullptr) : _value(value) {}
    ObjectPoolListNode(const ObjectPoolListNode&) = delete;
    ObjectPoolListNode& operator=(const ObjectPoolListNode&) = delete;

    T* Value() const { return _value; }
    ObjectPoolListNode* Next() const { return _next; }
    ObjectPoolListNode* Previous() const { return _prev; }
    // The list holding the node; null while it is in none.
    const ObjectPoolList<T>* List() const { return _list; }

private:
    friend class ObjectPoolList<T>;
    template <typename U>
    friend class ObjectPool;
    T* _value;
    ObjectPoolListNode* _prev = nullptr;
    ObjectPoolListNode* _next = nullptr;
    ObjectPoolList<T>* _list = nullptr;
    bool _ownedByPool = false;  // made by the pool (not the item's own node), so the pool deletes it
};

template <typename T>
class ObjectPoolList {
public:
    using Node = ObjectPoolListNode<T>;

    ObjectPoolList() = default;
    ObjectPoolList(const ObjectPoolList&) = delete;
    ObjectPoolList& operator=(const ObjectPoolList&) = delete;

    Node* First() const { return _first; }
    Node* Last() const { return _last; }
    std::int32_t Count() const { return _count; }
    bool Contains(const Node* node) const { return node && node->_list == this; }

    // The first node whose value is `value`, or null.
    Node* Find(const T* value) const {
        for (Node* n = _first; n; n = n->_next)
            if (n->_value == value) return n;
        return nullptr;
    }

    // The node must be in no list.
    void AddLast(Node* node) {
        node->_list = this;
        node->_prev = _last;
        node->_next = nullptr;
        if (_last) _last->_next = node;
        else _first = node;
        _last = node;
        ++_count;
    }

    // The node must be in this list.
    void Remove(Node* node) {
        if (node->_prev) node->_prev->_next = node->_next;
        else _first = node->_next;
        if (node->_next) node->_next->_prev = node->_prev;
        else _last = node->_prev;
        node->_prev = node->_next = nullptr;
        node->_list = nullptr;
        --_count;
    }

    // Values front to back.
    class const_iterator {
    public:
        explicit const_iterator(const Node* n) : _n(n) {}
        T* operator*() const { return _n->Value(); }
        const_iterator& operator++() {
            _n = _n->Next();
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return _n != o._n; }
        bool operator==(const const_iterator& o) const { return _n == o._n; }

    private:
        const Node* _n;
    };
    const_iterator begin() const { return const_iterator(_first); }
    const_iterator end() const { return const_iterator(nullptr); }

private:
    Node* _first = nullptr;
    Node* _last = nullptr;
    std::int32_t _count = 0;
};

}  // namespace TrelkEngine
