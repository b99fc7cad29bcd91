#pragma once

#include "bake/model/Figure.h"
#include "bake/model/ground/Contour.h"

namespace bake {

/// A piece of ground made from an outline in the plane of play: a slab of layered rock whose lip rounds off towards the
/// camera, with turf wherever it is level enough, and props scattered over it by rule.
class Ground {
public:
    explicit Ground(Recipe& recipe);

    /// In squares, so that what is out of sight is not drawn.
    Figure BuildView();
    Figure BuildCollider() const;

private:
    struct Pond {
        Vec2 x;  // from and to
        float level = 0.f;
    };

    void AddRock(Surface& surface) const;
    void PaintStrata(Surface& surface);
    void AddTurf(Surface& surface);
    void Submerge(Surface& surface);
    Surface Scatter(const Json& rule);
    std::vector<Vec3> PlacesOnTop(const Json& rule, float facing);
    std::vector<Vec3> PlacesOnFace(const Json& rule);
    /// Points about `spacing` apart that lie at least `margin` inside the outline, and can be seen.
    std::vector<Vec2> InnerPoints(float spacing, float margin) const;

    /// The point `inset` below the outline's station, at depth `z`.
    Vec3 SurfaceAt(int station, float inset, float z) const;
    float FaceDepthAt(Vec2 point) const;
    /// 1 where the ground is level, falling to 0 where it is too steep for turf.
    float TurfAt(int station) const;
    bool IsCleared(Vec3 place) const;
    /// Negative within a pond.
    float DistanceToWater(Vec3 point) const;
    float Noise(float x, float y) const;

    Recipe& m_recipe;
    Json m_node;
    float m_grain;  // the size of all detail
    float m_front;  // how far the slab reaches towards the camera
    float m_back;
    float m_rise;   // of level ground behind the plane of play, per unit of depth
    float m_bulge;  // of the face, towards the camera
    float m_lip;
    Contour m_contour;
    std::vector<Pond> m_ponds;
};

}  // namespace bake
