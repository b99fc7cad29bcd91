#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace game {

/// Whoever implements this is also a `Trackable`.
class IQuadTreeItem {
public:
    virtual ~IQuadTreeItem() = default;
    virtual Rect boundingRect() const = 0;
};

/// The part of `QuadTree` that does not depend on the type of its items.
class QuadTreeBase {
public:
    static constexpr size_t MAX_ELEMENTS = 4;
    static constexpr int MAX_DEPTH = 6;

    explicit QuadTreeBase(const Rect& bounds) : m_nodes{{bounds}} {}
    QuadTreeBase(float x, float y, float width, float height) : QuadTreeBase(Rect(x, y, width, height)) {}

    bool HasItemsInRange(const Rect& range) const;
    bool HasItemsAt(Vec2 point) const { return HasItemsInRange(Around(point)); }

protected:
    /// Returns true to end the walk.
    using Visitor = std::function<bool(IQuadTreeItem&)>;

    static Rect Around(Vec2 point) { return {point, {0.1f, 0.1f}}; }
    void InsertItem(IQuadTreeItem& item);
    void RemoveItem(IQuadTreeItem& item);
    /// Visits each live item that overlaps `range`, once. The visitor must not use this tree.
    bool Walk(const Rect& range, const Visitor& visitor) const;

private:
    struct Entry {
        Ref<IQuadTreeItem> item;
        Rect rect;
        mutable uint64_t lastWalk = 0;
    };

    struct Node {
        Rect bounds;
        int depth = 0;
        size_t firstChild = 0;        // 0 in a leaf; else the first of four neighbours in `m_nodes`
        std::vector<size_t> entries;  // only in a leaf
    };

    void InsertAt(size_t node, size_t entry);
    void Divide(size_t node);
    void RemoveAt(size_t node, size_t entry);
    bool WalkFrom(size_t node, const Rect& range, const Visitor& visitor) const;

    std::vector<Node> m_nodes;
    std::vector<Entry> m_entries;
    std::unordered_map<Ref<IQuadTreeItem>, size_t> m_indexTable;
    mutable uint64_t m_walks = 0;
};

/// Finds the things of a level that overlap a rectangle; touching is not overlapping. Items do not move: one whose
/// rectangle changes must be inserted again. What lies outside the tree's bounds, and what has been destroyed, is never
/// found. The same insertions give results in the same order.
template <class T>
class QuadTree : public QuadTreeBase {
public:
    using QuadTreeBase::QuadTreeBase;

    void Insert(T* item) { InsertItem(*item); }
    void Remove(T* item) { RemoveItem(*item); }

    std::vector<T*> GetItemsInRange(const Rect& range) const {
        std::vector<T*> items;
        ForEachInRange(range, [&](T* item) { items.push_back(item); });
        return items;
    }

    /// Those that overlap the square of side 0.1 whose lower left corner is the point.
    std::vector<T*> GetItemsAt(Vec2 point) const { return GetItemsInRange(Around(point)); }

    /// Adds those that `set` lacks. It is a list, since an order that followed addresses would differ from run to run.
    void GetHashSetInRange(const Rect& range, std::vector<T*>& set) const {
        const auto known = std::ssize(set);
        ForEachInRange(range, [&](T* item) {
            if (std::find(set.begin(), set.begin() + known, item) == set.begin() + known) set.push_back(item);
        });
    }

private:
    template <class F>
    void ForEachInRange(const Rect& range, F take) const {
        Walk(range, [&take](IQuadTreeItem& item) {
            take(static_cast<T*>(&item));
            return false;
        });
    }
};

}  // namespace game
