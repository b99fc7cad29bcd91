#pragma once

#include <span>
#include <utility>
#include <vector>

namespace engine::physics {

/// Splits a step's contacts into batches for the solver. A contact is between two bodies, each named by its place
/// among the step's bodies, or -1 for one that the solver does not push (scenery, a kinematic body). Bodies that push
/// each other, directly or through others, form an island, and an island is solved whole, in one batch. Islands fill
/// batches of up to `limit` pushed bodies, in the order of their first contact; a larger island has a batch of its own.
///
/// The solver goes over the contacts it is given until the squares of what its last pass changed add up to next to
/// nothing. Given every contact of a step at once, that sum grows with the number of bodies, and so would its passes:
/// each body's share of the work would grow with the size of the crowd, and the crowd's contacts would no longer fit a
/// cache. In batches of a bounded size, a body costs the same in a crowd of any size.
class Islands {
public:
    void Form(std::span<const std::pair<int, int>> contacts, int bodies, int limit);

    int batches() const { return m_batches; }
    int batchOfContact(size_t contact) const { return m_ofContact[contact]; }
    /// -1 for a body that is not pushed, or is in no contact.
    int batchOfBody(int body) const;

private:
    int Root(int body) const;

    mutable std::vector<int> m_up;  // towards each island's root, which is the least of its bodies
    std::vector<int> m_sizes;       // at each root, its pushed bodies
    std::vector<int> m_ofRoot;
    std::vector<int> m_ofContact;
    int m_batches = 0;
};

}  // namespace engine::physics
