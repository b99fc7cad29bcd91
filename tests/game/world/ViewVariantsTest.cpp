// The creature views with looks and sounds of their own, on the shipped species.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/ai/behaviours/attacks/JumpAttacks.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/fx/animation/StateSignals.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/fx/rendering/FastLineRenderer.h"
#include "game/world/ShippedCreature.h"
#include "game/world/entities/Entity.h"
#include "game/world/views/AngelViewControl.h"
#include "game/world/views/BakerWomanViewControl.h"
#include "game/world/views/GoblinDroneViewControl.h"
#include "game/world/views/GoblinWarBoatViewControl.h"
#include "game/world/views/GoblinWarMachineViewControl.h"
#include "game/world/views/KamikazeViewControl.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/views/ShieldmanViewControl.h"
#include "game/world/views/SlimePinkViewControl.h"
#include "game/world/views/SpartakusViewControl.h"
#include "game/world/views/SpiderViewControl.h"
#include "game/world/views/TrollViewControl.h"

namespace game {
namespace {

// Helpers shared by the tests of the creature views. No dragon is in the level until a test calls
// Spawn() itself, which the drone's test relies on to check a view that has nobody to look at yet.
class ViewVariantsTest : public DragonFixture {
protected:
    // The caller names the view class it needs and gets that component, not the scene object; a
    // test reaches the rest of the creature through object().
    template <class View>
    static View& Creature(std::string_view path) {
        return ShippedCreature<View>(path);
    }

    // The object is switched on before its view is spawned, as a pooled creature would be. Only
    // the view gets the Spawn call; a test that needs the pilot and the body alive too must spawn
    // every ISpawnable part, as the war machine's does.
    static void Respawn(ViewControl& view) {
        view.object().SetActive(true);
        view.Spawn(nullptr);
    }

    /// The shown instances of an effect.
    static std::vector<SceneObject*> Shown(std::string_view effect) {
        // The match is on the object's name alone. Callers that care whether an instance is still
        // playing filter the result by activeInHierarchy.
        std::vector<SceneObject*> shown;
        for (ParticleControl* control : Scenes::FindComponents<ParticleControl>()) {
            if (control->object().name() == effect) shown.push_back(&control->object());
        }
        return shown;
    }

    /// The material that the first renderer of the view shows.
    static std::shared_ptr<Material> Worn(const ViewControl& view) {
        // Returns the shared material itself, so two results can be compared as pointers to tell
        // whether the skin was swapped. The creature must have a "view" descendant with a renderer
        // that wears at least one material, since nothing here checks for them.
        return view.object().FindDescendant("view")->GetComponentInChildren<Renderer>()->sharedMaterials().front();
    }
};

TEST_F(ViewVariantsTest, ATrollPlaysTheSoundOfEachSwingItsClipsName) {
    TrollViewControl& troll = Creature<TrollViewControl>("Game/Entities/Ground/PF_Troll");
    // The events are raised by hand here, so the sounds are checked without depending on how far a
    // clip has played.
    PreyAnimationEvents& events = *troll.animationEvents();
    events.AttackEventId(0);
    EXPECT_TRUE(AudioController::IsPlaying("blade_swish"));
    // The next swing cuts the first one's sound short; an id without a sound changes nothing.
    events.AttackEventId(1);
    EXPECT_FALSE(AudioController::IsPlaying("blade_swish"));
    EXPECT_TRUE(AudioController::IsPlaying("club_thud"));
    // One id past the swings that have sounds and one below zero. The club must go on sounding
    // exactly once: not cut short, and not started a second time.
    for (const int id : {5, -1}) troll.OnAttackId(id);
    EXPECT_EQ(AudioController::Sounding("club_thud").size(), 1u);
    EXPECT_TRUE(AudioController::Sounding("blade_swish").empty());
}

TEST_F(ViewVariantsTest, ATrollsAttackClipNamesItsSwings) {
    TrollViewControl& troll = Creature<TrollViewControl>("Game/Entities/Ground/PF_Troll");
    troll.Attack(true, false);
    // Nobody raises an attack event here, so the sound can only come from the clip itself, which
    // has three frames to reach its first swing.
    RunFrames(3);
    EXPECT_TRUE(AudioController::IsPlaying("blade_swish"));
}

TEST_F(ViewVariantsTest, AShieldmanRaisesItsShieldOnlyDuringItsSpecialAnimations) {
    ShieldmanViewControl& goblin = Creature<ShieldmanViewControl>("Game/Entities/Ground/PF_GoblinShield");
    const Ptr<SceneObject> guard = goblin.object().FindDescendant("guard");
    EXPECT_FALSE(guard->activeSelf());
    // A and C are raised and lowered here and B below, so the three are covered between them.
    for (const SpecialAnims anim : {SpecialAnims::A, SpecialAnims::C}) {
        goblin.SpecialAnimation(anim, true);
        EXPECT_TRUE(guard->activeSelf());
        goblin.SpecialAnimation(anim, false);
        EXPECT_FALSE(guard->activeSelf());
    }
    // A spawn in the middle of one lowers it.
    goblin.SpecialAnimation(SpecialAnims::B, true);
    // The animation is not ended first, so the spawn alone has to lower the guard.
    Respawn(goblin);
    EXPECT_FALSE(guard->activeSelf());
    // The shield collider of the body is not the view's.
    EXPECT_TRUE(goblin.object().FindDescendant("shield")->activeSelf());
}

TEST_F(ViewVariantsTest, AWarBoatTurnsItsCabinWithinItsStopsAndAimsItsCannonAtTheTarget) {
    GoblinWarBoatViewControl& boat = Creature<GoblinWarBoatViewControl>("Game/Entities/Air/PF_WarBoat");
    SceneObject& root = boat.object();
    // The dummy stands in as the boat's target: moving it is all the test does to steer the cabin
    // and the cannon.
    Transform& dummy = root.FindDescendant("dummy")->transform();
    // Both origins are read before anything turns, so the offsets below are measured from fixed
    // points.
    const Vec3 eye = root.FindDescendant("eye")->transform().position();
    const Vec3 cannonEye = root.FindDescendant("cannon")->transform().position();
    EXPECT_FLOAT_EQ(boat.cabinAngle(), GoblinWarBoatViewControl::START_CABIN_ANGLE);
    struct Case {
        Vec3 offset;
        float cabin;
    };
    // Depth is left out: only the plane of play counts.
    for (const Case& c : {Case{{10.f, 0.f, 3.f}, 140.f}, Case{{-10.f, 0.f, 0.f}, 40.f}, Case{{0.f, 10.f, 0.f}, 90.f}}) {
        dummy.setPosition(eye + c.offset);
        // The cabin takes time to turn and starts each case from where the last one left it, so it
        // gets 180 frames to settle.
        RunFrames(180);
        EXPECT_NEAR(boat.cabinAngle(), c.cabin, 0.5f) << c.offset.x << "," << c.offset.y;
        // The rotation of the model has to agree with the angle that the view reports. Comparing
        // whole rotations avoids reading Euler angles back, which come out in another form once
        // the turn about x passes 90 degrees.
        EXPECT_LT(
            Quat::Angle(root.FindDescendant("cabin")->transform().localRotation(), Quat::Euler(c.cabin, 0.f, 0.f)),
            0.5f);
    }
    struct Aim {
        Vec3 offset;
        float degrees;  // about forward
    };
    // At rest the cannon points left, so a target on the left needs no turn. Turning left by +90
    // about forward gives down, (-1, 0) to (0, -1), and by -90 gives up.
    for (const Aim& a : {Aim{{-5.f, 0.f, 0.f}, 0.f}, Aim{{0.f, 5.f, 0.f}, -90.f}, Aim{{0.f, -5.f, 0.f}, 90.f}}) {
        dummy.setPosition(cannonEye + a.offset);
        // One frame is all the cannon gets, so it must take its aim at once, unlike the cabin.
        RunFrames(1);
        const auto turned = [&](std::string_view name, float degrees, Vec3 axis) {
            EXPECT_LT(
                Quat::Angle(root.FindDescendant(name)->transform().localRotation(), Quat::AngleAxis(degrees, axis)),
                0.5f)
                << name << " " << a.degrees;
        };
        turned("cannon", a.degrees, Vec3::forward);
        // The gears turn three times as far as the cannon and against each other. With the cannon
        // at 90 degrees, the big one is at 270 about forward, which looks like -90, and the small
        // one at 270 about back, which looks like +90.
        turned("gearBig", 3.f * a.degrees, Vec3::forward);
        turned("gearSmall", 3.f * a.degrees, Vec3::back);
    }
}

TEST_F(ViewVariantsTest, ADroneLeansItsHeadTowardsTheDragonAndSpinsItsRotorsEachPairItsOwnWay) {
    // Made before the dragon comes into the level, it finds the dragon once it is there.
    GoblinDroneViewControl& drone = Creature<GoblinDroneViewControl>("Game/Entities/Air/PF_GoblinDrone");
    // With no dragon in the level the head must hold its starting angle, and the missing dragon
    // must do no harm.
    RunFrames(5);
    EXPECT_FLOAT_EQ(drone.headAngle(), GoblinDroneViewControl::HEAD_ANGLE);
    const DragonPlayer& dragon = Spawn();
    Transform& root = drone.transform();
    const Transform& head = *root.Find("pivot/head");
    // Where the head sits relative to the root, so that the loop below can place the drone by its
    // head.
    const Vec3 headOffset = head.position() - root.position();
    struct Case {
        Vec3 dragon;  // from the head
        float angle;
    };
    // Depth is left out: only the plane of play counts.
    for (const Case& c : {Case{{-10.f, 0.f, 4.f}, -40.f}, Case{{0.f, 10.f, 0.f}, 0.f}, Case{{0.f, -10.f, 0.f}, 0.f},
                          Case{{10.f, 0.f, 0.f}, 40.f}}) {
        for (int frame = 0; frame < 120; ++frame) {
            // Solves for the root that leaves the dragon at the wanted offset from the head. For
            // (-10, 0, 4) the head lands 10 to the right of the dragon, so the dragon is 10 to its
            // left. Placing it anew each frame holds that offset while the head eases to its
            // angle.
            root.setPosition(dragon.transform().position() - c.dragon - headOffset);
            RunFrames(1);
        }
        EXPECT_NEAR(drone.headAngle(), c.angle, 0.5f) << c.dragon.x << "," << c.dragon.y;
        // The tolerance is much tighter than above: the angle may still be settling, but the head
        // must show exactly the angle reported.
        EXPECT_LT(Quat::Angle(head.localRotation(), Quat::Euler(drone.headAngle(), 0.f, 0.f)), 0.01f);
    }
    // The rotors turn by the same angle, the left ones about the left axis and the right ones about the right.
    const float turned = drone.helixRotation();
    EXPECT_GT(turned, 0.f);
    for (const char* name : {"rotors/left01/helix", "rotors/left02/helix"}) {
        // The same angle about opposite axes is what makes the two pairs spin against each other,
        // so one number drives all four rotors.
        EXPECT_LT(Quat::Angle(root.Find(name)->localRotation(), Quat::AngleAxis(turned, Vec3::left)), 0.01f) << name;
    }
    for (const char* name : {"rotors/right01/helix", "rotors/right02/helix"}) {
        EXPECT_LT(Quat::Angle(root.Find(name)->localRotation(), Quat::AngleAxis(turned, Vec3::right)), 0.01f) << name;
    }
    RunFrames(30);
    // The angle has to keep growing over these frames; were it wrapped at a full turn in between,
    // this comparison could fail.
    EXPECT_GT(drone.helixRotation(), turned);
}

TEST_F(ViewVariantsTest, AWarMachineTurnsItsGunToItsAimOnTheSideItFacesAtNoMoreThanItsPace) {
    Spawn();
    GoblinWarMachineViewControl& machine =
        Creature<GoblinWarMachineViewControl>("Game/Entities/Ground/PF_GoblinWarMachine");
    const Transform& eye = *machine.transform().Find("eye");
    IEntity& entity = *machine.GetComponent<IEntity>();
    // The gun follows the facing of the body, which the pilot sets, so each spawnable part of the
    // creature has to be started and not just the view.
    for (ISpawnable* part : machine.GetComponents<ISpawnable>()) part->Spawn(nullptr);
    EXPECT_EQ(eye.localRotation(), Quat::identity);
    // The side goes from the pilot through the entity's update to the machine, which is where it
    // is checked. A failed ASSERT leaves only this lambda, not the test, and it compiles here
    // because the lambda returns nothing.
    const auto face = [&](Vec3 side) {
        entity.pilot()->SetDirection(side, true);
        entity.CustomUpdate();
        ASSERT_EQ(entity.machine()->direction(), side);
    };
    // How far the gun still is from the given angle about the back axis; zero means it has
    // arrived.
    const auto turned = [&](float degrees) {
        return Quat::Angle(eye.localRotation(), Quat::AngleAxis(degrees, Vec3::back));
    };

    face(Vec3::right);
    // The aim is a share of a quarter turn: 0.5 * 90 = 45 degrees when facing right.
    machine.Aim(0.5f);
    machine.CustomUpdate();
    // 240 degrees a second: a frame's worth of the way.
    EXPECT_NEAR(turned(0.f), GoblinWarMachineViewControl::EYE_TURN_SPEED * Time::Delta(), 0.01f);
    // 45 degrees at 240 a second take about 0.19 seconds, and the gun must stop there instead of
    // overshooting in the updates left over.
    for (int frame = 0; frame < 30; ++frame) machine.CustomUpdate();
    EXPECT_LT(turned(45.f), 0.01f);

    // The same aim on the left mirrors it; the gun swings round through the top.
    face(Vec3::left);
    machine.Aim(0.49f);
    machine.CustomUpdate();
    // Measured from the old 45 degrees: turning round must not make the gun jump, it still moves
    // by one step.
    EXPECT_NEAR(turned(45.f), GoblinWarMachineViewControl::EYE_TURN_SPEED * Time::Delta(), 0.01f);
    for (int frame = 0; frame < 30; ++frame) machine.CustomUpdate();
    // On the left the angle is taken from 180: 180 - 0.49 * 90 = 135.9. The way from 45 is 90.9
    // degrees, or 0.38 seconds, so the 30 updates have to cover at least that much time.
    EXPECT_LT(turned(180.f - 0.49f * 90.f), 0.01f);

    // A new life starts with the gun level.
    for (ISpawnable* part : machine.GetComponents<ISpawnable>()) part->Spawn(nullptr);
    // The spawn levels the gun at once, with no update in between, while a change of aim would
    // turn it gradually.
    EXPECT_EQ(eye.localRotation(), Quat::identity);
}

TEST_F(ViewVariantsTest, ASpiderHangsFromAThreadThatThinsOnceItIsPulledFurtherThanAtItsBite) {
    SpiderViewControl& spider = Creature<SpiderViewControl>("Game/Entities/Wall/PF_SpiderHanger");
    SceneObject& root = spider.object();
    const Ptr<FastLineRenderer> web = root.FindDescendant("web")->GetComponent<FastLineRenderer>();
    const Transform& thread = root.FindDescendant("thread")->transform();
    const Transform& spinneret = root.FindDescendant("spinneret")->transform();
    // The full thickness of the thread, which the checks below compare against.
    const float width = web->size();
    EXPECT_FALSE(web->object().activeSelf());

    // The hanging point is worked out before the spider moves, since it stays fixed in the world
    // while the spider goes down from it.
    const Vec3 top = root.transform().position() + SpiderViewControl::HANGING_POINT_HEIGHT * Vec3::up;
    spider.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_TRUE(spider.hanging() && web->object().activeSelf());
    // It lets itself down; the thread follows its spinneret from the point it hangs from.
    root.transform().setPosition(root.transform().position() + 2.f * Vec3::down);
    RunFrames(1);
    EXPECT_EQ(thread.position(), top);
    // The thread reaches from the hanging point to the spinneret by its scale along z, so that
    // scale is its length in world units.
    EXPECT_NEAR(thread.localScale().z, Vec3::Distance(top, spinneret.position()), 1e-3f);
    // Letting itself down by 2 does not thin the thread, because there has been no bite yet to
    // measure from.
    EXPECT_FLOAT_EQ(web->size(), width);

    // Its strike comes with no particle, since it has none to show nor a place to show it.
    root.GetComponentInChildren<PreyAnimationEvents>()->AttackDealDamage();
    spider.Bite(nullptr);
    // The squared distance from the hanging point at the moment of the bite, taken from the root
    // and not from the spinneret.
    const float bitten = (root.transform().position() - top).lengthSquared();
    root.transform().setPosition(root.transform().position() + 1.f * Vec3::down);
    RunFrames(1);
    // The thickness falls with the square of the length, measured against the bite. If the point
    // were 4 above the start, the bite would be at 6 and this pull at 7, leaving 36/49, or about
    // 0.73, of the width.
    EXPECT_NEAR(web->size(), width * bitten / (root.transform().position() - top).lengthSquared(), 1e-5f);
    EXPECT_LT(web->size(), width);
    // Back above the bite, it is as thick as ever.
    root.transform().setPosition(root.transform().position() + 2.f * Vec3::up);
    RunFrames(1);
    // The spider is now 1 closer than at its bite, so the same ratio would exceed 1; the width
    // must stop at full instead of swelling.
    EXPECT_FLOAT_EQ(web->size(), width);

    spider.SpecialAnimation(SpecialAnims::A, false);
    EXPECT_FALSE(spider.hanging() || web->object().activeSelf());
    // Another life starts with a whole thread.
    spider.SpecialAnimation(SpecialAnims::A, true);
    spider.Bite(nullptr);
    root.transform().setPosition(root.transform().position() + 3.f * Vec3::down);
    RunFrames(1);
    // It is still hanging by a thinned thread here, and nothing ends the animation first, so the
    // spawn itself must restore the width and hide the web.
    Respawn(spider);
    EXPECT_FLOAT_EQ(web->size(), width);
    EXPECT_FALSE(spider.hanging() || web->object().activeSelf());
}

TEST_F(ViewVariantsTest, AYetisStarsStayALittleAfterItsDizzinessEnds) {
    SpartakusViewControl& yeti = Creature<SpartakusViewControl>("Game/Entities/Ground/PF_Yeti");
    SceneObject& stars = *yeti.object().FindDescendant("stars");
    // Runs for a stretch of game time rather than a number of frames, updating the view by hand
    // after each one. It can overrun by up to a frame, which must stay well below the 0.1 second
    // margins used below.
    const auto tick = [&](double seconds) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            RunFrames(1);
            yeti.CustomUpdate();
        }
    };
    EXPECT_FALSE(stars.activeSelf());
    yeti.object().GetComponentInChildren<SpartakusAnimationEvents>()->OnJumpImpulse();
    EXPECT_TRUE(AudioController::IsPlaying("blade_swish"));

    yeti.SpecialAnimation(SpecialAnims::B, true);
    EXPECT_TRUE(stars.activeSelf());
    EXPECT_TRUE(AudioController::IsPlaying("curse_wail"));
    tick(1.0);
    EXPECT_TRUE(stars.activeSelf());
    yeti.SpecialAnimation(SpecialAnims::B, false);
    // Stops 0.1 seconds short of the delay, when the stars must still show; the next 0.2 carry it
    // about 0.1 past the end.
    tick(SpartakusViewControl::STARS_AFTER_DIZZY_SECONDS - 0.1);
    EXPECT_TRUE(stars.activeSelf());
    tick(0.2);
    EXPECT_FALSE(stars.activeSelf());
    // Another special animation has no stars.
    yeti.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_FALSE(stars.activeSelf());
}

TEST_F(ViewVariantsTest, AGoblinRocketDashesOnJetsThatGoBackWhenTheDashEndsOrItIsPutAway) {
    KamikazeViewControl& rocket = Creature<KamikazeViewControl>("Game/Entities/Air/PF_GoblinRocket");
    const Transform& exhaust = rocket.object().FindDescendant("exhaust")->transform();
    EXPECT_FALSE(rocket.jetsShown());
    // Only B is the dash, so A must bring out no jets.
    rocket.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_FALSE(rocket.jetsShown());

    rocket.SpecialAnimation(SpecialAnims::B, true);
    // An assertion, because the next line takes the first child of the exhaust and has no meaning
    // without one.
    ASSERT_TRUE(rocket.jetsShown() && exhaust.childCount() == 1);
    // Kept by a handle of its own, so the jets can still be checked after they have left the
    // exhaust.
    const Ptr<SceneObject> jets = &exhaust.child(0)->object();
    EXPECT_TRUE(jets->activeSelf());
    EXPECT_TRUE(AudioController::IsPlaying("fire_jet_roar"));
    rocket.SpecialAnimation(SpecialAnims::B, false);
    EXPECT_FALSE(rocket.jetsShown() || jets->activeSelf());

    // Put away in the middle of a dash, it gives its jets back, and its next life starts without them.
    rocket.SpecialAnimation(SpecialAnims::B, true);
    // The dash is never ended here, so putting the rocket away has to do that work by itself.
    rocket.PreDisable();
    EXPECT_FALSE(rocket.jetsShown() || jets->activeSelf());
    Respawn(rocket);
    EXPECT_FALSE(rocket.jetsShown());
}

TEST_F(ViewVariantsTest, APinkSlimeWearsItsPoisonSkinAndFumesOnlyWhilePoisonous) {
    SlimePinkViewControl& slime = Creature<SlimePinkViewControl>("Game/Entities/Ground/PF_SlimePink");
    // The skin it wears before the poison, kept to tell a swapped material from the original by
    // pointer.
    const std::shared_ptr<Material> own = Worn(slime);
    const Transform& fume = slime.object().FindDescendant("fume")->transform();
    EXPECT_FALSE(slime.poisonShown());

    slime.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_NE(Worn(slime), own);
    EXPECT_EQ(Worn(slime)->name(), "MT_SlimePinkPoisonMode");
    ASSERT_TRUE(slime.poisonShown() && fume.childCount() == 1);
    const Ptr<SceneObject> fumes = &fume.child(0)->object();
    EXPECT_TRUE(AudioController::IsPlaying("slime_gurgle"));
    RunFrames(2);

    // When the poison wears off the fume fades out and goes back to its pool.
    slime.SpecialAnimation(SpecialAnims::A, false);
    // The skin and the flag change back at once, but the fume is still active, as it needs time to
    // fade.
    EXPECT_EQ(Worn(slime), own);
    EXPECT_FALSE(slime.poisonShown());
    EXPECT_TRUE(fumes->activeSelf());
    RunFrames(90);
    // Checked through the hierarchy, which also covers an object that is hidden because its parent
    // is switched off.
    EXPECT_FALSE(fumes->activeInHierarchy());

    // A golden slime shows gold, poisonous or not.
    slime.object().GetComponent<Entity>()->SetGolden(EntityGoldMode::Gold);
    // The entity is marked golden first, then the view is told to put the gold on; the material
    // worn after both is the reference.
    slime.ForceGolden();
    const std::shared_ptr<Material> gold = Worn(slime);
    slime.SpecialAnimation(SpecialAnims::B, true);
    // The poison that swapped the skin above must now leave the gold in place, and so must B
    // before it.
    slime.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_EQ(Worn(slime), gold);
}

TEST_F(ViewVariantsTest, APinkSlimePutAwayWhilePoisonousComesBackInItsOwnSkin) {
    SlimePinkViewControl& slime = Creature<SlimePinkViewControl>("Game/Entities/Ground/PF_SlimePink");
    const std::shared_ptr<Material> own = Worn(slime);
    slime.SpecialAnimation(SpecialAnims::A, true);
    slime.PreDisable();
    EXPECT_FALSE(slime.poisonShown());
    // No frame has run since it was put away, so the fume must already be gone, without the fading
    // it does when the poison ends normally.
    EXPECT_TRUE(Shown("FX_SlimePoison").empty() ||
                std::ranges::none_of(Shown("FX_SlimePoison"), &SceneObject::activeInHierarchy));
    Respawn(slime);
    EXPECT_EQ(slime.skinChance(), 0.f);
    // The animation was never switched off, so this shows that the poison skin does not carry over
    // into the next life.
    EXPECT_EQ(Worn(slime), own);
    // Its next poison shows the skin and the fume again.
    slime.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_NE(Worn(slime), own);
    EXPECT_TRUE(slime.poisonShown());
}

TEST_F(ViewVariantsTest, AnAngelPlaysItsHarpInAGlowAndPutsThemAwayWhenItsSpecialStateEnds) {
    AngelViewControl& angel = Creature<AngelViewControl>("Game/Entities/Air/PF_Angel");
    SceneObject& aura = *angel.object().FindDescendant(AngelViewControl::AURA);
    SceneObject& harp = *angel.object().FindDescendant(AngelViewControl::HARP);
    RunFrames(5);
    EXPECT_FALSE(aura.activeSelf() || harp.activeSelf());

    angel.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_TRUE(AudioController::IsPlaying("angel_revive"));
    RunFrames(30);
    EXPECT_TRUE(aura.activeSelf() && harp.activeSelf());

    angel.SpecialAnimation(SpecialAnims::A, false);
    RunFrames(30);
    EXPECT_FALSE(aura.activeSelf() || harp.activeSelf());
    // It is the end of the special state that puts them away, and of no other.
    const Ptr<StartEndStateMachineBehaviour> special =
        angel.object().FindDescendant("view")->GetComponent<Animator>()->FindBehaviour<StartEndStateMachineBehaviour>();
    ASSERT_TRUE(special);
    // Both are switched on by hand, so that only the state's exit event can put them away again.
    aura.SetActive(true);
    harp.SetActive(true);
    // Leaving another state raises the same event with another hash, and must be ignored.
    special->onStateExit.Invoke(Animator::Hash("Idle"));
    EXPECT_TRUE(aura.activeSelf() && harp.activeSelf());
    special->onStateExit.Invoke(AngelViewControl::SPECIAL_HASH);
    EXPECT_FALSE(aura.activeSelf() || harp.activeSelf());
    // Each special animation starts with the sound of a revival.
    AudioController::StopAll();
    angel.SpecialAnimation(SpecialAnims::C, true);
    EXPECT_TRUE(AudioController::IsPlaying("angel_revive"));
}

TEST_F(ViewVariantsTest, ABakerFlingsFlourFromHerApronOnlyWhenSheStartsASpecialAnimationOnTheMove) {
    BakerWomanViewControl& baker = Creature<BakerWomanViewControl>("Game/Entities/Ground/PF_BakerWoman");
    const Vec3 apron = baker.object().FindDescendant("apron")->transform().position();
    // Counts the puffs that are active now; those found but switched off are left out.
    const auto flung = [] { return std::ranges::count_if(Shown("FX_FlourPuff"), &SceneObject::activeInHierarchy); };
    // She has not been told to move yet, so the start of the animation must fling nothing.
    baker.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_EQ(flung(), 0);
    baker.SpecialAnimation(SpecialAnims::A, false);

    baker.Move(3.f);
    baker.SpecialAnimation(SpecialAnims::A, true);
    ASSERT_EQ(flung(), 1);
    EXPECT_LT(Vec3::Distance(Shown("FX_FlourPuff").front()->transform().position(), apron), 0.01f);
    // Holding it on flings nothing more; the next one does.
    baker.SpecialAnimation(SpecialAnims::A, true);
    baker.SpecialAnimation(SpecialAnims::A, false);
    baker.SpecialAnimation(SpecialAnims::B, true);
    // Two active puffs, the first and the one for B. No frame runs in between, so the first has
    // had no time to finish. She also still counts as moving from the single Move call.
    EXPECT_EQ(flung(), 2);
}

TEST_F(ViewVariantsTest, ABurningCreatureWrithesInItsFlamesAndComesBackWholeFromItsPool) {
    // One of each controller that a burnable creature's view plays.
    constexpr std::string_view BURNABLE[] = {
        "Game/Entities/Ground/PF_Sheep",     "Game/Entities/Ground/PF_Yeti",       "Game/Entities/Ground/PF_Troll",
        "Game/Entities/Air/PF_Angel",        "Game/Entities/Ground/PF_BakerWoman", "Game/Entities/Air/PF_Cormorant",
        "Game/Entities/Ground/PF_LionBeast",
    };
    for (const std::string_view path : BURNABLE) {
        // Names the creature in each failure message, since the same checks run for them all.
        SCOPED_TRACE(path);
        // Asked for by the base class, as these creatures have different views and only the shared
        // calls are needed.
        ViewControl& view = Creature<ViewControl>(path);
        Animator& animator = *view.object().FindDescendant("view")->GetComponent<Animator>();
        const auto burning = [&animator] {
            // While one state blends into another, the new one is still the next state and not the
            // current one, so both are looked at.
            return animator.CurrentState().Is("Burn") || animator.NextState().Is("Burn");
        };
        const auto play = [this, &view](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                view.CustomUpdate();
                RunFrames(1);
            }
        };
        play(10);
        // After ten frames of ordinary play it must not be burning, so the check after Burn() can
        // only be met by the flames.
        EXPECT_FALSE(burning());
        view.Burn(1.f, FireColorType::RED);
        play(6);
        EXPECT_TRUE(burning()) << "it writhes in the flames";
        // Gone to ash, it goes back to its pool, and out again.
        view.object().SetActive(false);
        Respawn(view);
        play(10);
        EXPECT_FALSE(burning()) << "it comes back from its pool whole";
        // Put away before the next creature is made, so that they do not pile up active in the
        // scene.
        view.object().SetActive(false);
    }
}

}  // namespace
}  // namespace game
