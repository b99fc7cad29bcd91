#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace game {

namespace BSpline {
class BezierSpline;
}

/// The rails that wagons run on, by the names of their objects.
class RailManager {
public:
    /// The first rail of a name wins. Both ignore none.
    static void RegisterRail(BSpline::BezierSpline* spline);
    static void UnRegisterRail(BSpline::BezierSpline* spline);
    /// May be none.
    static Ptr<BSpline::BezierSpline> GetRailByName(std::string_view name);

private:
    static inline std::map<std::string, Ref<BSpline::BezierSpline>, std::less<>> m_rails;
};

/// Registers its spline as a rail, and lays a track along it in pieces, each a child named "Rail".
class RailMeshBuilder : public Component {
    CLASS(RailMeshBuilder, Component)

public:
    /// Replaces the track, after the spline or a setting has changed.
    void Rebuild();
    Ptr<BSpline::BezierSpline> spline() const { return m_spline; }

private:
    void OnCreate() override;
    void OnDisable() override { RailManager::UnRegisterRail(m_spline); }
    void BuildRail(float fromDist, float toDist, float subdivisions);

    Ref<BSpline::BezierSpline> m_spline;
    float m_subdivisions = 10.f;           // the most spans in a piece
    float m_distancePerSceneObject = 6.f;  // the length of a piece
    int m_tieCountPerSceneObject = 2;
    float m_meshScale = 2.25f;
    float m_uvScale = 1.f;
    std::shared_ptr<Material> m_material;
    std::vector<int> m_destroyedParts;  // pieces to leave out
};

}  // namespace game
