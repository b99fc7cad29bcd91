/*
 * Adds up real time frame by frame and, at each interval, replaces the whole list of enabled
 * components, counts them by class name and sends one line of text to the control panel.
 * FindPositions can also be called directly, which scans and reports at once and leaves the timer
 * alone.
 */
#include "game/devtools/profiler/ActiveComponentProfiler.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/devtools/ControlPanel.h"

namespace game {

DESCRIBE(ActiveComponentProfiler)

namespace {
constexpr size_t TYPES_REPORTED = 3;
}

void ActiveComponentProfiler::OnCreate() {
    if (FeatureSettingsManager::IsDebugEnabled()) object().KeepAcrossScenes();
}

void ActiveComponentProfiler::OnFrame() {
    m_timer += Time::UnscaledDelta();
    if (m_timer >= UPDATE_INTERVAL) {
        // The overshoot is dropped, so a long frame causes one scan and not several.
        m_timer = 0.f;
        FindPositions();
    }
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
        // Listing a class right below Component leaves out all that derives from it; listing one
        // deeper down leaves out only that class.
        const bool excluded = std::ranges::find(m_excludeTypes, type) != m_excludeTypes.end() ||
                              std::ranges::find(m_excludeTypes, GetDeepestBaseType(type)) != m_excludeTypes.end();
        if (excluded) continue;
        m_scripts.push_back({component->transform().position(), std::string(type->name())});
    }
    Report();
}

void ActiveComponentProfiler::Report() const {
    std::map<std::string_view, int> counts;
    for (const ScriptProfilerInfo& script : m_scripts) ++counts[script.m_type];
    std::vector<std::pair<std::string_view, int>> most(counts.begin(), counts.end());
    // The map gives the names in alphabetical order and the sort is stable, so classes with equal
    // counts stay in that order. The names are views into m_scripts, which must not change
    // meanwhile.
    std::ranges::stable_sort(most, std::greater{}, &std::pair<std::string_view, int>::second);
    std::string text = fmt::format("{} active components", m_scripts.size());
    for (size_t i = 0; i < std::min(most.size(), TYPES_REPORTED); ++i)
        text += fmt::format("{} {} {}", i == 0 ? ":" : ",", most[i].second, most[i].first);
    ControlPanel::Log(text);
}

}  // namespace game
