/*
 * Checks the gauges that watch a running game: the frame rate monitor, the speed label and the
 * component profiler. The first three tests call the classes directly with made-up values or class
 * descriptions and need no game. The last two start one, and either move the dragon by hand or
 * look through the live scene, then read what the gauge has recorded.
 */
#include "engine/render/Camera.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/devtools/debug/SimulatorSceneController.h"
#include "game/devtools/profiler/ActiveComponentProfiler.h"
#include "game/devtools/profiler/FpsMonitor.h"
#include "game/devtools/profiler/HUDSpeed.h"
#include "game/dragon/DragonPlayer.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

TEST(FpsMonitor, CountsTheLastThirtyFramesAndSpreadsEveryOne) {
    FpsMonitor monitor;
    float average = 1.f;
    float deviation = 1.f;
    monitor.GetAverageAndDeviation(average, deviation);
    EXPECT_EQ(average, 0.f);
    for (int i = 0; i < FpsMonitor::SampleAmount - 1; ++i) monitor.AddSample(1.f / 30.f);
    // One sample short of the full window, the rate is still the -1 that stands for no reading.
    EXPECT_EQ(monitor.current(), -1.f);
    monitor.AddSample(1.f / 30.f);
    EXPECT_NEAR(monitor.current(), 30.f, 0.01f);
    // Only the last thirty make the rate; all of them the mean and spread.
    for (int i = 0; i < FpsMonitor::SampleAmount; ++i) monitor.AddSample(1.f / 60.f);
    EXPECT_NEAR(monitor.current(), 60.f, 0.01f);
    monitor.GetAverageAndDeviation(average, deviation);
    // Samples are frame times: thirty of 1/30 s and thirty of 1/60 s have a mean of (0.03333 +
    // 0.01667) / 2 = 0.025 s.
    EXPECT_NEAR(average, 0.025f, 1e-5f);
    // Each sample lies 1/120 s from the mean. The spread divides by the count, 60; dividing by 59
    // would give about 0.0084 and miss the tolerance.
    EXPECT_NEAR(deviation, 1.f / 120.f, 1e-5f);
}

TEST(HUDSpeedText, HasNoTrailingZerosAndNoZeroBeforeThePoint) {
    // -0.25 to one decimal becomes -.3, so a half rounds away from zero. 29.0 loses its point
    // along with the decimal, while a plain 0 keeps its one digit.
    for (const auto& [value, decimals, text] : {std::tuple{12.345f, 2, "12.35"},
                                                {0.5f, 2, ".5"},
                                                {-0.25f, 1, "-.3"},
                                                {29.f, 1, "29"},
                                                {0.f, 1, "0"},
                                                {-3.f, 1, "-3"}}) {
        EXPECT_EQ(HUDSpeed::FormatShort(value, decimals), text) << value;
    }
}

TEST(ActiveComponentProfilerTypes, TheDeepestBaseIsTheClassRightBelowTheComponentBase) {
    EXPECT_EQ(ActiveComponentProfiler::GetDeepestBaseType(nullptr), nullptr);
    EXPECT_EQ(ActiveComponentProfiler::GetDeepestBaseType(&SimulatorSceneController::StaticClass()),
              &SceneController::StaticClass());
    EXPECT_EQ(ActiveComponentProfiler::GetDeepestBaseType(&HUDSpeed::StaticClass()), &HUDSpeed::StaticClass());
    // Nothing lies between the component base and itself, so the base is its own answer.
    EXPECT_EQ(ActiveComponentProfiler::GetDeepestBaseType(&Component::StaticClass()), &Component::StaticClass());
}

class RuntimeMonitorsTest : public StartedGameFixture {
protected:
    // The start is put off so that the environment is chosen before the game comes up.
    RuntimeMonitorsTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
};

TEST_F(RuntimeMonitorsTest, TheSpeedLabelKeepsTheFarthestTheDragonHasGoneAboveAndBelowThePlay) {
    // The label starts before there is a run, and waits for its level to load.
    const Ptr<SceneObject> label = SceneObject::Create("Speed");
    label->KeepAcrossScenes();
    const Ptr<HUDSpeed> speed = label->AddComponent<HUDSpeed>();
    RunFrames(3);
    StartRun();
    RunFrames(3);
    Transform& dragon = InstanceManager::player()->transform();
    // The rows share one label and build on each other: at 180 the record stays at the 29 reached
    // at 200, and coming back to 0 clears neither record.
    for (const auto& [y, high, deep] : {std::tuple{100.f, 0.f, 0.f},
                                        {200.f, 29.f, 0.f},
                                        {180.f, 29.f, 0.f},
                                        {-160.f, 29.f, -3.f},
                                        {0.f, 29.f, -3.f}}) {
        dragon.setPosition({dragon.position().x, y, dragon.position().z});
        // Called directly, with no frame since the move, so the dragon's own motion cannot shift
        // the height first.
        speed->UpdateSpeed();
        EXPECT_NEAR(speed->maxHigh(), high, 1e-3f) << y;
        EXPECT_NEAR(speed->maxDeep(), deep, 1e-3f) << y;
    }
}

TEST_F(RuntimeMonitorsTest, TheComponentProfilerListsTheActiveComponentsButItself) {
    const Ptr<SceneObject> holder = SceneObject::Create("Profiler");
    const Ptr<ActiveComponentProfiler> profiler = holder->AddComponent<ActiveComponentProfiler>();
    profiler->FindPositions();
    // An empty list would let the check that the profiler leaves itself out pass without proving
    // anything.
    ASSERT_FALSE(profiler->scripts().empty());
    const auto named = [&](std::string_view type) {
        return std::ranges::any_of(profiler->scripts(), [&](const auto& script) { return script.m_type == type; });
    };
    EXPECT_FALSE(named(ActiveComponentProfiler::StaticClass().name()));
    EXPECT_TRUE(named(Camera::StaticClass().name()));
}

}  // namespace
}  // namespace game
