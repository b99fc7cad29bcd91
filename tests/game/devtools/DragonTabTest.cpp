/*
 * Tests the dragon tab's switches on the dragon of a running game, and its spawn lists against the
 * level's definitions. The controls act on live components of the player, so the first test starts
 * a run before it shows the tab. The spawn choices are written to static DebugSettings, which the
 * fixture puts back along with the frame rate. Calls are made on the handlers directly, with
 * OnFrame standing for the panel's regular update.
 */
#include "engine/base/Time.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/dragon/DragonDebugControls.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/breath/FireBreath.h"
#include "game/fire/breath/FireBreathNew.h"
#include "game/world/entities/EntityManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class DragonTabTest : public StartedGameFixture {
protected:
    DragonTabTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
    // These settings are static and would carry over into later tests, as would a target rate of
    // 60.
    ~DragonTabTest() override {
        DebugSettings::overrideSpawnPoint = false;
        DebugSettings::spawnArea = "area1";
        DebugSettings::spawnPoint = "v0";
        QuickDragonSettings::Toggle60FPS(false);
    }
};

TEST_F(DragonTabTest, TheSwitchesActOnTheDragonOfTheRunAndKeepItsEatingOff) {
    StartRun();
    DragonPlayer& player = *InstanceManager::player();
    CPDragonTab tab;
    tab.OnShow();

    const Ptr<DragonEatBehaviour> eating = player.object().GetComponent<DragonEatBehaviour>();
    ASSERT_TRUE(eating && tab.eatToggle().found());
    tab.eatToggle().OnToggleChange(false);
    EXPECT_FALSE(eating->enabled());
    // Something else turns eating back on while the switch is off. The tab's next frame must turn
    // it off again, so the switch is applied repeatedly and not just when it is clicked.
    eating->setEnabled(true);
    tab.OnFrame();
    EXPECT_FALSE(eating->enabled());
    tab.eatToggle().OnToggleChange(true);
    tab.OnFrame();
    EXPECT_TRUE(eating->enabled());

    const Ptr<FireBreathNew> arc = player.object().GetComponent<FireBreathNew>();
    ASSERT_TRUE(arc);
    tab.fireLength().SetLength(12.5f);
    EXPECT_EQ(arc->length(), 12.5f);

    // A dragon with the older flame: it keeps its shape and ends at the new size.
    const Ptr<FireBreath> breath = player.object().AddComponent<FireBreath>();
    ASSERT_TRUE(breath);
    // Shown again because the older flame was added after the first showing.
    tab.OnShow();
    // A copy, not a reference: the curve on the component is about to change and this one keeps
    // the old values.
    const Curve before = breath->curve();
    const float end = before.keys.back().value;
    // The size given is the value the last key should end at, and the other keys scale with it. If
    // the keys were 1 and 3, a size of 6 would make them 2 and 6.
    tab.fireSize().SetSize(end * 2.f);
    ASSERT_EQ(breath->curve().keys.size(), before.keys.size());
    for (size_t i = 0; i < before.keys.size(); ++i)
        EXPECT_FLOAT_EQ(breath->curve().keys[i].value, before.keys[i].value * 2.f);
    // A size of 0 is ignored and the last key stays at twice its first value. A curve flattened to
    // nought would have no proportions left to scale up again.
    tab.fireSize().SetSize(0.f);
    EXPECT_FLOAT_EQ(breath->curve().keys.back().value, end * 2.f);
    tab.fireLength().SetLength(9.f);
    EXPECT_EQ(breath->length(), 9.f);

    QuickDragonSettings& quick = tab.quickSettings();
    const Ptr<DragonMotion> motion = player.object().GetComponent<DragonMotion>();
    EXPECT_EQ(quick.physics()[1], motion->dragonMass());
    quick.SetDragonMass(3.f);
    EXPECT_EQ(motion->dragonMass(), 3.f);
    quick.SetEatType(2);
    EXPECT_EQ(EntityManager::instance()->overlapingMethod(), EntityManager::OverlapingMethod::Box);
    // There is no choice 5, so the method stays at the Box picked just before.
    quick.SetEatType(5);
    EXPECT_EQ(EntityManager::instance()->overlapingMethod(), EntityManager::OverlapingMethod::Box);
    quick.SetEatType(0);
}

TEST_F(DragonTabTest, TheSpawnListsFollowTheLevelsPointsByArea) {
    CPDragonTab tab;
    tab.OnShow();
    QuickDragonSettings& quick = tab.quickSettings();
    EXPECT_EQ(quick.areas(), (std::vector<std::string>{"area1", "area2", "area3"}));
    // The points are listed per area by the same index as the areas, so index 1 holds those of
    // area2.
    EXPECT_EQ(quick.points().at(1), (std::vector<std::string>{"fen", "redwoods"}));
    quick.OnAreaChange(1);
    EXPECT_EQ(DebugSettings::spawnArea, "area2");
    EXPECT_EQ(DebugSettings::spawnPoint, "fen");
    quick.OnPointChange(1);
    EXPECT_EQ(DebugSettings::spawnPoint, "redwoods");
    // The area has two points, so 4 is out of range and the earlier choice stays.
    quick.OnPointChange(4);
    EXPECT_EQ(DebugSettings::spawnPoint, "redwoods");

    // A choice out of a list's range changes nothing, and its ends are choices like any other. An area starts at its
    // first point.
    enum Kind { AREA, POINT };
    // The rows run in order and each starts from what the one before left, so they can't be
    // reordered freely. The first finds area 1 with point 1 chosen. POINT 2 is one past area2's
    // two points and leaves point 0; AREA 3 is one past the three areas and leaves point 1, while
    // AREA 0 is valid and takes the point back to 0.
    const struct {
        Kind kind;
        int option;
        size_t area, point;  // what is chosen then
    } choices[] = {{POINT, 0, 1, 0}, {POINT, 2, 1, 0}, {POINT, -1, 1, 0}, {POINT, 1, 1, 1}, {AREA, 3, 1, 1},
                   {AREA, -1, 1, 1}, {AREA, 0, 0, 0},  {AREA, 2, 2, 0},   {AREA, 1, 1, 0}};
    for (const auto& [kind, option, area, point] : choices) {
        SCOPED_TRACE(fmt::format("{} {}", kind == AREA ? "area" : "point", option));
        kind == AREA ? quick.OnAreaChange(option) : quick.OnPointChange(option);
        EXPECT_EQ(DebugSettings::spawnArea, quick.areas().at(area));
        EXPECT_EQ(DebugSettings::spawnPoint, quick.points().at(area).at(point));
        EXPECT_EQ(std::pair(quick.areaSelected(), quick.pointSelected()), std::pair(int(area), int(point)));
    }

    // Where the rules hold no spawn point there is nothing to choose, and choosing changes nothing.
    DefinitionsManager::Category& points =
        *DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::LEVEL_SPAWN_POINTS);
    // The reference leads to the live definitions, so this empties the category for the whole game
    // until kept is put back.
    const DefinitionsManager::Category kept = std::exchange(points, {});
    // Makes the settings read their lists again, now from the empty category.
    quick.OnEnable();
    quick.OnPointChange(0);
    quick.OnAreaChange(0);
    points = kept;
    EXPECT_TRUE(quick.areas().empty());
    // Still the area and point left by the table's last row, AREA 1.
    EXPECT_EQ(DebugSettings::spawnArea, "area2");
    EXPECT_EQ(DebugSettings::spawnPoint, "fen");

    QuickDragonSettings::Toggle60FPS(true);
    EXPECT_EQ(Time::targetRate(), 60);
    QuickDragonSettings::Toggle60FPS(false);
    EXPECT_EQ(Time::targetRate(), 30);
}

}  // namespace
}  // namespace game
