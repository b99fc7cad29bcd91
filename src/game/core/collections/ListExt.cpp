/*
 * Sorts strings in place by alphanumeric order; equal ones keep their relative order.
 */
#include "game/core/collections/ListExt.h"

#include "game/core/text/AlphanumComparatorFast.h"

namespace game {

void ListExt::SortAlphanumeric(std::span<std::string> texts) {
    std::ranges::stable_sort(texts, AlphanumComparatorFast());
}

}  // namespace game
