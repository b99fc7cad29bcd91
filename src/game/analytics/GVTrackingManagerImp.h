/*
 * Turns the game's reports into queued events and keeps the state that those events draw on. A
 * report typically calls `Queue` for a named event and fills it through the `Track_AddParam`
 * helpers; `FlushEventQueue` later takes events from the front and `Track_SendEvent` copies their
 * parameters into the pipeline's own event. Beside the queue there are fields for the session, the
 * playing mode, the performance samples and a few timers, which do not all use the same clock.
 * `Update` has to run once a frame, since it drives both the session state and the flush.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "game/analytics/Funnels.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/tracking/TrackingEvent.h"

namespace game {

class IDragonData;
class UserProfile;

/// The facade at work: each report becomes named events with typed parameters, queued here and handed to the tracking
/// pipeline once a frame after the analytics session has started. The events are those of the pipeline's
/// definitions; a parameter they do not declare, with its type, is not sent.
class GVTrackingManagerImp : public GVTrackingManager {
public:
    // `Reset` enters `WaitingForSessionStart`, and `Update` goes from `SessionStarting` to
    // `SessionStarted` when the session has been created. Only in `SessionStarted` can the queue
    // empty; in `None` and `Banned`, `Update` neither starts a session nor flushes.
    enum class EState { None, WaitingForSessionStart, SessionStarting, SessionStarted, Banned };
    // Separate from `EState`: this tells what the player is doing, not how far the analytics
    // session has got. `TUTORIAL` is the mode that `Notify_Funnel_FirstUX` ends when its loading
    // is done.
    enum class EPlayingMode { NONE, TUTORIAL, PVE, SETTINGS };
    enum class ESeassionEndReason { app_closed, no_activity };

    /// One queued event. Each key is there at most once, in the order it was added.
    struct GVTrackingEvent {
        // In the initialiser the first `name` is the member and the one inside `std::move` is the
        // parameter, so the caller's text is moved and not copied twice.
        explicit GVTrackingEvent(std::string name) : name(std::move(name)) {}
        // Called by `FlushEventQueue` when the event has left the queue but before it goes to the
        // pipeline, so `data` is still whole at that point.
        void OnSent() {}
        /// Keeps the first value of a key.
        void Add(std::string_view key, TrackingValue value);
        // Null if the key is missing. The pointer leads into `data`, so it must not be kept across
        // an `Add`, which may move the vector's storage. Keys are compared one by one and must
        // match exactly, including case.
        const TrackingValue* Find(std::string_view key) const;

        std::string name;
        std::vector<std::pair<std::string, TrackingValue>> data;
    };

    /// Cleared by a change of consent, so that the save brings the counters back; set when the menu is made.
    static inline bool isTrackingPersistenceResetNeeded = true;

    GVTrackingManagerImp();

    // Has to run before anything can be sent: a new object is in the state `None`, and it is the
    // reset in here that lets `Update` start a session. It replaces the base version without
    // calling it.
    void Init() override;
    // Makes the persistence object if there is none, and sends the session back to waiting. The
    // start of the session then has to be notified again before `Update` acts on it. The message
    // listeners stay as they are.
    void Reset() override;
    // The listeners added by `Init` refer to this object, and this call is what takes them off
    // again. It also allows a later `Init` to add them anew.
    void Destroy() override;
    // The save asked for here still obeys the minimum time between saves, so quick changes between
    // game and menu do not save each time. The switch of the retries is not limited in that way.
    void GoToGame() override;
    void GoToMenu() override;
    void Update() override;
    // Empty until `Reset` has made the persistence object, so an id read before `Init` must not be
    // stored as if it were the player's.
    std::string GetTrackingID() const override;
    // Comes from `VXAManager` and, unlike the tracking id, does not depend on the persistence
    // object.
    std::string GetVXAProfileID() const override;
    void Session_Reset() override;

    EState state() const { return m_state; }
    EPlayingMode playingMode() const { return m_playingMode; }
    // A session reset keeps this id, so it can still name a round that is over.
    const std::string& Session_RoundId() const { return m_sessionRoundId; }
    // The live queue and not a copy: a flush empties it, so do not hold iterators or references to
    // its elements across `Update`.
    const std::deque<GVTrackingEvent>& eventQueue() const { return m_eventQueue; }

    // Session and round
    void Notify_ApplicationStart() override;
    void Notify_ApplicationEnd() override;
    void Notify_ApplicationPaused() override;
    void Notify_ApplicationResumed() override;
    // Queues nothing. The marketing id is dealt with in `Track_ProcessParam`, when an event that
    // carries "acq_marketing_id" is handed over.
    void Notify_MarketingID(EMarketingIdFrom from) override {}
    void Notify_RoundStart(int dragonXp, int dragonProgression, Word dragonSkin, Words pets, Word fire) override;
    void Notify_RunEnd(int dragonXp, int timePlayed, int score, Word deathType, Word deathSource,
                       const Vec3& deathCoordinates) override;
    void Notify_RoundEnd(int dragonXp, int deltaXp, int dragonProgression, int timePlayed, int score, int chestsFound,
                         int eggFound, float highestMultiplier, float highestBaseMultiplier, float boostTime,
                         int furyRushNb, int superFireRushNb, int hcRevive, int adRevive, int scGained, int hcGained,
                         int mapUsage, Word runType) override;
    // Only counts; a letter makes no event of its own.
    void Notify_ChomvyLetterCollected() override { ++m_sessionChomvyLettersCount; }
    void Notify_StartPerformanceTracker() override;
    // `Update` tests this flag each frame, so no further sample is taken after the call. The
    // values gathered so far are left as they are.
    void Notify_StopPerformanceTracker() override { m_performanceIsTrackingEnabled = false; }

    // Store and economy
    void Notify_StoreVisited(Word origin) override;
    void Notify_StoreView(Word centralSection, Words centralItems, Words allVisibleSections,
                          Words allVisibleItems) override;
    void Notify_StoreItemView(Word id) override;
    void Notify_StoreCategoryOrder(Word categorySku, int order) override;
    void Notify_StoreShortcutClick(Word shortcutID) override;
    // Counterpart of `OnPurchaseFailed`, which sets the flag again when a purchase fails, is
    // cancelled or ends in an error.
    void Notify_IAPStarted() override { m_sessionIsNotifyOnPauseEnabled = false; }
    void Notify_IAPCompleted(Word storeTransactionID, Word briselTransactionID, Word itemID, Word promotionType,
                             Word moneyCurrencyCode, float moneyPrice, int moneyUSD, bool isOffer) override;
    // Not an override: the base class has no such report, so it cannot be called through
    // `GVTrackingManager::Instance()`.
    void Notify_IAPContent(Word itemID, Word briselTransactionID, Word economyGroup, Word content, Word offerType);
    void Notify_PurchaseWithResourcesCompleted(EEconomyGroup economyGroup, Word itemID, Word promotionType,
                                               Currency moneyCurrency, int moneyPrice, int amountBalance) override;
    void Notify_EarnResources(EEconomyGroup economyGroup, Currency moneyCurrencyCode, int amountDelta,
                              int amountBalance, bool paid) override;
    void Notify_OfferShown(bool onDemand, Word itemID, Word offerName, Word offerType) override;
    void Notify_CloseHappyHourPopup(Word itemID, Word action) override;
    void Notify_ClusterAssigned(Word clusterId) override;
    void Notify_CustomerSupportRequested() override;

    // Ads, consent and feedback
    void Notify_AdStarted(bool rewarded, Word adType, Word rewardType, bool adIsAvailable, Word provider) override;
    void Notify_AdFinished(bool rewarded, Word adType, bool adIsLoaded, bool maxReached, int adViewingDuration,
                           Word provider) override;
    void Notify_SocialAuthentication() override;
    void Notify_ConsentPopupDisplay(bool sourceSettings) override;
    void Notify_ConsentPopupAccept(int age, bool enableAnalytics, bool enableMarketing, Word modVersion,
                                   int duration) override;
    void Notify_ATTNativePopup(Word source, Word value, Word videoType, Word videoAdPlacement) override;
    void Notify_ATTPrePopup(Word source, Word value, int prePopupCounter, Word videoType,
                            Word videoAdPlacement) override;
    void Notify_RateThisApp(ERateThisAppResult result) override;
    void Notify_PopupSurveyShown(EPopupSurveyAction action) override;
    void Notify_PopupUnsupportedDeviceAction(EPopupUnsupportedDeviceAction action) override;
    void Notify_ExperimentApplied(Word experimentName, Word experimentGroup) override;

    // Loading and funnels
    void Notify_MenuLoaded() override;
    void Notify_Kestio_Funnel_Load(LoadFunnelStep step) override;
    void Notify_Vantrix_Funnel_Load(VantrixFunnelStep step) override;
    void Notify_Funnel_FirstUX(FirstUXFunnelStep step) override;
    void Notify_LoadingGameplayEnd(float loading_duration) override;
    void Notify_LoadingAreaStart(Word original_area, Word destination_area) override;
    void Notify_LoadingAreaEnd(Word original_area, Word destination_area, float area_loading_duration) override;
    void Notify_LoadingResultsStart() override;
    void Notify_LoadingResultsEnd() override;
    void Notify_DownloadablesStart(Downloadables::TrackerAction action, Word downloadableId,
                                   int64_t existingSizeAtStart, int64_t totalSize) override;
    void Notify_DownloadablesEnd(Downloadables::TrackerAction action, Word downloadableId, int64_t existingSizeAtStart,
                                 int64_t existingSizeAtEnd, int64_t totalSize, int timeSpent, Word reachabilityAtStart,
                                 Word reachabilityAtEnd, Word result, bool maxAttemptsReached) override;
    void Notify_PopupOTA(Word popupName, Downloadables::PopupAction action) override;

    // Progression
    void Notify_Pet(Word sku, Word source) override;
    void Notify_EggOpened() override;
    void Notify_DragonUnlocked(Word dragon_sku, int order) override;
    void Notify_EquipFire(Word dragon_sku, Word fire_sku) override;
    void Notify_Missions(const Mission& mission, EActionsMission action) override;
    void Notify_DailyReward(int rewardIdx, int totalRewardIdx, Word type, int64_t amount, Word sku,
                            bool doubled) override;
    void Notify_UnlockMap(ELocation location, EUnlockType unlockType) override;

    // Live events and leagues
    void Notify_GlobalEventRunDone(int eventId, Word eventType, int runScore, int score,
                                   EEventMultiplier multiplier) override;
    void Notify_GlobalEventReward(int eventId, Word eventType, int rewardTier, int score, bool topContributor) override;
    void Notify_TournamentClickOnMainScreen(Word tournamentSku) override;
    void Notify_TournamentClickOnNextOnDetailsScreen(Word tournamentSku) override;
    void Notify_TournamentClickOnEnter(Word tournamentSku, Currency currency) override;
    void Notify_LabEnter() override;
    void Notify_LabGameStart(Word dragonName, int labHp, int labSpeed, int labBoost, Word labPower,
                             int totalSpecialDragonsUnlocked, Word currentLeague, Words pets) override;
    void Notify_LabGameEnd(Word dragonName, int labHp, int labSpeed, int labBoost, Word labPower, int timePlayed,
                           int64_t score, float highestMultiplier, float highestBaseMultiplier, float powerTime,
                           int eggFound, int furyRushNb, int superFireRushNb, int hcRevive, int adRevive, int scGained,
                           int hcGained, int mapUsage, Word currentLeague) override;
    void Notify_LabResult(int ranking, Word currentLeague, Word upcomingLeague) override;
    void Notify_WelcomeBackStatus(Word clusterId, int minAbsentDays, Word activeBenefits, bool triggered,
                                  Word welcomeBackId) override;

    // Boss levels
    void Notify_BossEnter(Word result) override;
    void Notify_BossMenu(Word action) override;
    void Notify_BossGameStart(Word dragonSelected, int unlockCounter, int currentBossHealth, int bossLevel) override;
    void Notify_BossGameEnd(Word dragonSelected, int unlockCounter, int currentBossHealth, int timePlayed,
                            int furyRushNb, int bossLevel) override;

    // Interface
    void Notify_InfoPopup(Word popupName, Word action) override;
    void Notify_UIButton(Word buttonName) override;
    void Notify_SettingsOpen(Word zone) override;
    void Notify_SettingsClose() override;
    void NotifyIngamePause() override;
    void Notify_AnimojiStart() override;
    // Only counts, like the letters above; `m_animojiRecordings` holds the sum.
    void Notify_AnimojiRecord() override { ++m_animojiRecordings; }
    void Notify_AnimojiExit() override;

    // Sharing and promotion
    void Notify_SocialClick(Word net, Word zone) override;
    void Notify_ShareScreen(Word zone) override;
    void Notify_ReferralPopup(EReferralPopupName popupName, EReferralAction action) override;
    void Notify_ReferralSendInvite(EReferralOrigin origin) override;
    void Notify_ReferralInstall(bool valid, Word referrerId) override;
    void Notify_XPromoRewardCollected(const XPromoRewardTrackingData& reward) override;
    void Notify_XPromoRewardReceived(const XPromoRewardTrackingData& reward) override;
    void Notify_XPromoUIButton(Word buttonName) override;

    // China edition
    void LoginEvent7Day(int theday) override;
    void Notify_TutorialStep(Word stepname) override;
    void Notify_CNEventReward(Word eventid, Word eventName, Word rewardName, int rewardAmount) override;
    void NotifyRechargeCollectReward(Word currency, int amount, int rewardTier, Word virtualGood, int dragonProgress,
                                     Word messageId, Word liveEventId) override;
    void Notify_ChannelIAPVerification(Word channel_app, Word channel_sdk, Word cpOrderId, Word transNo,
                                       int orderAmount, Word itemID) override;
    void Notify_ChannelAntiaddiction(Word channel_app, Word channel_sdk, bool isRealName, int age) override;
    void Notify_CNWeelyLoginReward(Word day, Word rewardName, int rewardAmount, bool isWatchVideo,
                                   Word isMissClick) override;
    void Notify_CNDragonRevivalReward(Word status, Word territory, Word dragon, Word dragonSize, Word dragonSkin,
                                      bool isSpecialSkin, int duration, Word prize, bool adviewed) override;
    void NotifyDailyFreeCollectReward(Word currency, int amount, Word messageId, Word liveEventId) override;
    void NotifyChannelOfficialIAPIntercept(Word productId, Word intercept, int price, Word channel_app,
                                           Word channel_sdk) override;
    void Notify_CNMainMission(Word missionTarget, Word action) override;
    void Notify_CNResource(Word itemID, int type, Word ecoGroup, int amountDelta, int amountBalance) override;
    void Notify_CNPetSkill(Word petName, Word petSkillId, Word petSkillInfo) override;
    void Notify_CNVideoChest(Word type, int amount) override;
    void Notify_CNIgnoreVideoChest(Word type) override;
    void Notify_CNGameExit() override;
    void Notify_CNInteractionGamestart(Word type) override;
    void Notify_CNCloudSaveStart(Word type) override;
    void Notify_CNCloudSaveCaveat(Word type) override;
    void Notify_CNRandomPackage(Word channel_sdk, Word currency, Word type, int amount) override;
    void Notify_CNBattlePass(Word dragon, Word taskId, Word prize, int amount, int level) override;

    // The common parameters: each adds one key, or one family of keys, to an event.
    static void Track_AddParamString(GVTrackingEvent& e, std::string_view key, std::string_view text);
    // Like the helpers beside it, this ends in `Add`, so a value already there for the key stands.
    // The helper also fixes the type of the value: the same 5 is an `int` here and has 64 bits
    // through `Track_AddParamLong`. Choose the one that matches the event's definition, since a
    // parameter of another type is not sent.
    static void Track_AddParamInt(GVTrackingEvent& e, std::string_view key, int value) { e.Add(key, value); }
    static void Track_AddParamLong(GVTrackingEvent& e, std::string_view key, int64_t value) { e.Add(key, value); }
    static void Track_AddParamBool(GVTrackingEvent& e, std::string_view key, bool value) { e.Add(key, value); }
    // For parameters that the event defines as a number: true becomes 1 and false 0, where
    // `Track_AddParamBool` would store a real `bool`.
    static void Track_AddParamBoolAsInt(GVTrackingEvent& e, std::string_view key, bool value) {
        e.Add(key, value ? 1 : 0);
    }
    // The largest 32-bit `int`, to be passed as `decimals` to the helper below. It lies far
    // outside any sensible number of decimals, so it cannot be mistaken for one.
    static constexpr int NO_ROUNDING = 2147483647;
    static void Track_AddParamFloat(GVTrackingEvent& e, std::string_view key, float value, int decimals);
    static void Track_AddParamArray(GVTrackingEvent& e, std::string_view key, Words items);
    static void Track_AddParamSubVersion(GVTrackingEvent& e) { Track_AddParamString(e, "SubVersion", "WorldLaunch"); }
    // The helpers that are not static can read this object's session and persistence fields. The
    // static ones cannot, and have to get their values from their arguments or from other parts of
    // the game.
    void Track_AddParamProviderAuth(GVTrackingEvent& e) const;
    void Track_AddParamPlayerID(GVTrackingEvent& e) const;
    static void Track_AddParamServerAccID(GVTrackingEvent& e);
    void Track_AddParamTrackingID(GVTrackingEvent& e) const;
    static void Track_AddParamLanguage(GVTrackingEvent& e);
    static void Track_AddParamAbTesting(GVTrackingEvent& e) { Track_AddParamString(e, "abtesting", ""); }
    void Track_AddParamTotalPlaytime(GVTrackingEvent& e) const;
    void Track_AddParamSessionsCount(GVTrackingEvent& e) const;
    void Track_AddParamGameRoundCount(GVTrackingEvent& e) const;
    void Track_AddParamTotalPurchases(GVTrackingEvent& e) const;
    void Track_AddParamEggsPurchasedWithHC(GVTrackingEvent& e) const;
    void Track_AddParamEggsFound(GVTrackingEvent& e) const;
    void Track_AddParamEggsOpened(GVTrackingEvent& e) const;
    void Track_AddParamRunsAmount(GVTrackingEvent& e) const;
    void Track_AddParamShopEntranceID(GVTrackingEvent& e) const;
    static void Track_AddParamPlayerProgress(GVTrackingEvent& e);
    static void Track_AddParamHighestDragonXp(GVTrackingEvent& e);
    static void Track_AddParamPlayerSC(GVTrackingEvent& e);
    static void Track_AddParamPlayerPC(GVTrackingEvent& e);
    static void Track_AddParamPlayerGoldenFragments(GVTrackingEvent& e);
    static void Track_AddParamReferredUsers(GVTrackingEvent& e);
    static void Track_AddParamInvitesSent(GVTrackingEvent& e);
    static void Track_AddParamRunsCompleted(GVTrackingEvent& e);
    static void Track_AddParamReward(GVTrackingEvent& e);
    static void Track_AddParamHappyHour(GVTrackingEvent& e);
    static void Track_AddParamControlChoice(GVTrackingEvent& e);
    static void Track_AddParamBatteryLevel(GVTrackingEvent& e);
    void Track_AddParamXPromoCalendarDay(GVTrackingEvent& e) const;
    static void Track_AddParamPets(GVTrackingEvent& e, Words pets);
    static void Track_AddParamAppsflyerID(GVTrackingEvent&) {}
    static void Track_AddParamATTStatus(GVTrackingEvent&) {}

    static std::string Translate_PetSkuToTrackingName(std::string_view sku);
    static std::string Translate_DragonDisguiseSkuToTrackingSku(std::string_view sku);
    static std::string Track_CoordinatesToString(const Vec3& position);
    // The factor is exactly 1/1048576, so these are binary megabytes: 5242880 bytes give 5.0. The
    // conversion to `double` comes first, which keeps the fraction.
    static double GetSizeInMb(int64_t bytes) { return static_cast<double>(bytes) * 9.5367431640625e-07; }
    // The factor is exactly 1/1024: 1536 bytes give 1.5.
    static double GetSizeInKb(int64_t bytes) { return static_cast<double>(bytes) * 0.0009765625; }
    /// The whole days from the cross promotion's activation to today, plus one; -1 when there are more than 99.
    static int CalendarDay(DateTime activation, DateTime today);

    /// None once the application has quit, when the last events are still made.
    static Ptr<UserProfile> CurrentProfile();
    /// The China user id and account id ("uuid" and "openid"); empty once the application has quit.
    static std::string ChinaUserId();
    static std::string ChinaOpenId();

    /// The event's text for a currency; empty for none.
    static std::string_view CurrencyName(Currency currency);

    /// Queues "custom.eco.source".
    void Track_EarnResources(std::string_view economyGroup, Currency currency, int amountDelta, int amountBalance,
                             bool paid);

    void FlushEventQueue();
    // Uses the event up: its values are moved into the pipeline's event, so `data` must not be
    // read afterwards.
    void Track_SendEvent(GVTrackingEvent& event);
    bool Notify_MeetsEventRequirements(std::string_view name) const;
    void Notify_CheckAndProcessEvent(std::string_view name);
    // Does not test whether the milestone is reached or has been sent before.
    // `Notify_CheckAndProcessEvent` does, so go through that one; a direct call can queue the same
    // events twice. Names it does not know are ignored and not marked.
    void Notify_ProcessEvent(std::string_view name);
    // Leaves keys other than "acq_marketing_id" unchanged. For that one it also writes to the
    // stored preferences, so it should run once for a value that is really being sent, and not for
    // a mere look at it.
    static TrackingValue Track_ProcessParam(std::string_view key, TrackingValue value);

protected:
    // Reached through `SaveOfflineUnsentEvents` in the base class, which applies the switch and
    // the minimum time. A further setting, for offline caching, is tested in here.
    void SaveOfflineUnsentEventsExtended() override;

private:
    /// A new event at the tail of the queue. The reference lasts until the queue is flushed.
    GVTrackingEvent& Queue(std::string_view name);
    void AddCommonCounters(GVTrackingEvent& e);

    // Session bookkeeping.
    void StartSession();
    void InitTrackingManager();
    void InitVXA();
    void Track_GameStart();
    void Track_MobileStartEvent();
    void Notify_SessionEnd(ESeassionEndReason reason);
    void Track_StartPlayingMode(EPlayingMode mode);
    void Track_EndPlayingMode(bool isSuccess);
    void GenerateNewRoundId();
    void Session_NotifyRoundStart();
    void Session_NotifyRoundEnd();
    /// What the end of a round of either kind of dragon reports of the run.
    struct RunTotals {
        // A plain aggregate, filled by position unless the members are named. The six counters
        // below share one type, so a changed order here silently changes what existing
        // initialisers mean.
        float highestMultiplier, highestBaseMultiplier;
        int furyRushNb, superFireRushNb, hcRevive, adRevive, scGained, hcGained;
    };
    static void AddRunTotals(GVTrackingEvent& e, const RunTotals& totals);
    // One call covers one map, and `paid` applies to all its entries; this is why the paid and the
    // unpaid rewards are kept in separate maps.
    void ReportRewardsInRound(const std::map<Currency, int>& rewards, bool paid);
    void Reset_Performance_Tracker();
    void Performance_Reset();
    // Runs in every frame while tracking of the performance is switched on, so it has to stay
    // cheap.
    void Performance_Tracker();
    // One handler for three messages: an error, a failure and a cancellation are treated alike,
    // and `sku` plays no part. It undoes what `Notify_IAPStarted` did to the flag.
    void OnPurchaseFailed(const std::string& sku) { m_sessionIsNotifyOnPauseEnabled = true; }
    void OnPurchaseSuccessful(const std::string&, const std::string&, const Json&) {}
    void OnLoggedIn(bool logged);
    void ReportTournamentStep(Word tournamentSku, std::string_view step, std::string_view currency);
    static void SetRetrySessionCreationIsEnabled(bool enabled);

    // Events leave at the front in the order they came. Adding to the end of a deque does not move
    // the elements already there, so an event returned by `Queue` can still be filled after
    // another one has been queued; in a vector that reference could dangle.
    std::deque<GVTrackingEvent> m_eventQueue;
    Funnels m_funnels;
    EState m_state = EState::None;
    // `Update` calls `StartSession` only when this is set and the persistence object exists.
    // `Reset` clears it.
    bool m_isStartSessionNotified = false;
    bool m_vxaInitialised = false;
    // `Reset` leaves this alone, because the listeners outlive a reset; `Destroy` clears it after
    // removing them.
    bool m_listenersHaveBeenAdded = false;

    // The session; `Session_Reset` clears all but where noted.
    bool m_sessionGameStartSent = false;
    // Goes into the funnel events as "firstLoad", 1 or 0, and is passed to `Funnels` for the other
    // loading funnel.
    bool m_sessionIsFirstTime = false;
    // The sum of the frame times seen by `Update`, so frames in which `Update` does not run are
    // not counted.
    float m_sessionPlayTime = 0;        // seconds of game time
    std::string m_sessionBuildVersion;  // kept
    bool m_sessionIsPayingSession = false;
    bool m_sessionIsAdSession = false;
    bool m_sessionIsNotifyOnPauseEnabled = true;
    bool m_sessionHasMenuEverLoaded = false;
    int m_sessionRoundsCount = 0;
    std::string m_sessionRoundId;  // kept
    int m_sessionRunsAmountInCurrentRound = 0;
    std::string m_sessionLastDeathType;
    std::string m_sessionLastDeathSource;
    std::string m_sessionLastDeathCoordinates;
    int m_sessionChomvyLettersCount = 0;
    bool m_sessionIsARoundRunning = false;
    std::map<Currency, int> m_sessionRewardsInRound;
    // Kept apart from the map above, since a report states for a whole map whether it was paid.
    std::map<Currency, int> m_sessionRewardsInRoundPaid;
    // On the real clock, so that a changed game speed does not distort the loading time. Since a
    // session reset keeps it, a start time taken before the reset still counts after it.
    double m_sessionLoadingResultsStartAt = 0;  // real seconds, kept

    EPlayingMode m_playingMode = EPlayingMode::NONE;
    // On the game clock, unlike the loading and performance times nearby. A duration has to be
    // taken against the same clock: game time can stand still while real time goes on.
    double m_playingModeStartTime = 0;  // game seconds

    bool m_performanceIsTrackingEnabled = false;
    float m_performanceTrackingDelay = 0;   // seconds
    // On the unscaled clock, so the delay between samples is not stretched when the game runs in
    // slow motion.
    double m_performanceLastTrackTime = 0;  // unscaled seconds
    Vec3 m_performanceAreaMin;
    Vec3 m_performanceAreaMax;
    int m_performanceTickCounter = 0;
    bool m_performanceFireRush = false;
    double m_performanceFireRushStartTime = 0;

    std::string m_animojiDragon;
    int m_animojiRecordings = 0;
    // Whole seconds, unlike the fractional times above, so a duration taken from it cannot show
    // parts of a second.
    int64_t m_animojiStart = 0;  // real seconds

    double m_tutorialTimer = 0;  // real seconds, of the last step that started
};

}  // namespace game
