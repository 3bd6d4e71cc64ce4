#pragma once
// Collection family of Extensions: random picks without repeats, a random
// enumeration value, appending, sorted insertion, dictionary walks, shuffling.
// Other families of Extensions live in their own headers of this folder.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/CollectionExtensions.h"
#include "engine/text/EnumNames.h"
#include "engine/math/Random.h"

namespace TrelkEngine::Extensions {

// The number of values of an enumeration numbered 0 to n - 1, for enumerations
// without a name table (KELVO_ENUM_NAMES gives the count by itself):
//   template <> struct EnumValueCount<EColour> : std::integral_constant<int, 3> {};
template <class EnumT>
struct EnumValueCount;

// count random elements of targ as a new array; no element repeats until all
// have been used, so every run of targ.size() slots from slot 0 holds each
// element once. An empty targ gives default values.
template <class List>
std::vector<ElementOf<List>> GetRandom(const List& targ, int count) {
    using T = ElementOf<List>;
    std::vector<T> result(count > 0 ? static_cast<std::size_t>(count) : 0);
    std::vector<T> working;
    for (std::size_t slot = 0; slot < result.size(); ++slot) {
        if (working.empty()) {
            working.clear();
            for (std::size_t i = 0; i < targ.size(); ++i) working.push_back(targ[i]);
        }
        result[slot] = CollectionExtensions::GetRandom(working, true);
    }
    return result;
}

// A random value of the enumeration, its number drawn from 0 to count - 1.
template <class EnumT>
    requires std::is_enum_v<EnumT>
EnumT GetRandom() {
    int count = 0;
    if constexpr (engine::NamedEnum<EnumT>)
        count = static_cast<int>(engine::EnumNames<EnumT>().Entries().size());
    else
        count = EnumValueCount<EnumT>::value;
    if (count <= 0) return EnumT{};
    return static_cast<EnumT>(engine::Random::Range(0, count));
}

// Appends all elements in order (compare CollectionExtensions::Add, which makes a new array).
template <class List, class Array>
void Add(List& list, const Array& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) list.push_back(elements[i]);
}

// Inserts item before the first element it compares less than; equal elements
// keep their order, the new one after the old ones.
template <class List>
void AddSorted(List& targ, const ElementOf<List>& item) {
    for (std::size_t i = 0; i < targ.size(); ++i) {
        if (item < targ[i]) {
            targ.insert(targ.begin() + static_cast<std::ptrdiff_t>(i), item);
            return;
        }
    }
    targ.push_back(item);
}

// Calls action with each key and value in the dictionary's own order.
template <class Dict, class Action>
void EnumerateDictionary(const Dict& dict, Action&& action) {
    for (const auto& [key, value] : dict) action(key, value);
}

// Shuffles in place so that every element leaves its place (a single cycle
// through all positions): j is drawn from [0, i), never i itself.
template <class List>
void Shuffle(List& list) {
    using std::swap;
    for (std::size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(i)));
        swap(list[j], list[i]);
    }
}

}  // namespace TrelkEngine::Extensions
