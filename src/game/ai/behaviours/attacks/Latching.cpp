/*
 * Lets a creature chase, latch on, bite or eat by steering the eater component on its own object.
 * PursuitToHold moves toward a free hold point and leaves through onEnemyInRange once the jaws
 * have closed on a hold; LatchOnPlayer ties the creature to the eater's hold transform until the
 * eater reports the end. BitePlayer and EatTarget turn the eater's events into transitions, and
 * PauseEating suspends a meal for as long as it is active. These states work on one shared eater,
 * so its enabled switch and its latch and bite permissions carry over from one state to the next
 * unless changed.
 */
#include "game/ai/behaviours/attacks/Latching.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/content/ContentNeeds.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/dragon/eating/MachineEatBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {
namespace {

constexpr std::string_view MOUTH = "Fire_Dummy";

void SwitchEater(EatBehaviour* eater, bool on) {
    if (eater) eater->setEnabled(on);
}

}  // namespace

DESCRIBE(PursuitToHoldData, speed, arrivalRadius, timeout, onFailShutdown)
DESCRIBE(PursuitToHold)
DESCRIBE(LatchData, retreatTime, damage, duration)
DESCRIBE(LatchOnPlayer)
DESCRIBE(BitePlayer)
DESCRIBE(EatTarget)
DESCRIBE(PauseEating)

namespace {

/// Whether the creature holds on, bites or eats is up to the eater on its object; without one it only gives chase.
void NeedsAnEater(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!pilot.GetComponent<EatBehaviour>())
        say(fmt::format("{} finds no EatBehaviour or MachineEatBehaviour on the creature's object to bite with",
                        behaviour.name()));
}

/// Only a creature's eater can pause its meal.
void NeedsACreaturesEater(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!pilot.GetComponent<MachineEatBehaviour>())
        say(fmt::format("{} finds no MachineEatBehaviour on the creature's object to pause", behaviour.name()));
}

}  // namespace

CONTENT_NEEDS(PursuitToHold, NeedsAnEater)
// It comes within reach when its mouth does.
CONTENT_NEEDS(PursuitToHold, [](const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!SceneObjectExt::FindTransformRecursive(&const_cast<SceneObject&>(pilot.object()), MOUTH))
        say(fmt::format("{} closes in with the creature's mouth, \"{}\", which its tree lacks", behaviour.name(),
                        MOUTH));
})
CONTENT_NEEDS(LatchOnPlayer, NeedsAnEater)
CONTENT_NEEDS(BitePlayer, NeedsAnEater)
CONTENT_NEEDS(EatTarget, NeedsAnEater)
CONTENT_NEEDS(PauseEating, NeedsACreaturesEater)

void PursuitToHold::OnInitialise() {
    m_eatBehaviour = m_pilot->GetComponent<EatBehaviour>().get();
    if (m_eatBehaviour) {
        m_eatBehaviour->setEnabled(false);
        // Subscribed once and not removed on leaving, so the handler can also run while another
        // state is active; OnEnter therefore clears the flag it sets.
        m_eatBehaviour->onJawsClosed.Add({this, &PursuitToHold::OnJawsClosed});
    }
    m_mouth = SceneObjectExt::FindTransformRecursive(&m_machine->object(), MOUTH);
}

void PursuitToHold::OnJawsClosed() {
    // Only notes the hold; OnUpdate makes the transition. The eater needs no null test because the
    // handler is subscribed only when there is one.
    if (m_eatBehaviour->IsLatching()) m_enemyInRange = true;
}

void PursuitToHold::OnEnter(const EventParams& params) {
    m_pilot->SetMoveSpeed(data().speed, true);
    m_pilot->SlowDown(false);
    m_targetMachine = nullptr;
    m_targetEntity = nullptr;
    m_player = nullptr;
    // A given object is looked at as machine, entity and player, and each of these may come out
    // null. Without one the target is the current player.
    if (const Ptr<SceneObject> given = params.object.get()) {
        m_targetMachine = given->GetComponent<IMachine>().get();
        m_targetEntity = given->GetComponent<Entity>().get();
        m_player = given->GetComponent<DragonPlayer>().get();
    } else {
        m_player = InstanceManager::player().get();
    }
    if (m_eatBehaviour) {
        m_eatBehaviour->setEnabled(true);
        // Closing jaws may latch on but not bite here, the reverse of what BitePlayer sets.
        m_eatBehaviour->setCanLatchOnPlayer(true);
        m_eatBehaviour->setCanBitePlayer(false);
    }
    m_enemyInRange = false;
    m_timer = 0.f;
    // Drawn anew at each entry, so chases differ in length within the tuned range.
    m_timeOut = data().timeout.GetRandom();
}

void PursuitToHold::Fail(BrainEvent event, bool restSensor) {
    // One random draw serves both the sensor's rest and the seconds sent with the event, so the
    // two agree.
    const float seconds = data().onFailShutdown.GetRandom();
    SwitchEater(m_eatBehaviour.get(), false);
    if (restSensor) m_machine->DisableSensor(seconds);
    Transition(event, {.seconds = seconds});
}

void PursuitToHold::OnUpdate() {
    if (m_enemyInRange) {
        // The eater is left enabled on this way out, unlike in Fail: LatchOnPlayer does not switch
        // it on itself and takes its hold transform on entry.
        m_enemyInRange = false;
        return Transition(onEnemyInRange);
    }
    if (m_targetMachine && (m_targetMachine->IsDead() || m_targetMachine->IsDying())) {
        m_targetMachine = nullptr;
        m_targetEntity = nullptr;
        return Fail(onEnemyOutOfSight, false);
    }
    // Stays empty when there is neither a machine nor a player, in which case the search finds
    // nothing and the chase ends with onPursuitTimeOut.
    std::vector<Ref<HoldPreyPoint>> points;
    if (m_targetMachine) {
        points.assign(m_targetMachine->holdPreyPoints().begin(), m_targetMachine->holdPreyPoints().end());
    } else if (m_player) {
        const Ptr<DragonPlayer> current = InstanceManager::player();
        const bool mayShare = m_eatBehaviour && m_eatBehaviour->canMultipleLatchOnPlayer();
        // An eater that may share needs only a free hold point; any other needs a player that
        // nobody is latched on to. With one creature attached and a point still free, the first
        // goes on and the second gives up.
        const bool canLatch = current && ((mayShare && current->HasFreeHoldPoint()) || !current->BeingLatchedOn());
        if (!m_player->IsAlive() || !canLatch) return Fail(onEnemyOutOfSight, false);
        points = m_player->holdPreyPoints();
    }
    const Ptr<HoldPreyPoint> point = SearchClosestHoldPoint(points);
    if (!point) return Fail(onPursuitTimeOut, false);

    // Without a mouth transform the creature's own position is used, here and in the search.
    const Vec3 mouth = m_mouth ? m_mouth->position() : position();
    const float arrival = data().arrivalRadius;
    // Within reach the creature gets no new goal and the timer stands still, so only time spent
    // outside the radius counts toward the timeout. Both sides are squared: a radius of 0.5
    // compares against 0.25.
    if ((point->transform().position() - mouth).lengthSquared() <= arrival * arrival) return;  // the jaws decide
    m_timer += Time::Delta();
    // The only failure that also rests the sensor.
    if (m_timer > m_timeOut) return Fail(onPursuitTimeOut, true);
    const Ptr<CircleArea2D> area = m_targetEntity ? m_targetEntity->circleArea() : nullptr;
    // Reach is measured to the hold point, but an entity with a circle area is approached by its
    // centre.
    m_pilot->GoTo(area ? area->center() : point->transform().position());
}

// Skips null points and those already held, and returns null if none is left. Comparing squared
// distances gives the same order as real ones, and the first of two equally near points wins.
Ptr<HoldPreyPoint> PursuitToHold::SearchClosestHoldPoint(std::span<const Ref<HoldPreyPoint>> holdPreyPoints) const {
    const Vec3 mouth = m_mouth ? m_mouth->position() : position();
    HoldPreyPoint* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<HoldPreyPoint>& point : holdPreyPoints) {
        if (!point || point->holded()) continue;
        const float distance = (point->transform().position() - mouth).lengthSquared();
        if (distance < best) {
            best = distance;
            closest = point.get();
        }
    }
    return closest;
}

void LatchOnPlayer::OnInitialise() {
    LatchData& record = data();
    record.damage = DamageByRules(record.damage);
    m_eatBehaviour = m_pilot->GetComponent<EatBehaviour>().get();
    if (!m_eatBehaviour) return;
    // The eater keeps these two values itself, so they are handed over once here and not at each
    // entry.
    m_eatBehaviour->setHoldDamage(record.damage);
    m_eatBehaviour->setHoldDuration(record.duration);
    m_eatBehaviour->onEndLatching.Add({this, &LatchOnPlayer::OnEndLatching});
}

void LatchOnPlayer::OnEnter(const EventParams&) {
    m_holdTransform = m_eatBehaviour ? m_eatBehaviour->holdTransform().get() : nullptr;
    // Must be read before the creature is attached to the hold transform, since OnExit puts this
    // parent back.
    m_originalParent = m_machine->transform().parent().get();
    if (m_holdTransform) m_machine->transform().SetParent(m_holdTransform.get());
    m_pilot->PressAction({Action::Latching, Action::Button_A});
    if (m_holdTransform) {
        m_pilot->GoTo(m_holdTransform->position());
        m_pilot->RotateTo(m_holdTransform->rotation());
    }
    // Raised even without a hold transform; the creature then keeps its parent and is not moved by
    // this state.
    m_machine->SetSignal(Signal::Latching, true);
}

void LatchOnPlayer::OnUpdate() {
    if (!m_holdTransform) return;
    // Repeated at each update so that the creature keeps up with a hold transform that moves or
    // turns.
    m_pilot->GoTo(m_holdTransform->position());
    m_pilot->RotateTo(m_holdTransform->rotation());
}

void LatchOnPlayer::OnEndLatching() {
    // The subscription lasts beyond the state, and a null hold transform marks that nothing is
    // held, so an event that comes then is ignored. Clearing it below also keeps a repeated event
    // from causing a second transition.
    if (!m_holdTransform) return;
    SwitchEater(m_eatBehaviour.get(), false);
    m_holdTransform = nullptr;
    m_machine->DisableSensor(data().retreatTime.GetRandom());
    Transition(onEndLatching);
}

void LatchOnPlayer::OnExit() {
    // Cleared before EndHold, so that if ending the hold raises onEndLatching, OnEndLatching
    // returns at once instead of asking for another transition during the exit.
    m_holdTransform = nullptr;
    if (m_eatBehaviour) {
        if (m_eatBehaviour->IsLatching()) m_eatBehaviour->EndHold();
        if (m_eatBehaviour->GetAttackTarget()) m_eatBehaviour->StopAttackTarget();
    }
    m_machine->transform().SetParent(m_originalParent.get());
    SwitchEater(m_eatBehaviour.get(), false);
    m_machine->SetSignal(Signal::Latching, false);
    m_pilot->ReleaseAction({Action::Latching, Action::Button_A});
}

void BitePlayer::OnInitialise() {
    m_eatBehaviour = m_pilot->GetComponent<EatBehaviour>().get();
    SwitchEater(m_eatBehaviour.get(), false);
}

void BitePlayer::OnEnter(const EventParams&) {
    m_bit = false;
    if (!m_eatBehaviour) return;
    m_eatBehaviour->setEnabled(true);
    // Added at each entry and removed in OnExit, so bites made in other states do not reach this
    // one.
    m_eatBehaviour->onBitePlayer.Add({this, &BitePlayer::OnBitePlayer});
    m_eatBehaviour->setCanLatchOnPlayer(false);
    m_eatBehaviour->setCanBitePlayer(true);
}

void BitePlayer::OnUpdate() {
    // Reads and clears the flag in one step, so one bite leads to one transition.
    if (!std::exchange(m_bit, false)) return;
    Transition(onPlayerBitted);
}

void BitePlayer::OnExit() {
    if (!m_eatBehaviour) return;
    m_eatBehaviour->setEnabled(false);
    m_eatBehaviour->onBitePlayer.Remove({this, &BitePlayer::OnBitePlayer});
}

void EatTarget::OnInitialise() {
    m_eatBehaviour = m_pilot->GetComponent<EatBehaviour>().get();
    if (!m_eatBehaviour) return;
    m_eatBehaviour->setEnabled(false);
    m_eatBehaviour->onJawsClosed.Add({this, &EatTarget::OnJawsClosed});
    m_eatBehaviour->onEndEating.Add({this, &EatTarget::OnEndEating});
}

void EatTarget::OnJawsClosed() {
    // Jaws that close with no meal begun mean a missed bite.
    if (!m_eatBehaviour->IsEating()) Transition(onBiteFail);
}

void EatTarget::OnEnter(const EventParams& params) {
    if (!m_eatBehaviour) return;
    // The object given with the event comes first, then the machine's enemy, which may be null.
    // The target is set before the eater is enabled, so the eater does not start without it.
    Transform* target = params.object ? &params.object->transform() : m_machine->enemy().get();
    m_eatBehaviour->StartAttackTarget(target);
    m_eatBehaviour->setEnabled(true);
}

void EatTarget::OnExit() {
    SwitchEater(m_eatBehaviour.get(), false);
}

void PauseEating::OnInitialise() {
    m_eatBehaviour = m_pilot->GetComponent<MachineEatBehaviour>().get();
}

void PauseEating::OnEnter(const EventParams&) {
    if (m_eatBehaviour) m_eatBehaviour->PauseEating();
}

void PauseEating::OnExit() {
    // Undoes the pause on whichever way the state is left.
    if (m_eatBehaviour) m_eatBehaviour->ResumeEating(0.f);
}

}  // namespace game
