/*
 * Builds the ladder from the league definitions and keeps the player's season beside it. A live
 * data response starts two independent requests, one for the season and one for the rewards of the
 * leagues, and their replies are matched to the ladder by order. The cache holds only the season's
 * summary, so after loading it the leagues still have no rewards.
 */
#include "game/live/leagues/GVLeagueController.h"

#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/data/LiveReply.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

GVLeagueController::GVLeagueController() : GVLiveDataController("league") {
    for (const Definition& def : DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LEAGUES))
        m_leagues.emplace_back(def);
}

// The order is used directly as an index, so the definitions have to be listed from the lowest
// league up. An order read as -1 from a reply that lacks it gives none.
Ptr<GVLeagueData> GVLeagueController::GetLeagueData(int order) {
    return order >= 0 && order < leaguesCount() ? &m_leagues[order] : nullptr;
}

Ptr<GVLeagueData> GVLeagueController::FindLeague(std::string_view sku) {
    const auto found = std::ranges::find(m_leagues, sku, &GVLeagueData::sku);
    return found == m_leagues.end() ? nullptr : &*found;
}

DragonTier GVLeagueController::GetMinimumTierToShowLeagues() const {
    // The search starts from the highest tier, which is also the answer for an empty ladder.
    DragonTier tier = DragonTierGlobals::LAST_TIER;
    for (const GVLeagueData& league : m_leagues) tier = std::min(tier, league.minimumTier());
    return tier;
}

void GVLeagueController::CleanData() {
    m_season.Clean();
    for (GVLeagueData& league : m_leagues) league.Clean();
    m_dataLoadedFromCache = false;
}

bool GVLeagueController::ShouldSaveData() const {
    return m_season.state() >= GVSeasonData::State::NOT_JOINED &&
           m_season.state() <= GVSeasonData::State::REWARDS_COLLECTED;
}

void GVLeagueController::LoadDataFromCache() {
    const Json cached = ReadCache();
    if (!cached.isObject()) return;
    LoadData(cached);
    // A cached REWARDS_COLLECTED means that the reward was taken but no successful finish reply
    // came, since OnFinalizeResponse moves the state on.
    if (m_season.state() == GVSeasonData::State::REWARDS_COLLECTED) m_isFinishPending = true;
    // Set last, because LoadData goes through CleanData, which resets the flag.
    m_dataLoadedFromCache = true;
}

void GVLeagueController::LoadData(const Json& data) {
    CleanData();
    m_season.LoadSummary(data);
}

void GVLeagueController::OnLiveDataResponse() {
    m_season.RequestData(true);
    for (GVLeagueData& league : m_leagues) league.WaitForData();
    GameServerManager::SharedInstance()->GVLeagues_GetAllLeagues(
        LiveReply("[Leagues] All leagues Data", {this, &GVLeagueController::OnAllLeaguesResponse}));
}

void GVLeagueController::OnAllLeaguesResponse(const Json& reply, ComunicationErrorCodes code) {
    if (code != ComunicationErrorCodes::NO_ERROR) {
        // Empty data fails the sku check in LoadData, which ends each league's wait with an error
        // instead of leaving it pending.
        for (GVLeagueData& league : m_leagues) league.LoadData({});
        return;
    }
    for (const Json& data : reply["leagues"].items()) {
        if (const Ptr<GVLeagueData> league = GetLeagueData(data["order"].AsInt(-1))) league->LoadData(data);
    }
}

void GVLeagueController::SendPendingFinish() {
    m_season.RequestFinalize();
    GVLiveDataManager::instance()->ForceRequestLeagues(true);
}

}  // namespace game
