#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

class FastLineRenderer;

/// A spider that hangs from a thread of web while its special animation A plays. Once it has bitten, the thread thins
/// as the spider is pulled further than it was at the bite.
class SpiderViewControl : public ViewControl {
    CLASS(SpiderViewControl, ViewControl)

public:
    static constexpr float HANGING_POINT_HEIGHT = 0.5f;  // above the spider where the thread is fixed

    void Spawn(ISpawner* spawner) override;
    void Bite(Transform* self) override;

    bool hanging() const { return m_hanging; }

protected:
    void OnCreate() override;
    void animEventsOnAttackDealDamage() override;
    void OnSpecialAnimationEnter(SpecialAnims anim) override;
    void OnSpecialAnimationExit(SpecialAnims anim) override;

private:
    void OnAfterFrame() override;
    void ShowWeb(bool shown);

    Ref<FastLineRenderer> m_web;
    Ref<Transform> m_spinneret;
    ParticleData m_onAttackParticle;
    Ref<SceneObject> m_onAttackParticleAnchor;

    bool m_hanging = false;
    Vec3 m_startHangingPos;
    Vec3 m_startBitePos;
    float m_startBiteDistance = 0.f;  // squared
    float m_startWebWidth = 0.f;
    bool m_bite = false;
};

}  // namespace game
