#pragma once

#include "game/world/devices/Devices.h"
#include "game/world/spawners/EntityTemplates.h"

namespace engine {
class Animator;
}

namespace game {

class DestructibleDecoration;
class ParticleHandler;
class PoolHandler;
class PreyAnimationEvents;

/// A goblins' catapult, worked by an operator, that lobs pooled stones at the dragon once it comes within its sight
/// circle. The catapult's own animation keeps the rhythm: its clips load the stones, release them and end the throw.
class Catapult : public SimpleDevice {
    CLASS(Catapult, SimpleDevice)

public:
    enum class State { Reload, Loaded, Toss };

    using AmmoTemplate = SpawnerEntityTemplate;

    /// A stone thrown with the main one, aimed off it.
    struct ExtraToss {
        RECORD(ExtraToss)

        float vAngleOffset = 0.f;  // degrees
        float hAngleOffset = 0.f;  // degrees
        float initialVelocityOffset = 0.f;
        Vec3 initialPositionOffset;
    };

    /// The forward axis turned up by `vAngle` and about the vertical by `hAngle`, both in degrees.
    static Vec3 TossDirection(float vAngle, float hAngle);

    /// Whether the target is in sight; it then sets the vertical angle of the next throw.
    bool Aim(Vec3 target);
    /// The middle of the circle that it sees in.
    Vec3 Eye() const;

    State state() const { return m_state; }
    float vAngle() const { return m_vAngle; }
    const std::vector<AmmoTemplate>& ammoList() const { return m_ammoList; }
    /// The ammunition type for a volley, by weight.
    int PickAmmo() const;

    // What the catapult's clips call, through its animation events.
    void OnLoad();
    void OnToss();
    void OnReload();

protected:
    void OnCreate() override;
    void ExtendedUpdate() override;
    void OnRespawning() override;
    void OnRespawn() override;
    void OnOperatorDead() override;
    void OnOperatorSpawned() override;
    void OnAreaExit() override;

private:
    void OnTriggerDestroyed();
    void SetAnimationSpeed(float speed) const;
    void SetParameter(std::string_view name, bool value) const;
    /// Takes a stone for each empty slot, the main one last.
    void LoadSlot(size_t slot, int type, Vec3 offset);

    float m_vAngleMin = 0.f;   // degrees
    float m_vAngleMax = 60.f;  // degrees
    float m_initialVelocity = 10.f;
    Vec3 m_initialPosition;
    std::vector<ExtraToss> m_extraProjectiles;
    Vec3 m_eyeOffset;  // along its forward, up and right axes
    float m_eyeRadius = 5.f;
    float m_damage = 20.f;
    float m_tossDelay = 5.f;  // seconds between loading and the first aim
    std::vector<AmmoTemplate> m_ammoList{AmmoTemplate{}};
    std::string m_ammoSpawnTransformName;
    std::string m_onTossAudio;
    Ref<DestructibleDecoration> m_destructibleTrigger;

    float m_vAngle = 0.f;
    float m_hAngle = 0.f;
    float m_timer = 0.f;
    Ref<Animator> m_animator;
    Ref<PreyAnimationEvents> m_animEvents;
    std::vector<Shared<PoolHandler>> m_ammoPoolHandlers;  // in the order of the sorted list
    std::vector<Ref<SceneObject>> m_ammo;                 // one for each extra stone, then the main one
    Ref<Transform> m_ammoTransform;
    Ref<Transform> m_target;
    State m_state = State::Reload;
};

/// A stone that flies by itself: attached to a throwing arm it grows into place, and tossed it follows its own arc,
/// spinning, until it meets the dragon or the ground. The catapult throws `Projectile`s instead; this older kind is
/// for templates that want their stone's flight in the stone.
class CatapultAmmo : public Component {
    CLASS(CatapultAmmo, Component)

public:
    /// Of the arc's falling.
    static constexpr float GRAVITY = 9.8f;
    /// Of arc time, after which an unspent stone goes back to its pool.
    static constexpr float MAX_FLIGHT = 30.f;

    void AttachTo(Transform* parent, Vec3 localPosition);
    /// Speed in units a second, angles in degrees, as `Catapult::TossDirection` takes them.
    void Toss(float vo, float vAngle, float hAngle);
    void Explode(bool hitDragon);

    bool hasBeenTossed() const { return m_hasBeenTossed; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void PutAway();

    float m_damage = 0.f;
    float m_knockback = 0.f;
    std::string m_hitParticle;
    float m_speedFactor = 1.f;
    float m_rotationSpeedFactor = 1.f;
    std::string m_onExplodeAudio;

    Shared<PoolHandler> m_poolHandler;
    Shared<ParticleHandler> m_hitParticleHandler;
    Ref<Transform> m_oldParent;
    bool m_hasBeenTossed = false;
    Vec3 m_scale = Vec3::one;
    Vec3 m_po;
    float m_vo = 0.f;
    float m_vAngle = 0.f;
    float m_hAngle = 0.f;
    Vec3 m_rotAxis = Vec3::right;
    float m_elapsedTime = 0.f;
};

}  // namespace game
