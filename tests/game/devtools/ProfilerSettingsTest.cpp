/*
 * Checks how saved spawner weights are laid over the shipped ones on load, and how a weight is
 * turned into an option of the panel's list. The first part writes a cache file, loads it and
 * compares the two tables; the second needs no engine.
 */
#include "engine/base/Files.h"
#include "game/devtools/profiler/ProfilerControlPanelController.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using ProfilerSettingsTest = EngineTest;

TEST_F(ProfilerSettingsTest, WeightsSavedFromThePanelStandOverTheShippedOnesAtTheNextLaunch) {
    using Manager = ProfilerSettingsManager;
    // One weight is written as a string and the other as a number, and both must be read. PF_Gone
    // stands for a name that the saved table alone brings.
    ASSERT_TRUE(Files::Write(
        Manager::GetCacheFileNameFullPath(),
        R"({"spawners": [{"prefab": "PF_Sheep", "logicUnits": "2.5"}, {"prefab": "PF_Gone", "logicUnits": 4}]})"));
    Manager::Load();
    const Ptr<ProfilerSettings> cached = Manager::SettingsCached();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->GetLogicUnits("PF_Sheep"), 2.5f);
    EXPECT_EQ(cached->GetLogicUnits("PF_Gone"), 4.f);
    // A template the saved table lacks keeps its shipped weight, in the shipped order.
    EXPECT_EQ(cached->GetLogicUnits("PF_Minnow"), 1.f);
    EXPECT_EQ(cached->SpawnerDatas().begin()->first, Manager::SettingsResources()->SpawnerDatas().begin()->first);
    EXPECT_EQ(Manager::SettingsResources()->GetLogicUnits("PF_Sheep"), 1.f);
    EXPECT_FALSE(cached->isDirty());

    const std::optional<std::string> written = Files::Read(Manager::GetCacheFileNameFullPath());
    ASSERT_TRUE(written);
    EXPECT_EQ(Json::Parse(*written), cached->ToJSON());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ProfilerPanelTest, AWeightShowsAsTheNearestOptionWithTiesToTheLowerOne) {
    // Options run from 0.5 to 10 in halves.
    const std::pair<float, int> weights[] = {{1.25f, 1}, {0.f, 0}, {12.f, 19}, {2.f, 3}, {0.5f, 0}, {9.9f, 19}};
    for (const auto& [units, option] : weights)
        EXPECT_EQ(ProfilerControlPanelController::LogicUnitsOption(units), option) << units;
}

}  // namespace
}  // namespace game
