/*
 * Lets the dragon smash an obstacle by ramming it, and shakes the obstacle when a hit does not
 * break it. OnCollisionEnter weighs the dragon's tier and movement, takes off a hit or sends a
 * refusal message, and ends in Break or Shake. Shake hands the view to the Wobbler, which swings
 * it about its rest place frame by frame. Break plays the effects, opens the way at once and
 * leaves disabling or destroying the object to a short countdown. OnEnable restores the hits, view
 * and collider, so an object that was only disabled comes back whole.
 */
#include "game/world/decorations/BreakableBehaviour.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/world/views/Corpse.h"

namespace game {

DESCRIBE(Wobbler, m_wobbleDuration, m_wobbleOffset, m_wobbleSpeed, m_nextWobbleTimeout, m_disableWhenDone, m_target)
DESCRIBE(BreakableBehaviour, m_isBlocker, m_unbreakableBlocker, m_tierWithTurboBreak, m_tierNoTurboBreak, m_hitCount,
         m_disableOnBreak, m_destroyOnBreak, m_onBreakParticle, m_corpseAsset, m_onBreakAudio, m_view,
         m_activateOnDestroy, m_useCustomMessage, m_customMessage)

namespace {

/// How little of the dragon's heading a glancing hit still pushes with.
constexpr float MIN_PUSH = 0.1f;
// Floor for the speed inside the logarithm in BreakWW. Below speed 1 the logarithm would turn
// negative and reverse the push.
constexpr float MIN_PUSH_SPEED = 2.f;

float Now() {
    return static_cast<float>(Time::Now());
}

}  // namespace

void Wobbler::StartWobbling(Transform* target, Vec3 initialPosition) {
    m_target = target;
    m_initialPosition = initialPosition;
    // The timeout start is 0 until a first wobble ends, so with a timeout of 1 nothing wobbles
    // during the first second of the clock either.
    if (m_isWobbling || Now() - m_timeoutStartTime <= m_nextWobbleTimeout) return;
    m_wobbleStartTime = Now();
    m_timeFactor = m_timeFactorForDampen = Vec2::zero;
    // With a rest place of 0 and an offset of 0.3, the swing runs between 0.3 and -0.3.
    m_initialMaxWobble = initialPosition.xy() + m_wobbleOffset;
    m_initialMinWobble = initialPosition.xy() - m_wobbleOffset;
    m_maxWobble = m_initialMaxWobble;
    m_minWobble = m_initialMinWobble;
    m_wobbleAcceleratedSpeed = m_wobbleSpeed;
    m_isWobbling = true;
}

void Wobbler::OnFrame() {
    if (!m_isWobbling) return;
    const float now = Now();
    Transform* target = m_target;
    // The last swing may stop anywhere, so the target is put back exactly on its rest place. The
    // timeout counts from this end, not from the start.
    if (now - m_wobbleStartTime > m_wobbleDuration) {
        m_isWobbling = false;
        m_timeoutStartTime = now;
        if (target) target->setLocalPosition(m_initialPosition);
        if (m_disableWhenDone) setEnabled(false);
        return;
    }
    // The end test above comes first, so a wobble whose target has gone still runs out and starts
    // its timeout.
    if (!target) return;
    Vec3 position = target->localPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without an offset keeps whatever position the target has on it.
        if (m_wobbleOffset[axis] == 0.f) continue;
        const float from = m_invert[axis] ? m_minWobble[axis] : m_maxWobble[axis];
        const float to = m_invert[axis] ? m_maxWobble[axis] : m_minWobble[axis];
        position[axis] = Math::Lerp(from, to, m_timeFactor[axis]);
    }
    target->setLocalPosition(position);
    const float dt = Time::Delta();
    for (int axis = 0; axis < 2; ++axis) {
        // The factor covers one half-swing: at speed 20 it goes from 0 to 1 in 0.05 seconds.
        m_timeFactor[axis] += dt * m_wobbleAcceleratedSpeed[axis];
        if (m_timeFactor[axis] > 1.f) Turn(axis, now);
    }
}

// The damping used is the share of the duration noted at the previous turn, so the first turn
// keeps the full width. With the defaults, x first turns after about 0.05 of 0.5 seconds: the ends
// stay at 0.3 from rest, 0.1 is noted, and the speed goes from 20 to 21.1. The next turn then
// draws the ends in to 0.27.
void Wobbler::Turn(int axis, float now) {
    m_timeFactor[axis] = 0.f;
    m_invert[axis] = !m_invert[axis];
    const float rest = m_initialPosition[axis];
    const float dampen = m_timeFactorForDampen[axis];
    m_minWobble[axis] = Math::Lerp(m_initialMinWobble[axis], rest, dampen);
    m_maxWobble[axis] = Math::Lerp(m_initialMaxWobble[axis], rest, dampen);
    const float elapsed = (now - m_wobbleStartTime) / m_wobbleDuration;
    m_timeFactorForDampen[axis] = elapsed;
    // The x swing speeds up by a step each turn, the y swing by a factor of its start speed.
    m_wobbleAcceleratedSpeed[axis] =
        axis == 0 ? m_wobbleAcceleratedSpeed[axis] + (elapsed + 1.f) : m_wobbleSpeed[axis] * (elapsed + 1.f);
    if (elapsed > 1.f) m_minWobble[axis] = m_maxWobble[axis] = rest;
}

// A view set beforehand wins; otherwise the child named "view" is used. With neither, Shake does
// nothing and a break hides nothing.
void BreakableBehaviour::OnCreate() {
    if (!m_view) {
        const Ptr<SceneObject> view = object().Find("view");
        if (view) m_view = &view->transform();
    }
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void BreakableBehaviour::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void BreakableBehaviour::OnStart() {
    CreatePool();
    // Taken before any shaking, because a position read in the middle of a wobble would become a
    // wrong rest place.
    if (m_view) m_initialViewPos = m_view->localPosition();
}

void BreakableBehaviour::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_AREA_ENTER) CreatePool();
}

// Runs at the start and again on each area entry. Without a corpse asset the handler stays empty,
// and BreakWW leaves the debris out.
void BreakableBehaviour::CreatePool() {
    m_onBreakParticle.CreatePool();
    if (!m_corpseAsset.empty()) m_corpseHandler = ParticleManager::CreatePool(std::string_view(m_corpseAsset));
}

void BreakableBehaviour::OnEnable() {
    m_remainingHits = m_hitCount;
    // The components are looked up on the first enabling only, since the resets below need them
    // and later enablings can reuse them.
    if (!std::exchange(m_lookedUp, true)) {
        m_wobbler = GetComponent<Wobbler>();
        m_collider = GetComponent<Collider>();
    }
    if (m_wobbler) m_wobbler->setEnabled(false);
    if (m_collider) m_collider->setTrigger(false);
    if (m_view) m_view->object().SetActive(true);
    if (m_activateOnDestroy) m_activateOnDestroy->SetActive(false);
}

void BreakableBehaviour::Refuse(MessengerEvents fallback) const {
    Messenger::Broadcast(m_useCustomMessage ? m_customMessage : fallback);
}

void BreakableBehaviour::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || collision.collider->object().tag() != "Player" || collision.contacts.empty()) return;
    // Tested before anything else, so no tier, movement or change of area breaks such an obstacle.
    if (m_unbreakableBlocker) {
        Refuse(MessengerEvents::BREAK_OBJECT_SHALL_NOT_PASS);
        return;
    }
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return;
    const Vec3 normal = collision.contacts.front().normal;
    const Ptr<DragonMotion> motion = player->dragonMotion();
    // A dot product of 0.8 is kept, while 0.02 or a negative one becomes 0.1. A missing motion
    // gives 0 and so 0.1 as well.
    const float along = std::max(MIN_PUSH, Vec3::Dot(normal, motion ? motion->direction() : Vec3::zero));
    // While the dragon changes area, a single touch breaks the obstacle, whatever its tier and the
    // hits left.
    if (player->changingArea()) {
        Break(-normal * along);
        return;
    }
    const DragonTier tier = player->GetTierWhenBreaking();
    Vec3 push;
    // Two thresholds make three cases. With turbo from tier 1 and without from tier 3, tier 0 is
    // told to grow, tiers 1 and 2 must be in a breaking movement, and tier 3 and up always score a
    // hit.
    if (tier < m_tierNoTurboBreak) {
        if (tier < m_tierWithTurboBreak) {
            static const std::string NO_SKU;
            Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(m_tierWithTurboBreak, NO_SKU);
        } else if (player->IsBreakingMovement()) {
            --m_remainingHits;
            push = -normal * along;
        } else {
            Refuse(MessengerEvents::BREAK_OBJECT_NEED_TURBO);
        }
    } else {
        // A big dragon is not pushed on.
        --m_remainingHits;
    }
    // With a hit count of 3, two counted hits shake it and the third breaks it. A refused hit
    // takes nothing off, so it only shakes while hits remain.
    m_remainingHits < 1 ? Break(push) : Shake();
}

void BreakableBehaviour::Shake() {
    if (!m_wobbler || !m_view) return;
    // Enabled first, as OnEnable leaves the wobbler off and it needs its frames. If the timeout
    // refuses the start, OnFrame simply returns.
    m_wobbler->setEnabled(true);
    m_wobbler->StartWobbling(m_view, m_initialViewPos);
}

// The name can still be read after the break, because the object is destroyed only once the
// countdown has run.
void BreakableBehaviour::Break(Vec3 pushVector) {
    BreakWW(pushVector);
    if (KPXDragonRevivalManager::isInstanceCreated())
        KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::UNLOCK_AREA, object().name(), "", 1);
}

void BreakableBehaviour::BreakWW(Vec3 pushVector) {
    if (const Ptr<SceneObject> effect = m_onBreakParticle.Spawn(transform().position())) {
        effect->transform().setRotation(transform().rotation());
        if (const Ptr<ParticleScaler> scaler = effect->GetComponentInChildren<ParticleScaler>()) {
            scaler->m_scale = transform().worldScale().x;
            scaler->DoScale();
        }
    }
    if (m_corpseHandler) {
        if (const Ptr<SceneObject> debris = m_corpseHandler->Spawn(nullptr, Vec3{})) {
            // The debris is put in place, turned and scaled before its corpse spawns, so the
            // pieces start from where the obstacle stood.
            debris->transform().setPosition(transform().position());
            debris->transform().setRotation(transform().rotation());
            debris->transform().setLocalScale(transform().localScale());
            if (const Ptr<Corpse> corpse = debris->GetComponent<Corpse>()) corpse->Spawn(false, true);
        }
    }
    if (!m_onBreakAudio.empty()) AudioController::Play(m_onBreakAudio);

    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr) {
        // The push grows slowly with speed: about 0.69 times the vector at speed 2 or less, and
        // about 3 times at speed 20. A zero vector adds no force, but NoDamageImpact is called
        // either way.
        if (pushVector != Vec3::zero)
            motion->AddForce(pushVector * std::log(std::max(motion->velocity().length(), MIN_PUSH_SPEED)), false);
        motion->NoDamageImpact();
    }
    // A trigger no longer blocks, so the dragon can pass before the countdown ends, and no further
    // solid collision is reported to start a second break.
    if (m_collider) m_collider->setTrigger(true);
    if (m_view) m_view->object().SetActive(false);
    if (m_activateOnDestroy) m_activateOnDestroy->SetActive(true);
    if (m_isBlocker) {
        Messenger::Broadcast<MessengerEvents::BLOCKER_DESTROYED>();
        Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(1.f, 1.f);
    }
    if (const Ptr<TimeScaleController> time = InstanceManager::timeScaleController()) time->HitStop(1);
    m_onBreak.Invoke();
    StartRoutine(DestroyCountdown(DESTROY_DELAY));
}

// Disabling and destroying are separate choices; with neither set, the object stays with its view
// hidden and its collider a trigger.
Routine BreakableBehaviour::DestroyCountdown(float waitTime) {
    co_await Seconds(waitTime);
    if (m_disableOnBreak) object().SetActive(false);
    if (m_destroyOnBreak) object().Destroy();
}

}  // namespace game
