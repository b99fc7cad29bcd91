/*
 * Searches the object tree, names and reparents objects, and measures or clears what lies below
 * them. The name searches share one walk that stops at the first match, and the transform variants
 * convert its result, passing none through. Listing a scene's objects is a separate recursion that
 * fills a vector owned by the caller. The transform helpers at the end map points and rectangles
 * between local spaces by way of world space.
 */
#include "game/core/objects/SceneObjectExt.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace game {
namespace {

SceneObject* FindFirst(AnyObject start, const auto& matches) {
    SceneObject* found = nullptr;
    // Returning true ends the walk. The single = is meant: it records the object, and the address
    // is never null, so a match always stops the search.
    start->Walk(true, [&](SceneObject& object) { return matches(object.name()) && (found = &object); });
    return found;
}

Transform* TransformOf(SceneObject* object) {
    return object ? &object->transform() : nullptr;
}

}  // namespace

namespace SceneObjectExt {

Ptr<SceneObject> FindObjectRecursive(AnyObject start, std::string_view name) {
    return FindFirst(start, [&](const std::string& candidate) { return candidate == name; });
}

Ptr<Transform> FindTransformRecursive(AnyObject start, std::string_view name) {
    return TransformOf(FindObjectRecursive(start, name));
}

// The comparison is case-sensitive, and an empty part matches the start object itself.
Ptr<SceneObject> FindObjectRecursivePartialName(AnyObject start, std::string_view namePart) {
    return FindFirst(start, [&](const std::string& name) { return name.find(namePart) != std::string::npos; });
}

Ptr<Transform> FindTransformRecursivePartialName(AnyObject start, std::string_view namePart) {
    return TransformOf(FindObjectRecursivePartialName(start, namePart));
}

std::vector<SceneObject*> FindAllSceneObjects(bool includeInactive) {
    std::vector<SceneObject*> objects;
    for (const Scene* scene : Scenes::Loaded()) {
        for (SceneObject* root : scene->roots()) FindAllSceneObjectsInParent(root, objects, includeInactive, true);
    }
    return objects;
}

void FindAllSceneObjectsInParent(AnyObject parent, std::vector<SceneObject*>& objects, bool includeInactive,
                                 bool includeParent) {
    // Without includeInactive, an inactive object cuts off its whole subtree, since nothing below
    // it is active in the hierarchy.
    if (!parent || !(includeInactive || parent->activeInHierarchy())) return;
    if (includeParent) objects.push_back(parent.get());
    // includeParent concerns the topmost object alone; below it, each visited object is added
    // before its children.
    for (SceneObject* child : parent->children()) FindAllSceneObjectsInParent(child, objects, includeInactive, true);
}

std::string GetHierarchyPath(AnyObject object) {
    constexpr int MAX_ANCESTORS = 50;
    std::string path = object->name();
    SceneObject* ancestor = object->parent();
    // The limit bounds the climb. A path cut off by it begins at the 50th ancestor, without any
    // mark.
    for (int i = 0; ancestor && i < MAX_ANCESTORS; ++i, ancestor = ancestor->parent())
        path = ancestor->name() + "/" + path;
    return path;
}

// Flips the object's own flag, so under an inactive parent the change does not show until the
// parent is active.
void ToggleActive(AnyObject object) {
    object->SetActive(!object->activeSelf());
}

// Trailing underscores are dropped first, so "Enemy_" and "Enemy" both lead to "Enemy_0". The
// object is one of its parent's children, so its present name counts as taken: an only child
// called "Enemy_0" becomes "Enemy_1". An object without a parent gets 0 with no comparison to
// other roots.
void SetUniqueName(AnyObject object, std::string_view nameBase) {
    while (nameBase.ends_with('_')) nameBase.remove_suffix(1);
    // Holds views and not copies, so no sibling may be renamed while the set is in use; the new
    // name is set after the last lookup.
    std::unordered_set<std::string_view> taken;
    if (const SceneObject* parent = object->parent()) {
        for (const SceneObject* sibling : parent->children()) taken.insert(sibling->name());
    }
    for (int n = 0;; ++n) {
        std::string name = fmt::format("{}_{}", nameBase, n);
        if (!taken.contains(name)) return object->setName(std::move(name));
    }
}

// The parent is set first because the three local values are meant relative to the new one.
void SetParentAndReset(AnyObject object, AnyObject parent, Vec3 localPosition, Quat localRotation, Vec3 localScale) {
    object->SetParent(parent.get(), Keep::Local);
    Transform& transform = object->transform();
    transform.setLocalPosition(localPosition);
    transform.setLocalRotation(localRotation);
    transform.setLocalScale(localScale);
}

// Does nothing if the child is not found.
void ReparentChild(AnyObject start, std::string_view childName, std::string_view newParentName) {
    if (SceneObject* child = FindObjectRecursive(start, childName))
        child->SetParent(FindObjectRecursive(start, newParentName));
}

Bounds ComputeRendererBounds(AnyObject root, bool ignoreParticleSystems) {
    std::optional<Bounds> total;
    for (const Renderer* renderer : root->GetComponentsInChildren<Renderer>()) {
        if (!renderer->enabled() || (ignoreParticleSystems && renderer->GetComponent<ParticleEmitter>())) continue;
        // The box starts from the first renderer found. Starting from an empty one at the origin
        // would draw the origin in: a renderer from 10 to 12 would give 0 to 12.
        if (!total) total = renderer->bounds();
        total->Encapsulate(renderer->bounds());
    }
    return total.value_or(Bounds{});
}

}  // namespace SceneObjectExt

void TransformExt::DestroyAllChildren(AnyObject parent, bool immediate) {
    // Destroying a child can change the parent's list, so the loop runs over a copy. An entry that
    // is none by the time its turn comes is skipped.
    const std::vector<Ref<SceneObject>> lastFirst(parent->children().rbegin(), parent->children().rend());
    for (SceneObject* child : lastFirst) {
        if (child) immediate ? child->DestroyNow() : child->Destroy();
    }
}

Vec3 TransformExt::TransformPoint(const Transform& sourceSpace, Vec3 point, const Transform* targetSpace) {
    const Vec3 world = sourceSpace.TransformPoint(point);
    return targetSpace ? targetSpace->InverseTransformPoint(world) : world;
}

// Maps just the min and max corners and drops z, so it expects two spaces whose axes line up in
// the plane.
Rect TransformExt::TransformRect(const Transform& sourceSpace, const Rect& rect, const Transform* targetSpace) {
    return Rect::FromMinMax(TransformPoint(sourceSpace, Vec3(rect.min()), targetSpace).xy(),
                            TransformPoint(sourceSpace, Vec3(rect.max()), targetSpace).xy());
}

}  // namespace game
