#include "engine/render/model/Model.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::shared_ptr<Model> LoadModel(const ResourceFile& file) {
    return Model::Decode(file.bytes, file.path);
}

/// "path" is a model's first mesh, "path#name" any other.
std::shared_ptr<Mesh> LoadMesh(const ResourceFile& file) {
    const std::shared_ptr<Model> model = Resources::Load<Model>(file.path);
    const std::shared_ptr<Mesh> mesh = model ? model->FindMesh(file.part) : nullptr;
    // A copy, since loading renames it.
    return mesh ? std::make_shared<Mesh>(*mesh) : nullptr;
}

}  // namespace

DESCRIBE(Model)
RESOURCE_LOADER(".glb", Model, LoadModel)
RESOURCE_LOADER(".glb", Mesh, LoadMesh)

Model::Model(std::vector<ModelNode> nodes, std::vector<std::shared_ptr<Mesh>> meshes,
             std::vector<ModelAnimation> animations)
    : m_nodes(std::move(nodes)), m_meshes(std::move(meshes)), m_animations(std::move(animations)) {}

const ModelAnimation* Model::FindAnimation(std::string_view name) const {
    const auto found = std::ranges::find(m_animations, name, &ModelAnimation::name);
    return found == m_animations.end() ? nullptr : &*found;
}

std::shared_ptr<Mesh> Model::FindMesh(std::string_view name) const {
    for (const std::shared_ptr<Mesh>& mesh : m_meshes) {
        if (name.empty() || mesh->name() == name) return mesh;
    }
    const auto node = std::ranges::find(m_nodes, name, &ModelNode::name);
    return node == m_nodes.end() ? nullptr : node->mesh;
}

size_t Model::byteSize() const {
    size_t size = 0;
    for (const std::shared_ptr<Mesh>& mesh : m_meshes) size += mesh->byteSize();
    return size;
}

}  // namespace engine
