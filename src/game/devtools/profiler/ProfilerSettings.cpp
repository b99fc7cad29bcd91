/*
 * Keeps a weight for each template name and converts the table to and from JSON. Changes made by
 * the editing methods raise a dirty flag, which Load lowers at its end; ToJSON leaves it alone, so
 * whoever saves clears it with setIsDirty.
 */
#include "game/devtools/profiler/ProfilerSettings.h"

#include "engine/base/Numbers.h"

namespace game {

void ProfilerSettings::AddSpawnerData(const std::string& templateName, float logicUnits) {
    m_spawnerDatas[templateName] = logicUnits;
    m_isDirty = true;
}

void ProfilerSettings::SetLogicUnits(const std::string& templateName, float value) {
    // An equal value is ignored, so that setting it again does not mark the settings dirty.
    if (m_spawnerDatas.contains(templateName) && GetLogicUnits(templateName) != value)
        AddSpawnerData(templateName, value);
}

float ProfilerSettings::GetLogicUnits(const std::string& templateName) const {
    const auto entry = m_spawnerDatas.find(templateName);
    return entry == m_spawnerDatas.end() ? 0.f : entry->second;
}

void ProfilerSettings::ResetSpawnersToDefault() {
    for (auto& [name, units] : m_spawnerDatas) units = DEFAULT_LOGIC_UNITS;
    m_isDirty = true;
}

void ProfilerSettings::ParseSpawners(std::span<const std::string> names) {
    // Walks a copy, because entries are erased from the table itself. With A at 2 and B at 3, the
    // names B and C leave B at 3 and add C at 1.
    for (const auto& [name, units] : OrderedMap(m_spawnerDatas)) {
        if (std::ranges::find(names, name) != names.end()) continue;
        m_spawnerDatas.erase(name);
        m_isDirty = true;
    }
    for (const std::string& name : names) {
        if (!m_spawnerDatas.contains(name)) AddSpawnerData(name, DEFAULT_LOGIC_UNITS);
    }
}

void ProfilerSettings::Load(const Json& document) {
    Reset();
    for (const Json& entry : document["spawners"].items()) {
        AddSpawnerData(entry[ATT_TEMPLATE_NAME].AsString(), entry[ATT_LOGIC_UNITS_NAME].AsFloat());
    }
    // AddSpawnerData raised the flag for each entry, though nothing differs from the document yet.
    m_isDirty = false;
}

Json ProfilerSettings::ToJSON() const {
    Json spawners = Json::Array();
    for (const auto& [name, units] : m_spawnerDatas) {
        spawners.Add(Json::Object().Set(ATT_TEMPLATE_NAME, name).Set(ATT_LOGIC_UNITS_NAME, Numbers::ToString(units)));
    }
    return Json::Object({{"spawners", spawners}});
}

}  // namespace game
