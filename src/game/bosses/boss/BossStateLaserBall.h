#pragma once

#include "game/bosses/boss/BossController.h"
#include "game/core/pools/Pool.h"
#include "game/fx/particles/ParticleData.h"

namespace game {

class BossLaserBallConfig;
class BossViziru;
class IProjectile;

/// The second special attack: the boss closes its eyes, conjures a seal and a ball on each point of a ring, turns the
/// ring once and shoots the balls at the dragon one by one. It ends a while after the last ball has gone.
class BossStateLaserBall : public BossState {
    CLASS(BossStateLaserBall, BossState)

public:
    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Execute() override;
    void SetReadyDelayed();
    void CloseEyesDelayed();
    void SpawnSealVFX();
    void ExitState();
    void DespawnProjectiles();

    std::shared_ptr<BossLaserBallConfig> config() const { return m_config; }
    void setConfig(std::shared_ptr<BossLaserBallConfig> config) { m_config = std::move(config); }
    bool isShootingProjectiles() const { return m_isShootingProjectiles; }
    int shotCount() const { return m_shotCount; }

private:
    void OnCreate() override;
    Routine StartProjectiles();

    std::shared_ptr<BossLaserBallConfig> m_config;
    std::vector<Ref<Transform>> m_points;
    Ref<Transform> m_pointsParent;
    Ref<BossViziru> m_bossViziru;
    Shared<PoolHandler> m_poolHandler;
    ParticleData m_sealParticle;
    Ref<SceneObject> m_projectile;
    std::vector<Ref<SceneObject>> m_spawnedProjectiles;
    std::vector<Ref<Transform>> m_projectilesTransform;
    bool m_isShootingProjectiles = false;
    int m_projectilesDestroyedCounter = 0;
    int m_shotCount = 0;
    RoutineHandle m_routine;
};

}  // namespace game
