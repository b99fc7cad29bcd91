#include "engine/tween/TweenPlayer.h"

#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using TweenPlayerTest = EngineTest;

TEST_F(TweenPlayerTest, AuthoredTweensPlayByThemselvesOrByIdAndChainThroughEvents) {
    const auto object = MakeTemplate(R"({'components': {
        'TweenPlayer': {'kind': 'Scale', 'value': [0, 0, 0], 'from': true, 'seconds': 0.5},
        'TweenPlayer#2': {'id': 'leave', 'value': [4, 0, 0], 'relative': true, 'autoPlay': false, 'ease': 'Linear',
                          'onComplete': 'child.Restart'}},
        'children': {'child': {'components': {'TweenPlayer': {'value': [0, 2, 0], 'autoPlay': false}}}}})")
                            .Instantiate();
    const Transform& transform = object->transform();
    EXPECT_EQ(transform.localScale(), Vec3::zero);
    RunFor(1);
    EXPECT_EQ(transform.localScale(), Vec3::one);
    EXPECT_EQ(transform.localPosition(), Vec3::zero);

    Tween::RestartAll("leave");
    RunFrames(15);
    EXPECT_NEAR(transform.localPosition().x, 2.f, 1e-3f);
    RunFor(2);
    EXPECT_EQ(transform.Find("child")->localPosition(), Vec3(0, 2, 0));

    TweenPlayer::On(*object, "leave").at(0)->Destroy();
    RunFrames(2);
    EXPECT_TRUE(Tween::WithId("leave").empty());
}

TEST_F(TweenPlayerTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    for (const auto& [turn, halfway] : {std::pair(Turn::Shortest, 315.f), std::pair(Turn::AsGiven, 135.f)}) {
        Transform& transform = SceneObject::Create("wheel")->transform();
        Tweens::RotateLocal(&transform, {0, 0, 270}, 1.f, turn).Ease(Ease::Linear).GoTo(0.5f);
        EXPECT_NEAR(transform.localEuler().z, halfway, 0.01f);
    }
}

TEST_F(TweenPlayerTest, AShakeRidesOnOtherMovementAndLeavesNoTrace) {
    Transform& transform = SceneObject::Create("camera")->transform();
    Tweens::Shake(&transform, 1.f, {.strength = {0, 1, 0}});
    Tweens::MoveLocalAxis(&transform, 0, 5.f, 1.f);
    float furthest = 0.f;
    for (int frame = 0; frame < 31; ++frame) {
        RunFrames();
        furthest = std::max(furthest, std::abs(transform.localPosition().y));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, 1.f);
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
    const Tween shake = Tweens::Shake(&transform, 0.5f, {.strength = {0, 1, 0}});
    float furthest = 0.f;
    // A track that puts the target where it wants it, every frame, as a path or a follower does; the shake's last
    // frame leaves it on the track, before the track puts it there again.
    for (int frame = 0; frame < 100 && shake.alive() && !shake.complete(); ++frame) {
        const Vec3 track(0.1f * static_cast<float>(frame), 2.f, 0.f);
        transform.setLocalPosition(track);
        RunFrames();
        EXPECT_EQ(transform.localPosition().x, track.x);
        furthest = std::max(furthest, std::abs(transform.localPosition().y - track.y));
    }
    EXPECT_GT(furthest, 0.3f);
    EXPECT_LE(furthest, 1.f);
    EXPECT_EQ(transform.localPosition().y, 2.f);
}

}  // namespace
}  // namespace engine
