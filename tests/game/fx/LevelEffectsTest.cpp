// The level's effects: lava that bursts, grass that bends after a boosting dragon, and the scalers that make effects
// follow the size of the places they hang from.
#include "engine/animation/Animator.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/renderers/Ribbons.h"
#include "game/dragon/DragonFixture.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/fx/rendering/LevelEffects.h"

namespace game {
namespace {

// These tests build effect objects from shipped templates or inline ones, let the scene run a few
// frames, then read multipliers, timers and states straight from the components. Frame limits such
// as `6 * 30` count thirty frames to a second. The fixture itself adds just the shortcut for
// shipped templates; the frame stepping, key presses and dragon spawning come from its base.
class LevelEffectsTest : public DragonFixture {
protected:
    // Instantiates a fresh copy at `at`, without rotation, so a test can change it and leave the
    // template as it was.
    static SceneObject& Shipped(std::string_view path, Vec3 at = {}) {
        return *Resources::LoadTemplate(path)->Instantiate(at, Quat::identity);
    }
};

// The lower bound is 1.9 rather than 2 because a frame has already run when the timer is read: a
// wait drawn at 2 seconds has by then about 1.97 left.
TEST_F(LevelEffectsTest, LavaBurstsAfterTwoToFiveSecondsAndNextWaitsItsBurstAndAsLongAgain) {
    SceneObject& lava = Shipped("Levels/Effects/PF_LavaPool");
    Animator& animator = *lava.GetComponent<Animator>();
    const LavaFXController& control = *lava.GetComponent<LavaFXController>();
    RunFrames();
    EXPECT_GE(control.timer(), 1.9f);
    EXPECT_LE(control.timer(), 5.f);
    const auto bursting = [&] { return animator.CurrentState().Is("Burst"); };
    // Six seconds outlast the longest wait of five, so running out of frames means that the burst
    // never came.
    ASSERT_TRUE(RunUntil(bursting, 6 * 30));
    // The length has to be read while the burst is the current state, since `CurrentState`
    // describes whichever state is playing at that moment.
    const float burst = animator.CurrentState().length;
    EXPECT_FLOAT_EQ(burst, 1.5f);
    ASSERT_TRUE(RunUntil([&] { return !bursting(); }, 3 * 30));
    // Counting starts where the first burst has ended, so `frames` covers the pause alone. The
    // condition below adds one each time it is checked, which is taken as once a frame.
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return bursting();
        },
        8 * 30));
    // The burst's own length is added back to the pause. With 90 frames counted the gap is 3 + 1.5
    // = 4.5 seconds, inside the accepted 3.4 to 6.7; the slack of 0.1 and 0.2 seconds allows for a
    // few frames of rounding at either end.
    const float gap = static_cast<float>(frames) / 30.f + burst;  // from one burst's start to the next
    EXPECT_GE(gap, burst + 2.f - 0.1f);
    EXPECT_LE(gap, burst + 5.f + 0.2f);
}

// One tuft stands half a unit behind the dragon's start and the other nine units ahead, both a
// unit below its path. The same short boost therefore has to bend the first and leave the second
// untouched.
TEST_F(LevelEffectsTest, GrassBendsOnlyOnceTheBoostingDragonHasPassedAndSpringsBackWhenTheBoostEnds) {
    DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 50.f, 0.f});
    const VegetationMovement& behind =
        *Shipped("Levels/Effects/PF_SwayingGrass", {-0.5f, 49.f, 0.f}).GetComponent<VegetationMovement>();
    const VegetationMovement& ahead =
        *Shipped("Levels/Effects/PF_SwayingGrass", {9.f, 49.f, 0.f}).GetComponent<VegetationMovement>();
    Hold(Key::Right);
    Hold(Key::X);
    RunFrames(6);
    ASSERT_TRUE(dragon.dragonBoostBehaviour()->IsBoostActive());
    // Guards the check on the tuft ahead: if the dragon flew faster and got near x = 9 within
    // these six frames, a bent tuft there would be no error.
    ASSERT_LT(dragon.transform().position().x, 5.f);
    EXPECT_GT(behind.displacement(), 0.5f) << "it leans the way the dragon flies, by ten a second";
    // At ten a second a lean of 1 is reached in a tenth of a second, and six frames last twice
    // that, so this bound also checks that the lean stops at 1.
    EXPECT_LE(behind.displacement(), 1.f);
    EXPECT_EQ(ahead.displacement(), 0.f) << "not yet passed";

    Release(Key::X);
    // The boost may outlast the key by some frames, and the grass springs back from the boost's
    // end, so the test waits for that and not for the release.
    ASSERT_TRUE(RunUntil([&] { return !dragon.dragonBoostBehaviour()->IsBoostActive(); }, 10));
    // Taken as the starting point whatever its value, because the spring back is a ratio: each
    // frame keeps 95 percent of the lean. After 14 frames a lean of 1 has become about 0.488.
    const float bent = behind.displacement();
    RunFrames(14);
    EXPECT_NEAR(behind.displacement(), bent * std::pow(0.95f, 14.f), 1e-4f) << "about half in 13.5 frames";
}

// The scaler sits on the child and takes its scale from `..`, the parent. With `resetFirst` it
// starts from the recorded values on each frame, so the speed stays at 3 * 2 = 6; multiplying the
// running value would give 24 after three frames.
TEST_F(LevelEffectsTest, AHierarchyScalerMultipliesGravityAndSpeedByItsTransformFromTheRecordedValues) {
    SceneObject& pool = *MakeTemplate(R"({'scale': [2, 2, 2], 'children': {'embers': {'components': {
        'ParticleEmitter': {'gravity': 1, 'startSpeed': 3},
        'HeriarchyParticleScaler': {'transform': '..', 'resetFirst': true, 'whenScale': 'ALWAYS'}}}}})")
                             .Instantiate();
    const ParticleEmitter& embers = *pool.transform().Find("embers")->GetComponent<ParticleEmitter>();
    RunFrames(3);
    EXPECT_FLOAT_EQ(embers.gravity.multiplier, 2.f);
    EXPECT_FLOAT_EQ(embers.startSpeed.multiplier, 6.f) << "from the recorded speed, not growing every frame";

    // With neither `whenScale` nor `resetFirst` given, three frames still leave the gravity at 3
    // and not at 27, so the default is to scale a single time.
    SceneObject& once = *MakeTemplate(R"({'scale': [3, 3, 3], 'children': {'embers': {'components': {
        'ParticleEmitter': {'gravity': 1, 'startSpeed': 1}, 'HeriarchyParticleScaler': {'transform': '..'}}}}})")
                             .Instantiate();
    RunFrames(3);
    EXPECT_FLOAT_EQ(once.transform().Find("embers")->GetComponent<ParticleEmitter>()->gravity.multiplier, 3.f);
}

// Three emitters share a parent and differ in their settings. The growing one doubles on each
// frame, 1 to 2 to 4 to 8, so a result above 4 needs at least three scalings, while the steady one
// returns to its recorded size before it doubles.
TEST_F(LevelEffectsTest, AFullScalerMultipliesItsEmittersSizesAndTheirLiveParticlesAgainUnlessItResetsFirst) {
    SceneObject& place = *MakeTemplate(R"({'children': {
        'growing': {'components': {'ParticleEmitter': {'startSize': 1, 'shape': {'type': 'Sphere', 'radius': 1}},
            'ParticleScaler': {'scaleOrigin': 'ATTRIBUTE_SCALE', 'scale': 2, 'whenScale': 'ALWAYS'}}},
        'steady': {'components': {'ParticleEmitter': {'startSize': 1, 'shape': {'type': 'Sphere', 'radius': 1},
                                                      'scaling': 'Shape'},
            'ParticleScaler': {'scaleOrigin': 'ATTRIBUTE_SCALE', 'scale': 2, 'whenScale': 'ALWAYS', 'resetFirst': true}}},
        'untold': {'components': {'ParticleEmitter': {'startSize': 1},
            'ParticleScaler': {'scaleOrigin': 'TRANSFORM_SCALE', 'whenScale': 'ALWAYS'}}}}})")
                              .Instantiate();
    const auto emitter = [&](std::string_view name) -> ParticleEmitter& {
        return *place.transform().Find(name)->GetComponent<ParticleEmitter>();
    };
    RunFrames(3);
    EXPECT_GT(emitter("growing").startSize.multiplier, 4.f) << "each frame multiplies what the last one left";
    EXPECT_GT(emitter("growing").shape.radius, 4.f);
    EXPECT_FLOAT_EQ(emitter("steady").startSize.multiplier, 2.f) << "the recorded size times the scale";
    EXPECT_FLOAT_EQ(emitter("steady").shape.radius, 1.f) << "an emitter scaled by its shape keeps its shape";
    EXPECT_FLOAT_EQ(emitter("untold").startSize.multiplier, 1.f) << "no transform to take a scale from";

    // What an emitter has already let out takes its new size at once.
    ParticleEmitter& smoke = *MakeTemplate(R"({'components': {
        'ParticleEmitter': {'loop': true, 'duration': 1, 'rate': 30, 'startSize': 0.5, 'startLifetime': 5},
        'ParticleScaler': {'whenScale': 'MANUALLY'}}})")
                                  .Instantiate()
                                  ->GetComponent<ParticleEmitter>();
    // Half a second at 30 a second lets out about fifteen particles, and their lifetime of 5
    // seconds keeps them alive for the check. `MANUALLY` leaves the call below as the one scaling,
    // hence 0.5 * 3 = 1.5.
    RunFor(0.5);
    // Without a live particle the loop below would check nothing and still pass.
    ASSERT_GT(smoke.particleCount(), 0);
    smoke.GetComponent<ParticleScaler>()->Scale(3.f);
    for (const Particle& particle : smoke.particles()) EXPECT_FLOAT_EQ(particle.startSize.x, 1.5f);
}

// All three children take the parent's scale of 2. The two set to `ENABLE` must do their work once
// and disable themselves, while the one set to `ALWAYS` must stay enabled.
TEST_F(LevelEffectsTest, AHierarchyOrTrailScalerSwitchesItselfOffAfterItsFirstFrameUnlessItScalesAlways) {
    SceneObject& place = *MakeTemplate(R"({'scale': [2, 2, 2], 'children': {
        'embers': {'components': {'ParticleEmitter': {'gravity': 1},
                                  'HeriarchyParticleScaler': {'transform': '..', 'whenScale': 'ENABLE'}}},
        'streak': {'components': {'TrailRenderer': {'widthMultiplier': 1},
                                  'TrailScaler': {'transform': '..', 'whenScale': 'ENABLE'}}},
        'sparks': {'components': {'ParticleEmitter': {'gravity': 1},
                                  'HeriarchyParticleScaler': {'transform': '..', 'whenScale': 'ALWAYS'}}}}})")
                              .Instantiate();
    const auto part = [&](std::string_view name) { return place.transform().Find(name); };
    const ParticleEmitter& embers = *part("embers")->GetComponent<ParticleEmitter>();
    const TrailRenderer& streak = *part("streak")->GetComponent<TrailRenderer>();
    RunFrames(2);
    EXPECT_FALSE(part("embers")->GetComponent<HeriarchyParticleScaler>()->enabled());
    EXPECT_FALSE(part("streak")->GetComponent<TrailScaler>()->enabled());
    EXPECT_TRUE(part("sparks")->GetComponent<HeriarchyParticleScaler>()->enabled());

    // Off, it is not enabled again with its object, and so does not multiply once more.
    for (const std::string_view name : {"embers", "streak"}) {
        part(name)->object().SetActive(false);
        part(name)->object().SetActive(true);
    }
    // Gives a scaler that had wrongly come back on a frame to act in; it would show as 4 in place
    // of 2.
    RunFrames();
    EXPECT_FLOAT_EQ(embers.gravity.multiplier, 2.f);
    EXPECT_FLOAT_EQ(streak.widthMultiplier(), 2.f);
}

// The streak takes its width and vertex spacing from the scale of the object that sends it, but
// keeps its time.
TEST_F(LevelEffectsTest, AWindStreakIsAsBroadAsThePlaceThatSendsItEachTimeItIsSent) {
    SceneObject& sky =
        *MakeTemplate("{'scale': [2.5, 2.5, 2.5], 'components': {'WindTrailManagement': {}}}").Instantiate();
    RunFrames();
    const Ptr<TrailRenderer> streak = sky.GetComponentInChildren<TrailRenderer>(true);
    ASSERT_TRUE(streak);
    // The template itself is read, not a copy, because the streak in the scene may already carry
    // scaled values and could not serve as the measure.
    const Ptr<SceneObject> original = Resources::LoadTemplate("Game/Assets/FX/WindTrail");
    const TrailRenderer& authored = *original->GetComponent<TrailRenderer>();
    // The second visit catches scaling that builds on the last result: it would reach 2.5 * 2.5 =
    // 6.25 times the authored width.
    for (int visit = 0; visit < 2; ++visit) {
        streak->object().SetActive(false);
        streak->object().SetActive(true);
        EXPECT_FLOAT_EQ(streak->widthMultiplier(), authored.widthMultiplier() * 2.5f);
        EXPECT_FLOAT_EQ(streak->minVertexDistance(), authored.minVertexDistance() * 2.5f);
        EXPECT_FLOAT_EQ(streak->time(), authored.time()) << "it lasts as long";
    }
}

// The effect is looked up by its base type and asked for its pass, so the test covers the way from
// the component's fields to the material's properties without drawing a picture. The name the
// shader reports differs from the path it is loaded by, so the two strings are not
// interchangeable.
TEST_F(LevelEffectsTest, ABackgroundCamerasPicturesGoThroughTheTintWithItsOffsets) {
    SceneObject& background =
        *MakeTemplate(
             "{'components': {'Camera': {}, 'BackgroundTintFX': {'shader': 'World/BackgroundTint', "
             "'TexelOffset': 3, 'LensOffset': 0.25}}}")
             .Instantiate();
    RunFrames(2);
    ScreenEffect& filter = *background.GetComponent<ScreenEffect>();
    const Material* pass = filter.PreparePass();
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->shader()->displayName(), "Gorvland/BackgroundTint");
    EXPECT_EQ(pass->GetFloat(PropertyId("_TexelOffset")), 3.f);
    EXPECT_EQ(pass->GetFloat(PropertyId("_LensOffset")), 0.25f);
}

}  // namespace
}  // namespace game
