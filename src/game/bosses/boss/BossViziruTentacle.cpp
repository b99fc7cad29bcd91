/*
 * Runs one tentacle of the boss and its strike. BossViziruTentacle holds the target, the
 * visibility, the time of the last attack and the current state, and decides when a strike may
 * start; BossStateAttack is that state and drives the animator and the melee weapons. The clips
 * arm and disarm the weapons through BossViziruTentacleAnimationEvents and end a strike by
 * clearing the attack parameter, which the state notices on its next update. A counter-attack is a
 * routine that hides the tentacle, waits, raises it and enters the same state with other values.
 * RegisterTentacle has to run before the boss's settings can be used.
 */
#include "game/bosses/boss/BossViziruTentacle.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/MachineBossViziruTentacle.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/world/weapons/MeleeWeapon.h"

namespace game {

namespace {

// The attack parameter is read back as well as written: once it is false, OnUpdateState ends the
// strike.
const AnimatorName ATTACK{"attack"};
const AnimatorName SLASH{"slash"};
const AnimatorName AIM{"aim"};
const AnimatorName COUNTERATTACK{"counterattack"};
// Execute schedules the slash under this name and OnExitState cancels it by the same name, so both
// must use this constant.
constexpr std::string_view SLASH_CALL = "TriggerSlash";

}  // namespace

DESCRIBE(BossViziruTentacle, m_config, m_bossStateAttack)
DESCRIBE(BossStateAttack, m_eye, m_soundPrepareAttack)
DESCRIBE(BossViziruTentacleAnimationEvents, cameraShakeAttackDuration, cameraShakeAttackIntensity, m_particleData,
         m_particleAnchor, soundHitGround, m_bossStateAttack, PlaySound, EnableMeleeWeapons, DisableMeleeWeapons,
         SetTentacleVisible, GroundHit, GroundHitEnd, EndStrike)

// The tentacle

void BossViziruTentacle::OnCreate() {
    m_viewControl = GetComponent<ViewControlBossViziruTentacle>();
    m_machineBossViziruTentacle = GetComponent<MachineBossViziruTentacle>();
    if (!m_bossStateAttack) m_bossStateAttack = GetComponent<BossStateAttack>();
    m_tentacleState = TentacleVisibility::HIDDEN;
    Messenger::AddListener<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>(
        {this, &BossViziruTentacle::OnEnterSpecialAttack});
    Messenger::AddListener<MessengerEvents::BOSS_ENTER_PROJECTILES>({this, &BossViziruTentacle::OnEnterSpecialAttack});
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossViziruTentacle::OnBossPhaseEnter});
}

void BossViziruTentacle::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>(
        {this, &BossViziruTentacle::OnEnterSpecialAttack});
    Messenger::RemoveListener<MessengerEvents::BOSS_ENTER_PROJECTILES>(
        {this, &BossViziruTentacle::OnEnterSpecialAttack});
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossViziruTentacle::OnBossPhaseEnter});
}

std::shared_ptr<BossTentacleConfig> BossViziruTentacle::config() const {
    // The boss's own settings are the ones that its phases update.
    if (m_bossViziruController && m_bossViziruController->tentacleConfig())
        return m_bossViziruController->tentacleConfig();
    // Used until Init has found the boss, or when the boss has no tentacle settings.
    return m_config;
}

void BossViziruTentacle::Init() {
    // The boss is looked up first because the strike's Init reads its weapon values through
    // config(), which would otherwise fall back to the tentacle's own settings.
    m_bossViziruController = Scenes::FindComponent<BossViziru>();
    if (m_bossStateAttack) m_bossStateAttack->Init();
    m_lastAttackTime = Time::Now();
}

void BossViziruTentacle::RegisterTentacle() {
    // Init comes first, since it finds the boss to register with.
    Init();
    if (m_bossViziruController) m_bossViziruController->RegisterTentacle(this);
}

void BossViziruTentacle::OnBossPhaseEnter(BossPhaseId) {
    if (m_machineBossViziruTentacle) m_machineBossViziruTentacle->ResetCounterAttackThreshold();
    InterruptAttack();
}

void BossViziruTentacle::OnEnterSpecialAttack() {
    // Reset calls off a pending counter-attack, which InterruptAttack alone does not do;
    // InterruptAttack then tells the view to stop attacking and restarts the wait.
    Reset();
    InterruptAttack();
}

void BossViziruTentacle::InterruptAttack() {
    ChangeTentacleState(nullptr);
    if (m_viewControl) m_viewControl->Attack(false);
    m_lastAttackTime = Time::Now();
}

void BossViziruTentacle::Reset() {
    if (m_isCounterAttack) {
        // The routine is stopped before anything else; left running, it would wake after its wait,
        // raise the tentacle and strike in the middle of the special attack.
        m_counterAttack.Stop();
        DisableCounterAttack();
    }
    ChangeTentacleState(nullptr);
}

// The old state leaves before the new one is stored, so its OnExitState still sees itself as the
// current state. Null leaves the tentacle with no state, and passing the running state again makes
// it exit and enter anew.
void BossViziruTentacle::ChangeTentacleState(BossState* state) {
    if (const Ptr<BossState> old = m_currentState) old->OnExitState();
    m_currentState = state;
    if (state) state->OnEnterState();
}

void BossViziruTentacle::ResetAttackTime() {
    m_lastAttackTime = Time::Now();
}

void BossViziruTentacle::SetTentacleVisibility(TentacleVisibility visibility) {
    // Hiding counts at once, while showing only starts the view's change: the tentacle becomes
    // visible for the logic when its clip reports it through OnTentacleVisible.
    if (visibility == TentacleVisibility::HIDDEN) m_tentacleState = TentacleVisibility::HIDDEN;
    if (m_viewControl) m_viewControl->TentacleVisibility(visibility == TentacleVisibility::VISIBLE);
}

void BossViziruTentacle::OnTentacleVisible() {
    m_tentacleState = TentacleVisibility::VISIBLE;
    if (!m_isCounterAttack) m_lastAttackTime = Time::Now();
}

// Unlike OnTentacleVisible, this leaves the attack clock alone.
void BossViziruTentacle::SetTentacleVisible() {
    m_tentacleState = TentacleVisibility::VISIBLE;
}

bool BossViziruTentacle::IsTentacleVisible() const {
    return m_tentacleState == TentacleVisibility::VISIBLE;
}

bool BossViziruTentacle::IsGettingDamage() const {
    return m_machineBossViziruTentacle && m_machineBossViziruTentacle->IsGettingDamage();
}

void BossViziruTentacle::SetTarget(Transform* target) {
    m_target = target;
    if (m_bossStateAttack) m_bossStateAttack->SetTarget(target);
}

bool BossViziruTentacle::CanAttack() const {
    const Ptr<Transform> target = m_target;
    if (!target) return false;
    // A counter-attack skips the checks of rate and range, but still needs a target.
    if (m_isCounterAttack) return true;
    const std::shared_ptr<BossTentacleConfig> settings = config();
    if (!settings) return false;
    // With an attackRate of 4 and a last attack at 20, 23.9 is too early and 24 is allowed.
    if (Time::Now() - m_lastAttackTime < settings->attackRate) return false;
    // Both sides are squared, which spares a square root: with a range of 10, an offset of (6, 7,
    // 0) gives 85 against 100 and is in reach. A target at exactly the range is not.
    return (transform().position() - target->position()).lengthSquared() <
           settings->attackRange * settings->attackRange;
}

// Only restarts the clock and hands back the state; entering it is up to the caller. The result is
// null when the tentacle has no strike.
BossState* BossViziruTentacle::Attack() {
    m_lastAttackTime = Time::Now();
    return m_bossStateAttack.get();
}

void BossViziruTentacle::PrepareCounterAttack() {
    if (m_bossStateAttack) m_bossStateAttack->SetAttack(false);
    m_isCounterAttack = true;
    m_lastAttackTime = 0.;
}

void BossViziruTentacle::DisableCounterAttack() {
    m_isCounterAttack = false;
    if (m_bossViziruController) m_bossViziruController->DisableAngryIfNeeded();
}

void BossViziruTentacle::EnableMeleeWeapons(bool enabled, bool disableWeaponTrail) {
    if (m_bossStateAttack) m_bossStateAttack->EnableMeleeWeapons(enabled, disableWeaponTrail);
}

// The handle is kept so that Reset can stop the routine while it waits.
void BossViziruTentacle::StartCounterAttack() {
    m_counterAttack = StartRoutine(ProcessCounterAttack());
}

Routine BossViziruTentacle::ProcessCounterAttack() {
    // The old state must go before PrepareCounterAttack raises the flag, because leaving a strike
    // calls DisableCounterAttack and would clear it again.
    ChangeTentacleState(nullptr);
    SetTentacleVisibility(TentacleVisibility::HIDDEN);
    PrepareCounterAttack();
    const std::shared_ptr<BossTentacleConfig> settings = config();
    co_await Seconds(settings ? settings->counterAttackHiddenTime : 2.f);
    if (m_viewControl) m_viewControl->SetCounterAttack(true);
    SetTentacleVisibility(TentacleVisibility::VISIBLE);
    m_lastAttackTime = Time::Now();
    // The flag is still set here, so Execute picks the counter-attack's values and slashes without
    // delay.
    ChangeTentacleState(m_bossStateAttack.get());
}

// Its strike

void BossStateAttack::OnCreate() {
    m_bossTentacle = GetComponent<BossViziruTentacle>();
    m_anim = GetComponentInChildren<Animator>(true);
    for (MeleeWeapon* weapon : GetComponentsInChildren<MeleeWeapon>(true)) {
        m_meleeWeapons.emplace_back(weapon);
        // Every weapon reports to the same handler, so a hit by one can silence them all.
        weapon->SetOnHit({this, &BossStateAttack::OnWeaponHit});
    }
}

void BossStateAttack::Init() {
    m_isAttacking = false;
    ApplyWeaponValues(false);
    // The weapons are armed only by a strike's clip: a tentacle that rises beside the dragon, new or back from its
    // pool, does not hurt it or throw it along its rise.
    EnableMeleeWeapons(false, true);
}

void BossStateAttack::ApplyWeaponValues(bool counterAttack) {
    const std::shared_ptr<BossTentacleConfig> settings = m_bossTentacle ? m_bossTentacle->config() : nullptr;
    // Without settings the weapons keep the values they have. Past this line m_bossTentacle is
    // known to exist, since the settings came from it.
    if (!settings) return;
    SetMeleeWeaponsKnockback(counterAttack ? settings->counterAttackKnockback : settings->attackKnockback);
    SetMeleeWeaponsDamage(counterAttack ? settings->counterAttackDamage : settings->damage);
    const Ptr<BossViziru> boss = m_bossTentacle->boss();
    const float reduction =
        boss && boss->dragonSettings() ? boss->dragonSettings()->reduceDamageOnBoostPercentage : 0.f;
    for (const Ref<MeleeWeapon>& weapon : m_meleeWeapons) {
        if (weapon) weapon->SetReduceDamageOnBoostPercentage(reduction);
    }
}

void BossStateAttack::SetAttack(bool attack) {
    if (m_anim) m_anim->SetBool(ATTACK, attack);
    if (attack) PlaySound(m_soundPrepareAttack);
}

void BossStateAttack::SetMeleeWeaponsKnockback(float value) {
    for (const Ref<MeleeWeapon>& weapon : m_meleeWeapons) {
        if (weapon) weapon->SetKnockback(value);
    }
}

void BossStateAttack::SetMeleeWeaponsDamage(float value) {
    for (const Ref<MeleeWeapon>& weapon : m_meleeWeapons) {
        if (weapon) weapon->SetDamage(value);
    }
}

void BossStateAttack::EnableMeleeWeapons(bool enabled, bool disableWeaponTrail) {
    for (const Ref<MeleeWeapon>& weapon : m_meleeWeapons) {
        if (!weapon) continue;
        if (enabled) {
            // Arming a weapon ends the aiming, so the strike keeps the direction it had when the
            // blow began instead of following the dragon. Disarming leaves the aiming as it is.
            m_isAimingEnabled = false;
            weapon->EnableWeapon();
        } else {
            weapon->DisableWeapon(disableWeaponTrail);
        }
    }
}

void BossStateAttack::Execute() {
    // The kind of strike is copied at its start because Reset clears the tentacle's flag before
    // the state exits; OnExitState and OnWeaponHit still need to know which kind it was.
    m_counterAttack = m_bossTentacle && m_bossTentacle->IsCounterAttack();
    // Every strike takes the values of the phase as it stands, the first one too.
    ApplyWeaponValues(m_counterAttack);
    SetAttack(true);
    m_isAttacking = true;
    m_isAimingEnabled = true;
    SetStateReady(true);
    if (m_counterAttack) {
        TriggerSlash();
    } else {
        const std::shared_ptr<BossTentacleConfig> settings = m_bossTentacle ? m_bossTentacle->config() : nullptr;
        // An ordinary strike holds its pose for attackDelay, or 3 seconds without settings, and
        // goes on aiming meanwhile.
        CallAfter(SLASH_CALL, settings ? settings->attackDelay : 3.f, {this, &BossStateAttack::TriggerSlash});
    }
}

void BossStateAttack::TriggerSlash() {
    if (m_anim) m_anim->SetBool(SLASH, true);
}

void BossStateAttack::OnUpdateState() {
    if (m_isAimingEnabled) UpdateAim();
    // EndStrike clears the parameter at the end of the clip. Going through ChangeTentacleState
    // makes OnExitState do the cleaning up.
    if (m_anim && !m_anim->GetBool(ATTACK) && m_bossTentacle) m_bossTentacle->ChangeTentacleState(nullptr);
}

void BossStateAttack::UpdateAim() {
    const Ptr<Transform> target = m_target;
    if (!target || !m_anim) return;
    const Vec3 from = m_eye ? m_eye->position() : transform().position();
    Vec3 toTarget = target->position() - from;
    // Aiming is done in the x-y plane, so depth must not shorten the direction once it is
    // normalized.
    toTarget.z = 0.f;
    // The z of the cross product is the sine of the angle between the target's direction and the
    // tentacle's up. With up (0, 1, 0), an offset of (3, 4) normalizes to (0.6, 0.8) and gives
    // 0.6; a target on the left gives a negative value and one straight above gives 0.
    m_anim->SetFloat(AIM, Vec3::Cross(toTarget.normalized(), transform().up()).z);
}

void BossStateAttack::OnExitState() {
    // A strike broken off during its delay would otherwise still set the slash parameter after the
    // state has been left.
    CancelCall(SLASH_CALL);
    if (m_anim) m_anim->SetBool(SLASH, false);
    // The counter-attack's knockback and damage are taken off the weapons again.
    if (m_counterAttack) ApplyWeaponValues(false);
    m_counterAttack = false;
    SetStateReady(false);
    m_isAttacking = false;
    m_isAimingEnabled = false;
    EnableMeleeWeapons(false, true);
    if (m_bossTentacle) {
        // Attack set the clock at the start of the strike; setting it again here makes the wait
        // for the next one run from its end.
        m_bossTentacle->ResetAttackTime();
        m_bossTentacle->DisableCounterAttack();
    }
    if (m_anim) m_anim->SetBool(COUNTERATTACK, false);
}

void BossStateAttack::OnWeaponHit() {
    // One blow hurts once: all of this tentacle's weapons go quiet at once.
    EnableMeleeWeapons(false, false);
    // Only a counter-attack that lands also cancels the dragon's fury.
    if (!m_counterAttack) return;
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        if (const Ptr<DragonBreathBehaviour> breath = player->breathBehaviour()) breath->CancelFury();
    }
}

// The tentacle's clips

void BossViziruTentacleAnimationEvents::OnCreate() {
    m_tentacle = GetComponentInParents<BossViziruTentacle>();
    if (!m_bossStateAttack) m_bossStateAttack = GetComponentInParents<BossStateAttack>();
    if (m_particleData.IsValid()) m_particleData.CreatePool();
}

void BossViziruTentacleAnimationEvents::PlaySound(const std::string& audioId) {
    if (!audioId.empty()) AudioController::Play(audioId, transform().position());
}

void BossViziruTentacleAnimationEvents::EnableMeleeWeapons() {
    // The second argument has no effect when arming; it is passed on only when a weapon is
    // disabled.
    if (m_bossStateAttack) m_bossStateAttack->EnableMeleeWeapons(true, true);
}

void BossViziruTentacleAnimationEvents::DisableMeleeWeapons() {
    if (m_bossStateAttack) m_bossStateAttack->EnableMeleeWeapons(false, true);
}

void BossViziruTentacleAnimationEvents::SetTentacleVisible() {
    // A risen tentacle waits a whole round before its first strike.
    if (m_tentacle) m_tentacle->OnTentacleVisible();
}

void BossViziruTentacleAnimationEvents::GroundHit() {
    // The two flags let one ground hit through per strike. The first call clears the start flag
    // and sets the end flag, so repeated events from the clip return here until GroundHitEnd swaps
    // them back.
    if (!m_attackStartFlag) return;
    m_attackStartFlag = false;
    m_attackEndFlag = true;
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(cameraShakeAttackDuration, cameraShakeAttackIntensity);
    if (m_particleData.IsValid())
        m_particleData.Spawn(m_particleAnchor ? m_particleAnchor->position() : transform().position());
    PlaySound(soundHitGround);
}

void BossViziruTentacleAnimationEvents::EndStrike() {
    // This only clears the attack parameter; the state itself is left on its next OnUpdateState.
    if (m_bossStateAttack) m_bossStateAttack->SetAttack(false);
}

void BossViziruTentacleAnimationEvents::GroundHitEnd() {
    // Without a ground hit before it, the end event changes nothing.
    if (!m_attackEndFlag) return;
    m_attackStartFlag = true;
    m_attackEndFlag = false;
}

}  // namespace game
