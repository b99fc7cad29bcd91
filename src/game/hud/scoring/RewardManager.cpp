/*
 * Keeps the totals of a run (score, coins, hard currency, experience, kill counts) and pays the
 * currencies into the player's profile as they are earned. Game events drive it: a kill is paid by
 * ApplyReward at the current multiplier step and then lengthens the streak, which may raise the
 * step, while Update counts down the timer that drops it again. The steps and the survival table
 * come from definitions read at creation. Reset has to run before a run, so that totals, maxima
 * and the scene clock start afresh. At the end GAME_ENDED settles the high score, and
 * ApplyEndOfGameRewards pays a bonus for whole minutes survived.
 */
#include "game/hud/scoring/RewardManager.h"

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/bosses/BossCampaign.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/FuryRushToggled.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/entities/IEntity.h"

namespace game {
namespace {

/// The China edition asks four times the price of a revive.
constexpr int CHINA_REVIVE_FACTOR = 4;

// Prefers the data of the dragon actually in the scene. Before a player exists, or while it has no
// data, falls back to the selected dragon, which in a tournament may be another one. May still be
// null, so callers check.
Shared<IDragonData> PlayerData() {
    if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && player->data()) return player->data();
    return DragonManager::CurrentDragonConsideringTournament();
}

/// Whether the dragon selection has been taught, after which the first dragon's experience is no longer held back.
bool DragonSelectionDone() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    // Without a user the lesson counts as done, so the ordinary rules of WithholdsExperience
    // apply.
    return !user || user->IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION);
}

/// The guided run with the lent classic dragon, in which no experience is granted and no high score taken.
bool IsChinaTutorialRun() {
    return CNTutorialManager::isTutorialClassicPreUse();
}

/// The guided run with the lent helicopter dragon, in which no high score is taken.
bool IsChinaTutorialProbation() {
    return CNTutorialManager::SharedInstance().isStepHelicopterProbation();
}

bool IsTournament() {
    return SceneController::mode() == SceneMode::TOURNAMENT;
}

// Decides whether ApplyReward keeps experience from the dragon's progression. Once dragon
// selection is taught, the mode and the type of dragon decide; before that, only a cap on the
// classic dragon's level does. The guided run withholds it in either case.
bool WithholdsExperience() {
    const SceneMode mode = SceneController::mode();
    const Shared<IDragonData> dragon = PlayerData();
    if (DragonSelectionDone()) {
        if (mode == SceneMode::BOSS || mode == SceneMode::TOURNAMENT || mode == SceneMode::BONUS) return true;
        // Only classic dragons take experience here, and having no dragon at all counts as
        // withheld.
        if (!dragon || dragon->type() != DragonType::CLASSIC) return true;
    } else if (const Shared<DragonDataClassic> classic = DragonDataClassic::From(dragon)) {
        const DragonProgression& progression = *classic->progression();
        // Holds the dragon just short of the next level until selection is taught: level 3 at 0.65
        // still earns, level 3 at 0.75 does not. The test is for exactly level 3, so other levels
        // are not held.
        if (progression.level() == 3 && progression.progressCurrentLevel() > 0.7f) return true;
    }
    return IsChinaTutorialRun();
}

}  // namespace

// The ad modifier.

void RewardAdModifierSettings::Load() {
    *this = {};
    // The settings were put back to their defaults just before, so a missing definition leaves the
    // defaults and not the values of an earlier load. The same defaults serve below as fallbacks
    // for single missing fields.
    m_settingsDef =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "rewardAdModifierSettings");
    if (!m_settingsDef) return;
    const DefinitionNode& def = *m_settingsDef;
    m_enabled = def.GetAsBool("enabled", m_enabled);
    m_minRuns = def.GetAsInt("minRuns", m_minRuns);
    m_spawnersCoinsMultiplier = def.GetAsFloat("spawnersCoinsMultiplier", m_spawnersCoinsMultiplier);
    m_survivalBonusCoinsMultiplier = def.GetAsFloat("survivalBonusCoinsMultiplier", m_survivalBonusCoinsMultiplier);
    m_watchAdCoinsMultiplier = def.GetAsFloat("watchAdCoinsMultiplier", m_watchAdCoinsMultiplier);
    m_freeForVip = def.GetAsBool("freeForVip", m_freeForVip);
}

bool RewardAdModifierSettings::isEnabled() const {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Off without a user, in tournaments, and until the user has played minRuns games; a user with
    // exactly minRuns already qualifies.
    return m_enabled && user && user->gamesPlayed() >= m_minRuns && !IsTournament();
}

// Creation.

void RewardManager::OnCreateInstance() {
    ReadScoreMultipliers();
    ReadSurvivalBonus();

    // Every listener added here needs its twin in OnDestroyInstance, with the same event and
    // method, or the event would go on calling a destroyed manager. Eaten flocks and star combos
    // share one handler.
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &RewardManager::OnEntityKilled});
    Messenger::AddListener<MessengerEvents::FLOCK_EATEN>({this, &RewardManager::OnFlockEaten});
    Messenger::AddListener<MessengerEvents::STAR_COMBO>({this, &RewardManager::OnFlockEaten});
    Messenger::AddListener<MessengerEvents::LETTER_COLLECTED>({this, &RewardManager::OnLetterCollected});
    Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &RewardManager::OnDamageReceived});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &RewardManager::OnKnockedOut});
    Messenger::AddListener<MessengerEvents::UNDERWATER_TOGGLED>({this, &RewardManager::OnUnderwaterToggled});
    Messenger::AddListener<MessengerEvents::INTOSPACE_TOGGLED>({this, &RewardManager::OnIntoSpaceToggled});
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &RewardManager::OnLeavingArea});
    Messenger::AddListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, &RewardManager::OnEnteringArea});
    Messenger::AddListener<MessengerEvents::SCORE_MULTIPLIER_FORCE_UP>({this, &RewardManager::OnForceUp});
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void RewardManager::OnDestroyInstance() {
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &RewardManager::OnEntityKilled});
    Messenger::RemoveListener<MessengerEvents::FLOCK_EATEN>({this, &RewardManager::OnFlockEaten});
    Messenger::RemoveListener<MessengerEvents::STAR_COMBO>({this, &RewardManager::OnFlockEaten});
    Messenger::RemoveListener<MessengerEvents::LETTER_COLLECTED>({this, &RewardManager::OnLetterCollected});
    Messenger::RemoveListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &RewardManager::OnDamageReceived});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &RewardManager::OnKnockedOut});
    Messenger::RemoveListener<MessengerEvents::UNDERWATER_TOGGLED>({this, &RewardManager::OnUnderwaterToggled});
    Messenger::RemoveListener<MessengerEvents::INTOSPACE_TOGGLED>({this, &RewardManager::OnIntoSpaceToggled});
    Messenger::RemoveListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &RewardManager::OnLeavingArea});
    Messenger::RemoveListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, &RewardManager::OnEnteringArea});
    Messenger::RemoveListener<MessengerEvents::SCORE_MULTIPLIER_FORCE_UP>({this, &RewardManager::OnForceUp});
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
}

// Builds the ladder of steps that m_currentScoreMultiplierIndex points into. The index is used
// unchecked by currentScoreMultiplierData, so the list must never be empty, and a rebuild must not
// leave the index beyond its end.
void RewardManager::ReadScoreMultipliers() {
    std::vector<Definition> steps =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::SCORE_MULTIPLIERS);
    // Position in the list is the rank of a step, since climbing means index plus one. Steps of
    // equal order keep the sequence of the definitions.
    std::ranges::stable_sort(steps, std::less(), [](const Definition& def) { return def->GetAsFloat("order"); });
    m_scoreMultipliers.clear();
    for (const Definition& def : steps) {
        ScoreMultiplier step{.multiplier = def->GetAsFloat("multiplier", 1.f),
                             .requiredKillStreak = def->GetAsInt("requiredKillStreak", 0),
                             .duration = def->GetAsFloat("duration", 1.f)};
        for (std::string& tid : def->GetAsList<std::string>("tidMessage")) {
            // Empty message ids are dropped, so a step may end up with no feedback messages at
            // all.
            if (!tid.empty()) step.feedbackMessages.push_back(std::move(tid));
        }
        m_scoreMultipliers.push_back(std::move(step));
    }
    // Rules without steps score every kill once.
    if (m_scoreMultipliers.empty()) m_scoreMultipliers.push_back({.requiredKillStreak = 0});
}

void RewardManager::ReadSurvivalBonus() {
    m_survivalBonus.clear();
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::SURVIVAL_BONUS)) {
        m_survivalBonus.emplace_back(def->GetAsInt("survivedMinutes", 0), def->GetAsFloat("bonusPerMinute", 1.f));
    }
    // CalculateSurvivalBonus stops at the first row not reached yet, so the rows must ascend by
    // minutes.
    std::ranges::stable_sort(m_survivalBonus, std::less(), &SurvivalBonusData::survivedMinutes);
}

// The run.

void RewardManager::Reset() {
    RewardManager& self = *instance();
    self.m_score = self.m_coins = self.m_pc = 0;
    self.m_scorePrecision = self.m_coinsPrecision = 0;
    self.m_xp = 0.f;
    // Step zero also clears the streak and stops the timer, even when the step was zero already.
    self.SetScoreMultiplier(0);
    self.m_currentFireRushMultiplier = 1.f;
    // Set after the step and the fire rush factor are back to their start, because the change of
    // step above may itself have raised the maxima of the previous run.
    self.m_maxScoreMultiplier = self.m_maxBaseScoreMultiplier = currentScoreMultiplier();
    self.m_sceneController = InstanceManager::gameSceneControllerBase();
    self.ReadSurvivalBonus();
    // Each run announces its own minutes, from the first whole one on.
    self.m_lastAwardedSurvivalBonusMinute = 0;
    self.m_isHighScore = false;

    self.m_dragonInitialLevel = 1;
    self.m_dragonInitialLevelProgress = 0.f;
    self.m_nextDragonLocked = false;
    const Shared<IDragonData> flying = DragonManager::CurrentDragon();
    self.m_runDragonSku = flying ? flying->sku() : std::string();
    if (const Shared<DragonDataClassic> classic = DragonDataClassic::From(DragonManager::CurrentDragon())) {
        // Level and progress are remembered as they were before the run, since ApplyReward adds
        // experience to the progression while it is being flown. Dragons that are not classic keep
        // the 1 and 0 set above.
        self.m_dragonInitialLevel = classic->progression()->level();
        self.m_dragonInitialLevelProgress = classic->progression()->progressCurrentLevel();
        const Shared<IDragonData> next = DragonManager::GetNextDragonData(classic->sku());
        self.m_nextDragonLocked = next && next->isLocked();
    }
    self.m_initialCollectedChests = ChestManager::collectedAndPendingChests();

    self.m_killCount.clear();
    self.m_categoryKillCount.clear();
    self.m_npcPremiumCount.clear();
    self.m_freeReviveCount = self.m_paidReviveCount = 0;
    self.m_enterWaterAmount = self.m_enterSpaceAmount = 0;
    self.m_furyFireRushAmount = self.m_furySuperfireRushAmount = 0;
    self.m_bossDamageAmount = 0.f;
    self.m_deathSource.clear();
    self.m_deathType = DamageType::NORMAL;
    self.m_switchingArea = false;
}

void RewardManager::Update() {
    // The countdown stands still while the player changes area, so loading does not cost the
    // multiplier. A timer at or below zero is idle until the next kill sets it.
    if (m_scoreMultiplierTimer > 0.f && !m_switchingArea) {
        m_scoreMultiplierTimer -= Time::Delta();
        // If the timer runs out while the multiplier may not be lost, the step stays until a later
        // kill starts a new countdown. At step zero nothing is dropped and the streak is kept, so
        // slow kills still add up to the first step.
        if (m_scoreMultiplierTimer <= 0.f && m_canLoseMultiplier && m_currentScoreMultiplierIndex > 0) {
            SetScoreMultiplier(0);
            Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_LOST>();
        }
    }
    // Tournaments pay no survival bonus, so they announce none; the multiplier countdown above
    // still runs in them.
    if (IsTournament()) return;
    const int minute = static_cast<int>(std::floor(RunSeconds() / 60.f));
    // At 125 seconds the minute is 2, announced once. A long frame that skips over a minute gives
    // a single announcement, for the latest one.
    if (minute > m_lastAwardedSurvivalBonusMinute) {
        m_lastAwardedSurvivalBonusMinute = minute;
        Messenger::Broadcast<MessengerEvents::SURVIVAL_BONUS_ACHIEVED>();
    }
}

float RewardManager::RunSeconds() const {
    return m_sceneController ? m_sceneController->elapsedSeconds() : 0.f;
}

// The multiplier.

const ScoreMultiplier& RewardManager::currentScoreMultiplierData() {
    const RewardManager& self = *instance();
    return self.m_scoreMultipliers[self.m_currentScoreMultiplierIndex];
}

const ScoreMultiplier& RewardManager::defaultScoreMultiplier() {
    return instance()->m_scoreMultipliers.front();
}

// The factor applied to score: the step's multiplier times the fire rush factor. A step of 3 under
// a factor of 2 gives 6.
float RewardManager::currentScoreMultiplier() {
    return currentScoreMultiplierData().multiplier * instance()->m_currentFireRushMultiplier;
}

// How far the streak has come from the threshold of this step to that of the next, from 0 to 1.
// With thresholds 10 and 20, no percentage and a streak of 14 it is 0.4. The top step has no next
// one and gives 0.
float RewardManager::scoreMultiplierProgress() {
    const RewardManager& self = *instance();
    const int index = self.m_currentScoreMultiplierIndex;
    if (index + 1 >= static_cast<int>(self.m_scoreMultipliers.size())) return 0.f;
    const auto from = static_cast<float>(CalculateKillStreak(self.m_scoreMultipliers[index].requiredKillStreak));
    const auto to = static_cast<float>(CalculateKillStreak(self.m_scoreMultipliers[index + 1].requiredKillStreak));
    // Two steps may need the same streak after rounding, which would divide by zero below.
    if (to == from) return 0.f;
    // A forced step leaves the streak behind its own threshold, and the clamp then shows 0 instead
    // of a negative share.
    return std::clamp((static_cast<float>(self.m_scoreMultiplierStreak) - from) / (to - from), 0.f, 1.f);
}

// Adjusts a threshold by a percentage, positive for more kills and negative for fewer, and rounds
// up: 5 kills at 10 percent are 5.5, so 6 are needed. Climbing and the progress display both go
// through here and so agree on the thresholds.
int RewardManager::CalculateKillStreak(int kills) {
    const auto k = static_cast<float>(kills);
    return static_cast<int>(std::ceil(k * sm_killStreakPercentage / 100.f + k));
}

void RewardManager::SetScoreMultiplier(int index) {
    // An index outside the ladder is ignored, which lets OnForceUp ask for one step more without
    // knowing where the top is.
    if (index < 0 || index >= static_cast<int>(m_scoreMultipliers.size())) return;
    // Comes before the check for an unchanged step, so that a reset at step zero still clears the
    // streak gathered there.
    if (index == 0) {
        m_scoreMultiplierTimer = -1.f;
        m_scoreMultiplierStreak = 0;
    }
    const int previous = std::exchange(m_currentScoreMultiplierIndex, index);
    if (previous == index) return;
    Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_CHANGED>(currentScoreMultiplierData(),
                                                                    m_currentFireRushMultiplier);
    // Runs after the new index is stored, since the maxima are taken from the current step.
    UpdateMaxima();
}

// Keeps two peaks of the run: one including the fire rush factor, one of the ladder alone.
void RewardManager::UpdateMaxima() {
    m_maxScoreMultiplier = std::max(m_maxScoreMultiplier, currentScoreMultiplier());
    m_maxBaseScoreMultiplier = std::max(m_maxBaseScoreMultiplier, currentScoreMultiplierData().multiplier);
}

void RewardManager::DropMultiplier() {
    // At step zero there is nothing to lose, so no loss is announced and the streak survives.
    // Otherwise listeners hear of the change first and of the loss second. Does not look at
    // m_canLoseMultiplier, which guards only the timeout in Update.
    if (m_currentScoreMultiplierIndex == 0) return;
    SetScoreMultiplier(0);
    Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_LOST>();
}

void RewardManager::OnForceUp() {
    // Neither streak nor timer is touched. A step forced up while the timer is idle therefore does
    // not run out until a kill starts the countdown.
    SetScoreMultiplier(m_currentScoreMultiplierIndex + 1);
}

// Rewards.

void RewardManager::OnEntityKilled(Transform* source, IEntity*, const Reward& killReward, KillType type) {
    Reward reward = killReward;
    // Burning changes only the coins of a kill; its score, experience and hard currency stay as
    // they were.
    if (type == KillType::BURNT) reward.coins *= m_burnCoinsMultiplier;
    if (!reward.origin.empty()) ++m_killCount[reward.origin];
    if (!reward.category.empty()) ++m_categoryKillCount[reward.category];
    // Copied because the reward is moved away on the next line, while the missions at the end
    // still need the origin.
    const std::string origin = reward.origin;
    // Paid before the streak grows, so the kill that reaches a new step is still scored at the old
    // one.
    ApplyReward(std::move(reward), source);

    ++m_scoreMultiplierStreak;
    const float duration = currentScoreMultiplierData().duration;
    // Each kill restarts the countdown in full instead of extending it: a duration of 4 with 50
    // percent extra gives 6 seconds.
    m_scoreMultiplierTimer = duration + duration * sm_durationPercentage / 100.f;
    const int next = m_currentScoreMultiplierIndex + 1;
    // At most one step is climbed per kill, even if the streak already satisfies several.
    if (next < static_cast<int>(m_scoreMultipliers.size()) &&
        m_scoreMultiplierStreak >= CalculateKillStreak(m_scoreMultipliers[next].requiredKillStreak)) {
        const float timer = m_scoreMultiplierTimer;
        SetScoreMultiplier(next);
        // The new step starts on the countdown of the step just left; its own duration counts from
        // the next kill.
        m_scoreMultiplierTimer = timer;
    }

    if (origin.empty()) return;
    CNEventManager::SharedInstance()->OnKill(origin);
    if (origin == "FlyingPig")
        KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::FIND_GEMS_PIG, 1);
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::DEVOUR, origin, "", 1);
}

// Adds a reward to the run and to the profile, then broadcasts it as applied: with the score
// multiplied, and without experience if that was withheld.
void RewardManager::ApplyReward(Reward reward, Transform* source) {
    const bool chinaTutorial = IsChinaTutorialRun();
    reward.score *= currentScoreMultiplier();
    m_scorePrecision += reward.score;
    m_score = static_cast<int64_t>(m_scorePrecision);

    const int64_t oldCoins = m_coins;
    // Fractions are kept in the precise total and only whole coins are paid. Two rewards of 0.6
    // pay 0 and then 1, because the total goes from 0.6 to 1.2; truncating each reward alone would
    // pay nothing.
    m_coinsPrecision += reward.coins;
    m_coins = static_cast<int64_t>(m_coinsPrecision);
    m_pc += reward.pc;
    if (const Ptr<UserProfile> user = UsersManager::currentUser()) {
        // Pays the growth of the whole total, not the reward itself, so the profile stays in step
        // with m_coins.
        user->EarnCurrency(Currency::SOFT, m_coins - oldCoins, false, EEconomyGroup::REWARD_RUN);
        user->EarnCurrency(Currency::HARD, reward.pc, false, EEconomyGroup::REWARD_RUN);
    }

    const bool withheld = chinaTutorial || WithholdsExperience();
    // The run's own total counts experience even when it is withheld; only the dragon's
    // progression and the broadcast go without it.
    m_xp += reward.xp;
    if (withheld) {
        reward.xp = 0.f;
    } else if (const Shared<DragonDataClassic> classic = DragonDataClassic::From(PlayerData())) {
        classic->progression()->AddXp(reward.xp, true);
    }
    Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(reward, source);

    if (reward.origin == "letter")
        KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::COLLECT_ITEM, "Letters", "", 1);
}

void RewardManager::OnKnockedOut(DamageType type, Transform* source) {
    m_deathType = type;
    // Cleared first, so that a knockout with no source, or by something that is no entity, does
    // not keep the name of an earlier one.
    m_deathSource.clear();
    if (source) {
        if (const Ptr<IEntity> entity = source->object().GetComponent<IEntity>()) m_deathSource = entity->sku();
    }
    DropMultiplier();
}

void RewardManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::GAME_ENDED) return OnGameEnded();
    if (eventType != BroadcastEventType::FURY_RUSH_TOGGLED) return;
    // The cast is valid only for this event type, which is why the other types have returned by
    // now.
    const auto& toggled = static_cast<const FuryRushToggled&>(info);
    // The step is unchanged here, so SetScoreMultiplier would announce nothing. The rush starting
    // or ending is announced by hand and the peaks are taken again.
    Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_CHANGED>(currentScoreMultiplierData(),
                                                                    m_currentFireRushMultiplier);
    UpdateMaxima();
    // The signal also comes when a rush ends; counting only activations keeps it to one per rush.
    if (!toggled.activated) return;
    if (toggled.type == BreathType::Standard) ++m_furyFireRushAmount;
    if (toggled.type == BreathType::Mega) ++m_furySuperfireRushAmount;
}

void RewardManager::OnGameEnded() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;
    const bool mayTakeHighScore = !IsChinaTutorialProbation() && !IsChinaTutorialRun();
    // Equalling the old high score is not a new one. Guided runs never take it, though their score
    // still goes into the user's total below.
    m_isHighScore = mayTakeHighScore && user->highScore < m_score;
    if (m_isHighScore) {
        user->highScore = m_score;
        PersistenceFacade::instance()->Save_Request();
    }
    user->totalScore += m_score;
}

// The end of the run.

int RewardManager::CalculateSurvivalBonus(float elapsedSeconds, int64_t coins) const {
    if (IsTournament()) return 0;
    const int minutes = static_cast<int>(std::floor(elapsedSeconds / 60.f));
    float perMinute = 0.f;
    for (const SurvivalBonusData& row : m_survivalBonus) {
        if (minutes < row.survivedMinutes) break;
        perMinute = row.bonusPerMinute;
    }
    const float multiplier = rewardAdModifierSettings().survivalBonusCoinsMultiplier();
    return static_cast<int>(std::floor(static_cast<double>(coins) * minutes * perMinute * multiplier));
}

int RewardManager::CalculateSurvivalBonus() const {
    return CalculateSurvivalBonus(RunSeconds(), m_coins);
}

// Needs a current user. The bonus is worked out from the coins of the run alone, so extraCoins do
// not raise it; they are paid in tournaments too. Each call pays again, so it belongs once at the
// end of a run.
void RewardManager::ApplyEndOfGameRewards(int64_t extraCoins) {
    UserProfile& user = *UsersManager::currentUser();
    if (!IsTournament())
        user.EarnCurrency(Currency::SOFT, instance()->CalculateSurvivalBonus(), false, EEconomyGroup::REWARD_RUN);
    if (extraCoins > 0) user.EarnCurrency(Currency::SOFT, extraCoins, false, EEconomyGroup::REWARD_RUN);
}

int RewardManager::GetReviveCost() {
    int cost = 0;
    if (SceneController::mode() == SceneMode::BOSS) {
        const Ptr<DragonPlayer> player = InstanceManager::player();
        const Shared<IDragonData> dragon = PlayerData();
        const float maxHealth = player ? player->healthMax() : dragon ? dragon->maxHealth() : 0.f;
        // Boss fights price a revive by the dragon's maximum health, from the live player if there
        // is one and otherwise from the dragon's data.
        cost = BossCampaign::GetReviveCostInHC(std::max(0.f, maxHealth));
    } else {
        // Free revives raise the price as much as paid ones. The first costs 1 times the factor,
        // so 4; after one free and one paid revive the next costs 12.
        cost = freeReviveCount() + paidReviveCount() + 1;
    }
    return cost * CHINA_REVIVE_FACTOR;
}

const RewardAdModifierSettings& RewardManager::rewardAdModifierSettings() {
    RewardManager& self = *instance();
    // Read anew on every call, so changed definitions take effect at once. The reference points to
    // the one shared copy, whose values a later call overwrites.
    self.m_rewardAdModifierSettings.Load();
    return self.m_rewardAdModifierSettings;
}

}  // namespace game
