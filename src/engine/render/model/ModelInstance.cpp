/*
 * Builds scene objects from a model's nodes, either from code or through the "model" key of a
 * loaded object. `Build` first creates an object for each node, then gives renderers to those with
 * a mesh, and last marks the parent with a `ModelInstance`. Node indices double as indices into
 * the list of created objects, which is how parents and bones are resolved.
 */
#include "engine/render/model/ModelInstance.h"

#include "engine/reflect/Describe.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectLoader.h"

namespace engine {
namespace {

constexpr std::string_view PLAIN_MATERIAL = "Lit";

// The view may point into `name`, so it must not outlive that string.
std::string_view MaterialPath(const std::string& name) {
    return name.empty() ? PLAIN_MATERIAL : name;
}

void AddRenderer(const ModelNode& node, SceneObject& object, std::span<SceneObject* const> objects) {
    Ptr<MeshRenderer> renderer;
    if (node.bones.empty()) {
        renderer = object.AddComponent<MeshRenderer>();
    } else {
        std::vector<Ref<Transform>> bones;
        for (const int bone : node.bones) bones.emplace_back(&objects[bone]->transform());
        const Ptr<SkinnedMeshRenderer> skinned = object.AddComponent<SkinnedMeshRenderer>();
        skinned->setBones(std::move(bones));
        renderer = skinned;
    }
    // Both kinds of renderer go through the same steps from here, with the skinned one held as its
    // base class.
    renderer->setMesh(node.mesh);

    Renderer::Materials materials;
    for (const std::string& name : node.materials) materials.push_back(Resources::Load<Material>(MaterialPath(name)));
    renderer->setSharedMaterials(materials);
}

void BuildModelNode(SceneObject& object, const Json& path, LoadContext& context) {
    std::shared_ptr<Model> model;
    LoadValue(model, path, context);
    if (!model) return;
    for (const ModelNode& node : model->nodes()) {
        for (const std::string& name : node.materials) {
            // A missing material is reported with the path that it was looked for under, but the
            // model is still built.
            if (Resources::Exists(MaterialPath(name), Material::StaticClass())) continue;
            context.Error(path, fmt::format("the model needs a material '{}', and there is none", MaterialPath(name)));
        }
    }
    ModelInstance::Build(std::move(model), object);
}

}  // namespace

DESCRIBE(ModelInstance, m_model)
NODE_KEY(.name = "model", .build = BuildModelNode)

void ModelInstance::Build(std::shared_ptr<Model> model, SceneObject& parent) {
    // A reference into the model, which is why `model` is moved from only at the very end.
    const std::vector<ModelNode>& nodes = model->nodes();
    std::vector<SceneObject*> objects;
    for (const ModelNode& node : nodes) {
        // The parent's object must exist already, so a node has to come after its parent in the
        // list.
        SceneObject& object = *SceneObject::Create(node.name, node.parent < 0 ? &parent : objects[node.parent]);
        object.transform().SetLocal(node.position, node.rotation.normalized(), node.scale);
        object.setLayer(parent.layer());
        if (!node.tag.empty()) object.setTag(node.tag);
        objects.push_back(&object);
    }
    // A second pass, since a bone may be a node later in the list than the mesh that follows it.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].mesh) AddRenderer(nodes[i], *objects[i], objects);
    }
    parent.AddComponent<ModelInstance>()->m_model = std::move(model);
}

}  // namespace engine
