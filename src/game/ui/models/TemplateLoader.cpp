/*
 * Swaps a child instance for a fresh one made from the template at the resource path. Load stores
 * the path and goes through Reload, which unloads first, so a path that leads to no template
 * leaves nothing loaded.
 */
#include "game/ui/models/TemplateLoader.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/core/objects/SceneObjectExt.h"

namespace game {

DESCRIBE(TemplateLoader, m_resourcePath, m_resetScale, m_keepLayers, setResourcePath, Reload, Unload)

// An instance may have been placed in advance.
void TemplateLoader::OnCreate() {
    for (SceneObject* child : object().children()) {
        // The first child whose name occurs in the path is adopted, so Unload later removes it
        // like a loaded one.
        if (!m_loadedInstance && Strings::Contains(m_resourcePath, child->name())) m_loadedInstance = child;
    }
}

void TemplateLoader::Load(std::string_view path) {
    m_resourcePath = path;
    Reload();
}

void TemplateLoader::Reload() {
    Unload();
    const Ptr<SceneObject> source = Resources::LoadTemplate(m_resourcePath);
    if (!source) return;
    m_loadedInstance = source->Instantiate(&object());
    // OnCreate recognises an instance by this name.
    m_loadedInstance->setName(source->name());
    m_loadedInstance->transform().SetLocal(Vec3::zero, Quat::identity,
                                           m_resetScale ? Vec3::one : source->transform().localScale());
    if (!m_keepLayers) SceneObjectExt::SetLayerRecursively(m_loadedInstance.get(), object().layer());
}

void TemplateLoader::Unload() {
    // Destroyed at once, so the old and new instances never stand side by side.
    if (m_loadedInstance) m_loadedInstance->DestroyNow();
}

}  // namespace game
