#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

namespace game {

class IDragonData;

/// What turns a model towards a direction.
class Orientation : public Component {
    CLASS(Orientation, Component)

public:
    virtual void SetRotation(Quat rotation) = 0;
    virtual void SetDirection(Vec3 direction) = 0;
};

/// Turns the dragon's model smoothly towards where it heads, with the pitch held within 40 up and 60 down, and spins
/// it down after `OnDeath`.
class DragonOrientation : public Orientation {
    CLASS(DragonOrientation, Orientation)

public:
    enum class State { PLAYING, DYING, DEAD };

    static constexpr float DYING_SECONDS = 3.f;
    static constexpr float DYING_SPIN = 200.f;  // degrees a second

    void SetRotation(Quat rotation) override { m_targetRotation = rotation; }
    void SetDirection(Vec3 direction) override;
    void OnDeath();
    Quat targetRotation() const { return m_targetRotation; }
    State state() const { return m_state; }

private:
    void OnStart() override;
    void OnAfterFrame() override;

    float m_turningSpeed = 8.f;
    Vec3 m_direction = Vec3::right;
    Quat m_targetRotation;
    Quat m_rotation;
    float m_timer = 0.f;
    State m_state = State::PLAYING;
};

/// A slider of the developer tools that changes the playing dragon's scale.
class DragonScaleChange : public Component {
    CLASS(DragonScaleChange, Component)

public:
    ~DragonScaleChange() override;
    void SetScale(float scale);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnLevelUp(const std::shared_ptr<IDragonData>& dragon);

    Ref<Slider> m_slider;
    float m_scale = 1.f;
};

}  // namespace game
