#pragma once

#include "engine/base/OrderedMap.h"
#include "game/core/pools/Pool.h"

namespace game {

/// Pools by template name, each with the one handle that all its users share.
class PoolSet {
public:
    struct Entry {
        std::shared_ptr<Pool> pool;  ///< None until built.
        Shared<PoolHandler> handler = std::make_shared<PoolHandler>();
        int size = 0;  ///< The largest size asked for while there was no pool.
    };

    /// Made if there is none. Good until the next entry is made, which the instances of a new pool may do.
    Entry& operator[](std::string_view name) { return m_entries[name]; }
    const OrderedMap<std::string, Entry>& entries() const { return m_entries; }
    /// None for a name without an entry.
    Shared<PoolHandler> GetHandler(std::string_view name) const;
    void Assign(std::string_view name, std::shared_ptr<Pool> pool);

    void Update();
    /// Has the pools make the instances that they owe, in their order, while real time is before `until`. Whether
    /// some are still owed.
    bool Fill(double until);
    /// Clears and drops every entry, or only those whose pool is temporary. Their handles stay invalid for good.
    void Clear(bool all);

private:
    OrderedMap<std::string, Entry> m_entries;
};

}  // namespace game
