/*
 * Declares the calls by which the game reports what happens, with bodies that do nothing, so
 * callers need no test of whether tracking is on. `Init` leads to `Reset` and on to
 * `Session_Reset` through virtual calls, so a subclass that overrides one of them joins the chain.
 * Little state lives here: the persistence object and the round counter, which are there for a
 * subclass to fill, and the switch and time stamp by which `SaveOfflineUnsentEvents` decides
 * whether `SaveOfflineUnsentEventsExtended` runs.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/analytics/TrackingEnums.h"

namespace engine {
struct Vec3;
}

namespace game {

// A declaration is enough here: `Mission` is only passed by reference, and a `shared_ptr` may hold
// a class that is not yet defined, because its deleter is fixed where the object is made.
class Mission;
class TrackingPersistenceSystem;
struct XPromoRewardTrackingData;
// Declared without an underlying type, these scoped enums have `int`. That makes them complete
// enough to pass by value, and a definition with another type, such as `uint8_t`, would not
// compile together with this header.
enum class Currency;
enum class FirstUXFunnelStep;
enum class LoadFunnelStep;
enum class VantrixFunnelStep;

namespace Downloadables {
enum class PopupAction;
enum class TrackerAction;
}  // namespace Downloadables

/// The one door through which the game reports analytics. This class drops every report; with tracking switched on, a
/// subclass that sends them takes its place. Keep no pointer to it: it can be replaced.
class GVTrackingManager : public Trackable {
public:
    using Word = std::string_view;
    using Words = std::span<const std::string>;
    using EEconomyGroup = game::EEconomyGroup;
    using ELocation = game::ELocation;
    using EUnlockType = game::EUnlockType;
    using EActionsMission = game::EActionsMission;
    using EEventMultiplier = game::EEventMultiplier;
    using EMarketingIdFrom = game::EMarketingIdFrom;
    using EPopupSurveyAction = game::EPopupSurveyAction;
    using EPopupUnsupportedDeviceAction = game::EPopupUnsupportedDeviceAction;
    using ERateThisAppResult = game::ERateThisAppResult;
    using EReferralPopupName = game::EReferralPopupName;
    using EReferralAction = game::EReferralAction;
    using EReferralOrigin = game::EReferralOrigin;

    // Stands in for an enum value that has no name, so that a key is not left empty.
    static constexpr std::string_view UNDEFINED = "UNDEFINED";

    /// Never none.
    static Ptr<GVTrackingManager> Instance();
    /// Replaces the instance if tracking has been switched on or off since it was made. The new one is not initialised.
    static void CreateInstance();

    // A group without a name comes out as its number, say "42", unlike the two key functions
    // below, which give `UNDEFINED`. Such a number does not read back: `StringToEconomyGroup`
    // makes UNKNOWN of it.
    static std::string EconomyGroupToString(EEconomyGroup group);
    /// UNKNOWN for a text that is not exactly a value's name.
    static EEconomyGroup StringToEconomyGroup(std::string_view text);
    static std::string_view ELocationToKey(ELocation value);
    static std::string_view EUnlockTypeToKey(EUnlockType value);

    // `Reset` is virtual, so this runs the subclass's version even where only `Reset` is
    // overridden. An override of `Init` replaces the whole chain and has to call `Reset` itself.
    virtual void Init() { Reset(); }
    // An override has to call `Session_Reset` too, or the counters of one session run on into the
    // next.
    virtual void Reset() { Session_Reset(); }
    virtual void Destroy() {}
    // With tracking on, this asks for a save of the unsent events and switches the retries of the
    // session start off during play; `GoToMenu` also asks for a save and switches them on again.
    virtual void GoToGame() {}
    virtual void GoToMenu() {}
    // Meant for one call a frame: the subclass adds the frame's time to the session here, so a
    // second call in the same frame would count it twice.
    virtual void Update() {}
    /// Both are empty while tracking is off.
    virtual std::string GetTrackingID() const { return {}; }
    virtual std::string GetVXAProfileID() const { return {}; }
    /// None while tracking is off.
    const std::shared_ptr<TrackingPersistenceSystem>& trackingPersistenceSystem() const { return m_persistence; }

    /// Saves at most once every few seconds, and not while the application is paused.
    void SaveOfflineUnsentEvents();
    // Only opens or closes the way for later calls of `SaveOfflineUnsentEvents`. Switching it on
    // does not save at once, and the time since the last save still counts.
    void setSaveOfflineUnsentEventsEnabled(bool enabled) { m_saveOfflineUnsentEventsEnabled = enabled; }

    /// Rounds ended in this session.
    int Session_GameRoundCount() const { return m_sessionGameRoundCount; }
    // An override still has to clear `m_sessionGameRoundCount`, for instance by calling this
    // version, or `Session_GameRoundCount` goes on from the previous session.
    virtual void Session_Reset() { m_sessionGameRoundCount = 0; }

    // Session and round
    virtual void Notify_ApplicationStart() {}
    virtual void Notify_ApplicationEnd() {}
    virtual void Notify_ApplicationPaused() {}
    virtual void Notify_ApplicationResumed() {}
    virtual void Notify_MarketingID(EMarketingIdFrom from) {}
    // `Word` and `Words` view memory that belongs to the caller, here and in the reports below.
    // They are good for the length of the call, so an override that puts them into a queued event
    // has to copy the text.
    virtual void Notify_RoundStart(int dragonXp, int dragonProgression, Word dragonSkin, Words pets, Word fire) {}
    // The cause and place of death come in here and not in `Notify_RoundEnd`, so neither report
    // can stand in for the other.
    virtual void Notify_RunEnd(int dragonXp, int timePlayed, int score, Word deathType, Word deathSource,
                               const Vec3& deathCoordinates) {}
    // Neighbouring parameters of the same type are told apart by position alone. Swapping
    // `hcRevive` and `adRevive`, or `scGained` and `hcGained`, compiles and shows up only as wrong
    // figures.
    virtual void Notify_RoundEnd(int dragonXp, int deltaXp, int dragonProgression, int timePlayed, int score,
                                 int chestsFound, int eggFound, float highestMultiplier, float highestBaseMultiplier,
                                 float boostTime, int furyRushNb, int superFireRushNb, int hcRevive, int adRevive,
                                 int scGained, int hcGained, int mapUsage, Word runType) {}
    virtual void Notify_ChomvyLetterCollected() {}
    virtual void Notify_StartPerformanceTracker() {}
    virtual void Notify_StopPerformanceTracker() {}

    // Store and economy
    virtual void Notify_StoreVisited(Word origin) {}
    virtual void Notify_StoreView(Word centralSection, Words centralItems, Words allVisibleSections,
                                  Words allVisibleItems) {}
    virtual void Notify_StoreItemView(Word id) {}
    virtual void Notify_StoreCategoryOrder(Word categorySku, int order) {}
    virtual void Notify_StoreShortcutClick(Word shortcutID) {}
    virtual void Notify_IAPStarted() {}
    // `moneyPrice` keeps its fraction and goes with `moneyCurrencyCode`, while `moneyUSD` is a
    // whole number: 4.99 passed for it would be cut to 4.
    virtual void Notify_IAPCompleted(Word storeTransactionID, Word briselTransactionID, Word itemID, Word promotionType,
                                     Word moneyCurrencyCode, float moneyPrice, int moneyUSD, bool isOffer) {}
    virtual void Notify_PurchaseWithResourcesCompleted(EEconomyGroup economyGroup, Word itemID, Word promotionType,
                                                       Currency moneyCurrency, int moneyPrice, int amountBalance) {}
    virtual void Notify_EarnResources(EEconomyGroup economyGroup, Currency moneyCurrencyCode, int amountDelta,
                                      int amountBalance, bool paid) {}
    virtual void Notify_OfferShown(bool onDemand, Word itemID, Word offerName, Word offerType) {}
    virtual void Notify_CloseHappyHourPopup(Word itemID, Word action) {}
    virtual void Notify_ClusterAssigned(Word clusterId) {}
    virtual void Notify_CustomerSupportRequested() {}

    // Ads, consent and feedback
    virtual void Notify_AdStarted(bool rewarded, Word adType, Word rewardType, bool adIsAvailable, Word provider) {}
    virtual void Notify_AdFinished(bool rewarded, Word adType, bool adIsLoaded, bool maxReached, int adViewingDuration,
                                   Word provider) {}
    virtual void Notify_SocialAuthentication() {}
    virtual void Notify_ConsentPopupDisplay(bool sourceSettings) {}
    virtual void Notify_ConsentPopupAccept(int age, bool enableAnalytics, bool enableMarketing, Word modVersion,
                                           int duration) {}
    virtual void Notify_LegalPopupClosed(int duration, bool hasBeenAccepted) {}
    virtual void Notify_ATTNativePopup(Word source, Word value, Word videoType, Word videoAdPlacement) {}
    virtual void Notify_ATTPrePopup(Word source, Word value, int prePopupCounter, Word videoType,
                                    Word videoAdPlacement) {}
    virtual void Notify_RateThisApp(ERateThisAppResult result) {}
    virtual void Notify_PopupSurveyShown(EPopupSurveyAction action) {}
    virtual void Notify_PopupUnsupportedDeviceAction(EPopupUnsupportedDeviceAction action) {}
    virtual void Notify_ExperimentApplied(Word experimentName, Word experimentGroup) {}

    // Loading
    virtual void Notify_MenuLoaded() {}
    // The caller names only the step. With tracking on, the step's duration and the total come
    // from `Funnels`, so a step should be reported when it is reached and not later.
    virtual void Notify_Kestio_Funnel_Load(LoadFunnelStep step) {}
    virtual void Notify_Vantrix_Funnel_Load(VantrixFunnelStep step) {}
    // The step `load_is_done` has a second effect with tracking on: if the tutorial playing mode
    // is running, it ends as a success.
    virtual void Notify_Funnel_FirstUX(FirstUXFunnelStep step) {}
    virtual void Notify_LoadingGameplayStart() {}
    // The caller measures the time here and for `Notify_LoadingAreaEnd`. The two reports on
    // loading the results carry no time; the subclass has a field for their start, so the start
    // has to be reported before the end.
    virtual void Notify_LoadingGameplayEnd(float loading_duration) {}
    virtual void Notify_LoadingAreaStart(Word original_area, Word destination_area) {}
    virtual void Notify_LoadingAreaEnd(Word original_area, Word destination_area, float area_loading_duration) {}
    virtual void Notify_LoadingResultsStart() {}
    virtual void Notify_LoadingResultsEnd() {}
    // The sizes have 64 bits because an `int` ends at 2147483647, one byte short of 2 GiB.
    virtual void Notify_DownloadablesStart(Downloadables::TrackerAction action, Word downloadableId,
                                           int64_t existingSizeAtStart, int64_t totalSize) {}
    virtual void Notify_DownloadablesEnd(Downloadables::TrackerAction action, Word downloadableId,
                                         int64_t existingSizeAtStart, int64_t existingSizeAtEnd, int64_t totalSize,
                                         int timeSpent, Word reachabilityAtStart, Word reachabilityAtEnd, Word result,
                                         bool maxAttemptsReached) {}
    virtual void Notify_PopupOTA(Word popupName, Downloadables::PopupAction action) {}
    virtual void Notify_DeviceStats() {}
    virtual void Notify_Crash(bool isFatal, Word errorType, Word errorMessage) {}

    // Progression
    virtual void Notify_Pet(Word sku, Word source) {}
    virtual void Notify_EggOpened() {}
    virtual void Notify_DragonUnlocked(Word dragon_sku, int order) {}
    virtual void Notify_EquipFire(Word dragon_sku, Word fire_sku) {}
    // The mission is lent for the call. An override that queues an event has to take the values
    // out of it at once and not keep the reference.
    virtual void Notify_Missions(const Mission& mission, EActionsMission action) {}
    // `amount` has 64 bits here, while the amounts in `Notify_EarnResources` are `int`; passing
    // the same reward on to that report can narrow it.
    virtual void Notify_DailyReward(int rewardIdx, int totalRewardIdx, Word type, int64_t amount, Word sku,
                                    bool doubled) {}
    // Both arguments stay enums up to this point. `ELocationToKey` and `EUnlockTypeToKey` give the
    // texts for them.
    virtual void Notify_UnlockMap(ELocation location, EUnlockType unlockType) {}

    // Live events and leagues
    virtual void Notify_GlobalEventRunDone(int eventId, Word eventType, int runScore, int score,
                                           EEventMultiplier multiplier) {}
    virtual void Notify_GlobalEventReward(int eventId, Word eventType, int rewardTier, int score, bool topContributor) {
    }
    virtual void Notify_TournamentClickOnMainScreen(Word tournamentSku) {}
    virtual void Notify_TournamentClickOnNextOnDetailsScreen(Word tournamentSku) {}
    virtual void Notify_TournamentClickOnEnter(Word tournamentSku, Currency currency) {}
    virtual void Notify_LabEnter() {}
    virtual void Notify_LabGameStart(Word dragonName, int labHp, int labSpeed, int labBoost, Word labPower,
                                     int totalSpecialDragonsUnlocked, Word currentLeague, Words pets) {}
    // `score` has 64 bits here but is an `int` in `Notify_RoundEnd`, so a score of 3000000000 fits
    // this report and not that one.
    virtual void Notify_LabGameEnd(Word dragonName, int labHp, int labSpeed, int labBoost, Word labPower,
                                   int timePlayed, int64_t score, float highestMultiplier, float highestBaseMultiplier,
                                   float powerTime, int eggFound, int furyRushNb, int superFireRushNb, int hcRevive,
                                   int adRevive, int scGained, int hcGained, int mapUsage, Word currentLeague) {}
    virtual void Notify_LabResult(int ranking, Word currentLeague, Word upcomingLeague) {}
    virtual void Notify_WelcomeBackStatus(Word clusterId, int minAbsentDays, Word activeBenefits, bool triggered,
                                          Word welcomeBackId) {}

    // Boss and bonus levels
    virtual void Notify_BossEnter(Word result) {}
    virtual void Notify_BossMenu(Word action) {}
    virtual void Notify_BossGameStart(Word dragonSelected, int unlockCounter, int currentBossHealth, int bossLevel) {}
    virtual void Notify_BossGameEnd(Word dragonSelected, int unlockCounter, int currentBossHealth, int timePlayed,
                                    int furyRushNb, int bossLevel) {}
    virtual void Notify_BonusEnter() {}
    virtual void Notify_BonusGameStart(Word challengeId, Word challengeObjective, int unlockCounter) {}
    virtual void Notify_BonusGameEnd(Word challengeId, Word challengeObjective, bool challengeCompleted,
                                     int starCollected, int maxStarCollected, Word failReason, int timePlayed,
                                     Word boosterUsed) {}
    // `rewardSku` is a list in spite of its singular name: a single reward is passed as a span
    // over one string, and no reward as an empty span.
    virtual void Notify_BonusRewardClaimed(int unlockCounter, Words rewardSku) {}

    // Interface
    virtual void Notify_InfoPopup(Word popupName, Word action) {}
    virtual void Notify_UIButton(Word buttonName) {}
    virtual void Notify_SettingsOpen(Word zone) {}
    virtual void Notify_SettingsClose() {}
    virtual void NotifyIngamePause() {}
    virtual void Notify_AnimojiStart() {}
    virtual void Notify_AnimojiRecord() {}
    virtual void Notify_AnimojiExit() {}

    // Sharing and promotion
    virtual void Notify_SocialClick(Word net, Word zone) {}
    virtual void Notify_ShareScreen(Word zone) {}
    virtual void Notify_ReferralPopup(EReferralPopupName popupName, EReferralAction action) {}
    virtual void Notify_ReferralSendInvite(EReferralOrigin origin) {}
    virtual void Notify_ReferralInstall(bool valid, Word referrerId) {}
    virtual void Notify_XPromoRewardCollected(const XPromoRewardTrackingData& reward) {}
    virtual void Notify_XPromoRewardReceived(const XPromoRewardTrackingData& reward) {}
    virtual void Notify_XPromoUIButton(Word buttonName) {}

    // China edition
    virtual void LoginEvent7Day(int theday) {}
    virtual void Notify_TutorialStep(Word stepname) {}
    virtual void Notify_CNEventReward(Word eventid, Word eventName, Word rewardName, int rewardAmount) {}
    // Several names in this group lack the usual prefix or have an unusual spelling. Overrides
    // must match them letter for letter; the word `override` in the subclass turns a mismatch into
    // a compile error.
    virtual void NotifyRechargeCollectReward(Word currency, int amount, int rewardTier, Word virtualGood,
                                             int dragonProgress, Word messageId, Word liveEventId) {}
    virtual void Notify_ChannelIAPVerification(Word channel_app, Word channel_sdk, Word cpOrderId, Word transNo,
                                               int orderAmount, Word itemID) {}
    virtual void Notify_ChannelAntiaddiction(Word channel_app, Word channel_sdk, bool isRealName, int age) {}
    // `isWatchVideo` is a `bool` but `isMissClick` is a text. A string literal passed for the
    // first compiles and counts as true, even "false"; a `bool` passed for the second does not
    // compile.
    virtual void Notify_CNWeelyLoginReward(Word day, Word rewardName, int rewardAmount, bool isWatchVideo,
                                           Word isMissClick) {}
    virtual void Notify_CNDragonRevivalReward(Word status, Word territory, Word dragon, Word dragonSize,
                                              Word dragonSkin, bool isSpecialSkin, int duration, Word prize,
                                              bool adviewed) {}
    virtual void NotifyDailyFreeCollectReward(Word currency, int amount, Word messageId, Word liveEventId) {}
    virtual void NotifyChannelOfficialIAPIntercept(Word productId, Word intercept, int price, Word channel_app,
                                                   Word channel_sdk) {}
    virtual void Notify_CNMainMission(Word missionTarget, Word action) {}
    // The economy group is a text here, while `Notify_PurchaseWithResourcesCompleted` takes the
    // enum; `EconomyGroupToString` leads from one to the other.
    virtual void Notify_CNResource(Word itemID, int type, Word ecoGroup, int amountDelta, int amountBalance) {}
    virtual void Notify_CNPetSkill(Word petName, Word petSkillId, Word petSkillInfo) {}
    virtual void Notify_CNVideoChest(Word type, int amount) {}
    virtual void Notify_CNIgnoreVideoChest(Word type) {}
    virtual void Notify_CNGameExit() {}
    virtual void Notify_CNInteractionGamestart(Word type) {}
    virtual void Notify_CNCloudSaveStart(Word type) {}
    virtual void Notify_CNCloudSaveCaveat(Word type) {}
    virtual void Notify_CNRandomPackage(Word channel_sdk, Word currency, Word type, int amount) {}
    virtual void Notify_CNBattlePass(Word dragon, Word taskId, Word prize, int amount, int level) {}

protected:
    // The save itself, run by `SaveOfflineUnsentEvents` once the switch and the minimum time allow
    // it. A direct call would bypass both limits.
    virtual void SaveOfflineUnsentEventsExtended() {}

    // This class never makes one; the subclass does so in its `Reset`. Code that may run earlier,
    // or with tracking off, has to test the pointer first.
    std::shared_ptr<TrackingPersistenceSystem> m_persistence;
    // This class only clears and reads it, so it stays 0 while tracking is off.
    int m_sessionGameRoundCount = 0;

private:
    bool m_saveOfflineUnsentEventsEnabled = true;
    // Starts at 0, so the first save has to wait as well: with a minimum of 5, a call 3 seconds
    // after the start is turned away.
    double m_saveOfflineUnsentEventLastTimestamp = 0;  // real seconds since start
};

}  // namespace game
