/*
 * Pins down the engine's arithmetic: scalars, vectors, rotations, matrices, rays, colours, curves
 * and random numbers. Vectors, Euler angles and HSV triples all go through Near, while results
 * that must match to the last bit are compared exactly. The random tests use fixed seeds where
 * they count or list numbers, so a change in how many numbers a method draws, or in their order,
 * changes the results expected here. Random's static methods share streams that outlive a test, so
 * tests that expect certain numbers from them seed them or restore a state first.
 */
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Geometry.h"
#include "engine/base/Gradient.h"
#include "engine/base/Mat4.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

// Compares by the distance between the two points, not channel by channel. Both vectors are put in
// the message, as a bare failure would not show them.
testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    return testing::AssertionResult(Vec3::Distance(a, b) <= tolerance)
           << fmt::format("({}, {}, {}) and ({}, {}, {})", a.x, a.y, a.z, b.x, b.y, b.z);
}

TEST(Math, RoundsClampsAndSaturates) {
    // RoundToInt takes a tie to the even neighbour, so 2.5 falls to 2 and 3.5 rises to 4, while
    // RoundAway takes -2.5 to -3.
    EXPECT_EQ(Math::RoundToInt(2.5), 2);
    EXPECT_EQ(Math::RoundToInt(3.5), 4);
    EXPECT_EQ(Math::RoundAway(-2.5f), -3.f);
    // With the bounds reversed the first still wins for values below it: 3 is under 5 and gives 5.
    // Only then is the second looked at: 7 is not under 5, but over 1, and gives 1.
    EXPECT_EQ(Math::Clamp(3, 5, 1), 5);
    EXPECT_EQ(Math::Clamp(7, 5, 1), 1);
    EXPECT_EQ(Math::Lerp(2, 4, 9), 4);
    // Values out of range stop at the nearest end, where a plain cast would be undefined. 2^63 is
    // one more than INT64_MAX, and NaN becomes 0.
    EXPECT_EQ(Math::ToInt(1e20), INT_MAX);
    EXPECT_EQ(Math::ToLong(-Math::Infinity), INT64_MIN);
    EXPECT_EQ(Math::ToLong(0x1p63), INT64_MAX);
    EXPECT_EQ(Math::ToInt(NAN), 0);
    EXPECT_EQ(Math::Repeat(-1, 5), 4);
    // The short way from 350 to 10 crosses zero and is 20, not -340.
    EXPECT_EQ(Math::DeltaAngle(350, 10), 20);
}

TEST(Math, SmoothDampArrivesWithoutOvershootOrSpeeding) {
    float position = 0, velocity = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // The new position is worked out from the old one before exchange stores it, so before
        // holds the last frame's position. At a top speed of 5 a frame of 1/30 s may cover no more
        // than 5/30.
        const float before = std::exchange(position, Math::SmoothDamp(position, 10, velocity, 0.2f, 5, 1 / 30.f));
        ASSERT_LE(position, 10);
        ASSERT_LE(position - before, 5 / 30.f);
    }
    EXPECT_NEAR(position, 10, 1e-3);
    // At this speed a step of 0.1 s would shoot far past the target, so the result has to stop
    // exactly on it.
    velocity = 1000;
    EXPECT_EQ(Math::SmoothDamp(0, 1, velocity, 1, 100, 0.1f), 1);
}

TEST(Math, DegenerateVectorsGiveNoNaN) {
    // A length of 9e-6 counts as zero and 2e-5 does not, so the limit lies between them; equality
    // with zero has a tolerance too.
    EXPECT_EQ(Vec3(9e-6f, 0, 0).normalized().x, 0);
    EXPECT_EQ(Vec3(2e-5f, 0, 0).normalized().x, 1);
    EXPECT_TRUE(Vec3(9e-6f, 0, 0) == Vec3::zero);
    EXPECT_EQ(Quat::LookRotation(Vec3::zero), Quat::identity);
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up));
    // Opposite directions have no single axis to turn about, as their cross product is zero, yet
    // the result must still be a half turn.
    EXPECT_TRUE(Near(Quat::FromTo(Vec3::up, Vec3::down) * Vec3::up, Vec3::down));
    // The step is given in radians and the angle read in degrees: Pi / 4 is 45.
    EXPECT_NEAR(Vec3::Angle(Vec3::RotateTowards(Vec3::right, Vec3::left, Math::Pi / 4, 0), Vec3::right), 45, 1e-3);
    // From nothing, or towards nothing, there is no way to turn: the length moves alone.
    EXPECT_TRUE(Near(Vec3::RotateTowards(Vec3::zero, Vec3::up * 2, Math::Pi, 0.5f), Vec3::up * 0.5f));
    EXPECT_TRUE(Near(Vec3::RotateTowards(Vec3::right, Vec3::zero, Math::Pi, 0.25f), Vec3::right * 0.75f));
    EXPECT_TRUE(Near(Vec3::Slerp(Vec3::zero, Vec3::up * 2, 0.5f), Vec3::up));
    // A scale of 0 on y cannot be undone, so the inverse gives 0 there instead of dividing by it.
    // The other axes still work: (5 - 1) / 2 is 2 and (4 - 3) / 1 is 1.
    EXPECT_TRUE(Near(Mat4::TRS({1, 2, 3}, Quat::identity, {2, 0, 1}).inverse().TransformPoint({5, 9, 4}), {2, 0, 1}));
}

TEST(Math, RotationsTurnAboutZThenXThenY) {
    EXPECT_TRUE(Near(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right));
    EXPECT_TRUE(Near(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down));
    // This one depends on the order: Z takes right to up, X takes up to forward, and Y takes
    // forward back to right.
    EXPECT_TRUE(Near(Quat::Euler(90, 90, 90) * Vec3::right, Vec3::right));
    // Angles are read back between 0 and 360, so -30 is 330, -90 is 270 and 400 is 40.
    EXPECT_TRUE(Near(Quat::Euler(-30, -90, 400).euler(), {330, 270, 40}));
    // A pitch past 90 is read back as the same rotation with a pitch of 60 and half turns about
    // the other two axes.
    EXPECT_TRUE(Near(Quat::Euler(120, 0, 0).euler(), {60, 180, 180}));
    // At a pitch of 90 the Y and Z turns share one axis and only their difference counts: 50 - 20
    // goes to Y as 30, and Z is 0.
    EXPECT_TRUE(Near(Quat::Euler(90, 50, 20).euler(), {90, 30, 0}));
    // From 350 to 70 the short way is 80 degrees, a quarter of which is 20, and 350 + 20 wraps to
    // 10.
    EXPECT_TRUE(Near(Quat::Slerp(Quat::Euler(0, 350, 0), Quat::Euler(0, 70, 0), 0.25f).euler(), {0, 10, 0}));
}

TEST(Math, RotationsSurviveEveryChangeOfForm) {
    RandomGenerator random;
    for (int i = 0; i < 200; ++i) {
        const Quat rotation = random.Rotation();
        const Vec3 point = random.InsideUnitSphere();
        // The negative x scale mirrors the space, so the inverse is tried on more than plain
        // turns.
        const Mat4 matrix = Mat4::TRS({1, 2, 3}, rotation, {-2, 2, 2});
        // Turned points are compared rather than the quaternions, since a quaternion and its
        // negative are the same rotation.
        ASSERT_TRUE(Near(Quat::Euler(rotation.euler()) * point, rotation * point));
        ASSERT_TRUE(Near(Quat::LookRotation(rotation * Vec3::forward, rotation * Vec3::up) * point, rotation * point));
        ASSERT_TRUE(Near(matrix.TransformPoint(point), rotation * (point * Vec3(-2, 2, 2)) + Vec3(1, 2, 3)));
        ASSERT_TRUE(Near((matrix.inverse() * matrix).TransformPoint(point), point));
    }
}

TEST(Math, AProductOfMatricesRoundsAsTheSumsWrittenOutInFull) {
    RandomGenerator random(3);
    for (int round = 0; round < 100; ++round) {
        Mat4 a, b;
        // Scales from 2^-20 to 2^20 make the terms of a sum so unlike in size that adding them in
        // another order would round differently.
        for (float& value : a.m) value = random.Range(-1.f, 1.f) * std::exp2(random.Range(-20.f, 20.f));
        for (float& value : b.m) value = random.Range(-1.f, 1.f) * std::exp2(random.Range(-20.f, 20.f));
        const Mat4 product = a * b;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                const float sum = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                                  a(row, 3) * b(3, column);
                // Exact on purpose: a tolerance would hide a product that adds its terms in
                // another order or fuses a multiply with an add.
                ASSERT_EQ(product(row, column), sum) << round << ": " << row << ", " << column;
            }
        }
    }
}

TEST(Math, RaysMeetBoxesAndPlanes) {
    const Bounds box{{0, 0, 5}, Vec3::one};
    // The box is centred on z = 5 and reaches 1 each way, so its near face is at 4. A ray that
    // starts inside it, as the next one does, hits at 0.
    EXPECT_EQ(box.Raycast({Vec3::zero, Vec3::forward}), 4.f);
    EXPECT_EQ(box.Raycast({{0, 0, 5}, Vec3::up}), 0.f);
    EXPECT_FALSE(box.Raycast({Vec3::zero, Vec3::back}));
    EXPECT_FALSE(box.Raycast({{2, 0, 0}, Vec3::forward}));
    EXPECT_EQ(Plane(Vec3::up, Vec3(0, -3, 0)).Raycast({Vec3::zero, Vec3::down}), 3.f);
    EXPECT_EQ(Plane(Vec3::up, Vec3::zero).Raycast({Vec3::zero, Vec3::down}), 0.f) << "a ray that starts on it";
    EXPECT_FALSE(Plane(Vec3::up, Vec3(0, -3, 0)).Raycast({Vec3::zero, Vec3::up})) << "behind the ray";
    // Turned by 45 degrees about z, the box around the box reaches cos 45 + sin 45 = 1.4142 along
    // x and y, and still 1 along z.
    EXPECT_TRUE(Near(box.Transformed(Mat4::Rotation(Quat::Euler(0, 0, 45))).extents, {1.4142f, 1.4142f, 1}));
}

TEST(Math, ColoursParseAndConvert) {
    EXPECT_EQ(Color::Parse("#f80")->ToHex(), "FF8800FF");
    EXPECT_EQ(Color::Parse("#12345678")->ToHex(), "12345678");
    EXPECT_EQ(Color::Parse("#f80c")->ToHex(), "FF8800CC");
    EXPECT_EQ(Color::Parse("Red"), Color::red);
    // "#-1-1-1" has the right length, and its pairs would pass as signed numbers, so each
    // character must be checked to be a hex digit.
    for (const char* bad : {"", "#", "#12345", "#12g", "#-1-1-1", "123456"}) EXPECT_FALSE(Color::Parse(bad)) << bad;
    EXPECT_EQ(Color::FromHsv(1 / 3.f, 1, 1), Color::green);
    EXPECT_TRUE(Near(Color::FromHsv(0.9f, 0.5f, 0.25f).ToHsv(), {0.9f, 0.5f, 0.25f}));

    // Round the wheel: each sector, from whichever channel is highest.
    const std::pair<Color, Vec3> wheel[] = {
        {Color::red, {0.f, 1.f, 1.f}},
        {Color(1.f, 0.5f, 0.f), {1 / 12.f, 1.f, 1.f}},
        {Color::yellow, {1 / 6.f, 1.f, 1.f}},
        {Color(0.5f, 1.f, 0.f), {0.25f, 1.f, 1.f}},
        {Color::green, {1 / 3.f, 1.f, 1.f}},
        {Color(0.f, 0.5f, 0.25f), {5 / 12.f, 1.f, 0.5f}},
        {Color::cyan, {0.5f, 1.f, 1.f}},
        {Color(0.f, 0.5f, 1.f), {7 / 12.f, 1.f, 1.f}},
        {Color::blue, {2 / 3.f, 1.f, 1.f}},
        {Color(0.25f, 0.f, 0.5f), {0.75f, 1.f, 0.5f}},
        {Color(0.5f, 0.25f, 0.5f), {5 / 6.f, 0.5f, 0.5f}},
        {Color::magenta, {5 / 6.f, 1.f, 1.f}},
        {Color(1.f, 0.f, 0.5f), {11 / 12.f, 1.f, 1.f}},
        {Color::gray, {0.f, 0.f, 0.5f}},
        {Color::black, {0.f, 0.f, 0.f}},
    };
    const auto rgb = [](Color color) { return Vec3(color.r, color.g, color.b); };
    // Both directions are checked. Grey and black have no hue of their own and must give 0 for it,
    // and black 0 for its saturation too, without a division by zero.
    for (const auto& [color, hsv] : wheel) {
        EXPECT_TRUE(Near(color.ToHsv(), hsv)) << color.ToHex();
        EXPECT_TRUE(Near(rgb(Color::FromHsv(hsv.x, hsv.y, hsv.z)), rgb(color))) << color.ToHex();
    }
}

TEST(Math, AKeyAddedBetweenTwoSmoothsItsOwnTangentsAndThoseOfTheKeysOnEitherSide) {
    Curve added;
    added.AddKey(0.f, 0.f);
    added.AddKey(2.f, 4.f);
    added.AddKey(3.f, 1.f);
    // Added last, this key lands at index 1. The first key's slope then runs to (1, 0) and becomes
    // 0, where it was 4 / 2 = 2 towards the key at 2, so the neighbours must be smoothed again.
    added.AddKey(1.f, 0.f);
    Curve smoothed = added;
    for (int i = 0; i < 4; ++i) smoothed.SmoothTangents(i);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(added.keys[i].inTangent, smoothed.keys[i].inTangent) << i;
        EXPECT_EQ(added.keys[i].outTangent, smoothed.keys[i].outTangent) << i;
    }
}

TEST(Math, CurvesFollowTangentsAndWrapModes) {
    // A quarter of the way along, 3t² - 2t³ is 0.15625, and 16 times that is 2.5.
    EXPECT_EQ(Curve::EaseInOut(0, 0, 2, 16).Evaluate(0.5f), 2.5f);
    Curve line = Curve::Linear(1, 0, 3, 10);
    EXPECT_EQ(line.Evaluate(1.5f), 2.5f);
    EXPECT_EQ(line.Evaluate(9), 10);
    line.preWrap = CurveWrap::Loop;
    line.postWrap = CurveWrap::PingPong;
    // The keys span 1 to 3. Looping moves time 0 on by 2 to the middle, which is 5; the ping-pong
    // turns 3.5 back to 2.5, which is 7.5.
    EXPECT_EQ(line.Evaluate(0), 5);
    EXPECT_EQ(line.Evaluate(3.5f), 7.5f);
    // An infinite tangent makes the segment a step, which holds the first key's value until the
    // next key is reached.
    line.keys[0].outTangent = Math::Infinity;
    EXPECT_EQ(line.Evaluate(2.9f), 0);
    EXPECT_EQ(Gradient::Between(Color::clear, Color::red).Evaluate(0.25f), Color(0.25f, 0, 0, 0.25f));
    // A key added smoothly takes the slope between its neighbours, and an end the slope to its one neighbour.
    Curve hill;
    for (const auto& [time, value] : {std::pair{0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}}) hill.AddKey(time, value);
    EXPECT_EQ(
        std::tuple(hill.keys[0].outTangent, hill.keys[1].inTangent, hill.keys[1].outTangent, hill.keys[2].inTangent),
        std::tuple(1.f, 0.f, 0.f, -1.f));
}

TEST(Random, ASavedStateRepeatsItsNumbers) {
    Random::Seed(7);
    const RandomState state = Random::State();
    const uint32_t first = Random::Bits();
    EXPECT_NE(Random::Bits(), first);
    Random::SetState(state);
    // Identifiers come from a stream of their own, so drawing two here must not move the shared
    // one on.
    EXPECT_NE(Random::Guid(), Random::Guid());
    EXPECT_EQ(Random::Bits(), first);
    // A xoshiro generator whose state is all zeros would give nothing but zeros, so such a state
    // has to be replaced.
    Random::SetState({});
    EXPECT_NE(Random::Bits(), Random::Bits());
}

TEST(Random, IntegerRangesLeaveOutTheirMaximum) {
    std::set<int64_t> rising, falling, wide, risingWide, fallingNarrow;
    for (int i = 0; i < 200; ++i) {
        rising.insert(Random::Range(-1, 2));
        // Counting down, the first bound is still the one included and the second the one left
        // out: 2, 1 and 0, never -1.
        falling.insert(Random::Range(int64_t{2}, int64_t{-1}));
        // Only the sign is kept. The width of this range does not fit an int, and both signs must
        // still turn up.
        wide.insert(Random::Range(INT_MIN, INT_MAX) < 0);
        risingWide.insert(Random::Range(int64_t{-1}, int64_t{2}));
        fallingNarrow.insert(Random::Range(2, -1));
    }
    EXPECT_THAT(rising, testing::ElementsAre(-1, 0, 1));
    EXPECT_THAT(falling, testing::ElementsAre(0, 1, 2));
    EXPECT_EQ(risingWide, rising);
    EXPECT_EQ(fallingNarrow, falling);
    EXPECT_EQ(wide.size(), 2u);
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(Random, EachSeedGivesItsOwnStreamOfXoshiroNumbersSeededBySplitMix) {
    // Worked out apart from the engine, from the two algorithms' published definitions.
    const std::pair<int64_t, std::array<uint32_t, 3>> streams[] = {
        {0, {3413504692, 1230390642, 393209181}},
        {1, {264704485, 1194741267, 1678852802}},
        {12345, {1096865841, 933661059, 3314798965}},
        {-7, {996406296, 934173444, 2344888137}},
    };
    for (const auto& [seed, expected] : streams) {
        RandomGenerator generator(seed);
        const std::array<uint32_t, 3> drawn{generator.Bits(), generator.Bits(), generator.Bits()};
        EXPECT_EQ(drawn, expected) << seed;
    }
    const RandomState zero{2065550767, 2713282036, 2148091215, 1917616620};
    EXPECT_EQ(RandomGenerator(0).state(), zero);
    RandomGenerator generator(5);
    generator.setState({});
    EXPECT_EQ(generator.state(), zero) << "all zeros is seed 0";
    // 13334002 is seed 0's first number, 3413504692, without its low 8 bits.
    EXPECT_EQ(generator.Value(), 13334002.f / 0xFFFFFF);

    generator.Seed(12345);
    // The number is scaled, not reduced by remainder: 1096865841 / 2^32 is about 0.2554, which
    // gives 255 of 1000. The next, 933661059, gives 217, counted down from 1000 to 783.
    EXPECT_EQ(generator.Range(0, 1000), 255);
    EXPECT_EQ(generator.Range(1000, 0), 783);
    EXPECT_EQ(generator.Range(int64_t{-5}, int64_t{5000000000000}), 3148781054448);
    EXPECT_EQ(generator.Range(int64_t{5000000000000}, int64_t{-5}), 3220129527077);
    EXPECT_EQ(generator.Range(INT_MIN, INT_MAX), 612093334);

    generator.Seed(1);
    EXPECT_EQ(generator.Range(4, 4), 4);
    EXPECT_EQ(generator.Range(int64_t{4}, int64_t{4}), 4);
    EXPECT_EQ(generator.Bits(), 264704485u) << "a range of one number takes none from the stream";

    Random::SeedRun(12345);
    EXPECT_EQ(Random::Bits(), 1096865841u) << "the run's seed seeds the shared stream";
    Random::StartRound();
    EXPECT_EQ(Random::Bits(), 990087090u) << "and a round's from a stream of its own";
    EXPECT_EQ(Random::Guid(), "7fb6fc57-96d1-4578-9d52-15eddc74663e") << "and identifiers from a third";
    EXPECT_EQ(Random::Entropy(), -8516367985638756560);
}

TEST(Random, PointsAndTurnsFillTheirShapesEvenly) {
    RandomGenerator generator(3);
    constexpr int N = 4000;
    std::array<int, 8> circle{}, ball{}, sphere{}, aims{}, ups{};
    int innerCircle = 0, innerBall = 0, highCaps = 0;
    // One bit for each axis gives 0 to 7: (0.3, -0.2, 0.5) is 1 + 4 = 5. Flat points have z = 0
    // and use only 0 to 3.
    const auto octant = [](Vec3 v) { return (v.x > 0) + 2 * (v.y > 0) + 4 * (v.z > 0); };
    for (int i = 0; i < N; ++i) {
        const Vec2 flat = generator.InsideUnitCircle();
        ASSERT_LE(flat.length(), 1.f + 1e-5f);
        ++circle[octant({flat.x, flat.y, 0})];
        innerCircle += flat.length() < 0.5f;
        const Vec3 inside = generator.InsideUnitSphere();
        ASSERT_LE(inside.length(), 1.f + 1e-5f);
        ++ball[octant(inside)];
        innerBall += inside.length() < 0.5f;
        const Vec3 on = generator.OnUnitSphere();
        ASSERT_NEAR(on.length(), 1.f, 1e-5f);
        ++sphere[octant(on)];
        highCaps += on.z > 0.5f;
        const Quat turn = generator.Rotation();
        ++aims[octant(turn * Vec3::forward)];
        // Aim and up are both counted, as an even spread of aims alone would not show an uneven
        // roll about them.
        ++ups[octant(turn * Vec3::up)];
    }
    // Within a tenth of the share that evenness gives each part.
    for (int quadrant = 0; quadrant < 4; ++quadrant) EXPECT_NEAR(circle[quadrant], N / 4, N / 40) << quadrant;
    for (const auto* parts : {&ball, &sphere, &aims, &ups}) {
        for (int part = 0; part < 8; ++part) EXPECT_NEAR((*parts)[part], N / 8, N / 80) << part;
    }
    EXPECT_NEAR(innerCircle, N / 4, N / 40) << "a quarter of a disc's area lies within half its radius";
    EXPECT_NEAR(innerBall, N / 8, N / 80) << "an eighth of a ball's volume";
    EXPECT_NEAR(highCaps, N / 4, N / 40) << "a sphere's cap above z = 0.5 is a quarter of it";
}

TEST(Random, ARoundsChanceHangsOnTheProgramsSeedAlone) {
    // What is drawn before each round, as menus draw for their effects, must not change the round's numbers.
    std::vector<uint32_t> rounds[2];
    // The second pass draws 5, 10 and 15 numbers ahead of its three rounds, the first none.
    for (int drawnBefore : {0, 5}) {
        Random::SeedRun(42);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < drawnBefore * (round + 1); ++i) Random::Bits();
            (void)Random::Entropy();
            Random::StartRound();
            rounds[drawnBefore != 0].push_back(Random::Bits());
        }
    }
    EXPECT_EQ(rounds[0], rounds[1]);
    EXPECT_NE(rounds[0][0], rounds[0][1]);
    Random::SeedRun(43);
    Random::StartRound();
    EXPECT_NE(Random::Bits(), rounds[0][0]);
}

}  // namespace
}  // namespace engine
