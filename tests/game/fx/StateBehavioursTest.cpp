// The behaviours that animation states carry, and the composer that keeps an effect's size whatever it hangs from.
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "game/fx/animation/StateChoices.h"
#include "game/fx/animation/StateSignals.h"
#include "game/fx/particles/ParticleEffectComposer.h"
#include "game/fx/particles/ParticleScaler.h"
#include "support/EngineTest.h"

namespace game {
namespace {

/// Hears what the states of its object's animator send.
class Listener : public Component {
    CLASS(Listener, Component)

public:
    void IdleLeft() { heard.emplace_back("IdleLeft"); }
    void Swung() { heard.emplace_back("Swung"); }
    void FightStart() { heard.emplace_back("FightStart"); }
    void FightEnd() { heard.emplace_back("FightEnd"); }

    // Keeps the messages in the order of their arrival, repeats included, so that a test can
    // compare the whole sequence.
    std::vector<std::string> heard;
};

// Lists the methods for reflection under the very names that the tests expect the states' messages
// to carry.
DESCRIBE(Listener, IdleLeft, Swung, FightStart, FightEnd)

class StateBehavioursTest : public EngineTest {
protected:
    /// An animator of the controller, with the object that its clips move.
    Animator& MakeRig(std::string_view controller, std::string_view components = "") {
        // The extra components are pasted in right after the animator's closing brace, so the text
        // has to begin with a comma, as in ", 'AnimStateSetups': {...}". Doubled braces come out
        // of the format as single ones.
        return *MakeTemplate(fmt::format("{{'components': {{'Animator': {{'controller': '{}'}}{}}}, "
                                         "'children': {{'marker': {{}}}}}}",
                                         controller, components))
                    .Instantiate()
                    ->GetComponent<Animator>();
    }
};

TEST_F(StateBehavioursTest, StatesAndMachinesRaiseTheirFlagsAndSendTheirMessagesAsTheyAreEnteredAndLeft) {
    SceneObject& rig = *Resources::LoadTemplate("fx/PF_Signals")->Instantiate();
    Animator& animator = *rig.GetComponent<Animator>();
    Listener& listener = *rig.AddComponent<Listener>();
    // Lets the animator settle in its first state before the parameter changes, so that leaving
    // that state is something it can report.
    RunFrames(2);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.5f);
    animator.SetBool("go", true);
    RunFrames(2);
    EXPECT_TRUE(animator.GetBool("fighting"));
    EXPECT_TRUE(animator.GetBool("inside"));
    // The order counts: the state that is left speaks first, and what is entered speaks after it.
    // Comparing the whole list also rules out repeats.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"IdleLeft", "FightStart", "Swung"}));
    EXPECT_FALSE(animator.GetBool("blink"));
    // Takes the swing past the half second at which the flag goes up. It was still down just after
    // entering, so time raises it and not the entry.
    RunFor(0.6);
    EXPECT_TRUE(animator.GetBool("blink")) << "half a second into the swing";

    // Forgets the messages of the way in, so that the next comparison holds just what the way back
    // sends.
    listener.heard.clear();
    animator.SetBool("go", false);
    RunFrames(2);
    EXPECT_FALSE(animator.GetBool("fighting"));
    EXPECT_FALSE(animator.GetBool("inside"));
    EXPECT_EQ(listener.heard, std::vector<std::string>{"FightEnd"});

    // Idle sends nothing on its way to the state that it names.
    listener.heard.clear();
    animator.SetBool("walk", true);
    RunFrames(2);
    EXPECT_TRUE(listener.heard.empty());
    // The object is still active during the walk, so it is the leaving, a few lines on, that
    // deactivates it.
    EXPECT_TRUE(rig.activeSelf());
    animator.SetBool("walk", false);
    RunFrames(2);
    EXPECT_FALSE(rig.activeSelf()) << "leaving the walk puts it away";
}

TEST_F(StateBehavioursTest, ALoopingStateEndsThenStartsOnItsFirstUpdateAndStartsAgainAtEachNewRound) {
    // No controller is involved: the test calls the behaviour by hand and gives it the times it
    // wants, with the animator serving as argument and as the owner of the callbacks.
    Animator& animator = *Make<Animator>();
    StartEndMachineBehaviour behaviour;
    std::vector<std::string> heard;
    behaviour.onStart.Add({&animator, [&](int hash) { heard.push_back(fmt::format("start {}", hash)); }});
    behaviour.onEnd.Add({&animator, [&](int hash) { heard.push_back(fmt::format("end {}", hash)); }});

    StateInfo state{.shortHash = 7, .loops = true};
    // The second visit enters with the 2.05 left over from the first. Hearing the same four
    // messages again shows that entering forgets the rounds counted before.
    for (int visit = 0; visit < 2; ++visit) {
        behaviour.OnStateEnter(animator, state, 0);
        // The first update, at 0.1, gives the end and a start. 0.6 is in the same round; 1.2 opens
        // round one and gives a start; 1.9 adds nothing; 2.05 opens round two and gives the last
        // start.
        for (const float time : {0.1f, 0.6f, 1.2f, 1.9f, 2.05f}) {
            state.normalizedTime = time;
            behaviour.OnStateUpdate(animator, state, 0);
        }
        EXPECT_EQ(heard, (std::vector<std::string>{"end 7", "start 7", "start 7", "start 7"})) << "visit " << visit;
        heard.clear();
    }
}

TEST_F(StateBehavioursTest, PropsOfOneKindStartTheirIdleEachAtItsOwnPointOfTheCycle) {
    std::vector<Animator*> props;
    // The props are made together and run for the same frames, so without an offset of their own
    // their phases would be equal.
    for (int i = 0; i < 8; ++i) props.push_back(&MakeRig("Idle"));
    RunFrames(2);
    std::vector<float> phases;
    // Drops whole rounds and keeps the place within the cycle, from 0 up to 1.
    for (Animator* prop : props) phases.push_back(std::fmod(prop->CurrentState().normalizedTime, 1.f));
    const auto [low, high] = std::ranges::minmax(phases);
    // If the draws are even over the cycle, all eight fall within 0.2 of each other less than once
    // in ten thousand runs.
    EXPECT_GT(high - low, 0.2f) << "eight draws from the whole cycle";
}

TEST_F(StateBehavioursTest, VersionATakesDrawsUpToFiftyAndVersionBTheRest) {
    Animator& animator = *Resources::LoadTemplate("fx/PF_Choices")->Instantiate()->GetComponent<Animator>();
    AnimRandom& random = *animator.FindBehaviours<AnimRandom>().at(0);
    // Handing the draw in takes chance out of the test. 50 and 51 stand on the two sides of the
    // split, and going from one to the other shows that a choice also lowers the flag of the
    // version not taken.
    for (const auto [draw, versionA] : {std::pair{0, true}, {50, true}, {51, false}, {99, false}}) {
        random.Choose(animator, draw);
        EXPECT_EQ(animator.GetBool("versionA"), versionA) << draw;
        EXPECT_EQ(animator.GetBool("versionB"), !versionA) << draw;
    }
}

TEST_F(StateBehavioursTest, AMachineFidgetsEverySecondAndDrawsItsWaitAfreshEachTimeItIsEntered) {
    // A machine on the base layer, with its fidget.
    Animator& animator = MakeRig("fx/Idles");
    const auto in = [&](const char* state) { return animator.CurrentState().Is(state); };
    // Uses up 0.6 s of the machine's one-second wait. Were the remaining 0.4 s kept while it is
    // out, the fidget would come within the next 0.6 s spent in it.
    RunFor(0.6);
    EXPECT_TRUE(in("Still"));
    animator.SetBool("out", true);
    RunFor(1);
    ASSERT_TRUE(in("Out"));
    animator.SetBool("out", false);
    RunFrames();
    ASSERT_TRUE(in("Still"));

    RunFor(0.6);
    EXPECT_TRUE(in("Still")) << "a wait drawn afresh on entering, not the 0.4 s left of the last";
    RunFor(0.6);
    EXPECT_TRUE(in("Fidget")) << "a second in";
    // About 1.8 s after entering: the fidget that began at 1 s has run out, and the next is not
    // yet due.
    RunFor(0.6);
    EXPECT_TRUE(in("Still"));
    // About 2.2 s after entering, past the second fidget's time at 2 s. A wait counted from the
    // end of the first fidget would not have run out yet.
    RunFor(0.4);
    EXPECT_TRUE(in("Fidget")) << "a second after the last, counted through the fidget too";
}

TEST_F(StateBehavioursTest, ABlendSwapsBetweenItsEndsEverySecondStartingAtTheFirstUpdate) {
    Animator& animator = MakeRig("fx/Idles");
    ASSERT_FLOAT_EQ(animator.GetFloat("sway"), 0.5f);
    RunFrames();
    EXPECT_FLOAT_EQ(animator.GetFloat("sway"), 0.f) << "it was above 0";
    // Counted from the first update, the checks fall at about 0.8, 1.2, 1.8, 2.2 and 3.2 s, and
    // the swaps at 1, 2 and 3 s. Each check keeps 0.2 s away from a swap, so a frame more or less
    // does not matter.
    for (const auto [seconds, sway] : {std::pair{0.8, 0.f}, {0.4, 1.f}, {0.6, 1.f}, {0.4, 0.f}, {1.0, 1.f}}) {
        RunFor(seconds);
        EXPECT_FLOAT_EQ(animator.GetFloat("sway"), sway) << Time::Now();
    }
}

TEST_F(StateBehavioursTest, ABlendSwapsOnTheVeryFrameItsSecondRunsOut) {
    // At 32 frames a second the blend's second runs out on the 32nd frame exactly.
    Time::setTargetRate(32);
    Animator& animator = MakeRig("fx/Idles");
    RunFrames();
    ASSERT_FLOAT_EQ(animator.GetFloat("sway"), 0.f);
    // The frame before made the first swap and began the count, so these bring it to 31/32 s. The
    // next frame makes it exactly one second, at which the swap must already happen.
    RunFrames(31);
    EXPECT_FLOAT_EQ(animator.GetFloat("sway"), 0.f);
    RunFrames();
    EXPECT_FLOAT_EQ(animator.GetFloat("sway"), 1.f);
}

TEST_F(StateBehavioursTest, ALongRoundStartsOverAfterFourSecondsThenAfterEachDrawnWaitOnItsOwnLayer) {
    Animator& animator = MakeRig("fx/Idles");
    const int layer = animator.FindLayer("Restart");
    ASSERT_EQ(layer, 2);
    // Time in rounds of the state: with a round of ten seconds, one second is 0.1.
    const auto rounds = [&] { return animator.CurrentState(layer).normalizedTime; };
    RunFor(3.8);
    EXPECT_NEAR(rounds(), 0.38f, 0.01f) << "ten seconds make a round";
    // 4.2 s in all. The restart at 4 s leaves 0.2 s, or about 0.02 of a round, where an unbroken
    // round would stand at 0.42.
    RunFor(0.4);
    EXPECT_LT(rounds(), 0.03f) << "over again at four seconds";
    RunFor(0.6);
    EXPECT_NEAR(rounds(), 0.08f, 0.015f) << "not again before the second that it drew";
    // 5.2 s in all. The wait drawn at the first restart was one second, so the round began again
    // at about 5 s and stands near 0.02.
    RunFor(0.4);
    EXPECT_LT(rounds(), 0.03f);
}

TEST_F(StateBehavioursTest, ASetUpOnTheObjectTimesTheDragonsGlidesOrForbidsThem) {
    const auto make = [&](bool allow) -> Animator& {
        // Both ranges have equal ends, so whatever is drawn is 1 s of flight and 0.5 s of gliding,
        // and the checks below can rely on fixed times.
        return MakeRig("fx/Glides", fmt::format(", 'AnimStateSetups': {{'timeToGlide': [1, 1], 'allowToGlide': {}, "
                                                "'glidingTime': [0.5, 0.5]}}",
                                                allow));
    };
    Animator& gliding = make(true);
    Animator& flying = make(false);
    // The gliding one is looked at after about 0.8, 1.2, 1.7 and 2.7 s. It glides from 1 to 1.5 s
    // and again from 2.5 s, so each look falls clear of a change.
    RunFor(0.8);
    EXPECT_TRUE(gliding.CurrentState().Is("Fly"));
    RunFor(0.4);
    EXPECT_TRUE(gliding.CurrentState().Is("Glide")) << "after a second of flight, not three";
    RunFor(0.5);
    EXPECT_TRUE(gliding.CurrentState().Is("Fly")) << "after half a second of gliding, not four";
    RunFor(1);
    EXPECT_TRUE(gliding.CurrentState().Is("Glide")) << "and the flight's time drawn again";
    // The wait is expected to give up: false means that the dragon never left its flight within
    // the limit.
    EXPECT_FALSE(RunUntil([&] { return !flying.CurrentState().Is("Fly"); }, 120))
        << "a dragon not allowed to glide never does";
    // On an object with no animator, a set-up has nothing to time.
    const Ptr<SceneObject> bare = MakeTemplate("{'components': {'AnimStateSetups': {}}}").Instantiate();
    RunFrames();
    EXPECT_TRUE(bare->GetComponent<AnimStateSetups>()->enabled());
}

TEST_F(StateBehavioursTest, AComposerCancelsItsParentsScaleAndHandsTheWholeScaleToItsEmitters) {
    SceneObject& parent = *MakeTemplate(R"({'scale': [4, 4, 4], 'children': {'fx': {
        'components': {'ParticleEmitter': {'startSize': 1}, 'ParticleEffectComposer': {},
                       'ParticleScaler': {'scaleOrigin': 'ATTRIBUTE_SCALE', 'whenScale': 'MANUALLY'}},
        'children': {'spark': {'position': [4, 8, 0]}}}}})")
                               .Instantiate();
    Transform& fx = *parent.transform().Find("fx");
    // The composer works while frames run, so nothing of what follows holds straight after
    // instantiation.
    RunFrames();
    EXPECT_EQ(fx.localScale(), Vec3::one) << "a quarter, the inverse of the parent's, times the whole scale of 4";
    EXPECT_FLOAT_EQ(fx.GetComponent<ParticleScaler>()->m_scale, 4.f);
    EXPECT_FLOAT_EQ(fx.GetComponent<ParticleEmitter>()->startSize.multiplier, 4.f);
    EXPECT_EQ(fx.Find("spark")->localPosition(), Vec3(1, 2, 0)) << "divided by the parent's scale";

    // Dividing or scaling again on each frame would shrink the spark to (0.25, 0.5, 0) on the next
    // one and grow the size to 16.
    RunFrames(3);
    EXPECT_FLOAT_EQ(fx.GetComponent<ParticleEmitter>()->startSize.multiplier, 4.f) << "no change, no rescaling";
    EXPECT_EQ(fx.Find("spark")->localPosition(), Vec3(1, 2, 0)) << "the same parent, divided once";

    // Hung from another, its children are divided by that one's scale too; the model's scale stays the first.
    SceneObject& other = *MakeTemplate("{'scale': [2, 2, 2]}").Instantiate();
    // Keeping the local values leaves the spark at (1, 2, 0) for the new parent's scale of 2 to
    // divide, which gives (0.5, 1, 0). The earlier division by 4 is not undone.
    fx.SetParent(&other.transform(), Keep::Local);
    RunFrames();
    EXPECT_EQ(fx.Find("spark")->localPosition(), Vec3(0.5f, 1, 0));
    EXPECT_FLOAT_EQ(fx.GetComponent<ParticleScaler>()->m_scale, 4.f);
    RunFrames(3);
    EXPECT_EQ(fx.Find("spark")->localPosition(), Vec3(0.5f, 1, 0));
}

TEST_F(StateBehavioursTest, AComposersShineFlickersEachFrameWithinItsMostEitherWayAndOnlyOnAShiningMaterial) {
    // Gives the shine seen on each of 200 frames, or an empty list if the material is without the
    // property after a frame. An absent limit leaves that property unset, which is not the same as
    // a limit of 0.
    const auto shines = [&](std::optional<float> most, bool scaled) {
        SceneObject& fx =
            *MakeTemplate(R"({'components': {'ParticleEmitter': {}, 'ParticleRenderer': {'materials': ['Unlit']},
            'ParticleEffectComposer': {}}})")
                 .Instantiate();
        Material& material = *fx.GetComponent<ParticleRenderer>()->material();
        if (scaled) material.SetFloat("_ShineScale", 1.f);
        if (most) material.SetFloat("_ShineRandomMax", *most);
        std::vector<float> seen;
        for (int frame = 0; frame < 200; ++frame) {
            RunFrames();
            if (!material.HasProperty("_ShineRandomScale")) return std::vector<float>{};
            seen.push_back(material.GetFloat("_ShineRandomScale"));
        }
        fx.DestroyNow();
        return seen;
    };
    const std::vector<float> flicker = shines(0.5f, true);
    ASSERT_EQ(flicker.size(), 200u);
    const auto [least, most] = std::ranges::minmax(flicker);
    EXPECT_GE(least, -0.5f);
    EXPECT_LE(most, 0.5f);
    // With even draws from -0.5 to 0.5, a fifth fall below -0.3, so 200 frames without one are all
    // but impossible. The same goes for the upper end.
    EXPECT_LT(least, -0.3f) << "it reaches well down";
    EXPECT_GT(most, 0.3f) << "and well up";
    // Bounds alone would also pass if the shine changed now and then. Most frames differing from
    // the first shows that it is drawn anew.
    EXPECT_GT(std::ranges::count_if(flicker, [&](float shine) { return shine != flicker.front(); }), 150);
    // At 0 or below, the property is still written on each frame, with 0. That sets these two
    // cases apart from the two after them, where it is never written.
    EXPECT_EQ(shines(0.f, true), std::vector<float>(200, 0.f)) << "with no most, no shine";
    EXPECT_EQ(shines(-1.f, true), std::vector<float>(200, 0.f));
    EXPECT_TRUE(shines(0.5f, false).empty()) << "a material without a shine scale is never given one";
    EXPECT_TRUE(shines(std::nullopt, true).empty());
}

TEST_F(StateBehavioursTest, AComposerTurnsWithItsParentUnlessItIgnoresTheParentsTurn) {
    SceneObject& parent = *MakeTemplate(R"({'rotation': [0, 0, 90], 'children': {
        'turning': {'rotation': [0, 0, 30], 'components': {'ParticleEffectComposer': {}}},
        'still': {'rotation': [0, 0, 30], 'components': {'ParticleEffectComposer': {'IgnoreParentRotation': true}}}}})")
                               .Instantiate();
    RunFrames();
    const auto facing = [&](std::string_view child) {
        // Where the child's right-hand axis points in the world: up after a quarter turn, right
        // after none.
        return parent.transform().Find(child)->rotation() * Vec3::right;
    };
    // The parent turns by 90 degrees and the object's own rotation says 30. Facing up means 90 and
    // not 120, so the composer replaces the object's own turn instead of adding to it.
    EXPECT_LT(Vec3::Distance(facing("turning"), Vec3::up), 1e-4f) << "turned with its parent";
    EXPECT_LT(Vec3::Distance(facing("still"), Vec3::right), 1e-4f) << "as set, whatever its parent's turn";
}

}  // namespace
}  // namespace game
