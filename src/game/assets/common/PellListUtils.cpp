/*
 * Merges, splits and compares lists of ids, and converts them to text and to and from JSON, with
 * no state between calls.
 */
#include "game/assets/common/PellListUtils.h"

#include "engine/base/Strings.h"
#include "game/core/collections/ListExt.h"

namespace game::PellListUtils {

// The check sees what this call has already added, so a repeat within `more` is dropped too: [a]
// with [b, b] becomes [a, b].
void AddRange(IdList& list, const IdList& more, bool avoidDuplicates) {
    for (const std::string& id : more) {
        if (!avoidDuplicates || !ListExt::Contains(list, id)) list.push_back(id);
    }
}

Split SplitIntersectionAndDisjoint(const IdList& list, const IdList& other) {
    Split split;
    for (const std::string& id : list)
        ListExt::AddUnique(ListExt::Contains(other, id) ? split.intersection : split.disjoint, id);
    return split;
}

// Repeats count: [a, a, b] and [a, b, b] differ.
bool Compare(const IdList& a, const IdList& b) {
    return std::ranges::is_permutation(a, b);
}

std::string GetListAsString(const IdList& list, std::string_view separator) {
    return Strings::Join(list, separator);
}

IdList JSONArrayToList(const Json& array, bool avoidDuplicates) {
    IdList list;
    for (const Json& item : array.items()) {
        if (const std::string id = Strings::Trim(item.AsString()); !id.empty()) AddRange(list, {id}, avoidDuplicates);
    }
    return list;
}

Json ListToJSONArray(const IdList& list) {
    Json array = Json::Array();
    for (const std::string& id : list) {
        if (!id.empty()) array.Add(id);
    }
    return array;
}

}  // namespace game::PellListUtils
