// Progression, special modes, settings and loading times.

#include "engine/base/Time.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

// Player pref key that ReportTournamentStep reads. A count stored under the old text would no
// longer be found if this string changed, and the event would then report 0.
constexpr std::string_view TOURNAMENT_RUNS = "tournamentruns";
// Only the presence of this key is tested, through Prefs::Has. The value stored under it plays no
// part here.
constexpr std::string_view CN_TUTORIAL_STEP_3 = "CNTUTORIALSTEP3OK";

// Converts seconds to whole milliseconds and drops the rest: 1.2345 s gives 1234.5, which is
// reported as 1234. The parameter is a double, so float durations widen without loss before they
// are multiplied.
int Milliseconds(double seconds) {
    return static_cast<int>(seconds * 1000);
}

}  // namespace

// An empty sku skips the definition lookup and leaves def empty. Rarity and category then go out
// as empty strings, so the event has the same parameters whether or not the pet is known.
void GVTrackingManagerImp::Notify_Pet(Word sku, Word source) {
    const Definition def = sku.empty()
                               ? Definition()
                               : DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, sku);
    GVTrackingEvent& e = Queue("custom.player.pet");
    Track_AddParamString(e, "petName", Translate_PetSkuToTrackingName(sku));
    Track_AddParamString(e, "sourceOfPet", source);
    Track_AddParamString(e, "rarity", def ? def->GetAsString("rarity") : "");
    Track_AddParamString(e, "category", def ? def->GetAsString("category") : "");
    Track_AddParamEggsPurchasedWithHC(e);
    Track_AddParamEggsFound(e);
    Track_AddParamEggsOpened(e);
}

// Queues no event. It only raises the persisted total, and the count is dropped when no
// persistence object is set.
void GVTrackingManagerImp::Notify_EggOpened() {
    if (m_persistence) m_persistence->EggsOpened.Add(1);
}

void GVTrackingManagerImp::Notify_DragonUnlocked(Word, int order) {
    // The names carry order + 1, so order 1 queues af_2_dragon_unlocked and fb_2_dragon_unlocked,
    // and order 6 queues the pair for 7. Order 0 and anything above 6 produce nothing.
    if (order < 1 || order > 6) return;
    Queue(fmt::format("af_{}_dragon_unlocked", order + 1));
    Queue(fmt::format("fb_{}_dragon_unlocked", order + 1));
}

void GVTrackingManagerImp::Notify_EquipFire(Word dragon_sku, Word fire_sku) {
    GVTrackingEvent& e = Queue("custom.general.equipFire");
    Track_AddParamString(e, "fire", fire_sku);
    Track_AddParamPlayerProgress(e);
    Track_AddParamString(e, "dragon", dragon_sku);
}

// Reads what it needs from the mission before queueing. A mission without an objective reports a
// target of 0, and one without a definition reports empty type and target texts.
void GVTrackingManagerImp::Notify_Missions(const Mission& mission, EActionsMission action) {
    const Definition& def = mission.def();
    const std::string difficulty(EnumName(mission.difficulty()));
    const int64_t target = mission.objective() ? mission.objective()->targetValue() : 0;
    GVTrackingEvent& e = Queue("custom.player.missions");
    Track_AddParamString(e, "missionType", def ? def->GetAsString("type") : "");
    Track_AddParamString(e, "missionTarget", def ? def->GetAsString("params") : "");
    // The prefix keeps special missions apart from ordinary ones that share a difficulty, since
    // both kinds go out under the same event name.
    Track_AddParamString(e, "missionDifficulty", MissionManager::IsSpecial(mission) ? "LAB_" + difficulty : difficulty);
    Track_AddParamString(e, "missionValue", StringUtils::FormatBigNumber(static_cast<double>(target), 2, 0));
    Track_AddParamString(e, "action", EnumName(action));
    AddCommonCounters(e);
}

void GVTrackingManagerImp::Notify_GlobalEventRunDone(int eventId, Word eventType, int runScore, int score,
                                                     EEventMultiplier multiplier) {
    GVTrackingEvent& e = Queue("custom.global.event.rundone");
    // The id travels as text while the two scores below travel as integers.
    // Notify_GlobalEventReward does the same, so the two events can be matched on glbEventID.
    Track_AddParamString(e, "glbEventID", std::to_string(eventId));
    Track_AddParamString(e, "glbEventType", eventType);
    Track_AddParamInt(e, "scoreRun", runScore);
    Track_AddParamInt(e, "scoreTotal", score);
    Track_AddParamString(e, "multiplier", EnumName(multiplier));
    AddCommonCounters(e);
}

void GVTrackingManagerImp::Notify_GlobalEventReward(int eventId, Word eventType, int rewardTier, int score,
                                                    bool topContributor) {
    GVTrackingEvent& e = Queue("custom.global.event.reward");
    Track_AddParamString(e, "glbEventID", std::to_string(eventId));
    Track_AddParamString(e, "glbEventType", eventType);
    Track_AddParamString(e, "rewardTier", std::to_string(rewardTier));
    Track_AddParamInt(e, "scoreTotal", score);
    Track_AddParamBoolAsInt(e, "topContributor", topContributor);
    AddCommonCounters(e);
    Track_AddParamString(e, "openid", ChinaOpenId());
}

// Common body of the three tournament notifications, which differ only in the step name and the
// currency. Keeping the parameters here means that the steps of one tournament share a layout and
// can be compared.
void GVTrackingManagerImp::ReportTournamentStep(Word tournamentSku, std::string_view step, std::string_view currency) {
    GVTrackingEvent& e = Queue("custom.game.tournament");
    Track_AddParamString(e, "tournamentSku", tournamentSku);
    Track_AddParamString(e, "stepName", step);
    // Payment is inferred from the currency text: "MainScreen" and "Next" pass an empty string and
    // report false, while "Enter" reports true when CurrencyName returns a non-empty name.
    Track_AddParamBool(e, "paid", !currency.empty());
    Track_AddParamString(e, "currency", currency);
    // Reads the stored run count without changing it; 0 stands in when the player has none yet.
    Track_AddParamInt(e, "tournamentruns", Prefs::GetIntPlayer(TOURNAMENT_RUNS, 0));
}

void GVTrackingManagerImp::Notify_TournamentClickOnMainScreen(Word tournamentSku) {
    ReportTournamentStep(tournamentSku, "MainScreen", "");
}

void GVTrackingManagerImp::Notify_TournamentClickOnNextOnDetailsScreen(Word tournamentSku) {
    ReportTournamentStep(tournamentSku, "Next", "");
}

void GVTrackingManagerImp::Notify_TournamentClickOnEnter(Word tournamentSku, Currency currency) {
    ReportTournamentStep(tournamentSku, "Enter", CurrencyName(currency));
}

void GVTrackingManagerImp::Notify_LabEnter() {
    GVTrackingEvent& e = Queue("custom.lab.entry");
    Track_AddParamPlayerProgress(e);
    Track_AddParamPlayerGoldenFragments(e);
    Track_AddParamPlayerPC(e);
}

// Follows the same order as Notify_RoundStart: reset the round counters, make sure a playing mode
// is open, create the round id, queue the event, then mark the round as running. The last death
// details are not cleared, so they keep their values until the next Notify_RunEnd or
// Session_Reset.
void GVTrackingManagerImp::Notify_LabGameStart(Word dragonName, int labHp, int labSpeed, int labBoost, Word labPower,
                                               int totalSpecialDragonsUnlocked, Word currentLeague, Words pets) {
    m_sessionRunsAmountInCurrentRound = 0;
    m_sessionChomvyLettersCount = 0;
    if (m_persistence) m_persistence->GameRoundCount.Add(1);
    // A mode that is already open is left alone. During the first session's TUTORIAL mode no PVE
    // mode starts, and Notify_LabGameEnd then finds nothing of its own to close.
    if (m_playingMode == EPlayingMode::NONE) Track_StartPlayingMode(EPlayingMode::PVE);
    // Must come before the event is filled, because roundid is read from m_sessionRoundId.
    // Otherwise the start would carry the previous round's id and could not be joined with its own
    // end.
    GenerateNewRoundId();

    GVTrackingEvent& e = Queue("custom.lab.gamestart");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamString(e, "dragon", dragonName);
    Track_AddParamInt(e, "labHp", labHp);
    Track_AddParamInt(e, "labSpeed", labSpeed);
    Track_AddParamInt(e, "labBoost", labBoost);
    Track_AddParamString(e, "labPower", labPower);
    Track_AddParamInt(e, "totalSpecialDragonsUnlocked", totalSpecialDragonsUnlocked);
    Track_AddParamString(e, "currentLeague", currentLeague);
    Track_AddParamPets(e, pets);
    // Empties the reward maps, so anything put into them before this point is not reported for the
    // new round.
    Session_NotifyRoundStart();
}

// Closes what Notify_LabGameStart opened. The unnamed 64-bit argument is accepted and ignored, so
// changing what callers pass there has no effect on the event.
void GVTrackingManagerImp::Notify_LabGameEnd(Word dragonName, int labHp, int labSpeed, int labBoost, Word labPower,
                                             int timePlayed, int64_t, float highestMultiplier,
                                             float highestBaseMultiplier, float powerTime, int eggFound, int furyRushNb,
                                             int superFireRushNb, int hcRevive, int adRevive, int scGained,
                                             int hcGained, int mapUsage, Word currentLeague) {
    // Queues custom.player.mode ahead of custom.lab.gameend. Only a PVE mode is ended, so a
    // tutorial still in progress keeps running across the round.
    if (m_playingMode == EPlayingMode::PVE) Track_EndPlayingMode(true);
    if (m_persistence) m_persistence->EggsFound.Add(eggFound);

    GVTrackingEvent& e = Queue("custom.lab.gameend");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamString(e, "dragon", dragonName);
    Track_AddParamInt(e, "labHp", labHp);
    Track_AddParamInt(e, "labSpeed", labSpeed);
    Track_AddParamInt(e, "labBoost", labBoost);
    Track_AddParamString(e, "labPower", labPower);
    Track_AddParamInt(e, "timePlayed", timePlayed);
    // These three come from the latest Notify_RunEnd, since this method receives no death data
    // itself. That call has to happen first for the values to belong to this round.
    Track_AddParamString(e, "deathType", m_sessionLastDeathType);
    Track_AddParamString(e, "deathCause", m_sessionLastDeathSource);
    Track_AddParamString(e, "deathCoordinates", m_sessionLastDeathCoordinates);
    Track_AddParamInt(e, "eggFound", eggFound);
    // The braces fill RunTotals by position. Several neighbours are plain ints, so two swapped
    // values would still compile and be reported under each other's names.
    AddRunTotals(e, {highestMultiplier, highestBaseMultiplier, furyRushNb, superFireRushNb, hcRevive, adRevive,
                     scGained, hcGained});
    // Arrives in seconds and leaves in milliseconds, so 2.5 becomes 2500. The timePlayed value
    // above is passed on unconverted.
    Track_AddParamInt(e, "powerTime", Milliseconds(powerTime));
    Track_AddParamInt(e, "mapUsedNB", mapUsage);
    Track_AddParamInt(e, "chomvyLettersNb", m_sessionChomvyLettersCount);
    Track_AddParamString(e, "currentLeague", currentLeague);
    // Runs after the event is filled, so the earnings reported for the round follow its end event.
    Session_NotifyRoundEnd();
}

void GVTrackingManagerImp::Notify_LabResult(int ranking, Word currentLeague, Word upcomingLeague) {
    GVTrackingEvent& e = Queue("custom.lab.result");
    Track_AddParamInt(e, "ranking", ranking);
    Track_AddParamString(e, "currentLeague", currentLeague);
    Track_AddParamString(e, "upcomingLeague", upcomingLeague);
}

void GVTrackingManagerImp::Notify_DailyReward(int rewardIdx, int totalRewardIdx, Word type, int64_t amount, Word sku,
                                              bool doubled) {
    GVTrackingEvent& e = Queue("custom.game.sevendaylogin");
    // Both indexes count from zero while the reported days count from one: rewardIdx 0 is day 1,
    // and totalRewardIdx 9 is cumulative day 10.
    Track_AddParamInt(e, "day", rewardIdx + 1);
    Track_AddParamInt(e, "cumulativeDays", totalRewardIdx + 1);
    Track_AddParamString(e, "type", type);
    Track_AddParamInt(e, "amount", static_cast<int>(amount));
    Track_AddParamString(e, "sku", sku);
    Track_AddParamBool(e, "ad_viewed", doubled);
    // Besides tracking, this advances the login event by one. Nothing here detects a repeat, so
    // calling the method twice for one reward would pass on two logins.
    CNEventManager::SharedInstance()->UpdateCNEvent(CNSubEventType::EVENT_TYPE_LOGIN, 1);
}

// Boss levels

void GVTrackingManagerImp::Notify_BossEnter(Word result) {
    GVTrackingEvent& e = Queue("custom.general.bossMode.enter");
    Track_AddParamString(e, "result", result);
    Track_AddParamRunsCompleted(e);
    Track_AddParamPlayerProgress(e);
}

void GVTrackingManagerImp::Notify_BossMenu(Word action) {
    GVTrackingEvent& e = Queue("custom.general.bossMode.menu");
    Track_AddParamString(e, "action", action);
    Track_AddParamRunsCompleted(e);
    Track_AddParamPlayerProgress(e);
}

// Boss games stay outside the round bookkeeping: no round id is generated, no playing mode is
// started and no round counter moves. The start and end events therefore carry no roundid.
void GVTrackingManagerImp::Notify_BossGameStart(Word dragonSelected, int unlockCounter, int currentBossHealth,
                                                int bossLevel) {
    GVTrackingEvent& e = Queue("custom.general.bossMode.gameStart");
    Track_AddParamString(e, "dragon", dragonSelected);
    Track_AddParamInt(e, "unlockCounter", unlockCounter);
    Track_AddParamInt(e, "currentBossHealth", currentBossHealth);
    Track_AddParamInt(e, "bossLevel", bossLevel);
}

void GVTrackingManagerImp::Notify_BossGameEnd(Word dragonSelected, int unlockCounter, int currentBossHealth,
                                              int timePlayed, int furyRushNb, int bossLevel) {
    GVTrackingEvent& e = Queue("custom.general.bossMode.gameEnd");
    Track_AddParamString(e, "dragon", dragonSelected);
    Track_AddParamInt(e, "unlockCounter", unlockCounter);
    Track_AddParamInt(e, "currentBossHealth", currentBossHealth);
    Track_AddParamPlayerProgress(e);
    Track_AddParamInt(e, "timePlayed", timePlayed);
    // Uses the same parameter name as AddRunTotals, so fire rushes from boss games and normal
    // rounds can be read as one measure.
    Track_AddParamInt(e, "fireRushNb", furyRushNb);
    Track_AddParamInt(e, "bossLevel", bossLevel);
}

// Settings and pause

void GVTrackingManagerImp::Notify_SettingsOpen(Word zone) {
    // Settings time is measured only when no other mode is open. Opening the screen during
    // TUTORIAL or PVE still queues the event but leaves the running mode and its start time
    // untouched.
    if (m_playingMode == EPlayingMode::NONE) Track_StartPlayingMode(EPlayingMode::SETTINGS);
    GVTrackingEvent& e = Queue("custom.game.settings");
    Track_AddParamString(e, "zone", zone);
    Track_AddParamPlayerProgress(e);
}

// Queues nothing unless Notify_SettingsOpen really started the SETTINGS mode. Without this test,
// closing the screen during a tutorial or a run would end that mode as a success.
void GVTrackingManagerImp::Notify_SettingsClose() {
    if (m_playingMode == EPlayingMode::SETTINGS) Track_EndPlayingMode(true);
}

// Shares the event name of Notify_SettingsOpen and is told apart by the zone. It starts no mode,
// so a pause counts towards the duration of the PVE mode around it.
void GVTrackingManagerImp::NotifyIngamePause() {
    GVTrackingEvent& e = Queue("custom.game.settings");
    Track_AddParamString(e, "zone", "In_game");
    Track_AddParamPlayerProgress(e);
}

// Loading times

void GVTrackingManagerImp::Notify_LoadingGameplayEnd(float loading_duration) {
    GVTrackingEvent& e = Queue("custom.gameplay.loadGameplay");
    // Uses the current round id, so the round start must already have generated one for the
    // loading time to be filed under the right round.
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamInt(e, "loadingTime", Milliseconds(loading_duration));

    PlatformChannelSDKManager::ShareInstance()->SendEventName("16");
    const Ptr<UserProfile> profile = GVTrackingManagerImp::CurrentProfile();
    // Targets the stretch between two profile steps: mission info is done, egg info is not. The
    // pref is checked but not written here, so each gameplay load in that stretch repeats the
    // block until the key exists. A null profile skips it.
    if (profile && profile->IsTutorialStepCompleted(TutorialStep::MISSIONS_INFO) &&
        !profile->IsTutorialStepCompleted(TutorialStep::EGG_INFO) && !Prefs::Has(CN_TUTORIAL_STEP_3)) {
        Notify_TutorialStep("run2_begin");
        // The text key is a static that is not passed to ShowTutorial, so it is set first to be in
        // place when that call runs.
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_MISSION_3";
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_INSECONDGAME_D);
    }
    // A separate test rather than an else branch: the current step is read afresh after the block
    // above, which may just have shown a tutorial.
    if (CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_TIP_CHEST_5) {
        Notify_TutorialStep("run3_begin");
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_CHEST_2";
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_TALK_CHEST_2);
    }
}

// Start and end share one event name and are told apart by action. No timestamp is kept, because
// the caller of Notify_LoadingAreaEnd supplies the duration; the 0 here only keeps the layout
// equal.
void GVTrackingManagerImp::Notify_LoadingAreaStart(Word original_area, Word destination_area) {
    GVTrackingEvent& e = Queue("custom.gameplay.loadArea");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamString(e, "originalArea", original_area);
    Track_AddParamString(e, "newArea", destination_area);
    Track_AddParamString(e, "action", "started");
    Track_AddParamInt(e, "loadingTime", 0);
}

void GVTrackingManagerImp::Notify_LoadingAreaEnd(Word original_area, Word destination_area,
                                                 float area_loading_duration) {
    GVTrackingEvent& e = Queue("custom.gameplay.loadArea");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    Track_AddParamString(e, "originalArea", original_area);
    Track_AddParamString(e, "newArea", destination_area);
    Track_AddParamString(e, "action", "finished");
    Track_AddParamInt(e, "loadingTime", Milliseconds(area_loading_duration));
}

void GVTrackingManagerImp::Notify_LoadingResultsStart() {
    // Unlike area loading, the duration is measured here. Notify_LoadingResultsEnd subtracts this
    // stamp, so both sides must read the same clock.
    m_sessionLoadingResultsStartAt = Time::Real();
}

void GVTrackingManagerImp::Notify_LoadingResultsEnd() {
    GVTrackingEvent& e = Queue("custom.gameplay.loadgameend");
    Track_AddParamString(e, "roundid", m_sessionRoundId);
    // Needs a preceding Notify_LoadingResultsStart, otherwise the difference is taken from an
    // older stamp. With a start at 10.5 and an end at 12.75, it reports 2250.
    Track_AddParamInt(e, "loadingTime", Milliseconds(Time::Real() - m_sessionLoadingResultsStartAt));
}

// The photo mode

void GVTrackingManagerImp::Notify_AnimojiStart() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Captured on entry, so the exit event names the dragon that was selected when the mode began.
    // Without a menu controller the name is empty.
    m_animojiDragon = menu ? menu->selectedDragon() : std::string();
    m_animojiRecordings = 0;
    // Cut to whole seconds, as is the exit time before the subtraction. Entering at 10.9 and
    // leaving at 12.1 reports 12 - 10 = 2, although only 1.2 seconds passed.
    m_animojiStart = static_cast<int64_t>(Time::Real());
}

// Reports the state set up by Notify_AnimojiStart and does not clear it, so a second exit without
// a new start would send the same dragon with a longer duration.
void GVTrackingManagerImp::Notify_AnimojiExit() {
    GVTrackingEvent& e = Queue("custom.game.animojis");
    Track_AddParamString(e, "dragon", m_animojiDragon);
    Track_AddParamInt(e, "recordings", m_animojiRecordings);
    Track_AddParamInt(e, "duration", static_cast<int>(static_cast<int64_t>(Time::Real()) - m_animojiStart));
}

}  // namespace game
