/*
 * Translates a tournament between JSON and memory: the definition holds the rules and the fixed
 * dragon, the data holds the player's standing and the leaderboard. Parsing and writing use the
 * same keys, so what ToJson writes can be read back, with most numbers written as strings.
 * ParseLeaderboard serves both saved state and server replies, and therefore accepts partial data.
 */
#include "game/live/events/GVTournamentData.h"

#include "engine/base/Numbers.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

namespace {

/// By `TournamentMode`, whose number the server may send instead.
constexpr std::string_view MODE_NAMES[] = {"normal", "time_attack", "time_limit", "race", "boss"};

}  // namespace

// Starts from defaults, so a value that belonged to an earlier goal's mode cannot linger.
void GVTournamentDefinition::TournamentGoal::ParseGoal(const Json& data) {
    *this = {};
    GoalCommon::ParseGoal(data);

    const Json mode = data["gameMode"];
    const std::string type = mode["type"].AsString();
    for (int i = 0; i < std::ssize(MODE_NAMES); ++i) {
        // Both "time_limit" and "2" select TIME_LIMIT, so the order of MODE_NAMES must match the
        // enum. An unknown type leaves NORMAL.
        if (type == MODE_NAMES[i] || type == std::to_string(i)) m_mode = static_cast<TournamentMode>(i);
    }
    if (m_mode == TournamentMode::TIME_ATTACK) m_targetAmount = mode["amount"].AsLong();
    if (m_mode == TournamentMode::TIME_LIMIT) m_seconds = mode["seconds"].AsLong();
    if (m_mode == TournamentMode::RACE) m_loops = mode["loops"].AsInt();

    m_spawnPoint = data["area"]["spawnPoint"].AsString();
    m_progressionXP = data["area"]["xp"].AsInt();
    m_progressionSeconds = data["area"]["time"].AsFloat();
    // The area and its text id come from the content, not from the data. An unknown spawn point
    // leaves both empty but keeps m_spawnPoint.
    if (const Definition point = DefinitionsManager::SharedInstance()->GetDefinition(
            DefinitionsCategory::LEVEL_SPAWN_POINTS, m_spawnPoint)) {
        m_area = point->Get("area");
        m_spawnPointTID = point->Get("tidName");
    }
}

Json GVTournamentDefinition::TournamentGoal::ToJson() const {
    // The name is written even if a number was received: "3" comes in and "race" goes out. The
    // cast indexes MODE_NAMES, so each new mode needs a name there.
    Json mode = Json::Object({{"type", MODE_NAMES[static_cast<int>(m_mode)]}});
    if (m_mode == TournamentMode::TIME_ATTACK) mode.Set("amount", std::to_string(m_targetAmount));
    if (m_mode == TournamentMode::TIME_LIMIT) mode.Set("seconds", std::to_string(m_seconds));
    if (m_mode == TournamentMode::RACE) mode.Set("loops", std::to_string(m_loops));
    const Json area = Json::Object({{"spawnPoint", m_spawnPoint},
                                    {"xp", std::to_string(m_progressionXP)},
                                    {"time", Numbers::ToString(m_progressionSeconds)}});
    return GoalCommon::ToJson().Set("gameMode", mode).Set("area", area);
}

void GVTournamentDefinition::ParseInfo(const Json& data) {
    GVLiveEventDefinition::ParseInfo(data);
    m_goal.ParseGoal(data["goal"]);
    const Json entrance = data["entrance"];
    // Without a dailyFreeTimer the present value stays, which by default is 100,000,000 seconds,
    // more than three years.
    m_entrance = {entrance["type"].AsString(), entrance["amount"].AsLong(),
                  entrance["dailyFreeTimer"].AsInt(m_entrance.m_dailyFree)};
    const Json board = data["leaderboard"];
    m_leaderboard = {board["type"].AsInt(-1), board["segmentation"].AsInt(-1), board["matchmaker"]["type"].AsInt(-1)};
    m_rewards = GVLiveData::LoadRankedRewards(data["rewards"], m_name);

    m_build.LoadData(data["build"]);
    // A dragon missing from the content ends parsing before m_dragonData is created.
    // GVTournamentManager::EventExists relies on that pointer to reject such a tournament.
    if (!DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, m_build.dragon)) return;
    m_dragonData = IDragonData::CreateFromBuild(
        {m_build.dragon, m_build.skin, m_build.health, m_build.speed, m_build.energy, m_build.pets});
    m_dragonData->Acquire(false);
}

Json GVTournamentDefinition::ToJson() const {
    Json data = GVLiveEventDefinition::ToJson();
    data.Set("goal", m_goal.ToJson());
    data.Set("entrance", Json::Object({
                             {"type", m_entrance.m_type},
                             {"amount", std::to_string(m_entrance.m_amount)},
                             {"dailyFreeTimer", std::to_string(m_entrance.m_dailyFree)},
                         }));
    data.Set("leaderboard", Json::Object({
                                {"type", std::to_string(m_leaderboard.type)},
                                {"segmentation", std::to_string(m_leaderboard.segmentation)},
                                {"matchmaker", Json::Object({{"type", std::to_string(m_leaderboard.matchmakerType)}})},
                            }));
    return data.Set("build", m_build.SaveData());
}

void GVTournamentData::Clean() {
    GVLiveEventData::Clean();
    m_leaderboard.clear();
    // Zero would not do for unknown here, since rank 0 is the first place.
    m_rank = m_score = m_tournamentSize = m_matchmakingValue = -1;
    m_lastFreeEntranceTimestamp = 0;
    m_defaultBuild.Clean();
}

void GVTournamentData::ParseState(const Json& data) {
    GVLiveEventData::ParseState(data);
    m_lastFreeEntranceTimestamp = data["lastFreeTournamentRun"].AsLong();
    m_matchmakingValue = data["elo"].AsInt(-1);
    ParseLeaderboard(data["leaderboard"]);
}

void GVTournamentData::ParseLeaderboard(const Json& data) {
    // Each of "u", "l" and "n" may be absent. Within a "u" that is present, however, a missing
    // rank or score becomes -1 and does not keep its old value.
    if (data.Has("u")) {
        m_rank = data["u"]["rank"].AsLong(-1);
        m_score = data["u"]["score"].AsLong(-1);
        m_defaultBuild.LoadData(data["u"]["build"]);
    }
    // Only a reply that has "l" replaces the lines: an empty list clears the board, while a
    // missing one keeps it.
    if (data.Has("l")) m_leaderboard.clear();
    for (const Json& line : data["l"].items()) {
        // The rank is the position in the list, so the third line gets 2. The lines must therefore
        // arrive in ranking order.
        const int rank = static_cast<int>(m_leaderboard.size());
        m_leaderboard.push_back({line["name"].AsString(), line["pic"].AsString(), line["score"].AsInt(), rank});
        m_leaderboard.back().m_build.LoadData(line["build"]);
    }
    m_tournamentSize = data["n"].AsLong(m_tournamentSize);
}

Json GVTournamentData::ToJson() const {
    Json lines = Json::Array();
    for (const LeaderboardLine& line : m_leaderboard) {
        // The rank is not written because ParseLeaderboard numbers the lines again by position.
        // The builds are not kept either.
        lines.Add(Json::Object({{"name", line.m_name}, {"pic", line.m_pic}, {"score", std::to_string(line.m_score)}}));
    }
    const Json player = Json::Object({{"rank", std::to_string(m_rank)}, {"score", std::to_string(m_score)}});
    Json data = GVLiveEventData::ToJson();
    data.Set("lastFreeTournamentRun", std::to_string(m_lastFreeEntranceTimestamp));
    data.Set("elo", std::to_string(m_matchmakingValue));
    return data.Set("leaderboard",
                    Json::Object({{"n", std::to_string(m_tournamentSize)}, {"l", lines}, {"u", player}}));
}

}  // namespace game
