/*
 * Runs two attacks and checks the content that each depends on. The stun beam starts in
 * StartAttack; OnUpdate counts it down, stuns what StunInBeam finds in the sector, and reports the
 * end after a further delay. The turn has no update of its own: animation events, subscribed to on
 * entry, arm and disarm the weapons, turn the creature round and end the state. Both look up their
 * anchor or weapons once, at initialisation, and later steps work with what was found then.
 */
#include "game/ai/behaviours/attacks/StunAndTurn.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/Machine.h"
#include "game/content/ContentNeeds.h"
#include "game/core/math/MathUtils.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/views/ViewControl.h"
#include "game/world/weapons/IMeleeWeapon.h"

namespace game {

DESCRIBE(AttackStunArchData, m_archDuration, m_archLength, m_archAngle, m_beamAnchorPoint, m_stunDuration, m_beamSound,
         m_delayAfterEnd, ignoreTag)
DESCRIBE(AttackStunArch, particlePrefab)
DESCRIBE(AttackTurnAroundData, damage, weaponA, weaponB)
DESCRIBE(AttackTurnAround)

namespace {

/// The beam plays from the anchor that its data names.
void NeedsItsBeamAnchor(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    const auto* data = dynamic_cast<const AttackStunArchData*>(ContentNeeds::BehaviourData(pilot, behaviour));
    if (!data) return;
    if (data->m_beamAnchorPoint.empty()) return say(fmt::format("{} names no anchor for its beam", behaviour.name()));
    if (!SceneObjectExt::FindTransformRecursive(&const_cast<SceneObject&>(pilot.object()), data->m_beamAnchorPoint))
        say(fmt::format("{} plays its beam at \"{}\", which the creature's tree lacks", behaviour.name(),
                        data->m_beamAnchorPoint));
}

/// The turn strikes with the weapons that its data names, armed by the clip, and turns when the clip ends it.
void NeedsItsWeaponsAndItsEnd(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    // Without data of this type both names are null and skipped, but the clip is still asked for
    // its start and end events.
    const auto* data = dynamic_cast<const AttackTurnAroundData*>(ContentNeeds::BehaviourData(pilot, behaviour));
    bool armed = false;
    for (const std::string* name : {data ? &data->weaponA : nullptr, data ? &data->weaponB : nullptr}) {
        if (!name || name->empty()) continue;
        // A name counts as armed even when no weapon is found under it, so one pass reports both
        // the bad name and a missing damage event.
        armed = true;
        if (!SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&const_cast<SceneObject&>(pilot.object()), *name))
            say(fmt::format("{} strikes with \"{}\", which is no melee weapon of the creature's tree", behaviour.name(),
                            *name));
    }
    if (armed) ContentNeeds::NeedsClipEvents(pilot, behaviour, {"AttackDealDamage"}, say);
    // The end is needed with or without weapons, because OnAnimEnd is the only place where this
    // state transitions.
    ContentNeeds::NeedsClipEvents(pilot, behaviour, {"AttackStart+AttackEnd|Interrupt"}, say);
}

}  // namespace

CONTENT_NEEDS(AttackStunArch, NeedsItsBeamAnchor)
CONTENT_NEEDS(AttackTurnAround, NeedsItsWeaponsAndItsEnd)

void AttackStunArch::OnInitialise() {
    Attack::OnInitialise();
    m_stunAnchor = SceneObjectExt::FindTransformRecursive(&m_pilot->object(), stunData().m_beamAnchorPoint);
    // Without an anchor there is no particle either; the beam still keeps its times and sound, and
    // StunInBeam only turns the creature to its enemy.
    if (!m_stunAnchor) return;
    m_particle = ParticleManager::InitLeveledParticle(particlePrefab, m_stunAnchor.get());
    if (m_particle) m_particle->object().SetActive(true);
}

void AttackStunArch::OnEnter(const EventParams& params) {
    Attack::OnEnter(params);
    m_pilot->PressAction(Action::Aim);
    m_machine->SetSignal(Signal::Ranged, true);
}

void AttackStunArch::StartAttack() {
    if (m_particle) m_particle->Play();
    m_beamSound.Play(stunData().m_beamSound, m_pilot->transform());
    m_attacking = true;
    m_attackingTimer = stunData().m_archDuration;
    Attack::StartAttack();
    if (!stunData().forceFaceToShoot || !m_entity) return;
    if (const Ptr<ViewControl> view = dynamic_cast<ViewControl*>(m_entity->viewControl().get())) {
        view->setAttackTargetPosition(m_facingTarget);
    }
}

// The timer runs on below zero to measure the delay: with m_archDuration 2 and m_delayAfterEnd
// 0.5, the beam stops at 0 and onAttackDone follows at -0.5. StopBeam is repeated on each update
// in between.
void AttackStunArch::OnUpdate() {
    Attack::OnUpdate();
    if (!m_attacking) return;
    m_attackingTimer -= Time::Delta();
    if (m_attackingTimer > 0.f) {
        // StunInBeam uses the enemy unchecked, so this test has to come first. While there is no
        // enemy the beam plays on but stuns nothing.
        if (m_machine->enemy()) StunInBeam();
        return;
    }
    StopBeam();
    if (m_attackingTimer <= -stunData().m_delayAfterEnd) {
        m_pilot->ReleaseAction(Action::Attack);
        m_machine->DisableSensor(stunData().retreatTime);
        Transition(onAttackDone);
    }
}

void AttackStunArch::StunInBeam() {
    m_pilot->SetDirection((m_machine->enemy()->position() - position()).normalized(), true);
    if (!m_stunAnchor) return;
    const AttackStunArchData& data = stunData();
    const Vec3 anchor = m_stunAnchor->position();
    const Vec3 forward = m_stunAnchor->forward();
    // The sector is tested in the xy plane, so the beam is shortened by the part of it that points
    // out of that plane. A forward of (0.6, 0, 0.8) gives the centre line (1, 0, 0) and factor
    // 0.6, and a length of 10 then reaches 6.
    const Vec3 centreLine = Vec3(forward.x, forward.y, 0.f).normalized();
    const float factor = Vec3::Dot(forward, centreLine);

    // The buffer bounds the work: no update looks at more than MAX_CHECKED entities, counted
    // before the tag, machine and sector tests drop some.
    std::array<Entity*, MAX_CHECKED> found{};
    const int count = EntityManager::instance()->GetOverlapingEntities(anchor, data.m_archLength, found);
    for (Entity* entity : std::span(found).first(count)) {
        if (entity->HasTag(data.ignoreTag)) continue;
        auto* machine = dynamic_cast<Machine*>(entity->machine().get());
        if (!machine || machine == m_machine.get()) continue;
        // This goes by the machine's position, not its circle, so a large creature standing just
        // behind the anchor is left out even if its circle reaches into the beam.
        if (Vec3::Dot(machine->position() - anchor, centreLine) <= 0.f) continue;
        Vec3 centre = machine->position();
        // A creature without a circle area is tested as a circle of radius 1 around its position.
        float radius = 1.f;
        if (const Ptr<CircleArea2D> area = entity->circleArea()) {
            centre = area->center();
            radius = area->radius;
        }
        centre.z = 0.f;
        const Vec3 flatAnchor(anchor.x, anchor.y, 0.f);
        if (MathUtils::TestArcVsCircle(flatAnchor, data.m_archAngle, data.m_archLength * factor, centreLine, centre,
                                       radius)) {
            machine->Stun(data.m_stunDuration);
        }
    }
}

// OnExit calls this too, so a state left in mid-beam does not leave the particle or the sound
// running.
void AttackStunArch::StopBeam() {
    if (m_particle) m_particle->Stop();
    m_beamSound.Stop();
}

void AttackStunArch::OnExit() {
    Attack::OnExit();
    m_pilot->ReleaseAction(Action::Aim);
    m_machine->SetSignal(Signal::Ranged, false);
    StopBeam();
}

void AttackTurnAround::OnInitialise() {
    for (const std::string* name : {&data().weaponA, &data().weaponB}) {
        if (name->empty()) continue;
        if (const Ptr<IMeleeWeapon> weapon =
                SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&m_pilot->object(), *name)) {
            weapon->setEntity(m_entity.get());
            m_meleeWeapons.emplace_back(weapon.get());
        }
    }
    m_animEvents = SceneObjectExt::FindComponentRecursive<PreyAnimationEvents>(&m_pilot->object());
    // The weapons stay off until the clip arms them; otherwise they could strike while the
    // creature merely walks about.
    ArmWeapons(false);
}

void AttackTurnAround::ArmWeapons(bool armed) {
    for (const Ref<IMeleeWeapon>& weapon : m_meleeWeapons) {
        if (weapon) weapon->setEnabled(armed);
    }
}

void AttackTurnAround::OnEnter(const EventParams&) {
    m_pilot->SetMoveSpeed(0.f, true);
    if (!m_animEvents) return;
    m_animEvents->onAttackDealDamage.Add({this, &AttackTurnAround::OnAnimDealDamage});
    m_animEvents->onEnableWeapon.Add({this, &AttackTurnAround::OnEnableWeapon});
    m_animEvents->onDisableWeapon.Add({this, &AttackTurnAround::OnDisableWeapon});
    m_animEvents->onAttackEnd.Add({this, &AttackTurnAround::OnAnimEnd});
    m_animEvents->onInterrupt.Add({this, &AttackTurnAround::OnAnimEnd});
}

void AttackTurnAround::OnAnimDealDamage() {
    for (const Ref<IMeleeWeapon>& weapon : m_meleeWeapons) {
        if (!weapon) continue;
        // Damage and owner are set before the weapons are switched on, so the first hit already
        // carries them. OnEnableWeapon only switches on and relies on values set earlier.
        weapon->setDamage(data().damage);
        weapon->setEntity(m_entity.get());
    }
    ArmWeapons(true);
}

void AttackTurnAround::OnAnimEnd() {
    ArmWeapons(false);
    // Multiplying on the right turns the creature about its own up axis, not the world's, so it
    // also reverses properly on a slope or ceiling. The pilot then gets the same new heading, or
    // it would go on steering to the old one.
    const Quat turned = m_machine->orientation() * Quat::AngleAxis(180.f, Vec3::up);
    m_machine->setOrientation(turned);
    m_pilot->SetDirection(turned * Vec3::forward, true);
    Transition(onTurnAroundEnd);
}

// Each handler added in OnEnter is removed here; keep the two lists matched, or a later clip would
// call into a state that is no longer running.
void AttackTurnAround::OnExit() {
    if (m_animEvents) {
        m_animEvents->onAttackDealDamage.Remove({this, &AttackTurnAround::OnAnimDealDamage});
        m_animEvents->onEnableWeapon.Remove({this, &AttackTurnAround::OnEnableWeapon});
        m_animEvents->onDisableWeapon.Remove({this, &AttackTurnAround::OnDisableWeapon});
        m_animEvents->onAttackEnd.Remove({this, &AttackTurnAround::OnAnimEnd});
        m_animEvents->onInterrupt.Remove({this, &AttackTurnAround::OnAnimEnd});
    }
    m_pilot->Stop();
}

}  // namespace game
