#pragma once
// A read-only view over a list that never copies: changes to the wrapped list
// (or a different list handed out by the callback) show through at once.
// Every changing operation raises NotImplementedError.

#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/collections/CollectionErrors.h"

namespace TrelkEngine {

template <class ElementT>
class ReadOnlyListWrapperBase {
public:
    using ListType = std::vector<ElementT>;
    using DGetWrappedList = std::function<const ListType*()>;

protected:
    explicit ReadOnlyListWrapperBase(const ListType* wrappedList) : _wrappedList(wrappedList) {}
    explicit ReadOnlyListWrapperBase(DGetWrappedList getWrappedList)
        : _getWrappedList(std::move(getWrappedList)) {}

    // The list, the callback's list (asked on every access), or null.
    const ListType* _pWrappedList() const {
        if (_wrappedList) return _wrappedList;
        if (_getWrappedList) return _getWrappedList();
        return nullptr;
    }

private:
    const ListType* _wrappedList = nullptr;
    DGetWrappedList _getWrappedList;
};

template <class ElementT>
class ReadOnlyListWrapper : public ReadOnlyListWrapperBase<ElementT> {
    using Base = ReadOnlyListWrapperBase<ElementT>;

public:
    using value_type = ElementT;
    using ListType = typename Base::ListType;
    using const_iterator = typename ListType::const_iterator;

    explicit ReadOnlyListWrapper(const ListType* wrappedList) : Base(wrappedList) {}
    explicit ReadOnlyListWrapper(typename Base::DGetWrappedList getWrappedList) : Base(std::move(getWrappedList)) {}

    // An absent list reads as an empty one.
    const_iterator begin() const { return List().begin(); }
    const_iterator end() const { return List().end(); }

    const ElementT& operator[](std::size_t index) const { return List().at(index); }
    void Set(int, const ElementT&) { throw NotImplementedError("Cannot set item in readonly list"); }

    int IndexOf(const ElementT& item) const {
        const ListType& l = List();
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i] == item) return static_cast<int>(i);
        return -1;
    }
    void Insert(int, const ElementT&) { throw NotImplementedError("Cannot insert item in readonly list"); }
    void RemoveAt(int) { throw NotImplementedError("Cannot remove item in readonly list"); }

    int Count() const { return static_cast<int>(List().size()); }
    std::size_t size() const { return List().size(); }
    bool empty() const { return List().empty(); }
    bool IsReadOnly() const { return true; }

    void Add(const ElementT&) { throw NotImplementedError("Cannot add item in readonly list"); }
    void Clear() { throw NotImplementedError("Cannot clear items in readonly list"); }
    bool Contains(const ElementT& item) const { return IndexOf(item) != -1; }

    // Copies the list into array from arrayIndex on; raises std::out_of_range
    // when it does not fit, as the list itself would.
    void CopyTo(std::span<ElementT> array, int arrayIndex) const {
        const ListType& l = List();
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + l.size() > array.size())
            throw std::out_of_range("Destination array was not long enough.");
        for (std::size_t i = 0; i < l.size(); ++i) array[static_cast<std::size_t>(arrayIndex) + i] = l[i];
    }
    bool Remove(const ElementT&) { throw NotImplementedError("Cannot remove item in readonly list"); }

private:
    const ListType& List() const {
        static const ListType kEmpty;
        const ListType* l = this->_pWrappedList();
        return l ? *l : kEmpty;
    }
};

}  // namespace TrelkEngine
