/*
 * Reads the player's dragon afresh on each call, through the instance manager, and gives a neutral
 * value for whatever is missing, which lets pet states go without null checks. Two small states
 * follow: one picks between two events by a clock, the other holds a flag on the pet's entity from
 * enter to exit.
 */
#include "game/ai/behaviours/pets/PetState.h"

#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/pets/Pet.h"

namespace game {

DESCRIBE(PetState)
DESCRIBE(PetDecideActionData, m_timeSecondAction)
DESCRIBE(PetDecideAction)
DESCRIBE(PetCharging)

Ptr<DragonPlayer> PetState::Dragon() {
    return InstanceManager::player();
}

Vec3 PetState::DragonPosition() {
    const Ptr<DragonPlayer> dragon = Dragon();
    if (!dragon) return Vec3::zero;
    const Ptr<DragonMotion> motion = dragon->dragonMotion();
    return motion ? motion->position() : dragon->transform().position();
}

// Without a dragon or its motion the heading is to the right, so InFrontOfDragon still has a
// direction to measure against.
Vec3 PetState::DragonHeading() {
    const Ptr<DragonPlayer> dragon = Dragon();
    const Ptr<DragonMotion> motion = dragon ? dragon->dragonMotion() : nullptr;
    return motion ? motion->direction() : Vec3::right;
}

float PetState::DragonSize() {
    const Ptr<DragonPlayer> dragon = Dragon();
    return dragon && dragon->data() ? dragon->data()->maxScale() : 1.f;
}

float PetState::DragonMaxSpeed() {
    const Ptr<DragonPlayer> dragon = Dragon();
    const Ptr<DragonMotion> motion = dragon ? dragon->dragonMotion() : nullptr;
    return motion ? motion->absoluteMaxSpeed() : 1.f;
}

DragonTier PetState::DragonTierNow() {
    const Ptr<DragonPlayer> dragon = Dragon();
    return dragon && dragon->data() ? dragon->data()->tier() : DragonTier::TIER_0;
}

float PetState::Movement(std::string_view sku, std::string_view key, float fallback) {
    const Definition row = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PET_MOVEMENT, sku);
    return row ? row->GetAsFloat(key, fallback) : fallback;
}

// Depth is ignored, and a point exactly abreast does not count. With the dragon at (5, 0) heading
// (1, 0), the point (8, 4) gives 3 * 1 + 4 * 0 = 3, so it lies in front; (5, 4) gives 0 and does
// not.
bool PetState::InFrontOfDragon(Vec3 point) {
    const Vec3 to = point - DragonPosition();
    const Vec3 heading = DragonHeading();
    return heading.x * to.x + heading.y * to.y > 0.f;
}

bool PetState::InSight(Vec3 point, LayerMask mask) const {
    const Vec3 to = point - position();
    const float distance = to.length();
    // Keeps the division below from a zero length.
    if (distance <= 0.f) return true;
    return !Physics::Raycast({position(), to / distance}, distance, mask);
}

Ptr<Pet> PetState::pet() const {
    return m_pilot->GetComponent<Pet>();
}

void PetDecideAction::OnInitialise() {
    m_due = Time::Now() + Draw(data().m_timeSecondAction);
}

void PetDecideAction::OnEnter(const EventParams& params) {
    // The clock is read on entry only, so a due action waits for the next entry. With the default
    // range of 0 to 0 every entry takes the timed action.
    if (Time::Now() < m_due) return Transition(onDefaultAction, params);
    m_due = Time::Now() + Draw(data().m_timeSecondAction);
    Transition(onTimedAction, params);
}

void PetCharging::OnEnter(const EventParams&) {
    if (const Ptr<Pet> entity = pet()) entity->setCharging(true);
}

void PetCharging::OnExit() {
    if (const Ptr<Pet> entity = pet()) entity->setCharging(false);
}

}  // namespace game
