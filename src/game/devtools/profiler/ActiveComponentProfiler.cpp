#include "game/devtools/profiler/ActiveComponentProfiler.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/view/DebugShapes.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"

namespace game {

DESCRIBE(ActiveComponentProfiler)

namespace {
constexpr Color MARK_COLOR{1.f, 0.4f, 0.1f, 1.f};
}

void ActiveComponentProfiler::OnCreate() {
    if (FeatureSettingsManager::IsDebugEnabled()) object().KeepAcrossScenes();
}

void ActiveComponentProfiler::OnFrame() {
    m_timer += Time::UnscaledDelta();
    if (m_timer >= UPDATE_INTERVAL) {
        m_timer = 0.f;
        FindPositions();
    }
    for (const ScriptProfilerInfo& script : m_scripts)
        DebugShapes::Sphere(script.m_position, GIZMO_SIZE / 2.f, MARK_COLOR);
}

const Class* ActiveComponentProfiler::GetDeepestBaseType(const Class* type) {
    if (!type) return nullptr;
    const Class& base = Component::StaticClass();
    if (type == &base) return type;
    while (type->base() && type->base() != &base) type = type->base();
    return type;
}

void ActiveComponentProfiler::FindPositions() {
    m_scripts.clear();
    for (Component* component : Scenes::FindComponents<Component>()) {
        if (!component->enabled()) continue;
        const Class* type = &component->objectClass();
        const bool excluded = std::ranges::find(m_excludeTypes, type) != m_excludeTypes.end() ||
                              std::ranges::find(m_excludeTypes, GetDeepestBaseType(type)) != m_excludeTypes.end();
        if (excluded) continue;
        m_scripts.push_back({component->transform().position(), std::string(type->name())});
    }
}

}  // namespace game
