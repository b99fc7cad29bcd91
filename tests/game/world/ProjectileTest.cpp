/*
 * Shoots two families of projectile and follows them in flight: ProjectileBehaviour, which hands
 * its movement to a ProjectileMotion beside it, and game::Projectile, which carries its own. A
 * test lays a shot from a template, mostly attaches it to a hand or to nothing, shoots it, lets
 * time run and then reads position, parent, lights or the dragon's health. Some tests call Explode
 * or TriggerEnter directly, so the outcome does not hang on a flight. The motion laws are also
 * tried alone, with no collider to cut them short.
 */
#include "engine/physics/Physics.h"
#include "game/dragon/DragonFixture.h"
#include "game/world/weapons/Projectile.h"
#include "game/world/weapons/ProjectileBehaviour.h"
#include "game/world/weapons/Strike.h"

namespace game {
namespace {

/// Simple projectiles shot from beside the player's dragon, which flies at (0, 50).
class ProjectileTest : public DragonFixture {
protected:
    /// A projectile that flies by that law, at `at`.
    SceneObject& Projectile(std::string_view motion, Vec3 at, std::string_view behaviour = "{'knockback': 0}") {
        // Both arguments are pieces of JSON pasted in as they stand. The doubled braces are fmt's
        // way of writing a single one.
        SceneObject& source = MakeTemplate(fmt::format(
            "{{'components': {{'SphereCollider': {{'radius': 0.2, 'trigger': true}}, 'ProjectileBehaviour': {}, "
            "'ProjectileMotion': {}}}}}",
            behaviour, motion));
        SceneObject& shot = *source.Instantiate(at, Quat::identity);
        // Frames pass before the shot is handed back, so a test meets it waiting, with its motion
        // switched off.
        RunFrames();
        return shot;
    }

    /// Flies by that law alone, with nothing to end its flight.
    ProjectileMotion& Motion(std::string_view type, float speed, Vec3 at, float duration = 5.f) {
        SceneObject& source = MakeTemplate(fmt::format(
            "{{'components': {{'ProjectileMotion': {{'moveType': '{}', 'arrowSpeed': {}, 'arrowMaxDuration': {}}}}}}}",
            type, speed, duration));
        return *source.Instantiate(at, Quat::identity)->GetComponent<ProjectileMotion>();
    }

    // DragonFixture is spelled out because the Motion declared above hides the one inherited from
    // it.
    static Vec3 Head() { return DragonFixture::Motion().head()->position(); }
};

TEST_F(ProjectileTest, EveryShotGoesForTheDragonsHeadAndHurtsItWhereItMeetsIt) {
    Spawn();
    const float full = InstanceManager::player()->health();
    SceneObject& shot = Projectile("{'moveType': 'PositionMissile', 'arrowSpeed': 8}", {6.f, 50.f, 0.f});
    ProjectileBehaviour& projectile = *shot.GetComponent<ProjectileBehaviour>();
    ProjectileMotion& motion = *shot.GetComponent<ProjectileMotion>();
    EXPECT_FALSE(motion.enabled()) << "it waits to be shot";

    const Ptr<SceneObject> pool = SceneObject::Create("pool");
    // The parent it has before it is attached matters: that is where it returns when it leaves the
    // hand.
    shot.transform().SetParent(&pool->transform());
    const Ptr<SceneObject> hand = SceneObject::Create("hand");
    hand->transform().setPosition({6.f, 51.f, 0.f});
    // The offset adds to the hand's place: (6, 51, 0) and (0, 0.5, 0) make (6, 51.5, 0).
    projectile.AttachTo(&hand->transform(), {0.f, 0.5f, 0.f});
    EXPECT_EQ(shot.transform().parent().get(), &hand->transform());
    EXPECT_EQ(shot.transform().position(), Vec3(6.f, 51.5f, 0.f));

    projectile.ShootTowards(Vec3::left, 10.f, 20.f, &hand->transform());
    RunFor(0.5);
    EXPECT_EQ(shot.transform().position(), Vec3(6.f, 51.5f, 0.f)) << "this kind cannot be shot along a line";
    EXPECT_FALSE(projectile.hasBeenShot());

    // Read before the shot, since the aim is taken at that moment and the dragon may move later.
    const Vec3 head = Head();
    // The point given here is far from the dragon on purpose: the target must come out as the
    // head, with its depth set to 0.
    projectile.ShootAtPosition({40.f, 0.f, 0.f}, Vec3::right, 20.f, &hand->transform());
    EXPECT_EQ(shot.transform().parent().get(), &pool->transform()) << "it leaves the hand";
    EXPECT_TRUE(motion.enabled());
    EXPECT_EQ(motion.target(), Vec3(head.x, head.y, 0.f)) << "not where it was told";
    // From about six units away at speed 8 the flight takes less than a second, so this leaves
    // time to spare.
    RunFor(1.5);
    EXPECT_FALSE(shot.activeSelf()) << "it has met the dragon";
    EXPECT_LT(InstanceManager::player()->health(), full - 5.f);
}

TEST_F(ProjectileTest, ABurstThatFailsStillLetsTheDamageThroughAndPushesAnyDragon) {
    DragonPlayer& dragon = Spawn("dragon_baby");
    const float full = dragon.health();
    // The burst effect named here does not exist, and the damage and the push must come through
    // all the same.
    SceneObject& shot = Projectile("{'moveType': 'Bomb'}", {2.f, 50.f, 0.f},
                                   "{'knockback': 30, 'damageType': 'NORMAL', 'explosionParticle': 'FX_NoSuchBurst'}");
    ProjectileBehaviour& projectile = *shot.GetComponent<ProjectileBehaviour>();
    projectile.AttachTo(nullptr);
    projectile.ShootAtPosition({}, {}, 15.f, nullptr);
    // Burst by hand, two units from the dragon, so neither flight nor contact plays a part.
    projectile.Explode(true);
    EXPECT_FALSE(shot.activeSelf());
    const float hit = dragon.health();
    EXPECT_LT(hit, full - 5.f);
    // The shot is already inactive here. A second burst must find it spent, or one shot could hurt
    // twice.
    projectile.Explode(true);
    EXPECT_EQ(dragon.health(), hit) << "one that has burst hurts no more";
    EXPECT_EQ(DragonFixture::Motion().state(), DragonMotion::State::Stunned) << "pushed away from the burst";
}

TEST_F(ProjectileTest, AKnockbackPushesTheDragonStraightAwayInThePlaneOfPlay) {
    Spawn("dragon_baby");
    DragonMotion& motion = DragonFixture::Motion();
    // A burst behind the dragon and well out of the plane, as a catapult's stone meets a wall of the backdrop.
    Strike::Push(motion.position() + Vec3(-3.f, 0.f, 4.f), 20.f);
    // Away from the burst is (3, 0, -4). With the depth dropped it is (1, 0, 0), and times 20 that
    // gives (20, 0, 0). Had the depth been kept, the push would be (12, 0, -16) and would carry
    // the dragon out of the plane.
    EXPECT_LT(Vec3::Distance(motion.velocity(), Vec3(20.f, 0.f, 0.f)), 1e-3f);
    EXPECT_EQ(motion.state(), DragonMotion::State::Stunned);
}

TEST_F(ProjectileTest, AShotBurstsOnTheGroundOrWhenItsTimeIsUpAndFliesThroughAnythingElse) {
    const auto shoot = [&](Vec3 at) {
        SceneObject& source =
            MakeTemplate("{'components': {'Projectile': {'motionType': 'Linear', 'speed': 1, 'maxTime': 1}}}");
        // Held by a Ref, as the object may be gone after its burst. The class is written
        // game::Projectile because the fixture's method of the same name hides it.
        const Ref<game::Projectile> shot =
            source.Instantiate(at, Quat::identity)->GetComponent<game::Projectile>().get();
        RunFrames();
        shot->ShootTowards(Vec3::right, 1.f, 0.f, nullptr);
        return shot;
    };
    // The reference is tested first, so a shot that no longer exists counts as not flying.
    const auto flying = [](const Ref<game::Projectile>& shot) { return shot && shot->hasBeenShot(); };
    Collider& rock =
        *MakeTemplate("{'layer': 'Ground', 'components': {'BoxCollider': {}}}").Instantiate()->GetComponent<Collider>();
    Collider& leaf = *MakeTemplate("{'components': {'BoxCollider': {}}}").Instantiate()->GetComponent<Collider>();
    // The shot starts 30 units from both boxes and covers one unit in its second of life, so it
    // meets them only through the calls to TriggerEnter.
    const Ref<game::Projectile> hitting = shoot({-30.f, 0.f, 0.f});
    hitting->TriggerEnter(leaf);
    EXPECT_TRUE(flying(hitting)) << "through a leaf";
    hitting->TriggerEnter(rock);
    EXPECT_FALSE(flying(hitting)) << "it bursts on the ground";

    const Ref<game::Projectile> fused = shoot({-30.f, 5.f, 0.f});
    // With a 'maxTime' of 1 it must still fly after 0.8 s and be done after 1.2 s, which brackets
    // the limit from both sides.
    RunFor(0.8);
    EXPECT_TRUE(flying(fused));
    RunFor(0.4);
    EXPECT_FALSE(flying(fused)) << "its second is up";
}

TEST_F(ProjectileTest, ItsLoadLightsComeOnWhenItIsLoadedItsFlightLightsWhenShotAndTheyGoOutAsItSticksOrIsPutAway) {
    Spawn();
    SceneObject& source = MakeTemplate(
        "{'components': {'Projectile': {'motionType': 'Linear', 'speed': 1, 'maxTime': 5, 'stickOnDragonTime': 2, "
        "'activateOnSpawn': ['glow'], 'activateOnShoot': ['trail']}}, "
        "'children': {'glow': {'active': false}, 'trail': {'active': false}}}");
    const Ptr<SceneObject> hand = SceneObject::Create("hand");
    Collider& dragon =
        *MakeTemplate("{'tag': 'Player', 'components': {'BoxCollider': {}}}").Instantiate()->GetComponent<Collider>();
    // The pair is the load light first, then the flight light.
    const auto lights = [](const SceneObject& shot) {
        return std::pair(shot.transform().Find("glow")->object().activeSelf(),
                         shot.transform().Find("trail")->object().activeSelf());
    };

    SceneObject& stuck = *source.Instantiate({-30.f, 0.f, 0.f}, Quat::identity);
    game::Projectile& sticking = *stuck.GetComponent<game::Projectile>();
    RunFrames();
    EXPECT_EQ(lights(stuck), std::pair(false, false)) << "unloaded";
    sticking.AttachTo(&hand->transform());
    EXPECT_EQ(lights(stuck), std::pair(true, false)) << "loaded";
    sticking.ShootTowards(Vec3::right, 1.f, 5.f, nullptr);
    EXPECT_EQ(lights(stuck), std::pair(true, true)) << "shot";
    // The box carries the 'Player' tag and the template has a 'stickOnDragonTime', so the shot
    // stays on what it hit. Only its flight light goes out, as it is still loaded with its glow.
    sticking.TriggerEnter(dragon);
    EXPECT_EQ(stuck.transform().parent().get(), &dragon.transform()) << "it sticks to what it hit";
    EXPECT_EQ(lights(stuck), std::pair(true, false)) << "its flight is over";

    // A second shot is needed, since the first has ended its flight by sticking. This one is put
    // away in mid-flight, with both lights on.
    SceneObject& put = *source.Instantiate({-30.f, 5.f, 0.f}, Quat::identity);
    game::Projectile& away = *put.GetComponent<game::Projectile>();
    RunFrames();
    away.AttachTo(&hand->transform());
    away.ShootTowards(Vec3::right, 1.f, 5.f, nullptr);
    // Switching the component off is enough to put out both lights, so a shot used again does not
    // start lit.
    away.setEnabled(false);
    EXPECT_EQ(lights(put), std::pair(false, false)) << "put away";
}

TEST_F(ProjectileTest, EachLawMovesItsOwnWay) {
    // An arrow flies straight at its speed until its time is up.
    ProjectileMotion& arrow = Motion("Arrow", 4.f, {0.f, 0.f, 0.f}, 2.f);
    // The depth of 7 is dropped from the aim, so it goes straight up, 4 units in a second. With
    // the depth kept it would have climbed only about 3.3.
    arrow.Shoot({0.f, 10.f, 7.f});
    RunFor(1.0);
    EXPECT_NEAR(arrow.transform().position().y, 4.f, 0.2f);
    EXPECT_NEAR(arrow.transform().position().x, 0.f, 1e-4f);
    EXPECT_NEAR(arrow.transform().position().z, 0.f, 1e-4f) << "it aims in the level plane";

    // A spear is thrown at twice its distance a second and drops under gravity.
    ProjectileMotion& spear = Motion("Spear", 1.f, {0.f, 0.f, 0.f});
    // The target is 10 away and the spear may aim up to 2.5 off it, so the distance lies between
    // 7.5 and 12.5 and the speed between 15 and 25. The bounds below add a little slack.
    spear.Shoot({10.f, 0.f, 0.f});
    const Vec3 thrown = spear.velocity();
    EXPECT_GT(thrown.x, 0.f);
    EXPECT_GE(thrown.y, 0.f) << "aimed at or above the target";
    EXPECT_GT(thrown.length(), 2.f * 7.5f - 0.1f);
    EXPECT_LT(thrown.length(), 2.f * 12.8f) << "twice the distance to a point within 2.5 of the target";
    RunFor(0.5);
    // Losing more than 4 in half a second means a pull of over 8 a second, which a spear flying
    // straight would not show.
    EXPECT_LT(spear.velocity().y, thrown.y - 4.f) << "it falls";
    const Vec3 heading = spear.transform().rotation() * Vec3::right;
    // The model's tip is its local right. A dot product of 0.99 allows it to be some 8 degrees off
    // its path.
    EXPECT_GT(Vec3::Dot(heading, spear.velocity().normalized()), 0.99f) << "tip first";

    // A falling mine drops from rest, in physics steps.
    ProjectileMotion& mine = Motion("FallingMine", 1.f, {0.f, 20.f, 0.f});
    mine.Shoot({});
    RunFor(1.0);
    // A fall from rest covers g × t² / 2, which is half of gravity after one second. The slack
    // allows for moving in steps.
    EXPECT_NEAR(mine.transform().position().y, 20.f + Physics::Gravity().y / 2, 0.6f);
}

TEST_F(ProjectileTest, APositionMissileArrivesInItsDistanceOverItsSpeed) {
    ProjectileMotion& missile = Motion("PositionMissile", 5.f, {0.f, 0.f, 0.f});
    missile.Shoot({6.f, 8.f, 3.f});
    // The depth of 3 does not count: the distance is the root of 6² + 8², which is 10, and 10 / 5
    // is 2 s.
    EXPECT_FLOAT_EQ(missile.duration(), 2.f);
    RunFor(1.0);
    EXPECT_NEAR(missile.transform().position().x, 3.f, 0.2f);
    EXPECT_NEAR(missile.transform().position().y, 4.f, 0.2f);
    // This passes the two seconds, and the missile must rest exactly on its target, in the plane,
    // without overshooting.
    RunFor(1.1);
    EXPECT_EQ(missile.transform().position(), Vec3(6.f, 8.f, 0.f));

    ProjectileMotion& still = Motion("PositionMissile", 5.f, {2.f, 2.f, 0.f});
    still.Shoot({2.f, 2.f, 0.f});
    // No distance over a speed of 5 would be 0 s, so the duration has a floor of 0.1.
    EXPECT_FLOAT_EQ(still.duration(), 0.1f) << "a flight to where it is still takes a moment";
}

TEST_F(ProjectileTest, AnArcingMissileTurnsTipFirstAlongItsArc) {
    SceneObject& source = MakeTemplate(
        "{'components': {'Projectile': {'motionType': 'Parabolic', 'speed': 10, 'maxTime': 5, "
        "'dieOutsideFrustum': false}}}");
    game::Projectile& missile = *source.Instantiate({0.f, 0.f, 0.f}, Quat::identity)->GetComponent<game::Projectile>();
    missile.AttachTo(nullptr);
    // Thrown at 45 degrees with speed 10, it starts with about 7.07 both across and up.
    missile.ShootTowards(Vec3(1.f, 1.f, 0.f).normalized(), 10.f, 1.f, nullptr);
    // Its models point along -z.
    const auto heading = [&] { return missile.transform().rotation() * Vec3::back; };
    RunFor(0.2);
    EXPECT_GT(heading().y, 0.3f) << "climbing";
    RunFor(1.3);
    // Position and heading tell of the arc only while it still flies, so the test stops here if
    // the flight has ended.
    ASSERT_TRUE(missile.hasBeenShot());
    // Without gravity it would be about 10.6 up after 1.5 s, so staying under 3 shows that the arc
    // has bent down.
    EXPECT_LT(missile.transform().position().y, 3.f);
    EXPECT_LT(heading().y, -0.5f) << "falling, it points down its arc";
    EXPECT_GT(heading().x, 0.f);
}

TEST_F(ProjectileTest, AStraightShotsSpinGathersFrameAfterFrame) {
    // As a flour bag tumbles: it keeps the turn of every frame, where an arcing one faces its way each frame anew.
    SceneObject& source = MakeTemplate(
        "{'components': {'Projectile': {'motionType': 'Linear', 'speed': 5, 'maxTime': 5, 'rotationSpeed': 0.005, "
        "'rotationAxis': 'Right', 'dieOutsideFrustum': false}}}");
    game::Projectile& bag = *source.Instantiate({0.f, 0.f, 0.f}, Quat::identity)->GetComponent<game::Projectile>();
    bag.AttachTo(nullptr);
    bag.ShootTowards(Vec3::right, 5.f, 1.f, nullptr);
    // Taken after the shot, so the turn it makes to face its way at launch is not counted as spin.
    const Quat thrown = bag.transform().rotation();
    RunFor(1.0);
    ASSERT_TRUE(bag.hasBeenShot());
    // Each frame turns it by its age x 240 x 0.005 degrees: over a second that adds up to some tens of degrees,
    // where the last frame's turn alone is one or two.
    const float turned = Quat::Angle(thrown, bag.transform().rotation());
    // At 60 frames a second, say, the ages of the frames add up to about 30 s, and 30 × 240 ×
    // 0.005 makes some 36 degrees.
    EXPECT_GT(turned, 20.f);
    EXPECT_LT(turned, 150.f);
}

TEST_F(ProjectileTest, AShotEndsWhereItMeetsTheGroundThoughItStepsFartherThanItIsWide) {
    // A wall thinner than the way that an arrow goes in a frame, where its steps fall on either side of it.
    SceneObject& wall = *SceneObject::Create("wall");
    // The layer decides it: a shot flies through whatever is not ground.
    wall.setLayer(Layers::Find("Ground"));
    wall.transform().setPosition({2.f, 0.f, 0.f});
    wall.AddComponent<BoxCollider>()->setSize({0.05f, 10.f, 10.f});
    SceneObject& source = MakeTemplate(
        "{'components': {'SphereCollider': {'radius': 0.12, 'trigger': true}, 'Projectile': {'motionType': 'Linear', "
        "'speed': 11, 'maxTime': 4, 'dieOutsideFrustum': false}}}");
    game::Projectile& arrow = *source.Instantiate({0.f, 0.f, 0.f}, Quat::identity)->GetComponent<game::Projectile>();
    arrow.AttachTo(nullptr);
    arrow.ShootTowards(Vec3::right, 11.f, 1.f, nullptr);
    RunFor(1.0);
    EXPECT_FALSE(arrow.hasBeenShot()) << "it flew on through the wall";
    // The wall is centred on 2 and is 0.05 thick, so its near face lies at 2 - 0.025 = 1.975. The
    // arrow's own position comes to rest there, not one radius of 0.12 short of it.
    EXPECT_NEAR(arrow.transform().position().x, 1.975f, 0.01f) << "it stops at the wall's face";
}

}  // namespace
}  // namespace game
