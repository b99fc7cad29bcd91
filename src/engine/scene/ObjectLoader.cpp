/*
 * Builds a tree of objects from a Json node in two passes. `Build` walks the node recursively,
 * makes or finds objects and components, and queues a `Filling` for each set of fields or added
 * key with a fill step; `Fill` then works through that queue in order. In between, the queue holds
 * plain pointers, so the tree must outlive it. Both passes point the context's `origin` at what
 * they are working on and restore it at the end.
 */
#include "engine/scene/ObjectLoader.h"

#include "engine/reflect/DataForm.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

std::vector<NodeKey>& NodeKeys() {
    // Created on first use, because `NODE_KEY` registers from static initialisers in other source
    // files, whose order is not fixed.
    static std::vector<NodeKey> keys;
    return keys;
}

const NodeKey* FindNodeKey(std::string_view name) {
    const auto found = std::find_if(NodeKeys().begin(), NodeKeys().end(), [&](auto& key) { return key.name == name; });
    return found == NodeKeys().end() ? nullptr : &*found;
}

/// None for the plain one.
const Class* TransformClassOf(const Json& node) {
    // An added key decides before any listed component does, and among several the one registered
    // first wins.
    for (const NodeKey& key : NodeKeys()) {
        if (key.transformClass && node.Has(key.name)) return &key.transformClass();
    }
    for (const auto& [name, fields] : node["components"].members()) {
        const Class* type = Class::Find(name);
        if (type && type->IsA(Transform::StaticClass())) return type;
    }
    return nullptr;
}

template <class T>
T Loaded(T value, const Json& data, LoadContext& context) {
    // `value` comes in as the starting point, usually what the object has now, and is loaded over.
    LoadValue(value, data, context);
    return value;
}

}  // namespace

bool ObjectLoader::AddNodeKey(NodeKey key) {
    NodeKeys().push_back(key);
    return true;
}

SceneObject& ObjectLoader::Build(std::string name, const Json& node) {
    // A dormant root keeps the whole tree inactive, so no component hook runs on half-loaded data.
    SceneObject& root = *SceneObject::CreateDormant(std::move(name), TransformClassOf(node));
    Object* const outer = m_context.origin;
    BuildNode(root, node);
    m_context.origin = outer;
    return root;
}

void ObjectLoader::BuildNode(SceneObject& object, const Json& node) {
    m_context.origin = &object;
    if (node.isNone() || !detail::ExpectMap(node, m_context)) return;

    for (const auto& [key, value] : node.members()) {
        // Components and children are left until all other keys are done, wherever they stand in
        // the map: a build step may make some of them, and children take over the layer set here.
        if (key == "components" || key == "children" || ApplyPlainKey(object, key, value)) continue;
        const NodeKey* added = FindNodeKey(key);
        if (!added) {
            m_context.Error(value, fmt::format("an object has no '{}'", key));
            continue;
        }
        if (added->build) added->build(object, value, m_context);
        // Queued before the node's components and before its children, which gives `Fill` its
        // order.
        if (added->fill) m_fillings.push_back({&object, value, nullptr, added->fill});
    }
    if (node.Has("components")) BuildComponents(object, node["components"]);
    if (node.Has("children")) BuildChildren(object, node["children"]);
}

bool ObjectLoader::ApplyPlainKey(SceneObject& object, std::string_view key, const Json& value) {
    Transform& transform = object.transform();
    if (key == "name") {
        object.setName(Loaded(object.name(), value, m_context));
    } else if (key == "active") {
        object.SetActive(Loaded(true, value, m_context));
    } else if (key == "tag") {
        object.setTag(Loaded(object.tag(), value, m_context));
    } else if (key == "layer") {
        const int layer = Layers::Find(value.text());
        if (layer < 0) m_context.Error(value, fmt::format("there is no layer {}", value.ToString()));
        // An unknown name gives -1, which is reported and then raised to the default layer, 0.
        object.setLayer(std::max(layer, Layers::DEFAULT));
    } else if (key == "position") {
        transform.setLocalPosition(Loaded(transform.localPosition(), value, m_context));
    } else if (key == "rotation") {
        transform.setLocalRotation(Loaded(transform.localRotation(), value, m_context));
    } else if (key == "scale") {
        transform.setLocalScale(Loaded(transform.localScale(), value, m_context));
    } else {
        return false;
    }
    return true;
}

void ObjectLoader::BuildComponents(SceneObject& object, const Json& components) {
    if (!detail::ExpectMap(components, m_context)) return;
    // A copy taken before this map adds anything, so only components made earlier, such as by a
    // build step, can be matched.
    const std::vector<Component*> made = object.components();
    for (const auto& [key, fields] : components.members()) {
        // "Class#2" gives "Class"; without a '#', `find` returns `npos` and the whole key is kept.
        const std::string name = key.substr(0, key.find('#'));
        const Class* type = Class::Find(name);
        if (!type || !type->IsA(Component::StaticClass()) || !type->creatable()) {
            m_context.Error(fields, fmt::format("there is no component '{}'", name));
            continue;
        }
        const auto existing =
            std::find_if(made.begin(), made.end(), [&](auto* c) { return c->objectClass().IsA(*type); });
        // Only a key without '#' reuses a component, and a derived one will do. "Class#2" differs
        // from its name, so it adds another.
        Component* component = name == key && existing != made.end() ? *existing : object.AddComponent(*type).get();
        m_fillings.push_back({&object, fields, component, nullptr});
    }
}

void ObjectLoader::BuildChildren(SceneObject& object, const Json& children) {
    if (!detail::ExpectMap(children, m_context)) return;

    // Looked up before any is built, so that a child is never mistaken for a descendant of its elder sibling.
    std::vector<SceneObject*> made;
    for (const auto& [name, node] : children.members()) {
        const Ptr<SceneObject> byPath = object.Find(name);
        // A direct path comes first; otherwise a match at any depth will do.
        made.push_back(byPath ? byPath : object.FindDescendant(name));
    }

    auto next = made.begin();
    for (const auto& [name, node] : children.members()) {
        // Steps on for every child, before any `continue`, to stay level with the list made above.
        SceneObject* child = *next++;
        // A name with a slash can only refer to an object that exists; it is no name for a new
        // one.
        if (!child && name.find('/') != std::string::npos) {
            m_context.Error(node, fmt::format("there is no object '{}' here", name));
            continue;
        }
        if (!child) {
            child = SceneObject::Create(name, &object, TransformClassOf(node));
            // Set before the child's own node is read, so that a "layer" there overrides it. A
            // child that was found keeps its layer.
            child->setLayer(object.layer());
        }
        BuildNode(*child, node);
    }
}

void ObjectLoader::Fill() {
    Object* const outer = m_context.origin;
    // The queue is emptied first, so a second call does not fill the same things again.
    for (const Filling& filling : std::exchange(m_fillings, {})) {
        if (filling.component) {
            m_context.origin = filling.component;
            const Instance instance = filling.component->described();
            instance.type->Load(instance.address, filling.data, m_context);
        } else {
            m_context.origin = filling.object;
            filling.step(*filling.object, filling.data, m_context);
        }
    }
    m_context.origin = outer;
}

}  // namespace engine
