/*
 * Fills the tournament picture that a player shares, with a short slice of the leaderboard as its
 * main part. Init works out which ranks to show and hands copies of those lines to InitPills,
 * which reuses the pills of earlier calls before it makes new ones. GetRankSetup serves both: Init
 * takes the number of pills from it, InitPills the height of their container. Ranks count from 0
 * throughout, and a line's place in the leaderboard is taken as its rank.
 */
#include "game/platform/share/ShareScreenTournament.h"

#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/platform/share/ShareScreenQuest.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

constexpr int PODIUM_LAST_RANK = 2;  // the first three places, counted from 0

}  // namespace

DESCRIBE(ShareScreenTournament::RankSetup, startingRank, offsetY, pillsBefore, pillsAfter)
DESCRIBE(ShareScreenTournament, m_tournamentDescriptionText, m_remainingTimeText, m_pillsContainer, m_pillPrefab,
         m_playerPillPrefab, m_rankSetups)

void ShareScreenTournament::Init(std::string_view shareLocationSku, Camera* refCamera) {
    SetLocation(shareLocationSku);
    SetRefCamera(refCamera);
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    if (m_tournamentDescriptionText) m_tournamentDescriptionText->setText(tournament.GetDescription());
    ShareScreenQuest::ShowTimeLeft(m_remainingTimeText.get(),
                                   tournament.data().definition().timeToEnd().totalSeconds());

    // The texts above are filled even when the pills can't be; MakePill and InitPills rely on the
    // container checked here.
    if (!m_pillsContainer || !m_pillPrefab || !m_playerPillPrefab) return;
    const GVTournamentData& data = tournament.tournamentData();
    const int rank = static_cast<int>(data.m_rank);
    const RankSetup* setup = GetRankSetup(rank);
    // Without a set-up the player's pill is shown alone.
    const int before = setup ? setup->pillsBefore : 0;
    const int after = setup ? setup->pillsAfter : 1;
    // The end is exclusive, so pillsAfter counts the player's own pill. In a list of 50 with 3
    // before and 3 after, rank 10 shows 7 to 12, while rank 1 starts at 0 and shows 0 to 3. At
    // rank 120 the end is at most 99, below the start of 117, so the slice is empty.
    const int from = std::max(rank - before, 0);
    const int to = std::min({rank + after, LAST_RANK_SHOWN, static_cast<int>(data.m_leaderboard.size())});
    std::vector<GVTournamentData::LeaderboardLine> slice;
    for (int index = from; index < to; ++index) {
        // A copy, since its rank is overwritten next. InitPills compares that rank with the
        // player's to choose the kind of pill.
        GVTournamentData::LeaderboardLine line = data.m_leaderboard[static_cast<size_t>(index)];
        line.m_rank = index;  // the list's order is the rank
        slice.push_back(std::move(line));
    }
    static const PillInitializerFunction fill = [](TournamentLeaderboardPlayerPill& pill,
                                                   const TournamentLeaderboardPillBaseData& line) {
        pill.InitWithData(line);
    };
    InitPills(std::move(slice), rank, fill);
}

// Needs m_rankSetups in ascending order of startingRank, because the walk stops at the first one
// beyond the rank. With starts of 0, 3 and 10, rank 5 gives the one that starts at 3. The result
// points into the vector and holds only while that is unchanged.
const ShareScreenTournament::RankSetup* ShareScreenTournament::GetRankSetup(int rank) const {
    const RankSetup* passed = nullptr;
    for (const RankSetup& setup : m_rankSetups) {
        if (setup.startingRank > rank) break;
        passed = &setup;
    }
    return passed;
}

Ptr<TournamentLeaderboardPlayerPill> ShareScreenTournament::MakePill(const Ref<SceneObject>& source) {
    const Ptr<SceneObject> made = source->Instantiate(&m_pillsContainer->object(), Keep::Local);
    return made->GetComponent<TournamentLeaderboardPlayerPill>();
}

void ShareScreenTournament::InitPills(std::vector<GVTournamentData::LeaderboardLine> lines, int playerRank,
                                      const PillInitializerFunction& pillInitializer) {
    // Everything is hidden first, so that pills left from a longer slice don't stay visible.
    if (m_playerPill) m_playerPill->object().SetActive(false);
    for (const Ref<TournamentLeaderboardPlayerPill>& pill : m_normalPills) {
        if (pill) pill->object().SetActive(false);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.m_rank < b.m_rank; });

    TournamentLeaderboardPillBaseData data;
    size_t nextNormal = 0;
    for (const GVTournamentData::LeaderboardLine& line : lines) {
        Ptr<TournamentLeaderboardPlayerPill> pill;
        if (line.m_rank == playerRank) {
            if (!m_playerPill && m_playerPillPrefab) m_playerPill = MakePill(m_playerPillPrefab).get();
            pill = m_playerPill.get();
        } else {
            // The pool grows by one only when each earlier normal pill is already in use for this
            // slice.
            if (nextNormal == m_normalPills.size() && m_pillPrefab)
                m_normalPills.push_back(MakePill(m_pillPrefab).get());
            pill = nextNormal < m_normalPills.size() ? m_normalPills[nextNormal++].get() : nullptr;
        }
        if (!pill) continue;
        data.leaderboardLine = line;
        pillInitializer(*pill, data);
        pill->object().SetActive(true);
        // Moving each pill to the end in turn leaves the children in rank order, wherever a reused
        // pill stood before.
        pill->object().setSiblingIndex(static_cast<int>(m_pillsContainer->object().children().size()) - 1);
    }
    if (m_pillsContainer) {
        const RankSetup* setup = GetRankSetup(playerRank);
        Vec2 position = m_pillsContainer->anchoredPosition();
        // Only the height changes; without a set-up it returns to 0, so an offset from an earlier
        // rank doesn't linger.
        position.y = setup ? setup->offsetY : 0.f;
        m_pillsContainer->setAnchoredPosition(position);
    }
}

std::string ShareScreenTournament::GetPrewrittenCaption() const {
    const Definition& location = shareLocationDef();
    if (!location) return {};
    const int64_t rank = GVLiveDataManager::tournament().tournamentData().m_rank;
    // Ranks 0 to 2 use the text whose key ends in "01", rank 3 and beyond the one ending in "02".
    const std::string property = location->Get("tidPrewrittenCaption") + (rank <= PODIUM_LAST_RANK ? "01" : "02");
    return location->GetLocalized(property, {url()});
}

}  // namespace game
