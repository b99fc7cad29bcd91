#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"
#include "game/dragon/DamageType.h"
#include "game/world/entities/Reward.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class GameSceneControllerBase;
class IEntity;

/// One step of the kill-streak multiplier.
struct ScoreMultiplier {
    float multiplier = 1.f;
    /// Kills in the streak that reach this step, before the streak modifiers.
    int requiredKillStreak = 1;
    /// Seconds that a kill at this step keeps the multiplier alive.
    float duration = 20.f;
    /// Texts that the HUD may show on reaching the step.
    std::vector<std::string> feedbackMessages;
};

/// From this many whole minutes on, the survival bonus pays this much of the run's coins per minute.
struct SurvivalBonusData {
    SurvivalBonusData(int survivedMinutes, float bonusPerMinute)
        : survivedMinutes(survivedMinutes), bonusPerMinute(bonusPerMinute) {}

    int survivedMinutes = 0;
    float bonusPerMinute = 0.f;
};

/// What watching an ad or having played enough runs does to the coins of a run.
class RewardAdModifierSettings {
public:
    /// Reads SETTINGS / "rewardAdModifierSettings"; a missing key keeps its default.
    void Load();

    /// Switched on, the player has played enough runs, and this is no tournament.
    bool isEnabled() const;
    // 1 while not enabled.
    float spawnersCoinsMultiplier() const { return ChooseValue(m_spawnersCoinsMultiplier, 1.f); }
    float survivalBonusCoinsMultiplier() const { return ChooseValue(m_survivalBonusCoinsMultiplier, 1.f); }
    float watchAdCoinsMultiplier() const { return ChooseValue(m_watchAdCoinsMultiplier, 1.f); }
    bool freeForVip() const { return m_freeForVip; }
    /// May be none.
    const Definition& settingsDef() const { return m_settingsDef; }

private:
    float ChooseValue(float valueIfEnabled, float valueIfNotEnabled) const {
        return isEnabled() ? valueIfEnabled : valueIfNotEnabled;
    }

    bool m_enabled = false;
    int m_minRuns = 0;
    float m_spawnersCoinsMultiplier = 1.f;
    float m_survivalBonusCoinsMultiplier = 1.f;
    float m_watchAdCoinsMultiplier = 1.f;
    bool m_freeForVip = false;
    Definition m_settingsDef;
};

/// The totals of the run under way and its scoring rules: each reward is multiplied into score, its coins and premium
/// currency go to the profile at once, and its experience to the dragon where the rules allow. It runs the kill-streak
/// multiplier, counts kills, revives and fire rushes, and settles the survival bonus and the high score. The totals
/// stay readable after the run, until the next `Reset`.
class RewardManager : public Singleton<RewardManager>, public IBroadcastListener {
public:
    using Transform = engine::Transform;

    // The run's totals.
    static int64_t score() { return instance()->m_score; }
    static int64_t coins() { return instance()->m_coins; }
    static int64_t pc() { return instance()->m_pc; }
    /// Also what the rules did not grant to the dragon.
    static float xp() { return instance()->m_xp; }

    // The kill-streak multiplier.
    static const ScoreMultiplier& currentScoreMultiplierData();
    static const ScoreMultiplier& defaultScoreMultiplier();
    /// The step's factor times that of the fire rush under way.
    static float currentScoreMultiplier();
    /// 0..1 of the way to the next step; 0 at the last one.
    static float scoreMultiplierProgress();
    /// Seconds left on the step, or -1.
    static float scoreMultiplierTimer() { return instance()->m_scoreMultiplierTimer; }
    static int currentScoreMultiplierIndex() { return instance()->m_currentScoreMultiplierIndex; }
    static float maxScoreMultiplier() { return instance()->m_maxScoreMultiplier; }
    static float maxBaseScoreMultiplier() { return instance()->m_maxBaseScoreMultiplier; }
    static float currentFireRushMultiplier() { return instance()->m_currentFireRushMultiplier; }
    static void setCurrentFireRushMultiplier(float multiplier) { instance()->m_currentFireRushMultiplier = multiplier; }
    /// Of burnt kills' coins, set by the breath when a fire rush starts.
    static float burnCoinsMultiplier() { return instance()->m_burnCoinsMultiplier; }
    static void setBurnCoinsMultiplier(float multiplier) { instance()->m_burnCoinsMultiplier = multiplier; }
    /// False while a power keeps the multiplier from running out.
    bool canLoseMultiplier() const { return m_canLoseMultiplier; }
    void setCanLoseMultiplier(bool can) { m_canLoseMultiplier = can; }

    // What the run started from.
    static bool isHighScore() { return instance()->m_isHighScore; }
    static int dragonInitialLevel() { return instance()->m_dragonInitialLevel; }
    static float dragonInitialLevelProgress() { return instance()->m_dragonInitialLevelProgress; }
    static bool nextDragonLocked() { return instance()->m_nextDragonLocked; }
    /// The dragon that flew the run, to which the three above belong.
    static const std::string& runDragonSku() { return instance()->m_runDragonSku; }
    static int initialCollectedChests() { return instance()->m_initialCollectedChests; }

    // Kills by the entity's sku and category, and of premium-currency creatures by template name.
    static std::map<std::string, int>& killCount() { return instance()->m_killCount; }
    static std::map<std::string, int>& categoryKillCount() { return instance()->m_categoryKillCount; }
    static std::map<std::string, int>& npcPremiumCount() { return instance()->m_npcPremiumCount; }

    static int freeReviveCount() { return instance()->m_freeReviveCount; }
    static void setFreeReviveCount(int count) { instance()->m_freeReviveCount = count; }
    static int paidReviveCount() { return instance()->m_paidReviveCount; }
    static void setPaidReviveCount(int count) { instance()->m_paidReviveCount = count; }
    /// The sku of what knocked the dragon out, or empty.
    static const std::string& deathSource() { return instance()->m_deathSource; }
    static DamageType deathType() { return instance()->m_deathType; }
    static int enterWaterAmount() { return instance()->m_enterWaterAmount; }
    static int enterSpaceAmount() { return instance()->m_enterSpaceAmount; }
    static int furyFireRushAmount() { return instance()->m_furyFireRushAmount; }
    static int furySuperFireRushAmount() { return instance()->m_furySuperfireRushAmount; }
    static float bossDamageAmount() { return instance()->m_bossDamageAmount; }
    static void setBossDamageAmount(float amount) { instance()->m_bossDamageAmount = amount; }
    /// Read afresh each time.
    static const RewardAdModifierSettings& rewardAdModifierSettings();

    /// Starts a new run.
    static void Reset();
    /// Once a frame while a run is under way.
    void Update();

    // Gameplay modifiers add on apply and take away on removal.
    static void AddKillStreakPercentage(float percent) { sm_killStreakPercentage += percent; }
    static void AddDurationPercentage(float percent) { sm_durationPercentage += percent; }
    static float killStreakPercentage() { return sm_killStreakPercentage; }
    static float durationPercentage() { return sm_durationPercentage; }
    /// The kills that a step needs, with the streak modifiers.
    static int CalculateKillStreak(int kills);
    static void AddBossDamage(float damage) { instance()->m_bossDamageAmount += damage; }

    int CalculateSurvivalBonus(float elapsedSeconds, int64_t coins) const;
    /// Of the run's own time and coins.
    int CalculateSurvivalBonus() const;
    /// The survival bonus and what an ad added, into the profile.
    static void ApplyEndOfGameRewards(int64_t extraCoins);
    /// In premium currency.
    static int GetReviveCost();

    /// The source may be none.
    void ApplyReward(Reward reward, Transform* source);

    void DEBUG_SetCategoryKill(const std::string& category, int amount) { m_categoryKillCount[category] += amount; }
    void DEBUG_SetNPCKill(const std::string& sku, int amount) { m_killCount[sku] += amount; }
    void DEBUG_ApplyReward(const Reward& reward) { ApplyReward(reward, nullptr); }

private:
    void OnCreateInstance() override;
    void OnDestroyInstance() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    void ReadScoreMultipliers();
    void ReadSurvivalBonus();
    void SetScoreMultiplier(int index);
    void UpdateMaxima();
    void DropMultiplier();
    float RunSeconds() const;

    void OnEntityKilled(Transform* source, IEntity* entity, const Reward& reward, KillType type);
    void OnFlockEaten(Transform* source, IEntity* last, const Reward& reward) { ApplyReward(reward, source); }
    void OnLetterCollected(const Reward& reward) { ApplyReward(reward, nullptr); }
    void OnDamageReceived(float amount, DamageType type, Transform* source) { DropMultiplier(); }
    void OnKnockedOut(DamageType type, Transform* source);
    void OnUnderwaterToggled(bool entered) { m_enterWaterAmount += entered ? 1 : 0; }
    void OnIntoSpaceToggled(bool entered) { m_enterSpaceAmount += entered ? 1 : 0; }
    void OnLeavingArea(float estimatedSeconds) { m_switchingArea = true; }
    void OnEnteringArea() { m_switchingArea = false; }
    void OnForceUp();
    void OnGameEnded();

    static inline float sm_killStreakPercentage = 0.f;
    static inline float sm_durationPercentage = 0.f;

    std::vector<ScoreMultiplier> m_scoreMultipliers;
    int m_scoreMultiplierStreak = 0;
    RewardAdModifierSettings m_rewardAdModifierSettings;
    int64_t m_score = 0;
    // In double precision, so that large totals still take small rewards.
    double m_scorePrecision = 0;
    int64_t m_coins = 0;
    double m_coinsPrecision = 0;
    int64_t m_pc = 0;
    float m_xp = 0.f;
    int m_currentScoreMultiplierIndex = 0;
    float m_currentFireRushMultiplier = 1.f;
    float m_scoreMultiplierTimer = -1.f;
    float m_maxScoreMultiplier = 1.f;
    float m_maxBaseScoreMultiplier = 1.f;
    float m_burnCoinsMultiplier = 1.f;
    std::vector<SurvivalBonusData> m_survivalBonus;
    int m_lastAwardedSurvivalBonusMinute = -1;
    bool m_isHighScore = false;
    int m_dragonInitialLevel = 1;
    float m_dragonInitialLevelProgress = 0.f;
    bool m_nextDragonLocked = false;
    std::string m_runDragonSku;
    int m_initialCollectedChests = 0;
    std::map<std::string, int> m_killCount;
    std::map<std::string, int> m_categoryKillCount;
    std::map<std::string, int> m_npcPremiumCount;
    int m_freeReviveCount = 0;
    int m_paidReviveCount = 0;
    std::string m_deathSource;
    DamageType m_deathType = DamageType::NORMAL;
    int m_enterWaterAmount = 0;
    int m_enterSpaceAmount = 0;
    int m_furyFireRushAmount = 0;
    int m_furySuperfireRushAmount = 0;
    bool m_switchingArea = false;
    bool m_canLoseMultiplier = true;
    float m_bossDamageAmount = 0.f;
    Ref<GameSceneControllerBase> m_sceneController;
};

}  // namespace game
