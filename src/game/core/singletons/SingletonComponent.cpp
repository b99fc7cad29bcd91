/*
 * Builds the component of a manager on first use by trying the manager's own template, then the
 * default one for its class, then a bare object. Whatever is made hangs under one shared object
 * that survives scene changes.
 */
#include "game/core/singletons/SingletonComponent.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"

namespace game::ISingleton {
namespace {

Component* InstantiateFrom(std::string_view path, const Class& type, SceneObject& holder) {
    // The developers' panel is never built by accident: a build that wants it instantiates the template itself.
    if (path.empty() || path.ends_with("PF_ControlPanel")) return nullptr;
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    // Checked on the template before copying, so a template without the component leaves no stray
    // object behind. Null makes the caller try its next source.
    if (!source || !source->GetComponent(type)) return nullptr;
    const auto keepName = [&](SceneObject& copy) { copy.setName(source->name()); };
    return source->Instantiate(&holder, keepName)->GetComponent(type);
}

}  // namespace

SceneObject& FindOrCreateKeptObject(std::string_view name) {
    Ptr<SceneObject> object = Scenes::FindObject(fmt::format("/{}", name));
    if (!object) object = SceneObject::Create(std::string(name));
    object->KeepAcrossScenes();
    return *object;
}

Component* CreateComponent(const Class& type, std::string_view ownPath) {
    if (Engine::quitting()) return nullptr;
    SceneObject& holder = FindOrCreateKeptObject(PARENT_OBJECT_NAME);
    if (Component* made = InstantiateFrom(ownPath, type, holder)) return made;
    // For a class named PoolManager the template's name ends in PF_PoolManager.
    if (Component* made = InstantiateFrom(fmt::format("{}PF_{}", RESOURCES_FOLDER, type.name()), type, holder))
        return made;
    return SceneObject::Create(std::string(type.name()), &holder)->AddComponent(type);
}

}  // namespace game::ISingleton
