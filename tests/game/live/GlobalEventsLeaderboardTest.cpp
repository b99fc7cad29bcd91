/*
 * Drives the leaderboard of a global event through hand-made rows, through the shipped template
 * fed by the test backend, and through the manager's caching of requests. The first three tests
 * call Refresh directly on a view built from an inline layout, so no server takes part in the row
 * order, the scrolling or the pop-in. The later ones schedule an event, run SetupUser and Settle
 * until there is a current event, and then watch the loading object or count requests. Places are
 * zero-based in the data and in the slot names, while the printed place is one higher.
 */
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/values/Prefs.h"
#include "game/live/LiveFixture.h"
#include "game/live/global/GlobalEvent.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/menus/quests/GlobalEventsLeaderboard.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {
namespace {

class GlobalEventsLeaderboardTest : public LiveFixture {
protected:
    // The 600 in the layout is a default that the size delta replaces, so the caller's height
    // decides how many rows fit. The pill starts inactive because it serves as the prefab for the
    // lines and is not a line itself.
    GlobalEventsLeaderboardView& MakeView(float height = 600.f) {
        SceneObject& screen = *Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
        SceneObject& view = *MakeTemplate(R"({'rect': {'size': [900, 600]}, 'children': {
            'list': {'rect': 'fill', 'components': {'ScrollView': {'content': 'viewport/content', 'viewport': 'viewport'},
                                                    'ShowHideAnimator': {'tweenType': 'FADE', 'tweenValue': 0}},
                     'children': {'viewport': {'rect': 'fill', 'children': {'content': {'rect': 'top-edge'}}}}},
            'pill': {'active': false, 'rect': {'size': [800, 100]},
                     'components': {'GlobalEventsLeaderboardPill': {'picture': 'Margins/picture'}},
                     'children': {'Margins': {'rect': 'fill', 'children': {
                         'picture': {'rect': {'size': 80}, 'components': {'RawImage': {}, 'RemoteImageLoader': {}}}}}}}},
            'components': {'GlobalEventsLeaderboardView': {'scrollList': 'list', 'pillPrefab': 'pill'}}})")
                                 .Instantiate(&screen);
        view.GetComponent<RectTransform>()->setSizeDelta({900.f, height});
        RunFrames(1);
        return *view.GetComponent<GlobalEventsLeaderboardView>();
    }
    // Scores fall by one from 1000 and the position equals the index: Rows(3) gives 1000, 999 and
    // 998 at positions 0, 1 and 2. A count of 0 gives an empty list.
    static std::vector<GlobalEventUserData> Rows(int count) {
        std::vector<GlobalEventUserData> rows;
        for (int i = 0; i < count; ++i) rows.push_back({.score = 1000 - i, .position = i, .name = "p"});
        return rows;
    }
    // Looks at the direct children of the scroll content and returns the first name with the
    // player's suffix. Without such a slot it returns an empty string, which fails the name
    // comparisons in the tests.
    static std::string NameOfSlot(GlobalEventsLeaderboardView& view) {
        for (SceneObject* child : view.GetComponentInChildren<ScrollView>()->content()->object().children())
            if (child->name().ends_with("_PLAYER")) return child->name();
        return "";
    }
};

TEST_F(GlobalEventsLeaderboardTest, ThePlayerTakesTheirPlaceAmongTheRowsOrComesLast) {
    GlobalEventsLeaderboardView& view = MakeView();
    // Position 4 is the fifth line. The player stands in for the row with that position, and
    // pills() leaves the player's slot out, hence 19 and not 20.
    view.Refresh(Rows(20), {.position = 4, .name = "me"});
    EXPECT_EQ(NameOfSlot(view), "Pill_4_PLAYER");
    EXPECT_EQ(view.pills().size(), 19u);

    // A position of -1 means no place among the rows. Slot numbers count from 0, so after rows 0
    // to 99 the player gets 100, although 150 rows were offered.
    view.Refresh(Rows(150), {.position = -1, .name = "me"});
    EXPECT_EQ(NameOfSlot(view), "Pill_100_PLAYER") << "a hundred rows at most, and the player after them";

    // Pills from the longer list are kept and switched off, so pills() can hold more entries than
    // there are rows. Index 10 exists here only because of the refresh before.
    view.Refresh(Rows(3), {.position = -1, .name = "me"});
    EXPECT_EQ(view.pills()[10]->object().name(), "Pill_10_OFF");
    EXPECT_FALSE(view.pills()[10]->object().activeSelf());

    // Four rows fit in the view: a tap on the player's line scrolls nowhere, and the position stays a number.
    ScrollView& list = *view.GetComponentInChildren<ScrollView>();
    // Three rows and the player's line need 100 + 3 * 105 = 415 of the 600 available. With no
    // distance to scroll, a division by that distance could give NaN, which is why NaN gets a
    // check of its own.
    const float before = list.verticalNormalizedPosition();
    view.OnPlayerPillClick();
    RunFor(1);
    EXPECT_FALSE(std::isnan(list.verticalNormalizedPosition()));
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), before);
}

TEST_F(GlobalEventsLeaderboardTest, AListExactlyAsTallAsItsViewDoesNotScrollOnATap) {
    // Four rows and the player's line after them: 100 + 4 * (100 + 5) = 520, the view's own height.
    GlobalEventsLeaderboardView& view = MakeView(520.f);
    view.Refresh(Rows(4), {.position = -1, .name = "me"});
    ScrollView& list = *view.GetComponentInChildren<ScrollView>();
    // The case depends on the two heights being equal. If the pill height or the spacing changes,
    // this stops the test before it passes for another reason.
    ASSERT_FLOAT_EQ(list.content()->size().y, list.viewport().size().y);
    const float before = list.verticalNormalizedPosition();
    view.OnPlayerPillClick();
    // Checked before time runs, because a short tween might already have ended after RunFor and
    // left no trace.
    EXPECT_TRUE(Tween::OfOwner(&view).empty()) << "a list with nowhere to go has nothing to move";
    RunFor(1);
    EXPECT_FALSE(std::isnan(list.verticalNormalizedPosition()));
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), before);
}

TEST_F(GlobalEventsLeaderboardTest, TheFirstLinesPopInOneAfterAnotherWithThePlayersPictures) {
    GlobalEventsLeaderboardView& view = MakeView();
    std::vector<GlobalEventUserData> rows = Rows(15);
    rows[0].pictureUrl = backend().url() + "/content/App/icon.png";
    view.Refresh(rows, {.position = -1, .name = "me"});
    // Reads the scale of the Margins child, which is the part that pops in; the pill's own scale
    // is not looked at.
    const auto scale = [&](size_t pill) {
        return view.pills()[pill]->object().Find("Margins")->transform().localScale().x;
    };
    EXPECT_FLOAT_EQ(scale(0), 0.f);
    EXPECT_FLOAT_EQ(scale(12), 1.f) << "past the first ten, the lines are there at once";
    ASSERT_TRUE(view.GetComponentInChildren<ShowHideAnimator>(true)->visible());
    // After 0.3 s the first line is more than half grown while the tenth is still at 0, which
    // proves the lines are staggered and do not grow together.
    RunFor(0.3);
    EXPECT_GT(scale(0), 0.5f);
    EXPECT_FLOAT_EQ(scale(9), 0.f) << "the tenth waits its turn";
    const Ptr<RawImage> picture = view.pills()[0]->object().Find("Margins/picture")->GetComponent<RawImage>();
    // The picture arrives over the backend's URL some frames later, so the test waits for a
    // texture before it reads the width.
    ASSERT_TRUE(RunUntil([&] { return picture->texture() != nullptr; }, 600));
    EXPECT_GT(picture->texture()->width(), 4);
    RunFor(1.5);
    EXPECT_FLOAT_EQ(scale(9), 1.f);
}

TEST_F(GlobalEventsLeaderboardTest, TheShippedViewListsTheServersRowsWithThePlayersLineAmongThem) {
    // Twelve rivals from 1200 down to 100 in steps of 100. The doubled braces are fmt escapes for
    // single ones, and the comma goes before every entry but the first.
    std::string rivals;
    for (int i = 0; i < 12; ++i)
        rivals += fmt::format("{}{{'name': 'rival{}', 'score': {}}}", i ? "," : "", i, 1200 - 100 * i);
    Schedule("globalEvent",
             "{'id': 9, 'name': 'bonfire', 'startTimestamp': $0, 'endTimestamp': $3, "
             "'goal': {'type': 'kill', 'params': 'human', 'amount': 100000}, 'rivals': [" +
                 rivals + "]}");
    GlobalEventManager::SetupUser();
    Settle();
    ASSERT_TRUE(GlobalEventManager::currentEvent());
    SceneObject& screen = *Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
    SceneObject& made = *Resources::LoadTemplate("UI/Menu/Quests/PF_GlobalEventsLeaderboard")->Instantiate(&screen);
    // Must be checked before Settle, which lets the server's reply come in and the loading object
    // go.
    EXPECT_TRUE(made.Find("loading")->activeSelf()) << "the list waits for the server";
    Settle();
    GlobalEventsLeaderboardView& view = *made.GetComponent<GlobalEventsLeaderboardView>();
    EXPECT_FALSE(made.Find("loading")->activeSelf());
    EXPECT_TRUE(made.Find("group")->activeSelf());
    EXPECT_NE(made.Find("title")->GetComponent<Text>()->text().find("100"), std::string::npos);

    EXPECT_EQ(NameOfSlot(view), "Pill_12_PLAYER") << "the player has no score yet";

    // The player's 650, as the event takes it: six rivals above, six below, and the player's place is the seventh.
    GlobalEventUserData& me = user().GetGlobalEventData(9);
    me.score = 650;
    // 650 falls between rival5 with 700 and rival6 with 600, so the zero-based place is 6. `me`
    // refers to the user's own record, and the broadcast after it is what makes the view list the
    // rows again.
    GlobalEventManager::currentEvent()->RefreshLeaderboardPosition(me);
    Messenger::Broadcast<MessengerEvents::GLOBAL_EVENT_LEADERBOARD_UPDATED>();
    RunFrames(2);
    EXPECT_EQ(NameOfSlot(view), "Pill_6_PLAYER");
    ASSERT_EQ(view.pills().size(), 12u);
    const auto line = [&](size_t pill, std::string_view part) {
        return view.pills()[pill]->object().Find("Margins")->Find(part)->GetComponent<Text>()->text();
    };
    EXPECT_EQ(line(0, "name"), "rival0");
    EXPECT_EQ(line(0, "position"), "1");
    // pills() skips the player, so index 6 is rival6, who stands one line below the player's
    // seventh place.
    EXPECT_EQ(line(6, "position"), "8") << "the line after the player's";
    const Ptr<GlobalEventsLeaderboardPill> mine = view.playerPill();
    EXPECT_EQ(mine->object().Find("Margins/position")->GetComponent<Text>()->text(), "7");

    // Scrolled away, the player's line waits at the list's edge; a tap on it brings the place back into view.
    ScrollView& list = *view.GetComponentInChildren<ScrollView>();
    ASSERT_GT(list.content()->size().y, list.viewport().size().y);
    list.setVerticalNormalizedPosition(0.f);
    RunFrames(2);
    // Goes through the button and not through OnPlayerPillClick, so the wiring from the pill to
    // the view is covered too.
    mine->GetComponent<Button>()->onClick().Invoke();
    RunFor(1);
    EXPECT_GT(list.verticalNormalizedPosition(), 0.2f);
}

TEST_F(GlobalEventsLeaderboardTest, AListWhoseLeaderboardFailsStopsWaitingForIt) {
    Schedule("globalEvent",
             "{'id': 9, 'name': 'bonfire', 'startTimestamp': $0, 'endTimestamp': $3, "
             "'goal': {'type': 'kill', 'params': 'human', 'amount': 100000}}");
    GlobalEventManager::SetupUser();
    Settle();
    ASSERT_TRUE(GlobalEventManager::currentEvent());
    // Set after the event has loaded, so that the failure hits the leaderboard request and not the
    // event itself.
    backend().SetFault({Fault::Kind::Status, "/api/gevent/leaderboard", 500});
    SceneObject& screen = *Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
    SceneObject& made = *Resources::LoadTemplate("UI/Menu/Quests/PF_GlobalEventsLeaderboard")->Instantiate(&screen);
    ASSERT_TRUE(made.Find("loading")->activeSelf());
    Settle();
    // Shows that the leaderboard was really asked for; otherwise the hidden loading object would
    // say nothing about a failed reply.
    EXPECT_GT(backend().CountRequests("/api/gevent/leaderboard"), 0);
    EXPECT_FALSE(made.Find("loading")->activeSelf());
}

TEST_F(GlobalEventsLeaderboardTest, TheSwitchThatAsksForTheLeaderboardEachTimeIsADevelopersOnly) {
    Schedule(
        "globalEvent",
        "{'id': 9, 'name': 'bonfire', 'startTimestamp': $0, 'endTimestamp': $3, "
        "'goal': {'type': 'kill', 'params': 'human', 'amount': 100000}, 'rivals': [{'name': 'rival', 'score': 5}]}");
    GlobalEventManager::SetupUser();
    Settle();
    ASSERT_TRUE(GlobalEventManager::currentEvent());
    GlobalEventManager::RequestCurrentEventLeaderboard(true);
    Settle();
    constexpr std::string_view PATH = "/api/gevent/leaderboard";
    // The forced request above fills the leaderboard, and this count is the baseline for the two
    // unforced requests that follow.
    const int asked = backend().CountRequests(PATH);
    ASSERT_GT(asked, 0);

    // As an edited preferences file would have it: in production the leaderboard just fetched serves on.
    Prefs::SetBoolPlayer("GLOBAL_EVENTS_DONT_CACHE_LEADERBOARD", true);
    GlobalEventManager::RequestCurrentEventLeaderboard(false);
    Settle();
    EXPECT_EQ(backend().CountRequests(PATH), asked);

    // The preference stays set and the call is the same as before, so the debug switch alone
    // accounts for the extra request. The old value is put back at the end because the setting is
    // static and would outlast the test.
    const bool before = FeatureSettingsManager::SetDebugEnabled(true);
    GlobalEventManager::RequestCurrentEventLeaderboard(false);
    Settle();
    EXPECT_EQ(backend().CountRequests(PATH), asked + 1);
    FeatureSettingsManager::SetDebugEnabled(before);
}

}  // namespace
}  // namespace game
