/*
 * Moves, grows and cuts an upright rectangle held as two corners, working on each axis by itself.
 * Nothing here sorts the corners, so callers must give the lower one first for the clamps and
 * tests to work.
 */
#include "game/world/spatial/FastBounds2D.h"

namespace game {
namespace {

/// Slides the span `low`..`high` until it holds `from`..`to`.
void SlideOver(float& low, float& high, float from, float to) {
    // Taken first, since a move changes both ends: to hold 5..12, the span 0..10 must become
    // 2..12.
    const float length = high - low;
    if (from < low) std::tie(low, high) = std::pair(from, from + length);
    if (to > high) std::tie(low, high) = std::pair(to - length, to);
}

}  // namespace

void FastBounds2D::Set(float centreX, float centreY, float sizeX, float sizeY) {
    x0 = centreX - sizeX / 2;
    y0 = centreY - sizeY / 2;
    x1 = x0 + sizeX;
    y1 = y0 + sizeY;
}

void FastBounds2D::SetMinMax(float minX, float minY, float maxX, float maxY) {
    x0 = minX;
    y0 = minY;
    x1 = maxX;
    y1 = maxY;
}

float FastBounds2D::GetSqDistanceToPoint(float x, float y) const {
    return Vec2(x - Math::Clamp(x, x0, x1), y - Math::Clamp(y, y0, y1)).lengthSquared();
}

void FastBounds2D::Encapsulate(float x, float y) {
    SetMinMax(std::min(x0, x), std::min(y0, y), std::max(x1, x), std::max(y1, y));
}

void FastBounds2D::Encapsulate(const FastBounds2D& other) {
    Encapsulate(other.x0, other.y0);
    Encapsulate(other.x1, other.y1);
}

void FastBounds2D::EncapsulateFixedSize(const FastBounds2D& other) {
    SlideOver(x0, x1, other.x0, other.x1);
    SlideOver(y0, y1, other.y0, other.y1);
}

void FastBounds2D::ClipTo(const FastBounds2D& limits) {
    // A box wholly outside collapses onto the nearest limit: 0..5 clipped to 8..10 becomes 8..8.
    SetMinMax(Math::Clamp(x0, limits.x0, limits.x1), Math::Clamp(y0, limits.y0, limits.y1),
              Math::Clamp(x1, limits.x0, limits.x1), Math::Clamp(y1, limits.y0, limits.y1));
}

// `outer` must hold `inner`, or the clamp ranges turn over. With 40..60 in 0..100, 50..120 becomes
// 40..100.
void FastBounds2D::ClampTo(const FastBounds2D& inner, const FastBounds2D& outer) {
    SetMinMax(Math::Clamp(x0, outer.x0, inner.x0), Math::Clamp(y0, outer.y0, inner.y0),
              Math::Clamp(x1, inner.x1, outer.x1), Math::Clamp(y1, inner.y1, outer.y1));
}

void FastBounds2D::ExpandBy(float dx, float dy) {
    (dx < 0.f ? x0 : x1) += dx;
    (dy < 0.f ? y0 : y1) += dy;
}

}  // namespace game
