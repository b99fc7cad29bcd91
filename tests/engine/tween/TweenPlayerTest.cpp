/*
 * Drives tweens on scene objects, both those authored as TweenPlayer components and those made in
 * code through Tweens, and reads the result back from the transform or camera. Some tests let
 * frames run, where several movers share one target; others send a tween straight to a time with
 * GoTo, which places the target at once and needs no frame. The shake tests rest on one rule: a
 * shake adds an offset to wherever its target is and takes it away again by the end.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/render/Camera.h"
#include "engine/render/PropertyBlock.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using TweenPlayerTest = EngineTest;

TEST_F(TweenPlayerTest, AuthoredTweensPlayByThemselvesOrByIdAndChainThroughEvents) {
    // The first player starts by itself and goes from the given scale to the object's own. The
    // second waits for its id to be called, and its completion names the child's player, which
    // does not start by itself either.
    const auto object = MakeTemplate(R"({'components': {
        'TweenPlayer': {'kind': 'Scale', 'value': [0, 0, 0], 'from': true, 'seconds': 0.5},
        'TweenPlayer#2': {'id': 'leave', 'value': [4, 0, 0], 'relative': true, 'autoPlay': false, 'ease': 'Linear',
                          'onComplete': 'child.Restart'}},
        'children': {'child': {'components': {'TweenPlayer': {'value': [0, 2, 0], 'autoPlay': false}}}}})")
                            .Instantiate();
    const Transform& transform = object->transform();
    // A tween that goes from its value shows that value as soon as the object is made, before any
    // frame has run; otherwise the object would flash up at full size.
    EXPECT_EQ(transform.localScale(), Vec3::zero);
    RunFor(1);
    EXPECT_EQ(transform.localScale(), Vec3::one);
    // The second player has not moved anything in that second, since autoPlay is off.
    EXPECT_EQ(transform.localPosition(), Vec3::zero);

    Tween::RestartAll("leave");
    // Fifteen frames take the linear tween half way along its 4 units.
    RunFrames(15);
    EXPECT_NEAR(transform.localPosition().x, 2.f, 1e-3f);
    // Long enough for the rest of the parent's move and then for the child's whole tween, which
    // starts only when the first completes.
    RunFor(2);
    EXPECT_EQ(transform.Find("child")->localPosition(), Vec3(0, 2, 0));

    // Destroying the component must take its tween along, so that the id finds nothing afterwards.
    TweenPlayer::On(*object, "leave").at(0)->Destroy();
    RunFrames(2);
    EXPECT_TRUE(Tween::WithId("leave").empty());
}

TEST_F(TweenPlayerTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    // From 0 to 270 the short way is 90 degrees backwards, so half of it is -45, read back as 315.
    // Taken as given, the wheel turns forwards through 135.
    for (const auto& [turn, halfway] : {std::pair(Turn::Shortest, 315.f), std::pair(Turn::AsGiven, 135.f)}) {
        Transform& transform = SceneObject::Create("wheel")->transform();
        Tweens::RotateLocal(&transform, {0, 0, 270}, 1.f, turn).Ease(Ease::Linear).GoTo(0.5f);
        EXPECT_NEAR(transform.localEuler().z, halfway, 0.01f);
    }
}

TEST_F(TweenPlayerTest, AShakeRidesOnOtherMovementAndLeavesNoTrace) {
    Transform& transform = SceneObject::Create("camera")->transform();
    // The shake has strength in y alone and the move below goes along axis 0, which is x, so each
    // coordinate tells of one tween only.
    Tweens::Shake(&transform, 1.f, {.strength = {0, 1, 0}});
    Tweens::MoveLocalAxis(&transform, 0, 5.f, 1.f);
    float furthest = 0.f;
    // One frame more than the second that both tweens last, so that both are over when the loop
    // ends.
    for (int frame = 0; frame < 31; ++frame) {
        RunFrames();
        furthest = std::max(furthest, std::abs(transform.localPosition().y));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, 1.f);
    // Compared exactly: whatever the shake added to y is gone, and the move was not pushed off its
    // end.
    EXPECT_EQ(transform.localPosition(), Vec3(5, 0, 0));

    // Unfaded, it still goes no further than its strength.
    Transform& steady = SceneObject::Create("steady")->transform();
    Tweens::Shake(&steady, 1.f, {.strength = {0, 1, 0}, .fadeOut = false});
    furthest = 0.f;
    for (int frame = 0; frame < 31; ++frame) {
        RunFrames();
        furthest = std::max(furthest, std::abs(steady.localPosition().y));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, 1.f);
}

TEST_F(TweenPlayerTest, AShakeRidesOnAMoverThatPlacesItsTargetEachFrameAndEndsExactlyOnIt) {
    Transform& transform = SceneObject::Create("camera")->transform();
    // Kept as a handle because the loop below must stop on the very frame the shake ends, before
    // the track sets the position again and hides what was left behind.
    const Tween shake = Tweens::Shake(&transform, 0.5f, {.strength = {0, 1, 0}});
    float furthest = 0.f;
    // A track that puts the target where it wants it, every frame, as a path or a follower does; the shake's last
    // frame leaves it on the track, before the track puts it there again.
    for (int frame = 0; frame < 100 && shake.alive() && !shake.complete(); ++frame) {
        const Vec3 track(0.1f * static_cast<float>(frame), 2.f, 0.f);
        // Overwrites the shake's last offset. If the shake still took that offset back, say 0.5,
        // it would pull the fresh 2 down to 1.5 and stray from the track.
        transform.setLocalPosition(track);
        RunFrames();
        EXPECT_EQ(transform.localPosition().x, track.x);
        furthest = std::max(furthest, std::abs(transform.localPosition().y - track.y));
    }
    EXPECT_GT(furthest, 0.3f);
    EXPECT_LE(furthest, 1.f);
    EXPECT_EQ(transform.localPosition().y, 2.f);
}

TEST_F(TweenPlayerTest, EachReadyMadeTweenMovesItsOwnPropertyAndOneOfNoTargetIsStale) {
    // A child of a moved and turned parent tells the world's place and turn from its own.
    Transform& parent = SceneObject::Create("parent")->transform();
    // The parent is moved and turned so that a tween which mixed up world and local space would
    // give wrong numbers below.
    parent.setPosition({10, 0, 0});
    parent.setEuler({0, 0, 90});
    const auto child = [&] {
        Transform& made = SceneObject::Create("child")->transform();
        // Keeping the local placement puts the child on the parent, at 10, 0, 0 in the world and
        // turned by 90 degrees.
        made.SetParent(&parent, Keep::Local);
        return &made;
    };
    // Linear at half of one second is the exact midpoint, so each expected value is the mean of
    // start and end.
    const auto halfway = [](Tween tween) { tween.Ease(Ease::Linear).GoTo(0.5f); };

    Transform* moved = child();
    halfway(Tweens::Move(moved, {10, 20, 0}, 1.f));
    EXPECT_NEAR(moved->position().y, 10.f, 1e-4f);
    EXPECT_NEAR(moved->position().x, 10.f, 1e-4f);
    Transform* movedLocally = child();
    halfway(Tweens::MoveLocal(movedLocally, {20, 0, 0}, 1.f));
    EXPECT_NEAR(movedLocally->localPosition().x, 10.f, 1e-4f);
    Transform* turned = child();
    // The world turn goes from the parent's 90 to 180, so half way is 135, of which the child's
    // own share is 45.
    halfway(Tweens::Rotate(turned, {0, 0, 180}, 1.f, Turn::AsGiven));
    EXPECT_NEAR(turned->euler().z, 135.f, 0.01f);
    EXPECT_NEAR(turned->localEuler().z, 45.f, 0.01f);
    Transform* grown = child();
    halfway(Tweens::Scale(grown, Vec3(3, 1, 5), 1.f));
    EXPECT_TRUE(Vec3::Distance(grown->localScale(), Vec3(2, 1, 3)) < 1e-4f);
    Transform* evenly = child();
    halfway(Tweens::Scale(evenly, 3.f, 1.f));
    EXPECT_TRUE(Vec3::Distance(evenly->localScale(), Vec3(2, 2, 2)) < 1e-4f);

    const Ptr<Camera> camera = Make<Camera>();
    // The expected midpoints follow from where a new camera starts: 60 to 90 gives 75, and 5 to 15
    // gives 10.
    halfway(Tweens::FieldOfView(camera.get(), 90.f, 1.f));
    EXPECT_NEAR(camera->fieldOfView(), 75.f, 1e-4f);
    halfway(Tweens::OrthographicSize(camera.get(), 15.f, 1.f));
    EXPECT_NEAR(camera->orthographicSize(), 10.f, 1e-4f);

    // Without a target a maker returns a handle that tests false, so a caller can detect that
    // there is no tween.
    EXPECT_FALSE(Tweens::Move(nullptr, {}, 1.f));
    EXPECT_FALSE(Tweens::MoveLocal(nullptr, {}, 1.f));
    EXPECT_FALSE(Tweens::MoveLocalAxis(nullptr, 0, 1.f, 1.f));
    EXPECT_FALSE(Tweens::Rotate(nullptr, {}, 1.f));
    EXPECT_FALSE(Tweens::RotateLocal(nullptr, {}, 1.f));
    EXPECT_FALSE(Tweens::Scale(nullptr, 2.f, 1.f));
    EXPECT_FALSE(Tweens::Shake(nullptr, 1.f));
    EXPECT_FALSE(Tweens::Hop(nullptr, 1.f, 1, 1.f));
    EXPECT_FALSE(Tweens::FieldOfView(nullptr, 1.f, 1.f));
    EXPECT_FALSE(Tweens::OrthographicSize(nullptr, 1.f, 1.f));
    EXPECT_FALSE(Tweens::MaterialFloat(nullptr, "_Glow", 1.f, 1.f));
    EXPECT_FALSE(Tweens::MaterialColor(nullptr, "_Color", Color::white, 1.f));
}

TEST_F(TweenPlayerTest, AHopRisesToItsHeightInTheMiddleOfEachHopAndLandsWhereItLeft) {
    Transform& transform = SceneObject::Create("hopper")->transform();
    transform.setLocalPosition({1, 1, 0});
    const Tween hop = Tweens::Hop(&transform, 2.f, 2, 1.f);
    // Two hops in a second: each a parabola of a quarter second up and a quarter down.
    for (const auto& [time, height] : {std::pair(0.125f, 1.5f),
                                       {0.25f, 2.f},
                                       {0.375f, 1.5f},
                                       {0.5f, 0.f},
                                       {0.625f, 1.5f},
                                       {0.75f, 2.f},
                                       {1.f, 0.f}}) {
        // Each hop takes half a second, so 0.125 is a quarter of it and the parabola gives 4 *
        // 0.25 * 0.75 * 2 = 1.5 above the start.
        hop.GoTo(time);
        EXPECT_NEAR(transform.localPosition().y, 1.f + height, 1e-4f) << time;
        EXPECT_EQ(transform.localPosition().x, 1.f) << time;
    }
}

TEST_F(TweenPlayerTest, ARandomShakeStraysFromStraightBackAndTiltsOutOfItsPlaneByNoMoreThanItsRandomness) {
    Transform& transform = SceneObject::Create("shaken")->transform();
    // A thousand jolts at 40 degrees of randomness: each turns from straight back by up to 40 degrees, and leans out of
    // the plane of the screen by up to half that.
    const Tween shake = Tweens::Shake(&transform, 100.f, {.randomness = 40.f});
    float mostStray = 0.f, mostTilt = 0.f;
    Vec3 last;
    // Stops before the thousandth jolt: the shake ends at rest there, and an offset of no length
    // cannot be divided by below.
    for (int i = 1; i < 1000; ++i) {
        shake.GoTo(0.1f * static_cast<float>(i));
        const Vec3 jolt = transform.localPosition();
        const float tilt = std::asin(std::abs(jolt.z) / jolt.length()) * Math::RadToDeg;
        mostTilt = std::max(mostTilt, tilt);
        // Direction is compared within the screen plane only, so that the lean in z does not count
        // as a turn.
        const Vec2 flat(jolt.x, jolt.y), lastFlat(last.x, last.y);
        // The first jolt has none before it; last is still zero and would make the cosine a
        // division by zero.
        if (i > 1) {
            // Rounding can carry the cosine just past 1 or -1, where acos gives no number, hence
            // the clamp.
            const float turn =
                std::acos(std::clamp(Vec2::Dot(flat, lastFlat) / (flat.length() * lastFlat.length()), -1.f, 1.f));
            // A jolt straight back turns by 180 and strays by 0; one that turns by only 145 strays
            // by 35.
            mostStray = std::max(mostStray, 180.f - turn * Math::RadToDeg);
        }
        last = jolt;
    }
    // The lower bounds, nine tenths of 20 and 40, show that the random range is really used; the
    // hundredth above the upper ones is for rounding.
    EXPECT_GT(mostTilt, 18.f);
    EXPECT_LE(mostTilt, 20.01f);
    EXPECT_GT(mostStray, 36.f);
    EXPECT_LE(mostStray, 40.01f);
}

TEST_F(TweenPlayerTest, AShakeWithoutRandomnessJoltsBackAndForthFadingByAnEqualStepEachTime) {
    Transform& transform = SceneObject::Create("shaken")->transform();
    // Ten jolts a second over two seconds: twenty, each the last one's opposite, weaker by a twentieth of the first.
    const Tween shake = Tweens::Shake(&transform, 2.f, {.strength = {1, 1, 0}, .randomness = 0.f});
    std::vector<Vec3> jolts, between;
    // Samples the offset at each jolt and half way to the next, leaving 21 jolts with 20 places
    // between them.
    for (int i = 0; i <= 20; ++i) {
        shake.GoTo(0.1f * static_cast<float>(i));
        jolts.push_back(transform.localPosition());
        if (i == 20) break;
        shake.GoTo(0.1f * static_cast<float>(i) + 0.05f);
        between.push_back(transform.localPosition());
    }
    EXPECT_EQ(jolts.front(), Vec3::zero);
    EXPECT_TRUE(Vec3::Distance(jolts.back(), Vec3::zero) < 1e-5f);
    const float first = jolts[1].length();
    // Strength counts per axis, not as the length of the vector: 1 on both axes still gives a jolt
    // of length 1, not 1.41.
    EXPECT_NEAR(first, 1.f, 1e-4f);
    for (int i = 2; i < 20; ++i) {
        // The first jolt is at full strength, so the second has 0.95 of it and the nineteenth 1 -
        // 18 / 20 = 0.1.
        EXPECT_NEAR(jolts[i].length(), first * (1.f - static_cast<float>(i - 1) / 20.f), 1e-4f) << i;
        // The dot product equals minus the product of the lengths only when the two point in
        // opposite directions.
        EXPECT_NEAR(Vec3::Dot(jolts[i], jolts[i - 1]), -jolts[i].length() * jolts[i - 1].length(), 1e-4f) << i;
    }
    // Between two jolts it goes from one to the next, easing out: three quarters of the way at half the time.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Vec3::Distance(between[i], Vec3::Lerp(jolts[i], jolts[i + 1], 0.75f)) < 1e-4f) << i;
    // A shake too short for two jolts still has two, and one too long has no more than a thousand.
    const Tween brief = Tweens::Shake(&transform, 0.01f, {.strength = {1, 1, 0}, .randomness = 0.f});
    // Ten a second would give a hundredth of a second no jolt at all. With two, the first falls
    // half way through, still at full strength.
    brief.GoTo(0.005f);
    EXPECT_NEAR(transform.localPosition().length(), 1.f, 1e-4f);
    // A fresh object, because the brief shake has left its offset on the other one.
    Transform& lengthy = SceneObject::Create("long")->transform();
    const Tween lasting = Tweens::Shake(&lengthy, 200.f, {.strength = {1, 1, 0}, .randomness = 0.f});
    // Ten a second for 200 seconds would be 2000 jolts; held to 1000 they are 0.2 seconds apart,
    // so 0.1 is half way to the first.
    lasting.GoTo(0.1f);
    EXPECT_NEAR(lengthy.localPosition().length(), 0.75f, 1e-3f) << "half way to the first of a thousand jolts";
}

}  // namespace
}  // namespace engine
