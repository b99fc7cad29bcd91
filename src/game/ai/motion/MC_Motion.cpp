/*
 * Drives a creature's body through a state machine whose current state decides who moves it.
 * Update first applies the state chosen earlier, then does that state's work, feeds the view, and
 * lets CheckState choose the next state from the machine's signals. Update and its hooks only set
 * the wanted rotation; FixedUpdate turns the body towards it and runs the fall or the kind's own
 * movement. LateUpdate pulls a latching creature onto its target. Attach must come before Init,
 * which uses the transforms it finds.
 */
#include "game/ai/motion/MC_Motion.h"

#include "engine/base/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/Pilot.h"
#include "game/core/math/Util.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/views/ViewControl.h"

namespace game {
namespace {

// The longest that standing up lasts; the animation's event, through OnStandUp, may end it sooner.
constexpr float STAND_UP_SECONDS = 2.f;
constexpr float CAMERA_TURN = 0.1f;  // of back, added to every heading

}  // namespace

DESCRIBE(MC_Motion, m_mass, m_defaultUpVector, m_orientationSpeed, m_useAngularVelocity)

Vec3 MC_Motion::AxisOf(UpVector axis) {
    switch (axis) {
        case UpVector::Up: return Vec3::up;
        case UpVector::Down: return Vec3::down;
        case UpVector::Right: return Vec3::right;
        case UpVector::Left: return Vec3::left;
        case UpVector::Forward: return Vec3::forward;
        case UpVector::Back: return Vec3::back;
    }
    return Vec3::up;
}

Quat MC_Motion::LookAlong(Vec3 heading, Vec3 up) {
    // For a heading of exactly right, (1, 0, 0) becomes (1, 0, -0.1), a turn of about 6 degrees to
    // the camera. The heading is not normalised here, so a shorter one turns further.
    return Quat::LookRotation(heading + Vec3::back * CAMERA_TURN, up);
}

const LayerMask& MC_Motion::GroundLayers() {
    static const LayerMask mask = LayerMask::Named({"Ground", "GroundVisible", "PreyOnlyCollisions", "Obstacle"});
    return mask;
}

Vec3 MC_Motion::FollowImpulse() const {
    const Vec3 impulse = m_pilot->impulse();
    if (m_mass == 1.f) return impulse;
    // Each call closes 1/mass of the gap to the impulse. With mass 4, velocity 0 and impulse 8 it
    // gives 2, then 3.5, as long as the pilot's speed allows it. At mass 1 the impulse is returned
    // above as it is, without this cap.
    return Vec3::ClampLength(m_velocity + (impulse - m_velocity) / m_mass, m_pilot->speed());
}

Quat MC_Motion::TurnToSide(Quat rotation, Vec3 heading, Vec3 up, float leftAngle, float rightAngle) {
    if (heading.x < 0.f) return Quat::AngleAxis(leftAngle, up) * rotation;
    if (heading.x > 0.f) return Quat::AngleAxis(rightAngle, up) * rotation;
    // A heading with no sideways part favours neither side, so the rotation is left alone.
    return rotation;
}

void MC_Motion::Attach(IMachine* machine, IEntity* entity, Pilot* pilot) {
    MachineComponent::Attach(machine, entity, pilot);
    m_machineTransform = &machine->transform();
    m_rbody = machine->GetComponent<RigidBody>();
    if (m_rbody) m_rbody->setInterpolated(true);
    m_viewControl = machine->GetComponent<ViewControl>();
    m_eye = m_machineTransform->Find("eye");
    m_hasEye = m_eye != nullptr;
    m_groundSensor = m_machineTransform->Find("groundSensor");
    // With no sensor the body's own point stands in, and the offset measured in Init becomes 0.
    if (!m_groundSensor) m_groundSensor = m_machineTransform.get();
    const Ptr<SceneObject> mouth = machine->object().FindDescendant("Fire_Dummy");
    m_mouth = mouth ? &mouth->transform() : m_machineTransform.get();
    const Ptr<SceneObject> driver = pilot ? &pilot->object() : &machine->object();
    m_animEvents = driver->GetComponentInChildren<PreyAnimationEvents>(true);
    if (m_animEvents) m_animEvents->onStandUp.Add({this, &MC_Motion::OnStandUp});
    // Comes last, so that a kind's override can use everything found above.
    ExtendedAttach();
}

void MC_Motion::Init() {
    m_upVector = AxisOf(m_defaultUpVector);
    // Measured at each spawn for setPosition, which adds it along the up vector so that the
    // sensor, not the body's origin, lands on the wanted point. This holds when the sensor lies
    // straight below the origin along that vector.
    m_groundSensorOffset = Vec3::Distance(m_machineTransform->position(), m_groundSensor->position());
    m_direction = Vec3::back;
    m_velocity = m_acceleration = Vec3::zero;
    // FollowImpulse divides by the mass; at 1 or more a step cannot overshoot the impulse.
    m_mass = std::max(m_mass, 1.f);
    // Density times drag, as the falls were tuned with.
    m_terminalVelocity = std::sqrt(2.f * m_mass * GRAVITY * AIR_DENSITY * DRAG);
    if (m_rbody) {
        m_rbody->setKinematic(false);
        m_rbody->setDetectsCollisions(true);
    }
    ExtendedInit();
    // One pass of the kind's update gives a wanted rotation, which is then applied at once, so the
    // creature does not spend its first moments turning from the pose of its last life.
    ExtendedUpdate();
    UpdateOrientation();
    m_rotation = m_targetRotation;
    m_machineTransform->setRotation(m_rotation);
    m_attackTarget = nullptr;
    m_latchBlending = 0.f;
    m_state = m_nextState = State::Free;
}

void MC_Motion::setOrientation(Quat rotation) {
    m_rotation = m_targetRotation = rotation;
    m_machineTransform->setRotation(rotation);
}

Vec3 MC_Motion::position() const {
    return m_groundSensor->position();
}

void MC_Motion::setPosition(Vec3 position) {
    m_machineTransform->setPosition(position + m_upVector * m_groundSensorOffset);
}

Vec3 MC_Motion::angularVelocity() const {
    return m_rbody ? m_rbody->angularVelocity() : Vec3::zero;
}

bool MC_Motion::Signal(Flags<SignalType> signals) const {
    return m_machine->GetSignal(signals);
}

Vec3 MC_Motion::DragonPosition() const {
    const Ptr<Transform> dragon = DragonSense::Body();
    // With no dragon this is a point one unit towards the camera, so whoever faces it still has a
    // direction.
    return dragon ? dragon->position() : position() + Vec3::back;
}

float MC_Motion::FixedDelta() const {
    return Time::physicsStep();
}

void MC_Motion::SetVelocity(Vec3 velocity) {
    m_velocity = velocity;
    // Lets the kind react to the change; setVelocityValue writes the same field without this call.
    OnSetVelocity();
}

void MC_Motion::Stop() {
    // A fall keeps its speed. ChangeState therefore calls Stop only once m_state has left
    // FreeFall, or it would do nothing.
    if (m_state == State::FreeFall) return;
    m_velocity = Vec3::zero;
    if (m_rbody) {
        m_rbody->setVelocity(Vec3::zero);
        m_rbody->setAngularVelocity(Vec3::zero);
    }
    if (m_viewControl) m_viewControl->Move(0.f);
}

void MC_Motion::FreeFall() {
    if (m_state == State::FreeFall) return;
    if (m_viewControl) m_viewControl->Height(100.f);
    // The signal is what holds the fall: CheckState reads it every frame, and without it would go
    // on to StandUp after the first one.
    m_machine->SetSignal(SignalType::FallDown, true);
    m_nextState = State::FreeFall;
}

float MC_Motion::AngleBetweenRotTargetRot() const {
    return Quat::Angle(m_rotation, m_targetRotation);
}

void MC_Motion::OnStandUp() {
    if (m_state == State::StandUp) m_nextState = State::Free;
}

void MC_Motion::Update() {
    // A state chosen at the end of one Update takes effect here in the next, so fixed steps in
    // between still run the old one.
    if (m_nextState != m_state) ChangeState();
    switch (m_state) {
        case State::Free:
            // While the hit animation plays, the kind's update, the heading and the attack all
            // wait; the fixed movement below does not.
            if (!m_viewControl || !m_viewControl->isHitAnimOn()) {
                ExtendedUpdate();
                UpdateOrientation();
                if (m_viewControl) m_viewControl->Move(pilot().speed());
                // After UpdateOrientation, so that while the creature aims, the yaw from UpdateAim
                // is the one that stays.
                UpdateAttack();
            }
            break;
        case State::Biting:
        // Something else may turn the body in these states. Turn still runs and starts from
        // m_rotation, so a stale value would snap the body back.
        case State::Panic: m_rotation = m_machineTransform->rotation(); break;
        case State::Latching: break;
        case State::Locked: UpdateLocked(); break;
        case State::FreeFall: ExtendedUpdateFreeFall(); break;
        case State::StandUp:
            m_timer -= Time::Delta();
            if (m_timer <= 0.f) m_nextState = State::Free;
            break;
        case State::InLove:
            FaceDragon();
            UpdateOrientation();
            if (m_viewControl) m_viewControl->StopAttack();
            break;
    }
    if (m_viewControl) {
        if (m_viewControl->hasNavigationLayer()) {
            const Vec3 towards = m_attackTarget ? (m_attackTarget->position() - position()).normalized() : m_direction;
            m_viewControl->NavigationLayer(towards + Vec3::back * CAMERA_TURN);
        }
        m_viewControl->RotationLayer(m_rotation, m_targetRotation);
        m_viewControl->Boost(pilot().IsActionPressed(PilotAction::Boost));
    }
    CheckState();
}

void MC_Motion::UpdateLocked() {
    const Vec3 toDragon = DragonPosition() - position();
    m_direction = Vec3(toDragon.x, 0.f, toDragon.z).normalized();
    UpdateAttack();
    m_direction = Vec3::Cross(m_direction + Vec3::back * CAMERA_TURN, Vec3::down);
    const Ptr<Transform> parent = m_machineTransform->parent();
    m_upVector = parent ? parent->up() : Vec3::up;
    // Under a level parent the two cross products undo each other, and the creature looks at the
    // dragon, slightly to the camera. A tilted parent tilts it too.
    m_targetRotation = Quat::LookRotation(Vec3::Cross(m_direction, m_upVector), m_upVector);
}

void MC_Motion::CheckState() {
    // Signals are ignored while standing up; only the timer or OnStandUp ends it, and the Free
    // they choose must not be overwritten below.
    if (m_state == State::StandUp) return;
    // In order of priority, as the first signal found wins: a caged creature that is also biting
    // is Locked.
    static constexpr std::pair<SignalType, State> OVERRIDES[] = {
        {SignalType::LockedInCage, State::Locked}, {SignalType::FallDown, State::FreeFall},
        {SignalType::InLove, State::InLove},       {SignalType::Panic, State::Panic},
        {SignalType::Biting, State::Biting},       {SignalType::Latching, State::Latching},
    };
    for (const auto& [signal, state] : OVERRIDES) {
        if (Signal(signal)) {
            m_nextState = state;
            return;
        }
    }
    // A fall whose signal has gone passes through StandUp before the creature is free again.
    m_nextState = m_state == State::FreeFall ? State::StandUp : State::Free;
}

void MC_Motion::ChangeState() {
    const bool burning = Signal(SignalType::Burning);
    switch (m_state) {
        case State::Latching:
            Stop();
            if (m_rbody) {
                m_rbody->setKinematic(false);
                m_rbody->setDetectsCollisions(true);
            }
            m_latchBlending = 0.f;
            break;
        case State::Locked:
            if (m_rbody) m_rbody->setUsesGravity(false);
            if (m_viewControl) m_viewControl->Scared(false);
            // There is no collision to hand over here, so a kind's override must accept null.
            OnCollisionGroundExit(nullptr);
            break;
        case State::Panic:
            if (m_viewControl) m_viewControl->Panic(false, burning);
            break;
        case State::FreeFall:
            if (m_viewControl) m_viewControl->Falling(false);
            break;
        default: break;
    }
    // The switch above undoes the old state and the one below sets up the new, so anything that
    // reads m_state sees the matching one on each side.
    const State previous = std::exchange(m_state, m_nextState);
    switch (m_state) {
        case State::Latching:
            if (m_rbody) {
                // LateUpdate places the body by hand while it latches, so physics is kept from
                // moving it or pushing it off its target.
                m_rbody->setKinematic(true);
                m_rbody->setDetectsCollisions(false);
            }
            break;
        case State::Locked:
            if (m_rbody) m_rbody->setUsesGravity(true);
            if (m_viewControl) m_viewControl->Scared(true);
            Stop();
            break;
        case State::Panic:
            if (m_viewControl) m_viewControl->Panic(true, burning);
            break;
        case State::FreeFall:
            OnFreeFall();
            if (m_viewControl) m_viewControl->Falling(true);
            break;
        case State::StandUp:
            Stop();
            m_timer = STAND_UP_SECONDS;
            break;
        case State::InLove:
            if (m_viewControl) m_viewControl->StopAttack();
            break;
        default: break;
    }
    (void)previous;
}

void MC_Motion::UpdateAttack() {
    Pilot& driver = pilot();
    if (m_hasEye && driver.IsActionPressed(PilotAction::Aim)) UpdateAim();
    if (!m_viewControl) return;
    if (driver.IsActionPressed(PilotAction::Attack) && m_viewControl->canAttack()) {
        m_viewControl->Attack(Signal(SignalType::Melee), Signal(SignalType::Ranged));
        return;
    }
    // Releasing the action first lets the next line stop the attack in the same frame.
    if (m_viewControl->hasAttackEnded()) driver.ReleaseAction(PilotAction::Attack);
    if (!driver.IsActionPressed(PilotAction::Attack)) m_viewControl->StopAttack();
}

void MC_Motion::UpdateAim() {
    const Ptr<Transform> enemy = m_machine->enemy();
    if (!enemy) return;
    const Vec3 toEnemy = enemy->position() - m_eye->position();
    const Vec3 d = Vec3(toEnemy.x, toEnemy.y, 0.f).normalized();
    const Vec3 h = Vec3(toEnemy.x, 0.f, toEnemy.z).normalized();
    // Maps the enemy's side and depth to a yaw: directly right gives 90, directly left 270. At
    // full depth the sides meet, 0 with 360 on the far side and 180 with 180 on the near one.
    const float yaw = d.x >= 0.f ? 90.f - 90.f * h.z : 270.f + 90.f * h.z;
    m_targetRotation = Quat::AngleAxis(yaw, Vec3::up);
    pilot().SetDirection(m_targetRotation * Vec3::forward, true);
    // The yaw leaves out height, so the view gets it apart, from -1 for straight down to 1 for
    // straight up.
    if (m_viewControl) m_viewControl->Aim(d.y);
}

void MC_Motion::FixedUpdate() {
    const float dt = FixedDelta();
    if (m_state == State::FreeFall) {
        m_acceleration = Vec3::down * GRAVITY;
        m_velocity += m_acceleration * dt;
        const float limit = Signal(SignalType::InWater) ? m_terminalVelocity / 2 : m_terminalVelocity;
        // The limit applies to the fall alone; the external velocity is added after it and may
        // carry the total beyond.
        m_velocity = Vec3::ClampLength(m_velocity, limit) + m_externalVelocity;
        if (m_rbody) {
            m_rbody->setAngularVelocity(Vec3::zero);
            m_rbody->setVelocity(m_velocity);
        }
    } else if (m_state == State::Free) {
        ExtendedFixedUpdate();
    }
    // Runs in every state, so a caged or loving creature keeps turning though nothing here sets
    // its velocity.
    Turn(dt);
}

void MC_Motion::Turn(float step) {
    if (m_useAngularVelocity && m_rbody) {
        m_rbody->setAngularVelocity(Util::GetAngularVelocityForRotationBlend(m_machineTransform->rotation(),
                                                                             m_targetRotation, m_orientationSpeed));
        return;
    }
    // At 120 degrees a second, a step of 0.02 s turns it by at most 2.4 degrees.
    m_rotation = Quat::RotateTowards(m_rotation, m_targetRotation, step * m_orientationSpeed);
    m_machineTransform->setRotation(m_rotation);
}

void MC_Motion::LateUpdate() {
    // The state outlasts the signal until the next Update, so both are checked and the pull ends
    // as soon as the signal does.
    if (m_state == State::Latching && Signal(SignalType::Latching)) {
        m_latchBlending += Time::Delta();
        const Vec3 from = m_machineTransform->position();
        // Shifts the body so that its mouth meets the target: with the body at x = 10, the mouth
        // at 8 and the target at 3, the body goes to 5. The blend reaches 1 after one second.
        const Vec3 to = pilot().target() + (from - m_mouth->position());
        m_machineTransform->setPosition(Vec3::Lerp(from, to, m_latchBlending));
    }
}

}  // namespace game
