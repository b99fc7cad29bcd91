/*
 * Plays the bonus challenges and their menu in a started game, and checks what the player would
 * see and what the profile keeps. Tests of a level go through OpenOffer, those of the goblin hunt
 * on through StartHunt; tests of the menu, its popups and free-flying ghosts need only
 * WaitForMenu. From there a test broadcasts messages in place of play, runs frames, and reads back
 * the run's state, the HUD's texts or the user's star record. The level's config, the definitions
 * and the profile are shared with the game and edited in place, so an edit must come before the
 * step that reads it.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Log.h"
#include "engine/base/Trackable.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/bosses/bonus/BonusPopups.h"
#include "game/bosses/bonus/Ghost.h"
#include "game/bosses/bonus/MenuBonusChallenges.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/hud/root/GameHUDBonus.h"
#include "game/hud/root/UIGameEntitySignaler.h"
#include "game/hud/widgets/HUDTime.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

/// The goblin hunt of the bonus course (six goblins in 60 s), from its start signal on. The kills and the clock's
/// time-out are sent as the dragon's mouth and the HUD's clock would send them.
class BonusLevelTest : public StartedGameFixture {
protected:
    /// The challenge's level, loaded, with its blessing offer open.
    PopupController& OpenOffer(std::string_view challenge = "challenge2") {
        // The tutorial step, the scene mode and the dragon are set before GoToBonus, so the level
        // loads with them in place. The menu is waited for first because the profile is edited
        // from there.
        WaitForMenu();
        UserProfile& user = *UsersManager::currentUser();
        user.tutorialStep = TutorialStep::ALL;
        SceneController::SetMode(SceneMode::BONUS);
        user.bonusLevelDragonSku = "dragon_reptile";
        FlowManager::GoToBonus(std::string(challenge));
        // EXPECT rather than ASSERT, because a fatal googletest assertion returns void and cannot
        // stand in a function that returns a reference. The same holds for the waits in StartHunt
        // and End.
        EXPECT_TRUE(
            RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS) != nullptr; }, 1200));
        return *PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS);
    }

    /// A ghost taken from the pool, set off along the path from that tint.
    static GhostController& Fly(GhostPath& path, const Shared<PoolHandler>& pool, float alpha) {
        // A pool that gives nothing is reported by throwing, which googletest records as a failure
        // of the running test. An ASSERT could not leave this function, since it returns a
        // reference.
        const Ptr<SceneObject> instance = pool->GetInstance(false);
        if (!instance) throw std::runtime_error("the ghosts' pool gave none");
        GhostController& ghost = *instance->GetComponent<GhostController>();
        // The path, the pool and the tint are given while the ghost has yet to be activated, and
        // Run comes last, so it sets off with all three in place. The last argument is false for a
        // ghost that does not race.
        ghost.Prepare(&path, pool, false);
        ghost.SetTintAlpha(alpha);
        instance->SetActive(true);
        ghost.Run();
        return ghost;
    }

    // Lets the offer go without a blessing and returns once the countdown has come and gone. Both
    // waits are needed: just after the dismissal no countdown is open yet, so waiting only for its
    // absence would succeed at once, before the level had started. The start signal comes about
    // half a second before the countdown closes, so the hunt is already on when this returns.
    BonusController& StartHunt() {
        OpenOffer().Dismiss();
        EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
        EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
        m_goblin = GVAddressablesManager::Instance()->LoadTemplate("PF_Worker")->Instantiate();
        return *BonusController::Find();
    }

    // Sends the same goblin's death as many times as asked, since the level counts messages and
    // not different creatures: after a count of 6 the counter stands at 6 with one object behind
    // it. The counting happens inside the broadcast, so a test may read the result without running
    // a frame. StartHunt must have made the goblin first.
    void KillGoblins(int count) {
        IEntity* goblin = m_goblin->GetComponent<IEntity>().get();
        for (int i = 0; i < count; ++i)
            Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, goblin, Reward{}, KillType::EATEN);
    }

    // The false says that the level was not won, yet it does not settle the outcome: with the goal
    // already met, the run still ends in victory.
    static void TimeOut() { Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(false, "timeout"); }

    // Waits for either outcome and returns what the run then holds. If the wait gives up, the
    // state returned is neither of the two, so the caller's own comparison fails as well and shows
    // where the run stood.
    RunState End() {
        const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
        EXPECT_TRUE(RunUntil(
            [&] { return run->state() == RunState::BONUS_VICTORY || run->state() == RunState::BONUS_DEFEATED; }, 600));
        return run->state();
    }

    // Looked up afresh on every call, so a test that loads the profile again in between reads the
    // record that is current and not a reference kept from before.
    static BonusLevelChallenges& Record() { return *UsersManager::currentUser()->bonusLevelChallenges(); }

    // Null until StartHunt fills it, so KillGoblins may only follow that.
    Ptr<SceneObject> m_goblin;
};

/// What the countdown showed of one call, over the frames it stood.
struct Call {
    std::string text;
    // The frame on which its text was first seen, counted from 1 at the first frame run after the
    // countdown was found open.
    int first = 0;
    // The size and the alpha are the largest seen while the call stood, so a fade-out at its end
    // does not lower them.
    float size = 0.f;
    float alpha = 0.f;
    // Read on the call's first frame only, so a sound that came late would leave it false.
    bool sounded = false;
    /// A sixth of a second in, just past a quarter and just past a half.
    float earlySize = 0.f;
    float quarterAlpha = 0.f;
    float halfSize = 0.f;
};

// The countdown is followed frame by frame, because the gap between two calls is a single frame
// and a longer step would miss it. Each stretch of visible text becomes one Call, and the list is
// compared with the timetable afterwards.
TEST_F(BonusLevelTest, TheCountdownCallsThreeTwoOneAndGoAndStartsTheLevelAboutFourSecondsAfterItOpens) {
    OpenOffer().Dismiss();
    ASSERT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
    const Text& text = *PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN)
                            ->object()
                            .Find("window/number")
                            ->GetComponent<Text>();
    // A font size of zero is what the loop below takes as hidden, so the countdown has to begin in
    // that state.
    EXPECT_EQ(text.fontSize(), 0.f) << "it starts hidden";
    EXPECT_EQ(text.color().a, 0.f);
    int starts = 0;
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>([&] { ++starts; });
    // Silences whatever the level and the closing offer had playing, so the first call's sound can
    // only be its own.
    AudioController::StopAll();
    std::vector<Call> calls;
    int started = 0;
    int closed = 0;
    float lastAlpha = 1.f;  // the text goes with the popup, so what it showed last is kept
    // The limit of 300 frames is ten seconds, more than twice what the countdown takes. If the
    // popup never closed, closed would stay 0 and the check of it against the start signal would
    // fail instead of the loop running on.
    for (int frame = 1; frame <= 300 && closed == 0; ++frame) {
        RunFrames(1);
        if (starts > 0 && started == 0) started = frame;
        // Asked before the text is touched in this frame, because the reference to the text is
        // good only as long as the popup is there.
        if (PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr) {
            closed = frame;
            break;
        }
        lastAlpha = text.color().a;
        if (text.fontSize() == 0.f) {
            EXPECT_EQ(text.color().a, 0.f) << "hidden between two calls, at frame " << frame;
            // The three numbers share one sound, so the sound of "3" still ringing would pass for
            // that of "2". Stopping it in the hidden frame makes each call prove its own.
            AudioController::StopAll();
        } else {
            if (calls.empty() || calls.back().text != text.text()) {
                // With three calls already listed, a new text must be the fourth, the go, which
                // has a sound of its own.
                const bool go = calls.size() >= 3;
                calls.push_back({.text = text.text(),
                                 .first = frame,
                                 .sounded = AudioController::IsPlaying(go ? "gv_bonus_go" : "gv_popup_open")});
            }
            Call& call = calls.back();
            call.size = std::max(call.size, text.fontSize());
            call.alpha = std::max(call.alpha, text.color().a);
            // The samples count from the call's first frame: 5 frames are 0.17 s, 8 are 0.27 s and
            // 16 are 0.53 s. The last two lie just past the quarter and the half second, by when
            // the fade-in and the growth must be complete.
            if (frame == call.first + 5) call.earlySize = text.fontSize();
            if (frame == call.first + 8) call.quarterAlpha = text.color().a;
            if (frame == call.first + 16) call.halfSize = text.fontSize();
        }
    }
    ASSERT_EQ(calls.size(), 4u);
    const std::string go = LocalizationManager::SharedInstance()->Localize("TID_BONUS_LEVEL_GO");
    ASSERT_FALSE(go.empty());
    struct Expected {
        std::string_view text;
        int first;
        float size;
    };
    // At 30 frames a second: one frame hidden, then each call stands a second and is hidden for a frame.
    const Expected expected[] = {{"3", 1, 400.f}, {"2", 32, 400.f}, {"1", 63, 400.f}, {go, 94, 500.f}};
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].text);
        EXPECT_EQ(calls[i].text, expected[i].text);
        // Calls start 31 frames apart, 30 shown and one hidden: 1, 32, 63 and 94. The go's own 30
        // frames then end at 124, which is where the start signal is expected below. One frame of
        // slack allows for rounding of the frame times.
        EXPECT_NEAR(calls[i].first, expected[i].first, 1);
        EXPECT_FLOAT_EQ(calls[i].size, expected[i].size) << "it grows to its full size within the second";
        EXPECT_FLOAT_EQ(calls[i].alpha, 1.f);
        EXPECT_FLOAT_EQ(calls[i].quarterAlpha, 1.f) << "it fades in within a quarter of a second";
        // A sixth of a second is a third of the half second that the growth takes. At an even rate
        // a 400-point call would be at about 133, over the bound of 120 and still well under its
        // full size.
        EXPECT_GT(calls[i].earlySize, 0.3f * expected[i].size) << "it grows over half a second";
        EXPECT_LT(calls[i].earlySize, expected[i].size);
        EXPECT_FLOAT_EQ(calls[i].halfSize, expected[i].size);
        EXPECT_TRUE(calls[i].sounded);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(started, 124, 2) << "the start signal a second after the go, about four seconds from the opening";
    EXPECT_GE(closed, started + 15) << "it closes half a second after the start";
    EXPECT_LE(closed, started + 25);
    EXPECT_LT(lastAlpha, 0.05f) << "the go faded out before the popup closed";

    // Opened again, and the run ends just before its start signal: it closes and starts nothing.
    const Text& again = *PopupManager::OpenPopupInstant(BonusController::PATH_COUNTDOWN)
                             ->object()
                             .Find("window/number")
                             ->GetComponent<Text>();
    // The go comes up at about frame 94, so 150 frames leave room for it. The listener from the
    // first countdown is still counting, which is why starts is expected to stay at 1 and not at
    // 0.
    ASSERT_TRUE(RunUntil([&] { return again.text() == go; }, 150));
    // The start signal is due a second after the go appears, so at 0.9 s the run is ended a tenth
    // of a second ahead of it. The four seconds that follow are far more than the signal would
    // have needed.
    RunFor(0.9);
    ASSERT_NE(PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN), nullptr);
    EXPECT_EQ(starts, 1);
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    RunFor(4);
    EXPECT_EQ(PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN), nullptr);
    EXPECT_EQ(starts, 1);
}

// The text object is destroyed as soon as the countdown opens, which shows that the timing does
// not depend on there being anything to draw. The signal is due at about frame 124, or 4.1 s, so
// it is absent after 4 s and there after 4.3 s.
TEST_F(BonusLevelTest, ACountdownThatHasLostItsTextStillStartsTheLevelOnTime) {
    OpenOffer().Dismiss();
    ASSERT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
    PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN)->object().Find("window/number")->Destroy();
    int starts = 0;
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>([&] { ++starts; });
    RunFor(4);
    EXPECT_EQ(starts, 0);
    RunFor(0.3);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }, 30));
}

// The win is announced two seconds after the last kill. The clock's message comes one second into
// that wait, and the goal being met must outweigh it.
TEST_F(BonusLevelTest, TheLastGoblinWithASecondLeftWinsThoughTheClockRunsOut) {
    BonusController& level = StartHunt();
    // Sent with no entity at all: the counter must neither rise nor the handler fail on the null.
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, nullptr, Reward{}, KillType::BURNT);
    EXPECT_EQ(level.killedCounter(), 0) << "a kill of something that is no creature";
    KillGoblins(6);
    EXPECT_EQ(level.killedCounter(), 6);
    RunFor(1);
    TimeOut();
    EXPECT_EQ(End(), RunState::BONUS_VICTORY);
    EXPECT_TRUE(level.IsVictory());
}

TEST_F(BonusLevelTest, TheGoblinThatMeetsTheGoalWinsTheHuntTwoSecondsLaterByItself) {
    BonusController& level = StartHunt();
    std::vector<bool> ends;
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>(
        {m_goblin.get(), [&](bool victory, const std::string&) { ends.push_back(victory); }});
    // Three seconds is longer than the two that a win takes, so an end wrongly set going by the
    // fifth goblin would have shown by now.
    KillGoblins(5);
    RunFor(3);
    EXPECT_TRUE(ends.empty()) << "one short of the goal";
    KillGoblins(1);
    // The two checks close in on the delay: nothing at 1.9 s after the sixth kill, exactly one
    // victory at 2.1 s.
    RunFor(1.9);
    EXPECT_TRUE(ends.empty());
    RunFor(0.2);
    EXPECT_EQ(ends, std::vector<bool>{true});
    // The seventh goblin could set off a second win, so another three seconds are run. The counter
    // stops at the goal of 6.
    KillGoblins(1);
    RunFor(3);
    EXPECT_EQ(ends.size(), 1u) << "a kill past the goal wins nothing more";
    EXPECT_EQ(level.killedCounter(), 6);
    EXPECT_EQ(End(), RunState::BONUS_VICTORY);
}

TEST_F(BonusLevelTest, AWonLevelsResultsCountItsStarsAndPraiseAPerfectRunANewBestOrAnyStar) {
    BonusController& level = StartHunt();
    // Set before the cases are built, because say reads its strings at that moment and the popup
    // must show them in the same language.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    const auto say = [](std::string_view tid) { return LocalizationManager::SharedInstance()->Localize(tid); };
    struct Case {
        // The messages have an order of rank. Having all the stars comes first, even with a new
        // best (6 of 5 still counts as perfect); then a new best, even one of 0 stars; then any
        // star at all. With 0 stars and no new best the message is empty.
        int earned, total;
        bool best;
        std::string message;
    };
    const std::vector<Case> cases = {
        {5, 5, false, say("TID_BONUS_LEVEL_PERFECT")},  {6, 5, true, say("TID_BONUS_LEVEL_PERFECT")},
        {3, 5, true, say("TID_BONUS_LEVEL_HIGHSCORE")}, {0, 5, true, say("TID_BONUS_LEVEL_HIGHSCORE")},
        {3, 5, false, say("TID_BONUS_LEVEL_WELLDONE")}, {0, 5, false, ""}};
    for (const auto& [earned, total, best, message] : cases) {
        SCOPED_TRACE(fmt::format("{} of {}{}", earned, total, best ? ", a new best" : ""));
        // A reference to the level's own config, filled in before the popup opens, so the results
        // are shown from these numbers.
        BonusConfig& config = level.GetConfig();
        std::tie(config.m_earnedStars, config.m_totalStars, config.m_isHighScore) = std::tuple(earned, total, best);
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupResultsBonus::PATH_VICTORY);
        ASSERT_TRUE(popup);
        const auto text = [&](std::string_view path) {
            return popup->object().Find(path)->GetComponent<Text>()->text();
        };
        // The counter runs up to its value, so it is read only after half a second.
        RunFor(0.5);
        EXPECT_EQ(text("window/body/stars/counter"), fmt::format("{}/{}", earned, total)) << "counted up";
        EXPECT_EQ(text("window/body/message"), message);
        // The popup is taken away and two frames are run, so the next case opens a new one instead
        // of meeting the last one's texts.
        PopupManager::Clear(false);
        RunFrames(2);
    }
    // Were the two strings the same in this language, the cases above could not tell one message
    // from the other.
    EXPECT_NE(say("TID_BONUS_LEVEL_WELLDONE"), say("TID_BONUS_LEVEL_HIGHSCORE"));
}

// The run's elapsed time is set directly instead of waiting out the minute. The moments chosen sit
// on both sides of each rule: 31 and 29 around the half minute, 10 and 9 at the edge of the last
// nine seconds, and 45 where nothing is due.
TEST_F(BonusLevelTest, TheClockBeepsAtAMinuteAndAtHalfAMinuteLeftAndOnEachOfTheLastNineSeconds) {
    StartHunt();
    GameSceneController& run = *InstanceManager::gameSceneController();
    struct Left {
        int seconds;
        bool beeps;
    };
    for (const Left left : {Left{60, true}, Left{45, false}, Left{31, false}, Left{30, true}, Left{29, false},
                            Left{10, false}, Left{9, true}, Left{3, true}}) {
        // Clear of the last beep, at 50 s left.
        run.setElapsedSeconds(10.2f);
        // Gives the clock time to take in the 50 s mark before the sounds are cut, so that what
        // plays after the next jump comes from that jump alone.
        RunFor(0.5);
        AudioController::StopAll();
        // The clock shows its remaining time rounded up, and the extra 0.2 s puts it just inside
        // the wanted second: for 30 left the elapsed time is 30.2, which leaves 29.8 and shows as
        // 30.
        run.setElapsedSeconds(static_cast<float>(60 - left.seconds) + 0.2f);
        RunFrames(1);
        EXPECT_EQ(AudioController::IsPlaying("Countdown"), left.beeps) << left.seconds << " s left";
    }
}

TEST_F(BonusLevelTest, TimeAddedToTheHuntShowsOnTheClockAtOnceAndPutsOffItsEnd) {
    StartHunt();
    GameSceneController& run = *InstanceManager::gameSceneController();
    const Ptr<HUDTime> clock = Scenes::FindComponent<HUDTime>();
    ASSERT_TRUE(clock);
    const Text& shown = *clock->object().GetComponentInChildren<Text>(true);
    // Of 60 s, 10.2 are gone; the 49.8 left are shown as 50.
    run.setElapsedSeconds(10.2f);
    RunFrames(1);
    EXPECT_EQ(shown.text(), "50");
    // No frame is run before the next check, so the clock must redraw within the message: 49.8 and
    // 15 make 64.8, shown as 1:05.
    Messenger::Broadcast<MessengerEvents::BONUS_ADD_TIME>(15);
    EXPECT_EQ(shown.text(), "1:05");
    // The hunt now lasts 75 s. At 62.2 s it would have been over without the addition, but 12.8 s
    // are left, shown as 13.
    run.setElapsedSeconds(62.2f);
    RunFrames(1);
    EXPECT_EQ(shown.text(), "13") << "the minute of the challenge is over, the added seconds not";
    EXPECT_EQ(run.state(), RunState::RUNNING);
    // Past the 75 s, the clock itself brings the end, with no TimeOut sent by the test. No goblin
    // was killed, so it is a defeat.
    run.setElapsedSeconds(75.2f);
    EXPECT_EQ(End(), RunState::BONUS_DEFEATED);
}

TEST_F(BonusLevelTest, TheHUDCountsTheGoblinsDownAndTheStarsUpWithinTheirBounds) {
    StartHunt();
    ASSERT_TRUE(Scenes::FindObject("PF_GameHUD")->GetComponent<GameHUDBonus>()) << "a bonus run has its own HUD";
    const auto text = [](std::string_view path) {
        return std::string(Scenes::FindObject(path)->GetComponent<Text>()->text());
    };
    EXPECT_TRUE(Scenes::FindObject("PF_GameHUD/Bonus/Goblins")->activeInHierarchy()) << "a hunt shows its goblins";
    EXPECT_EQ(text("PF_GameHUD/Bonus/Goblins/value"), "6");
    EXPECT_EQ(text("PF_GameHUD/Bonus/Stars/value"), "0 / 10");
    // The HUD changes within the broadcast, so each text is read with no frame between. Six
    // goblins less two leaves 4; five more kills would give -1, and the display stops at 0.
    KillGoblins(2);
    EXPECT_EQ(text("PF_GameHUD/Bonus/Goblins/value"), "4");
    KillGoblins(5);
    EXPECT_EQ(text("PF_GameHUD/Bonus/Goblins/value"), "0") << "more kills than the goal";
    const std::vector<std::pair<int, std::string>> stars = {{3, "3 / 10"}, {12, "10 / 10"}};
    // Twelve stars are over the ten of the level, so the text holds at 10 / 10.
    for (const auto& [count, shown] : stars) {
        Messenger::Broadcast<MessengerEvents::BONUS_STAR_COLLECTED>(count);
        EXPECT_EQ(text("PF_GameHUD/Bonus/Stars/value"), shown) << count;
    }
}

TEST_F(BonusLevelTest, AnImmunitysIconDrainsOverItsSecondsAndAnUnknownBlessingChangesNothing) {
    OpenOffer("challenge3").Dismiss();
    SceneObject& hud = *Scenes::FindObject("PF_GameHUD");
    SceneObject& group = *hud.Find("Bonus/Blessing");
    EXPECT_FALSE(group.activeSelf()) << "no blessing was taken";
    EXPECT_FALSE(hud.Find("Bonus/Goblins")->activeSelf()) << "no goblins to hunt";
    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_CHOOSED>("blessing_immunity");
    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_IMMUNITY>(10.f);
    ASSERT_TRUE(group.activeSelf());
    // A choice whose sku matches no blessing must leave the icon of the one before as it was,
    // neither hidden nor replaced.
    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_CHOOSED>("blessing_of_nothing");
    EXPECT_TRUE(group.activeSelf());
    const Image& icon = *group.Find("icon/fill")->GetComponent<Image>();
    EXPECT_EQ(icon.fillAmount(), 1.f);
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
    RunFor(2);
    EXPECT_EQ(icon.fillAmount(), 1.f) << "it drains only once the level has started";
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
    // The level starts about half a second before the countdown closes, so some of the icon has
    // already drained. Its fill is therefore noted here and only the loss is checked: 5 s of 10 is
    // 0.5.
    const float started = icon.fillAmount();
    RunFor(5);
    EXPECT_NEAR(started - icon.fillAmount(), 0.5f, 0.01f) << "half of its ten seconds";
    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_IMMUNITY_LOST>();
    EXPECT_FALSE(group.activeSelf());
}

TEST_F(BonusLevelTest, ABlessingsEffectsComeOnTheDragonAndItsLastingOneStopsWithTheImmunity) {
    OpenOffer("challenge3").Dismiss();
    BonusController& level = *BonusController::Find();
    const auto blessing =
        std::ranges::find(level.GetConfig().m_blessings, "blessing_immunity", &BonusConfig::Blessing::sku);
    ASSERT_NE(blessing, level.GetConfig().m_blessings.end());
    // Written through the iterator into the level's live list, and before the blessing is chosen,
    // so these two effects are the ones that are made. The templates are swapped for ones that the
    // test can recognise by name.
    blessing->templateName = "FX_Sparkle";
    blessing->permanentTemplate = "FX_FireJet";
    const Ptr<DragonPlayer> player = InstanceManager::player();
    ASSERT_TRUE(player);
    const Ptr<DragonParticleController> particles = player->particleController();
    ASSERT_TRUE(particles && particles->levelUpAnchor() && particles->shieldAnchor());
    // Looks at direct children only and compares the start of the name, so anything added after
    // the template's name does not matter.
    const auto childNamed = [](const Transform& parent, std::string_view name) -> Ptr<SceneObject> {
        for (int i = 0; i < parent.childCount(); ++i)
            if (parent.child(i)->object().name().starts_with(name)) return &parent.child(i)->object();
        return nullptr;
    };
    // With none there beforehand, the one found after the choice must have come from it.
    ASSERT_FALSE(childNamed(player->transform(), "FX_Sparkle"));

    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_CHOOSED>("blessing_immunity");
    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_IMMUNITY>(2.f);
    // The burst on the dragon, where its level-up shows; the lasting one on its shield.
    const Ptr<SceneObject> burst = childNamed(player->transform(), "FX_Sparkle");
    ASSERT_TRUE(burst);
    // The burst is a child of the dragon and not of the anchor, so its place is compared in the
    // world, with a small tolerance for rounding.
    EXPECT_LT((burst->transform().position() - particles->levelUpAnchor()->position()).length(), 1e-3f);
    const Ptr<SceneObject> lasting = childNamed(*particles->shieldAnchor(), "FX_FireJet");
    ASSERT_TRUE(lasting);
    const ParticleEmitter& jet = *lasting->GetComponent<ParticleEmitter>();
    EXPECT_TRUE(jet.emitting());

    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
    EXPECT_TRUE(jet.emitting()) << "it lasts as long as the immunity";
    // The immunity lasts 2 s and counts from the level's start, which is already behind. After
    // another 2.5 s it is over, and the lasting effect must have stopped emitting with it.
    RunFor(2.5f);
    EXPECT_FALSE(player->modInvulnerable());
    EXPECT_FALSE(jet.emitting());
}

// With five of six goblins the run is lost. The three stars gathered are kept as the challenge's
// highscore, but the stars it has earned stay at 0, since those need a victory.
TEST_F(BonusLevelTest, AHuntShortOfItsGoalIsLostToTheClockAndKeepsItsBest) {
    BonusController& level = StartHunt();
    KillGoblins(5);
    level.GetConfig().m_earnedStars = 3;
    TimeOut();
    EXPECT_EQ(End(), RunState::BONUS_DEFEATED);
    EXPECT_EQ(Record().GetBonusLevelEarnedStars("challenge2"), 0);
    EXPECT_EQ(Record().GetBonusLevelHighscore("challenge2"), 3);
}

TEST_F(BonusLevelTest, AKnockOutAfterTheGoalLeavesTheVictoryStanding) {
    BonusController& level = StartHunt();
    KillGoblins(6);
    level.GetConfig().m_earnedStars = 4;
    // Both the knock-out and the death are sent at once after the sixth kill, inside the two
    // seconds before the win is announced. The run must still end in victory and credit its four
    // stars.
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    Messenger::Broadcast<MessengerEvents::PLAYER_DIED>();
    EXPECT_EQ(End(), RunState::BONUS_VICTORY);
    EXPECT_EQ(Record().GetBonusLevelEarnedStars("challenge2"), 4);
}

TEST_F(BonusLevelTest, TheStarsOfAVictoryAreOnDiskTheMomentItIsTold) {
    BonusController& level = StartHunt();
    KillGoblins(6);
    level.GetConfig().m_earnedStars = 4;
    // Told before the level's own delay runs out, and before the run's end could save anything.
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(true, std::string());
    // Loading replaces the profile in memory with what was stored, so the stars read afterwards
    // can only have come from a save made while the victory message was handled.
    PersistenceFacade::instance()->LocalDriver()->Load({});
    EXPECT_EQ(Record().GetBonusLevelEarnedStars("challenge2"), 4) << "a crash now keeps the stars";
    EXPECT_EQ(Record().GetBonusLevelHighscore("challenge2"), 4);
}

TEST_F(BonusLevelTest, AnOfferOfMoreBlessingsThanSlotsShowsWhatFitsAndAnEmptySlotIsHidden) {
    PopupController& offer = OpenOffer();
    PopupBonusBlessings& popup = *offer.GetComponent<PopupBonusBlessings>();
    BonusConfig& config = BonusController::Find()->GetConfig();
    // A copy and not a reference, because the loop empties the level's own list and builds each
    // offer from these three.
    const std::vector<BonusConfig::Blessing> offered = config.m_blessings;
    ASSERT_EQ(offered.size(), 3u);
    // A slot counts as shown when its buy button is active, which is how the popup is seen to hide
    // an empty one.
    const auto shownSlots = [&] {
        int shown = 0;
        for (int slot = 1; slot <= 3; ++slot)
            shown += offer.object().Find(fmt::format("window/body/slots/slot{}/buy", slot))->activeSelf() ? 1 : 0;
        return shown;
    };
    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    const std::vector<std::pair<size_t, int>> cases = {{5, 3}, {1, 1}, {0, 0}};
    for (const auto& [count, shown] : cases) {
        warnings.clear();
        config.m_blessings.clear();
        // The remainder repeats the three blessings in turn, so an offer of five is made of
        // entries 0, 1, 2, 0, 1.
        for (size_t i = 0; i < count; ++i) config.m_blessings.push_back(offered[i % offered.size()]);
        popup.Refresh();
        EXPECT_EQ(shownSlots(), shown) << count << " blessings";
        // Two truths are compared: the warning must be there for the five and absent for one and
        // none. The list was cleared just before the refresh, so a warning from an earlier case
        // cannot count here.
        EXPECT_EQ(!warnings.empty() && warnings.front().find("offers 5 blessings") != std::string::npos, count == 5)
            << count << " blessings";
    }
    // The listener writes to a local list by reference, so it is taken off before that list goes
    // out of scope.
    Log::RemoveListener(listener);
}

TEST_F(BonusLevelTest, ABlessingIsPaidInItsOwnCurrencyAndOneThatCannotBePaidLeavesTheOfferOpen) {
    PopupController& offer = OpenOffer();
    PopupBonusBlessings& popup = *offer.GetComponent<PopupBonusBlessings>();
    BonusConfig& config = BonusController::Find()->GetConfig();
    UserProfile& user = *UsersManager::currentUser();
    std::vector<std::string> chosen;
    Messenger::AddListener<MessengerEvents::BONUS_BLESSING_CHOOSED>(
        [&](const std::string& sku) { chosen.push_back(sku); });
    // A copy of a real blessing, given its own sku so that the message received can be told from
    // any of the level's own.
    BonusConfig::Blessing blessing = config.m_blessings.front();
    blessing.sku = "blessing_test";
    blessing.price = 7;
    // Makes this blessing the whole offer, priced in the given currency, and returns the label of
    // the only buy button. The label names the currency's icon, which is how the tests below know
    // what the player is told.
    const auto offerOnly = [&](BonusConfig::CurrencyType currency) {
        blessing.currencyType = currency;
        config.m_blessings = {blessing};
        popup.Refresh();
        return std::string(offer.object().Find("window/body/slots/slot1/buy")->GetComponentInChildren<Text>()->text());
    };

    // Gems it costs and it says, and nothing can pay for it: the offer stays.
    user.SetCurrency(Currency::HARD, 0, 0);
    // No gems but plenty of coins: were the price taken from the wrong purse, the coins would drop
    // to 993 and the blessing would be chosen.
    user.SetCurrency(Currency::SOFT, 1000, 0);
    EXPECT_NE(offerOnly(BonusConfig::CurrencyType::Hard).find("icon_pc"), std::string::npos);
    popup.Purchase("blessing_test");
    RunFrames(30);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(user.GetCurrency(Currency::SOFT), 1000) << "coins do not pay for a blessing in gems";
    EXPECT_EQ(PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS).get(), &offer) << "the offer is still open";
    // Whatever the refusal opened is closed again, back to the offer.
    for (const auto& open : PopupManager::openedPopups())
        if (open && open.get() != &offer) open->Dismiss();
    RunFrames(30);

    // In coins, the coins pay.
    user.SetCurrency(Currency::HARD, 50, 0);
    EXPECT_NE(offerOnly(BonusConfig::CurrencyType::Soft).find("icon_sc"), std::string::npos);
    // Both purses can now pay, so the balances show which one did: the coins go from 1000 to 993
    // and the 50 gems stay.
    popup.Purchase("blessing_test");
    EXPECT_TRUE(RunUntil([&] { return !chosen.empty(); }, 120));
    EXPECT_EQ(chosen, std::vector<std::string>{"blessing_test"});
    EXPECT_EQ(user.GetCurrency(Currency::SOFT), 993);
    EXPECT_EQ(user.pc(), 50);
}

TEST_F(BonusLevelTest, ABlessingForAnAdvertIsChosenOnlyOnceTheAdvertHasBeenWatched) {
    PopupController& offer = OpenOffer();
    PopupBonusBlessings& popup = *offer.GetComponent<PopupBonusBlessings>();
    BonusConfig& config = BonusController::Find()->GetConfig();
    std::vector<std::string> chosen;
    Messenger::AddListener<MessengerEvents::BONUS_BLESSING_CHOOSED>(
        [&](const std::string& sku) { chosen.push_back(sku); });
    BonusConfig::Blessing blessing = config.m_blessings.front();
    blessing.sku = "blessing_test";
    blessing.currencyType = BonusConfig::CurrencyType::RewardedAd;
    config.m_blessings = {blessing};
    popup.Refresh();

    // No advert to be had: nothing is given, and the offer stays.
    DebugSettings::areAdsEnabled.Set(false);
    popup.Purchase("blessing_test");
    RunFrames(30);
    // Switched back on before the checks, as the setting is global and the purchase at the end
    // needs adverts.
    DebugSettings::areAdsEnabled.Set(true);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS).get(), &offer);
    // One broken off before its end gives nothing either.
    popup.OnVideoRewardCallback(false);
    // The refused and the broken-off advert are both given 30 frames, one second, in which a
    // blessing handed out late would still be caught.
    RunFrames(30);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS).get(), &offer);

    popup.Purchase("blessing_test");
    // The advert has to play to its end first, hence a limit much longer than for a blessing that
    // is bought.
    EXPECT_TRUE(RunUntil([&] { return !chosen.empty(); }, 900)) << "a watched advert gives the blessing";
    EXPECT_EQ(chosen, std::vector<std::string>{"blessing_test"});
}

TEST_F(BonusLevelTest, BoostAndSpeedBlessingsTellWhatTheyAddInWholePercents) {
    PopupController& offer = OpenOffer();
    BonusConfig& config = BonusController::Find()->GetConfig();
    // Turns the offer's first blessing into one of the given kind, text and value, refreshes the
    // popup and returns the description in the first slot. The list is replaced by that one
    // blessing, so every call builds on the one before.
    const auto described = [&](BonusConfig::BlessingType type, const char* tid, float value) {
        BonusConfig::Blessing blessing = config.m_blessings.front();
        blessing.type = type;
        blessing.tidDesc = tid;
        blessing.powerupValue = value;
        config.m_blessings = {blessing};
        offer.GetComponent<PopupBonusBlessings>()->Refresh();
        return std::string(offer.object().Find("window/body/slots/slot1/desc")->GetComponent<Text>()->text());
    };
    // A boost is told as a share of the dragon's own energy, so the test's value is worked out
    // from the same maximum: 0.375 of it is 37.5 percent, which rounds to 38.
    const float energy = InstanceManager::player()->energyMax();
    ASSERT_GT(energy, 0.f);
    const std::string boost =
        described(BonusConfig::BlessingType::Boost, "TID_BONUS_BLESSING_BOOST_DESC", energy * 0.375f);
    EXPECT_NE(boost.find("38"), std::string::npos) << boost;
    EXPECT_EQ(boost.find("37.5"), std::string::npos) << boost;
    // A speed blessing's value is the share that it adds to the dragon's top speed, in whole percents; another kind's
    // is its value as it stands.
    const std::string speed = described(BonusConfig::BlessingType::Speed, "TID_BONUS_BLESSING_SPEED_DESC", 30.4f);
    EXPECT_NE(speed.find("30"), std::string::npos) << speed;
    EXPECT_EQ(speed.find("30.4"), std::string::npos) << speed;
    const std::string time = described(BonusConfig::BlessingType::Time, "TID_BONUS_BLESSING_TIME_DESC", 30.4f);
    EXPECT_NE(time.find("30.4"), std::string::npos) << time;
}

TEST_F(BonusLevelTest, ARaceWithNoGhostPathSaysSoAndIsFlownWithoutAGhost) {
    WaitForMenu();
    std::vector<std::string> enabled;
    for (const std::string_view path : {"challenge1_ghostA", "challenge1_ghostB"}) {
        const auto definition =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BONUS_LEVEL_CHALLENGE1, path);
        // The rules are shared by the whole game, so what they held is kept, to be put back at the
        // end. Both paths are switched off before the race is opened, since loading it is what
        // reads them.
        enabled.emplace_back(definition->Get("enabled"));
        definition->SetValue("enabled", "false");
    }
    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    OpenOffer("challenge1").Dismiss();
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
    RunFor(3);
    // Taken off only after the race has run for three seconds, so a warning given at loading or at
    // the start is caught either way.
    Log::RemoveListener(listener);
    EXPECT_TRUE(std::ranges::any_of(warnings, [](const std::string& line) {
        return line.find("The race challenge1 has no ghost path") != std::string::npos;
    }));
    // The trigger that would send the ghost off is in the level but holds none, and the run is not
    // stopped by that.
    EXPECT_FALSE(Scenes::FindComponent<GhostTrigger>()->ghost());
    EXPECT_EQ(InstanceManager::gameSceneController()->state(), RunState::RUNNING) << "the race goes on";
    // The values were stored in the order of the same two names, so the index walks them in step.
    for (size_t i = 0; const std::string_view path : {"challenge1_ghostA", "challenge1_ghostB"})
        DefinitionsManager::SharedInstance()
            ->GetDefinition(DefinitionsCategory::BONUS_LEVEL_CHALLENGE1, path)
            ->SetValue("enabled", enabled[i++]);
}

TEST_F(BonusLevelTest, AGhostPathThatTheLevelLacksIsSaidAndDroppedAndTheRaceTakesAnotherThatItHas) {
    WaitForMenu();
    const auto rules = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BONUS_LEVEL_CHALLENGE1,
                                                                           "challenge1_ghostA");
    const auto other = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BONUS_LEVEL_CHALLENGE1,
                                                                           "challenge1_ghostB");
    const std::string sku = rules->Get("sku"), enabled = other->Get("enabled");
    // Path A is renamed to a sku for which the level has no object, while path B is switched on so
    // that one usable path is certain to remain.
    rules->SetValue("sku", "challenge1_ghostZ");
    other->SetValue("enabled", "true");
    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    OpenOffer("challenge1").Dismiss();
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
    // The listener is removed and the rules restored before the assertions that can leave the test
    // early, so a failure does not pass the changed rules on to later tests.
    Log::RemoveListener(listener);
    rules->SetValue("sku", sku);
    other->SetValue("enabled", enabled);
    EXPECT_TRUE(std::ranges::any_of(
        warnings, [](const std::string& line) { return line.find("is not in the level") != std::string::npos; }));
    const Ptr<BonusController> bonus = Scenes::FindComponent<BonusController>();
    ASSERT_TRUE(bonus);
    const std::vector<BonusConfig::Path>& paths = bonus->GetConfig().m_paths;
    ASSERT_FALSE(paths.empty()) << "the path that the level has stays";
    for (const BonusConfig::Path& path : paths) EXPECT_TRUE(path.ghostPath) << path.sku;
    // The draw is random, so it is repeated; a path without its object still in the list could
    // otherwise slip by on a single try.
    for (int draw = 0; draw < 8; ++draw) EXPECT_TRUE(bonus->GetConfig().GetRandomGhostPath());
}

// The goal's pointer, once the level has started and after it ends, in that challenge.
class BonusGoalPointerTest : public BonusLevelTest, public testing::WithParamInterface<std::pair<const char*, bool>> {};

// Runs once for each challenge in the list at the end: the race, where the pointer must show, and
// the hunt, where it must not. In both the pointer's object is made, and only whether it is active
// differs.
TEST_P(BonusGoalPointerTest, ShowsTheWayOnARaceNotOnAGoblinHuntAndGoesWhenTheLevelEnds) {
    const auto [challenge, shown] = GetParam();
    OpenOffer(challenge).Dismiss();
    const Ptr<UIGameEntitySpawn> spawn =
        Scenes::FindComponent<BonusAvoidDamageGoal>()->GetComponent<UIGameEntitySpawn>();
    ASSERT_TRUE(spawn);
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
    EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
    RunFrames(2);
    ASSERT_TRUE(spawn->instance());
    EXPECT_EQ(spawn->instance()->activeSelf(), shown);
    // The pointer is checked straight after the message, so it must be switched off while that is
    // handled. For the hunt it was never on and has to stay so.
    TimeOut();
    EXPECT_FALSE(spawn->instance()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Challenges, BonusGoalPointerTest,
                         testing::Values(std::pair("challenge1", true), std::pair("challenge2", false)));

TEST_F(BonusLevelTest, AGhostStaysItsLastWaypointsDelayThenFadesOverASecondAndGoesBackToItsPoolEndingNoRace) {
    WaitForMenu();
    // Counts the ends of a level that are announced during the flight. It is a Trackable so that
    // it can be handed to the messenger together with the handler.
    struct Ends : Trackable {
        int count = 0;
    } ends;
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>(
        {&ends, [&ends](bool, const std::string&) { ++ends.count; }});
    // A path of two waypoints 30 units apart, flown at its 15 units a second: it arrives long after its fade in.
    const Ptr<GhostPath> path = Make<GhostPath>("path");
    // At 15 units a second the 30 units take two seconds, which leaves the whole second of the
    // fade-in behind the ghost well before it arrives.
    for (const float x : {0.f, 30.f})
        SceneObject::Create(fmt::format("waypoint {:.0f}", x), &path->object())
            ->AddComponent<GhostWaypoint>()
            ->transform()
            .setPosition({x, 5.f, 0.f});
    // One switched off in the level is no waypoint.
    const Ptr<SceneObject> off = SceneObject::Create("waypoint off", &path->object());
    off->AddComponent<GhostWaypoint>()->transform().setPosition({15.f, 40.f, 0.f});
    off->SetActive(false);
    const Shared<PoolHandler> pool = PoolManager::CreatePool(BonusConfig::DEFAULT_GHOST, 1, true, true);
    // Set off from a tint of zero, so that the fade-in has its full range to cover.
    GhostController& ghost = Fly(*path, pool, 0.f);
    const Ptr<SceneObject> instance = &ghost.object();
    EXPECT_EQ(path->GetWaypoints().size(), 2u);
    RunFor(0.5);
    EXPECT_FALSE(ghost.IsShown()) << "it fades in over a second";
    RunFor(0.7);
    EXPECT_TRUE(ghost.IsShown());
    // Waypoints count from 0, so 1 is the last of the two. The limit of 90 frames is three seconds
    // for a flight of two.
    ASSERT_TRUE(RunUntil([&] { return ghost.currentWaypoint() == 1; }, 90));
    // Read from the waypoint rather than written here, so the timing follows its default. The
    // steps below reach 0.1 s before the delay ends, then 0.5 s into the fade, then 1.1 s, when
    // the ghost must be gone.
    const float stay = path->GetWaypoints().back()->destroyDelay();
    EXPECT_TRUE(ghost.IsShown());
    RunFor(stay - 0.1);
    EXPECT_TRUE(ghost.IsShown()) << "it stays whole for its last waypoint's delay";
    EXPECT_TRUE(instance->activeSelf());
    RunFor(0.6);
    EXPECT_FALSE(ghost.IsShown()) << "then fades";
    EXPECT_TRUE(instance->activeSelf()) << "over a second";
    RunFor(0.6);
    EXPECT_FALSE(instance->activeSelf()) << "and goes back to its pool";
    // Getting the very same object out again shows that it was handed back and not merely switched
    // off.
    EXPECT_EQ(pool->GetInstance(false), instance) << "where the next ghost is taken from";
    EXPECT_EQ(ends.count, 0) << "a ghost that is not racing ends no race";
}

TEST_F(BonusLevelTest, AGhostToldToDisappearOrAppearAtAWaypointFadesOutOrInOverASecondFromThere) {
    WaitForMenu();
    // Both begin at once; an appearance fades in from nothing whatever the tint was, here whole.
    for (const auto& [action, to] : {std::pair{"DISAPPEAR", 0.f}, std::pair{"APPEAR", 1.f}}) {
        // Every case starts with a whole ghost. For the appearance this tells a fade from nothing
        // apart from a tint left alone: half way the alpha must be near 0.5 and not still 1.
        SCOPED_TRACE(action);
        const Ptr<GhostPath> path = Make<GhostPath>("path");
        // The action sits on the middle waypoint, 10 units along and reached in under a second.
        // The next is 190 units further, over twelve seconds away, so the ghost is still flying
        // when its tint is read. The doubled braces in the format string come out as single ones.
        for (const auto& [x, at] : {std::pair{0, "FLYING"}, std::pair{10, action}, std::pair{200, "FLYING"}})
            MakeTemplate(
                fmt::format("{{'position': [{}, 5, 0], 'components': {{'GhostWaypoint': {{'ghostAction': '{}'}}}}}}", x,
                            at))
                .Instantiate(&path->object());
        GhostController& ghost = Fly(*path, PoolManager::CreatePool(BonusConfig::DEFAULT_GHOST, 1, true, true), 1.f);
        const Ptr<SceneObject> instance = &ghost.object();
        ASSERT_TRUE(RunUntil([&] { return ghost.currentWaypoint() == 1; }, 90));
        const auto alpha = [&] {
            return instance->GetComponentInChildren<Renderer>(true)->materials()[0]->GetColor("_Tint").a;
        };
        // Read at 0.5 s and again at 1.2 s, the middle of the one-second fade and a little after
        // its end.
        RunFor(0.5);
        EXPECT_NEAR(alpha(), 0.5f, 0.15f) << "half way";
        RunFor(0.7);
        EXPECT_EQ(alpha(), to);
        EXPECT_TRUE(instance->activeSelf()) << "it flies on";
        instance->Destroy();
        path->object().Destroy();
        RunFrames(1);
    }
}

TEST_F(BonusLevelTest, AGhostOnATurboBoostBendsItsBackOnlyAThirdOfTheWayIntoATurn) {
    WaitForMenu();
    const Ptr<GhostPath> path = Make<GhostPath>("path");
    // Three points with a right angle at the second, where the boost begins: 10 units along x,
    // then 200 along z. The long last leg keeps the ghost flying straight on while its turn is
    // watched.
    for (const auto& [x, z, action] :
         {std::tuple{0, 0, "FLYING"}, std::tuple{10, 0, "TURBO_BOOST"}, std::tuple{10, 200, "FLYING"}})
        MakeTemplate(
            fmt::format("{{'position': [{}, 5, {}], 'components': {{'GhostWaypoint': {{'ghostAction': '{}'}}}}}}", x, z,
                        action))
            .Instantiate(&path->object());
    GhostController& ghost = Fly(*path, PoolManager::CreatePool(BonusConfig::DEFAULT_GHOST, 1, true, true), 1.f);
    ASSERT_TRUE(RunUntil([&] { return ghost.currentWaypoint() == 1; }, 90));
    Animator& animator = *ghost.object().GetComponentInChildren<Animator>(true);
    // The new leg turns it the other way: the front bends far to that side, the back only to a third.
    float front = 0.f, back = 0.f;
    // The bend is there only while the ghost turns, so the furthest value over two seconds is
    // kept. Both start from 0 and are lowered by min, so a bend to the wrong side would leave them
    // at 0 and fail.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        front = std::min(front, animator.GetFloat("direction X"));
        back = std::min(back, animator.GetFloat("back direction X"));
    }
    EXPECT_LT(front, -0.5f);
    // A third is 0.333, and the two bounds of 0.3 and 0.35 close around it. The front has to go
    // past 0.5 in the same time, which shows that the turn was sharp enough for the back to reach
    // its limit.
    EXPECT_LT(back, -0.3f);
    EXPECT_GE(back, -0.35f);
}

TEST_F(BonusLevelTest, AChallengesInfoDimsTheScreenBehindItAndTheDimFadesAwayWithIt) {
    WaitForMenu();
    MenuBonusChallenges& screen = *Scenes::FindComponent<MenuBonusChallenges>(true);
    const Ptr<SceneObject> curtain = screen.object().Find("Info/curtain");
    ASSERT_TRUE(curtain);
    screen.OnSelectPill(0);
    // At 0.3 s of 0.75 the curtain is part of the way, so the bounds tell a fade from a jump to
    // either end. After another 0.7 s, one second in all, it must be full.
    RunFor(0.3);
    const float darkening = curtain->GetComponent<CanvasGroup>()->alpha();
    EXPECT_GT(darkening, 0.1f) << "three quarters of a second to darken";
    EXPECT_LT(darkening, 0.8f);
    RunFor(0.7);
    ASSERT_TRUE(curtain->activeSelf());
    EXPECT_FLOAT_EQ(curtain->GetComponent<CanvasGroup>()->alpha(), 1.f);
    screen.CloseChallengeInfo();
    // Half of the half second has passed, and the curtain is still partly there. After 0.65 s it
    // must be inactive and not just transparent.
    RunFor(0.25);
    const float fading = curtain->GetComponent<CanvasGroup>()->alpha();
    EXPECT_GT(fading, 0.05f) << "half a second to fade";
    EXPECT_LT(fading, 0.8f);
    RunFor(0.4);
    EXPECT_FALSE(curtain->activeSelf());
}

TEST_F(BonusLevelTest, AScreenWithoutACurtainOpensAndClosesItsInfoAllTheSame) {
    WaitForMenu();
    // Made from a template that has the screen's component and nothing else, so there is no
    // curtain for it to find. The frames run next give it time to start up.
    MenuBonusChallenges& bare =
        *MakeTemplate("{'components': {'MenuBonusChallenges': {}}}").Instantiate()->GetComponent<MenuBonusChallenges>();
    RunFrames();
    AudioController::StopAll();
    bare.FadeInCurtain();
    bare.FadeOutCurtain();
    // The sounds were cut just before, so the one closing sound must come from this fade out. It
    // shows that closing went through to its end with no curtain to fade.
    EXPECT_EQ(AudioController::Sounding("gv_popup_close").size(), 1u) << "closed, as it was opened";
}

TEST_F(BonusLevelTest, AChallengeOpensAtExactlyTheStarsItAsksForAndNotOneShort) {
    WaitForMenu();
    MenuBonusChallenges& screen = *Scenes::FindComponent<MenuBonusChallenges>(true);
    using State = BonusChallengeMenuPill::PillState;
    for (const auto& pill : Scenes::FindComponents<BonusChallengeMenuPill>(true)) {
        const int needed = pill->GetChallengeInfo().m_minStarsRequired;
        // The reward's pill follows rules of its own, and a pill that asks for no stars has no
        // count one short of its goal to try.
        if (pill->IsReward() || needed < 1) continue;
        for (const auto& [stars, state] : {std::pair(needed - 1, State::Locked), std::pair(needed, State::Available)}) {
            // All six challenges are emptied first and the stars are then put on one alone, so the
            // total is exactly the number under test. For a pill that asks for 3, a total of 2
            // must leave it locked and 3 must open it.
            for (int i = 1; i <= 6; ++i) Record().SetBonusLevelEarnedStars(fmt::format("challenge{}", i), 0);
            Record().SetBonusLevelEarnedStars("challenge1", stars);
            screen.Refresh();
            pill->Refresh();
            EXPECT_EQ(pill->GetPillState(), state) << pill->GetSku() << " with " << stars << " of " << needed;
            // A locked challenge's icon darkens over half a second; an open one is in its own colours.
            RunFor(0.6);
            const UIColorFX& fx = *pill->object().Find("icon")->GetComponent<UIColorFX>();
            // The parentheses around the arrays are needed: the macro would otherwise split its
            // arguments at the commas inside the braces.
            EXPECT_EQ((std::array{fx.brightness(), fx.saturation(), fx.contrast()}),
                      state == State::Locked ? (std::array{-0.8f, -0.7f, -0.6f}) : (std::array{0.f, 0.f, 0.f}))
                << pill->GetSku() << " with " << stars;
        }
    }
}

TEST_F(BonusLevelTest, TheRewardsPillOpensOnceEveryChallengeIsOpenAndTheStarsReachItsGoal) {
    WaitForMenu();
    const Definition feature = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::BONUS_FEATURE_CONFIG, MenuBonusChallenges::FEATURE_SKU);
    ASSERT_TRUE(feature);
    // The goal is overwritten in the shared rules by every case, so its own value is kept here and
    // written back after the last one.
    const std::string kept = feature->Get("totalRewardTokens");
    MenuBonusChallenges& screen = *Scenes::FindComponent<MenuBonusChallenges>(true);
    BonusChallengeMenuPill* reward = nullptr;
    for (BonusChallengeMenuPill* pill : Scenes::FindComponents<BonusChallengeMenuPill>(true))
        if (pill->IsReward()) reward = pill;
    ASSERT_TRUE(reward);
    using State = BonusChallengeMenuPill::PillState;
    // Each row gives the stars on every challenge, the goal and the state due. With 18 stars a
    // goal of 18 opens the reward and 19 does not. A goal of 0 is met by any total, yet with no
    // stars the challenges are still closed, and that alone keeps the reward locked.
    struct Case {
        int starsEach, goal;
        State state;
    };
    // Six challenges: three stars on each open them all, 18 in all.
    for (const auto& [starsEach, goal, state] : {Case{3, 18, State::Available}, Case{3, 19, State::Locked},
                                                 Case{3, 0, State::Available}, Case{0, 0, State::Locked}}) {
        for (int i = 1; i <= 6; ++i) Record().SetBonusLevelEarnedStars(fmt::format("challenge{}", i), starsEach);
        feature->SetValue("totalRewardTokens", std::to_string(goal));
        // The screen is shown again, and not only refreshed, because it is on showing that the
        // pills take up the stars just written. The reward's pill is refreshed after them, since
        // its state depends on theirs.
        screen.OnShow();
        RunFrames(2);
        ASSERT_EQ(screen.IsAllChallengesUnlocked(), starsEach > 0);
        reward->Refresh();
        EXPECT_EQ(reward->GetPillState(), state) << starsEach << " each, a goal of " << goal;
    }
    feature->SetValue("totalRewardTokens", kept);
}

TEST_F(BonusLevelTest, TheRewardsInfoListsTheFeaturesRewardsAndStarsAndOpensEmptyWhenTheRulesLackTheFeature) {
    WaitForMenu();
    // Clears the popups first, so that each call gives a newly built one that has read the rules
    // as they are now. If nothing opens, the result is null and the caller's assertion catches it.
    const auto open = [] {
        PopupManager::Clear(false);
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoRewardsBonus::PATH);
        return popup ? Ref<SceneObject>(&popup->object()) : Ref<SceneObject>();
    };
    const auto counter = [](const SceneObject& popup) {
        return popup.Find("window/body/group1/counter")->GetComponent<Text>()->text();
    };
    // There is one child for each reward in the list, so their number stands for how many are
    // offered.
    const auto thumbnails = [](const SceneObject& popup) {
        return popup.Find("window/body/group1/list/content")->children().size();
    };
    const Ref<SceneObject> shown = open();
    ASSERT_TRUE(shown);
    const Definition feature = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::BONUS_FEATURE_CONFIG, MenuBonusChallenges::FEATURE_SKU);
    const auto stars = [](const std::string& goal) {
        return LocalizationManager::SharedInstance()->Localize("TID_BONUS_INFO_REWARD", {"0", goal});
    };
    EXPECT_EQ(counter(*shown), stars(feature->Get("totalRewardTokens")));
    EXPECT_GT(thumbnails(*shown), 0u);

    const Shared<DefinitionsManager::Category> features =
        DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::BONUS_FEATURE_CONFIG);
    // This is the live set of rules, and the local handle keeps the definition alive while it is
    // out of the set, so the same one can be put back.
    features->erase(std::string(MenuBonusChallenges::FEATURE_SKU));
    const Ref<SceneObject> bare = open();
    // Put back before anything is asserted, so a popup that failed to open does not leave the
    // feature missing for later tests.
    features->insert_or_assign(std::string(MenuBonusChallenges::FEATURE_SKU), feature);
    ASSERT_TRUE(bare);
    EXPECT_EQ(counter(*bare), stars("0"));
    EXPECT_EQ(thumbnails(*bare), 0u);
}

TEST_F(BonusLevelTest, AFeatureRewardOfNoStarsShowsAFullBarAndGivesNothing) {
    WaitForMenu();
    const Definition feature = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::BONUS_FEATURE_CONFIG, MenuBonusChallenges::FEATURE_SKU);
    ASSERT_TRUE(feature);
    const std::string goal = feature->Get("totalRewardTokens");
    feature->SetValue("totalRewardTokens", "0");
    MenuBonusChallenges& screen = *Scenes::FindComponent<MenuBonusChallenges>(true);
    // Whether or not every challenge has its stars, the goal is reached and there is nothing to claim.
    for (const int stars : {0, 3}) {
        for (int i = 1; i <= 6; ++i) Record().SetBonusLevelEarnedStars(fmt::format("challenge{}", i), stars);
        // Taken before the screen is shown and compared after the claim, so a reward given at
        // either step would be noticed.
        const size_t waiting = UsersManager::currentUser()->rewardStack().size();
        // Shown afresh, its pills take the stars: with three on each, every challenge is open.
        screen.OnShow();
        RunFrames(2);
        EXPECT_EQ(screen.IsAllChallengesUnlocked(), stars > 0) << stars;
        screen.Refresh();
        EXPECT_EQ(screen.object().Find("Progress/bar")->GetComponent<Slider>()->value(), 1.f) << stars;
        const Ptr<Button> claim = screen.object().Find("Progress/claim")->GetComponent<Button>();
        EXPECT_TRUE(claim->object().activeSelf() && claim->interactable()) << stars;
        EXPECT_TRUE(screen.object().Find("Progress/tick")->activeSelf()) << stars;
        EXPECT_TRUE(TweenPlayer::On(claim->object()).front()->tween().playing()) << "it swells, to be claimed";
        // Called straight after the button was found active and able to be pressed. The claim must
        // change nothing: the total stays at 0 in the first round and at 18 in the second, and no
        // reward is added to the stack.
        screen.RedeemReward();
        EXPECT_EQ(Record().GetTotalEarnedStars(), 6 * stars) << "no stars are taken for it";
        EXPECT_EQ(UsersManager::currentUser()->rewardStack().size(), waiting) << "and no reward is given";
    }
    // The real goal is back before the last two parts, so with all stars at 0 the screen is truly
    // short of it.
    feature->SetValue("totalRewardTokens", goal);
    // Short of the goal, the button and the tick are away and its swelling held.
    for (int i = 1; i <= 6; ++i) Record().SetBonusLevelEarnedStars(fmt::format("challenge{}", i), 0);
    screen.Refresh();
    const Ptr<SceneObject> claim = screen.object().Find("Progress/claim");
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_FALSE(screen.object().Find("Progress/tick")->activeSelf());
    EXPECT_FALSE(TweenPlayer::On(*claim).front()->tween().playing());

    // Without the feature's entry nothing is refreshed.
    DefinitionsManager::SharedInstance()
        ->GetDefinitions(DefinitionsCategory::BONUS_FEATURE_CONFIG)
        ->erase(std::string(MenuBonusChallenges::FEATURE_SKU));
    // The stars are raised after the entry is gone, so a refresh that went ahead would have new
    // numbers to show. The button still hidden and the bar still short of full show that it left
    // the screen as it was.
    for (int i = 1; i <= 6; ++i) Record().SetBonusLevelEarnedStars(fmt::format("challenge{}", i), 3);
    screen.Refresh();
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_LT(screen.object().Find("Progress/bar")->GetComponent<Slider>()->value(), 1.f);
}

}  // namespace
}  // namespace game
