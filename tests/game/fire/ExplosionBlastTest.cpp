/*
 * Checks the timing and reuse of the blast that an exploding decoration sets off. Each pass spawns
 * the effect from its pool, starts it with a delay, and counts its particles before and after that
 * delay. It then waits for the effect to switch itself off, which is what makes it available for
 * the second pass.
 */
#include "engine/particles/ParticleEmitter.h"
#include "game/assets/ShippedBundles.h"
#include "game/fire/breath/ExplosionProcController.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/fx/particles/ParticleData.h"
#include "game/fx/particles/ParticleManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

/// The shipped blast of an exploding decoration, spawned from its pool as the decoration spawns it.
class ExplosionBlastTest : public EngineTest {
protected:
    // The bundles are loaded before the pool is made, because the pool is filled from the shipped
    // effect.
    ExplosionBlastTest() {
        LoadShippedBundles();
        ParticleManager::CreateInstance(true);
        blast.CreatePool();
    }

    // Counts only an emitter that is active in the scene, and gives 0 when there is none, so a
    // hidden effect can't pass for a burst.
    static int Particles(const SceneObject& effect) {
        const Ptr<ParticleEmitter> emitter = effect.GetComponentInChildren<ParticleEmitter>(true);
        return emitter && emitter->object().activeInHierarchy() ? emitter->particleCount() : 0;
    }

    ParticleData blast{std::string(InflammableDecoration::EXPLOSION_PROC)};
};

TEST_F(ExplosionBlastTest, TheBlastBurstsOnlyOnceItsDelayIsOverAndTheEffectGoesBackToItsPoolForTheNext) {
    SceneObject* first = nullptr;
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        const Ptr<SceneObject> effect = blast.Spawn(Vec3::zero);
        ASSERT_TRUE(effect);
        // Kept only to compare addresses in the second pass; it is never followed.
        if (use == 0) first = effect.get();
        EXPECT_EQ(effect.get(), first) << "the pool hands out the effect that came back";
        const Ptr<ExplosionProcController> proc = effect->GetComponent<ExplosionProcController>();
        ASSERT_TRUE(proc);
        // The tenth node of a decoration waits ten steps of the stagger.
        proc->Explode(10 * InflammableDecoration::EXPLOSION_DELAY_STEP, FireColorType::RED);
        RunFor(0.12);
        EXPECT_EQ(Particles(*effect), 0) << "nothing before the delay";
        // 0.12 + 0.1 = 0.22 seconds in all, so the delay has to end between these two checks.
        RunFor(0.1);
        EXPECT_GT(Particles(*effect), 10) << "a burst once it is over";
        ASSERT_TRUE(RunUntil([&] { return !effect->activeSelf(); }, 60)) << "the effect puts itself away";
        RunFrames(2);
    }
}

}  // namespace
}  // namespace game
