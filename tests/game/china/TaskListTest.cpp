/*
 * Checks the mission list widget against live mission state: the text of a line, and the height,
 * width and visibility of the box round the lines. The fixture hangs one list under a screen; the
 * tests change missions through MissionManager, run frames, then read the scene objects back. The
 * frames matter, because the list catches up after the call that changed a mission, not inside it.
 * Missions and the language live in shared managers, so a change reaches every list alive at that
 * moment.
 */
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/china/features/tutorial/CNTaskList.h"
#include "game/content/LocalizationManager.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"

namespace game {
namespace {

using enum MissionDifficulty;

class TaskListTest : public RewardsFixture {
protected:
    TaskListTest() {
        m_screen = Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
        m_list = Resources::LoadTemplate(CNTaskList::Path)->Instantiate(m_screen.get());
        RunFrames();
    }
    // The language belongs to a shared manager and outlives the test. Putting it back here works
    // even when an ASSERT leaves the test body early, since the destructor still runs.
    ~TaskListTest() override { SetLanguage("lang_english"); }

    // Gives the raw text, colour tags included, so a comparison covers the colours as well as the
    // words.
    std::string Line() const { return m_list->FindDescendant("easy")->Find("desc")->GetComponent<Text>()->text(); }
    // Built from the objective's own strings in the language of the moment, so call it after a
    // language switch, not before. It needs a mission that has an objective.
    static std::string Expected(const Mission& mission) {
        const MissionObjective& objective = *mission.objective();
        const std::string description = objective.GetDescription();
        const std::string progress = objective.GetProgressString(true);
        // Green once done; the count alone in amber while it runs.
        if (objective.isCompleted()) return "<color=#00ff00>" + description + " " + progress + "</color>";
        return description + " <color=#ffce39>" + progress + "</color>";
    }
    // The broadcast comes after the change, so that a listener rereading its text already gets the
    // new language.
    static void SetLanguage(std::string_view sku) {
        LocalizationManager::SharedInstance()->SetLanguage(sku);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
    }

    Ref<SceneObject> m_screen;
    Ref<SceneObject> m_list;
};

TEST_F(TaskListTest, ALineFollowsItsMissionsCountsAndTheLanguage) {
    const Shared<Mission> mission = MissionManager::GetMission(EASY);
    ASSERT_EQ(mission->state(), MissionState::ACTIVE);
    MissionObjective& objective = *mission->objective();
    EXPECT_EQ(Line(), Expected(*mission));

    objective.setEnabled(true);
    objective.setCurrentValue(2);
    RunFrames();
    // Expected reads the same objective as the list, so both would agree on a count that was never
    // stored. The literal 2 ties the line to the value set above.
    EXPECT_THAT(Line(), testing::HasSubstr("2"));
    EXPECT_EQ(Line(), Expected(*mission));

    SetLanguage("lang_chinese");
    RunFrames();
    const std::string chinese = Line();
    EXPECT_EQ(chinese, Expected(*mission));
    SetLanguage("lang_english");
    RunFrames();
    // Matching Expected would also hold if the switch did nothing; only the difference from the
    // Chinese line shows that the text changed.
    EXPECT_NE(Line(), chinese);
    EXPECT_EQ(Line(), Expected(*mission));

    objective.setCurrentValue(objective.targetValue());
    RunFrames();
    EXPECT_EQ(Line(), Expected(*mission)) << "done, in its colour";
    EXPECT_TRUE(m_list->FindDescendant("easy")->Find("tick")->activeSelf());
}

// The box holds the lines of the missions that count, with its margins round them, however many there are.
TEST_F(TaskListTest, TheBoxIsAsTallAsTheLinesItShows) {
    const auto box = [](const SceneObject& list) { return RectTransform::Of(list)->RectIn(list.transform()); };
    // Lowest edge of the active lines, in the list's own space, where y grows upwards. Hidden or
    // missing lines are skipped. With no active line it returns MaxFloat, so callers need at least
    // one showing.
    const auto linesBottom = [](const SceneObject& list) {
        float bottom = Math::MaxFloat;
        for (std::string_view name : {"easy", "medium", "hard"})
            if (const Ptr<SceneObject> line = list.FindDescendant(name); line && line->activeSelf())
                bottom = std::min(bottom, RectTransform::Of(*line)->RectIn(list.transform()).yMin());
        return bottom;
    };
    const auto linesTop = [](const SceneObject& list) {
        return RectTransform::Of(*list.FindDescendant("easy"))->RectIn(list.transform()).yMax();
    };

    // Sets the two harder missions before making a new list, so that list starts from the state
    // under test. The easy mission is left alone, which is why linesTop can rely on its line.
    const auto listOf = [&](MissionState harder) {
        for (const MissionDifficulty difficulty : {MEDIUM, HARD})
            MissionManager::GetMission(difficulty)->ChangeState(harder);
        Ref<SceneObject> list = Resources::LoadTemplate(CNTaskList::Path)->Instantiate(m_screen.get());
        RunFrames();
        return list;
    };

    const Ref<SceneObject> all = listOf(MissionState::ACTIVE);
    const Rect three = box(*all);
    // The top margin becomes the yardstick for the other three gaps. It and the rectangle are
    // copied now, before the second listOf changes the missions the first list also follows.
    const float margin = three.yMax() - linesTop(*all);
    EXPECT_GT(margin, 0.f);
    EXPECT_NEAR(linesBottom(*all) - three.yMin(), margin, 0.5f) << "three lines, inside the box";

    // The harder missions wait out their cooldowns: the list shows one line, in a box of one line's height.
    const Ref<SceneObject> one = listOf(MissionState::COOLDOWN);
    const Rect single = box(*one);
    EXPECT_NEAR(single.yMax() - linesTop(*one), margin, 0.5f);
    EXPECT_NEAR(linesBottom(*one) - single.yMin(), margin, 0.5f) << "one line, with no room for two more";
    // With lines of 40 and margins of 10, for example, one line needs 60 and three need 140, and
    // 60 is under the half, 70.
    EXPECT_LT(single.height, three.height / 2.f);
}

// The box is as wide as the longest line that counts, with room beside it; with none it hides.
TEST_F(TaskListTest, TheBoxIsAsWideAsItsLongestLineAndHidesWithNone) {
    const auto width = [](const SceneObject& line) {
        return line.Find("desc")->GetComponent<Text>()->preferredWidth() + 100.f;
    };
    // Takes the hard line out of the reckoning, so the expected width is the larger of the
    // remaining two.
    MissionManager::GetMission(HARD)->ChangeState(MissionState::COOLDOWN);
    RunFrames();
    const SceneObject& easy = *m_list->FindDescendant("easy");
    const SceneObject& medium = *m_list->FindDescendant("medium");
    ASSERT_TRUE(easy.activeSelf() && medium.activeSelf());
    EXPECT_FALSE(m_list->FindDescendant("hard")->activeSelf());
    EXPECT_FLOAT_EQ(RectTransform::Of(*m_list)->size().x, std::max(width(easy), width(medium)));

    for (const MissionDifficulty difficulty : {EASY, MEDIUM})
        MissionManager::GetMission(difficulty)->ChangeState(MissionState::COOLDOWN);
    // Still active straight after the state change: the box hides in a later frame. Without this
    // check the test could not tell hiding from never having been shown.
    ASSERT_TRUE(m_list->Find("Content")->activeSelf());
    RunFrames();
    EXPECT_FALSE(m_list->Find("Content")->activeSelf());
}

}  // namespace
}  // namespace game
