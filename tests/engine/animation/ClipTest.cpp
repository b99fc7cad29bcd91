/*
 * Plays small clips on a puppet through an Animator and checks what they write to transforms,
 * flags and component fields, which events they send and when, and which errors they report. A
 * test usually gives a clip as JSON with single quotes, steps frames of a tenth of a second, and
 * compares the puppet with values worked out from the keys. The later tests play animations that
 * come from a model, measure clips in bytes and seconds, and list what an animator lacks. Order
 * matters throughout: the puppet in m_puppet is the latest one made, so a test that needs an
 * earlier one must keep its own reference.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationFixture.h"
#include "engine/animation/play/ClipSet.h"
#include "engine/reflect/Describe.h"
#include "engine/render/model/ModelInstance.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

class ClipTest : public AnimationFixture {
protected:
    // Wraps the clip in a controller of two states. Play comes first and runs without being asked
    // for; Off has no clip, so going there shows what is given back. Each call replaces m_puppet,
    // which starts its counters and notes afresh, while the animator returned by an earlier call
    // keeps its own puppet.
    Animator& PlayClip(const std::string& clip) {
        return Animate("{'states': {'Play': 'clip', 'Off': null}, 'clips': {'clip': " + clip + "}}");
    }
};

TEST_F(ClipTest, DrivesTransformsFlagsAndFields) {
    // An ease named in a key shapes the way to that key from the one before, so '1 OutBack' bends
    // the rise from 0 to 1. The path 'hand' finds the object under arm, though it does not name
    // arm.
    PlayClip(R"({'tracks': {
        'position': {'0': [0, 0, 0], '1': [10, 20, 30]}, 'hand/rotation': {'0': 0, '1': 720},
        'arm/scale': {'0': 0, '1 OutBack': 1}, 'leg/scale': [2, 3], 'leg/active': {'0': true, '0.25': false},
        'Puppet.amount': {'0': 1, '1 Step': 2}, 'Puppet.count': {'0': 0, '1': 100}, 'Puppet.enabled': false,
        'Puppet.tint': {'0': '#000000', '1': '#FF0000'}, 'Puppet.turn': {'0': 0, '1': 90},
        'Puppet.label': {'0': 'one', '0.25': 'two'}, 'Puppet.awake': {'0': false, '1': true},
        'Puppet.aim': {'0': [0, 0], '1': [10, 20]}}})");
    const SceneObject& object = m_puppet->object();
    // Two frames reach 0.2, short of the keys at 0.25, so the flag and the label still show their
    // first values. The third frame reaches 0.3 and passes them.
    RunFrames(2);
    EXPECT_TRUE(object.Find("leg")->activeSelf());
    EXPECT_EQ(m_puppet->label, "one");

    RunFrames(1);
    EXPECT_EQ(object.transform().localPosition(), Vec3(3, 6, 9));
    // Angles blend as plain numbers: 0.3 of 720 degrees is 216. Blending the rotations at the two
    // keys would show no turn at all, since 720 degrees is the same rotation as 0.
    EXPECT_NEAR(object.Find("arm/hand")->transform().localEuler().z, 216.f, 0.01f);
    EXPECT_NEAR(object.Find("arm")->transform().localScale().y, Eased(Ease::OutBack, 0.3f), 1e-5f);
    EXPECT_EQ(object.Find("leg")->transform().localScale(), Vec3(2, 3, 1)) << "a scale's missing axis is kept whole";
    EXPECT_FALSE(object.Find("leg")->activeSelf());
    // The clip disables the component whose fields it drives. The fields below are written all the
    // same, and the component still hears of each frame.
    EXPECT_FALSE(m_puppet->activeAndEnabled());
    EXPECT_EQ(m_puppet->amount, 1.f);
    EXPECT_EQ(m_puppet->count, 30);
    EXPECT_NEAR(m_puppet->tint.r, 0.3f, 1e-5f);
    EXPECT_NEAR(m_puppet->aim.y, 6.f, 1e-5f);
    EXPECT_NEAR(m_puppet->turn.euler().z, 27.f, 0.01f) << "a turn is eased through its angles";
    EXPECT_EQ(m_puppet->label, "two");
    EXPECT_FALSE(m_puppet->awake) << "a switch holds until its next key";
    EXPECT_EQ(m_puppet->animated, 3);

    // The last key is at 1, which is frame 10. Of the 23 frames run, the 13 after it write nothing
    // new and leave the count at 10.
    RunFrames(20);
    EXPECT_EQ(m_puppet->amount, 2.f);
    EXPECT_TRUE(m_puppet->awake);
    EXPECT_EQ(m_puppet->animated, 10) << "a pose that is held changes nothing";
}

TEST_F(ClipTest, AComponentHearsOfEachFrameThatMovesItsFieldsAndOfNoneThatHoldsThem) {
    PlayClip("{'tracks': {'Puppet.amount': {'0': 0, '0.5': 10}}}");
    RunFrames(5);
    EXPECT_EQ(m_puppet->amount, 10.f);
    EXPECT_EQ(m_puppet->animated, 5) << "a tenth of a second a frame, each a step of the way";
    RunFrames(5);
    EXPECT_EQ(m_puppet->animated, 5) << "held at the end";

    // A value that does not blend is heard of as it changes too.
    PlayClip("{'tracks': {'Puppet.label': {'0': 'one', '0.25': 'two'}}}");
    RunFrames(5);
    EXPECT_EQ(m_puppet->label, "two");
    // Two changes in five frames: from the rest value to 'one' in the first, and to 'two' in the
    // third, at 0.3. The count starts from zero because PlayClip made another puppet.
    EXPECT_EQ(m_puppet->animated, 2);
}

TEST_F(ClipTest, LeavesAloneWhatItDoesNotDriveAndRestoresTheRestOnce) {
    Animator& animator =
        PlayClip("{'tracks': {'position.y': 2, 'Puppet.tint.a': 0.5, 'Puppet.label': 'on', 'Puppet.aim': [1, 2]}}");
    RunFrames();
    EXPECT_EQ(m_puppet->aim, Vec2(1, 2));
    // A Vec2 must be written as two floats and no more. A wider write would run over into amount.
    EXPECT_EQ(m_puppet->amount, 5.f) << "the field after it";
    // Code moves all three axes and one channel between frames. The clip takes back just y and
    // alpha, the parts it names, so 7 stays in x and z and 0.25 in green.
    animator.transform().setLocalPosition({7, 7, 7});
    m_puppet->tint.g = 0.25f;
    RunFrames();
    EXPECT_EQ(animator.transform().localPosition(), Vec3(7, 2, 7));
    EXPECT_EQ(m_puppet->tint, Color(1.f, 0.25f, 1.f, 0.5f));

    animator.Play("Off");
    RunFrames();
    EXPECT_EQ(animator.transform().localPosition(), Vec3(7, 0, 7));
    EXPECT_EQ(m_puppet->label, "rest");
    // The rest is written back once, on leaving the clip. Were it written in each frame of Off,
    // this value would be lost in the next one.
    m_puppet->tint.a = 0.1f;
    RunFrames();
    EXPECT_EQ(m_puppet->tint.a, 0.1f);
}

TEST_F(ClipTest, AClipOfAColoursFirstChannelLeavesTheOthersWhereCodePutsThem) {
    // Red is the channel a colour starts with, so a track for it begins where a track for the
    // whole colour would. It must still write one channel and not four.
    PlayClip("{'tracks': {'Puppet.tint.r': 0.3}}");
    RunFrames();
    m_puppet->tint = Color(0.f, 0.25f, 0.5f, 0.75f);
    RunFrames();
    EXPECT_EQ(m_puppet->tint, Color(0.3f, 0.25f, 0.5f, 0.75f));
}

TEST_F(ClipTest, EachObjectGoesBackToItsOwnRest) {
    SceneObject& puppet = MakeTemplate(R"({'children': {'arm': {}}, 'components': {'Animator': {'controller': {
        'parameters': {'off': 'bool'}, 'states': {'Wave': {'clip': 'wave', 'to': {'Off': 'off'}}, 'Off': null},
        'clips': {'wave': {'tracks': {'arm/position': [1, 2, 3], 'arm/rotation': 90}}}}}}})");
    // Three of one kind, the last two alike but for the first.
    const Vec3 rests[] = {{0, 0, 0}, {5, 6, 7}, {5, 6, 7}};
    std::vector<Ref<SceneObject>> arms;
    for (const Vec3& rest : rests) {
        const Ref<SceneObject> arm = puppet.Instantiate()->Find("arm");
        // The rests are set before the first frame, since what the animator gives back later is
        // what it finds when it begins to drive the arm.
        arm->transform().setLocalPosition(rest);
        arm->transform().setLocalEuler({0, 0, rest.x});
        arms.push_back(arm);
    }
    RunFrames(2);
    for (const Ref<SceneObject>& arm : arms) {
        EXPECT_EQ(arm->transform().localPosition(), Vec3(1, 2, 3));
        EXPECT_NEAR(arm->transform().localEuler().z, 90.f, 1e-3f);
        arm->parent()->GetComponent<Animator>()->SetBool("off", true);
    }
    RunFrames(2);
    // The second and third arms have equal rests and the first differs, so this fails if a list of
    // rests is shared between arms that do not rest alike.
    for (size_t i = 0; i < arms.size(); ++i) {
        EXPECT_EQ(arms[i]->transform().localPosition(), rests[i]) << i;
        EXPECT_NEAR(arms[i]->transform().localEuler().z, rests[i].x, 1e-3f) << i;
    }
}

TEST_F(ClipTest, ObjectsThatRestAlikeToTheBitShareOneListOfRestsOfTheLatestFew) {
    const ClipSet clips(std::make_shared<AnimatorController>(), nullptr, {});
    const std::vector<Vec4> rests{{1, 2, 3, 4}, {0, 0, 0, 0}};
    const std::shared_ptr<const std::vector<Vec4>> first = clips.ShareRests(rests);
    EXPECT_EQ(*first, rests);
    EXPECT_EQ(clips.ShareRests(rests), first);
    std::vector<Vec4> other = rests;
    // Since -0.f == 0.f is true, a comparison by value would hand out the first list here. The
    // bits have to be compared.
    other[1].w = -0.f;
    EXPECT_NE(clips.ShareRests(other), first) << "equal, but not to the bit";
    EXPECT_NE(clips.ShareRests({rests[0]}), first) << "shorter";
    // Those that no object holds any longer make no room; once eight that are held come after it, it is let go of,
    // though objects still hold it.
    for (int i = 0; i < 20; ++i) clips.ShareRests({Vec4::one * static_cast<float>(i)});
    EXPECT_EQ(clips.ShareRests(rests), first);
    std::vector<std::shared_ptr<const std::vector<Vec4>>> held;
    // Keeping the pointers in held is what makes these eight count. The eighth is still found
    // afterwards, while the first list has made way and an equal one is built anew.
    for (int i = 0; i < 8; ++i) held.push_back(clips.ShareRests({Vec4::one * static_cast<float>(i)}));
    EXPECT_EQ(clips.ShareRests({Vec4::one * 7.f}), held.back());
    EXPECT_NE(clips.ShareRests(rests), first);
}

/// Shows another animator's pose when its object wakes.
class Waker : public Component {
    CLASS(Waker, Component)

public:
    Ref<Animator> other;

private:
    void OnEnable() override {
        // Advancing by zero poses the other animator at once, inside whatever write woke this
        // object. The pointer is assigned after AddComponent returns, so a wake during that call
        // finds it null.
        if (other) other->Advance(0.f);
    }
};

DESCRIBE(Waker)

TEST_F(ClipTest, APoseShownWhileAnotherIsWrittenLeavesItsValuesAlone) {
    // The leg wakes in the middle of the writing, and shows the other puppet, which drives as many properties in the
    // same order.
    Animator& waking = PlayClip(
        "{'tracks': {'leg/active': {'0': false, '0.3': true}, 'position.x': {'0': 0, '1': 10}, "
        "'position.y': {'0': 0, '1': 20}}}");
    const Ref<Puppet> first = m_puppet;
    PlayClip("{'tracks': {'leg/active': false, 'position.x': 99, 'position.y': 99}}");
    // PlayClip has moved m_puppet on to the second puppet, so the first one's leg is given the
    // second one's animator. The leg's track comes before the position tracks, so the other pose
    // is shown while x and y are still to be written.
    waking.object().Find("leg")->AddComponent<Waker>()->other = m_puppet->GetComponent<Animator>();
    RunFrames();
    int frames = 1;
    // The limit of ten frames ends the loop if the leg does not wake. It should wake in frame 3,
    // at 0.3, where x is 0.3 of 10 and y 0.3 of 20; a 99 would mean that the two poses shared
    // their values.
    while (!first->object().Find("leg")->activeSelf() && frames < 10) {
        RunFrames();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_NEAR(first->transform().localPosition().x, 3.f, 1e-4f);
    EXPECT_NEAR(first->transform().localPosition().y, 6.f, 1e-4f);
    EXPECT_EQ(m_puppet->transform().localPosition().x, 99.f);
}

TEST_F(ClipTest, SendsEachEventOnceHoweverFarAFrameSteps) {
    Animator& animator =
        PlayClip("{'length': 1, 'events': {'end': 'Note z', 'start': 'Note a', '0.45': ['Note m', 'Note 7']}}");
    // The events are listed out of order but sent by time: start in the first frame, 0.45 within
    // the next eight, which end at 0.9, and end in the tenth. A clip that does not loop then stays
    // silent.
    EXPECT_EQ(NotesAfter(1), "a");
    EXPECT_EQ(NotesAfter(8), "m 7");
    EXPECT_EQ(NotesAfter(1), "z");
    EXPECT_EQ(NotesAfter(30), "");

    animator.Play("Play", 0, 0.f);
    animator.Advance(50.f);
    EXPECT_EQ(m_puppet->TakeNotes(), "a m 7 z");
    // Starting halfway skips what lies before that point, so neither the start nor the events at
    // 0.45 are sent.
    animator.Play("Play", 0, 0.5f);
    EXPECT_EQ(NotesAfter(10), "z");
}

TEST_F(ClipTest, ALoopSendsItsEventsEveryRound) {
    Animator& animator =
        PlayClip("{'loop': true, 'length': 1, 'events': {'0': 'Note a', '1': 'Note z', '1.5': 'Note p'}}");
    // The second step of zero must not send the event at 0 again. The step of 1 then ends the
    // first round and begins the next, giving 'z p a', and the step of 2.5 crosses two more ends,
    // at 2 and 3.
    animator.Advance(0.f);
    animator.Advance(0.f);
    animator.Advance(1.f);
    animator.Advance(2.5f);
    EXPECT_EQ(m_puppet->TakeNotes(), "a z p a z p a z p a") << "an event past the length comes at the end";
    // The time counts whole rounds and is not wrapped: 1 + 2.5 is 3.5. Another 0.6 makes 4.1,
    // which crosses one end.
    EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 3.5f);
    animator.Advance(0.6f);
    EXPECT_EQ(m_puppet->TakeNotes(), "z p a");
}

TEST_F(ClipTest, AnEventMayDeactivateItsObject) {
    Animator& animator = PlayClip("{'events': {'0.05': ['Note before', 'Hide', 'Note after']}}");
    EXPECT_EQ(NotesAfter(3), "before");
    // An object made active again plays its clip from the start, so 'before' comes a second time.
    // The 'after' behind Hide is not sent in either run.
    animator.object().SetActive(true);
    EXPECT_EQ(NotesAfter(3), "before");

    for (const char* end : {"Unanimate", "Forget"}) {
        PlayClip(
            fmt::format("{{'events': {{'0.05': ['Note before', '{}', 'Note after'], '0.15': 'Note later'}}}}", end));
        EXPECT_EQ(NotesAfter(3), "before") << "an event that ends its animator ends its frame's events: " << end;
    }

    // A child listed after its parent is left out of the pass once the parent's event has deactivated it.
    Animator& parent = PlayClip("{'events': {'0.05': 'Hide'}}");
    MakeTemplate("{'components': {'Animator': {'controller': {'states': {'A': 'a'}, 'clips': {'a': {}}}}}}")
        .Instantiate(&parent.object());
    EXPECT_EQ(NotesAfter(2), "");
    EXPECT_FALSE(parent.object().activeSelf());
}

TEST_F(ClipTest, AnAnimatorThatListsItselfAgainAndAgainLetsTheFrameEnd) {
    PlayClip("{'loop': true, 'length': 0.01, 'events': {'0': 'Blink'}}");
    RunFrames(2);
    const std::string notes = m_puppet->TakeNotes();
    // More than two notes in two frames shows that an animator listed during a frame is still
    // taken in that frame. The upper bound shows that this comes to an end.
    EXPECT_GT(notes.size(), std::string("blink blink").size());
    EXPECT_LT(notes.size(), 2 * 2000 * std::string("blink ").size()) << "a frame takes a thousand newcomers or so";
}

std::shared_ptr<Model> MakeSpecies(float stride) {
    const ModelChannel step{"hips/foot", ModelProperty::Position, false, {0.f, 1.f}, {0, 0, 0, stride, 0, 0}};
    // The last key is a quarter turn about y, written as its other quaternion.
    const ModelChannel turn{
        "hips", ModelProperty::Rotation, false, {0.f, 1.f}, {0, 0, 0, 1, 0, -0.70711f, 0, -0.70711f}};
    const Json extras = TestJson("{'loop': true, 'events': [{'time': 0.25, 'method': 'Note', 'argument': 'step'}]}");
    return std::make_shared<Model>(std::vector<ModelNode>{{.name = "hips"}, {.name = "foot", .parent = 0}},
                                   std::vector<std::shared_ptr<Mesh>>(),
                                   std::vector<ModelAnimation>{{"walk", 1.f, {step, turn}, extras}});
}

TEST_F(ClipTest, OneControllerPlaysEachSpeciesOwnClips) {
    // No clip is called 'run', so Go falls to 'amble', which the animator maps to 'walk'. The
    // model's walk has to win over the controller's clip of the same name, which would hold the
    // foot at -1 and send no steps.
    SceneObject& walker = MakeTemplate(R"({'components': {'Puppet': {}, 'Animator': {'clips': {'amble': 'walk'},
        'controller': {'states': {'Go': 'run or amble'}, 'clips': {'walk': {'tracks': {'foot/position.x': -1}}}}}}})");
    for (const float stride : {2.f, 6.f}) {
        SceneObject& creature = *walker.Instantiate();
        ModelInstance::Build(MakeSpecies(stride), creature);
        m_puppet = creature.GetComponent<Puppet>();
        // Fifteen frames are one and a half rounds: steps at 0.25 and 1.25, and a foot halfway
        // along its stride.
        EXPECT_EQ(NotesAfter(15), "step step");
        EXPECT_NEAR(X("hips/foot"), stride / 2, 1e-4f);
        EXPECT_NEAR(creature.Find("hips")->transform().localEuler().y, 45.f, 0.1f);
        if (stride == 6.f) {
            // A new model starts the clip over. Fifteen frames then end halfway again, at 1.5 of a
            // stride of 3; had the time run on from 1.5 to 3, the foot would be at the end of a
            // round.
            creature.GetComponent<Animator>()->setModel(MakeSpecies(3.f));
            EXPECT_EQ(NotesAfter(15), "step step");
            EXPECT_NEAR(X("hips/foot"), 1.5f, 1e-4f) << "a model given plays its own";
        }
    }
}

TEST_F(ClipTest, AModelsAnimationPlaysAsAClipOfItsNameLengthAndEventsInTimeOrder) {
    const ModelChannel step{"hips", ModelProperty::Position, false, {0.f, 2.f}, {0, 0, 0, 2, 0, 0}};
    // The events are out of order on purpose. A length of 2 tells seconds from fractions: 0.55 as
    // a fraction would come at 1.1 seconds, not in the sixth frame.
    const Json extras = TestJson(R"({'events': [{'time': 1.55, 'method': 'Note', 'argument': 'late'},
        {'time': 0.55, 'method': 'Note', 'argument': 'early'}, {'time': 3, 'method': 'Note', 'argument': 'past'}]})");
    const auto model =
        std::make_shared<Model>(std::vector<ModelNode>{{.name = "hips"}}, std::vector<std::shared_ptr<Mesh>>(),
                                std::vector<ModelAnimation>{{"stride", 2.f, {step}, extras}});
    SceneObject& creature = *MakeTemplate(R"({'components': {'Puppet': {}, 'Animator': {
        'controller': {'states': {'Go': 'stride'}}}}})")
                                 .Instantiate();
    ModelInstance::Build(model, creature);
    m_puppet = creature.GetComponent<Puppet>();

    const std::vector<std::shared_ptr<AnimationClip>> clips = creature.GetComponent<Animator>()->Clips();
    // An assertion that stops the test, because clips[0] is read next.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->name(), "stride");
    EXPECT_EQ(clips[0]->length(), 2.f);
    EXPECT_EQ(NotesAfter(5), "");
    EXPECT_EQ(NotesAfter(1), "early") << "at its time in seconds";
    EXPECT_EQ(NotesAfter(9), "");
    EXPECT_EQ(NotesAfter(1), "late");
    EXPECT_EQ(NotesAfter(4), "past") << "an event past the end comes at the end";
    EXPECT_EQ(NotesAfter(5), "");

    Animator& animator = *creature.GetComponent<Animator>();
    animator.Play("Go", 0, 0.f);
    animator.Advance(5.f);
    EXPECT_EQ(m_puppet->TakeNotes(), "early late past") << "one step sends them in the order of their times";
}

TEST_F(ClipTest, SaysWhatIsWrongWithAClip) {
    // Each clip is paired with a piece of the message it must cause. A misspelled ease spoils the
    // whole key, so '1 OutBake' is reported as a bad time.
    const std::pair<std::string, std::string> cases[] = {
        {"{'tracks': {'size': 1}}", "'size' is not position"},
        {"{'tracks': {'Poppet.amount': 1}}", "no class 'Poppet'"},
        {"{'tracks': {'Puppet.amout': 1}}", "no field 'amout'"},
        {"{'tracks': {'Puppet.amount.y': 1}}", "no such part"},
        {"{'tracks': {'position.w': 1}}", "no such part"},
        {"{'tracks': {'scale': {'1 OutBake': 1}}}", "'1 OutBake' is not a time"},
        {"{'tracks': {'scale': {}}}", "has no keys"},
        {"{'events': {'soon': 'Hide'}}", "'soon' is not a time"},
        {"{'tracks': ['position', 1]}", "expected a map, not"},
    };
    for (const auto& [clip, error] : cases) {
        PlayClip(clip);
        RunFrames(2);
        EXPECT_TRUE(TakeError(error)) << clip;
    }
}

TEST_F(ClipTest, AClipCountsTheBytesOfEachOfItsTracksAndKeys) {
    const Animator& animator = Animate(R"({'states': {'A': 'two', 'B': 'three', 'C': 'two'},
        'clips': {'two': {'tracks': {'position': {'0': 0, '1': 1}, 'scale': {'0': 1, '1': 2}}},
                  'three': {'tracks': {'position': {'0': 0, '0.5': 2, '1': 1}, 'scale': {'0': 1, '0.5': 3, '1': 2}},
                            'events': {'2': 'Note'}}}})");
    std::map<std::string, size_t> bytes;
    for (const std::shared_ptr<AnimationClip>& clip : animator.Clips()) bytes[clip->name()] = clip->byteSize();
    ASSERT_EQ(animator.Clips().size(), 2u) << "each once, however many states play it";
    // A value of three axes is one track with one key for each time, so 'two' has 2 tracks and 4
    // keys. 'three' has 6 keys and one event more.
    EXPECT_EQ(bytes["two"], sizeof(AnimationClip) + 2 * sizeof(ClipTrack) + 4 * sizeof(ClipTrack::Key));
    EXPECT_EQ(bytes["three"], bytes["two"] + 2 * sizeof(ClipTrack::Key) + sizeof(ClipEvent))
        << "a key more in each track, and an event";
}

TEST_F(ClipTest, AClipWithoutALengthLastsUntilItsLastKeyOrTimedEventAndItsEndComesThen) {
    const Animator& animator = Animate(R"({'states': {'A': 'keys', 'B': 'events', 'C': 'ends', 'D': 'given',
        'E': 'empty', 'F': 'late'},
        'clips': {'keys': {'tracks': {'position.x': {'0': 0, '1.5': 1}}, 'events': {'0.3': 'Note', 'end': 'Note'}},
                  'late': {'tracks': {'position.x': {'0': 0, '0.5': 1}}, 'events': {'0.8': 'Note'}},
                  'ends': {'events': {'end': 'Note', '0.4': 'Note'}},
                  'events': {'events': {'start': 'Note', '0.7': 'Note'}},
                  'given': {'length': 2, 'tracks': {'position.x': {'0': 0, '0.5': 1}}, 'events': {'end': 'Note'}},
                  'empty': {'events': {'end': 'Note'}}}})");
    // The later of the last key and the last timed event decides: 'keys' has 1.5 against 0.3,
    // 'late' 0.5 against 0.8. A given length overrides both, and a clip with nothing but an end
    // lasts no time.
    const std::map<std::string, float> expected = {{"keys", 1.5f},   {"late", 0.8f}, {"ends", 0.4f},
                                                   {"events", 0.7f}, {"given", 2.f}, {"empty", 0.f}};
    std::map<std::string, float> lengths;
    for (const std::shared_ptr<AnimationClip>& clip : animator.Clips()) lengths[clip->name()] = clip->length();
    EXPECT_EQ(lengths, expected) << "an event at the end is sent at the last key and does not lengthen the clip";

    PlayClip("{'tracks': {'position.x': {'0': 0, '0.5': 1}}, 'events': {'end': 'Note z', '0.25': 'Note a'}}");
    EXPECT_EQ(NotesAfter(2), "");
    EXPECT_EQ(NotesAfter(1), "a");
    EXPECT_EQ(NotesAfter(1), "");
    EXPECT_EQ(NotesAfter(1), "z") << "the end comes with the last key";
    EXPECT_EQ(NotesAfter(5), "");

    // Looping must not matter at length zero, where a round takes no time: the two events are sent
    // once, start first, and no further rounds follow.
    for (const char* loop : {"false", "true"}) {
        PlayClip(fmt::format("{{'loop': {}, 'events': {{'end': 'Note z', 'start': 'Note a'}}}}", loop));
        EXPECT_EQ(NotesAfter(1), "a z") << "a clip of no length starts and ends at once";
        EXPECT_EQ(NotesAfter(3), "") << loop;
    }
}

TEST_F(ClipTest, FindsWhatAnAnimatorLacks) {
    // No frame is run, so the problems are found without playing. 'horn/scale?' is not reported,
    // as the question mark lets a track lack its object, nor is state C, whose choice ends in
    // 'none'.
    const Animator& animator = Animate(R"({
        'states': {'A': 'wave', 'B': 'gone', 'C': 'gone or none', 'D': {'events': {'end': 'Hid'}}},
        'clips': {'wave': {'tracks': {'hand/scale': 1, 'tail/scale': 1, 'horn/scale?': 1, 'leg/Puppet.count': 1},
                           'events': {'0': ['Hide', 'Seek']}}}})");
    using testing::HasSubstr;
    // The list must match in full and in order: the tracks of 'wave', then its events, then the
    // states. The comma after Hid keeps the match from being met by Hide, which the puppet does
    // have.
    EXPECT_THAT(animator.FindProblems(),
                testing::ElementsAre(HasSubstr("tail/scale"), HasSubstr("leg/Puppet.count"), HasSubstr("calls Seek"),
                                     HasSubstr("BaseLayer.B plays 'gone'"), HasSubstr("calls Hid,")));
}

}  // namespace
}  // namespace engine
