#pragma once

#include "game/world/spawners/Spawner.h"

namespace game {

class ActionPoint;
class AutoSpawnBehaviour;
class Group;

/// A spawner whose templates depend on the season: it takes part only while one of its seasons is on.
class SeasonalSpawner : public Spawner {
    CLASS(SeasonalSpawner, Spawner)

public:
    struct SeasonalConfig {
        RECORD(SeasonalConfig)

        std::string season;
        std::vector<std::string> spawners;  // template names
    };

    /// Those of every season.
    std::vector<std::string> GetTemplateList() const override;

protected:
    void OnSpawnerStart() override;

private:
    std::vector<SeasonalConfig> m_spawnConfigs;
};

/// A spawner of cages, which the entity manager keeps apart from the creatures.
class SpawnerCage : public Spawner {
    CLASS(SpawnerCage, Spawner)

protected:
    void RegisterInEntityManager(IEntity* entity) override;
    void UnregisterFromEntityManager(IEntity* entity) override;
};

/// Starts, at the start of a level, the spawners and points that lie on inactive objects and so are never started by
/// the engine. Without its spawner list it starts nothing.
class SpawnerCollection : public Component {
    CLASS(SpawnerCollection, Component)

public:
    std::vector<Ref<AbstractSpawner>> abstractSpawners;
    std::vector<Ref<AutoSpawnBehaviour>> autoSpawners;
    std::vector<Ref<ActionPoint>> actionPoints;

private:
    void OnStart() override;
};

/// Fills a flock with creature bodies about the world origin, outside any pool, to try out flocking.
class MachineSpawner : public Component {
    CLASS(MachineSpawner, Component)

public:
    const std::shared_ptr<Group>& flock() const { return m_flock; }

private:
    void OnStart() override;

    Ref<SceneObject> m_machine;
    int m_spawns = 0;
    std::shared_ptr<Group> m_flock;
};

}  // namespace game
