#pragma once

#include "game/fire/DragonBreathBehaviour.h"

namespace game {

class DragonMotion;
class PoolHandler;

/// A breath kind that shoots fire balls at a fixed rate during fury instead of breathing a jet.
class FireBallBreath : public DragonBreathBehaviour {
    CLASS(FireBallBreath, DragonBreathBehaviour)

public:
    static constexpr int POOL_SIZE = 6;

    void BeginFury(Type type) override;
    int ballsShot() const { return m_ballsShot; }

protected:
    void ExtendedStart() override;
    void Breath() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Launch();

    std::string m_fireBallTemplate;  // the ball's object template
    float m_timeBetweenFires = 1.f;  // seconds
    float m_speedBall = 20.f;
    float m_timer = 0.f;
    Ref<Transform> m_fireDummyTransform;
    Ref<DragonMotion> m_dragonMotion;
    std::shared_ptr<PoolHandler> m_pool;
    int m_ballsShot = 0;
};

}  // namespace game
