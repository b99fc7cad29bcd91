#include "game/ai/behaviours/movement/Flock.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Group.h"
#include "game/core/constants/Layers.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/IGuideFunction.h"

namespace game {
namespace {

constexpr float AVOIDING_SECONDS = 0.25f;
constexpr float ARRIVED_SQR = 1.f;
constexpr float SKY = 1000.f;      // above the highest ground of any area
constexpr float CLEARANCE = 0.1f;  // off a resting surface, where the bird's body is
constexpr float ROOM = 0.5f;       // about the body, that a rest must leave open

/// How many surfaces of the ground a line from `from` to `to` enters. A ray passes the backs of triangles and a shape
/// that it starts in, so each surface that it meets is one that it enters by.
int Entered(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    float left = way.length();
    if (left <= 0.f) return 0;
    const Vec3 along = way / left;
    int entered = 0;
    for (int i = 0; i < 64 && left > 0.f; ++i) {
        const std::optional<RayHit> hit =
            Physics::Raycast({from, along}, left, GameConstants::Layers::GROUND, Triggers::Ignore);
        if (!hit) break;
        ++entered;
        const float past = hit->distance + 0.01f;
        from = from + along * past;
        left -= past;
    }
    return entered;
}

/// Whether a point lies in the open rather than inside the ground: a line down to it from the sky enters no more
/// surfaces than a line back up from it does.
bool InTheOpen(Vec3 point) {
    const Vec3 sky = point + Vec3::up * SKY;
    return Entered(sky, point) <= Entered(point, sky);
}

/// Whether a bird resting at a point has room about it in the open, beside it and above it, rather than against rock
/// that its body would be pushed into.
bool Roomy(Vec3 point, Vec3 normal) {
    return std::ranges::all_of(std::array{Vec3::zero, Vec3::left * ROOM, Vec3::right * ROOM, normal * ROOM},
                               [&](Vec3 offset) { return InTheOpen(point + offset); });
}

}  // namespace

DESCRIBE(FlockData, separation, frequency, amplitude)
DESCRIBE(Flock)
DESCRIBE(FollowLeaderData, speed, catchUpSpeed)
DESCRIBE(FollowLeader)
DESCRIBE(BirdLeaderData)
DESCRIBE(BirdLeader)
DESCRIBE(BirdIdleData, speed, restUpsideDown, teleport)
DESCRIBE(BirdIdle)

// Flock

void Flock::TakeOffset() {
    const Ptr<Group> group = m_machine->GetGroup();
    if (group) {
        m_offset = group->GetOffset(m_machine.get(), data().separation);
        m_phase = 2 * Math::Pi / static_cast<float>(group->count()) * static_cast<float>(group->GetIndex(m_machine));
    } else {
        m_offset = Random::InsideUnitSphere() * data().separation;
        m_phase = 0.f;
    }
}

void Flock::OnSpawn() {
    m_turnsFormation = false;
    TakeOffset();
    m_machine->setPosition(m_pilot->homePosition() + m_offset);
}

void Flock::OnEnter(const EventParams&) {
    TakeOffset();
    const Ptr<Group> group = m_machine->GetGroup();
    m_turnsFormation = group && group->formation() == GroupFormation::Triangle;
}

void Flock::OnUpdate() {
    const Ptr<Group> group = m_machine->GetGroup();
    if (m_turnsFormation && Has(Signal::Leader)) group->UpdateRotation(m_pilot->direction());
    Vec3 offset = group ? group->GetRotation() * m_offset : m_offset;
    if (data().amplitude > 0.f) {
        const float wave = std::cos(data().frequency * static_cast<float>(Time::SinceLevelLoad()) + m_phase);
        offset += m_machine->upVector() * data().amplitude * wave;
    }
    m_pilot->GoTo(m_pilot->target() + offset);
}

// FollowLeader

StateComponent::Events FollowLeader::events() const {
    return {SignalTriggers::onLeaderPromoted};
}

void FollowLeader::OnEnter(const EventParams&) {
    const Ptr<Group> group = m_machine->GetGroup();
    m_offsetSqr = group ? group->GetOffset(m_machine.get(), 1.f).lengthSquared() : 0.f;
    m_pilot->SlowDown(false);
    m_state = FollowState::CatchUp;
}

float FollowLeader::CatchUpRatio(const Group& group) const {
    if (Has(Signal::Warning) || m_offsetSqr <= 0.f) return 1.f;
    return (group.leader()->target() - position()).lengthSquared() / m_offsetSqr;
}

void FollowLeader::CheckPromotion() {
    if (Has(Signal::Leader)) Transition(SignalTriggers::onLeaderPromoted);
}

void FollowLeader::OnUpdate() {
    CheckPromotion();
    // The group is the body's, which may have left it since.
    const Ptr<Group> group = m_machine->GetGroup();
    if (!group || !group->leader()) return;
    const float ratio = CatchUpRatio(*group);
    const Vec3 leaderTarget = group->leader()->target();
    if (m_state == FollowState::CatchUp) {
        m_pilot->SetMoveSpeed(std::min(data().catchUpSpeed, ratio * data().speed));
        m_pilot->GoTo(leaderTarget);
        if (ratio <= 1.f) {
            m_state = FollowState::Follow;
            m_pilot->SlowDown(true);
        }
    } else {
        m_pilot->SetMoveSpeed(data().speed);
        m_pilot->GoTo(leaderTarget);
        if (ratio > 1.f) {
            m_state = FollowState::CatchUp;
            m_pilot->SlowDown(true);
        }
    }
}

// BirdLeader

void BirdLeader::ChooseTarget() {
    if (const Ptr<IGuideFunction> guide = m_pilot->guideFunction()) {
        m_target = guide->NextPositionAtSpeed(m_pilot->speed());
    } else if (m_pilot->area()) {
        m_target = m_pilot->area()->RandomInside();
    }
    if (m_pilot->IsActionPressed(Action::Avoid)) {
        m_timer = AVOIDING_SECONDS;
    } else if (data().speed > 0.f) {
        m_timer = Vec3::Distance(position(), m_target) / std::max(m_pilot->speed(), data().speed);
    } else {
        m_timer = 1.f;
    }
}

void BirdLeader::OnEnter(const EventParams& params) {
    FollowLeader::OnEnter(params);
    m_pilot->SetMoveSpeed(data().speed);
    m_target = position();
    ChooseTarget();
    m_pilot->GoTo(m_target);
}

void BirdLeader::OnUpdate() {
    if (m_pilot->guideFunction() || m_pilot->area()) {
        m_timer -= Time::Delta();
        const float speed = m_pilot->speed();
        if (DistanceSqrTo(m_pilot->target()) < std::max(1.f, speed * speed) || m_timer <= 0.f) ChooseTarget();
        m_pilot->GoTo(m_target);
    } else {
        m_pilot->GoTo(m_pilot->homePosition());
    }
    FollowLeader::OnUpdate();
}

// BirdIdle

void BirdIdle::OnInitialise() {
    m_avoidCollisions = m_pilot->avoidCollisions();
    m_avoidWater = m_pilot->avoidWater();
}

void BirdIdle::OnEnter(const EventParams&) {
    const bool fresh = m_stateMachine->previous().empty();
    const Vec3 start = fresh && m_pilot->area() ? m_pilot->area()->RandomInside() : position();
    m_pilot->setAvoidCollisions(false);
    m_pilot->setAvoidWater(false);
    const float reach = m_pilot->area() ? m_pilot->area()->sizeY() : 10.f;
    const std::optional<RayHit> hit = Physics::Raycast({start, data().restUpsideDown ? Vec3::up : Vec3::down}, reach,
                                                       GameConstants::Layers::GROUND, Triggers::Ignore);
    // Where two pieces of ground overlap, a line from inside the upper one finds the top of the lower one, hidden in
    // the rock: a bird rests only where it can come to from the open, with room for its body.
    if (!hit || !Roomy(hit->point + hit->normal * CLEARANCE, hit->normal)) return Transition(onMove);
    m_restPoint = hit->point;
    m_restDirection = Vec3(Random::Range(-1.f, 1.f), 0.f, Random::Range(-1.f, -0.5f)).normalized();
    if (fresh && data().teleport) return Settle();
    m_pilot->SetMoveSpeed(data().speed);
    m_pilot->SlowDown(true);
    m_pilot->GoTo(m_restPoint);
    m_state = BirdIdleState::GoToRestPoint;
}

void BirdIdle::Settle() {
    m_machine->setPosition(m_restPoint);
    m_pilot->Stop();
    m_pilot->SetDirection(m_restDirection);
    m_state = BirdIdleState::Rest;
}

void BirdIdle::OnUpdate() {
    if (m_state == BirdIdleState::GoToRestPoint && DistanceSqrTo(m_restPoint) < ARRIVED_SQR) Settle();
}

void BirdIdle::OnExit() {
    m_pilot->setAvoidCollisions(m_avoidCollisions);
    m_pilot->setAvoidWater(m_avoidWater);
}

}  // namespace game
