/*
 * Checks the effects that DragonVampireEffects plays on a dragon: a burst when it is hit, another
 * when it is knocked out, and the dissolve of its materials. The tests build small templates, hang
 * them below a spawned dragon and drive them with the player's messages. A knock-out enables
 * DragonDissolveEffect, which then moves an amount from 0 to 1 on the materials of DragonTint
 * until a revive disables it. Hits share a minimum interval, so the time that runs between two
 * messages decides whether the second one counts.
 */
#include "game/dragon/fx/DragonVampireEffects.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/corpse/DragonCorpse.h"
#include "game/dragon/fx/DragonTint.h"

namespace game {
namespace {

TEST(DragonVampireEffectsTest, TheBleedingBurstGrowsWithTheHitUpToItsMost) {
    // The counts fit one particle for two whole points of damage: 45 / 2 gives 22. For 1 point
    // that would be 0, so a hit shows at least 1; for 200 it would be 100, which is cut to the
    // limit of 30.
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(45.f, 30), 22);
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(1.f, 30), 1);
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(200.f, 30), 30);
    EXPECT_EQ(DragonVampireEffects::DamageParticleCount(45.9f, 30), 22) << "the damage counts in whole points";
}

class DragonDissolveTest : public DragonFixture {
protected:
    // The time scale is global and the test below slows it to a quarter. Resetting it in the
    // destructor also works when a failed ASSERT leaves the test early, so later tests run at
    // normal speed.
    ~DragonDissolveTest() override { Time::setScale(1.f); }
};

// The effects dissolve the dragon's own materials when it is knocked out, on real time, so the slowed game of a death
// does not stretch it; a revive stops it, and the next knock-out dissolves it from the start.
TEST_F(DragonDissolveTest, AKnockOutDissolvesTheDragonOverFourRealSecondsAndARevivePutsItBack) {
    DragonPlayer& dragon = Spawn();
    RunFrames(2);
    SceneObject& effects = *MakeTemplate(R"({'components': {
        'DragonDissolveEffect': {'dissolveNoiseTexture': 'App/icon', 'dissolveDirection': [0, 1, 0, 0]},
        'DragonVampireEffects': {'dissolveEffect': '.'}}})")
                                .Instantiate(&dragon.object());
    RunFrames();
    const DragonDissolveEffect& dissolve = *effects.GetComponent<DragonDissolveEffect>();
    EXPECT_FALSE(dissolve.enabled()) << "it waits for the knock-out";
    // The vector holds shared pointers to the dragon's materials, so the same ones are read
    // through the knock-out, the revive and the second knock-out.
    const std::vector<std::shared_ptr<Material>> materials = dragon.GetComponent<DragonTint>()->GetDragonMaterials();
    ASSERT_FALSE(materials.empty());
    const auto amounts = [&] {
        std::vector<float> all;
        for (const std::shared_ptr<Material>& material : materials)
            all.push_back(material->GetFloat("_DissolveAmount"));
        return all;
    };

    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    // Checked without running a frame: the message is handled before Broadcast returns, so the
    // effect is enabled and the materials are set up at once.
    EXPECT_TRUE(dissolve.enabled());
    for (const std::shared_ptr<Material>& material : materials) {
        EXPECT_TRUE(material->IsKeywordEnabled("FXLAYER_DISSOLVE"));
        EXPECT_FALSE(material->IsKeywordEnabled("FXLAYER_REFLECTION"));
        EXPECT_EQ(material->GetTexture("_FireMap"), Resources::Load<Texture>("App/icon"));
        // The template gives just the texture and the direction, so the limits and the margin have
        // to be right without being set there.
        EXPECT_FLOAT_EQ(material->GetFloat("_DissolveUpperLimit"), 18.f);
        EXPECT_FLOAT_EQ(material->GetFloat("_DissolveLowerLimit"), -18.f);
        EXPECT_FLOAT_EQ(material->GetFloat("_DissolveMargin"), 0.1f);
        EXPECT_EQ(material->GetVector("_DissolveDirection"), Vec4(0, 1, 0, 0));
    }
    Time::setScale(0.25f);
    RunFrames();
    for (const float amount : amounts()) EXPECT_NEAR(amount, 0.f, 0.01f);
    // RunFor counts real seconds here. At a quarter of the speed only half a game second passes in
    // these two, which would give 0.125 instead of 0.5 if the dissolve followed the game's time.
    RunFor(2);
    for (const float amount : amounts()) EXPECT_NEAR(amount, 0.5f, 0.02f) << "half gone after two real seconds";
    // In all 4.1 seconds have passed, a little over the four of the dissolve, so the amount must
    // have stopped at exactly 1.
    RunFor(2.1);
    for (const float amount : amounts()) EXPECT_FLOAT_EQ(amount, 1.f);

    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::AD);
    EXPECT_FALSE(dissolve.enabled());
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    RunFrames();
    for (const float amount : amounts()) EXPECT_NEAR(amount, 0.f, 0.01f) << "a second knock-out starts it afresh";
}

TEST_F(DragonDissolveTest, AHitBurstsInBloodOnceInItsSecondsHowEverManyHitsCome) {
    DragonPlayer& dragon = Spawn();
    RunFrames(2);
    const DragonVampireEffects& effects =
        *MakeTemplate(
             "{'components': {'DragonVampireEffects': {'maxDamageParticlesAmount': 30, "
             "'secondsBetweenSpawnDamageParticle': 1}}}")
             .Instantiate(&dragon.object())
             ->GetComponent<DragonVampireEffects>();
    RunFrames();
    Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(45.f, DamageType::NORMAL, nullptr);
    EXPECT_EQ(effects.lastBurstParticles(), 22);
    RunFor(0.5);
    // Half a second after the first burst, inside the interval of 1, so the hit is dropped and the
    // last count stays at 22.
    Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(1.f, DamageType::NORMAL, nullptr);
    EXPECT_EQ(effects.lastBurstParticles(), 22) << "too soon after the last";
    // Now 1.1 seconds have passed since the burst but only 0.6 since the dropped hit. The next one
    // counts, so a dropped hit must not restart the interval.
    RunFor(0.6);
    Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(1.f, DamageType::NORMAL, nullptr);
    EXPECT_EQ(effects.lastBurstParticles(), 1);
}

// Every hit that counts bursts anew, the second as the first, however long the last burst has been over; poison and
// curses, which hurt bit by bit, never do.
TEST_F(DragonDissolveTest, EveryHitThatCountsPlaysTheBurstAgainButPoisonAndCursesNever) {
    // A burst is over after at most 0.3 + 0.5 = 0.8 seconds. The waits of 1.5 below outlast both
    // that and the interval of 1, so each check starts with no particles left.
    PackageTemplate("PS_TestBleed", R"({'name': 'PS_TestBleed', 'components': {'ParticleEmitter': {'loop': false,
        'duration': 0.3, 'bursts': [{'count': 10}], 'startLifetime': 0.5}}})");
    DragonPlayer& dragon = Spawn();
    RunFrames(2);
    MakeTemplate(
        "{'components': {'DragonVampireEffects': {'damageParticle': 'PS_TestBleed', 'deathParticle': "
        "'PS_TestBleed', 'secondsBetweenSpawnDamageParticle': 1}}}")
        .Instantiate(&dragon.object());
    RunFrames();
    const auto bursts = [&] {
        std::vector<ParticleEmitter*> found;
        for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(true)) {
            if (emitter->object().name().starts_with("PS_TestBleed")) found.push_back(emitter);
        }
        return found;
    };
    ASSERT_EQ(bursts().size(), 2u) << "a damage burst and a death burst, made once";
    // Adds up the particles of both bursts but takes an inactive one as 0, whatever its emitter
    // may still hold.
    const auto particles = [&] {
        int count = 0;
        for (ParticleEmitter* emitter : bursts())
            count += emitter->object().activeInHierarchy() ? emitter->particleCount() : 0;
        return count;
    };
    // These run first, and hit 1 follows a few frames later and must burst. Poison and curses
    // therefore show nothing and do not use up the interval either.
    for (const DamageType type : {DamageType::POISON, DamageType::CURSE}) {
        Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(100.f, type, nullptr);
        RunFrames(2);
        EXPECT_EQ(particles(), 0) << static_cast<int>(type);
    }
    for (const int hit : {1, 2, 3}) {
        Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(45.f, DamageType::NORMAL, nullptr);
        RunFrames(2);
        EXPECT_GT(particles(), 0) << "hit " << hit;
        RunFor(1.5);
        EXPECT_EQ(particles(), 0) << "the burst of hit " << hit << " is over";
    }
    // A second knock-out, after a revive, bursts as the first did.
    for (const int knockOut : {1, 2}) {
        Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
        RunFrames(2);
        EXPECT_GT(particles(), 0) << "knock-out " << knockOut;
        RunFor(1.5);
        Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::AD);
    }
}

}  // namespace
}  // namespace game
