/*
 * Draws the web thread between a fixed point above the spider and its spinneret while special
 * animation A plays. Entering A fixes the upper end, OnAfterFrame moves the lower end along with
 * the spider, and leaving A hides the thread. Bite records how far the spider is from the upper
 * end, and later frames thin the thread against that measure.
 */
#include "game/world/views/SpiderViewControl.h"

#include "engine/reflect/Describe.h"
#include "game/fx/rendering/FastLineRenderer.h"

namespace game {

DESCRIBE(SpiderViewControl, m_web, m_spinneret, m_onAttackParticle, m_onAttackParticleAnchor)

void SpiderViewControl::OnCreate() {
    ViewControl::OnCreate();
    // The starting width is kept because OnAfterFrame overwrites the live one; Spawn puts it back.
    if (m_web) m_startWebWidth = m_web->size();
    if (m_onAttackParticle.IsValid()) m_onAttackParticle.CreatePool();
}

void SpiderViewControl::Spawn(ISpawner* spawner) {
    ViewControl::Spawn(spawner);
    if (m_web) m_web->setSize(m_startWebWidth);
    ShowWeb(false);
    m_hanging = false;
    m_bite = false;
}

void SpiderViewControl::ShowWeb(bool shown) {
    if (m_web) m_web->object().SetActive(shown);
}

void SpiderViewControl::OnSpecialAnimationEnter(SpecialAnims anim) {
    if (anim != SpecialAnims::A) return;
    m_hanging = true;
    ShowWeb(true);
    m_startHangingPos = transform().position() + HANGING_POINT_HEIGHT * Vec3::up;
    if (!m_web) return;
    m_web->SetPoint(0, m_startHangingPos);
    m_web->SetPoint(1, m_spinneret ? m_spinneret->position() : transform().position());
    m_web->UpdateSegments();
}

void SpiderViewControl::OnSpecialAnimationExit(SpecialAnims anim) {
    if (anim != SpecialAnims::A) return;
    m_hanging = false;
    ShowWeb(false);
}

void SpiderViewControl::OnAfterFrame() {
    if (m_hanging && m_web) {
        m_web->SetPoint(1, m_spinneret ? m_spinneret->position() : transform().position());
        if (m_bite) {
            const float distance = (transform().position() - m_startHangingPos).lengthSquared();
            // Both lengths are squared, so the width falls with the square of the stretch: bitten
            // at 1 unit and pulled to 2, the ratio is 1 / 4 and the thread a quarter as wide. The
            // divisor is above zero whenever this branch is taken.
            m_web->setSize(distance > m_startBiteDistance ? m_startWebWidth * (m_startBiteDistance / distance)
                                                          : m_startWebWidth);
        }
        m_web->UpdateSegments();
    }
    CustomUpdate();
}

void SpiderViewControl::Bite(Transform* self) {
    ViewControl::Bite(self);
    m_bite = true;
    m_startBitePos = transform().position();
    m_startBiteDistance = (m_startBitePos - m_startHangingPos).lengthSquared();
}

void SpiderViewControl::animEventsOnAttackDealDamage() {
    ViewControl::animEventsOnAttackDealDamage();
    if (!m_onAttackParticle.IsValid() || !m_onAttackParticleAnchor) return;
    const Vec3 at = m_onAttackParticleAnchor->transform().position();
    if (const Ptr<SceneObject> shown = m_onAttackParticle.Spawn(at)) shown->transform().LookAt(attackTargetPosition());
}

}  // namespace game
