#include <utility>

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "game/StartedGameFixture.h"
#include "game/menus/eggs/EggView.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/results/ResultsSceneController.h"
#include "game/ui/UIConstants.h"

namespace game {
namespace {

class ResultsEggSlotTest : public StartedGameFixture {
protected:
    ResultsEggSlotTest() { WaitForMenu(); }

    /// An egg slot with its standard egg loaded, one unit up, turned by 20 degrees and at 0.8 of its size.
    ResultsSceneEggSlot& Slot() {
        SceneObject& root = *MakeTemplate(
                                 "{'components': {'ResultsSceneEggSlot': {'eggLoader': 'loader'}},"
                                 " 'children': {'loader': {'position': [0, 1, 0], 'rotation': [0, 20, 0], 'scale': 0.8,"
                                 " 'components': {'MenuEggLoader': {'eggSku': 'egg_standard'}}}}}")
                                 .Instantiate();
        RunFrames(2);
        return *root.GetComponent<ResultsSceneEggSlot>();
    }
};

TEST_F(ResultsEggSlotTest, TheFoundEggPopsUpSpinningAFullTurnAndLightsItsEffectsOnceUp) {
    ResultsSceneEggSlot& slot = Slot();
    ASSERT_TRUE(slot.eggLoader()->eggView());
    Transform& egg = slot.eggLoader()->transform();
    const std::vector<ParticleEmitter*> effects =
        slot.eggLoader()->eggView()->GetComponentsInChildren<ParticleEmitter>(true);
    ASSERT_FALSE(effects.empty());
    const float d = UIConstants::resultsEggDuration();

    slot.LaunchResultsAnim();
    EXPECT_EQ(egg.localScale(), Vec3::zero);
    for (const ParticleEmitter* effect : effects) EXPECT_FALSE(effect->emitting());

    // Half way up it has turned away from where it faced, and its effects still wait.
    RunFor(0.4 * d);
    EXPECT_GT(egg.localPosition().y, 1.05f);
    EXPECT_LT(Vec3::Dot(egg.forward(), Quat::Euler(0.f, 20.f, 0.f) * Vec3::forward), 0.9f);
    for (const ParticleEmitter* effect : effects) EXPECT_FALSE(effect->emitting());

    // Down again at its own size, facing as before after the full turn, with its effects on.
    RunFor(0.6 * d);
    EXPECT_NEAR(egg.localScale().x, 0.8f, 1e-4f);
    EXPECT_NEAR(egg.localPosition().y, 1.f, 1e-4f);
    EXPECT_NEAR(egg.localRotation().euler().y, 20.f, 0.01f);
    bool lit = false;
    for (const ParticleEmitter* effect : effects) lit |= effect->emitting();
    EXPECT_TRUE(lit);
}

/// Gives the results' egg a duration of its own until it goes, and puts the one it had back.
class EggDuration {
public:
    explicit EggDuration(float seconds)
        : m_duration(*FindValue(UIConstants::instance()->described(), "m_resultsEggDuration").As<float>()),
          m_was(std::exchange(m_duration, seconds)) {}
    ~EggDuration() { m_duration = m_was; }
    EggDuration(const EggDuration&) = delete;
    EggDuration& operator=(const EggDuration&) = delete;

private:
    float& m_duration;
    float m_was;
};

// The steps of the pop-up keep their times: a tenth of the duration waiting, then growing and rising together till 0.73
// of it, the turn till 0.8, and the fall back down till 0.93. The duration is two seconds, not the shipped one, so that
// each step is seen to take its share of it.
TEST_F(ResultsEggSlotTest, TheFoundEggsPopUpKeepsTheTimesOfItsSteps) {
    const EggDuration twoSeconds(2.f);
    ResultsSceneEggSlot& slot = Slot();
    ASSERT_TRUE(slot.eggLoader()->eggView());
    Transform& egg = slot.eggLoader()->transform();
    const double d = UIConstants::resultsEggDuration();
    ASSERT_EQ(d, 2.);
    const double start = Time::Real();
    // The turn so far about the up axis, summed frame by frame.
    float turnedInAll = 0.f;
    float lastYaw = egg.localRotation().euler().y;
    const auto track = [&] {
        const float yaw = egg.localRotation().euler().y;
        turnedInAll += std::remainder(yaw - lastYaw, 360.f);
        lastYaw = yaw;
    };
    // Runs to the first frame at or past the share of the duration, which must come before `before`.
    const auto until = [&](double share, double before) {
        ASSERT_TRUE(RunUntil(
            [&] {
                track();
                return Time::Real() - start >= share * d;
            },
            600));
        ASSERT_LT(Time::Real() - start, before * d) << "the frames are too long for this test";
    };
    slot.LaunchResultsAnim();

    RunFrames(1);
    ASSERT_LT(Time::Real() - start, 0.1 * d);
    EXPECT_EQ(egg.localScale(), Vec3::zero) << "waiting";
    EXPECT_NEAR(egg.localPosition().y, 1.f, 1e-4f);
    EXPECT_NEAR(egg.localRotation().euler().y, 20.f, 0.01f);

    until(0.11, 0.2);
    EXPECT_GT(egg.localScale().x, 0.f) << "growing";
    EXPECT_GT(egg.localPosition().y, 1.01f) << "rising";
    const float turned = std::fmod(egg.localRotation().euler().y - 20.f + 720.f, 360.f);
    EXPECT_GT(turned, 1.f) << "turning";
    EXPECT_LT(turned, 180.f) << "the way of its own up axis";

    // Half way through its turn, eased, it has come seven eighths of the way round.
    until(0.45, 0.5);
    const float turning = std::fmod(egg.localRotation().euler().y - 20.f + 720.f, 360.f);
    EXPECT_GT(turning, 270.f) << "still turning";
    EXPECT_LT(turning, 345.f) << "still turning";

    until(0.74, 0.8);
    EXPECT_NEAR(egg.localScale().x, 0.8f, 1e-4f) << "grown";

    until(0.8, 0.9);
    EXPECT_NEAR(egg.localRotation().euler().y, 20.f, 0.01f) << "turned";
    EXPECT_NEAR(turnedInAll, 360.f, 0.1f) << "once round";
    EXPECT_NEAR(egg.localRotation().euler().x, 0.f, 0.01f);
    EXPECT_NEAR(egg.localRotation().euler().z, 0.f, 0.01f);
    EXPECT_GT(egg.localPosition().y, 1.01f) << "falling";
    EXPECT_LT(egg.localPosition().y, 1.25f);

    until(0.93, 1.1);
    EXPECT_NEAR(egg.localPosition().y, 1.f, 1e-4f) << "down";
}

TEST_F(ResultsEggSlotTest, AShownEggLightsItsIdleEffectOnlyWhenTheScreenAsksForIt) {
    SceneObject& root = *MakeTemplate("{'components': {'MenuEggLoader': {'eggSku': 'egg_standard'}}}").Instantiate();
    RunFrames(2);
    const Ptr<EggView> view = root.GetComponent<MenuEggLoader>()->eggView();
    ASSERT_TRUE(view);
    const Ptr<SceneObject> idle = view->idleFX();
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->activeSelf()) << "a showroom egg of this kind keeps it off";
    view->setForceIdleFX(true);
    EXPECT_TRUE(idle->activeSelf());
    view->setForceIdleFX(false);
    EXPECT_FALSE(idle->activeSelf());
}

}  // namespace
}  // namespace game
