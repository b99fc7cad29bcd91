#include "game/fire/breath/ConeGeometry.h"

namespace game {

namespace {

/// Below this the corners lie on one line.
constexpr float DEGENERATE = 1e-6f;

}  // namespace

ConeGeometry ConeGeometry::Make(Vec2 tip, Vec2 direction, float length, float width) {
    ConeGeometry cone;
    const Vec2 side(direction.y, -direction.x);
    cone.p0 = tip;
    cone.p1 = tip + direction * length - side * (width / 2);
    cone.p2 = tip + direction * length + side * (width / 2);
    const Vec2 a = cone.p0, b = cone.p1, c = cone.p2;
    cone.area = (b.x * c.y + a.y * (c.x - b.x) - c.x * b.y + a.x * (b.y - c.y)) / 2;

    // The circumcentre from the corners themselves: a form by slopes has no answer when an edge stands upright, as the
    // far edge of a level breath does.
    const float d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::abs(d) <= DEGENERATE) {
        // A cone with no width: the circle around its longest side.
        const float ab = (b - a).lengthSquared(), ac = (c - a).lengthSquared(), bc = (c - b).lengthSquared();
        const auto [from, to] = ab >= ac && ab >= bc ? std::pair(a, b) : ac >= bc ? std::pair(a, c) : std::pair(b, c);
        cone.centre = (from + to) * 0.5f;
        cone.radius = (to - from).length() / 2;
        return cone;
    }
    const float a2 = a.lengthSquared(), b2 = b.lengthSquared(), c2 = c.lengthSquared();
    cone.centre = Vec2((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
    cone.radius = (cone.p1 - cone.centre).length();
    return cone;
}

bool ConeGeometry::IsInside(Vec2 p) const {
    const float s = area < 0.f ? -1.f : 1.f;
    const float u = s * (p0.y * p2.x - p0.x * p2.y + (p2.y - p0.y) * p.x + (p0.x - p2.x) * p.y);
    const float v = s * (p0.x * p1.y - p0.y * p1.x + (p0.y - p1.y) * p.x + (p1.x - p0.x) * p.y);
    return u > 0.f && v > 0.f && u + v < 2 * area * s;
}

}  // namespace game
