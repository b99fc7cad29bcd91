/*
 * Starts a real run and checks that its HUD answers what happens in the game. A test puts the game
 * in a known state, then raises an event through the Messenger or drives a component directly, and
 * reads the result from the widgets. The run has to be started before the HUD is looked up, and
 * frames are run wherever the answer is not there at once. The scene mode and the developer's xp
 * bar are switched on by single tests and put back afterwards.
 */
#include "engine/audio/AudioController.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/SuperSizeSource.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/root/GameHUDBoss.h"
#include "game/hud/root/HUDMessage.h"
#include "game/hud/root/UIGameEntitySignaler.h"
#include "game/hud/scoring/ChomvyLetters.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/widgets/HUDLevel.h"
#include "game/hud/widgets/HUDTime.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

/// The HUD of a run under way.
class RunHUDTest : public StartedGameFixture {
protected:
    // The mode is set statically, so it is put back here and not at the end of the test that
    // changes it: a failed ASSERT leaves the test's body early, but the fixture is still
    // destroyed.
    ~RunHUDTest() override { SceneController::SetMode(SceneMode::DEFAULT); }

    // Calls the handler itself, with no key press simulated. The HUD must exist, so a run has to
    // be under way.
    static void PressBack() { InstanceManager::gameHUD()->GetComponent<QuitPlayBackButtonHandler>()->Trigger(); }
    static bool Open(std::string_view popup) { return static_cast<bool>(PopupManager::GetOpenPopup(popup)); }
    /// The current dragon at a quarter of its fourth level, then a run started with it; the level's range of xp.
    Range StartRunAQuarterIntoTheFourthLevel(DragonProgression& progression) {
        // Levels are stored from zero, so 3 is the fourth. It is set before the range is read,
        // because the range belongs to the current level.
        progression.SetLevel(3);
        const Range range = progression.xpRange();
        // The xp is a running total, not an amount within the level: for a range of 1000 to 2600
        // this sets 1400.
        progression.SetXp(range.min + (range.max - range.min) / 4.f);
        StartRun();
        return range;
    }
};

TEST_F(RunHUDTest, TheLettersComeBackOnlyAsTheSuperSizeThatTheirWholeWordGaveEnds) {
    StartRun();
    const Ptr<ChomvyLettersManager> manager = Scenes::FindComponent<ChomvyLettersManager>();
    ASSERT_TRUE(manager);
    std::vector<ChomvyLetter*> letters = Scenes::FindComponents<ChomvyLetter>();
    // The loop below indexes one letter for each place in the word, so fewer in the scene would
    // read past the end. More are allowed.
    ASSERT_GE(static_cast<int>(letters.size()), manager->letterCount());
    // Counts the static flags, which are read beside the manager's own count so that a reset has
    // to clear both.
    const auto collectedLetters = [] { return std::ranges::count(ChomvyLettersManager::lettersCollected(), true); };
    for (int i = 0; i < manager->letterCount(); ++i) manager->LetterCollected(*letters[i]);
    ASSERT_EQ(manager->lettersCollectedCount(), manager->letterCount());
    const auto collected = collectedLetters();
    EXPECT_GT(collected, 0);
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(true, SuperSizeSource::LETTERS);
    // The end names a different source from the start, so the whole word must stay collected; only
    // the end that names the letters clears it.
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::COLLECTIBLE);
    EXPECT_EQ(manager->lettersCollectedCount(), manager->letterCount()) << "another super size's end";
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::LETTERS);
    EXPECT_EQ(manager->lettersCollectedCount(), 0);
    EXPECT_EQ(collectedLetters(), 0);
    // A word not yet whole is kept through a super size's end.
    letters = Scenes::FindComponents<ChomvyLetter>();
    // The letters are looked up afresh, as the raw pointers above date from before the collecting
    // and the reset.
    ASSERT_FALSE(letters.empty());
    manager->LetterCollected(*letters[0]);
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::LETTERS);
    EXPECT_EQ(manager->lettersCollectedCount(), 1);
}

TEST_F(RunHUDTest, AThingThatIsSignalledGetsItsIndicatorOnTheHUDWhichComesAndGoesWithIt) {
    StartRun();
    const Ptr<SceneObject> misc = InstanceManager::gameHUD()->miscGroup();
    ASSERT_TRUE(misc);
    // Builds a thing whose only listed component is the spawner with the given fields, and runs
    // one frame before its indicator is asked for.
    const auto spawn = [&](std::string_view fields) {
        const Ptr<SceneObject> thing =
            MakeTemplate("{'components': {'UIGameEntitySpawn': {" + std::string(fields) + "}}}").Instantiate();
        RunFrames(1);
        return thing;
    };
    const Ptr<SceneObject> ghost = spawn("'template': 'HUD/PF_GhostSignaler'");
    const Ptr<SceneObject> shown = ghost->GetComponent<UIGameEntitySpawn>()->instance();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->parent(), misc);
    EXPECT_TRUE(shown->activeSelf());
    // No frame runs between switching the thing and checking its indicator, so the indicator must
    // follow within the call itself. The same handle is checked after both switches.
    ghost->SetActive(false);
    EXPECT_FALSE(shown->activeSelf()) << "back in its pool";
    ghost->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());

    const Ptr<SceneObject> rock = spawn("'template': 'HUD/PF_GhostSignaler', 'startDeactivated': true");
    const Ptr<SceneObject> waiting = rock->GetComponent<UIGameEntitySpawn>()->instance();
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->activeSelf());
    // Off and on again is what brings the first indicator back, so it is repeated here to show
    // that this one stays hidden.
    rock->SetActive(false);
    rock->SetActive(true);
    EXPECT_FALSE(waiting->activeSelf()) << "it waits to be shown by its thing";

    // A template that cannot be found leaves the instance null, while the thing and its component
    // are still made.
    EXPECT_FALSE(spawn("'template': 'HUD/PF_NoSuchSignaler'")->GetComponent<UIGameEntitySpawn>()->instance());
}

TEST_F(RunHUDTest, TheBackKeyPausesTheRunButNotBetweenAreasAndInABossRunAsksToLeaveIt) {
    StartRun();
    // Between two areas the key does nothing.
    Messenger::Broadcast<MessengerEvents::PLAYER_LEAVING_AREA>(2.f);
    PressBack();
    // Gives a popup the same two frames as the case below where it does open; checked at once, its
    // absence would prove little.
    RunFrames(2);
    EXPECT_FALSE(Open(GameHUD::PAUSE_POPUP));
    Messenger::Broadcast<MessengerEvents::PLAYER_ENTERING_AREA>();
    RunFrames(2);
    PressBack();
    RunFrames(2);
    EXPECT_TRUE(Open(GameHUD::PAUSE_POPUP));
    PopupManager::ClosePopup(GameHUD::PAUSE_POPUP);
    // Waits until the popup is really gone, since one still open would spoil the last check, that
    // the boss run does not pause.
    ASSERT_TRUE(RunUntil([] { return !Open(GameHUD::PAUSE_POPUP); }));

    // With the boss HUD up, the key goes to its leave-the-run question and pauses nothing.
    const Ref<SceneObject> bossHUD = Resources::LoadTemplate("UI/HUD/PF_GameHUDBoss")->Instantiate().get();
    RunFrames(2);
    SceneController::SetMode(SceneMode::BOSS);
    // This is the same handler on the same game HUD as before; only the boss HUD and the scene
    // mode differ.
    PressBack();
    RunFrames(2);
    EXPECT_TRUE(Open(GameHUDBoss::EXIT_RUN_POPUP));
    EXPECT_FALSE(Open(GameHUD::PAUSE_POPUP));
}

TEST_F(RunHUDTest, EachNewStepPlaysAHigherComboSoundUpToTheTenth) {
    StartRun();
    const ScoreMultiplier step{.multiplier = 2.f};
    for (int change = 1; change <= 12; ++change) {
        // Silences the previous step's sound. Otherwise changes 11 and 12, which expect the same
        // sound as change 10, could pass on one still playing.
        AudioController::StopAll();
        Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_CHANGED>(step, 1.f + static_cast<float>(change));
        // The number stops at ten: change 3 expects ui_combo_3, change 12 expects ui_combo_10.
        const std::string expected = "ui_combo_" + std::to_string(std::min(change, 10));
        EXPECT_TRUE(RunUntil([&] { return AudioController::IsPlaying(expected); }, 60)) << "change " << change;
        RunFor(0.5);
    }
}

TEST_F(RunHUDTest, ThePortraitCountsTheLevelFromOneAndItsRingFollowsOnlyTheRewardsThatScore) {
    DragonProgression& progression = *DragonDataClassic::From(DragonManager::CurrentDragon())->progression();
    const Range range = StartRunAQuarterIntoTheFourthLevel(progression);
    const auto levels = Scenes::FindComponents<HUDLevel>();
    // Exactly one is required, because the first is taken as the portrait's.
    ASSERT_EQ(levels.size(), 1u);
    const HUDLevel& level = *levels.front();
    EXPECT_EQ(level.GetLevel(), 4);
    EXPECT_EQ(level.object().Find("badge/value")->GetComponent<Text>()->text(), "4");
    const Ptr<Image> ring = level.object().Find("fill")->GetComponent<Image>();
    EXPECT_NEAR(ring->fillAmount(), 0.25f, 1e-3f);

    // The ring stays until a reward that scores, whatever else the run gives.
    progression.SetXp(range.min + (range.max - range.min) * 3.f / 4.f);
    // The xp already stands at three quarters here, yet a reward of coins alone leaves the ring at
    // 0.25. The reward with a score then moves it to 0.75, a figure that comes from the
    // progression and not from the reward's 10.
    Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(Reward{.coins = 5.f}, nullptr);
    EXPECT_NEAR(ring->fillAmount(), 0.25f, 1e-3f);
    Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(Reward{.score = 10.f}, nullptr);
    EXPECT_NEAR(ring->fillAmount(), 0.75f, 1e-3f);
}

TEST_F(RunHUDTest, TheDevelopersXpBarRunsFromTheStartOfTheLevelToItsEnd) {
    DragonProgression& progression = *DragonDataClassic::From(DragonManager::CurrentDragon())->progression();
    const Range range = StartRunAQuarterIntoTheFourthLevel(progression);
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string(DebugSettings::showXpBar.key), true);
    RunFrames(1);
    const SceneObject& xp = *InstanceManager::gameHUD()->object().FindDescendant("XPBar");
    const Slider& bar = *xp.Find("bar")->GetComponent<Slider>();
    // The slider works in total xp, not in a share from 0 to 1, and the three values must match
    // exactly.
    EXPECT_EQ(std::tuple(bar.minValue(), bar.value(), bar.maxValue()),
              std::tuple(range.min, progression.xp(), range.max));
    // Its words count the xp within the level and the levels from one.
    const auto words = [&](std::string_view name) { return xp.Find(name)->GetComponent<Text>()->text(); };
    // The xp gained is cut to a whole number, while the level's length is rounded up: a length of
    // 1600.5 gives 400 gained of 1601. The highest level is stored from zero, hence the one added.
    EXPECT_EQ(
        words("level"),
        fmt::format("{}/{} (lv. 4/{})", StringUtils::FormatNumber(static_cast<int64_t>(progression.xp() - range.min)),
                    StringUtils::FormatNumber(static_cast<int64_t>(std::ceil(range.max - range.min))),
                    progression.maxLevel() + 1));
    EXPECT_EQ(words("total"),
              fmt::format("Total: {} xp", StringUtils::FormatNumber(static_cast<int64_t>(progression.xp()))));
    // Switches the bar off again; a failed EXPECT above does not skip this.
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string(DebugSettings::showXpBar.key), false);
}

TEST_F(RunHUDTest, AKnockedOutDragonsFallRaisesNoRunMessageUntilItIsRevived) {
    StartRun();
    RunFor(1);
    const Ptr<HUDMessage> turbo =
        InstanceManager::gameHUD()->object().FindDescendant("BreakNeedTurbo")->GetComponent<HUDMessage>();
    // Shows the message once while the dragon is alive, so that its absence later can be put down
    // to the knock-out.
    Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
    ASSERT_TRUE(turbo->visible());
    DragonPlayer& dragon = *InstanceManager::player();
    // Takes twice the full health, so the loss exceeds whatever life is left: 200 for a maximum of
    // 100.
    dragon.AddLife(-2.f * dragon.healthMax(), DamageType::NORMAL, nullptr);
    RunFrames(2);
    ASSERT_FALSE(dragon.IsAlive());
    EXPECT_FALSE(turbo->visible()) << "the knock-out clears the screen";
    // Falling, the dragon still meets a wall that asks for a boost.
    Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
    EXPECT_FALSE(turbo->visible());
    dragon.ResetStats(true, ReviveReason::FREE_REVIVE_POWER);
    RunFrames(2);
    ASSERT_TRUE(dragon.IsAlive());
    // The event is raised anew, since the one sent during the fall was dropped.
    Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
    EXPECT_TRUE(turbo->visible());
}

// The messages keep their own place while the dragon flies low on the screen, below it and the room kept under it,
// and give way to a dragon in the middle of the screen.
TEST_F(RunHUDTest, TheMessagesKeepTheirPlaceOverADragonLowOnTheScreenAndGiveWayToOneInTheMiddle) {
    StartRun();
    const Ptr<RectTransform> band = RectTransform::Of(*InstanceManager::gameHUD()->object().FindDescendant("Messages"));
    const Ptr<Camera> camera = SceneController::GetMainCameraForCurrentScene();
    ASSERT_TRUE(camera && camera->GetComponent<GameCamera>());
    // Stops the game camera from moving the view away from where the test puts it.
    camera->GetComponent<GameCamera>()->setEnabled(false);
    const Vec3 dragon = InstanceManager::player()->transform().position();
    // Raising the camera lowers the dragon on the screen. The result is its height there, from 0
    // at the bottom to 1 at the top: level with it gives 0.5, and 2 units above gives about 0.25.
    const auto viewedFrom = [&](float above) {
        camera->transform().setPosition({dragon.x, dragon.y + above, camera->transform().position().z});
        RunFor(2);  // for the band to glide there
        return camera->WorldToViewportPoint(dragon).y;
    };
    const Vec2 home(0.f, -460.f);  // 460 below the top, as its template lays it out
    ASSERT_NEAR(viewedFrom(2.f), 0.25f, 0.05f) << "the dragon a quarter of the way up";
    // Allows a unit of difference, as the glide need not end exactly on its place.
    EXPECT_LT(Vec2::Distance(band->anchoredPosition(), home), 1.f);
    EXPECT_EQ(band->sizeDelta().x, 1400.f);
    ASSERT_NEAR(viewedFrom(0.f), 0.5f, 0.05f) << "the dragon in the middle";
    EXPECT_GT(Vec2::Distance(band->anchoredPosition(), home), 100.f) << "out of its way";
}

TEST_F(RunHUDTest, TheStartCountdownShrinksClearOfAPanelBesideItButNoFurtherThanItsSmallestSizeThenGoesUnderIt) {
    StartRun();
    SceneObject& hud = InstanceManager::gameHUD()->object();
    const Ptr<SceneObject> words = hud.FindDescendant("Countdown");
    const Ptr<SceneObject> corner = hud.FindDescendant("TopLeft");
    ASSERT_TRUE(words && corner);
    words->SetActive(true);
    const Ptr<HUDCountdown> countdown = words->GetComponent<HUDCountdown>();
    const Ptr<Text> text = words->GetComponent<Text>();
    text->setText("GO!");
    RunFrames(1);
    const RectTransform& root = *RectTransform::Of(hud);
    // The corner and the words are both measured in the HUD root's space, so that their positions
    // can be subtracted when the panel is placed.
    const Rect cornerRect = RectTransform::Of(*corner)->RectIn(root.transform());
    const Vec2 middle = RectTransform::Of(*words)->RectIn(root.transform()).center();
    // The size and the place among the siblings are noted before any panel exists; the rows below
    // are judged against them.
    const float own = text->fontSize();
    const int ownIndex = words->siblingIndex();
    // Keeps the bounds below apart: at 200 the smallest size is 60 and the halfway case starts at
    // 80, well beyond the tolerances.
    ASSERT_GT(own, 200.f);
    // A panel of the corner's that reaches across the words' rows from the left, its right edge `gap` short of their
    // middle.
    const Ptr<SceneObject> panel = SceneObject::Create("panel", corner.get(), &RectTransform::StaticClass());
    panel->AddComponent<Image>();
    const auto reach = [&](float gap) {
        // With anchors and pivot at the lower left, the position counts from the corner's own
        // lower left, hence the subtraction of its minimum. For a middle at x = 0 and a gap of
        // 100, the panel spans -500 to -100; a negative gap carries it past the middle.
        RectTransform& rect = *RectTransform::Of(*panel);
        rect.setAnchorMin({0.f, 0.f});
        rect.setAnchorMax({0.f, 0.f});
        rect.setPivot({0.f, 0.f});
        const Vec2 from(middle.x - gap - 400.f, middle.y - 40.f);
        rect.setSizeDelta({400.f, 80.f});
        rect.setAnchoredPosition(from - cornerRect.min());
        RunFrames(2);
    };
    // Moves the panel far away first, so that the width is measured with the words at their full
    // size.
    reach(5000.f);
    const float half = 0.5f * text->preferredWidth() * words->transform().localScale().x;
    struct Row {
        const char* what;
        float gap;  // as a share of half the words' width, beyond the margin kept to a panel
        float lowest, highest;
        bool under;
    };
    const float margin = 48.f;
    // With half a width of 300, "halfway in" leaves 48 + 180 = 228 to the middle, so the words
    // shrink to about 0.6 of their size. "Close" leaves room for only 0.1, so they stop at 0.3 and
    // go under. The rows run in order on one countdown, and the last shows that it recovers from
    // the smallest size.
    for (const Row& row : {Row{"far off", 4.f, own, own, false}, Row{"halfway in", 0.6f, own * 0.4f, own * 0.8f, false},
                           Row{"close", 0.1f, own * 0.3f - 1.f, own * 0.3f + 1.f, true},
                           Row{"over the middle", -0.5f, own * 0.3f - 1.f, own * 0.3f + 1.f, true},
                           Row{"gone again", 40.f, own, own, false}}) {
        SCOPED_TRACE(row.what);
        reach(margin + row.gap * half);
        EXPECT_GE(countdown->fontSize(), row.lowest - 0.5f);
        EXPECT_LE(countdown->fontSize(), row.highest + 0.5f);
        EXPECT_EQ(countdown->drawnUnder(), row.under);
        if (row.under) {
            EXPECT_LT(words->siblingIndex(), corner->siblingIndex()) << "drawn before the corner, so under it";
        } else {
            // The words must be back at their exact place among the siblings, not merely somewhere
            // after the corner.
            EXPECT_EQ(words->siblingIndex(), ownIndex);
        }
    }
}

}  // namespace
}  // namespace game
