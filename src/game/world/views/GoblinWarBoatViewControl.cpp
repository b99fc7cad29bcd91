/*
 * Each frame takes the flat direction from the goblin's eye to the target to ease the cabin round,
 * and that from the cannon's eye to set the cannon and its gears at once. Without a target nothing
 * moves, and without one of the eyes only the parts that depend on it stay still.
 */
#include "game/world/views/GoblinWarBoatViewControl.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace game {

namespace {

constexpr float GEAR_RATIO = 3.f;

/// The unit direction between two points in the plane of play.
Vec3 FlatDirection(const Transform& from, const Transform& to) {
    Vec3 direction = to.position() - from.position();
    direction.z = 0.f;
    return direction.normalized();
}

}  // namespace

DESCRIBE(GoblinWarBoatViewControl, m_targetDummy, m_goblinEye, m_cannonEye, m_cabinOrientationSpeed, m_cabin, m_cannon,
         m_gearBig, m_gearSmall)

void GoblinWarBoatViewControl::OnCreate() {
    ViewControl::OnCreate();
    m_cabinAngle = START_CABIN_ANGLE;
}

void GoblinWarBoatViewControl::OnAfterFrame() {
    if (!m_targetDummy) return;
    if (m_cabin && m_goblinEye) {
        const Vec3 d = FlatDirection(*m_goblinEye, *m_targetDummy);
        // Maps x from -1..1 to 0..180 degrees before clamping: straight towards -x gives 0, held
        // at 40; straight above gives 90; straight towards +x gives 180, held at 140.
        const float target = Math::Clamp(90.f * (d.x + 1.f), MIN_CABIN_ANGLE, MAX_CABIN_ANGLE);
        m_cabinAngle = Math::Lerp(m_cabinAngle, target, m_cabinOrientationSpeed * Time::SmoothDelta());
        m_cabin->setLocalRotation(Quat::Euler(m_cabinAngle, 0.f, 0.f));
    }
    if (!m_cannonEye) return;
    const Vec3 e = FlatDirection(*m_cannonEye, *m_targetDummy);
    float angle = Vec3::Angle(Vec3::left, e);
    // Vec3::Angle has no sign, so the height of the target supplies it: 45 degrees up from the
    // left gives -45, and 45 down gives 45.
    if (e.y > 0.f) angle = -angle;
    if (m_cannon) m_cannon->setLocalRotation(Quat::AngleAxis(angle, Vec3::forward));
    // The gears turn three times as far as the cannon and against each other: a cannon angle of 30
    // gives 90 about opposite axes.
    if (m_gearBig) m_gearBig->setLocalRotation(Quat::AngleAxis(GEAR_RATIO * angle, Vec3::forward));
    if (m_gearSmall) m_gearSmall->setLocalRotation(Quat::AngleAxis(GEAR_RATIO * angle, Vec3::back));
}

}  // namespace game
