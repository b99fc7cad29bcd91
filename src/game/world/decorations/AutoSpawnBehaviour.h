#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/world/entities/ISpawnable.h"
#include "game/world/spawners/ISpawner.h"

namespace engine {
class Collider;
}

namespace game {

class Decoration;
class GameCamera;
class SpawnerConditions;

/// The spawner of a decoration. It takes nothing from a pool: it switches the decoration's own object on and off where
/// it stands, as the decoration spawner manager asks, and after a break or a fire brings it back once its time has
/// passed and the camera returns to it.
class AutoSpawnBehaviour : public ISpawner, public IBroadcastListener {
    CLASS(AutoSpawnBehaviour, ISpawner)

public:
    enum class State { Idle, Respawning };

    /// Seconds that the object stays in destroyed state before it is removed for good, once it may not come back.
    static constexpr float DESTROY_DELAY = 0.15f;

    void Initialize() override { m_state = State::Idle; }
    void Clear() override { ForceRemoveEntities(); }
    bool IsRespawing() const override { return m_state == State::Respawning; }
    bool CanRespawn() override;
    /// Always completes at once.
    bool Respawn() override;
    bool MustCheckCameraBounds() const override { return true; }
    void ForceRemoveEntities() override;
    void ForceReset() override {}
    Rect boundingRect() const override { return m_rect; }
    Quat rotation() const override { return Quat::identity; }

    /// Runs once; a collection starts those on inactive objects with it.
    void DoStart();
    /// While it needs ticks, as when it burns.
    void RegisterDecoration();
    void UnregisterDecoration();
    /// It has been broken or burnt down: it comes back after its time, if it may.
    void StartRespawn();
    /// Brings it back intact, with every part reset.
    void Spawn();
    void AssignSpawnerID(int) {}

    State state() const { return m_state; }
    int respawnCount() const { return m_respawnCount; }
    float respawnTime() const { return m_respawnTime; }
    Ptr<Decoration> decoration() const { return m_decoration; }
    const Bounds& bounds() const { return m_bounds; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override { DoStart(); }
    void OnDestroy() override;
    void OnLevelLoaded();
    void SetGroundSolid(bool solid);
    /// A creature or the dragon stands where its solid box would be, and would be pushed through the ground.
    bool SomethingInTheWay() const;
    void MeasureBounds();

    float m_spawnTime = 0.f;  // seconds
    /// Appearances, the first one included; 0 or less is no limit.
    int m_maxSpawns = 0;
    bool m_mustBedestroyed = true;
    std::vector<Ref<Collider>> m_ground;

    State m_state = State::Idle;
    int m_respawnCount = 0;
    float m_respawnTime = -1.f;
    Ref<SpawnerConditions> m_spawnConditions;
    Ref<Decoration> m_decoration;
    bool m_isDecorationRegistered = false;
    std::vector<Ref<ISpawnable>> m_components;
    Bounds m_bounds;
    Rect m_rect;
    Ref<GameCamera> m_newCamera;
    bool m_hasToDoStart = true;
};

}  // namespace game
