#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

/// A baker who scatters a puff of flour from her apron each time she begins a special animation on the run.
class BakerWomanViewControl : public ViewControl {
    CLASS(BakerWomanViewControl, ViewControl)

protected:
    void OnCreate() override;
    void OnSpecialAnimationEnter(SpecialAnims anim) override;

private:
    ParticleData m_flourParticles;
    Ref<Transform> m_flourSpawnTransform;
};

}  // namespace game
