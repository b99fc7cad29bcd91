/*
 * Turns the recipe's `bones` into a flat list in which parents precede children and the two sides
 * of a pair are neighbours. Add first brings in what a bone hangs on, then the bone itself, and
 * returns early for bones that an earlier child already brought in.
 */
#include "bake/model/Skeleton.h"

namespace bake {

Skeleton::Skeleton(Recipe& recipe) {
    for (const auto& [name, bone] : recipe["bones"].members()) Add(recipe, name, 0);
}

int Skeleton::Find(const std::string& name) const {
    return IndexOf(IsPair(name) ? name + "_R" : name);
}

Vec3 Skeleton::OffsetOf(int index) const {
    const Bone& bone = m_bones[index];
    return bone.parent < 0 ? bone.position : bone.position - m_bones[bone.parent].position;
}

int Skeleton::IndexOf(const std::string& name) const {
    const auto found = std::ranges::find(m_bones, name, &Bone::name);
    return found == m_bones.end() ? -1 : static_cast<int>(found - m_bones.begin());
}

void Skeleton::Add(Recipe& recipe, const std::string& name, size_t depth) {
    if (Find(name) >= 0) return;
    const Json all = recipe["bones"];
    const Json node = all[name];
    recipe.job().AllowKeys(node, {"on", "at", "mirror"});
    // A chain of different bones cannot be deeper than their number, so going beyond it means a
    // loop.
    if (depth > all.size()) recipe.job().Fail(node, "the bone \"{}\" hangs on itself", name);

    const std::string on = node["on"].AsString();
    if (all.Has(on)) Add(recipe, on, depth + 1);
    // One side of a pair has no entry of its own; it exists once the pair's entry is added.
    if (on.ends_with("_R") || on.ends_with("_L")) {
        if (const std::string pair = on.substr(0, on.size() - 2); all.Has(pair)) Add(recipe, pair, depth + 1);
    }
    const int parent = Find(on);
    if (node.Has("on") && parent < 0) recipe.job().Fail(node["on"], "there is no bone \"{}\"", on);

    const Vec3 position = recipe.Vector(node["at"]) + (parent < 0 ? Vec3::zero : m_bones[parent].position);
    const int index = static_cast<int>(m_bones.size());
    if (!node["mirror"].AsBool() && !IsPair(on)) {
        m_bones.push_back({name, parent, position, index});
        return;
    }
    m_bones.push_back({name + "_R", parent, position, index + 1});
    // A middle parent is its own twin, so both sides hang on it; otherwise left hangs on left. A
    // right bone at x = 0.2 puts the left one at -0.2.
    m_bones.push_back({name + "_L", parent < 0 ? -1 : m_bones[parent].twin, position * Vec3(-1, 1, 1), index});
}

}  // namespace bake
