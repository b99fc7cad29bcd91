#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

class BossFireballRainConfig;
class BossLaserBallConfig;
class FogArea;
class Spawner;
enum class BossPhaseId;

/// Turns the sky red and widens the camera for the fireball rain, and turns both back after it.
class BossFireballRainListener : public Component {
    CLASS(BossFireballRainListener, Component)

public:
    /// For tests and the console: the sky's up colour as it stands.
    Color skyUpColor() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnEnterFireballRain();
    void OnExitFireballRain();
    Routine ChangeSky(bool toRain);
    void Blend(float t, bool toRain);

    std::shared_ptr<BossFireballRainConfig> m_config;
    Ref<FogArea> m_normalFogArea;
    Ref<FogArea> m_fireballRainFogArea;
    std::vector<Ref<Renderer>> m_cloudsMeshRenderer;
    std::vector<Ref<Renderer>> m_tintMeshRenderer;
    std::vector<Ref<Renderer>> m_backgroundMeshRenderer;
    std::shared_ptr<Material> m_skyboxMaterial;
    std::vector<std::shared_ptr<Material>> m_cloudsMaterial;
    std::vector<std::shared_ptr<Material>> m_tintMaterial;
    std::vector<std::shared_ptr<Material>> m_backgroundMaterial;
    RoutineHandle m_sequence;
};

/// Widens the camera while the laser balls fly.
class BossProjectilesListener : public Component {
    CLASS(BossProjectilesListener, Component)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnterProjectiles();
    void OnExitProjectiles();
    Routine Zoom(float distance, float delay);

    std::shared_ptr<BossLaserBallConfig> m_config;
    RoutineHandle m_sequence;
};

/// Tells its spawner which phase of the boss has begun or ended, for it to bring out the prey of that phase. The arena
/// is one screen, which the camera never leaves for its spawners to come back into view, so this also offers the
/// spawner its next wave every `respawnCheckInterval` seconds, which it takes once its own clock and conditions allow.
class BossSpawnerListener : public Component {
    CLASS(BossSpawnerListener, Component)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OfferRespawn();
    void OnBossPhaseEnter(BossPhaseId phase);
    void OnBossPhaseExit(BossPhaseId phase);

    Ref<Spawner> m_spawner;
    float m_respawnCheckInterval = 0.5f;
};

}  // namespace game
