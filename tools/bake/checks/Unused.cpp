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

    for (const ResourceLoader& loader : ResourceLoader::All()) use(&loader.type());
    for (const auto& [file, document] : audit.documents()) {
        if (document.forTests) continue;
        if (document.root) document.root->Walk(true, useComponents);
        WalkNodes(document.json, [&](const Json& node) { use(Class::Find(node["class"].text())); });
    }

    std::vector<std::string> names;
    for (const Class* type : Class::All()) {
        if (type->creatable() && !used.contains(type)) names.emplace_back(type->name());
    }
    return names;
}

}  // namespace bake
