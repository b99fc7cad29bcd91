#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

namespace game {

/// Makes a slice of pie: a sector of radius 0.5 in the xy plane, from z = -0.5 to 0.5.
class ProceduralMeshGenerator : public Component {
    CLASS(ProceduralMeshGenerator, Component)

public:
    /// Gives a new mesh to the object's renderer, and to its mesh collider if it has one. It has at least one side.
    /// `angle` is in degrees; its sign and whole turns beyond the first are dropped.
    std::shared_ptr<Mesh> GenerateMesh(int sides, float angle);

    /// Of the last mesh.
    int sides() const { return m_sides; }
    float angle() const { return m_angle; }
    bool showDebugDrawing() const { return m_showDebugDrawing; }
    void setShowDebugDrawing(bool show) { m_showDebugDrawing = show; }

private:
    bool m_showDebugDrawing = false;
    int m_sides = 5;
    float m_angle = 360.f;
};

}  // namespace game
