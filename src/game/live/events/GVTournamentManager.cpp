/*
 * Takes the player through a tournament: entrance, run, score, leaderboard and rewards. Server
 * calls return at once, and their replies update m_tournamentData before a message announces the
 * outcome. During a run the game's own messages drive the code: the start copies the goal and
 * resets the tracker, each update looks for the target or the time limit, and the end stops the
 * watching. GetRunScore then reads what the run left in the tracker or in m_timePlayed, so it must
 * be asked before the next run starts.
 */
#include "game/live/events/GVTournamentManager.h"

#include "engine/base/Strings.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/live/data/LiveReply.h"
#include "game/meta/rewards/trackers/TrackerBase.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

using enum ComunicationErrorCodes;

namespace {

// Five minutes between unforced leaderboard requests.
constexpr int64_t LEADERBOARD_INTERVAL_MS = 300'000;
constexpr float END_OF_GAME_DELAY = 2.f;  // real seconds

/// Holds the run still while the HUD says why, then ends it.
Routine EndRunSoon(Ref<GameSceneController> game) {
    // Adds one to the present value instead of overwriting it, so a freeze that is already in
    // place is kept.
    game->setFreezeElapsedSeconds(game->freezeElapsedSeconds() + 1);
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        player->setPlayable(false);
        if (player->dragonMotion() && player->dragonMotion()->control())
            player->dragonMotion()->control()->setEnabled(false);
    }
    co_await RealSeconds(END_OF_GAME_DELAY);
    // The game may disappear during the wait, so it is tested again on each frame. EndGame is held
    // back while the area is switching and is repeated until the state reaches FINISHED.
    while (game && game->state() < GameSceneController::EStates::FINISHED) {
        if (!game->isSwitchingArea()) game->EndGame(false);
        co_await NextFrame();
    }
}

}  // namespace

GVTournamentManager::GVTournamentManager() : GVLiveEventManager("tournament", 2) {
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &GVTournamentManager::OnGameStarted});
    Messenger::AddListener<MessengerEvents::GAME_UPDATED>({this, &GVTournamentManager::OnGameUpdated});
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void GVTournamentManager::OnLiveDataResponse() {
    if (EventExists()) RequestLeaderboard();
}

void GVTournamentManager::OnEventIdChanged() {
    GVLiveEventManager::OnEventIdChanged();
    // With zero here the time since the last leaderboard far exceeds the interval, so the new
    // event's board can be requested at once.
    m_lastLeaderboardTimestamp = 0;
    m_isLeaderboardReady = false;
}

void GVTournamentManager::OnDefinitionParsed() {
    // Others may still hold the old tracker through tracker(), so it is cleared explicitly and not
    // merely released.
    if (m_tracker) m_tracker->Clear();
    m_tracker = CreateTracker(goal());
}

std::string GVTournamentManager::GetDescription() const {
    std::vector<std::string> parameters;
    if (goal().m_mode == TournamentMode::TIME_ATTACK) parameters = {StringUtils::FormatNumber(goal().m_targetAmount)};
    if (goal().m_mode == TournamentMode::TIME_LIMIT) {
        parameters = {TimeUtils::FormatTime(static_cast<double>(goal().m_seconds),
                                            TimeUtils::EFormat::WORDS_WITHOUT_0_VALUES, 3)};
    }
    return LocalizationManager::SharedInstance()->Localize(goal().m_desc, parameters);
}

void GVTournamentManager::SendEntrance(const std::string& type, int64_t amount) {
    // The type and amount are captured by value so that listeners learn which entrance was
    // answered. The broadcast also goes out on failure, with the code, and a reply without a time
    // keeps the last free run.
    const auto onReply = [this, type, amount](const Json& reply, ComunicationErrorCodes code) {
        int64_t& lastFreeRun = m_tournamentData.m_lastFreeEntranceTimestamp;
        lastFreeRun = reply["lastFreeTournamentRun"].AsLong(lastFreeRun);
        Messenger::Broadcast<MessengerEvents::TOURNAMENT_ENTRANCE>(code, type, amount);
    };
    GameServerManager::SharedInstance()->GVEvents_Tournament_EnterEvent(
        m_tournamentData.m_eventId, type, amount, GetCurrentMatchmakingValue(), LiveReply("Entrance", {this, onReply}));
}

double GVTournamentManager::TimeToNextFree() const {
    const GVTournamentDefinition::TournamentEntrance& entrance = m_tournamentData.tournamentDef().m_entrance;
    if (entrance.m_type == "free") return 0;
    // With a dailyFree of 86,400, a free run at 10:00 makes the next one due at 10:00 the
    // following day. At 04:00 that leaves 21,600 seconds; once it is overdue the result stays at
    // 0.
    const DateTime next =
        DateTime::FromUnixMilliseconds(m_tournamentData.m_lastFreeEntranceTimestamp).AddSeconds(entrance.m_dailyFree);
    return std::max((next - GameServerManager::GetEstimatedServerTime()).totalSeconds(), 0.0);
}

int GVTournamentManager::GetCurrentMatchmakingValue() const {
    // After joining, the stored value holds even if the player gets a higher dragon. Before that,
    // or while it is still -1, the tier of the highest dragon is used.
    if (m_tournamentData.m_state >= State::JOINED && m_tournamentData.m_matchmakingValue >= 0)
        return m_tournamentData.m_matchmakingValue;
    return static_cast<int>(UsersManager::currentUser()->GetHighestDragon()->tier());
}

void GVTournamentManager::OnGameStarted() {
    if (m_tracker) {
        m_tracker->setEnabled(m_active);
        m_tracker->InitValue(0);
    }
    m_watchingRun = m_active;
    if (!m_active) return;
    // The run keeps its own copy, because a reply may replace the definition while it is being
    // played.
    m_runningGoal = goal();
    // NORMAL and TIME_LIMIT runs count however early they end. A TIME_ATTACK starts as not valid
    // and becomes valid only when OnGameUpdated sees the target reached.
    m_runWasValid = goal().m_mode == TournamentMode::NORMAL || goal().m_mode == TournamentMode::TIME_LIMIT;
}

void GVTournamentManager::OnGameUpdated() {
    if (!m_watchingRun) return;
    const Ptr<GameSceneController> game = InstanceManager::gameSceneController();
    const bool reached = m_runningGoal.m_mode == TournamentMode::TIME_ATTACK && m_tracker &&
                         m_tracker->currentValue() >= m_runningGoal.m_targetAmount;
    const bool timesUp = m_runningGoal.m_mode == TournamentMode::TIME_LIMIT && game &&
                         game->elapsedSeconds() >= static_cast<float>(m_runningGoal.m_seconds);
    if (!reached && !timesUp) return;

    // Stops the counting at once, so the score cannot grow during the delay before the run ends.
    if (m_tracker) m_tracker->setEnabled(false);
    m_runWasValid = true;
    if (!game) return;
    m_timePlayed = game->elapsedSeconds();
    // Returns with m_watchingRun still set, so a later update comes back here and ends the run
    // after the switch.
    if (game->isSwitchingArea()) return;
    // Cleared before the broadcast, so the end is announced and EndRunSoon started only once per
    // run.
    m_watchingRun = false;
    Messenger::Broadcast(reached ? MessengerEvents::TARGET_REACHED : MessengerEvents::TIMES_UP);
    game->StartRoutine(EndRunSoon(game));
}

// The constructor subscribes to GAME_ENDED alone, so the type needs no check.
void GVTournamentManager::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    m_watchingRun = false;
    const Ptr<GameSceneController> game = InstanceManager::gameSceneController();
    // For a valid TIME_ATTACK the time was taken when the target was reached, and the later end of
    // the game must not replace it.
    if (game && !m_runWasValid) m_timePlayed = game->elapsedSeconds();
}

int64_t GVTournamentManager::GetRunScore() const {
    switch (goal().m_mode) {
        case TournamentMode::NORMAL:
        case TournamentMode::TIME_LIMIT: return m_tracker ? m_tracker->currentValue() : -1;
        // Whole seconds, cut and not rounded: 83.9 gives 83. In the other modes the tracker's
        // count is the score, and -1 means that there is none.
        case TournamentMode::TIME_ATTACK: return static_cast<int64_t>(m_timePlayed);
        default: return -1;
    }
}

bool GVTournamentManager::IsNewBestScore() const {
    // A negative best means that no score is known, so any run beats it. In a TIME_ATTACK less is
    // better: 95 beats 100. An equal score is not a new best.
    if (GetBestScore() < 0) return true;
    return goal().m_mode == TournamentMode::TIME_ATTACK ? GetRunScore() < GetBestScore()
                                                        : GetRunScore() > GetBestScore();
}

bool GVTournamentManager::IsTimeBasedScore() const {
    return goal().m_mode == TournamentMode::TIME_ATTACK || Strings::Contains(goal().m_type, "time");
}

std::string GVTournamentManager::FormatScore(int64_t score) const {
    if (!IsTimeBasedScore()) return StringUtils::FormatNumber(score);
    return TimeUtils::FormatTime(static_cast<double>(score), TimeUtils::EFormat::DIGITS, 2,
                                 TimeUtils::EPrecision::MINUTES, true);
}

void GVTournamentManager::SendScore(int score) {
    Json build = Json::Object();
    if (const Shared<IDragonData>& dragon = m_tournamentData.tournamentDef().dragonData()) {
        Json pets = Json::Array();
        for (const std::string& pet : dragon->pets()) pets.Add(pet);
        build = Json::Object({{"dragon", dragon->sku()}, {"skin", dragon->disguise()}, {"pets", pets}});
    }
    GameServerManager::SharedInstance()->GVEvents_Tournament_SetScore(
        m_tournamentData.m_eventId, score, build,
        LiveReply("SetScore", {this, &GVTournamentManager::SetScoreResponse}));
}

void GVTournamentManager::SetScoreResponse(const Json& reply, ComunicationErrorCodes code) {
    if (code == NO_ERROR) {
        // The first score that the server accepts is what joins the player. The matchmaking value
        // is fixed before the state changes, while GetCurrentMatchmakingValue still works from the
        // dragon's tier and not from a stored value.
        if (m_tournamentData.m_state == State::NOT_JOINED) {
            m_tournamentData.m_matchmakingValue = GetCurrentMatchmakingValue();
            m_tournamentData.m_state = State::JOINED;
        }
        m_tournamentData.ParseLeaderboard(reply);
        // The reply is parsed as leaderboard data, so it also restarts the five-minute interval.
        m_lastLeaderboardTimestamp = GameServerManager::GetEstimatedServerTimeAsLong();
    }
    Messenger::Broadcast<MessengerEvents::TOURNAMENT_SCORE_SENT>(code);
}

bool GVTournamentManager::RequestLeaderboard(bool force) {
    if (!force && !ShouldRequestLeaderboard()) return false;
    // The board counts as not ready until a successful reply, although the old lines remain in the
    // data.
    m_isLeaderboardReady = false;
    GameServerManager::SharedInstance()->GVEvents_GetLeaderboard(
        m_tournamentData.m_eventId, LiveReply("Leaderboard", {this, &GVTournamentManager::LeaderboardResponse}));
    return true;
}

bool GVTournamentManager::ShouldRequestLeaderboard() const {
    return GameServerManager::GetEstimatedServerTimeAsLong() - m_lastLeaderboardTimestamp > LEADERBOARD_INTERVAL_MS;
}

void GVTournamentManager::LeaderboardResponse(const Json& reply, ComunicationErrorCodes code) {
    // A failure leaves the timestamp alone, so it does not start another five-minute wait.
    if (code != NO_ERROR) return;
    m_tournamentData.ParseLeaderboard(reply);
    m_isLeaderboardReady = true;
    m_lastLeaderboardTimestamp = GameServerManager::GetEstimatedServerTimeAsLong();
    Messenger::Broadcast<MessengerEvents::TOURNAMENT_LEADERBOARD>();
}

void GVTournamentManager::RequestRewards() {
    // A positive answer already marks the request as under way, so the call below must follow it.
    if (!BeginRewardsRequest()) return;
    GameServerManager::SharedInstance()->GVEvents_Tournament_GetMyReward(
        m_tournamentData.m_eventId, LiveReply("Rewards", {this, &GVTournamentManager::RequestRewardsResponse}));
}

std::vector<GVLiveData::Reward> GVTournamentManager::GetMyRewards() {
    // Reading has a side effect: the first call with rewards available marks them as collected,
    // even if the level below yields none.
    if (m_tournamentData.m_state == State::REWARD_AVAILABLE) m_tournamentData.m_state = State::REWARD_COLLECTED;
    const std::vector<GVLiveData::RankedReward>& rewards = m_tournamentData.tournamentDef().m_rewards;
    // Levels count from 1: level 3 gives rewards[2]. The unknown level -1, level 0 and levels
    // beyond the list give nothing.
    if (m_rewardLevel < 1 || m_rewardLevel > std::ssize(rewards)) return {};
    return {rewards[m_rewardLevel - 1]};
}

}  // namespace game
