/*
 * Groups bodies in a union-find forest and packs the groups into batches. Form joins the bodies of
 * each contact, counts those under each root and then numbers batches in contact order. The forest
 * stays until the next Form, and batchOfBody reads it.
 */
#include "engine/physics/world/Islands.h"

#include <numeric>

namespace engine::physics {

// Shortens the path as it climbs, so it writes to m_up despite being const: in 3-2-1-0, asking for
// 3 links it to 1.
int Islands::Root(int body) const {
    while (m_up[static_cast<size_t>(body)] != body) {
        int& up = m_up[static_cast<size_t>(body)];
        up = m_up[static_cast<size_t>(up)];
        body = up;
    }
    return body;
}

void Islands::Form(std::span<const std::pair<int, int>> contacts, int bodies, int limit) {
    const auto count = static_cast<size_t>(bodies);
    m_up.resize(count);
    std::iota(m_up.begin(), m_up.end(), 0);
    m_sizes.assign(count, 0);
    m_ofRoot.assign(count, -1);
    for (const auto [a, b] : contacts) {
        // Scenery joins nothing, so two crates on one floor remain separate islands.
        if (a < 0 || b < 0) continue;
        const int from = Root(a);
        const int to = Root(b);
        if (from != to) m_up[static_cast<size_t>(std::max(from, to))] = std::min(from, to);
    }
    // A body is counted once, by its first contact.
    std::vector<int>& counted = m_ofRoot;  // -1 until it is
    for (const auto [a, b] : contacts) {
        for (const int body : {a, b}) {
            if (body < 0 || counted[static_cast<size_t>(body)] == 0) continue;
            counted[static_cast<size_t>(body)] = 0;
            ++m_sizes[static_cast<size_t>(Root(body))];
        }
    }
    m_ofRoot.assign(count, -1);
    m_ofContact.resize(contacts.size());
    m_batches = 0;
    // Starting full makes the first island open a batch.
    int filled = limit;
    for (size_t i = 0; i < contacts.size(); ++i) {
        const auto [a, b] = contacts[i];
        const int pushed = a >= 0 ? a : b;
        if (pushed < 0) {
            // Between two bodies that nothing pushes: whichever batch is open takes it.
            m_ofContact[i] = std::max(m_batches - 1, 0);
            m_batches = std::max(m_batches, 1);
            continue;
        }
        const auto root = static_cast<size_t>(Root(pushed));
        if (m_ofRoot[root] < 0) {
            // With a limit of 32, islands of 20, 10 and 5 bodies go to batches 0, 0 and 1, as 35
            // would be too many.
            if (filled + m_sizes[root] > limit && filled > 0) {
                ++m_batches;
                filled = 0;
            }
            m_ofRoot[root] = m_batches - 1;
            filled += m_sizes[root];
        }
        m_ofContact[i] = m_ofRoot[root];
    }
}

int Islands::batchOfBody(int body) const {
    if (body < 0 || static_cast<size_t>(body) >= m_up.size()) return -1;
    return m_ofRoot[static_cast<size_t>(Root(body))];
}

}  // namespace engine::physics
