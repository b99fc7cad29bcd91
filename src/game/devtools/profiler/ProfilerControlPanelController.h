#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Dropdown;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class Spawner;

/// The panel of the profiler's level: how many creatures of which template its spawners bring out, the weight of
/// each template, places of the level to send the dragon to, and switches that hide the creatures and the particles
/// while the frame rate is watched.
class ProfilerControlPanelController : public Component {
    CLASS(ProfilerControlPanelController, Component)

public:
    static constexpr int MAX_NUM_ENTITIES = 200;
    static constexpr int NUM_ENTITIES_PERIOD = 10;
    static constexpr int MAX_LOGIC_UNITS = 10;
    static constexpr float LOGIC_UNITS_PERIOD = 0.5f;

    /// The places of the level, in the checkpoint list's order.
    struct Checkpoint {
        std::string_view name;
        Vec3 position;
    };
    static std::span<const Checkpoint> checkpoints();

    void SetNumEntities(int option);
    void SetTemplateToSpawn(int option);
    void TemplateOptions_SetLogicUnits(int option);
    void Checkpoints_SetOptionId(int option);
    void EntitiesVisibility_OnChangedValue(bool on);
    void Particles_VisibilityOnChangedValue(bool on);
    bool TemplateLogicUnits_IsDirty() const { return m_templateLogicUnitsIsDirty; }
    /// The weight list of one template's row, if it has one.
    Ptr<Dropdown> TemplateDropDown(std::string_view name) const;

    /// The option nearest a weight; a tie goes to the lower weight.
    static int LogicUnitsOption(float units);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void TemplateOptions_Add(const std::string& name, float units, SceneObject& row);
    void Checkpoints_Start();

    Ref<Dropdown> m_numEntities;
    Ref<Dropdown> m_templateToSpawn;
    Ref<SceneObject> m_templateOption;
    Ref<Dropdown> m_checkpoints;

    std::vector<std::string> m_templateNames;
    std::vector<std::pair<std::string, Ref<Dropdown>>> m_templateDropDowns;
    std::vector<Ref<SceneObject>> m_hiddenParticles;
    bool m_templateLogicUnitsIsDirty = false;
};

/// Turns the spawners of a profiler's level into a load: each brings out the chosen template in the chosen number,
/// again whenever the choice changes, and the dragon eats nothing meanwhile.
class ProfilerToolController : public Component, public IBroadcastListener {
    CLASS(ProfilerToolController, Component)

public:
    void Setup();
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override {}
    void OnLevelLoaded() {}

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void CollectSpawners();

    Ref<SceneObject> m_spawnersRoot;
    std::vector<Ref<Spawner>> m_spawners;
    int m_spawnerNumEntities = 0;
    std::string m_spawnerTemplate;
};

}  // namespace game
