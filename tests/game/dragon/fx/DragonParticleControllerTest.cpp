// The effects of the shipped dragon's body, on the dragon of a run.
#include "engine/particles/ParticleEmitter.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/fx/particles/ParticleManager.h"

namespace game {
namespace {

// Gives the tests two helpers: one hangs an extra looping emitter on the dragon and registers it
// with the controller, the other looks up an emitter by its path below the controller. The tests
// then call the controller's handlers directly or broadcast messages, and read the emitters'
// state.
class DragonParticleControllerTest : public DragonFixture {
protected:
    /// A looping effect worn on the body, already playing.
    static ParticleEmitter& BodyEffect(DragonParticleController& controller, bool inWater, bool whenDead,
                                       bool outOfWater) {
        SceneObject& effect = *SceneObject::Create("bodyEffect");
        effect.transform().SetParent(&controller.transform());
        ParticleEmitter& emitter = *effect.AddComponent<ParticleEmitter>();
        emitter.rate = 10.f;
        // Played before it is registered, so a later emitting() of false means that the controller
        // stopped it and not that it had never begun.
        emitter.Play();
        DragonParticleController::BodyParticle body;
        body.m_stopInsideWater = inWater;
        body.m_stopWhenDead = whenDead;
        body.m_stopOutsideWater = outOfWater;
        // The controller gets a bare pointer to the emitter, which belongs to the scene object
        // made above, so that object has to outlive the checks.
        body.m_particleReference = &emitter;
        controller.AddBodyParticle(body);
        return emitter;
    }
    // The path starts at the controller's own transform, as in "belly/PS_Skimming(Clone)". A path
    // that leads nowhere gives null, so callers assert the result before using it.
    static ParticleEmitter* Child(const DragonParticleController& controller, std::string_view path) {
        const Ptr<Transform> found = controller.transform().Find(path);
        return found ? found->GetComponent<ParticleEmitter>().get() : nullptr;
    }
};

TEST_F(DragonParticleControllerTest, BodyEffectsStopInWaterOrAtDeathAndPlayAgainAfter) {
    DragonParticleController& fx = *Spawn().particleController();
    ParticleEmitter& dry = BodyEffect(fx, true, false, false);
    ParticleEmitter& mortal = BodyEffect(fx, false, true, false);
    ParticleEmitter& wet = BodyEffect(fx, false, false, true);

    // The handler is called by hand with no water volume, so the stop has to come from the flag
    // alone. Only the effect with m_stopInsideWater reacts; the other two prove that it is not a
    // general stop.
    fx.OnEnterWater(nullptr);
    EXPECT_FALSE(dry.emitting()) << "an ember goes out in the water";
    EXPECT_TRUE(mortal.emitting());
    EXPECT_TRUE(wet.emitting());
    fx.OnExitWater(nullptr);
    EXPECT_TRUE(dry.emitting()) << "and lights again out of it";
    EXPECT_FALSE(wet.emitting()) << "one that lives in the water stops out of it";

    // The dragon is out of the water again here, so dry is playing and has to stay so: a knock-out
    // touches just the effect marked m_stopWhenDead.
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    EXPECT_FALSE(mortal.emitting());
    EXPECT_TRUE(dry.emitting());
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::MUMMY);
    EXPECT_TRUE(mortal.emitting()) << "a mummy's revive shows no burst, yet the body's effects come back";
}

TEST_F(DragonParticleControllerTest, TheDrowningWarningIsOnlyUnderWaterAndHurriesTheBubbles) {
    DragonParticleController& fx = *Spawn().particleController();
    const Ptr<Transform> mouth = InstanceManager::player()->GetComponent<DragonEatBehaviour>()->mouth();
    ASSERT_TRUE(mouth);
    ParticleEmitter* lastAir = nullptr;
    // The argument true takes in inactive objects. The warning is still switched off at this
    // point, as the first check below shows, and would otherwise not be found.
    for (ParticleEmitter* emitter : mouth->object().GetComponentsInChildren<ParticleEmitter>(true)) {
        if (emitter->object().name().starts_with("PS_NoAirBubbles")) lastAir = emitter;
    }
    ParticleEmitter* bubbles = Child(fx, "mouth/PS_DragonBubbles(Clone)");
    ASSERT_TRUE(lastAir);
    ASSERT_TRUE(bubbles);
    // The calm rate is read before any warning, since the later checks compare against it:
    // unchanged in the air, three times as much under water, and back to it on the next dive.
    const float rate = bubbles->rate.multiplier;

    fx.OnNoAirBubbles();
    EXPECT_FALSE(lastAir->object().activeSelf()) << "out of the water there is nothing to warn of";
    EXPECT_EQ(bubbles->rate.multiplier, rate);

    fx.OnEnterWater(nullptr);
    fx.OnNoAirBubbles();
    EXPECT_TRUE(lastAir->emitting());
    EXPECT_FLOAT_EQ(bubbles->rate.multiplier, rate * 3);
    fx.OnExitWater(nullptr);
    fx.OnEnterWater(nullptr);
    EXPECT_FLOAT_EQ(bubbles->rate.multiplier, rate) << "each dive starts at the calm rate";
}

// The boost's trails stream only while the dragon flies at most of its top speed, and the bubbles only once it is
// deeper under the water than its own size.
TEST_F(DragonParticleControllerTest, TrailsNeedSpeedAndBubblesNeedDepth) {
    // The box is centred at -10 and 20 high, so the surface lies at y = 0. That is why the depth
    // further down is simply the negated height.
    Volume("Water", {0.f, -10.f, 0.f}, {400.f, 20.f, 10.f});
    DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 60.f, 0.f});
    DragonParticleController& fx = *dragon.particleController();
    RunFrames(2);
    ParticleEmitter* trails = nullptr;
    for (ParticleEmitter* emitter : dragon.GetComponentsInChildren<ParticleEmitter>(true)) {
        if (emitter->object().name().starts_with("PS_BoostTrails")) trails = emitter;
    }
    ASSERT_TRUE(trails);
    // Switching the trails on is not enough to make them stream: the dragon still hovers, so ten
    // frames later nothing may be emitting.
    fx.ActivateTrails();
    RunFrames(10);
    EXPECT_FALSE(trails->emitting()) << "hovering";
    // Boosted from rest, it gathers speed before they stream.
    Hold(Key::Right);
    Hold(Key::X);
    // Counts the frames in which the boost is held but the trails are still off. More than two of
    // them are required, which shows that the trails waited for speed and did not start with the
    // key press.
    int slowFrames = 0;
    for (int frame = 0; frame < 120 && !trails->emitting(); ++frame) {
        RunFrames(1);
        if (!trails->emitting()) ++slowFrames;
    }
    ASSERT_TRUE(trails->emitting());
    EXPECT_GT(slowFrames, 2);
    EXPECT_GT(dragon.dragonMotion()->howFast(), 0.85f);
    ReleaseAll();
    fx.DeactivateTrails();

    ParticleEmitter* bubbles = Child(fx, "mouth/PS_DragonBubbles(Clone)");
    ASSERT_TRUE(bubbles);
    // Puts the dragon 3 above the surface with the keys released, so that holding Down takes it
    // through the shallow water first and the deep water after.
    dragon.dragonMotion()->MoveToSpawnPosition({Position().x, 3.f, 0.f});
    Hold(Key::Down);
    int shallow = 0;
    int deep = 0;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        // Frames in the air, or in any state other than InsideWater, say nothing about depth and
        // are left out of both counts.
        if (dragon.dragonMotion()->state() != DragonMotion::State::InsideWater) continue;
        const float depth = -fx.transform().position().y;
        // A band of 0.3 on either side of the threshold is not judged. Were waterDepth() 2, depths
        // below 1.7 would have to be without bubbles, those above 2.3 with them, and 1.9 would
        // pass either way.
        if (depth < fx.waterDepth() - 0.3f) {
            ++shallow;
            EXPECT_FALSE(bubbles->playing()) << "at " << depth;
        } else if (depth > fx.waterDepth() + 0.3f) {
            ++deep;
            EXPECT_TRUE(bubbles->playing()) << "at " << depth;
        }
    }
    // Both counts must have grown, or the checks inside the loop could pass without ever having
    // run.
    EXPECT_GT(shallow, 0);
    EXPECT_GT(deep, 0);
}

TEST_F(DragonParticleControllerTest, AFastDragonJustAboveTheWaterSkimsItAndASlowOneDoesNot) {
    // Centred at 45 and 10 high, the water has its surface at y = 50. The dragon starts 0.6 above
    // it, close enough to skim, so it is the missing speed that keeps skimming() false at first.
    Volume("Water", {0.f, 45.f, 0.f}, {400.f, 10.f, 4.f});
    DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 50.6f, 0.f});
    DragonParticleController& fx = *dragon.particleController();
    RunFrames(2);
    EXPECT_FALSE(fx.skimming()) << "hovering is no skimming";

    Hold(Key::Right);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return fx.skimming(); }, 20));
    ParticleEmitter* spray = Child(fx, "belly/PS_Skimming(Clone)");
    ASSERT_TRUE(spray);
    EXPECT_TRUE(spray->emitting());
    // The spray hangs under the belly, which is above the water, yet its world height has to be
    // that of the surface. It therefore cannot simply keep a fixed offset from its parent.
    EXPECT_NEAR(spray->transform().position().y, 50.f, 0.01f) << "the spray stands on the surface";
    // Skimming has to hold over the following frames too, so a state that flips on and off from
    // frame to frame fails here.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        EXPECT_TRUE(fx.skimming() && spray->emitting()) << "it goes on skimming, frame " << frame;
    }
    dragon.dragonMotion()->MoveToSpawnPosition({Position().x, 60.f, 0.f});
    EXPECT_TRUE(RunUntil([&] { return !fx.skimming(); }, 3)) << "high above the water it ends";
    EXPECT_FALSE(spray->emitting());
}

TEST_F(DragonParticleControllerTest, AGentleEntryOrExitMakesNoSplashAndADiveDoesEvenInAnAreaEnteredLater) {
    Volume("Water", {0.f, 45.f, 0.f}, {400.f, 10.f, 4.f});
    DragonParticleController& fx = *Spawn("dragon_baby", {0.f, 53.f, 0.f}).particleController();
    RunFrames(2);
    // Both handlers return whether a splash was made. They are called while the dragon rests 3
    // above the water, so its lack of speed decides the answer.
    EXPECT_FALSE(fx.OnEnterWater(nullptr)) << "at rest it slips in without a splash";
    EXPECT_FALSE(fx.OnExitWater(nullptr)) << "and out again";
    RunFrames(1);

    // A new area throws away the pools of the last one, the splashes' among them.
    ParticleManager::Clear();
    // The area message follows the clearing, and it is the controller's chance to get a splash
    // pool again. Without a new one the dive below would have nothing to show.
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    const auto splashes = [] {
        int count = 0;
        for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(false))
            count += emitter->object().name().starts_with("PS_WaterSplashEnter");
        return count;
    };
    Hold(Key::Down);
    Hold(Key::X);
    ASSERT_TRUE(RunUntil([&] { return fx.insideWater(); }, 60));
    // Exactly one splash: the two gentle calls left none behind, and the real crossing makes its
    // own once.
    EXPECT_EQ(splashes(), 1);
}

TEST_F(DragonParticleControllerTest, AWingBeatRaisesDustOnlyCloseAboveTheGround) {
    Ground({0.f, 0.f, 0.f}, {400.f, 1.f, 4.f});
    DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 30.f, 0.f});
    DragonParticleController& fx = *dragon.particleController();
    // The emitter must be playing as well as bear the name, so an idle one waiting in the scene
    // does not count as raised dust.
    const auto dust = [] {
        for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(false))
            if (emitter->object().name().starts_with("PS_LandingDust") && emitter->playing()) return emitter;
        return static_cast<ParticleEmitter*>(nullptr);
    };
    RunFrames(2);
    fx.WingsEvent();
    EXPECT_FALSE(dust()) << "high in the air";
    // The ground is 1 high and centred on 0, so its top is at 0.5 and the dragon now hovers 1
    // above it, against almost 30 before.
    dragon.dragonMotion()->MoveToSpawnPosition({Position().x, 1.5f, 0.f});
    RunFrames(2);
    fx.WingsEvent();
    const ParticleEmitter* raised = dust();
    ASSERT_TRUE(raised);
    EXPECT_NEAR(raised->transform().position().y, 0.5f, 0.5f) << "on the ground below";
}

TEST_F(DragonParticleControllerTest, AFastCrossingIntoSpaceOrBackDragsACloudTrail) {
    for (const bool fast : {false, true}) {
        DragonParticleController& fx = *Spawn().particleController();
        ParticleEmitter* trail = Child(fx, "centre/PS_CloudTrail(Clone)");
        ASSERT_TRUE(trail);
        fx.OnEnterOuterSpace(fast);
        EXPECT_EQ(trail->emitting(), fast);
        // Stopped and cleared between the two crossings. Otherwise the trail begun on entry would
        // still be emitting, and the check after the exit would pass even if OnExitOuterSpace did
        // nothing.
        trail->Stop();
        trail->Clear();
        fx.OnExitOuterSpace(fast);
        EXPECT_EQ(trail->emitting(), fast);
    }
}

// A skin's golden touch rolls out from the middle of the dragon at each wave that turns what is on screen to gold.
TEST_F(DragonParticleControllerTest, TheGoldenTouchBurstsFromTheMiddleOfTheDragon) {
    DragonParticleController& fx = *Spawn().particleController();
    // Preparing comes first: it puts the effect under the centre, active but silent, and
    // PlayTransformGoldParticle then only has to start it.
    fx.PrepareTransformGoldParticle();
    ParticleEmitter* gold = Child(fx, "centre/FX_PF_ChineseGoldBurst(Clone)");
    ASSERT_TRUE(gold) << "the shipped effect is found by its name";
    EXPECT_TRUE(gold->object().activeSelf());
    EXPECT_FALSE(gold->emitting());
    fx.PlayTransformGoldParticle();
    EXPECT_TRUE(gold->emitting());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class DragonBurstsTest : public DragonFixture {
protected:
    // Matches by prefix because instances carry a suffix such as "(Clone)" after the template's
    // name. Each match adds 1, the value of true as a number.
    static int Count(std::string_view prefix) {
        int count = 0;
        for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(false))
            count += emitter->object().name().starts_with(prefix);
        return count;
    }
};

TEST_F(DragonBurstsTest, ALostShieldShattersTowardWhatBrokeItAndAPetsReviveBloomsAndBothClearAway) {
    DragonPlayer& dragon = Spawn();
    SceneObject& hunter = *SceneObject::Create("hunter");
    // Five units to the right of the dragon, so the direction in which the shards should fly is
    // exactly Vec3::right.
    hunter.transform().setPosition(dragon.transform().position() + Vec3(5.f, 0.f, 0.f));
    Messenger::Broadcast<MessengerEvents::PLAYER_LOST_SHIELD>(DamageType::ARROW, &hunter.transform());
    Messenger::Broadcast<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>();
    ASSERT_EQ(Count("PS_ShieldLost"), 1);
    ASSERT_EQ(Count("PS_PetRevive"), 1);
    ParticleEmitter* shards = nullptr;
    for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(false)) {
        if (emitter->object().name().starts_with("PS_ShieldLost")) shards = emitter;
    }
    EXPECT_TRUE(shards->emitting());
    EXPECT_NEAR(shards->transform().localScale().x, dragon.data()->scale(), 1e-4f) << "as big as the dragon";
    // The burst is already emitting, but its particles appear only as frames run, so one has to
    // pass before their velocities can be read.
    RunFrames(1);
    ASSERT_GT(shards->particleCount(), 0);
    Vec3 flight;
    // Each velocity is normalized before it is added, so a fast shard weighs no more than a slow
    // one. A dot product above 0.8 puts the mean direction within about 37 degrees of the hunter.
    for (const Particle& shard : shards->particles()) flight += shard.velocity.normalized();
    EXPECT_GT(Vec3::Dot(flight.normalized(), Vec3::right), 0.8f) << "the shards fly off toward the hunter";
    ASSERT_EQ(dragon.particleController()->bursts(), 2);
    EXPECT_TRUE(RunUntil([&] { return Count("PS_ShieldLost") == 0 && Count("PS_PetRevive") == 0; }, 90))
        << "once they have died out, nothing is left of them";
    // One more frame lets the controller notice that the two objects are gone and drop its entries
    // for them.
    RunFrames(1);
    EXPECT_EQ(dragon.particleController()->bursts(), 0) << "nor of the controller's hold on them";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DragonBurstsTest, TheMummyPowerBurstsWhereTheDragonIs) {
    DragonPlayer& dragon = Spawn();
    const Vec3 at = dragon.transform().position();
    dragon.particleController()->CastMummyPower();
    ParticleEmitter* burst = nullptr;
    for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(false)) {
        if (emitter->object().name().starts_with("PS_MummyPower")) burst = emitter;
    }
    ASSERT_TRUE(burst) << "the shipped effect, out in the scene";
    EXPECT_TRUE(burst->object().activeSelf());
    EXPECT_TRUE(burst->emitting());
    // No frame runs between reading the dragon's position and this check, so the two can be
    // compared exactly.
    EXPECT_EQ(burst->transform().position(), at);
}

}  // namespace
}  // namespace game
