#pragma once

#include "engine/scene/Component.h"

// Components that keep their object's position at an offset from a target's, after all else has moved.

namespace game {

class FollowTransform : public Component {
    CLASS(FollowTransform, Component)

public:
    Ref<Transform> m_follow;  ///< Forgotten when this is disabled.
    Vec3 m_offset;

private:
    void OnAfterFrame() override;
    void OnDisable() override { m_follow = nullptr; }
};

class SmoothFollowTransform : public Component {
    CLASS(SmoothFollowTransform, Component)

public:
    /// Goes from `from` to `to` as `deltaTime` grows against `factor`.
    static Vec3 Damping(Vec3 from, Vec3 to, float deltaTime, float factor);

    Ref<Transform> m_follow;
    Vec3 m_offset;
    float m_speed = 5.f;  ///< The share of the gap that it closes in a second.

private:
    void OnAfterFrame() override;
};

class SpringFollow : public Component {
    CLASS(SpringFollow, Component)

public:
    Ref<Transform> m_target;
    Vec3 m_offset;
    float m_smoothTime = 0.5f;

private:
    void OnAfterFrame() override;

    Vec3 m_velocity;
};

}  // namespace game
