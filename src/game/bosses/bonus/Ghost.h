#pragma once

#include "engine/base/Color.h"
#include "game/bosses/bonus/BonusConfig.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/ISpawnable.h"

namespace engine {
class Animator;
class Material;
class ParticleEmitter;
class Renderer;
}  // namespace engine

namespace game {

class GhostWaypoint;
class PoolHandler;
class UIGameEntitySpawn;

/// The ghost dragon of a race: it flies a path of waypoints, fades in and out, and loses the race for the player when
/// it reaches the last one first.
class GhostController : public ISpawnable {
    CLASS(GhostController, ISpawnable)

public:
    enum class GhostAction { NOTHING, FLYING, DEATH, FIRE_BREATH, TURBO_BOOST, DISAPPEAR, APPEAR };

    static constexpr float LERP_DURATION = 1.f;  // seconds of a fade

    void Spawn(ISpawner*) override {}
    void CustomUpdate() override {}

    /// At the path's first waypoint, ready to fly. A path of fewer than two waypoints gives a ghost that stays put.
    void Prepare(GhostPath* path, Shared<PoolHandler> poolHandler, bool isRace);
    void AppearGhost(float delay);
    void Run();
    void SetTintAlpha(float alpha);
    bool IsShown() const;
    float GetSpeed(const GhostWaypoint& waypoint) const;
    void UpdateBodyBending(Quat desiredRotation);
    void OnReachedWaypoint();
    void EnableUISignaler();
    void ActivateTrails();
    void DeactivateTrails();
    void ReturnInstance();

    bool isReachingTarget() const { return m_isReachingTarget; }
    int currentWaypoint() const { return m_currentWaypoint; }
    int totalWaypoints() const { return m_totalWaypoints; }
    const Ref<GhostPath>& ghostPath() const { return m_ghostPath; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnBonusLevelEnd(bool victory, const std::string& failReason);
    GhostWaypoint* WaypointAt(int index) const;
    Routine Appear(float delay);
    Routine Disappear();
    Routine DestroyInstance(float waitSeconds);

    Color m_tint{0.55f, 0.8f, 1.f, 1.f};  // the ghost's own colour, and its glow
    Color m_glow{0.1f, 0.2f, 0.45f, 0.f};
    Ref<Animator> m_animator;
    std::vector<Ref<Renderer>> m_renderers;
    std::vector<std::shared_ptr<Material>> m_materials;
    Shared<PoolHandler> m_poolHandler;
    Ref<Transform> m_origin;
    Ref<Transform> m_dest;
    bool m_isReachingTarget = false;
    float m_speed = 10.f;
    float m_rotationSpeed = 3.f;
    std::vector<Ref<GhostWaypoint>> m_waypoints;
    int m_currentWaypoint = 0;
    int m_totalWaypoints = 0;
    bool m_isRace = false;
    Ref<GhostPath> m_ghostPath;
    Ref<UIGameEntitySpawn> m_uiSignaler;
    ParticleData m_turboBoostParticles;
    Ref<Transform> m_turboBoostAnchor;
    Ref<ParticleEmitter> m_trailsInstance;
    bool m_isPlayerVictory = false;
    Vec2 m_currentFrontBend;
    Vec2 m_currentBackBend;
};

/// One point of a ghost's path, and what the ghost does on reaching it.
class GhostWaypoint : public Component {
    CLASS(GhostWaypoint, Component)

public:
    GhostController::GhostAction ghostAction() const { return m_ghostAction; }
    bool useWindSpeed() const { return m_useWindSpeed; }
    float destroyDelay() const { return m_destroyDelay; }

private:
    GhostController::GhostAction m_ghostAction = GhostController::GhostAction::FLYING;
    bool m_useWindSpeed = false;
    float m_destroyDelay = 3.f;  // seconds the ghost stays at the last one
};

/// The waypoints among its descendants, in the order of the hierarchy, and the speeds that they name.
class GhostPath : public Component {
    CLASS(GhostPath, Component)

public:
    /// Filled on first use.
    const std::vector<Ref<GhostWaypoint>>& GetWaypoints();
    void LoadWaypoints();

    float m_flyingSpeed = 15.f;
    float m_turboBoostSpeed = 21.f;
    float m_windSpeed = 31.f;

private:
    std::vector<Ref<GhostWaypoint>> m_waypoint;
};

/// Spawns a ghost: the race's own once the challenge is read, or another on the dragon's first contact.
class GhostTrigger : public Component {
    CLASS(GhostTrigger, Component)

public:
    void OnDefinitionsLoaded();
    void OnBonusLevelStart();
    void CreatePool();
    void SpawnGhost(float delay, bool isRace);
    Ptr<GhostController> ghost() const { return m_ghostController; }
    bool isGhostRaceSpawner() const { return m_isGhostRaceSpawner; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

    bool m_isGhostRaceSpawner = false;
    std::string m_poolTemplate{BonusConfig::DEFAULT_GHOST};
    bool m_runOnceSpawned = true;
    Ref<GhostPath> m_ghostPath;
    bool m_useUISignaler = false;
    bool m_IsActivated = true;
    Shared<PoolHandler> m_poolHandler;
    Ref<GhostController> m_ghostController;
};

}  // namespace game
