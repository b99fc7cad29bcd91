/*
 * Tests the tween core without a scene: values, loops, callbacks, lifetime and sequences. Most
 * tests make tweens on plain floats, step them with Advance, and compare the floats and a string
 * of letters that the callbacks append to, so that both the place reached and the order of events
 * are checked. Tweens stay registered between steps, so tests that reuse x or y kill the old tween
 * before starting the next case. Sequence tests build one known timeline and then play, skip,
 * reverse, pause or kill it.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Time.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Gives each test an owner for its tweens, two floats to move and the log of letters. The floats
// are members, so callbacks and tweens can refer to them for the whole test.
class TweenTest : public EngineTest {
protected:
    // Hands the same seconds over as both arguments and goes past the frame loop, so a test
    // decides the exact step and the time scale plays no part.
    static void Advance(float seconds) { Tween::AdvanceAll(seconds, seconds); }
    // The tween writes to the float it is given, so that float must live as long as the tween
    // does. It belongs to the fixture's owner, which is how KillAll(&owner) reaches it.
    Tween Linear(float& value, float end, float seconds) {
        return Tween::To(&owner, value, end, seconds).Ease(Ease::Linear);
    }
    Callback<> Note(char letter) {
        return [this, letter] { notes += letter; };
    }

    Trackable owner;
    // A second sequence, there to claim a tween before the one under test is offered it.
    Tween held;
    float x = 0.f;
    float y = 0.f;
    std::string notes;
};

TEST_F(TweenTest, SettingsShapeTheCourseOfAValue) {
    struct Case {
        const char* name;
        std::function<Tween(Tween)> set;
        std::array<float, 5> everyHalfSecond;  // the first is before any time has passed
        // Whether the handle is still alive after all five steps, 2.5 seconds in.
        bool livesOn;
    };
    // Each row changes a linear tween from 2 to 10 over one second. The curve spans 4 in time and
    // 2 in value, so half way it reads 1 and gives 2 + 8 * 1 = 10, and at the end 2 gives 18. By
    // speed, the one second is read as one unit a second, so half a second adds 0.5. A relative
    // end is 2 + 10 = 12, and an incremental second loop goes on from 10 to 18.
    const Case cases[] = {
        {"plain", [](Tween t) { return t; }, {2, 6, 10, 10, 10}, false},
        {"eased", [](Tween t) { return t.Ease(Ease::InQuad).KeepAlive(); }, {2, 4, 10, 10, 10}, true},
        {"curve", [](Tween t) { return t.Ease(Curve::Linear(0, 0, 4, 2)); }, {2, 10, 18, 18, 18}, false},
        {"curve, then eased",
         [](Tween t) { return t.Ease(Curve::Linear(0, 0, 4, 2)).Ease(Ease::InQuad); },
         {2, 4, 10, 10, 10},
         false},
        {"delayed", [](Tween t) { return t.Delay(0.75f); }, {2, 2, 4, 8, 10}, false},
        {"from", [](Tween t) { return t.From().Delay(0.5f); }, {10, 10, 6, 2, 2}, false},
        {"from a value", [](Tween t) { return t.From(0); }, {0, 5, 10, 10, 10}, false},
        {"from, twice", [](Tween t) { return t.From().From(); }, {10, 6, 2, 2, 2}, false},
        {"relative", [](Tween t) { return t.Relative(); }, {2, 7, 12, 12, 12}, false},
        {"relative from", [](Tween t) { return t.Relative().From(); }, {12, 7, 2, 2, 2}, false},
        {"from relative", [](Tween t) { return t.From().Relative(); }, {12, 7, 2, 2, 2}, false},
        {"looped", [](Tween t) { return t.Loops(2); }, {2, 6, 2, 6, 10}, false},
        {"yoyo", [](Tween t) { return t.Loops(Tween::FOREVER, TweenLoop::Yoyo); }, {2, 6, 10, 6, 2}, true},
        {"incremental", [](Tween t) { return t.Loops(2, TweenLoop::Incremental); }, {2, 6, 10, 14, 18}, false},
        {"by speed", [](Tween t) { return t.SpeedBased(); }, {2, 2.5f, 3, 3.5f, 4}, true},
        {"slowed", [](Tween t) { return t.TimeScale(0.5f); }, {2, 4, 6, 8, 10}, false},
    };
    for (const Case& c : cases) {
        x = 2.f;
        const Tween tween = c.set(Linear(x, 10.f, 1.f));
        for (const float expected : c.everyHalfSecond) {
            // Checked before the step, so the first value shows what the settings alone have done:
            // From has already put the value at its far end, even with a delay to come.
            EXPECT_NEAR(x, expected, 1e-4f) << c.name;
            Advance(0.5f);
        }
        EXPECT_EQ(tween.alive(), c.livesOn) << c.name;
        // Some rows never end or are kept alive, and would go on writing to x in the next one.
        tween.Kill();
    }
    // At no speed there is no way to go: it is there at once.
    x = 2.f;
    Tween::To(&owner, x, 10.f, 0.f).Ease(Ease::Linear).SpeedBased();
    Advance(0.1f);
    EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, EachLoopEndsWithItsCallbackAndTheLastWithTheCompletionTooHoweverFarAStepGoes) {
    // The notes show that a loop's callback comes before the completion, and that the last loop
    // has both.
    Linear(x, 10.f, 1.f).Loops(4).OnLoop(Note('L')).OnComplete(Note('C'));
    Advance(0.5f);
    EXPECT_EQ(notes, "");
    Advance(1.f);
    EXPECT_EQ(notes, "L");
    // From 1.5 to 3.5 seconds the step passes the ends of the second and the third loop, and each
    // must be told.
    Advance(2.f);
    EXPECT_EQ(notes, "LLL") << "two loops ended in one step";
    Advance(5.f);
    EXPECT_EQ(notes, "LLLLC");

    // A step over more loops than one move may cross ends only the last thousand, and a yoyo faces as it would have.
    int ended = 0;
    Linear(y, 10.f, 0.5f).Loops(Tween::FOREVER, TweenLoop::Yoyo).OnLoop([&] { ++ended; });
    // This is 20000 loops of half a second and half a loop more. Only 1000 callbacks run, yet the
    // place is that of the full count: an even number of loops is behind it, so it is half way
    // out.
    Advance(10000.25f);
    EXPECT_EQ(ended, 1000);
    EXPECT_NEAR(y, 5.f, 1e-3f);
    // Ends exactly one loop more, which shows that the count goes on normally after the long step;
    // now it is half way back.
    Advance(0.5f);
    EXPECT_EQ(ended, 1001);
    EXPECT_NEAR(y, 5.f, 1e-3f);
}

TEST_F(TweenTest, TheLoopPlaysOnlyUnscaledTweensWhileTimeStands) {
    // Needs the real frame loop, since Advance would give both tweens the same time. With the
    // scale at zero the first tween does not even start, so neither of its letters appears.
    Time::setScale(0.f);
    Linear(x, 1.f, 1.f).OnStart(Note('s')).OnUpdate(Note('u'));
    Linear(y, 1.f, 1.f).Unscaled().OnComplete(Note('c'));
    RunFrames(30);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(y, 1.f);
    EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, ADelayEndsOnTheFrameThatReachesItAndLoopsOfAnyLengthFollowEachOther) {
    Linear(y, 1.f, 1.f).Delay(1.f).OnStart(Note('s'));
    // Summed in floats, thirty thirtieths may come out a hair beside 1, and the delay must still
    // end on the thirtieth frame, though not on the twenty-ninth.
    for (int frame = 0; frame < 29; ++frame) Advance(1.f / 30);
    EXPECT_EQ(notes, "");
    Advance(1.f / 30);
    EXPECT_EQ(notes, "s") << "thirty frames of a thirtieth are a second";

    // Steps of 0.25 do not fit loops of 0.4, so what is left of a step must carry over. After 0.5
    // seconds the second loop is 0.1 in: a restart shows 2.5 and a yoyo 7.5. The third loop of a
    // yoyo runs forwards again, so both end at 10.
    for (const auto [kind, expected] : {std::pair{TweenLoop::Restart, std::array{6.25f, 2.5f, 8.75f, 5.f, 10.f}},
                                        {TweenLoop::Yoyo, std::array{6.25f, 7.5f, 1.25f, 5.f, 10.f}}}) {
        x = 0.f;
        Linear(x, 10.f, 0.4f).Loops(3, kind);
        for (const float value : expected) {
            Advance(0.25f);
            EXPECT_NEAR(x, value, 1e-4f) << static_cast<int>(kind);
        }
    }
}

TEST_F(TweenTest, GoingWhereItAlreadyIsTellsNothingAgain) {
    // Kept alive, as a tween that is let go on completion could not be rewound afterwards.
    const Tween tween = Linear(x, 1.f, 1.f).OnComplete(Note('c')).OnRewind(Note('r')).KeepAlive();
    tween.GoTo(1.f).GoTo(1.f).Complete();
    EXPECT_EQ(notes, "c");
    tween.Rewind().Rewind();
    EXPECT_EQ(notes, "cr");
    tween.Kill();
}

TEST_F(TweenTest, RelativeTweensOfOneValueAddUp) {
    // Each adds its own change instead of writing a final value: after one second 5 + 3 = 8, and
    // after two the yoyo has taken its 3 back, leaving 10.
    Linear(x, 10.f, 2.f).Relative();
    Linear(x, 3.f, 1.f).Relative().Loops(2, TweenLoop::Yoyo);
    Advance(1.f);
    EXPECT_FLOAT_EQ(x, 8.f);
    Advance(1.f);
    EXPECT_FLOAT_EQ(x, 10.f);
}

TEST_F(TweenTest, DiesSilentlyWithItsOwnerAndLeavesAHarmlessHandle) {
    // Held by pointer so that this owner can be destroyed in the middle of the test while the
    // tweens are still registered.
    auto mortal = std::make_unique<Trackable>();
    const Tween alone = Tween::To(mortal.get(), x, 1.f, 1.f).OnComplete(Note('c')).OnKill(Note('k'));
    // The sequence has a living owner and only one part of a dying one, so it must go on and bring
    // y to its end without that part.
    Tween::Sequence(&owner)
        .Append(Tween::To(mortal.get(), x, 1.f, 1.f).OnComplete(Note('c')))
        .Append(Linear(y, 1.f, 1.f));
    mortal.reset();
    alone.Complete();
    Advance(2.f);
    Advance(1.f);
    // Each call on a handle whose tween is gone does nothing and returns a handle, so a chain
    // needs no check in between.
    alone.Restart().Loops(2).Append(Tween()).Kill(true);

    EXPECT_FALSE(alone);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(y, 1.f);
    // Neither completion nor kill is told when the owner dies, since the callbacks may refer to
    // what has died with it.
    EXPECT_EQ(notes, "");
}

// What a tween's callbacks hold is let go once it is over, whether it ended or was killed, by the next frame's step.
TEST_F(TweenTest, ATweenThatIsOverLetsGoOfWhatItsCallbacksHold) {
    auto kept = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = kept;
    Linear(x, 1.f, 0.5f).OnComplete([kept] {});
    // This one is killed before it has moved at all, and it is the setter, not a callback, that
    // holds the pointer.
    Tween::Over(&owner, 5.f, [kept](float) {}).Kill();
    // From here on only the two tweens keep the integer alive, so the weak pointer tells when they
    // let go.
    kept.reset();
    Advance(1.f);
    // A step of no length is enough to let go of what ended in the step before.
    Advance(0.f);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, IsKilledByIdOrOwnerCompletingOrNot) {
    Linear(x, 1.f, 1.f).Id("a").OnComplete(Note('c')).OnKill(Note('k'));
    Linear(y, 1.f, 1.f).OnComplete(Note('C')).OnKill(Note('K'));
    const Trackable other;
    float z = 0.f;
    Tween::To(&other, z, 1.f, 1.f).Id("b").Ease(Ease::Linear);
    // Completing first puts x at its end and tells c, then k. That tween is then gone, so the kill
    // by owner below reaches only y, which stays where it is and tells K alone.
    Tween::KillAll("a", true);
    Tween::KillAll(&owner);
    Advance(1.f);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(z, 1.f) << "another's, of another name";
    EXPECT_EQ(notes, "ckK");
}

TEST_F(TweenTest, RetargetingGoesOnFromThePresentValue) {
    // The two are units a second here, so after two seconds x is at 4. Going back to 0 at the same
    // speed takes 4 / 2 = 2 seconds, and half a second of it leads to 3.
    const Tween tween = Linear(x, 10.f, 2.f).SpeedBased().KeepAlive();
    Advance(2.f);
    tween.Retarget(0.f);
    EXPECT_FLOAT_EQ(tween.duration(), 2.f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x, 3.f);
}

TEST_F(TweenTest, ACallbackThatThrowsKillsOnlyItsTween) {
    // Made first, so that its exception comes up while the other tween is still waiting for its
    // turn in the same step.
    const Tween broken = Linear(x, 1.f, 2.f).OnUpdate([] { throw std::runtime_error("boom"); });
    Linear(y, 1.f, 1.f);
    Advance(1.f);
    EXPECT_TRUE(TakeError("boom"));
    EXPECT_FALSE(broken);
    EXPECT_EQ(y, 1.f);
}

TEST_F(TweenTest, ASetterThatPausesOrKillsItsTweenStopsItRightThere) {
    for (const bool kills : {false, true}) {
        notes.clear();
        // Declared ahead because the setter refers to the handle that the statement below is only
        // about to assign.
        Tween tween;
        tween = Tween::Over(&owner, 1.f,
                            [&](float share) {
                                x = share;
                                if (share < 0.5f) return;
                                if (kills) return tween.Kill();
                                tween.Pause();
                            })
                    .Ease(Ease::Linear)
                    .OnUpdate(Note('u'))
                    .OnKill(Note('k'));
        Advance(0.25f);
        // The setter sees 0.75 and stops its tween, so the update that would follow in this step
        // is left out; a kill is still told. The third step then changes nothing.
        Advance(0.5f);
        Advance(0.5f);
        EXPECT_EQ(notes, kills ? "uk" : "u");
        EXPECT_FLOAT_EQ(x, 0.75f);
        EXPECT_EQ(tween.alive(), !kills);
        tween.Kill();
    }

    // So too at the end of a loop that a step goes past: it is not shown again where the step would have taken it.
    notes.clear();
    Tween looping;
    looping = Tween::Over(&owner, 1.f,
                          [&](float share) {
                              x = share;
                              if (share >= 1.f) looping.Kill();
                          })
                  .Ease(Ease::Linear)
                  .Loops(3)
                  .OnUpdate(Note('u'))
                  .OnKill(Note('k'));
    Advance(0.25f);
    // The step leads from 0.25 to 1.5, that is, over the end of the first loop. The setter is
    // shown 1 there and kills the tween, so x must not go on to 0.5.
    Advance(1.25f);
    EXPECT_EQ(notes, "uk");
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_FALSE(looping.alive());
}

TEST_F(TweenTest, ATweenThatAnotherKillsOrMakesInAFrameDoesNotMoveInThatFrame) {
    float z = 0.f;
    Tween victim;
    Tween born;
    // Made before the victim and so moved before it in each step, which lets it act on a tween
    // whose turn is still to come.
    Linear(x, 1.f, 1.f).OnUpdate([&] {
        // Acts once only, in the second step, when x gets to 0.5; once born is set, the later
        // updates return here.
        if (born || x < 0.5f) return;
        victim.Kill();
        born = Linear(z, 1.f, 1.f);
    });
    victim = Linear(y, 1.f, 1.f).OnUpdate(Note('u')).OnKill(Note('k'));
    Advance(0.25f);
    Advance(0.25f);
    EXPECT_EQ(notes, "uk");
    EXPECT_FLOAT_EQ(y, 0.25f);
    EXPECT_EQ(z, 0.f);
    // The new tween takes its first step now, a whole one, while y stays where it was when its
    // tween was killed.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    EXPECT_FLOAT_EQ(z, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.75f);
}

// Adds one timeline whose parts overlap, touch and leave gaps, so that a single build serves many
// ways of playing it.
class SequenceTest : public TweenTest {
protected:
    /// a at 0; x from 0 to 10 in 1..3; y from 0 to 1 in 1..2; b at 2.5; c at 3; x on to 20 in 3..4; d at 4.
    Tween Build() {
        // Order matters here: the parts are first laid out from 0, then the interval put in front
        // moves them all by 1, then a goes to the new start. The call at 2.5 is placed last
        // because its time is absolute and a later prepend would move it.
        return Tween::Sequence(&owner)
            .Append(Linear(x, 10.f, 2.f).OnComplete(Note('X')))
            .Join(Linear(y, 1.f, 1.f).OnComplete(Note('Y')))
            .AppendCall(Note('c'))
            .Append(Linear(x, 20.f, 1.f))
            .AppendCall(Note('d'))
            .PrependInterval(1.f)
            .PrependCall(Note('a'))
            .InsertCall(2.5f, Note('b'))
            .OnComplete(Note('!'))
            .KeepAlive();
    }
};

TEST_F(SequenceTest, CallbacksFireOnceAndInOrderHoweverItIsPlayed) {
    // Each row gives a way to play, the notes it must leave and where x ends. A skip tells nothing
    // on the way, so going to 2.7 and on by 0.8 gives only Xc. Backwards, the calls fire again but
    // the completions X and Y do not. A time that was reached already is not told again on going
    // forwards. Eased, 3 of 4 seconds become 0.75 * 0.75 * 4 = 2.25, so x is 1.25 / 2 of the way
    // to 10.
    const std::tuple<const char*, std::function<void(Tween)>, const char*, float> cases[] = {
        {"frame by frame", [this](Tween) { RunFor(4.1); }, "aYbXcd!", 20.f},
        {"in one step", [](Tween) { Advance(9.f); }, "aYbXcd!", 20.f},
        {"completed", [](Tween s) { s.Complete(); }, "aYbXcd!", 20.f},
        {"completed midway", [](Tween s) { Advance(2.7f), s.Kill(true); }, "aYbXcd!", 20.f},
        {"killed midway", [](Tween s) { Advance(2.7f), s.Kill(), Advance(9.f); }, "aYb", 8.5f},
        {"skipped into", [](Tween s) { s.GoTo(2.7f, true), Advance(0.8f); }, "Xc", 15.f},
        {"skipped to its end", [](Tween s) { s.GoTo(4.f); }, "!", 20.f},
        {"sent where it is", [](Tween s) { Advance(2.5f), s.GoTo(2.5f, true), Advance(0.8f); }, "aYbXc", 13.f},
        {"sent where it is, then back",
         [](Tween s) { Advance(3.f), s.GoTo(3.f, true), s.PlayBackwards(), Advance(1.f); }, "aYbXccb", 5.f},
        {"backwards", [](Tween s) { s.GoTo(4.f).PlayBackwards(), Advance(2.f); }, "!dcb", 5.f},
        {"back to its start", [](Tween s) { s.GoTo(4.f).PlayBackwards(), Advance(9.f); }, "!dcba", 0.f},
        {"rewound", [](Tween s) { Advance(3.5f), s.Rewind(), Advance(1.f); }, "aYbXc", 0.f},
        {"restarted", [](Tween s) { Advance(9.f), s.Restart(), Advance(2.f); }, "aYbXcd!aY", 5.f},
        {"looped", [](Tween s) { s.Loops(2), Advance(6.f); }, "aYbXcdaY", 5.f},
        {"yoyo", [](Tween s) { s.Loops(2, TweenLoop::Yoyo), Advance(8.f); }, "aYbXcddcba!", 0.f},
        {"eased", [](Tween s) { s.Ease(Ease::InQuad), Advance(3.f); }, "aY", 6.25f},
        {"nested", [](Tween s) { Tween::Sequence(nullptr).Insert(1.f, s), Advance(4.5f); }, "aYbXc", 15.f},
    };
    for (const auto& [name, play, expectedNotes, expectedX] : cases) {
        // Tweens start from the value they find, so both floats must be back at zero before the
        // next build.
        x = y = 0.f;
        notes.clear();
        const Tween sequence = Build();
        EXPECT_EQ(sequence.duration(), 4.f);
        play(sequence);
        EXPECT_EQ(notes, expectedNotes) << name;
        EXPECT_NEAR(x, expectedX, 1e-4f) << name;
        sequence.Kill();
    }
}

TEST_F(SequenceTest, ACallbackThatPausesItStopsItRightThere) {
    // A second that pauses it at the same time, once it plays on, stops it there again.
    for (const int pauses : {1, 2}) {
        SCOPED_TRACE(pauses);
        x = y = 0.f;
        notes.clear();
        const Tween sequence = Build();
        // Placed at the same time as b but after it, so b is told first and p, placed last, waits
        // behind each pause.
        for (int i = 0; i < pauses; ++i) sequence.InsertCall(2.5f, [sequence] { sequence.Pause(); });
        sequence.InsertCall(2.5f, Note('p'));
        Advance(9.f);
        for (int i = 0; i < pauses; ++i) {
            if (i > 0) sequence.Play();
            // The first time round it is still paused and nothing may move. The second time it has
            // been set going and meets the other pause at once, at the same 2.5.
            Advance(9.f);
            EXPECT_EQ(notes, "aYb");
            EXPECT_FLOAT_EQ(x, 7.5f);
            EXPECT_FLOAT_EQ(sequence.elapsed(), 2.5f);
        }

        sequence.Play();
        Advance(1.f);
        EXPECT_EQ(notes, "aYbpXc");
        EXPECT_FLOAT_EQ(x, 15.f);
        sequence.Kill();
    }
}

TEST_F(SequenceTest, ATweenInItThatPausesItLeavesWhatComesAfterItInThatMomentUnplaced) {
    // x and y both run from 0 to 1 over 2 seconds from its start; x is first, and pauses it once past half way.
    for (const bool bySetter : {true, false}) {
        SCOPED_TRACE(bySetter ? "by its setter" : "by its update");
        x = y = 0.f;
        Tween sequence;
        const Tween first = Tween::Over(&owner, 2.f,
                                        [&, bySetter](float share) {
                                            x = share;
                                            if (bySetter && share >= 0.5f) sequence.Pause();
                                        })
                                .Ease(Ease::Linear)
                                .OnUpdate([&, bySetter] {
                                    if (!bySetter && x >= 0.5f) sequence.Pause();
                                });
        // At equal times the order of insertion decides, so x is placed before y and its pause can
        // keep y from being placed.
        sequence = Tween::Sequence(&owner).Insert(0.f, first).Insert(0.f, Linear(y, 1.f, 2.f)).KeepAlive();
        Advance(0.5f);
        EXPECT_FLOAT_EQ(y, 0.25f);
        // The sequence keeps the full 1.5 seconds, where x was placed when it paused, rather than
        // going back to the moment x passed half way.
        Advance(1.f);
        EXPECT_FLOAT_EQ(x, 0.75f);
        EXPECT_FLOAT_EQ(y, 0.25f) << "y is where the last step left it";
        EXPECT_FLOAT_EQ(sequence.elapsed(), 1.5f);
        sequence.Kill();
    }
}

TEST_F(SequenceTest, APauseAsATweenStartsOrComesRoundAgainShowsNothingPastThere) {
    // As it starts: the tween is not shown at all, nor what comes after it.
    int shown = 0;
    Tween sequence;
    const Tween first =
        Tween::Over(&owner, 2.f, [&](float share) { x = share, ++shown; }).Ease(Ease::Linear).OnStart([&] {
            sequence.Pause();
        });
    sequence = Tween::Sequence(&owner).Insert(0.f, first).Insert(0.f, Linear(y, 1.f, 2.f)).KeepAlive();
    Advance(0.5f);
    EXPECT_EQ(shown, 0);
    EXPECT_FLOAT_EQ(y, 0.f);
    // The pause comes before anything is shown, so the sequence stays at the start instead of
    // using up the step.
    EXPECT_FLOAT_EQ(sequence.elapsed(), 0.f);
    // The start is not told a second time; if it were, it would pause again and x could not get to
    // 0.25.
    sequence.Play();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    sequence.Kill();

    // As a looping sequence goes back to its start for its second loop: that loop has not begun.
    notes.clear();
    Tween looping;
    bool ended = false;
    looping = Tween::Sequence(&owner)
                  .Append(Tween::Over(&owner, 1.f,
                                      [&](float share) {
                                          // The flag tells the second loop's start from the first
                                          // one's: a share of 0 pauses only once 1 has been seen.
                                          x = share;
                                          ended = ended || share >= 1.f;
                                          if (ended && share == 0.f) looping.Pause();
                                      })
                              .Ease(Ease::Linear))
                  .Loops(2)
                  .OnLoop(Note('L'))
                  .KeepAlive();
    Advance(1.5f);
    EXPECT_EQ(notes, "") << "the second loop was never entered";
    EXPECT_FLOAT_EQ(x, 0.f) << "nor shown on past its start";
    looping.Kill();

    // So too a looping tween that its loop's callback pauses: it stays at the start of the loop it entered.
    Tween tween;
    tween = Tween::Over(&owner, 1.f, [&](float share) { x = share; })
                .Ease(Ease::Linear)
                .Loops(3)
                .OnLoop([&] { tween.Pause(); })
                .KeepAlive();
    Advance(1.5f);
    EXPECT_FLOAT_EQ(x, 0.f);
    EXPECT_EQ(tween.completedLoops(), 1);
    tween.Play();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    tween.Kill();
}

TEST_F(SequenceTest, ACallbackThatPausesItOnItsWayBackStopsItThereToo) {
    // Two ways of four seconds each: out from 0 to 4, then back, with the elapsed time running on
    // to 8.
    const Tween sequence = Build().Loops(2, TweenLoop::Yoyo);
    // Added after b at the same time, so on the way back it is met first and stops the sequence
    // before b is told again.
    sequence.InsertCall(2.5f, [sequence] { sequence.Pause(); });
    Advance(9.f);
    EXPECT_FLOAT_EQ(sequence.elapsed(), 2.5f);
    sequence.Play();
    Advance(9.f);
    EXPECT_FLOAT_EQ(sequence.elapsed(), 5.5f) << "a second and a half back from the end of the first way";
    EXPECT_EQ(notes, "aYbXcddc") << "on the way back, what comes later in it comes first";
    sequence.Kill();
}

TEST_F(TweenTest, ASequencePlacesWhatItIsGivenWhereItIsTold) {
    struct Case {
        const char* name;
        std::function<Tween(Tween s, Tween a, Tween b)> build;
        float duration;
        // Each entry is a time to go to, then the x and the y expected there.
        std::vector<std::array<float, 3>> timeXY;
    };
    // In each row a moves x and b moves y, one second each. A join takes the start of the tween
    // placed last, even after a wait was put first: that moves a to 1, and b begins at 1 with it.
    // A tween held elsewhere is refused and takes up no room, so b starts at 0 and the length is
    // 1, not 2.
    const Case cases[] = {
        {"prepended",
         [](Tween s, Tween a, Tween b) { return s.Append(b).Prepend(a); },
         2.f,
         {{0.5f, 0.5f, 0.f}, {1.5f, 1.f, 0.5f}}},
        {"joined to what was prepended",
         [](Tween s, Tween a, Tween b) { return s.Prepend(a).Join(b); },
         1.f,
         {{0.5f, 0.5f, 0.5f}}},
        {"given one that another sequence holds",
         [this](Tween s, Tween a, Tween b) {
             held.Append(a);
             return s.Append(a).Append(b);
         },
         1.f,
         {{0.5f, 0.f, 0.5f}}},
        {"after half a second",
         [](Tween s, Tween a, Tween b) { return s.Append(a).AppendInterval(0.5f).Append(b); },
         2.5f,
         {{1.25f, 1.f, 0.f}, {2.f, 1.f, 0.5f}}},
        {"joined after a wait put first",
         [](Tween s, Tween a, Tween b) { return s.Append(a).PrependInterval(1.f).Join(b); },
         2.f,
         {{0.5f, 0.f, 0.f}, {1.5f, 0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x = y = 0.f;
        // Made anew for each row, since it is killed at the end together with whatever it has
        // claimed.
        held = Tween::Sequence(&owner);
        const Tween a = Linear(x, 1.f, 1.f);
        const Tween b = Linear(y, 1.f, 1.f);
        const Tween sequence = c.build(Tween::Sequence(&owner), a, b).KeepAlive();
        EXPECT_FLOAT_EQ(sequence.duration(), c.duration);
        for (const auto& [time, atX, atY] : c.timeXY) {
            sequence.GoTo(time);
            EXPECT_FLOAT_EQ(x, atX) << time;
            EXPECT_FLOAT_EQ(y, atY) << time;
        }
        sequence.Kill();
        held.Kill();
    }
    // Takes the report left by the row in which a tween was offered to a second sequence.
    EXPECT_TRUE(TakeError("A tween can be put into one sequence only"));

    // Played back, only what the playhead passes moves.
    const Tween sequence = Tween::Sequence(&owner)
                               .Append(Linear(x, 1.f, 1.f).OnUpdate(Note('x')))
                               .Append(Linear(y, 1.f, 1.f).OnUpdate(Note('y')))
                               .KeepAlive();
    sequence.GoTo(2.f).PlayBackwards();
    notes.clear();
    // The playhead goes from 2 back to 1.5, inside the part of y; x has its part before 1 and must
    // not be updated.
    Advance(0.5f);
    EXPECT_EQ(notes, "yy");
    sequence.Kill();
}

TEST_F(SequenceTest, ACallbackMayRestartOrKillIt) {
    const Tween sequence = Build();
    int visits = 0;
    // The first visit restarts and the second kills. Kill returns nothing while Restart returns a
    // handle, so the cast to void lets both stand in one conditional.
    sequence.InsertCall(2.6f, [&] { ++visits == 1 ? void(sequence.Restart()) : sequence.Kill(); });
    Advance(9.f);
    // The restart drops what was left of the nine seconds: the sequence waits at its start, still
    // playing.
    EXPECT_EQ(x, 0.f);
    EXPECT_TRUE(sequence.playing());
    Advance(9.f);
    EXPECT_EQ(notes, "aYbaYb");
    EXPECT_FALSE(sequence);
}

TEST_F(SequenceTest, OneWithoutLengthStillHasTwoEnds) {
    // All of it lies at time 0, so start and end cannot be told apart by time, only by which end
    // it was played to.
    const Tween sequence = Tween::Sequence(&owner).Append(Linear(x, 5.f, 0.f)).AppendCall(Note('a')).KeepAlive();
    Advance(0.1f);
    EXPECT_EQ(x, 5.f);
    EXPECT_EQ(sequence.progress(), 1.f);
    sequence.PlayBackwards();
    Advance(0.1f);
    // Played backwards it goes to its other end, putting x back and passing the call once more.
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(notes, "aa");
}

}  // namespace
}  // namespace engine
