#pragma once

#include "engine/base/Geometry.h"

namespace game {

/// An upright rectangle of the level plane, by its corners. Its edges belong to it. Every z is ignored.
struct FastBounds2D {
    FastBounds2D() = default;
    explicit FastBounds2D(const Bounds& box) { Set(box); }
    FastBounds2D(Vec3 centre, Vec3 size) { Set(centre, size); }
    FastBounds2D(float centreX, float centreY, float sizeX, float sizeY) { Set(centreX, centreY, sizeX, sizeY); }

    void Set(const FastBounds2D& other) { *this = other; }
    void Set(const Bounds& box) { SetMinMax(box.min(), box.max()); }
    void Set(Vec3 centre, Vec3 size) { Set(centre.x, centre.y, size.x, size.y); }
    void Set(float centreX, float centreY, float sizeX, float sizeY);
    void SetMinMax(Vec3 min, Vec3 max) { SetMinMax(min.x, min.y, max.x, max.y); }
    void SetMinMax(float minX, float minY, float maxX, float maxY);

    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    Vec3 GetCentre() const { return {(x0 + x1) / 2, (y0 + y1) / 2, 0.f}; }
    Vec3 GetSize() const { return {w(), h(), 0.f}; }
    /// One unit deep, at z = 0.
    Bounds ToBounds() const { return Bounds::FromSize(GetCentre(), {w(), h(), 1.f}); }
    Rect ToRect() const { return {x0, y0, w(), h()}; }

    void UpdateCentre(Vec3 centre) { Set(centre, GetSize()); }
    void UpdateSize(Vec3 size) { Set(GetCentre(), size); }
    void ApplyScale(float scale) { UpdateSize(GetSize() * scale); }

    bool Contains(float x, float y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
    bool Contains(Vec3 point) const { return Contains(point.x, point.y); }
    bool Contains(const FastBounds2D& other) const {
        return Contains(other.x0, other.y0) && Contains(other.x1, other.y1);
    }
    bool Intersects(const FastBounds2D& other) const {
        return !(x1 < other.x0 || y1 < other.y0 || x0 > other.x1 || y0 > other.y1);
    }
    bool Intersects(const Bounds& box) const { return Intersects(FastBounds2D(box)); }
    bool Intersects(const Rect& rect) const {
        return !(x1 < rect.xMin() || y1 < rect.yMin() || x0 > rect.xMax() || y0 > rect.yMax());
    }
    /// 0 inside.
    float GetSqDistanceToPoint(float x, float y) const;

    void Encapsulate(float x, float y);
    void Encapsulate(Vec3 point) { Encapsulate(point.x, point.y); }
    void Encapsulate(const FastBounds2D& other);
    /// Moves to hold `other`, keeping its size. If that is too wide or tall, its upper edge wins.
    void EncapsulateFixedSize(const FastBounds2D& other);
    void ClipTo(const FastBounds2D& limits);
    /// Puts each edge between the matching edges of the two.
    void ClampTo(const FastBounds2D& inner, const FastBounds2D& outer);
    /// Grows only on the sides that the delta points to.
    void ExpandBy(float dx, float dy);
    void ExpandBy(Vec3 delta) { ExpandBy(delta.x, delta.y); }

    bool operator==(const FastBounds2D&) const = default;

    float x0 = 0.f;
    float y0 = 0.f;
    float x1 = 0.f;
    float y1 = 0.f;
};

}  // namespace game
