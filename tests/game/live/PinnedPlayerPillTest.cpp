#include "engine/resources/Resources.h"
#include "engine/ui/controls/Button.h"
#include "game/app/InstanceManager.h"
#include "game/live/LiveFixture.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/tournament/TournamentLeaderboard.h"

namespace game {
namespace {

class PinnedPlayerPillTest : public LiveFixture {
protected:
    /// A leaderboard on a screen of its own, and its list.
    template <class List>
    struct Shown {
        SceneObject* screen = nullptr;
        List* list = nullptr;
    };

    /// A copy on a screen of its own of the leaderboard on the menu's screen `where`, shown with its list; no list
    /// where that screen has not the one leaderboard.
    template <class View, class List>
    Shown<List> Board(MenuScreen where) {
        SceneObject& screen = *Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
        const std::vector<View*> views =
            InstanceManager::menuSceneController()->GetScreenData(where)->ui->template GetComponentsInChildren<View>(
                true);
        if (views.size() != 1) return {&screen, nullptr};
        SceneObject& view = *views[0]->object().Instantiate(&screen);
        view.SetActive(true);
        List& list = *view.GetComponentsInChildren<List>(true).at(0);
        SceneObject& board = BoardOf(list);
        board.Find("loading")->SetActive(false);
        board.Find("group")->SetActive(true);
        RunFrames(1);
        return {&screen, &list};
    }

    template <class List>
    static SceneObject& BoardOf(List& list) {
        return *list.object().parent()->parent();
    }

    /// Fifty lines of `line` in the board's list, from rank 0, the player's at `player` with its floating line.
    template <class List, class Record>
    static void Fill(List& list, const std::function<Record(int rank)>& line, int player) {
        SceneObject& board = BoardOf(list);
        std::vector<Ref<SceneObject>> templates{board.Find("pills/player"), board.Find("pills/mine")};
        std::vector<ScrollRectItemData<Record>> items;
        for (int rank = 0; rank < 50; ++rank) items.push_back({line(rank), rank == player ? 1 : 0});
        const Record data = items[static_cast<size_t>(player)].data;
        list.Setup(templates, std::move(items));
        list.SetupPlayerPill(board.Find("pills/mine"), player, &data);
    }

    /// A leaderboard of fifty lines, the player's the forty-first, shown from its top: the player's floating line
    /// waits at the bottom edge until a tap on it brings the player's place into view.
    /// The leaderboard is a copy of the one on the menu's screen `where`.
    template <class View, class List, class Record>
    void TapTheFloatingLine(MenuScreen where, const std::function<Record(int rank)>& line) {
        const auto [screen, made] = Board<View, List>(where);
        ASSERT_TRUE(made);
        List& list = *made;
        constexpr int player = 40;
        Fill(list, line, player);
        list.FocusOn(0, false);
        RunFrames(2);
        ASSERT_TRUE(list.playerPill());
        const auto floating = [&] { return list.playerPill()->object().template GetComponent<RectTransform>(); };
        const float pinned = floating()->anchoredPosition().y;
        EXPECT_GT(std::abs(pinned - list.GetPillPosition(player).y), 100.f) << "the line waits at the edge";

        const Ptr<Button> button = list.playerPill()->template GetComponent<Button>();
        ASSERT_TRUE(button) << "the floating line takes taps";
        button->Press();
        RunFor(2);
        EXPECT_NEAR(floating()->anchoredPosition().y, list.GetPillPosition(player).y, 1.f)
            << "the player's place has come into view, the floating line over it";
        screen->DestroyNow();
    }

    /// The leaderboard of the menu's screen `where` opened on fifty lines with the player's at one place or another:
    /// it opens with no line cut through at its top edge, and the player's wholly in view near the middle.
    template <class View, class List, class Record>
    void OpenOnWholeLines(MenuScreen where, const std::function<Record(int rank)>& line) {
        const auto [screen, made] = Board<View, List>(where);
        ASSERT_TRUE(made);
        List& list = *made;
        const float height = BoardOf(list).Find("pills/player")->template GetComponent<RectTransform>()->size().y;
        for (const int player : {3, 6, 7, 20, 25, 44, 49}) {
            Fill(list, line, player);
            list.FocusPlayerPill(false);
            RunFrames(2);
            const float scrolled = list.content()->anchoredPosition().y;
            const float visible = list.viewport().size().y;
            // Of a line, from the content's top.
            const auto top = [&](int i) {
                return list.content()->size().y / 2 - list.GetPillPosition(i).y - height / 2;
            };
            // The last line stands at the foot, where the list's end leaves no choice of where its top edge cuts.
            for (int i = 0; i < 50 && player < 49; ++i) {
                EXPECT_FALSE(top(i) < scrolled - 0.5f && top(i) + height > scrolled + 0.5f)
                    << "line " << i << " is cut at the top, the player's " << player;
            }
            EXPECT_GE(top(player), scrolled - 0.5f) << player;
            EXPECT_LE(top(player) + height, scrolled + visible + 0.5f) << player;
            // Near the middle still, where the list's ends allow: no more than half a line from it.
            const float middle =
                std::clamp(top(player) + height / 2 - visible / 2, 0.f, list.content()->size().y - visible);
            EXPECT_LE(std::abs(scrolled - middle), height / 2 + 10.f) << player;
        }
        screen->DestroyNow();
    }
};

/// A tournament's line and a league's, of the player of that rank.
TournamentLeaderboardPillBaseData TournamentLine(int rank) {
    return TournamentLeaderboardPillBaseData{
        .leaderboardLine = GVTournamentData::LeaderboardLine{.m_name = "p", .m_score = 50 - rank, .m_rank = rank}};
}

LeaguesLeaderboardPillData LeagueLine(int rank) {
    LeaguesLeaderboardPillData data;
    data.record.rank = rank;
    data.record.name = "p";
    data.record.score = 50 - rank;
    return data;
}

TEST_F(PinnedPlayerPillTest, ALeaderboardOpensOnWholeLinesWithThePlayersInView) {
    OpenOnWholeLines<TournamentLeaderboardView, TournamentScrollRect, TournamentLeaderboardPillBaseData>(
        MenuScreen::TOURNAMENT_INFO, TournamentLine);
    OpenOnWholeLines<LeaguesLeaderboardView, LeaguesScrollRect, LeaguesLeaderboardPillData>(MenuScreen::LEAGUES,
                                                                                            LeagueLine);
}

TEST_F(PinnedPlayerPillTest, ATapOnThePlayersFloatingLineBringsTheirPlaceIntoView) {
    TapTheFloatingLine<TournamentLeaderboardView, TournamentScrollRect, TournamentLeaderboardPillBaseData>(
        MenuScreen::TOURNAMENT_INFO, TournamentLine);
    TapTheFloatingLine<LeaguesLeaderboardView, LeaguesScrollRect, LeaguesLeaderboardPillData>(MenuScreen::LEAGUES,
                                                                                              LeagueLine);
}

}  // namespace
}  // namespace game
