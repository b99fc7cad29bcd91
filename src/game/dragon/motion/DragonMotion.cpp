/*
 * Moves the dragon with a state machine: the frame update decides on changes of state, the physics
 * step runs the movement that belongs to the state, and `ChangeState` undoes the old state before
 * it sets up the new one. `m_previousState` remembers the surroundings, water, space or plain air,
 * rather than the last state, so that a stun, latch or revive can return to them. Water and
 * portals arrive through triggers, space through a height check each frame. An area change runs
 * its own smaller sequence along a spline, which waits for eating to end and then for the new
 * area.
 */
#include "game/dragon/motion/DragonMotion.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "game/ai/body/IMachine.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/editions/FlavourManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/run/LevelManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/splines/BezierSpline.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/fx/DragonAnimationEvents.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/fx/DragonTint.h"
#include "game/dragon/motion/DragonMotionParams.h"
#include "game/dragon/motion/FlyLoopBehaviour.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/regions/Region.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/AreaPortal.h"

namespace game {

using namespace DragonMotionParams;

DESCRIBE(DragonMotion, m_stunnedTime, m_velocityBlendRate, m_rotBlendRate, m_capVerticalRotation, m_capUpRotationAngle,
         m_capDownRotationAngle, m_noGlideAngle, m_rotateOnIdle, m_canMoveInsideWater, m_disableDeadFalling,
         m_useBoostOnIntro, m_introDisplacementCurve, m_backBlendMultiplier, m_cloudTrailMinSpeed,
         m_outerSpaceRecoveryTime, m_insideWaterRecoveryTime, m_dragonAirGravityModifier, m_dragonAirExpMultiplier,
         m_dragonAirBoostForce, m_dragonAirFreeFallMultiplier, m_dragonAirBoostFallMultiplier,
         m_dragonAirEnterSpeedMultiplier, NoDamageImpact, StartedSkimming, EndedSkimming)

DragonMotion::~DragonMotion() = default;

// Set-up

void DragonMotion::OnCreate() {
    m_dragon = GetComponent<DragonPlayer>();
    m_boost = GetComponent<DragonBoostBehaviour>();
    m_controls = GetComponent<DragonControlPlayer>();
    if (const Ptr<Transform> view = transform().Find("view")) m_animator = view->GetComponent<Animator>();
    if (m_animator) m_flyLoopBehaviour = m_animator->FindBehaviour<FlyLoopBehaviour>();
    m_animationEventController = GetComponentInChildren<DragonAnimationEvents>(true);
    m_particleController = GetComponentInChildren<DragonParticleController>(true);
    m_dragonMaterials = GetComponent<DragonTint>();

    if (const Ptr<Transform> sensors = transform().Find("sensors")) {
        m_sensor.top = sensors->Find("TopSensor");
        m_sensor.bottom = sensors->Find("BottomSensor");
    }
    m_rbody = GetComponent<RigidBody>();
    const int playerLayer = Layers::Find("Player");
    // The solid colliders of the player layer make up the body, from which the hit bounds are
    // rebuilt each frame. Triggers are left out.
    for (Collider* collider : GetComponentsInChildren<Collider>(true))
        if (collider->layer() == playerLayer && !collider->isTrigger()) m_hitColliders.emplace_back(collider);
    if (const Ptr<SceneObject> ground = SceneObjectExt::FindObjectRecursive(object(), "ground"))
        m_mainGroundCollider = ground->GetComponent<SphereCollider>();
    // Without an object named "ground" the first sphere found among the children takes its place,
    // as portals are tested against this sphere.
    if (!m_mainGroundCollider) m_mainGroundCollider = GetComponentInChildren<SphereCollider>(true);
    m_eatBehaviour = GetComponent<DragonEatBehaviour>();
    // `UpdateHitBounds` uses this without a null check and gives it its real extent each frame.
    m_hitBounds = std::make_unique<RectAreaBounds>(Vec3::zero, Vec2::one);

    m_height = 10.f;
    // These are factors of one product in `GetTargetForceMultiplier`, so 1 means no effect, and a
    // 0 would take away all force.
    m_holdSpeedMultiplier = m_latchedOnSpeedMultiplier = m_bonusSpeedMultiplier = m_boostSpeedMultiplier = 1.f;
    m_currentFrontBend = m_currentBackBend = Vec2::zero;
    if (m_dragon && m_dragon->data()) {
        const IDragonData& data = *m_dragon->data();
        m_boostMultiplier = data.boostMultiplier();
        RecalculateDragonForce();
        m_dragonMass = data.mass();
        m_dragonFricction = data.friction();
        m_dragonGravityModifier = data.gravityModifier();
        m_dragonAirGravityModifier = data.airGravityModifier();
        m_dragonWaterGravityModifier = data.waterGravityModifier();
    }
    const Ptr<Flavour> flavour = FlavourManager::GetCurrentFlavour();
    // With no flavour, corpses count as not allowed and the death animation is not triggered.
    m_isCorpseAllowed = flavour && flavour->GetSetting(Flavour::SettingKey::CORPSES_ALLOWED);
    if (SceneController::mode() == SceneMode::BONUS) {
        Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &DragonMotion::OnBonusLevelStart});
        // Remembered so that `OnDestroy` removes the listener only if it was added.
        m_bonusLevelListener = true;
    }
}

// These two listeners come and go with the component being enabled, whereas the bonus level one
// lasts from creation to destruction.
void DragonMotion::OnEnable() {
    Messenger::AddListener<MessengerEvents::PLAYER_DIED>({this, &DragonMotion::OnPlayerDied});
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void DragonMotion::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_DIED>({this, &DragonMotion::OnPlayerDied});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void DragonMotion::OnDestroy() {
    if (m_bonusLevelListener)
        Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &DragonMotion::OnBonusLevelStart});
}

void DragonMotion::OnStart() {
    m_stunnedTimer = 0.f;
    m_impulse = Vec3::zero;
    m_direction = Vec3::right;
    m_angularVelocity = Vec3::zero;
    m_lastPosition = position();
    m_lastSpeed = 0.f;
    if (m_eatBehaviour) m_suction = m_eatBehaviour->suction();
    RegionManager::Init();
    m_lastPhysicsValidPos = m_mainGroundCollider ? m_mainGroundCollider->transform().position() : position();
    m_lastValidPos = position();
    // A state set before the start, such as the intro, is kept.
    if (m_state == State::None) ChangeState(State::Fly);
}

// Queries

Quat DragonMotion::orientation() const {
    return transform().rotation();
}

void DragonMotion::setOrientation(Quat orientation) {
    transform().setRotation(orientation);
}

Vec3 DragonMotion::position() const {
    return transform().position();
}

void DragonMotion::setPosition(Vec3 position) {
    transform().setPosition(position);
}

Vec3 DragonMotion::angularVelocity() const {
    return m_rbody ? m_rbody->angularVelocity() : Vec3::zero;
}

Vec3 DragonMotion::forward() const {
    return transform().forward();
}

Ptr<Transform> DragonMotion::head() {
    // Searched for on first use, and again on later calls for as long as it has not been found.
    if (!m_head) m_head = SceneObjectExt::FindTransformRecursive(object(), "Dragon_Head");
    return m_head;
}

float DragonMotion::introDisplacement() const {
    // Grows with the dragon's scale, so a dragon twice as large starts its glide twice as far out.
    return transform().localScale().x * INTRO_DISPLACEMENT;
}

float DragonMotion::howFast() const {
    const float top = absoluteMaxSpeed();
    // A share from 0 to 1; a top speed of 0 gives 0 instead of a division by zero.
    return top > 0.f ? Math::Clamp01(m_impulseMagnitude / top) : 0.f;
}

float DragonMotion::absoluteMaxSpeed() const {
    // The boosted force held back by friction and mass: a force of 100 with a boost of 2, friction
    // 5 and mass 4 gives 100 * 2 / 5 / 4 = 10. Friction and mass must not be 0. Power-ups count,
    // as they are part of `m_dragonForce`, but the grab and latch factors do not.
    return m_dragonForce * m_boostMultiplier / m_dragonFricction / m_dragonMass;
}

// States

void DragonMotion::ChangeState(State next) {
    // Entering the current state again does nothing, so a push during a stun does not lengthen it.
    if (next == m_state) return;
    const State previous = m_state;
    switch (previous) {
        case State::Stunned:
            // The knock-back ends with the stun instead of carrying over into the next movement.
            m_impulse = Vec3::zero;
            m_stunnedTimer = 0.f;
            if (m_rbody) m_rbody->setRotationFrozen(false);
            break;
        case State::InsideWater:
            SetAnimatorBool(ANIM_SWIM, false);
            SetAnimatorBool(ANIM_FLY_DOWN, false);
            break;
        case State::Fly_Down:
        case State::OuterSpace: SetAnimatorBool(ANIM_FLY_DOWN, false); break;
        case State::Intro:
            if (m_boost) m_boost->setEnabled(true);
            // `SetPhysicsVelocity` ignores a kinematic body, so the dragon has to be made dynamic
            // again before it can fly.
            if (m_rbody) m_rbody->setKinematic(false);
            SetAnimatorBool(ANIM_BOOST, false);
            SetAnimatorBool(ANIM_MOVE, false);
            break;
        case State::Dead:
            // A death trigger the animator has not used yet must not fire once the dragon is back.
            if (m_animator) m_animator->ResetTrigger(ANIM_DEAD);
            break;
        case State::Reviving:
            if (m_rbody) m_rbody->setDetectsCollisions(true);
            break;
        case State::ChangingArea:
            // The old area and the start time were stored on entering this state; the difference
            // is the time the change took.
            GVTrackingManager::Instance()->Notify_LoadingAreaEnd(m_previousArea, LevelManager::currentArea(),
                                                                 static_cast<float>(Time::Now()) - m_switchAreaStart);
            // Damage over time stands still while this flag is set, and goes on from here.
            if (m_dragon) m_dragon->setChangingArea(false);
            Messenger::Broadcast<MessengerEvents::PLAYER_ENTERING_AREA>();
            break;
        default: break;
    }

    switch (next) {
        case State::Idle:
            SetAnimatorBool(ANIM_MOVE, false);
            // Flattens the heading to left or right; an x of 0 counts as right.
            if (m_rotateOnIdle) m_direction = m_direction.x < 0.f ? Vec3::left : Vec3::right;
            RotateToDirection(m_direction, false, false);
            break;
        case State::Fly: SetAnimatorBool(ANIM_MOVE, true); break;
        case State::Fly_Down:
            SetAnimatorBool(ANIM_MOVE, true);
            SetAnimatorBool(ANIM_FLY_DOWN, true);
            break;
        case State::Stunned:
            // The impulse set by `AddForce` becomes the velocity once, here. The physics step has
            // no movement for this state, so the body then drifts on by itself.
            SetPhysicsVelocity(m_impulse);
            if (m_rbody) m_rbody->setAngularVelocity(Vec3::zero);
            m_direction = m_impulse.normalized();
            m_stunnedTimer = m_stunnedTime;
            // Keeps collisions from spinning the drifting body; leaving the state frees it again.
            if (m_rbody) m_rbody->setRotationFrozen(true);
            break;
        case State::InsideWater:
            SetAnimatorBool(ANIM_SWIM, true);
            SetAnimatorBool(ANIM_FLY_DOWN, true);
            // Coming back from a stun, latch or revive continues the same dive, so its power and
            // starting point are set only on a fresh entry.
            if (previous != State::Stunned && previous != State::Latching && previous != State::Reviving) {
                m_inverseGravityWater = WATER_ENTRY_DIVING_POWER;
                m_accWaterFactor = WATER_ENTRY_ACCELERATION;
                m_startParabolicPosition = position();
            }
            break;
        case State::ExitingWater:
            m_accWaterFactor = 1.f;
            m_recoverTimer = m_insideWaterRecoveryTime;
            break;
        case State::OuterSpace:
            SetAnimatorBool(ANIM_FLY_DOWN, true);
            // As in water, an interrupted flight through space keeps its starting point.
            if (previous != State::Stunned && previous != State::Latching && previous != State::Reviving)
                m_startParabolicPosition = position();
            break;
        case State::ExitingSpace: m_recoverTimer = m_outerSpaceRecoveryTime; break;
        case State::Intro:
            // The glide sets the position itself, so forces and collisions must not move the body
            // meanwhile.
            if (m_rbody) m_rbody->setKinematic(true);
            SetAnimatorBool(ANIM_BOOST, m_useBoostOnIntro);
            SetAnimatorBool(ANIM_MOVE, true);
            m_introTimer = INTRO_DURATION;
            m_impulse = Vec3::zero;
            m_direction = Vec3::right;
            m_desiredRotation = Quat::AngleAxis(90.f, Vec3::up);
            transform().setRotation(m_desiredRotation);
            break;
        case State::Latching: m_latchingTimer = 0.f; break;
        case State::Dead:
            if (m_controls) m_controls->setEnabled(false);
            if (m_isCorpseAllowed && m_animator) m_animator->SetTrigger(ANIM_DEAD);
            // Asks whether the dragon died in water, since `m_previousState` holds the
            // surroundings.
            if (m_previousState == State::InsideWater) SetAnimatorBool(ANIM_SWIM, true);
            // Kept before the body falls or drowns, because a revive puts the dragon back at this
            // place.
            m_diePosition = position();
            m_deadTimer = 0.f;
            break;
        case State::Reviving:
            if (m_controls) m_controls->setEnabled(true);
            // Collisions stay off until the revive is over, when leaving the state turns them on
            // again.
            if (m_rbody) m_rbody->setDetectsCollisions(false);
            m_reviveTimer = REVIVE_DURATION;
            m_impulse = Vec3::zero;
            SetPhysicsVelocity(Vec3::zero);
            if (m_animator) m_animator->Play(ANIM_STATE_IDLE);
            setPosition(m_diePosition);
            m_direction = m_direction.x > 0.f ? Vec3::right : Vec3::left;
            break;
        case State::ChangingArea:
            m_previousArea = LevelManager::currentArea();
            m_switchAreaStart = static_cast<float>(Time::Now());
            GVTrackingManager::Instance()->Notify_LoadingAreaStart(m_previousArea, m_destinationArea);
            m_changeAreaState = ChangeAreaState::Enter;
            if (m_followingSpline) {
                // The straight way to the middle of the spline at top speed: 40 units at a speed
                // of 20 give 2 seconds for the listeners.
                const float seconds =
                    Vec3::Distance(position(), m_followingSpline->GetPoint(0.5f)) / absoluteMaxSpeed();
                Messenger::Broadcast<MessengerEvents::PLAYER_LEAVING_AREA>(seconds);
            }
            break;
        default: break;
    }
    // Set last, so that whatever the steps above call still sees the old state in `m_state`.
    m_state = next;
}

void DragonMotion::OnFrame() {
    switch (m_state) {
        case State::Idle:
            // A boost starts the flight even without steering.
            if ((m_controls && m_controls->moving) || (m_boost && m_boost->IsBoostActive())) ChangeState(State::Fly);
            break;
        case State::Fly:
            // This test and its opposite below are both strict, so a heading exactly on the
            // threshold keeps the present state.
            if (m_direction.y < FLY_DOWN_THRESHOLD) ChangeState(State::Fly_Down);
            break;
        case State::Fly_Down:
            if (m_direction.y > FLY_DOWN_THRESHOLD) ChangeState(State::Fly);
            break;
        case State::Stunned:
            m_stunnedTimer -= Time::Delta();
            if (m_stunnedTimer <= 0.f) ChangeState(ReturnState());
            break;
        case State::InsideWater:
            // Under water the heading changes just the animation, not the state. The flag is set
            // on entry and cleared once the dragon turns up.
            if (m_direction.y > FLY_DOWN_THRESHOLD) SetAnimatorBool(ANIM_FLY_DOWN, false);
            break;
        case State::ExitingWater:
            m_recoverTimer -= Time::Delta();
            if (m_recoverTimer <= 0.f) ChangeState(State::Fly);
            break;
        case State::ExitingSpace:
            m_recoverTimer -= Time::Delta();
            // The dragon is falling back from space, so it goes on downwards rather than level.
            if (m_recoverTimer <= 0.f) ChangeState(State::Fly_Down);
            break;
        default: break;
    }
    UpdateBodyBending();
    CheckAirCurrents();
    CheckGlide();
    UpdateHitBounds();
    CheckOutterSpace();
}

// Where to go after a stun or revive. Water and space have their own movement, so resuming in Idle
// there would apply the rules of plain air.
DragonMotion::State DragonMotion::ReturnState() const {
    if (m_previousState == State::OuterSpace) return State::OuterSpace;
    if (m_previousState == State::InsideWater) return State::InsideWater;
    return State::Idle;
}

void DragonMotion::UpdateHitBounds() {
    // Starts as a point at the dragon and grows around each collider. With none left the bounds
    // shrink to that point.
    Bounds bounds{position(), Vec3::zero};
    for (const Ref<Collider>& collider : m_hitColliders)
        if (collider) bounds.Encapsulate(collider->bounds());
    m_hitBounds->UpdateBounds(bounds.center, bounds.size());
}

void DragonMotion::CheckOutterSpace() {
    // The intro keeps its own path and must not be broken off by the change to space movement.
    if (m_state == State::Intro) return;
    const float y = position().y;
    if (!m_outterSpace && y > SpaceStart)
        OnSpaceEnter();
    else if (m_outterSpace && y < SpaceStart)
        OnSpaceExit();
}

void DragonMotion::OnSpaceEnter() {
    if (m_outterSpace) return;
    // The flag follows the height even for a dead dragon, or the check would call this again every
    // frame. Movement, particles and message are for a living one.
    m_outterSpace = true;
    if (!IsAliveState()) return;
    StartSpaceMovement();
    m_previousState = State::OuterSpace;
    // Passes on whether the vertical speed, up or down, is enough for a cloud trail.
    if (m_particleController) m_particleController->OnEnterOuterSpace(std::abs(m_impulse.y) >= m_cloudTrailMinSpeed);
    Messenger::Broadcast<MessengerEvents::INTOSPACE_TOGGLED>(true);
}

void DragonMotion::OnSpaceExit() {
    m_outterSpace = false;
    if (!IsAliveState()) return;
    EndSpaceMovement();
    // Idle stands for plain air here, so a later stun does not send the dragon back to space
    // movement.
    m_previousState = State::Idle;
    if (m_particleController) m_particleController->OnExitOuterSpace(std::abs(m_impulse.y) >= m_cloudTrailMinSpeed);
    Messenger::Broadcast<MessengerEvents::INTOSPACE_TOGGLED>(false);
}

void DragonMotion::OnPhysicsStep() {
    const float dt = Time::Delta();
    // Cleared before each step's movement, so that an earlier finding does not linger.
    m_closeToGround = false;
    switch (m_state) {
        case State::Idle: UpdateIdleMovement(dt); break;
        case State::Fly:
        case State::Fly_Down: UpdateMovement(dt); break;
        case State::InsideWater:
        case State::ExitingWater: UpdateWaterMovement(dt); break;
        case State::OuterSpace:
        case State::ExitingSpace: UpdateSpaceMovement(dt); break;
        case State::Intro: UpdateIntro(dt); break;
        case State::Latching:
            // The body is held still because `OnAfterFrame` places a latched dragon itself.
            m_impulse = Vec3::zero;
            SetPhysicsVelocity(Vec3::zero);
            break;
        case State::Reviving: UpdateReviving(dt); break;
        case State::ChangingArea: UpdateChangingArea(dt); break;
        case State::Dead:
            // Drowning applies both to a dragon that died in water and to a body that falls in
            // later, for which the trigger still sets `m_insideWater`.
            if (m_previousState == State::InsideWater || m_insideWater) {
                UpdateDeadDrowning(dt);
            } else {
                UpdateDeadFalling(dt);
            }
            break;
        default: break;
    }
    AfterFixedUpdate();
}

void DragonMotion::UpdateIntro(float dt) {
    // The glide in keeps to its path: what pushes it meanwhile is not kept to be given all at once at "GO!".
    m_externalForce = Vec3::zero;
    m_introTimer -= dt;
    // Control is given shortly before the glide ends. The check on `playable()` makes this happen
    // once, since the next step finds it already set.
    if (m_introTimer < INTRO_PLAYABLE_BEFORE_END && m_dragon && !m_dragon->playable()) {
        m_dragon->setPlayable(true);
        if (m_boost) {
            if (SceneController::mode() == SceneMode::BONUS) {
                m_boost->StopBoost();
            } else {
                m_boost->StartBoost();
            }
        }
    }
    if (m_introTimer <= 0.f) {
        // A bonus level stays in the intro state after the glide, until its start message calls
        // `OnBonusLevelStart`.
        if (SceneController::mode() == SceneMode::BONUS) {
            SetAnimatorBool(ANIM_MOVE, false);
        } else {
            ChangeState(State::Idle);
        }
        return;
    }
    // The share of the way still to go, 1 at the start and 0 at the target. Without a curve a
    // quarter of the time left means a quarter of the way left. A curve is read by the time gone
    // by, so it has to fall from 1 to 0 for the dragon to arrive.
    const float remaining = m_introDisplacementCurve.keys.empty()
                                ? m_introTimer / INTRO_DURATION
                                : m_introDisplacementCurve.Evaluate(1.f - m_introTimer / INTRO_DURATION);
    const Vec3 destination = m_introTarget + Vec3::left * introDisplacement() * remaining;
    if (m_rbody) {
        m_rbody->MovePosition(destination);
    } else {
        setPosition(destination);
    }
}

void DragonMotion::StartIntroMovement(Vec3 target) {
    m_introTarget = target;
    const Vec3 start = target + Vec3::left * introDisplacement();
    setPosition(start);
    m_lastPosition = m_lastValidPos = start;
    // Set here too, because `ChangeState` does nothing if the intro is already running; a second
    // call then starts the glide over.
    m_introTimer = INTRO_DURATION;
    ChangeState(State::Intro);
}

void DragonMotion::MoveToSpawnPosition(Vec3 position) {
    // The remembered positions jump along, or they would still point to the place the dragon has
    // left.
    m_lastPosition = m_lastPhysicsValidPos = m_lastValidPos = position;
    setPosition(position);
}

void DragonMotion::UpdateReviving(float dt) {
    m_reviveTimer -= dt;
    setPosition(m_diePosition);
    RotateToDirection(m_direction, false, false);
    // Matches the wanted rotation to the actual one, so that no turn is left over when movement
    // resumes.
    m_desiredRotation = transform().rotation();
    if (m_reviveTimer <= 0.f) {
        setPosition(m_diePosition);
        ChangeState(ReturnState());
    }
    // Pushes received during the revive are dropped at each step instead of piling up for its end.
    m_externalForce = Vec3::zero;
}

void DragonMotion::OnAfterFrame() {
    // Only a latched dragon is pulled to its prey. With a grab the dragon flies on freely, so it
    // is left alone here.
    if (!m_holdPrey || m_grab || !m_holdPreyTransform) return;
    m_latchingTimer += Time::Delta();
    RotateToDirection(m_holdPreyTransform->forward(), true, false);
    if (m_suction) {
        const Vec3 suction = m_suction->position();
        // The suction point, not the dragon's origin, has to meet the prey, so the whole body is
        // shifted by that point's step. With 8 units to go and a share of 0.25 it moves 2. The
        // share grows with the time latched and applies to the gap that is left.
        const Vec3 place = Vec3::Lerp(suction, m_holdPreyTransform->position(), m_latchingTimer * LATCH_APPROACH_RATE);
        setPosition(position() + (place - suction));
    }
    m_impulse = Vec3::zero;
}

// Area change

float DragonMotion::ClosestSplineT() const {
    // The caller must have made sure that there is a spline, as `UpdateChangingArea` does.
    float closestT = 0.f;
    int closestStep = 0;
    m_followingSpline->GetClosestPointToPoint(position(), SPLINE_SAMPLES, closestT, closestStep);
    return closestT;
}

void DragonMotion::UpdateChangingArea(float dt) {
    // A portal without a spline gives no path, so the change ends at once; leaving the state
    // clears the changing flag.
    if (!m_followingSpline) return ChangeState(State::Fly);
    switch (m_changeAreaState) {
        case ChangeAreaState::Enter: {
            // Aims ahead of the nearest point, so the target moves on as the dragon follows. The
            // middle of the spline, 0.5, is where it stops to wait.
            float t = ClosestSplineT() + SPLINE_LOOK_AHEAD;
            if (t >= 0.5f) {
                t = 0.5f;
                m_changeAreaState = ChangeAreaState::Wait_End_Eating;
                Stop();
            } else {
                UpdateMovementToPoint(dt, m_followingSpline->GetPoint(t));
            }
            m_followingClosestT = t;
            break;
        }
        case ChangeAreaState::Wait_End_Eating: {
            Stop();
            const bool busy =
                m_latchedOn || (m_eatBehaviour && (m_eatBehaviour->IsEating() || m_eatBehaviour->IsLatching() ||
                                                   m_eatBehaviour->IsGrabbing()));
            // Whatever the dragon eats or holds, or what holds it, has to be finished first. The
            // test is repeated at each physics step.
            if (busy) break;
            PetsEatingTest test;
            // The answer comes back in the passed object, which the next line reads.
            Messenger::Broadcast<MessengerEvents::PLAYER_ASK_PETS_EATING>(test);
            if (test.m_eating) break;
            // With no destination there is no area to wait for, and the dragon flies out directly.
            // Otherwise it waits until `OnBroadcastSignal` reports the new area.
            if (m_destinationArea.empty()) {
                m_changeAreaState = ChangeAreaState::Exit;
            } else if (const Ptr<GameSceneController> controller = InstanceManager::gameSceneController()) {
                controller->SwitchArea(m_destinationArea);
                m_changeAreaState = ChangeAreaState::Loading_Next_Area;
            }
            break;
        }
        case ChangeAreaState::Loading_Next_Area: Stop(); break;
        case ChangeAreaState::Exit: {
            const float t = ClosestSplineT();
            // At the end of the spline the normal flight takes over, and leaving the state
            // announces the arrival.
            if (t >= 1.f) return ChangeState(State::Fly);
            m_followingClosestT = t + SPLINE_LOOK_AHEAD;
            UpdateMovementToPoint(dt, m_followingSpline->GetPoint(m_followingClosestT));
            break;
        }
    }
}

void DragonMotion::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Other entries into an area send the same event, so only a change that is waiting for its
    // load reacts.
    if (eventType == BroadcastEventType::GAME_AREA_ENTER && m_dragon && m_dragon->changingArea() &&
        m_changeAreaState == ChangeAreaState::Loading_Next_Area)
        m_changeAreaState = ChangeAreaState::Exit;
}

// Operations

void DragonMotion::AddForce(Vec3 force, bool isDamage) {
    if (m_dragon && m_dragon->IsInvulnerable()) return;
    if (isDamage && m_animator) m_animator->SetTrigger(ANIM_DAMAGE);
    // Replaces the impulse instead of adding to it, and must come before the change of state,
    // which turns it into velocity.
    m_impulse = force;
    if (IsAliveState()) ChangeState(State::Stunned);
}

void DragonMotion::AddSpeedModifier(float percent) {
    m_dragonForcePowerupMultiplier += percent;
    RecalculateDragonForce();
}

void DragonMotion::RecalculateDragonForce() {
    if (!m_dragon || !m_dragon->data()) return;
    const float force = m_dragon->data()->maxForce();
    // Worked out from the base force each time, so modifiers add up rather than compound: a base
    // of 200 with 10 and 15 percent gives 250. A modifier is taken back by adding its negative.
    m_dragonForce = force + force * m_dragonForcePowerupMultiplier / 100.f;
}

float DragonMotion::GetTargetForceMultiplier(bool includeBoost) const {
    // The factors multiply, so a boost of 2 with a hold factor of 0.5 cancels out to 1.
    return m_bonusSpeedMultiplier * (includeBoost ? m_boostSpeedMultiplier : 1.f) * m_holdSpeedMultiplier *
           m_latchedOnSpeedMultiplier * m_superSizeSpeedMultiplier;
}

void DragonMotion::NoDamageImpact() {
    if (m_animator) m_animator->SetTrigger(ANIM_IMPACT);
}

void DragonMotion::StartGrabPreyMovement(IMachine* prey, Transform* holdTransform) {
    m_holdPrey = prey;
    m_holdPreyTransform = holdTransform;
    // Tells `OnAfterFrame` not to pull the dragon to the prey. The state stays as it is, and just
    // the speed factor changes.
    m_grab = true;
    m_holdSpeedMultiplier = GRAB_SPEED_MULTIPLIER;
}

void DragonMotion::EndGrabMovement() {
    m_grab = false;
    m_holdSpeedMultiplier = 1.f;
    m_holdPrey = nullptr;
    m_holdPreyTransform = nullptr;
}

void DragonMotion::StartLatchMovement(IMachine* prey, Transform* holdTransform) {
    // Cleared so that `OnAfterFrame` draws the dragon to the prey, unlike with a grab.
    m_grab = false;
    m_holdPrey = prey;
    m_holdPreyTransform = holdTransform;
    ChangeState(State::Latching);
}

void DragonMotion::EndLatchMovement() {
    // A dragon that died while latched stays dead; otherwise it returns to the movement of its
    // surroundings.
    if (m_state != State::Dead) ChangeState(m_previousState);
    m_grab = false;
    m_holdPrey = nullptr;
    m_holdPreyTransform = nullptr;
}

void DragonMotion::StartLatchedOnMovement() {
    m_latchedOnSpeedMultiplier = LATCHED_ON_SPEED_MULTIPLIER;
    // Here the dragon is the one being held: it keeps its state but moves under another speed
    // factor, and an area change waits until it is let go.
    m_latchedOn = true;
    SetAnimatorBool(ANIM_HOLDED, true);
}

void DragonMotion::EndLatchedOnMovement() {
    m_latchedOnSpeedMultiplier = 1.f;
    m_latchedOn = false;
    SetAnimatorBool(ANIM_HOLDED, false);
}

void DragonMotion::StartedSkimming() {
    if (m_animationEventController) m_animationEventController->StartedSkimming();
}

void DragonMotion::EndedSkimming() {
    if (m_animationEventController) m_animationEventController->EndedSkimming();
}

void DragonMotion::OnPetPreFreeRevive() {
    m_impulse = Vec3::zero;
    SetPhysicsVelocity(Vec3::zero);
    // Has to come after the entry into the dead state, which sets this timer to 0.
    m_deadTimer = DEAD_TIMER_ENDED;
}

void DragonMotion::OnPlayerDied() {
    OnPetPreFreeRevive();
}

void DragonMotion::OnBonusLevelStart() {
    if (m_boost) m_boost->setEnabled(true);
    // Ends the intro state in which a bonus level waits, and so makes the body dynamic again.
    ChangeState(State::Idle);
}

void DragonMotion::SetAnimatorBool(AnimatorName name, bool value) {
    if (m_animator) m_animator->SetBool(name, value);
}

void DragonMotion::SetPhysicsVelocity(Vec3 velocity) {
    // During the intro the body is kinematic, and a velocity given here is ignored.
    if (m_rbody && !m_rbody->kinematic()) m_rbody->setVelocity(velocity);
}

// Contacts

void DragonMotion::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.object().tag();
    if (tag == TAG_WATER) {
        // Overlapping stretches of water count once.
        if (m_insideWater) return;
        // Touching water again while still rising out of it is not a new dive.
        if (m_state == State::ExitingWater && m_rbody && m_rbody->velocity().y > 0.f) return;
        m_waterEnterPosition = position();
        m_insideWater = true;
        // A dead dragon gets just the flag and the animation; the flag alone turns its fall into
        // drowning.
        if (!IsAliveState()) return SetAnimatorBool(ANIM_SWIM, true);
        StartWaterMovement(other);
        m_previousState = State::InsideWater;
    } else if (tag == TAG_AREA_CHANGE) {
        if (!IsAliveState() || m_state == State::ChangingArea || !InstanceManager::gameSceneController()) return;
        // Any collider of the dragon can set off the trigger, but the portal counts only when the
        // ground sphere itself reaches it.
        if (!m_mainGroundCollider || !other.bounds().Intersects(m_mainGroundCollider->bounds())) return;
        const Ptr<AreaPortal> portal = other.GetComponent<AreaPortal>();
        // A portal that leads to the present area does nothing.
        if (!portal || portal->areaPortal() == LevelManager::currentArea()) return;
        m_destinationArea = portal->areaPortal();
        if (m_dragon) m_dragon->setChangingArea(true);
        m_followingSpline = other.GetComponent<Spline::BezierSpline>();
        ChangeState(State::ChangingArea);
    } else if (tag == TAG_BOUNCE) {
        // A trigger gives no contact normal, so the bounce goes straight up.
        Bounce(Vec3::up);
    }
}

void DragonMotion::OnTriggerExit(Collider& other) {
    if (other.object().tag() != TAG_WATER || !m_insideWater) return;
    m_insideWater = false;
    // The counterpart of entering: a dead dragon stops swimming but gets no movement out of the
    // water.
    if (!IsAliveState()) return SetAnimatorBool(ANIM_SWIM, false);
    EndWaterMovement(other);
    m_previousState = State::Idle;
}

void DragonMotion::OnCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty() || !collision.collider) return;
    CustomOnCollisionEnter(*collision.collider, collision.contacts[0].normal, collision.contacts[0].point);
}

void DragonMotion::CustomOnCollisionEnter(Collider& collider, Vec3 normal, Vec3) {
    // A negative product means the dragon is moving into the surface. A normal of (0, 1, 0) and an
    // impulse of (3, -4, 0) give -4 and a bounce; moving along or away from it gives none.
    if (collider.object().tag() == TAG_BOUNCE && Vec3::Dot(normal, m_impulse) < 0.f) Bounce(normal);
    if (m_state == State::OuterSpace) SpaceCollision(normal);
}

void DragonMotion::OnCollisionStay(const Collision& collision) {
    // In space a lasting contact is handled for as long as it lasts, not just at the first touch.
    if (m_state == State::OuterSpace && !collision.contacts.empty()) SpaceCollision(collision.contacts[0].normal);
}

}  // namespace game
