#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

namespace game {

/// How much each entity template weighs, in logic units, in the control panel's count of what is alive.
class ProfilerSettings {
public:
    static constexpr std::string_view ATT_TEMPLATE_NAME = "prefab";
    static constexpr std::string_view ATT_LOGIC_UNITS_NAME = "logicUnits";
    static constexpr float DEFAULT_LOGIC_UNITS = 1.f;

    /// Units by template name, in the order added.
    const OrderedMap<std::string, float>& SpawnerDatas() const { return m_spawnerDatas; }
    bool isDirty() const { return m_isDirty; }
    void setIsDirty(bool dirty) { m_isDirty = dirty; }

    void AddSpawnerData(const std::string& templateName, float logicUnits);
    /// Only for a template that is listed.
    void SetLogicUnits(const std::string& templateName, float value);
    /// 0 for a template that is not listed.
    float GetLogicUnits(const std::string& templateName) const;

    void Reset() { m_spawnerDatas.clear(); }
    void ResetSpawnersToDefault();
    /// Makes it list just these templates; new ones get the default weight.
    void ParseSpawners(std::span<const std::string> names);

    void Load(const Json& document);
    Json ToJSON() const;

private:
    OrderedMap<std::string, float> m_spawnerDatas;
    bool m_isDirty = false;
};

}  // namespace game
