/*
 * Drives pooled particle effects from both ends: the rules that decide how many instances an
 * effect may have, and the scene components that borrow those instances. A ParticleData asks
 * ParticleManager for a pool, spawns from it and gives effects back, while definitions, device
 * profile and player settings decide the pool's size. Culling, finishing and returning happen as
 * frames pass, so the tests run frames before they look at the result. The last fixture draws
 * custom particles and judges them by the pixels on the screen.
 */
#include "engine/device/Screen.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/ContentFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/run/LevelManager.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/values/Prefs.h"
#include "game/fx/particles/CustomParticleSystem.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/fx/particles/ViewParticleSpawner.h"
#include "support/DrawnTest.h"

namespace game {
namespace {

// googletest builds a new fixture for each test, so content and bundles are loaded again before
// every test body, and m_dust starts with its default scale and colours.
class ParticlesTest : public ContentFixture {
protected:
    ParticlesTest() {
        ContentManager::InitContent(false);
        LoadShippedBundles();
    }

    /// Starts a run in which the rules say this of "FX_Dust".
    void LimitDust(std::string_view properties) {
        Package("Game/Levels/Yard.LevelData.asset", R"({"class": "LevelData"})");
        // The properties are pasted into the open FX_Dust element, and the closing "/>" is added
        // here. A caller can therefore close that element itself and open further ones, provided
        // it leaves the last one open.
        DefinitionsManager::SharedInstance()->InitializeWithContent(
            {{"LEVELS", {"levels"}}, {"PARTICLE_MANAGER_SETTINGS_YARD_", {"rows"}}},
            {{"levels", "<Definitions><Definition sku='yard' dataFile='Yard'/></Definitions>"},
             {"rows", fmt::format("<Definitions><Definition sku='FX_Dust' {}/></Definitions>", properties)}});
        // The level is chosen by the sku defined just above, so the definitions must be in first.
        // PreBuild comes last because it works from the level's rules and the limits set before
        // it.
        LevelManager::SetCurrentLevel("yard");
        ParticleManager::instance()->setPoolLimits(ParticleManager::PoolLimits::LoadedArea);
        ParticleManager::PreBuild();
    }

    /// How many dust effects the pool gives before it runs dry.
    int DustInstances() {
        // The bound of ten ends the loop for a pool that does not run dry. The wait afterwards
        // lets the spawned effects finish and return, so a second call counts from a full pool
        // again.
        int count = 0;
        while (count < 10 && m_dust.Spawn()) ++count;
        RunFor(1.5);
        return count;
    }

    static void UseProfile(const char* profile) {
        FeatureSettingsManager::SetUserProfileName(profile);
        FeatureSettingsManager::instance()->RecalculateAndApplyProfile();
    }

    ParticleData m_dust{"FX_Dust"};
};

TEST_F(ParticlesTest, ALimitedPoolRunsDryUntilItsEffectsFinishAndReturnThemselves) {
    LimitDust("count='2'");
    // PreBuild alone makes no instances: until CreatePool is called, a spawn gives null even
    // though the rules allow two.
    EXPECT_FALSE(m_dust.Spawn()) << "the pool was never asked for";
    m_dust.CreatePool();
    EXPECT_EQ(m_dust.Spawn(Vec3(1, 2, 3))->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(m_dust.Spawn());
    // Both instances are out, so the third spawn gives null; the pool does not grow past its
    // count.
    EXPECT_FALSE(m_dust.Spawn());
    RunFor(1.5);
    EXPECT_TRUE(m_dust.Spawn());
}

// Before a run, the effects of the rules are read one at a time: those with instances and a file, but not one whose
// pool was made already; blood as the override has it.
TEST_F(ParticlesTest, TheEffectsAheadAreReadOneAtATimeSaveThoseMadeAlreadyOrMissing) {
    // The pasted text closes the dust's element and adds four more: a sparkle with one instance, a
    // missing effect, fireflies with none, and blood. The last is left open for LimitDust to
    // close.
    LimitDust(
        "count='2'/><Definition sku='FX_Sparkle' count='1'/><Definition sku='FX_Missing' count='1'/>"
        "<Definition sku='FX_Fireflies' count='0'/><Definition sku='FX_PoisonGas' count='1' isBlood='true'");
    // Looks through the assets now loaded for a path that ends in the name, so asking does not
    // itself load anything.
    const auto read = [](std::string_view name) {
        return std::ranges::any_of(Resources::Live(), [&](const auto& asset) { return asset->path().ends_with(name); });
    };
    // LimitDust has already built a list without the override, so PreBuild runs again to put the
    // flour puff in the blood's place. It only lists: the sparkle is still unread afterwards.
    ParticleManager::EnableBloodOverride("FX_FlourPuff");
    ParticleManager::PreBuild();
    ASSERT_FALSE(read("FX_Sparkle"));
    // With its pool made, the dust drops out of the reading ahead, and the first LoadAhead goes
    // straight to the sparkle.
    m_dust.CreatePool();
    EXPECT_TRUE(ParticleManager::LoadAhead());
    EXPECT_TRUE(read("FX_Sparkle"));
    EXPECT_FALSE(read("FX_FlourPuff"));
    EXPECT_TRUE(ParticleManager::LoadAhead());
    EXPECT_TRUE(read("FX_FlourPuff"));
    EXPECT_FALSE(read("FX_PoisonGas")) << "the override stands for the blood";
    // Two calls returned true, for the sparkle and the flour puff. The missing effect used up no
    // call of its own, and false means that nothing is left to read.
    EXPECT_FALSE(ParticleManager::LoadAhead());
    EXPECT_FALSE(read("FX_Fireflies")) << "no instances, nothing to read";
    ParticleManager::DisableBloodOverride();

    // The next build lists them afresh: the dust, the sparkle and the blood.
    ParticleManager::PreBuild();
    // The bound keeps the loop finite should LoadAhead go on returning true; the expected three
    // lie well below it.
    int reads = 0;
    while (ParticleManager::LoadAhead() && reads < 10) ++reads;
    EXPECT_EQ(reads, 3);
}

TEST_F(ParticlesTest, APoolTakesTheCountOfTheDevicesQualityAndARebuildResizesIt) {
    // The profile is set before the pool is made, since the pool takes its count from the quality
    // in force: here countVeryHigh, 3.
    UseProfile("very_high");
    LimitDust("count='1' countHigh='2' countVeryHigh='3'");
    m_dust.CreatePool();
    EXPECT_EQ(DustInstances(), 3) << "a very high quality count is the very high device's";
    UseProfile("mid");
    // The rules give no count of their own for the middle quality, so the plain count of 1 holds.
    // CreatePool is not called again: Rebuild alters the pool that m_dust already uses.
    ParticleManager::Rebuild();
    EXPECT_EQ(DustInstances(), 1) << "the same pool, made smaller";

    // Blood stays out of the pools when the player has turned it off.
    Prefs::SetBoolPlayer(GameSettings::BLOOD_ENABLED, false);
    // The preference is changed first, so that the rules are read with blood off; the count of 2
    // then yields no instances.
    LimitDust("count='2' isBlood='true'");
    m_dust.CreatePool();
    EXPECT_EQ(DustInstances(), 0);
}

TEST_F(ParticlesTest, AnotherFiresEffectGetsNoInstancesAndDataOutlivesAClear) {
    LimitDust("count='2' fire='somebody_elses_fire'");
    m_dust.CreatePool();
    // The handler is held across the Clear below, so the test can still ask it whether it is
    // valid. Validity and instances are separate: this one is valid although its pool hands out
    // nothing.
    const Shared<ParticleHandler> handler = ParticleManager::GetHandler("FX_Dust");
    EXPECT_TRUE(handler->isValid());
    EXPECT_FALSE(m_dust.Spawn());

    ParticleManager::Clear();
    EXPECT_FALSE(handler->isValid());
    // No CreatePool follows the Clear: the data finds a new pool by itself, now without the rule
    // that had shut the effect out.
    EXPECT_TRUE(m_dust.Spawn()) << "an effect that the rules do not list gets one instance";
    EXPECT_FALSE(m_dust.Spawn());
    // An unknown name still yields a handler that can be asked, not null, so callers test isValid.
    EXPECT_FALSE(ParticleManager::CreatePool("FX_NoSuchThing")->isValid());
}

TEST_F(ParticlesTest, AOneOffEffectComesStoppedAndHiddenUnderItsAnchorAndAnUnknownOneComesNot) {
    Transform& anchor = MakeTemplate("{}").Instantiate()->transform();
    const Ptr<ParticleEmitter> dust = ParticleManager::InitLeveledParticle("FX_Dust", &anchor);
    ASSERT_TRUE(dust);
    EXPECT_EQ(dust->transform().parent().get(), &anchor);
    // The effect arrives inactive and not playing, so whoever asked for it has to switch it on and
    // start it.
    EXPECT_FALSE(dust->object().activeSelf());
    EXPECT_FALSE(dust->playing());
    EXPECT_FALSE(ParticleManager::InitLeveledParticle("FX_NoSuchThing", &anchor));
    EXPECT_FALSE(ParticleManager::InitLeveledParticleObject("FX_NoSuchThing", &anchor));
    // The one child is the dust: the two failed requests left nothing behind under the anchor.
    EXPECT_EQ(anchor.childCount(), 1);
}

TEST_F(ParticlesTest, EachSpawnScalesFromTheTemplateAndTakesTheDatasColours) {
    m_dust.CreatePool();
    m_dust.changeStartColor = true;
    m_dust.startColorTwo = Color::red;
    // Scaling from the last result instead of the template would compound: the second pass would
    // give 3 * 2 = 6 and a radius of 1.2, where 2 and 0.4 are expected.
    for (const float scale : {3.f, 2.f}) {
        m_dust.scale = scale;
        SceneObject& effect = *m_dust.Spawn();
        const ParticleEmitter& emitter = *effect.GetComponent<ParticleEmitter>();
        EXPECT_FLOAT_EQ(emitter.startSize.multiplier, scale);
        EXPECT_FLOAT_EQ(emitter.shape.radius, 0.2f * scale);
        EXPECT_EQ(emitter.startColor.other, Color::red);
        // The effect goes back before the next pass, so that the pool has an instance to give;
        // Spawn's result is dereferenced without a check.
        m_dust.ReturnInstance(&effect);
        RunFrames(2);
    }
}

TEST_F(ParticlesTest, ASceneEffectIsTakenFromItsPoolOnlyWhileInView) {
    Transform& camera = MakeTemplate("{'tag': 'MainCamera', 'components': {'Camera': {}}}").Instantiate()->transform();
    const SceneObject& torch = *MakeTemplate(R"({'position': [100, 0, 20], 'components':
        {'SceneParticlePooling': {'particle': 'FX_Dust', 'cullingRadius': 1}}})")
                                    .Instantiate();
    // The pooled effect is hung under the torch while it is borrowed, so having children means
    // being shown. The frames give the culling time to notice a moved camera.
    const auto shown = [&] {
        RunFrames(3);
        return !torch.children().empty();
    };
    EXPECT_FALSE(shown());
    // From the origin the torch lies 100 to the side and only 20 ahead, far outside the view; from
    // here it is straight ahead.
    camera.setPosition({100, 0, 0});
    EXPECT_TRUE(shown());
    camera.setPosition({});
    EXPECT_FALSE(shown());
}

TEST_F(ParticlesTest, AGroupShowsAllItsPlacesAndACullingPausesItsEmittersOnlyWhileOutOfView) {
    Transform& camera = MakeTemplate("{'tag': 'MainCamera', 'components': {'Camera': {}}}").Instantiate()->transform();
    const SceneObject& smoke = *MakeTemplate(R"({'position': [100, 0, 20],
        'components': {'SceneParticlePoolingGroup': {'cullingRadius': 2}}, 'children': {
            'House1': {'position': [-1, 0, 0], 'components': {'ParticleDataPlace': {'particle': 'FX_Dust'}}},
            'House2': {'position': [1, 0, 0], 'components': {'ParticleDataPlace': {'particle': 'FX_Dust'}}}}})")
                                    .Instantiate();
    // The emitter loops, so it cannot come to its own end during the test, and a change in its
    // state comes from the culling.
    const SceneObject& motes = *MakeTemplate(R"({'position': [-100, 0, 20],
        'components': {'CustomParticlesCulling': {'cullingRadius': 2}}, 'children': {
            'Motes': {'components': {'ParticleEmitter': {'loop': true, 'duration': 4, 'rate': 8}}}}})")
                                    .Instantiate();
    const ParticleEmitter& emitter = *motes.children().front()->GetComponent<ParticleEmitter>();
    // Counts the places that hold an effect, after running three frames. The emitter checks that
    // follow each call rely on those frames too, so the order of the two matters.
    const auto shownPlaces = [&] {
        RunFrames(3);
        return std::ranges::count_if(smoke.children(), [](const auto& place) { return !place->children().empty(); });
    };
    EXPECT_EQ(shownPlaces(), 0);
    EXPECT_TRUE(emitter.paused()) << "out of view from the start";

    camera.setPosition({100, 0, 0});
    EXPECT_EQ(shownPlaces(), 2);
    EXPECT_TRUE(emitter.paused());

    camera.setPosition({-100, 0, 0});
    EXPECT_EQ(shownPlaces(), 0);
    EXPECT_TRUE(emitter.playing());

    camera.setPosition({100, 0, 0});
    EXPECT_EQ(shownPlaces(), 2);
    EXPECT_TRUE(emitter.paused());
}

TEST_F(ParticlesTest, AManualSpawnerLetsItsEffectFinishBeforeReturningIt) {
    using enum ViewParticleSpawner::State;
    ViewParticleSpawner& spawner = *MakeTemplate(R"({'components': {'ViewParticleSpawner':
        {'activationMode': 'MANUAL', 'particleDatas': 'FX_Dust'}}})")
                                        .Instantiate()
                                        ->GetComponent<ViewParticleSpawner>();
    RunFrames();
    EXPECT_EQ(spawner.state(), IDLE);
    spawner.Spawn();
    // Stop follows Spawn at once, with the effect just begun. The spawner stays in STOP while it
    // plays out, and only then returns to IDLE.
    spawner.Stop();
    RunFrames(3);
    EXPECT_EQ(spawner.state(), STOP);
    EXPECT_TRUE(RunUntil([&] { return spawner.state() == IDLE; }));
}

TEST_F(ParticlesTest, ACustomSystemKeepsItsRateAndDoesNotCatchUpAfterBeingFull) {
    const CustomParticleSystem& system = *MakeTemplate(R"({'components': {'CustomParticleSystem':
        {'MaxParticles': 6, 'RateOverTime': 10, 'particleDuration': 2, 'loop': false, 'systemDuration': 1.5}}})")
                                              .Instantiate()
                                              ->GetComponent<CustomParticleSystem>();
    // At 10 a second a particle is due every 0.1 s, so 0.49 s gives four. The limit of 6 is
    // reached at about 0.6 s.
    RunFor(0.49);
    EXPECT_EQ(system.particleCount(), 4);
    RunFor(1.2);
    EXPECT_EQ(system.particleCount(), 6);
    // At 1.69 s the 1.5 s of the system are over, yet its six particles, which live 2 s, are still
    // there.
    EXPECT_FALSE(system.IsPlaying());
    RunFor(1);
    // At 2.69 s even the particle born at 0.6 s is gone. Births held back by the limit and made up
    // later would still show here.
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticlesTest, APreWarmedSystemStartsWithASecondsParticlesEachAlreadyPartWayThroughItsLife) {
    const CustomParticleSystem& system = *MakeTemplate(R"({'components': {'CustomParticleSystem':
        {'MaxParticles': 100, 'RateOverTime': 20, 'particleDuration': 2, 'loop': false, 'systemDuration': 0,
         'preWarm': true}}})")
                                              .Instantiate()
                                              ->GetComponent<CustomParticleSystem>();
    RunFrames();
    // The system's duration is 0, so the twenty come from the warming alone; the limit of 100
    // plays no part.
    EXPECT_EQ(system.particleCount(), 20) << "a second's worth at once, and none more";
    RunFor(1);
    // Born up to a whole life ago, some are gone halfway through it, and none outlives it.
    EXPECT_GT(system.particleCount(), 0);
    EXPECT_LT(system.particleCount(), 20);
    // This makes 2.05 s in all, just over the life of 2 s, so even a particle that was new at the
    // start has ended.
    RunFor(1.05);
    EXPECT_EQ(system.particleCount(), 0);
}

class DrawnParticlesTest : public DrawnTest {
protected:
    DrawnParticlesTest() : DrawnTest(48, 48) {}
};

// A custom particle turns about the view's axis by its turns: a crystal chip that stands upright at none lies on its
// side at a quarter turn.
TEST_F(DrawnParticlesTest, ACustomParticleIsDrawnTurnedByItsTurnsAboutTheViewsAxis) {
    // The camera looks along z at the origin, where the chip appears. Against the black background
    // a bright pixel can only be the chip.
    SceneObject& camera = *MakeTemplate("{'position': [0, 0, -10], 'components': {'Camera': {}}}").Instantiate();
    camera.setTag("MainCamera");
    camera.GetComponent<Camera>()->setBackgroundColor(Color::black);
    // How far the chip reaches across the middle of the picture, and how far up and down.
    const auto reach = [this](float turns, std::string_view look =
                                               ", 'particleMaterial': 'Unlit', "
                                               "'particleMesh': 'props/crystal#Mesh'") {
        // Equal ends of each range and a radius of 0 take chance out of size, turn and place. At 2
        // a second the single particle is due after 0.5 s, so it is there when the picture is
        // taken at 1 s.
        SceneObject& chip = *MakeTemplate(fmt::format(R"({{'components': {{'CustomParticleSystem': {{
            'MaxParticles': 1, 'RateOverTime': 2, 'particleDuration': 10, 'loop': true, 'radius': 0,
            'scaleRange': [4, 4], 'scaleAnimation': {{'keys': [[0, 1], [1, 1]]}}, 'rotationRange': [{0}, {0}],
            'colorAnimation': ['#FFFFFFFF', '#FFFFFFFF']{1}}}}}}})",
                                                      turns, look))
                                 .Instantiate();
        RunFor(1);
        const std::shared_ptr<Texture> picture = Screen::Capture();
        const int size = picture->width();
        int across = 0, upDown = 0;
        for (int i = 0; i < size; ++i) {
            // Each comparison adds 0 or 1, so the sums count bright pixels along the middle row
            // and the middle column. The picture is square, so its width serves for both.
            across += picture->GetPixel(i, size / 2).r > 100;
            upDown += picture->GetPixel(size / 2, i).r > 100;
        }
        // Destroyed at once, so that this chip is not in the next call's picture.
        chip.DestroyNow();
        return std::pair(across, upDown);
    };
    const auto [upright, uprightTall] = reach(0.f);
    EXPECT_GT(uprightTall, upright) << "standing";
    const auto [lying, lyingTall] = reach(0.25f);
    EXPECT_GT(lying, lyingTall) << "on its side";
    EXPECT_GT(lying, upright);
    // Without its mesh or its material it has nothing to draw.
    for (const std::string_view half : {", 'particleMaterial': 'Unlit'", ", 'particleMesh': 'props/crystal#Mesh'"})
        EXPECT_EQ(reach(0.f, half), std::pair(0, 0)) << half;
}

}  // namespace
}  // namespace game
