/*
 * Keeps named entries whose handle users can hold before there is a pool behind it. Entries may be
 * added while pools run, so the loops go by position or over a map already taken out.
 */
#include "game/core/pools/PoolSet.h"

#include "engine/base/FrameStep.h"

namespace game {

Shared<PoolHandler> PoolSet::GetHandler(std::string_view name) const {
    const Entry* entry = m_entries.Find(name);
    return entry ? entry->handler : nullptr;
}

void PoolSet::Assign(std::string_view name, std::shared_ptr<Pool> pool) {
    Entry& entry = m_entries[name];
    // Must come before the move, which leaves the argument empty.
    entry.handler->AssignPool(pool.get());
    entry.pool = std::move(pool);
}

void PoolSet::Update() {
    if (!Pool::AnyReturned()) return;
    // By position: a hook of a re-attached instance may ask for a pool.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (Pool* pool = m_entries.begin()[i].second.pool.get()) pool->Update();
    }
}

bool PoolSet::Fill(double until) {
    // By position: a new instance may ask for a pool.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Pool* pool = m_entries.begin()[i].second.pool.get();
        // A pool that still owes has run out of time, so the later ones are not asked.
        if (pool && pool->Fill(until)) return true;
    }
    return false;
}

void PoolSet::Clear(bool all) {
    for (auto& [name, entry] : std::exchange(m_entries, {})) {
        // A partial clear keeps entries that have no pool yet, along with their requested size.
        if (!all && !(entry.pool && entry.pool->isTemporary())) {
            m_entries.emplace(name, std::move(entry));
        } else if (entry.pool) {
            entry.pool->Clear();
            entry.handler->Invalidate();
            ReleaseAtEndOfFrame(std::move(entry.pool));
        }
    }
}

}  // namespace game
