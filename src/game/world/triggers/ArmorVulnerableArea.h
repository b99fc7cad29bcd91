#pragma once

#include "engine/scene/Component.h"
#include "game/fx/particles/ParticleData.h"

namespace game {

class IArmored;

/// A trigger on an armoured creature where the player's dragon breaks its armour by touching it, at most once in a
/// while. The creature decides whether a touch counts.
class ArmorVulnerableArea : public Component {
    CLASS(ArmorVulnerableArea, Component)

public:
    void OnTriggerEnter(Collider& other) override;
    /// The creature whose armour it breaks: the one under `m_machineRoot`, or the nearest armoured one above.
    IArmored* FindMachine() const;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

    Ref<SceneObject> m_machineRoot;   // none for the nearest armoured creature above
    float m_timeBetweenAttaks = 1.f;  // seconds
    ParticleData m_hitParticle;

    IArmored* m_machine = nullptr;  // on the machine's root, which outlives this area
    float m_timer = 0.f;
};

}  // namespace game
