/*
 * Builds, copies, rearranges and searches the trees of objects in scenes and templates. Make
 * creates an object with its transform, Link gives it a parent, a scene and a place among its
 * siblings, and Lifecycle::RefreshActive then brings its active state up to date; parents are told
 * of new children last. The parent is stored both in the object and in its transform, so it
 * changes only through Link and Unlink, which set both. A null m_scene marks a template, and an
 * object and its descendants share one scene.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/FrameCosts.h"
#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Places.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

std::unique_ptr<Component> MakeComponent(const Class& type) {
    if (!type.IsA(Component::StaticClass()) || !type.creatable()) {
        throw std::invalid_argument(fmt::format("{} is not a component that can be made", type.name()));
    }
    return std::unique_ptr<Component>(static_cast<Component*>(type.Create().release()));
}

/// Takes the first name off a path.
std::string_view TakeName(std::string_view& path) {
    // "a/b" yields "a" and leaves "b". For the last name there is no slash to skip, and the min
    // keeps the prefix within the path.
    const std::string_view name = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    return name;
}

/// The object itself or the first of its components that is wanted. `selector` is empty, "Class" or "Class#2".
Object* Pick(SceneObject& object, std::string_view selector, const Object::Filter& wanted) {
    // "Class#2" splits at 5 into the name "Class" and the number 2. Without a '#', hash is the
    // full length and the first match is taken.
    const size_t hash = std::min(selector.find('#'), selector.size());
    const Class* type = selector.empty() ? &Object::StaticClass() : Class::Find(selector.substr(0, hash));
    int remaining = 1;
    if (hash < selector.size()) std::from_chars(&selector[hash] + 1, selector.data() + selector.size(), remaining);

    // An unknown class name leaves type null, so nothing matches.
    const auto matches = [&](Object& part) { return type && part.objectClass().IsA(*type) && wanted(part); };
    if (matches(object)) return &object;
    for (Component* component : object.components()) {
        if (matches(*component) && --remaining == 0) return component;
    }
    return nullptr;
}

/// Pairs objects with their copies for as long as it lives.
struct Counterparts {
    std::vector<std::pair<Object*, Object*>> pairs;

    ~Counterparts() {
        // This happens even if copying throws. A counterpart left behind would outlast the copying
        // it was set for.
        for (const auto& [source, copy] : pairs) source->setCounterpart(nullptr);
    }
};

}  // namespace

DESCRIBE(SceneObject, SetActive)

SceneObject::~SceneObject() = default;

static_assert(alignof(SceneObject) <= Places::LINE);

void* SceneObject::operator new(size_t size) {
    return Places::Take(size, PlaceKind::TopObjects);
}

void* SceneObject::operator new(size_t size, PlaceKind kind) {
    return Places::Take(size, kind);
}

void SceneObject::operator delete(void* place, size_t size) {
    Places::Give(place, size);
}

// The language calls this form only when the constructor throws after `new (kind)`. It is given no
// size, but the class is final, so sizeof is exact.
void SceneObject::operator delete(void* place, PlaceKind) {
    Places::Give(place, sizeof(SceneObject));
}

SceneObject& SceneObject::Make(std::string name, const Class* transformClass, PlaceKind kind) {
    // The transform comes first, so an unsuitable class throws here or at the cast below, before
    // Lifecycle has adopted an object.
    std::unique_ptr<Component> transform =
        transformClass ? MakeComponent(*transformClass) : std::make_unique<Transform>();
    Transform& place = dynamic_cast<Transform&>(*transform);
    SceneObject& object = Lifecycle::Adopt(std::unique_ptr<SceneObject>(new (kind) SceneObject));
    object.m_name = std::move(name);
    object.m_transform = &place;
    // This makes the transform the first component, which CopyStructure relies on when it skips
    // one.
    object.Attach(std::move(transform));
    return object;
}

Ptr<SceneObject> SceneObject::Create(std::string name, SceneObject* parent, const Class* transformClass) {
    if (parent && !parent->alive()) ThrowNone(typeid(SceneObject));
    SceneObject& object = Make(std::move(name), transformClass, PlaceKind::TopObjects);
    // Under a template the parent's scene is null, so the new object becomes part of the template.
    object.Link(parent, parent ? parent->m_scene : &Scenes::active());
    Lifecycle::RefreshActive(object);
    if (parent) parent->NotifyChildrenChanged();
    return &object;
}

Ptr<SceneObject> SceneObject::CreateDormant(std::string name, const Class* transformClass) {
    // With neither Link nor RefreshActive the object has no scene and stays inactive.
    return &Make(std::move(name), transformClass, PlaceKind::TopObjects);
}

// Builds the same tree of objects and components without the described field values, and lists
// each source with its copy for Instantiate to fill in.
SceneObject& SceneObject::CopyStructure(std::vector<std::pair<Object*, Object*>>& copies, PlaceKind kind) const {
    SceneObject& copy = Make(m_name, &m_transform->objectClass(), kind);
    copy.m_tag = m_tag;
    copy.m_layer = m_layer;
    copy.m_activeSelf = m_activeSelf;
    copies.emplace_back(const_cast<SceneObject*>(this), &copy);
    // Make has already created the transform, so it is paired here and the loop below starts at
    // the second component.
    copies.emplace_back(m_transform, copy.m_transform);
    for (Component* component : std::span(m_components).subspan(1)) {
        copies.emplace_back(component, &copy.Attach(MakeComponent(component->objectClass())));
    }
    copy.m_children.reserve(m_children.size());
    // The copies stay without a scene while the tree grows. Instantiate's final Link then sets the
    // scene for the whole branch in one walk.
    for (const SceneObject* child : m_children)
        child->CopyStructure(copies, PlaceKind::InnerObjects).Link(&copy, nullptr);
    return copy;
}

Ptr<SceneObject> SceneObject::Instantiate(SceneObject* parent, const std::function<void(SceneObject&)>& prepare) const {
    if (!alive() || (parent && !parent->alive())) ThrowNone(typeid(SceneObject));
    const FrameCosts::Scope cost("instantiate");

    SceneObject* copy = nullptr;
    {
        Counterparts counterparts;
        copy = &CopyStructure(counterparts.pairs, PlaceKind::TopObjects);
        // All counterparts are set before the first Copy, since a field may refer to an object
        // that comes later in the list. Leaving this block clears them again, before `prepare` or
        // a hook can start another copy of the same source.
        for (const auto& [from, to] : counterparts.pairs) from->setCounterpart(to);
        for (const auto& [from, to] : counterparts.pairs) {
            const Instance source = from->described();
            source.type->Copy(to->described().address, source.address);
        }
    }
    copy->m_name += "(Clone)";
    copy->Link(parent, parent ? parent->m_scene : &Scenes::active());
    copy->m_transform->MarkMoved();
    copy->m_transform->OnReparented(Keep::Local);
    if (prepare) {
        // The copy is already linked here, so `prepare` can use its parent. The flag holds back
        // waking if `prepare` changes the active state; RefreshActive below does it once the flag
        // is down.
        copy->m_preparing = true;
        Guard(copy, [&] { prepare(*copy); });
        copy->m_preparing = false;
    }
    Lifecycle::RefreshActive(*copy);
    if (parent) parent->NotifyChildrenChanged();
    return copy;
}

Ptr<SceneObject> SceneObject::Instantiate(SceneObject* parent, Keep keep) const {
    // The typed empty function selects the overload that does the work. A plain
    // Instantiate(parent) would come back to this one without end.
    if (keep == Keep::Local) return Instantiate(parent, std::function<void(SceneObject&)>());
    // The world placement is set as the preparing step, so the first hooks already see it.
    return Instantiate(parent, [this](SceneObject& copy) {
        copy.m_transform->SetWorld(m_transform->position(), m_transform->rotation(), m_transform->worldScale());
    });
}

Ptr<SceneObject> SceneObject::Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent) const {
    return Instantiate(parent, [&](SceneObject& copy) { copy.transform().SetPositionAndRotation(position, rotation); });
}

void SceneObject::Destroy(float delay) {
    Lifecycle::DestroyLater(*this, delay);
}

void SceneObject::DestroyNow() {
    Lifecycle::DestroyNow(std::array{this});
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT) return Log::Error("{}: there is no layer {}", Path(), layer);
    // Adds 1 only for a real change, so setting the same layer again does not make caches look
    // anew.
    s_layerChanges += layer != m_layer;
    m_layer = layer;
}

std::string SceneObject::Path() const {
    return m_parent ? m_parent->Path() + '/' + m_name : m_name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) != active) Lifecycle::RefreshActive(*this);
}

SceneObject& SceneObject::root() {
    return m_parent ? m_parent->root() : *this;
}

bool SceneObject::IsBelow(const SceneObject* ancestor) const {
    return this == ancestor || (m_parent && m_parent->IsBelow(ancestor));
}

// The list that holds this object: the parent's children, or the scene's roots. The root of a
// template is in no list and gets null, which callers must check.
std::vector<SceneObject*>* SceneObject::Siblings() const {
    if (m_parent) return &m_parent->m_children;
    return m_scene ? &m_scene->m_roots : nullptr;
}

// Expects an object that is in no list, since it does not remove it from a former one. The parent
// and scene must be set before Siblings is asked, because they decide which list it returns.
void SceneObject::Link(SceneObject* parent, Scene* scene) {
    m_parent = parent;
    m_transform->m_parent = parent ? parent->m_transform : nullptr;
    if (m_scene != scene) {
        Walk(true, [scene](SceneObject& object) {
            object.m_scene = scene;
            return false;
        });
    }
    if (auto* siblings = Siblings()) siblings->push_back(this);
}

void SceneObject::Unlink() {
    // The list is chosen by m_parent, so this comes before the parent is cleared. Searching starts
    // at the back; base() of a reverse iterator points one past its element, hence the -1. In [a,
    // b, c] with b found, base() is at c and one less is b. The object must be in the list.
    if (auto* siblings = Siblings()) siblings->erase(std::find(siblings->rbegin(), siblings->rend(), this).base() - 1);
    m_parent = nullptr;
    m_transform->m_parent = nullptr;
}

void SceneObject::Move(SceneObject* parent, Scene* scene, Keep keep) {
    SceneObject* formerParent = m_parent;
    Transform& place = *m_transform;
    // The world placement depends on the parents, so it is read before unlinking and written back
    // under the new one.
    if (keep == Keep::World) {
        const Vec3 position = place.position();
        const Quat rotation = place.rotation();
        const Vec3 scale = place.worldScale();
        Unlink();
        Link(parent, scene);
        place.SetWorld(position, rotation, scale);
    } else {
        Unlink();
        Link(parent, scene);
        place.MarkMoved();
    }
    // A root that changes scenes still has no parent, so its active state is unaffected and there
    // is no parent change to report.
    if (parent == formerParent) return;

    place.OnReparented(keep);
    Lifecycle::RefreshActive(*this);
    // The components are gathered first because a hook may change the tree, which is not allowed
    // during a Walk.
    for (Component* component : GetComponentsInChildren<Component>(true)) {
        if (component->created()) Guard(component, [&] { component->OnParentChanged(); });
    }
    if (formerParent) formerParent->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == m_parent || m_dying) return;
    if (parent && !parent->alive()) ThrowNone(typeid(SceneObject));
    // IsBelow is true of the object itself, so this refuses both a cycle and an object as its own
    // parent.
    if (parent && (parent->IsBelow(this) || parent->dormant() != dormant())) {
        return Log::Error("{}: cannot become a child of {}", Path(), parent->Path());
    }
    Move(parent, parent ? parent->m_scene : m_scene, keep);
}

int SceneObject::siblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

// The index counts places after the move: in [a, b, c, d], moving a to 2 first leaves [b, c, d]
// and then gives [b, c, a, d]. Roots are reordered too, with no parent to notify.
void SceneObject::setSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    const int former = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (index == former) return;
    siblings->erase(siblings->begin() + former);
    siblings->insert(siblings->begin() + index, this);
    if (m_parent) m_parent->NotifyChildrenChanged();
}

void SceneObject::MarkBranchChanged() const {
    for (const SceneObject* object = this; object; object = object->m_parent) ++object->m_branchVersion;
}

void SceneObject::NotifyChildrenChanged() const {
    MarkBranchChanged();
    Notify([](Component& component) { component.OnChildrenChanged(); });
}

Scene* SceneObject::scene() const {
    // Kept objects do have a scene internally, so they are not dormant although this returns null
    // for them.
    return m_scene == &Scenes::kept() ? nullptr : m_scene;
}

void SceneObject::KeepAcrossScenes() {
    // The whole tree moves, because only a root can be in a scene's own list. If it is kept
    // already, MoveToScene does nothing.
    root().MoveToScene(Scenes::kept());
}

void SceneObject::MoveToScene(Scene& scene) {
    if (m_dying || (!m_parent && m_scene == &scene)) return;
    if (dormant()) return Log::Error("{}: a template cannot join a scene; instantiate it", Path());
    // Leaving a parent would shift the object, so its world placement is kept. A root has no
    // parent to depend on, and its local values can stay as they are.
    Move(nullptr, &scene, m_parent ? Keep::World : Keep::Local);
}

Ptr<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    const std::string_view name = TakeName(path);
    if (name == ".") return Find(path);
    if (name == "..") return m_parent ? m_parent->Find(path) : nullptr;
    for (const SceneObject* child : m_children) {
        if (child->m_name != name) continue;
        // Siblings may share a name. If the first "a" has no "b", "a/b" goes on to the next "a".
        if (const Ptr<SceneObject> found = child->Find(path)) return found;
    }
    return nullptr;
}

Ptr<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    SceneObject* found = nullptr;
    Walk(true, [&](SceneObject& object) {
        if (&object != this && object.m_name == name) found = &object;
        return found != nullptr;
    });
    return found;
}

// Tries the exact path first, then widens the search one ancestor at a time. For "hand/tip", each
// object named "hand" in the current scope is asked for "tip", and the nearest scope that has both
// wins. If only one name was given, the rest is empty and Find returns the named object itself.
SceneObject* SceneObject::Locate(std::string_view path) {
    if (path.starts_with('/')) return root().Find(path.substr(1));
    if (SceneObject* direct = Find(path)) return direct;

    const std::string_view first = TakeName(path);
    SceneObject* found = nullptr;
    for (const SceneObject* scope = this; scope && !found; scope = scope->m_parent) {
        scope->Walk(true, [&](SceneObject& object) { return object.m_name == first && (found = object.Find(path)); });
    }
    return found;
}

Object* SceneObject::Resolve(std::string_view reference, const Filter& wanted) {
    // The last colon divides the two parts: "a/b:Class#2" gives the path "a/b" and the selector
    // "Class#2". Without a colon the whole reference is the path.
    const size_t colon = reference.rfind(':');
    const std::string_view path = reference.substr(0, colon);
    const std::string_view selector = colon == std::string_view::npos ? "" : reference.substr(colon + 1);

    SceneObject* object = Locate(path);
    Object* found = object ? Pick(*object, selector, wanted) : nullptr;
    // Only an empty path climbs. ":Class" therefore finds the nearest match upwards, while a named
    // object without a match gives null.
    return !found && path.empty() && m_parent ? m_parent->Resolve(reference, wanted) : found;
}

// Takes ownership but runs no hooks; the caller wakes the component when it is ready. The plain
// pointers in m_components and the owners in m_ownedComponents grow together, in the same order.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!alive()) ThrowNone(typeid(SceneObject));
    component->m_object = this;
    m_components.push_back(component.get());
    return *m_ownedComponents.emplace_back(std::move(component));
}

void SceneObject::Wake(Component& component) {
    // Creation has to precede enabling, so that a component is set up before it is switched on.
    Lifecycle::Create(component);
    Lifecycle::SyncEnabled(component);
}

Ptr<Component> SceneObject::AddComponent(const Class& type) {
    Component& component = Attach(MakeComponent(type));
    Wake(component);
    return &component;
}

Ptr<Component> SceneObject::GetComponent(const Class& type) const {
    for (Component* component : m_components) {
        if (component->objectClass().IsA(type)) return component;
    }
    return nullptr;
}

void SceneObject::Notify(const std::function<void(Component&)>& visitor) const {
    // Contacts come through here every step, so the copy of the list is kept off the heap when it is short.
    constexpr size_t SHORT = 32;
    std::array<Component*, SHORT> few;
    std::vector<Component*> many;
    const size_t count = m_components.size();
    if (count > SHORT) many.resize(count);
    // The array is not initialised; the span covers just the part that is filled on the next line.
    const std::span<Component*> components(count > SHORT ? many.data() : few.data(), count);
    std::copy(m_components.begin(), m_components.end(), components.begin());

    for (Component* component : components) {
        // Asked at each one's turn, since an earlier visitor may have changed the state of a later
        // component.
        if (component->created()) Guard(component, [&] { visitor(*component); });
    }
}

bool SceneObject::Send(std::string_view method, Value argument) const {
    bool received = false;
    // With |= the call is made on each component, even after one has had the method; a
    // short-circuiting || would skip the rest.
    const auto call = [&](Component& component) { received |= CallMethod(component, method, argument); };
    // std::ref passes a reference, which spares std::function a copy of the lambda and perhaps an
    // allocation.
    Notify(std::ref(call));
    return received;
}

bool SceneObject::SendUp(std::string_view method, Value argument) const {
    // Read before sending, because a called method may move this object; the message still goes up
    // the line it started on.
    const SceneObject* parent = m_parent;
    const bool received = Send(method, argument);
    // The parent stands on the left of || so that it gets the message even when this object has
    // already received it.
    return (parent && parent->SendUp(method, argument)) || received;
}

}  // namespace engine
