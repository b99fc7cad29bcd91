/*
 * Maps type names to templates and remembers an instance for each, so that a component of a wanted
 * type is found in the scenes or else copied from its template. The first lookup created stays in
 * use and later ones destroy their own objects.
 */
#include "game/core/singletons/ManagerTemplateLookup.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"

namespace game {

DESCRIBE(ManagerTemplateLookup::LookupEntry, type, m_template, instance)
DESCRIBE(ManagerTemplateLookup, m_lookupEntries, m_controlledInstantiate)

void ManagerTemplateLookup::OnCreate() {
    if (m_instance) return object().Destroy();
    m_instance = this;
    object().KeepAcrossScenes();
    if (!m_controlledInstantiate) return;
    for (const LookupEntry& entry : m_lookupEntries) {
        if (!entry.type.empty() && entry.m_template && !entry.instance)
            entry.m_template->Instantiate()->KeepAcrossScenes();
    }
}

Ptr<SceneObject> ManagerTemplateLookup::GetTemplateFromType(std::string_view typeName) const {
    // With duplicate types the first entry gives the template, while SetInstanceForType marks them
    // all.
    const auto entry = std::ranges::find(m_lookupEntries, typeName, &LookupEntry::type);
    return entry == m_lookupEntries.end() ? nullptr : entry->m_template.get();
}

void ManagerTemplateLookup::SetInstanceForType(std::string_view typeName, SceneObject* instance) {
    for (LookupEntry& entry : m_lookupEntries) {
        if (entry.type == typeName) entry.instance = instance;
    }
}

Component* ManagerTemplateLookup::FindOrCreate(const Class& type, bool& created) {
    Component* found = nullptr;
    Scenes::Walk(false, [&](SceneObject& object) { return (found = object.GetComponent(type)) != nullptr; });
    // Without a lookup only what is already in the scenes can be found.
    if (!m_instance) return found;
    if (SceneObject* source = m_instance->GetTemplateFromType(type.name()); !found && source) {
        const Ptr<SceneObject> copy = source->Instantiate();
        copy->KeepAcrossScenes();
        found = copy->GetComponent(type);
        // Only ever set to true here, so the caller must pass it in as false.
        created = true;
    }
    if (found) m_instance->SetInstanceForType(type.name(), &found->object());
    return found;
}

}  // namespace game
