/*
 * Runs the game camera through a simulated world and checks where it stands, how wide it sees and
 * which creatures' areas it reports. A typical test builds a camera from a template text, gives it
 * a target, lets frames run until it settles, then changes one thing by a direct call or a
 * broadcast message and measures again. Expected values are worked out separately in the tests
 * from the lens angle, the screen's shape and the distance. Smaller groups cover the coloured
 * screen frame, level parts by detail, shakes, intro cameras and stage cameras. Screen size, time
 * scale and the instance manager are shared by the tests, so what a test changes has to be put
 * back.
 */
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/ContentFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/quality/FeatureSettings.h"
#include "game/assets/ShippedBundles.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/content/ContentManager.h"
#include "game/core/events/AppEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/DragonHealthModifier.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/time/TimeScaleController.h"
#include "support/DrawnTest.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// Base for the tests that need no real dragon: a plain scene object stands in as the target, so
// its position is exactly what the test sets. It gives each test a fresh instance manager and puts
// back the screen size that the test found.
class CameraTest : public EngineTest {
protected:
    CameraTest() {
        // Reset comes before create, so that the test starts with a new manager even if an earlier
        // one left its own behind.
        InstanceManager::ResetSingleton();
        InstanceManager::CreateInstance();
    }
    ~CameraTest() override {
        InstanceManager::DestroyInstance();
        Screen::OnResized(m_screenWidth, m_screenHeight);  // as the next test expects it
    }
    // Read while the fixture is being constructed, before a test body can resize the screen, which
    // is what makes them fit to restore from in the destructor.
    const int m_screenWidth = Screen::Width(), m_screenHeight = Screen::Height();

    /// A camera on a 16:9 screen, standing at `position`.
    GameCamera& MakeCamera(Vec3 position = {0.f, 0.f, -20.f}, const std::string& fields = "") {
        // The doubled braces are literal ones to fmt; only the innermost pair is filled, with
        // `fields`. Passing "'clampHorizontal': true" therefore ends up as the settings inside
        // 'GameCamera', and an empty string leaves that component on its defaults.
        SceneObject& templ = MakeTemplate(
            fmt::format("{{'components': {{'Camera': {{'fieldOfView': 30}}, 'GameCamera': {{{}}}}}}}", fields));
        // Set on the template and not on the copy, so that the camera already stands here when it
        // is instantiated and set up.
        templ.transform().setPosition(position);
        SceneObject& object = *templ.Instantiate();
        // The order matters: the pixel rectangle gives the view its 16:9 shape, UpdatePixelData
        // reads that shape, and UpdateBounds then works out the visible rectangles from it. With
        // these calls made by hand, a test can use the bounds without running a frame first.
        object.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
        GameCamera& camera = *object.GetComponent<GameCamera>();
        camera.UpdatePixelData();
        camera.UpdateBounds();
        return camera;
    }

    SceneObject& MakeTarget(Vec3 position) {
        SceneObject& target = *SceneObject::Create("target");
        target.transform().setPosition(position);
        return target;
    }
};

// The distance follows from half the frame's height over the tangent of half the angle. For a
// width of 20 that is 10 * 0.5625 / tan(15°) = 20.99. For 8 it would be 2.25 / tan(15°) = 8.4,
// nearer than ten, so the camera stops at 10 and the angle takes up the rest: 2 * atan(2.25 / 10)
// = 25.4 degrees.
TEST_F(CameraTest, ZoomMovesTheCameraAndWidensTheViewOnlyNearerThanTen) {
    GameCamera& camera = MakeCamera();
    ASSERT_FLOAT_EQ(camera.pixelAspectY(), 0.5625f);
    // Snapping makes the zoom take effect within the call; without it the camera would only ease a
    // step towards the new distance.
    camera.Snap(true);
    camera.UpdateZooming(20.f, false);
    EXPECT_NEAR(camera.position().z, -20.99f, 0.01f);
    EXPECT_FLOAT_EQ(camera.fov(), 30.f);
    camera.UpdateZooming(8.f, false);
    EXPECT_FLOAT_EQ(camera.position().z, -10.f);
    EXPECT_NEAR(camera.fov(), 25.4f, 0.05f);
}

TEST_F(CameraTest, AZoomEasesItsDistanceAndItsAngleAtTheRatesOfABossFightOrOfFlight) {
    // Rates in units and degrees a second: boss distance 20 and angle 40, else 5 and 20; each slows within its
    // damping range (2 and 5) in proportion to what is left.
    struct Case {
        bool boss;
        float zRate, fovRate;
    };
    // One pass in flight and one in a boss fight, each with a camera of its own, so that no easing
    // is carried from one to the other.
    for (const auto& [boss, zRate, fovRate] : {Case{false, 5.f, 20.f}, Case{true, 20.f, 40.f}}) {
        GameCamera& camera = MakeCamera();
        // A frame has to pass before Time::Delta() holds a step to compute the expected movement
        // with.
        RunFrames();
        const float dt = Time::Delta();
        ASSERT_GT(dt, 0.f);
        // Snapped to a width of 20 first, which gives both cases the same start at z = -20.99 and
        // 30 degrees. Snapping is then turned off so that the second zoom is a single eased step.
        camera.Snap(true);
        camera.UpdateZooming(20.f, boss);
        ASSERT_FLOAT_EQ(camera.fov(), 30.f);
        camera.Snap(false);
        const float z = camera.transform().position().z;
        camera.UpdateZooming(8.f, boss);  // to 10 away, seeing 2.25 either side of the middle
        // The angle still to go is 30 - 25.4, about 4.6 degrees. That is inside the damping range
        // of 5, so the expected rate below is scaled by 4.6 / 5. The distance has about 11 units
        // to go, well outside its range of 2, so it moves at the full rate.
        const float fovLeft = 30.f - 2.f * std::atan(2.25f / 10.f) * Math::RadToDeg;
        EXPECT_NEAR(camera.position().z, z + dt * zRate, 1e-4f) << boss;
        EXPECT_NEAR(camera.fov(), 30.f - dt * fovRate * (fovLeft / 5.f), 1e-3f) << boss;
        camera.object().DestroyNow();
    }
}

TEST_F(CameraTest, ADragonsSizeAddsUpToFiveToTheFrameWidth) {
    GameCamera& camera = MakeCamera();
    // On top of the default width of 20, size 1 adds nothing, size 13 adds 2.5 and size 30 gets
    // the full 5. The modifier is added after that: 20 + 2.5 + 1.5 = 24 in the last case.
    for (const auto [size, modifier, expected] :
         {std::tuple{1.f, 0.f, 20.f}, {13.f, 0.f, 22.5f}, {30.f, 0.f, 25.f}, {13.f, 1.5f, 24.f}}) {
        EXPECT_FLOAT_EQ(camera.GetFrameWidth(size, modifier), expected) << size << " " << modifier;
    }
    // The camera remembers the arguments of the latest call, here the last row of the loop, so
    // this check depends on the order of the rows.
    EXPECT_EQ(std::pair(camera.lastSize(), camera.lastFrameWidthModifier()), std::pair(13.f, 1.5f));
}

// Covers both ways of reaching a target: easing or snapping onto it at rest, and the single-frame
// jump over a long distance. The jump here is 170 units, many frame widths, and it has to happen
// even though OnDirectionChange has just restarted the easing.
TEST_F(CameraTest, TheCameraSettlesOnItsTargetAndJumpsWhenTheTargetDoes) {
    GameCamera& camera = MakeCamera();
    SceneObject& target = MakeTarget({30.f, 40.f, 0.f});
    camera.SetTargetObject(&target, true);
    RunFor(3);
    EXPECT_NEAR(camera.position().x, 30.f, 0.01f);
    EXPECT_NEAR(camera.position().y, 40.f, 0.01f);
    EXPECT_NEAR(camera.screenWorldBounds().w(), 20.f, 0.1f);  // the default frame width

    camera.OnDirectionChange();  // eases again, yet a long jump is taken in one frame
    target.transform().setPosition({200.f, 40.f, 0.f});
    RunFrames();
    EXPECT_NEAR(camera.position().x, 200.f, 0.01f);
    EXPECT_TRUE(camera.IsPointOnScreen2D(200.f, 40.f));
}

// The knock-out pins the place watched, not the target: the target then moves by 4 and -3, as a
// falling body would, and the camera has to ignore that for three seconds. Reviving releases it,
// and the same move is then followed.
TEST_F(CameraTest, AKnockedOutDragonIsWatchedWhereItFellUntilItIsRevived) {
    GameCamera& camera = MakeCamera();
    SceneObject& target = MakeTarget({30.f, 40.f, 0.f});
    camera.SetTargetObject(&target, true);
    RunFor(3);
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    target.transform().setPosition({34.f, 37.f, 0.f});
    RunFor(3);
    EXPECT_NEAR(camera.position().x, 30.f, 0.05f);
    EXPECT_NEAR(camera.position().y, 40.f, 0.05f);
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason{});
    RunFor(3);
    EXPECT_NEAR(camera.position().x, 34.f, 0.05f);
    EXPECT_NEAR(camera.position().y, 37.f, 0.05f);
}

TEST_F(CameraTest, ATargetGivenBeforeTheCameraIsSetUpIsTakenAsItIsSetUp) {
    // The template is inactive, so its copy is not set up when it is instantiated. The target is
    // therefore handed over before the camera's own start, and has to be kept until
    // SetActive(true) lets that start run.
    SceneObject& object = *MakeTemplate(
                               "{'active': false, 'position': [0, 0, -20], 'components': {'Camera': {'fieldOfView': "
                               "30}, 'GameCamera': {}}}")
                               .Instantiate();
    object.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
    GameCamera& camera = *object.GetComponent<GameCamera>();
    SceneObject& target = MakeTarget({30.f, 40.f, 0.f});
    camera.SetTargetObject(&target, true);
    object.SetActive(true);
    // The default frame run is enough for the place, because the target was given with a snap; the
    // width needs the longer run further down to settle.
    RunFrames();
    EXPECT_NEAR(camera.position().x, 30.f, 0.01f);
    EXPECT_NEAR(camera.position().y, 40.f, 0.01f);
    // Its frame settles on the default width, and as tall as the shape of its pixels makes it.
    RunFor(3);
    EXPECT_NEAR(camera.screenWorldBounds().w(), 20.f, 0.1f);
    EXPECT_NEAR(camera.screenWorldBounds().h(), 20.f * 720.f / 1280.f, 0.1f);
}

TEST_F(CameraTest, AfterATurnTheCameraEasesOntoItsTargetOverTwoSeconds) {
    // Each frame (a thirtieth) it goes the follow factor's share of the way left: t / 2 at t seconds after the turn, or
    // (e^(t / 2) - 1) / (e - 1) when it eases in.
    for (const bool easesIn : {false, true}) {
        // A trackAheadScale of 0 takes the look-ahead out, so what is measured is the follow
        // easing alone.
        GameCamera& camera = MakeCamera(
            {0.f, 0.f, -20.f}, easesIn ? "'trackAheadScale': 0, 'trackAheadMode': 'EaseIn'" : "'trackAheadScale': 0");
        SceneObject& target = MakeTarget({30.f, 40.f, 0.f});
        camera.SetTargetObject(&target, true);
        // Settles on x = 30 first, so that the move to 34 after the turn leaves exactly 4 units to
        // cover, the starting value of `left`.
        RunFor(3);
        camera.OnDirectionChange();
        target.transform().setPosition({34.f, 40.f, 0.f});
        double left = 4.0;
        for (int frame = 1; frame <= 30; ++frame) {
            // Thirty frames a second over two seconds make sixty steps, capped at 1. The share
            // applies to what is left each time, not to the whole way: in the linear case 4
            // becomes 4 * 59/60 = 3.933 after the first frame and 3.933 * 58/60 = 3.802 after the
            // second.
            const double linear = std::min(frame / 60.0, 1.0);
            left *= 1.0 - (easesIn ? (std::exp(linear) - 1.0) / (std::numbers::e - 1.0) : linear);
            RunFrames();
            if (frame % 5 == 0) EXPECT_NEAR(camera.position().x, 34.0 - left, 2e-3) << easesIn << " " << frame;
        }
        // One second has passed in the loop, so this goes beyond the two seconds of easing, after
        // which the camera has to stand on the target.
        RunFor(1.5);
        EXPECT_NEAR(camera.position().x, 34.f, 1e-3f);
        camera.object().Destroy();
        RunFrames();
    }
}

// A move between targets, asked for by passing false to SetTargetObject, takes a fixed time and
// not a fixed speed. 200 units would count as a long jump when following, yet here the camera must
// be seen on the way, near x = 100 at a quarter of a second.
TEST_F(CameraTest, AMoveToAnotherTargetGoesStraightThereInHalfASecondHoweverFar) {
    GameCamera& camera = MakeCamera();
    SceneObject& first = MakeTarget({0.f, 40.f, 0.f});
    camera.SetTargetObject(&first, true);
    RunFor(3);
    SceneObject& next = MakeTarget({200.f, 40.f, 0.f});
    camera.SetTargetObject(&next, false);
    RunFor(0.25);
    EXPECT_NEAR(camera.position().x, 100.f, 10.f) << "half way in a quarter of a second";
    EXPECT_NEAR(camera.position().y, 40.f, 0.5f);
    // Together with the 0.25 above this makes 0.55 seconds, just past the half second that the
    // move takes.
    RunFor(0.3);
    EXPECT_NEAR(camera.position().x, 200.f, 0.5f);
}

// The limit applies to the top edge of the view and not to the camera's centre, so the camera
// stops about half a frame's height below it. The second check keeps the first from passing on a
// camera that stays far too low.
TEST_F(CameraTest, TheTopOfTheViewApproachesTheFlightCeilingButDoesNotPassIt) {
    GameCamera& camera = MakeCamera();
    SceneObject& target = MakeTarget({0.f, 500.f, 0.f});
    camera.SetTargetObject(&target, true);
    RunFor(3);
    EXPECT_LE(camera.screenWorldBounds().y1, GameCamera::FLIGHT_CEILING + 0.01f);
    EXPECT_GT(camera.screenWorldBounds().y1, GameCamera::FLIGHT_CEILING - 1.f);
}

TEST_F(CameraTest, AClampedCameraStopsAtTheLeftLimitAndSlowsIntoTheRightOneWithinAFrameWidth) {
    GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, "'clampHorizontal': true");
    SceneObject& target = MakeTarget({300.f, 40.f, 0.f});
    camera.SetTargetObject(&target, true);
    // The frame is 20 wide; past 400 - 20 the camera gets only to 400 - 20 / 3, over the next 20.
    for (const auto [x, expected] : {std::pair{300.f, 300.f}, {390.f, 386.67f}, {420.f, 393.33f}, {200.f, 270.f}}) {
        target.transform().setPosition({x, 40.f, 0.f});
        RunFor(3);
        EXPECT_NEAR(camera.position().x, expected, 0.05f) << x;
    }
}

TEST_F(CameraTest, NearTheSpaceLineTheCameraDipsThenRisesAndHoldsAtTheTopOfTheBand) {
    using Heights = std::vector<std::pair<float, float>>;
    // Heights above the space line, in the order flown, with the offset of the camera from the target there.
    const std::pair<const char*, Heights> cases[] = {
        {"", Heights{{-12.f, 0.f},
                     {-7.5f, -1.5f},
                     {-5.f, 3.f},
                     {0.f, 1.5f},
                     {5.f, 1.5f} /* the top of the band keeps the last offset */,
                     {7.f, 0.f}}},
        // With the bands apart, the dip eases back to the middle of the gap and the rise grows from there.
        {"'spaceHeightLookUpMax': -6, 'spaceHeightLookDownMin': -2, 'spaceHeightLookDownMax': 4, "
         "'maxLookDownOffset': 2",
         Heights{{-10.f, 0.f},
                 {-8.f, -1.5f},
                 {-6.f, -3.f},
                 {-5.5f, -2.25f},
                 {-4.f, 0.f},
                 {-3.f, 1.f},
                 {-2.f, 2.f},
                 {1.f, 1.f},
                 {4.f, 1.f},
                 {4.5f, 0.f}}},
    };
    // By default the dip grows over the heights -10 to -5 down to -3, so at -7.5 it is half of
    // that, -1.5. The rise then starts at 3 and shrinks towards +5, which gives 3 * 5/10 = 1.5 at
    // 0. In the second case the gap from -6 to -2 has its middle at -4: at -5.5 the dip is 3 *
    // 1.5/2 = 2.25, and at -3 the rise is half of its maximum of 2. A negative offset puts the
    // camera below its target.
    for (const auto& [fields, heights] : cases) {
        GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, fields);
        SceneObject& target = MakeTarget({0.f, GameCamera::SPACE_START - 12.f, 0.f});
        camera.SetTargetObject(&target, true);
        // The heights have to be flown in the order listed, because the offset at the top of the
        // band is the one last held and so depends on the height before it. Each gets three
        // seconds to settle before it is measured.
        for (const auto [height, offset] : heights) {
            target.transform().setPosition({0.f, GameCamera::SPACE_START + height, 0.f});
            RunFor(3);
            EXPECT_NEAR(camera.position().y - target.transform().position().y, offset, 1e-3f)
                << fields << " " << height;
        }
    }
}

TEST_F(CameraTest, TheLookAheadTurnNeverPassesItsLimits) {
    GameCamera& camera = MakeCamera();
    SceneObject& target = MakeTarget({0.f, 0.f, 0.f});
    camera.SetTargetObject(&target, true);
    RunFor(3);
    const Vec3 angles = camera.transform().euler();
    for (const float angle : {angles.x, angles.y}) {
        // Euler angles above 180 stand for turns the other way: 350 counts as -10, so that the
        // limit is compared with the size of the turn in either direction.
        const float signed_ = angle > 180.f ? angle - 360.f : angle;
        EXPECT_LE(std::abs(signed_), GameCamera::m_maxRotationAngleX + 0.01f);
    }
}

// Tests the camera's area checks against plain rectangles at thousands of random points and boxes.
// Creatures come out in a ring between 10 and 15 units outside the screen, and go away 20 units
// outside it. The background layer has a ring of the same width around its own larger rectangle,
// but lets go at 17.
TEST_F(CameraTest, AreasAgreeWithRectanglesWorkedOutByHand) {
    // A fixed seed makes the points the same on each run, so the index printed by a failing check
    // leads back to the same point.
    Random::Seed(7);
    GameCamera& camera = MakeCamera({12.f, -4.f, -25.f});
    // The camera stands 25 in front of the plane z = 0, so it sees 25 * tan(15°) = 6.70 up and
    // down, and 16/9 of that, 11.91, to either side.
    const float halfHeight = 25.f * std::tan(15.f * Math::DegToRad);
    const float halfWidth = halfHeight * 16.f / 9.f;
    // The margin is added before scaling, and the order counts: for the far layer the half width
    // is (11.91 + 20) * 1.5 = 47.9, whereas scaling first would give 37.9. The result is x0, y0,
    // x1, y1 around the camera's own place.
    const auto rect = [&](float grow, float scale) {
        const float w = (halfWidth + grow) * scale, h = (halfHeight + grow) * scale;
        return std::array{12.f - w, -4.f - h, 12.f + w, -4.f + h};
    };
    // Closed on all four sides, which has to match the camera's own treatment of edges.
    const auto inside = [](const std::array<float, 4>& r, Vec3 p) {
        return r[0] <= p.x && p.x <= r[2] && r[1] <= p.y && p.y <= r[3];
    };
    const FastBounds2D& screen = camera.screenWorldBounds();
    EXPECT_NEAR(screen.x0, 12.f - halfWidth, 1e-3f);
    EXPECT_NEAR(screen.y1, -4.f + halfHeight, 1e-3f);

    // The background plane is 85 from this camera, which is its depth of 60 plus the 25 that the
    // camera stands back. The visible half height there is 22.8.
    const float bgHalfHeight = 85.f * std::tan(15.f * Math::DegToRad);
    const float bgHalfWidth = bgHalfHeight * 16.f / 9.f;
    const auto bgRect = [&](float grow) {
        return std::array{12.f - bgHalfWidth - grow, -4.f - bgHalfHeight - grow, 12.f + bgHalfWidth + grow,
                          -4.f + bgHalfHeight + grow};
    };
    int ring = 0, boxRings = 0;
    for (int i = 0; i < 4000; ++i) {
        // The range reaches well past the largest rectangle on each side, so that points inside,
        // in the ring and outside all turn up. The depth from 0 to 16 falls on both sides of the
        // change of layer at 8.
        const Vec3 p{Random::Range(-120.f, 140.f), Random::Range(-110.f, 100.f), Random::Range(0.f, 16.f)};
        const bool near = p.z < 8.f;
        const bool expectedRing = inside(rect(15.f, 1.f), p) && !inside(rect(10.f, 1.f), p);
        ring += expectedRing;
        ASSERT_EQ(camera.IsInsideActivationArea(p), expectedRing) << i;
        ASSERT_EQ(camera.IsInsideActivationMinArea(p), inside(rect(10.f, 1.f), p)) << i;
        // Deactivation is the outside of a rectangle, hence the negation. From a depth of 8 on,
        // the rectangle is half as large again.
        ASSERT_EQ(camera.IsInsideDeactivationArea(p), !inside(rect(20.f, near ? 1.f : 1.5f), p)) << i;
        ASSERT_EQ(camera.IsInsideBackgroundActivationArea(p), inside(bgRect(15.f), p) && !inside(bgRect(10.f), p));
        ASSERT_EQ(camera.IsInsideBackgroundDeactivationArea(p), !inside(bgRect(17.f), p)) << i;
        // A box of two units a side counts where any of it does: its centre within a unit more of each side.
        const Bounds box = Bounds::FromSize(p, Vec3::one * 2.f);
        // A box whose half side is 1 overlaps a rectangle exactly when its centre lies in that
        // rectangle grown by 1 on each side, so the point check can be used again for boxes.
        const auto touches = [&](std::array<float, 4> r) {
            return inside({r[0] - 1, r[1] - 1, r[2] + 1, r[3] + 1}, p);
        };
        // A box is in the ring when it touches the outer rectangle but not the inner one. Touching
        // the inner one rules it out, even with its centre in the ring.
        const bool boxRing = touches(rect(15.f, 1.f)) && !touches(rect(10.f, 1.f));
        // Counts the boxes that are in the ring only because of their extent, with their centre
        // outside it. Without any of these, the box checks would show nothing that the point
        // checks don't.
        boxRings += boxRing && !expectedRing;
        ASSERT_EQ(camera.IsInsideActivationArea(box), boxRing) << i;
        ASSERT_EQ(camera.IsInsideActivationMinArea(box), touches(rect(10.f, 1.f))) << i;
        ASSERT_EQ(camera.IsInsideActivationMaxArea(box), touches(rect(15.f, 1.f))) << i;
        ASSERT_EQ(camera.IsInsideDeactivationArea(box), !touches(rect(20.f, near ? 1.f : 1.5f))) << i;
        ASSERT_EQ(camera.IsInsideBackgroundActivationArea(box), touches(bgRect(15.f)) && !touches(bgRect(10.f))) << i;
        ASSERT_EQ(camera.IsInsideBackgroundDeactivationArea(box), !touches(bgRect(17.f))) << i;
    }
    // Guards against a sample that hardly hits the ring, where the comparisons above would agree
    // simply because both sides are false.
    EXPECT_GT(ring, 50);
    EXPECT_GT(boxRings, 5) << "boxes that reach into the ring from outside it";
}

// Pins down the boundary cases that random points practically never hit: a point exactly on an
// edge, a box that just touches one, and depths right at the change of layer.
TEST_F(CameraTest, EdgesBelongToTheAreasAndDepthPicksTheLayer) {
    GameCamera& camera = MakeCamera();
    const FastBounds2D& min = camera.activationMinRectNear();
    // A corner of the inner rectangle still belongs to it. The ring starts only beyond that edge,
    // so the same x is not in the activation area while a hundredth further is.
    EXPECT_TRUE(camera.IsInsideActivationMinArea(Vec3{min.x1, min.y0, 0.f}));
    EXPECT_FALSE(camera.IsInsideActivationArea(Vec3{min.x1, 0.f, 0.f}));
    EXPECT_TRUE(camera.IsInsideActivationArea(Vec3{min.x1 + 0.01f, 0.f, 0.f}));
    // The box has a half side of 1 and its centre 1 beyond the edge, so its near side lies exactly
    // on the edge, and that contact has to count.
    EXPECT_TRUE(camera.IsInsideActivationMaxArea(
        Bounds::FromSize({camera.activationMaxRectNear().x1 + 1.f, 0, 0}, {2.f, 2.f, 2.f})));

    // One unit outside the near layer's rectangle but still within the larger one of the far
    // layer, so the answer depends on the depth alone.
    const float beyondNear = camera.deactivationRectNear().x1 + 1.f;
    EXPECT_TRUE(camera.IsInsideDeactivationArea(Vec3{beyondNear, 0.f, 7.9f}));
    EXPECT_FALSE(camera.IsInsideDeactivationArea(Vec3{beyondNear, 0.f, 8.f}));
    // The centre of the box picks the layer and not its extent. At 7.9 it reaches from 7.4 to 8.4
    // and still counts as near; at 8 it reaches down to 7.5 and counts as far.
    const auto box = [&](float z) { return Bounds::FromSize({beyondNear + 1.f, 0.f, z}, Vec3::one); };
    EXPECT_TRUE(camera.IsInsideDeactivationArea(box(7.9f)));
    EXPECT_FALSE(camera.IsInsideDeactivationArea(box(8.f))) << "a box from the depth of the far layer on is in it";
    EXPECT_FLOAT_EQ(camera.deactivationRectBG().x1, camera.activationMaxRectBG().x1 + 2.f);

    EXPECT_TRUE(camera.IsInsideCameraFrustrum(Vec3{0.f, 0.f, 0.f}));
    EXPECT_FALSE(camera.IsInsideCameraFrustrum(Vec3{100.f, 0.f, 0.f}));
    // This point is straight ahead in x and y but lies behind the camera, which stands at z = -20.
    EXPECT_FALSE(camera.IsInsideCameraFrustrum(Vec3{0.f, 0.f, -40.f}));
}

// The least size of one pixel keeps the two aspect ratios finite: a view of 0 by 0 gives 1 and 1
// instead of a division by zero. In the other rows each aspect is the inverse of the other.
TEST_F(CameraTest, ThePixelShapeIsTheViewsAndAViewOfNoSizeCountsAsOnePixel) {
    struct Case {
        float width, height;
        int pixelWidth, pixelHeight;
        float aspectX;
    };
    const Case cases[] = {
        {1280.f, 720.f, 1280, 720, 16.f / 9.f},
        {720.f, 1280.f, 720, 1280, 9.f / 16.f},
        {1.f, 1.f, 1, 1, 1.f},
        {0.f, 0.f, 1, 1, 1.f},
    };
    GameCamera& camera = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}x{}", c.width, c.height));
        // The screen takes whole pixels and is kept at 1 or more here, while the camera's
        // rectangle below gets the row's sizes as they are, including zero.
        Screen::OnResized(std::max(1, static_cast<int>(c.width)), std::max(1, static_cast<int>(c.height)));
        camera.GetComponent<Camera>()->setPixelRect({0.f, 0.f, c.width, c.height});
        camera.UpdatePixelData();
        EXPECT_EQ(camera.pixelWidth(), c.pixelWidth);
        EXPECT_EQ(camera.pixelHeight(), c.pixelHeight);
        EXPECT_FLOAT_EQ(camera.pixelAspectX(), c.aspectX);
        EXPECT_FLOAT_EQ(camera.pixelAspectY(), 1.f / c.aspectX);
    }
}

TEST_F(CameraTest, TheFrameHoldsWhatTheScreensCornersSeeOfEachPlaneTurnedOrNotAndRaysThatMissAddNothing) {
    // Rolled, each corner of the screen is the farthest one way; tilted up or down, two corners see past the planes.
    struct Case {
        Vec3 degrees;
        int misses;  // corners that meet neither plane
    };
    GameCamera& camera = MakeCamera();
    // Half of the 30 degree lens. A ray through a corner of the screen is then (±tanHalf * 16/9,
    // ±tanHalf, 1) in the camera's own axes, which the loop turns into the world.
    const float tanHalf = std::tan(15.f * Math::DegToRad);
    // Tilted by 80 degrees, with half a lens of 15 on top, two of the corners look at about 95
    // degrees from straight ahead and so never reach a plane in front. The rolls in the first two
    // cases leave all four rays meeting both planes.
    for (const Case& c : {Case{{0.f, 0.f, 10.f}, 0}, Case{{8.f, -12.f, 25.f}, 0}, Case{{-80.f, 0.f, 0.f}, 2},
                          Case{{80.f, 5.f, 0.f}, 2}}) {
        SCOPED_TRACE(fmt::format("turned {} {} {}", c.degrees.x, c.degrees.y, c.degrees.z));
        camera.transform().setRotation(Quat::Euler(c.degrees));
        camera.UpdateBounds();
        const Vec3 eye = camera.transform().position();
        for (const auto& [depth, bounds] : {std::pair{0.f, camera.screenWorldBounds()},
                                            std::pair{GameCamera::BACKGROUND_DEPTH, camera.backgroundWorldBounds()}}) {
            // Empty until the first ray that hits. Starting from zeros instead would pull the
            // world's origin into the rectangle.
            std::optional<std::array<float, 4>> expected;  // x0, y0, x1, y1
            int misses = 0;
            for (const Vec2 corner : {Vec2(-1.f, -1.f), Vec2(1.f, -1.f), Vec2(1.f, 1.f), Vec2(-1.f, 1.f)}) {
                const Vec3 along =
                    camera.transform().rotation() * Vec3(corner.x * tanHalf * 16.f / 9.f, corner.y * tanHalf, 1.f);
                // A ray that runs parallel to the planes or away from them has no meeting point
                // ahead; the division below would give infinity or a point behind the eye.
                if (along.z <= 0.f) {
                    ++misses;
                    continue;
                }
                // Stretches the ray until its z reaches the plane. From an eye at z = -20 to the
                // plane at 0, a ray with along.z = 0.5 is multiplied by 40.
                const Vec3 hit = eye + along * ((depth - eye.z) / along.z);
                if (!expected) expected = std::array{hit.x, hit.y, hit.x, hit.y};
                // The names refer to the array inside the optional, so the minimum and maximum
                // below are written straight into `expected`.
                auto& [x0, y0, x1, y1] = *expected;
                x0 = std::min(x0, hit.x), y0 = std::min(y0, hit.y), x1 = std::max(x1, hit.x), y1 = std::max(y1, hit.y);
            }
            ASSERT_EQ(misses, c.misses);
            ASSERT_TRUE(expected);
            // Grows with the width, since a steeply tilted view reaches so far that a fixed
            // tolerance would ask for more digits than a float holds.
            const float tolerance = 1e-5f * std::max(1.f, bounds.w());
            EXPECT_NEAR(bounds.x0, (*expected)[0], tolerance) << depth;
            EXPECT_NEAR(bounds.y0, (*expected)[1], tolerance) << depth;
            EXPECT_NEAR(bounds.x1, (*expected)[2], tolerance) << depth;
            EXPECT_NEAR(bounds.y1, (*expected)[3], tolerance) << depth;
        }
    }
}

TEST_F(CameraTest, AGameCameraWithoutAViewSaysSoAndGoesOnWithoutFramingAnything) {
    SceneObject& object = *MakeTemplate("{'components': {'GameCamera': {}}}").Instantiate();
    // The error is expected and taken here. The calls below then have to go through without a
    // view, leaving a frame of no size and not a made-up one.
    EXPECT_TRUE(TakeError("No Camera"));
    GameCamera& camera = *object.GetComponent<GameCamera>();
    camera.SetTargetObject(&MakeTarget({5.f, 0.f, 0.f}), true);
    camera.UpdatePixelData();
    camera.UpdateBounds();
    RunFrames(3);
    EXPECT_EQ(camera.screenWorldBounds().w(), 0.f);
}

// The shake's value doubles as the time it has left: it falls by one a second. A weaker message
// during a stronger shake changes nothing, so 0.8 stays 0.8 after 0.5 arrives, while 1 replaces
// it.
TEST_F(CameraTest, AShakeOnlyLengthensTheOneUnderWayAndFadesWithTime) {
    GameCamera& camera = MakeCamera();
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(0.8f, 1.f);
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(camera.cameraShake(), 0.8f);
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(1.f, 0.f);
    EXPECT_FLOAT_EQ(camera.cameraShake(), 1.f);

    RunFor(0.5);
    EXPECT_NEAR(camera.cameraShake(), 0.5f, 0.05f);
    // position() is the camera's place without the shake and the transform's is the one with it,
    // so the difference is the shake alone.
    const Vec3 shaken = camera.transform().position() - camera.position();
    EXPECT_GT(shaken.length(), 0.f);
    // The extra 0.04 leaves room for one frame of fading, about 0.033, between the offset's being
    // set and the value's being read.
    EXPECT_LE(shaken.length(), camera.cameraShake() + 0.04f);
    RunFor(1);
    EXPECT_EQ(camera.cameraShake(), 0.f);
    // Exact equality on purpose: once the shake is over no remainder of it may stay in the
    // transform.
    EXPECT_EQ(camera.transform().position(), camera.position());
}

TEST_F(CameraTest, SlowMotionNarrowsTheFrameAndTheFuryPrewarmRunsOnRealTime) {
    // Both keys of the curve are 2, so the zoom during the prewarm doesn't depend on how far along
    // it is.
    GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, "'megaFireZoomMultiplier': {'keys': [[0, 2], [1, 2]]}");
    SceneObject& dragon = MakeTarget({0.f, 0.f, 0.f});
    camera.SetTargetObject(&dragon, true);
    RunFor(3);
    const auto width = [&] { return camera.screenWorldBounds().w(); };
    ASSERT_NEAR(width(), 20.f, 0.1f);
    camera.NotifySlowmoActivation(true, 6.f);
    RunFor(4);
    // Slow motion takes the frame to seven tenths of its width, from 20 to 14, and back again when
    // it ends.
    EXPECT_NEAR(width(), 14.f, 0.2f);
    camera.NotifySlowmoActivation(false, 6.f);
    RunFor(4);
    EXPECT_NEAR(width(), 20.f, 0.2f);

    // The prewarm lasts twice its message's seconds of real time, however slowly the game runs meanwhile.
    Time::setScale(0.25f);
    Messenger::Broadcast<MessengerEvents::PREWARM_FURY_RUSH>(BreathType::Standard, 1.5f);
    // The message's 1.5 seconds make a prewarm of 3, so by now it has just ended and the frame is
    // still wide. Counted in game time at a quarter of the speed, only 0.8 seconds would have gone
    // by, and the prewarm would last through the 1.5 seconds run below, where the frame has to be
    // closing in.
    RunFor(3.2);
    Time::setScale(1.f);
    const float zoomed = width();
    EXPECT_GT(zoomed, 22.f);
    RunFor(1.5);
    EXPECT_LT(width(), zoomed - 3.f) << "over, and the frame on its way back";
}

TEST_F(CameraTest, TheFuryPrewarmSlowsTheGameAlongItsCurveForTwiceItsSeconds) {
    MakeCamera({0.f, 0.f, -20.f}, "'megaFireTimescaleMultiplier': {'keys': [[0, 0.5], [1, 0.5]]}");
    // The controller is registered and given a frame to start, and the scale is checked to be 1,
    // so that the 0.5 seen after the message can only come from the prewarm.
    TimeScaleController& time = *Make<TimeScaleController>("time");
    InstanceManager::setTimeScaleController(&time);
    RunFrames();
    ASSERT_FLOAT_EQ(Time::scale(), 1.f);
    Messenger::Broadcast<MessengerEvents::PREWARM_FURY_RUSH>(BreathType::Standard, 1.f);
    RunFrames();
    EXPECT_FLOAT_EQ(Time::scale(), 0.5f);
    // One second in the message makes two of real time. At 1.8 the slowdown still holds and at 2.2
    // it is over, although the game itself has run at half speed meanwhile.
    RunFor(1.8);
    EXPECT_FLOAT_EQ(Time::scale(), 0.5f);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(Time::scale(), 1.f);
}

// With a single boss the average of the bosses' places is that boss's own place, so both settings
// have to give the same picture: the camera halfway between the dragon at 0 and the boss at 30.
TEST_F(CameraTest, ABossFramedAloneIsFramedAtItsPlaceAlsoWhenThePlacesOfBossesAreAveraged) {
    for (const char* fields : {"'isBossBattle': true", "'isBossBattle': true, 'averageBossPositions': true"}) {
        GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, fields);
        SceneObject& dragon = MakeTarget({0.f, 0.f, 0.f});
        camera.SetTargetObject(&dragon, true);
        RunFor(3);
        BossCameraAffector& boss = *Make<BossCameraAffector>("boss");
        boss.transform().setPosition({30.f, 0.f, 0.f});
        boss.frameWidthIncrement = 10.f;
        boss.frameMeAndPlayer = true;
        boss.setEnabled(false);  // notified by hand here
        camera.NotifyBoss(&boss);
        RunFor(3);
        EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossFramingIn) << fields;
        EXPECT_TRUE(camera.HasBoss()) << fields;
        EXPECT_NEAR(camera.position().x, 15.f, 0.5f) << fields;
        // The boss is taken out and the camera destroyed before the next pass, so that the second
        // set of fields starts with neither of them.
        camera.RemoveBoss(&boss);
        camera.object().Destroy();
        RunFrames();
    }
}

// Follows the boss mode through its states: NoBoss, BossNoFraming for a boss that only widens the
// view, BossFramingIn for a single boss that asks to be framed, BossFramingOut once it goes, and
// NoBoss again. Two bosses at once fall back to BossNoFraming.
TEST_F(CameraTest, OneBossIsFramedWithTheDragonWhileTwoAtOnceAreNot) {
    GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, "'isBossBattle': true");
    SceneObject& dragon = MakeTarget({0.f, 0.f, 0.f});
    camera.SetTargetObject(&dragon, true);
    RunFor(3);
    const float plainWidth = camera.screenWorldBounds().w();
    const auto affector = [&](float x, float increment, bool frameMe = true) {
        BossCameraAffector& made = *Make<BossCameraAffector>("boss");
        made.transform().setPosition({x, 0.f, 0.f});
        made.frameWidthIncrement = increment;
        made.frameMeAndPlayer = frameMe;
        made.setEnabled(false);  // notified by hand here
        return &made;
    };
    // A boss that does not ask to be framed with the dragon only widens the view: the camera stays on the dragon.
    BossCameraAffector* aloof = affector(30.f, 10.f, false);
    camera.NotifyBoss(aloof);
    RunFor(3);
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossNoFraming);
    EXPECT_NEAR(camera.position().x, 0.f, 0.5f);
    EXPECT_GT(camera.screenWorldBounds().w(), plainWidth + 5.f);
    camera.RemoveBoss(aloof);
    RunFor(3);
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::NoBoss);

    BossCameraAffector* boss = affector(30.f, 10.f);
    camera.NotifyBoss(boss);
    // Notified twice on purpose. The same boss counts once: the mode below is still the one for a
    // single boss, and one RemoveBoss is enough to end it.
    camera.NotifyBoss(boss);
    RunFor(3);
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossFramingIn);
    EXPECT_NEAR(camera.position().x, 15.f, 0.5f);
    const float framedWidth = camera.screenWorldBounds().w();

    camera.RemoveBoss(boss);
    // The way out is a state of its own that lasts some time, so it has to be looked at after a
    // short run and not after the three seconds used elsewhere.
    RunFrames();
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossFramingOut);
    RunFor(3);
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::NoBoss);
    RunFor(3);
    EXPECT_NEAR(camera.position().x, 0.f, 0.5f);
    EXPECT_LT(camera.screenWorldBounds().w(), framedWidth - 5.f);

    BossCameraAffector* equal = affector(-30.f, 10.f);
    camera.NotifyBoss(boss);
    camera.NotifyBoss(equal);
    RunFrames();
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossNoFraming);
    // The second boss is still known to the camera, so removing one of two must not clear the boss
    // fight.
    camera.RemoveBoss(boss);
    EXPECT_TRUE(camera.HasBoss());

    // Once the widest of several goes, the view widens by the widest of those left, whichever came first.
    camera.RemoveBoss(equal);
    // Notifies the bosses in the order given, lets one leave, and returns the width once it has
    // settled. Then it removes them all, which includes the one that has left already, and waits
    // for the frame to return, so that each call starts from the plain width.
    const auto widthWith = [&](std::vector<BossCameraAffector*> bosses, BossCameraAffector* leaving) {
        for (BossCameraAffector* each : bosses) camera.NotifyBoss(each);
        if (leaving) camera.RemoveBoss(leaving);
        RunFor(3);
        const float seen = camera.screenWorldBounds().w();
        for (BossCameraAffector* each : bosses) camera.RemoveBoss(each);
        RunFor(3);
        return seen;
    };
    BossCameraAffector* narrow = affector(-30.f, 2.f, false);
    BossCameraAffector* middle = affector(-30.f, 6.f, false);
    BossCameraAffector* wide = affector(30.f, 12.f, false);
    const float byMiddle = widthWith({middle}, nullptr);
    // Makes sure that increments of 2 and 6 give widths that can be told apart; otherwise the two
    // comparisons below would pass whichever boss was taken.
    EXPECT_GT(byMiddle, widthWith({narrow}, nullptr) + 2.f);
    // With the boss of 12 gone, the widest left is the one of 6. It comes second in this list and
    // first in the next, so neither taking the first nor taking the last of those left would pass
    // both.
    EXPECT_NEAR(widthWith({narrow, middle, wide}, wide), byMiddle, 0.2f);
    EXPECT_NEAR(widthWith({middle, narrow, wide}, wide), byMiddle, 0.2f);
}

TEST_F(CameraTest, ABossMetWhileTheCameraMovesOntoItsTargetIsFramedOnceItFollows) {
    GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, "'isBossBattle': true");
    SceneObject& dragon = MakeTarget({0.f, 0.f, 0.f});
    camera.SetTargetObject(&dragon, true);
    RunFor(3);
    BossCameraAffector& boss = *Make<BossCameraAffector>("boss");
    boss.transform().setPosition({20.f, 0.f, 0.f});
    boss.frameMeAndPlayer = true;
    boss.setEnabled(false);  // notified by hand here

    // Met in the middle of a move between targets, as a dragon that starts inside the boss's sphere meets it.
    camera.SetTargetObject(&dragon, false);
    RunFrames(2);
    camera.NotifyBoss(&boss);
    RunFor(3);
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossFramingIn);
    // Halfway between the dragon at 0 and the boss at 20.
    EXPECT_NEAR(camera.position().x, 10.f, 0.5f);

    // Framed before a move: framed again after it.
    SceneObject& other = MakeTarget({4.f, 0.f, 0.f});
    camera.SetTargetObject(&other, false);
    RunFor(3);
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossFramingIn);
    // The middle has moved along with the new target: (4 + 20) / 2 = 12.
    EXPECT_NEAR(camera.position().x, 12.f, 0.5f);
}

TEST_F(CameraTest, TheIntroHoldsItsOwnFrameWidthAtOnceToItsLastFrame) {
    // An intro of two seconds that frames twice the width of play throughout.
    GameCamera& camera =
        MakeCamera({0.f, 0.f, -20.f}, "'introDuration': 2, 'introFrameWidthMultiplier': [[0, 2], [1, 2]]");
    SceneObject& dragon = MakeTarget({0.f, 0.f, 0.f});
    camera.SetTargetObject(&dragon, true);
    RunFor(1);
    // The intro is started before the target is given with a snap, so the snap has to land on the
    // intro's width and not on that of play.
    camera.StartIntro({0.f, 0.f, 0.f});
    camera.SetTargetObject(&dragon, true);
    // Seeing 40 across on a 16:9 screen: 11.25 either side of the middle, at 30 degrees.
    const float intro = -11.25f / std::tan(15.f * Math::DegToRad);
    // The steps add up to 0.1, 1.0 and 1.9 seconds of an intro of two, so the width is checked
    // almost at the start, in the middle and just before the end.
    for (const double step : {0.1, 0.9, 0.9}) {
        RunFor(step);
        EXPECT_NEAR(camera.position().z, intro, 0.01f) << step;
    }
    RunFor(2);
    EXPECT_GT(camera.position().z, intro + 5.f) << "in play it closes in";
}

TEST_F(CameraTest, ABossMetDuringTheIntroLeavesItsPathAloneAndIsFramedOnceTheCameraFollows) {
    GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, "'isBossBattle': true");
    SceneObject& dragon = MakeTarget({0.f, 0.f, 0.f});
    camera.SetTargetObject(&dragon, true);
    RunFor(1);
    camera.StartIntro({0.f, 0.f, 0.f});
    camera.SetTargetObject(&dragon, true);
    BossCameraAffector& boss = *Make<BossCameraAffector>("boss");
    boss.transform().setPosition({20.f, 0.f, 0.f});
    boss.frameMeAndPlayer = true;
    boss.setEnabled(false);  // notified by hand here
    camera.NotifyBoss(&boss);
    RunFor(3);
    EXPECT_NEAR(camera.position().x, 0.f, 0.5f) << "the intro keeps to its own path";
    // Fifteen seconds in all, long enough for an intro of default length to end. The boss was
    // notified only once, during the intro, so it has to be remembered until the camera follows
    // its target.
    RunFor(12);
    EXPECT_EQ(camera.bossCamMode(), GameCamera::BossCamMode::BossFramingIn);
    EXPECT_NEAR(camera.position().x, 10.f, 0.5f);
}

TEST_F(CameraTest, TheDragonInsideTheSphereIsFramedUntilItIsALittleFurtherOut) {
    GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, "'isBossBattle': true");
    SceneObject& boss = MakeTemplate(
        "{'components': {'BossCameraAffector': {'radius': 10, 'frameWidthIncrement': 5}}, 'children': {'sphere': "
        "{'components': {'SphereCollider': {}, 'BossCameraAffectorRadius': {'bca': '', 'collider': ''}}}}}");
    SceneObject& placed = *boss.Instantiate();
    SceneObject& dragon = Make<SphereCollider>("dragon")->object().AddComponent<RigidBody>()->object();
    dragon.setTag("Player");
    dragon.GetComponent<SphereCollider>()->setRadius(0.1f);
    // Kinematic, so that the body stays where the test puts it and isn't moved by gravity or by
    // contacts.
    dragon.GetComponent<RigidBody>()->setKinematic(true);
    const BossCameraAffectorRadius& sphere = *placed.GetComponentInChildren<BossCameraAffectorRadius>();
    // The order of the places matters. At 10.7 the dragon is outside the radius of 10 and is
    // framed only because it was inside just before; coming from 20 it wouldn't be. At 11.5 it has
    // gone far enough to be let go. The margin keeps the framing from flickering on and off at the
    // edge.
    for (const auto [x, framed] : {std::pair{20.f, false}, {9.5f, true}, {10.7f, true}, {11.5f, false}}) {
        dragon.transform().setPosition({x, 0.f, 0.f});
        // Runs a few frames after each move so that the physics can notice the contact and pass it
        // on to the camera.
        RunFrames(3);
        EXPECT_EQ(sphere.notified(), framed) << x;
        EXPECT_EQ(camera.HasBoss(), framed) << x;
    }
}

TEST_F(CameraTest, TheFrameGlowsInFuryDarkensOnAKnockOutAndStopsDrawingOnceFaded) {
    // Two frames listen to the same messages: this one with default settings, used for the
    // knock-out, and the tinted one below with a fire colour of its own, used for the fury.
    FrameColoring& frame = *Make<FrameColoring>("camera");
    RunFrames();
    SceneObject& templ = MakeTemplate("{'components': {'FrameColoring': {'fireColor': '#F2501D'}}}");
    FrameColoring& tinted = *templ.Instantiate()->GetComponent<FrameColoring>();
    EXPECT_FALSE(tinted.drawing());

    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({true, BreathType::Standard, FireColorType::RED});
    // It eases in: one frame brings its glow and its colour only part of the way.
    RunFrames(1);
    EXPECT_GT(tinted.value(), 0.f);
    EXPECT_LT(tinted.value(), 0.69f * 0.9f);
    EXPECT_GT(tinted.color().r, 0.f);
    EXPECT_LT(tinted.color().r, 0xF2 / 255.f * 0.9f);
    RunFor(1);
    EXPECT_NEAR(tinted.value(), 0.69f, 0.01f);
    EXPECT_NEAR(tinted.color().r, 0xF2 / 255.f, 0.02f);
    // Fury is still toggled on here but with no kind of breath, and the glow has to stay as it
    // was. Only the message with false, further down, lets it fade.
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({true, BreathType::None, FireColorType::RED});
    RunFor(1);
    EXPECT_NEAR(tinted.value(), 0.69f, 0.01f);  // held
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({false, BreathType::None, FireColorType::RED});
    RunFor(1);
    EXPECT_LT(tinted.value(), 0.69f * 0.4f);
    // The glow goes down bit by bit, so drawing stops some time later; the limit is 150 frames,
    // five seconds.
    EXPECT_TRUE(RunUntil([&] { return !tinted.drawing(); }, 30 * 5));

    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    RunFor(1);
    EXPECT_GT(frame.value(), 0.8f);
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason{});
    RunFor(4);
    EXPECT_LT(frame.value(), 0.1f);
}

/// Drawn off screen.
class DrawnFrameTest : public DrawnTest {
protected:
    // A picture of 32 by 32 pixels is enough to read four corners and a middle.
    DrawnFrameTest() : DrawnTest(32, 32) {}
};

// The glow covers the whole screen of the camera that it is on, wherever that looks: strongest in each corner and
// nothing in the middle.
TEST_F(DrawnFrameTest, TheFramesGlowTintsEveryCornerOfTheScreenAndLeavesItsMiddleClear) {
    SceneObject& camera =
        *MakeTemplate("{'components': {'Camera': {}, 'FrameColoring': {'fireColor': '#F2501D'}}}").Instantiate();
    camera.setTag("MainCamera");
    // On black, any red found in the picture comes from the glow.
    camera.GetComponent<Camera>()->setBackgroundColor(Color::black);
    FrameColoring& frame = *camera.GetComponent<FrameColoring>();
    RunFrames();
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({true, BreathType::Standard, FireColorType::RED});
    RunFor(1);
    ASSERT_TRUE(frame.drawing());
    // The second place moves the camera far off and the third turns it as well, which would show a
    // glow that is fixed in the world and not to the screen.
    for (const auto& [at, turn] : {std::pair{Vec3(0.f, 0.f, -10.f), Vec3::zero},
                                   {Vec3(100.f, 40.f, -10.f), Vec3::zero},
                                   {Vec3(-300.f, 5.f, -25.f), Vec3(10.f, 30.f, 0.f)}}) {
        camera.transform().SetPositionAndRotation(at, Quat::Euler(turn));
        RunFrames();
        const std::shared_ptr<Texture> picture = Screen::Capture();
        // The picture is square, so this last index serves for both x and y.
        const int last = picture->width() - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            const Color32 corner = picture->GetPixel(x, y);
            EXPECT_GT(corner.r, 80) << at.x << " " << x << "," << y;
            EXPECT_GT(corner.r, corner.b) << at.x << " " << x << "," << y;
        }
        // The middle pixel, 15 and 15 here, has to stay nearly black: the glow fades out towards
        // the centre.
        EXPECT_LT(picture->GetPixel(last / 2, last / 2).r, 8) << at.x;
    }
}

// Each state of the dragon has the frame pulse in its own band once it has eased there.
TEST_F(CameraTest, TheFramePulsesInTheBandOfTheDragonsStateAndGlowsSteadilyInAMegaFury) {
    FrameColoring& frame = *Make<FrameColoring>("camera");
    RunFrames();
    // Gives the frame two seconds to ease into the new state, then records the lowest and highest
    // value over 90 frames, three seconds. `low` starts at 1 and `high` at 0 so that the first
    // reading replaces both.
    const auto band = [&] {
        RunFor(2);
        float low = 1.f, high = 0.f;
        for (int frameCount = 0; frameCount < 90; ++frameCount) {
            RunFrames(1);
            low = std::min(low, frame.value());
            high = std::max(high, frame.value());
        }
        return std::pair(low, high);
    };
    DragonHealthModifier starving, critical;
    // Builds a health modifier from a definition that holds nothing but its sku, which is what
    // tells the starving state from the critical one.
    const auto stage = [](DragonHealthModifier& modifier, std::string_view sku) {
        modifier.InitFromDef(std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", std::string(sku)}}));
    };
    stage(starving, DragonHealthModifier::STARVING_SKU);
    stage(critical, DragonHealthModifier::CRITICAL_SKU);

    Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(nullptr, &starving);
    const auto [starvingLow, starvingHigh] = band();
    EXPECT_NEAR(starvingLow, 0.05f, 0.04f);
    EXPECT_NEAR(starvingHigh, 0.25f, 0.04f);
    Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(&starving, &critical);
    const auto [criticalLow, criticalHigh] = band();
    EXPECT_NEAR(criticalLow, 0.5f, 0.06f);
    EXPECT_NEAR(criticalHigh, 0.9f, 0.06f);
    // The critical state is ended before the knock-out, so the band measured next is that of the
    // knock-out alone.
    Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(&critical, nullptr);
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    const auto [knockedLow, knockedHigh] = band();
    EXPECT_NEAR(knockedLow, 0.85f, 0.03f);
    EXPECT_NEAR(knockedHigh, 0.95f, 0.03f);
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason{});

    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({true, BreathType::Mega, FireColorType::BLUE});
    const auto [megaLow, megaHigh] = band();
    // Low and high are the same here: in a mega fury the frame holds its glow at 0.69 and doesn't
    // pulse.
    EXPECT_NEAR(megaLow, 0.69f, 0.01f);
    EXPECT_NEAR(megaHigh, 0.69f, 0.01f);
}

TEST_F(CameraTest, APartOfTheLevelStaysOnlyAtTheDetailItIsMarkedFor) {
    const auto splitter = [&](bool low, bool medium, bool high) -> WorldSplitter& {
        WorldSplitter& made = *Make<WorldSplitter>("part");
        made.Low = low, made.Medium = medium, made.High = high;
        return made;
    };
    // Held by Ref because the parts may be destroyed by the calls below: the Ref then tests as
    // false, where a plain pointer would dangle.
    Ref<WorldSplitter> everywhere = &splitter(true, true, true);
    Ref<WorldSplitter> notMid = &splitter(true, false, true);
    WorldSplitter::Manager_SetLevelsLOD(ELevel4Values::mid);
    RunFrames();
    EXPECT_TRUE(everywhere && everywhere->object().activeSelf());
    EXPECT_FALSE(notMid);
    // Being marked for low doesn't cover very_low, so even the part that is marked for all three
    // levels goes.
    WorldSplitter::Manager_SetLevelsLOD(ELevel4Values::very_low);
    RunFrames();
    EXPECT_FALSE(everywhere);
}

// A camera without GameCamera can shake too, through a component of its own. The shake of 0.5 is
// still on after 0.2 seconds and over after 0.7, when the camera has to be back at exactly its old
// place.
TEST_F(CameraTest, AnyCameraWithAShakeJoltsOnTheMessageAndComesBackToRest) {
    SceneObject& made = MakeTemplate("{'components': {'Camera': {}, 'CameraShake': {}}}");
    made.transform().setPosition({3.f, 4.f, -10.f});
    SceneObject& menuCamera = *made.Instantiate();
    RunFrames();
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(0.5f, 1.f);
    RunFor(0.2);
    EXPECT_NE(menuCamera.transform().position(), Vec3(3.f, 4.f, -10.f));
    RunFor(0.5);
    EXPECT_EQ(menuCamera.transform().position(), Vec3(3.f, 4.f, -10.f));
}

TEST_F(CameraTest, AnIntroCameraFliesItsIntroWhenAskedAndItsLastEventSwitchesItOffAndStartsThePlay) {
    const GameCamera& game = MakeCamera();
    SceneObject& intro = *MakeTemplate(
                              "{'components': {'Camera': {'enabled': false}, 'Animator': {'controller': "
                              "'fx/Intro'}, 'AnimatedCamera': {'animator': '.', 'canera': '.'}, "
                              "'AnimatedCameraEvents': {}}}")
                              .Instantiate();
    const Camera& camera = *intro.GetComponent<Camera>();
    const auto x = [&] { return intro.transform().position().x; };
    // Longer than the whole intro, which takes about a second, so an animation that starts by
    // itself would show up here.
    RunFor(2);
    EXPECT_FALSE(camera.enabled());
    EXPECT_EQ(x(), 0.f) << "it waits to be asked";

    // Played twice, to show that the intro can be asked for again and starts from the beginning
    // each time.
    for (int time = 0; time < 2; ++time) {
        intro.GetComponent<AnimatedCamera>()->PlayIntro();
        EXPECT_TRUE(camera.enabled()) << time;
        RunFrames();
        EXPECT_LT(x(), 0.5f) << "from the start, time " << time;
        RunFor(0.5);
        EXPECT_NEAR(x(), 5.f, 0.5f) << time;
        EXPECT_TRUE(camera.enabled()) << time;
        // The first intro runs while the game's camera is in its INTRO state. Its last event moves
        // that camera to PLAY, and playing the intro again doesn't take it back.
        EXPECT_EQ(game.state(), time == 0 ? GameCamera::State::INTRO : GameCamera::State::PLAY);
        RunFor(0.6);
        EXPECT_FALSE(camera.enabled()) << "the intro's end switches it off, time " << time;
        EXPECT_EQ(game.state(), GameCamera::State::PLAY) << "and hands over to the game's camera";
    }
}

TEST_F(CameraTest, AResizedScreenIsFramedAsWideAsBeforeAtOnceWhileACameraYetToFrameStaysWhereItStands) {
    // The camera draws on the whole screen.
    const auto resize = [](GameCamera& camera, int width, int height) {
        Screen::OnResized(width, height);
        camera.GetComponent<Camera>()->setPixelRect({0.f, 0.f, static_cast<float>(width), static_cast<float>(height)});
        Messenger::Broadcast<MessengerEvents::DEVICE_RESOLUTION_CHANGED>(
            Vec2(static_cast<float>(width), static_cast<float>(height)));
    };
    // Two widths for the two ways of fitting a frame: at 20 the camera changes its distance, at 1
    // it would stand nearer than ten and changes its angle.
    for (const float frameWidth : {20.f, 1.f}) {
        SCOPED_TRACE(frameWidth);
        GameCamera& camera = MakeCamera({0.f, 0.f, -20.f}, fmt::format("'frameWidthDefault': {}", frameWidth));
        camera.SetTargetObject(&MakeTarget({0.f, 0.f, 0.f}), true);
        // No frame has run since the target was given, so there is no framing to carry over: only
        // the shape may change and not the place.
        resize(camera, 1024, 768);
        EXPECT_FLOAT_EQ(camera.pixelAspectY(), 0.75f) << "the new shape is taken";
        EXPECT_EQ(camera.transform().position(), Vec3(0.f, 0.f, -20.f)) << "nothing framed yet, nothing to keep";
        EXPECT_EQ(camera.position(), Vec3(0.f, 0.f, -20.f));
        resize(camera, 1280, 720);
        RunFor(3);
        ASSERT_NEAR(camera.screenWorldBounds().w(), frameWidth, 1e-3f);
        ASSERT_NEAR(camera.screenWorldBounds().h(), frameWidth * 0.5625f, 1e-3f);

        // On a 4:3 screen the same width shows more height, from the moment it is told, before another frame.
        resize(camera, 1024, 768);
        EXPECT_NEAR(camera.screenWorldBounds().w(), frameWidth, 1e-3f);
        EXPECT_NEAR(camera.screenWorldBounds().h(), frameWidth * 0.75f, 1e-3f);
        // Nearer than ten it stands at ten and widens its angle instead.
        const float distance = std::max(frameWidth * 0.75f / 2.f / std::tan(15.f * Math::DegToRad), 10.f);
        EXPECT_NEAR(camera.transform().position().z, -distance, 1e-3f);
        RunFrames(3);
        EXPECT_NEAR(camera.screenWorldBounds().h(), frameWidth * 0.75f, 1e-3f) << "and it keeps it";
        camera.Destroy();
    }
}

TEST_F(CameraTest, AStageCameraKeepsItsWidthOnANarrowScreenAndItsHeightOnAWideOne) {
    SceneObject& object =
        *MakeTemplate("{'components': {'Camera': {'fieldOfView': 40}, 'KeepCameraWidth': {}}}").Instantiate();
    Camera& camera = *object.GetComponent<Camera>();
    // Half of what the camera sees across at a distance of one. The field of view is the vertical
    // angle, so its tangent is multiplied by the aspect.
    const auto halfWidth = [&camera] {
        return std::tan(Math::DegToRad * camera.fieldOfView() * 0.5f) * camera.aspect();
    };
    camera.setAspect(16.f / 9.f);
    RunFrames();
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 40.f);
    const float width = halfWidth();

    // On 4:3 the lens opens up until the sides of the stage are in view again.
    camera.setAspect(4.f / 3.f);
    // The width at 16:9 is tan(20°) * 16/9 = 0.647. To see the same at 4:3 the tangent has to be
    // 0.647 / 1.333 = 0.485, an angle of about 51.8 degrees.
    RunFrames();
    EXPECT_GT(camera.fieldOfView(), 40.f);
    EXPECT_NEAR(halfWidth(), width, 1e-4f);

    // On 21:9 it shows more at the sides and keeps the height.
    camera.setAspect(21.f / 9.f);
    RunFrames();
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 40.f);
}

/// Cameras made under a device profile of the rules.
class CameraDetailTest : public ContentFixture {
protected:
    CameraDetailTest() {
        // The content is set up first and the shipped bundles are loaded after it; the device
        // profiles used below are part of the rules.
        ContentManager::InitContent(false);
        LoadShippedBundles();
    }
};

TEST_F(CameraDetailTest, LowDetailLetsCreaturesGoSoonerButNeverInsideTheRingWhereTheyComeOut) {
    struct Row {
        const char* profile;
        float deactivation;
        float expected;
    };
    // Activation 10 and range 5 by default: the ring where creatures come out ends 15 from the screen.
    for (const Row& row : {Row{"low", 40.f, 20.f},
                           {"low", 20.f, 15.f},
                           {"very_low", 24.f, 15.f},
                           {"mid", 20.f, 20.f},
                           {"high", 40.f, 40.f}}) {
        // The profile is chosen and applied before the camera is instantiated, so that the camera
        // is set up under it.
        FeatureSettingsManager::SetUserProfileName(row.profile);
        FeatureSettingsManager::instance()->RecalculateAndApplyProfile();
        SceneObject& camera = *MakeTemplate(fmt::format("{{'components': {{'Camera': {{}}, 'GameCamera': "
                                                        "{{'deactivationDistance': {}}}}}}}",
                                                        row.deactivation))
                                   .Instantiate();
        EXPECT_FLOAT_EQ(camera.GetComponent<GameCamera>()->deactivationDistance(), row.expected)
            << row.profile << " " << row.deactivation;
        camera.Destroy();
    }
}

// Base for the tests with a real dragon that flies on held keys, where the lead depends on its
// actual speed and breath. Like the first fixture, it puts back the screen size it found.
class FollowingCameraTest : public DragonFixture {
protected:
    ~FollowingCameraTest() override { Screen::OnResized(m_screenWidth, m_screenHeight); }
    const int m_screenWidth = Screen::Width(), m_screenHeight = Screen::Height();

    /// A camera made of `gameCamera`'s settings on a 1280x720 screen, which has followed the dragon flying right and
    /// up for a second and a half.
    GameCamera& FollowingAClimb(DragonPlayer& dragon, std::string_view gameCamera) {
        SceneObject& object =
            *MakeTemplate(
                 fmt::format("{{'components': {{'Camera': {{'fieldOfView': 30}}, 'GameCamera': {}}}}}", gameCamera))
                 .Instantiate();
        Screen::OnResized(1280, 720);
        object.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
        GameCamera& camera = *object.GetComponent<GameCamera>();
        camera.SetTargetObject(&dragon.object(), true);
        // The keys are still held when this returns, so the dragon keeps climbing during the
        // frames that the calling test runs.
        Hold(Key::Right);
        Hold(Key::Up);
        RunFor(1.5);
        return camera;
    }
};

TEST_F(FollowingCameraTest, TheCameraTrailsAFlyingDragonByItsShareOfTopSpeed) {
    DragonPlayer& dragon = Spawn();
    SceneObject& templ = MakeTemplate("{'components': {'Camera': {'fieldOfView': 30}, 'GameCamera': {}}}");
    SceneObject& object = *templ.Instantiate();
    object.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
    GameCamera& camera = *object.GetComponent<GameCamera>();
    camera.UpdatePixelData();
    camera.UpdateBounds();
    camera.SetTargetObject(&dragon.object(), true);
    Hold(Key::Right);
    RunFor(3);
    // At a steady speed the lead has reached its goal: 0.15 of the frame's width at the dragon's top speed.
    const float lead = 0.15f * camera.screenWorldBounds().w() * Velocity().x / Motion().absoluteMaxSpeed();
    EXPECT_GT(lead, 1.f);
    EXPECT_NEAR(Position().x - camera.position().x, lead, 0.01f) << "the camera trails the dragon's flight";
    // The faster the flight, the wider the frame: from 20 at rest to 32.5 at top speed, by the cube of the share;
    // in fury, 30 whatever the speed. What the camera sees grows with the frame.
    const float share = Motion().howFast();
    ASSERT_GT(share, 0.2f);
    // The frame's width for a given base, with the dragon's own increment added. At half of top
    // speed the base is 20 + 12.5 * 0.125 = 21.56, so the widening only becomes strong near the
    // top.
    const auto width = [&](float base) { return base + camera.frameWidthIncrement(); };
    const float flying = camera.screenWorldBounds().w();
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({true, BreathType::Standard});
    RunFor(3);
    // The speed has to be the same in both measurements; otherwise their ratio would mix the
    // effect of fury with that of the speed.
    ASSERT_NEAR(Motion().howFast(), share, 0.01f);
    EXPECT_NEAR(flying / camera.screenWorldBounds().w(), width(20.f + 12.5f * share * share * share) / width(30.f),
                1e-3f);
}

TEST_F(FollowingCameraTest, InFuryTheCameraLeadsAStillDragonByAThirdOfItsBreathAlongASpringOrALerp) {
    // The baby dragon's breath reaches 6, so in fury the camera's goal is 1.8 ahead of it. Each case gives how far
    // ahead it stands after the first, the tenth and the thirtieth frame of fury, and after one frame more without.
    struct Case {
        std::string fields;
        float first, tenth, thirtieth;
    };
    // Each frame covers the same share of the way left, with no speed carried over between frames.
    // For the default, 0.053217 / 1.8 is 2.96 percent, so ten frames give 1.8 * (1 - 0.97043^10) =
    // 0.4667. Without the spring the share is a fifteenth: first 1.8 / 15 = 0.12, and after ten
    // frames 1.8 * (1 - (14/15)^10) = 0.8971.
    const Case cases[] = {
        {"", 0.053217f, 0.466669f, 1.068408f},                        // a spring of a quarter of a second
        {"'smoothDampValue': 0.5", 0.014323f, 0.138206f, 0.383599f},  // a slower one
        {"'smoothDampValue': 0", 1.799983f, 1.8f, 1.8f},              // no time at all: there at once
        {"'useSmoothDamp': false", 0.12f, 0.897099f, 1.572817f},      // a fifteenth of the way a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        DragonPlayer& dragon = Spawn();
        SceneObject& object =
            *MakeTemplate(
                 fmt::format("{{'components': {{'Camera': {{'fieldOfView': 30}}, 'GameCamera': {{{}}}}}}}", c.fields))
                 .Instantiate();
        object.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
        GameCamera& camera = *object.GetComponent<GameCamera>();
        camera.UpdatePixelData();
        camera.UpdateBounds();
        camera.SetTargetObject(&dragon.object(), true);
        RunFor(3);
        ASSERT_FLOAT_EQ(dragon.breathBehaviour()->actualLength(), 6.f);
        const auto ahead = [&] { return camera.position().x - Position().x; };
        // The dragon is at rest and the camera on it, so what is measured from here on is the lead
        // of the fury alone.
        ASSERT_NEAR(ahead(), 0.f, 1e-5f);
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({true, BreathType::Standard});
        std::vector<float> steps;
        for (int frame = 0; frame < 30; ++frame) {
            RunFrames();
            steps.push_back(ahead());
        }
        EXPECT_NEAR(steps[0], c.first, 1e-4f);
        EXPECT_NEAR(steps[9], c.tenth, 1e-4f);
        EXPECT_NEAR(steps[29], c.thirtieth, 1e-4f);
        // Out of fury the goal is the dragon itself, and the camera comes back by the same step.
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({false, BreathType::Standard});
        RunFrames();
        // One step leaves (1.8 - first) / 1.8 of the way. For the lerp this is 1.572817 * 14/15 =
        // 1.468. It also shows that the spring starts from rest: speed left over from the way out
        // would carry the camera further ahead.
        EXPECT_NEAR(ahead(), c.thirtieth * (1.8f - c.first) / 1.8f, 1e-4f);
        object.DestroyNow();
        dragon.object().DestroyNow();
    }
}

TEST_F(FollowingCameraTest, AResizedScreenTakesTheLeadAsTheSameShareOfTheNewFrameAtOnce) {
    DragonPlayer& dragon = Spawn();
    GameCamera& camera = FollowingAClimb(dragon, "{}");
    // As the window does: the game tells its listeners of the new size, and the camera draws on the whole screen.
    const auto resize = [](int width, int height) { Screen::OnResized(width, height); };
    // A taller screen, then a wider one than the first.
    for (const auto& [width, height] : {std::pair{1024, 768}, {2520, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        // All of this is read before the resize and without running a frame in between, so the
        // differences below come from the resize alone and not from the dragon's flight.
        const Vec3 lead = camera.trackAheadVector();
        const FastBounds2D before = camera.screenWorldBounds();
        const Vec3 at = camera.transform().position();
        const Frustum seenBefore = camera.GetComponent<Camera>()->frustum();
        ASSERT_GT(lead.x, 1.f);
        ASSERT_GT(lead.y, 0.5f);
        resize(width, height);
        const FastBounds2D after = camera.screenWorldBounds();
        ASSERT_NE(after.h() / after.w(), before.h() / before.w());
        // The lead is kept as a share of the frame, x against the width and y against the height.
        // From 16:9 to 4:3 at the same width, the height grows by a third, and so does the upward
        // lead.
        EXPECT_NEAR(camera.trackAheadVector().x / after.w(), lead.x / before.w(), 1e-5f);
        EXPECT_NEAR(camera.trackAheadVector().y / after.h(), lead.y / before.h(), 1e-5f);
        // It stands where the new lead puts it, nearer or farther for the new shape.
        const Vec3 change = camera.trackAheadVector() - lead;
        // The camera stands behind its target by the lead, so a lead that grows by some amount
        // moves the camera back by the same amount, hence the minus.
        EXPECT_NEAR(camera.transform().position().x, at.x - change.x, 1e-4f);
        EXPECT_NEAR(camera.transform().position().y, at.y - change.y, 1e-4f);
        EXPECT_NE(camera.transform().position().z, at.z);
        EXPECT_EQ(camera.position(), camera.transform().position());
        camera.UpdateBounds();
        // Working out the bounds once more must not move them; if it did, the first ones would
        // have been computed before the camera was put in its new place.
        EXPECT_EQ(camera.screenWorldBounds().GetCentre(), after.GetCentre()) << "its frame is where it now stands";
        // What it counts as in view is what it sees on the new shape, up and down through the middle of the frame.
        int changed = 0;
        for (float y = -12.f; y <= 12.f; y += 0.5f) {
            // Small boxes, half a unit apart, through the middle of the frame from 12 below to 12
            // above, which reaches past the top and bottom edges of the view. The camera's own
            // answer is compared with a frustum taken fresh from the view.
            const Bounds box = Bounds::FromSize(after.GetCentre() + Vec3(0.f, y, 0.f), Vec3::one * 0.1f);
            const bool seen = camera.GetComponent<Camera>()->frustum().Intersects(box);
            EXPECT_EQ(camera.IsInsideCameraFrustrum(box), seen) << y;
            changed += seen != seenBefore.Intersects(box);
        }
        // At least one box has to change between seen and unseen, or an outdated frustum would
        // have passed the comparison as well.
        EXPECT_GT(changed, 0);
        // The next frame goes on from there: the lead is where it would have come to on this shape.
        RunFrames(1);
        EXPECT_NEAR(camera.trackAheadVector().y, lead.y * after.h() / before.h(), 0.02f);
    }
}

TEST_F(FollowingCameraTest, ALookPointStillEasingAfterATurnMovesWithTheLeadOfAResizedScreen) {
    DragonPlayer& dragon = Spawn();
    GameCamera& camera = FollowingAClimb(dragon, "{'trackAheadScale': 2}");
    // Where the camera looks, on the plane of play.
    const auto looksAt = [&] {
        const Vec3 at = camera.transform().position(), ahead = camera.transform().forward();
        return at + ahead * (-at.z / ahead.z);
    };
    // After a turn the look point eases to its goal again, from where it was.
    camera.OnDirectionChange();
    RunFrames(1);
    const Vec3 before = looksAt();
    const Vec3 lead = camera.trackAheadVector();
    Screen::OnResized(1024, 768);
    const float change = camera.trackAheadVector().y - lead.y;
    // The resize has to change the lead by enough for the shift checked below to stand out from
    // its tolerance of 0.15.
    ASSERT_GT(change, 0.2f);
    RunFrames(1);
    // Its goal moved up by twice the lead's change, and the look point with it, not left behind to ease up anew.
    EXPECT_NEAR(looksAt().y - before.y, 2.f * change, 0.15f);
}

}  // namespace
}  // namespace game
