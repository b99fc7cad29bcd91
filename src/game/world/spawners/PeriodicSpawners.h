#pragma once

#include "game/core/values/Range.h"
#include "game/world/spawners/EntityTemplates.h"
#include "game/world/spawners/ISpawner.h"

namespace game {

namespace BSpline {
class BezierSpline;
}

class GameCamera;
class GameSceneControllerBase;
class PoolHandler;
class SpawnerConditions;

/// What the roulette and the wagon spawners share: they keep spawning for as long as the camera stays near, take their
/// conditions from a `SpawnerConditions` beside them, remember nothing between areas and ignore golden requests.
class PeriodicSpawner : public ISpawner {
    CLASS(PeriodicSpawner, ISpawner)

public:
    enum class State { Idle, Respawning };

    void Initialize() override;
    std::vector<std::string> GetTemplateList() const override { return TemplateNames(m_entityTemplateList); }
    bool IsRespawing() const override { return m_state == State::Respawning; }
    bool IsRespawingPeriodically() const override { return true; }
    /// A rectangle as large as its own, brought up to date by this call.
    Shared<AreaBounds> area() override;
    Rect boundingRect() const override { return m_rect; }
    State state() const { return m_state; }
    /// How many it has brought out since it was last initialized.
    int spawned() const { return m_spawned; }
    void AssignSpawnerID(int) {}

protected:
    void OnStart() override;
    void OnDestroy() override;
    /// Whether it can work at all; the wagon spawner wants a rail.
    virtual bool IsUsable() const { return true; }
    /// The run's time and experience, with the progression offsets.
    bool IsReadyToSpawn() const;
    /// Destroys it when it is done for the run and out of the camera's reach. Says whether it is done.
    bool EndIfDone();
    bool IsInCameraMinArea();
    /// An activated instance of template `index`, placed unrotated and unscaled; none when its pool is empty.
    Ptr<SceneObject> TakeInstance(int index);
    /// Registers and spawns its parts. `rail` goes to a wagon's body.
    void SpawnParts(SceneObject& instance, BSpline::BezierSpline* rail);
    void GiveBack(IEntity& entity, int index);

    std::vector<SpawnerEntityTemplate> m_entityTemplateList{SpawnerEntityTemplate{}};
    Range m_spawnTime{1.f, 5.f};
    std::vector<Shared<PoolHandler>> m_poolHandlers;
    State m_state = State::Idle;
    float m_respawnTime = -1.f;
    int m_spawned = 0;
    Ref<SpawnerConditions> m_respawnConditions;
    Ref<GameCamera> m_camera;
    Rect m_rect{0.f, 0.f, 2.f, 2.f};
    std::shared_ptr<RectAreaBounds> m_area;
};

/// Shows one entity at a time and swaps it for another every half second, like a slot machine, until the player
/// takes it; after a pause it starts again.
class SpawnerRoulette : public PeriodicSpawner {
    CLASS(SpawnerRoulette, PeriodicSpawner)

public:
    void Initialize() override;
    void Clear() override;
    bool CanRespawn() override;
    bool Respawn() override;
    void RemoveEntity(IEntity* entity, bool killedByPlayer) override;
    void ForceRemoveEntities() override;
    Ptr<IEntity> currentEntity() const { return m_currentEntity; }

private:
    void Spin();

    float m_rouletteChangeTime = 0.5f;
    Ref<IEntity> m_currentEntity;
    int m_currentPoolHandlerIndex = -1;
};

/// Sends wagons along a named rail of the level, one every few seconds, each of a template picked by weight.
class SpawnerWagon : public PeriodicSpawner {
    CLASS(SpawnerWagon, PeriodicSpawner)

public:
    void Initialize() override;
    /// Wagons already out keep running.
    void Clear() override;
    bool CanRespawn() override;
    bool Respawn() override;
    void RemoveEntity(IEntity* entity, bool killedByPlayer) override;
    void ForceRemoveEntities() override { m_state = State::Idle; }
    void ForceReset() override;
    int wagonsOut() const { return static_cast<int>(m_wagonList.size()); }
    const std::string& railName() const { return m_railName; }

protected:
    bool IsUsable() const override { return !m_railName.empty(); }

private:
    void SendWagon();

    std::string m_railName;
    Ref<BSpline::BezierSpline> m_railSpline;
    std::vector<Ref<IEntity>> m_wagonList;
    std::vector<int> m_poolHandlerIndex;
};

}  // namespace game
