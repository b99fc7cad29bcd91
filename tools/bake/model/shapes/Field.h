#pragma once

#include "bake/model/Surface.h"
#include "engine/base/Geometry.h"

namespace bake {

/// A point of a tube or an outline, and the bone that carries it.
struct Knot {
    Vec3 position;
    int bone = 0;
    float radius = 0.f;
};

/// A rounded shape that is known by the distance to it.
struct Solid {
    enum class Kind { Ball, Box, Tube };

    Kind kind = Kind::Ball;
    Vec3 extents;             ///< Of a ball or a box.
    float rounding = 0.f;     ///< Of a box's edges.
    std::vector<Knot> knots;  ///< Of a tube.
    int bone = 0;
    Paint paint;
    float smooth = 0.f;  ///< The width of the fillet with the solids before it.
    bool cuts = false;   ///< Whether it takes away instead of adding.

    void Place(const Mat4& frame);
    Bounds bounds() const;
    /// Negative inside.
    float DistanceTo(Vec3 point) const;
    /// A tube has a piece from each knot to the next; the others are one piece.
    size_t pieceCount() const { return kind == Kind::Tube ? knots.size() - 1 : 1; }
    float DistanceToPiece(Vec3 point, size_t piece) const;

private:
    float LocalDistance(Vec3 point, size_t piece) const;

    Mat4 m_frame;
    Mat4 m_toLocal;
    float m_scale = 1.f;
};

/// Solids that melt into one skin.
struct Field {
    std::vector<Solid> solids;

    float DistanceTo(Vec3 point) const;
    Vec3 NormalAt(Vec3 point, float spread) const;
    /// The place on the skin nearest to `point`.
    Vec3 Project(Vec3 point) const;
    /// The nearer a solid, the more say its bone and its paint have.
    Corner CornerAt(Vec3 point) const;
    /// The skin in about so many triangles.
    Surface Mesh(int triangles) const;
};

}  // namespace bake
