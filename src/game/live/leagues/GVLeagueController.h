#pragma once

#include "game/live/GVLiveDataController.h"
#include "game/live/leagues/GVSeasonData.h"

namespace game {

/// The ladder of leagues, and the player's season on it. Leagues have no modifiers and are never active.
class GVLeagueController : public GVLiveDataController {
public:
    GVLeagueController();

    GVSeasonData& season() { return m_season; }
    int leaguesCount() const { return static_cast<int>(m_leagues.size()); }
    /// Both are none for a league that the ladder does not have.
    Ptr<GVLeagueData> GetLeagueData(int order);
    Ptr<GVLeagueData> FindLeague(std::string_view sku);
    DragonTier GetMinimumTierToShowLeagues() const;

    void CleanData() override;
    bool ShouldSaveData() const override;
    Json SaveData() const override { return m_season.SaveSummary(); }
    void LoadDataFromCache() override;
    void LoadData(const Json& data) override;
    /// Asks for the season and for what every league pays.
    void OnLiveDataResponse() override;

private:
    void SendPendingFinish() override;
    void OnAllLeaguesResponse(const Json& reply, ComunicationErrorCodes code);

    std::deque<GVLeagueData> m_leagues;
    GVSeasonData m_season{*this};
};

}  // namespace game
