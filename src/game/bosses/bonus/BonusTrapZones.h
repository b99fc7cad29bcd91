#pragma once

#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class AmbientHazard;
class ParticleControl;
class VerticalMotion;
class Wobbler;

/// A zone that wakes the traps of its group while the dragon is in it and puts them to sleep when it leaves (a body of
/// several colliders counts once): every
/// component of its parent and the parent's active descendants, the zone's own included. A moving part may start
/// again from its first place at each entry and exit.
class BonusTrapActivation : public Component {
    CLASS(BonusTrapActivation, Component)

public:
    /// Remembers where the moving part is now.
    void GetPositions();
    void ActivateTraps(bool activate);
    /// The moving part back to its first place, and its motion to its first moment.
    void ResetPositions();
    const std::vector<Ref<Component>>& traps() const { return m_traps; }

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    std::vector<Ref<Component>> m_traps;
    bool m_resetPosition = false;
    Ref<Transform> m_resetObjPos;
    Ref<VerticalMotion> m_verticalM;
    std::vector<Ref<AmbientHazard>> m_ambientHazardSound;
    Vec3 m_originalPostionObj;
    std::unordered_map<Ref<SceneObject>, int> m_inside;  // of each body, or lone collider, how many colliders are in
};

/// A trap that a trigger sets off.
class BonusTrapBehaviour : public Component {
    CLASS(BonusTrapBehaviour, Component)

public:
    virtual void Execute() {}
};

/// Spikes that shoot out sideways, by their amplitude along x, once set off.
class BonusTrapHorizontalSpikes : public BonusTrapBehaviour {
    CLASS(BonusTrapHorizontalSpikes, BonusTrapBehaviour)

public:
    void Execute() override;
    bool isRunning() const { return m_isRunning; }
    Vec3 destination() const { return m_destination; }

private:
    void OnCreate() override;
    void OnFrame() override;

    float m_speed = 8.f;  // units a second
    float m_amplitude = -5.5f;
    Ref<Wobbler> m_wobbler;
    std::string m_audioOnActivate = "gv_trap_ball_break";
    Ref<ParticleControl> m_particle;
    Vec3 m_destination;
    bool m_isRunning = false;
};

/// Sets its trap off at the first entry, and is then gone.
class BonusTrapTrigger : public Component {
    CLASS(BonusTrapTrigger, Component)

public:
    const Ref<BonusTrapBehaviour>& trapBehaviour() const { return m_trapBehaviour; }

private:
    void OnTriggerEnter(Collider& other) override;

    Ref<BonusTrapBehaviour> m_trapBehaviour;
};

}  // namespace game
