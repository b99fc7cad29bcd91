#pragma once

#include "game/menus/tournament/TournamentLeaderboard.h"
#include "game/platform/share/IShareScreen.h"

namespace game {

class Localizer;

/// The tournament's goal, the time left and the leaderboard around the player.
class ShareScreenTournament : public IShareScreen {
    CLASS(ShareScreenTournament, IShareScreen)

public:
    struct RankSetup {
        RECORD(RankSetup)
        int startingRank = 0;  // the first, counted from 0, that it applies to
        float offsetY = 0.f;   // of the pills' container
        int pillsBefore = 3;
        int pillsAfter = 3;
    };

    using PillInitializerFunction =
        std::function<void(TournamentLeaderboardPlayerPill& pill, const TournamentLeaderboardPillBaseData& data)>;

    static constexpr int LAST_RANK_SHOWN = 99;  // the leaderboard has no more

    void Init(std::string_view shareLocationSku, Camera* refCamera);
    /// The last set-up that starts at or before the rank; none before the first.
    const RankSetup* GetRankSetup(int rank) const;
    void InitPills(std::vector<GVTournamentData::LeaderboardLine> lines, int playerRank,
                   const PillInitializerFunction& pillInitializer);
    std::string GetPrewrittenCaption() const override;

    const std::vector<Ref<TournamentLeaderboardPlayerPill>>& normalPills() const { return m_normalPills; }
    Ptr<TournamentLeaderboardPlayerPill> playerPill() const { return m_playerPill; }

private:
    Ptr<TournamentLeaderboardPlayerPill> MakePill(const Ref<SceneObject>& source);

    Ref<Text> m_tournamentDescriptionText;
    Ref<Localizer> m_remainingTimeText;
    Ref<RectTransform> m_pillsContainer;
    Ref<SceneObject> m_pillPrefab;
    Ref<SceneObject> m_playerPillPrefab;
    std::vector<RankSetup> m_rankSetups;

    std::vector<Ref<TournamentLeaderboardPlayerPill>> m_normalPills;
    Ref<TournamentLeaderboardPlayerPill> m_playerPill;
};

}  // namespace game
