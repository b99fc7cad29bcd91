/*
 * Turns shader property names into small numbers and keeps the values set for them in flat lists.
 * Making an id looks its name up in one table for the whole program and adds it if new, so equal
 * names give equal ids. A block then compares just the numbers, in a linear search.
 */
#include "engine/render/PropertyBlock.h"

namespace engine {
namespace {

struct PropertyNames {
    // A deque does not move its elements when it grows at the end, so the views used as keys in
    // `indices` stay valid.
    std::deque<std::string> names;
    std::unordered_map<std::string_view, uint32_t> indices;
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

template <class Entries>
auto* Find(Entries& entries, PropertyId id) {
    const auto found = std::ranges::find(entries, id, [](const auto& entry) { return entry.first; });
    return found == entries.end() ? nullptr : &found->second;
}

template <class T>
void Set(std::vector<std::pair<PropertyId, T>>& entries, PropertyId id, T value) {
    if (T* found = Find(entries, id)) {
        *found = std::move(value);
    } else {
        entries.emplace_back(id, std::move(value));
    }
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& [names, indices] = Names();
    auto found = indices.find(name);
    // The size is read before the insertion, so it is the new name's position in `names`: the
    // third name gets 2.
    if (found == indices.end()) found = indices.emplace(names.emplace_back(name), indices.size()).first;
    m_index = found->second;
}

const std::string& PropertyId::name() const {
    return Names().names[m_index];
}

void PropertyBlock::SetVector(PropertyId id, Vec4 value) {
    Set(m_vectors, id, value);
}

void PropertyBlock::SetTexture(PropertyId id, std::shared_ptr<Texture> texture) {
    Set(m_textures, id, std::move(texture));
}

const Vec4* PropertyBlock::FindVector(PropertyId id) const {
    return Find(m_vectors, id);
}

const std::shared_ptr<Texture>* PropertyBlock::FindTexture(PropertyId id) const {
    return Find(m_textures, id);
}

void PropertyBlock::Clear() {
    m_vectors.clear();
    m_textures.clear();
}

}  // namespace engine
