#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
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
    ~TaskListTest() override { SetLanguage("lang_english"); }

    std::string Line() const { return m_list->FindDescendant("easy")->Find("desc")->GetComponent<Text>()->text(); }
    static std::string Expected(const Mission& mission) {
        const MissionObjective& objective = *mission.objective();
        return CNTask::LineFor(objective.GetDescription(), objective.GetProgressString(true), objective.isCompleted());
    }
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
    EXPECT_THAT(Line(), testing::HasSubstr("2"));
    EXPECT_EQ(Line(), Expected(*mission));

    SetLanguage("lang_chinese");
    RunFrames();
    const std::string chinese = Line();
    EXPECT_EQ(chinese, Expected(*mission));
    SetLanguage("lang_english");
    RunFrames();
    EXPECT_NE(Line(), chinese);
    EXPECT_EQ(Line(), Expected(*mission));

    objective.setCurrentValue(objective.targetValue());
    RunFrames();
    EXPECT_EQ(Line(), Expected(*mission)) << "done, in its colour";
    EXPECT_TRUE(m_list->FindDescendant("easy")->Find("tick")->activeSelf());
}

}  // namespace
}  // namespace game
