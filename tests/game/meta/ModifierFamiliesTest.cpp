// What each kind of modifier changes when it is applied, and what it gives back when it is removed.
#include <functional>

#include "engine/render/Shader.h"
#include "game/app/run/LevelManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/live/events/GVLiveEventDefinition.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/world/entities/Entity.h"
#include "game/world/spawners/Spawner.h"

namespace game {
namespace {

// Needs a spawned dragon, as the pointer is dereferenced unchecked. The player is looked up again
// on each call, so a probe written once reads whichever dragon is in play when it runs.
DragonPlayer& Player() {
    return *InstanceManager::player();
}
DragonHealthBehaviour& Health() {
    return *Player().dragonHealthBehaviour();
}
DragonBoostBehaviour& Boost() {
    return *Player().dragonBoostBehaviour();
}
DragonBreathBehaviour& Breath() {
    return *Player().breathBehaviour();
}

// Returned as a float so that it can serve as a family's probe.
float Count(const std::vector<std::string>& names, std::string_view name) {
    return static_cast<float>(std::ranges::count(names, name));
}

// A name with no override reads as 0, which gives the probes a value from before the modifier is
// applied.
float SpawnFrequencyOf(std::string_view name) {
    for (const auto& [key, percentage] : Spawner::overrideSpawnFrequency()) {
        if (key == name) return percentage;
    }
    return 0.f;
}

/// A scene selector that adds the letters of the highland to the second area and takes the first area's air away; its
/// entry without a colon is skipped.
constexpr std::string_view SCENE_SELECTOR = "mod_scene_selector";

// Entries are parted by semicolons, and an area from its scene by a colon. param1 adds scenes and
// param2 takes them out. The row is not put into the DefinitionsManager, which is why Build has a
// branch of its own for it.
Definition SceneSelectorRow() {
    return std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", std::string(SCENE_SELECTOR)},
                                                                       {"type", "gameplay"},
                                                                       {"target", "scene_selector"},
                                                                       {"param1", "area2:GM_Level0_Area1"},
                                                                       {"param2", "area1:FX_Level0_Area1;broken"}});
}

// One value watched under one modifier. A modifier that touches several values has a row for each,
// and a row may also state that a value is left alone, by adding 0 to it.
struct Family {
    std::string_view sku;
    std::string_view what;
    // Reads the value as it is now. Flags are turned into 0 or 1 and counts into floats, so one
    // comparison serves for all rows.
    std::function<float()> probe;
    /// The value once applied, from the value before.
    std::function<float(float)> applied;
    /// Whether removing gives the value before back; a dragon's own stats stay until it is next set up.
    bool removes;
};

std::vector<Family> Families() {
    // These build the expected value from the one before: plus(25.f) turns 10 into 35, times(1.5f)
    // turns 10 into 15, and is(1.f) gives 1 whatever came before. The inner lambdas capture by
    // value, because the parameter is gone by the time they are called.
    const auto plus = [](float amount) { return [amount](float before) { return before + amount; }; };
    const auto times = [](float factor) { return [factor](float before) { return before * factor; }; };
    const auto is = [](float value) { return [value](float) { return value; }; };
    // Two rows compute their expectation from live code instead of a fixed number. The fury meter
    // is compared with the dragon's own maximum, and the rare chance with the second entry that
    // ComputeProbabilities gives for the weights 1, 3, 3, 1. A sku may come up more than once, as
    // mod_entity_sc does to show that mission and chest coins stay out of it.
    return {
        {"mod_dragon_air_current", "air currents pull", [] { return Player().dragonMotion()->airCurrentModifier(); },
         plus(50.f), false},
        {"mod_dragon_armor", "armour", [] { return Health().armorPercentageGlobal(); }, plus(25.f), false},
        {"mod_dragon_boost_regen", "boost refill", [] { return Boost().energyRefill(); }, times(1.5f), false},
        {"mod_dragon_boost_unlimited", "infinite boost", [] { return float(Boost().modInfiniteBoost()); }, is(1.f),
         true},
        {"mod_dragon_fury_duration", "fury duration", [] { return Breath().furyDuration(); }, times(1.5f), false},
        {"mod_dragon_fury_size", "flame length", [] { return Breath().lengthPowerUpPercentage(); }, plus(30.f), false},
        {"mod_dragon_fury_unlimited", "fury meter filled", [] { return Breath().currentFury(); },
         [](float) { return Breath().furyMax(); }, false},
        {"mod_dragon_fury_unlimited", "fury never used up", [] { return float(Breath().modInfiniteFury()); }, is(1.f),
         false},
        {"mod_dragon_invincible", "invulnerable", [] { return float(Player().modInvulnerable()); }, is(1.f), true},
        {"mod_dragon_life_drain", "hunger growth", [] { return Health().drainModifier(); }, plus(-30.f), false},
        {"mod_dragon_life_gain", "health from eating", [] { return Health().globalEatingHpBoost(); }, plus(50.f), true},
        {"mod_dragon_size", "size", [] { return Player().transform().localScale().x; }, is(1.4f), false},
        {"mod_dragon_speed", "force", [] { return Player().dragonMotion()->dragonForce(); }, times(1.25f), false},
        {"mod_entity_xp", "entity xp", &Entity::xpPowerUp, plus(100.f), true},
        {"mod_entity_sc", "entity coins", &Entity::scPowerUp, plus(25.f), true},
        {"mod_entity_sc", "mission coins untouched", &MissionManager::powerUpSCMultiplier, plus(0.f), true},
        {"mod_entity_sc", "chest coins untouched", &Chest::powerUpSCMultiplier, plus(0.f), true},
        {"mod_entity_golden", "always golden", [] { return float(Entity::goldenModifier()); }, is(1.f), true},
        {"mod_gameplay_sc", "entity coins", &Entity::scPowerUp, plus(50.f), true},
        {"mod_gameplay_sc", "mission coins", &MissionManager::powerUpSCMultiplier, plus(50.f), true},
        {"mod_gameplay_sc", "chest coins", &Chest::powerUpSCMultiplier, plus(50.f), true},
        {"mod_gameplay_kill_chain_fast", "kills per multiplier", &RewardManager::killStreakPercentage, plus(-25.f),
         true},
        {"mod_gameplay_kill_chain_longer", "multiplier duration", &RewardManager::durationPercentage, plus(50.f), true},
        {"mod_gameplay_mission_reward", "mission coins", &MissionManager::powerUpSCMultiplier, plus(50.f), true},
        {"mod_gameplay_mission_reward", "entity coins untouched", &Entity::scPowerUp, plus(0.f), true},
        {"mod_gameplay_pet_power_up", "pets' stats", &DragonPowerUp::petPowerUpPercentage, plus(50.f), true},
        {"mod_gameplay_gilded", "shader keyword", [] { return float(Shader::IsGlobalKeywordEnabled("FREEZE")); },
         is(1.f), true},
        {"mod_gameplay_spawn_frequency", "goats sooner", [] { return SpawnFrequencyOf("PF_Goat"); }, is(40.f), true},
        {"mod_gameplay_spawn_frequency", "rabbits sooner", [] { return SpawnFrequencyOf("PF_Rabbit"); }, is(40.f),
         true},
        {SCENE_SELECTOR, "scene included",
         [] { return Count(LevelManager::GetOnlyAreaScenesList("area2"), "GM_Level0_Area1"); }, is(1.f), true},
        {SCENE_SELECTOR, "scene excluded",
         [] { return Count(LevelManager::GetOnlyAreaScenesList("area1"), "FX_Level0_Area1"); }, is(0.f), true},
        {"mod_gatcha_pet", "pet weight", [] { return Metagame::RewardEgg::PetProb("pet_25"); }, is(5.f), true},
        {"mod_gatcha_rarity", "rare chance", [] { return EggManager::GetDynamicProbability(Rarity::RARE); },
         [](float) { return EggManager::ComputeProbabilities(EggManager::PerRarity{1.f, 3.f, 3.f, 1.f})[1]; }, true},
    };
}

class ModifierFamiliesTest : public DragonFixture {
protected:
    // Gives null when the rules have no row of that sku, so a caller that means to use the
    // modifier should assert on it first.
    static Shared<Modifier> Build(std::string_view sku) {
        const Definition row = sku == SCENE_SELECTOR ? SceneSelectorRow()
                                                     : DefinitionsManager::SharedInstance()->GetDefinition(
                                                           DefinitionsCategory::LIVE_EVENTS_MODIFIERS, sku);
        return row ? Modifier::CreateFromDefinition(row) : nullptr;
    }
};

TEST_F(ModifierFamiliesTest, EachFamilyChangesItsValueWhenAppliedAndGivesItBackWhenRemoved) {
    // Set ahead of the loop, since the scene probes ask LevelManager for the scenes of an area.
    LevelManager::SetCurrentLevel("level_0");
    for (const Family& family : Families()) {
        // All rows share the same two expectations, so the trace is what tells which one failed.
        SCOPED_TRACE(std::string(family.sku) + ": " + std::string(family.what));
        // A new dragon for each row. Changes that Remove leaves in place, such as the longer fury,
        // would otherwise be part of the next row's starting value.
        Spawn();
        // Takes away as much fury as the meter can hold, so that the row that fills it starts from
        // an empty one.
        Breath().AddFury(-Breath().furyMax());
        const Shared<Modifier> modifier = Build(family.sku);
        ASSERT_TRUE(modifier);
        const float before = family.probe();
        // Worked out before Apply, because some of the functions read the dragon while they run,
        // and would then see a value the modifier had already changed.
        const float expected = family.applied(before);
        modifier->Apply();
        EXPECT_NEAR(family.probe(), expected, 1e-4f);
        modifier->Remove();
        // Both outcomes are pinned. A row that does not give its value back must still hold the
        // changed one after Remove, so a modifier that starts to restore it fails here until its
        // flag is changed.
        EXPECT_NEAR(family.probe(), family.removes ? before : expected, 1e-4f);
    }
}

TEST_F(ModifierFamiliesTest, EveryShippedModifierIsOneOfTheFamiliesAbove) {
    // Being a set, it takes the repeated skus of the table once. Its views point at string
    // constants, so they stay good after the table itself is gone.
    std::set<std::string_view> known;
    for (const Family& family : Families()) known.insert(family.sku);
    for (const Definition& row :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LIVE_EVENTS_MODIFIERS)) {
        // The check goes one way: a shipped row needs a family, while a family such as the scene
        // selector needs no shipped row.
        EXPECT_TRUE(known.contains(row->sku())) << row->sku();
    }
}

// The shader's keyword waits for the run's scene; a dragon's modifiers for its powers; the others apply with the event.
TEST_F(ModifierFamiliesTest, AnEventSetsItsShaderModifierAsideForTheRunsSceneAndItsDragonsForTheDragon) {
    GVLiveEventDefinition event;
    for (const char* sku : {"mod_gameplay_gilded", "mod_gameplay_sc", "mod_dragon_speed", "mod_entity_xp"})
        event.AddModifier(Build(sku));
    // Reduces a list to its skus. ElementsAre then compares length and order too, so a modifier
    // put in two lists, or left in the wrong one, shows up.
    const auto skus = [](const GVLiveEventDefinition::Modifiers& modifiers) {
        std::vector<std::string> found;
        for (const Shared<Modifier>& modifier : modifiers) found.push_back(modifier->GetSku());
        return found;
    };
    EXPECT_THAT(skus(event.m_laterMods), testing::ElementsAre("mod_gameplay_gilded"));
    EXPECT_THAT(skus(event.m_dragonMods), testing::ElementsAre("mod_dragon_speed"));
    // The two that are left keep the order in which they were added.
    EXPECT_THAT(skus(event.m_otherMods), testing::ElementsAre("mod_gameplay_sc", "mod_entity_xp"));
}

TEST_F(ModifierFamiliesTest, TwoEntityCoinModifiersAddUpAndEachTakesOnlyItsOwnShareAway) {
    const Shared<Modifier> entity = Build("mod_entity_sc");
    const Shared<Modifier> everywhere = Build("mod_gameplay_sc");
    // The bonus is static and shared, so the sums are measured from what it is now, not from 0.
    const float before = Entity::scPowerUp();
    entity->Apply();
    everywhere->Apply();
    EXPECT_FLOAT_EQ(Entity::scPowerUp(), before + 75.f);
    // 25 and 50 make 75, and taking the 25 away leaves 50. A Remove that put back the value it had
    // seen on Apply would lose the other modifier's share, as the first to be applied is also the
    // first to go.
    entity->Remove();
    EXPECT_FLOAT_EQ(Entity::scPowerUp(), before + 50.f);
    everywhere->Remove();
    EXPECT_FLOAT_EQ(Entity::scPowerUp(), before);
}

TEST_F(ModifierFamiliesTest, AChanceForOnePetNamesThatPetInItsText) {
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    const Shared<Modifier> modifier = Build("mod_gatcha_pet");
    ASSERT_TRUE(modifier);
    const Definition pet = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, "pet_25");
    ASSERT_TRUE(pet);
    const std::string name = pet->GetLocalized("tidName");
    // An empty name is found in any text, so without this the check below would pass for nothing.
    ASSERT_FALSE(name.empty());
    EXPECT_THAT(modifier->GetDescription(), testing::HasSubstr(name));
}

TEST_F(ModifierFamiliesTest, AModifiersTextsFollowAChangeOfLanguage) {
    // The name, the description and the short description, in that order, so index 1 below is the
    // description.
    const auto texts = [](const Modifier& modifier) {
        return std::vector{modifier.GetName(), modifier.GetDescription(), modifier.GetDescriptionShort()};
    };
    // The language is switched before the event goes out, because listeners that fetch their texts
    // on hearing it must find the new one in place.
    const auto speak = [](std::string_view language) {
        LocalizationManager::SharedInstance()->SetLanguage(language);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
    };
    const Shared<Modifier> modifier = Build("mod_gameplay_sc");
    // Taken before any switch, so the test counts on the fixture starting in Chinese. The last
    // comparison would fail with another starting language.
    const std::vector<std::string> chinese = texts(*modifier);
    ASSERT_FALSE(chinese[1].empty());
    speak("lang_english");
    const std::vector<std::string> english = texts(*modifier);
    // Rules out that the texts were the same in both languages, in which case the comparisons
    // around it would prove nothing.
    EXPECT_NE(english[1], chinese[1]);
    EXPECT_EQ(english, texts(*Build("mod_gameplay_sc"))) << "as one made in English tells it";
    speak("lang_chinese");
    EXPECT_EQ(texts(*modifier), chinese);
}

}  // namespace
}  // namespace game
