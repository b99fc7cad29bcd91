/*
 * Exercises the menu's dragon models: idle variations, clip events, the fire at the mouth, and the
 * bird that shares a variation with its dragon. Small templates built from text or taken from the
 * shipped bundles stand in for full models. A preview picks a variation while it idles; a bird
 * control then plays the bird and adjusts its animator's speed until it is in step with the
 * dragon's. The bird's view is also run alone to check burning, freezing and hiding. Most timings
 * are checked by running the game for a set time, with tolerances for the length of a frame.
 */
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "game/assets/ShippedBundles.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/selection/MenuDragonBirds.h"
#include "game/menus/selection/MenuDragonPreview.h"

namespace game {
namespace {

/// A menu model on a creature's body and controller, with the menu's clip events.
class MenuDragonPreviewTest : public GameFixture {
protected:
    // The configs are spliced in as the text of a list, so "[]" makes a model without variations.
    // The animator and the clip events sit on the child "view", below the preview.
    Ptr<MenuDragonPreview> MakePreview(const std::string& configs) {
        const Ptr<SceneObject> model =
            MakeTemplate("{'components': {'MenuDragonPreview': {'altAnimConfigs': " + configs +
                         "}}, 'children': {'view': {'model': 'creatures/sheep', 'components': {'Animator': "
                         "{'controller': 'Creature'}, 'DragonAnimationEventsMenu': {}}}}}")
                .Instantiate();
        return model->GetComponent<MenuDragonPreview>();
    }
};

TEST_F(MenuDragonPreviewTest, OnlyTheFirstDueVariationStartsAndOnlyWhileIdle) {
    // Both variations have the same range and countdown and so come due together; their place in
    // the list decides which one starts.
    const Ptr<MenuDragonPreview> preview =
        MakePreview("[{'range': [2, 2], 'timeToNext': 2.5}, {'range': [2, 2], 'timeToNext': 2.5}]");
    RunFrames(1);
    // Nothing moves until the model idles.
    RunFor(1);
    // -1 means that no variation is running.
    EXPECT_EQ(preview->currentAltAnimIndex(), -1);
    preview->SetAnim(MenuDragonPreview::Anim::IDLE);
    RunFor(1);
    EXPECT_EQ(preview->currentAltAnimIndex(), 0);
    // The second kept its lowered countdown and waits for the first to end.
    EXPECT_GT(preview->altAnimConfigs()[1].m_timeToNext, -0.5f);
}

TEST_F(MenuDragonPreviewTest, AVariationAboveTheLevelLimitNeverStarts) {
    // A countdown of 0 would make this variation due at once, so its level is all that holds it
    // back.
    const Ptr<MenuDragonPreview> preview = MakePreview("[{'range': [0, 0], 'timeToNext': 0, 'animationLevel': 11}]");
    RunFrames(1);
    preview->SetAnim(MenuDragonPreview::Anim::IDLE);
    RunFor(2);
    EXPECT_EQ(preview->currentAltAnimIndex(), -1);
    // The countdown is not lowered either: two idle seconds would have taken it below zero.
    EXPECT_FLOAT_EQ(preview->altAnimConfigs()[0].m_timeToNext, 0.f);
}

// Records each toggle in order. The cast is sound as long as the listener is added for
// BOOST_TOGGLED alone, whose info is a ToggleParam.
class BoostListener : public Trackable, public IBroadcastListener {
public:
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
        values.push_back(static_cast<const ToggleParam&>(info).value);
    }
    std::vector<bool> values;
};

TEST_F(MenuDragonPreviewTest, ClipEventsToggleTheBoostAndSkipMissingPropulsors) {
    const Ptr<MenuDragonPreview> preview = MakePreview("[]");
    RunFrames(1);
    const Ptr<DragonAnimationEventsMenu> events = preview->GetComponentInChildren<DragonAnimationEventsMenu>();
    ASSERT_TRUE(events);
    BoostListener listener;
    Broadcaster::AddListener(BroadcastEventType::BOOST_TOGGLED, &listener);
    events->ToggleEvent(0);
    events->ToggleEvent(-3);
    events->ToggleEvent(1);
    events->ToggleEvent(4);
    // The listener lives on the stack and has to be taken off before it goes out of scope.
    Broadcaster::RemoveListener(BroadcastEventType::BOOST_TOGGLED, &listener);
    // Values above zero switch the boost on: 0 and -3 give false, 1 and 4 give true.
    EXPECT_EQ(listener.values, (std::vector<bool>{false, false, true, true}));
    // The sheep has none of the four propulsors, and no fire: both pass quietly.
    events->TurnOnPropulsors();
    events->StartFire();
    EXPECT_FALSE(preview->fireActive());
}

// A fire put on a scaled model stands at its mouth's anchor, turned over, at its own size whatever the model's scale.
TEST_F(MenuDragonPreviewTest, AFireStandsAtTheMouthTurnedOverAtItsOwnSizeAndIsNotPutOnTwice) {
    SceneObject& model = *MakeTemplate(
                              "{'scale': [2, 4, 5], 'components': {'MenuDragonPreview': {}}, 'children': {'head': "
                              "{'children': {'Fire_Dummy_Menu': {'position': [1, 2, 3]}}}}}")
                              .Instantiate();
    MenuDragonPreview& preview = *model.GetComponent<MenuDragonPreview>();
    SceneObject& anchor = *model.FindDescendant("Fire_Dummy_Menu");
    const Ptr<SceneObject> ice = MakeTemplate("{'position': [7, 7, 7]}").Instantiate();
    // The fire handed over is inactive and has a position of its own; neither may affect where it
    // ends up.
    ice->SetActive(false);
    preview.EquipFire(ice);
    ASSERT_EQ(anchor.children().size(), 1u);
    const Transform& fire = anchor.children().front()->transform();
    // The template's [7, 7, 7] is dropped, so the fire sits exactly on the anchor.
    EXPECT_EQ(fire.localPosition(), Vec3::zero);
    EXPECT_LT(Quat::Angle(fire.localRotation(), Quat::AngleAxis(180.f, Vec3::forward)), 0.1f);
    // The inverse of the model's scale on each axis: 1/2, 1/4 and 1/5 cancel the [2, 4, 5] above,
    // which leaves a world size of 1.
    EXPECT_EQ(fire.localScale(), Vec3(0.5f, 0.25f, 0.2f));
    // The same fire again changes nothing.
    preview.EquipFire(ice);
    EXPECT_EQ(anchor.children().size(), 1u);
}

TEST_F(MenuDragonPreviewTest, ClipEventsBreatheFromTheAnchorRaiseTheGroundDustUprightRestartTheAnchorAndShake) {
    LoadShippedBundles();
    // The mouth is turned on two axes so that an effect merely following it does not point
    // straight up. Its looping "glow" is there from the start and serves the restart check at the
    // end.
    SceneObject& model = *MakeTemplate(R"({'children': {'view': {
        'components': {'DragonAnimationEventsMenu': {'particleData': 'FX_MenuBreath', 'particleAnchor': 'mouth'}},
        'children': {'mouth': {'rotation': [40, 0, 30], 'children': {'glow': {'components': {
            'ParticleEmitter': {'loop': true, 'playOnEnable': true, 'rate': 30, 'duration': 1}}}}}}}}})")
                              .Instantiate();
    RunFrames(1);
    DragonAnimationEventsMenu& events = *model.FindDescendant("view")->GetComponent<DragonAnimationEventsMenu>();
    SceneObject& mouth = *model.FindDescendant("mouth");
    // Lists what the events have put under the mouth, leaving out the glow that belongs to the
    // template.
    const auto made = [&] {
        std::vector<SceneObject*> found;
        for (SceneObject* child : mouth.children())
            if (child && child->name() != "glow") found.push_back(child);
        return found;
    };

    const Trackable listener;
    std::vector<std::pair<float, float>> shakes;
    Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>(
        {&listener, [&](float seconds, float intensity) { shakes.emplace_back(seconds, intensity); }});
    events.CameraShake();
    EXPECT_EQ(shakes, (std::vector<std::pair<float, float>>{{0.5f, 0.25f}})) << "a light shake of the menu's camera";

    // The effect is made at the first call that needs it, at the anchor and turned with it, and played.
    ASSERT_TRUE(made().empty());
    // The first call makes the effect; later ones must find and reuse it, which is why the count
    // stays at 1 below.
    events.SpawnParticle();
    ASSERT_EQ(made().size(), 1u);
    SceneObject& effect = *made().front();
    ParticleEmitter& emitter = *effect.GetComponentInChildren<ParticleEmitter>(true);
    EXPECT_EQ(effect.transform().localPosition(), Vec3::zero);
    EXPECT_LT(Quat::Angle(effect.transform().localRotation(), Quat::identity), 0.1f);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(emitter.emitting());
    // The same one each time, started again, and switched on if it was off.
    const auto again = [&](void (DragonAnimationEventsMenu::*event)()) {
        // Tries the event on a stopped emitter and then on an inactive effect. In both states the
        // event must bring back the one effect instead of making another.
        emitter.Stop();
        (events.*event)();
        EXPECT_EQ(made().size(), 1u);
        EXPECT_TRUE(emitter.emitting());
        effect.SetActive(false);
        (events.*event)();
        EXPECT_TRUE(effect.activeSelf());
    };
    again(&DragonAnimationEventsMenu::SpawnParticle);

    // A ground hit sends it straight up, however the head leans.
    ASSERT_LT(Vec3::Dot(effect.transform().rotation() * Vec3::forward, Vec3::up), 0.9f);
    again(&DragonAnimationEventsMenu::GroundHit);
    // Measured in world space, as the effect is still a child of the tilted mouth. A dot product
    // of 0.999 allows a lean of about 2.5 degrees.
    EXPECT_GT(Vec3::Dot(effect.transform().rotation() * Vec3::forward, Vec3::up), 0.999f);

    // Switching the anchor off and on starts what it holds afresh.
    const ParticleEmitter& glow = *mouth.FindDescendant("glow")->GetComponent<ParticleEmitter>();
    RunFor(0.5);
    // At 30 particles a second, half a second gives about 15, well above the 3 needed to make the
    // drop to zero meaningful.
    ASSERT_GT(glow.particleCount(), 3);
    events.EnableParticle();
    EXPECT_TRUE(mouth.activeSelf());
    // The count is read with no frame in between: the event switches the anchor off and on within
    // the one call.
    EXPECT_EQ(glow.particleCount(), 0);
    EXPECT_TRUE(glow.emitting());
}

/// A menu dragon whose first variation it shares with a bird, which it starts half a second after it idles.
class MenuDragonBirdTest : public GameFixture {
protected:
    MenuDragonBirdTest() {
        LoadShippedBundles();
        SceneObject& model = *MakeTemplate(R"({'components': {
            'MenuDragonPreview': {'altAnimConfigs': [{'range': [0, 0], 'timeToNext': 0.5, 'special': 'BIRD'}]},
            'MenuDragonBirdControl': {'birdTemplate': {'template': 'menus/PF_Bird'}, 'materials': ['Unlit']}},
            'children': {'view': {'components': {'Animator': {'controller': 'menus/BirdDragon'}},
                                  'children': {'marker': {}}}}})")
                                  .Instantiate();
        preview = model.GetComponent<MenuDragonPreview>();
        control = model.GetComponent<MenuDragonBirdControl>();
        dragon = model.FindDescendant("view")->GetComponent<Animator>();
        // The bird is fetched after a first frame, by which time the control has made it.
        RunFrames(1);
        bird = control->birdInstance();
        // Keeps a missing bird from crashing the constructor, so that the case can report it
        // instead.
        birdAnimator = bird ? bird->GetComponent<Animator>() : nullptr;
    }

    // Positive while the dragon is ahead, negative while the bird is. Both clips are read as a
    // fraction of their length: 0.10 for the dragon and 0.15 for the bird give -0.05.
    float Gap() const { return dragon->CurrentState(0).normalizedTime - birdAnimator->CurrentState(0).normalizedTime; }
    // Sets the animator's parameter directly, passing by the preview's countdown, so a case can
    // choose how far apart the two clips start.
    void StartVariation() const { dragon->SetInt("AltAnimation", 0); }

    Ptr<MenuDragonPreview> preview;
    Ptr<MenuDragonBirdControl> control;
    Ptr<Animator> dragon;
    Ptr<SceneObject> bird;
    Ptr<Animator> birdAnimator;
};

TEST_F(MenuDragonBirdTest, TheVariationWithTheBirdFliesItOnceInOneOfItsLooks) {
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->parent(), &dragon->object()) << "it sits on the dragon's view";
    EXPECT_FALSE(bird->activeSelf());
    preview->SetAnim(MenuDragonPreview::Anim::IDLE);
    // Less than the half second of the countdown, so the bird must still be hidden.
    RunFor(0.3);
    EXPECT_FALSE(control->playingBird());
    ASSERT_TRUE(RunUntil([&] { return control->playingBird(); }, 30));
    EXPECT_TRUE(bird->activeSelf());
    EXPECT_TRUE(birdAnimator->CurrentState(0).Is(MenuDragonBirdControl::SELECTION_SCREEN));
    // The control was given a single material, which makes its choice of look predictable.
    EXPECT_EQ(bird->GetComponentInChildren<Renderer>(true)->sharedMaterial(), Resources::Load<Material>("Unlit"));
    // Its part of the variation lasts four seconds; then it is gone.
    RunFor(3.5);
    EXPECT_TRUE(bird->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !control->playingBird(); }, 60));
    EXPECT_FALSE(bird->activeSelf());
}

TEST_F(MenuDragonBirdTest, ABirdAheadOfItsDragonWaitsForItsVariationAndSlowsIntoStep) {
    // The dragon has not begun its variation, so there is nothing yet for the bird to match.
    control->PlayBird();
    RunFor(0.5);
    EXPECT_TRUE(bird->activeSelf());
    EXPECT_TRUE(control->waitingToSync()) << "the dragon still idles";
    // While it waits, the bird flies at nine tenths of its speed, which keeps its lead small.
    EXPECT_FLOAT_EQ(birdAnimator->speed(), 0.9f);
    // Played again, it starts over.
    control->PlayBird();
    RunFrames(1);
    EXPECT_LT(birdAnimator->CurrentState(0).normalizedTime, 0.02f);
    // Lets the bird gain a lead again after the restart, so that the gap below is negative.
    RunFor(0.2);

    StartVariation();
    RunFrames(2);
    ASSERT_TRUE(dragon->CurrentState(0).Is("MenuAlt1"));
    ASSERT_LT(Gap(), -0.01f);
    // The speed is 1 plus three times the gap: a bird ahead by 0.05 flies at 0.85. The tolerance
    // allows for the gap having moved on since the speed was set.
    EXPECT_NEAR(birdAnimator->speed(), Gap() * 3 + 1, 0.03f);
    EXPECT_LT(birdAnimator->speed(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return !control->waitingToSync(); }, 150));
    // Back to normal speed once in step; any other speed would open the gap again.
    EXPECT_FLOAT_EQ(birdAnimator->speed(), 1.f);
    RunFrames(1);
    EXPECT_NEAR(Gap(), 0.f, 0.005f);
    EXPECT_TRUE(control->playingBird());
}

TEST_F(MenuDragonBirdTest, ABirdBehindItsDragonHurriesIntoStepAndLeavesWithTheControl) {
    StartVariation();
    // The dragon gets a head start, so this time the gap is positive and the bird has to speed up.
    RunFor(0.2);
    control->PlayBird();
    RunFrames(1);
    ASSERT_GT(Gap(), 0.01f);
    EXPECT_GT(birdAnimator->speed(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return !control->waitingToSync(); }, 150));
    RunFrames(1);
    EXPECT_NEAR(Gap(), 0.f, 0.005f);
    control->setEnabled(false);
    // No frame is run first: disabling the control hides the bird straight away, even in the
    // middle of its flight.
    EXPECT_FALSE(bird->activeSelf());
}

/// The bird alone, as its animation burns, freezes or hides it.
class MenuDragonBirdViewTest : public GameFixture {
protected:
    MenuDragonBirdViewTest() { LoadShippedBundles(); }
};

TEST_F(MenuDragonBirdViewTest, ABurntBirdTurnsToAshesInOneAndAQuarterSecondsAndComesBackWhole) {
    SceneObject& bird = *Resources::LoadTemplate("menus/PF_Bird")->Instantiate();
    const Ptr<MenuDragonBirdView> view = bird.GetComponent<MenuDragonBirdView>();
    Renderer& renderer = *bird.GetComponentInChildren<Renderer>(true);
    // Kept to show later that the bird gets back this very material and not a copy of it.
    const std::shared_ptr<Material> original = renderer.sharedMaterial();
    RunFrames(1);
    view->Burn();
    const std::shared_ptr<Material> ash = renderer.sharedMaterial();
    ASSERT_NE(ash, original);
    EXPECT_EQ(ash->shader(), Resources::Load<Material>("Game/Materials/BurnToAshes")->shader());
    EXPECT_FLOAT_EQ(ash->GetFloat("_AshLevel"), 0.f);
    RunFor(0.625);
    // 0.625 seconds is half of 1.25, so the ash level should be about 0.5.
    EXPECT_NEAR(ash->GetFloat("_AshLevel"), 0.5f, 0.03f);
    EXPECT_TRUE(renderer.enabled());
    RunFor(0.7);
    // 0.625 and 0.7 make 1.325 seconds, past the end of the burn: the level stops at 1 and the
    // renderer is switched off.
    EXPECT_FLOAT_EQ(ash->GetFloat("_AshLevel"), 1.f);
    EXPECT_FALSE(renderer.enabled());

    // The next flight shows it as it was.
    bird.SetActive(false);
    bird.SetActive(true);
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(renderer.sharedMaterial(), original);
    EXPECT_FLOAT_EQ(ash->GetFloat("_AshLevel"), 0.f);
    view->Disappear();
    EXPECT_FALSE(renderer.enabled());
}

TEST_F(MenuDragonBirdViewTest, AFrozenBirdGrowsItsIceOverHalfASecondAndAgainFromNothingWhenFrozenAgain) {
    SceneObject& bird = *MakeTemplate(R"({'components': {'MenuDragonBirdView': {'prepareForFreeze': true,
        'anchor': 'body'}}, 'children': {'body': {'model': 'creatures/sheep'}}})")
                             .Instantiate();
    const Ptr<MenuDragonBirdView> view = bird.GetComponent<MenuDragonBirdView>();
    // The sheep's body may have children of its own, so the ice is checked as one more than this
    // count.
    const int before = bird.FindDescendant("body")->transform().childCount();
    view->Freeze();
    // The ice need not be there when Freeze returns, so the case waits for it.
    ASSERT_TRUE(RunUntil([&] { return view->iceEffect() != nullptr; }, 120));
    const Ptr<SceneObject> ice = view->iceEffect();
    EXPECT_EQ(ice->parent(), bird.FindDescendant("body").get());
    RunFrames(2);
    EXPECT_EQ(bird.FindDescendant("body")->transform().childCount(), before + 1);
    RunFor(0.18);
    // Together with the frames already run, about a quarter of a second has passed, half of the
    // growth time.
    EXPECT_NEAR(ice->transform().localScale().x, 0.5f, 0.08f);
    RunFor(0.4);
    const float grown = ice->transform().localScale().x;
    EXPECT_GT(grown, 0.9f);
    RunFrames(3);
    EXPECT_FLOAT_EQ(ice->transform().localScale().x, grown) << "it stops growing after half a second";

    view->Freeze();
    // The second freeze reuses the ice already made and starts its growth over from nothing.
    EXPECT_EQ(view->iceEffect(), ice);
    EXPECT_LT(ice->transform().localScale().x, 0.1f);
    RunFor(0.25);
    // 0.25 of 0.5 seconds is half the growth, the same as the first time.
    EXPECT_NEAR(ice->transform().localScale().x, 0.5f, 0.08f);
    bird.SetActive(false);
    EXPECT_FALSE(ice->activeSelf());
}

TEST_F(MenuDragonBirdViewTest, ABirdNotReadiedForIceStaysAsItIsWhenFrozen) {
    SceneObject& bird = *Resources::LoadTemplate("menus/PF_Bird")->Instantiate();
    const int children = static_cast<int>(bird.transform().childCount());
    // This template is not prepared for freezing, so the call must leave neither an ice effect nor
    // an extra child, even after half a second.
    bird.GetComponent<MenuDragonBirdView>()->Freeze();
    RunFor(0.5);
    EXPECT_FALSE(bird.GetComponent<MenuDragonBirdView>()->iceEffect());
    EXPECT_EQ(static_cast<int>(bird.transform().childCount()), children);
}

}  // namespace
}  // namespace game
