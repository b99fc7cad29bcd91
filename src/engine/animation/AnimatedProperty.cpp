/*
 * Finds the component that a clip's property refers to, and turns a property back into its track
 * name.
 */
#include "engine/animation/AnimatedProperty.h"

#include "engine/scene/Component.h"

namespace engine {
namespace {

SceneObject* FindObject(SceneObject& root, std::string_view path) {
    if (path.empty()) return &root;
    if (SceneObject* direct = root.Find(path)) return direct;
    // For "Arm/Hand", when that path is not found from the root, "Arm" is sought at any depth and
    // "Hand" from there.
    const size_t slash = path.find('/');
    SceneObject* first = root.FindDescendant(path.substr(0, slash));
    return first && slash != path.npos ? first->Find(path.substr(slash + 1)).get() : first;
}

}  // namespace

Component* AnimatedProperty::FindOwner(SceneObject& root) const {
    SceneObject* object = FindObject(root, path);
    if (!object) return nullptr;
    // Position, rotation, scale and active name no component, so the transform stands for them.
    return component ? object->GetComponent(*component).get() : &object->transform();
}

std::string AnimatedProperty::ToString() const {
    const std::string own = component ? fmt::format("{}.{}", component->name(), field) : field;
    return path.empty() ? own : fmt::format("{}/{}", path, own);
}

}  // namespace engine
