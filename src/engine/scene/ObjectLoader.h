// Makes objects from the nodes of a template or scene. A node is a map of:
//
//     name  active  tag  layer  position  rotation  scale
//     components:  class name (or "Class#2" for a second one) -> its fields
//     children:    name -> node
//
// (a child is on its parent's layer unless it names one)
// and of the keys that other systems add with NODE_KEY. A component or child that such a key has already made (a
// model's renderer, one of its bones at any depth) is filled in rather than made again.
#pragma once

#include "engine/base/FrameStep.h"
#include "engine/base/Json.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class LoadContext;

struct NodeKey {
    using Step = void (*)(SceneObject& object, const Json& value, LoadContext& context);

    std::string_view name;
    /// Runs before the node's own components and children are made. May be none.
    Step build = nullptr;
    /// Runs when the whole tree exists, parents first, before the node's components get their fields. May be none.
    Step fill = nullptr;
    /// The kind of transform that a node with this key has. May be none.
    const Class& (*transformClass)() = nullptr;
};

/// Loads in two steps, so that templates which refer to each other can be registered in between.
class ObjectLoader {
public:
    static bool AddNodeKey(NodeKey key);

    explicit ObjectLoader(LoadContext& context) : m_context(context) {}

    /// Makes the dormant tree: its objects, their placement and their components.
    SceneObject& Build(std::string name, const Json& node);
    /// Gives the components their fields.
    void Fill();

private:
    struct Filling {
        SceneObject* object;
        Json data;
        Component* component;  // or else
        NodeKey::Step step;
    };

    void BuildNode(SceneObject& object, const Json& node);
    void BuildComponents(SceneObject& object, const Json& components);
    void BuildChildren(SceneObject& object, const Json& children);
    bool ApplyPlainKey(SceneObject& object, std::string_view key, const Json& value);

    LoadContext& m_context;
    std::vector<Filling> m_fillings;
};

}  // namespace engine

/// `NODE_KEY(.name = "model", .build = BuildModel)`
#define NODE_KEY(...)                                                     \
    [[maybe_unused]] static const bool ENGINE_JOIN(s_nodeKey, __LINE__) = \
        ::engine::ObjectLoader::AddNodeKey({__VA_ARGS__});
