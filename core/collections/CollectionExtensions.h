#pragma once
// Small generic operations over lists and arrays: first/last, random picks,
// copies into new arrays, in-place copying, resizing with callbacks.
//
// Argument kinds: a "list" is a std::vector-like container that can change; a
// "read-only list" is anything with size() and operator[] (std::vector,
// std::span, ReadOnlyListWrapper); an "array" result is a new std::vector.
// An absent list or target is a null pointer.
//
// Callbacks are called by index and the count is read anew at every step, so
// a callback may append to the list it is walking.

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/CollectionErrors.h"
#include "engine/math/Random.h"
#include "engine/log/Log.h"

namespace TrelkEngine {

template <class List>
using ElementOf = std::remove_cvref_t<decltype(std::declval<const List&>()[0])>;

namespace CollectionExtensions {

template <class List>
ElementOf<List> First(const List& targ) {
    return targ.size() > 0 ? targ[0] : ElementOf<List>{};
}

template <class List>
ElementOf<List> Last(const List& targ) {
    return targ.size() > 0 ? targ[targ.size() - 1] : ElementOf<List>{};
}

// A new array one longer: targ's elements, then item.
template <class T>
std::vector<T> Push(const std::vector<T>& targ, T item) {
    std::vector<T> out;
    out.reserve(targ.size() + 1);
    out.insert(out.end(), targ.begin(), targ.end());
    out.push_back(std::move(item));
    return out;
}

// A new array: targ's elements, then other's.
template <class ListA, class ListB>
std::vector<ElementOf<ListA>> Concat(const ListA& targ, const ListB& other) {
    std::vector<ElementOf<ListA>> out;
    out.reserve(targ.size() + other.size());
    for (std::size_t i = 0; i < targ.size(); ++i) out.push_back(targ[i]);
    for (std::size_t i = 0; i < other.size(); ++i) out.push_back(other[i]);
    return out;
}

// A new array: targ's elements, then others (compare Extensions::Add, which appends in place).
template <class List, class Array>
std::vector<ElementOf<List>> Add(const List& targ, const Array& others) {
    return Concat(targ, others);
}

template <class List>
int IndexOf(const List& targ, const ElementOf<List>& item) {
    for (std::size_t i = 0; i < targ.size(); ++i)
        if (targ[i] == item) return static_cast<int>(i);
    return -1;
}

template <class List>
bool Contains(const List& targ, const ElementOf<List>& item) {
    return IndexOf(targ, item) != -1;
}

// Removes the first occurrence of each of items, in items order.
template <class List, class Items>
void Remove(List& targ, const Items& items) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int i = IndexOf(targ, items[k]);
        if (i >= 0) targ.erase(targ.begin() + i);
    }
}

// Makes toList equal thisList element by element, reusing toList's slots.
template <class FromList, class ToList>
void CloneTo(const FromList& thisList, ToList* toList) {
    if (!toList) return;
    const std::size_t n = std::min(thisList.size(), toList->size());
    for (std::size_t i = 0; i < n; ++i) (*toList)[i] = thisList[i];
    for (std::size_t i = n; i < thisList.size(); ++i) toList->push_back(thisList[i]);
    while (toList->size() > thisList.size()) toList->pop_back();
}

// The action receives a copy of each element, so it may change the list safely.
template <class List>
void ForEach(List& thisList, const std::function<void(const ElementOf<List>&)>& elementAction) {
    if (!elementAction) return;
    for (std::size_t i = 0; i < thisList.size(); ++i) {
        const ElementOf<List> element = thisList[i];
        elementAction(element);
    }
}

// A new list of the elements the predicate holds for; every element without one.
template <class List>
std::vector<ElementOf<List>> FindAll(const List& thisList,
                                     const std::function<bool(const ElementOf<List>&)>& elementMatch) {
    std::vector<ElementOf<List>> out;
    for (std::size_t i = 0; i < thisList.size(); ++i)
        if (!elementMatch || elementMatch(thisList[i])) out.push_back(thisList[i]);
    return out;
}

template <class List>
void SafeClear(List* list) {
    if (list && !list->empty()) list->clear();
}

template <class List>
ElementOf<List> GetRandom(const List& list) {
    if (list.size() == 0) return ElementOf<List>{};
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(list.size())))];
}

// As GetRandom(list); with doRemove the picked element leaves the list.
template <class List, class Bool>
    requires std::same_as<Bool, bool>
ElementOf<List> GetRandom(List& list, Bool doRemove) {
    if (list.size() == 0) return ElementOf<List>{};
    const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(list.size())));
    ElementOf<List> picked = list[i];
    if (doRemove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return picked;
}

// A random element among those the predicate holds for; default when none.
template <class List>
ElementOf<List> GetRandom(const List& targ, const std::function<bool(const ElementOf<List>&)>& predicate) {
    return GetRandom(FindAll(targ, predicate));
}

// A random element at another position than the first occurrence of excluding.
// Later occurrences of excluding can still be returned.
template <class List>
ElementOf<List> GetRandom(const List& list, const ElementOf<List>& excluding) {
    const int i = IndexOf(list, excluding);
    if (i < 0) return GetRandom(list);
    const auto count = static_cast<std::int32_t>(list.size());
    if (count <= 1) return ElementOf<List>{};
    const std::int32_t r = engine::Random::Range(0, count - 1) + 1;
    return list[static_cast<std::size_t>((i + r) % count)];
}

using DIndexAction = std::function<void(int index)>;

// Appends value until the list holds countAtLeast elements. onPreAdd gets the
// index the new element will take, onAdded the index it took.
template <class List>
void SetCountAtLeast(List* list, int countAtLeast, const ElementOf<List>& value = ElementOf<List>{},
                     const DIndexAction& onPreAdd = {}, const DIndexAction& onAdded = {}) {
    if (!list) throw NullReferenceError("list is null");
    while (static_cast<int>(list->size()) < countAtLeast) {
        if (onPreAdd) onPreAdd(static_cast<int>(list->size()));
        list->push_back(value);
        if (onAdded) onAdded(static_cast<int>(list->size()) - 1);
    }
}

// Removes from the end until at most countAtMost elements are left. Both
// callbacks get the index being removed.
template <class List>
void SetCountAtMost(List* list, int countAtMost, const DIndexAction& onPreRemove = {},
                    const DIndexAction& onRemoved = {}) {
    if (!list) throw NullReferenceError("list is null");
    if (countAtMost < 0) throw ArgumentOutOfRangeError("countAtMost", countAtMost, "expected non-negative value");
    while (static_cast<int>(list->size()) > countAtMost) {
        if (onPreRemove) onPreRemove(static_cast<int>(list->size()) - 1);
        list->pop_back();
        if (onRemoved) onRemoved(static_cast<int>(list->size()));
    }
}

template <class List>
void SetCount(List* list, int count, const ElementOf<List>& defaultValue = ElementOf<List>{},
              const DIndexAction& onPreAdd = {}, const DIndexAction& onAdded = {},
              const DIndexAction& onPreRemove = {}, const DIndexAction& onRemoved = {}) {
    if (!list) throw NullReferenceError("list is null");
    if (count < 0) throw ArgumentOutOfRangeError("count", count, "expected non-negative value");
    SetCountAtLeast(list, count, defaultValue, onPreAdd, onAdded);
    SetCountAtMost(list, count, onPreRemove, onRemoved);
}

// Replaces the array by one of length elements keeping the leading ones; new
// slots take value. An array of the right length is left as it is. An absent
// array is made when instantiateIfNull, else an error is logged.
template <class T>
void SetLength(std::optional<std::vector<T>>& array, int length, const T& value = T{},
               bool instantiateIfNull = true) {
    if (length < 0) {
        engine::Log::Error("length is negative");
        return;
    }
    if (!array) {
        if (instantiateIfNull)
            array.emplace(static_cast<std::size_t>(length), value);
        else
            engine::Log::Error("array is null");
        return;
    }
    if (static_cast<int>(array->size()) == length) return;
    array->resize(static_cast<std::size_t>(length), value);
}

}  // namespace CollectionExtensions
}  // namespace TrelkEngine
