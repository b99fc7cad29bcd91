// What a season of the year puts up in a scene and takes down again: objects kept or removed, objects made from
// templates and hung on an egg, the accessories that creatures wear and the creatures that a spawner brings out, in
// season and out of it.
#include "engine/base/DateTime.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/cheats/CPSeasonSelector.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/equip/Equipable.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/world/entities/EntityEquip.h"
#include "game/world/spawners/SpawnerVariants.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

/// Makes that season the active one, or none at all.
template <class Fixture>
class InSeason : public Fixture {
protected:
    // Writes the row of each season in the list, not just the wanted one, so that a season left
    // active by an earlier call is put out. A sku that matches neither row, such as "none",
    // switches both off. The refresh comes after the rows, since it works out the active season
    // from them. Row is qualified with Fixture because the base class depends on the template
    // parameter.
    void Season(std::string_view sku) {
        for (const char* season : {"halloween", "chineseNewYear"})
            Fixture::Row(season)->SetValue("active", sku == season ? "true" : "false");
        SeasonManager::instance()->RefreshActiveSeason();
        ASSERT_EQ(SeasonManager::activeSeason(), sku);
    }
};

class SeasonalThingsTest : public InSeason<RewardsFixture> {};

TEST_F(SeasonalThingsTest, TheNewYearsFireworksGoUpOnTheYearsLastDayAndItsFirstAlone) {
    for (const auto& [month, day, newYear] :
         {std::tuple{12, 30, false}, std::tuple{12, 31, true}, std::tuple{1, 1, true}, std::tuple{1, 2, false}}) {
        // January belongs to the following year: month == 1 adds one to 2026, which makes the four
        // dates consecutive days. Noon keeps each of them well away from midnight.
        WallClock::Set(DateTime(2026 + (month == 1), month, day, 12));
        EXPECT_EQ(SeasonManager::IsNewYear(), newYear) << month << "/" << day;
    }
}

TEST_F(SeasonalThingsTest, AForcedSeasonThatTheRulesNoLongerHoldGivesWayToTheDefaultRule) {
    // Forcing a season is a developer's setting, taken only outside production.
    launcher::StandIns::SelectEnvironment("dev");
    Season("halloween");
    // The rules still have Halloween active, so the season reported next can come from the forced
    // setting alone, which outranks them.
    CPSeasonSelector::forcedSeasonSku.Set("chineseNewYear");
    SeasonManager::instance()->RefreshActiveSeason();
    EXPECT_EQ(SeasonManager::activeSeason(), "chineseNewYear");

    // No rule bears this sku. The refresh falls back to the season that the rules hold and also
    // puts the setting itself back to its default, so the stale value is not met again at the next
    // refresh.
    CPSeasonSelector::forcedSeasonSku.Set("season_gone");
    SeasonManager::instance()->RefreshActiveSeason();
    EXPECT_EQ(SeasonManager::activeSeason(), "halloween");
    EXPECT_EQ(CPSeasonSelector::forcedSeasonSku(), CPSeasonSelector::DEFAULT_SEASON_SKU);
}

TEST_F(SeasonalThingsTest, EachSeasonKeepsItsOwnObjectsAndRemovesTheOthersAndWhatItDoesNotWant) {
    // The pumpkin and the lanterns belong to their season; the plain tree gives way to Halloween's; the summer's
    // flowers stand only out of season.
    SceneObject& source = MakeTemplate(R"({'components': {'SeasonTrigger': {'seasonsData': [
        {'sku': 'halloween', 'targets': [{'obj': 'pumpkin'}, {'obj': 'tree', 'action': 'DESTROY'}]},
        {'sku': 'chineseNewYear', 'targets': [{'obj': 'lanterns'}]},
        {'sku': 'none', 'targets': [{'obj': 'flowers'}]}]}},
        'children': {'pumpkin': {'active': false}, 'lanterns': {'active': false}, 'tree': {}, 'flowers': {'active': false},
        'rock': {}}})");
    // An object listed as gone must not be found at all; being switched off is not enough. The
    // rock is named in no target and stays in all three cases. The tree is a target with DESTROY,
    // so it goes in its own season and stays in the others.
    struct Case {
        std::string_view season;
        std::vector<std::string_view> active, gone;
    };
    for (const Case& c : {Case{"halloween", {"pumpkin", "rock"}, {"lanterns", "tree", "flowers"}},
                          Case{"chineseNewYear", {"lanterns", "tree", "rock"}, {"pumpkin", "flowers"}},
                          Case{"none", {"flowers", "tree", "rock"}, {"pumpkin", "lanterns"}}}) {
        SCOPED_TRACE(c.season);
        Season(c.season);
        const Ptr<SceneObject> scene = source.Instantiate();
        // The triggers get one frame to act before the children are looked up. The scene is
        // destroyed at the end of each round, and the next one starts from the template again.
        RunFrames(1);
        for (const std::string_view name : c.active) {
            ASSERT_TRUE(scene->Find(name)) << name;
            EXPECT_TRUE(scene->Find(name)->activeSelf()) << name;
        }
        for (const std::string_view name : c.gone) EXPECT_FALSE(scene->Find(name)) << name;
        scene->DestroyNow();
    }
}

TEST_F(SeasonalThingsTest, ASeasonsTemplatesAreMadeUnderTheirRootOnlyInThatSeasonAndNeverInsideAnEgg) {
    PackageTemplate("Seasons/PF_Bats", "{'components': {}}");
    PackageTemplate("Seasons/PF_Web", "{'components': {}}");
    SceneObject& source = MakeTemplate(R"({'components': {'SeasonTriggerInstanciator': {'seasonsData': [
        {'sku': 'halloween', 'targets': [{'resource': 'Seasons/PF_Bats'}, {'root': 'porch', 'resource': 'Seasons/PF_Web'}]}]}},
        'children': {'porch': {}}})");
    // Gathers names from two places, the root's own children and then the porch's. PF_Bats names
    // no root and goes beside the porch; PF_Web names 'porch' and goes under it.
    const auto made = [](const SceneObject& scene) {
        std::vector<std::string> names;
        for (const SceneObject* child : scene.children()) names.push_back(child->name());
        for (const SceneObject* child : scene.Find("porch")->children()) names.push_back(child->name());
        return names;
    };

    Season("halloween");
    const Ptr<SceneObject> inSeason = source.Instantiate();
    RunFrames(1);
    EXPECT_EQ(made(*inSeason), (std::vector<std::string>{"porch", "PF_Bats(Clone)", "PF_Web(Clone)"}));

    const Ptr<SceneObject> egg = MakeTemplate("{'components': {'CollectibleEgg': {}}}").Instantiate();
    // The season is still Halloween here, so the egg above the object is the one difference from
    // the scene before.
    const Ptr<SceneObject> inEgg = source.Instantiate(egg.get());
    RunFrames(1);
    EXPECT_EQ(made(*inEgg), (std::vector<std::string>{"porch"})) << "an egg dresses itself when it is shown";

    Season("none");
    const Ptr<SceneObject> outOfSeason = source.Instantiate();
    RunFrames(1);
    EXPECT_EQ(made(*outOfSeason), (std::vector<std::string>{"porch"}));
}

TEST_F(SeasonalThingsTest, SeasonalSwitchesTurnedOffInTheSceneLeaveItAsItStands) {
    PackageTemplate("Seasons/PF_Bats", "{'components': {}}");
    // Enabled, the two components would alter this scene in three ways under Halloween: the tree
    // destroyed, the lanterns removed as another season's, and the bats added. The list of names
    // at the end rules out all three at once.
    SceneObject& source = MakeTemplate(R"({'components': {
        'SeasonTrigger': {'enabled': false, 'seasonsData': [
            {'sku': 'halloween', 'targets': [{'obj': 'tree', 'action': 'DESTROY'}]},
            {'sku': 'chineseNewYear', 'targets': [{'obj': 'lanterns'}]}]},
        'SeasonTriggerInstanciator': {'enabled': false, 'seasonsData': [
            {'sku': 'halloween', 'targets': [{'resource': 'Seasons/PF_Bats'}]}]}},
        'children': {'tree': {}, 'lanterns': {}}})");
    Season("halloween");
    const Ptr<SceneObject> scene = source.Instantiate();
    RunFrames(1);
    std::vector<std::string> names;
    for (const SceneObject* child : scene->children()) names.push_back(child->name());
    EXPECT_EQ(names, (std::vector<std::string>{"tree", "lanterns"}));
}

TEST_F(SeasonalThingsTest, AnEggHangsTheSeasonsDecorationsOnItsOwnRoot) {
    // The garland made for the season finds the node it hangs from under the egg's model, wherever it was made.
    PackageTemplate("Seasons/PF_Garland",
                    "{'components': {'AutoParenter': {'parentName': 'top', 'when': 'MANUAL', 'worldPositionStays': "
                    "false}}}");
    // Two nodes bear the name 'top'. The garland has to hang from the one under 'model', which
    // stands 2 up, while the one right under the egg's root is the wrong choice.
    SceneObject& source = MakeTemplate(R"({'components': {
        'EggSeasonalDeco': {'reparentRoot': 'model'},
        'SeasonTriggerInstanciator': {'onInstantiateEvent': 'OnReparent', 'seasonsData': [
            {'sku': 'halloween', 'targets': [{'resource': 'Seasons/PF_Garland'}]}]}},
        'children': {'top': {}, 'model': {'children': {'top': {'position': [0, 2, 0]}}}}})");
    Season("halloween");
    const Ptr<SceneObject> egg = source.Instantiate();
    RunFrames(1);
    const Ptr<SceneObject> top = egg->Find("model/top");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->children().size(), 1u) << "not on the egg's other node of that name";
    EXPECT_EQ(top->children().front()->name(), "PF_Garland(Clone)");
    // worldPositionStays is false, so the garland goes along with its new parent instead of
    // keeping its place in the world, and ends at the node's own position.
    EXPECT_EQ(top->children().front()->transform().position(), top->transform().position());
}

TEST_F(SeasonalThingsTest, ACreatureIsDressedForTheSeasonOnItsFreePointsAndWithNothingLeftAbout) {
    PackageTemplate("PF_WitchHat", "{'components': {'Equipable': {'attachPoint': 'Head_1', 'sku': 'witch_hat'}}}");
    PackageTemplate("PF_Scarf", "{'components': {'Equipable': {'attachPoint': 'Neck_1', 'sku': 'scarf'}}}");
    PackageTemplate("PF_Beard", "{'components': {'Equipable': {'attachPoint': 'Mouth_1', 'sku': 'beard'}}}");
    // Every creature of Halloween wears the hat, which hides its hair; none the scarf; and the beard finds no mouth.
    SceneObject& source = MakeTemplate(R"({'components': {'EntityEquip': {'seasonalItems': [{'season': 'halloween',
        'groups': [
            {'name': 'hats', 'items': [{'equipableTemplateName': 'PF_WitchHat', 'toDisableOnEquip': ['hair'],
                'position': [0, 0.5, 0]}]},
            {'name': 'scarves', 'probability': 0, 'items': [{'equipableTemplateName': 'PF_Scarf'}]},
            {'name': 'beards', 'items': [{'equipableTemplateName': 'PF_Beard'}]}]}]}},
        'children': {'head': {'components': {'AttachPoint': {'point': 'Head_1'}}},
            'neck': {'components': {'AttachPoint': {'point': 'Neck_1'}}}, 'hair': {}}})");
    const auto worn = [](const SceneObject& creature, std::string_view point) {
        return creature.Find(point)->children().size();
    };
    const auto strays = [] {
        int count = 0;
        // An item without a parent hangs on no creature. The negation gives 1 for such an item and
        // 0 for one that is worn, so the sum counts the loose ones.
        for (const Equipable* item : Scenes::FindComponents<Equipable>(true)) count += !item->transform().parent();
        return count;
    };

    Season("halloween");
    // Down to the middle level of detail, the whole costume is worn; only below it one plain item at most.
    FeatureSettingsManager::SetUserProfileName("mid");
    // The new profile name is followed by a recalculation, and the assertion on the level comes
    // after both, as it secures the premise of the loop below.
    FeatureSettingsManager::instance()->RecalculateAndApplyProfile();
    ASSERT_EQ(FeatureSettingsManager::LevelsLOD(), ELevel4Values::mid);
    // Five creatures in a row make it likelier that an outcome left to chance would show. The
    // scarves' group has probability 0; the hats' group states none and yet must dress every
    // creature.
    for (int creatureIndex = 0; creatureIndex < 5; ++creatureIndex) {
        const Ptr<SceneObject> creature = source.Instantiate();
        RunFrames(1);
        const EntityEquip& equip = *creature->GetComponent<EntityEquip>();
        EXPECT_TRUE(equip.HasEquipped("witch_hat"));
        EXPECT_FALSE(equip.HasEquipped("scarf"));
        EXPECT_FALSE(equip.HasEquipped("beard"));
        ASSERT_EQ(worn(*creature, "head"), 1u);
        EXPECT_EQ(creature->Find("head")->children().front()->transform().localPosition(), Vec3(0, 0.5f, 0));
        EXPECT_EQ(worn(*creature, "neck"), 0u);
        EXPECT_FALSE(creature->Find("hair")->activeSelf());
        EXPECT_EQ(equip.EquipedRenderers().size(), 0u) << "the hat of the test has no renderer";
        creature->DestroyNow();
    }
    RunFrames(1);
    // The creatures are destroyed by now together with what they wore, so an item found here would
    // be one that was made and not attached.
    EXPECT_EQ(strays(), 0) << "the beard that found no mouth is not left standing in the world";

    Season("none");
    const Ptr<SceneObject> plain = source.Instantiate();
    RunFrames(1);
    EXPECT_FALSE(plain->GetComponent<EntityEquip>()->HasSomethingEquiped());
    // Out of season nothing is put on, and so the hair, which the hat would switch off, stays.
    EXPECT_TRUE(plain->Find("hair")->activeSelf());
}

/// Spawners that a level starts with a dragon in play, as a run does.
class SeasonalSpawnerTest : public InSeason<DragonFixture> {};

TEST_F(SeasonalSpawnerTest, ASeasonalSpawnerBringsOutOnlyTheCreaturesOfTheSeasonAlikeAndOutOfAnyOfItsSeasonsNone) {
    Spawn();
    const auto lay = [&] {
        // The Ref handed back tests false once its object is gone, and the two frames give the
        // spawner time to remove itself; the last check of the test depends on both.
        const Ref<SceneObject> spawner = MakeTemplate(R"({'components': {'SeasonalSpawner': {'spawnConfigs': [
            {'season': 'halloween', 'spawners': ['PF_Goat']},
            {'season': 'chineseNewYear', 'spawners': ['PF_Sheep', 'PF_Rabbit']}]}}})")
                                             .Instantiate();
        RunFrames(2);
        return spawner;
    };
    Season("chineseNewYear");
    const Ref<SceneObject> newYear = lay();
    ASSERT_TRUE(newYear);
    const SeasonalSpawner& spawner = *newYear->GetComponent<SeasonalSpawner>();
    ASSERT_EQ(spawner.entityTemplates().size(), 2u);
    // The chance is shared evenly: two spawners of the season get 50 each, 100 together. The order
    // of the entries is not assumed, so the names are checked to differ and not to be the goat,
    // which belongs to the other season.
    for (const auto& entry : spawner.entityTemplates()) EXPECT_FLOAT_EQ(entry.chance, 50.f) << entry.name;
    EXPECT_NE(spawner.entityTemplates()[0].name, spawner.entityTemplates()[1].name);
    for (const auto& entry : spawner.entityTemplates()) EXPECT_NE(entry.name, "PF_Goat");
    EXPECT_EQ(spawner.GetTemplateList(), (std::vector<std::string>{"PF_Goat", "PF_Sheep", "PF_Rabbit"}))
        << "what it may bring out in any season";

    Season("none");
    EXPECT_FALSE(lay()) << "out of both its seasons it takes itself away";
}

}  // namespace
}  // namespace game
