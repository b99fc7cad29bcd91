// The flame of the shipped dragon, held still in the air, against ground and water laid in front of it.
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/WorldEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonFixture.h"
#include "game/fire/breath/FireBreathDynamic.h"
#include "game/fire/breath/FireBreathNew.h"
#include "game/hud/widgets/ScreenOverlays.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {
namespace {

using Type = DragonBreathBehaviour::Type;

// Shared set-up for the flame tests. Breathe freezes the dragon in mid-flight with its fury
// burning, so a test can lay ground or water at a measured distance from the mouth and compare
// that distance with what the flame reports.
class FlameViewTest : public DragonFixture {
protected:
    // Flies right for 0.8 s so the dragon faces that way, stops it, then starts a fury that does
    // not run out and waits for the flame to show. The fury is still on when this returns, and the
    // flame belongs to the breath component.
    FireBreathDynamic& Breathe() {
        DragonPlayer& dragon = Spawn("dragon_classic");
        Hold(Key::Right);
        RunFor(0.8);
        ReleaseAll();
        // Both steps are needed: without motion nothing steers the dragon, and as a kinematic body
        // it is not moved by forces or gravity. Otherwise the mouth would drift away from the
        // positions the tests measure from.
        Motion().setEnabled(false);
        Motion().rbody()->setKinematic(true);
        FireBreathNew& breath = *dragon.GetComponent<FireBreathNew>();
        breath.setModInfiniteFury(true);
        breath.BeginFury(Type::Standard);
        FireBreathDynamic& flame = *breath.dragonFlameStandardInstance();
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
        // function that returns a reference. After a failure here the test therefore still runs
        // on.
        EXPECT_TRUE(RunUntil([&] { return flame.object().activeInHierarchy(); }, 30)) << "the flame shows soon";
        RunFrames(2);
        return flame;
    }
    static Vec3 Mouth(const FireBreathDynamic& flame) { return flame.transform().position(); }
    // Takes only emitters whose direct parent is named "Emitters"; those elsewhere under the flame
    // are passed over. The order of the search is kept, and the underwater test compares the list
    // in that order.
    static std::vector<ParticleEmitter*> Emitters(const FireBreathDynamic& flame) {
        std::vector<ParticleEmitter*> emitters;
        for (ParticleEmitter* emitter : flame.object().GetComponentsInChildren<ParticleEmitter>(true)) {
            if (emitter->transform().parent() && emitter->transform().parent()->name() == "Emitters")
                emitters.push_back(emitter);
        }
        return emitters;
    }
};

TEST_F(FlameViewTest, AFuryBreathesTheFirstColourAndAMegaFuryTheSecond) {
    DragonPlayer& dragon = Spawn("dragon_classic");
    FireBreathNew& breath = *dragon.GetComponent<FireBreathNew>();
    breath.BeginFury(Type::Standard);
    EXPECT_EQ(breath.currentColor(), FireColorType::RED);
    breath.EndFury(false);
    breath.BeginFury(Type::Mega);
    EXPECT_EQ(breath.currentColor(), FireColorType::BLUE);
}

TEST_F(FlameViewTest, AFuryEndedOrPausedWithinItsFirstQuarterSecondShowsNoFlame) {
    DragonPlayer& dragon = Spawn("dragon_classic");
    FireBreathNew& breath = *dragon.GetComponent<FireBreathNew>();
    const FireBreathDynamic& flame = *breath.dragonFlameStandardInstance();
    breath.BeginFury(Type::Standard);
    RunFrames(2);
    breath.EndFury(false);
    // Waits well past the quarter second, so a showing that was merely delayed and not called off
    // would be seen by now.
    RunFor(0.5);
    EXPECT_FALSE(flame.object().activeInHierarchy()) << "ended";

    breath.BeginFury(Type::Standard);
    RunFrames(2);
    breath.PauseFury();
    RunFor(0.5);
    EXPECT_FALSE(flame.object().activeInHierarchy()) << "paused";
}

TEST_F(FlameViewTest, TheBreathBurnsWithinItsArcAheadOfTheMouthWhileTheFuryLasts) {
    Breathe();
    FireBreathNew& breath = *InstanceManager::player()->GetComponent<FireBreathNew>();
    // Mouth and direction are read once and reused below, which holds because Breathe has pinned
    // the dragon in place.
    const Vec2 mouth = breath.mouthPosition().xy();
    const Vec2 ahead = breath.direction();
    EXPECT_TRUE(breath.IsInsideArea(mouth + ahead * 2.f));
    EXPECT_FALSE(breath.IsInsideArea(mouth - ahead * 30.f)) << "far behind";
    EXPECT_FALSE(breath.IsInsideArea(mouth + ahead * 200.f)) << "far beyond its reach";
    EXPECT_NEAR(breath.actualLength(), breath.length(), 1e-3f) << "nothing in the way";
    // A creature's circle is in it where it reaches into the arc, though its centre lie beyond.
    const auto circle = [](Vec2 at, float radius) { return CircleAreaBounds(Vec3(at.x, at.y, 0.f), radius); };
    const float reach = breath.actualLength();
    EXPECT_TRUE(breath.Overlaps(circle(mouth + ahead * 2.f, 0.5f)));
    // The centre lies 0.3 beyond the edge, but a circle of radius 0.5 reaches back to 0.2 inside
    // it, so the point test fails while the overlap succeeds. With the centre 1 beyond, the
    // nearest point is still 0.5 short.
    EXPECT_FALSE(breath.IsInsideArea(mouth + ahead * (reach + 0.3f)));
    EXPECT_TRUE(breath.Overlaps(circle(mouth + ahead * (reach + 0.3f), 0.5f))) << "across the arc's far edge";
    EXPECT_FALSE(breath.Overlaps(circle(mouth + ahead * (reach + 1.f), 0.5f))) << "short of it";
    EXPECT_FALSE(breath.Overlaps(circle(mouth - ahead * 30.f, 0.5f))) << "far behind";
    // The points tested next are the ones that passed above, so only the end of the fury can
    // change the answer.
    breath.EndFury(false);
    EXPECT_FALSE(breath.IsInsideArea(mouth + ahead * 2.f)) << "once the fury is over";
    EXPECT_FALSE(breath.Overlaps(circle(mouth + ahead * 2.f, 0.5f))) << "once the fury is over";
    // A mega fury reaches a fifth further.
    breath.BeginFury(Type::Mega);
    RunFor(0.5);
    // The fifth shows in actualLength alone; length() stays the figure it is measured against.
    EXPECT_NEAR(breath.actualLength(), breath.length() * 1.2f, 1e-3f);
    // A mouth turned edge on, its way out of the plane of play: the arc points straight ahead.
    Transform& turned = *SceneObjectExt::FindTransformRecursive(&InstanceManager::player()->object(), "mouth");
    // Turned a quarter either way, the mouth's heading has next to nothing left in x and y to make
    // a direction from. Both signs must give the same (1, 0), not a tiny leftover blown up to full
    // length.
    for (const float yaw : {90.f, -90.f}) {
        turned.setRotation(Quat::Euler(0.f, yaw, 0.f));
        RunFrames(1);
        EXPECT_EQ(breath.direction(), Vec2(1.f, 0.f)) << yaw;
    }
}

TEST_F(FlameViewTest, TheArcOpensFromFortyFiveDegreesFlyingStraightToNinetyAsTheDragonTurns) {
    Breathe();
    const FireBreathNew& breath = *InstanceManager::player()->GetComponent<FireBreathNew>();
    RigidBody& body = *Motion().rbody();
    body.setKinematic(false);  // to spin
    for (const auto& [turning, arc] : {std::pair(0.f, 45.f), {4.f, 63.f}, {10.f, 90.f}, {25.f, 90.f}}) {
        // The factors 0.6 and 0.8 make a unit vector, so the spin's magnitude equals turning while
        // no single axis carries it all. The arc widens by 4.5 degrees per unit: 4 gives 45 + 18 =
        // 63, 10 gives 90, and 25 is held at 90.
        body.setAngularVelocity(Vec3(0.f, turning * 0.6f, turning * 0.8f));
        RunFrames(1);
        EXPECT_NEAR(breath.arcAngle(), arc, 0.1f) << turning;
    }
    // Something that is no dragon and has no flight of its own breathes the narrowest arc.
    FireBreathNew& bare =
        *MakeTemplate("{'components': {'FireBreathNew': {}}}").Instantiate()->GetComponent<FireBreathNew>();
    RunFrames(1);
    bare.setModInfiniteFury(true);
    // This object's template names FireBreathNew alone, so beginning the fury and running its
    // frames must work with no dragon to ask.
    bare.BeginFury(Type::Standard);
    RunFrames(2);
    EXPECT_FLOAT_EQ(bare.arcAngle(), FireBreathNew::MIN_ARC_ANGLE);
}

TEST_F(FlameViewTest, EachFuryTheArcTakesTheDragonsFuryLengthGrownByItsPowerUpsWithinTheirBoundsAndByItsSize) {
    DragonPlayer& dragon = Spawn("dragon_classic");
    FireBreathNew& breath = *dragon.GetComponent<FireBreathNew>();
    const float base = dragon.data()->furyBaseLength() * breath.transform().localScale().x;
    // With a base of zero, each share below would compare zero with zero and prove nothing.
    ASSERT_GT(base, 0.f);
    // The bonus adds up over the run, and counts no lower than -90 % and no higher than +100 %.
    for (const auto& [added, share] : {std::pair(0.f, 1.f), {50.f, 1.5f}, {100.f, 2.f}, {-250.f, 0.1f}}) {
        // The calls add to one running sum: 0, 50, 150, then -100 percent. Held within the bounds
        // these count as 0, 50, 100 and -90, which gives the shares 1, 1.5, 2 and 0.1.
        breath.AddPowerUpLengthMultiplier(added);
        breath.BeginFury(Type::Standard);
        EXPECT_NEAR(breath.length(), base * share, 1e-4f) << added;
        // Ends this fury so that the next round begins a new one, which is when the grown length
        // is expected to show.
        breath.EndFury(false);
    }
}

TEST_F(FlameViewTest, AFullMeterWaitsWhileTheDragonPassesToAnotherArea) {
    DragonPlayer& dragon = Spawn("dragon_classic");
    FireBreathNew& breath = *dragon.GetComponent<FireBreathNew>();
    dragon.setChangingArea(true);
    // Far more than a meter should need, added while the area change is already under way, so that
    // the change is what holds the fury back.
    breath.AddFury(1e6f);
    RunFrames(3);
    EXPECT_FALSE(breath.IsFuryOn());
    // No fury is added after this, so the one that starts must come from the meter kept full
    // through the change.
    dragon.setChangingArea(false);
    RunFrames(2);
    EXPECT_TRUE(breath.IsFuryOn()) << "and breathes once it is there";
}

TEST_F(FlameViewTest, AtTheGroundTheFlameBouncesOffAPlaneAndInTheOpenItFlowsFree) {
    FireBreathDynamic& flame = Breathe();
    // The loops over the emitters would pass without checking a thing if the list were empty.
    ASSERT_FALSE(Emitters(flame).empty());
    for (ParticleEmitter* emitter : Emitters(flame)) EXPECT_FALSE(emitter->collision.plane) << "nothing in the way";
    EXPECT_FLOAT_EQ(flame.collisionDistance(), flame.collisionMaxDistance());

    const Vec3 along = flame.transform().right();
    const Vec3 wall = Mouth(flame) + along * 2.5f;
    // The box is 1 thick and its centre lies 0.5 past the wall point, so its near face stands
    // exactly 2.5 from the mouth.
    SceneObject& ground = Ground(wall + along * 0.5f, {1.f, 10.f, 10.f});
    RunFrames(2);
    // Fatal on failure, since the plane is dereferenced in the checks that follow.
    ASSERT_TRUE(flame.collisionPlane());
    EXPECT_NEAR(flame.collisionDistance(), 2.5f, 0.05f);
    EXPECT_NEAR((flame.collisionPlane()->position() - wall).length(), 0.f, 0.05f);
    EXPECT_NEAR(Vec3::Dot(flame.collisionPlane()->up(), -along), 1.f, 0.01f) << "the plane faces the flame";
    for (ParticleEmitter* emitter : Emitters(flame))
        EXPECT_EQ(emitter->collision.plane.get(), flame.collisionPlane().get());

    ground.Destroy();
    RunFrames(2);
    for (ParticleEmitter* emitter : Emitters(flame)) EXPECT_FALSE(emitter->collision.plane);
}

TEST_F(FlameViewTest, UnderWaterTheFlameStopsAtTheSurfaceGivesWayToBubblesAndComesBackAbove) {
    FireBreathDynamic& flame = Breathe();
    const Vec3 along = flame.transform().right();
    ASSERT_GT(along.x, 0.9f) << "the dragon faces right";
    // The water is laid from this point: its centre is 8.5 behind the mouth and it is 20 wide, so
    // it runs from 18.5 behind to 1.5 ahead with the mouth inside. That layout is along x, hence
    // the check on the dragon's heading.
    const Vec3 mouth = Mouth(flame);
    // Water up to 1.5 ahead of the mouth: the flame leaves it through its side, seen from within.
    Volume("Water", {mouth.x + 1.5f - 10.f, mouth.y, 0.f}, {20.f, 20.f, 10.f});
    RunFrames(3);
    ASSERT_LT(flame.collisionDistance(), flame.collisionMaxDistance());
    EXPECT_NEAR(flame.collisionDistance(), 1.5f, 0.1f);
    EXPECT_NEAR(flame.collisionPlane()->position().x, mouth.x + 1.5f, 0.1f);
    // The water's side faces away from the mouth here, so the plane has to be turned round against
    // the flame for the particles to meet its front.
    EXPECT_NEAR(Vec3::Dot(flame.collisionPlane()->up(), -along), 1.f, 0.01f);
    for (ParticleEmitter* emitter : Emitters(flame))
        EXPECT_EQ(emitter->collision.plane.get(), flame.collisionPlane().get());
    // Under water the flame gives way to its bubbles, and back above the surface the bubbles to the flame.
    const auto emitting = [&] {
        // Pairs each emitter's name with its state, so one comparison covers both and also fails
        // on an extra, missing or reordered emitter.
        std::vector<std::pair<std::string, bool>> found;
        for (const ParticleEmitter* emitter : Emitters(flame))
            found.emplace_back(emitter->object().name(), emitter->emitting());
        return found;
    };
    using Emitting = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(emitting(), (Emitting{{"PS_FireBreath(Clone)", false}, {"PS_FireBreathUnderwater(Clone)", true}}));
    // The water is 20 high and centred on the mouth, so its surface is 10 above; rising 12 brings
    // the mouth out by 2. The transform is moved directly because motion is off and the body
    // kinematic.
    Motion().transform().setPosition(Motion().transform().position() + Vec3(0.f, 12.f, 0.f));
    RunFrames(3);
    EXPECT_EQ(emitting(), (Emitting{{"PS_FireBreath(Clone)", true}, {"PS_FireBreathUnderwater(Clone)", false}}));
}

TEST_F(FlameViewTest, TheFlameGrowsFromTheReferenceLengthsAndOnceHiddenLingersUntilItsParticlesDie) {
    FireBreathDynamic& flame = Breathe();
    // Half the reference length at twice the scale must come out the same as the full reference
    // length, an effect scale of 1.
    flame.setEffectScale(FireBreathDynamic::CURRENT_DRAGONBABY_REFERENCEVALUE / 2, 2.f);
    EXPECT_NEAR(flame.effectScale(), 1.f, 1e-4f) << "the hatchling's flame is the scale of its effects";
    EXPECT_NEAR(flame.collisionMaxDistance(), 2.f * FireBreathDynamic::CURRENT_DRAGONBABY_REFERENCEVALUE, 1e-4f);
    // The two reference lengths anchor the scale at 1 and 2, and the emitters' own transforms must
    // carry the result.
    flame.setEffectScale(FireBreathDynamic::CURRENT_DRAGONCLASSIC_REFERENCEVALUE, 1.f);
    EXPECT_NEAR(flame.effectScale(), 2.f, 1e-4f);
    for (ParticleEmitter* emitter : Emitters(flame)) EXPECT_NEAR(emitter->transform().localScale().x, 2.f, 1e-4f);

    flame.EnableFlame(false, false);
    // No frame runs in between: emission stops within the call itself, while the object stays
    // active for the particles already in the air.
    for (ParticleEmitter* emitter : Emitters(flame)) EXPECT_FALSE(emitter->emitting());
    RunFrames(2);
    EXPECT_TRUE(flame.object().activeSelf()) << "what it breathed last still burns";
    EXPECT_TRUE(RunUntil([&] { return !flame.object().activeSelf(); }, 150)) << "and then it is put away";
}

TEST_F(FlameViewTest, InTheDarkOfACaveTheFlameIsDrawnOverTheDarkAndOutOfItAsBefore) {
    FireBreathDynamic& flame = Breathe();
    ASSERT_FALSE(flame.fireRushMaterials().empty());
    // Compares each material with its own stored queue, so the offset must be exact. An empty list
    // would pass for any offset, hence the assertion above.
    const auto raised = [&](int by) {
        for (const auto& backup : flame.fireRushMaterials()) {
            if (backup.mat->renderQueue() != backup.renderQueue + by) return false;
        }
        return true;
    };
    EXPECT_TRUE(raised(0));
    SceneObject& dark = *SceneObject::Create("DarkZone");
    dark.AddComponent<HUDDarkZoneEffect>();
    RunFrames(1);
    Messenger::Broadcast<MessengerEvents::DARK_ZONE_TOGGLE>(true, nullptr);
    // Over several frames an offset added anew each frame would pile up and miss the exact match.
    RunFrames(3);
    EXPECT_TRUE(raised(FireBreathDynamic::DARK_ZONE_QUEUE_OFFSET)) << "raised once, however long it stays dark";
    // No message announces the end of the dark, so the queues must come back from the zone's
    // destruction alone.
    dark.Destroy();
    RunFrames(2);
    EXPECT_TRUE(raised(0));
}

TEST_F(FlameViewTest, InTheDarkAFuryWidensTheCandleRoundByItsMultiplierUpToTwiceTheScreen) {
    Breathe();
    const PropertyId radius{"_Radius"};
    // The round of each candle, and how wide it shows in the fury.
    for (const auto& [candle, widened] : {std::pair{0.5f, 0.8f}, std::pair{1.5f, 2.f}}) {
        SceneObject& dark = *SceneObject::Create("DarkZone");
        HUDDarkZoneEffect& effect = *dark.AddComponent<HUDDarkZoneEffect>();
        // The two fields are reached by name and written through raw addresses, so the cast types
        // must match the declared field types exactly. Keeping a hold on the material lets the
        // test read the radius that is written to it.
        const auto material = std::make_shared<Material>();
        *static_cast<float*>(effect.objectClass().FindField("fireRushMultiplier")->In(&effect).address) = 1.6f;
        *static_cast<std::shared_ptr<Material>*>(
            effect.objectClass().FindField("candleMaterial")->In(&effect).address) = material;
        RunFrames(1);
        HUDDarkZoneEffect::hotInitialize({candle, 0.5f, Color::black, Color::black});
        // Gives the multiplier time to settle at its full value before it is measured.
        RunFrames(90);
        EXPECT_NEAR(effect.currentFireRushMultiplier(), 1.6f, 0.01f);
        // A candle of 0.5 shows as 0.5 x 1.6 = 0.8; one of 1.5 would show as 2.4 and is held at 2.
        EXPECT_NEAR(material->GetFloat(radius), widened, 0.02f) << "a round of " << candle;
        // True in the last round only. Ending the fury in the first would leave none to widen the
        // second candle.
        if (widened == 2.f) {
            Scenes::FindComponent<FireBreathNew>(true)->EndFury(false);
            RunFrames(90);
            EXPECT_NEAR(material->GetFloat(radius), candle, 0.02f) << "out of the fury, the candle's own round";
        }
        // The zone is removed and a frame run before the next is made, so that two zones do not
        // overlap.
        dark.Destroy();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace game
