/*
 * Behaviours for creatures that do harm by being near or touched: bobbing and waking mines, a
 * blast, contact damage and a curse. Each takes its tuning from its data record and acts through
 * the creature's pilot and machine. The touch behaviours read the Trigger signal while updating,
 * whereas Explode gets the touching object with the event that enters it. AttackPassive and Curse
 * take the same path: a size test enables them, a timer spaces their checks, and the damage goes
 * to the player's health component.
 */
#include "game/ai/behaviours/attacks/Hazards.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "game/ai/body/DragonSense.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/Entity.h"
#include "game/world/pets/Pet.h"
#include "game/world/weapons/Strike.h"

namespace game {
namespace {

constexpr float EXPLOSION_KNOCKBACK = 2.f;

/// The object that the Trigger signal holds, or none.
Ptr<SceneObject> Touched(const IMachine& machine) {
    if (!machine.GetSignal(SignalType::Trigger)) return nullptr;
    return machine.GetSignalParams(SignalType::Trigger).object.get();
}

/// Counts the delay down, and then says whether something is touching the creature.
bool ContactToCheck(const IMachine& machine, float& timer) {
    // The update in which the delay runs out already looks for contact. With 1 s left and updates
    // of 0.4 s, the first two leave 0.6 and 0.2 and return false; the third reaches -0.2, is set
    // to 0 and looks. The timer then stays at 0 until the caller sets it again.
    if (timer > 0.f) {
        timer -= Time::Delta();
        if (timer > 0.f) return false;
        timer = 0.f;
    }
    return Touched(machine) != nullptr;
}

/// None while there is no dragon.
Ptr<DragonHealthBehaviour> PlayerHealth() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? player->dragonHealthBehaviour() : nullptr;
}

}  // namespace

DESCRIBE(MineData, amplitude, frequency)
DESCRIBE(Mine)
DESCRIBE(BigMineData, distance)
DESCRIBE(BigMine)
DESCRIBE(OnMineHitData, m_action)
DESCRIBE(OnMineHit)
DESCRIBE(ExplodeData, isMine, damage, radius, cameraShakeDuration)
DESCRIBE(Explode)
DESCRIBE(AttackPassiveData, damage, type, delay)
DESCRIBE(AttackPassive)
DESCRIBE(CurseData, damage, duration)
DESCRIBE(Curse)

bool TouchedByPlayer(const IMachine& machine) {
    const Ptr<SceneObject> touched = Touched(machine);
    return touched && Strike::IsDragon(*touched);
}

// Doubt counts as too big: a null entity, one that is not an Entity, or an unknown player tier all
// give true. Only a creature that is edible at the current tier gives false.
bool IsTooBigForPlayer(const IEntity* entity) {
    const auto* creature = dynamic_cast<const Entity*>(entity);
    const std::optional<DragonTier> tier = CurrentRun::PlayerTier();
    return !creature || !tier || !creature->IsEdible(*tier);
}

void Mine::OnSpawn() {
    // Where it is placed in this life, which need not be where it was in the last.
    m_originalPostion = position();
    // Restarts the bob at its top, since cos(0) is 1.
    m_time = 0.f;
    m_pilot->SetDirection(Vec3::forward, true);
}

void Mine::OnUpdate() {
    if (data().frequency <= 0.f) return;
    m_time += Time::Delta();
    // With amplitude 2 and frequency 0.5, the goal is 2 above the spawn point at first, 2 below it
    // after about 1.57 s, and back at the top after about 3.14 s.
    m_pilot->GoTo(m_originalPostion + Vec3::up * (std::cos(m_time / data().frequency) * data().amplitude));
}

void BigMine::OnInitialise() {
    // Squared once here so that each update can compare squared distances; a later change to the
    // record's distance has no effect until this runs again.
    m_distanceSqr = data().distance * data().distance;
}

void BigMine::OnUpdate() {
    const Ptr<Transform> dragon = DragonSense::Body();
    // No dragon counts as not near, so the action is let go when the dragon vanishes as well as
    // when it leaves.
    const bool near = dragon && DistanceSqrTo(dragon->position()) < m_distanceSqr;
    m_pilot->SetAction(Action::Button_A, near);
}

void OnMineHit::OnInitialise() {
    m_mineLayer = Layers::Find("Mines");
}

void OnMineHit::OnUpdate() {
    const Action action = data().m_action;
    if (m_machine->GetSignal(Signal::Trigger)) {
        const Ptr<SceneObject> touched = Touched(*m_machine);
        if (!touched || touched->layer() != m_mineLayer) return;
        // Taken down so that later updates can reach the countdown, which runs only while Trigger
        // is clear. The tenth such update brings the count from 1 to 0 and releases the action. A
        // hit while the action is still pressed does not restart the count.
        m_machine->SetSignal(Signal::Trigger, false);
        if (!m_pilot->IsActionPressed(action)) {
            m_pilot->PressAction(action);
            m_buttonPressed = PRESSED_UPDATES;
        }
    } else if (m_buttonPressed > 0 && --m_buttonPressed == 0) {
        m_pilot->ReleaseAction(action);
    }
}

void Explode::OnInitialise() {
    ExplodeData& record = data();
    // Written back to the record, so the test against zero in OnEnter sees the same adjusted
    // damage as the explosive.
    record.damage = DamageByRules(record.damage);
    m_explosive.emplace(record.isMine, record.damage, record.radius, record.cameraShakeDuration);
}

void Explode::OnEnter(const EventParams& params) {
    if (m_entity) m_entity->onDieStatus.source = EntityType::OTHER;
    // Read before Destroyed is raised below, so the blast and the hit stop both go by the state on
    // entry: a creature already dying gets neither.
    const bool dying = m_machine->IsDying();
    bool triggeredByPlayer = false;
    // With damage of 0 or less nobody is examined and nothing blows up; the creature just dies,
    // with OTHER as the source.
    if (data().damage > 0.f) {
        if (const Ptr<SceneObject> touched = params.object.get()) {
            if (Strike::IsDragon(*touched)) {
                if (m_entity) m_entity->onDieStatus.source = EntityType::PLAYER;
                triggeredByPlayer = true;
            } else if (touched->tag() == Pet::TAG) {
                // A pet that may not set it off passes through it; one that may (or a stranger with the tag) counts
                // as the source of its death.
                const Ptr<Pet> pet = touched->GetComponent<Pet>();
                if (pet && !pet->CanExplodeMines()) return;
                if (m_entity) m_entity->onDieStatus.source = EntityType::PET;
            } else if (touched->layer() == Layers::Find("GroundPreys")) {
                if (const Ptr<IMachine> prey = touched->GetComponent<IMachine>()) {
                    prey->Burn(&m_machine->transform(), EntityType::OTHER, KillType::BURNT, false, FireColorType::RED);
                }
            }
        }
        if (!dying) m_explosive->Explode(&m_machine->transform(), EXPLOSION_KNOCKBACK, triggeredByPlayer);
    }
    m_machine->SetSignal(Signal::Destroyed, true);

    Reward reward;
    if (const auto* creature = dynamic_cast<const Entity*>(m_entity.get())) reward = creature->reward();
    // Must follow the copy from the creature, which would otherwise overwrite the mark.
    reward.SetNoReward();
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&m_machine->transform(), m_entity.get(), reward,
                                                         KillType::SMASHED);
    if (triggeredByPlayer && !dying) {
        if (const Ptr<TimeScaleController> time = InstanceManager::timeScaleController()) time->HitStop(1);
    }
}

void AttackPassive::OnInitialise() {
    data().damage = DamageByRules(data().damage);
    m_timer = 0.f;
}

void AttackPassive::OnEnter(const EventParams&) {
    // Settled for the whole stay in this state; a change of the dragon's tier is noticed at the
    // next entry.
    m_enabled = IsTooBigForPlayer(m_entity.get());
}

void AttackPassive::OnUpdate() {
    if (!m_enabled || !ContactToCheck(*m_machine, m_timer)) return;
    const Ptr<DragonHealthBehaviour> health = PlayerHealth();
    if (health && TouchedByPlayer(*m_machine)) {
        health->ReceiveDamage(data().damage, data().type, &m_machine->transform(), true,
                              m_entity ? m_entity->sku() : "", dynamic_cast<Entity*>(m_entity.get()));
    }
    // The wait starts after contact with any object, not just the dragon. A delay of 0 checks on
    // each update.
    m_timer = data().delay;
}

void Curse::OnInitialise() {
    data().damage = DamageByRules(data().damage);
    // Tested only here, whereas AttackPassive tests again at each entry.
    m_enabled = IsTooBigForPlayer(m_entity.get());
}

void Curse::OnUpdate() {
    if (!m_enabled || !ContactToCheck(*m_machine, m_timer)) return;
    const Ptr<DragonHealthBehaviour> health = PlayerHealth();
    if (health && TouchedByPlayer(*m_machine)) {
        // While contact lasts, a duration above RENEWAL makes curses overlap: one of 3 s is
        // followed by the next after about 1 s.
        health->ReceiveDamageOverTime(data().damage, data().duration, DamageType::CURSE, &m_pilot->transform(), true,
                                      m_entity ? m_entity->sku() : "", dynamic_cast<Entity*>(m_entity.get()));
    }
    m_timer = RENEWAL;
}

}  // namespace game
