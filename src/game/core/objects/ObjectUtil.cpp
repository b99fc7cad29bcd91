/*
 * Changes placement and layers of scene objects, collects their model renderers, and runs routines
 * that have no component of their own. Arguments arrive as AnyObject, so the same call works for
 * an object, a transform or another component. The axis setters share two helpers that read the
 * whole position, change one entry and write it back, one in world and one in local space.
 */
#include "game/core/objects/ObjectUtil.h"

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Layers.h"

namespace game::Util {
namespace {

class HelperComponent : public Component {};

// Routine and host are taken by value because a coroutine keeps its parameters in its frame, where
// they outlast the wait. The object is destroyed after the wait, since the inner routine runs on
// that same host.
Routine HelperRoutine(Routine routine, Ref<Component> host) {
    co_await host->StartRoutine(std::move(routine));
    host->object().Destroy();
}

float SetAxis(Transform& transform, int axis, float value) {
    Vec3 position = transform.position();
    position[axis] = value;
    transform.setPosition(position);
    return value;
}

float SetLocalAxis(Transform& transform, int axis, float value) {
    Vec3 position = transform.localPosition();
    position[axis] = value;
    transform.setLocalPosition(position);
    return value;
}

}  // namespace

float SetPosX(AnyObject object, float x) {
    return SetAxis(object->transform(), 0, x);
}

float SetPosY(AnyObject object, float y) {
    return SetAxis(object->transform(), 1, y);
}

float SetPosZ(AnyObject object, float z) {
    return SetAxis(object->transform(), 2, z);
}

float SetLocalPosX(AnyObject object, float x) {
    return SetLocalAxis(object->transform(), 0, x);
}

float SetLocalPosY(AnyObject object, float y) {
    return SetLocalAxis(object->transform(), 1, y);
}

float SetLocalPosZ(AnyObject object, float z) {
    return SetLocalAxis(object->transform(), 2, z);
}

float SetLocalScale(AnyObject object, float scale) {
    object->transform().setLocalScale(Vec3::one * scale);
    return scale;
}

// Recurses up to the missing parent of the root, which counts as 1: a scale of 2 under a parent of
// 0.5 gives 1. It ignores y and z, so it suits uniformly scaled objects.
float GetGlobalScaleQuick(AnyObject object) {
    return object ? object->transform().localScale().x * GetGlobalScaleQuick(object->parent()) : 1;
}

// As the scale is copied in local terms, the two objects can still differ in world size under
// differently scaled parents.
void CopyFrom(AnyObject object, AnyObject from, bool includeScale) {
    const Transform& source = from->transform();
    object->transform().SetPositionAndRotation(source.position(), source.rotation());
    if (includeScale) object->transform().setLocalScale(source.localScale());
}

void SetLayerRecursively(AnyObject object, int layer) {
    if (!object) return;
    object->setLayer(layer);
    for (SceneObject* child : object->children()) SetLayerRecursively(child, layer);
}

// Looks the name up once, then hands the number to the overload that walks the tree.
void SetLayerRecursively(AnyObject object, std::string_view layerName) {
    SetLayerRecursively(object, Layers::Find(layerName));
}

std::vector<Renderer*> GetModelRenderers(AnyObject object) {
    std::vector<Renderer*> renderers;
    std::ranges::copy(object->GetComponentsInChildren<MeshRenderer>(), std::back_inserter(renderers));
    std::ranges::copy(object->GetComponentsInChildren<SkinnedMeshRenderer>(), std::back_inserter(renderers));
    return renderers;
}

// A routine needs a component to run on, so a bare one is added to the new object. The returned
// handle belongs to the wrapping routine, which includes the clean-up, and not to the routine
// passed in.
RoutineHandle StartRoutineWithoutComponent(std::string name, Routine routine) {
    const Ptr<HelperComponent> host = SceneObject::Create(std::move(name))->AddComponent<HelperComponent>();
    return host->StartRoutine(HelperRoutine(std::move(routine), host));
}

}  // namespace game::Util
