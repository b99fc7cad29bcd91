/*
 * Turns the player's fire on a tentacle into damage to the boss. A burn passes the filters in Burn
 * and ReceiveDamage, goes to the boss, and also adds to a running sum; when the sum reaches the
 * configured limit, the boss answers with a fireball rain, projectiles or a counter-attack, and
 * the sum starts again at zero. Each frame the body's CustomUpdate looks for the boss if it has
 * none yet, eases the wound value up or down and hands it to the view, which turns it into a
 * colour on the materials. The view also sets animator values and plays sounds.
 */
#include "game/bosses/boss/MachineBossViziruTentacle.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/scene/Scenes.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/pilots/Pilot.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/BossViziruAnimator.h"
#include "game/bosses/boss/BossViziruTentacle.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/world/entities/IEntity.h"
#include "game/world/views/PreyAnimationEvents.h"

namespace game {

namespace {

// These must match the parameter names in the tentacle's animator.
const AnimatorName ATTACK{"attack"};
const AnimatorName DAMAGE{"damage"};
const AnimatorName VISIBLE{"tentacle_visible"};
const AnimatorName COUNTERATTACK{"counterattack"};
const AnimatorName AIM{"aim"};

}  // namespace

DESCRIBE(MachineBossViziruTentacle, m_dragonConfig, m_sensor, m_inflammable, m_edible, m_eye)
DESCRIBE(ViewControlBossViziruTentacle, m_config, m_onAttackAudio, m_onBurnAudio, m_corpseAsset)

// The body

void MachineBossViziruTentacle::OnCreate() {
    m_bossStateAttack = GetComponent<BossStateAttack>();
    m_bossViziruTentacle = GetComponent<BossViziruTentacle>();
    m_pilot = GetComponent<Pilot>();
    m_viewControl = GetComponent<ViewControlBossViziruTentacle>();
    m_entity = GetComponent<IEntity>();
    // A described m_eye takes precedence; the child named "eye" is only the fallback, and eye()
    // uses the body's position if neither exists.
    if (!m_eye) {
        if (const Ptr<SceneObject> eye = object().FindDescendant("eye")) m_eye = &eye->transform();
    }
    m_sensor.Attach(this, m_entity.get(), m_pilot.get());
    m_inflammable.Attach(this, m_entity.get(), m_pilot.get());
    m_edible.Attach(this, m_entity.get(), m_pilot.get());
    m_signals.Init();
}

void MachineBossViziruTentacle::Spawn(ISpawner*) {
    m_signals.Init();
    m_sensor.Init();
    m_inflammable.Init();
    if (const std::optional<DragonSense::Enemy> dragon = DragonSense::AsEnemy()) {
        const std::vector<Ptr<Transform>> holdPoints = DragonSense::HoldPreyPoints();
        // Aims at the last hold point, or at the body when the dragon has none.
        Transform* aim = holdPoints.empty() ? DragonSense::Body().get() : holdPoints.back().get();
        m_sensor.SetupEnemy(aim, dragon->eatDistanceSqr, dragon->hitBounds);
    }
    m_upVector = Vec3::up;
    m_damageLerp = 0.f;
    m_counterAttackThreshold = 0.f;
    transform().setRotation(Quat::Euler(0.f, 180.f, 0.f));
    CheckIfBossSpawned();
}

// Runs from Spawn and then from each CustomUpdate until the scene holds a boss, since the tentacle
// may spawn first. The flag makes registration and the strike state's Init happen once.
void MachineBossViziruTentacle::CheckIfBossSpawned() {
    if (m_isBossSpawned) return;
    m_bossViziru = Scenes::FindComponent<BossViziru>();
    if (!m_bossViziru) return;
    m_isBossSpawned = true;
    if (m_bossViziruTentacle) m_bossViziruTentacle->RegisterTentacle();
    if (m_bossStateAttack) m_bossStateAttack->Init();
}

Vec3 MachineBossViziruTentacle::eye() const {
    return m_eye ? m_eye->position() : position();
}

bool MachineBossViziruTentacle::isPetTarget() const {
    return m_bossViziruTentacle && m_bossViziruTentacle->IsTentacleVisible();
}

bool MachineBossViziruTentacle::IsDead() const {
    return m_bossViziru && m_bossViziru->IsDead();
}

bool MachineBossViziruTentacle::IsBossDoingSpecialAttack() const {
    return m_bossViziru && m_bossViziru->IsDoingSpecialAttack();
}

bool MachineBossViziruTentacle::IsBossPhaseActive() const {
    return m_bossViziru && m_bossViziru->IsPhaseActive();
}

void MachineBossViziruTentacle::OnTrigger(BrainEvent trigger, const EventParams&) {
    if (trigger == SignalTriggers::onBurning && m_viewControl) m_viewControl->Burn(m_inflammable.burningTime());
}

bool MachineBossViziruTentacle::Burn(Transform* burner, EntityType source, KillType, bool, FireColorType) {
    if (source != EntityType::PLAYER) return false;
    if (burner && BLACK_LISTED_ATTACKS.contains(burner->object().name())) return false;
    // The tentacle's own settings come first, then the boss's, and without either a burn costs 1.
    const std::shared_ptr<BossDragonConfig> dragon =
        m_dragonConfig ? m_dragonConfig : (m_bossViziru ? m_bossViziru->dragonSettings() : nullptr);
    ReceiveDamage(dragon ? dragon->damage : 1.f);
    return false;
}

void MachineBossViziruTentacle::ReceiveDamage(float damage) {
    const Ptr<BossViziru> boss = m_bossViziru;
    const Ptr<BossViziruTentacle> tentacle = m_bossViziruTentacle;
    if (!boss || !tentacle) return;
    // A hidden or counter-attacking tentacle takes no damage, and neither does one whose boss is
    // dead, in a special attack or without an active phase.
    if (tentacle->IsCounterAttack() || !tentacle->IsTentacleVisible() || boss->IsDead() ||
        boss->IsDoingSpecialAttack() || !boss->IsPhaseActive())
        return;

    // Only the first hit of a burst interrupts the strike and plays the reaction; the flag stays
    // set until CustomUpdate sees a long enough pause.
    if (!m_isGettingDamage) {
        tentacle->InterruptAttack();
        m_damageLerpTimeElapsed = 0.f;
        if (boss->bossAnimator()) boss->bossAnimator()->TriggerDamage();
        if (boss->config()) boss->PlaySound(boss->config()->m_damageSFX);
    }
    m_isGettingDamage = true;
    m_lastDamageTime = Time::Now();
    if (m_viewControl) m_viewControl->GetDamage(true);

    boss->ReceiveDamage(damage);
    // That damage may have killed the boss, and a dead one must not start an attack.
    if (boss->IsDead()) return;

    m_counterAttackThreshold += damage;
    const std::shared_ptr<BossTentacleConfig> settings = tentacle->config();
    // With a limit of 5 and burns of 2, the sum runs 2, 4, 6 and the third burn gets past here.
    // The surplus is dropped, because the sum goes back to 0 and not to 1.
    if (!settings || m_counterAttackThreshold < settings->counterAttackDamageThreshold) return;

    // One full sum leads to one answer, tried in this order. A rain that is due returns before the
    // projectiles counter is raised, so that counter advances only on the other occasions.
    boss->IncreaseFireballRainCounter();
    if (boss->CheckIfMustExecuteFireballRain()) {
        m_counterAttackThreshold = 0.f;
        boss->ExecuteFireballRain();
        return;
    }
    boss->IncreaseProjectilesCounter();
    if (boss->CheckIfMustExecuteProjectiles()) {
        m_counterAttackThreshold = 0.f;
        boss->ExecuteProjectiles();
        return;
    }
    tentacle->StartCounterAttack();
    m_counterAttackThreshold = 0.f;
}

void MachineBossViziruTentacle::CustomUpdate() {
    CheckIfBossSpawned();
    const std::shared_ptr<BossTentacleConfig> settings =
        m_bossViziruTentacle ? m_bossViziruTentacle->config() : nullptr;
    const float damageTime = settings ? settings->damageTime : 1.5f;
    // A damageTime of zero counts as finished, so the value jumps to its goal without a division
    // by zero.
    const float progress = damageTime > 0.f ? m_damageLerpTimeElapsed / damageTime : 1.f;
    if (m_isGettingDamage) {
        // The value just reached is the start of the next step, so a change of direction carries
        // on from there without a jump.
        m_damageLerp = Math::SmoothStep(m_damageLerp, damageTime, progress);
        if (Time::Now() - m_lastDamageTime >= (settings ? settings->recoverFromDamageTime : 1.f)) {
            m_damageLerpTimeElapsed = 0.f;
            if (m_viewControl) m_viewControl->GetDamage(false);
            m_isGettingDamage = false;
        }
    } else {
        m_damageLerp = Math::SmoothStep(m_damageLerp, 0.f, progress);
    }
    m_inflammable.Update();
    if (m_viewControl) {
        // Set before the view's update, which takes off one frame's time and computes the colour
        // from the rest.
        m_viewControl->SetDamageFeedbackTimer(m_damageLerp);
        m_viewControl->CustomUpdate();
    }
    m_damageLerpTimeElapsed += Time::Delta();
}

// The view

void ViewControlBossViziruTentacle::OnCreate() {
    m_animator = GetComponentInChildren<Animator>(true);
    m_slots.Take(Util::GetModelRenderers(&object()), true);
    m_animEvents = GetComponentInChildren<PreyAnimationEvents>(true);
    if (m_animEvents) m_animEvents->onAttackStart.Add({this, &ViewControlBossViziruTentacle::animEventsOnAttackStart});
}

void ViewControlBossViziruTentacle::Spawn(ISpawner*) {
    m_materialType = MaterialType::NONE;
}

void ViewControlBossViziruTentacle::CustomUpdate() {
    m_damageFeedbackTimer = std::max(0.f, m_damageFeedbackTimer - Time::Delta());
    const Ptr<BossViziruTentacle> tentacle = GetComponent<BossViziruTentacle>();
    const std::shared_ptr<BossTentacleConfig> settings = tentacle && tentacle->config() ? tentacle->config() : m_config;
    const Color flash = settings ? settings->damageColor : Color{1.f, 0.f, 0.f, 1.f};
    const float damageTime = settings ? settings->damageTime : 1.5f;
    // With a damageTime of 1.5, a timer of 0.75 gives half of the flash colour.
    const float share = damageTime > 0.f ? m_damageFeedbackTimer / damageTime : 0.f;
    // Written at a share of zero too, which is what clears the last trace of a flash.
    SetColorAdd(flash * share);
}

void ViewControlBossViziruTentacle::SetColorAdd(Color color) {
    for (const std::shared_ptr<Material>& material : m_slots.ownMaterials()) {
        if (material) material->SetColor("_ColorAdd", {color.r, color.g, color.b, 0.f});
    }
}

void ViewControlBossViziruTentacle::Attack(bool on) {
    if (m_animator) m_animator->SetBool(ATTACK, on);
}

void ViewControlBossViziruTentacle::GetDamage(bool on) {
    if (m_animator) m_animator->SetBool(DAMAGE, on);
}

void ViewControlBossViziruTentacle::TentacleVisibility(bool on) {
    if (m_animator) m_animator->SetBool(VISIBLE, on);
}

void ViewControlBossViziruTentacle::SetCounterAttack(bool on) {
    if (m_animator) m_animator->SetBool(COUNTERATTACK, on);
}

void ViewControlBossViziruTentacle::Aim(float blend) {
    if (m_animator) m_animator->SetFloat(AIM, blend);
}

void ViewControlBossViziruTentacle::Burn(float) {
    if (!m_onBurnAudio.empty()) AudioController::Play(m_onBurnAudio, transform().position());
}

void ViewControlBossViziruTentacle::Freezing(float freezeLevel) {
    // Only the step up from zero sounds: levels 0, 0.2, 0.5 play it once, at 0.2.
    if (m_freezingLevel <= 0.f && freezeLevel > 0.f) AudioController::Play("freeze", transform().position());
    m_freezingLevel = freezeLevel;
}

void ViewControlBossViziruTentacle::SetMaterialType(MaterialType type) {
    m_materialType = type;
    m_slots.Show(type);
}

}  // namespace game
