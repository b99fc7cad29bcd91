#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Renderer;
}

namespace game {

class GameCamera;
class HazzardTrigger;
class PoolHandler;

/// A volley of shots that its triggers switch on and off: an odd number of them set switches it on. Each shot of a
/// volley waits its own time from the start; a spent volley starts again until the volleys run out.
class HazzardShooter : public Component, public IBroadcastListener {
    CLASS(HazzardShooter, Component)

public:
    struct SpawnData {
        RECORD(SpawnData)

        int x = 0;            // sideways, for rocks
        int y = 0;            // up, for arrows
        float seconds = 0.f;  // from the start of the volley
        float speed = 10.f;
    };

    void SetDamage(float damage) { m_damage = damage; }
    float damage() const { return m_damage; }
    void InitTimers();
    void ResetTimers();
    void CreatePool();
    virtual void Activate() { m_enabled = true; }
    void Deactivate();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    int spawnCount() const { return m_spawnCount; }
    bool enabled() const { return m_enabled; }
    const std::vector<Ref<HazzardTrigger>>& triggers() const { return m_triggers; }
    const std::vector<SpawnData>& spawnData() const { return m_spawnData; }
    /// Where shot i goes from, and which way.
    Vec3 ShotStart(const SpawnData& data) const { return transform().position() + Offset(data); }
    Vec3 ShotDirection() const { return Direction(); }

protected:
    /// Where a shot goes from, relative to the shooter, and which way.
    virtual Vec3 Offset(const SpawnData& data) const = 0;
    virtual Vec3 Direction() const = 0;
    virtual void OnShot(SceneObject& shot) {}

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    std::string m_projectileName;
    float m_damage = 5.f;
    std::vector<Ref<HazzardTrigger>> m_triggers;
    std::vector<SpawnData> m_spawnData;
    bool m_resetOnDisable = false;
    int m_maxSpawns = 1;
    bool m_enabled = false;
    int m_spawnCount = 0;
    std::vector<float> m_timers;
    Shared<PoolHandler> m_poolHandler;
};

/// Arrows shot to the right, one above another.
class HazzardArrows final : public HazzardShooter {
    CLASS(HazzardArrows, HazzardShooter)

private:
    void OnStart() override;
    Vec3 Offset(const SpawnData& data) const override;
    Vec3 Direction() const override { return Vec3::right; }
    void OnShot(SceneObject& shot) override;

    std::string m_audioOnShoot;
    Vec3 m_localScale{6.f, 6.f, 6.f};
};

/// Rocks dropped from above, side by side.
class HazzardFallingRocks final : public HazzardShooter {
    CLASS(HazzardFallingRocks, HazzardShooter)

public:
    void Activate() override;

private:
    void OnStart() override;
    Vec3 Offset(const SpawnData& data) const override;
    Vec3 Direction() const override { return Vec3::down; }
    void OnShot(SceneObject& shot) override;

    ParticleData m_particleData;
    std::string m_audioOnSpawn;
    bool m_audioPlayed = false;
};

/// A fist on a telescopic column that pounds the ground and rises again, dust where it lands.
class HazardFistMotion final : public Component {
    CLASS(HazardFistMotion, Component)

public:
    enum class State { IDLE, UP, DOWN };

    void ChangeState(State newState);
    State state() const { return m_state; }
    int pieces() const { return static_cast<int>(m_mobileColumnTransforms.size()); }
    const Ref<Transform>& fistTransform() const { return m_fistTransform; }
    /// How far the fist comes down from its top.
    float travel() const { return m_realDistance; }
    float speed() const { return m_speed; }

private:
    void OnCreate() override;
    void OnFrame() override;
    bool FistInView();

    Ref<Renderer> m_staticColumn;
    Ref<Renderer> m_fist;
    float m_distance = 2.f;
    float m_speed = 2.f;
    ParticleData m_hitGroundParticles;
    float m_initialPosY = 0.f;
    float m_columnHeight = 1.f;
    Ref<Transform> m_staticColumnTransform;
    Ref<Transform> m_fistTransform;
    std::vector<Ref<Transform>> m_mobileColumnTransforms;
    float m_realDistance = 0.f;
    float m_time = 0.f;
    bool m_spawnParticles = true;
    std::string m_goingDownSound;
    std::string m_goingUpSound;
    float m_lastSinValue = -1.f;
    State m_state = State::IDLE;
    Ref<GameCamera> m_camera;
};

}  // namespace game
