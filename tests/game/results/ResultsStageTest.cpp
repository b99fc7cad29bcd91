/*
 * Checks what the results screen shows after a run: unlocked skins, the dark veil, the experience
 * bar, the coins offer, confetti, chests and the dragon on its stage. The tests start once the
 * menu is up and build just the objects they need from inline templates. Where a step depends on
 * how a run went, the figures of CPResultsScreenTest are set before Init and take the run's place.
 * The dark screen, the definitions, the user and the sounds are shared by the whole game and not
 * owned by a step, so several checks concern what is left behind when a step or stage goes away.
 */
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/text/WorldText.h"
#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/app/SceneController.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/menus/GameVars.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/DragonProgression.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsDarkScreen.h"
#include "game/results/ResultsSceneController.h"
#include "game/results/ResultsScreenController.h"
#include "game/results/ResultsSteps.h"
#include "game/results/ResultsXP.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/layout/ViewportFitters.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class ResultsStageTest : public StartedGameFixture {
protected:
    ResultsStageTest() { WaitForMenu(); }
};

// A skin bought on the results screen is the player's, and the dragon wears it at once; the purchase buttons make way.
TEST_F(ResultsStageTest, ASkinBoughtOnTheResultsIsOwnedAndWornAtOnce) {
    const auto dragon = DragonManager::CurrentDragon();
    ASSERT_TRUE(dragon);
    Definition skin;
    // Takes the first skin that belongs to the current dragon and has a price in either currency.
    // A skin without a price is passed over, because the test is about a purchase.
    for (const Definition& row :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DISGUISES))
        if (!skin && row->Get("dragonSku") == dragon->sku() &&
            row->GetAsInt("priceSC", 0) + row->GetAsInt("priceHC", 0) > 0)
            skin = row;
    ASSERT_TRUE(skin);
    UserProfile& user = *UsersManager::currentUser();
    // The skin must not be owned beforehand, or the check after the purchase would prove nothing.
    ASSERT_NE(user.wardrobe()->GetSkinState(skin->sku()), SkinState::OWNED);
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    SceneObject& root = *MakeTemplate(
                             "{'components': {'ResultsScreenStepSkinUnlocked': {'buttonsGroup': 'buttons'}}, "
                             "'children': {'buttons': {'components': {'ShowHideAnimator': {}}}}}")
                             .Instantiate();
    ResultsScreenStepSkinUnlocked& step = *root.GetComponent<ResultsScreenStepSkinUnlocked>();
    step.Init(controller.get(), ResultsStep::SKIN_UNLOCKED);
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("ACQUIRE_DISGUISE");
    // A flow with an amount of zero and no currency succeeds at once, without spending anything or
    // asking the player. It carries the skin's definition, from which the step learns what was
    // bought.
    flow->Begin(0, Currency::NONE, EEconomyGroup::ACQUIRE_DISGUISE, skin);
    ASSERT_TRUE(flow->successful());
    step.OnPurchaseSuccess(*flow);
    // Gives the button group time to finish its hiding animation before its visibility is read.
    RunFor(1);
    EXPECT_EQ(user.wardrobe()->GetSkinState(skin->sku()), SkinState::OWNED);
    EXPECT_EQ(user.GetEquipedDisguise(dragon->sku()), skin->sku());
    EXPECT_FALSE(root.Find("buttons")->GetComponent<ShowHideAnimator>()->visible());
}

// The skin step shows, by name, the skin that the levels gained in the run unlocked.
TEST_F(ResultsStageTest, TheSkinStepShowsTheSkinThatTheRunsLevelsUnlocked) {
    // The test figures apply only outside production: the run takes the dragon from its first level to its last.
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    CPResultsScreenTest::xpInitialDelta.Set(0.f);
    CPResultsScreenTest::xpFinalDelta.Set(1.f);
    const Shared<DragonDataClassic> dragon = DragonDataClassic::From(DragonManager::CurrentDragon());
    ASSERT_TRUE(dragon);
    // Asks the wardrobe for the skins opened between level 0 and the last level, the same span
    // that the deltas 0 and 1 describe. When there are several, the first is the one expected on
    // the step.
    const std::vector<Definition> unlocked =
        UsersManager::currentUser()->wardrobe()->GetUnlockedSkins(dragon->sku(), 0, dragon->progression()->maxLevel());
    ASSERT_FALSE(unlocked.empty());
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    SceneObject& root = *MakeTemplate(
                             "{'components': {'ResultsScreenStepSkinUnlocked': {'skinNameText': 'name'}}, "
                             "'children': {'name': {'rect': {}, 'components': {'Text': {}}}}}")
                             .Instantiate();
    ResultsScreenStepSkinUnlocked& step = *root.GetComponent<ResultsScreenStepSkinUnlocked>();
    step.Init(controller.get(), ResultsStep::SKIN_UNLOCKED);
    step.Launch();
    EXPECT_EQ(root.Find("name")->GetComponent<Text>()->text(),
              LocalizationManager::SharedInstance()->Localize(unlocked.front()->Get("tidName")));
}

// The veil is a single static quad that is made when first needed. The test follows it through
// being made, used again, stopped halfway and lost together with the camera that it hangs on.
TEST_F(ResultsStageTest, TheDarkScreenComesFromItsTemplateAndFadesOutFromWhereItGot) {
    // Hidden before it was ever shown: made, clear and off.
    ResultsDarkScreen::Hide(false);
    ASSERT_TRUE(ResultsDarkScreen::quad());
    EXPECT_FALSE(ResultsDarkScreen::shown());
    EXPECT_EQ(ResultsDarkScreen::currentColor().a, 0.f);

    // Showing it again uses the same quad, so that hiding it leaves nothing dark behind.
    const Ptr<MeshRenderer> made = ResultsDarkScreen::quad();
    ResultsDarkScreen::Show(true);
    EXPECT_EQ(ResultsDarkScreen::quad(), made);
    EXPECT_TRUE(ResultsDarkScreen::shown());
    // A tenth of a second falls within the fade in, so the alpha must lie strictly between clear
    // and the full tint.
    RunFor(0.1);
    const float reached = ResultsDarkScreen::currentColor().a;
    EXPECT_GT(reached, 0.f);
    EXPECT_LT(reached, ResultsDarkScreen::color().a);
    ResultsDarkScreen::Hide(true);
    // Already lower than the value reached, so the fade out began there. Had it started from the
    // full tint, it could still be above that value after so short a time.
    RunFor(0.05);
    EXPECT_LT(ResultsDarkScreen::currentColor().a, reached);
    RunFor(0.3);
    EXPECT_FALSE(ResultsDarkScreen::shown());

    // The stage goes while the quad fades out, its camera and the quad on it with it; the next show makes another.
    SceneObject& stage = *MakeTemplate("{'components': {'Camera': {}}}").Instantiate();
    // From here the quad is a child of the stage's camera, and destroying the stage destroys it as
    // well.
    ResultsDarkScreen::setTargetCamera(stage.GetComponent<Camera>().get());
    ResultsDarkScreen::Show(false);
    ResultsDarkScreen::Hide(true);
    stage.DestroyNow();
    // Plays through the time of the fade with its quad gone. The fade must cope with that, and
    // quad() must come back empty instead of pointing at a destroyed object.
    RunFor(0.5);
    EXPECT_FALSE(ResultsDarkScreen::quad());
    ResultsDarkScreen::Show(false);
    EXPECT_TRUE(ResultsDarkScreen::shown());
}

// The dark screen hangs before the stage's camera, or before the main camera while no stage has given one.
TEST_F(ResultsStageTest, TheDarkScreenHangsBeforeTheStagesCameraOrElseTheMainOne) {
    ASSERT_TRUE(Camera::Main());
    EXPECT_EQ(ResultsDarkScreen::targetCamera(), Camera::Main());
    ResultsDarkScreen::Show(false);
    ASSERT_TRUE(ResultsDarkScreen::quad());
    // True when the quad is a direct child of the camera and sits at the veil's own depth. The
    // quad is fetched at each call, because the camera under test changes.
    const auto hangsBefore = [](const Camera& camera) {
        const Transform& quad = ResultsDarkScreen::quad()->transform();
        return quad.parent() == &camera.transform() && quad.localPosition().z == ResultsDarkScreen::distance();
    };
    EXPECT_TRUE(hangsBefore(*Camera::Main()));

    // Moved nearer for a moment, then hung before a stage: at its own depth again, and sized to that stage's view.
    ResultsDarkScreen::Show(Color::black, 20.f, 0.f);
    SceneObject& stage = *MakeTemplate("{'components': {'Camera': {}}}").Instantiate();
    const Ptr<Camera> eye = stage.GetComponent<Camera>();
    // Giving a new camera moves the quad that exists already. The depth of 20 from the show before
    // must not be carried along, which the lambda checks by comparing with distance().
    ResultsDarkScreen::setTargetCamera(eye.get());
    EXPECT_EQ(ResultsDarkScreen::targetCamera(), eye);
    EXPECT_TRUE(hangsBefore(*eye));
    // The fitter sizes the quad to the view of a camera, so it has to follow the change too.
    // Otherwise the veil would hang before the stage but keep the main camera's measure.
    const Ptr<AdjustDarkScreenToViewport> fitter =
        ResultsDarkScreen::quad()->object().GetComponent<AdjustDarkScreenToViewport>();
    ASSERT_TRUE(fitter);
    EXPECT_EQ(fitter->targetCamera(), eye);
    ResultsDarkScreen::Hide(false);
    stage.DestroyNow();
    EXPECT_EQ(ResultsDarkScreen::targetCamera(), Camera::Main()) << "the stage's camera has gone";
}

// A show fades the veil from its tint to the one asked for, and moves it to its depth, over real seconds however slow
// the game runs; the shader gets half the alpha. A hide at once clears it, puts it back at its own depth and turns it
// off; an animated one turns it off at its end.
TEST_F(ResultsStageTest, TheDarkScreenFadesToItsTintAndDepthInRealTimeAndAHideClearsIt) {
    ResultsDarkScreen::Hide(false);
    const Ptr<MeshRenderer> quad = ResultsDarkScreen::quad();
    ASSERT_TRUE(quad && quad->material());
    EXPECT_EQ(quad->material()->renderQueue(), 3080) << "over the stage";
    const float home = ResultsDarkScreen::distance();
    EXPECT_EQ(quad->transform().localPosition().z, home);
    // Reads the colour that the shader really gets. It differs from currentColor() in its alpha,
    // which is halved on the way: 0.6 becomes 0.3.
    const auto tint = [&] { return quad->material()->GetColor(PropertyId("_TintColor")); };

    const Color red{1.f, 0.f, 0.f, 0.6f};
    // With the game at a quarter of its speed, a fade bound to game time would have had only 0.125
    // seconds after the first half second and would be less than a quarter of the way.
    Time::setScale(0.25f);
    ResultsDarkScreen::Show(red, 10.f, 1.f);
    EXPECT_TRUE(ResultsDarkScreen::shown());
    // Half a real second, eased out: three quarters of the way.
    RunFor(0.5);
    // Easing out over one second gives 1 - 0.5 * 0.5 = 0.75 at the half. Red goes from 0 to 0.75,
    // alpha to 0.6 * 0.75 = 0.45, and the depth covers three quarters of its way to 10. The
    // tolerances allow for whole frames.
    EXPECT_NEAR(ResultsDarkScreen::currentColor().r, 0.75f, 0.08f);
    EXPECT_NEAR(ResultsDarkScreen::currentColor().a, 0.45f, 0.05f);
    EXPECT_NEAR(quad->transform().localPosition().z, home + (10.f - home) * 0.75f, std::abs(10.f - home) * 0.1f);
    // Brings the total to 1.1 seconds, past the end of the fade, so the colour can be compared
    // exactly.
    RunFor(0.6);
    Time::setScale(1.f);
    EXPECT_EQ(ResultsDarkScreen::currentColor(), red);
    EXPECT_NEAR(quad->transform().localPosition().z, 10.f, 1e-4f);
    EXPECT_EQ(tint(), Color(1.f, 0.f, 0.f, 0.3f));

    ResultsDarkScreen::Hide(false);
    EXPECT_FALSE(ResultsDarkScreen::shown());
    // Cleared means an alpha of zero; the red of the last tint stays.
    EXPECT_EQ(ResultsDarkScreen::currentColor(), Color(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(quad->transform().localPosition().z, home);

    // At once, then faded out.
    ResultsDarkScreen::Show(red, 20.f, 0.f);
    EXPECT_EQ(ResultsDarkScreen::currentColor(), red);
    EXPECT_EQ(quad->transform().localPosition().z, 20.f);
    ResultsDarkScreen::Hide(0.5f);
    RunFor(0.25);
    EXPECT_TRUE(ResultsDarkScreen::shown());
    // Halfway through the 0.5 seconds the easing has taken away three quarters of the alpha,
    // leaving 0.6 * 0.25 = 0.15. The quad stays on until the fade is over.
    EXPECT_NEAR(ResultsDarkScreen::currentColor().a, 0.15f, 0.05f);
    RunFor(0.35);
    EXPECT_FALSE(ResultsDarkScreen::shown());
    EXPECT_EQ(ResultsDarkScreen::currentColor().a, 0.f);

    // A show or a hide stops the fade under way: the last word stands.
    ResultsDarkScreen::Show(red, 20.f, 0.f);
    ResultsDarkScreen::Hide(0.5f);
    RunFor(0.1);
    ResultsDarkScreen::Show(red, 20.f, 0.f);
    // The hide that was interrupted would have ended 0.5 seconds after it began and turned the
    // quad off. Running 0.6 seconds past the second show proves that it no longer acts.
    RunFor(0.6);
    EXPECT_TRUE(ResultsDarkScreen::shown());
    EXPECT_EQ(ResultsDarkScreen::currentColor(), red);
    ResultsDarkScreen::Hide(false);
    ResultsDarkScreen::Show(red, 20.f, 0.5f);
    RunFor(0.1);
    ResultsDarkScreen::Hide(false);
    // The same the other way round: a show cut short after 0.1 seconds must not go on and bring
    // the tint back after the hide.
    RunFor(0.6);
    EXPECT_FALSE(ResultsDarkScreen::shown());
    EXPECT_EQ(ResultsDarkScreen::currentColor().a, 0.f);
}

TEST_F(ResultsStageTest, AStageWithoutAFogManagerHandsItsFogToTheShaders) {
    // No camera, dragon or chest is needed. Creating the setup is enough to hand its fog distances
    // to the shaders' global values.
    MakeTemplate("{'components': {'ResultsSceneSetup': {'fog': {'fogStart': 25, 'fogEnd': 240}}}}").Instantiate();
    const Vec4* start = Shader::globals().FindVector("_FogStart");
    const Vec4* end = Shader::globals().FindVector("_FogEnd");
    ASSERT_TRUE(start && end);
    // Each distance travels in the x of a four-part vector.
    EXPECT_EQ(start->x, 25.f);
    EXPECT_EQ(end->x, 240.f);
}

TEST_F(ResultsStageTest, TheFillSoundLastsAsLongAsTheFillAndNoLonger) {
    // The test figures apply only outside production.
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    CPResultsScreenTest::xpInitialDelta.Set(0.1f);
    CPResultsScreenTest::xpFinalDelta.Set(0.6f);
    // Two bars are needed, one that plays to its end and one that is switched off on the way. The
    // main bar and the auxiliary bar are both sliders, and the sound is named on the bar itself.
    const auto makeBar = [this] {
        return MakeTemplate(
                   "{'rect': {'size': 100}, 'components': {'ResultsScreenXPBar': {'xpBar': 'main', 'auxBar': 'aux',"
                   " 'receiveFXSound': 'gv_results_xp'}},"
                   " 'children': {'main': {'components': {'Slider': {}}}, 'aux': {'components': {'Slider': {}}}}}")
            .Instantiate()
            ->GetComponent<ResultsScreenXPBar>();
    };

    // Left to the end, it stops there.
    Ptr<ResultsScreenXPBar> bar = makeBar();
    bar->Init();
    bar->LaunchAnimation();
    RunFor(0.8);
    EXPECT_TRUE(AudioController::IsPlaying("gv_results_xp"));
    // The limit is 300 frames, so a sound that never stops fails the test instead of hanging it.
    ASSERT_TRUE(RunUntil([] { return !AudioController::IsPlaying("gv_results_xp"); }, 30 * 10));
    // The auxiliary slider stands at the final delta when the sound has stopped, so the sound did
    // not end before the fill did.
    EXPECT_FLOAT_EQ(bar->object().Find("aux")->GetComponent<Slider>()->value(), 0.6f);

    // A bar that goes away in the middle takes its sound with it.
    bar = makeBar();
    bar->Init();
    bar->LaunchAnimation();
    RunFor(0.8);
    EXPECT_TRUE(AudioController::IsPlaying("gv_results_xp"));
    // Switched off while the fill is still moving, the bar never reaches the point where it would
    // stop the sound in the ordinary way, so going inactive has to stop it.
    bar->object().SetActive(false);
    RunFor(0.1);
    EXPECT_FALSE(AudioController::IsPlaying("gv_results_xp"));
}

TEST_F(ResultsStageTest, OnlyAFillToTheBarsEndWithTheNextDragonLockedOpensThePadlockBeforeTheEnd) {
    // The test figures apply only outside production.
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    // Starting at 0.9 keeps the fill short. Whether the bar gets full is then up to the final
    // delta of each case: 1 fills it, 0.95 does not.
    CPResultsScreenTest::xpInitialDelta.Set(0.9f);
    // The banner's text is one localized string placed inside another: the name of the next dragon
    // within the unlocking message.
    const std::string unlocked = LocalizationManager::SharedInstance()->Localize(
        "TID_RESULTS_DRAGON_UNLOCKED", {LocalizationManager::SharedInstance()->Localize(
                                           DragonManager::GetDragonData("dragon_crocodile")->def()->Get("tidName"))});
    struct Case {
        float finalDelta;
        bool nextLocked;
        bool padlock;
    };
    // The padlock needs both conditions. The first case meets them, the second has nothing left to
    // unlock, and the third stops short of the bar's end.
    for (const Case c : {Case{1.f, true, true}, Case{1.f, false, false}, Case{0.95f, true, false}}) {
        SCOPED_TRACE(fmt::format("to {} with the next dragon {}", c.finalDelta, c.nextLocked ? "locked" : "free"));
        CPResultsScreenTest::xpFinalDelta.Set(c.finalDelta);
        CPResultsScreenTest::nextDragonLocked.Set(c.nextLocked);
        const Ptr<ResultsScreenXPBar> bar =
            MakeTemplate(
                "{'rect': {'size': 100}, 'components': {'ResultsScreenXPBar': {'xpBar': 'main', 'auxBar': 'aux', "
                "'lockIcon': 'padlock', 'dragonUnlockFX': 'banner'}}, 'children': {'main': {'components': {'Slider': "
                "{}}}, 'aux': {'components': {'Slider': {}}}, 'padlock': {}, 'banner': {'children': {'UnlockText': "
                "{'rect': {}, 'components': {'Text': {}}}}}}}")
                .Instantiate()
                ->GetComponent<ResultsScreenXPBar>();
        SceneObject& padlock = *bar->object().Find("padlock");
        SceneObject& banner = *bar->object().Find("banner");
        int finished = 0;
        const Trackable listener;
        bar->OnAnimationFinished.Add({&listener, [&finished] { ++finished; }});
        bar->Init();
        // Init hides both objects, although the template makes them active, so that neither shows
        // during the fill.
        EXPECT_FALSE(padlock.activeSelf() || banner.activeSelf());
        bar->LaunchAnimation();

        // The padlock grows in, springs open with its sound, and the banner tells of the next dragon 1.5 s later.
        bool grown = false, heard = false;
        // Zero means that the moment has not come yet. Both times are read from the real clock,
        // like the start, so that they can be subtracted from one another.
        double opened = 0, told = 0;
        const double start = Time::Real();
        ASSERT_TRUE(RunUntil(
            [&] {
                // What happens on the way is noted frame by frame, because little of it remains at
                // the end: the padlock is off again by then and its sound may be over. The sound's
                // time is kept from the first frame on which it is heard.
                if (padlock.activeSelf() && padlock.transform().localScale().x >= 1.f) grown = true;
                if (!heard && AudioController::IsPlaying("gv_results_padlock_open")) {
                    heard = true;
                    opened = Time::Real();
                }
                if (told == 0 && banner.activeSelf()) told = Time::Real();
                // The loop ends with the finishing event, so everything noted above came before it
                // or in the same frame.
                return finished > 0;
            },
            30 * 10));
        EXPECT_EQ(grown, c.padlock);
        EXPECT_EQ(heard, c.padlock);
        EXPECT_EQ(told > 0, c.padlock);
        EXPECT_FALSE(padlock.activeSelf());
        if (c.padlock) {
            EXPECT_NEAR(told - opened, 1.5, 0.1);
            EXPECT_GT(Time::Real() - told, 0.2) << "the padlock shrinks away before the end";
            EXPECT_EQ(banner.Find("UnlockText")->GetComponent<Text>()->text(), unlocked);
        } else {
            // Without a padlock nothing may be added after the fill. Waiting out the unlocking
            // sequence would take at least the 1.5 seconds between sound and banner on top of the
            // fill.
            EXPECT_LT(Time::Real() - start, 1.6) << "the end comes as the fill stops";
        }
        // One second more shows that the finishing event is not raised a second time.
        RunFor(1);
        EXPECT_EQ(finished, 1);
        bar->object().Destroy();
    }
}

// The offer halts the step's sequence at a pause until the player chooses. The test continues once
// after that pause and once before it, and in both cases the step must finish exactly once.
TEST_F(ResultsStageTest, ContinuingBeforeTheCoinsOfferPausesLeavesTheRewardsStepToEnd) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "rewardAdModifierSettings");
    ASSERT_TRUE(settings);
    settings->SetValue("enabled", "true");
    settings->SetValue("minRuns", "0");
    // The test figures apply only outside production.
    launcher::StandIns::SelectEnvironment("dev");
    CPResultsScreenTest::testEnabled.Set(true);
    CPResultsScreenTest::coinsValue.Set(100);
    // A survival bonus of zero leaves the 100 coins as they are, so the bonus of some run cannot
    // change the figures.
    CPResultsScreenTest::customSurvivalBonus.Set(true);
    CPResultsScreenTest::survivalBonus.Set(0);
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    // The sequence lasts one second and calls OnCheckPause at 0.3, which is where the offer can
    // hold it. Both rounds need a fresh step, since the first one has been played to its end.
    const auto makeStep = [this] {
        return MakeTemplate(
                   "{'components': {'ResultsScreenStepRewards': {'sequence': '.', 'adButtonText': 'label'}, "
                   "'TweenSequence': {'totalDuration': 1.0, 'ignoreTimescale': true, 'elements': [{'startTime': 0.3, "
                   "'endTime': 0.3, 'OnStart': 'OnCheckPause'}]}}, 'children': {'label': {'rect': 'fill', "
                   "'components': {'Text': "
                   "{}}}}}")
            .Instantiate()
            ->GetComponent<ResultsScreenStepRewards>();
    };
    int finished = 0;
    const Trackable listener;

    // Offered and left alone, it waits at its pause for one of the two buttons.
    Ptr<ResultsScreenStepRewards> step = makeStep();
    step->OnFinished.Add({&listener, [&finished] { ++finished; }});
    step->Init(controller.get(), ResultsStep::REWARDS);
    ASSERT_TRUE(step->adModifierEnabled());
    step->Launch();
    // The offer's button names the multiplier.
    EXPECT_THAT(step->object().Find("label")->GetComponent<Text>()->text(), testing::HasSubstr("x2"));
    // Twice the length of the sequence. That it has not finished can only mean that it is being
    // held at 0.3.
    RunFor(2);
    EXPECT_EQ(finished, 0);
    step->OnContinueButton();
    // The 0.7 seconds left after the pause fit into this second.
    RunFor(1);
    EXPECT_EQ(finished, 1);

    // Continued before the pause, it plays on through it.
    finished = 0;
    step = makeStep();
    step->OnFinished.Add({&listener, [&finished] { ++finished; }});
    step->Init(controller.get(), ResultsStep::REWARDS);
    step->Launch();
    // Still before the pause at 0.3, so the choice is made while the sequence runs. When the pause
    // comes up it must see that the player has continued, or the step would wait for a button
    // already used.
    RunFor(0.1);
    step->OnContinueButton();
    RunFor(2);
    EXPECT_EQ(finished, 1);
    // Continuing refuses the offer, so no extra coins may be booked on the controller, which both
    // rounds share.
    EXPECT_EQ(controller->multipliedCoinsExtra(), 0);
    // The settings row is shared through the definitions manager, so the offer is switched off
    // again for whatever runs next.
    settings->SetValue("enabled", "false");
}

// The confetti burst afresh each time, and sound the unlock only when asked.
TEST_F(ResultsStageTest, TheConfettiSoundsTheUnlockOnlyWhenAsked) {
    SceneObject& stage = *MakeTemplate(
                              "{'components': {'ResultsSceneSetup': {'confettiFX': 'confetti'}}, 'children': {"
                              "'confetti': {'components': {'ParticleEmitter': {'playOnEnable': false, 'rate': 50, "
                              "'startLifetime': 5}}}}}")
                              .Instantiate();
    ResultsSceneSetup& setup = *stage.GetComponent<ResultsSceneSetup>();
    ParticleEmitter& confetti = *stage.Find("confetti")->GetComponent<ParticleEmitter>();
    EXPECT_FALSE(confetti.emitting());
    setup.LaunchConfettiFX(false);
    EXPECT_TRUE(confetti.emitting());
    EXPECT_FALSE(AudioController::IsPlaying("gv_unlock_dragon"));
    // At a rate of 50 a second about 25 particles are out by now, and with a lifetime of 5 seconds
    // none has gone. The check for more than 5 leaves plenty of room.
    RunFor(0.5);
    ASSERT_GT(confetti.particleCount(), 5);
    setup.LaunchConfettiFX(true);
    EXPECT_TRUE(confetti.emitting());
    // The 25 or so from the first burst are gone at once, so launching again clears the emitter
    // before it starts. Without the clearing the count could only have grown.
    EXPECT_LE(confetti.particleCount(), 1) << "afresh";
    EXPECT_TRUE(AudioController::IsPlaying("gv_unlock_dragon"));
}

// After the last dragon there is none to unlock: the step has nothing to show and, launched all the same, ends at once.
TEST_F(ResultsStageTest, TheDragonUnlockedStepAfterTheLastDragonShowsNothingAndEndsAtOnce) {
    // The last entry in the order of all dragons has none after it. It is set before Init, so the
    // step finds this dragon from the start.
    UsersManager::currentUser()->CurrentDragon = DragonManager::GetDragonsByOrder(DragonType::ALL).back()->sku();
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    const Ptr<ResultsScreenStepDragonUnlocked> step =
        MakeTemplate("{'components': {'ResultsScreenStepDragonUnlocked': {}}}")
            .Instantiate()
            ->GetComponent<ResultsScreenStepDragonUnlocked>();
    int finished = 0;
    const Trackable listener;
    step->OnFinished.Add({&listener, [&finished] { ++finished; }});
    step->Init(controller.get(), ResultsStep::DRAGON_UNLOCKED);
    EXPECT_FALSE(step->MustBeDisplayed());
    step->Launch();
    // No frame is run between the launch and this check, so the step has to finish inside Launch
    // itself. A step that waited for an animation that it does not have would hold up the results.
    EXPECT_EQ(finished, 1);
}

TEST_F(ResultsStageTest, LeavingTheResultsShowsTheLoadingScreenAtOnceAndOpensTheMenuWhereTheRunCameFrom) {
    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    // Bonus and boss runs go back to their own screens. The ordinary mode comes last on purpose of
    // the check: NONE must replace the boss screen left over from the pass before.
    for (const auto& [mode, screen] :
         {std::pair{SceneMode::BONUS, MenuScreen::BONUS_CHALLENGES},
          std::pair{SceneMode::BOSS, MenuScreen::BOSS_PORTAL}, std::pair{SceneMode::DEFAULT, MenuScreen::NONE}}) {
        // Hidden before each pass, so that finding it visible is the work of this GoToMenu. It is
        // checked without running a frame, since the screen has to be up at once.
        LoadingScreen::Toggle(false, false, false);
        SceneController::SetMode(mode);
        controller->GoToMenu();
        EXPECT_TRUE(LoadingScreen::isVisible()) << EnumName(mode);
        EXPECT_EQ(GameVars::menuInitialScreen(), screen) << EnumName(mode);
    }
}

TEST_F(ResultsStageTest, TheGuidedThirdRunsResultsTakeBackTheLentDragonAndItsSkinUnlessTheSkinWasGivenForGood) {
    using Guide = CNTutorialManager;
    UserProfile& user = *UsersManager::currentUser();
    // The tutorial is set going before the games are counted. Two games played make the coming one
    // the third, and together they put the guide into the step in which the classic dragon is
    // lent.
    Guide::SharedInstance().InitTutorialStep(CNTutorialStep::CNTUTORIAL_START);
    user.setGamesPlayed(2);
    ASSERT_TRUE(Guide::SharedInstance().isStepClassicProbation());
    // The loan is made again in each pass, because ending the round takes it back.
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given);
        Prefs::SetBoolPlayer(Guide::CLASSIC_SKIN_KEY, given);
        // Lent as the menu lends it for the run.
        user.CurrentDragon = Guide::CLASSIC;
        user.wardrobe()->SetSkinState(Guide::CLASSIC_TRIAL_SKIN, SkinState::OWNED);
        user.EquipDisguise(Guide::CLASSIC, Guide::CLASSIC_TRIAL_SKIN);
        // The dragon goes back in both cases, and only the skin depends on the stored mark. Not
        // given, it is locked and the classic dragon returns to its plain skin. Given, it stays
        // owned and worn.
        ResultsScreenController::Round3End();
        EXPECT_EQ(user.CurrentDragon, Guide::BABY);
        EXPECT_EQ(user.wardrobe()->GetSkinState(Guide::CLASSIC_TRIAL_SKIN),
                  given ? SkinState::OWNED : SkinState::LOCKED);
        EXPECT_EQ(user.GetEquipedDisguise(Guide::CLASSIC), given ? Guide::CLASSIC_TRIAL_SKIN : "dragon_classic_0");
    }
}

TEST_F(ResultsStageTest, AChestSlotShowsItsChestAndPopsTheRewardOfAFoundOneFacingTheStageCamera) {
    SceneObject& stage = *MakeTemplate(
                              "{'components': {'ResultsSceneSetup': {'camera': 'Camera'}},"
                              " 'children': {'Camera': {'position': [0, 3, -12], 'components': {'Camera': {}}},"
                              " 'slot': {'position': [2, 1, -2], 'rotation': [0, 10, 0],"
                              " 'components': {'ResultsSceneChestSlot': {}}}}}")
                              .Instantiate();
    ResultsSceneChestSlot& slot = *stage.Find("slot")->GetComponent<ResultsSceneChestSlot>();
    ASSERT_TRUE(slot.chestView());
    const auto chest = std::make_shared<Chest>();
    // Builds the reward by hand from an empty definition, so that the amount is known. 1250 is
    // large enough to show the separator in the popped text.
    const auto reward = [](Chest::RewardType type) {
        Chest::RewardData data{Definition{}};
        data.type = type;
        data.amount = 1250;
        return data;
    };
    const Chest::RewardData coins = reward(Chest::RewardType::SC);

    // Without a chest the slot is hidden; a chest of an earlier run stands open at once, without a sound.
    slot.InitFromChest(nullptr, coins);
    EXPECT_FALSE(slot.object().activeSelf());
    // COLLECTED marks a chest of an earlier run. It needs no opening animation, so the slot shows
    // the open chest with its coins straight away and must stay silent.
    chest->ChangeState(ChestState::COLLECTED);
    slot.InitFromChest(chest, coins);
    EXPECT_TRUE(slot.object().activeSelf());
    EXPECT_FALSE(AudioController::IsPlaying(slot.chestView()->openSFX()));
    EXPECT_TRUE(slot.chestView()->object().Find("rewards/coins")->activeSelf());

    // Not found in this run: it drops in with nothing to pop, and the reward's triggers do nothing.
    slot.LaunchResultsAnim(true);
    // Nothing was made to pop for this chest. The reward's triggers can still be called by the
    // animation, so hiding a reward that does not exist has to pass without harm.
    EXPECT_FALSE(slot.rewardObj());
    slot.HideResultsReward();

    // Found in this run: it drops in shut, lands, springs open and pops its amount, turned to the stage's camera.
    chest->ChangeState(ChestState::PENDING_REWARD);
    slot.InitFromChest(chest, reward(Chest::RewardType::PC));
    slot.LaunchResultsAnim(true);
    ASSERT_TRUE(slot.rewardObj());
    // The reward object is made when the animation is launched but stays off until the chest
    // opens. This is also why the search for its text below includes inactive objects.
    EXPECT_FALSE(slot.rewardObj()->activeSelf());
    EXPECT_EQ(slot.rewardObj()->name(), "PF_ChestPCReward(Clone)");
    WorldText& amount = *slot.rewardObj()->GetComponentInChildren<WorldText>(true);
    EXPECT_EQ(amount.text(), "+1,250");
    ASSERT_TRUE(RunUntil([&] { return slot.rewardObj()->activeSelf(); }, 30 * 3));
    // Lets the pop finish, so that the text has grown to its size and turned before it is
    // measured.
    RunFor(0.6);
    const Vec3 toCamera = stage.Find("Camera")->transform().position() - amount.transform().position();
    // Both vectors have length one, so the product is the cosine of the angle between them. Above
    // 0.999 they are less than about 2.6 degrees apart, although the slot itself is turned by 10
    // degrees and stands to one side of the camera.
    EXPECT_GT(Vec3::Dot(amount.transform().forward(), toCamera.normalized()), 0.999f);
    EXPECT_GT(amount.transform().worldScale().y, 0.5f);
    slot.HideResultsReward();
    RunFor(0.5);
    // Half a second after hiding, the amount has shrunk to nothing. The object is judged by its
    // scale, not by whether it is active.
    EXPECT_LT(std::abs(amount.transform().worldScale().y), 0.01f);
}

// In a canvas there is no stage setup to give a camera, so the slot takes the one that the canvas
// draws with. The camera stands off to the side, and a reward facing straight along the axis would
// fail the check.
TEST_F(ResultsStageTest, AChestSlotOnACanvasTurnsItsRewardToTheCanvasCamera) {
    SceneObject& root =
        *MakeTemplate(
             "{'children': {'Camera': {'position': [4, 0, -10], 'components': {'Camera': {}}},"
             " 'canvas': {'rect': 'fill', 'components': {'Canvas': {'mode': 'Camera', 'worldCamera': '../Camera'}},"
             " 'children': {'slot': {'components': {'ResultsSceneChestSlot': {'uiMode': true}}}}}}}")
             .Instantiate();
    ResultsSceneChestSlot& slot = *root.Find("canvas/slot")->GetComponent<ResultsSceneChestSlot>();
    const auto chest = std::make_shared<Chest>();
    chest->ChangeState(ChestState::PENDING_REWARD);
    slot.InitFromChest(chest, ChestManager::GetRewardData(1));
    // Lets the canvas place its children before the reward is made and turned.
    RunFrames(2);
    // Without its drop, it springs open at once.
    slot.LaunchResultsAnim(false);
    ASSERT_TRUE(slot.rewardObj());
    ASSERT_TRUE(RunUntil([&] { return slot.rewardObj()->activeSelf(); }, 30 * 3));
    RunFor(0.6);
    Transform& amount = slot.rewardObj()->GetComponentInChildren<WorldText>()->transform();
    const Vec3 toCamera = root.Find("Camera")->transform().position() - amount.position();
    EXPECT_GT(Vec3::Dot(amount.forward(), toCamera.normalized()), 0.999f);
}

// With no camera to measure the picture by, the dragon is shown as its slot places it.
TEST_F(ResultsStageTest, AStageWithoutACameraShowsTheDragonAsItsSlotPlacesIt) {
    SceneObject& stage =
        *MakeTemplate(
             "{'components': {'ResultsSceneSetup': {'dragonSlot': 'DragonSlot'}},"
             " 'children': {'DragonSlot': {'components': {'MenuDragonLoader': {'useResultsScreen': true}}}}}")
             .Instantiate();
    ResultsSceneSetup& setup = *stage.GetComponent<ResultsSceneSetup>();
    // Set before the launch, because the slot loads the dragon that is the player's current one at
    // that moment.
    UsersManager::currentUser()->CurrentDragon = "dragon_classic";
    setup.LaunchDragonAnim();
    const Ptr<MenuDragonPreview> preview = setup.dragonSlot()->dragonInstance();
    ASSERT_TRUE(preview);
    // Read right after the launch and compared two seconds later. With a camera the setup could
    // change the scale to fit the dragon into the picture; without one it has nothing to measure
    // by and must leave it alone.
    const Vec3 placed = preview->transform().localScale();
    RunFor(2);
    EXPECT_TRUE(preview->object().activeInHierarchy());
    EXPECT_EQ(preview->transform().localScale(), placed);
}

// Goes through dragons of very different sizes and projects every drawn vertex through the stage's
// camera over four seconds of animation. The dragon has to stay inside the picture in every pose,
// not only in the one it starts with, and must still be of a fair size.
TEST_F(ResultsStageTest, EveryDragonStandsInsideThePictureWithItsWingsOpen) {
    // The stage's own camera and dragon slot, at 16:9: the largest dragons were laid out past its left edge.
    SceneObject& stage = *MakeTemplate(
                              "{'components': {'ResultsSceneSetup': {'camera': 'Camera', 'dragonSlot': 'DragonSlot',"
                              " 'dragonSlotViewPosition': 'DragonView'}},"
                              " 'children': {'Camera': {'position': [2.5, 3, -12], 'rotation': [6, 0, 0],"
                              " 'components': {'Camera': {'fieldOfView': 40}}},"
                              " 'DragonSlot': {'position': [-1.3, 1.4, -2], 'rotation': [0, -20, 0],"
                              " 'components': {'MenuDragonLoader': {'useResultsScreen': true}}},"
                              " 'DragonView': {'position': [-1.3, 2.5, -2]}}}")
                              .Instantiate();
    ResultsSceneSetup& setup = *stage.GetComponent<ResultsSceneSetup>();
    const Camera& camera = *setup.camera();
    for (const std::string_view sku : {"dragon_baby", "dragon_classic", "dragon_devil", "dragon_balrog"}) {
        SCOPED_TRACE(sku);
        UsersManager::currentUser()->CurrentDragon = std::string(sku);
        setup.LaunchDragonAnim();
        const Ptr<MenuDragonPreview> preview = setup.dragonSlot()->dragonInstance();
        ASSERT_TRUE(preview);
        // A part switched off far out of the picture, and a renderer with nothing to draw, are not measured.
        SceneObject& hidden = *SceneObject::Create("HiddenPart");
        hidden.SetParent(&preview->object());
        // Thirty units to the side is far outside the picture. If this disabled part were
        // measured, the dragon would have to shrink a great deal to fit it in, and the check of
        // its height at the end would fail.
        hidden.transform().setPosition(preview->transform().position() + Vec3(-30.f, 0.f, 0.f));
        const Ptr<MeshRenderer> hiddenMesh = hidden.AddComponent<MeshRenderer>();
        hiddenMesh->setMesh(Mesh::Of(MeshShape::Cube));
        hiddenMesh->setEnabled(false);
        SceneObject& empty = *SceneObject::Create("EmptyPart");
        empty.SetParent(&preview->object());
        // A renderer without a mesh has no extent. It must be skipped and not read through a
        // missing mesh.
        empty.AddComponent<MeshRenderer>();
        // Through the wings' widest, every point of the posed model is in the picture.
        Vec2 low(1.f, 1.f);
        // The bounds start inside out, low at 1 and high at 0, so the first points seen set them
        // and later ones can only widen them. The picture runs from 0 to 1 in both directions.
        Vec2 high(0.f, 0.f);
        Mesh posed;
        // A hundred steps of 0.04 seconds make four seconds.
        for (int frame = 0; frame < 100; ++frame) {
            RunFor(0.04);
            for (MeshRenderer* mesh : preview->object().GetComponentsInChildren<MeshRenderer>(false)) {
                // The test measures by the same rule that it expects of the stage: disabled
                // renderers and those without a mesh do not count. Otherwise the hidden part added
                // above would break the bounds by itself.
                if (!mesh->enabled() || !mesh->mesh()) continue;
                const Mesh* shape = mesh->mesh().get();
                if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(mesh)) {
                    // A skinned mesh keeps its vertices in the rest pose, with the wings not where
                    // they are drawn. Baking writes the present pose into a mesh that is used
                    // again for each renderer, so shape is good only until the next bake.
                    skinned->BakeMesh(posed);
                    shape = &posed;
                }
                for (const Vertex& vertex : shape->vertices()) {
                    // From the mesh's own space to the world and from there to the picture, where
                    // x and y between 0 and 1 are visible.
                    const Vec3 seen =
                        camera.WorldToViewportPoint(mesh->transform().localToWorld().TransformPoint(vertex.position));
                    low = Vec2(std::min(low.x, seen.x), std::min(low.y, seen.y));
                    high = Vec2(std::max(high.x, seen.x), std::max(high.y, seen.y));
                }
            }
        }
        EXPECT_GE(low.x, 0.f);
        EXPECT_GE(low.y, 0.f);
        EXPECT_LE(high.x, 1.f);
        EXPECT_LE(high.y, 1.f);
        // And it is not shrunk to a speck: it still fills a good share of the picture's height.
        EXPECT_GT(high.y - low.y, 0.15f);
    }
}

}  // namespace
}  // namespace game
