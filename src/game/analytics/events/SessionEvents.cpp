// The analytics session, its rounds and runs, and the performance sample taken during play.

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/analytics/tracking/TrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/devtools/ControlPanel.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/net/GameServerManager.h"
#include "game/net/ServerManager.h"
#include "game/net/ServiceSettings.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using Event = GVTrackingManagerImp::GVTrackingEvent;

// These two names are given to the tracking configuration as the session boundaries and are also
// queued by hand on pause, resume and shutdown. Sharing the constants keeps both uses in step.
constexpr std::string_view START_EVENT = "custom.etl.session.start";
constexpr std::string_view END_EVENT = "custom.etl.session.end";
constexpr int MAX_CACHED_LOGGED_DAYS = 3;

// The result can be null, so the uses in this file test it first and fall back to an empty text or
// 0.
Ptr<UserProfile> Profile() {
    return GVTrackingManagerImp::CurrentProfile();
}

// NONE ends up in the default branch as an empty name. Track_EndPlayingMode returns before
// reaching this call in that state, so a new enumerator needs its own case here to avoid an empty
// playingMode.
std::string_view ModeName(GVTrackingManagerImp::EPlayingMode mode) {
    using enum GVTrackingManagerImp::EPlayingMode;
    switch (mode) {
        case TUTORIAL: return "Tutorial";
        case PVE: return "PvE";
        case SETTINGS: return "Settings";
        default: return {};
    }
}

// Describes the scene, not the tracked playing mode. The spelling "PVE" differs from the "PvE" of
// ModeName, and merging the two would change values already being reported.
std::string_view RunMode() {
    return SceneController::mode() == SceneController::Mode::TOURNAMENT ? "Tournament" : "PVE";
}

std::string VersionRevision() {
    // Joins both parts with a dot: version 1.2.3 with revision 45 reads 1.2.3.45.
    return fmt::format("{}.{}", GameSettings::internalVersion().ToString(),
                       ServerManager::SharedInstance()->GetRevisionVersion());
}

Vec3 PlayerPosition(const DragonPlayer& player) {
    return player.transform().position();
}

}  // namespace

// Returns the per-session state to its defaults, base class first. Persisted totals are untouched.
// The round id is not cleared either and stays readable until GenerateNewRoundId replaces it.
void GVTrackingManagerImp::Session_Reset() {
    GVTrackingManager::Session_Reset();
    m_sessionGameStartSent = false;
    m_sessionIsPayingSession = false;
    m_sessionIsAdSession = false;
    m_sessionPlayTime = 0;
    // Makes the next round id end in #1 again. The ids stay distinct between sessions because the
    // session count is part of them too.
    m_sessionRoundsCount = 0;
    m_sessionRunsAmountInCurrentRound = 0;
    m_sessionLastDeathType.clear();
    m_sessionLastDeathSource.clear();
    m_sessionLastDeathCoordinates.clear();
    m_sessionIsFirstTime = false;
    m_sessionHasMenuEverLoaded = false;
    m_sessionChomvyLettersCount = 0;
    m_sessionIsARoundRunning = false;
    // Notifications on pause are on by default. Switching them off lasts for one pause and resume,
    // since Notify_ApplicationResumed turns them on again.
    m_sessionIsNotifyOnPauseEnabled = true;
    m_sessionRewardsInRound.clear();
    m_sessionRewardsInRoundPaid.clear();
}

// The session

void GVTrackingManagerImp::Notify_ApplicationStart() {
    // Records a request and starts nothing by itself; the work is in StartSession. In any other
    // state the call is ignored, so a session under way is not requested twice.
    if (m_state == EState::WaitingForSessionStart) m_isStartSessionNotified = true;
}

// Brings the persisted identity up to date, sets up the trackers from it, then emits the opening
// events. It needs m_persistence to be set, as it is used here without a check. The state is left
// at SessionStarting, and the pause and resume handlers queue session events only once it is
// SessionStarted.
void GVTrackingManagerImp::StartSession() {
    m_state = EState::SessionStarting;
    // Created only when none is stored, so the same id serves later sessions. It has to exist
    // before InitTrackingManager, which copies it into the configuration.
    if (m_persistence->UserID().empty()) m_persistence->UserID.Set(Random::Guid());
    // Remembered before the persisted flag is cleared on the next line, because the player source
    // and the tutorial mode further down still depend on it.
    m_sessionIsFirstTime = m_persistence->IsFirstLoading();
    if (m_sessionIsFirstTime) m_persistence->IsFirstLoading.Set(false);
    // Raised before InitTrackingManager, so the configured session number and the round ids both
    // count the present session.
    m_persistence->SessionCount.Add(1);
    InitTrackingManager();
    // Decided once and then kept. On a first session a referrer wins over a cross-promotion
    // reward, and organic is what remains. A player past the first session with no stored source
    // becomes "unknown", since the origin can no longer be told.
    if (m_persistence->PlayerSource().empty()) {
        std::string_view source = "unknown";
        if (m_sessionIsFirstTime) {
            if (Profile() && !Profile()->referrerUserId.empty()) {
                source = "referral";
            } else if (XPromoManager::instance()->IncomingRewardsReceived()) {
                source = "xpromoPLK";
            } else {
                source = "organic";
            }
        }
        m_persistence->PlayerSource.Set(std::string(source));
    }
    // Later sessions on the same object skip this. It follows InitTrackingManager because InitVXA
    // asks TrackingManager for its event list.
    if (!m_vxaInitialised) {
        InitVXA();
        m_vxaInitialised = true;
    }
    Track_GameStart();
    m_sessionGameStartSent = true;
    Track_MobileStartEvent();
    Track_AddParamString(Queue("custom.session.started"), "versionRevision", VersionRevision());
    // Opens the tutorial mode for a new player. While it is open, Notify_RoundStart does not
    // switch to PVE, so the first rounds fall under the tutorial's duration.
    if (m_sessionIsFirstTime) Track_StartPlayingMode(EPlayingMode::TUTORIAL);
    Notify_Kestio_Funnel_Load(LoadFunnelStep::persistance);
}

void GVTrackingManagerImp::InitTrackingManager() {
    const std::shared_ptr<KestioSettings> settings = KestioSettings::Load();
    // Without settings the whole setup is skipped, including the consent-dependent step at the
    // end, and the previous build version is kept.
    if (!settings) return;
    m_sessionBuildVersion = settings->GetClientBuildVersion();
    TrackingConfig config;
    config.m_eTrackPlatform = ETrackPlatform::E_TRACK_PLATFORM_ONLINE;
    config.m_strJSONConfigFilePath = "Tracking/TrackingEvents";
    config.m_strStartSessionEventName = START_EVENT;
    config.m_strEndSessionEventName = END_EVENT;
    config.m_strMergeAccountEventName = "MERGE_ACCOUNTS";
    config.m_strClientVersion = m_sessionBuildVersion;
    // The id and the session number are read from persistence at this moment, which is why
    // StartSession updates both beforehand.
    config.m_strTrackingID = m_persistence->UserID();
    config.m_strUserIDOptional = PersistencePrefs::ServerUserId();
    config.m_iSessionNumber = m_persistence->SessionCount();
    config.m_iMaxCachedLoggedDays = MAX_CACHED_LOGGED_DAYS;
    // The configuration is moved away here and must not be read afterwards.
    TrackingManager::SharedInstance()->Initialise(std::move(config), false, false);
    // Comes after Initialise, so the tracking manager is already configured when the APIs that
    // depend on consent go ahead.
    GDPRManager::SharedInstance()->ProceedWithGDPRDependantAPIs();
}

void GVTrackingManagerImp::InitVXA() {
    const std::shared_ptr<KestioSettings> settings = KestioSettings::Load();
    if (!settings) return;
    // The comparison is exact, so any server name other than "Prod" is treated as development. A
    // client version of 1.0 gives 1.0_PROD with CN_Launch on production, and 1.0_DEV with CN_Test
    // elsewhere.
    const bool production = CNConnectionManager::GetServerName() == "Prod";
    const std::string buildId = settings->GetClientBuildVersion() + (production ? "_PROD" : "_DEV");
    const std::vector<std::string> filters{"custom"};
    // Collects the event ids under the "custom" filter for this API. When the manager has no list
    // to give, an empty one is used and initialisation still goes on.
    std::vector<std::string> cached = TrackingManager::SharedInstance()
                                          ->GetEventIDsByAPI(ETrackAPIs::E_TRACK_API_VXA, filters)
                                          .value_or(std::vector<std::string>());
    VXAManager::SharedInstance()->Initialise(ServiceSettings::instance()->m_identityApplicationId, buildId,
                                             production ? "CN_Launch" : "CN_Test", "Mobile_GV", std::move(cached),
                                             VXAManager::MAX_VXA_CACHE_SIZE);
}

// Builds a local event and hands it to Track_SendEvent instead of going through Queue, unlike the
// other events in this file. StartSession calls it before the mobile start event, so the game
// start leads the session.
void GVTrackingManagerImp::Track_GameStart() {
    GVTrackingEvent e("game.start");
    Track_AddParamSubVersion(e);
    Track_AddParamProviderAuth(e);
    Track_AddParamPlayerID(e);
    Track_AddParamServerAccID(e);

    const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
    const EAppOpenedBy openedBy = device->CheckAppOpenedBy();
    const std::string notification = device->strNotificationSku();
    std::string typeNotif;
    // The type stays empty when the app was opened from its icon, even if a notification sku is
    // present. It is also empty when the sku is missing or has no definition, so an empty value
    // covers several cases.
    if (openedBy != EAppOpenedBy::E_OPENED_BY_ICON && !notification.empty()) {
        const Definition def =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::NOTIFICATIONS, notification);
        typeNotif = def ? def->GetAsString("trackingSku") : std::string();
    }
    ControlPanel::Log(fmt::format("typeNotif = {} openedBy = {}", typeNotif, EnumName(openedBy)));
    Track_AddParamString(e, "typeNotif", typeNotif);

    Track_AddParamLanguage(e);
    Track_AddParamBoolAsInt(e, "storeInstalled", device->CheckIsAppFromStore());
    Track_AddParamString(e, "deviceProfile", FeatureSettingsManager::Device_CurrentProfile());
    Track_AddParamString(e, "initialQuality", "not available");
    Track_AddParamTrackingID(e);
    Track_SendEvent(e);
}

// Used both at session start and on resume, so everything it reports is read afresh instead of
// being cached from the first start.
void GVTrackingManagerImp::Track_MobileStartEvent() {
    GVTrackingEvent& e = Queue("custom.mobile.start");
    Track_AddParamAbTesting(e);
    Track_AddParamPlayerProgress(e);
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    const Ptr<IPlatformChannelBase> adapter = channel->currentPlatformChannel();
    Track_AddParamString(e, "channel_app", adapter ? adapter->ProtocolChannelName() : std::string());
    // Depends on the adapter as well, so the two channel values are either both looked up or both
    // empty.
    Track_AddParamString(e, "channel_sdk", adapter ? channel->getSDKChannel() : std::string());
    Track_AddParamString(e, "uuid", ChinaUserId());
}

// Counterpart of Track_MobileStartEvent, used for pauses as well as shutdown. It closes the open
// playing mode, banks the play time and queues the stop event. It neither flushes the queue nor
// changes m_state; its callers do that.
void GVTrackingManagerImp::Notify_SessionEnd(ESeassionEndReason reason) {
    // Ending a mode this way counts as not successful, since the player left before the mode
    // finished by itself.
    if (m_playingMode != EPlayingMode::NONE) Track_EndPlayingMode(false);
    // The fraction is dropped once, so the persisted total and the event agree: 61.9 seconds count
    // as 61 in both.
    const int seconds = static_cast<int>(m_sessionPlayTime);
    // Added before Track_AddParamTotalPlaytime runs, so the stored total already contains this
    // stretch of play.
    if (m_persistence) m_persistence->TotalPlaytime.Add(seconds);
    GVTrackingEvent& e = Queue("custom.mobile.stop");
    Track_AddParamBoolAsInt(e, "isPayingSession", m_sessionIsPayingSession);
    Track_AddParamPlayerProgress(e);
    Track_AddParamInt(e, "sessionPlaytime", seconds);
    Track_AddParamString(e, "stopCause", EnumName(reason));
    Track_AddParamTotalPlaytime(e);
    // Starts a new stretch. Without the reset, a later pause in the same session would add the
    // time already banked to TotalPlaytime again.
    m_sessionPlayTime = 0;
    if (const Ptr<KPXManager> china = KPXManager::instance()) china->OnGameExit();
}

// Treats a pause as the end of a session: the mobile stop goes first, then the session end event.
// The queue is flushed in every state, because the app may not get another chance to run.
void GVTrackingManagerImp::Notify_ApplicationPaused() {
    if (m_state == EState::SessionStarted) {
        // With notifications switched off, the stop event and the closing of the playing mode are
        // skipped, but the session end event below is still queued.
        if (m_sessionIsNotifyOnPauseEnabled) Notify_SessionEnd(ESeassionEndReason::no_activity);
        Queue(END_EVENT);
    }
    FlushEventQueue();
}

// Mirrors the pause in reverse order, session start before mobile start. A playing mode closed by
// the pause is not reopened, so a round continued afterwards has no mode left to end.
void GVTrackingManagerImp::Notify_ApplicationResumed() {
    if (m_state == EState::SessionStarted) {
        Queue(START_EVENT);
        if (m_sessionIsNotifyOnPauseEnabled) Track_MobileStartEvent();
    }
    // Set last because the test above still needs the value that was in force during the pause;
    // setting it earlier would queue a mobile start with no matching stop.
    m_sessionIsNotifyOnPauseEnabled = true;
}

void GVTrackingManagerImp::Notify_ApplicationEnd() {
    Notify_SessionEnd(ESeassionEndReason::app_closed);
    Queue(END_EVENT);
    // Flushing precedes the save, so queued events have been passed on before the unsent ones are
    // written out.
    FlushEventQueue();
    VXAManager::SharedInstance()->SaveOfflineUnsentEvents(false);
    m_isStartSessionNotified = false;
    // Back in the waiting state, which is the only one where Notify_ApplicationStart accepts a new
    // request.
    m_state = EState::WaitingForSessionStart;
}

// Playing modes

void GVTrackingManagerImp::Track_StartPlayingMode(EPlayingMode mode) {
    // Replaces whatever mode was open without queueing an event for it. Callers that might
    // interrupt another mode therefore check for NONE first.
    m_playingMode = mode;
    m_playingModeStartTime = Time::Now();
}

void GVTrackingManagerImp::Track_EndPlayingMode(bool isSuccess) {
    // Makes a repeated end harmless: the first call queues the event and sets NONE, and the next
    // one does nothing.
    if (m_playingMode == EPlayingMode::NONE) return;
    GVTrackingEvent& e = Queue("custom.player.mode");
    Track_AddParamString(e, "playingMode", ModeName(m_playingMode));
    if (m_playingMode == EPlayingMode::TUTORIAL) {
        // The step is counted from zero and shown from one, so step 2 of 10 reads "3-10". For PVE
        // the rank is the player's progress instead, and SETTINGS sends no rank.
        Track_AddParamString(e, "rank",
                             fmt::format("{}-{}", m_funnels.firstUXStep() + 1, m_funnels.firstUXStepCount()));
    } else if (m_playingMode == EPlayingMode::PVE) {
        Track_AddParamString(e, "rank", std::to_string(Profile() ? Profile()->GetPlayerProgress() : 0));
    }
    Track_AddParamBoolAsInt(e, "isSuccess", isSuccess);
    // Time::Now has to match the clock used in Track_StartPlayingMode. The fraction is cut off,
    // not rounded.
    Track_AddParamInt(e, "duration", static_cast<int>(Time::Now() - m_playingModeStartTime));
    // Cleared last, since the name and the rank above are chosen from the mode being ended.
    m_playingMode = EPlayingMode::NONE;
}

// Rounds and runs

void GVTrackingManagerImp::GenerateNewRoundId() {
    // Incremented before use, so the first round of a session is number 1. With tracking id abc,
    // session 7 and round 3 the id is abc#7#3; without persistence the session part is 0.
    ++m_sessionRoundsCount;
    m_sessionRoundId = fmt::format("{}#{}#{}", GetTrackingID(), m_persistence ? m_persistence->SessionCount() : 0,
                                   m_sessionRoundsCount);
}

void GVTrackingManagerImp::Session_NotifyRoundStart() {
    m_sessionIsARoundRunning = true;
    // Both maps start empty so that Session_NotifyRoundEnd reports only what was added after this
    // point. They may still hold the last round's amounts, because the end does not clear them.
    m_sessionRewardsInRound.clear();
    m_sessionRewardsInRoundPaid.clear();
}

// Opens a normal round. The counters and the new round id are settled before the event is filled,
// as its parameters read them. Notify_RunEnd then reports the deaths within the round, and
// Notify_RoundEnd closes it.
void GVTrackingManagerImp::Notify_RoundStart(int dragonXp, int dragonProgression, Word dragonSkin, Words pets,
                                             Word fire) {
    m_sessionRunsAmountInCurrentRound = 0;
    m_sessionChomvyLettersCount = 0;
    if (m_persistence) m_persistence->GameRoundCount.Add(1);
    if (m_playingMode == EPlayingMode::NONE) Track_StartPlayingMode(EPlayingMode::PVE);
    GenerateNewRoundId();

    GVTrackingEvent& e = Queue("custom.gameplay.start");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamSessionsCount(e);
    Track_AddParamGameRoundCount(e);
    Track_AddParamInt(e, "xp", dragonXp);
    Track_AddParamInt(e, "dragonProgression", dragonProgression);
    Track_AddParamString(e, "dragonSkin", Translate_DragonDisguiseSkuToTrackingSku(dragonSkin));
    Track_AddParamPets(e, pets);
    Track_AddParamString(e, "fireEquipped", fire);
    Track_AddParamBatteryLevel(e);
    Track_AddParamControlChoice(e);
    Track_AddParamString(e, "mode", RunMode());
    const std::string dragon = Profile() ? Profile()->CurrentDragon : std::string();
    Track_AddParamString(e, "dragon", dragon);
    const auto data = DragonManager::GetDragonData(dragon);
    // Only a dragon whose data is found and marked as pre-use counts as a trial. Missing data, for
    // instance with no profile and thus an empty sku, is reported as permanent.
    Track_AddParamString(e, "dragonstatus", data && data->IsPreUse() ? "Trial" : "Permanent");
    Track_AddParamString(e, "uuid", ChinaUserId());
    Track_AddParamString(e, "openid", ChinaOpenId());

    Session_NotifyRoundStart();
}

// Reports one death. A round can contain several, so the round stays open here and the run counter
// tells them apart.
void GVTrackingManagerImp::Notify_RunEnd(int dragonXp, int timePlayed, int score, Word deathType, Word deathSource,
                                         const Vec3& deathCoordinates) {
    // Counted before Track_AddParamRunsAmount, so the death being reported is already included.
    ++m_sessionRunsAmountInCurrentRound;
    // Kept because the round end events send the death details again without receiving them as
    // arguments. A later death overwrites these, so the round reports its last one.
    m_sessionLastDeathType = deathType;
    m_sessionLastDeathSource = deathSource;
    m_sessionLastDeathCoordinates = Track_CoordinatesToString(deathCoordinates);

    GVTrackingEvent& e = Queue("custom.gameplay.dead");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamSessionsCount(e);
    Track_AddParamGameRoundCount(e);
    Track_AddParamRunsAmount(e);
    Track_AddParamInt(e, "xp", dragonXp);
    Track_AddParamInt(e, "timePlayed", timePlayed);
    Track_AddParamInt(e, "score", score);
    Track_AddParamString(e, "deathType", deathType);
    Track_AddParamString(e, "deathCause", deathSource);
    Track_AddParamString(e, "deathCoordinates", m_sessionLastDeathCoordinates);
}

// Closes a normal round in a fixed order: conversion checks, end of the playing mode, update of
// stored totals, the end event, then the rewards. The totals come before the event because some of
// its parameters are taken from them.
void GVTrackingManagerImp::Notify_RoundEnd(int dragonXp, int deltaXp, int dragonProgression, int timePlayed, int score,
                                           int chestsFound, int eggFound, float highestMultiplier,
                                           float highestBaseMultiplier, float boostTime, int furyRushNb,
                                           int superFireRushNb, int hcRevive, int adRevive, int scGained, int hcGained,
                                           int mapUsage, Word runType) {
    Notify_CheckAndProcessEvent("tutorial_completion");
    Notify_CheckAndProcessEvent("first_10_runs_completed");
    if (m_playingMode == EPlayingMode::PVE) Track_EndPlayingMode(true);
    // Must stay ahead of Track_AddParamEggsFound below, or the event would miss the eggs of the
    // round it describes.
    if (m_persistence) m_persistence->EggsFound.Add(eggFound);
    // The profile gathers whole units, while the event further down sends thousandths: a boostTime
    // of 12.5 adds 12 here and is reported as 12500.
    if (Profile()) Profile()->boostTime += static_cast<int>(boostTime);

    GVTrackingEvent& e = Queue("custom.gameplay.end");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamSessionsCount(e);
    Track_AddParamGameRoundCount(e);
    Track_AddParamRunsAmount(e);
    Track_AddParamHighestDragonXp(e);
    Track_AddParamPlayerProgress(e);
    Track_AddParamInt(e, "xp", dragonXp);
    Track_AddParamInt(e, "deltaXp", deltaXp);
    Track_AddParamInt(e, "dragonProgression", dragonProgression);
    Track_AddParamInt(e, "timePlayed", timePlayed);
    Track_AddParamInt(e, "score", score);
    Track_AddParamString(e, "deathType", m_sessionLastDeathType);
    Track_AddParamString(e, "deathCause", m_sessionLastDeathSource);
    Track_AddParamString(e, "deathCoordinates", m_sessionLastDeathCoordinates);
    Track_AddParamInt(e, "chestsFound", chestsFound);
    Track_AddParamInt(e, "eggFound", eggFound);
    AddRunTotals(e, {highestMultiplier, highestBaseMultiplier, furyRushNb, superFireRushNb, hcRevive, adRevive,
                     scGained, hcGained});
    Track_AddParamInt(e, "boostTime", static_cast<int>(boostTime * 1000));
    Track_AddParamInt(e, "mapUsedNB", mapUsage);
    Track_AddParamInt(e, "chomvyLettersNb", m_sessionChomvyLettersCount);
    Track_AddParamEggsPurchasedWithHC(e);
    Track_AddParamEggsFound(e);
    Track_AddParamEggsOpened(e);
    Track_AddParamBatteryLevel(e);
    Track_AddParamControlChoice(e);
    Track_AddParamString(e, "dragon", Profile() ? Profile()->CurrentDragon : std::string());
    Track_AddParamString(e, "mode", RunMode());
    Track_AddParamString(e, "adsBuff", KPXAdsManager::instance()->GetBuffStringForVXATracking());
    e.Add("runType", std::string(runType));

    Session_NotifyRoundEnd();
}

// Shared by Notify_RoundEnd and Notify_LabGameEnd, so that normal and lab rounds use identical
// names for these values. Renaming a parameter here changes both events.
void GVTrackingManagerImp::AddRunTotals(GVTrackingEvent& e, const RunTotals& totals) {
    Track_AddParamFloat(e, "highestMultiplier", totals.highestMultiplier, NO_ROUNDING);
    Track_AddParamFloat(e, "highestBaseMultiplier", totals.highestBaseMultiplier, NO_ROUNDING);
    Track_AddParamInt(e, "fireRushNb", totals.furyRushNb);
    Track_AddParamInt(e, "superFireRushNb", totals.superFireRushNb);
    Track_AddParamInt(e, "hcRevive", totals.hcRevive);
    Track_AddParamInt(e, "adRevive", totals.adRevive);
    Track_AddParamInt(e, "scEarned", totals.scGained);
    Track_AddParamInt(e, "hcEarned", totals.hcGained);
}

// Common last step of normal and lab rounds. The round is marked as over and counted even when
// tracking is restricted; only the reward reports depend on consent.
void GVTrackingManagerImp::Session_NotifyRoundEnd() {
    m_sessionIsARoundRunning = false;
    ++m_sessionGameRoundCount;
    const Ptr<GDPRManager> consent = GDPRManager::SharedInstance();
    // Either restriction alone is enough to hold back both reports. The unreported amounts are not
    // sent later, because the next round start empties the maps.
    if (consent->IsAgeRestrictionEnabled() || consent->IsConsentTrackingRestrictionEnabled()) return;
    ReportRewardsInRound(m_sessionRewardsInRound, false);
    ReportRewardsInRound(m_sessionRewardsInRoundPaid, true);
}

void GVTrackingManagerImp::ReportRewardsInRound(const std::map<Currency, int>& rewards, bool paid) {
    constexpr std::string_view GROUP = "REWARD_RUN";
    std::vector<std::pair<Currency, int64_t>> earned;
    for (const auto& [currency, amount] : rewards) {
        // Zero and negative amounts are left out of both reports. For 50 of one currency and 0 of
        // another, one earn event is tracked and the server list has a single entry.
        if (amount < 1) continue;
        // The balance is read now, at the end of the round, not when the reward was collected.
        // Without a profile it is 0.
        const int balance = Profile() ? static_cast<int>(Profile()->GetCurrency(currency)) : 0;
        Track_EarnResources(GROUP, currency, amount, balance, paid);
        earned.emplace_back(currency, amount);
    }
    // Tests the original map, not the filtered list. A round with no rewards makes no server call,
    // but one whose amounts were all below 1 still sends an empty list.
    if (!rewards.empty()) GameServerManager::SharedInstance()->CurrenciesEarned(earned, GROUP, paid);
}

// Performance

void GVTrackingManagerImp::Performance_Reset() {
    // Switches sampling off and zeroes its state. Reset_Performance_Tracker, in contrast, arms the
    // next sample from the feature settings.
    m_performanceIsTrackingEnabled = false;
    m_performanceTrackingDelay = 0;
    m_performanceLastTrackTime = 0;
    m_performanceAreaMin = m_performanceAreaMax = Vec3();
    m_performanceTickCounter = 0;
    m_performanceFireRush = false;
    m_performanceFireRushStartTime = 0;
}

void GVTrackingManagerImp::Notify_StartPerformanceTracker() {
    Reset_Performance_Tracker();
}

// Starts a fresh sampling window, both at the beginning of tracking and after each sample sent.
// The feature flag and the delay are read again each time, so a changed setting takes effect from
// the next window.
void GVTrackingManagerImp::Reset_Performance_Tracker() {
    m_performanceIsTrackingEnabled = FeatureSettingsManager::IsPerformanceTrackingEnabled();
    // Leaves the rest of the state as it was; it is set up properly when a later reset finds
    // tracking enabled.
    if (!m_performanceIsTrackingEnabled) return;
    m_performanceTrackingDelay = static_cast<float>(FeatureSettingsManager::PerformanceTrackingDelay());
    // Shrinks the area to the player's present position, so the next sample covers only ground
    // visited from here on. With no player the previous area is kept.
    if (const Ptr<DragonPlayer> player = InstanceManager::player())
        m_performanceAreaMin = m_performanceAreaMax = PlayerPosition(*player);
    m_performanceTickCounter = 0;
    m_performanceFireRush = false;
    m_performanceLastTrackTime = m_performanceFireRushStartTime = Time::UnscaledNow();
}

// Gathers data on each call and queues an event once the delay has passed. It does not look at
// m_performanceIsTrackingEnabled, so that test belongs to the caller.
void GVTrackingManagerImp::Performance_Tracker() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // Out of the game scene there is nothing to sample.
    if (!player) return;
    const double now = Time::UnscaledNow();
    const Vec3 position = PlayerPosition(*player);
    // Grows the box around the positions seen in this window. Visiting x = 4 and then x = 1 gives
    // a minimum of 1 and a maximum of 4, whatever the direction of travel.
    m_performanceAreaMin = Vec3::Min(m_performanceAreaMin, position);
    m_performanceAreaMax = Vec3::Max(m_performanceAreaMax, position);
    ++m_performanceTickCounter;

    // Once set, the flag holds until the next reset, so the sample tells whether fury was seen
    // during the window, not whether it is on when the event is sent. Fury is only noticed more
    // than 1 after the window's start time.
    if (m_performanceFireRush) {
        m_performanceFireRushStartTime = now;
    } else if (const Ptr<DragonBreathBehaviour> breath = player->breathBehaviour();
               breath && breath->IsFuryOn() && now - m_performanceFireRushStartTime > 1) {
        m_performanceFireRush = true;
    }
    // The delay has to be exceeded, not just reached: with a last sample at 10 and a delay of 5,
    // nothing is sent at exactly 15. The box and the flag above are still updated on calls that
    // stop here.
    if (now - m_performanceLastTrackTime <= m_performanceTrackingDelay) return;

    GVTrackingEvent& e = Queue("custom.gameplay.fps");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamSessionsCount(e);
    Track_AddParamGameRoundCount(e);
    Track_AddParamInt(e, "deltaXp", static_cast<int>(RewardManager::xp()));
    Track_AddParamInt(e, "avgFPS", static_cast<int>(FeatureSettingsManager::AverageSystemFPS()));
    Track_AddParamString(e, "coordinatesBL", Track_CoordinatesToString(m_performanceAreaMin));
    Track_AddParamString(e, "coordinatesTR", Track_CoordinatesToString(m_performanceAreaMax));
    Track_AddParamBoolAsInt(e, "fireRush", m_performanceFireRush);
    Track_AddParamString(e, "deviceProfile", FeatureSettingsManager::Device_CurrentProfile());
    // Comes last because it collapses the area and clears the fire rush flag that the event has
    // just reported.
    Reset_Performance_Tracker();
}

}  // namespace game
