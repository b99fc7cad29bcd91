#include "game/bosses/bonus/BonusTrapZones.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/motion/MotionComponents.h"

namespace game {

DESCRIBE(BonusTrapActivation, m_resetPosition, m_resetObjPos, m_verticalM, m_ambientHazardSound, GetPositions,
         ActivateTraps, ResetPositions)
DESCRIBE(BonusTrapBehaviour, Execute)
DESCRIBE(BonusTrapHorizontalSpikes, m_speed, m_amplitude, m_wobbler, m_audioOnActivate, m_particle)
DESCRIBE(BonusTrapTrigger, m_trapBehaviour)

namespace {

/// The group's own behaviour, which a zone switches: not the shapes that it is seen and felt by.
bool IsSwitched(const Component& component) {
    return !dynamic_cast<const Transform*>(&component) && !dynamic_cast<const Collider*>(&component) &&
           !dynamic_cast<const RigidBody*>(&component) && !dynamic_cast<const Renderer*>(&component) &&
           !dynamic_cast<const Animator*>(&component);
}

/// Whether a collider is one of the group's own parts, such as the arms of a mace that sweep through its zone.
bool InGroup(const Collider& other, const Transform* group) {
    for (const Transform* at = &other.transform(); at && group; at = at->parent())
        if (at == group) return true;
    return false;
}

/// What enters: the body that the collider belongs to, or else the collider's own object.
Ref<SceneObject> Entrant(const Collider& other) {
    if (const Ptr<RigidBody> body = other.body()) return &body->object();
    return &other.object();
}

}  // namespace

// A trap zone.

void BonusTrapActivation::OnCreate() {
    m_traps.clear();
    if (Transform* parent = transform().parent()) {
        for (Component* component : parent->object().GetComponentsInChildren<Component>())
            if (IsSwitched(*component)) m_traps.emplace_back(component);
    }
    if (m_resetPosition && m_resetObjPos) GetPositions();
    ActivateTraps(false);
}

void BonusTrapActivation::GetPositions() {
    if (const Ptr<Transform> part = m_resetObjPos) m_originalPostionObj = part->position();
}

void BonusTrapActivation::ActivateTraps(bool activate) {
    for (const Ref<Component>& trap : m_traps)
        if (const Ptr<Component> live = trap) live->setEnabled(activate);
    for (const Ref<AmbientHazard>& hazard : m_ambientHazardSound)
        if (const Ptr<AmbientHazard> live = hazard) live->ActivateSound(activate);
}

void BonusTrapActivation::ResetPositions() {
    if (const Ptr<Transform> part = m_resetObjPos) part->setPosition(m_originalPostionObj);
    if (const Ptr<VerticalMotion> motion = m_verticalM) motion->setTime(0.f);
}

void BonusTrapActivation::OnTriggerEnter(Collider& other) {
    // A body of several colliders comes in once, with the first of them; the group's own parts are no visitors.
    if (InGroup(other, transform().parent())) return;
    const bool empty = m_inside.empty();
    if (m_inside[Entrant(other)]++ != 0 || !empty) return;
    if (m_resetPosition) ResetPositions();
    ActivateTraps(true);
}

void BonusTrapActivation::OnTriggerExit(Collider& other) {
    // And it leaves with the last of them; the traps sleep once nothing is left in the zone.
    if (InGroup(other, transform().parent())) return;
    const auto found = m_inside.find(Entrant(other));
    if (found == m_inside.end() || --found->second > 0) return;
    m_inside.erase(found);
    if (!m_inside.empty()) return;
    if (m_resetPosition) ResetPositions();
    ActivateTraps(false);
}

// Horizontal spikes.

void BonusTrapHorizontalSpikes::OnCreate() {
    setEnabled(false);
    // The way out is along x by the amplitude, from wherever the spikes stand in the level.
    m_destination = transform().position() + Vec3{m_amplitude, 0.f, 0.f};
}

void BonusTrapHorizontalSpikes::Execute() {
    if (const Ptr<Wobbler> wobbler = m_wobbler) wobbler->StartWobbling(&transform(), transform().position());
    setEnabled(true);
    m_isRunning = true;
    if (!m_audioOnActivate.empty()) AudioController::Play(m_audioOnActivate, transform().position());
    if (const Ptr<ParticleControl> particle = m_particle) particle->Play();
}

void BonusTrapHorizontalSpikes::OnFrame() {
    if (!m_isRunning) return;
    const Vec3 at = transform().position();
    const Vec3 way = m_destination - at;
    const float step = m_speed * Time::Delta();
    transform().setPosition(way.length() <= step ? m_destination : at + way.normalized() * step);
    if ((m_destination - transform().position()).length() < 1.f) {
        m_isRunning = false;
        setEnabled(false);
    }
}

// A trap's trigger.

void BonusTrapTrigger::OnTriggerEnter(Collider&) {
    if (const Ptr<BonusTrapBehaviour> trap = m_trapBehaviour) trap->Execute();
    object().SetActive(false);
}

}  // namespace game
