/*
 * Keeps the entries in a vector in insertion order and, once there are more than a dozen, a hash
 * index from key to position beside it. Lookups go through IndexOf(), which scans the vector while
 * the index is empty and gives the size for a missing key, so that it turns into end(), null or an
 * exception. The index must be either empty or hold the position of every entry; try_emplace(),
 * erase() and clear() keep it so.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// A map that iterates in the order of insertion, with the interface of the standard maps. Text keys can be looked up
/// by `std::string_view`.
///
/// The entries lie in one vector: inserting or erasing moves them, erasing takes linear time, and a key must not be
/// changed through an iterator.
template <class Key, class Value>
class OrderedMap {
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // A key given twice keeps its first place and takes its last value: {a, 1}, {b, 2}, {a, 3}
        // iterates as a = 3, b = 2.
        for (const auto& [key, value] : entries) insert_or_assign(key, value);
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    iterator find(const KeyView& key) { return begin() + IndexOf(key); }
    const_iterator find(const KeyView& key) const { return begin() + IndexOf(key); }
    bool contains(const KeyView& key) const { return IndexOf(key) < size(); }
    /// Throws `std::out_of_range` for a missing key.
    Value& at(const KeyView& key) { return m_entries.at(IndexOf(key)).second; }
    const Value& at(const KeyView& key) const { return m_entries.at(IndexOf(key)).second; }
    // A missing key is added at the end with a value-initialised value, so reading through this
    // can grow the map and move its entries.
    Value& operator[](const KeyView& key) { return try_emplace(key).first->second; }

    /// The value, or null.
    Value* Find(const KeyView& key) { return ValueAt(*this, IndexOf(key)); }
    // The pointer goes into the vector, so it holds only until the next insertion or erasure.
    const Value* Find(const KeyView& key) const { return ValueAt(*this, IndexOf(key)); }
    Value Get(const KeyView& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        for (const auto& entry : m_entries) result.push_back(entry.first);
        return result;
    }
    std::vector<Value> values() const {
        std::vector<Value> result;
        for (const auto& entry : m_entries) result.push_back(entry.second);
        return result;
    }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const KeyView& key, Args&&... arguments) {
        // For a key that exists the arguments are left untouched, not moved from.
        if (const iterator found = find(key); found != end()) return {found, false};
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                               std::forward_as_tuple(std::forward<Args>(arguments)...));
        if (size() > SEARCHED_UP_TO) {
            // The thirteenth entry finds the index empty and puts in all thirteen; after that the
            // loop adds just the new one.
            for (size_t i = m_index.size(); i < size(); ++i) m_index.emplace(m_entries[i].first, i);
        }
        return {end() - 1, true};
    }
    std::pair<iterator, bool> emplace(const KeyView& key, Value value) { return try_emplace(key, std::move(value)); }
    /// A key that exists keeps its place.
    void insert_or_assign(const KeyView& key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            try_emplace(key, std::move(value));
        }
    }

    iterator erase(const_iterator position) {
        const size_t erased = position - m_entries.cbegin();
        // Must come before the vector's erase, while `position` still refers to the entry that
        // goes.
        m_index.erase(position->first);
        // Back at the small size the index is emptied, as IndexOf() takes one with anything in it
        // to be complete.
        if (size() - 1 <= SEARCHED_UP_TO) m_index.clear();
        // The entries behind the erased one move up a place: with position 3 erased, 5 becomes 4
        // and 2 stays.
        for (auto& entry : m_index) entry.second -= entry.second > erased;
        return m_entries.erase(position);
    }
    size_t erase(const KeyView& key) {
        const const_iterator found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    /// A map this small is searched from end to end and has no index.
    static constexpr size_t SEARCHED_UP_TO = 12;

    struct Hash {
        using is_transparent = void;
        // Hashes text as a view, for stored and sought keys alike. With `is_transparent` and
        // `std::equal_to<>`, a lookup need not build a string.
        size_t operator()(const KeyView& key) const { return std::hash<KeyView>()(key); }
    };

    /// The size, for a missing key.
    size_t IndexOf(const KeyView& key) const {
        // Also true of a map with no entries, where the scan ends at once with 0, its size.
        if (m_index.empty()) {
            size_t index = 0;
            while (index < size() && !(m_entries[index].first == key)) ++index;
            return index;
        }
        const auto found = m_index.find(key);
        return found == m_index.end() ? size() : found->second;
    }

    // Takes the map as `auto&` so that one body serves both forms of Find(): a const map gives a
    // pointer to a const value.
    static auto* ValueAt(auto& map, size_t index) {
        return index < map.size() ? &map.m_entries[index].second : nullptr;
    }

    std::vector<value_type> m_entries;
    std::unordered_map<Key, size_t, Hash, std::equal_to<>> m_index;
};

}  // namespace engine
