#pragma once

#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "game/core/components/Initializable.h"
#include "game/core/events/Broadcaster.h"
#include "game/world/entities/ISpawnable.h"

namespace engine {
class ParticleEmitter;
class RigidBody;
}  // namespace engine

// Small components that move a level object, or a spawned one, by a fixed rule from where it started.

namespace game {

namespace BSpline {
class BezierSpline;
}

class HazzardTrigger;

/// Slides along a direction, from where it was spawned.
class LinearMotion : public ISpawnable {
    CLASS(LinearMotion, ISpawnable)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override {}
    Vec3 originalPostion() const { return m_originalPostion; }

private:
    void OnStart() override { m_originalPostion = transform().position(); }
    void OnFrame() override;

    Vec3 m_direction = Vec3::right;  // not normalised
    float m_speed = 1.f;
    float m_time = 0.f;
    Ref<Transform> m_transform;
    Vec3 m_originalPostion;
};

/// A wall that starts sliding left when the trigger "Trigger start wall" fires, faster in steps, and stops for good
/// 120 units from where it began.
class HorizontalMotion : public Component, public IBroadcastListener {
    CLASS(HorizontalMotion, Component)

public:
    static constexpr float DEFAULT_AMPLITUDE = 20.f;

    float amplitude() const { return m_amplitude; }
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    Vec3 originalPostion() const { return m_originalPostion; }
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override {}

private:
    void OnStart() override;
    void OnFrame() override;

    float m_amplitude = 0.5f;  // the top speed
    bool m_activateMovement = false;
    Vec3 m_originalPostion;
    float current_amplitude = 0.f;
    float inc_amplitude = 1.f;
    float current_speed_time = 0.2f;
    float inc_speed_time = 0.2f;
    Ref<HazzardTrigger> m_trigger;
};

/// Sways from side to side about where it was spawned.
class HorizontalMotion_v2 : public ISpawnable {
    CLASS(HorizontalMotion_v2, ISpawnable)

public:
    static constexpr float DEFAULT_AMPLITUDE = 2.f;

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override {}
    float amplitude() const { return m_amplitude; }
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    float frequency() const { return m_frequency; }
    void setFrequency(float frequency) { m_frequency = frequency; }
    Vec3 originalPostion() const { return m_originalPostion; }

private:
    void OnStart() override { m_originalPostion = transform().position(); }
    void OnFrame() override;

    float m_amplitude = 2.f;
    float m_frequency = 1.f;
    float m_time = 0.f;
    Vec3 m_originalPostion;
};

/// Bobs up and down about its start, or, with triggers, only between its start trigger and its reset trigger; it
/// may show one flame rising and another falling.
class VerticalMotion : public Component, public IBroadcastListener {
    CLASS(VerticalMotion, Component)

public:
    static constexpr float DEFAULT_AMPLITUDE = 2.f;

    float frequency() const { return m_frequency; }
    void setFrequency(float frequency) { m_frequency = frequency; }
    float amplitude() const { return m_amplitude; }
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    float initialDir() const { return m_initialDir; }
    void setInitialDir(float direction) { m_initialDir = direction; }
    Ptr<HazzardTrigger> trigger() const { return m_trigger; }
    void setTrigger(Ref<HazzardTrigger> trigger) { m_trigger = trigger; }
    Ptr<HazzardTrigger> triggerReset() const { return m_triggerReset; }
    void setTriggerReset(Ref<HazzardTrigger> trigger) { m_triggerReset = trigger; }
    bool useTrigger() const { return m_useTrigger; }
    void setUseTrigger(bool use) { m_useTrigger = use; }
    /// The trap zones start it over.
    void setTime(float time) { m_time = time; }
    Vec3 originalPostion() const { return m_originalPostion; }
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override {}

private:
    void OnStart() override;
    void OnFrame() override;

    float m_frequency = 1.f;
    float m_amplitude = 2.f;
    float m_initialDir = 1.f;  // exactly 1 rises first
    Ref<HazzardTrigger> m_trigger;
    Ref<HazzardTrigger> m_triggerReset;
    bool m_useTrigger = false;
    bool m_semaphor = false;
    float m_time = 0.f;
    Vec3 m_originalPostion;
    float m_lastY = 0.f;
    Ref<ParticleEmitter> m_fireUp;
    Ref<ParticleEmitter> m_fireDown;
};

/// Falls at a steady speed, for good.
class VerticalFall : public Initializable {
    CLASS(VerticalFall, Initializable)

public:
    static constexpr float DEFAULT_AMPLITUDE = 20.f;

    void Initialize() override { m_originalPostion = transform().position(); }
    float amplitude() const { return m_amplitude; }
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    float frequency() const { return m_frequency; }
    void setFrequency(float frequency) { m_frequency = frequency; }
    Vec3 originalPostion() const { return m_originalPostion; }

private:
    void OnStart() override { Initialize(); }
    void OnFrame() override;

    float m_amplitude = 20.f;
    float m_frequency = 1.f;  // the speed of the fall
    Vec3 m_originalPostion;
};

/// Spins at so many degrees a second about each axis; with a swinging parent, it keeps level while the parent swings.
class RotationMotion : public Initializable {
    CLASS(RotationMotion, Initializable)

public:
    void Initialize() override { m_rotation = transform().localEuler(); }
    /// Degrees a second about each axis.
    Vec3 rotationSpeed() const { return m_rotationSpeed; }

private:
    void OnStart() override;
    void OnAfterFrame() override;

    Vec3 m_rotationSpeed;
    Ref<SceneObject> m_swingParent;
    Ref<Transform> m_transform;
    Ref<Transform> m_swingTransform;
    Vec3 m_rotation;
    Quat m_swingParentRotation;
};

/// Turns about its own z axis, three degrees a frame.
class RotationalMotion : public ISpawnable {
    CLASS(RotationalMotion, ISpawnable)

public:
    static constexpr float DEFAULT_AMPLITUDE = 2.f;

    void Spawn(ISpawner* spawner) override { m_originalRotation = transform().rotation(); }
    void CustomUpdate() override {}
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    Quat originalRotation() const { return m_originalRotation; }

private:
    void OnStart() override { m_originalRotation = transform().rotation(); }
    void OnFrame() override;

    float m_speed = 2.f;
    Quat m_originalRotation;
};

/// Keeps its body rolling about z.
class RollingRock : public Component {
    CLASS(RollingRock, Component)

public:
    /// The angular acceleration about z that it gives its body, whatever the body's mass.
    float torque() const { return rollTorque; }

private:
    void OnPhysicsStep() override;

    float rollTorque = 0.f;
};

/// Takes a size from the tier of the player's dragon each time it is spawned.
class ScaleByDragonTier : public ISpawnable {
    CLASS(ScaleByDragonTier, ISpawnable)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override {}

private:
    std::array<float, 7> m_scaleByTier{};
};

/// Runs along a spline, faster downhill and slower uphill, and waits at its ends.
class SplineMotion : public Component {
    CLASS(SplineMotion, Component)

public:
    enum class SplineWalkerMode { Once, Loop, PingPong };

    float distance() const { return m_distance; }
    bool goingForward() const { return m_goingForward; }

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<BSpline::BezierSpline> m_spline;
    float m_speed = 10.f;
    float m_delay = 2.f;  // seconds at each end
    SplineWalkerMode m_mode = SplineWalkerMode::Loop;
    Ref<Transform> m_transform;
    float m_acceleration = 0.f;
    bool m_goingForward = true;
    float m_distance = 0.f;
    float m_timer = 0.f;
};

/// Swings about z, to either side of upright.
class Swinging : public Component {
    CLASS(Swinging, Component)

public:
    /// How far it swings to either side, in degrees.
    float rotationLimit() const { return m_rotationLimit; }
    float speed() const { return m_speed; }

private:
    void OnStart() override { m_start = static_cast<float>(Time::Now()); }
    void OnFrame() override;

    float m_rotationLimit = 40.f;  // degrees
    float m_speed = 1.f;
    float m_start = 0.f;
};

/// Traces a figure of eight about where it started.
class InfiniteCurveMotion : public Component {
    CLASS(InfiniteCurveMotion, Component)

public:
    /// Its size: the figure reaches this times 1.1414 to either side of where it started.
    float a() const { return m_a; }
    float timeScale() const { return m_timeScale; }
    /// Where it started, in its parent's space.
    Vec3 origin() const { return m_position; }

private:
    void OnStart() override { m_position = transform().localPosition(); }
    void OnEnable() override { m_time = 0.f; }
    void OnPhysicsStep() override;

    float m_a = 1.f;
    float m_timeScale = 1.f;
    Ref<Transform> m_transform;
    Vec3 m_position;
    float m_time = 0.f;
};

/// Pulls its body down harder, or softer, than the world's gravity.
class Gravity : public Component {
    CLASS(Gravity, Component)

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    float gravityMultiplier = 1.f;
    Ref<RigidBody> body;
};

}  // namespace game
