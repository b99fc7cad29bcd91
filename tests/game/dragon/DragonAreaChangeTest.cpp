// The passage from one area of the level to the next, in a run.
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/run/LevelManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/splines/BezierSpline.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/world/spatial/AreaPortal.h"

namespace game {
namespace {

// Trackable lets a test pass `this` along with the lambdas it registers as listeners.
class DragonAreaChangeTest : public StartedGameFixture, public Trackable {
protected:
    /// An area-change trigger about the dragon, leading to `area` along a path that starts at the dragon.
    static SceneObject& Portal(std::string area, Vec3 at) {
        SceneObject& portal = *SceneObject::Create("portal");
        // The portal is given the tag, the layer and the trigger box of an area change, and an
        // AreaPortal that names where it leads.
        portal.setTag("AreaChange");
        portal.setLayer(Layers::Find("Triggers"));
        portal.transform().setPosition(at);
        const Ptr<BoxCollider> box = portal.AddComponent<BoxCollider>();
        box->setTrigger(true);
        // Six units a side puts the dragon inside the box as soon as the portal is made, so no
        // flying is needed to set it off.
        box->setSize({6.f, 6.f, 6.f});
        portal.AddComponent<AreaPortal>()->setAreaPortal(std::move(area));
        Spline::BezierSpline& path = *portal.AddComponent<Spline::BezierSpline>();
        // The points are relative to the portal: the curve leaves its position and runs straight
        // for 12 units along x. Refresh follows because the points were assigned directly.
        path.points = {Vec3::zero, {4.f, 0.f, 0.f}, {8.f, 0.f, 0.f}, {12.f, 0.f, 0.f}};
        path.Refresh();
        return portal;
    }
};

TEST_F(DragonAreaChangeTest, APortalToTheSameAreaDoesNothingAndOneToAnotherCarriesTheDragonThere) {
    StartRun();
    DragonPlayer& dragon = *InstanceManager::player();
    DragonMotion& motion = *dragon.dragonMotion();
    const std::string first = LevelManager::currentArea();

    Portal(first, dragon.transform().position());
    // Gives the physics a few frames to notice the overlap, so that an unchanged state means the
    // portal was ignored.
    RunFrames(3);
    EXPECT_NE(motion.state(), DragonMotion::State::ChangingArea);

    int leaving = 0;
    int entering = 0;
    // Listening starts after the first portal has been tried, so the counts belong to the passage
    // through the second.
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, [&](float) { ++leaving; }});
    Messenger::AddListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, [&] { ++entering; }});
    // Picks an area other than the present one, as a portal to the same area does nothing.
    const std::string next = first == "area1" ? "area2" : "area1";
    Portal(next, dragon.transform().position() + Vec3(0.f, 0.f, 0.f));
    ASSERT_TRUE(RunUntil([&] { return motion.state() == DragonMotion::State::ChangingArea; }, 10));
    EXPECT_TRUE(dragon.changingArea());
    EXPECT_TRUE(dragon.IsInvulnerable());
    EXPECT_EQ(leaving, 1);
    // The passage has a path to fly and an area to change, so its limit is 900, against 10 for its
    // start.
    ASSERT_TRUE(RunUntil([&] { return motion.state() != DragonMotion::State::ChangingArea; }, 30 * 30));
    EXPECT_EQ(LevelManager::currentArea(), next);
    EXPECT_FALSE(dragon.changingArea());
    EXPECT_EQ(entering, 1);
}

// The passage boosts the dragon along however little energy it has, and the boost costs it none.
TEST_F(DragonAreaChangeTest, ThePassageBoostsTheDragonForFreeWithNoEnergyLeft) {
    StartRun();
    DragonPlayer& dragon = *InstanceManager::player();
    DragonMotion& motion = *dragon.dragonMotion();
    // The boost checked below depends on this setting, so the test stops here if the dragon lacks
    // it.
    ASSERT_TRUE(motion.useBoostOnIntro());
    RunFrames(3);
    // Adding the negative of what it has brings the energy to zero.
    dragon.AddEnergy(-dragon.energy());
    const std::string next = LevelManager::currentArea() == "area1" ? "area2" : "area1";
    Portal(next, dragon.transform().position());
    ASSERT_TRUE(RunUntil([&] { return motion.state() == DragonMotion::State::ChangingArea; }, 10));
    RunFrames(2);
    ASSERT_TRUE(dragon.changingArea());
    EXPECT_TRUE(dragon.dragonBoostBehaviour()->IsBoostActive());
    // At zero a drain could not show. Half full, the energy has room to move either way, so an
    // equal reading means that it was left alone.
    dragon.AddEnergy(dragon.energyMax() / 2.f);
    const float energy = dragon.energy();
    RunFrames(10);
    // The passage must still be under way after the ten frames, or the comparison would take in
    // ordinary flight.
    ASSERT_TRUE(dragon.changingArea());
    EXPECT_FLOAT_EQ(dragon.energy(), energy) << "no drain while it passes";
}

}  // namespace
}  // namespace game
