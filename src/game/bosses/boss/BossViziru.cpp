/*
 * Drives the boss fight from sleep to death. Spawn enters phase 0, whose delayed wake-up leads to
 * OnBossWakeupFinished and DecidePhase, where the remaining health picks the fighting phase; from
 * then on ReceiveDamage moves the phases forward. Each phase entry reaches OnBossPhaseEnter, which
 * copies that phase's numbers into settings objects shared with the attacks. OnFrame then updates
 * either the running special attack or the tentacles. Health and attack counters are mirrored in
 * the user's campaign, so that a later run can take them up, while saves of wounds are spaced out
 * in time.
 */
#include "game/bosses/boss/BossViziru.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossRewards.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/bosses/boss/BossStateFireballRain.h"
#include "game/bosses/boss/BossStateLaserBall.h"
#include "game/bosses/boss/BossViziruAnimator.h"
#include "game/bosses/boss/BossViziruTentacle.h"
#include "game/bosses/boss/BossViziruTutorial.h"
#include "game/content/DefinitionsCategory.h"
#include "game/core/events/BossEvents.h"
#include "game/devtools/ControlPanel.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

// The phases delay this call on the boss and not on themselves, so that the boss's OnDestroy can
// cancel it by the same name.
constexpr std::string_view SHOW_TENTACLES_CALL = "DelayShowTentacles";

// Null without a users manager or a current user. Callers then skip the campaign, and the fight
// goes on without being recorded.
BossCampaign* Campaign() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    return user ? user->bossCampaign().get() : nullptr;
}

Transform* PlayerTransform() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? &player->transform() : nullptr;
}

}  // namespace

DESCRIBE(BossViziruPhaseBase)
DESCRIBE(BossViziruPhase0)
DESCRIBE(BossViziruPhase1)
DESCRIBE(BossViziruPhase2)
DESCRIBE(BossViziruPhase3)
DESCRIBE(BossViziruPhase4, m_sfxBossDeath)
DESCRIBE(BossViziru, m_config, m_tentacleConfig, m_fireballRainConfig, m_homingProjectilesConfig, m_dragonSettings,
         m_bossPhase0, m_bossPhase1, m_bossPhase2, m_bossPhase3, m_bossPhase4, m_fireballRain, m_laserBall,
         DelayShowTentacles, OnBossWakeupFinished, OnBossAppear)

// The phases

void BossViziruPhaseBase::OnCreate() {
    m_boss = GetComponent<BossViziru>();
}

// Only puts the boss to sleep and times its wake-up; the fighting phase is chosen later, in
// DecidePhase.
void BossViziruPhase0::OnEnterPhase() {
    BossPhase::OnEnterPhase();
    if (!m_boss) return;
    m_boss->ChangeState(nullptr);
    SetPhaseActive(true);
    const float sleep = m_boss->config() ? m_boss->config()->phase0Duration : 3.f;
    CallAfter("DelayWakeup", sleep, {this, &BossViziruPhase0::DelayWakeup});
}

void BossViziruPhase0::DelayWakeup() {
    if (m_boss && m_boss->bossAnimator()) m_boss->bossAnimator()->Wakeup();
}

// The tentacles do not come at once: DelayShowTentacles raises them after the delay and marks the
// current phase active.
void BossViziruPhase1::OnEnterPhase() {
    BossPhase::OnEnterPhase();
    if (!m_boss) return;
    m_boss->ChangeState(nullptr);
    const float delay = m_boss->config() ? m_boss->config()->delayShowTentaclesFirstTime : 2.f;
    m_boss->CallAfter(SHOW_TENTACLES_CALL, delay, {m_boss.get(), &BossViziru::DelayShowTentacles});
}

namespace {

/// Phases 2 and 3 alike: hidden tentacles, and the boss comes back before they rise.
void EnterLaterPhase(BossViziru& boss, float reappearDelay) {
    boss.ChangeState(nullptr);
    boss.SetTentaclesVisibility(TentacleVisibility::HIDDEN);
    // Not started means that a wounded boss wakes straight into this phase, so the tentacles come
    // after the first-time delay as in phase 1. In a running battle the boss hides first and shows
    // itself again after reappearDelay.
    if (!boss.IsBattleStarted()) {
        const float delay = boss.config() ? boss.config()->delayShowTentaclesFirstTime : 2.f;
        boss.CallAfter(SHOW_TENTACLES_CALL, delay, {&boss, &BossViziru::DelayShowTentacles});
    } else {
        boss.StartRoutine(boss.HideShowSequence(reappearDelay));
    }
}

}  // namespace

void BossViziruPhase2::OnEnterPhase() {
    BossPhase::OnEnterPhase();
    if (m_boss) EnterLaterPhase(*m_boss, m_boss->config() ? m_boss->config()->delayShowTentaclesSecondPhase : 3.f);
}

void BossViziruPhase3::OnEnterPhase() {
    BossPhase::OnEnterPhase();
    if (m_boss) EnterLaterPhase(*m_boss, m_boss->config() ? m_boss->config()->delayShowtentaclesThirdPhase : 3.f);
}

void BossViziruPhase4::OnEnterPhase() {
    BossPhase::OnEnterPhase();
    if (!m_boss) return;
    m_boss->ChangeState(nullptr);
    m_boss->ResetTentacles();
    m_boss->SetTentaclesVisibility(TentacleVisibility::HIDDEN);
    m_boss->EnableEyes(false);
    // The flag guards what follows against a second entry, which would advance the campaign and
    // hand out the rewards twice. The lines above it run on each entry.
    if (std::exchange(m_executeOnce, true)) return;

    // The run controller has heard of the death in the broadcast above, and tracked the run's end before this.
    const BossViziruDefinition& beaten = m_boss->definition();
    if (BossCampaign* campaign = Campaign()) {
        const std::string sku = m_boss->GetSku();
        // True from level 3 on: beating level 2 gives false, beating level 3 gives true.
        const bool lastLevel = beaten.level > 2;
        // The beaten level's entry is overwritten with the next level and its full health, so the
        // next fight does not begin with a dead boss.
        campaign->SetBossSettings(sku, m_boss->nextDifficultyLevel(), beaten.nextLevelHp, 0, 0, lastLevel);
        campaign->ClosePortal(lastLevel);
        campaign->pendingVictoryPopup = true;
    }
    if (BossRewards::GenerateRewards(beaten.rewards, DefinitionsCategory::BOSS_REWARDS, "boss", false))
        BossRewards::PushRewards();
    // The victory and its prizes are kept at once, so that no crash can take them back.
    if (const Ptr<PersistenceFacade> persistence = PersistenceFacade::instance()) persistence->Save_Request(true);

    if (m_boss->bossAnimator()) m_boss->bossAnimator()->TriggerDead();
    m_boss->PlaySound(m_sfxBossDeath);
    // The dragon can no longer be hurt once the boss is beaten.
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->setModInvulnerable(true);
}

// The boss

void BossViziru::OnCreate() {
    m_bossAnimator = GetComponent<BossViziruAnimator>();
    m_tutorial = GetComponent<BossViziruTutorial>();
    for (BossEyesLookAt* eye : GetComponentsInChildren<BossEyesLookAt>(true)) m_eyes.emplace_back(eye);
    // References already set by the description are kept; the lookups only fill those left empty.
    if (!m_bossPhase0) m_bossPhase0 = GetComponent<BossViziruPhase0>();
    if (!m_bossPhase1) m_bossPhase1 = GetComponent<BossViziruPhase1>();
    if (!m_bossPhase2) m_bossPhase2 = GetComponent<BossViziruPhase2>();
    if (!m_bossPhase3) m_bossPhase3 = GetComponent<BossViziruPhase3>();
    if (!m_bossPhase4) m_bossPhase4 = GetComponent<BossViziruPhase4>();
    if (!m_fireballRain) m_fireballRain = GetComponent<BossStateFireballRain>();
    if (!m_laserBall) m_laserBall = GetComponent<BossStateLaserBall>();
    // The attacks share the boss's settings, which its phases update.
    if (!m_fireballRainConfig && m_fireballRain) m_fireballRainConfig = m_fireballRain->config();
    if (!m_homingProjectilesConfig && m_laserBall) m_homingProjectilesConfig = m_laserBall->config();
    // From here on the settings objects exist, which is why later methods such as LoadDefinitions,
    // ReceiveDamage and UpdatePhaseParameters use them without a null check.
    if (!m_config) m_config = std::make_shared<BossViziruConfig>();
    if (!m_tentacleConfig) m_tentacleConfig = std::make_shared<BossTentacleConfig>();
    if (!m_fireballRainConfig) m_fireballRainConfig = std::make_shared<BossFireballRainConfig>();
    if (!m_homingProjectilesConfig) m_homingProjectilesConfig = std::make_shared<BossLaserBallConfig>();
    if (!m_dragonSettings) m_dragonSettings = std::make_shared<BossDragonConfig>();
    // Handing the objects back makes boss and attack hold the same one, whether it came from the
    // boss, from the attack or was made just now.
    if (m_fireballRain) m_fireballRain->setConfig(m_fireballRainConfig);
    if (m_laserBall) m_laserBall->setConfig(m_homingProjectilesConfig);
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossViziru::OnBossPhaseEnter});
    // Comes last because it writes health, level and dragon values into the settings made above.
    LoadDefinitions();
}

void BossViziru::OnDestroy() {
    // On quitting, the pause before has saved.
    if (m_woundUnsaved && !Engine::quitting()) SaveWound();
    m_hideShow.Stop();
    CancelCall(SHOW_TENTACLES_CALL);
    // Must name the same object and method as the AddListener in OnCreate, so that no phase event
    // reaches a destroyed boss.
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossViziru::OnBossPhaseEnter});
}

// Fills the fight's definition from the rules, the campaign and the dragon's tier. Without a
// campaign, or without a matching row, it returns early and the values already in the settings
// stay in force.
void BossViziru::LoadDefinitions() {
    BossCampaign* campaign = Campaign();
    if (!campaign) return;
    const std::string sku = m_config->sku;
    if (const Shared<BossSettings> settings = campaign->GetBossSettings(sku)) m_bossSettings = *settings;
    // The tier comes from the dragon in play, else from the currently chosen one, else it stays at
    // the lowest fallback.
    DragonTier tier = DragonTier::TIER_0;
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        tier = player->tier();
    } else if (const Shared<IDragonData> dragon = DragonManager::IsReady() ? DragonManager::CurrentDragon() : nullptr) {
        tier = dragon->tier();
    }
    std::optional<BossViziruDefinition> fight = BossViziruDefinition::Load(sku, *campaign, tier);
    if (!fight) {
        ControlPanel::LogWarning(
            fmt::format("The rules lack a row of the boss {}; it fights with its own settings", sku));
        return;
    }
    m_definition = std::move(*fight);
    m_config->currentDifficultyLevel = m_definition.level;
    // The starting health may be below the full health in m_definition.hp, as for a boss wounded
    // in an earlier run; the phase is worked out from the ratio of the two.
    m_config->health = m_definition.startingHp;
    m_nextDifficultyLevel = m_definition.nextLevel;
    m_dragonSettings->damage = m_definition.dragonDamage;
    m_dragonSettings->increaseDragonSpeedPercentage = m_definition.increaseDragonSpeedPercentage;
}

void BossViziru::Spawn(ISpawner*) {
    // Without a loaded definition the settings' health becomes the full health. It is at least 1,
    // since PhaseForHealth divides by it and reads a full health of 0 as 0 percent, which is phase
    // 3.
    if (m_definition.hp <= 0.f) m_definition.hp = std::max(m_config->health, 1.f);
    ChangePhase(m_bossPhase0.get());
}

// Queries

const std::string& BossViziru::GetSku() const {
    // The saved entry's sku takes precedence; the settings' own serves when no entry was loaded.
    return m_bossSettings.sku.empty() ? m_config->sku : m_bossSettings.sku;
}

float BossViziru::GetHealth() const {
    return m_config ? m_config->health : 0.f;
}

// Gives the percentage of health at or below which the phase applies; phases without such a
// threshold give 0.
float BossViziru::GetPercentagePhase(BossPhaseId phaseId) const {
    if (phaseId == BossPhaseId::PHASE_2) return m_definition.percentagePhase2;
    if (phaseId == BossPhaseId::PHASE_3) return m_definition.percentagePhase3;
    return 0.f;
}

// Turns the two thresholds into each phase's share of the health bar. With thresholds of 60 and 30
// percent, r3 is 0.3, r2 is 0.6 - 0.3 = 0.3 and the first phase gets 1 - 0.3 - 0.3 = 0.4, so the
// three add up to 1.
std::array<float, 3> BossViziru::GetHpRatePerPhase() const {
    const float r3 = m_definition.percentagePhase3 / 100.f;
    const float r2 = m_definition.percentagePhase2 / 100.f - r3;
    return {1.f - r2 - r3, r2, r3};
}

int BossViziru::GetDifficultyLevel() const {
    return m_config ? m_config->currentDifficultyLevel : 1;
}

// An id without a case of its own, the initial one included, gives the sleeping phase.
Ptr<BossPhase> BossViziru::GetPhase(BossPhaseId phaseId) const {
    switch (phaseId) {
        case BossPhaseId::PHASE_1: return m_bossPhase1.get();
        case BossPhaseId::PHASE_2: return m_bossPhase2.get();
        case BossPhaseId::PHASE_3: return m_bossPhase3.get();
        case BossPhaseId::PHASE_BOSS_DEAD: return m_bossPhase4.get();
        default: return m_bossPhase0.get();
    }
}

Ptr<BossState> BossViziru::GetState(BossStateId stateId) const {
    if (stateId == BossStateId::SPECIAL_ATTACK1) return m_fireballRain.get();
    if (stateId == BossStateId::SPECIAL_ATTACK2) return m_laserBall.get();
    return nullptr;
}

// True only in the three fighting phases, not while the boss sleeps or once it is dead.
bool BossViziru::IsGameplayPhaseActive() const {
    const BossPhaseId phase = GetCurrentPhase();
    return m_currentPhase &&
           (phase == BossPhaseId::PHASE_1 || phase == BossPhaseId::PHASE_2 || phase == BossPhaseId::PHASE_3);
}

// Rocks do nothing while the boss sleeps, waits for its phase to become active, performs a special
// attack or is dead.
bool BossViziru::IsDamageableByRock() const {
    return GetHealth() > 0.f && IsPhaseActive() && IsGameplayPhaseActive() && !IsDoingSpecialAttack();
}

// A boss without a tutorial component counts as having completed it, so nothing waits for a lesson
// that cannot come. Other types count as completed too.
bool BossViziru::IsTutorialCompleted(TutorialType type) const {
    if (type == TutorialType::BOOST_LAVA_ROCK) return !m_tutorial || m_tutorial->IsTutorialLavaRockCompleted();
    return true;
}

void BossViziru::SetTutorialCompleted(TutorialType type) {
    if (type == TutorialType::BOOST_LAVA_ROCK && m_tutorial) m_tutorial->SetTutorialLavaRockCompleted();
}

// The fight

BossPhaseId BossViziru::PhaseForHealth(float health) const {
    // Multiplied first, so that a health of exactly a threshold's share is not lost to rounding.
    const float pct = m_definition.hp > 0.f ? health * 100.f / m_definition.hp : 0.f;
    // The lower threshold is tested first, as a health below it is below the other too. With a
    // full health of 1000 and thresholds of 60 and 30, a health of 300 gives 30 and phase 3, 450
    // gives phase 2 and 601 gives phase 1.
    if (pct <= m_definition.percentagePhase3) return BossPhaseId::PHASE_3;
    if (pct <= m_definition.percentagePhase2) return BossPhaseId::PHASE_2;
    return BossPhaseId::PHASE_1;
}

// The battle is marked as started only after the phase is entered. Set earlier, the flag would
// make a boss waking into phase 2 or 3 take the hide-and-show path of EnterLaterPhase instead of
// the first-time delay.
void BossViziru::DecidePhase() {
    ChangePhase(GetPhase(PhaseForHealth(GetHealth())).get());
    OnBossAppear();
    EnableEyes(true);
    m_isBattleStarted = true;
}

void BossViziru::OnBossWakeupFinished() {
    DecidePhase();
    if (m_bossAnimator) m_bossAnimator->SetDifficulty(GetDifficultyLevel());
}

void BossViziru::ReceiveDamage(float damage) {
    // Blows after death are ignored, so phase 4 is not entered again from here.
    if (GetHealth() <= 0.f) return;
    // The health stops at 0, so a blow of 50 on a health of 30 stores 0 and not -20.
    m_config->health = std::max(0.f, GetHealth() - damage);
    if (BossCampaign* campaign = Campaign()) {
        campaign->SetBossHealth(GetSku(), m_config->health);
        // The death is kept at once as it is entered.
        m_woundUnsaved = GetHealth() > 0.f;
        // Saves at most once per interval. A blow that comes too soon only leaves the flag set,
        // and OnFrame saves it when the interval has passed.
        if (m_woundUnsaved && Time::Real() - m_woundSavedAt >= WOUND_SAVE_INTERVAL) SaveWound();
    }
    // Death can be entered from whichever phase is current, unlike the steps between the fighting
    // phases below.
    if (GetHealth() <= 0.f) {
        ChangePhase(m_bossPhase4.get());
        return;
    }
    // The phases follow one another: the first gives way only to the second, and the third comes only after the
    // second, so a blow that takes the first past both thresholds leaves it where it is.
    const BossPhaseId current = GetCurrentPhase();
    const BossPhaseId wanted = PhaseForHealth(GetHealth());
    // With thresholds of 60 and 30, a blow in phase 1 from 70 to 20 percent wants phase 3, and the
    // boss stays in phase 1. A blow from 70 to 50 percent moves it to phase 2.
    if ((current == BossPhaseId::PHASE_1 && wanted == BossPhaseId::PHASE_2) ||
        (current == BossPhaseId::PHASE_2 && wanted == BossPhaseId::PHASE_3))
        ChangePhase(GetPhase(wanted).get());
    if (m_tutorial) m_tutorial->SetTutorialDamageTentaclesCompleted();
    if (RewardManager::isInstanceCreated()) RewardManager::AddBossDamage(damage);
}

void BossViziru::ReceiveDamageByRock(float damage) {
    if (m_bossAnimator) {
        m_bossAnimator->SetIdle(BossViziruAnimator::IdleState::Angry);
        m_bossAnimator->TriggerDamage();
    }
    ReceiveDamage(damage);
    // A deadly blow makes no sound here, as phase 4 plays the death sound instead.
    if (!IsDead()) PlaySound(m_config->m_damageSFX);
}

void BossViziru::OnBossPhaseEnter(BossPhaseId phaseId) {
    // The parameters are set for each entry, before the counters are touched; ids outside the
    // three fighting phases leave them as they are.
    UpdatePhaseParameters(phaseId);
    ResetTentacles();
    // Returns before the flag below is used up; otherwise the sleeping phase would count as the
    // first entry and the stored counters would be lost at the next one.
    if (phaseId == BossPhaseId::PHASE_INIT) return;
    if (!std::exchange(m_firstTimeEnterPhase, true)) {
        // An attack that was close to coming when the last run ended stays close.
        const BossCampaign* campaign = Campaign();
        const Shared<BossSettings> entry = campaign ? campaign->GetBossSettings(GetSku()) : nullptr;
        // A missing entry or a stored value below 1 starts the counter at 0.
        m_fireballRainCounter = entry && entry->specialAttack1Counter >= 1 ? entry->specialAttack1Counter : 0;
        m_projectilesCounter = entry && entry->specialAttack2Counter >= 1 ? entry->specialAttack2Counter : 0;
        StoreCounters();
        return;
    }
    // Later phase entries start both counters anew, in the campaign as well.
    ResetFireballRainCounter();
    ResetProjectilesCounter();
}

void BossViziru::UpdatePhaseParameters(BossPhaseId phaseId) {
    // Guards the index below, where the phase's number less one picks the entry: the first phase
    // reads entry 0 and the third reads entry 2.
    if (phaseId < BossPhaseId::PHASE_1 || phaseId > BossPhaseId::PHASE_3) return;
    const BossViziruPhaseDefinition& phase = m_definition.phase[static_cast<size_t>(phaseId) - 1];
    m_phaseDefinition = &phase;
    m_config->ApplyPhase(phase);
    m_tentacleConfig->ApplyPhase(phase);
    // These writes reach the attacks through the shared settings objects, so the attacks need no
    // call of their own at a change of phase.
    m_fireballRainConfig->SetUsablePatterns(phase.fireballRainPatterns);
    m_fireballRainConfig->fireballProjectileDownSpeed = static_cast<float>(phase.fireballRainProjectileDownSpeed);
    m_fireballRainConfig->fireballDamage = static_cast<float>(phase.fireballRainProjectileDamage);
    m_homingProjectilesConfig->projectileSpeed = static_cast<float>(phase.homingProjectilesSpeed);
    m_homingProjectilesConfig->projectileDamage = static_cast<float>(phase.homingProjectilesDamage);
    m_dragonSettings->reduceDamageOnBoostPercentage = phase.reduceDamageOnBoostPercentage;
}

// The flag and the time are set even if there is no persistence to ask, so a missing one is not
// tried again on each frame.
void BossViziru::SaveWound() {
    m_woundUnsaved = false;
    m_woundSavedAt = Time::Real();
    if (const Ptr<PersistenceFacade> persistence = PersistenceFacade::instance()) persistence->Save_Request();
}

void BossViziru::OnFrame() {
    // Stands before the early returns, so that a pending wound is saved even while no phase is
    // active or an attack runs.
    if (m_woundUnsaved && Time::Real() - m_woundSavedAt >= WOUND_SAVE_INTERVAL) SaveWound();
    if (m_tentacles.empty() || !m_currentPhase || !m_currentPhase->IsPhaseActive()) return;
    // Tentacles strike only between special attacks. An attack that is entered but not yet ready
    // gets no updates, and the tentacles get none either.
    if (!m_currentState) {
        CheckTentacles(PlayerTransform());
    } else if (m_currentState->IsStateReady()) {
        m_currentState->OnUpdateState();
    }
}

// A strike under way is updated even when the dragon is dead; only a new strike needs a living
// dragon, a visible tentacle and its own consent through CanAttack. Damage is gathered over all
// tentacles, so that the angry pose is set once after the loop.
void BossViziru::CheckTentacles(Transform* target) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const bool dragonAlive = player && player->IsAlive();
    bool damaged = false;
    for (size_t i = 0; i < m_tentacles.size(); ++i) {
        const Ptr<BossViziruTentacle> tentacle = m_tentacles[i];
        if (!tentacle) continue;
        damaged |= tentacle->IsGettingDamage();
        if (const Ptr<BossState> strike = tentacle->GetState()) {
            if (strike->IsStateReady()) strike->OnUpdateState();
        } else if (tentacle->IsTentacleVisible() && dragonAlive) {
            tentacle->SetTarget(target);
            if (tentacle->CanAttack()) tentacle->ChangeTentacleState(tentacle->Attack());
        }
    }
    if (damaged && m_bossAnimator) m_bossAnimator->SetIdle(BossViziruAnimator::IdleState::Angry);
}

void BossViziru::RegisterTentacle(BossViziruTentacle* tentacle) {
    // Registering a tentacle twice keeps one entry; a second would update it twice per frame.
    if (std::ranges::find(m_tentacles, Ref<BossViziruTentacle>(tentacle)) == m_tentacles.end())
        m_tentacles.emplace_back(tentacle);
}

void BossViziru::ResetTentacles() {
    for (const Ref<BossViziruTentacle>& tentacle : m_tentacles) {
        if (tentacle) tentacle->Reset();
    }
}

void BossViziru::SetTentaclesVisibility(TentacleVisibility visibility) {
    for (const Ref<BossViziruTentacle>& tentacle : m_tentacles) {
        if (tentacle) tentacle->SetTentacleVisibility(visibility);
    }
}

// Ends the delay set by the phases: the tentacles rise, and the phase becomes active, which
// OnFrame requires before it updates the fight.
void BossViziru::DelayShowTentacles() {
    SetTentaclesVisibility(TentacleVisibility::VISIBLE);
    if (m_currentPhase) m_currentPhase->SetPhaseActive(true);
}

// The special attacks' counters, which outlive the run in the campaign

void BossViziru::StoreCounters() {
    // Writes both counters together after the first phase entry, so that the campaign holds the
    // same cleaned values as the members.
    if (BossCampaign* campaign = Campaign()) {
        campaign->SetBossFireballRainCounter(GetSku(), m_fireballRainCounter);
        campaign->SetBossProjectilesCounter(GetSku(), m_projectilesCounter);
    }
}

// The new value goes into the campaign at once, but no save is requested here; it is written out
// with the next save.
void BossViziru::IncreaseFireballRainCounter() {
    ++m_fireballRainCounter;
    if (BossCampaign* campaign = Campaign()) campaign->SetBossFireballRainCounter(GetSku(), m_fireballRainCounter);
}

void BossViziru::IncreaseProjectilesCounter() {
    ++m_projectilesCounter;
    if (BossCampaign* campaign = Campaign()) campaign->SetBossProjectilesCounter(GetSku(), m_projectilesCounter);
}

void BossViziru::ResetFireballRainCounter() {
    m_fireballRainCounter = 0;
    if (BossCampaign* campaign = Campaign()) campaign->SetBossFireballRainCounter(GetSku(), 0);
}

// Besides a change of phase, the end of the laser ball attack calls this, so the count to the next
// one starts at 0.
void BossViziru::ResetProjectilesCounter() {
    m_projectilesCounter = 0;
    if (BossCampaign* campaign = Campaign()) campaign->SetBossProjectilesCounter(GetSku(), 0);
}

bool BossViziru::CheckIfMustExecuteFireballRain() const {
    // A trigger below 1 switches the attack off; without that test a trigger of 0 would be met by
    // a counter of 0. With a trigger of 3 the attack is due at a count of 3 and stays due until
    // the counter is reset.
    return m_config->triggerFireballRainCounter >= 1 && m_fireballRainCounter >= m_config->triggerFireballRainCounter;
}

bool BossViziru::CheckIfMustExecuteProjectiles() const {
    return m_config->triggerHomingProjectilesCounter >= 1 &&
           m_projectilesCounter >= m_config->triggerHomingProjectilesCounter;
}

void BossViziru::ExecuteFireballRain() {
    ChangeState(m_fireballRain.get());
}

void BossViziru::ExecuteProjectiles() {
    ChangeState(m_laserBall.get());
}

// Its looks

void BossViziru::EnableEyes(bool enabled) {
    if (m_bossAnimator) m_bossAnimator->EnableEyeLayer(enabled);
    // Disabled eyes also lose their target, so they do not hold on to the dragon's transform.
    Transform* target = enabled ? PlayerTransform() : nullptr;
    for (const Ref<BossEyesLookAt>& eye : m_eyes) {
        if (!eye) continue;
        eye->setEnabled(enabled);
        eye->SetTarget(target);
    }
}

// Unlike EnableEyes, this leaves the animator's eye layer alone and enables the eyes even for a
// null target, since the attacks switch the layer themselves.
void BossViziru::SetEyesTarget(Transform* target) {
    for (const Ref<BossEyesLookAt>& eye : m_eyes) {
        if (!eye) continue;
        eye->setEnabled(true);
        eye->SetTarget(target);
    }
}

void BossViziru::Hide() {
    EnableEyes(false);
    if (m_bossAnimator) m_bossAnimator->TriggerHide();
}

void BossViziru::Show() {
    if (m_bossAnimator) m_bossAnimator->TriggerShow();
}

// Runs as a coroutine: the hiding starts at once, and the wait is counted from its start, not from
// the end of its animation.
Routine BossViziru::HideShowSequence(float delayToAppear) {
    Hide();
    co_await Seconds(delayToAppear);
    Show();
}

void BossViziru::OnBossAppear() {
    // In the third phase the boss rests in its damaged pose, in the others in the plain one.
    if (m_bossAnimator)
        m_bossAnimator->SetIdle(IsOnPhase(BossPhaseId::PHASE_3) ? BossViziruAnimator::IdleState::Damaged
                                                                : BossViziruAnimator::IdleState::Idle);
}

// The angry pose stays as long as a special attack runs or even one tentacle is being hurt or
// strikes back; only when none of these holds does the boss calm down.
void BossViziru::DisableAngryIfNeeded() {
    if (IsDoingSpecialAttack()) return;
    for (const Ref<BossViziruTentacle>& tentacle : m_tentacles) {
        if (tentacle && (tentacle->IsCounterAttack() || tentacle->IsGettingDamage())) return;
    }
    if (m_bossAnimator) m_bossAnimator->SetIdle(BossViziruAnimator::IdleState::Idle);
}

void BossViziru::PlaySound(std::string_view audioId) const {
    // An empty id means that no sound was set, and it is skipped.
    if (!audioId.empty()) AudioController::Play(audioId, transform().position());
}

}  // namespace game
