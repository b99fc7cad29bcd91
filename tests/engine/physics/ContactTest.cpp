/*
 * Steps small scenes and compares the notes gathered by the objects' feelers with the expected
 * order of contacts. A note such as "T+zone" is a trigger entered and "T-zone" one left, while C
 * marks a collision; TakeNotes also empties the list, so a later call shows just what came since.
 * Many expected positions rest on a frame of 0.02 seconds: a free ball at speed 5 covers 5 units
 * in 50 frames, and one of radius 0.5 halts at x = 1 before a unit box at x = 2.
 */
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/TriggerSensor.h"
#include "engine/reflect/DataForm.h"
#include "engine/scene/Probe.h"
#include "support/Allocations.h"

namespace engine {
namespace {

using ContactTest = PhysicsFixture;

const std::string ZONE = "'BoxCollider': {'trigger': true, 'size': 2}";

// The zone spans x from 4 to 6 and the nose rides 1 ahead of the body. At 0.1 per frame the nose
// touches it near frame 25 and leaves near frame 55, which gives about 29 stays; the ball follows
// ten frames later. The body hears of both colliders, hence its doubled notes.
TEST_F(ContactTest, ATriggerReportsEachColliderToItsObjectAndToItsBody) {
    SceneObject& zone = Put("zone", {5, 0, 0}, ZONE);
    SceneObject& body = Ball("body", {}, {5, 0, 0}).object();
    SceneObject& nose = Put("nose", {1, 0, 0}, "'CapsuleCollider': {}", &body);
    // Enter, exit and stay are still expected from a feeler that is switched off.
    FeelerOf(nose).setEnabled(false);
    RunFrames(100);
    EXPECT_EQ(TakeNotes(zone), "T+nose T+body T-nose T-body");
    EXPECT_EQ(TakeNotes(nose), "T+zone T-zone");
    EXPECT_EQ(TakeNotes(body), "T+zone T+zone T-zone T-zone");
    EXPECT_NEAR(FeelerOf(nose).stays, 29, 1);
    // A trigger must not push, so the speed comes out as it went in.
    EXPECT_EQ(body.GetComponent<RigidBody>()->velocity(), Vec3(5, 0, 0));
}

TEST_F(ContactTest, ACollisionGivesEachSideNormalsTowardsItself) {
    SceneObject& crate = Put("crate", {0, 1, 0}, "'RigidBody': {}, 'BoxCollider': {}");
    SceneObject& floor = Put("floor", {0, -0.5f, 0}, "'BoxCollider': {'size': [9, 1, 9]}");
    RunFrames(60);
    for (const auto& [object, normal] : {std::pair(&crate, Vec3::up), std::pair(&floor, Vec3::down)}) {
        // A box lying flat touches with the four corners of its face.
        ASSERT_EQ(FeelerOf(*object).contacts.size(), 4u);
        for (const ContactPoint& contact : FeelerOf(*object).contacts) {
            EXPECT_NEAR_VEC(contact.normal, normal, 0.01f);
            EXPECT_NEAR(contact.point.y, 0.f, 0.02f);
        }
        // The crate fell straight onto a floor that stands still.
        const Vec3 impact = FeelerOf(*object).impactVelocity;
        // The crate's underside falls from 0.5 to 0, which under a gravity near 9.81 gives about
        // 3.1.
        EXPECT_GT(impact.length(), 3.f);
        EXPECT_NEAR_VEC(impact, normal * impact.length(), 0.01f);
    }
    // Throwing the crate upwards parts the pair, so that both sides get their exit.
    crate.GetComponent<RigidBody>()->setVelocity({0, 9, 0});
    RunFrames(5);
    EXPECT_EQ(TakeNotes(crate), "C+floor C-floor");
    EXPECT_EQ(TakeNotes(floor), "C+crate C-crate");
}

TEST_F(ContactTest, EntersOnAppearingInsideAndAgainAfterEachReuse) {
    SceneObject& lake = Put("lake", {}, "'BoxCollider': {'trigger': true, 'size': 1000}");
    // Neither the rock nor the lake has a body and neither moves, so the pair must stay out of the
    // lake's notes.
    Put("rock", {}, "'SphereCollider': {}");
    RigidBody& fish = Ball("fish", {300, 0, 0});
    RunFrames(2);
    // Off and on again with no step between still counts as a new entry. Neither this nor
    // switching detection off below gives the lake an exit.
    fish.object().SetActive(false);
    fish.object().SetActive(true);
    RunFrames(2);
    fish.setDetectsCollisions(false);
    RunFrames(2);
    EXPECT_EQ(TakeNotes(lake), "T+fish T+fish");
    fish.setDetectsCollisions(true);
    RunFrames(2);
    // Destroying the fish inside the lake likewise brings no exit, so the last check sees just the
    // entry from detection coming back.
    fish.object().Destroy();
    RunFrames(3);
    EXPECT_EQ(TakeNotes(lake), "T+fish");
}

TEST_F(ContactTest, ATriggerMovedOnlyByItsTransformMeetsScenery) {
    Ground();
    SceneObject& arrow = Put("arrow", {0, 3, 0}, "'SphereCollider': {'trigger': true}");
    for (int step = 0; step < 20; ++step) {
        RunFrames();
        // Twenty moves of 0.3 take the arrow from y = 3 to -3. Each is shorter than the sphere is
        // wide, so it can't skip the ground between two steps.
        arrow.transform().Translate({0, -0.3f, 0});
    }
    EXPECT_EQ(TakeNotes(arrow), "T+ground T-ground");
}

TEST_F(ContactTest, ChangingSizeOrScaleInACallbackMakesNoFalseExit) {
    Ground();
    SceneObject& zone = Put("zone", {}, ZONE);
    // At 0.49 the ball starts slightly sunk into the ground, so contact is there from the first
    // step.
    SceneObject& ball = Put("ball", {0, 0.49f, 0}, "'RigidBody': {}, 'SphereCollider': {}");
    FeelerOf(ball).afterNote = [&] { zone.GetComponent<BoxCollider>()->setSize({3, 3, 3}); };
    // The ball grows by 1% a step, to about 1.35 times its size after 30, while the zone is
    // resized from the note callback. Neither may look like leaving and entering again.
    FeelerOf(ball).eachStep = [&] { ball.transform().setLocalScale(ball.transform().localScale() * 1.01f); };
    RunFrames(30);
    EXPECT_EQ(TakeNotes(ball), "C+ground T+zone");

    // Moving the box 50 up really parts the two, which shows that a true exit is still reported.
    zone.GetComponent<BoxCollider>()->setCenter({0, 50, 0});
    RunFrames();
    EXPECT_EQ(TakeNotes(ball), "T-zone");
}

TEST_F(ContactTest, AWallThatBecomesATriggerWhenHitLetsTheBodyThrough) {
    SceneObject& wall = Put("wall", {2, 0, 0}, "'BoxCollider': {}");
    FeelerOf(wall).afterNote = [&] { wall.GetComponent<Collider>()->setTrigger(true); };
    RigidBody& ball = Ball("ball", {});
    // The first hit stops the ball, so its speed is set anew each step to carry it through once
    // the wall is a trigger. The change of kind brings T+wall with no C-wall before it.
    FeelerOf(ball.object()).eachStep = [&] { ball.setVelocity({5, 0, 0}); };
    RunFrames(50);
    EXPECT_EQ(TakeNotes(ball.object()), "C+wall T+wall T-wall");
}

// Both balls start inside both zones. The first note to the coin switches the coin off and
// destroys the mine, so the pairs still waiting in that step must be dropped: the coin never hears
// of the second ball, nor the first ball of the mine.
TEST_F(ContactTest, WhatIsDeactivatedOrDestroyedEarlierInTheStepHearsNoMore) {
    SceneObject& coin = Put("coin", {}, ZONE);
    SceneObject& mine = Put("mine", {}, ZONE);
    SceneObject& first = Ball("first", {-0.6f, 0, 0}).object();
    Ball("second", {0.6f, 0, 0});
    FeelerOf(coin).afterNote = [&] {
        coin.SetActive(false);
        // The reference to the mine is dead from here on, so its notes are not read below.
        mine.DestroyNow();
    };
    RunFrames(3);
    EXPECT_EQ(TakeNotes(coin), "T+first");
    EXPECT_EQ(TakeNotes(first), "T+coin");
}

TEST_F(ContactTest, LayersAndIgnoredPairsDecideColliderByCollider) {
    Physics::SetLayersMeet(5, 6, false);
    SceneObject& wall = Put("wall", {2, 0, 0}, "'BoxCollider': {'size': [1, 20, 1]}");
    wall.setLayer(6);
    RigidBody& ghost = Ball("ghost", {0, 0, 0}, {5, 0, 0});
    ghost.object().setLayer(5);
    RigidBody& friendly = Ball("friendly", {0, 3, 0}, {5, 0, 0});
    wall.GetComponent<Collider>()->Ignore(*friendly.GetComponent<Collider>());
    RigidBody& tailed = Ball("tailed", {0, 6, 0}, {5, 0, 0});
    tailed.object().setLayer(5);
    // The tail is not put on layer 5, so it hits the wall although its body's own ball may pass.
    // It stops at x = 1, and being 1 behind, it holds the body at x = 2.
    Put("tail", {-1, 6, 0}, "'SphereCollider': {}", &tailed.object());
    RunFrames(50);
    EXPECT_EQ(TakeNotes(wall), "C+tail");
    EXPECT_NEAR(tailed.position().x, 2.f, 0.02f);
    EXPECT_NEAR(ghost.position().x, 5.f, 0.01f);
    EXPECT_NEAR(friendly.position().x, 5.f, 0.01f);
}

TEST_F(ContactTest, LayersAndIgnoredPairsChangedAfterwardsHoldFromTheNextStep) {
    Physics::SetLayersMeet(5, 6, false);
    SceneObject& wall = Put("wall", {2, 0, 0}, "'BoxCollider': {'size': [1, 20, 1]}");
    RigidBody& ghost = Ball("ghost", {0, 0, 0});
    RigidBody& friendly = Ball("friendly", {0, 3, 0});
    RigidBody& aloof = Ball("aloof", {0, 6, 0});
    // Puts the bodies back at x = 0, keeping their height, and sends them at the wall for 50
    // frames. They end at x = 5 if they pass and at x = 1 if it stops them.
    const auto run = [&](std::initializer_list<RigidBody*> bodies) {
        for (RigidBody* body : bodies) {
            body->transform().setPosition({0, body->position().y, 0});
            body->setVelocity({5, 0, 0});
        }
        RunFrames(50);
    };
    // These frames bring everything into the world under the old rules, so the changes below must
    // reach colliders already there.
    RunFrames(2);
    wall.GetComponent<Collider>()->Ignore(*friendly.GetComponent<Collider>());
    aloof.GetComponent<Collider>()->setIgnoredLayers(LayerMask::Of(wall.layer()));
    run({&ghost, &friendly, &aloof});
    EXPECT_EQ(TakeNotes(wall), "C+ghost");
    EXPECT_NEAR(ghost.position().x, 1.f, 0.02f);
    EXPECT_NEAR(friendly.position().x, 5.f, 0.01f);
    EXPECT_NEAR(aloof.position().x, 5.f, 0.01f);

    // Layers 5 and 6 were set not to meet at the start, but that first matters now that both
    // objects move onto them.
    wall.setLayer(6);
    ghost.object().setLayer(5);
    run({&ghost});
    EXPECT_NEAR(ghost.position().x, 5.f, 0.01f);

    wall.GetComponent<Collider>()->Ignore(*friendly.GetComponent<Collider>(), false);
    run({&friendly});
    EXPECT_NEAR(friendly.position().x, 1.f, 0.02f);

    // Out of the world while its layer changes.
    wall.transform().setPosition({std::nanf(""), 0, 0});
    RunFrames();
    wall.setLayer(0);
    RunFrames();
    wall.transform().setPosition({2, 0, 0});
    // Layer 0 still meets layer 5, so the ghost is stopped again, provided the wall came back with
    // the layer it was given while out.
    run({&ghost});
    EXPECT_NEAR(ghost.position().x, 1.f, 0.02f);
}

TEST_F(ContactTest, EitherColliderOfAPairTellsWhetherTheyIgnoreEachOther) {
    Collider& wall = *Put("wall", {}, "'BoxCollider': {}").GetComponent<Collider>();
    Collider& ball = *Put("ball", {5, 0, 0}, "'SphereCollider': {}").GetComponent<Collider>();
    wall.object().setLayer(6);
    // Asks from both sides each time, so an answer that depends on which collider is asked fails.
    // No frame runs in this test: changes must show at once.
    const auto ignored = [&] {
        EXPECT_EQ(wall.Ignores(ball), ball.Ignores(wall));
        return wall.Ignores(ball);
    };
    EXPECT_FALSE(ignored());
    wall.Ignore(ball);
    EXPECT_TRUE(ignored()) << "by name";
    wall.Ignore(ball, false);
    EXPECT_FALSE(ignored());
    ball.setIgnoredLayers(LayerMask::Of(6));
    EXPECT_TRUE(ignored()) << "by the other's layer, either side";
    // Cleared before the wall's mask is set, so that the next check rests on the wall's side
    // alone.
    ball.setIgnoredLayers({});
    wall.setIgnoredLayers(LayerMask::Of(ball.object().layer()));
    EXPECT_TRUE(ignored());
    // Setting a mask replaces the former one: with layer 7 in it, the ball's layer is no longer
    // ignored.
    wall.setIgnoredLayers(LayerMask::Of(7));
    EXPECT_FALSE(ignored());
}

TEST_F(ContactTest, AColliderCanStayOutOfTheTriggersOfALayerWhileItsBodyFeelsThem) {
    // The layer must have its name before Find and the nose's description use it.
    Layers::Define({"Lake"});
    SceneObject& zone = Put("zone", {5, 0, 0}, ZONE);
    zone.setLayer(Layers::Find("Lake"));
    SceneObject& body = Ball("body", {}, {5, 0, 0}).object();
    SceneObject& nose = Put("nose", {1, 0, 0}, "'CapsuleCollider': {'ignoredLayers': 'Lake'}", &body);
    FeelerOf(nose).setEnabled(false);
    RunFrames(100);
    EXPECT_EQ(TakeNotes(zone), "T+body T-body");
    EXPECT_EQ(TakeNotes(body), "T+zone T-zone") << "the body hears of its own collider only";
    EXPECT_EQ(TakeNotes(nose), "");
}

TEST_F(ContactTest, ATriggerSensorCallsForTheLayersItWatchesWhileItIsOn) {
    Layers::Define({"Lake"});
    SceneObject& zone = Put("zone", {5, 0, 0}, ZONE + R"(, 'Probe': {}, 'TriggerSensor': {'layers': 'Lake',
        'onEnter': {'call': 'Note', 'argument': 'in'}, 'onExit': {'call': 'Note', 'argument': 'out'}})");
    RunFrames();
    // Sends a fresh ball through the zone, from x = 0 to 10 in 100 frames, and returns what the
    // sensor's calls left in the trace. The trace is emptied first, and the ball destroyed
    // afterwards, so that passes don't mix.
    const auto pass = [&](int layer) {
        RigidBody& ball = Ball("ball", {}, {5, 0, 0});
        ball.object().setLayer(layer);
        Probe::TakeTrace();
        RunFrames(100);
        ball.object().DestroyNow();
        return Probe::TakeTrace();
    };
    const int lake = Layers::Find("Lake");
    EXPECT_EQ(pass(lake), "zone.in zone.out");
    EXPECT_EQ(pass(0), "") << "another layer";
    zone.GetComponent<TriggerSensor>()->setEnabled(false);
    EXPECT_EQ(pass(lake), "") << "switched off";
}

TEST_F(ContactTest, TheSettingsGiveTheLayerMatrix) {
    Layers::Define({"Coins", "Hero", "Prey"});
    std::shared_ptr<PhysicsSettings> settings;
    LoadContext context;
    // A "meets" list shuts out whatever it doesn't name, so Coins meets Hero but neither Prey nor
    // itself. An "ignores" list takes away just what it names. Both hold in either order of the
    // two layers.
    LoadValue(settings, TestJson("{'meets': {'Coins': 'Hero'}, 'ignores': {'Prey': ['Prey'], 'Pray': []}}"), context);
    const auto meet = [&](const char* a, const char* b) {
        return settings->LayersMeet(Layers::Find(a), Layers::Find(b));
    };
    EXPECT_TRUE(meet("Hero", "Coins") && meet("Hero", "Prey"));
    EXPECT_FALSE(meet("Prey", "Coins") || meet("Coins", "Coins") || meet("Prey", "Prey"));
}

TEST_F(ContactTest, AColliderSwitchedOffWhileItsObjectMovesStaysOut) {
    SceneObject& box = Put("box", {}, "'BoxCollider': {}");
    Collider& collider = *box.GetComponent<Collider>();
    // Heard before the collider's own listener, which the same call still reaches.
    collider.setEnabled(false);
    box.transform().onMovedByOthers().Add([&] { collider.setEnabled(false); });
    collider.setEnabled(true);
    RunFrames();
    // Shows that the box was in the world, without which finding nothing at the end would prove
    // little.
    EXPECT_TRUE(Physics::AnyInSphere({}, 0.1f));
    // The move calls the listener, which switches the collider off; the collider's own handling of
    // the same move must not put it back at the new place.
    box.transform().setPosition({0, 1, 0});
    RunFrames();
    EXPECT_FALSE(collider.enabled());
    EXPECT_FALSE(Physics::AnyInSphere({0, 1, 0}, 0.1f));
}

TEST_F(ContactTest, ACollidersBodyFollowsItsPlaceInTheTree) {
    RigidBody& body = Ball("body", {}, {5, 0, 0});
    SceneObject& spear = Put("spear", {0, 3, 0}, "'BoxCollider': {}");
    const Collider& collider = *spear.GetComponent<Collider>();
    RunFrames();
    // The body is already at x = 0.1 when the spear, still at 0, joins it. Ten more frames carry
    // the spear to x = 1.
    spear.SetParent(&body.object());
    RunFrames(10);
    EXPECT_NEAR(collider.bounds().center.x, 1.f, 1e-3f);
    // This removes the RigidBody and not its object, so the spear keeps its parent and place but
    // becomes a collider without a body.
    body.DestroyNow();
    RunFrames(10);
    EXPECT_EQ(collider.body(), nullptr);
    EXPECT_TRUE(Physics::AnyInSphere({1, 3, 0}, 0.1f));
}

TEST_F(ContactTest, APairThatStopsMeetingMeetsAgainAsIfForTheFirstTime) {
    // A crate that has rested on the floor and is set down again moves, to the last digit, as one set down afresh:
    // nothing of the contact they had is left to warm its start or add to its points.
    const Vec3 start{0.3f, 0.5f, 0.2f};
    // Sets the crate down and returns its path over ten frames as text. The frame run while the
    // pair is ignored ends any contact they had, and it is run the first time too, so both paths
    // start alike.
    const auto setDown = [&](SceneObject& crate, Collider& floor) {
        RigidBody& body = *crate.GetComponent<RigidBody>();
        Collider& own = *crate.GetComponent<Collider>();
        own.Ignore(floor);
        crate.transform().SetPositionAndRotation(start, Quat::identity);
        body.setVelocity({});
        body.setAngularVelocity({});
        RunFrames();
        own.Ignore(floor, false);
        std::string path;
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames();
            const Vec3 p = body.position();
            const Quat q = crate.transform().rotation();
            // Nine significant digits tell any two floats apart, so equal text means equal values;
            // the contact count would betray leftover points.
            path += fmt::format("{:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {}\n", p.x, p.y, p.z, q.x, q.y, q.z,
                                q.w, FeelerOf(crate).contacts.size());
        }
        return path;
    };
    for (const bool mesh : {true, false}) {
        SCOPED_TRACE(mesh ? "on triangles" : "on a box");
        SceneObject& floor = mesh ? Ground() : Put("floor", {0, -0.5f, 0}, "'BoxCollider': {'size': [9, 1, 9]}");
        Collider& collider = *floor.GetComponent<Collider>();
        SceneObject& crate = Put("crate", start, "'RigidBody': {}, 'BoxCollider': {}");
        const std::string afresh = setDown(crate, collider);
        // Lets the crate rest long enough to build up a lasting contact, which the second setting
        // down must then forget.
        RunFrames(60);
        EXPECT_EQ(TakeNotes(crate), mesh ? "C+ground" : "C+floor");
        EXPECT_EQ(setDown(crate, collider), afresh);
        EXPECT_EQ(TakeNotes(crate), mesh ? "C-ground C+ground" : "C-floor C+floor");
        crate.DestroyNow();
        floor.DestroyNow();
        RunFrames();
    }
}

TEST_F(ContactTest, ASteadyStepAllocatesNothing) {
    Ground();
    Put("zone", {}, ZONE);
    Ball("ball", {0, 0.5f, 0}, {0.1f, 0, 0}).setUsesGravity(true);
    // And a body that code moves every frame.
    Transform& lift = Put("lift", {5, 0, 0}, "'RigidBody': {'kinematic': true}, 'BoxCollider': {}").transform();
    // The lift's height runs 0, 1, 2, 3 and repeats, so 20 frames end on a full cycle and the
    // second run repeats the first. The queries at the end are counted as well.
    const auto play = [&] {
        for (int frame = 0; frame < 20; ++frame) {
            lift.setPosition({5, static_cast<float>(frame % 4), 0});
            RunFrames();
        }
        EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, Vec3::down}) && Physics::AnyInSphere({}, 1.f));
    };
    // The first run may allocate while things settle and buffers grow; the count is taken on the
    // second.
    play();
    EXPECT_EQ(CountAllocations(play), 0);
}

}  // namespace
}  // namespace engine
