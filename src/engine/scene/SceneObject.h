// Include "engine/scene/Component.h" to search for components or to use the transform.
#pragma once

#include <cstdint>

#include "engine/reflect/Class.h"

namespace engine {

class Component;
enum class PlaceKind : uint8_t;
class Scene;
class Transform;
struct Quat;
struct Vec3;

/// What stays the same when an object gets a new parent.
enum class Keep { World, Local };

/// A named node of a scene or of a template: a transform, components and children.
class SceneObject final : public Object {
    CLASS(SceneObject, Object)

public:
    /// A new, active object: at the origin of `parent`, or a root of the active scene. `transformClass` may name a
    /// class derived from `Transform`.
    static Ptr<SceneObject> Create(std::string name, SceneObject* parent = nullptr,
                                   const Class* transformClass = nullptr);
    /// The root of a template: in no scene and never active, so no hook runs in it. It lives until `DestroyNow`.
    static Ptr<SceneObject> CreateDormant(std::string name, const Class* transformClass = nullptr);

    /// Copies this template or live subtree with its present field values and local placement, under `parent` or as a
    /// root of the active scene. References within it are remapped. The copy's name ends in "(Clone)".
    Ptr<SceneObject> Instantiate(SceneObject* parent = nullptr, Keep keep = Keep::Local) const;
    Ptr<SceneObject> Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr) const;
    /// The same, calling `prepare` on the copy before any of its hooks runs.
    Ptr<SceneObject> Instantiate(SceneObject* parent, const std::function<void(SceneObject&)>& prepare) const;

    /// At the end of the frame, before drawing, or so many seconds of game time later. Twice is harmless.
    void Destroy(float delay = 0.f);
    /// Runs the hooks and detaches it now. Its memory lasts until the frame ends.
    void DestroyNow();

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    int layer() const { return m_layer; }
    /// A layer outside 0..31 is an error.
    void setLayer(int layer);
    /// Rises whenever an object's layer changes, so that what keeps layers aside knows when to look again.
    static uint32_t layerChanges() { return s_layerChanges; }
    /// "root/child/this".
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

    /// Its own flag.
    bool activeSelf() const { return m_activeSelf; }
    /// Its own flag and those of all above it.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *m_transform; }
    Ptr<SceneObject> parent() const { return m_parent; }
    SceneObject& root();
    /// Copy it before a loop that moves or adds children.
    const std::vector<SceneObject*>& children() const { return m_children; }
    /// Makes it the last child of `parent`, or a root. Refused, with an error, below itself or across the border of a
    /// template.
    void SetParent(SceneObject* parent, Keep keep = Keep::World);
    /// True of itself too.
    bool IsBelow(const SceneObject* ancestor) const;
    int siblingIndex() const;
    /// Clamped, so any large number means last.
    void setSiblingIndex(int index);
    /// Differs after any object on or below this one has come, gone or moved in the order, and after any component
    /// there was enabled or disabled: for caches of a branch.
    uint32_t branchVersion() const { return m_branchVersion; }
    void MarkBranchChanged() const;

    /// None in a template and for a kept object.
    Scene* scene() const;
    bool dormant() const { return m_scene == nullptr; }
    /// Takes its root out of its scene, so that no load or unload destroys it.
    void KeepAcrossScenes();
    /// Makes it a root of `scene`.
    void MoveToScene(Scene& scene);

    /// A child by name or path ("a/b", with "." and ".."), active or not.
    Ptr<SceneObject> Find(std::string_view path) const;
    /// The first object of that name below this one, depth first, active or not.
    Ptr<SceneObject> FindDescendant(std::string_view name) const;
    /// Visits this object and all below it, depth first, leaving out the branches that are switched off unless
    /// `inactiveToo`. The visitor ends the walk by returning true, and so does this. It must not change the tree.
    template <class Visitor>
    bool Walk(bool inactiveToo, Visitor&& visitor) const;

    /// On an active object its create and enable hooks run inside the call; `prepare` comes before them.
    template <class T>
    Ptr<T> AddComponent(const std::function<void(T&)>& prepare = {});
    Ptr<Component> AddComponent(const Class& type);
    /// The transform first.
    const std::vector<Component*>& components() const { return m_components; }

    // Searches by class, base class or interface. This object is always looked at, and first.
    template <class T>
    Ptr<T> GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    Ptr<T> GetComponentInChildren(bool inactiveToo = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool inactiveToo = false) const;
    template <class T>
    Ptr<T> GetComponentInParents() const;
    Ptr<Component> GetComponent(const Class& type) const;

    /// Calls `visitor` on each created component, guarded. It may change anything; components added meanwhile are left
    /// out.
    void Notify(const std::function<void(Component&)>& visitor) const;
    /// Calls the described method of that name on each created component that has one, and says whether any had.
    bool Send(std::string_view method, Value argument = {}) const;
    /// The same on this object and all above it.
    bool SendUp(std::string_view method, Value argument = {}) const;

    /// References in data:
    ///   "."  ".."  "a/b"   a path from this object; failing that, its first name is looked for among the descendants
    ///                      of this object, then of its parent, and so on up
    ///   "/a/b"             a path from the root
    ///   ""                 the nearest that is wanted, on this object or above it
    ///   "a/b:Class#2"      picks among the object's components
    Object* Resolve(std::string_view reference, const Filter& wanted) override;

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    // Every one lives among others of its kind and size: see `Places`.
    static void* operator new(size_t size);
    static void* operator new(size_t size, PlaceKind kind);
    static void operator delete(void* place, size_t size);
    static void operator delete(void* place, PlaceKind kind);

private:
    friend class Component;
    friend class Lifecycle;
    friend class Scenes;

    SceneObject() = default;
    static SceneObject& Make(std::string name, const Class* transformClass, PlaceKind kind);
    template <class T>
    static T* Match(Component* component);

    Component& Attach(std::unique_ptr<Component> component);
    static void Wake(Component& component);
    std::vector<SceneObject*>* Siblings() const;
    void Link(SceneObject* parent, Scene* scene);
    void Unlink();
    void Move(SceneObject* parent, Scene* scene, Keep keep);
    SceneObject& CopyStructure(std::vector<std::pair<Object*, Object*>>& copies, PlaceKind kind) const;
    SceneObject* Locate(std::string_view path);
    void NotifyChildrenChanged() const;

    std::string m_name;
    std::string m_tag;
    int m_layer = 0;
    static inline uint32_t s_layerChanges = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_dying = false;
    bool m_preparing = false;  // a copy that must not wake yet
    uint32_t m_storeIndex = 0;
    mutable uint32_t m_branchVersion = 0;
    Scene* m_scene = nullptr;
    SceneObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<SceneObject*> m_children;
    std::vector<Component*> m_components;
    std::vector<std::unique_ptr<Component>> m_ownedComponents;
};

template <class Visitor>
bool SceneObject::Walk(bool inactiveToo, Visitor&& visitor) const {
    if (visitor(const_cast<SceneObject&>(*this))) return true;
    for (const SceneObject* child : m_children) {
        if ((inactiveToo || child->m_activeSelf) && child->Walk(inactiveToo, visitor)) return true;
    }
    return false;
}

template <class T>
Ptr<T> SceneObject::AddComponent(const std::function<void(T&)>& prepare) {
    static_assert(alignof(T) <= 64, "a component lies on a line of 64 bytes and can be aligned no further");
    T* component = new T();
    Attach(std::unique_ptr<Component>(component));
    if (prepare) prepare(*component);
    Wake(*component);
    return component;
}

template <class T>
Ptr<T> SceneObject::GetComponent() const {
    for (Component* component : m_components) {
        if (T* match = Match<T>(component)) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (Component* component : m_components) {
        if (T* match = Match<T>(component)) found.push_back(match);
    }
    return found;
}

template <class T>
Ptr<T> SceneObject::GetComponentInChildren(bool inactiveToo) const {
    T* found = nullptr;
    Walk(inactiveToo, [&](SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool inactiveToo) const {
    std::vector<T*> found;
    Walk(inactiveToo, [&](SceneObject& object) {
        for (Component* component : object.m_components) {
            if (T* match = Match<T>(component)) found.push_back(match);
        }
        return false;
    });
    return found;
}

template <class T>
Ptr<T> SceneObject::GetComponentInParents() const {
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (const Ptr<T> found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
