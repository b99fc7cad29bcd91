#pragma once

#include "engine/scene/Component.h"

namespace game {

class CircleArea2D;

/// Flips each time something tagged "Trap" enters it.
class objectTrigger : public Component {
    CLASS(objectTrigger, Component)

public:
    bool isTriggered() const { return m_triggered; }

private:
    void OnStart() override { m_triggered = false; }
    void OnTriggerEnter(Collider& other) override;

    bool m_triggered = false;
};

/// Where a rolling trap ball stops: set for good once something tagged "Trap" enters it.
class TrapBallStop : public Component {
    CLASS(TrapBallStop, Component)

public:
    bool m_isTriggered = false;

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Draws its object into the dragon's mouth, closing a share of the gap each frame.
class TranslateToPlayer : public Component {
    CLASS(TranslateToPlayer, Component)

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Transform> m_transform;
    Ref<Transform> m_target;
    float m_speed = 5.f;
};

/// A sector of a circle in the level plane: `angle` is its whole opening in degrees about `centerLine`.
struct Arc {
    Vec3 center;
    Vec3 centerLine = Vec3::right;
    float radius = 0.f;
    float angle = 0.f;

    bool IsInside(Vec2 point) const;
    bool Overlaps(const CircleArea2D& circle) const;
};

}  // namespace game
