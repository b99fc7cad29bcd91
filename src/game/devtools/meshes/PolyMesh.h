#pragma once

#include "engine/scene/Component.h"

namespace engine {
class MeshCollider;
}

namespace game {

/// Turns a closed outline in its object's xy plane into a flat mesh, and into walls for the object's mesh collider.
/// It builds only when asked. Its geometry is in `Outline`, `Bezier` and `Triangulate`.
class PolyMesh : public Component {
    CLASS(PolyMesh, Component)

public:
    /// The one set, or else the object's own. May be none.
    Ptr<MeshCollider> meshCollider();
    void setMeshCollider(MeshCollider* collider);

    /// The outline, with its curves sampled.
    std::vector<Vec3> GetEdgePoints() const;
    /// Refills the meshes that the renderer and the collider have, or gives them new ones.
    void BuildMesh();
    /// The same, always with new meshes.
    void RebuildMesh();
    void UpdateCollider(std::span<const Vec3> points, std::span<const uint32_t> triangles);

    /// Makes the outline run the other way round.
    void InvertPoints();
    /// Moves the object to the mean of the key points, and them the other way.
    void ReCenterObject();
    /// Works the object's rotation and scale into the points, and re-centres it.
    void NormalizeMesh();
    /// Replaces the key points from `mergeStartPoint` to `mergeEndPoint` with the stretch of `mergeObject`'s outline
    /// between the points nearest to those two.
    void MergeMeshes();
    /// Draws the outline as debug shapes, for this frame.
    void DrawDebug() const;

    // Three lists of one length. The last two describe the stretch from each key point to the next.
    std::vector<Vec3> keyPoints;
    std::vector<Vec3> curvePoints;
    std::vector<bool> isCurve;
    float curveDetail = 0.1f;  // the share of a curve between two samples
    float colliderDepth = 10.f;
    bool buildColliderEdges = true;
    bool buildColliderFront = false;
    Vec2 uvPosition;
    float uvScale = 1.f;
    float uvRotation = 0.f;  // degrees
    bool showNormals = false;
    bool showOutline = true;
    float pinkMeshOffset = 0.f;  // of the drawn mesh, in z
    Ref<SceneObject> mergeObject;
    int mergeStartPoint = 0;
    int mergeEndPoint = 0;

private:
    void OnAfterLoad() override;
    void MovePoints(const Mat4& matrix);

    Ref<MeshCollider> m_meshCollider;
};

}  // namespace game
