#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Shared.h"
#include "game/profile/ChinaProfile.h"
#include "game/profile/Currency.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/storage/UserPersistenceSystem.h"
#include "game/shop/ReferralState.h"

namespace game {

class AchievementsTracker;
class BonusLevelChallenges;
class BossCampaign;
class Chest;
class DailyRewardsSequence;
class DefinitionNode;
class DragonDataClassic;
class Egg;
class FireCollection;
struct GlobalEventUserData;
struct HappyHourSaveData;
class IDragonData;
class OfferPackReferralReward;
class OfferRecords;
class PetCollection;
class RemoveAdsFeature;
class UserMissions;
class UserSpecialMissions;
class Wardrobe;
enum class EEconomyGroup;

namespace Metagame {
class Reward;
}

/// Saved by name.
enum class ESocialState { NeverLoggedIn, LoggedIn, LoggedInAndIncentivised };

/// The player's save, in memory; `UsersManager::currentUser()` is the one in play. Whoever changes it asks the
/// `PersistenceFacade` for a save when the change is complete.
///
/// Plain values are public fields. Every load replaces the sections, so keep no pointer to one. A time that is
/// `DateTime::min` is not set; all others go by the estimated server time.
class UserProfile final : public UserPersistenceSystem, public ChinaProfile {
public:
    using Currency = game::Currency;
    using CurrencyData = game::CurrencyData;
    using ESocialState = game::ESocialState;
    using Dragons = OrderedMap<std::string, Shared<IDragonData>>;
    using Reward = Shared<Metagame::Reward>;

    static constexpr std::string_view USER_ID_KEY = "KPXLocalUserID";
    static constexpr int EGG_INVENTORY_SIZE = 3;
    static constexpr int NUM_DAILY_CHESTS = 5;

    /// It has no sections until `Reset`, which needs the rules.
    UserProfile();
    ~UserProfile() override;

    /// This installation's id, made at the first use. It outlasts every profile.
    static std::string userId();

    // Currencies. NONE and COUNT throw.
    static std::string CurrencyToSku(Currency currency);
    static Currency SkuToCurrency(std::string_view sku);
    const CurrencyData& GetCurrencyData(Currency currency) const {
        return m_currencies.at(static_cast<size_t>(currency));
    }
    int64_t GetCurrency(Currency currency) const { return GetCurrencyData(currency).amount(); }
    int64_t GetCurrencyMin(Currency currency) const { return GetCurrencyData(currency).min; }
    int64_t GetCurrencyMax(Currency currency) const { return GetCurrencyData(currency).max; }
    int64_t coins() const { return GetCurrency(Currency::SOFT); }
    int64_t pc() const { return GetCurrency(Currency::HARD); }
    int64_t goldenEggFragments() const { return GetCurrency(Currency::GOLDEN_FRAGMENTS); }
    int64_t keys() const { return GetCurrency(Currency::KEYS); }
    /// What is not paid for stops at the currency's limit.
    void EarnCurrency(Currency currency, int64_t amount, bool paid, EEconomyGroup economyGroup);
    /// Takes the free part first, and no more than there is.
    void SpendCurrency(Currency currency, int64_t amount);
    void SetCurrency(Currency currency, int64_t freeAmount, int64_t paidAmount);

    // Tutorial
    bool IsTutorialStepCompleted(TutorialStep step) const;
    void SetTutorialStepCompleted(TutorialStep step, bool completed = true);
    bool IsTutorialStepExtendedCompleted(TutorialStepExtended step) const;
    void SetTutorialStepExtendedCompleted(TutorialStepExtended step, bool completed = true);
    int gamesPlayed() const { return m_gamesPlayed; }
    /// Also completes, or takes back, the steps FIRST_RUN and SECOND_RUN.
    void setGamesPlayed(int count);
    bool HasPlayedGames(int toCheck) const { return m_gamesPlayed >= toCheck; }

    // Map
    bool mapUnlocked() const { return CNHasMonthlyCard() || cnMapGamesPlayed == m_gamesPlayed; }
    /// For as long as the rules say.
    void UnlockMap();
    void UnlockMap(double seconds);

    // Dragons
    const Dragons& dragonsBySku() const { return m_dragonsBySku; }
    /// None if the definition makes no dragon.
    Shared<IDragonData> FindOrAddDragon(const Shared<DefinitionNode>& def);
    int GetNumOwnedDragons() const;
    int GetNumOwnedSpecialDragons() const;
    /// The biggest classic dragon owned, or none.
    Shared<DragonDataClassic> GetHighestDragon() const;
    /// Counts levels from 1, through all the classic dragons up to this one; 0 for any other dragon.
    int GetDragonProgress(const std::shared_ptr<IDragonData>& dragon) const;
    int GetDragonProgress(std::string_view dragonSku) const { return GetDragonProgress(m_dragonsBySku.Get(dragonSku)); }
    int GetPlayerProgress() const;
    void OnRulesUpdated();

    // Equipment. The two `Equip`s tell whether anything changed, and save when `persistent`; otherwise it is a preview.
    std::string GetEquipedDisguise(std::string_view dragonSku) const;
    bool EquipDisguise(std::string_view dragonSku, std::string_view disguiseSku, bool persistent = false);
    std::string GetEquippedFire(std::string_view dragonSku) const;
    bool EquipFire(std::string_view dragonSku, std::string_view fireSku, bool persistent = false);
    std::vector<std::string> GetEquipedPets(std::string_view dragonSku) const;
    /// -1 when it is not equipped.
    int GetPetSlot(std::string_view dragonSku, std::string_view petSku) const;
    /// Returns the slot, or -1 for no such dragon, -2 already equipped, -3 not owned, -4 no such slot, -5 slot taken.
    int EquipPet(std::string_view dragonSku, std::string_view petSku);
    int EquipPet(std::string_view dragonSku, std::string_view petSku, int slotIdx);
    /// Returns the slot, or -1 for no such dragon, -2 not equipped or no such slot, -3 slot already free.
    int UnequipPet(std::string_view dragonSku, std::string_view petSku);
    int UnequipPet(std::string_view dragonSku, int slotIdx);

    // Rewards that wait to be shown. The top of the stack is its back.
    const std::vector<Reward>& rewardStack() const { return m_rewards; }
    bool CanPushReward(const Reward& reward) const;
    bool PushReward(const Reward& reward);
    /// Returns how many were pushed.
    int PushRewards(std::span<const Reward> rewards);
    /// None, and nothing sent, when none is waiting.
    Reward PopReward();

    // The cluster that decides which offers the player sees
    /// With the check, a player who may not be profiled is first moved to the generic cluster.
    std::string GetClusterId(bool checkGDPRCompliance = true);
    static bool CheckClusterIdGDPRCompliance(std::string_view clusterId);
    void SetClusterId(std::string newClusterId);

    // Sections
    const Shared<Wardrobe>& wardrobe() const { return m_wardrobe; }
    const Shared<PetCollection>& petCollection() const { return m_petCollection; }
    const Shared<FireCollection>& fireCollection() const { return m_fireCollection; }
    const Shared<UserMissions>& userMissions() const { return m_userMissions; }
    const Shared<UserSpecialMissions>& userSpecialMissions() const { return m_userSpecialMissions; }
    const Shared<AchievementsTracker>& achievements() const { return m_achievements; }
    const Shared<DailyRewardsSequence>& dailyRewards() const { return m_dailyRewards; }
    const Shared<OfferRecords>& offerRecords() const { return m_offerRecords; }
    const Shared<HappyHourSaveData>& happyHourData() const { return m_happyHourData; }
    /// Made if the profile has none for that event.
    GlobalEventUserData& GetGlobalEventData(int eventId);
    const Shared<RemoveAdsFeature>& removeAds() const { return m_removeAds; }
    const Shared<BossCampaign>& bossCampaign() const { return m_bossCampaign; }
    const Shared<BonusLevelChallenges>& bonusLevelChallenges() const { return m_bonusLevelChallenges; }

    // Persistence
    void Reset() override;
    void Load() override;
    void Save() override;
    /// Reads a whole save document. Whatever is missing, unknown or of the wrong kind takes its default.
    void Load(const Json& document);
    /// Applies a document from the China cloud save, with no reset before it.
    void CNOverride(const Json& document) { Load(document); }
    Json ToJson();
    std::string ToString() { return ToJson().ToString(); }
    /// The time of the first document loaded since the last reset, which tells how long the player was away.
    DateTime lastSaveTimestamp() const { return m_lastSaveTimestamp; }

    /// Of the last save or load, in universal time.
    DateTime saveTimestamp;
    ESocialState SocialState = ESocialState::NeverLoggedIn;
    /// How the player came to the game.
    std::string paidOrganic;
    /// The completed steps, as bits.
    TutorialStep tutorialStep = TutorialStep::ALL;
    TutorialStepExtended tutorialStepExtended = TutorialStepExtended::ALL;

    // The next run. The two for the bonus level are not saved.
    std::string CurrentDragon;
    std::string currentLevel;
    std::string bonusLevelChallenge;
    std::string bonusLevelDragonSku;

    // Past runs
    bool furyUsed = false;
    int64_t highScore = 0;
    int64_t totalScore = 0;
    int superFuryProgression = 0;
    int firerushesCount = 0;
    int boostTime = 0;
    std::vector<std::string> visitedZones;
    bool babyDragonExtraGemGranted = false;
    int babyDragonExtraGemFailedCounter = 0;

    // Eggs and chests; an empty slot is none.
    std::array<Shared<Egg>, EGG_INVENTORY_SIZE> eggsInventory;
    Shared<Egg> incubatingEgg;
    /// Unix milliseconds.
    int64_t incubationTimeReference = 0;
    DateTime incubationEndTimestamp;
    int eggsCollected = 0;
    int openEggTriesWithoutRares = 0;
    std::array<Shared<Chest>, NUM_DAILY_CHESTS> dailyChests;
    DateTime dailyChestsResetTimestamp;

    // Missions removed or skipped for an ad, and since when they are counted
    DateTime dailyRemoveMissionAdTimestamp;
    int dailyRemoveMissionAdUses = 0;
    DateTime skipMissionAdTimestamp;
    int skipMissionAdUses = 0;

    DateTime mapResetTimestamp;
    bool mapDiscovered = false;

    /// By event id.
    OrderedMap<int, Shared<GlobalEventUserData>> globalEvents;

    // Shop
    int gemsSpent = 0;
    int maxTransactionPrice = 0;
    bool hasEnteredShop = false;
    bool progressionPacksDiscovered = false;
    DateTime freeOfferCooldownEndTime;
    /// Whether the server knows the cluster.
    bool clusterSynced = true;
    /// The transaction manager's own text.
    std::string GivenTransactions;

    // Invitations
    std::string referrerUserId;
    ReferralState referralState = ReferralState::UNKNOWN;
    int totalReferrals = 0;
    int invitesSent = 0;
    std::vector<Shared<OfferPackReferralReward>> unlockedReferralRewards;

private:
    CurrencyData& Purse(Currency currency) { return m_currencies.at(static_cast<size_t>(currency)); }
    int SetPet(IDragonData& dragon, int slot, std::string_view petSku);
    void ResetValues();
    void ResetSections();
    /// Stops the sections that follow the game's events.
    void Destroy();

    // The document's parts, in UserProfileDocument.cpp
    Json SavePlayer();
    void LoadPlayer(const Json& members);
    void SaveRoster(Json& document) const;
    void LoadRoster(const Json& document);
    void SaveGoals(Json& document) const;
    void LoadGoals(const Json& document);
    Json SaveEggData() const;
    void LoadEggData(const Json& eggs);
    Json SaveChestsData() const;
    void LoadChestsData(const Json& chests);
    void SaveTimers(Json& document) const;
    void LoadTimers(const Json& document);
    void SaveRewards(Json& document) const;
    void LoadRewards(const Json& document);
    void SaveShop(Json& document) const;
    void LoadShop(const Json& document);
    void SaveCampaigns(Json& document) const;
    void LoadCampaigns(const Json& document);

    DateTime m_lastSaveTimestamp;
    std::array<CurrencyData, static_cast<size_t>(Currency::COUNT)> m_currencies;
    int m_gamesPlayed = 0;
    std::string m_clusterId;
    Dragons m_dragonsBySku;
    std::vector<Reward> m_rewards;

    Shared<Wardrobe> m_wardrobe;
    Shared<PetCollection> m_petCollection;
    Shared<FireCollection> m_fireCollection;
    Shared<UserMissions> m_userMissions;
    Shared<UserSpecialMissions> m_userSpecialMissions;
    Shared<AchievementsTracker> m_achievements;
    Shared<DailyRewardsSequence> m_dailyRewards;
    Shared<OfferRecords> m_offerRecords;
    Shared<HappyHourSaveData> m_happyHourData;
    Shared<RemoveAdsFeature> m_removeAds;
    Shared<BossCampaign> m_bossCampaign;
    Shared<BonusLevelChallenges> m_bonusLevelChallenges;
};

}  // namespace game
