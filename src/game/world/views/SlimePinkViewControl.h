#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

class DisableInSeconds;

/// A slime that turns poisonous for a while, its special animation A: it takes on its poison skin and oozes a fume.
/// The skin stands in for the normal look only, so a golden or frozen slime shows gold or ice.
class SlimePinkViewControl : public ViewControl {
    CLASS(SlimePinkViewControl, ViewControl)

public:
    static constexpr std::string_view POISON_SKIN = "Game/Materials/MT_SlimePinkPoisonMode";

    void Spawn(ISpawner* spawner) override;
    void PreDisable() override;

    bool poisonShown() const { return m_poisonParticles != nullptr; }
    float skinChance() const { return m_skins.empty() ? 0.f : m_skins.front().chance; }

protected:
    void OnCreate() override;
    void OnSpecialAnimationEnter(SpecialAnims anim) override;
    void OnSpecialAnimationExit(SpecialAnims anim) override;

private:
    static inline std::shared_ptr<Material> sm_pinkSlimeSkin;

    void SetSkinChance(float chance);

    ParticleData m_poisonParticleData;
    Ref<Transform> m_poisonParticleTransform;

    Ref<DisableInSeconds> m_poisonParticles;
};

}  // namespace game
