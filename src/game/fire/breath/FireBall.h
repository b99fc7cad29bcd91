#pragma once

#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

namespace game {

class CircleArea2D;
class DragonBreathBehaviour;
class PoolHandler;

/// A ball of fire: it flies straight and explodes on the first creature it meets, on ground or water, or when its time
/// is up, burning every creature around. It explodes once per shot and then goes back to its pool.
class FireBall : public Component {
    CLASS(FireBall, Component)

public:
    /// Of its circle's radius.
    static constexpr float EXPLOSION_REACH = 3.f;
    static constexpr float RETURN_DELAY = 1.f;  // seconds after the explosion

    void SetBreath(DragonBreathBehaviour* breath);
    void Shoot(Vec3 direction, float speed);
    void PlayBreath(bool value);
    void Explode();
    bool exploded() const { return m_exploded; }
    float timer() const { return m_timer; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void HitSomething(const SceneObject& other);
    Routine ReturnLater();

    float m_maxTime = 3.f;  // seconds
    Vec3 m_direction;
    Ref<CircleArea2D> m_area;
    float m_timer = 0.f;
    float m_speed = 0.f;
    Ref<DragonBreathBehaviour> m_breath;
    std::vector<Ref<ParticleEmitter>> m_particles;
    std::shared_ptr<PoolHandler> m_poolHandler;
    bool m_exploded = false;
};

}  // namespace game
