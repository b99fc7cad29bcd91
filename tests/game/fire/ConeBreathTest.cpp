// The cone breath's sprites: its flames, puffs and fire light, on a dragon of the roster held still in the air.
#include "engine/physics/Collider.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "game/app/GameSettings.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/fire/breath/FireBreath.h"
#include "game/fire/breath/SpriteFlames.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {
namespace {

using Type = DragonBreathBehaviour::Type;

// Tests run on a breathing dragon that can't move, so that changes in the sprites and the cone
// come from the breath alone.
class ConeBreathTest : public DragonFixture {
protected:
    // Sets up the player's dragon and starts its fury. The order matters: the input object and the
    // player's name come before the dragon is woken, and one frame runs before its motion is
    // switched off.
    FireBreath& Breathe() {
        // Made only if no object of that name exists yet, so calling this again adds no second
        // one.
        if (!Scenes::FindObject(DragonControlPlayer::INPUT_OBJECT))
            Resources::LoadTemplate("UI/Game/PF_GameInput")
                ->Instantiate()
                ->setName(std::string(DragonControlPlayer::INPUT_OBJECT));
        Resources::LoadTemplate("fire/PF_ConeDragon")->Instantiate(nullptr, [](SceneObject& player) {
            player.setName(GameSettings::playerName());
        });
        // The search takes in inactive objects as well, and the dragon found is then switched on.
        DragonPlayer& dragon = *Scenes::FindComponent<DragonPlayer>(true);
        dragon.object().SetActive(true);
        Motion().MoveToSpawnPosition({0.f, 50.f, 0.f});
        RunFrames(1);
        // With the motion off and the body kinematic, neither steering nor gravity carries the
        // dragon away from its place.
        Motion().setEnabled(false);
        Motion().rbody()->setKinematic(true);
        FireBreath& breath = *dragon.GetComponent<FireBreath>();
        // Keeps the fury from running out during the many frames that a test lets pass.
        breath.setModInfiniteFury(true);
        breath.BeginFury(Type::Standard);
        return breath;
    }
    // Counts the sprites of one kind that are in flight. Those resting in their pools don't count,
    // as their state isn't ACTIVE.
    template <class T>
    static int Active() {
        int count = 0;
        for (T* sprite : Scenes::FindComponents<T>(false)) count += sprite->state() == T::State::ACTIVE;
        return count;
    }
};

TEST_F(ConeBreathTest, EachFuryFrameLaunchesTwoFlamesAndAPuffUnderAGlowThatIsPutAwayAfter) {
    FireBreath& breath = Breathe();
    ASSERT_EQ(breath.particleSpawn(), 2);
    ASSERT_TRUE(breath.light()) << "the fire light is taken at the fury's start";
    EXPECT_FLOAT_EQ(breath.light()->transform().localScale().y,
                    breath.curve().Evaluate(1.f) * breath.transform().localScale().x * 1.75f)
        << "it spreads wider than the flames";
    RunFrames(1);
    // Counted after a first frame, so the checks below measure only what the next three frames
    // add: 3 x 2 flames and 3 x 1 puffs.
    const int flames = Active<FlameParticle>(), puffs = Active<FlameUp>();
    RunFrames(3);
    EXPECT_EQ(Active<FlameParticle>() - flames, 6) << "two a frame, none yet at the end of its life";
    EXPECT_EQ(Active<FlameUp>() - puffs, 3) << "half as many puffs";
    // The flames fly out from the mouth and the puffs rise from the breath's line, all in the mouth's plane.
    const float plane = breath.transform().Find("Fire_Dummy")->position().z;
    for (const FlameParticle* flame : Scenes::FindComponents<FlameParticle>(false)) {
        if (flame->state() == FlameParticle::State::ACTIVE) EXPECT_NEAR(flame->transform().position().z, plane, 1e-4f);
    }
    for (const FlameUp* puff : Scenes::FindComponents<FlameUp>(false)) {
        if (puff->state() == FlameUp::State::ACTIVE) EXPECT_NEAR(puff->transform().position().z, plane, 1e-4f);
    }
    // The glow sits at the tip of the cone, where the fire leaves the mouth.
    EXPECT_NEAR((breath.light()->transform().position().xy() - breath.cone().p0).length(), 0.f, 1e-3f);
    // The glow turns a sixth and a bit of the way each frame to lie along the breath, whichever way it points.
    Transform& glow = breath.light()->transform();
    for (const float roll : {0.f, 35.f, 215.f}) {
        breath.transform().setRotation(Quat::Euler(0.f, 0.f, roll));
        // Gives the breath time to take up its new direction, so that the goal worked out next
        // holds still while the glow turns towards it.
        RunFrames(20);
        const Vec2 way = breath.direction();
        EXPECT_EQ(way.y > 0.5f, roll > 180.f) << "turned over, it breathes upwards";
        const float g = Vec2::Angle(Vec2(1.f, 0.f), way);
        // The angle alone doesn't tell up from down, so the sign comes from the direction's y.
        // Straight up gives -90 about Vec3::back, and straight down gives 90.
        const Quat goal = Quat::AngleAxis(way.y > 0.f ? -g : g, Vec3::back);
        const Quat before = glow.localRotation();
        RunFrames(1);
        EXPECT_LT(Quat::Angle(glow.localRotation(), Quat::Slerp(before, goal, 0.15f)), 0.5f) << roll;
        // Each frame leaves 0.85 of the remaining angle. After 40 frames that is about 0.0015 of
        // it, so even half a turn would be down to some 0.3 degrees, within the half degree
        // allowed.
        RunFrames(40);
        EXPECT_LT(Quat::Angle(glow.localRotation(), goal), 0.5f) << roll;
    }

    // Held apart from the breath, which lets go of its light when the fury ends.
    const Ptr<SceneObject> light = breath.light();
    breath.EndFury(false);
    EXPECT_FALSE(breath.light());
    EXPECT_FALSE(light->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return Active<FlameParticle>() == 0 && Active<FlameUp>() == 0; }, 90))
        << "every sprite burns out and goes back to its pool";

    // With its one glow taken by another, a fury burns without one.
    const Shared<PoolHandler> lights = PoolManager::GetHandler(light->name());
    ASSERT_TRUE(lights);
    const Ptr<SceneObject> taken = lights->GetInstance();
    // The pool hands back the same glow that the breath returned. Holding on to it leaves none for
    // the next fury.
    ASSERT_EQ(taken, light);
    breath.BeginFury(Type::Standard);
    EXPECT_FALSE(breath.light());
    RunFrames(3);
    // All earlier sprites had burnt out, so three frames of two flames each are the whole count.
    EXPECT_EQ(Active<FlameParticle>(), 6);
    breath.EndFury(false);
    EXPECT_FALSE(breath.IsFuryOn());
}

TEST_F(ConeBreathTest, WithEveryFlameOrEveryPuffOfItsPoolsTakenTheBreathBurnsOnWithTheOther) {
    FireBreath& breath = Breathe();
    RunFrames(1);
    const Shared<PoolHandler> pool = PoolManager::GetHandler("Flame");
    ASSERT_TRUE(pool);
    // Holds every instance drawn from the pools, so that they can be given back later in the test.
    std::vector<Ptr<SceneObject>> taken;
    while (const Ptr<SceneObject> flame = pool->GetInstance()) taken.push_back(flame);
    const int flames = Active<FlameParticle>(), puffs = Active<FlameUp>();
    RunFrames(3);
    // An exact match: nothing is launched, and the flames already flying don't reach their end
    // within three frames.
    EXPECT_EQ(Active<FlameParticle>(), flames) << "none left to launch";
    EXPECT_EQ(Active<FlameUp>() - puffs, 3) << "the puffs come all the same";
    EXPECT_TRUE(breath.IsFuryOn());

    // And the other way round: with every puff taken too, the flames come again once theirs are back.
    const Shared<PoolHandler> puffPool = PoolManager::GetHandler("FlameUp");
    ASSERT_TRUE(puffPool);
    while (const Ptr<SceneObject> puff = puffPool->GetInstance()) taken.push_back(puff);
    // The list now holds flames and puffs together, and only the flames go back to the flame pool.
    for (const Ptr<SceneObject>& flame : taken) {
        if (flame->GetComponent<FlameParticle>()) pool->ReturnInstance(flame.get());
    }
    const int before = Active<FlameParticle>(), puffsBefore = Active<FlameUp>();
    RunFrames(3);
    EXPECT_GT(Active<FlameParticle>(), before) << "the flames come all the same";
    // Puffs already rising may burn out meanwhile, so the count can fall but not grow.
    EXPECT_LE(Active<FlameUp>(), puffsBefore) << "none left to puff";
    EXPECT_TRUE(breath.IsFuryOn());
}

TEST_F(ConeBreathTest, AWallAheadCutsTheConeShortInThePlaneOfPlay) {
    FireBreath& breath = Breathe();
    // Measures from the tip to the middle of the far edge. The cone is read again on each call, so
    // the result follows the breath from frame to frame.
    const auto reach = [&] {
        const ConeGeometry& cone = breath.cone();
        return Vec2::Distance(cone.p0, (cone.p1 + cone.p2) * 0.5f);
    };
    RunFrames(10);
    const float open = reach();
    // A cone that was already short would leave no room for a wall halfway along it.
    ASSERT_GT(open, 2.f);
    const Vec2 tip = breath.cone().p0;
    const Vec2 ahead = ((breath.cone().p1 + breath.cone().p2) * 0.5f - tip).normalized();
    // A slab as thin as the ground's edge, across the breath halfway along it.
    SceneObject& wall = *SceneObject::Create("wall");
    wall.setLayer(Layers::Find("Ground"));
    const Vec2 middle = tip + ahead * (open / 2);
    // The wall is one unit deep about z = 0, so it reaches just half a unit to either side of that
    // plane.
    wall.transform().setPosition({middle.x, middle.y, 0.f});
    wall.AddComponent<BoxCollider>()->setSize({0.4f, 20.f, 1.f});
    RunFrames(10);
    // The wall's middle stands at half the open reach. The further tenth leaves room for how the
    // breath settles against it.
    EXPECT_LT(reach(), open * 0.6f) << "the fire stops at the wall";
    wall.Destroy();
    RunFrames(10);
    EXPECT_NEAR(reach(), open, 0.1f) << "and reaches as far as before once it is gone";
}

TEST_F(ConeBreathTest, ACircleIsInTheFireWhereItMeetsTheConeAndOnlyWhileTheFuryLasts) {
    FireBreath& breath = Breathe();
    RunFrames(10);
    const ConeGeometry& cone = breath.cone();
    // The mean of the three corners always lies within the triangle, whichever way the dragon
    // happens to face.
    const Vec2 middle = (cone.p0 + cone.p1 + cone.p2) / 3.f;
    const Vec2 ahead = ((cone.p1 + cone.p2) * 0.5f - cone.p0).normalized();
    const auto circle = [](Vec2 at, float radius) { return CircleAreaBounds(Vec3(at.x, at.y, 0.f), radius); };
    EXPECT_TRUE(breath.Overlaps(circle(middle, 0.2f))) << "inside";
    // The centre is 0.3 beyond the corner and the radius is 0.5, so the circle reaches back over
    // the edge although its centre is outside.
    EXPECT_TRUE(breath.Overlaps(circle(cone.p1 + ahead * 0.3f, 0.5f))) << "across the far edge";
    EXPECT_FALSE(breath.Overlaps(circle(cone.p0 - ahead * 3.f, 0.5f))) << "behind the mouth";
    EXPECT_FALSE(breath.Overlaps(circle(middle + Vec2(0.f, 40.f), 0.5f))) << "far off";
    breath.EndFury(false);
    // The same circle was in the fire a moment ago, so the answer changes with the fury and not
    // with the place.
    EXPECT_FALSE(breath.Overlaps(circle(middle, 0.2f))) << "once the fury is over";
}

TEST_F(ConeBreathTest, AFlameRunsOutFromTheMouthWhereverItGoesAndSwellsByTheCurve) {
    // A short fury fills the pools, and the 60 frames after it let its sprites go back, so the
    // flame drawn below starts from rest.
    Breathe().EndFury(false);
    RunFrames(60);
    // At 32 frames a second its life of a second is up on the 32nd frame exactly.
    Time::setTargetRate(32);
    SceneObject& mouth = *SceneObject::Create("mouth");
    const Ptr<SceneObject> instance = PoolManager::GetHandler("Flame")->GetInstance();
    FlameParticle& flame = *instance->GetComponent<FlameParticle>();
    flame.setLifeTime(1.f);
    flame.setFinalScale({1.f, 1.f});
    flame.Activate(&mouth.transform(), {4.f, 0.f, 0.f}, 1.f, Curve::Linear(0.f, 0.f, 1.f, 2.f));
    // Half a second is 16 frames. With the one after the mouth's move it makes 17, and 17/32 is
    // the 0.53 in the checks below.
    RunFor(0.5);
    mouth.transform().setPosition({0.f, 10.f, 0.f});
    RunFrames(1);
    EXPECT_NEAR(flame.transform().position().y, 10.f, 1e-3f) << "it keeps to the mouth that moved";
    EXPECT_NEAR(flame.transform().position().x, 4.f * 0.53f, 0.15f);
    // The curve climbs in a line from 0 to 2 over the life of the flame, so at 0.53 the scale is
    // about 1.06.
    EXPECT_NEAR(flame.transform().localScale().x, 2.f * 0.53f, 0.1f);
    // 17 + 14 = 31 frames, one short of the end, so the flame must still be alive.
    RunFrames(14);
    EXPECT_EQ(flame.state(), FlameParticle::State::ACTIVE);
    RunFrames(1);
    EXPECT_EQ(flame.state(), FlameParticle::State::INACTIVE);
    EXPECT_FALSE(instance->activeSelf());
}

TEST_F(ConeBreathTest, APuffRisesFadingAndBurnsOutSoonerOnceTheDragonHasFlownOn) {
    Breathe().EndFury(false);
    RunFrames(60);
    // Starts a puff that rises from the origin and watches the given transform. Both puffs get the
    // same figures, so any difference between them comes from where their reference goes.
    const auto puff = [](Transform& reference) {
        FlameUp& up = *PoolManager::GetHandler("FlameUp")->GetInstance()->GetComponent<FlameUp>();
        up.m_moveDir = Vec3::up;
        up.Activate(1.f, 1.25f, 1.f, 2.f, {0.f, 0.f, 0.f}, &reference);
        return &up;
    };
    SceneObject& stays = *SceneObject::Create("stays");
    SceneObject& leaves = *SceneObject::Create("leaves");
    FlameUp* near = puff(stays.transform());
    FlameUp* left = puff(leaves.transform());
    // Only the reference moves; the puff itself stays where it rose.
    leaves.transform().setPosition({6.f, 0.f, 0.f});
    RunFor(0.5);
    EXPECT_NEAR(near->transform().position().y, 1.f, 0.1f) << "half way up its rise";
    EXPECT_NEAR(near->transform().localScale().x, 0.5f, 0.06f) << "shrunk to half its start";
    const Color color = near->GetComponentInChildren<SpriteRenderer>()->color();
    // Checked only from above, as the alpha has to have fallen to about a half by now.
    EXPECT_LT(color.a, 0.6f) << "and half faded";
    EXPECT_EQ(left->state(), FlameUp::State::INACTIVE) << "left six units behind, it burns out at once";
    EXPECT_EQ(near->state(), FlameUp::State::ACTIVE);
}

}  // namespace
}  // namespace game
