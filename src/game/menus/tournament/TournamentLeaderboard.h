#pragma once

#include "engine/base/Color.h"
#include "game/live/data/LiveRewards.h"
#include "game/live/events/GVTournamentData.h"
#include "game/ui/scroll/PinnedPlayerScrollRect.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class RankedRewardView;

/// What one item of a tournament's leaderboard shows: a player's line, or the reward of the places below it.
struct TournamentLeaderboardPillBaseData {
    std::optional<GVTournamentData::LeaderboardLine> leaderboardLine;
    std::optional<GVLiveData::RankedReward> reward;
};

enum class TournamentPillType { PLAYER, MINE, REWARD };

class TournamentLeaderboardPillBase : public ScrollRectItem<TournamentLeaderboardPillBaseData> {
    CLASS(TournamentLeaderboardPillBase, ScrollRectItem<TournamentLeaderboardPillBaseData>)

public:
    void Animate(int) override {}
};

/// A player's place, name and score. The first places have colours of their own.
class TournamentLeaderboardPlayerPill : public TournamentLeaderboardPillBase {
    CLASS(TournamentLeaderboardPlayerPill, TournamentLeaderboardPillBase)

public:
    void InitWithData(const TournamentLeaderboardPillBaseData& data) override;
    void Fill(const GVTournamentData::LeaderboardLine& line, const std::string& score, bool timeBased);

private:
    Ref<Text> m_positionText;
    std::vector<Color> m_positionTextColors{
        {0.78f, 0.53f, 0.04f}, {0.45f, 0.52f, 0.6f}, {0.63f, 0.33f, 0.18f}, {0.35f, 0.23f, 0.13f}};
    Ref<Text> m_nameText;
    Ref<Text> m_scoreText;
    Ref<Image> m_iconImage;
    std::shared_ptr<Sprite> m_iconScore;
    std::shared_ptr<Sprite> m_iconClock;
};

/// The reward of the places that follow it.
class TournamentLeaderboardRewardPill : public TournamentLeaderboardPillBase {
    CLASS(TournamentLeaderboardRewardPill, TournamentLeaderboardPillBase)

public:
    void InitWithData(const TournamentLeaderboardPillBaseData& data) override;

private:
    Ref<RankedRewardView> m_rewardView;
};

/// The list, with a copy of the player's own line that stays in sight at its top or bottom edge while the line itself
/// is scrolled away.
class TournamentScrollRect
    : public PinnedPlayerScrollRect<TournamentLeaderboardPillBase, TournamentLeaderboardPillBaseData> {
    CLASS(TournamentScrollRect,
          PinnedPlayerScrollRect<TournamentLeaderboardPillBase, TournamentLeaderboardPillBaseData>)
};

/// The leaderboard of the tournament, filled whenever it is shown.
class TournamentLeaderboardView : public Component {
    CLASS(TournamentLeaderboardView, Component)

public:
    void Refresh();
    /// Shares a picture of the player's standing, through the tournament share screen of that location.
    void OnShareButton(const std::string& shareLocationSku);
    Ptr<TournamentScrollRect> scrollList() const { return m_scrollList; }
    /// The items as `Refresh` lays them out, with the index of the player's line or -1.
    static std::vector<ScrollRectItemData<TournamentLeaderboardPillBaseData>> Items(const GVTournamentData& data,
                                                                                    int& playerIndex);

private:
    void OnEnable() override;
    void OnFrame() override;
    void ShowLoading(bool loading);

    Ref<TournamentScrollRect> m_scrollList;
    Ref<SceneObject> m_loadingIcon;
    Ref<SceneObject> m_scrollGroup;
    std::vector<Ref<SceneObject>> m_pillPrefabs;
    bool m_waitingTournament = false;
};

}  // namespace game
