// The control panel of a game started outside production: its strip's counters and user id, and its own button.
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/panels/Gui.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/PanelTaps.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/native/NativeBinding.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/SpawnerManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

// Each test here plays against a started game whose environment is "dev", because in production
// the panel has neither layout nor tabs and there would be no strip to read.
class ControlPanelTest : public PanelTaps<StartedGameFixture> {
protected:
    // Start::Later holds the start back until the environment is chosen. StartGame() must come
    // second, as the panel is built for the environment it finds.
    ControlPanelTest() : PanelTaps(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }

    static ControlPanel& panel() { return *ControlPanel::instance(); }

    // Throws when the strip has no object of that name, so a renamed label fails with its name
    // rather than through a null pointer.
    static Text& Label(std::string_view name) {
        const Ptr<SceneObject> label = panel().object().FindDescendant(name);
        if (!label) throw std::runtime_error(fmt::format("the strip has no {}", name));
        return *label->GetComponentInChildren<Text>();
    }
};

TEST_F(ControlPanelTest, TheCountersColoursTurnAtTheirThresholds) {
    using Panel = ControlPanel;
    constexpr Color GOOD = Panel::FPS_THRESHOLD_COLOR_1, WORRYING = Panel::FPS_THRESHOLD_COLOR_2,
                    BAD = Panel::FPS_THRESHOLD_COLOR_3;
    struct Case {
        std::string_view counter;
        float value;
        Color expected;
    };
    // The thresholds do not all fall on the same side. A frame rate of exactly 15 or 25 already
    // has the better colour, 25000 and 30000 vertices still have the better one, and 35 and 40
    // draw calls already have the worse one. A negative frame rate counts as good.
    const Case cases[] = {
        {"fps", -1.f, GOOD},          {"fps", 14.9f, BAD},           {"fps", 15.f, WORRYING},
        {"fps", 24.99f, WORRYING},    {"fps", 25.f, GOOD},           {"fps", 200.f, GOOD},
        {"vertices", 25000, GOOD},    {"vertices", 25001, WORRYING}, {"vertices", 30000, WORRYING},
        {"vertices", 30001, BAD},     {"draw calls", 34, GOOD},      {"draw calls", 35, WORRYING},
        {"draw calls", 39, WORRYING}, {"draw calls", 40, BAD},
    };
    for (const Case& c : cases) {
        const Color shown = c.counter == "fps"        ? Panel::FpsColor(c.value)
                            : c.counter == "vertices" ? Panel::VertexCountColor(static_cast<int>(c.value))
                                                      : Panel::DrawCallsColor(static_cast<int>(c.value));
        EXPECT_EQ(shown, c.expected) << c.counter << " " << c.value;
    }

    // The strip's frame rate takes its colour from the rate of the last frames.
    const Text& fps = Label("FpsCounter");
    // The target rates are picked to fall inside the bands above: 20 lies between 15 and 25, and
    // 10 lies below 15.
    RunFrames(30);
    EXPECT_EQ(fps.color(), GOOD) << fps.text();
    Time::setTargetRate(20);
    RunFrames(30);
    EXPECT_EQ(fps.color(), WORRYING) << fps.text();
    Time::setTargetRate(10);
    RunFrames(30);
    EXPECT_EQ(fps.color(), BAD) << fps.text();
    // The target rate is set through a static call and not on the fixture, so the test puts it
    // back itself.
    Time::setTargetRate(30);
}

TEST_F(ControlPanelTest, InARunTheStripCountsTheCreaturesTheirVerticesAndDrawCallsInTheirColours) {
    StartRun();
    RunFor(2.);
    EntityManager& entities = *EntityManager::instance();
    // With no creatures the labels could agree with the counts while showing nothing, so both
    // counts must be above 0 first.
    ASSERT_GT(entities.totalVertexCount(), 0);
    ASSERT_GT(SpawnerManager::totalEntities(), 0);
    const Text& vertices = Label("Vertices");
    const Text& drawCalls = Label("DrawCalls");
    // The vertex count is written out in full. The other counters go through IntegerToString,
    // which stops at "+150" and would be useless for thousands of vertices.
    EXPECT_EQ(vertices.text(), std::to_string(entities.totalVertexCount()));
    EXPECT_EQ(vertices.color(), ControlPanel::VertexCountColor(entities.totalVertexCount()));
    EXPECT_EQ(drawCalls.text(), ControlPanel::IntegerToString(entities.drawCalls()));
    EXPECT_EQ(drawCalls.color(), ControlPanel::DrawCallsColor(entities.drawCalls()));
    EXPECT_EQ(Label("Entities").text(), ControlPanel::IntegerToString(SpawnerManager::totalEntities()));
    EXPECT_EQ(Label("LogicUnits").text(),
              ControlPanel::IntegerToString(static_cast<int>(SpawnerManager::totalLogicUnitsSpawned())));
}

TEST_F(ControlPanelTest, TheMemoryLabelReadsTheDevicesMemoryEveryTwoHundredFramesWhileItIsShown) {
    Text& memory = Label("MemoryLabel");
    panel().setShowMemoryUsage(true);
    ASSERT_TRUE(memory.object().activeSelf());
    // Builds the text the label should have: used and greatest memory in whole mebibytes, as a
    // shift by 20 divides by 1048576 and drops the rest.
    const auto read = [] {
        const Ptr<INativeImplementation> device = NativeBinding::Instance();
        return fmt::format("{}/{}", device->GetMemoryUsage() >> 20, device->GetMaxMemoryUsage() >> 20);
    };
    for (int round = 0; round < 2; ++round) {
        // Stops two frames short of a multiple of 200. Frame 199 must leave the "?" alone and the
        // next must replace it. The limit of 201 covers a full cycle from wherever the count
        // stands, and the second round shows that the reading repeats.
        ASSERT_TRUE(RunUntil([] { return Time::FrameCount() % 200 == 198; }, 201));
        memory.setText("?");
        RunFrames(1);
        EXPECT_EQ(memory.text(), "?") << "not yet";
        RunFrames(1);
        EXPECT_EQ(memory.text(), read()) << Time::FrameCount();
    }
    panel().setShowMemoryUsage(false);
    EXPECT_FALSE(memory.object().activeSelf());
    ASSERT_TRUE(RunUntil([] { return Time::FrameCount() % 200 == 198; }, 201));
    memory.setText("?");
    // Three frames from 198 pass the multiple of 200 at which a shown label would have been read.
    RunFrames(3);
    EXPECT_EQ(memory.text(), "?") << "hidden, it is not read";
}

TEST_F(ControlPanelTest, ThePanelOpensOnThePageUsedLastOrOnTheFirstWhenThatIsNoPage) {
    const int pages = static_cast<int>(panel().tabs().size());
    ASSERT_GT(pages, 3);
    // Pairs of stored page and page opened. The last valid index is pages - 1, so pages itself and
    // -1 are no pages and fall back to 0.
    for (const auto& [stored, opened] : {std::pair{2, 2}, {pages - 1, pages - 1}, {pages, 0}, {-1, 0}, {0, 0}}) {
        SCOPED_TRACE(stored);
        Prefs::SetIntPlayer(ControlPanel::LAST_TAB_IDX_PREF_KEY, stored);
        panel().Toggle();
        RunFrames(2);
        ASSERT_TRUE(panel().isOpen());
        EXPECT_EQ(panel().currentTab(), opened);
        // Closes the panel again, or the next round's Toggle() would close it instead of opening
        // it on the newly stored page.
        panel().Toggle();
        RunFrames(1);
        ASSERT_FALSE(panel().isOpen());
    }
}

TEST_F(ControlPanelTest, TheUserIdLabelShowsTheSessionsIdOnceItHasOne) {
    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    ASSERT_TRUE(RunUntil([&] { return !session->GetUID().empty(); }));
    // The label gets one more frame to pick up the id that the session has just received.
    RunFrames(1);
    EXPECT_EQ(Label("UserId").text(), "User ID: " + session->GetUID());
}

TEST_F(ControlPanelTest, TheResetButtonBesideTheTabsDeletesEveryPreferenceAndWritesTheDevelopersDefaultsBack) {
    Prefs::SetStringPlayer("SOME_SETTING_OF_THE_GAME", "on");
    // Stored as false beforehand, so the 1 read after the reset shows that the defaults were
    // written after the deletion.
    DebugSettings::ingameHud.Set(false);
    // The panel opens on the page used last.
    Prefs::SetIntPlayer(ControlPanel::LAST_TAB_IDX_PREF_KEY, 2);
    panel().Toggle();
    RunFrames(2);
    ASSERT_EQ(panel().currentTab(), 2);

    Tap("Reset preferences");
    RunFrames(1);
    EXPECT_FALSE(Prefs::Has("SOME_SETTING_OF_THE_GAME"));
    EXPECT_EQ(Prefs::GetIntPlayer("INGAME_HUD"), 1);
    // Closed and opened again: on the first page now, as nothing says which was used last.
    EXPECT_TRUE(panel().isOpen());
    EXPECT_EQ(panel().currentTab(), 0);
}

}  // namespace
}  // namespace game
