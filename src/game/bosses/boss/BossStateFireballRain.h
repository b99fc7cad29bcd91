#pragma once

#include "game/bosses/boss/BossController.h"
#include "game/core/pools/Pool.h"

namespace engine {
class Collider;
}

namespace game {

class BossFireballRainConfig;
class BossViziru;

/// The first special attack: the tentacles go down, the boss roars, and waves of fireballs fall from a row of points
/// above the arena onto a row below it, each after a pattern of the settings.
class BossStateFireballRain : public BossState, public IBroadcastListener {
    CLASS(BossStateFireballRain, BossState)

public:
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    void OnEnterState() override;
    void OnUpdateState() override {}
    void OnExitState() override;
    void Execute() override;
    void SetReadyDelayed();
    void FindSceneObjects();
    std::shared_ptr<BossFireballRainConfig> config() const { return m_config; }
    void setConfig(std::shared_ptr<BossFireballRainConfig> config) { m_config = std::move(config); }

    int originPointCount() const { return static_cast<int>(m_originPoints.size()); }
    /// The row the fireballs fall from, column by column.
    const std::vector<Ref<Transform>>& originPoints() const { return m_originPoints; }
    /// What a fireball that hits the dragon names as its source.
    Transform* fireballSource() const {
        return fireballStartPoint.empty() ? nullptr : fireballStartPoint.front().get();
    }
    /// The columns in the order they fell, over all waves so far; for the console and tests.
    const std::vector<int>& fallenColumns() const { return m_fallenColumns; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void EnsurePool();
    Routine StartWaves();
    /// The usable patterns that the settings really have, as indices from 0.
    std::vector<int> UsablePatternIndices() const;
    void SpawnProjectile(int column, Vec3 position, Vec3 direction, int motion, float speed);

    std::shared_ptr<BossFireballRainConfig> m_config;
    std::vector<Ref<Transform>> fireballStartPoint;
    Ref<BossViziru> m_bossViziru;
    Shared<PoolHandler> m_fireballPoolHandler;
    Ref<SceneObject> m_projectile;
    bool m_projectileTaken = false;
    Ref<Collider> m_topWallCollider;
    std::vector<Ref<Transform>> m_originPoints;
    std::vector<Ref<Transform>> m_destinationPoints;
    int m_currentPattern = 0;
    int m_patternIndex = 0;
    int m_projectileIndex = 0;
    RoutineHandle m_waves;
    std::vector<int> m_fallenColumns;
};

}  // namespace game
