/*
 * Builds small HUDs from inline templates and checks how their parts answer to events, settings
 * and time. Most tests follow one path: instantiate, run a frame so that the components are up,
 * broadcast an event or change a setting, then read visibility, text or colour. Messages are
 * tested through the system that shares one screen among them, and the message band through its
 * placement arithmetic alone. Settings, the scene mode and the video chest rewards live outside
 * the HUD under test, so several tests put them back at their end.
 */
#include <fmt/core.h>

#include "engine/device/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/bosses/boss/BossController.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/root/GameHUDBoss.h"
#include "game/hud/root/HUDMessage.h"
#include "game/hud/root/HUDMessageBand.h"
#include "game/hud/widgets/HUDCounters.h"
#include "game/hud/widgets/ScreenOverlays.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/profile/UserProfile.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

class HUDRootTest : public RewardsFixture {
protected:
    /// A game HUD placed and run a frame, with the fire button that the fire setting shows or hides.
    std::pair<Ptr<SceneObject>, Ptr<Button>> MakeHUDWithFireButton() {
        const Ptr<SceneObject> hud =
            MakeTemplate("{'rect': {}, 'components': {'GameHUD': {}}, 'children': {'TopRightVersionB': {'rect': {}}}}")
                .Instantiate();
        // The button is asked for only after a frame, when the HUD has had its start.
        RunFrames(1);
        return {hud, hud->GetComponent<GameHUD>()->fireControl()};
    }

    /// A message system with a message of each given priority and repeat type, none shown yet.
    std::vector<Ptr<HUDMessage>> MakeMessages(const std::vector<std::pair<int, std::string>>& messages) {
        std::string children;
        for (size_t i = 0; i < messages.size(); ++i) {
            // The messages differ only in priority and repeat type. Each finds its system through
            // '..', its parent, stays for 2 seconds and has one child, 'text', whose active flag
            // tells whether anything of the message is still drawn. The name m0, m1 and so on is
            // how it is found again below, so the result keeps the order of the list given.
            children += (i ? ", " : "") + fmt::format(
                                              "'m{}': {{'components': {{'HUDMessage': {{'type': 'POISON', "
                                              "'priority': {}, 'repeatType': '{}', 'messageSystem': '..', "
                                              "'idleDuration': 2}}}}, 'children': {{'text': {{}}}}}}",
                                              i, messages[i].first, messages[i].second);
        }
        const Ptr<SceneObject> root =
            MakeTemplate("{'components': {'HUDMessageSystem': {}}, 'children': {" + children + "}}").Instantiate();
        RunFrames(1);
        std::vector<Ptr<HUDMessage>> made;
        for (size_t i = 0; i < messages.size(); ++i)
            made.push_back(root->FindDescendant(fmt::format("m{}", i))->GetComponent<HUDMessage>());
        return made;
    }
};

TEST_F(HUDRootTest, OneMessageOfASystemIsOnScreenAndALowerOneIsDropped) {
    const auto messages = MakeMessages({{1, "RESTART_ANIM"}, {2, "RESTART_ANIM"}, {2, "IGNORE"}});
    const Ptr<HUDMessage> low = messages[0], high = messages[1], other = messages[2];
    EXPECT_TRUE(high->Show());
    // Priority 1 against the 2 on screen: Show answers false and the message is dropped, not
    // queued, so it does not appear later by itself.
    EXPECT_FALSE(low->Show());
    EXPECT_TRUE(high->visible());
    EXPECT_FALSE(low->visible());
    // Equal priority takes the screen and hides the first.
    EXPECT_TRUE(other->Show());
    EXPECT_FALSE(high->visible());
    EXPECT_TRUE(other->visible());
    // The dragon's death clears the screen, which is why the lowest message can be shown right
    // after it.
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    EXPECT_FALSE(other->visible());
    EXPECT_TRUE(low->Show());
}

TEST_F(HUDRootTest, AMessageThatTakesTheScreenLeavesNothingOfAnotherDrawnBesideIt) {
    const auto messages = MakeMessages({{6, "RESTART_ANIM"}, {6, "RESTART_ANIM"}, {6, "RESTART_ANIM"}});
    // Being drawn is not the same as being visible: a message that has ended may still play its
    // way out. This looks at the child that carries the content. No frame runs in this test, so
    // what it sees is the work of the calls alone.
    const auto drawn = [](const Ptr<HUDMessage>& message) {
        return message->object().children().front()->activeSelf();
    };
    ASSERT_TRUE(messages[0]->Show());
    ASSERT_TRUE(messages[1]->Show());
    EXPECT_FALSE(drawn(messages[0])) << "the one replaced skips its way out";
    EXPECT_TRUE(drawn(messages[1]));
    // One that has ended but is still on its way out goes as well when the next comes.
    messages[1]->Hide(false);
    // An ordinary hide keeps the content active for the way out.
    EXPECT_TRUE(drawn(messages[1]));
    ASSERT_TRUE(messages[2]->Show());
    EXPECT_FALSE(drawn(messages[1]));
    EXPECT_TRUE(drawn(messages[2]));
    // And it comes back whole when it is shown again.
    ASSERT_TRUE(messages[0]->Show());
    EXPECT_TRUE(drawn(messages[0]));
    EXPECT_FALSE(drawn(messages[2]));
}

// The phase is part of the message's type. PHASE_2 has no message here, so it must leave both
// hidden, and PHASE_3 must wake only the one made for it.
TEST_F(HUDRootTest, EachBossPhaseMessageShowsForItsOwnPhaseOnly) {
    const Ptr<SceneObject> root = MakeTemplate(
                                      "{'components': {'HUDMessageSystem': {}}, 'children': {"
                                      "'one': {'components': {'HUDMessage': {'type': 'BOSS_PHASE_1', 'messageSystem': "
                                      "'..'}}, 'children': {'text': {}}}, 'three': {'components': {'HUDMessage': "
                                      "{'type': 'BOSS_PHASE_3', 'messageSystem': '..'}}, 'children': {'text': {}}}}}")
                                      .Instantiate();
    RunFrames(1);
    const Ptr<HUDMessage> one = root->FindDescendant("one")->GetComponent<HUDMessage>();
    const Ptr<HUDMessage> three = root->FindDescendant("three")->GetComponent<HUDMessage>();
    Messenger::Broadcast<MessengerEvents::BOSS_PHASE_CHANGED_END>(BossPhaseId::PHASE_2);
    EXPECT_FALSE(one->visible());
    EXPECT_FALSE(three->visible());
    Messenger::Broadcast<MessengerEvents::BOSS_PHASE_CHANGED_END>(BossPhaseId::PHASE_3);
    EXPECT_FALSE(one->visible());
    EXPECT_TRUE(three->visible());
}

TEST_F(HUDRootTest, TheMessagesGiveWayToTheDragonBelowOrBesideItOrWhereTheyHideTheLeast) {
    // The band's place is 420 to 630 with 128 kept free above and below it, 1400 wide in the middle of a screen 2048
    // by 1536 with 240 kept at the bottom. Beside the dragon it keeps 64 from it and 40 from the screen's edge, as it
    // swells by a quarter coming in.
    const Ptr<SceneObject> root =
        MakeTemplate(
            "{'rect': {'anchor': 'top', 'size': [1400, 120]}, 'components': {'HUDMessageBand': {'preferredTop': 420, "
            "'reach': 210, 'gap': 128, 'sideGap': 64, 'swell': 1.25, 'narrowest': 400, 'edge': 40, 'bottom': 240}}}")
            .Instantiate();
    RunFrames(1);
    // Place works out a spot from its arguments and the band's settings, so the cases below need
    // no dragon and no frames.
    const HUDMessageBand& band = *root->GetComponent<HUDMessageBand>();
    using Spot = HUDMessageBand::Spot;
    const Vec2 screen(2048.f, 1536.f);
    // A span is left, right, top and bottom in pixels, with heights counted down from the top. In
    // a spot, x is the offset of the band's middle from the screen's middle, top its upper edge
    // and width its size before swelling. The last field is the x at which the band stands now,
    // which lets it keep to its side.
    struct Case {
        HUDMessageBand::Span dragon;
        Spot expected;
        const char* why;
        float now = 0.f;
    };
    // With the defaults there are no panels, and the words are taken to fill whatever width the
    // band gets.
    const auto check = [&](const std::vector<Case>& cases, bool hint, std::span<const HUDMessageBand::Span> panels = {},
                           float words = std::numeric_limits<float>::max()) {
        for (const auto& [dragon, expected, why, now] : cases) {
            const Spot spot = band.Place(dragon, screen, hint, now, panels, words);
            EXPECT_NEAR(spot.x, expected.x, 0.01f) << why;
            EXPECT_NEAR(spot.top, expected.top, 0.01f) << why;
            EXPECT_NEAR(spot.width, expected.width, 0.01f) << why;
        }
    };
    // In its own place the band needs the dragon's top at 630 + 128 = 758 or lower: 760 passes and
    // 600 does not, so it goes to 800 + 128 = 928. Beside a dragon that ends at 1300, the room
    // runs from 1364 to 2008. Those 644 pixels must hold the swollen band, so its width is 644 /
    // 1.25 = 515.2 and its middle 1686, which is 662 right of the screen's middle. The lowest top
    // is 1536 - 240 - 210 = 1086.
    check(
        {
            {{900, 1100, 760, 900}, {0, 420, 1400}, "low enough: the band keeps its place"},
            {{900, 1100, 600, 800}, {0, 928, 1400}, "in the way: just below the dragon"},
            {{900, 1100, 200, 300}, {0, 428, 1400}, "high up: below it, for the gap under it reaches into the band"},
            {{1980, 2040, 300, 900}, {0, 420, 1400}, "beside the band's swollen ends: it keeps its place"},
            {{700, 1300, 300, 1500}, {662, 420, 515.2f}, "too big for below: beside it, on the roomier right"},
            {{1000, 1300, 300, 1500}, {-536, 420, 716.8f}, "too big for below: beside it, on the roomier left"},
            {{700, 1300, 300, 1500}, {-686, 420, 476.8f}, "where it stands left, it keeps to the left", -300.f},
            {{580, 1100, 300, 1500}, {-746, 420, 380.8f}, "it keeps to the left, a little too narrow", -300.f},
            {{1100, 1700, 300, 1500}, {-486, 420, 796.8f}, "no room left on the right: the left", 300.f},
            {{400, 1600, 500, 960}, {0, 1086, 1400}, "no room below or beside it: the bottom, which hides less"},
            {{200, 1800, 400, 1400}, {734, 420, 400}, "most of the screen: the narrowest band at an edge"},
        },
        false);
    // While a hint shows its guide and line over the lowest 760, the band keeps above them: no lower than 566.
    check(
        {
            {{900, 1100, 760, 900}, {0, 420, 1400}, "by a hint, low enough: the band keeps its place"},
            {{900, 1100, 200, 300}, {0, 428, 1400}, "by a hint, high up: below it, which is still above the hint"},
            {{900, 1100, 300, 500}, {562, 420, 675.2f}, "by a hint, below it would be in the hint: beside it"},
            {{400, 1600, 300, 500}, {0, 566, 1400}, "by a hint, a wider one: the lowest place that the hint leaves"},
            {{400, 1600, 600, 800}, {734, 420, 400}, "by a hint, a wider one lower: the narrowest band at an edge"},
        },
        true);
    // Wherever it stands it goes down under a panel in its column, 64 under the panel's bottom, and keeps the dragon's
    // gap from there; a panel in the other column leaves it where it is, and so does one beside the words of a short
    // message in the middle.
    const std::vector<HUDMessageBand::Span> goals{{1500, 2000, 250, 500}};
    // Under the goals the band starts at 500 + 64 = 564 and needs the dragon no higher than 564 +
    // 210 + 128 = 902. A dragon at 1000 leaves that free, while one at 760 does not and sends the
    // band below itself, to 900 + 128 = 1028.
    check(
        {
            {{700, 1300, 300, 1500}, {662, 564, 515.2f}, "goals over its side: under them"},
            {{200, 1800, 400, 1400}, {734, 564, 400}, "goals over the narrowest band at the edge: under them"},
            {{900, 1100, 1000, 1100}, {0, 564, 1400}, "goals over its own place in the middle: under them"},
            {{900, 1100, 760, 900}, {0, 1028, 1400}, "low enough for its own place, not for under the goals: below"},
        },
        false, goals);
    check({{{700, 1300, 300, 1500}, {662, 420, 515.2f}, "a panel on the other side: its own height"}}, false,
          std::vector<HUDMessageBand::Span>{{40, 600, 100, 700}});
    // The narrowest band at the edge, 1508 to 2008 swollen, looks for panels over its own width only.
    check({{{200, 1800, 400, 1400}, {734, 420, 400}, "a panel beside the narrowest band, not over it: its own height"}},
          false, std::vector<HUDMessageBand::Span>{{1100, 1450, 250, 500}});
    // Swollen by a quarter, 700 becomes 875, which reaches from the middle at 1024 to 1461.5 and
    // stops short of the goals at 1500.
    check({{{900, 1100, 1000, 1100}, {0, 420, 1400}, "short words, clear of the goals: its own place"}}, false, goals,
          700.f);
    // Here 820 becomes 1025 and reaches 1536.5, past the goals' left edge.
    check({{{900, 1100, 1000, 1100}, {0, 564, 1400}, "longer words, reaching the goals as they swell: under them"}},
          false, goals, 820.f);
}

// The snow tells its shader the screen's shape and where snow falls, and is drawn only where it does: west of the
// frozen lands' edge or high up. Switched off it fades out over its time and stops being drawn, and back on it fades
// in.
TEST_F(HUDRootTest, TheSnowTellsItsShaderWhereItFallsAndFadesWhenSwitched) {
    const Ptr<SceneObject> snow =
        MakeTemplate(
            "{'rect': 'fill', 'components': {'Image': {'material': 'Overlays/Snow'}, 'HUDSnow': {'fadeTime': 1}}}")
            .Instantiate();
    // The static switch used below works on this one instance, so it has to be the snow just made.
    ASSERT_EQ(HUDSnow::instance(), snow->GetComponent<HUDSnow>());
    Image& image = *snow->GetComponent<Image>();
    ASSERT_TRUE(image.material());
    // Cleared first, so that the value read afterwards can only have been written while the frames
    // ran.
    image.material()->SetFloat("_Aspect", 0.f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(image.material()->GetFloat("_Aspect"),
                    static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width()));
    EXPECT_EQ(image.material()->GetVector("_Region"), Vec4(-320.f, 150.f, 40.f, 0.f));
    EXPECT_FALSE(image.enabled()) << "no camera west of the edge or high up: no snow to draw";

    HUDSnow::enableSnow(false);
    // Switching off makes the image visible at once, even where no snow falls, as a fade has to be
    // drawn to be seen.
    EXPECT_TRUE(image.enabled());
    RunFor(0.5);
    // With a fade time of 1 second, half a second leaves half of the alpha, within a few frames'
    // tolerance.
    EXPECT_NEAR(image.color().a, 0.5f, 0.05f);
    RunFor(0.6);
    EXPECT_EQ(image.color().a, 0.f);
    // Once nothing is left to see, the image is disabled, so a clear overlay is not drawn over the
    // whole screen.
    EXPECT_FALSE(image.enabled());
    HUDSnow::enableSnow(true);
    RunFor(0.5);
    EXPECT_NEAR(image.color().a, 0.5f, 0.05f);
    EXPECT_TRUE(image.enabled()) << "drawn while it fades in";
    RunFor(0.6);
    EXPECT_EQ(image.color().a, 1.f);
}

TEST_F(HUDRootTest, ATimedMessageWaitsForTheStartAndARestartedTimerRunsAgain) {
    const auto messages = MakeMessages({{1, "RESTART_TIMER"}, {1, "IGNORE"}});
    const Ptr<HUDMessage> restart = messages[0], ignore = messages[1];
    ASSERT_TRUE(restart->Show());
    // Longer than the 2 seconds a message stays, so a clock that ran before the start would have
    // hidden it.
    RunFor(3.0);
    EXPECT_TRUE(restart->visible()) << "shown before the start, it stays until the run starts";
    // From here its two seconds count: 1.5 s pass, Show starts them again, another 1.5 s leave it
    // up, and 0.7 s more make 2.2 s since the restart.
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    RunFor(1.5);
    EXPECT_TRUE(restart->Show());
    RunFor(1.5);
    EXPECT_TRUE(restart->visible()) << "its two seconds began again";
    RunFor(0.7);
    EXPECT_FALSE(restart->visible());

    ASSERT_TRUE(ignore->Show());
    RunFor(1.5);
    // Show still answers true for a message already on screen, though IGNORE leaves its clock
    // alone: 1.5 + 0.7 = 2.2 s are over its 2 seconds.
    EXPECT_TRUE(ignore->Show());
    RunFor(0.7);
    EXPECT_FALSE(ignore->visible()) << "shown again, it keeps the time it had left";
}

// One hidden by hand outlasts its time, and a timed one of no length stays until it is hidden.
TEST_F(HUDRootTest, AMessageHiddenByHandOrTimedForNoTimeStaysUntilItIsHidden) {
    // Two reasons to stay: a manual message has a duration of 2 seconds that must not count, and a
    // timed one has a duration of 0 that must not end it at once.
    for (const auto& [mode, seconds] : {std::pair("MANUAL", 2), {"TIMER", 0}}) {
        SCOPED_TRACE(mode);
        const Ptr<SceneObject> root =
            MakeTemplate(
                fmt::format(
                    "{{'components': {{'HUDMessageSystem': {{}}}}, 'children': {{'m': {{'components': {{'HUDMessage': "
                    "{{'type': 'POISON', 'priority': 1, 'hideMode': '{}', 'messageSystem': '..', 'idleDuration': "
                    "{}}}}}, "
                    "'children': {{'text': {{}}}}}}}}}}",
                    mode, seconds))
                .Instantiate();
        RunFrames(1);
        const Ptr<HUDMessage> message = root->FindDescendant("m")->GetComponent<HUDMessage>();
        // The run starts before the message shows. Otherwise it would stay up merely because its
        // clock waits for the start, and the test would prove nothing.
        Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
        ASSERT_TRUE(message->Show());
        RunFor(3);
        EXPECT_TRUE(message->visible());
        message->Hide(false);
        EXPECT_FALSE(message->visible());
        // The next round begins without this message or its system.
        root->Destroy();
        RunFrames(1);
    }
}

TEST_F(HUDRootTest, TheBoostReminderWaitsItsDelayAndOnlyAWholeBoostWhileItShowsTurnsItIntoPraise) {
    // A player not yet taught to boost gets the first run's timings, not a taught player's.
    const auto reminder = [this](int delay) {
        // The two setups differ in their first delay, 20 seconds for a taught player and the given
        // one for a beginner, so the moment the reminder shows tells which was used.
        const Ptr<SceneObject> made =
            MakeTemplate(
                fmt::format("{{'components': {{'HUDMessage': {{'type': 'BOOST_REMINDER', 'hideMode': 'TIMER', "
                            "'repeatType': 'IGNORE', 'boostMessageSetup': {{'initialDelay': 20, 'messageDuration': "
                            "8, 'respawnInterval': 150}}, 'boostMessageTutorialSetup': {{'initialDelay': {}, "
                            "'messageDuration': 6, 'respawnInterval': 20, 'requiredBoostDuration': 1}}}}}}, "
                            "'children': {{'text': {{'rect': {{}}, 'components': {{'Text': {{}}}}}}}}}}",
                            delay))
                .Instantiate();
        return made->GetComponent<HUDMessage>();
    };
    const auto boost = [](bool on) { Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(ToggleParam(on)); };
    const std::string praise = LocalizationManager::SharedInstance()->Localize("TID_FEEDBACK_TUTO_BOOST_SUCCESS");
    // The step's state chooses the setup, so it is cleared before the reminders are made.
    user().SetTutorialStepCompleted(TutorialStep::BOOST, false);
    const Ptr<HUDMessage> message = reminder(4);
    // With a delay of 10 seconds this one is still hidden while the boosts below are made, about
    // 4.5 to 6.3 seconds into the run.
    const Ptr<HUDMessage> unseen = reminder(10);
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    // Just short of the delay of 4 seconds. One second more passes it, yet stays far below the 20
    // of the taught player's setup.
    RunFor(3.5);
    EXPECT_FALSE(message->visible());
    RunFor(1.0);
    ASSERT_TRUE(message->visible());

    // Each new boost starts its second anew: 0.6 s twice is not enough, and held on past a second it is.
    for (int i = 0; i < 2; ++i) {
        // No release is sent between the two boosts, so the second signal alone has to start the
        // count again. Added up they would make 1.2 s and earn the praise too early.
        boost(true);
        RunFor(0.6);
        EXPECT_NE(message->MainText()->text(), praise) << "boost " << i;
    }
    EXPECT_FALSE(user().IsTutorialStepCompleted(TutorialStep::BOOST));
    // The second boost has now been held for 1.2 s, past the required 1 second, and the reminder,
    // up for 6 seconds, is still showing.
    RunFor(0.6);
    boost(false);
    EXPECT_EQ(message->MainText()->text(), praise);
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::BOOST));

    // Neither comes back: the boost ended the other while it was hidden, and without a word.
    RunFor(60.0);
    EXPECT_FALSE(message->visible());
    EXPECT_FALSE(unseen->visible());
    EXPECT_NE(unseen->MainText()->text(), praise);
}

TEST_F(HUDRootTest, CoinsAndGemsPutTheirIconAfterTheAmount) {
    const Ptr<SceneObject> counters =
        MakeTemplate(
            "{'children': {'coins': {'components': {'HUDCoins': {}}, 'children': "
            "{'value': {'rect': 'fill', 'components': {'Text': {}}}}}, 'gems': {'components': "
            "{'HUDPc': {}}, 'children': {'value': {'rect': 'fill', 'components': {'Text': {}}}}}}}")
            .Instantiate();
    RunFrames(1);
    for (const std::string name : {"coins", "gems"}) {
        IHUDCounter& counter = *counters->FindDescendant(name)->GetComponent<IHUDCounter>();
        // The counter formats the number itself, with a comma between thousands. Whatever follows
        // "1,234" in the same text is the icon, so the test asks only that something does.
        counter.UpdateValue(1234, false, true);
        const std::string text = counter.object().GetComponentInChildren<Text>(true)->text();
        EXPECT_TRUE(text.starts_with("1,234")) << text;
        EXPECT_GT(text.size(), std::string("1,234").size()) << text;
    }
}

TEST_F(HUDRootTest, TheListedComponentsGoInTheThirdFrameAfterTheRunStartsOrTheFirstForNoDelay) {
    for (const std::string_view kind : {"GameHUD", "GameHUDBoss"}) {
        // Each pair is the delay set and the frame in which the component goes. A delay of 0 still
        // waits for the first frame after the start, so nothing is removed during the broadcast
        // itself.
        for (const auto [delay, frame] : {std::pair{3, 3}, {0, 1}}) {
            const Ptr<SceneObject> hud =
                MakeTemplate(fmt::format("{{'rect': {{}}, 'components': {{'{}': {{'toAutoDestroy': ['tip:Image'], "
                                         "'autoDestroyDelayFrames': {}}}}}, "
                                         "'children': {{'tip': {{'rect': {{}}, 'components': {{'Image': {{}}}}}}}}}}",
                                         kind, delay))
                    .Instantiate();
            // Only the listed component is removed. The object 'tip' has to outlive it, as this
            // looks it up again each time.
            const auto kept = [&] { return hud->Find("tip")->GetComponent<Image>() != nullptr; };
            RunFrames(5);
            EXPECT_TRUE(kept()) << kind << ": nothing goes before the run starts";
            Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
            // Stops one frame short: two frames for a delay of 3, none for a delay of 0. The next
            // single frame must then take the component away.
            RunFrames(frame - 1);
            EXPECT_TRUE(kept()) << kind << " " << delay;
            RunFrames(1);
            EXPECT_FALSE(kept()) << kind << " " << delay;
            hud->Destroy();
            RunFrames(1);
        }
    }
}

TEST_F(HUDRootTest, TheBestScoreShowsUnderTheScoreOfARunButNotOfATournament) {
    user().highScore = 12345;
    for (const auto [mode, shown] : {std::pair{SceneMode::DEFAULT, true}, {SceneMode::TOURNAMENT, false}}) {
        SceneController::SetMode(mode);
        const Ptr<SceneObject> hud =
            MakeTemplate("{'rect': {}, 'components': {'GameHUD': {}}, 'children': {'TopLeft': {'rect': {}}}}")
                .Instantiate();
        RunFrames(1);
        // The template has no such object: the HUD makes it from a template of its own, hence the
        // "(Clone)" in the name.
        const Ptr<SceneObject> best = hud->FindDescendant("CNTopScore(Clone)");
        ASSERT_TRUE(best) << EnumName(mode);
        // In a tournament the line is made all the same and only kept inactive.
        EXPECT_EQ(best->activeSelf(), shown) << EnumName(mode);
        if (shown)
            EXPECT_EQ(best->Find("text")->GetComponent<Text>()->text(),
                      LocalizationManager::SharedInstance()->Localize("TID_CN_HUD_TOP_SCORE", {"12,345"}));
        hud->Destroy();
        RunFrames(1);
    }
    // The mode is static and would carry over to whatever runs next.
    SceneController::SetMode(SceneMode::DEFAULT);
}

TEST_F(HUDRootTest, TheRunsEndTakesTheVideoChestBuffsAway) {
    KPXAdsManager& ads = *KPXAdsManager::instance();
    const auto skill = std::ranges::find(ads.adsChestRewardList(), "Skills", &VideoChestReward::type);
    ASSERT_NE(skill, ads.adsChestRewardList().end());
    // Marking the reward as obtained is what makes it count as a current buff. The check after it
    // makes sure there is something to clear, or the end of the run would pass with an empty list.
    skill->isCurrentObtain = true;
    ASSERT_FALSE(ads.GetCurrentVideoChestBuffList().empty());
    const Ptr<SceneObject> hud = MakeTemplate("{'components': {'GameHUD': {}}}").Instantiate();
    RunFrames(1);
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    // The list is empty as soon as the broadcast returns, without a frame in between.
    EXPECT_TRUE(ads.GetCurrentVideoChestBuffList().empty());
    hud->Destroy();
}

TEST_F(HUDRootTest, TheVideoChestBuffStripShowsOnlyWhileAChestHasGivenABuff) {
    KPXAdsManager& ads = *KPXAdsManager::instance();
    const Ptr<SceneObject> hud =
        MakeTemplate("{'rect': {}, 'components': {'GameHUD': {}}, 'children': {'TopLeft': {'rect': {}}}}")
            .Instantiate();
    RunFrames(1);
    const Ptr<SceneObject> strip = hud->FindDescendant("CNVideoChestBuff(Clone)");
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->activeSelf());
    const auto skill = std::ranges::find(ads.adsChestRewardList(), "Skills", &VideoChestReward::type);
    ASSERT_NE(skill, ads.adsChestRewardList().end());
    skill->isCurrentObtain = true;
    // The event carries no data: it only says that something changed, and the strip turns to the
    // manager's list, where the reward was marked just before. Sent the other way round, it would
    // find no buff.
    Messenger::Broadcast<MessengerEvents::CN_VIDEO_CHEST_BUFF>();
    EXPECT_TRUE(strip->activeSelf());
    // The manager is a shared instance, so the buff is taken back before the test ends.
    ads.ClearGameVideoChestBuff();
    hud->Destroy();
}

TEST_F(HUDRootTest, TheFireButtonComesAndGoesAsTheFireSettingIsSwitchedInTheRun) {
    // The button shows while this setting is false and hides while it is true, so false is the
    // state to begin with here.
    GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, false);
    const auto [hud, button] = MakeHUDWithFireButton();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->object().activeSelf());
    EXPECT_FALSE(button->interactable());
    // Until this signal the button is visible but cannot be pressed. The signal makes it usable
    // and lights the rays around it.
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START_PARCITLE>(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(button->object().Find("CNFireGodRays")->activeSelf());
    // Setting the value is enough, with no event sent by the test. Hiding the button also puts out
    // its rays, so they are not left active for its return.
    GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, true);
    EXPECT_FALSE(button->object().activeSelf());
    EXPECT_FALSE(button->object().Find("CNFireGodRays")->activeSelf());
    GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, false);
    EXPECT_TRUE(button->object().activeSelf());
    hud->Destroy();
    // Left true, the state with the button hidden, as the setting outlives the HUD.
    GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, true);
}

TEST_F(HUDRootTest, AFireButtonThatTheSettingHidesLetsGoOfItsPictureUntilItShows) {
    const auto pictureOf = [](const Button& button) { return button.GetComponent<Image>()->sprite()->texture(); };
    // The HUD is made once with the button shown and once with it hidden. Only the hidden one may
    // have set its texture aside; the shown one must keep it.
    for (const bool hidden : {false, true}) {
        GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, hidden);
        const auto [hud, button] = MakeHUDWithFireButton();
        ASSERT_TRUE(button);
        // Holding the texture lets the test ask the same object about its state before and after
        // the button shows.
        const std::shared_ptr<Texture> picture = pictureOf(*button);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->setAside(), hidden);
        GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, false);
        EXPECT_TRUE(button->object().activeSelf());
        // Drawn or read, it comes back whole from its file.
        EXPECT_EQ(pictureOf(*button)->bytes().size(), picture->byteSize());
        EXPECT_FALSE(picture->setAside());
        hud->Destroy();
    }
    GameSettings::Set(GameSettings::FIRE_CONTROL_ENABLED, true);
}

TEST_F(HUDRootTest, TheDevelopersSwitchShowsAndHidesTheXpBar) {
    const Ptr<SceneObject> xp = MakeTemplate("{'components': {'HUDXPBar': {}}}").Instantiate();
    RunFrames(1);
    // Before any event the bar follows the stored switch, whichever way it stands.
    EXPECT_EQ(xp->activeSelf(), DebugSettings::showXpBar());
    // Only the event is sent and the stored switch stays as it was, so the bar has to go by the
    // value that the event carries.
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string(DebugSettings::showXpBar.key), true);
    EXPECT_TRUE(xp->activeSelf());
    RunFrames(1);  // with no dragon in play it has nothing to show, and waits for one
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string(DebugSettings::showXpBar.key), false);
    EXPECT_FALSE(xp->activeSelf());
}

/// Outside production, where the HUD listens to the developer's switches.
class DeveloperHUDTest : public HUDRootTest {
protected:
    // SetDebugEnabled returns the value it replaces. It is kept here and put back by the
    // destructor, so the switch is on for the whole test, including while its HUDs are made, and
    // later tests find it as it was.
    DeveloperHUDTest() : m_wasEnabled(FeatureSettingsManager::SetDebugEnabled(true)) {}
    ~DeveloperHUDTest() override { FeatureSettingsManager::SetDebugEnabled(m_wasEnabled); }

private:
    bool m_wasEnabled;
};

TEST_F(DeveloperHUDTest, TheDevelopersSwitchesShowAndHideTheHUDOfARunAndOfABossFightWithTheirSpeed) {
    // Stores the value first and announces it second, so that a listener finds the same answer in
    // the event and in the setting.
    const auto toggle = [](const auto& setting, bool on) {
        setting.Set(on);
        Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string(setting.key), on);
    };
    for (const std::string_view kind : {"GameHUD", "GameHUDBoss"}) {
        // Stored before the HUD is made, which reads it to decide whether the speed starts hidden.
        // The second kind of HUD thus begins like the first.
        DebugSettings::showSpeed.Set(false);
        const Ptr<SceneObject> hud =
            MakeTemplate(
                fmt::format("{{'components': {{'{}': {{'speedObject': 'speed'}}}}, 'children': {{'speed': {{}}}}}}",
                            kind))
                .Instantiate();
        RunFrames(1);
        const Ptr<SceneObject> speed = hud->Find("speed");
        EXPECT_FALSE(speed->activeSelf()) << kind << ": the speed is shown only when asked for";
        toggle(DebugSettings::showSpeed, true);
        EXPECT_TRUE(speed->activeSelf()) << kind;
        toggle(DebugSettings::ingameHud, false);
        EXPECT_FALSE(hud->activeSelf()) << kind;
        // The HUD is inactive by now and must still hear this event, or it could never come back.
        toggle(DebugSettings::ingameHud, true);
        EXPECT_TRUE(hud->activeSelf()) << kind;
        toggle(DebugSettings::showSpeed, false);
        EXPECT_FALSE(speed->activeSelf()) << kind;
        hud->Destroy();
        RunFrames(1);
    }
}

TEST_F(HUDRootTest, AMummysReviveDimsTheFireBarsAndAnotherLightsThemAgain) {
    // The boss fight's HUD lights them at its start as a run's does.
    for (const std::string kind : {"GameHUD", "GameHUDBoss"}) {
        const Ptr<SceneObject> hud =
            MakeTemplate("{'components': {'" + kind +
                         "': {'fireRushGroup': 'bars'}}, 'children': {'bars': {'components': "
                         "{'CanvasGroup': {}, 'Animator': {'controller': 'UI/HUD/FireBars', 'unscaledTime': true}}}}}")
                .Instantiate();
        const Ptr<CanvasGroup> bars = hud->FindDescendant("bars")->GetComponent<CanvasGroup>();
        // The bars' alpha is moved by their animator, so each change gets a second to settle
        // before it is read.
        RunFor(1.0);
        EXPECT_EQ(bars->alpha(), 1.f) << kind;
        Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::MUMMY);
        RunFor(1.0);
        EXPECT_LT(bars->alpha(), 0.5f) << kind;
        // Any reason other than the mummy's would do to tell the two apart; this one has to undo
        // the dimming that the mummy's revive left behind.
        Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::AD);
        RunFor(1.0);
        EXPECT_EQ(bars->alpha(), 1.f) << kind;
        hud->Destroy();
    }
}

}  // namespace
}  // namespace game
