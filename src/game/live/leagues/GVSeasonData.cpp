/*
 * Follows the player through a league season, from its announcement to its reward. Server replies
 * or the cached summary set the state and the two leagues, and UpdateState then moves the state on
 * as the dates pass. Scores and rewards go through the current league, which owns the leaderboard
 * and the reward list. Once results are in, the calls run in the order RequestMyRewards,
 * TakeReward, RequestFinalize. Each of the four requests tracks its own progress and error, and a
 * failed reply leaves the season's state where it was.
 */
#include "game/live/leagues/GVSeasonData.h"

#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/core/values/Prefs.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/data/LiveReply.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"

namespace game {

using enum ComunicationErrorCodes;

namespace {

using enum GVSeasonData::State;

constexpr std::string_view DATA_RECEIVED_KEY = "GVSeasonData.DATA_RECEIVED_TIMESTAMP";
constexpr std::string_view CACHED_END_KEY = "GVSeasonData.CACHED_END_TIMESTAMP";

// Some states have a numeric code beside their name. The names have to match what SaveSummary
// writes through EnumName, or a cached state would not load back. NONE and TEASING have no row, so
// no status text leads to them.
constexpr std::pair<std::string_view, GVSeasonData::State> STATUSES[] = {
    {"NOT_JOINED", NOT_JOINED},
    {"0", NOT_JOINED},
    {"JOINED", JOINED},
    {"1", JOINED},
    {"WAITING_RESULTS", WAITING_RESULTS},
    {"PENDING_REWARDS", PENDING_REWARDS},
    {"2", PENDING_REWARDS},
    {"REWARDS_COLLECTED", REWARDS_COLLECTED},
    {"WAITING_NEW_SEASON", WAITING_NEW_SEASON},
    {"11", WAITING_NEW_SEASON},
};

DateTime Now() {
    return GameServerManager::GetEstimatedServerTime();
}

RangeInt LoadRanks(const Json& data) {
    return data.isObject() ? RangeInt(data["lower"].AsInt(), data["upper"].AsInt()) : RangeInt();
}

Json CurrentBuild() {
    const auto dragon = DragonManager::CurrentDragon();
    Json build = Json::Object({{"dragon", dragon->sku()}, {"skin", dragon->disguise()}});
    for (const std::string& pet : dragon->pets()) {
        // Empty pet slots are skipped, and with no pet at all the build has no "pets" entry.
        if (!pet.empty()) build.EnsureArray("pets").Add(pet);
    }
    if (const auto* classic = dynamic_cast<const DragonDataClassic*>(dragon.get()))
        return build.Set("level", classic->progression()->level());

    // A cast to a reference throws if the dragon is neither classic nor special, so a new kind of
    // dragon needs a branch of its own before this.
    const auto& special = dynamic_cast<const DragonDataSpecial&>(*dragon);
    const auto level = [&](DragonDataSpecial::Stat stat) { return special.GetStat(stat).level; };
    using enum DragonDataSpecial::Stat;
    build.Set("level", special.Level());
    return build.Set("stats",
                     Json::Object({{"health", level(HEALTH)}, {"speed", level(SPEED)}, {"energy", level(ENERGY)}}));
}

}  // namespace

GVSeasonData::Result GVSeasonData::result() const {
    if (!m_nextLeague || !m_currentLeague) return Result::UNKNOWN;
    // Orders grow up the ladder: going from order 3 to order 4 gives 1, a promotion.
    const int climb = m_nextLeague->order() - m_currentLeague->order();
    return climb > 0 ? Result::PROMOTION : climb < 0 ? Result::DEMOTION : Result::NO_CHANGE;
}

TimeSpan GVSeasonData::timeToStart() const {
    return m_startDate - Now();
}

TimeSpan GVSeasonData::timeToClose() const {
    return m_closeDate - Now();
}

TimeSpan GVSeasonData::timeToResuts() const {
    return m_resultDate - Now();
}

TimeSpan GVSeasonData::timeToEnd() const {
    return m_endDate - Now();
}

void GVSeasonData::UpdateState() {
    // A summary from the cache is only PARTIAL and has no dates. Judged by the epoch dates that
    // Clean leaves, its season would already look closed and decided.
    if (liveDataState() != GVLiveData::State::VALID) return;
    const bool closed = Now() >= m_closeDate;
    // Whichever comes first, results or end, settles the season. If it closes at 10:00 and has
    // results at 12:00, a joined player is WAITING_RESULTS at 11:00 and PENDING_REWARDS from
    // 12:00.
    const bool decided = Now() >= std::min(m_resultDate, m_endDate);
    if (Now() < m_startDate) {
        m_state = TEASING;
    } else if ((m_state == TEASING || m_state == NOT_JOINED) && closed) {
        m_state = WAITING_NEW_SEASON;
        // A player who never joined has no result, so the league stays the same and result() gives
        // NO_CHANGE.
        m_nextLeague = m_currentLeague;
    } else if ((m_state == JOINED || m_state == WAITING_RESULTS) && (closed || decided)) {
        m_state = decided ? PENDING_REWARDS : WAITING_RESULTS;
    } else if (m_state == REWARDS_COLLECTED && decided) {
        m_state = WAITING_NEW_SEASON;
    }
}

void GVSeasonData::Clean() {
    m_state = NONE;
    m_currentLeague = m_nextLeague = nullptr;
    m_rewardIndex = -1;
    m_startDate = m_closeDate = m_resultDate = m_endDate = m_dataReceivedDate = DateTime::unixEpoch;
    m_dataRequest = m_scoreRequest = m_rewardRequest = m_finalizeRequest = {};
}

void GVSeasonData::LoadStatus(const Json& data) {
    // A status that matches no row leaves the state as it was.
    for (const auto& [text, state] : STATUSES) {
        const bool wouldPayAgain = state == PENDING_REWARDS && m_state > PENDING_REWARDS;
        if (data["status"].AsString() == text && !wouldPayAgain) m_state = state;
    }
}

void GVSeasonData::LoadSummary(const Json& data) {
    LoadStatus(data);
    m_dataRequest.state = GVLiveData::State::PARTIAL;
    m_currentLeague = m_ladder.FindLeague(data["sku"].AsString());
    m_nextLeague = m_ladder.FindLeague(data["nextSku"].AsString());
}

Json GVSeasonData::SaveSummary() const {
    Json data = Json::Object();
    if (m_currentLeague) data.Set("sku", m_currentLeague->sku());
    if (m_nextLeague) data.Set("nextSku", m_nextLeague->sku());
    return data.Set("status", EnumName(m_state));
}

void GVSeasonData::LoadDates(const Json& data) {
    m_startDate = DateTime::FromUnixMilliseconds(data["startTimestamp"].AsLong());
    m_closeDate = DateTime::FromUnixMilliseconds(data["closeTimestamp"].AsLong());
    m_resultDate = DateTime::FromUnixMilliseconds(data["extraTimeTimestamp"].AsLong());
    m_endDate = DateTime::FromUnixMilliseconds(data["endTimestamp"].AsLong());
    // The stored end date tells seasons apart. If it lies before this start, the season is new,
    // and the moment of hearing about it is stored once; later loads of the same season find an
    // end after the start and keep that first moment. durationTeasing counts from it.
    if (Prefs::GetDateTimePlayer(CACHED_END_KEY) < m_startDate) {
        Prefs::SetDateTimePlayer(DATA_RECEIVED_KEY, Now());
        Prefs::SetDateTimePlayer(CACHED_END_KEY, m_endDate);
    }
    m_dataReceivedDate = Prefs::GetDateTimePlayer(DATA_RECEIVED_KEY, Now());
}

void GVSeasonData::RequestData(bool fetchLeaderboard) {
    // Has to come before Begin, since it also resets the data request.
    Clean();
    m_dataRequest.Begin();
    GameServerManager::SharedInstance()->GVLeagues_GetSeason(
        fetchLeaderboard, LiveReply("[Leagues] Season Data", {this, &GVSeasonData::OnDataResponse}));
}

void GVSeasonData::OnDataResponse(const Json& reply, ComunicationErrorCodes code) {
    const Ptr<GVLeagueData> league = m_ladder.GetLeagueData(reply["league"]["order"].AsInt(-1));
    // A successful reply naming a league that the ladder lacks is turned into an error. Past this
    // line the league is therefore set, which the calls on it below rely on.
    if (!m_dataRequest.End(code == NO_ERROR && !league ? LEAGUEDEF_NOT_FOUND : code)) return;
    LoadStatus(reply);
    LoadDates(reply);
    m_promoteRange = LoadRanks(reply["promoteRange"]);
    m_demoteRange = LoadRanks(reply["demoteRange"]);
    m_currentLeague = league;
    m_nextLeague = m_ladder.GetLeagueData(reply["nextLeague"]["order"].AsInt(-1));
    league->LoadData(reply["league"]);
    if (reply.Has("leaderboard")) league->leaderboard().LoadData(reply["leaderboard"]);
}

void GVSeasonData::SetScore(int64_t score, bool fetchLeaderboard) {
    if (!IsRunning()) {
        if (fetchLeaderboard && m_currentLeague) m_currentLeague->leaderboard().RequestData();
        // No score is sent outside a running season, but the request still ends as a success so
        // that a screen watching it does not wait.
        m_scoreRequest.End(NO_ERROR);
        return;
    }
    // Shows the new score at once, before the server answers; a lower score than the present one
    // changes nothing.
    if (m_currentLeague) m_currentLeague->leaderboard().setPlayerScore(score);
    m_scoreRequest.Begin();
    GameServerManager::SharedInstance()->GVLeagues_SetScore(
        score, CurrentBuild(), fetchLeaderboard,
        LiveReply("[Leagues] Season Set Score", {this, &GVSeasonData::OnSetScoreResponse}));
}

void GVSeasonData::OnSetScoreResponse(const Json& reply, ComunicationErrorCodes code) {
    if (!m_scoreRequest.End(code)) return;
    // The first accepted score joins the season. The maximum keeps a later state, such as
    // WAITING_RESULTS, from falling back to JOINED, and so depends on the order of the State
    // values.
    m_state = std::max(m_state, JOINED);
    if (m_currentLeague) m_currentLeague->leaderboard().LoadData(reply["leaderboard"]);
}

void GVSeasonData::RequestMyRewards() {
    if (m_state != PENDING_REWARDS) return;
    m_rewardRequest.Begin();
    GameServerManager::SharedInstance()->GVLeagues_GetMyRewards(
        LiveReply("[Leagues] Season Rewards", {this, &GVSeasonData::OnRewardsResponse}));
}

void GVSeasonData::OnRewardsResponse(const Json& reply, ComunicationErrorCodes code) {
    // Cleared first, so that after a failed reply no index from an earlier one remains.
    m_rewardIndex = -1;
    if (!m_rewardRequest.End(code == NO_ERROR && !m_currentLeague ? USER_LEAGUE_NOT_FOUND : code)) return;
    m_rewardIndex = reply["index"].AsInt(-1);

    GVLeagueLeaderboard& leaderboard = m_currentLeague->leaderboard();
    // The final rank has to be stored before LeagueEarnedBy reads it below. Without one in the
    // reply, the leaderboard's rank stands.
    leaderboard.setPlayerRank(reply["rank"].AsInt(leaderboard.playerRank()));
    if (!reply.Has("nextLeague")) {
        m_nextLeague = LeagueEarnedBy(leaderboard.playerRank());
    } else if (const Ptr<GVLeagueData> named = m_ladder.FindLeague(reply["nextLeague"]["sku"].AsString())) {
        m_nextLeague = named;
    }
    GVTrackingManager::Instance()->Notify_LabResult(leaderboard.playerRank(), m_currentLeague->sku(),
                                                    m_nextLeague ? m_nextLeague->sku() : "");
}

Ptr<GVLeagueData> GVSeasonData::LeagueEarnedBy(int rank) const {
    // The upper bound is excluded: with a promotion range of 0 to 10, rank 9 climbs and rank 10
    // does not.
    const auto holds = [&](const RangeInt& range) { return range.min <= rank && rank < range.max; };
    const int climb = holds(m_promoteRange) ? 1 : holds(m_demoteRange) ? -1 : 0;
    const Ptr<GVLeagueData> earned = m_ladder.GetLeagueData(m_currentLeague->order() + climb);
    // Above the top or below the bottom of the ladder there is no league, so the player stays in
    // the current one.
    return earned ? earned : currentLeague();
}

Shared<Metagame::Reward> GVSeasonData::TakeReward() {
    // Read before the state changes, because PendingReward gives none outside PENDING_REWARDS. The
    // state moves on even when the reward is none, so a season that pays nothing can still be
    // finished.
    Shared<Metagame::Reward> reward = PendingReward();
    if (m_state == PENDING_REWARDS && rewardDataState() == GVLiveData::State::VALID) m_state = REWARDS_COLLECTED;
    return reward;
}

Shared<Metagame::Reward> GVSeasonData::PendingReward() const {
    if (m_state != PENDING_REWARDS || rewardDataState() != GVLiveData::State::VALID || !m_currentLeague) return nullptr;
    return m_currentLeague->GetReward(m_rewardIndex);
}

void GVSeasonData::RequestFinalize() {
    // Should the request be lost, the cache is what remembers that the reward was taken.
    GVLiveDataManager::instance()->SaveEventsToCache();
    m_finalizeRequest.Begin();
    GameServerManager::SharedInstance()->GVLeagues_FinishMySeason(
        LiveReply("[Leagues] Season Finalize", {this, &GVSeasonData::OnFinalizeResponse}));
}

void GVSeasonData::OnFinalizeResponse(const Json&, ComunicationErrorCodes code) {
    if (!m_finalizeRequest.End(code)) return;
    m_state = WAITING_NEW_SEASON;
    GVLiveDataManager::instance()->SaveEventsToCache();
}

}  // namespace game
