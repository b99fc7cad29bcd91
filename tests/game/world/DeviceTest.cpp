/*
 * Checks devices worked by creatures: when a device steps and what it reports of its operators,
 * how operators and passengers are placed and replaced, and how a catapult aims, picks and tosses.
 * Two logging devices write down their hooks as strings, so a test can compare both which hooks
 * ran and in what order. Spawners find their creatures by prefab name in pools, so the tests run a
 * frame or initialize the spawner, build the pools, and only then ask for an operator. The simple
 * device is ticked by hand, while the complex one is driven by the frames themselves.
 */
#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "game/ContentFixture.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/Signals.h"
#include "game/ai/pilots/Pilot.h"
#include "game/app/InstanceManager.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/pools/PoolManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/devices/Catapult.h"
#include "game/world/devices/DeviceSpawners.h"
#include "game/world/devices/Devices.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

/// Writes down the hooks that it is called with.
class LoggingDevice : public SimpleDevice {
    CLASS(LoggingDevice, SimpleDevice)

public:
    // Kept in order of calling and never cleared by the device, so a test clears it before the
    // stretch it wants to look at.
    std::vector<std::string> calls;

protected:
    void ExtendedUpdate() override { calls.emplace_back("update"); }
    void OnRespawning() override { calls.emplace_back("respawning"); }
    void OnRespawn() override { calls.emplace_back("respawn"); }
    void OnOperatorDead() override { calls.emplace_back("dead"); }
    void OnOperatorSpawned() override { calls.emplace_back("spawned"); }
};

// Makes the class known by name to the templates, where Device puts it in by default.
DESCRIBE(LoggingDevice)

/// The same, for devices of several operators.
class LoggingComplexDevice : public ComplexDevice {
    CLASS(LoggingComplexDevice, ComplexDevice)

public:
    std::vector<std::string> calls;

protected:
    void ExtendedUpdate() override { calls.emplace_back("update"); }
    void OnRespawning() override { calls.emplace_back("respawning"); }
    // The index is written too, so that a test can tell which of the operators was meant.
    void OnOperatorDead(int index) override { calls.push_back(fmt::format("dead {}", index)); }
    void OnOperatorSpawned(int index) override { calls.push_back(fmt::format("spawned {}", index)); }
};

DESCRIBE(LoggingComplexDevice)

/// Devices whose operators are goblins with feet, brought out of their pool by hand as the spawner manager would.
class DeviceTest : public ContentFixture {
protected:
    // The definitions come first, so that the skus named by the packaged creatures have their rows
    // by the time one is spawned.
    DeviceTest() {
        DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
            <Definition sku="Worker" maxHealth="1"/><Definition sku="Maid" maxHealth="1"/></Definitions>)"}});
        for (const auto& [name, sku] : {std::pair("Goblin", "Worker"), std::pair("Imp", "Maid")}) {
            // The ground sensor sits 0.4 below the middle. Placing a creature by its feet
            // therefore puts its own position 0.4 above the spot.
            PackageTemplate(std::string("PF_") + name,
                            std::string("{'components': {'Entity': {'sku': '") + sku +
                                "'}, 'RigidBody': {'gravity': false}, 'MachineGround': {}, "
                                "'AIPilot': {}}, 'children': {'groundSensor': {'position': [0, -0.4, 0]}}}");
        }
        LoadShippedBundles();
        SpawnerManager::CreateInstance(true);
        EntityManager::CreateInstance(true);
    }

    /// A device at (5, 2) whose operator stands one to its right.
    SceneObject& Device(const std::string& device = "LoggingDevice", const std::string& settings = "{}",
                        Quat rotation = Quat::identity) {
        // The device's name and settings are pasted into the template next to its operator
        // spawner, so the same helper makes a logging device or a catapult. The rotation turns the
        // spot along with the device.
        SceneObject& source =
            MakeTemplate(R"({'components': {'DeviceOperatorSpawner': {'entityTemplateStr': 'PF_Goblin',
            'spawnAtTransform': 'spot'}, ')" +
                         device + "': " + settings + R"(},
            'children': {'spot': {'position': [1, 0, 0]}}})");
        SceneObject& instance = *source.Instantiate({5, 2, 0}, rotation);
        // The frame comes before the pools are built, so that the spawner has started and can have
        // asked for its prefab. Without a pool there would be no goblin to bring out.
        RunFrames();
        PoolManager::Build();
        return instance;
    }

    static DeviceOperatorSpawner& Operators(SceneObject& device) {
        return *device.GetComponent<DeviceOperatorSpawner>();
    }
    static void BringOperator(SceneObject& device) {
        DeviceOperatorSpawner& spawner = Operators(device);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(spawner.CanRespawn());
        spawner.Respawn();
    }
    static void LoadLevel() { Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>(); }
};

TEST_F(DeviceTest, ASimpleDeviceReportsItsOperatorOnceAndStepsOnlyWhileItLives) {
    SceneObject& object = Device();
    LoggingDevice& device = *object.GetComponent<LoggingDevice>();
    device.CustomUpdate();
    EXPECT_TRUE(device.calls.empty()) << "nothing before the level is loaded";
    BringOperator(object);
    LoadLevel();
    device.CustomUpdate();
    device.CustomUpdate();
    // Two ticks leave two entries: the one that reports the operator does not also step the
    // device.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"spawned", "update"}));

    IEntity& goblin = *Operators(object).entityAt(0);
    // The second argument says that the goblin was killed, not merely taken back.
    Operators(object).RemoveEntity(&goblin, true);
    device.CustomUpdate();
    device.CustomUpdate();
    EXPECT_EQ(device.calls.back(), "dead");
    // Two ticks after the death there is still one report and no further update, since a simple
    // device stands still without its operator.
    EXPECT_EQ(std::ranges::count(device.calls, "dead"), 1);

    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    device.calls.clear();
    device.CustomUpdate();
    EXPECT_TRUE(device.calls.empty()) << "nothing after the game has ended";
}

TEST_F(DeviceTest, AnOperatorStandsOnItsSpotAndAKilledOneIsReplacedOnlyLater) {
    SceneObject& object = Device();
    DeviceOperatorSpawner& spawner = Operators(object);
    BringOperator(object);
    IEntity& goblin = *spawner.entityAt(0);
    // The spot is 1 to the right of the device at (5, 2), so the feet are at (6, 2) and the middle
    // at 2 + 0.4.
    EXPECT_EQ(goblin.transform().position(), Vec3(6, 2.4f, 0)) << "its feet, 0.4 below its middle, on the spot";
    EXPECT_FALSE(spawner.IsOperatorDead());

    spawner.RemoveEntity(&goblin, true);
    EXPECT_TRUE(spawner.IsOperatorDead());
    EXPECT_TRUE(spawner.respawnTime() >= 40.f && spawner.respawnTime() <= 45.f);
    EXPECT_FALSE(spawner.CanRespawn()) << "not before 40 s";

    spawner.setState(AbstractSpawner::EState::Respawning);
    const Ptr<DeviceOperatorSpawner> other = Device().GetComponent<DeviceOperatorSpawner>();
    other->Respawn();
    // Passing false takes the goblin back without a kill, so the wait of 40 to 45 s does not apply
    // and the time stays 0.
    other->RemoveEntity(other->entityAt(0), false);
    EXPECT_EQ(other->respawnTime(), 0.f) << "one only taken back comes again as soon as the run goes on";
}

TEST_F(DeviceTest, TheOperatorsButtonsFollowTheDevice) {
    SceneObject& object = Device();
    DeviceOperatorSpawner& spawner = Operators(object);
    BringOperator(object);
    Pilot& pilot = *spawner.operatorPilot();
    using enum PilotAction;
    // Each order replaces the one before it, so the checks also look at the buttons that should
    // have been let go.
    spawner.OperatorDoActionA();
    EXPECT_TRUE(pilot.IsActionPressed(Button_A) && !pilot.IsActionPressed({Button_B, Scared}));
    spawner.OperatorDoActionB();
    EXPECT_TRUE(pilot.IsActionPressed(Button_B) && !pilot.IsActionPressed({Button_A, Scared}));
    spawner.OperatorDoScared();
    EXPECT_TRUE(pilot.IsActionPressed(Scared) && !pilot.IsActionPressed({Button_A, Button_B}));
    spawner.OperatorDoIdle();
    EXPECT_FALSE(pilot.IsActionPressed({Button_A, Button_B, Scared}));
}

TEST_F(DeviceTest, PassengersTakeTurnsOnSeatsAndThoseGoneAreLeftAlone) {
    SceneObject& source = MakeTemplate(R"({'children': {
        'passengers': {'components': {'DevicePassengersSpawner': {
            'entityTemplateList': [{'name': 'PF_Goblin', 'chance': 30}, {'name': 'PF_Imp', 'chance': 10}],
            'quantity': [3, 3], 'spawnAtTransform': ['seatA', 'seatB']}}},
        'seatA': {}, 'seatB': {'position': [2, 0, 0]}}})");
    SceneObject& holder = *source.Instantiate()->Find("passengers");
    DevicePassengersSpawner& spawner = *holder.GetComponent<DevicePassengersSpawner>();
    // Without progressive respawning all three passengers come out of a single call to Respawn.
    spawner.setUseProgressiveRespawn(false);
    spawner.Initialize();
    const std::vector<SpawnerEntityTemplate>& kinds = spawner.entityTemplates();
    ASSERT_EQ(kinds.size(), 2u);
    // The chances are scaled to add up to 100 and sorted from the smallest: 10 of 40 becomes 25
    // and 30 of 40 becomes 75, so the imp moves to the front.
    EXPECT_EQ(std::tuple(kinds[0].name, kinds[0].chance, kinds[1].chance), std::tuple("PF_Imp", 25.f, 75.f));
    PoolManager::Build();

    ASSERT_TRUE(spawner.Respawn());
    spawner.PassengersEnterDevice();
    ASSERT_EQ(spawner.passengerCount(), 3);
    // Seats are dealt out in turn and start over when they run out: with two seats, passenger 2
    // gets seat 2 % 2 = 0.
    EXPECT_EQ(spawner.entityAt(2)->transform().parent()->object().name(), "seatA") << "the third shares seat 0";
    EXPECT_EQ(spawner.entityAt(1)->transform().position(), Vec3(2, 0.4f, 0));

    IEntity& eaten = *spawner.entityAt(0);
    // The body is fetched before the removal, because afterwards the spawner no longer counts this
    // passenger among its own.
    const Ptr<IMachine> eatenBody = eaten.machine();
    spawner.RemoveEntity(&eaten, true);
    // Leaving frees the passengers still aboard. The eaten one keeps its signal, which shows that
    // it was not touched.
    spawner.PassengersLeaveDevice();
    EXPECT_EQ(spawner.passengerCount(), 2);
    EXPECT_TRUE(eatenBody->GetSignal(SignalType::LockedInCage)) << "it was gone before they left";
    EXPECT_FALSE(spawner.entityAt(1)->machine()->GetSignal(SignalType::LockedInCage));
}

TEST_F(DeviceTest, ACatapultAimsByHeightWithinItsSightAndPicksStonesByWeight) {
    SceneObject& object = Device("Catapult", R"({'vAngleMin': 10, 'vAngleMax': 50, 'eyeRadius': 4,
        'ammoList': [{'name': 'PF_Goblin', 'chance': 1}, {'name': 'PF_Imp', 'chance': 3}]})",
                                 Quat::Euler({0, -90, 0}));
    Catapult& catapult = *object.GetComponent<Catapult>();
    const Vec3 eye = catapult.Eye();
    // The device stands at x = 5 and is turned to face left, so an eye radius of 4 puts the centre
    // of its sight at x = 1.
    EXPECT_LT((eye - Vec3(1, 2, 0)).length(), 1e-4f) << "ahead of it, facing left, by its radius";
    EXPECT_TRUE(catapult.Aim(eye));
    EXPECT_FLOAT_EQ(catapult.vAngle(), 30.f) << "level with the eye: the middle";
    // The full range is used up well inside the sight. Spread evenly over the radius of 4, a
    // target 2.5 up would give 42.5 and one 2 down would give 20, but they get the limits of 50
    // and 10.
    EXPECT_TRUE(catapult.Aim(eye + Vec3::up * 2.5f));
    EXPECT_FLOAT_EQ(catapult.vAngle(), 50.f);
    EXPECT_TRUE(catapult.Aim(eye - Vec3::up * 2.f));
    EXPECT_FLOAT_EQ(catapult.vAngle(), 10.f);
    // The target is 4.5 from the eye, more than the radius of 4, so Aim refuses it.
    EXPECT_FALSE(catapult.Aim(eye + Vec3::right * 4.5f)) << "outside its sight";

    int heavy = 0;
    constexpr int TOSSES = 4000;
    // Weights of 1 and 3 give the imp 3 / 4 of the picks, about 3000 of 4000. The margin of 0.03
    // allows 120 either way, over four standard deviations, so chance alone hardly ever fails it.
    for (int i = 0; i < TOSSES; ++i) heavy += catapult.ammoList()[catapult.PickAmmo()].name == "PF_Imp";
    EXPECT_NEAR(heavy / static_cast<float>(TOSSES), 0.75f, 0.03f);

    // An elevation of 30 lifts the direction by sin 30 = 0.5 and leaves cos 30 = 0.87 for the
    // ground, which a heading of 90 turns wholly onto x.
    const Vec3 along = Catapult::TossDirection(30, 90);
    EXPECT_NEAR(along.x, std::cos(30 * Math::DegToRad), 1e-5f);
    EXPECT_NEAR(along.y, 0.5f, 1e-5f);
    EXPECT_NEAR(along.z, 0.f, 1e-5f);
}

TEST_F(DeviceTest, AComplexDeviceBringsItsOperatorsAndReportsEachOnesDeath) {
    SceneObject& object = *MakeTemplate(R"({'components': {
        'DeviceOperatorSpawner': {'entityTemplateStr': 'PF_Goblin', 'spawnAtTransform': 'a'},
        'DeviceOperatorSpawner#2': {'entityTemplateStr': 'PF_Imp', 'spawnAtTransform': 'b'},
        'LoggingComplexDevice': {}}, 'children': {'a': {}, 'b': {'position': [2, 0, 0]}}})")
                               .Instantiate();
    RunFrames();
    PoolManager::Build();
    LoggingComplexDevice& device = *object.GetComponent<LoggingComplexDevice>();
    LoadLevel();
    RunFrames();
    // One frame reports both operators and steps as well, unlike the simple device, whose report
    // takes up a tick.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"spawned 0", "spawned 1", "update"}));

    DeviceOperatorSpawner& second = *object.GetComponents<DeviceOperatorSpawner>()[1];
    // The 0 is the place within this spawner. The device numbers its operators by the order of
    // their spawners, so the report says 1.
    second.RemoveEntity(second.entityAt(0), true);
    device.calls.clear();
    RunFrames(2);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"dead 1", "update", "update"})) << "the other works on";
}

TEST_F(DeviceTest, AComplexDeviceLeftBehindByTheCameraBringsItsOperatorOnlyOnceTheCameraComesBack) {
    const GameEye eye = MakeGameEye({0.f, 0.f, -20.f});
    GameCamera& camera = eye.camera;
    // Makes sure that the camera moved by this test is the one the game asks about.
    ASSERT_EQ(InstanceManager::gameCamera(), &camera);
    SceneObject& object = *MakeTemplate(R"({'components': {
        'DeviceOperatorSpawner': {'entityTemplateStr': 'PF_Goblin', 'spawnAtTransform': 'a'},
        'LoggingComplexDevice': {}}, 'children': {'a': {}}})")
                               .Instantiate(Vec3{400.f, 0.f, 0.f}, Quat::identity);
    RunFrames();
    PoolManager::Build();
    LoggingComplexDevice& device = *object.GetComponent<LoggingComplexDevice>();
    DeviceOperatorSpawner& spawner = Operators(object);
    ASSERT_TRUE(camera.IsInsideDeactivationArea(object.transform().position()));
    LoadLevel();
    RunFrames(3);
    // The device goes on stepping without its operator. What waits for the camera is the bringing
    // out, so no "spawned 0" appears.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"update", "update", "update"}))
        << "an operator brought out so far away would be culled at once, frame after frame";
    EXPECT_FALSE(spawner.entityAt(0));

    // The view moves to the device, not the device to the view, so nothing but the distance has
    // changed.
    eye.look({400.f, 0.f, -20.f});
    device.calls.clear();
    RunFrames(2);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"spawned 0", "update", "update"}));
    ASSERT_TRUE(spawner.entityAt(0));
    EXPECT_TRUE(spawner.entityAt(0)->object().activeSelf()) << "the camera sees it, nothing culls it";
}

TEST_F(DeviceTest, AComplexDeviceWaitingToComeBackWorksNotAndBringsItsOperatorsAgainAfter) {
    DecorationSpawnerManager::CreateInstance(true);
    // The AutoSpawnBehaviour stays on objects within the zones, and this device at z = 0 is in the
    // first one.
    MakeTemplate("{'components': {'ZoneManager': {'zone1Size': 40, 'zone2Size': 40}}}").Instantiate();
    RunFrames();
    SceneObject& object = *MakeTemplate(R"({'components': {
        'DeviceOperatorSpawner': {'entityTemplateStr': 'PF_Goblin', 'spawnAtTransform': 'a'},
        'LoggingComplexDevice': {}, 'AutoSpawnBehaviour': {'spawnTime': 30}}, 'children': {'a': {}}})")
                               .Instantiate();
    RunFrames();
    PoolManager::Build();
    LoggingComplexDevice& device = *object.GetComponent<LoggingComplexDevice>();
    AutoSpawnBehaviour& spawner = *object.GetComponent<AutoSpawnBehaviour>();
    LoadLevel();  // out until the camera finds it
    ASSERT_TRUE(spawner.CanRespawn());
    spawner.Respawn();
    // The signal is handed to this device alone instead of being broadcast to everything.
    device.OnBroadcastSignal(BroadcastEventType::GAME_AREA_ENTER, BroadcastEventInfo{});
    RunFrames(2);
    ASSERT_EQ(std::ranges::count(device.calls, "spawned 0"), 1);
    ASSERT_EQ(device.calls.back(), "update");

    spawner.StartRespawn();
    ASSERT_EQ(spawner.state(), AutoSpawnBehaviour::State::Respawning);
    device.calls.clear();
    RunFrames(2);
    // While it waits, each frame calls the respawning hook in place of the update.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"respawning", "respawning"})) << "a broken device does nothing";
}

TEST_F(DeviceTest, ATossedStoneFollowsItsArcAndGoesAwayWhenItLands) {
    SceneObject& stone = *MakeTemplate("{'components': {'CatapultAmmo': {'damage': 5}}}").Instantiate();
    const Ptr<SceneObject> arm = SceneObject::Create("Arm");
    arm->transform().setPosition({3, 1, 0});
    RunFrames();
    CatapultAmmo& ammo = *stone.GetComponent<CatapultAmmo>();
    // The stone hangs 0.5 above the arm at (3, 1), so it will be tossed from (3, 1.5).
    ammo.AttachTo(&arm->transform(), {0, 0.5f, 0});
    EXPECT_EQ(stone.transform().parent().get(), &arm->transform());
    EXPECT_EQ(stone.transform().localScale(), Vec3::zero) << "it grows into place";
    RunFor(0.5);
    EXPECT_GT(stone.transform().localScale().x, 0.5f);

    ammo.Toss(8, 45, 90);
    // The toss lets go of the arm, so the stone's flight no longer depends on where the arm moves.
    EXPECT_FALSE(stone.transform().parent());
    RunFor(1);
    // One second of frames is one unit of the arc's time at this speed.
    const float side = 8 * std::cos(45 * Math::DegToRad);
    // The side is 8 x 0.707 = 5.66, which puts x at 8.66. At 45 degrees the rise is as large, and
    // a second of gravity takes off half of 9.8, so y is 1.5 + 5.66 - 4.9 = 2.26.
    EXPECT_NEAR(stone.transform().position().x, 3 + side, 0.2f);
    EXPECT_NEAR(stone.transform().position().y, 1.5f + side - 4.9f, 0.3f);
    ammo.Explode(false);
    EXPECT_FALSE(stone.activeSelf());
}

}  // namespace
}  // namespace game
