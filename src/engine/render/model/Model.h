#pragma once

#include "engine/base/Quat.h"
#include "engine/render/Mesh.h"
#include "engine/render/model/ModelAnimation.h"

namespace engine {

struct ModelNode {
    std::string name;
    int parent = -1;  // an earlier node, or -1 for a root
    Vec3 position;
    Quat rotation;
    Vec3 scale{1.f, 1.f, 1.f};
    std::string tag;                     // from the node's `extras`
    std::shared_ptr<Mesh> mesh;          // may be none
    std::vector<std::string> materials;  // a resource path for each submesh
    std::vector<int> bones;              // the nodes that a skinned mesh follows
};

/// The contents of a glTF file. `ModelInstance` makes objects of it.
class Model : public Asset {
    CLASS(Model, Asset)

public:
    Model() = default;
    Model(std::vector<ModelNode> nodes, std::vector<std::shared_ptr<Mesh>> meshes,
          std::vector<ModelAnimation> animations);

    /// Reads a .glb file's bytes. Bad bytes give none, and an error that has `name` in it.
    static std::shared_ptr<Model> Decode(std::string_view file, std::string_view name);

    const std::vector<ModelNode>& nodes() const { return m_nodes; }
    const std::vector<std::shared_ptr<Mesh>>& meshes() const { return m_meshes; }
    const std::vector<ModelAnimation>& animations() const { return m_animations; }
    /// None if there is no such animation.
    const ModelAnimation* FindAnimation(std::string_view name) const;
    /// By its own name or its node's, or else none. An empty name gives the first mesh.
    std::shared_ptr<Mesh> FindMesh(std::string_view name = {}) const;

    size_t byteSize() const override;

private:
    std::vector<ModelNode> m_nodes;
    std::vector<std::shared_ptr<Mesh>> m_meshes;
    std::vector<ModelAnimation> m_animations;
};

}  // namespace engine
