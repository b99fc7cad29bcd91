/*
 * Walks an enemy object around a bird and checks which of Warning, Danger and Critical its sensor
 * raises. MakeBird builds the creature from JSON, gives its sensor the enemy's transform and sets
 * Alert; EnemyAt then moves the enemy, and the signals are read after a Tick, which is when a new
 * position takes effect. The alarms carry over from one tick to the next, so inside a test the
 * order of the positions matters as much as the positions.
 */
#include "game/ai/CreatureFixture.h"

namespace game {
namespace {

using enum SignalType;

/// A bird that senses within 4 (and up to 5 on the way out), is in danger within 2 and in peril within 1.
class SensorTest : public CreatureFixture {
protected:
    SensorTest() {
        m_enemy = SceneObject::Create("enemy");
        // Fifty units out, far past the sight range of 4 to 5, so no alarm comes from the enemy
        // until a test moves it.
        m_enemy->transform().setPosition({-50, 0, 0});
    }

    MachineAir& MakeBird(std::string_view extra = "") {
        // The doubled braces come out of fmt as single ones, and `extra` lands inside the sensor's
        // map after its last member. It must therefore be empty or start with a comma, as ",
        // 'senseBelow': false" does.
        MachineAir& bird = MakeCreature<MachineAir>(
            "MachineAir",
            fmt::format("{{'sensor': {{'sightRadius': 4, 'maxRadius': 2, 'minRadius': 1, 'hysteresisOffset': 1, "
                        "'radiusOffset': [1, 1]{}}}}}",
                        extra));
        bird.sensor().SetupEnemy(&m_enemy->transform(), 0.f, nullptr);
        // The sensor raises alarms from distance only while Alert is set, so a test that wants it
        // off clears it again.
        bird.SetSignal(Alert, true);
        return bird;
    }

    void EnemyAt(float x, float y = 0.f) { m_enemy->transform().setPosition({x, y, 0.f}); }

    Ref<SceneObject> m_enemy;
};

TEST_F(SensorTest, AlarmsRiseAsTheEnemyNearsAndFallWithHysteresis) {
    MachineAir& bird = MakeBird();
    // Every row starts from the signals the row before it left. At 4.5 Warning is first false, as
    // the enemy comes from 6, and then true, as it comes from 3.5. Danger enters within 2 and
    // leaves past 3, so it holds at 2.9 and drops at 3.5. Critical, set at 0.5, outlasts it and
    // goes with Warning at 5.5.
    const std::tuple<float, bool, bool, bool> steps[] = {
        {6.f, false, false, false},  {4.5f, false, false, false},  // the band does not let it in
        {3.5f, true, false, false},  {4.5f, true, false, false},   // but lets it stay
        {1.5f, true, true, false},   {0.5f, true, true, true},     //
        {1.5f, true, true, true},    {2.5f, true, true, true},     // peril holds while danger fades
        {2.9f, true, true, true},    {3.5f, true, false, true},    //
        {5.5f, false, false, false},
    };
    for (const auto& [x, warning, danger, critical] : steps) {
        EnemyAt(x);
        Tick(bird, 0.5);
        EXPECT_EQ(bird.GetSignal(Warning), warning) << x;
        EXPECT_EQ(bird.GetSignal(Danger), danger) << x;
        EXPECT_EQ(bird.GetSignal(Critical), critical) << x;
    }
}

TEST_F(SensorTest, TheSquaredDistanceToTheEnemyLosesItsReachAndIsNeverBelowNothing) {
    MachineAir& bird = MakeBird();
    const Vec3 eye = bird.sensor().sensorPosition();
    // The enemy's reach is given squared; the distance is taken in the plane of play, from the sensor's eye.
    for (const auto& [x, reach, expected] :
         {std::tuple(3.f, 0.f, 9.f), {3.f, 4.f, 5.f}, {0.5f, 0.2f, 0.05f}, {0.5f, 1.f, 0.f}, {0.f, 0.f, 0.f}}) {
        // The expected value is x squared less the reach, held at zero: 9 - 4 = 5, 0.25 - 0.2 =
        // 0.05, and 0.25 - 1 gives 0.
        bird.sensor().SetupEnemy(&m_enemy->transform(), reach, nullptr);
        // The 7 along z must not count: with it the first case would give 9 + 49 = 58 and not 9.
        m_enemy->transform().setPosition(eye + Vec3(x, 0.f, 7.f));
        EXPECT_NEAR(bird.sensor().DistanceSqrToEnemy(), expected, 1e-4f) << x << " " << reach;
    }
}

TEST_F(SensorTest, ItWatchesOnlyWhileAlertAndNotInLove) {
    MachineAir& bird = MakeBird();
    EnemyAt(1.5f);
    bird.SetSignal(Alert, false);
    Tick(bird, 0.5);
    EXPECT_FALSE(bird.GetSignal({Warning, Danger, Critical}));
    bird.SetSignal(Alert, true);
    Tick(bird, 1.5);
    EXPECT_TRUE(bird.GetSignal(Danger));
    bird.InLove(5.f);
    Tick(bird, 0.5);
    EXPECT_FALSE(bird.GetSignal({Warning, Danger, Critical}));
}

TEST_F(SensorTest, ABlindedSensorStaysBlindForItsTimeWhileStillAlert) {
    MachineAir& bird = MakeBird();
    EnemyAt(1.5f);
    Tick(bird, 0.5);
    ASSERT_TRUE(bird.GetSignal(Danger));
    bird.DisableSensor(0.f);
    EXPECT_TRUE(bird.GetSignal(Danger)) << "no time, no blindness";
    bird.DisableSensor(2.f);
    // The alarms fall within the call itself, before any tick.
    EXPECT_FALSE(bird.GetSignal({Warning, Danger, Critical}));
    Tick(bird, 1.5);
    EXPECT_FALSE(bird.GetSignal(Warning));
    // With the 1.5 before it this makes 2.5, past the 2 of blindness, and the enemy that never
    // moved is sensed again.
    Tick(bird, 1.0);
    EXPECT_TRUE(bird.GetSignal(Danger));
    EXPECT_TRUE(bird.GetSignal(Alert));
}

TEST_F(SensorTest, AHeightFilterLetsThroughOnlyEnemiesStrictlyOnItsSide) {
    const std::tuple<std::string_view, float, bool> cases[] = {
        {", 'senseBelow': false", 0.f, false},  // at the same height
        {", 'senseBelow': false", 1.f, true},
        {", 'senseBelow': false", -1.f, false},
        {", 'senseAbove': false", -1.f, true},
        {", 'senseAbove': false", 1.f, false},
        {", 'senseAbove': false, 'senseBelow': false", 1.f, false},  // neither side: it senses nothing
        {", 'senseAbove': false, 'senseBelow': false", -1.f, false},
        {"", 0.f, true},
    };
    for (const auto& [filter, y, sensed] : cases) {
        MachineAir& bird = MakeBird(filter);
        // At x 1 and a height of at most 1 either way the enemy is about 1.4 away, well inside 4,
        // so the filter alone decides. Each case has a new bird, so no alarm is left over from the
        // last one.
        EnemyAt(1.f, y);
        Tick(bird, 0.5);
        EXPECT_EQ(bird.GetSignal(Warning), sensed) << "'" << filter << "' with the enemy at the height " << y;
    }
}

TEST_F(SensorTest, PanicFeelsEveryAlarmWhereverTheEnemyIs) {
    MachineAir& bird = MakeBird();
    // With Alert off and the enemy still at -50, Panic is the only thing that can raise the
    // alarms.
    bird.SetSignal(Alert, false);
    bird.SetSignal(Panic, true);
    Tick(bird, 0.1);
    EXPECT_TRUE(bird.GetSignal(Warning) && bird.GetSignal(Danger) && bird.GetSignal(Critical));
}

}  // namespace
}  // namespace game
