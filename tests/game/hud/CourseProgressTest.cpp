#include "game/hud/root/HUDCourseProgress.h"

#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

TEST(HUDCourseProgressTest, TheWayIsMeasuredAlongTheLineFromTheStartToTheGoalAndKeptWithinIt) {
    const Vec3 start{4.f, 7.f, 0.f};
    const Vec3 goal{244.f, 7.f, 0.f};
    struct Case {
        Vec3 point;
        float along;
    };
    const std::vector<Case> cases{
        {start, 0.f},
        {goal, 1.f},
        {{124.f, 7.f, 0.f}, 0.5f},
        // Height and depth off the line do not count.
        {{64.f, 30.f, 5.f}, 0.25f},
        // Behind the start, and past the goal.
        {{-20.f, 7.f, 0.f}, 0.f},
        {{300.f, 7.f, 0.f}, 1.f},
    };
    for (const Case& test : cases) EXPECT_NEAR(HUDCourseProgress::Along(test.point, start, goal), test.along, 1e-5f);
    // A course with no length has nothing to measure.
    EXPECT_EQ(HUDCourseProgress::Along(goal, start, start), 0.f);
}

TEST(HUDCourseProgressTest, TheDragonIsInTheLinesWayOverItOrWithinTheMarginAboveIt) {
    const Rect line(0.f, 0.f, 100.f, 20.f);
    const std::pair<Rect, bool> cases[] = {
        {{10.f, 5.f, 20.f, 20.f}, true},     // over it
        {{10.f, 25.f, 20.f, 20.f}, true},    // above it, within the margin
        {{10.f, 40.f, 20.f, 20.f}, false},   // above it, beyond the margin
        {{10.f, -30.f, 20.f, 20.f}, false},  // below it
        {{-50.f, 5.f, 20.f, 20.f}, false},   // beside it
        {{120.f, 5.f, 20.f, 20.f}, false},
        // Edges that touch are out of the way, one unit in is in it: boxes of the interface lie on whole units.
        {{10.f, -20.f, 20.f, 20.f}, false},
        {{10.f, -19.f, 20.f, 20.f}, true},
        {{10.f, 30.f, 20.f, 20.f}, false},
        {{10.f, 29.f, 20.f, 20.f}, true},
        {{-20.f, 5.f, 20.f, 20.f}, false},
        {{-19.f, 5.f, 20.f, 20.f}, true},
        {{100.f, 5.f, 20.f, 20.f}, false},
        {{99.f, 5.f, 20.f, 20.f}, true},
    };
    for (const auto& [seen, inTheWay] : cases)
        EXPECT_EQ(HUDCourseProgress::InTheWay(line, seen, 10.f), inTheWay) << seen.x << ", " << seen.y;
}

/// The race of the bonus course, from its start signal on, with the line down along the bottom.
class CourseLineTest : public StartedGameFixture {
protected:
    HUDCourseProgress& StartRace() {
        WaitForMenu();
        UserProfile& user = *UsersManager::currentUser();
        user.tutorialStep = TutorialStep::ALL;
        SceneController::SetMode(SceneMode::BONUS);
        user.bonusLevelDragonSku = "dragon_reptile";
        FlowManager::GoToBonus("challenge1");
        EXPECT_TRUE(
            RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS) != nullptr; }, 1200));
        PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS)->Dismiss();
        EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
        EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
        HUDCourseProgress& course = *Scenes::FindComponent<HUDCourseProgress>();
        const SceneObject& group = *course.object().Find("Course");
        EXPECT_TRUE(group.activeInHierarchy());
        const Ptr<Canvas> canvas = Canvas::Of(group);
        const Camera* canvasCamera = canvas ? canvas->eventCamera().get() : nullptr;
        std::optional<Rect> line;
        for (const Vec3& corner : RectTransform::Of(group)->WorldCorners()) {
            const Vec2 point = RectTransform::WorldToScreen(corner, canvasCamera);
            line = line ? Rect::Union(*line, Rect(point, {})) : Rect(point, {});
        }
        m_line = line.value_or(Rect());
        return course;
    }

    /// A part of the dragon's skeleton, such as a wing's tip, put where the middle of the line's top edge is seen,
    /// `above` the line's heights over it, `depth` before the camera (as deep as the dragon when zero).
    void PartOver(SceneObject& part, float above, float depth = 0.f) {
        const Camera& camera = *Camera::Main();
        if (depth == 0.f) depth = camera.WorldToScreenPoint(InstanceManager::player()->transform().position()).z;
        const Vec2 at{m_line.x + 0.5f * m_line.width, m_line.yMax() + above * m_line.height};
        part.transform().setPosition(camera.ScreenToWorldPoint({at.x, at.y, depth}));
    }

    /// Whether the line stays as it stands (raised or down) through `seconds`, frame by frame.
    bool Stays(const HUDCourseProgress& course, double seconds) {
        const bool raised = course.raised();
        for (const double end = Time::Now() + seconds; Time::Now() < end;) {
            RunFrames(1);
            if (course.raised() != raised) return false;
        }
        return true;
    }

    Rect m_line;
};

// Any part of the dragon, out to the tips of its wings and tail, that comes over the line or within half the line's
// height above it raises the line; it goes back down only once every part has kept clear of twice that for a second.
TEST_F(CourseLineTest, TheLineRisesForAnyPartOfTheDragonInItsWayAndGoesBackDownOnceItHasKeptWellClearForASecond) {
    HUDCourseProgress& course = StartRace();
    ASSERT_GT(m_line.height, 0.f);
    const Vec2 lowered = RectTransform::Of(*course.object().Find("Course"))->anchorMin();
    RunFrames(2);
    EXPECT_FALSE(course.raised()) << "the dragon flies in the middle of the screen, clear of the line";
    SceneObject& tip = *SceneObject::Create("tip", &InstanceManager::player()->object());
    PartOver(tip, 0.7f);
    EXPECT_TRUE(Stays(course, 0.5)) << "a part beyond the margin leaves it down";
    EXPECT_FALSE(course.raised());
    // A dragon out of play leaves it as it stands, whatever its parts cover.
    PartOver(tip, 0.3f);
    InstanceManager::player()->object().SetActive(false);
    EXPECT_TRUE(Stays(course, 0.3)) << "a dragon out of play";
    EXPECT_FALSE(course.raised());
    InstanceManager::player()->object().SetActive(true);
    // Within the margin: up at once, and it stays up while the part stays in the way.
    PartOver(tip, 0.3f);
    RunFrames(1);
    EXPECT_TRUE(course.raised()) << "a part within the margin";
    EXPECT_EQ(RectTransform::Of(*course.object().Find("Course"))->anchorMin(), Vec2(0.5f, 1.f));
    PartOver(tip, -0.5f);
    EXPECT_TRUE(Stays(course, 0.5)) << "a part over the line";
    // Beyond twice the margin, it goes down after a second, not before.
    PartOver(tip, 1.2f);
    EXPECT_TRUE(Stays(course, 0.9));
    EXPECT_TRUE(course.raised());
    RunFor(0.2);
    EXPECT_FALSE(course.raised()) << "clear for a second";
    EXPECT_EQ(RectTransform::Of(*course.object().Find("Course"))->anchorMin(), lowered);
    // Within twice the margin it stays up however long.
    PartOver(tip, 0.f);
    RunFrames(1);
    ASSERT_TRUE(course.raised());
    PartOver(tip, 0.7f);
    EXPECT_TRUE(Stays(course, 1.5)) << "a part near the line";
    EXPECT_TRUE(course.raised());
    // A part just in front of the camera counts; one behind it, whatever it would cover, does not.
    tip.transform().setLocalPosition({});
    RunFor(1.1);
    ASSERT_FALSE(course.raised());
    PartOver(tip, 0.f, -20.f);
    EXPECT_TRUE(Stays(course, 0.3)) << "a part behind the camera";
    EXPECT_FALSE(course.raised());
    PartOver(tip, 0.f, 0.5f);
    RunFrames(1);
    EXPECT_TRUE(course.raised()) << "a part half a unit before the camera";
    // A camera that has passed the dragon sees none of it, for the frame before it follows the dragon again, and leaves
    // the line as it stands.
    Camera& camera = *Camera::Main();
    const Vec3 seen = camera.WorldToScreenPoint(InstanceManager::player()->transform().position());
    camera.transform().setPosition(camera.ScreenToWorldPoint({seen.x, seen.y, seen.z + 40.f}));
    RunFrames(1);
    EXPECT_TRUE(course.raised()) << "a dragon behind the camera";
    // The dragon that has won leaves its line down at the flag.
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(true, "");
    RunFrames(1);
    EXPECT_FALSE(course.raised()) << "the race won";
    EXPECT_FLOAT_EQ(course.dragonProgress(), 1.f);
    // Its marker and the bar stand at the flag, on the middle of the lane.
    const RectTransform& marker = *RectTransform::Of(*course.object().Find("Course/lane/dragon"));
    EXPECT_EQ(marker.anchorMin(), Vec2(1.f, 0.5f));
    EXPECT_EQ(marker.anchorMax(), Vec2(1.f, 0.5f));
    EXPECT_FLOAT_EQ(course.object().Find("Course/bar")->GetComponent<Slider>()->value(), 1.f);
}

}  // namespace
}  // namespace game
