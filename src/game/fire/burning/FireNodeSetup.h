#pragma once

#include "engine/base/Geometry.h"
#include "game/fire/burning/FireNode.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

/// Places the fire nodes of a decoration over its shape: the vertices of its view fall into a grid of boxels, the
/// inner boxels are dropped, and each boxel left becomes a node at the mean of its vertices.
class FireNodeSetup {
public:
    /// At most this many boxels along the longest side.
    static constexpr int MAX_BOXELS = 20;

    /// From the renderers under the child "view" of `root`.
    void Init(Transform& root);
    /// For tests and tools: the box and vertices given.
    void Init(Vec3 origin, const Bounds& box, std::vector<Vec3> vertices);
    /// Relative to the object's position.
    std::vector<FireNodeData> Build(float boxelSize) const;

private:
    Vec3 m_origin;
    Bounds m_box;
    std::vector<Vec3> m_vertices;
};

}  // namespace game
