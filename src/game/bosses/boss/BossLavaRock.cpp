/*
 * Runs a rock that the player breaks by ramming, and the wound to the boss that can follow. Boss
 * messages switch the rock between breakable and not through EnableBlinking, which keeps the flag,
 * the glow, the smoke and the on-screen signal in step. While the flag is on, OnCollisionEnter
 * turns boosted rams into counted hits, and once none remain Break shoots a pooled projectile at
 * fixed angles and pushes the dragon. BossRockTrigger, on the boss's side, takes the damage out of
 * that projectile and hands it to the boss. The hit count is refilled by Reset when a fireball
 * rain ends.
 */
#include "game/bosses/boss/BossLavaRock.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/boss/BossController.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/hud/root/UIGameEntitySignaler.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/weapons/IProjectile.h"
#include "game/world/weapons/Projectile.h"

namespace game {

namespace {

constexpr std::string_view GLOW = "_InnerLightAdd";
// The key under which the delayed smoke return is both scheduled and cancelled, so the two calls
// must go on sharing it.
constexpr std::string_view SMOKE_RETURN_CALL = "ReturnSmokeInstance";
constexpr float GLOW_SECONDS = 0.5f;
// The least strength of a counted hit's push, so that a glancing ram still yields a vector that
// isn't zero.
constexpr float MIN_PUSH = 0.1f;
// Floor for the speed whose logarithm scales the push. Below a speed of 1 the logarithm turns
// negative and would reverse the push; at 2 it is about 0.69.
constexpr float MIN_PUSH_SPEED = 2.f;
constexpr Vec3 THROW_OFFSET{0.f, 3.5f, 0.f};

}  // namespace

DESCRIBE(BossLavaRock, m_vAngle, m_hAngle, m_projectileSpeed, m_sku, m_projectileDamage, m_hitCount, m_projectilePool,
         m_smokePool, m_smokeAttachPoint, m_maxLavaParticles, m_lavaParticlesPerHit, m_cameraShakeDuration,
         m_cameraShakeIntensity, m_alwaysDisabled, m_minTimeBetweenHits, m_tierWithTurboBreak, m_onBreakParticle,
         m_onBreakAudio, m_view)
DESCRIBE(BossRockTrigger, m_projectileTag, m_cameraShakeDuration, m_cameraShakeIntensity)

void BossLavaRock::OnCreate() {
    // A view assigned in the scene wins; the search by name is the fallback.
    if (!m_view) {
        if (const Ptr<SceneObject> view = object().FindDescendant("view")) m_view = &view->transform();
    }
    m_wobbler = GetComponent<Wobbler>();
    if (m_view) {
        // The view's own material, the one that it shows, so that its glow is this rock's alone.
        const std::vector<Renderer*> renderers = Util::GetModelRenderers(&m_view->object());
        if (!renderers.empty()) m_rockMaterial = renderers.front()->material();
    }
    // The full glow has to be read here, before OnStart fades the material to 0; read any later it
    // could be a dimmed value.
    if (m_rockMaterial && m_rockMaterial->HasProperty(GLOW)) m_innerLightAmount = m_rockMaterial->GetFloat(GLOW);
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossLavaRock::OnBossPhaseEnter});
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_EXIT>({this, &BossLavaRock::OnBossPhaseExit});
    Messenger::AddListener<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>({this, &BossLavaRock::OnEnterFireballRain});
    Messenger::AddListener<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>({this, &BossLavaRock::OnExitFireballRain});
    Messenger::AddListener<MessengerEvents::BOSS_ENTER_PROJECTILES>({this, &BossLavaRock::OnEnterProjectiles});
    Messenger::AddListener<MessengerEvents::BOSS_EXIT_PROJECTILES>({this, &BossLavaRock::OnExitProjectiles});
    // A definition found for m_sku replaces the serialized damage and hit count. Without one they
    // stay as they are. OnStart copies the hit count, so this has to come first.
    if (const Definition rock =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_LAVA_ROCK, m_sku)) {
        m_projectileDamage = rock->GetAsFloat("damage", 1.f);
        m_hitCount = rock->GetAsInt("hitCounter", 3);
    }
    m_uiSignaler = GetComponent<UIGameEntitySpawn>();
}

// The listeners hold a raw pointer to this object, so the six added in OnCreate are taken off
// again here. A listener added there needs its counterpart in this list.
void BossLavaRock::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossLavaRock::OnBossPhaseEnter});
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_EXIT>({this, &BossLavaRock::OnBossPhaseExit});
    Messenger::RemoveListener<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>({this, &BossLavaRock::OnEnterFireballRain});
    Messenger::RemoveListener<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>({this, &BossLavaRock::OnExitFireballRain});
    Messenger::RemoveListener<MessengerEvents::BOSS_ENTER_PROJECTILES>({this, &BossLavaRock::OnEnterProjectiles});
    Messenger::RemoveListener<MessengerEvents::BOSS_EXIT_PROJECTILES>({this, &BossLavaRock::OnExitProjectiles});
}

void BossLavaRock::OnStart() {
    m_onBreakParticle.CreatePool();
    // The handler is kept because Break takes its projectile from it; when it is null, the rock
    // still breaks but throws nothing.
    m_poolHandler = PoolManager::CreatePool(m_projectilePool, 1, true, true);
    m_smoke = ParticleData(m_smokePool);
    if (m_smoke.IsValid()) m_smoke.CreatePool();
    if (const Ptr<SceneObject> wall = Scenes::FindObject("LeftWall"))
        m_leftWallCollider = wall->GetComponent<Collider>();
    if (const Ptr<SceneObject> wall = Scenes::FindObject("RightWall"))
        m_rightWallCollider = wall->GetComponent<Collider>();
    if (m_view) m_initialViewPos = m_view->localPosition();
    m_remainingHits = m_hitCount;
    // The rock starts out unbreakable and stays so until the first rain has ended.
    EnableBlinking(false);
}

// Whether it may be broken

void BossLavaRock::EnableBlinking(bool enabled) {
    // A rock marked as always disabled turns every request to enable it into a request to disable
    // it, so callers needn't test for that.
    enabled = enabled && !m_alwaysDisabled;
    m_canBeBroken = enabled;
    // A fade still running is stopped first, or two routines would write the same material
    // property in the same frames. The new fade starts from the glow as it stands, so an
    // interrupted one carries on without a jump.
    m_tween.Stop();
    if (m_rockMaterial && m_rockMaterial->HasProperty(GLOW))
        m_tween = StartRoutine(FadeGlow(m_rockMaterial->GetFloat(GLOW), enabled ? m_innerLightAmount : 0.f));
    // A return left over from an earlier switch-off would otherwise take away the smoke spawned
    // below. On a second switch-off it is dropped too, and the wait starts again.
    CancelCall(SMOKE_RETURN_CALL);
    if (enabled) {
        // Smoke from the last time may still be out, waiting for its return. It goes back before
        // m_smokeInstance is overwritten, as nothing else here remembers it.
        ReturnSmokeInstance();
        Transform* at = m_smokeAttachPoint ? m_smokeAttachPoint.get() : &transform();
        m_smokeInstance = m_smoke.IsValid() ? m_smoke.Spawn(at->position()) : nullptr;
        m_smokeLava = nullptr;
        if (const Ptr<SceneObject> smoke = m_smokeInstance) {
            if (const Ptr<SceneObject> lava = smoke->FindDescendant("PS_Lava")) {
                m_smokeLava = lava->GetComponent<ParticleEmitter>();
                if (m_smokeLava) {
                    // The lava stays quiet while the smoke runs; a counted hit sets it off in
                    // OnCollisionEnter.
                    m_smokeLava->emission = false;
                    m_smokeLava->Stop();
                }
            }
        }
    } else if (const Ptr<SceneObject> smoke = m_smokeInstance) {
        if (const Ptr<ParticleControl> control = smoke->GetComponent<ParticleControl>()) control->Stop();
        // The stopped smoke stays in the scene for two more seconds before it goes back to the
        // pool, instead of vanishing at once.
        CallAfter(SMOKE_RETURN_CALL, 2.f, {this, &BossLavaRock::ReturnSmokeInstance});
    }
    if (const Ptr<UIGameEntitySpawn> spawn = m_uiSignaler) {
        if (const Ptr<SceneObject> signal = spawn->instance()) signal->SetActive(enabled);
    }
}

// Fades over GLOW_SECONDS with a slow start: halfway through, t = 0.5 gives 1 - cos(45°), about
// 0.29 of the way. Clamping t to 1 makes the last step land on the target, however long the frame
// was.
Routine BossLavaRock::FadeGlow(float from, float to) {
    for (float t = 0.f; t < 1.f;) {
        t = std::min(1.f, t + Time::Delta() / GLOW_SECONDS);
        const float eased = 1.f - std::cos(t * std::numbers::pi_v<float> / 2.f);
        if (m_rockMaterial) m_rockMaterial->SetFloat(GLOW, Math::Lerp(from, to, eased));
        co_await NextFrame();
    }
}

// Can be called with no smoke out. Both references are cleared, because the lava emitter belongs
// to the instance that is handed back.
void BossLavaRock::ReturnSmokeInstance() {
    if (const Ptr<SceneObject> smoke = m_smokeInstance) m_smoke.ReturnInstance(smoke.get());
    m_smokeInstance = nullptr;
    m_smokeLava = nullptr;
}

void BossLavaRock::Reset() {
    m_remainingHits = m_hitCount;
    // Counts as a hit just taken, so a ram in the first m_minTimeBetweenHits seconds after the
    // refill shakes the rock without costing it a hit.
    m_lastTimeHit = Time::Now();
    if (m_wobbler) m_wobbler->setEnabled(false);
}

// The boss's messages

void BossLavaRock::OnBossPhaseEnter(BossPhaseId phase) {
    if (phase == BossPhaseId::PHASE_BOSS_DEAD) EnableBlinking(false);
}

void BossLavaRock::OnBossPhaseExit(BossPhaseId phase) {
    // The boss is looked up when its first phase ends and kept from then on. Until that moment
    // m_boss is null and the tutorial step in OnCollisionEnter is skipped.
    if (phase == BossPhaseId::PHASE_INIT && !m_boss) m_boss = Scenes::FindComponent<BossController>();
}

void BossLavaRock::OnEnterFireballRain() {
    m_wasBreakable = m_canBeBroken;
    EnableBlinking(false);
}

void BossLavaRock::OnExitFireballRain() {
    // The only way a rock is made whole again.
    Reset();
    EnableBlinking(true);
}

void BossLavaRock::OnEnterProjectiles() {
    // Must be saved before EnableBlinking(false), which clears the flag. A rock that was already
    // broken is thus remembered as unbreakable, and the end of the attack doesn't bring it back.
    m_wasBreakable = m_canBeBroken;
    EnableBlinking(false);
}

void BossLavaRock::OnExitProjectiles() {
    EnableBlinking(m_wasBreakable);
}

// Ramming it

void BossLavaRock::OnCollisionEnter(const Collision& collision) {
    // The contacts are tested here because the first one is read below without a further check.
    if (!m_canBeBroken || !collision.collider || collision.collider->object().tag() != "Player" ||
        collision.contacts.empty())
        return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return;
    const DragonTier tier = player->GetTierWhenBreaking();
    const Vec3 normal = collision.contacts.front().normal;
    const Vec3 point = collision.contacts.front().point;
    const Ptr<DragonMotion> motion = player->dragonMotion();
    // The dot product measures how squarely the dragon moves along the contact normal. A value of
    // 0.8 is kept, while 0.05 or a negative one becomes MIN_PUSH.
    const float along = std::max(MIN_PUSH, Vec3::Dot(normal, motion ? motion->direction() : Vec3::zero));
    Vec3 push;
    // The tier is tested before the boost: a dragon that is too small is told that it needs a
    // bigger one, even if it is boosting.
    if (tier < m_tierWithTurboBreak) {
        static const std::string NO_SKU;
        Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(m_tierWithTurboBreak, NO_SKU);
    } else if (player->IsBreakingMovement()) {
        // Contacts that follow too closely are not counted. At the default 0.5 s, rams at 10.0 s
        // and 10.3 s cost one hit, and another at 10.6 s costs a second.
        if (Time::Now() - m_lastTimeHit >= m_minTimeBetweenHits) {
            --m_remainingHits;
            push = -normal * along;
            if (const Ptr<BossController> boss = m_boss;
                boss && !boss->IsTutorialCompleted(BossController::TutorialType::BOOST_LAVA_ROCK))
                boss->SetTutorialCompleted(BossController::TutorialType::BOOST_LAVA_ROCK);
            const int taken = m_hitCount - m_remainingHits;
            // The burst grows with the damage done, up to a limit. With 10 per hit and a maximum
            // of 25, the first three hits give 10, 20 and 25.
            m_lastLavaParticles =
                std::min(std::max(m_lavaParticlesPerHit * taken, m_lavaParticlesPerHit), m_maxLavaParticles);
            // The hit that breaks the rock sets off no lava here; Break has its own effect. The
            // number above is recorded all the same.
            if (const Ptr<ParticleEmitter> lava = m_smokeLava; lava && m_remainingHits > 0) {
                lava->transform().setPosition(point);
                lava->emission = true;
                lava->Emit(m_lastLavaParticles);
            }
            m_lastTimeHit = Time::Now();
        }
    } else {
        Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
    }
    // Rams that weren't counted arrive here too, so a dragon that is too small, too slow or too
    // early still sees the rock shake.
    m_remainingHits <= 0 ? Break(push, point) : Shake();
}

void BossLavaRock::Shake() {
    if (!m_wobbler || !m_view) return;
    m_wobbler->setEnabled(true);
    // Wobbles about the position noted at start, not the current one, so that a hit in the middle
    // of a wobble doesn't shift the rock for good.
    m_wobbler->StartWobbling(m_view.get(), m_initialViewPos);
}

Vec3 BossLavaRock::DirectionFromAngles(float vAngle, float hAngle) const {
    // The tilt about the left axis comes first and the turn about the up axis second, so the turn
    // leaves the elevation alone. At 20 and -60 degrees the vertical part is sin 20°, about 0.34,
    // whatever the turn. The result has length 1, so the speed comes from the caller alone.
    return Quat::AngleAxis(hAngle, Vec3::up) * (Quat::AngleAxis(vAngle, Vec3::left) * Vec3::forward);
}

void BossLavaRock::Break(Vec3 pushVector, Vec3 collisionPoint) {
    // Comes first, so that the rock accepts no further hits once it has started to break.
    EnableBlinking(false);
    if (const Ptr<SceneObject> thrown = m_poolHandler ? m_poolHandler->GetInstance() : nullptr) {
        if (const Ptr<Collider> collider = thrown->GetComponent<Collider>()) {
            // Both arena walls are ignored before the shot, so that they can't stop the rock on
            // its way.
            if (m_leftWallCollider) collider->Ignore(*m_leftWallCollider);
            if (m_rightWallCollider) collider->Ignore(*m_rightWallCollider);
        }
        if (IProjectile* projectile = thrown->GetComponent<Projectile>().get()) {
            // From above the rock, clear of the floor it sits on.
            projectile->AttachTo(&transform(), THROW_OFFSET);
            projectile->ShootTowards(DirectionFromAngles(m_vAngle, m_hAngle), m_projectileSpeed, m_projectileDamage,
                                     nullptr);
        }
    }
    // The effect takes the rock's world scale along x for all three axes, so that larger rocks
    // burst larger.
    if (const Ptr<SceneObject> burst = m_onBreakParticle.Spawn(collisionPoint, transform().rotation()))
        burst->transform().setLocalScale(Vec3::one * transform().worldScale().x);
    if (!m_onBreakAudio.empty()) AudioController::Play(m_onBreakAudio, transform().position());

    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr) {
        // The push grows with the logarithm of the speed, so fast rams don't throw the dragon out
        // of proportion. A push of length 0.5 becomes about 1.5 at speed 20, since ln 20 is about
        // 3, and about 0.35 at speed 2 or less.
        if (pushVector != Vec3::zero)
            motion->AddForce(pushVector * std::log(std::max(motion->velocity().length(), MIN_PUSH_SPEED)), false);
        motion->NoDamageImpact();
    }
    if (m_cameraShakeDuration > 0.f && m_cameraShakeIntensity > 0.f)
        Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_cameraShakeDuration, m_cameraShakeIntensity);
}

// The boss's side

void BossRockTrigger::OnCreate() {
    m_boss = GetComponentInParents<BossController>();
}

void BossRockTrigger::OnTriggerEnter(Collider& other) {
    if (other.object().tag() != m_projectileTag) return;
    const Ptr<Projectile> projectile = other.object().GetComponent<Projectile>();
    if (!projectile) return;
    // Read before Explode, so that the amount doesn't depend on what the explosion does to the
    // projectile.
    const float damage = projectile->GetDamage();
    projectile->Explode(false);
    const Ptr<BossController> boss = m_boss;
    // The projectile has already gone off by now: a rock that arrives while the boss can't be hurt
    // is spent without damage or camera shake.
    if (!boss || !boss->IsDamageableByRock()) return;
    boss->ReceiveDamageByRock(damage);
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_cameraShakeDuration, m_cameraShakeIntensity);
}

}  // namespace game
