/*
 * Loads `.glb` files as a `Model` or as one `Mesh` of it, and looks meshes and animations up by
 * name. A mesh is found through the model resource of the same path. If the file can be read
 * again, all the meshes of a model share one `MeshSource` through their refill callbacks.
 * Whichever mesh calls back first, a single decode then restores every mesh that has let go of its
 * data.
 */
#include "engine/render/model/Model.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

/// Where the meshes of a model file can find their vertices and indices again, once they have let go of them.
struct MeshSource {
    std::function<std::optional<std::string>()> reread;
    std::string path;
    // Weak, because the callback given to each mesh holds this source, and owning pointers would
    // close a cycle that keeps the meshes alive. The order is that of the model, which `Refill`
    // relies on.
    std::vector<std::weak_ptr<Mesh>> meshes;

    /// Reads the file once for all the meshes that have let go.
    void Refill() const {
        const std::optional<std::string> bytes = reread();
        const std::shared_ptr<Model> fresh = bytes ? Model::Decode(*bytes, path) : nullptr;
        // Meshes are paired by position alone, so if the file no longer decodes, or now has
        // another number of meshes, nothing is restored.
        if (!fresh || fresh->meshes().size() != meshes.size()) return;
        for (size_t i = 0; i < meshes.size(); ++i) {
            const std::shared_ptr<Mesh> mesh = meshes[i].lock();
            // Meshes that are gone or still have their data are passed over. The fresh model is
            // thrown away afterwards, so its vectors can be moved out.
            if (!mesh || !mesh->released()) continue;
            Mesh& again = *fresh->meshes()[i];
            mesh->Restore(std::move(again.EditVertices()), std::move(again.EditIndices()));
        }
    }
};

std::shared_ptr<Model> LoadModel(const ResourceFile& file) {
    std::shared_ptr<Model> model = Model::Decode(file.bytes, file.path);
    if (!model || !file.reread) return model;
    auto source = std::make_shared<MeshSource>(file.reread, file.path);
    for (const std::shared_ptr<Mesh>& mesh : model->meshes()) source->meshes.push_back(mesh);
    for (const std::shared_ptr<Mesh>& mesh : model->meshes()) mesh->SetRefill([source] { source->Refill(); });
    return model;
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
    // The pointer goes into `m_animations`, so it is good for as long as the model lives.
    return found == m_animations.end() ? nullptr : &*found;
}

std::shared_ptr<Mesh> Model::FindMesh(std::string_view name) const {
    for (const std::shared_ptr<Mesh>& mesh : m_meshes) {
        if (name.empty() || mesh->name() == name) return mesh;
    }
    // Nodes come second, so a mesh's own name wins over a node of the same name. A node without a
    // mesh that matches also gives none.
    const auto node = std::ranges::find(m_nodes, name, &ModelNode::name);
    return node == m_nodes.end() ? nullptr : node->mesh;
}

size_t Model::byteSize() const {
    size_t size = 0;
    for (const std::shared_ptr<Mesh>& mesh : m_meshes) size += mesh->byteSize();
    return size;
}

}  // namespace engine
