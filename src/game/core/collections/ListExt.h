#pragma once

#include "engine/base/Random.h"

/// For any list or array that can be indexed. Where there is no element to give, they give the type's default.
namespace game::ListExt {

inline constexpr int NO_SEED = std::numeric_limits<int>::min();

template <class List>
using Element = std::ranges::range_value_t<List>;

template <class List>
Element<List> First(const List& list) {
    return std::empty(list) ? Element<List>{} : list[0];
}

template <class List>
Element<List> Last(const List& list) {
    return std::empty(list) ? Element<List>{} : list[std::size(list) - 1];
}

/// An empty list draws nothing from the generator.
template <class List>
Element<List> GetRandomValue(const List& list) {
    return std::empty(list) ? Element<List>{} : list[Random::Range(0, static_cast<int>(std::size(list)))];
}

/// A seed is given to the shared generator before every draw.
template <class List>
void Shuffle(List& list, int seed = NO_SEED) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) {
        if (seed != NO_SEED) Random::Seed(seed);
        std::ranges::swap(list[i], list[Random::Range(0, i + 1)]);
    }
}

/// -1 when it is not there.
template <class List, class T>
int IndexOf(const List& list, const T& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
    return IndexOf(list, value) >= 0;
}

/// Appends the value unless it is there, and says whether it did.
template <class List, class T>
bool AddUnique(List& list, T&& value) {
    if (Contains(list, value)) return false;
    list.push_back(std::forward<T>(value));
    return true;
}

/// Removes the first equal element, and says whether there was one.
template <class List, class T>
bool Remove(List& list, const T& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

template <class List>
void Resize(List& list, int length, const Element<List>& fillValue = {}) {
    list.resize(std::max(length, 0), fillValue);
}

/// "item2" before "item10".
void SortAlphanumeric(std::span<std::string> texts);

/// "[1, 2, 3]", or one element to a line.
template <class List>
std::string ToStringValues(const List& list, bool singleLine = true) {
    const std::string_view separator = singleLine ? ", " : "\n";
    std::string text;
    for (const auto& element : list) text += fmt::format("{}{}", separator, element);
    text.erase(0, separator.size());
    return singleLine ? fmt::format("[{}]", text) : text;
}

}  // namespace game::ListExt
