#include "game/ai/behaviours/movement/Wander.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/behaviours/actions/Timers.h"
#include "game/ai/brains/Brain.h"
#include "game/content/ContentNeeds.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/IGuideFunction.h"
#include "game/world/spatial/PathController.h"

namespace game {
namespace {

constexpr float SIDE_STEP = 1.5f;
constexpr float AVOIDING_SECONDS = 0.25f;  // between targets while it dodges
constexpr float HOME_RADIUS_SQR = 4.f;
constexpr float HOME_SENSING_RADIUS_SQR = 3.f;
constexpr float HOME_GROUND_DISTANCE = 2.f;  // across
constexpr float CLOSE_ENOUGH_SQR = 2.f;
constexpr float STEEP = 0.6f;         // of the ground direction's y
constexpr float HELD_SHARE = 0.25f;   // of the way that its speed would take it in a frame, below which it is held
constexpr float HELD_SECONDS = 0.5f;  // held for so long, it turns back

/// A walker whose wandering rests stands where it rested until its brain leads it on: each state that wanders so must
/// go somewhere on "onRest", or end on a timer.
void NeedsAWayOnFromRest(const Component& owner, const Class& type, const ContentNeeds::Say& say) {
    const auto* pilot = dynamic_cast<const AIPilot*>(&owner);
    const auto* data = dynamic_cast<const GroundWanderData*>(ContentNeeds::BehaviourData(owner, type));
    if (!pilot || !pilot->brainResource() || !data || data->timeToIdle.min <= 0.f) return;
    const Brain& brain = *pilot->brainResource();
    for (int i = 0; i < static_cast<int>(brain.states().size()); ++i) {
        const Brain::State& state = brain.states()[i];
        if (std::ranges::find(state.behaviours, &type) == state.behaviours.end()) continue;
        if (brain.Follow(GroundWander::onRest, i) >= 0) continue;
        const bool timed = brain.Follow(Timing::onTimeFinished, i) >= 0 &&
                           std::ranges::any_of(state.behaviours, [](const Class* behaviour) {
                               return behaviour->IsA(Timing::StaticClass());
                           });
        if (timed) continue;
        say(
            fmt::format("{} rests after {:g} to {:g} s in \"{}\", which leads nowhere on \"onRest\" and ends on no "
                        "timer: the creature would stand there for good",
                        type.name(), data->timeToIdle.min, data->timeToIdle.max, state.name));
    }
}

}  // namespace

DESCRIBE(WanderData, speed, idleChance, alwaysSlowdown)
DESCRIBE(Wander)
DESCRIBE(WanderPathData, speed, timeToIdle, alwaysSlowdown)
DESCRIBE(WanderPath)
DESCRIBE(GroundWanderData, speed, isWallWalking, timeToIdle, timeToChangeDirection)
DESCRIBE(GroundWander)
CONTENT_NEEDS(GroundWander, NeedsAWayOnFromRest)
DESCRIBE(MineWagonWanderData, speed, direction)
DESCRIBE(MineWagonWander)
DESCRIBE(IdleData, restTime, randomLookAt)
DESCRIBE(Idle)
DESCRIBE(HomeData, speed)
DESCRIBE(Home)
DESCRIBE(HomeGround)
DESCRIBE(HomeSenseDragonData, speed)
DESCRIBE(HomeSenseDragon)
DESCRIBE(HomeSenseDragonGround)
DESCRIBE(InAreaControlData, timeBeforeBackHome)
DESCRIBE(InAreaControl)

Vec3 SideStep(const IMachine& machine, float side) {
    const Vec3 ground = machine.groundDirection();
    return machine.position() + Vec3(ground.x, ground.y, 0.f) * side * SIDE_STEP;
}

// Wander

void Wander::ChooseTarget() {
    if (const Ptr<IGuideFunction> guide = m_pilot->guideFunction()) {
        m_target = guide->NextPositionAtSpeed(m_pilot->speed());
    } else if (m_pilot->area()) {
        m_target = m_pilot->area()->RandomInside();
    } else {
        m_target = m_pilot->homePosition();
    }
    if (m_pilot->IsActionPressed(Action::Avoid)) {
        m_timer = AVOIDING_SECONDS;
    } else if (data().speed > 0.f) {
        m_timer = Vec3::Distance(position(), m_target) / std::max(m_pilot->speed(), data().speed);
    } else {
        m_timer = 1.f;
    }
}

void Wander::OnEnter(const EventParams&) {
    ChooseTarget();
    m_pilot->SlowDown(data().alwaysSlowdown);
    m_pilot->SetMoveSpeed(data().speed);
    m_goToRest = false;
}

void Wander::OnUpdate() {
    m_timer -= Time::Delta();
    const float speed = m_pilot->speed();
    if (DistanceSqrTo(m_pilot->target()) < std::max(1.f, speed * speed) || m_timer <= 0.f) {
        if (m_goToRest) {
            Transition(onRest);
        } else {
            m_goToRest = Random::Value() < data().idleChance;
            m_pilot->SlowDown(m_goToRest || data().alwaysSlowdown);
            ChooseTarget();
        }
    }
    m_pilot->GoTo(m_target);
}

// WanderPath

Ptr<PathController> WanderPath::path() const {
    return dynamic_cast<PathController*>(m_pilot->guideFunction().get());
}

void WanderPath::NextNode(PathController& path) {
    path.SetDirection(m_direction);
    m_target = path.GetNextFrom(m_node);
    m_node = path.GetCurrentIndex();
    m_direction = path.GetDirection();
}

void WanderPath::OnEnter(const EventParams&) {
    m_target = position();
    m_pilot->SlowDown(data().alwaysSlowdown);
    m_timer = data().timeToIdle.GetRandom();
    m_direction = Random::Range(0, 100) < 50 ? -1 : 1;
    const Ptr<PathController> guide = path();
    if (!guide) return;
    guide->SetDirection(m_direction);
    m_target = guide->GetNextFrom(guide->GetIndexNearestTo(position()));
    m_node = guide->GetCurrentIndex();
    m_direction = guide->GetDirection();
}

void WanderPath::OnUpdate() {
    m_pilot->SetMoveSpeed(data().speed);
    m_timer -= Time::Delta();
    if (data().timeToIdle.max > 0.f && m_timer <= 0.f) return Transition(onRest);
    // Without a path it keeps to where it stands.
    const Ptr<PathController> guide = path();
    if (guide && DistanceSqrTo(m_target) < guide->radius() * guide->radius()) NextNode(*guide);
    m_pilot->GoTo(m_target);
}

// GroundWander

void GroundWander::OnEnter(const EventParams&) {
    if (m_pilot->area()) {
        const Bounds& bounds = m_pilot->area()->bounds();
        m_min = bounds.min().xy();
        m_max = bounds.max().xy();
    } else {
        m_min = m_max = position().xy();
    }
    m_pilot->SetMoveSpeed(data().speed);
    m_pilot->SlowDown(false);
    m_side = Random::Value() < 0.4f ? -1.f : 1.f;
    m_rests = data().timeToIdle.min > 0.f;
    m_restTimer = data().timeToIdle.GetRandom();
    m_sideTimer = data().timeToChangeDirection.GetRandom();
    m_distanceSqr = 0.f;
    m_lastPosition = position();
    m_heldTime = 0.f;
    m_turnedAtBar = false;
}

void GroundWander::OnUpdate() {
    m_pilot->SetMoveSpeed(data().speed);
    if (m_rests) {
        m_restTimer = std::max(m_restTimer - Time::Delta(), 0.f);
        if (m_restTimer <= 0.f) {
            m_pilot->SlowDown(true);
            const float distanceSqr = DistanceSqrTo(m_pilot->target());
            // It has stopped closing in once it comes no nearer, as when something in its way holds it short of the
            // step that it last aimed at.
            if (distanceSqr <= CLOSE_ENOUGH_SQR || distanceSqr >= m_distanceSqr) Transition(onRest);
            m_distanceSqr = distanceSqr;
            return;
        }
    }
    Walk();
}

void GroundWander::Walk() {
    if (m_machine->groundDirection().y >= STEEP && !data().isWallWalking) return Transition(onRest);
    const Vec3 step = SideStep(*m_machine, m_side);
    m_sideTimer -= Time::Delta();
    // Turned back by what bars its way, it goes on up to the edge itself: the strip between the two may be narrower
    // than its step, and a look a step ahead would turn it straight back into what barred it.
    const Vec3 ahead = m_turnedAtBar ? position() : step;
    const bool outside = ahead.x < m_min.x || ahead.x > m_max.x || ahead.y < m_min.y || ahead.y > m_max.y;
    const bool leavingHome = Vec3::Dot(step - position(), m_pilot->homePosition() - position()) < 0.f;
    const bool held = HeldBack();
    if (m_sideTimer <= 0.f || (outside && leavingHome) || held) {
        m_side = -m_side;
        m_sideTimer = data().timeToChangeDirection.GetRandom();
        m_heldTime = 0.f;
        m_turnedAtBar = held;
    }
    m_distanceSqr = DistanceSqrTo(step);
    m_pilot->GoTo(step);
}

bool GroundWander::HeldBack() {
    // A wall, a rock too steep to climb, a crate or a gate in its way holds it where it stands: it turns back there, as
    // it would at the edge of its area, rather than press on against it until its time to turn comes. A wall walker
    // climbs what it meets.
    const float moved = Vec3::Distance(position(), m_lastPosition);
    m_lastPosition = position();
    const float speed = m_pilot->speed();
    if (data().isWallWalking || speed < m_pilot->moveSpeed() / 2 || moved >= speed * Time::Delta() * HELD_SHARE) {
        m_heldTime = 0.f;
        return false;
    }
    m_heldTime += Time::Delta();
    return m_heldTime >= HELD_SECONDS;
}

// MineWagonWander

void MineWagonWander::OnEnter(const EventParams&) {
    m_pilot->SetMoveSpeed(data().speed);
    m_pilot->SlowDown(false);
    m_side = data().direction == WagonDirection::Left ? -1.f : 1.f;
}

void MineWagonWander::OnUpdate() {
    m_pilot->SetMoveSpeed(data().speed);
    m_pilot->GoTo(SideStep(*m_machine, m_side));
}

// Idle

void Idle::OnEnter(const EventParams&) {
    m_timer = data().restTime.GetRandom();
    m_pilot->Stop();
    if (!data().randomLookAt) return;
    const float x = m_machine->direction().x >= 0.f ? Random::Range(0.1f, 1.f) : Random::Range(-1.f, -0.1f);
    m_pilot->SetDirection(Vec3(x, 0.f, -1.f).normalized());
}

void Idle::OnUpdate() {
    if (data().restTime.max <= 0.f) return;
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) Transition(onMove);
}

// Home

void Home::OnEnter(const EventParams&) {
    m_wasAlert = Has(Signal::Alert);
    m_machine->SetSignal(Signal::Alert, false);
    m_pilot->SetMoveSpeed(data().speed);
    m_pilot->SlowDown(true);
}

void Home::OnUpdate() {
    m_pilot->GoTo(m_pilot->homePosition());
    if (DistanceSqrTo(m_pilot->homePosition()) < HOME_RADIUS_SQR) Transition(onBackAtHome);
}

void HomeGround::OnUpdate() {
    m_pilot->GoTo(m_pilot->homePosition());
    if (std::abs(position().x - m_pilot->homePosition().x) < HOME_GROUND_DISTANCE) Transition(onBackAtHome);
}

void HomeSenseDragon::OnUpdate() {
    m_pilot->GoTo(m_pilot->homePosition());
    if (DistanceSqrTo(m_pilot->homePosition()) < HOME_SENSING_RADIUS_SQR) Transition(onBackAtHome);
}

void HomeSenseDragonGround::OnUpdate() {
    const Vec3 home = m_pilot->homePosition();
    m_pilot->GoTo(SideStep(*m_machine, home.x < position().x ? -1.f : 1.f));
    if (std::abs(position().x - home.x) < HOME_GROUND_DISTANCE) Transition(onBackAtHome);
}

// InAreaControl

bool InAreaControl::IsInside() const {
    return !m_pilot->area() || m_pilot->area()->Contains(position());
}

void InAreaControl::OnUpdate() {
    if (!m_outside && !IsInside()) {
        m_outside = true;
        m_timer = data().timeBeforeBackHome;
    }
    if (!m_outside) return;
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    if (!IsInside()) Transition(onOutsideArea);
    m_outside = false;
}

}  // namespace game
