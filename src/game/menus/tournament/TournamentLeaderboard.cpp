/*
 * Fills a tournament's leaderboard with player lines and the rewards that head their groups of
 * places. Enabling the view requests the data and shows the loading icon; OnFrame then waits until
 * the leaderboard is ready and calls Refresh once. Refresh gets the mixed list from Items, hands
 * it to the scroll list, and sets up the pinned copy of the player's own line. Ranks count from 0
 * throughout and gain 1 only when displayed.
 */
#include "game/menus/tournament/TournamentLeaderboard.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/SceneController.h"
#include "game/core/text/StringUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/menus/rewards/RankedRewardView.h"
#include "game/platform/share/ShareScreenTournament.h"
#include "game/platform/share/ShareScreensManager.h"

namespace game {

DESCRIBE(TournamentLeaderboardPillBase)
DESCRIBE(TournamentLeaderboardPlayerPill, m_positionText, m_positionTextColors, m_nameText, m_scoreText, m_iconImage,
         m_iconScore, m_iconClock)
DESCRIBE(TournamentLeaderboardRewardPill, m_rewardView)
DESCRIBE(TournamentScrollRect)
DESCRIBE(TournamentLeaderboardView, m_scrollList, m_loadingIcon, m_scrollGroup, m_pillPrefabs, OnShareButton)

namespace {

GVTournamentManager& Tournament() {
    return GVLiveDataManager::tournament();
}

}  // namespace

// Pills

void TournamentLeaderboardPlayerPill::InitWithData(const TournamentLeaderboardPillBaseData& data) {
    if (!data.leaderboardLine) return;
    // The score format and the kind of icon come from the live tournament, which leaves Fill free
    // of it and usable with any line and ready-made text.
    Fill(*data.leaderboardLine, Tournament().FormatScore(data.leaderboardLine->m_score),
         Tournament().IsTimeBasedScore());
}

void TournamentLeaderboardPlayerPill::Fill(const GVTournamentData::LeaderboardLine& line, const std::string& score,
                                           bool timeBased) {
    const int rank = line.m_rank;
    if (m_positionText) {
        // A negative rank means no known place: it shows "?" and leaves the colours as they are.
        m_positionText->setText(rank < 0 ? "?" : StringUtils::FormatNumber(rank + 1));
        if (rank >= 0 && !m_positionTextColors.empty()) {
            // Ranks past the end of the list share its last colour. With the four default colours,
            // ranks 0 to 2 have their own and rank 3 onwards uses the fourth.
            const Color color = m_positionTextColors[std::min<size_t>(rank, m_positionTextColors.size() - 1)];
            m_positionText->setColor(color);
            if (m_nameText) m_nameText->setColor(color);
        }
    }
    if (m_nameText) m_nameText->setText(line.m_name);
    if (m_scoreText) m_scoreText->setText(score);
    if (m_iconImage) m_iconImage->setSprite(timeBased ? m_iconClock : m_iconScore);
}

void TournamentLeaderboardRewardPill::InitWithData(const TournamentLeaderboardPillBaseData& data) {
    if (m_rewardView) m_rewardView->InitFromReward(data.reward ? &*data.reward : nullptr);
}

// The view

std::vector<ScrollRectItemData<TournamentLeaderboardPillBaseData>> TournamentLeaderboardView::Items(
    const GVTournamentData& data, int& playerIndex) {
    const int rank = static_cast<int>(data.m_rank);
    std::vector<ScrollRectItemData<TournamentLeaderboardPillBaseData>> items;
    for (size_t i = 0; i < data.m_leaderboard.size(); ++i) {
        // One item is added per line, so at this point the item count equals the line's index and
        // can be compared with the rank.
        const int type =
            static_cast<int>(std::ssize(items) == rank ? TournamentPillType::MINE : TournamentPillType::PLAYER);
        items.push_back({{.leaderboardLine = data.m_leaderboard[i]}, type});
    }
    playerIndex = rank;
    const std::vector<GVLiveData::RankedReward>& rewards = data.tournamentDef().m_rewards;
    // Going from the last reward to the first keeps the remaining insert positions valid, provided
    // rewards are sorted by rank. Take five players, the user at rank 3 and rewards starting at 0,
    // 2 and 4: inserting at 4, 2 and 0 puts a reward ahead of each group, and the two at or above
    // the user move playerIndex from 3 to 5.
    for (auto reward = rewards.rbegin(); reward != rewards.rend(); ++reward) {
        const int64_t lowest = reward->ranks.min;
        // A reward whose places begin beyond the last player has no line to head, and inserting it
        // would go past the end.
        if (lowest >= std::ssize(data.m_leaderboard)) continue;
        items.insert(items.begin() + lowest, {{.reward = *reward}, static_cast<int>(TournamentPillType::REWARD)});
        if (rank >= 0 && lowest <= rank) ++playerIndex;
    }
    if (rank < 0 || rank >= std::ssize(data.m_leaderboard)) playerIndex = -1;
    return items;
}

void TournamentLeaderboardView::OnEnable() {
    ShowLoading(true);
    if (m_loadingIcon && m_loadingIcon->parent() && m_loadingIcon->parent()->parent())
        if (const Ptr<SceneObject> share = m_loadingIcon->parent()->parent()->Find("ShareButtonGroup"))
            share->SetActive(false);
    // The flag goes up only after a request has been made, so without an event OnFrame has nothing
    // to wait for.
    m_waitingTournament = false;
    if (!Tournament().EventExists()) return;
    Tournament().RequestLeaderboard();
    m_waitingTournament = true;
}

void TournamentLeaderboardView::OnShareButton(const std::string& shareLocationSku) {
    const Ptr<ShareScreenTournament> screen =
        dynamic_cast<ShareScreenTournament*>(ShareScreensManager::GetShareScreen(shareLocationSku).get());
    if (!screen) return;
    screen->Init(shareLocationSku, SceneController::GetMainCameraForCurrentScene().get());
    screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
}

void TournamentLeaderboardView::OnFrame() {
    if (!m_waitingTournament || !Tournament().IsLeaderboardReady()) return;
    // Lowering the flag makes this a single fill for each request.
    m_waitingTournament = false;
    Refresh();
}

void TournamentLeaderboardView::Refresh() {
    if (!m_scrollList) return;
    int playerIndex = -1;
    auto items = Items(Tournament().tournamentData(), playerIndex);
    // The player's entry is copied before the list is moved into Setup, since items cannot be read
    // after that.
    const TournamentLeaderboardPillBaseData mine =
        playerIndex >= 0 ? items[static_cast<size_t>(playerIndex)].data : TournamentLeaderboardPillBaseData{};
    m_scrollList->Setup(m_pillPrefabs, std::move(items));
    const size_t mineType = static_cast<size_t>(TournamentPillType::MINE);
    // Prefabs are looked up by the value of TournamentPillType, so m_pillPrefabs has to follow the
    // order player, mine, reward.
    m_scrollList->SetupPlayerPill(m_pillPrefabs.size() > mineType ? m_pillPrefabs[mineType].get() : nullptr,
                                  playerIndex, playerIndex >= 0 ? &mine : nullptr);
    m_scrollList->FocusPlayerPill(false);
    ShowLoading(false);
}

void TournamentLeaderboardView::ShowLoading(bool loading) {
    if (m_loadingIcon) m_loadingIcon->SetActive(loading);
    if (m_scrollGroup) m_scrollGroup->SetActive(!loading);
}

}  // namespace game
