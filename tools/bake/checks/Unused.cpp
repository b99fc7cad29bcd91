#include "bake/checks/Unused.h"

#include "engine/animation/StateBehaviour.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Component.h"
#include "game/ai/brains/StateComponent.h"

namespace bake {

namespace {

/// What content places: components on objects, behaviours on animation states and in brains' states. Assets and
/// records are left out, since a loader or their owner makes them.
bool IsComponentOrBehaviour(const Class& type) {
    return type.IsA(Component::StaticClass()) || type.IsA(StateBehaviour::StaticClass()) ||
           type.IsA(game::StateComponent::StaticClass());
}

}  // namespace

std::vector<std::string> UnusedClasses(const Audit& audit) {
    std::set<const Class*> used;
    const auto use = [&](const Class* type) {
        for (; type; type = type->base()) used.insert(type);
    };
    // A template says which components it has only once loaded, since `model:` and its like make some.
    const auto useComponents = [&](SceneObject& object) {
        for (const Component* component : object.components()) use(&component->objectClass());
        return false;
    };

    // A brain names the behaviours of its states, and of all its states, by their classes.
    const auto useBehaviours = [&](const Json& brain) {
        const auto useAll = [&](const Json& names) {
            for (const Json& name : names.items()) use(Class::Find(name.text()));
        };
        useAll(brain["shared"]);
        for (const auto& [name, state] : brain["states"].members()) useAll(state["do"]);
    };

    for (const ResourceLoader& loader : ResourceLoader::All()) use(&loader.type());
    for (const auto& [file, document] : audit.documents()) {
        if (document.forTests) continue;
        if (document.root) document.root->Walk(true, useComponents);
        WalkNodes(document.json, [&](const Json& node) {
            use(Class::Find(node["class"].text()));
            if (node["class"].text() == "Brain") useBehaviours(node);
            // An animation state names its behaviours as the keys of its `behaviours`.
            if (const Json behaviours = node["behaviours"]; behaviours.isObject()) {
                for (const auto& [name, fields] : behaviours.members()) use(Class::Find(name));
            }
        });
    }

    std::vector<std::string> names;
    for (const Class* type : Class::All()) {
        if (type->creatable() && IsComponentOrBehaviour(*type) && !used.contains(type)) {
            names.emplace_back(type->name());
        }
    }
    return names;
}

}  // namespace bake
