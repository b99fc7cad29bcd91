/*
 * Plays controllers written as inline text on a puppet and checks, frame by frame, the poses,
 * current states and notes that result. A frame is a tenth of a second, so `slide` moves by 1 in
 * each and blends advance by fixed shares, from which the expected numbers can be worked out by
 * hand. Checks within a test go on from where the last one left the animator, so an extra frame
 * shifts what follows. `Witness` behaviours write their hooks into the puppet's notes, which show
 * the order of entering and leaving.
 */
#include "engine/animation/AnimationFixture.h"
#include "engine/animation/AnimatorController.h"
#include "engine/reflect/Describe.h"
#include "support/Allocations.h"

namespace engine {
namespace {

/// Notes its hooks on the puppet: "+" and "-" for a state, "(" and ")" for a machine.
class Witness : public StateBehaviour {
    CLASS(Witness, StateBehaviour)

public:
    // `Play` is called from inside the enter hook, on the very state being entered. That moves its
    // time without entering it again: the notes further down show a single `+bite`.
    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override {
        if (!machineOnly) Note(animator, "+");
        if (startAt > 0.f) animator.Play(state.fullHash, layer, startAt);
    }
    void OnStateUpdate(Animator&, const StateInfo&, int) override { ++updates; }
    void OnStateExit(Animator& animator, const StateInfo&, int layer) override {
        if (!machineOnly) Note(animator, "-");
        // Asked while the state is leaving, so it tells which state took over.
        next = animator.NextState(layer);
    }
    void OnMachineEnter(Animator& animator) override { Note(animator, "("); }
    void OnMachineExit(Animator& animator) override {
        Note(animator, ")");
        if (hides) animator.object().SetActive(false);
    }

    std::string name;
    bool machineOnly = false;
    bool hides = false;
    float startAt = 0.f;
    int updates = 0;
    StateInfo next;

private:
    void Note(Animator& animator, const std::string& sign) { animator.GetComponent<Puppet>()->Note(sign + name); }
};

DESCRIBE(Witness, name, machineOnly, hides, startAt)

/// Each clip holds the object at the x that its name says; "slide" goes from 0 to 10 in a second.
const std::string CLIPS = R"('clips': {
    'ten': {'tracks': {'position.x': 10}}, 'twenty': {'tracks': {'position.x': 20}},
    'forty': {'tracks': {'position.x': 40}}, 'slide': {'tracks': {'position.x': {'0': 0, '1': 10}}}})";

class AnimatorTest : public AnimationFixture {
protected:
    Animator& AnimateWithClips(const std::string& members) { return Animate("{" + members + ", " + CLIPS + "}"); }
};

TEST_F(AnimatorTest, FollowsConditions) {
    // Speed is set to exactly 0.5 and `alt` keeps its default of -1, which tells strict
    // comparisons from loose ones. The last case needs `and` to bind before `or`: with `swim`
    // false its first half fails, and its second, `not swim and alt < 0`, holds.
    const std::tuple<std::string, bool> cases[] = {
        {"fly down", true},
        {"not fly down", false},
        {"swim", false},
        {"speed > 0.5", false},
        {"speed >= 0.5", true},
        {"speed < 0.5", false},
        {"speed <= 0.5", true},
        {"alt == -1", true},
        {"alt != -1", false},
        {"swim and alt < 0", false},
        {"swim and fly down or not swim and alt < 0", true},
    };
    for (const auto& [condition, holds] : cases) {
        Animator& animator = Animate(
            fmt::format("{{'parameters': {{'fly down': 'bool', 'swim': 'bool', 'speed': 'float', 'alt': 'int = -1'}},"
                        " 'states': {{'A': {{'to': {{'B': '{}'}}}}, 'B': null}}}}",
                        condition));
        animator.SetBool("fly down", true);
        animator.SetFloat(Animator::Hash("speed"), 0.5f);
        animator.SetBool("unknown", true);
        RunFrames();
        EXPECT_EQ(animator.CurrentState().Is("B"), holds) << condition;
        EXPECT_EQ(animator.GetInt("alt"), -1);
        EXPECT_FALSE(animator.GetBool("unknown"));
        EXPECT_TRUE(animator.HasParameter("swim"));
        EXPECT_FALSE(animator.HasParameter("unknown"));
        EXPECT_EQ(animator.parameters().size(), 4u);
    }
}

TEST_F(AnimatorTest, AdvancedByHandItStepsAtItsOwnSpeedEvenSwitchedOff) {
    Animator& animator = AnimateWithClips("'states': {'A': 'slide'}");
    animator.setSpeed(2.f);
    animator.setEnabled(false);
    // A quarter of a second at speed 2 is half of the slide, which goes from 0 to 10.
    animator.Advance(0.25f);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    RunFrames(3);
    EXPECT_NEAR(X(), 5.f, 1e-4f) << "switched off, the frames leave it";
}

TEST_F(AnimatorTest, ATriggerWaitsUntilItIsUsedAndAllLayersSeeIt) {
    // The trigger is set while neither layer has a use for it, and must still be set five frames
    // later. Once `ready` lets both layers on, each goes by it. `C` also leads away on `hit`, so a
    // trigger that outlived its use would carry the base layer on.
    Animator& animator = Animate(R"({'parameters': {'hit': 'trigger', 'ready': 'bool'},
        'states': {'A': {'to': {'B': 'ready'}}, 'B': {'to': {'C': 'hit'}}, 'C': {'to': {'A': 'hit'}}},
        'layers': {'Face': {'states': {'Calm': {'to': {'Alert': 'ready'}}, 'Alert': {'to': {'Ouch': 'hit'}}, 'Ouch': null}}}})");
    animator.SetTrigger("hit");
    RunFrames(5);
    EXPECT_TRUE(animator.GetBool("hit"));
    animator.SetBool("ready", true);
    RunFrames(5);
    EXPECT_TRUE(animator.CurrentState().Is("BaseLayer.C"));
    EXPECT_TRUE(animator.CurrentState(animator.FindLayer("Face")).Is("Face.Ouch"));
    EXPECT_FALSE(animator.GetBool("hit"));
}

TEST_F(AnimatorTest, APopupOpensInTheFrameOfItsActivationAndClosesBackwards) {
    // The time scale is 0 here, so only unscaled time moves the popup. Opening shows 1 within its
    // first frame, before the after-frame hook runs. Closing plays from 10 down at double speed,
    // so one frame takes it to 8 and the fifth to its end, where a backwards clip sends its `end`
    // event too.
    Animator& animator = AnimateWithClips(R"('parameters': {'open': 'trigger', 'close': 'trigger'},
        'any': {'Open': 'open', 'Close': 'close'},
        'states': {'Closed': 'forty', 'Open': {'clip': 'slide', 'events': {'end': 'Note opened'}},
                   'Close': {'clip': 'slide', 'backwards': true, 'speed': 2, 'events': {'end': 'Note closed'}}})");
    animator.setUnscaledTime(true);
    Time::setScale(0.f);
    animator.SetTrigger("open");
    float seenAfterFrame = 0.f;
    m_puppet->afterFrame = [&] { seenAfterFrame = X(); };
    RunFrames();
    EXPECT_NEAR(seenAfterFrame, 1.f, 1e-4f);
    EXPECT_EQ(NotesAfter(20), "opened");
    animator.SetTrigger("close");
    RunFrames();
    EXPECT_NEAR(X(), 8.f, 1e-4f);
    EXPECT_EQ(NotesAfter(4), "closed");
}

TEST_F(AnimatorTest, OneActivatedAfterTheAnimationIsPosedBeforeDrawing) {
    Animator& late = AnimateWithClips("'states': {'A': 'ten'}");
    late.object().SetActive(false);
    // A second puppet's after-frame hook switches the object on, when the frame's animation is
    // already done; `X` still reads the late one.
    Make<Puppet>()->afterFrame = [&] { late.object().SetActive(true); };
    RunFrames();
    EXPECT_EQ(X(), 10.f);

    // Posed where it starts: the frame's time is not its own.
    for (const bool unscaled : {false, true}) {
        Animator& sliding = AnimateWithClips("'states': {'A': 'slide'}");
        sliding.setUnscaledTime(unscaled);
        sliding.object().SetActive(false);
        Make<Puppet>()->afterFrame = [&] { sliding.object().SetActive(true); };
        RunFrames();
        EXPECT_EQ(X(), 0.f) << unscaled;
        sliding.GetComponent<Puppet>()->afterFrame = nullptr;
        RunFrames();
        EXPECT_NEAR(X(), 1.f, 1e-4f) << unscaled;
    }
}

TEST_F(AnimatorTest, AClipOfOneAxisLeavesTheOthersWhereCodePutsThem) {
    Animator& animator = AnimateWithClips("'states': {'A': 'ten'}");
    RunFrames();
    Transform& transform = animator.transform();
    // Only x belongs to the clip: it overwrites the 3, while the 5 and the 7 stay.
    transform.setLocalPosition({3.f, 5.f, 7.f});
    RunFrames(2);
    EXPECT_EQ(transform.localPosition(), Vec3(10.f, 5.f, 7.f));
}

TEST_F(AnimatorTest, BlendsAndCanBeInterruptedWithoutAJump) {
    Animator& animator = AnimateWithClips(R"('parameters': {'step': 'int'}, 'blend': 0.4,
        'states': {'A': {'clip': 'ten', 'to': {'B': 'step == 1'}}, 'B': {'clip': 'twenty', 'to': {'C': 'step == 2'}},
                   'C': 'forty'})");
    RunFrames();
    animator.SetInt("step", 1);
    RunFrames(2);
    // Two frames are half of the 0.4 second blend from 10 to 20. Until it ends, the state being
    // left counts as the current one and the one coming in as the next.
    EXPECT_NEAR(X(), 15.f, 1e-3f);
    EXPECT_TRUE(animator.InTransition());
    EXPECT_TRUE(animator.CurrentState().Is("A"));
    EXPECT_TRUE(animator.NextState().Is("B"));

    animator.SetInt("step", 2);
    RunFrames();
    // `B` is still coming in, yet its transitions already count. The new blend sets out from the
    // 15 that was shown and has gone a quarter of its way, which gives 21.25.
    EXPECT_NEAR(X(), 15.f * 0.75f + 40.f * 0.25f, 1e-3f);
    RunFrames(4);
    EXPECT_EQ(X(), 40.f);
    EXPECT_FALSE(animator.InTransition());
    EXPECT_EQ(animator.NextState().length, 0.f);
}

TEST_F(AnimatorTest, BlendsInterruptedMoreOftenThanALayerKeepsFadeOutTogether) {
    Animator& animator = AnimateWithClips(R"('parameters': {'next': 'trigger'}, 'blend': 1,
        'states': {'A': {'clip': 'ten', 'to': {'B': 'next'}}, 'B': {'clip': 'twenty', 'to': {'C': 'next'}},
                   'C': {'clip': 'forty', 'to': {'A': 'next'}}})");
    RunFrames();
    std::vector<float> seen;
    for (int frame = 0; frame < 7; ++frame) {
        animator.SetTrigger("next");
        RunFrames();
        seen.push_back(X());
        EXPECT_TRUE(animator.InTransition());
    }
    EXPECT_TRUE(animator.CurrentState().Is("A"));
    EXPECT_TRUE(animator.NextState().Is("B"));
    // Each blend starts from what the layer showed; the oldest visits fade out as one.
    const std::vector<float> expected = {11.f, 13.9f, 13.51f, 20.72f, 35.77f, 13.51f, 20.72f};
    // Each trigger gives the new visit a tenth and leaves the others nine tenths of what they had.
    // Four visits are kept, so at the fourth trigger the oldest hands its share to the one after
    // it: 0.1 * 20 + 0.09 * 10 + 0.081 * 40 + 0.729 * 20 = 20.72, where 0.729 is what the first
    // `A` and `B` hold together.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t frame = 0; frame < seen.size(); ++frame) EXPECT_NEAR(seen[frame], expected[frame], 1e-4f) << frame;
    RunFrames(10);
    EXPECT_EQ(X(), 20.f);
    EXPECT_FALSE(animator.InTransition());
}

TEST_F(AnimatorTest, AFieldThatCannotBlendTakesTheHeavierSideOfABlendOrALayer) {
    Animator& animator = Animate(R"({'parameters': {'next': 'trigger'}, 'blend': 0.3,
        'states': {'A': {'clip': 'a', 'to': {'B': 'next'}}, 'B': {'clip': 'b', 'to': {'C': 'next'}}, 'C': 'c'},
        'layers': {'Over': {'weight': 0.3, 'states': {'Over': 'over'}}},
        'clips': {'a': {'tracks': {'Puppet.label': 'a', 'Puppet.awake': false}},
                  'b': {'tracks': {'Puppet.label': 'b', 'Puppet.awake': true}},
                  'c': {'tracks': {'Puppet.label': 'c', 'Puppet.awake': false}},
                  'over': {'tracks': {'Puppet.label': 'over'}}}})");
    RunFrames();
    EXPECT_EQ(m_puppet->label, "a") << "a light layer leaves the field to the one below";
    std::string seen;
    // A frame is a third of the blend: after one the old value still outweighs the new, after two
    // it no longer does, so no step lands on an even half.
    for (const bool next : {true, false, false, false, true, false, false, false}) {
        if (next) animator.SetTrigger("next");
        RunFrames();
        seen += m_puppet->label + (m_puppet->awake ? "+ " : " ");
    }
    EXPECT_EQ(seen, "a b+ b+ b+ b+ c c c ") << "it turns over as the coming state outweighs the going one";
    animator.SetLayerWeight(1, 0.75f);
    RunFrames();
    EXPECT_EQ(m_puppet->label, "over");
}

TEST_F(AnimatorTest, ATimedTransitionWaitsForItsPointOfTheRound) {
    Animator& animator = AnimateWithClips(R"('parameters': {'stop': 'bool'},
        'states': {'Once': {'clip': 'slide', 'then': 'Loop', 'events': {'end': 'Note end'}},
                   'Loop': {'clip': 'slide', 'loop': true, 'to': {'Done': {'when': 'stop', 'after': 1, 'start': 0.5}}},
                   'Done': 'slide'})");
    EXPECT_EQ(NotesAfter(10), "end");
    RunFrames(13);
    // The loop is 1.3 rounds in, past the end of its first round, so the transition waits for the
    // end of the second, seven frames on. It is taken in the frame after that, and `Done` starts
    // at half of its clip: 5 and this frame's 1 make 6.
    animator.SetBool("stop", true);
    RunFrames(7);
    EXPECT_TRUE(animator.CurrentState().Is("Loop"));
    RunFrames();
    EXPECT_TRUE(animator.CurrentState().Is("Done"));
    EXPECT_NEAR(X(), 6.f, 1e-3f);
}

TEST_F(AnimatorTest, ATimedTransitionOfAStateThatPlaysOnceWaitsForItsPointAndThenGoesWhenItsConditionComes) {
    // The first run sets the condition at the start, so it waits five frames for the half and goes
    // in the sixth. The second sets it at 0.8, past the point; a state that plays once does not
    // come round to it again, so the next frame goes.
    for (const int late : {0, 8}) {
        Animator& animator = AnimateWithClips(R"('parameters': {'stop': 'bool'},
            'states': {'Once': {'clip': 'slide', 'to': {'Done': {'when': 'stop', 'after': 0.5}}}, 'Done': null})");
        RunFrames(late);
        animator.SetBool("stop", true);
        std::string states;
        for (int frame = 0; frame < 7; ++frame) {
            RunFrames();
            states += animator.CurrentState().Is("Done") ? 'D' : 'o';
        }
        EXPECT_EQ(states, late == 0 ? "oooooDD" : "DDDDDDD") << late;
        m_puppet->object().DestroyNow();
    }
}

TEST_F(AnimatorTest, AnyStateTransitionsHavePrioritiesAndOnlyTriggersRestart) {
    Animator& animator = Animate(R"({'parameters': {'held': 'bool', 'fall': 'bool', 'hit': 'trigger', 'die': 'trigger'},
        'any': {'Dead': 'die', 'Hit': 'hit', 'Held': 'held', 'Fall': 'fall'},
        'states': {'Idle': null, 'Held': null, 'Fall': null, 'Hit': null, 'Dead': {'locked': true}}})");
    // Both conditions hold, and `Held` comes first in `any`. Its condition stays true without
    // starting it again, so six frames give 0.6; the round of a state without a clip lasts a
    // second.
    animator.SetBool("held", true);
    animator.SetBool("fall", true);
    RunFrames(6);
    EXPECT_TRUE(animator.CurrentState().Is("Held"));
    EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.6f, 1e-4f);

    // The trigger leads from `Hit` to itself and starts it afresh, so the time is 0.1 in both
    // rounds.
    for (int i = 0; i < 2; ++i) {
        animator.SetTrigger("hit");
        RunFrames();
        EXPECT_TRUE(animator.CurrentState().Is("Hit"));
        EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.1f, 1e-4f);
    }
    // `held` and `fall` are still true, but a locked state does not give way to them.
    animator.SetTrigger("die");
    RunFrames(3);
    EXPECT_TRUE(animator.CurrentState().Is("Dead"));
}

TEST_F(AnimatorTest, MixesOnALineAndOnAPlane) {
    Animator& animator = AnimateWithClips(R"('parameters': {'x': 'float', 'y': 'float'}, 'states': {
        'Line': {'by': 'x', 'mix': {'ten': 0, 'twenty': 1, 'forty': 3}},
        'Plane': {'by': ['x', 'y'], 'mix': {'none': [0, 0], 'ten': [1, 0], 'twenty': [-1, 0], 'forty': [0, 1]}},
        'Gap': {'by': 'x', 'mix': {'gone': 0, 'ten': 1}}})");
    // A clip that is not there holds the rest for its share.
    const std::tuple<const char*, float, float, float> cases[] = {
        {"Line", -5, 0, 10}, {"Line", 0.25f, 0, 12.5f}, {"Line", 2, 0, 30},   {"Line", 9, 0, 40},
        {"Plane", 0, 0, 0},  {"Plane", 0.5f, 0, 5},     {"Plane", -3, 0, 20}, {"Plane", 1, 1, 25},
        {"Gap", 0.5f, 0, 5}, {"Gap", 0, 0, 0},          {"Gap", 1, 0, 10},
    };
    // Values past the ends of a line are held there: -5 gives 10 and 9 gives 40, while 2 is
    // halfway from 1 to 3 and gives 30. On the plane, (1, 1) is as near to `ten` as to `forty` and
    // gives their mean of 25. The absent `none` and `gone` give the rest's 0.
    for (const auto& [state, x, y, expected] : cases) {
        animator.Play(state);
        animator.SetFloat("x", x);
        animator.SetFloat("y", y);
        RunFrames();
        EXPECT_NEAR(X(), expected, 1e-3f) << state << " " << x << " " << y;
    }
}

TEST_F(AnimatorTest, AMixKeepsItsClipsInStepAndSendsTheHeaviestOnesEvents) {
    Animator& animator = Animate(R"({'parameters': {'speed': 'float = 0.75'},
        'states': {'Move': {'by': 'speed', 'mix': {'walk': 0, 'run': 1}}, 'Fast': {'clip': 'walk', 'speed': 4},
                   'Slow': {'clip': 'walk', 'speed': 0.5}},
        'clips': {'walk': {'length': 2, 'events': {'1': 'Note walk'}}, 'run': {'length': 1, 'events': {'0.5': 'Note run'}}}})");
    // Both events fall halfway through the round, but `run` weighs 0.75 and it alone is heard. The
    // round's length is mixed by the same weights: 0.25 * 2 + 0.75 * 1 = 1.25.
    EXPECT_EQ(NotesAfter(10), "run");
    EXPECT_FLOAT_EQ(animator.CurrentState().length, 1.25f);
    // A state's own speed shortens or lengthens its round.
    for (const auto& [state, length] : {std::pair("Fast", 0.5f), {"Slow", 4.f}}) {
        animator.Play(state);
        RunFrames();
        EXPECT_FLOAT_EQ(animator.CurrentState().length, length) << state;
    }
}

TEST_F(AnimatorTest, LayersOverrideOrAddWithinTheirMasks) {
    Animator& animator = Animate(R"({'states': {'Walk': 'walk'},
        'layers': {'Wave': {'weight': 0.5, 'mask': 'arm', 'states': {'Wave': 'wave'}},
                   'Lean': {'additive': true, 'states': {'Lean': 'lean'}}},
        'clips': {'walk': {'tracks': {'arm/hand/position.x': 2, 'leg/position.x': 2, 'rotation': 30}},
                  'wave': {'tracks': {'arm/hand/position.x': 10, 'leg/position.x': 10}},
                  'lean': {'tracks': {'leg/position.x': 1, 'rotation': 15}}}})");
    RunFrames();
    // The hand is halfway between 2 and 10. The mask keeps `Wave` off the leg, which has the
    // walk's 2 with the lean's 1 added; the turn adds up likewise, 30 + 15.
    EXPECT_NEAR(X("arm/hand"), 6.f, 1e-4f);
    EXPECT_NEAR(X("leg"), 3.f, 1e-4f);
    EXPECT_NEAR(animator.transform().localEuler().z, 45.f, 0.01f);
    EXPECT_EQ(animator.LayerWeight(1), 0.5f);
    EXPECT_EQ(animator.LayerWeight(2), 1.f) << "a layer weighs all unless its data say less";
    animator.SetLayerWeight(1, 0.f);
    // Layer 0 is the base one, so 3 is past the last and this changes nothing.
    animator.SetLayerWeight(3, 1.f);
    RunFrames();
    EXPECT_NEAR(X("arm/hand"), 2.f, 1e-4f);
    EXPECT_EQ(animator.LayerWeight(1), 0.f);
    for (const int none : {-1, 3}) EXPECT_EQ(animator.LayerWeight(none), 0.f) << "no such layer weighs nothing";
}

TEST_F(AnimatorTest, AnimatorsBlendTheirLayersEachOnItsOwn) {
    const std::string walker =
        R"({'parameters': {'x': 'float'}, 'states': {'Walk': {'by': 'x', 'mix': {'ten': 0, 'forty': 1}}},
        'layers': {'Wave': {'weight': 0.5, 'mask': 'arm', 'states': {'Wave': 'wave'}}},
        'clips': {'ten': {'tracks': {'position.x': 10, 'arm/hand/position.x': 10}},
                  'forty': {'tracks': {'position.x': 40, 'arm/hand/position.x': 40}},
                  'wave': {'tracks': {'arm/hand/position.x': 20, 'leg/position.x': 20}}}})";
    // One with fewer properties blends in between, the two of one controller after it.
    AnimateWithClips(R"('states': {'Slide': 'slide'})");
    const Ref<Puppet> sliding = m_puppet;
    Animator& first = Animate(walker);
    const Ref<Puppet> firstPuppet = m_puppet;
    Animator& second = Animate(walker);
    // An even mix of 10 and 40 is 25, and the wave at weight 0.5 draws that hand to 22.5; the
    // second walker has 40 and 30. Other numbers would mean that one animator's values got into
    // another's.
    first.SetFloat("x", 0.5f);
    second.SetFloat("x", 1.f);
    RunFrames();
    float slid = sliding->transform().localPosition().x;
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        EXPECT_NEAR(sliding->transform().localPosition().x, slid + 1.f, 1e-4f);
        slid = sliding->transform().localPosition().x;
        EXPECT_NEAR(firstPuppet->transform().localPosition().x, 25.f, 1e-4f);
        EXPECT_NEAR(firstPuppet->object().Find("arm/hand")->transform().localPosition().x, 22.5f, 1e-4f);
        EXPECT_NEAR(X(), 40.f, 1e-4f);
        EXPECT_NEAR(X("arm/hand"), 30.f, 1e-4f);
        EXPECT_NEAR(X("leg"), 0.f, 1e-4f);
    }
}

// Entering `Fight` leads to `Shoot` if `far` is set and otherwise to its first state, `Bite`. The
// blend of 0.25 is for the way from `Idle` to `Fight`; the way back is a cut.
const std::string FIGHTER = R"({'parameters': {'attack': 'bool', 'far': 'bool'}, 'states': {
    'Idle': {'to': {'Fight': {'when': 'attack', 'blend': 0.25}}, 'behaviours': {'Witness': {'name': 'idle'}}},
    'Fight': {'entry': {'Shoot': 'far'}, 'any': {'Idle': 'not attack'},
              'behaviours': {'Witness': {'name': 'fight', 'machineOnly': true}},
              'states': {'Bite': {'behaviours': {'Witness': {'name': 'bite', 'startAt': 0.5}}},
                         'Shoot': {'behaviours': {'Witness': {'name': 'shoot'}}}}}}})";

TEST_F(AnimatorTest, AMachinesTransitionComesBeforeThoseOfTheStatesInsideItAndIsTheFramesOnly) {
    // Each parameter is tried with the machine's transitions in both orders, so their place in
    // `any` cannot decide the outcome.
    for (const auto& [machines, parameter] : {std::pair("'Inner': 'stay', 'Away': 'go'", "go"),
                                              {"'Away': 'go', 'Inner': 'stay'", "go"},
                                              {"'Inner': 'stay', 'Away': 'go'", "stay"},
                                              {"'Away': 'go', 'Inner': 'stay'", "stay"}}) {
        Animator& animator = Animate(fmt::format(R"({{'parameters': {{'go': 'bool', 'stay': 'bool'}}, 'states': {{
            'Outer': {{'any': {{{}}}, 'states': {{'Middle': {{'states': {{
                'Inner': {{'to': {{'Near': 'go', 'Kept': 'stay'}}}}, 'Kept': null}}}}}}}},
            'Away': null, 'Near': null}}}})",
                                                 machines));
        RunFrames();
        ASSERT_TRUE(animator.CurrentState().Is("Inner"));
        animator.SetBool(parameter, true);
        RunFrames();
        // The machine's own wins and is the frame's one transition; one that would lead where the layer already is
        // is no transition, and leaves the way to the state's.
        EXPECT_TRUE(animator.CurrentState().Is(parameter == std::string("go") ? "Away" : "Kept")) << machines;
    }
}

TEST_F(AnimatorTest, BehavioursHearOfStatesAndMachines) {
    Animator& animator = Animate(FIGHTER);
    // They come in the order of the data, idle, fight, bite and shoot, and the indexes below rely
    // on it.
    const std::vector<Witness*> witnesses = animator.FindBehaviours<Witness>();
    ASSERT_EQ(witnesses.size(), 4u);
    EXPECT_EQ(NotesAfter(1), "+idle");

    animator.SetBool("attack", true);
    // The machine is entered before its state. `Bite` puts itself at 0.5 and then moves on by this
    // frame's 0.1.
    EXPECT_EQ(NotesAfter(1), "(fight +bite");
    EXPECT_NEAR(animator.NextState().normalizedTime, 0.6f, 1e-4f) << "its enter hook moved it";
    // `Idle` is left only when its blend of 0.25 seconds is over, in the third frame.
    EXPECT_EQ(NotesAfter(2), "-idle");
    EXPECT_TRUE(witnesses[0]->next.Is("BaseLayer.Fight.Bite"));
    // The machine's behaviour is updated for the state inside it, once in each of the three frames
    // since it was entered.
    EXPECT_EQ(witnesses[1]->updates, 3);

    animator.SetBool("attack", false);
    // Without a blend, leaving and entering fall in one frame, and the leaving goes from the
    // inside out.
    EXPECT_EQ(NotesAfter(1), "-bite )fight +idle");
    animator.SetBool("far", true);
    // Playing a machine goes through its `entry`, as a transition into it does.
    animator.Play("Fight");
    EXPECT_EQ(NotesAfter(1), "-idle (fight +shoot");

    // A copy has behaviours of its own, with their described fields but not what they have
    // counted.
    Animator& twin = *animator.object().Instantiate()->GetComponent<Animator>();
    EXPECT_EQ(twin.FindBehaviour<Witness>()->updates, 0);
    EXPECT_EQ(twin.FindBehaviour<Witness>()->name, "idle");

    Animator& bare = Animate("null");
    EXPECT_TRUE(bare.FindBehaviours<Witness>().empty()) << "without a controller, no behaviour";
    EXPECT_FALSE(bare.FindBehaviour<Witness>());
    bare.SetFloat("speed", 2.f);
    bare.SetTrigger("go");
    bare.Play("Fight");
    bare.Advance(1.f);
    EXPECT_TRUE(bare.parameters().empty()) << "nor anything else";
    EXPECT_FALSE(bare.HasParameter("speed"));
    EXPECT_EQ(bare.GetFloat("speed"), 0.f);
    EXPECT_FALSE(bare.HasState("Fight"));
    EXPECT_EQ(bare.layerCount(), 0);
    EXPECT_EQ(bare.FindLayer("BaseLayer"), -1);
    EXPECT_EQ(bare.CurrentState().fullHash, 0);
    EXPECT_TRUE(bare.Clips().empty());
    EXPECT_TRUE(bare.FindProblems().empty());
}

TEST_F(AnimatorTest, ABehaviourMayDeactivateTheObject) {
    Animator& animator = Animate(FIGHTER);
    animator.FindBehaviours<Witness>()[1]->hides = true;
    // Played before the first frame, `Shoot` is entered and `Idle` is not. `attack` is false, so
    // the machine is then left for `Idle`, but its exit hook switches the object off before `Idle`
    // is entered. Switched on again, the animator starts from `Idle`.
    animator.Play("Shoot");
    EXPECT_EQ(NotesAfter(3), "(fight +shoot -shoot )fight");
    animator.object().SetActive(true);
    EXPECT_EQ(NotesAfter(1), "+idle");
}

TEST_F(AnimatorTest, DisabledItHoldsAndDeactivatedItStartsAfresh) {
    Animator& animator = AnimateWithClips(
        "'parameters': {'go': 'bool'}, 'states': {'Idle': {'clip': 'forty', 'to': {'Go': 'go'}}, 'Go': 'slide'}");
    animator.SetBool("go", true);
    animator.setSpeed(2.f);
    RunFrames(2);
    animator.setEnabled(false);
    RunFrames(5);
    // Two frames at speed 2 are 0.4 seconds of the slide. The five frames while it is disabled add
    // nothing, and the next one goes on to 6.
    EXPECT_NEAR(X(), 4.f, 1e-3f);
    animator.setEnabled(true);
    RunFrames();
    EXPECT_NEAR(X(), 6.f, 1e-3f);

    animator.setEnabled(false);
    animator.object().SetActive(false);
    animator.object().SetActive(true);
    animator.setEnabled(true);
    EXPECT_TRUE(animator.CurrentState().Is("Idle"));
    EXPECT_EQ(animator.CurrentState().normalizedTime, 0.f) << "at its start";
    RunFrames();
    // The 40 shows that `go` was cleared too: still set, it would have led on to the slide in this
    // frame.
    EXPECT_EQ(X(), 40.f);
}

TEST_F(AnimatorTest, ANewControllerStartsFromTheRestPose) {
    const auto other =
        Animate("{'states': {'A': 'a'}, 'clips': {'a': {'tracks': {'leg/position.x': 3}}}}").controller();
    Animator& animator = AnimateWithClips("'states': {'A': 'ten'}");
    RunFrames();
    animator.setController(other);
    RunFrames();
    // The new controller does not animate x, so the 10 that the old one left must be taken back.
    EXPECT_EQ(X(), 0.f);
    EXPECT_EQ(X("leg"), 3.f);

    Animator& bare = Animate("null");
    bare.setController(animator.controller());
    RunFrames();
    EXPECT_EQ(X("leg"), 3.f) << "one that had none plays the new one";

    animator.setController(nullptr);
    animator.Play("A");
    animator.SetTrigger("go");
    RunFrames();
    EXPECT_EQ(animator.CurrentState().fullHash, 0);
}

TEST_F(AnimatorTest, SaysWhatIsWrongWithAControllerAndPlaysTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"{'states': {'A': {'then': 'B'}}}", "no state 'B'"},
        {"{'states': {'A': {'to': {'A': 'go'}}}}", "no parameter 'go'"},
        {"{'parameters': {'go': 'flag'}, 'states': {'A': null}}", "'go' must be bool"},
        {"{'parameters': {'n': 'int'}, 'states': {'A': null}, 'any': {'A': 'n > few'}}", "'few' is not a number"},
        {"{'states': {'A': {'clips': 'a'}}}", "'clips' does not belong"},
        {"{'states': {'A': {'mix': {'a': 0, 'b': 1}}}}", "needs `by`"},
        {"{'states': {'A': {'behaviours': {'Puppet': null}}}}", "no state behaviour 'Puppet'"},
        {"{'states': {'A': {'states': {'B': null}, 'entry': {'A': {}}}}}", "must lead into"},
        {"{'states': {'A': {'states': {}}}}", "BaseLayer.A has no states"},
        {"{'blend': 1}", "BaseLayer has no states"},
        {"{'states': {'A': {'events': ['Note end']}}}", "expected a map"},
    };
    for (const auto& [controller, error] : cases) {
        Animate(controller);
        // Twelve frames go past a round of one second, so that a faulty `then` comes due as well.
        RunFrames(12);
        EXPECT_TRUE(TakeError(error)) << controller;
    }
}

TEST_F(AnimatorTest, ASteadyFrameAllocatesNothing) {
    Animator& animator = Animate(R"({'parameters': {'go': 'trigger', 'speed': 'float = 0.3'}, 'blend': 0.5,
        'states': {'A': {'clip': 'a', 'to': {'B': 'go'}}, 'B': {'by': 'speed', 'mix': {'a': 0, 'b': 1}, 'to': {'A': 'go'}}},
        'clips': {'a': {'loop': true, 'tracks': {'hand/rotation': {'0': 0, '1': 90}}, 'events': {'0.5': 'Wave'}},
                  'b': {'loop': true, 'tracks': {'Puppet.amount': {'0': 0, '1 OutQuad': 1}}}}})");
    const auto play = [&] {
        // The blend lasts five frames and each round runs as many frames as its number, so early
        // rounds interrupt the blend and later ones let it end.
        for (int round = 0; round < 10; ++round) {
            animator.SetTrigger("go");
            RunFrames(round);
        }
    };
    // The first run may allocate what is kept for later; the count is taken on a repeat of the
    // same steps.
    play();
    EXPECT_EQ(CountAllocations(play), 0);
}

}  // namespace
}  // namespace engine
