/*
 * Moves creatures away from an enemy or towards it, and holds them on guard or at an action point.
 * The machine's signals choose speeds, actions and phases on each update, and Transition reports
 * the outcome as an event. EventParams carries what the next state needs: FleeToAP sends whether
 * to hide, which OnActionPoint reads on entry, and the pursuits send the object they reached.
 * Targets and timers are set on entry, and several updates return right after a change of phase,
 * so the new phase first acts on the next update.
 */
#include "game/ai/behaviours/movement/Flee.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/behaviours/movement/Wander.h"
#include "game/ai/body/DragonSense.h"
#include "game/content/ContentNeeds.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {
namespace {

constexpr float STEEP = 0.6f;  // of the ground direction's y
// Squared distance between two checks, so a move of less than about 0.032 units counts as standing
// still.
constexpr float STUCK_MOVE_SQR = 0.001f;
constexpr float STUCK_SECONDS = 1.f;
constexpr float PANIC_SECONDS = 5.f;
constexpr float PANIC_AGAIN_SECONDS = 2.5f;
constexpr float SLOW_DOWN_SECONDS = 1.5f;
constexpr float DRAGON_VISIBLE_SECONDS = 1.f;
constexpr float SLOW_SPEED = 1.f;
constexpr float GUARD_DISTANCE = 2.f;  // across

// Asking whether the manager exists first lets a scene without one simply yield no action point.
Ptr<ActionPoint> ActionPointUnder(Vec3 position) {
    return ActionPointManager::isInstanceCreated() ? ActionPointManager::instance()->GetActionPointAt(position)
                                                   : nullptr;
}

}  // namespace

DESCRIBE(FleeData, speed, boostSpeed)
DESCRIBE(Flee)
DESCRIBE(EvadeData, boostSpeed, panicSpeed)
DESCRIBE(Evade)
DESCRIBE(FleeToAPData, speed, checkDragonPositionTime, checkForActionPointTime, actions)
DESCRIBE(FleeToAP)
DESCRIBE(OnActionPointData)
DESCRIBE(OnActionPoint)
DESCRIBE(PursuitData, speed, arrivalRadius, hasGuardState, timeout)
DESCRIBE(Pursuit)
DESCRIBE(PursuitGroundData, speed, attackPoint, hasGuardState, moveAwayOnCritical)
DESCRIBE(PursuitGround)
DESCRIBE(GuardOutOfRangeData)
DESCRIBE(GuardOutOfRange)
DESCRIBE(GuardOutOfSightData, guardTime)
DESCRIBE(GuardOutOfSight)

CONTENT_NEEDS(PursuitGround, ContentNeeds::NeedsItsAttackPoint<PursuitGroundData>)

// Flee

void Flee::OnEnter(const EventParams&) {
    m_pilot->SetMoveSpeed(data().speed);
    // Boosting adds no speed here, since both speeds are the same; data().boostSpeed is instead
    // the strength of the push in OnUpdate.
    m_pilot->SetBoostSpeed(data().speed);
    m_pilot->PressAction(Action::Avoid);
}

void Flee::OnUpdate() {
    m_pilot->SetAction(Action::Boost, Has(Signal::Critical));
    if (const Ptr<Transform> enemy = m_machine->enemy()) {
        Vec3 away = position() - enemy->position();
        // The push stays in the xy plane, and its strength does not depend on how far the enemy
        // is.
        away.z = 0.f;
        m_pilot->AddImpulse(away.normalized() * data().boostSpeed);
    }
}

// Evade

void Evade::OnEnter(const EventParams&) {
    // Recorded before BeAlert raises the signal, so that OnExit can put back what held before the
    // state rather than the state's own alert.
    m_wasAlert = Has(Signal::Alert);
    BeAlert();
    m_pilot->SetBoostSpeed(data().boostSpeed);
}

// The reactions are set independently from their signals on each update, so one that is no longer
// called for is let go at once. Critical brings both the scared action and the panic speed.
void Evade::OnUpdate() {
    m_pilot->SetAction(Action::Avoid, Has(Signal::Warning));
    const bool critical = Has(Signal::Critical);
    m_pilot->SetBoostSpeed(critical ? data().panicSpeed : data().boostSpeed);
    m_pilot->SetAction(Action::Scared, critical);
    m_pilot->SetAction(Action::Boost, Has(Signal::Danger));
}

void Evade::OnExit() {
    m_machine->SetSignal(Signal::Alert, m_wasAlert);
    m_pilot->ReleaseAction({Action::Avoid, Action::Boost, Action::Scared});
}

// FleeToAP

void FleeToAP::LookAtEnemySide() {
    const Ptr<Transform> enemy = m_machine->enemy();
    if (!enemy) return;
    const float x = enemy->position().x;
    if (x < position().x) {
        m_direction = 1.f;
    } else if (x > position().x) {
        m_direction = -1.f;
    }
}

void FleeToAP::OnEnter(const EventParams&) {
    m_pilot->SetMoveSpeed(data().speed);
    // Zeroed timers count as run out, so the first update already looks for an action point.
    m_dragonVisibleTimer = m_dragonPositionTimer = m_actionPointTimer = m_panicTimer = m_stuckTime = 0.f;
    m_lastPosition = position();
    m_params = {};
    if (m_machine->enemy()) {
        LookAtEnemySide();
    } else {
        m_direction = static_cast<float>(Random::Range(-1, 1));
    }
    // Set directly, because ChangeState would act on the phase left over from the last visit and
    // return early if that was Flee.
    m_state = FleeState::Flee;
}

void FleeToAP::OnExit() {
    m_pilot->SlowDown(false);
    m_pilot->ReleaseAction(Action::Scared);
    m_pilot->SetDirection(m_machine->direction());
}

void FleeToAP::ChangeState(FleeState state) {
    if (state == m_state) return;
    // Without this reset the stuck time would still be above its limit, and one more update
    // without movement would send the creature straight back into panic.
    if (m_state == FleeState::Panic) m_stuckTime = 0.f;
    // The release comes before the switch, so that a new phase that is also scared can press the
    // action again.
    if (m_state == FleeState::Panic || m_state == FleeState::Flee_Panic) m_pilot->ReleaseAction(Action::Scared);
    m_state = state;
    switch (state) {
        case FleeState::Flee:
        case FleeState::Flee_Panic:
            m_dragonVisibleTimer = 0.f;
            m_pilot->SetMoveSpeed(data().speed);
            if (state == FleeState::Flee_Panic) m_pilot->PressAction(Action::Scared);
            break;
        case FleeState::Panic:
            m_panicTimer = PANIC_SECONDS;
            m_pilot->Stop();
            m_pilot->PressAction(Action::Scared);
            break;
        // m_panicTimer serves both panic and slowing down; only one of these phases runs at a
        // time, and each sets it on entry.
        case FleeState::Slow_Down: m_panicTimer = SLOW_DOWN_SECONDS; break;
        case FleeState::Slow_Down_Panic:
            m_panicTimer = SLOW_DOWN_SECONDS;
            m_pilot->PressAction(Action::Scared);
            break;
    }
}

// Looks for an action point at intervals and returns true when its action should be taken. Going
// home is transitioned here instead, and ended then tells OnUpdate to stop, so that no second
// transition or movement follows. GoOn counts as nothing selected, and the flight continues.
bool FleeToAP::CheckActionPoint(bool& ended) {
    m_actionPointTimer -= Time::Delta();
    if (m_actionPointTimer > 0.f) return false;
    bool selected = false;
    if (const Ptr<ActionPoint> point = ActionPointUnder(position())) {
        const Actions::Action action = point->CanEnter() ? point->GetAction(data().actions) : point->GetDefaultAction();
        m_params = {.hide = action.id == Actions::Id::Hide};
        if (action.id == Actions::Id::Home) {
            Transition(onGoBackHome, m_params);
            ended = true;
            return false;
        }
        selected = action.id != Actions::Id::GoOn;
    }
    m_actionPointTimer = data().checkForActionPointTime;
    return selected;
}

void FleeToAP::OnUpdate() {
    bool ended = false;
    if (CheckActionPoint(ended)) return Transition(onActionPoint, m_params);
    if (ended) return;
    switch (m_state) {
        case FleeState::Panic: return UpdatePanic();
        case FleeState::Slow_Down:
        case FleeState::Slow_Down_Panic: return UpdateSlowDown();
        case FleeState::Flee:
        case FleeState::Flee_Panic: return UpdateFlee();
    }
}

// The creature keeps running to its last chosen side while it faces the enemy. After the first 5
// seconds, danger extends the panic by 2.5 seconds at a time; once there is none, the facing is
// given back and the flight resumes, still scared.
void FleeToAP::UpdatePanic() {
    if (const Ptr<Transform> enemy = m_machine->enemy()) Face(enemy->position());
    m_panicTimer -= Time::Delta();
    if (m_panicTimer > 0.f) return Run();
    if (Has(Signal::Danger)) {
        m_panicTimer = PANIC_AGAIN_SECONDS;
        return;
    }
    m_pilot->SetDirection(m_machine->direction());
    ChangeState(FleeState::Flee_Panic);
}

void FleeToAP::UpdateSlowDown() {
    if (Has(Signal::Warning)) return ChangeState(FleeState::Flee);
    if (m_machine->groundDirection().y > STEEP) return ChangeState(FleeState::Panic);
    m_panicTimer -= Time::Delta();
    // The creature runs on for 1.5 seconds, then its wanted speed drops to 0, and the state ends
    // only when the real speed has fallen below SLOW_SPEED. A warning before that starts the
    // flight again.
    if (m_panicTimer <= 0.f) {
        m_pilot->SetMoveSpeed(0.f);
        if (m_pilot->speed() < SLOW_SPEED) Transition(onIdleAlert);
    }
    Run();
}

void FleeToAP::UpdateFlee() {
    if (!Has(Signal::Warning)) {
        return ChangeState(m_state == FleeState::Flee_Panic ? FleeState::Slow_Down_Panic : FleeState::Slow_Down);
    }
    m_dragonVisibleTimer -= Time::Delta();
    if (m_dragonVisibleTimer <= 0.f) {
        // Danger is weighed about once a second, which keeps the creature from flickering between
        // the two kinds of flight. The timer has to be set after ChangeState, which zeroes it on a
        // change.
        ChangeState(Has(Signal::Danger) ? FleeState::Flee_Panic : FleeState::Flee);
        m_dragonVisibleTimer = DRAGON_VISIBLE_SECONDS;
        return;
    }
    m_dragonPositionTimer -= Time::Delta();
    if (m_dragonPositionTimer <= 0.f) {
        LookAtEnemySide();
        m_dragonPositionTimer = data().checkDragonPositionTime;
    }
    if (m_machine->groundDirection().y > STEEP) return ChangeState(FleeState::Panic);
    // Only a creature that reports at least half its wanted speed can be stuck: it is trying to
    // run, yet its position hardly changes. Slower updates neither add to the stuck time nor clear
    // it, and leave m_lastPosition as it was.
    if (m_pilot->speed() >= m_pilot->moveSpeed() / 2) {
        if ((position() - m_lastPosition).lengthSquared() < STUCK_MOVE_SQR) {
            m_stuckTime += Time::Delta();
        } else {
            m_stuckTime = 0.f;
        }
        m_lastPosition = position();
        if (m_stuckTime > STUCK_SECONDS) return ChangeState(FleeState::Panic);
    }
    Run();
}

void FleeToAP::Run() {
    m_target = SideStep(*m_machine, m_direction);
    m_pilot->GoTo(m_target);
}

// OnActionPoint

void OnActionPoint::OnEnter(const EventParams& params) {
    m_pilot->PressAction(Action::Scared);
    m_pilot->Stop();
    // The point is remembered so that OnExit leaves the very one that was entered, even if the
    // creature has been moved off it meanwhile.
    m_point = ActionPointUnder(position()).get();
    if (m_point) m_point->Enter();
    if (params.hide) m_machine->SetSignal(Signal::Invulnerable, true);
}

void OnActionPoint::OnUpdate() {
    if (const Ptr<Transform> enemy = m_machine->enemy()) Face(enemy->position());
}

void OnActionPoint::OnExit() {
    m_pilot->ReleaseAction(Action::Scared);
    m_machine->SetSignal(Signal::Invulnerable, false);
    if (m_point) m_point->Leave();
    m_point = nullptr;
}

// Pursuit

void Pursuit::OnInitialise() {
    const Ptr<SceneObject> mouth = m_machine->object().FindDescendant("Fire_Dummy");
    // Falling back to the machine's own transform means that ChooseTarget can use m_mouth without
    // a check.
    m_mouth = mouth ? &mouth->transform() : &m_machine->transform();
}

// An object handed over wins. Otherwise the target is the hold point nearest to the mouth, while
// entity and machine come from the enemy's parents. With no hold points the target stays null, and
// the next update reports onEnemyOutOfSight.
void Pursuit::ChooseTarget(const EventParams& params) {
    m_target = nullptr;
    m_targetEntity = nullptr;
    m_targetMachine = nullptr;
    if (params.object) {
        m_target = &params.object->transform();
        m_targetEntity = params.object->GetComponent<IEntity>().get();
        if (m_targetEntity) m_targetMachine = m_targetEntity->machine().get();
    }
    if (m_target) return;
    const Ptr<Transform> enemy = m_machine->enemy();
    if (!enemy) return;
    float nearest = std::numeric_limits<float>::max();
    for (const Ptr<Transform>& point : DragonSense::HoldPreyPoints()) {
        const float distance = (point->position() - m_mouth->position()).lengthSquared();
        if (distance < nearest) {
            nearest = distance;
            m_target = point.get();
        }
    }
    m_targetEntity = enemy->object().GetComponentInParents<IEntity>().get();
    m_targetMachine = enemy->object().GetComponentInParents<IMachine>().get();
}

void Pursuit::OnEnter(const EventParams& params) {
    m_pilot->SetMoveSpeed(data().speed, false);
    m_pilot->SlowDown(true);
    ChooseTarget(params);
    m_state = PursuitState::Move_Towards;
    m_elapsed = 0.f;
    // A timeout range whose maximum is not above 0 means no limit; -1 marks that for the test in
    // OnUpdate.
    m_timeout = data().timeout.max > 0.f ? data().timeout.GetRandom() : -1.f;
}

// Needs a target, which OnUpdate has checked by then. An entity's circle centre is preferred, so
// the chosen hold point is steered at only when there is no circle.
Vec3 Pursuit::Aim() const {
    const Ptr<CircleArea2D> area = m_targetEntity ? m_targetEntity->circleArea() : nullptr;
    return area ? area->center() : m_target->position();
}

void Pursuit::OnUpdate() {
    // A target with a machine is chased until it is dead or dying, even after the warning signal
    // has gone. Only a target without one is given up with that signal.
    if (m_targetMachine) {
        if (m_targetMachine->IsDead() || m_targetMachine->IsDying()) {
            m_target = nullptr;
            m_targetEntity = nullptr;
            m_targetMachine = nullptr;
        }
    } else if (!Has(Signal::Warning)) {
        m_target = nullptr;
    }
    if (!m_target || !m_target->object().activeInHierarchy()) return Transition(onEnemyOutOfSight);
    m_elapsed += Time::Delta();
    if (m_timeout >= 0.f && m_timeout < m_elapsed) return Transition(onPursuitTimeOut);

    const Vec3 eye = m_machine->eye();
    const EventParams target{.object = &m_target->object()};
    if (m_state == PursuitState::Move_Away) {
        if (!Has(Signal::Critical)) {
            m_state = PursuitState::Move_Towards;
            return;
        }
        // The retreat is level and goes as far as the speed value: with speed 4, the eye at x 10
        // and the target at x 8, the goal is x 14.
        m_pilot->GoTo(eye + (m_target->position().x < eye.x ? Vec3::right : Vec3::left) * data().speed);
        return;
    }
    if (Has(Signal::Critical)) {
        m_state = PursuitState::Move_Away;
        return;
    }
    const Ptr<CircleArea2D> area = m_targetEntity ? m_targetEntity->circleArea() : nullptr;
    // With a circle, reach is measured flat from the eye and compared as squares, so an
    // arrivalRadius of 3 asks for less than 9. Without one, the danger signal decides.
    const bool inRange = area
                             ? (area->center() - eye).xy().lengthSquared() < data().arrivalRadius * data().arrivalRadius
                             : Has(Signal::Danger);
    if (inRange) return Transition(onEnemyInRange, target);
    if (data().hasGuardState && std::abs(eye.x - m_target->position().x) <= GUARD_DISTANCE) {
        Transition(onEnemyInGuardArea, target);
    }
    m_pilot->GoTo(Aim());
}

// PursuitGround

void PursuitGround::OnEnter(const EventParams&) {
    m_pilot->Stop();
    m_pilot->SlowDown(true);
    m_target = EnemyPart(data().attackPoint).get();
    m_state = PursuitState::Move_Towards;
}

// Turns to the target and stops before handing it on, so the next state starts at rest and facing
// it. The target must not be null; OnUpdate returns earlier when it is.
void PursuitGround::Hand(BrainEvent event) {
    Face(m_target->position());
    m_pilot->Stop();
    Transition(event, {.object = &m_target->object()});
}

void PursuitGround::RunAlongGround(bool away) {
    m_pilot->SetMoveSpeed(data().speed, false);
    Vec3 g = m_machine->groundDirection();
    g.z = 0.f;
    const bool targetRight = m_target->position().x > position().x;
    // The ground direction is taken to point to larger x, so it is reversed for a chase to the
    // left or a retreat from a target on the right.
    if (away ? targetRight : !targetRight) g = -g;
    m_pilot->GoTo(position() + g * data().speed);
}

void PursuitGround::OnUpdate() {
    // Losing the warning drops the target for good, since it is looked up only on entry.
    if (!Has(Signal::Warning)) m_target = nullptr;
    if (!m_target) return Transition(onEnemyOutOfSight);
    if (m_state == PursuitState::Move_Away) {
        if (!Has(Signal::Critical)) {
            m_state = PursuitState::Move_Towards;
        } else {
            RunAlongGround(true);
        }
        return;
    }
    if (data().moveAwayOnCritical && Has(Signal::Critical)) {
        m_state = PursuitState::Move_Away;
        return;
    }
    if (Has(Signal::Danger)) return Hand(onEnemyInRange);
    if (data().hasGuardState && std::abs(position().x - m_target->position().x) <= GUARD_DISTANCE) {
        return Hand(onEnemyInGuardArea);
    }
    RunAlongGround(false);
}

// Guards

void GuardOutOfRange::OnEnter(const EventParams&) {
    m_pilot->Stop();
    m_pilot->PressAction(Action::Button_A);
    m_target = m_machine->enemy().get();
}

void GuardOutOfRange::OnUpdate() {
    if (Has(Signal::Danger)) return Transition(onEnemyInRange);
    // This is the counterpart of the pursuits' guard test: they hand over at 2 units across or
    // less, and the guard ends above 2 or when its target is gone.
    if (!m_target || std::abs(position().x - m_target->position().x) > GUARD_DISTANCE) Transition(onPursuitEnemy);
}

void GuardOutOfSight::OnEnter(const EventParams&) {
    m_pilot->Stop();
    m_pilot->PressAction(Action::Button_A);
    m_timer = data().guardTime.GetRandom();
}

void GuardOutOfSight::OnUpdate() {
    // Danger is tested before the timer, so an enemy that comes close on the very update when the
    // guard time runs out is still met and not ignored.
    if (Has(Signal::Danger)) return Transition(onEnemyInRange);
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) Transition(onCalmDown);
}

}  // namespace game
