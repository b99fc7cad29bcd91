/*
 * Runs a hazard that cycles through idle, activating and active, and hurts the dragon on contact.
 * A level or area signal sets the first state and starts the clock; `CustomUpdate` then advances
 * the cycle and, apart from it, checks how near the player is. `SetState` drives the collider, the
 * animator and the sound, while `SetVisible` gives back the pooled effect or brings the view in
 * line with the current state. The trigger and collision callbacks go through `Hurt`, which looks
 * the dragon up late if it must.
 */
#include "game/world/hazards/AmbientHazard.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/entities/EntityManager.h"

namespace game {

DESCRIBE(AmbientHazardAnimEvents, OpenEvent)
DESCRIBE(AmbientHazard, m_damageBase, m_damageMultiplier, m_damageDuration, m_damageType, m_knockBackIntensity,
         m_visualActivationRadius, m_initialState, m_initialDelay, m_idleDuration, m_activationDuration,
         m_activeDuration, m_poisonParticle, m_poisonParticleRotation, m_view, m_animator, m_onActiveSound,
         m_collisionShape, m_coneOrigin, m_coneRotation, m_coneLength, m_coneArc, m_animEvents)

namespace {

const AnimatorName ACTIVE("active");
const AnimatorName ACTIVATE_STATE("ACTIVATE");
const AnimatorName DEACTIVATE_STATE("DEACTIVATE");
constexpr float DEFAULT_RADIUS = 40.f;  // for a radius set below 0

bool IsPlayer(const Collider& collider) {
    return collider.object().tag() == "Player";
}

}  // namespace

// Life

void AmbientHazard::OnCreate() {
    // What the template's values must hold to.
    m_visualActivationRadiusSqr = m_visualActivationRadius * m_visualActivationRadius;
    m_idleDuration = std::max(m_idleDuration, 0.f);
    // A delay that ended in INITIAL_DELAY would start itself over for ever, so the cycle begins at
    // IDLE instead.
    if (m_initialState == State::INITIAL_DELAY) m_initialState = State::IDLE;

    m_transform = &transform();
    m_collider = GetComponent<Collider>();
    using enum BroadcastEventType;
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED})
        Broadcaster::AddListener(event, this);
    m_levelLoaded = false;
}

void AmbientHazard::OnDestroy() {
    using enum BroadcastEventType;
    // Has to name the same events as `OnCreate`, or a destroyed hazard would still be listed as a
    // listener.
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED})
        Broadcaster::RemoveListener(event, this);
}

void AmbientHazard::OnStart() {
    FindDragon();
    if (m_visualActivationRadius < 0.f) m_visualActivationRadius = DEFAULT_RADIUS;
    // With a ready animator the effect waits for this event, which lets it start in step with the
    // animation; while the hazard is hidden the call does nothing.
    if (m_animEvents) m_animEvents->onOpenEvent.Add({this, [this] { ActivateParticles(true); }});
}

void AmbientHazard::OnEnable() {
    DecorationManager::instance()->RegisterAmbientHazard(this);
}

void AmbientHazard::OnDisable() {
    if (EntityManager::isInstanceCreated() && DecorationManager::isInstanceCreated())
        DecorationManager::instance()->UnregisterAmbientHazard(this);
}

void AmbientHazard::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    using enum BroadcastEventType;
    if (eventType == GAME_LEVEL_LOADED || eventType == GAME_AREA_ENTER) {
        m_poisonParticle.CreatePool();
        SetState(m_initialDelay > 0.f ? State::INITIAL_DELAY : m_initialState);
        // With no radius `CustomUpdate` never checks the distance, so the hazard is shown here. It
        // follows `SetState` because `SetVisible` acts on the current state.
        if (m_visualActivationRadius <= 0.f) SetVisible(true);
        m_levelLoaded = true;
    } else {
        m_levelLoaded = false;
    }
}

// The cycle

void AmbientHazard::SetState(State state) {
    switch (state) {
        case State::INITIAL_DELAY:
            // Borrows the idle set-up, then overrides two of its results: the target time here and
            // `m_state` after the switch. With a delay of 2 and an idle time of 5 the target goes
            // to 5, then 2, so the nested call has to come first.
            SetState(State::IDLE);
            m_stateTargetTime = m_initialDelay;
            break;
        case State::IDLE:
            ActivateParticles(false);
            SetColliderEnabled(false);
            if (AnimatorReady()) m_animator->SetBool(ACTIVE, false);
            m_stateTimer = 0.f;
            m_stateTargetTime = m_idleDuration;
            break;
        case State::ACTIVATING:
            if (AnimatorReady())
                m_animator->SetBool(ACTIVE, true);
            else
                ActivateParticles(true);
            m_stateTimer = 0.f;
            m_stateTargetTime = m_activationDuration;
            if (m_visible && !m_onActiveSound.empty()) AudioController::Play(m_onActiveSound, transform().position());
            break;
        case State::ACTIVE:
            SetColliderEnabled(true);
            if (m_visible && !m_particlesObj) ActivateParticles(true);
            m_stateTimer = 0.f;
            m_stateTargetTime = m_activeDuration;
            break;
    }
    m_state = state;
}

void AmbientHazard::CustomUpdate(float delta) {
    if (!m_levelLoaded) return;
    // A target of 0 or less holds the state until a signal sets it anew.
    if (m_stateTargetTime > 0.f) {
        m_stateTimer += delta;
        // At most one step is taken per call and the surplus is dropped: with a target of 2, a
        // timer at 1.9 and a delta of 0.3, the next state starts at 0 and not at 0.2.
        if (m_stateTimer >= m_stateTargetTime) {
            switch (m_state) {
                case State::INITIAL_DELAY: SetState(m_initialState); break;
                case State::IDLE: SetState(State::ACTIVATING); break;
                case State::ACTIVATING: SetState(State::ACTIVE); break;
                case State::ACTIVE: SetState(State::IDLE); break;
            }
        }
    }
    if (m_visualActivationRadius > 0.f) {
        m_visualActivationCheckTimer += delta;
        if (m_visualActivationCheckTimer >= VISUAL_ACTIVATION_CHECK_INTERVAL) {
            m_visualActivationCheckTimer = 0.f;
            const Ptr<DragonPlayer> player = InstanceManager::player();
            if (player) {
                const float distanceSqr = (player->transform().position() - transform().position()).lengthSquared();
                // Squares are compared to spare a root, and a distance equal to the radius counts
                // as outside. With a radius of 10, a square of 100 hides and 99 shows.
                if (m_visible && distanceSqr >= m_visualActivationRadiusSqr)
                    SetVisible(false);
                else if (!m_visible && distanceSqr < m_visualActivationRadiusSqr)
                    SetVisible(true);
            }
        }
    }
}

// What the player sees and hears

void AmbientHazard::SetVisible(bool visible) {
    m_visible = visible;
    m_visualActivationCheckTimer = 0.f;
    // Hiding gives back the effect but leaves the cycle and the collider running, so a hidden
    // hazard can still hurt.
    if (!visible) {
        if (m_particlesObj) m_poisonParticle.ReturnInstance(&m_particlesObj->object());
        // Without this, `ActivateParticles` would go on driving an instance that the pool may have
        // handed out again.
        m_particlesObj = nullptr;
        return;
    }
    const bool animated = AnimatorReady();
    if (m_state == State::ACTIVATING || m_state == State::ACTIVE) {
        if (animated) {
            m_animator->SetBool(ACTIVE, true);
            if (m_state == State::ACTIVE) {
                // Goes straight to the end of the opening, since the hazard was already open
                // before it came into view; the effect is started by hand as well, not left to the
                // open event.
                m_animator->Play(ACTIVATE_STATE, 0, 1.f);
                ActivateParticles(true);
            }
        } else if (m_state == State::ACTIVE) {
            ActivateParticles(true);
        }
    } else if (m_state == State::IDLE && animated) {
        m_animator->Play(DEACTIVATE_STATE, 0, 1.f);
    }
}

void AmbientHazard::ActivateParticles(bool on) {
    // An instance once taken is kept through `Stop`, so the next start replays it and takes
    // nothing from the pool.
    if (m_particlesObj) {
        if (on)
            m_particlesObj->Play();
        else
            m_particlesObj->Stop();
        return;
    }
    if (!on || !m_visible) return;
    const Ptr<SceneObject> instance = m_poisonParticle.Spawn(&transform());
    if (!instance) return;
    const Ptr<ParticleControl> control = instance->GetComponent<ParticleControl>();
    if (!control) {
        Log::Error("{}: the effect {} has no ParticleControl", object().Path(), m_poisonParticle.name);
        m_poisonParticle.ReturnInstance(instance.get());
        return;
    }
    Transform& effect = instance->transform();
    effect.setLocalPosition(m_poisonParticle.offset);
    effect.setLocalRotation(Quat::Euler(m_poisonParticleRotation));
    effect.setLocalScale(Vec3::one);
    m_particlesObj = control;
    control->Play();
}

void AmbientHazard::ActivateSound(bool activate) {
    if (m_onActiveSound.empty()) return;
    if (!activate) return AudioController::Stop(m_onActiveSound);
    if (m_state == State::ACTIVATING || m_state == State::ACTIVE)
        AudioController::Play(m_onActiveSound, transform().position());
}

void AmbientHazard::SetColliderEnabled(bool enabled) {
    if (m_collider) m_collider->setEnabled(enabled);
}

bool AmbientHazard::AnimatorReady() const {
    return m_animator && m_animator->ready();
}

// Harm

void AmbientHazard::FindDragon() {
    if (m_dragonHealthBehaviour) return;
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        m_dragonHealthBehaviour = player->dragonHealthBehaviour();
        m_dragonMotion = player->dragonMotion();
    }
}

void AmbientHazard::Hurt() {
    // A level's hazards may start before the run has brought the dragon in.
    FindDragon();
    if (m_dragonHealthBehaviour)
        m_dragonHealthBehaviour->ReceiveDamageOverTime(m_damageBase * m_damageMultiplier, m_damageDuration,
                                                       m_damageType, &transform(), true);
}

void AmbientHazard::OnTriggerStay(Collider& other) {
    if (!IsPlayer(other)) return;
    // Comes before the push because it also looks up `m_dragonMotion`, which is empty until the
    // dragon has been found.
    Hurt();
    if (m_knockBackIntensity > 0.f && m_dragonMotion) {
        const Vec3 away = (m_dragonMotion->position() - transform().position()).normalized();
        m_dragonMotion->AddForce(away * m_knockBackIntensity, true);
    }
}

void AmbientHazard::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !IsPlayer(*collision.collider)) return;
    Hurt();
    Vec3 normals;
    // Several contacts give one direction: their normals are summed, normalized and turned round,
    // so the number of contacts does not change the strength.
    for (const auto& contact : collision.contacts) normals += contact.normal;
    if (m_dragonMotion) m_dragonMotion->AddForce(-normals.normalized() * m_knockBackIntensity, true);
}

}  // namespace game
