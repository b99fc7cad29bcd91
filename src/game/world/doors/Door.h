#pragma once

#include "game/core/components/ContactForwarding.h"
#include "game/core/events/MessengerEvents.h"

namespace engine {
class AudioObject;
}

namespace game {

class BonusPuzzleBox;
class BreakableBehaviour;
class InflammableDecoration;
class ParticleControl;

/// A door that closes a passage until something opens it: then its view slides up over a set time, and it never
/// closes again. While it is closed, a dragon that bumps into it is told what to do.
class Door : public CollisionCallbackReceiver {
    CLASS(Door, CollisionCallbackReceiver)

public:
    enum class State { IDLE, OPENING, OPEN };

    /// Only from IDLE.
    void Open();
    bool isOpen() const { return m_state == State::OPEN; }
    State state() const { return m_state; }

    void CollisionEnter(const Collision& collision) override;
    void CollisionStay(const Collision& collision) override {}
    void CollisionExit(const Collision& collision) override {}
    void OnCollisionEnter(const Collision& collision) override { CollisionEnter(collision); }

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Transform> m_view;
    float m_time = 2.f;  // seconds of the opening
    float m_openDistance = 0.f;
    float m_scaleYatTop = 1.f;
    Ref<ParticleControl> m_particlesOnOpen;
    std::string m_audio;
    MessengerEvents m_collisionBroadcastEvent = MessengerEvents::BREAK_OBJECT_TO_OPEN;

    State m_state = State::IDLE;
    float m_timer = 0.f;  // seconds since the opening began
};

/// Opens its door when a linked obstacle is smashed or a linked decoration burns, and turns a row of gears, each
/// the other way from its neighbour, with a rumble, until the door is open.
class DoorGearOpenDevice : public Component {
    CLASS(DoorGearOpenDevice, Component)

public:
    enum class State { IDLE, ACTIVE, DISABLED };

    /// Only from IDLE; a second trigger does nothing.
    virtual void OnTriggerBreak();
    /// Turns the gears on by so many seconds, as the editor's preview does.
    void DebugAnimation(float dt);
    State state() const { return m_state; }
    Ptr<Door> door() const { return m_door; }
    Ptr<BreakableBehaviour> breakableTrigger() const { return m_breakableTrigger; }
    const std::vector<Ref<Transform>>& gears() const { return m_gears; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    /// Remembers where each gear starts.
    void RecordGears();
    void Rotate(float dt);
    void PlayActiveAudio();
    void RemoveAudioParent();

    Ref<Door> m_door;
    std::vector<Ref<Transform>> m_gears;
    std::vector<float> m_gearsRotationSpeed;  // degrees per second, one for each gear
    Vec3 m_rotationAxis{0.f, 0.f, 1.f};
    Ref<BreakableBehaviour> m_breakableTrigger;
    Ref<InflammableDecoration> m_inflammableTrigger;
    std::string m_onActiveAudio;

    Ref<AudioObject> m_onActiveAudioAO;
    State m_state = State::IDLE;
    std::vector<float> m_rotations;        // degrees turned by each gear
    std::vector<Vec3> m_initialRotations;  // each gear's local Euler angles at the start
};

/// The last door of a bonus level: it opens only when the first three puzzle boxes all show the door's face.
class FinalDoorGearOpenDevice : public DoorGearOpenDevice {
    CLASS(FinalDoorGearOpenDevice, DoorGearOpenDevice)

public:
    void OnTriggerBreak() override;

private:
    std::vector<Ref<BonusPuzzleBox>> m_boxes;
};

}  // namespace game
