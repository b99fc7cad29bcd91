/*
 * Joins a rooted plant's sensor, fire, eating and view through one set of signals. Spawn readies
 * the parts, gives the sensor its target and fixes the plant to a surface. Each update runs the
 * fire, then senses and attacks while the plant is neither dying nor dead, which is judged from
 * the signals and the entity's health. Triggers arrive at OnTrigger, which answers destruction and
 * burning and passes them all to the pilot.
 */
#include "game/ai/machines/MachineCarnivorousPlant.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/motion/MC_Motion.h"
#include "game/ai/pilots/Pilot.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/world/entities/IEntity.h"
#include "game/world/views/ViewControlCarnivorousPlant.h"

namespace game {

DESCRIBE(MachineCarnivorousPlant, m_sensor, m_inflammable, m_edible, m_eye)

void MachineCarnivorousPlant::OnCreate() {
    // An eye given in data wins over the descendant of that name; with neither, eye() falls back
    // to the plant's position.
    if (!m_eye) {
        if (const Ptr<SceneObject> eye = object().FindDescendant("eye")) m_eye = &eye->transform();
    }
    m_pilot = GetComponent<Pilot>();
    m_viewControl = GetComponent<ViewControlCarnivorousPlant>();
    m_entity = GetComponent<IEntity>();
    m_sensor.Attach(this, m_entity.get(), m_pilot.get());
    m_edible.Attach(this, m_entity.get(), m_pilot.get());
    m_inflammable.Attach(this, m_entity.get(), m_pilot.get());
    m_signals.Init();
}

void MachineCarnivorousPlant::Spawn(ISpawner*) {
    m_signals.Init();
    m_sensor.Init();
    m_edible.Init();
    m_inflammable.Init();
    if (const std::optional<DragonSense::Enemy> dragon = DragonSense::AsEnemy()) {
        // It bites at the last of the points where eaters hold on to the dragon.
        const std::vector<Ptr<Transform>> holdPoints = DragonSense::HoldPreyPoints();
        Transform* aim = holdPoints.empty() ? DragonSense::Body().get() : holdPoints.back().get();
        m_sensor.SetupEnemy(aim, dragon->eatDistanceSqr, dragon->hitBounds);
    }
    // The upright default has to be set before the search, which leaves it alone when no surface
    // is in reach. Otherwise the normal of an earlier life would stay.
    m_upVector = Vec3::up;
    FindUpVector();
    // The plant's up follows the surface, so on a ceiling with normal (0, -1, 0) it hangs head
    // down.
    transform().setRotation(Quat::LookRotation(Vec3::forward, m_upVector));
}

void MachineCarnivorousPlant::FindUpVector() {
    const Vec3 from = transform().position();
    std::optional<RayHit> nearest;
    // With ground 4 below and a ceiling 2.5 above, the ground is taken first and then gives way to
    // the ceiling, as 2.5 is less than 4.
    for (const Vec3 way : {Vec3::down, Vec3::up, Vec3::right, Vec3::left}) {
        const std::optional<RayHit> hit = Physics::Raycast({from, way}, SURFACE_REACH, MC_Motion::GroundLayers());
        // Of two as near, the earlier way wins.
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    if (!nearest) return;
    m_upVector = nearest->normal;
    transform().setPosition(nearest->point);
}

void MachineCarnivorousPlant::CustomUpdate() {
    // Runs for a dying plant too: burning counts as dying, so behind the check below a fire would
    // stop its own progress.
    m_inflammable.Update();
    bool attacking = false;
    if (!IsDying() && !IsDead()) {
        m_sensor.Update();
        if (m_pilot && m_pilot->IsActionPressed(PilotAction::Attack)) {
            UpdateAim();
            attacking = true;
        }
    }
    // Told on every update, so that an attack ends when the plant starts to die, even if the pilot
    // still presses the action.
    if (m_viewControl) m_viewControl->Attack(attacking);
}

void MachineCarnivorousPlant::UpdateAim() {
    const Ptr<Transform> sensed = m_sensor.sensedEnemy();
    if (!sensed || !m_viewControl) return;
    Vec3 toEnemy = sensed->position() - eye();
    // Depth is dropped before normalizing, so that only the angle in the plane of play counts.
    toEnemy.z = 0.f;
    // The sine of the angle from the enemy's direction to the plant's up. For a plant on the
    // ground it is 1 with the enemy level on the right, -1 on the left and 0 straight above; on a
    // ceiling the signs swap.
    m_viewControl->Aim(Vec3::Cross(toEnemy.normalized(), m_upVector).z);
}

Vec3 MachineCarnivorousPlant::eye() const {
    return m_eye ? m_eye->position() : position();
}

Ptr<Transform> MachineCarnivorousPlant::enemy() const {
    return GetSignal({SignalType::Warning, SignalType::Danger}) ? m_sensor.enemy() : nullptr;
}

void MachineCarnivorousPlant::OnTrigger(BrainEvent trigger, const EventParams& params) {
    if (trigger == SignalTriggers::onDestroyed) {
        if (m_entity) m_entity->Disable(true);
    } else if (trigger == SignalTriggers::onBurning) {
        if (m_viewControl) m_viewControl->Burn(m_inflammable.burningTime());
    }
    // The pilot hears of the trigger after the plant has answered it.
    if (m_pilot) m_pilot->OnTrigger(trigger, params);
}

bool MachineCarnivorousPlant::HasCorpse() const {
    return m_viewControl && m_viewControl->HasCorpseAsset();
}

void MachineCarnivorousPlant::Bite() {
    if (!IsDead()) m_edible.Bite();
}

void MachineCarnivorousPlant::BeginSwallowed(Transform*, bool rewardsPlayer, EntityType source, KillType killType) {
    // The view's bite would leave a corpse, and a plant has none.
    m_edible.BeingSwallowed(rewardsPlayer, source, killType);
}

bool MachineCarnivorousPlant::Burn(Transform*, EntityType source, KillType killType, bool instant,
                                   FireColorType color) {
    if (IsDead()) return false;
    // A plant already alight is not lit again, but the call still returns true.
    if (!GetSignal(SignalType::Burning)) m_inflammable.Burn(source, killType, instant, color);
    return true;
}

bool MachineCarnivorousPlant::Smash(EntityType source) {
    // Destroyed, set below, makes IsDead true, so a second smash in the same life is refused and
    // not announced again.
    if (IsDead() || IsDying()) return false;
    SetSignal(SignalType::Destroyed, true);
    Reward reward;
    if (m_entity) {
        m_entity->onDieStatus.source = source;
        m_entity->onDieStatus.reason = DyingReason::DESTROYED;
        reward = m_entity->GetOnKillReward(DyingReason::DESTROYED);
    }
    // Without an entity the kill is still announced, with a default reward.
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&transform(), m_entity.get(), reward, KillType::SMASHED);
    return true;
}

bool MachineCarnivorousPlant::IsDead() const {
    // Either sign is enough; without an entity, only the signal can tell.
    return (m_entity && m_entity->health() <= 0.f) || GetSignal(SignalType::Destroyed);
}

}  // namespace game
