/*
 * Sorts rectangles into the leaves of a plane that is cut into quarters where it gets crowded. An
 * item is listed in each leaf that its rectangle overlaps, so a walk marks the entries it has met
 * in order to report them once. Nodes refer to entries by index, so a removed entry keeps its slot
 * and the other indices stay valid.
 */
#include "game/world/spatial/QuadTree.h"

namespace game {
namespace {

constexpr size_t ROOT = 0;
constexpr size_t QUARTERS = 4;

}  // namespace

void QuadTreeBase::InsertItem(IQuadTreeItem& item) {
    RemoveItem(item);
    m_indexTable[&item] = m_entries.size();
    m_entries.push_back({&item, item.boundingRect()});
    InsertAt(ROOT, m_entries.size() - 1);
}

void QuadTreeBase::InsertAt(size_t node, size_t entry) {
    if (!m_entries[entry].rect.Overlaps(m_nodes[node].bounds)) return;
    if (Node& leaf = m_nodes[node]; leaf.firstChild == 0) {
        if (leaf.entries.size() < MAX_ELEMENTS || leaf.depth >= MAX_DEPTH) return leaf.entries.push_back(entry);
        Divide(node);
    }
    // `leaf` may dangle after `Divide`, and each insertion can add nodes too, so the node is
    // looked up afresh every time.
    for (size_t i = 0; i < QUARTERS; ++i) InsertAt(m_nodes[node].firstChild + i, entry);
}

void QuadTreeBase::Divide(size_t node) {
    const Rect bounds = m_nodes[node].bounds;
    const Vec2 half = bounds.size() / 2.f;
    const int depth = m_nodes[node].depth + 1;
    // Set before the entries are put back, or `InsertAt` would take this node for a leaf again.
    m_nodes[node].firstChild = m_nodes.size();
    for (const Vec2 corner : {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)}) {
        m_nodes.push_back({Rect(bounds.min() + corner * half, half), depth});
    }
    for (const size_t entry : std::exchange(m_nodes[node].entries, {})) InsertAt(node, entry);
}

void QuadTreeBase::RemoveItem(IQuadTreeItem& item) {
    if (const auto known = m_indexTable.extract(&item)) RemoveAt(ROOT, known.mapped());
}

void QuadTreeBase::RemoveAt(size_t node, size_t entry) {
    Node& at = m_nodes[node];
    // The stored rectangle leads to the same leaves as at insertion, even if the item's own has
    // changed since.
    if (!m_entries[entry].rect.Overlaps(at.bounds)) return;
    std::erase(at.entries, entry);
    for (size_t i = 0; at.firstChild != 0 && i < QUARTERS; ++i) RemoveAt(at.firstChild + i, entry);
}

bool QuadTreeBase::HasItemsInRange(const Rect& range) const {
    return Walk(range, [](IQuadTreeItem&) { return true; });
}

bool QuadTreeBase::Walk(const Rect& range, const Visitor& visitor) const {
    // Counting up first makes the number differ from every older mark, including the initial 0.
    ++m_walks;
    return WalkFrom(ROOT, range, visitor);
}

bool QuadTreeBase::WalkFrom(size_t node, const Rect& range, const Visitor& visitor) const {
    const Node& at = m_nodes[node];
    for (const size_t index : at.entries) {
        const Entry& entry = m_entries[index];
        if (!entry.rect.Overlaps(range) || std::exchange(entry.lastWalk, m_walks) == m_walks) continue;
        if (entry.item && visitor(*entry.item)) return true;
    }
    for (size_t i = 0; at.firstChild != 0 && i < QUARTERS; ++i) {
        const size_t child = at.firstChild + i;
        if (m_nodes[child].bounds.Overlaps(range) && WalkFrom(child, range, visitor)) return true;
    }
    return false;
}

}  // namespace game
