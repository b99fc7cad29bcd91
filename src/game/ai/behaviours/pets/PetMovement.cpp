/*
 * Steers a pet around the dragon, and handles the moments when it has to leave, catch up or
 * vanish. The follow, wander and orbit states work alike: OnInitialise fixes their speeds and
 * distances once, from the dragon's measures and the pet's wander settings, and OnUpdate gives the
 * pilot a new goal and speed each time. The remaining states watch for a condition or a message
 * and raise an event through Transition, which leaves the next step to the brain.
 */
#include "game/ai/behaviours/pets/PetMovement.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/math/Util.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/MachineEatBehaviour.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fx/camera/GameCamera.h"

namespace game {

DESCRIBE(FollowPlayerData, petWanderSku)
DESCRIBE(PetFollowPlayer)
DESCRIBE(WanderPlayerData, petWanderSku)
DESCRIBE(PetWanderPlayer)
DESCRIBE(PetOrbitPlayerData, petWanderSku, baseSpeed, speedWhen, speedMultiplier)
DESCRIBE(PetOrbitPlayer)
DESCRIBE(PetLeavePlayer)
DESCRIBE(PetCheckFarFarAway)
DESCRIBE(PetCheckAreaChange)
DESCRIBE(PetWaitDeactivatedData, m_waitingTime)
DESCRIBE(PetWaitDeactivated)

namespace {

constexpr float RESTING_SPEED = 0.1f;

/// The dragon's forward, or the anchor's when there is no dragon.
Vec3 ForwardOf(const Transform* anchor) {
    return anchor ? anchor->forward() : Vec3::forward;
}

}  // namespace

void PetFollowPlayer::OnInitialise() {
    const Ptr<DragonPlayer> dragon = Dragon();
    const Ptr<Equipable> equipable = m_pilot->GetComponent<Equipable>();
    const Ptr<DragonEquip> equip = dragon ? dragon->GetComponent<DragonEquip>() : nullptr;
    if (equip && equipable) {
        if (const Ptr<AttachPoint> point = equip->GetAttachPoint(equipable->attachPoint()))
            m_anchor = &point->transform();
    }
    // The pet's home stands in when the dragon, its DragonEquip, the pet's Equipable or the attach
    // point is missing. Without a home either, the anchor stays null and OnUpdate does nothing.
    if (!m_anchor) m_anchor = m_pilot->homeTransform().get();
    m_speed = DragonMaxSpeed() * Movement(data().petWanderSku, "wanderSpeedMultiplier", 1.f);
    m_offset = DragonSize();
}

void PetFollowPlayer::OnEnter(const EventParams&) {
    m_pilot->SlowDown(false);
    m_pilot->SetMoveSpeed(m_speed, true);
}

void PetFollowPlayer::OnUpdate() {
    if (!m_anchor) return;
    const Vec3 anchor = m_anchor->position();
    const Vec3 away = (anchor - DragonPosition()).normalized();
    // The goal lies on the line from the dragon through the anchor, one offset further out. With
    // the dragon at (0, 0), the anchor at (3, 4) and an offset of 2, it is (4.2, 5.6).
    const Vec3 goal = anchor + away * m_offset;
    m_pilot->GoTo(goal);
    // The squared distance stands for the speed near the goal, so that the pet settles in.
    m_pilot->SetMoveSpeed(std::min(m_speed, DistanceSqrTo(goal)), true);
    const bool resting = m_pilot->speed() <= RESTING_SPEED;
    m_pilot->SlowDown(resting);
    if (resting) m_pilot->SetDirection(ForwardOf(m_anchor.get()));
}

void PetWanderPlayer::OnInitialise() {
    m_speed = DragonMaxSpeed() * Movement(data().petWanderSku, "wanderSpeedMultiplier", 1.f);
    m_radius = DragonSize() * Movement(data().petWanderSku, "wanderDistanceMultiplier", 1.f);
    // A random start on the oval keeps two pets of the same kind from running in step.
    m_phase = Random::Range(0.f, Math::Pi * 2.f);
}

void PetWanderPlayer::OnEnter(const EventParams&) {
    m_rest = m_pilot->homeTransform().get();
    m_pilot->SlowDown(false);
    m_pilot->SetMoveSpeed(m_speed, true);
}

void PetWanderPlayer::OnUpdate() {
    m_time += Time::Delta();
    const Vec3 heading = DragonHeading();
    const float angle = std::atan2(heading.y, heading.x);
    const float t = m_time + m_phase;
    const Vec2 local{1.5f * m_radius * std::cos(t) - 0.5f * m_radius, m_radius * std::sin(t)};
    // The oval is laid out with the heading along x and then turned. For a radius of 2 and a
    // dragon heading straight up, the foremost point (2, 0) becomes (0, 2) and the rearmost (-4,
    // 0) becomes (0, -4).
    const Vec2 turned = Util::RotateRadians(local, angle);
    const Vec3 dragon = DragonPosition();
    const Vec3 goal{dragon.x + turned.x, dragon.y + turned.y, dragon.z};
    m_pilot->GoTo(goal);
    // With a top speed of 10, a goal 4 away gives 16, capped to 10; one 1 away gives 1; one 0.3
    // away gives 0.09, which is under RESTING_SPEED.
    m_pilot->SetMoveSpeed(std::min(m_speed, DistanceSqrTo(goal)), true);
    const bool resting = m_pilot->speed() <= RESTING_SPEED;
    m_pilot->SlowDown(resting);
    if (resting) m_pilot->SetDirection(ForwardOf(m_rest.get()));
}

void PetOrbitPlayer::OnInitialise() {
    m_offset = Vec3::zero;
    m_speed = data().baseSpeed * Movement(data().petWanderSku, "wanderSpeedMultiplier", 1.f);
    m_radius = DragonSize() * Movement(data().petWanderSku, "wanderDistanceMultiplier", 1.f);
    m_phase = Random::Range(0.f, Math::Pi * 2.f);
}

// A dragon moving at 1 or more is circled evenly about a point half a radius ahead of it. A slower
// one gets an oval that reaches from one radius on the right to two on the left, whatever its
// heading. The angle's factor falls with size: 1.44 for a radius of 2, 1.0 for a radius of 8.
void PetOrbitPlayer::ChooseGoal(float speed) {
    const Ptr<DragonPlayer> dragon = Dragon();
    const Ptr<DragonMotion> motion = dragon ? dragon->dragonMotion() : nullptr;
    m_offset = Vec3::zero;
    float a = 0.5f;
    if (motion && motion->speed() >= 1.f) {
        m_offset = motion->direction() * m_radius * 0.5f;
        a = 0.f;
    }
    // Larger circles are run more slowly.
    m_circle += Time::Delta() * speed * (((m_radius - 2.f) / -6.f) * 0.11f + 0.36f) * 4.f;
    m_offset.x += (a + 1.f) * m_radius * std::cos(m_phase + m_circle) - a * m_radius;
    m_offset.y += m_radius * std::sin(m_circle + m_phase);
    m_choiceTimer = 0.25f;
}

void PetOrbitPlayer::OnEnter(const EventParams&) {
    ChooseGoal(m_speed);
    m_pilot->SlowDown(false);
    m_pilot->SetMoveSpeed(m_speed, true);
    m_pilot->GoTo(DragonPosition());
}

void PetOrbitPlayer::OnUpdate() {
    const Ptr<DragonPlayer> dragon = Dragon();
    if (!dragon) return;
    float speed = m_speed;
    const Ptr<DragonBreathBehaviour> breath = dragon->breathBehaviour();
    const Ptr<DragonBoostBehaviour> boost = dragon->dragonBoostBehaviour();
    if ((data().speedWhen == SpeedUpConditions::FireRush && breath && breath->IsFuryOn()) ||
        (data().speedWhen == SpeedUpConditions::Boost && boost && boost->IsBoostActive()))
        speed *= data().speedMultiplier;
    m_choiceTimer -= Time::Delta();
    // A new offset is chosen within about 2.2 units of the target, or after a quarter of a second.
    // Until then the old offset is added to the dragon's present position below, so the goal
    // travels with the dragon.
    if (DistanceSqrTo(m_pilot->target()) < 5.f || m_choiceTimer <= 0.f) ChooseGoal(speed);
    const Ptr<DragonMotion> motion = dragon->dragonMotion();
    m_pilot->SlowDown(false);
    // The dragon's own speed is added so that the pet can still get round it in flight: 4 for the
    // pet and 10 for the dragon make 14.
    m_pilot->SetMoveSpeed(speed + (motion ? motion->speed() : 0.f), true);
    m_pilot->GoTo(DragonPosition() + m_offset);
    if (m_pilot->speed() <= RESTING_SPEED && motion) m_pilot->SetDirection(motion->forward());
}

void PetLeavePlayer::OnEnter(const EventParams&) {
    m_pilot->SlowDown(true);
    m_pilot->SetMoveSpeed(m_speed, true);
    // Taken once, on entry, so later turns of the dragon do not bend the pet's way out. Dropping z
    // keeps the pet at its own depth.
    m_direction = -DragonHeading();
    m_direction.z = 0.f;
}

void PetLeavePlayer::OnUpdate() {
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    if (camera && camera->IsInsideDeactivationArea(position())) return Transition(onOutOfScreen);
    // The goal is set anew from the pet's own position, so it stays ahead and is never reached.
    m_pilot->GoTo(position() + m_direction * m_speed);
}

void PetCheckFarFarAway::OnUpdate() {
    const Ptr<DragonPlayer> dragon = Dragon();
    if (!dragon) return;
    const Vec3 from = DragonPosition();
    const Vec3 v = position() - from;
    if (v.lengthSquared() <= m_reallyFarDistance * m_reallyFarDistance) return;
    const Vec3 u = v.normalized();
    const float size = dragon->transform().localScale().x;
    // Taking 1 off the smaller value keeps the new place within 34, under the 35 that triggers the
    // move, so the pet is not moved again at once. A dragon of scale 1 gives 19, one of scale 2
    // gives 34.
    const float d = std::min(m_reallyFarDistance, size * m_minDistanceToAppear) - 1.f;
    const LayerMask ground = GameConstants::Layers::GROUND;
    Vec3 place;
    // The pet's own side is tried first, then the opposite one. If ground blocks both, it goes a
    // quarter turn to the side without a further test.
    if (!Physics::Raycast({from, u}, d, ground)) {
        place = from + u * d;
    } else if (!Physics::Raycast({from, -u}, d, ground)) {
        place = from - u * d;
    } else {
        place = from + Util::RotateXYDegrees(Vec3(u.x, u.y, 0.f), 90.f) * d;
    }
    m_machine->setPosition(place);
    m_param.seconds = 0.f;
    Transition(onTooFarAway, m_param);
}

void PetCheckAreaChange::OnInitialise() {
    m_eater = m_pilot->GetComponent<MachineEatBehaviour>().get();
}

void PetCheckAreaChange::OnEnter(const EventParams&) {
    // OnExit must remove the same three pairs of object and method, or the messages would still
    // reach a state that has been left.
    Messenger::AddListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, &PetCheckAreaChange::OnEnteringArea});
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &PetCheckAreaChange::OnLeavingArea});
    Messenger::AddListener<MessengerEvents::PLAYER_ASK_PETS_EATING>({this, &PetCheckAreaChange::OnAskPetsEating});
}

void PetCheckAreaChange::OnExit() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, &PetCheckAreaChange::OnEnteringArea});
    Messenger::RemoveListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &PetCheckAreaChange::OnLeavingArea});
    Messenger::RemoveListener<MessengerEvents::PLAYER_ASK_PETS_EATING>({this, &PetCheckAreaChange::OnAskPetsEating});
}

void PetCheckAreaChange::OnAskPetsEating(PetsEatingTest& answer) {
    // The answer is only ever raised to true and never cleared, so a pet that is not eating leaves
    // another's yes in place.
    if (m_eater && (m_eater->IsEating() || m_eater->IsLatching() || m_eater->IsGrabbing())) answer.m_eating = true;
}

void PetCheckAreaChange::OnLeavingArea(float) {
    if (m_eater) m_eater->PauseEating();
    Transition(onAreaChangeStart);
}

void PetCheckAreaChange::OnEnteringArea() {
    if (m_eater) m_eater->ResumeEating(0.f);
    Transition(onAreaChangeEnd);
}

void PetWaitDeactivated::OnEnter(const EventParams&) {
    // Cleared before Deactivate is called, so that a wake-up during that call is not lost. The
    // callback only sets the flag; the transition waits for OnUpdate.
    m_reactivated = false;
    m_machine->Deactivate(Draw(data().m_waitingTime), {this, [this] { m_reactivated = true; }});
}

void PetWaitDeactivated::OnUpdate() {
    if (!m_reactivated) return;
    m_reactivated = false;
    Transition(OnReactivated);
}

}  // namespace game
