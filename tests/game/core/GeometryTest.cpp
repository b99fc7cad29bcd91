/*
 * Checks the number, angle and shape helpers first, then the spline code from single curves and
 * plain point chains up to curve components in a scene. The expected values are worked out by hand
 * from simple shapes, such as straight sides of 3, 4 and 3 or a quarter of a circle. Several
 * spline classes appear here and they differ in what they do past their ends and in how they treat
 * the parameter t, so a result for one does not carry over to another. Component tests run frames,
 * or ask for an update, where a change takes effect later.
 */
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/math/AABB.h"
#include "game/core/math/MathUtils.h"
#include "game/core/math/Util.h"
#include "game/core/splines/BSplineBezierSpline.h"
#include "game/core/splines/Bezier.h"
#include "game/core/splines/BezierCurve.h"
#include "game/core/splines/BezierSpline.h"
#include "game/core/splines/CubicChain.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// Compares by the distance between the two points, not axis by axis, and prints the actual
// coordinates when the match fails.
MATCHER_P(IsNear, expected, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    return Vec3::Distance(arg, expected) < 0.01f;
}

TEST(MathUtils, RoundsGoalsMoreCoarselyAsTheyGrow) {
    // A half goes to the even multiple: 1050 is 10.5 hundreds and becomes 10 of them, while 1150
    // is 11.5 and becomes 12. At 12345 the step is 5000, and 2.469 steps give 2.
    const std::pair<int64_t, int64_t> cases[]{{20, 20}, {22, 20}, {23, 25}, {1050, 1000}, {1150, 1200}, {12345, 10000}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(MathUtils::RoundByMagnitude(value), rounded);
}

TEST(MathUtils, NextAndPreviousMultiplesOfNothingAreOneFactorAway) {
    using namespace MathUtils;
    // Zero is treated apart from other multiples: 10 is its own next multiple of 5, but 0 moves on
    // to 5 or back to -5.
    EXPECT_EQ(NextMultiple(0, 5), 5);
    EXPECT_EQ(PreviousMultiple(0, 5), -5);
    EXPECT_EQ(NextMultiple(10, 5), 10);
    EXPECT_EQ(NextMultiple(11, 5), 15);
    EXPECT_EQ(PreviousMultiple(11, 5), 10);
    // A factor of zero hands the value back, as there is nothing to divide by.
    EXPECT_EQ(NextMultiple(7, 0), 7);
}

TEST(MathUtils, SnapsAndMeasuresNumbersByTheirPowersOfTen) {
    using namespace MathUtils;
    // Halves go to the even multiple here too: 7 / 2 is 3.5 and gives 4 twos, 5 / 2 is 2.5 and
    // gives 2 twos. A factor of 0 leaves the value alone.
    const std::tuple<float, float, float> snaps[]{{7, 2, 8}, {5, 2, 4}, {5, 0, 5}, {-7, 2, -8}, {2.9f, 0.5f, 3}};
    for (const auto& [value, factor, snapped] : snaps)
        EXPECT_EQ(Snap(value, factor), snapped) << value << " " << factor;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it comes back as
    // 16777216. With a factor of 0 it returns before any conversion and stays exact.
    EXPECT_EQ(Snap(int64_t{16777217}, int64_t{1}), 16777216) << "through a float";
    EXPECT_EQ(Snap(int64_t{16777217}, int64_t{0}), 16777217);
    EXPECT_EQ(Snap(int64_t{-7}, int64_t{2}), -8);
    // The result is the first power of ten, from 1 upwards, that is greater than the absolute
    // value. An exact power therefore gives the next one: 1 gives 10 and 10 gives 100.
    const std::pair<float, float> magnitudes[]{{0, 1}, {0.5f, 1}, {1, 10}, {-9.99f, 10}, {10, 100}, {999, 1000}};
    for (const auto& [value, magnitude] : magnitudes) EXPECT_EQ(GetMagnitude(value), magnitude) << value;
    // Each step of the rounding at its lower and upper limit.
    const std::pair<int64_t, int64_t> rounded[]{{-33, -33},    {21, 20},       {98, 100},     {99, 100},
                                                {100, 100},    {996, 1000},    {1049, 1000},  {9949, 9900},
                                                {9999, 10000}, {10000, 10000}, {12501, 15000}};
    for (const auto& [value, expected] : rounded) EXPECT_EQ(RoundByMagnitude(value), expected) << value;
    // Previous means lower and next means higher, also below zero, so -11 lies between -15 and
    // -10. Rounding towards zero would confuse the two.
    EXPECT_EQ(PreviousMultiple(-11, 5), -15);
    EXPECT_EQ(PreviousMultiple(7, 0), 7);
    EXPECT_EQ(NextMultiple(-11, 5), -10);
    // A negative number gives 1, the same as 0 does.
    EXPECT_EQ((std::array{Factorial(-2), Factorial(0), Factorial(1), Factorial(5)}), (std::array{1, 1, 1, 120}));
    EXPECT_TRUE(FuzzyEquals(0.25f, 0.25f));
    // Tried both ways round, since a difference compared without its sign would let one of the two
    // orders pass.
    EXPECT_FALSE(FuzzyEquals(0.25f, 0.2501f));
    EXPECT_FALSE(FuzzyEquals(0.2501f, 0.25f));
    // From the line's start the point is (4, 3, 4) away. The 4 along x does not count, which
    // leaves 3 and 4 across the line and so 5.
    EXPECT_NEAR(DistanceToLine({{1, 1, 0}, Vec3::right}, {5, 4, 4}), 5, 1e-5);
    EXPECT_NEAR(DistanceToLine({{1, 1, 0}, Vec3::right}, {-5, 1, 0}), 0, 1e-5) << "behind the ray's start";
    EXPECT_TRUE(MathTest::TestCircleVsCircle({0, 0}, 1, {2, 0}, 1)) << "touching";
    EXPECT_FALSE(MathTest::TestCircleVsCircle({0, 0}, 1, {2.01f, 0}, 1));
    // The nearest point of the rectangle is (1, 0.5), exactly 2 away, and touching counts. At 3.1
    // the gap is 2.1.
    EXPECT_TRUE(MathTest::TestCircleVsRect({3, 0.5f}, 2, {0, 0, 1, 1})) << "beside an edge's middle";
    EXPECT_FALSE(MathTest::TestCircleVsRect({3.1f, 0.5f}, 2, {0, 0, 1, 1}));
    const Quat none = DragonRotation(0);
    EXPECT_EQ((std::array{none.x, none.y, none.z, none.w}), (std::array{0.f, 0.f, 0.f, 1.f}));
    // Four equal parts of 0.5 are a third of a turn about the diagonal (1, 1, 1), which can only
    // come from combining turns about different axes. A single turn about one axis of the frame
    // would leave two parts at 0.
    const Quat quarter = DragonRotation(Math::Pi / 2);
    EXPECT_NEAR(quarter.x, 0.5f, 1e-5);
    EXPECT_NEAR(quarter.y, 0.5f, 1e-5);
    EXPECT_NEAR(quarter.z, 0.5f, 1e-5);
    EXPECT_NEAR(quarter.w, 0.5f, 1e-5);
}

TEST(MathUtils, TestsArcsAndCircles) {
    using namespace MathUtils;
    // An opening of 90 degrees means 45 to either side of the direction, so 44 is inside and 46 is
    // not.
    EXPECT_TRUE(TestArcVsPoint({}, 90, 2, Vec3::right, Util::RotateXYDegrees(Vec3::right, 44)));
    EXPECT_FALSE(TestArcVsPoint({}, 90, 2, Vec3::right, Util::RotateXYDegrees(Vec3::right, 46)));
    // The reach is measured in space and up to its end; the opening on the ground alone.
    for (const auto& [point, inside] : {std::pair(Vec3(), true),
                                        {{2, 0, 0}, true},
                                        {{2.01f, 0, 0}, false},
                                        {{1, 0, 0.5f}, true},
                                        {{1.5f, 0, 1.5f}, false},
                                        {{-1, 0, 0}, false}}) {
        // The centre is moved to (1, 1, 0) so that a test which forgot to subtract it would fail.
        // The point (1.5, 0, 1.5) is 1.5 away on the ground but about 2.12 in space, past the
        // reach of 2. The centre itself has no direction and counts as inside.
        EXPECT_EQ(TestArcVsPoint({1, 1, 0}, 90, 2, Vec3::right, point + Vec3(1, 1, 0)), inside)
            << point.x << " " << point.y << " " << point.z;
    }
    EXPECT_FALSE(TestArcVsCircle({}, 20, 10, Vec3::right, {2, 0, 0}, 1));
    // The circle's middle stands at about 14 degrees, outside the 10 allowed on that side, but it
    // is about 0.58 from the arc's edge, less than its radius of 1.
    EXPECT_TRUE(TestArcVsCircle({}, 20, 10, Vec3::right, {8, 2, 0}, 1));
    // The middle is about 10.61 away, beyond the reach of 10, and the radius of 1 brings the near
    // side back to 9.61. In the next case 11.60 less 1 is still too far.
    EXPECT_TRUE(TestArcVsCircle({}, 20, 10, Vec3::right, {10.5f, 1.5f, 0}, 1)) << "reaching in from beyond the arc";
    EXPECT_FALSE(TestArcVsCircle({}, 20, 10, Vec3::right, {11.5f, 1.5f, 0}, 1));
    EXPECT_TRUE(TestArcVsBounds({}, 90, 5, Vec3::right, Bounds::FromMinMax({2.5f, -0.5f, -1}, {3.5f, 0.5f, 1})))
        << "a box inside the opening, between its edges";
    // The box's nearest point is outside the opening, and the arc's edge still reaches it.
    EXPECT_TRUE(TestArcVsBounds({}, 90, 5, Vec3::right, Bounds::FromMinMax({0, 2, -1}, {9, 3, 1})));
    // Half of 40 is 20 degrees, and an edge of length 5 at that angle rises to 5 * sin 20 = 1.71,
    // below the box's bottom at 2. At 45 degrees the edge crosses that height at (2, 2), about
    // 2.83 along.
    EXPECT_FALSE(TestArcVsBounds({}, 40, 5, Vec3::right, Bounds::FromMinMax({0, 2, -1}, {9, 3, 1})));
    EXPECT_FALSE(TestArcVsBounds({}, 90, 5, Vec3::right, Bounds::FromMinMax({6, -1, -1}, {8, 1, 1})))
        << "beyond its reach";
    EXPECT_TRUE(TestArcVsBounds({}, 40, 5, Vec3::right, Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1})))
        << "an arc that starts inside the box, facing any way";
    // The corner (1, 1) is 1.06 away on each axis and 1.5 in a straight line. A radius of 1.4 is
    // longer than either 1.06 and must still miss, so testing the axes separately is not enough.
    EXPECT_TRUE(MathTest::TestCircleVsRect({2.06f, 2.06f}, 1.6f, {0, 0, 1, 1}));
    EXPECT_FALSE(MathTest::TestCircleVsRect({2.06f, 2.06f}, 1.4f, {0, 0, 1, 1}));
    EXPECT_THAT(DragonRotation(Math::Pi) * Vec3::up, IsNear(Vec3::up));
}

TEST(Util, MovesWithDampingTheShorterWayRound) {
    using namespace Util;
    // The distance left, 10, is half of the damping range of 20, so the step of 4 is halved to 2.
    EXPECT_EQ(MoveTowardsWithDamping(0, 10, 4, 20), 2);
    // With 0.1 left, the same scaling would give a step of 0.02 and the value would creep. It
    // lands on the target instead.
    EXPECT_EQ(MoveTowardsWithDamping(9.9f, 10, 4, 20), 10);
    // A damping range of 0 means the full step. The way from 350 to 10 leads up across 360, so the
    // result is 355 and not 345.
    EXPECT_EQ(MoveTowardsAngleDegreesWithDamping(350, 10, 5, 0), 355);
    EXPECT_EQ(FixAnglePlusMinusDegrees(180), -180);
    // Adding 360 to so small a negative number rounds to exactly 360 in a float, which lies
    // outside the range and has to become 0.
    EXPECT_EQ(FixAngleDegrees(-1e-9f), 0);
    // A turn to 350 degrees is taken as 10 degrees backwards. That is half of the range of 20, so
    // the full rate of 360 degrees drops to 180, or pi radians, with a minus sign.
    EXPECT_THAT(GetAngularVelocityForRotationBlend(Quat::identity, Quat::Euler(0, 0, 350), 360, 20),
                IsNear(Vec3(0, 0, -Math::Pi)));
    EXPECT_EQ(VectorExt::ParseVector3("(1.5, -2)"), Vec3(1.5f, -2, 0));
    EXPECT_THROW(VectorExt::ParseVector3("()"), std::invalid_argument);
}

TEST(Util, WrapsAnglesMovesFiltersAndNormalisesAsTheyAreNamed) {
    using namespace Util;
    // The range includes -180 but not 180, so each half turn has one spelling: 180, -180 and 540
    // all come out as -180.
    const std::pair<float, float> halfTurns[]{{180, -180}, {-180, -180}, {179, 179}, {-181, 179}, {540, -180}, {0, 0}};
    for (const auto& [angle, wrapped] : halfTurns) EXPECT_EQ(FixAnglePlusMinusDegrees(angle), wrapped) << angle;
    EXPECT_NEAR(FixAnglePlusMinusRadians(3.f * Math::Pi / 2), -Math::Pi / 2, 1e-5f);
    EXPECT_NEAR(FixAnglePlusMinusRadians(-Math::Pi / 2), -Math::Pi / 2, 1e-5f);
    EXPECT_NEAR(FixAngleRadians(-Math::Pi / 2), 3.f * Math::Pi / 2, 1e-5f);
    // Each axis on its own, by at most the step; in the plane, the depth stays.
    Vec3 v;
    // Y needs less than the step of 2 and stops at -1 without overshooting, while x and z take the
    // whole step.
    MoveTowardsVector3(v, {10, -1, 5}, 2);
    EXPECT_EQ(v, Vec3(2, -1, 2));
    v = {};
    MoveTowardsVector3XY(v, {10, -1, 5}, 2);
    EXPECT_EQ(v, Vec3(2, -1, 0));
    float value = 10, old = 2;
    // The new value is 2 + 0.25 * (10 - 2) = 4. It is written to both arguments, so the next call
    // filters on from the last result.
    FilterValue(value, old, 0.25f);
    EXPECT_EQ(std::pair(value, old), std::pair(4.f, 4.f));
    Vec3 whole(10, 10, 6), earlier(2, 2, 2);
    FilterVector3(whole, earlier, 0.25f);
    EXPECT_EQ(whole, Vec3(4, 4, 3));
    EXPECT_EQ(earlier, whole);
    Vec3 vector(10, 10, 7), before(2, 2, 2);
    // The depth is not filtered, but it is still copied: the remembered vector ends with the new 7
    // in z and not its old 2.
    FilterVector3XY(vector, before, 0.25f);
    EXPECT_EQ(vector, Vec3(4, 4, 7));
    EXPECT_EQ(before, vector);
    // Depth is dropped before the length is taken, so (3, 4) over 5 remains. A vector along z
    // alone has no direction in the plane and gives up in its place.
    EXPECT_THAT(NormalizedXYSafe({3, 4, 7}), IsNear(Vec3(0.6f, 0.8f, 0)));
    EXPECT_EQ(NormalizedXYSafe({0, 0, 5}), Vec3::up);
    // Whole numbers include both ends; angles cover the whole turn.
    std::set<int> drawn;
    float smallest = 10;
    for (int i = 0; i < 300; ++i) {
        // With 300 draws from three numbers it is all but impossible to miss one, so the set shows
        // that both limits are drawn and nothing beyond them.
        drawn.insert(RandRange(1, 3));
        smallest = std::min(smallest, RandAngleRadians());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(RandRange(4, 4), 4);
    EXPECT_LT(smallest, 0.2f);
    // Each is one draw over a single turn.
    for (const int64_t seed : {1, 2, 3}) {
        engine::Random::Seed(seed);
        const float degrees = engine::Random::Range(0.f, 360.f);
        const float radians = engine::Random::Range(0.f, TwoPi);
        // The same seed replays the two draws above, so the calls must keep their order, degrees
        // before radians. A helper that drew twice would shift the one after it and fail.
        engine::Random::Seed(seed);
        // The raw draw goes through the wrapping function as well, since a draw at the upper limit
        // would have to come back as 0.
        EXPECT_EQ(RandAngleDegrees(), FixAngleDegrees(degrees)) << seed;
        EXPECT_EQ(RandAngleRadians(), FixAngleRadians(radians)) << seed;
    }
}

TEST(Util, AimsWhereAMovingTargetWillBeWhenTheShotGetsThere) {
    // 10 away at a speed of 5: two seconds, in which the target goes 6 up.
    EXPECT_EQ(Util::GetInterceptPositionXY({}, 5.f, {10.f, 0.f, 3.f}, {0.f, 3.f, 0.f}), Vec3(10.f, 6.f, 0.f));
    EXPECT_EQ(Util::GetInterceptPositionXY({}, 0.f, {10.f, 0.f, 0.f}, {0.f, 3.f, 0.f}), Vec3(10.f, 0.f, 0.f))
        << "no speed, no lead";
    // From (0, 4) the same target is met at (10, 10): the aim is along (10, 6), flat.
    EXPECT_THAT(Util::GetInterceptDirectionXY({0.f, 4.f, 2.f}, 5.f, {10.f, 4.f, 3.f}, {0.f, 3.f, 0.f}),
                IsNear(Vec3(10.f, 6.f, 0.f).normalized()));
}

TEST(Util, RunsASimpleSplineThroughItsMiddlePointHalfwayAndNoFurtherThanItsEnds) {
    const Vec3 p0(0, 0, 0), p1(4, 4, 2), p2(8, 0, 0);
    EXPECT_THAT(Util::GetSimpleSplinePoint(p0, p1, p2, 0.5f), IsNear(p1));
    // The curve that meets p1 halfway is pulled by (4, 8, 4), not by p1 itself. At a quarter that
    // point weighs 0.375 and p2 weighs 0.0625, which gives (1.5, 3, 1.5) + (0.5, 0, 0).
    EXPECT_THAT(Util::GetSimpleSplinePoint(p0, p1, p2, 0.25f), IsNear(Vec3(2, 3, 1.5f)));
    EXPECT_THAT(Util::GetSimpleSplinePoint(p0, p1, p2, -1), IsNear(p0));
    EXPECT_THAT(Util::GetSimpleSplinePoint(p0, p1, p2, 2), IsNear(p2));
}

TEST(Bezier, AQuadraticAndACubicCurveRunFromTheirFirstPointToTheirLastDrawnByTheOthers) {
    namespace Bezier = BSpline::Bezier;
    const Vec3 a(0, 0, 0), b(2, 4, 0), c(4, 4, 2), d(6, 0, 0);
    // Unlike the simple spline, b only attracts the curve: halfway the weights are 1/4, 1/2 and
    // 1/4, so the point is (1 + 1.5, 2, 0).
    EXPECT_THAT(Bezier::GetPoint(a, b, d, 0.5f), IsNear(Vec3(2.5f, 2, 0)));
    EXPECT_THAT(Bezier::GetPoint(a, b, d, 0.25f), IsNear(Vec3(1.125f, 1.5f, 0)));
    EXPECT_THAT(Bezier::GetPoint(a, b, d, 2), IsNear(d));
    EXPECT_THAT(Bezier::GetFirstDerivative(a, b, d, 0.5f), IsNear(Vec3(6, 0, 0)));
    // Halfway the four weights are 1, 3, 3 and 1 eighths, so x is (6 + 12 + 6) / 8 = 3 and z is 6
    // / 8 = 0.75.
    EXPECT_THAT(Bezier::GetPoint(a, b, c, d, 0.5f), IsNear(Vec3(3, 3, 0.75f)));
    EXPECT_THAT(Bezier::GetPoint(a, b, c, d, -1), IsNear(a));
    EXPECT_THAT(Bezier::GetFirstDerivative(a, b, c, d, 0.5f), IsNear(Vec3(6, 0, 1.5f)));
    // The Bernstein form of any degree gives the cubic the same point and slope.
    const Vec3 cubic[] = {a, b, c, d};
    EXPECT_THAT(MathUtils::GetBezierPoint(cubic, 3, 0.5f), IsNear(Vec3(3, 3, 0.75f)));
    EXPECT_THAT(MathUtils::GetBezierTangent(cubic, 3, 0.5f), IsNear(Vec3(6, 0, 1.5f)));
    EXPECT_THAT(MathUtils::GetBezierTangent(cubic, 3, 1.5f), IsNear((d - c) * 3.f)) << "t stops at the end";
}

// A chain of cubic curves shares the end of one curve as the start of the next: 3n + 1 points make n curves.
TEST(Bezier, APointsHandlesStayOppositeWhenConnectedApartWhenBrokenAndGoWithNone) {
    using Style = BezierPoint::HandleStyle;
    BezierPoint point({1, 2, 3});
    point.setHandle1({1, 0, 0});
    // A new point starts connected: setting either handle writes its negative to the other, and
    // the last one set wins.
    EXPECT_EQ(point.handle2(), Vec3(-1, 0, 0));
    point.setHandle2({0, 2, 0});
    EXPECT_EQ(point.handle1(), Vec3(0, -2, 0));
    point.setHandleStyle(Style::BROKEN);
    point.setHandle1({4, 0, 0});
    EXPECT_EQ(point.handle2(), Vec3(0, 2, 0));
    point.setHandleStyle(Style::NONE);
    // Choosing NONE clears the handles instead of hiding them, so the old values cannot come back
    // with a later style.
    EXPECT_EQ(point.handle1(), Vec3::zero);
    EXPECT_EQ(point.handle2(), Vec3::zero);
    EXPECT_EQ(point.handleStyle(), Style::NONE);
    // A handle given to a point without any breaks them apart.
    point.setHandle2({0, 0, 5});
    // If the point became connected here, the first handle would turn into (0, 0, -5). As a broken
    // one it stays at zero.
    EXPECT_EQ(point.handleStyle(), Style::BROKEN);
    EXPECT_EQ(point.handle1(), Vec3::zero);
    EXPECT_EQ(point.position(), Vec3(1, 2, 3));
}

TEST(CubicChain, ACurveOfAChainIsItsFourPointsFromThreeTimesItsIndexAndOneItDoesNotHaveIsAnError) {
    std::vector<Vec3> points;
    for (int i = 0; i < 8; ++i) points.emplace_back(static_cast<float>(i), 0.f, 0.f);
    // The count is (8 - 1) / 3 in whole numbers. Seven points make the two curves and the eighth
    // is left over without an error.
    EXPECT_EQ(CubicChain::CurveCount(points), 2);
    const std::span<const Vec3, 4> second = CubicChain::Curve(points, 1);
    // The curve is a view into the caller's points and not a copy, so it lasts only while the
    // vector is neither destroyed nor reallocated. It starts at the joint that ends the first
    // curve.
    EXPECT_EQ(second.data(), &points[3]);
    for (const int index : {-1, 2}) EXPECT_THROW(CubicChain::Curve(points, index), std::out_of_range) << index;
    EXPECT_THROW(CubicChain::Curve(std::span(points).first(3), 0), std::out_of_range) << "three points make no curve";
}

/// Two curves along x, a point a unit apart: joints 0, 3 and 6.
std::vector<Vec3> TwoStraightCurves() {
    std::vector<Vec3> points;
    for (int i = 0; i < 7; ++i) points.emplace_back(static_cast<float>(i), 0.f, 0.f);
    return points;
}

TEST(CubicChain, AJointTakesItsTangentPointsAlongAndATangentPointMovesAlone) {
    const struct {
        int index;
        std::vector<int> moved;
    } cases[] = {{0, {0, 1}}, {3, {2, 3, 4}}, {6, {5, 6}}, {1, {1}}, {2, {2}}, {5, {5}}};
    // Every index that is a multiple of 3 is a joint. An end joint has one neighbour to take
    // along, an inner joint two. The points start at a height of 0, so a height of 1 marks those
    // that moved.
    for (const auto& [index, moved] : cases) {
        std::vector<Vec3> points = TwoStraightCurves();
        CubicChain::MovePoint(points, index, points[index] + Vec3(0, 1, 0));
        ASSERT_EQ(points.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(points[i],
                      Vec3(static_cast<float>(i), std::ranges::find(moved, i) != moved.end() ? 1.f : 0.f, 0.f))
                << "moving " << index << ", point " << i;
        }
    }
    std::vector<Vec3> points = TwoStraightCurves();
    EXPECT_THROW(CubicChain::MovePoint(points, 7, {}), std::out_of_range);
}

TEST(CubicChain, ATangentPutOppositeMirrorsItsJointsOtherOneButNotAtTheChainsEnds) {
    std::vector<Vec3> bent = TwoStraightCurves();
    // Seen from the joint at (3, 0, 0), this tangent is (-1, 1), of length root 2, and the one on
    // the other side is (2, 0), of length 2. The lengths differ so that copying a length and
    // keeping it give different results.
    bent[2] = {2, 1, 0};
    bent[4] = {5, 0, 0};
    const struct {
        int index;
        bool keepLength;
        int changed;
        Vec3 to;
    } cases[] = {
        {2, false, 4, {4, -1, 0}},                                       // the other tangent takes this one's length
        {2, true, 4, {3 + 2 / std::sqrt(2.f), -2 / std::sqrt(2.f), 0}},  // and keeps its own
        {4, false, 2, {1, 0, 0}},
        {3, false, 4, {4, -1, 0}},  // a joint counts as the tangent before it
    };
    for (const auto& [index, keepLength, changed, to] : cases) {
        std::vector<Vec3> points = bent;
        // From point 2 the opposite direction is (1, -1). Copying the length puts point 4 at (4,
        // -1); keeping its own 2 puts it 2 / root 2 from the joint on each axis.
        CubicChain::OpposeTangent(points, index, keepLength);
        for (int i = 0; i < 7; ++i) {
            EXPECT_THAT(points[i], IsNear(i == changed ? to : bent[i])) << "from " << index << ", point " << i;
        }
    }
    // Tangent 1 belongs to joint 0 and tangent 5 to joint 6. Those joints have no curve on the
    // other side, so there is nothing to mirror to.
    for (const int end : {0, 1, 5, 6}) {
        std::vector<Vec3> points = bent;
        CubicChain::OpposeTangent(points, end, false);
        EXPECT_EQ(points, bent) << end;
    }
}

TEST(AABB, GrowsAroundRotatedBoxes) {
    AABB box;
    // The quarter turn about z swaps the box's width of 4 and height of 2, so the corners have to
    // be turned before the limits are taken.
    box.AddBounds({1, 0, 0}, Bounds::FromSize({1, 0, 0}, {4, 2, 2}), Quat::Euler(0, 0, 90));
    EXPECT_THAT(box.GetBounds().max(), IsNear(Vec3(1, 2, 1)));
}

using Splines = EngineTest;

TEST_F(Splines, ACurveIsTravelledByLengthInWorldSpace) {
    const auto curve = MakeTemplate(
                           "{'components': {'BezierCurve': {'autoSmooth': false, 'points': [{}, {'position': [1, 0], "
                           "'name': 'corner'}, {'position': [1, 3]}]}}}")
                           .Instantiate({0, 0, 5}, Quat::identity)
                           ->GetComponent<BezierCurve>();
    // The sides are 1 and 3 long, so half the length is 2, which is the corner and 1 more upwards.
    // The depth of 5 comes from the object's own place.
    EXPECT_THAT(curve->GetValue(0.5f), IsNear(Vec3(1, 1, 5)));
    EXPECT_NEAR(curve->GetDelta(curve->GetPointIdx("corner")), 0.25f, 1e-4);
    // The second side runs from 1 to 4 with its middle at 2.5, a fraction of 0.625. At 0.6 the
    // corner is nearer and at 0.65 the last point is.
    EXPECT_EQ(curve->GetPointAt(0.6f), 1);
    EXPECT_EQ(curve->GetPointAt(0.65f), 2);

    curve->setClosed(true);
    // Closing the curve takes effect with the frame. The added side from (1, 3) back to the start
    // is root 10 long.
    RunFrames();
    EXPECT_NEAR(curve->length(), 4 + std::sqrt(10.f), 1e-3);
    EXPECT_THAT(curve->GetValue(1), IsNear(Vec3(0, 0, 5)));
    // The point already belongs to the curve, so adding it again moves it to index 0 and the count
    // stays at 3.
    curve->AddPoint(*curve->GetPoint("corner"), 0);
    EXPECT_EQ(curve->pointCount(), 3);
    EXPECT_EQ(curve->GetPointIdx("corner"), 0);

    // Its length is measured in so many steps a curve, never in none.
    for (const auto& [asked, kept] : {std::pair(12, 12), {0, 12}, {-3, 12}, {1, 1}}) {
        // The setter ignores a number below 1 and keeps the last good one, here the 12 of the
        // first case, so the order of the cases matters.
        curve->setResolution(asked);
        EXPECT_EQ(curve->resolution(), kept) << asked;
    }
    for (const auto& [stored, kept] : {std::pair(1, 1), {0, 1}, {-2, 1}, {7, 7}}) {
        const auto loaded =
            MakeTemplate(fmt::format("{{'components': {{'BezierCurve': {{'resolution': {}}}}}}}", stored))
                .Instantiate()
                ->GetComponent<BezierCurve>();
        // Loaded data has no earlier value to fall back on, so 0 and -2 are raised to 1, unlike in
        // the setter.
        EXPECT_EQ(loaded->resolution(), kept) << stored;
    }
}

TEST_F(Splines, ACurveMapsFractionsOfItsLengthToPointsOpenAndClosed) {
    // Three straight sides of 3, 4 and 3, and a closing side of 4.
    BezierCurve& curve = *MakeTemplate(
                              "{'components': {'BezierCurve': {'autoSmooth': false, 'points': [{}, {'position': [3, "
                              "0]}, {'position': [3, 4]}, {'position': [0, 4]}]}}}")
                              .Instantiate({0, 0, 5}, Quat::identity)
                              ->GetComponent<BezierCurve>();
    EXPECT_NEAR(curve.length(), 10, 1e-4);
    const std::pair<float, Vec3> values[]{{-1, {0, 0, 5}},   {0, {0, 0, 5}},    {0.15f, {1.5f, 0, 5}},
                                          {0.3f, {3, 0, 5}}, {0.5f, {3, 2, 5}}, {0.85f, {1.5f, 4, 5}},
                                          {1, {0, 4, 5}},    {1.5f, {0, 4, 5}}};
    // At 0.85 the place is 8.5 along: 3 and 4 are used up and 1.5 of the third side is gone, which
    // gives x = 1.5. A fraction outside 0 to 1 stops at the nearer end.
    for (const auto& [t, at] : values) EXPECT_THAT(curve.GetValue(t), IsNear(at)) << t;
    const std::pair<int, float> deltas[]{{-1, 0}, {0, 0}, {1, 0.3f}, {2, 0.7f}, {3, 1}, {4, 1}};
    for (const auto& [index, delta] : deltas) EXPECT_NEAR(curve.GetDelta(index), delta, 1e-4) << index;
    // The nearer point; halfway goes to the later one.
    const std::pair<float, int> nearest[]{{-1, 0},    {0.14f, 0}, {0.15f, 1}, {0.49f, 1}, {0.51f, 2},
                                          {0.84f, 2}, {0.86f, 3}, {0.99f, 3}, {1, 3}};
    // The middles of the sides lie at 1.5, 5 and 8.5 of 10, so the answer changes at 0.15, 0.5 and
    // 0.85.
    for (const auto& [t, index] : nearest) EXPECT_EQ(curve.GetPointAt(t), index) << t;

    curve.setClosed(true);
    // Measures at once, so the checks below need no frame.
    curve.ForceUpdate();
    EXPECT_NEAR(curve.length(), 14, 1e-4);
    EXPECT_NEAR(curve.GetDelta(3), 10 / 14.f, 1e-4) << "the closing side is never counted";
    // Twelve along is 2 past the last point at (0, 4), on the way down to the start.
    EXPECT_THAT(curve.GetValue(12 / 14.f), IsNear(Vec3(0, 2, 5))) << "on the closing side";
    EXPECT_THAT(curve.GetValue(1), IsNear(Vec3(0, 0, 5)));
    EXPECT_EQ(curve.GetPointAt(11.9f / 14), 3);
    // The closing side runs from 10 to 14 with its middle at 12. Beyond that the nearest point is
    // the first one, so the index wraps to 0.
    EXPECT_EQ(curve.GetPointAt(12.1f / 14), 0);
    EXPECT_EQ(curve.GetPointAt(1), 0);

    // An index out of range takes the last point away.
    curve.setClosed(false);
    curve.GetPoint(2)->setName("corner");
    // Four points are left with two: 99 takes the last and -1 the one then last, which is the
    // corner. Its name must no longer be found.
    curve.RemovePoint(99);
    curve.RemovePoint(-1);
    ASSERT_EQ(curve.pointCount(), 2);
    EXPECT_EQ(curve.GetPointIdx("corner"), -1);
    curve.RemovePoint(0);
    EXPECT_THAT(curve.GetPoint(0)->globalPosition(), IsNear(Vec3(3, 0, 5)));
    curve.ForceUpdate();
    // With a length of 0 a fraction cannot be turned into a distance by dividing, so a single
    // point is answered for directly.
    EXPECT_EQ(curve.length(), 0);
    EXPECT_THAT(curve.GetValue(0.5f), IsNear(Vec3(3, 0, 5))) << "a single point is all there is";
    curve.RemovePoint(0);
    // The second call meets a curve that is already empty and changes nothing.
    curve.RemovePoint(0);
    EXPECT_EQ(curve.pointCount(), 0);
    EXPECT_THAT(curve.GetValue(0.5f), IsNear(Vec3(0, 0, 5))) << "no point: where the curve stands";
}

TEST_F(Splines, ACurveSmoothsItsHandlesAndRespectsLocks) {
    const auto curve = Make<BezierCurve>();
    curve->AddPoint(Vec3(10, 10, 0));
    curve->ForceUpdate();
    BezierPoint& middle = *curve->GetPoint(1);
    EXPECT_THAT(middle.handle2(), IsNear(Vec3(1, 1, 0).normalized() * 3.3f));
    // The lock belongs to the curve and applies to its points: of (3, 4, 5) the y is refused and
    // (3, 0, 5) stored. Locking the point itself then blocks the next position altogether.
    curve->lockAxis[1] = true;
    middle.setPosition({3, 4, 5});
    middle.setLocked(true);
    middle.setPosition({});
    EXPECT_EQ(middle.position(), Vec3(3, 0, 5));
    const Vec3 handle = middle.handle1();
    middle.setHandle1({7, 7, 0});
    EXPECT_EQ(middle.handle1(), handle) << "a locked point keeps its handles";
    middle.setLocked(false);
    middle.setHandle1({7, 7, 0});
    EXPECT_EQ(middle.handle1(), Vec3(7, 7, 0));
}

TEST_F(Splines, APointModifierMovesItsPointWhenEnabledEachFrameOrOnlyWhenAsked) {
    const auto root = MakeTemplate(R"({'children': {
        'curve': {'components': {'BezierCurve': {'autoSmooth': false, 'points': [
            {'name': 'once'}, {'name': 'always', 'position': [1, 0]}, {'name': 'asked', 'position': [2, 0]}]}}},
        'onEnable': {'position': [0, 5], 'components': {'BezierCurvePointModifier': {'updateMode': 'ONLY_EDIT_MODE',
            'linkedPoints': [{'curve': '../curve', 'pointId': 'once'}]}}},
        'everyFrame': {'position': [1, 5], 'components': {'BezierCurvePointModifier': {'updateMode': 'ALWAYS',
            'linkedPoints': [{'curve': '../curve', 'pointId': 'always'}]}}},
        'manual': {'position': [2, 5], 'components': {'BezierCurvePointModifier': {'updateMode': 'MANUAL',
            'linkedPoints': [{'curve': '../curve', 'pointId': 'asked'}]}}}}})")
                          .Instantiate();
    BezierCurve& curve = *root->Find("curve")->GetComponent<BezierCurve>();
    const auto at = [&](std::string_view point) { return curve.GetPoint(point)->globalPosition(); };
    // No frame has run yet, so this one was applied during instantiation.
    EXPECT_THAT(at("once"), IsNear(Vec3(0, 5, 0))) << "applied as it is enabled";
    EXPECT_THAT(at("asked"), IsNear(Vec3(2, 0, 0))) << "a manual one waits to be asked";
    RunFrames();
    EXPECT_THAT(at("always"), IsNear(Vec3(1, 5, 0)));

    // Moving all three to one place tells the modes apart: after a frame only the point of the
    // mode that follows each frame may be there.
    for (const char* name : {"onEnable", "everyFrame", "manual"})
        root->Find(name)->transform().setPosition(Vec3(0, 9, 0));
    RunFrames();
    EXPECT_THAT(at("once"), IsNear(Vec3(0, 5, 0))) << "only once";
    EXPECT_THAT(at("always"), IsNear(Vec3(0, 9, 0)));
    EXPECT_THAT(at("asked"), IsNear(Vec3(2, 0, 0)));
    root->Find("manual")->GetComponent<BezierCurvePointModifier>()->Apply();
    EXPECT_THAT(at("asked"), IsNear(Vec3(0, 9, 0)));
}

TEST_F(Splines, PinnedPointsFollowTheirObjectsByNameWhereverTheirCurvesLie) {
    SceneObject& rig = *Resources::LoadTemplate("paths/PF_PinnedCurves")->Instantiate();
    BezierCurve& track = *rig.Find("track")->GetComponent<BezierCurve>();
    BezierCurve& spur = *rig.Find("spur")->GetComponent<BezierCurve>();
    Transform& posts = rig.Find("posts")->transform();
    SceneObject& right = *rig.Find("posts/right");
    const auto at = [](BezierCurve& curve, int index) { return curve.GetPoint(index)->globalPosition(); };

    EXPECT_THAT(at(track, 0), IsNear(Vec3(-3, 4, 0)));
    // The pin is given in world space and converted, so the stored position differs from the place
    // the point is seen at.
    EXPECT_THAT(track.GetPoint(0)->position(), IsNear(Vec3(2, 6.5f, 0))) << "kept in the track's own space";
    EXPECT_THAT(at(track, 2), IsNear(Vec3(3, 4, 0)));
    EXPECT_THAT(at(spur, 1), IsNear(Vec3(3, 4, 0))) << "one post pins a point of each curve";
    EXPECT_THAT(track.GetPoint(3)->position(), IsNear(Vec3(3, 0, 0))) << "only the first point of a name";
    EXPECT_THAT(track.GetPoint(1)->position(), IsNear(Vec3(1, 0, 0)));
    EXPECT_THAT(spur.GetPoint(0)->position(), IsNear(Vec3::zero));
    EXPECT_THAT(spur.GetPoint(2)->position(), IsNear(Vec3(0, 2, 0))) << "a link without a name pins nothing";

    posts.setPosition({0, 8, 0});
    // The post and the track move in the same frame. The pin has to be converted with the track's
    // new place, or the point would be carried off by 20.
    track.transform().setPosition({20, 0, 0});
    RunFrames();
    EXPECT_THAT(at(track, 0), IsNear(Vec3(-3, 8, 0)));
    EXPECT_THAT(at(track, 2), IsNear(Vec3(3, 8, 0))) << "the pins hold as the track moves away";
    EXPECT_THAT(at(spur, 1), IsNear(Vec3(3, 8, 0)));
    // The point's own (1, 0, 0) appears 2 above the track's origin at (20, 0, 0), so the track's
    // frame is turned and scaled. Own and world positions cannot stand in for each other here.
    EXPECT_THAT(at(track, 1), IsNear(Vec3(20, 2, 0))) << "a point that is not pinned goes with its curve";
    float travelled = 0;
    // Adding up straight distances gives the curve's length only as long as it runs straight
    // between its points.
    for (int i = 1; i < track.pointCount(); ++i) travelled += Vec3::Distance(at(track, i - 1), at(track, i));
    EXPECT_NEAR(track.length(), travelled, 1e-3) << "measured again after the frame";

    track.GetPoint(0)->setLocked(true);
    right.SetActive(false);
    posts.setPosition({0, 12, 0});
    RunFrames();
    EXPECT_THAT(at(track, 0), IsNear(Vec3(-3, 8, 0))) << "a locked point stays";
    EXPECT_THAT(at(track, 2), IsNear(Vec3(3, 8, 0))) << "a switched-off post holds nothing";
    // The pin is applied as the object is switched on, since no frame runs before the next check.
    // It catches up with the move to 12 that it missed.
    right.SetActive(true);
    EXPECT_THAT(at(track, 2), IsNear(Vec3(3, 12, 0))) << "pinned again as it is switched on";
    // The same post also pins a point of this curve. Its link now leads to a destroyed object and
    // must not keep the track's point from following.
    spur.object().DestroyNow();
    posts.setPosition({0, 16, 0});
    RunFrames();
    EXPECT_THAT(at(track, 2), IsNear(Vec3(3, 16, 0))) << "a curve that is gone is passed over";
}

// A joint added after another splits the curve that follows it at its middle, with tangent points at its thirds.
TEST_F(Splines, AJointAddedAfterAnotherSplitsTheCurveThatFollowsIt) {
    const auto xs = [](const Spline::BezierSpline& spline) {
        std::vector<float> at;
        for (int i = 0; i < spline.pointCount(); ++i) at.push_back(spline.GetControlPoint(i).x);
        return at;
    };
    // Two straight curves along x, evenly spaced: x = 1 + 6t.
    const std::pair<int, std::vector<float>> cases[] = {
        {0, {1, 2, 2, 2.5f, 3, 3, 4, 5, 6, 7}},
        {3, {1, 2, 3, 4, 5, 5, 5.5f, 6, 6, 7}},
        {6, {1, 2, 3, 4, 5, 6, 7, 9, 11, 13}},  // after the last joint: a curve more, straight on
        {2, {1, 2, 3, 4, 5, 6, 7}},             // a tangent point
        {-3, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& [index, expected] : cases) {
        const auto spline = Make<Spline::BezierSpline>();
        spline->points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}};
        // One mode for each joint, not for each point: seven points have joints at 0, 3 and 6.
        spline->modes.assign(3, Spline::BezierControlPointMode::aligned);
        // After joint 0, the curve from 1 to 4 gets a joint at 2.5 with tangent points at 2 and 3,
        // beside the old ones: 1, 2, 2, 2.5, 3, 3, 4. An index that is not a joint changes
        // nothing.
        spline->AddControlPointAfter(index);
        std::vector<float> got = xs(*spline);
        ASSERT_EQ(got.size(), expected.size()) << index;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4f) << index << ": " << i;
        // The new joint takes the place three after the one it follows, and its mode is free
        // although the others are aligned.
        if (expected.size() == 10 && index != 6)
            EXPECT_EQ(spline->GetControlPointMode(index + 3), Spline::BezierControlPointMode::free) << index;
    }
}

TEST_F(Splines, ALevelSplineMapsDistanceAndFindsNearSamples) {
    const auto spline = Make<Spline::BezierSpline>();
    spline->AddCurve();
    // The first curve spans 1 to 4 and the added one 4 to 10, which makes 9.
    EXPECT_NEAR(spline->GetLength(), 9, 1e-3);
    // A curve added and taken away again leaves the spline as it was; its first curve is never taken.
    spline->AddCurve();
    spline->RemoveLastCurve();
    EXPECT_EQ(std::pair(spline->pointCount(), spline->curveCount()), std::pair(7, 2));
    EXPECT_NEAR(spline->GetLength(), 9, 1e-3);
    const auto single = Make<Spline::BezierSpline>();
    single->RemoveLastCurve();
    EXPECT_EQ(std::pair(single->pointCount(), single->curveCount()), std::pair(4, 1));
    // The parameter counts curves and not length: half of two curves is the joint at 4, although
    // half of the length would be at 5.5.
    EXPECT_THAT(spline->GetPoint(0.5f), IsNear(Vec3(4, 0, 0)));
    EXPECT_THAT(spline->GetPosForDistance(6), IsNear(Vec3(7, 0, 0)));
    // A distance past the end gives the start, not the last point.
    EXPECT_THAT(spline->GetPosForDistance(99), IsNear(Vec3(1, 0, 0)));
    float t = 0;
    int step = 0;
    // Only the samples are compared, not the line between them. Of ten steps, number 8 is t = 0.8,
    // which is 0.6 into the second curve: 4 + 0.6 * 6 = 7.6.
    EXPECT_THAT(spline->GetClosestPointToPoint({7.5f, 4, 0}, 10, t, step), IsNear(Vec3(7.6f, 0, 0)));
    EXPECT_EQ(step, 8);
    EXPECT_FLOAT_EQ(t, 0.8f);
    // Steps below none give the start.
    EXPECT_THAT(spline->GetClosestPointToPoint({7.5f, 4, 0}, -1, t, step), IsNear(Vec3(1, 0, 0)));
    EXPECT_EQ(std::pair(t, step), std::pair(0.f, 0));

    spline->SetControlPointMode(3, Spline::BezierControlPointMode::aligned);
    // The tangent now points down from the joint at (4, 0, 0), so its partner turns to point up.
    // Aligned keeps the partner's own length of 2, hence (4, 2, 0).
    spline->SetControlPoint(2, {4, -1, 0});
    EXPECT_THAT(spline->GetControlPoint(4), IsNear(Vec3(4, 2, 0)));
    spline->AddControlPointAfter(0);
    // The added joint moved the aligned one from 3 to 6. Deleting the new one must remove its mode
    // along with its points, which brings the aligned mode back to 3.
    spline->DeleteControlPoint(3);
    EXPECT_EQ(spline->GetControlPointMode(3), Spline::BezierControlPointMode::aligned);
    // Point 1 is a tangent point: the request is refused with a logged error and the seven points
    // stay.
    spline->DeleteControlPoint(1);
    EXPECT_TRUE(TakeError("Expect :: Cannot delete tangent point!"));
    // The first joint takes its curve with it.
    ASSERT_EQ(spline->pointCount(), 7);
    const Vec3 second = spline->GetControlPoint(3);
    spline->DeleteControlPoint(0);
    ASSERT_EQ(spline->pointCount(), 4);
    EXPECT_THAT(spline->GetControlPoint(0), IsNear(second));

    // Round a sharp corner, the map keeps the turns: halfway along is near where every sample would put it, not on
    // the line from one end to the other.
    const auto corner = [&](bool optimize) {
        const auto made = Make<Spline::BezierSpline>();
        made->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}};
        made->optimize = optimize;
        return made->GetPosForDistance(made->GetLength() / 2);
    };
    // By symmetry halfway along is t = 0.5, at (8.75, 1.25). The middle of the straight line is
    // (5, 5), about 5.3 away, so a limit of 1 tells a map that lost the corner from one that kept
    // it.
    EXPECT_LT(Vec3::Distance(corner(true), corner(false)), 1.f);
}

// A loop's last joint is its first: the two share their point and their mode; an open chain's ends are apart.
TEST_F(Splines, ALoopsFirstAndLastJointsShareTheirPointAndModeAndAnOpenChainsDoNot) {
    using Mode = BSpline::BezierControlPointMode;
    auto& chain = *MakeTemplate(
                       "{'components': {'BSpline::BezierSpline': {'points': [[0, 0], [1, 0], [2, 0], [3, 0], "
                       "[4, 0], [5, 0], [6, 1]]}}}")
                       .Instantiate()
                       ->GetComponent<BSpline::BezierSpline>();
    ASSERT_FALSE(chain.loop());
    chain.SetControlPointMode(0, Mode::Mirrored);
    EXPECT_EQ(chain.GetControlPointMode(6), Mode::Free);
    chain.SetControlPointMode(6, Mode::Aligned);
    EXPECT_EQ(chain.GetControlPointMode(0), Mode::Mirrored);

    // Closing the loop lets the first joint win: the last one gives up its Aligned mode and its
    // point at (6, 1). From then on a change to either end reaches the other, as the next mode set
    // on 6 shows.
    chain.setLoop(true);
    EXPECT_EQ(chain.GetControlPointMode(6), Mode::Mirrored);
    EXPECT_EQ(chain.GetControlPoint(6), chain.GetControlPoint(0));
    chain.SetControlPointMode(6, Mode::Free);
    EXPECT_EQ(chain.GetControlPointMode(0), Mode::Free);
    chain.SetControlPointMode(3, Mode::Aligned);
    EXPECT_EQ(chain.GetControlPointMode(0), Mode::Free);
    // Moved, the shared joint takes both its tangents along.
    chain.SetControlPoint(0, {0, 2, 0});
    EXPECT_EQ(chain.GetControlPoint(6), Vec3(0, 2, 0));
    // Point 1 stood (1, 0, 0) from the joint and keeps that offset as the joint rises by 2.
    EXPECT_EQ(chain.GetControlPoint(1), Vec3(1, 2, 0));
}

TEST_F(Splines, ARailPlacesThingsByArcLengthWithAFrame) {
    // A quarter of a circle of radius 10, from going right to going up.
    const auto rail =
        MakeTemplate(
            "{'components': {'BSpline::BezierSpline': {'points': [[0, 0], [5.523, 0], [10, 4.477], [10, 10]]}}}")
            .Instantiate()
            ->GetComponent<BSpline::BezierSpline>();
    // A quarter of a circle of radius 10 is 5 * pi = 15.708 long. The curve only approximates it,
    // which the tolerance allows for.
    EXPECT_NEAR(rail->length(), 15.71f, 0.01f);
    EXPECT_NEAR(rail->GetLengthSimpsonsRule(1.f, 0.f), -15.71f, 0.01f) << "backwards, the length counts down";
    EXPECT_EQ(rail->GetLengthSimpsonsRule(0.5f, 0.5f), 0.f);
    // Asking also clears the flag, so a second reader would not learn of the change.
    EXPECT_TRUE(rail->isDirty3D());
    EXPECT_FALSE(rail->isDirty3D());
    Vec3 direction, up, right;
    // The circle's centre is (0, 10), so the middle of the arc lies at 10 * sin 45 = 7.071 across
    // and 10 - 7.071 = 2.929 up.
    EXPECT_LT(Vec3::Distance(rail->GetPointAtDistance(rail->length() / 2, direction, up, right), {7.071f, 2.929f, 0}),
              0.03f);
    // Past its length this spline stays at its end, where the level spline above returns to its
    // start. The rail goes up there, so its up direction points left, towards the circle's centre.
    EXPECT_THAT(rail->GetPointAtDistance(99, direction, up, right), IsNear(Vec3(10, 10, 0)));
    EXPECT_LT(up.x, -0.95f);

    rail->AddSpline();
    EXPECT_NEAR(rail->length(), 21.71f, 0.02f);
    rail->DeleteSpline(6);
    // Deleting joint 6 takes off the added piece of length 6. The remaining curve is the last one,
    // and the request to delete its first joint leaves it as it is.
    rail->DeleteSpline(0);
    EXPECT_NEAR(rail->length(), 15.71f, 0.01f);
}

TEST_F(Splines, AMeasuredSplineIsEvaluatedByLengthOnRequest) {
    const auto spline = MakeTemplate(
                            "{'components': {'BSpline::BezierSplineQuadratic': {'points': [[0, 0], [1, 0], [2, 0], [3, "
                            "0], [6, 0], [9, 0], [12, 0]]}}}")
                            .Instantiate()
                            ->GetComponent<BSpline::BezierSplineQuadratic>();
    // The joints are at 0, 3 and 12. Half of the parameter is the joint at 3, while half of the
    // length of 12 is 6, inside the second curve. The flag chooses between the two.
    EXPECT_THAT(spline->GetPoint(0.5f, false), IsNear(Vec3(3, 0, 0)));
    EXPECT_THAT(spline->GetPoint(0.5f, true), IsNear(Vec3(6, 0, 0)));
}

}  // namespace
}  // namespace game
