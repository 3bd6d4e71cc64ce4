#pragma once
// ForEach and FindAll over read-only lists (anything with size() and
// operator[]); they behave as the CollectionExtensions members of those names.

#include "core/collections/CollectionExtensions.h"

namespace TrelkEngine::ReadOnlyListExtensions {

template <class List>
void ForEach(const List& thisList, const std::function<void(const ElementOf<List>&)>& elementAction) {
    CollectionExtensions::ForEach(thisList, elementAction);
}

template <class List>
std::vector<ElementOf<List>> FindAll(const List& thisList,
                                     const std::function<bool(const ElementOf<List>&)>& elementMatch) {
    return CollectionExtensions::FindAll(thisList, elementMatch);
}

}  // namespace TrelkEngine::ReadOnlyListExtensions
