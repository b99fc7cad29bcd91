#pragma once

#include "engine/base/Json.h"

namespace game {

/// Ids of assets, bundles or groups.
using IdList = std::vector<std::string>;

namespace PellListUtils {

struct Split {
    IdList intersection;
    IdList disjoint;
};

void AddRange(IdList& list, const IdList& more, bool avoidDuplicates = true);
/// The items of `list` that `other` holds, and those that it lacks: in order, and each once.
Split SplitIntersectionAndDisjoint(const IdList& list, const IdList& other);
/// Whether both have the same items, in whatever order.
bool Compare(const IdList& a, const IdList& b);
std::string GetListAsString(const IdList& list, std::string_view separator = ", ");
/// Trims each text, and leaves out the empty ones.
IdList JSONArrayToList(const Json& array, bool avoidDuplicates = true);
Json ListToJSONArray(const IdList& list);

}  // namespace PellListUtils

}  // namespace game
