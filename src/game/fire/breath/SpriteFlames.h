// The pooled sprites of the cone breath: the flames that pour along the cone and the puffs that rise from it.
#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Shared.h"
#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class PoolHandler;

/// One sprite flame: it runs from the mouth out along its vector, wherever the mouth goes, swelling by the breath's
/// size curve, and goes back to its pool at the end of its life.
class FlameParticle : public Component {
    CLASS(FlameParticle, Component)

public:
    enum class State { INACTIVE, ACTIVE, DYING };

    /// `vector` runs from the mouth to the flame's end; `speed` is how many lives pass in one.
    void Activate(Transform* mouth, Vec3 vector, float speed, const Curve& scaleCurve);
    float lifeTime() const { return m_lifeTime; }
    void setLifeTime(float seconds) { m_lifeTime = seconds; }
    const Range& finalScale() const { return m_finalScale; }
    void setFinalScale(const Range& scale) { m_finalScale = scale; }
    State state() const { return m_state; }

private:
    void OnStart() override;
    void OnAfterFrame() override;

    float m_lifeTime = 5.f;  // seconds, at speed 1
    Range m_finalScale{0.75f, 1.25f};

    float m_distance = 0.f;
    float m_timer = 0.f;
    float m_tscale = 1.f;
    float m_speed = 1.f;
    Vec3 m_dir;
    Curve m_scaleCurve;
    Ref<Transform> m_mouthPosition;
    State m_state = State::INACTIVE;
    Shared<PoolHandler> m_poolHandler;
};

/// One rising puff of flame: it shrinks and fades as it climbs, and fades faster once the dragon has flown on.
class FlameUp : public Component {
    CLASS(FlameUp, Component)

public:
    enum class State { INACTIVE, ACTIVE };

    void Activate(float startScale, float endScale, float duration, float distance, Vec3 startPosition,
                  Transform* referenceTransform);
    State state() const { return m_state; }

    Vec3 m_moveDir = Vec3::up;

private:
    void OnStart() override;
    void OnAfterFrame() override;
    void Finish();

    std::vector<Ref<SpriteRenderer>> m_renderers;
    State m_state = State::INACTIVE;
    float m_timer = 0.f;
    float m_posTimer = 0.f;
    float m_duration = 1.f;
    float m_startScale = 1.f;
    float m_endScale = 1.f;
    float m_distance = 0.f;
    Vec3 m_startPosition;
    Ref<Transform> m_referenceTransform;
    Vec3 m_referencePosition;
    Color m_baseColor = Color::white;
    Shared<PoolHandler> m_poolHandler;
};

}  // namespace game
