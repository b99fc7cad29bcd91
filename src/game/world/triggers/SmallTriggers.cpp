/*
 * Small helpers with little in common: two triggers that react to the trap tag, a component that
 * pulls its object to the dragon's mouth, and a sector shape whose tests are left to the shared
 * maths.
 */
#include "game/world/triggers/SmallTriggers.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/math/MathUtils.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(objectTrigger)
DESCRIBE(TrapBallStop)
DESCRIBE(TranslateToPlayer, m_speed)

namespace {

constexpr std::string_view TRAP = "Trap";

}  // namespace

// Trap triggers

void objectTrigger::OnTriggerEnter(Collider& other) {
    // A second entry undoes the first, so the flag tells whether the number of entries is odd.
    if (other.object().tag() == TRAP) m_triggered = !m_triggered;
}

void TrapBallStop::OnTriggerEnter(Collider& other) {
    if (other.object().tag() == TRAP) m_isTriggered = true;
}

// Into the mouth

void TranslateToPlayer::OnStart() {
    m_transform = &transform();
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (player && player->dragonEatBehaviour()) m_target = player->dragonEatBehaviour()->mouth();
}

void TranslateToPlayer::OnFrame() {
    // The mouth is looked up only at start; if there was none then, the object never moves.
    if (!m_target) return;
    // At speed 5, a 0.02 s frame closes a tenth of the gap; a 0.25 s frame would give 1.25, and
    // the clamp to 1 stops it overshooting.
    const float share = Math::Clamp01(m_speed * Time::Delta());
    transform().setPosition(Vec3::Lerp(transform().position(), m_target->position(), share));
}

// Arcs

bool Arc::IsInside(Vec2 point) const {
    return MathUtils::TestArcVsPoint(center, angle, radius, centerLine, Vec3(point, 0.f));
}

bool Arc::Overlaps(const CircleArea2D& circle) const {
    return MathUtils::TestArcVsCircle(center, angle, radius, centerLine, circle.center(), circle.radius);
}

}  // namespace game
