// The small components that play, repeat, place and switch effects for the objects that carry them.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/base/DateTime.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "game/ContentFixture.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/ContentManager.h"
#include "game/fx/particles/EffectSpawners.h"
#include "game/fx/particles/EmitterComponents.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/fx/particles/ViewParticleSpawner.h"

namespace game {
namespace {

// The components under test mostly start effects by resource name, so the fixture readies the
// shipped content before any test body runs. Tests then observe the outcome from outside: how many
// effects are in the scene, whose children they are, and whether they emit.
class ParticleComponentsTest : public ContentFixture {
protected:
    ParticleComponentsTest() {
        ContentManager::InitContent(false);
        LoadShippedBundles();
    }
    // The time scale is global and one of the tests slows and stops it. Restoring it here covers a
    // test that ends early on a failed assertion too.
    ~ParticleComponentsTest() override { Time::setScale(1.f); }

    /// The shown instances of the dust effect.
    static int Dust() {
        // The name has to match exactly, and each match adds one, since the comparison counts as 0
        // or 1.
        int shown = 0;
        for (ParticleControl* control : Scenes::FindComponents<ParticleControl>())
            shown += control->object().name() == "FX_Dust";
        return shown;
    }
};

// A round is the duration of 2 seconds plus a pause of 0 to 1, so starts lie 2 to 3 seconds apart.
// A start at 0.4 followed by a pause of 0.7 puts the next at 3.1.
TEST_F(ParticleComponentsTest, AnEmitterWithRandomPausesWaitsThenReplaysEveryDurationPlusAPause) {
    const ParticleEmitter& emitter = *MakeTemplate(R"({'components': {
        'ParticleEmitter': {'duration': 2, 'loop': false, 'rate': 5},
        'ParticleSystemAdvancedSetup': {'overrideDelay': true, 'delayRange': [0, 1],
                                        'overrideColor': true, 'startColors': [[1, 0, 0, 1]]}}})")
                                          .Instantiate()
                                          ->GetComponent<ParticleEmitter>();
    EXPECT_FALSE(emitter.emitting()) << "it waits for its first pause";
    EXPECT_EQ(emitter.startColor.color, Color::red);

    std::vector<double> starts;
    float last = 0.f;
    // Twelve seconds are enough for the four starts required below even when each pause is the
    // longest: they would fall at about 1, 4, 7 and 10 seconds.
    for (int frame = 0; frame < 30 * 12; ++frame) {
        RunFrames();
        // The first start is the first frame found emitting. Later ones show as the emitter's own
        // time falling back below its last value, which works even if no frame is seen without
        // emission between two rounds.
        if (emitter.emitting() && (starts.empty() || emitter.time() < last)) starts.push_back(Time::Now());
        last = emitter.time();
    }
    ASSERT_GE(starts.size(), 4u);
    EXPECT_LE(starts[0], 1.1);
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 1.95) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 3.05) << i;
    }
}

// The component sits on the parent alone, yet the child must keep real time as well. Both emitters
// last 10 seconds, so the two passes of one second end neither of them.
TEST_F(ParticleComponentsTest, AnEmitterThatIgnoresTheTimeScaleRunsOnRealTimeWhenSlowedOrPaused) {
    SceneObject& effect = *MakeTemplate(R"({'components': {
        'ParticleEmitter': {'duration': 10, 'loop': false, 'rate': 5}, 'ParticleSystemIgnoreTimescale': {}},
        'children': {'sparks': {'components': {'ParticleEmitter': {'duration': 10, 'loop': false}}}}})")
                               .Instantiate();
    const ParticleEmitter& emitter = *effect.GetComponent<ParticleEmitter>();
    const ParticleEmitter& child = *effect.FindDescendant("sparks")->GetComponent<ParticleEmitter>();
    for (const float scale : {0.5f, 0.f}) {
        Time::setScale(scale);
        // Both times carry on from the pass before, so progress is measured from here. An emitter
        // that followed the time scale would advance by 0.5 and then by 0.
        const float from = emitter.time();
        const float childFrom = child.time();
        RunFor(1);
        EXPECT_NEAR(emitter.time() - from, 1.f, 0.05f) << "at time scale " << scale;
        EXPECT_NEAR(child.time() - childFrom, 1.f, 0.05f) << "at time scale " << scale;
    }
}

// The handlers are called directly, so the dragon can stand clear of the gate and no physics
// contact is needed to set them off.
TEST_F(ParticleComponentsTest, ATriggerSpawnsWhereThePlayerTouchesItOnTheEventsItIsSetTo) {
    const struct {
        const char* event;
        // `onExit` is the total after both events, not what the exit adds: with `Enter` the one
        // effect from entering is still there, and with `Both` a second joins it.
        int onEnter, onExit;
    } kCases[] = {{"Enter", 1, 1}, {"Exit", 0, 1}, {"Both", 1, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.event);
        // The doubled braces are the formatter's escape for single ones; the lone `{}` takes the
        // event's name.
        SceneObject& gate = *MakeTemplate(fmt::format(R"({{'components': {{'BoxCollider': {{'trigger': true}},
            'ParticleTrigger': {{'particle': 'FX_Dust', 'event': '{}'}}}}}})",
                                                      c.event))
                                 .Instantiate();
        SceneObject& dragon = *MakeTemplate("{'tag': 'Player', 'components': {'SphereCollider': {}}}").Instantiate();
        SceneObject& sheep = *MakeTemplate("{'components': {'SphereCollider': {}}}").Instantiate();
        dragon.transform().setPosition({5, 0.2f, 0});
        dragon.transform().setRotation(Quat::Euler(0, 0, 30));
        RunFrames();
        Component& trigger = *gate.GetComponent<ParticleTrigger>();
        trigger.OnTriggerEnter(*sheep.GetComponent<Collider>());
        EXPECT_EQ(Dust(), 0) << "only the player sets it off";
        trigger.OnTriggerEnter(*dragon.GetComponent<Collider>());
        EXPECT_EQ(Dust(), c.onEnter);
        trigger.OnTriggerExit(*dragon.GetComponent<Collider>());
        EXPECT_EQ(Dust(), c.onExit);
        for (ParticleControl* control : Scenes::FindComponents<ParticleControl>()) {
            // The dragon's centre is at x = 5, but the effect belongs on the gate's side that
            // faces it, at x = 0.5 and at the dragon's height of 0.2. Its rotation is the
            // dragon's, not the gate's.
            EXPECT_EQ(control->transform().position(), Vec3(0.5f, 0.2f, 0));
            EXPECT_EQ(control->transform().rotation(), dragon.transform().rotation());
        }
        gate.Destroy();
        // Effects left over from this case would be counted in the next one, so three seconds are
        // given for them to return and the test stops if one remains.
        RunFor(3);
        ASSERT_EQ(Dust(), 0) << "the effects return themselves";
    }
}

// The delay lies between the checks at 0.3 and 0.7 seconds after an entry. The first entry is cut
// short at 0.3 and followed by a full second, in which an effect that was not cancelled would
// appear.
TEST_F(ParticleComponentsTest, AStateSpawnsItsEffectOnceAfterTheDelayOfEachEntryItStaysFor) {
    SceneObject& rig = *Resources::LoadTemplate("fx/PF_Sparks")->Instantiate();
    Animator& animator = *rig.GetComponent<Animator>();
    // Counts active direct children, so an inactive one does not pass for a playing effect.
    const auto attached = [&] {
        int count = 0;
        for (const SceneObject* child : rig.children()) count += child->activeSelf() && child->name() == "FX_Dust";
        return count;
    };
    RunFrames(2);
    animator.SetBool("cast", true);
    RunFor(0.3);
    EXPECT_EQ(attached(), 0);
    animator.SetBool("cast", false);
    RunFor(1);
    EXPECT_EQ(attached(), 0) << "the state was left before its delay ended";

    animator.SetBool("cast", true);
    RunFor(0.3);
    EXPECT_EQ(attached(), 0) << "the delay starts again at each entry";
    RunFor(0.4);
    EXPECT_EQ(attached(), 1);
    RunFor(0.5);
    EXPECT_EQ(attached(), 1) << "once for each entry";
}

// The sound is tied to the effect's life, not to the spawner's: it starts with the spawn, hangs
// from the torch, and is given up when the effect goes back.
TEST_F(ParticleComponentsTest, ASpawnerWithASoundPlaysItOnTheObjectWithTheEffectAndLetsItGoWhenReturned) {
    using enum ViewParticleSpawner::State;
    SceneObject& torch = *MakeTemplate(R"({'components': {'ViewParticleSpawnerAndSound':
        {'activationMode': 'MANUAL', 'particleDatas': 'FX_Dust', 'sound': 'test_hum'}}})")
                              .Instantiate();
    ViewParticleSpawner& spawner = *torch.GetComponent<ViewParticleSpawner>();
    RunFrames();
    // In `MANUAL` mode a frame passes without a spawn, so the later count of one comes from the
    // call to `Spawn`.
    EXPECT_TRUE(AudioController::Sounding("test_hum").empty());
    spawner.Spawn();
    RunFrames(2);
    ASSERT_EQ(spawner.state(), SPAWNED);
    ASSERT_EQ(AudioController::Sounding("test_hum").size(), 1u);
    EXPECT_EQ(AudioController::Sounding("test_hum").front()->object().parent(), &torch) << "it follows the object";

    spawner.Stop();
    // `Stop` does not finish at once; the spawner is `IDLE` when the effect has been returned, and
    // the second spawn waits for that.
    ASSERT_TRUE(RunUntil([&] { return spawner.state() == IDLE; }));
    spawner.Spawn();
    RunFrames(2);
    // The first sound is still playing, so two are heard. Had the spawner held on to it, there
    // would be one.
    EXPECT_EQ(AudioController::Sounding("test_hum").size(), 2u)
        << "the returned effect let its sound go, so the new one brings its own";
}

// Covers both ways out of view. Seen again while still dying down, the spawner goes from
// `RETURN_NOT_VISIBLE` back to `SPAWNED` with the same child; left unseen, it gives the child up,
// waits in `SPAWN_WHEN_VISIBLE`, and spawns anew on return.
TEST_F(ParticleComponentsTest, AnAutomaticSpawnerLetsItsEffectFinishOutOfViewAndReplaysItInPlaceIfItComesBackFirst) {
    using enum ViewParticleSpawner::State;
    // A camera held where it is put, rather than going back to the place it follows.
    const GameEye eye = MakeGameEye({0.f, 0.f, -20.f});
    eye.camera.setEnabled(false);
    const auto look = [&](float x) {
        eye.look({x, 0.f, -20.f});
        // The planes are refreshed by hand after the move, so that the next frame judges what is
        // in view from the new place.
        eye.camera.UpdateFrustumPlanes();
    };
    const auto away = [&] { look(400.f); };
    const auto back = [&] { look(0.f); };
    SceneObject& candle =
        *MakeTemplate("{'components': {'ViewParticleSpawner': {'particleDatas': 'FX_CandleFlame'}}}").Instantiate();
    const ViewParticleSpawner& spawner = *candle.GetComponent<ViewParticleSpawner>();
    RunFrames(2);
    ASSERT_EQ(spawner.state(), SPAWNED);
    ASSERT_EQ(candle.children().size(), 1u);
    // Kept for its address: finding the same child later shows that the effect was replayed and
    // not replaced.
    const SceneObject* flame = candle.children().front();

    // Lets some flames build up first, since an effect with nothing alive would have nothing to
    // finish when the camera turns away.
    RunFor(0.6);
    away();
    RunFrames(3);
    EXPECT_EQ(spawner.state(), RETURN_NOT_VISIBLE) << "its flames are still dying down";
    back();
    RunFrames();
    EXPECT_EQ(spawner.state(), SPAWNED);
    ASSERT_EQ(candle.children().size(), 1u);
    EXPECT_EQ(candle.children().front(), flame) << "the same flame, lit again";

    away();
    ASSERT_TRUE(RunUntil([&] { return spawner.state() == SPAWN_WHEN_VISIBLE; }, 30));
    // The state changes before the child is certain to be gone, so one more frame passes before
    // the children are counted.
    RunFrames();
    EXPECT_TRUE(candle.children().empty()) << "back in its pool";
    back();
    RunFrames();
    EXPECT_EQ(spawner.state(), SPAWNED);
    EXPECT_EQ(candle.children().size(), 1u);
}

TEST_F(ParticleComponentsTest, AFestiveObjectPlaysItsEffectOrPlacesItsObjectOnItsDayAndNothingOnAnother) {
    for (const auto& [day, festive] : {std::pair{30, false}, std::pair{31, true}}) {
        // The date has to be set before the templates are instantiated: no frame runs before the
        // children are counted, so the choice is made while the object is being created.
        WallClock::Set(DateTime(2026, 12, day, 12));
        SceneObject& effect = *MakeTemplate(R"({'components': {'InstantiateByDateTime': {
            'resourcePath': 'FX_Dust', 'useLeveledParticle': true, 'isNewYear': true}}})")
                                   .Instantiate();
        SceneObject& lanterns = *MakeTemplate(R"({'components': {'InstantiateByDateTime': {
            'resourcePath': 'Game/Assets/FX/PF_NewYearLanterns', 'isNewYear': true}}})")
                                     .Instantiate();
        // An assertion that stops the test, because `front()` below needs a child to exist.
        ASSERT_EQ(effect.children().size(), festive ? 1u : 0u) << day;
        EXPECT_EQ(lanterns.children().size(), festive ? 1u : 0u) << day;
        if (!festive) continue;
        const ParticleEmitter* dust = effect.children().front()->GetComponent<ParticleEmitter>().get();
        ASSERT_TRUE(dust);
        EXPECT_TRUE(dust->object().activeSelf());
        EXPECT_TRUE(dust->playing());
    }
}

// The controller gathers its effects once, when it starts. Effects made before that are switched
// together, and one made afterwards is left alone.
TEST_F(ParticleComponentsTest, AControllerSwitchesTheEffectsThatWereActiveWhenItStarted) {
    const auto effect = [&] {
        return MakeTemplate("{'components': {'ParticleEmitter': {'rate': 10}, 'ParticleControl': {}}}")
            .Instantiate()
            ->GetComponent<ParticleEmitter>();
    };
    const Ptr<ParticleEmitter> first = effect();
    const Ptr<ParticleEmitter> second = effect();
    CustomParticleController& controller = *Make<CustomParticleController>("switch");
    // This frame starts the controller, so it must run before `late` is made; without it `late`
    // could be gathered with the others.
    RunFrames();
    const Ptr<ParticleEmitter> late = effect();
    RunFrames();

    controller.SetParticles(false);
    RunFrames();
    EXPECT_FALSE(first->emitting());
    EXPECT_FALSE(second->emitting());
    EXPECT_TRUE(late->emitting()) << "it came after the controller had started";

    controller.SetParticles(true);
    RunFrames();
    EXPECT_TRUE(first->emitting());
    EXPECT_TRUE(second->emitting());
}

}  // namespace
}  // namespace game
