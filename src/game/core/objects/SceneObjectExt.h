#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scenes.h"
#include "game/core/objects/ObjectUtil.h"

namespace game {

/// Searches and small changes in the tree of objects. A "Recursive" search goes depth first, starts with the object
/// itself and includes inactive ones.
namespace SceneObjectExt {

Ptr<SceneObject> FindObjectRecursive(AnyObject start, std::string_view name);
Ptr<Transform> FindTransformRecursive(AnyObject start, std::string_view name);
Ptr<SceneObject> FindObjectRecursivePartialName(AnyObject start, std::string_view namePart);
Ptr<Transform> FindTransformRecursivePartialName(AnyObject start, std::string_view namePart);

template <class T>
Ptr<T> FindComponentRecursive(AnyObject start) {
    return start->GetComponentInChildren<T>(true);
}

/// An object of that name without a `T` does not end the search.
template <class T>
Ptr<T> FindComponentRecursive(AnyObject start, std::string_view objectName) {
    T* found = nullptr;
    start->Walk(true,
                [&](SceneObject& object) { return object.name() == objectName && (found = object.GetComponent<T>()); });
    return found;
}

/// The first `T` of each object that has one.
template <class T>
std::vector<T*> FindComponentsRecursive(AnyObject start) {
    std::vector<T*> found;
    start->Walk(true, [&](SceneObject& object) {
        if (T* component = object.GetComponent<T>()) found.push_back(component);
        return false;
    });
    return found;
}

template <class T>
Ptr<T> FindComponentInParents(AnyObject start) {
    return start->GetComponentInParents<T>();
}

/// The one nearest to `start`. Below its direct children, only active objects count.
template <class T>
Ptr<T> GetFirstComponentInChildren(AnyObject start) {
    if (T* own = start->GetComponent<T>()) return own;
    std::deque<SceneObject*> waiting(start->children().begin(), start->children().end());
    for (; !waiting.empty(); waiting.pop_front()) {
        const SceneObject& object = *waiting.front();
        if (T* found = object.GetComponent<T>()) return found;
        for (SceneObject* child : object.children()) {
            if (object.activeSelf() && child->activeSelf()) waiting.push_back(child);
        }
    }
    return nullptr;
}

/// In all scenes; on an object of that name, if one is given.
template <class T>
Ptr<T> FindComponent(bool includeInactive = true, std::string_view name = {}) {
    T* found = nullptr;
    Scenes::Walk(includeInactive, [&](SceneObject& object) {
        return (name.empty() || object.name() == name) && (found = object.GetComponent<T>());
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    return Scenes::FindComponents<T>(includeInactive);
}

/// Of the loaded scenes, without the objects that are kept across them.
std::vector<SceneObject*> FindAllSceneObjects(bool includeInactive);
/// Appends to `objects`. `parent` may be none.
void FindAllSceneObjectsInParent(AnyObject parent, std::vector<SceneObject*>& objects, bool includeInactive,
                                 bool includeParent);

/// "Root/Body/Head", from at most 50 ancestors up.
std::string GetHierarchyPath(AnyObject object);

void ToggleActive(AnyObject object);
/// Names it "<base>_<n>" with the lowest n that none of its parent's children has.
void SetUniqueName(AnyObject object, std::string_view nameBase);
inline void SetLayer(AnyObject object, int layer) {
    object->setLayer(layer);
}
using Util::SetLayerRecursively;

/// `parent` may be none.
void SetParentAndReset(AnyObject object, AnyObject parent, Vec3 localPosition = Vec3::zero,
                       Quat localRotation = Quat::identity, Vec3 localScale = Vec3::one);
/// Both are looked for from `start`. A parent that is not found makes the child a root.
void ReparentChild(AnyObject start, std::string_view childName, std::string_view newParentName);

/// Adds a `T` if the object has none.
template <class T>
Ptr<T> ForceGetComponent(AnyObject object) {
    const Ptr<T> existing = object->GetComponent<T>();
    return existing ? existing : object->AddComponent<T>();
}

template <class T>
void DisableComponent(AnyObject object) {
    if (T* component = object->GetComponent<T>()) component->setEnabled(false);
}

/// In world space, around the enabled renderers of the object and its active descendants. Empty at the origin if none.
Bounds ComputeRendererBounds(AnyObject root, bool ignoreParticleSystems);

}  // namespace SceneObjectExt

namespace TransformExt {

void DestroyAllChildren(AnyObject parent, bool immediate);
/// From one local space to another, or to the world if `targetSpace` is none.
Vec3 TransformPoint(const Transform& sourceSpace, Vec3 point, const Transform* targetSpace);
/// The size is negative along an axis that the mapping mirrors.
Rect TransformRect(const Transform& sourceSpace, const Rect& rect, const Transform* targetSpace);

}  // namespace TransformExt

}  // namespace game
