/*
 * Starts a run and lays spawners built from quoted JSON templates far from the start, at (5000,
 * 5000), to read what they decide. The templates are inactive, so the tests call Initialize and
 * DoStart themselves and settle when a spawner reads its rules. Settings, kill counts, debug flags
 * and spawn frequencies are reached through shared objects, so what a test needs is set before its
 * spawner starts.
 */
#include "game/StartedGameFixture.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/world/spawners/Spawner.h"

namespace game {
namespace {

/// Spawners in a run: one of premium currency, whose rules say how much more rarely it comes back after each one
/// eaten, and the conditions on which any lives on at its start.
class PremiumSpawnerTest : public StartedGameFixture {};

TEST_F(PremiumSpawnerTest, ASpawnerLivesOnOnlyForTheTiersItAllowsAndOneForEventsOnlyWhileAQuestRuns) {
    StartRun();
    // The 'eventOnly' case below expects its spawner to go, which holds only while no quest runs.
    ASSERT_FALSE(GVLiveDataManager::quest().IsRunning());
    // The hatchling is of the first tier.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"'minTier': 'TIER_1',", false},
        {"'checkMaxTier': true, 'maxTier': 'TIER_0',", true},
        {"'eventOnly': true,", false},
    };
    for (const auto& [fields, lives] : cases) {
        SceneObject& source = MakeTemplate(fmt::format(R"({{'active': false, 'components': {{'Spawner': {{
            {} 'entityTemplateList': [{{'name': 'PF_Sheep'}}]}}}}}})",
                                                       fields));
        const Ref<SceneObject> spawner = source.Instantiate({5000.f, 5000.f, 0.f}, Quat::identity);
        spawner->GetComponent<Spawner>()->DoStart();
        RunFrames(1);
        // The reference turns false once its object is gone, so a spawner that may not live on has
        // to vanish within that single frame.
        EXPECT_EQ(static_cast<bool>(spawner), lives) << fields;
    }
}

TEST_F(PremiumSpawnerTest, TheRulesCoefficientsSetHowRarelyAPremiumCreatureComesBackAfterEachOneEaten) {
    StartRun();
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    ASSERT_TRUE(settings);
    RewardManager::npcPremiumCount()["PF_FlyingPig"] = 3;
    // Set only after the ASSERT above, which leaves the test at once when it fails and would skip
    // the reset at the end.
    DebugSettings::ignoreSpawnTime = true;  // each refusal waits out a respawn time of its own
    // A chance of A / ((1 + kills) × B), here with three kills.
    struct Rules {
        std::string_view a;
        std::string_view b;
        int times;
    };
    // Out of 800 tries: 1 / (4 × 1) gives 200, 1 / (4 × 2) gives 100 and 2 / (4 × 1) gives 400.
    // The last, 4 / (4 × 0.5) = 2, is past certainty, so all 800 succeed.
    for (const Rules rules :
         {Rules{"1", "1", 200}, Rules{"1", "2", 100}, Rules{"2", "1", 400}, Rules{"4", "0.5", 800}}) {
        SCOPED_TRACE(fmt::format("A {}, B {}", rules.a, rules.b));
        settings->SetValue("flyingPigsProbaCoefA", std::string(rules.a));
        settings->SetValue("flyingPigsProbaCoefB", std::string(rules.b));
        SceneObject& source = MakeTemplate(R"({'active': false, 'components': {'Spawner': {
            'entityTemplateList': [{'name': 'PF_FlyingPig'}], 'isPremiumCurrencyNPC': true}}})");
        Spawner& spawner = *source.Instantiate({5000.f, 5000.f, 0.f}, Quat::identity)->GetComponent<Spawner>();
        spawner.Initialize();
        spawner.DoStart();
        PoolManager::Build();
        int times = 0;
        for (int i = 0; i < 800; ++i) times += spawner.CanRespawn();
        // At a chance of a half the count strays by about 14 as a rule, so 50 leaves room for luck
        // yet still tells the cases apart.
        EXPECT_NEAR(times, rules.times, 50);
    }
    DebugSettings::ignoreSpawnTime = false;
}

TEST_F(PremiumSpawnerTest, ASpawnFrequencyModifierHastensOnlyTheSpawnersOfItsCreatures) {
    StartRun();
    Spawner::AddSpawnFrequency("PF_FlyingPig", 50.f);
    const auto lay = [&](std::string_view creature) -> Spawner& {
        SceneObject& source = MakeTemplate(fmt::format(R"({{'active': false, 'components': {{'Spawner': {{
            'entityTemplateList': [{{'name': '{}'}}], 'spawnTime': [60, 90],
            'activationTriggers': [{{'type': 'TIME', 'value': 30}}],
            'activationKillTriggers': [{{'sku': 'Sheep', 'value': 3}}]}}}}}})",
                                                       creature));
        Spawner& spawner = *source.Instantiate({5000.f, 5000.f, 0.f}, Quat::identity)->GetComponent<Spawner>();
        spawner.Initialize();
        spawner.DoStart();
        return spawner;
    };
    const Spawner& pigs = lay("PF_FlyingPig");
    const Spawner& sheep = lay("PF_Sheep");
    // Taken away before the times are read: a spawner keeps those it was laid with, so pigs still
    // shows 60 to 90 halved to 30 to 45.
    Spawner::RemoveSpawnFrequency("PF_FlyingPig");
    EXPECT_EQ(std::pair(pigs.spawnTime().min, pigs.spawnTime().max), std::pair(30.f, 45.f)) << "half as long";
    EXPECT_EQ(pigs.activationTriggers().front().value, 15.f);
    EXPECT_EQ(std::pair(sheep.spawnTime().min, sheep.spawnTime().max), std::pair(60.f, 90.f));
    EXPECT_EQ(sheep.activationTriggers().front().value, 30.f);
    EXPECT_TRUE(Spawner::overrideSpawnFrequency().empty()) << "taken back when the modifier ends";
}

}  // namespace
}  // namespace game
