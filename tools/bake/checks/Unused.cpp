#include "bake/checks/Unused.h"

#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Component.h"

namespace bake {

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
            // A behaviour's parameters are a class of its name and "Data", made for each brain that has it.
            for (const Json& name : names.items()) {
                use(Class::Find(name.text()));
                use(Class::Find(name.text() + "Data"));
            }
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
        });
    }

    std::vector<std::string> names;
    for (const Class* type : Class::All()) {
        if (type->creatable() && !used.contains(type)) names.emplace_back(type->name());
    }
    return names;
}

}  // namespace bake
