#pragma once

#include "engine/scene/Component.h"

namespace game {

/// On an accessory: its particles that emit from a skinned mesh emit from the body of the dragon that wears it.
class EquipableParticleSetViewMesh : public Component {
    CLASS(EquipableParticleSetViewMesh, Component)

private:
    void OnStart() override;
};

/// On a pet: its model flaps at twice the speed of its clips.
class DragonPet : public Component {
    CLASS(DragonPet, Component)

public:
    static constexpr float ANIMATION_SPEED = 2.f;

private:
    void OnStart() override;
};

}  // namespace game
