/*
 * Merges pieces given in drawing order into batches without changing which lies on top. Add drops
 * or trims a piece by its clip, BatchFor picks or inserts a batch for it, and the vertices are
 * stored there in canvas space. Each batch also notes the bounds of its pieces, which decide what
 * may pass what. Join then sweeps once over the finished batches, and Clear starts over with the
 * same memory.
 */
#include "engine/ui/drawing/Batcher.h"

namespace engine {
namespace {

constexpr size_t PIECES_IN_A_RUN = 16;

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Vec3::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vec2::Lerp(a.uv, b.uv, t),
            Vec3::Lerp(a.normal, b.normal, t), Vec4::Lerp(a.uv2, b.uv2, t)};
}

/// A triangle, as the four sides of a rectangle cut it down.
struct Polygon {
    // Three corners and at most one more for each of four cuts make seven, so eight leave one
    // spare.
    std::array<Vertex, 8> corners;
    size_t count = 0;

    /// Keeps the part whose coordinate on `axis` lies on the `side` (1 or -1) of `edge`.
    void Cut(int axis, float edge, float side) {
        const Polygon whole = *this;
        count = 0;
        for (size_t i = 0; i < whole.count && count + 1 < corners.size(); ++i) {
            const Vertex& from = whole.corners[i];
            const Vertex& to = whole.corners[(i + 1) % whole.count];
            const float fromDepth = (from.position[axis] - edge) * side;
            const float toDepth = (to.position[axis] - edge) * side;
            if (fromDepth >= 0.f) corners[count++] = from;
            // Depths 3 and -1 give t = 3 / 4. A corner exactly on the edge has depth 0, so it is
            // kept above and adds no second point here.
            if (fromDepth * toDepth < 0.f) corners[count++] = Between(from, to, fromDepth / (fromDepth - toDepth));
        }
    }
};

void AddClipped(Batcher::Batch& batch, std::array<uint32_t, 3> triangle, const Rect& clip) {
    Polygon polygon;
    for (uint32_t index : triangle) polygon.corners[polygon.count++] = batch.vertices[index];
    const auto inside = [&](const Vertex& corner) { return clip.Contains(corner.position.xy()); };
    // A triangle wholly inside keeps its own vertices. Otherwise new ones are appended and the old
    // ones stay, since neighbouring triangles may use them.
    if (std::all_of(polygon.corners.begin(), polygon.corners.begin() + 3, inside)) {
        batch.indices.insert(batch.indices.end(), triangle.begin(), triangle.end());
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        polygon.Cut(axis, clip.min()[axis], 1.f);
        polygon.Cut(axis, clip.max()[axis], -1.f);
    }
    const auto first = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), polygon.corners.begin(), polygon.corners.begin() + polygon.count);
    // A fan around the first corner: five corners give three triangles, and fewer than three give
    // none.
    for (uint32_t last = first + 2; last < batch.vertices.size(); ++last) {
        batch.indices.insert(batch.indices.end(), {first, last - 1, last});
    }
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

}  // namespace

bool Batcher::Batch::Overlaps(const Rect& rect) const {
    for (size_t run = m_runs.size(); run-- > 0;) {
        if (!m_runs[run].Overlaps(rect)) continue;
        const size_t end = std::min(m_pieces.size(), (run + 1) * PIECES_IN_A_RUN);
        for (size_t i = run * PIECES_IN_A_RUN; i < end; ++i) {
            if (m_pieces[i].Overlaps(rect)) return true;
        }
    }
    return false;
}

bool Batcher::Batch::Overlaps(const Batch& other) const {
    for (size_t run = 0; run < other.m_runs.size(); ++run) {
        if (!Overlaps(other.m_runs[run])) continue;
        const size_t end = std::min(other.m_pieces.size(), (run + 1) * PIECES_IN_A_RUN);
        for (size_t i = run * PIECES_IN_A_RUN; i < end; ++i) {
            if (Overlaps(other.m_pieces[i])) return true;
        }
    }
    return false;
}

void Batcher::Batch::Note(const Rect& bounds) {
    // Opens a run at piece 0, 16, 32 and so on, so the size must be read before the piece is
    // added.
    if (m_pieces.size() % PIECES_IN_A_RUN == 0) m_runs.push_back(bounds);
    m_runs.back() = Rect::Union(m_runs.back(), bounds);
    m_pieces.push_back(bounds);
}

void Batcher::Batch::Append(const Batch& other) {
    const auto shift = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t index : other.indices) indices.push_back(index + shift);
    // Noted one by one, because the other's runs need not start where a run starts here.
    for (const Rect& bounds : other.m_pieces) Note(bounds);
}

void Batcher::Join() {
    // Whether the batch can move past those between the two places.
    const auto between = [&](size_t from, size_t to, const Batch& moving) {
        for (size_t k = from + 1; k < to; ++k) {
            if (m_batches[k].Overlaps(moving)) return false;
        }
        return true;
    };
    // Out of use, its memory kept.
    const auto drop = [&](size_t index) {
        Batch& dropped = m_batches[index];
        dropped.vertices.clear();
        dropped.indices.clear();
        dropped.m_pieces.clear();
        dropped.m_runs.clear();
        const auto at = m_batches.begin() + static_cast<ptrdiff_t>(index);
        // With five in use and index 2 dropped, 3 and 4 move down, the dropped one goes to place 4
        // and m_used becomes 4.
        std::rotate(at, at + 1, m_batches.begin() + static_cast<ptrdiff_t>(m_used--));
    };
    for (size_t later = 1; later < m_used;) {
        bool joined = false;
        for (size_t earlier = 0; earlier < later && !joined; ++earlier) {
            Batch& first = m_batches[earlier];
            Batch& second = m_batches[later];
            if (!(first.kind == second.kind)) continue;
            if (between(earlier, later, second)) {
                first.Append(second);
                drop(later);
                joined = true;
            } else if (between(earlier, later, first)) {
                // The first batch moves up to the later place, yet its triangles must still be
                // drawn first, so both are put together anew in that order.
                Batch both;
                both.kind = first.kind;
                both.Append(first);
                both.Append(second);
                std::swap(second, both);
                drop(earlier);
                joined = true;
            }
        }
        // After a join the next batch has moved into this place, so the index stays.
        if (!joined) ++later;
    }
}

void Batcher::Clear() {
    // Includes batches past m_used, since one that Join dropped still holds its material and
    // texture.
    for (Batch& batch : m_batches) {
        batch.kind = {};
        batch.vertices.clear();
        batch.indices.clear();
        batch.m_pieces.clear();
        batch.m_runs.clear();
    }
    m_used = 0;
}

Batcher::Batch& Batcher::BatchFor(const Kind& kind, const Rect& bounds) {
    // The earliest batch that will do leaves the most room for what is drawn over this piece. Nothing after the last
    // batch that it overlaps lies under it or over it, so a new batch goes in there rather than at the end: what is
    // drawn over it later may then join a batch that comes after it.
    Batch* found = nullptr;
    size_t after = 0;  // just after the last batch that the piece overlaps
    for (size_t i = m_used; i-- > 0;) {
        // Tested before the overlap, because a piece may join the very batch it overlaps: it is
        // drawn after what is in there.
        if (m_batches[i].kind == kind) found = &m_batches[i];
        if (m_batches[i].Overlaps(bounds)) {
            after = i + 1;
            break;
        }
    }
    if (!found) {
        if (m_used == m_batches.size()) m_batches.emplace_back();
        const auto used = m_batches.begin() + static_cast<ptrdiff_t>(m_used++);
        std::rotate(m_batches.begin() + static_cast<ptrdiff_t>(after), used, used + 1);
        found = &m_batches[after];
        found->kind = kind;
    }
    found->Note(bounds);
    return *found;
}

void Batcher::Add(const Kind& kind, const Piece& piece) {
    if (piece.clip && !piece.clip->Overlaps(piece.bounds)) return;
    const bool cut = piece.clip && !Encloses(*piece.clip, piece.bounds);
    // Only the visible part is noted, so what the clip hides blocks no other piece.
    Batch& batch = BatchFor(kind, cut ? Rect::Intersection(piece.bounds, *piece.clip) : piece.bounds);
    // A placeholder only takes its place in the order. Leaving here also keeps minmax from an
    // empty range, which it does not allow.
    if (piece.indices.empty()) return;

    const auto [lowest, highest] = std::ranges::minmax(piece.indices);
    // May wrap below zero and still come out right: with 4 vertices stored and lowest 10, index 12
    // becomes 6.
    const uint32_t shift = static_cast<uint32_t>(batch.vertices.size()) - lowest;
    const bool tinted = piece.tint != Color::white;
    for (Vertex vertex : piece.vertices.subspan(lowest, highest - lowest + 1)) {
        vertex.position = piece.toCanvas.TransformPoint(vertex.position);
        if (tinted) vertex.color = piece.tint * Color(vertex.color);
        batch.vertices.push_back(vertex);
    }
    if (!cut) {
        for (uint32_t index : piece.indices) batch.indices.push_back(index + shift);
        return;
    }
    for (size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
        AddClipped(batch, {piece.indices[i] + shift, piece.indices[i + 1] + shift, piece.indices[i + 2] + shift},
                   *piece.clip);
    }
}

}  // namespace engine
