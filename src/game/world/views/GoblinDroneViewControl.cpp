/*
 * Each frame eases the head towards a lean set by the side on which the dragon lies, and advances
 * one angle that drives all the rotors. The dragon is looked up at creation and again each frame
 * until it is found; until then the head stays still while the rotors spin. Parts that are not
 * assigned are skipped.
 */
#include "game/world/views/GoblinDroneViewControl.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"

namespace game {

DESCRIBE(GoblinDroneViewControl, m_headRotationSpeed, m_helixRotationSpeed, m_head, m_helixLeft01, m_helixLeft02,
         m_helixRight01, m_helixRight02)

namespace {

Transform* PlayerTransform() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? &player->transform() : nullptr;
}

}  // namespace

void GoblinDroneViewControl::OnCreate() {
    ViewControl::OnCreate();
    m_headAngle = HEAD_ANGLE;
    m_helixRotation = 0.f;
    m_player = PlayerTransform();
}

void GoblinDroneViewControl::OnAfterFrame() {
    // A drone made before the dragon came into the level finds it here.
    if (!m_player) m_player = PlayerTransform();
    if (m_head && m_player) {
        Vec3 toDragon = m_player->position() - m_head->position();
        // Depth is dropped before normalizing, so that it doesn't weaken the lean.
        toDragon.z = 0.f;
        // A dragon straight towards +x gives 40 degrees, one straight above or below gives 0, and
        // one straight towards -x gives -40.
        const float target = HEAD_ANGLE * toDragon.normalized().x;
        // Covers a share of the remaining angle each frame, so the head slows down as it nears the
        // target.
        m_headAngle = Math::Lerp(m_headAngle, target, m_headRotationSpeed * Time::SmoothDelta());
        m_head->setLocalRotation(Quat::Euler(m_headAngle, 0.f, 0.f));
    }
    m_helixRotation += m_helixRotationSpeed * Time::Delta();
    // One angle turned about opposite axes keeps the pairs in step while they spin in opposite
    // directions.
    const Quat left = Quat::AngleAxis(m_helixRotation, Vec3::left);
    const Quat right = Quat::AngleAxis(m_helixRotation, Vec3::right);
    for (Transform* helix : {m_helixLeft01.get(), m_helixLeft02.get()}) {
        if (helix) helix->setLocalRotation(left);
    }
    for (Transform* helix : {m_helixRight01.get(), m_helixRight02.get()}) {
        if (helix) helix->setLocalRotation(right);
    }
}

}  // namespace game
