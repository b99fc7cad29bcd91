#pragma once

#include "game/fx/particles/ParticleData.h"
#include "game/world/views/Looks.h"

namespace engine {
class RigidBody;
}

namespace game {

/// Loose pieces that fly apart where something died or broke, fade, and switch their object off. It is pooled like an
/// effect, and another component of its template returns it.
class Corpse : public Component {
    CLASS(Corpse, Component)

public:
    /// Starts where its transform is now. A boosting dragon throws the pieces harder.
    void Spawn(bool isGold, bool hasBoost);

private:
    struct Gib {
        Ref<RigidBody> body;
        Vec3 localPosition;
        Quat localRotation;
        Vec3 localScale;
        Vec3 direction;  // away from the middle, in the corpse's frame
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { m_spawned = false; }
    void SetOpacity(float opacity) const;

    bool m_isDecoration = false;
    float m_fadeDelay = 0.5f;
    float m_fadeTime = 1.f;
    float m_forceExplosion = 175.f;
    Ref<Transform> m_view;
    ParticleData m_blood;
    std::vector<Ref<Transform>> m_bloodPoints;

    std::vector<Gib> m_gibs;
    MaterialSlots m_slots;
    std::shared_ptr<Material> m_goldenMaterial;  // its own, as each corpse fades in its own time
    bool m_spawned = false;
    float m_time = 0.f;
    float m_delay = 0.f;
};

}  // namespace game
