#include "engine/audio/AudioController.h"
#include "engine/base/Log.h"
#include "game/GameFixture.h"
#include "game/bosses/bonus/BonusHazards.h"
#include "game/bosses/bonus/BonusTrapZones.h"
#include "game/bosses/bonus/BonusTraps.h"
#include "game/world/hazards/HazzardTrigger.h"

namespace game {
namespace {

/// Hazards of the bonus course as a level lays them out, with the warnings that a level's bad values earn.
class BonusHazardsTest : public GameFixture {
protected:
    BonusHazardsTest() {
        m_listener = Log::AddListener([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) m_warnings.emplace_back(line);
        });
    }
    ~BonusHazardsTest() override { Log::RemoveListener(m_listener); }

    bool Warned(std::string_view text) const {
        return std::ranges::any_of(m_warnings,
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    /// A fist on a column of trestles that travels so far, scaled as the course scales it.
    SceneObject& MakeFist(float distance, std::string_view sounds = "") {
        return *MakeTemplate(
                    fmt::format("{{'children': {{'column': {{'model': 'props/trestle', 'scale': [0.35, 0.25, 0.35]}}, "
                                "'fist': {{'model': 'props/rock', 'scale': [2, 2, 2]}}, 'motion': {{'components': "
                                "{{'HazardFistMotion': {{'staticColumn': '../column/Mesh', 'fist': '../fist/Mesh', "
                                "'distance': {}, 'speed': 2{}}}}}}}}}}}",
                                distance, sounds))
                    .Instantiate();
    }

    /// A trap zone 4 units wide that wakes a part turning 3 units above it, and puts the part back when it sleeps;
    /// `more` adds children to the group.
    SceneObject& MakeTrapGroup(std::string_view more = "") {
        return *MakeTemplate(
                    fmt::format("{{'children': {{'zone': {{'components': {{'BoxCollider': {{'trigger': true, "
                                "'size': [4, 4, 4]}}, 'BonusTrapActivation': {{'resetPosition': true, "
                                "'resetObjPos': '../part'}}}}}}, 'part': {{'position': [0, 3, 0], "
                                "'components': {{'BonusTrapRotation': {{'rotationSpeed': [0, 0, 90]}}}}}}{}}}}}",
                                more))
                    .Instantiate({0.f, 0.f, 0.f}, Quat::identity);
    }

    std::vector<std::string> m_warnings;
    int m_listener = 0;
};

TEST_F(BonusHazardsTest, AFistWithNoRoomForAPieceOfColumnStillPoundsAndIsReported) {
    for (const auto& [distance, hasPieces] : {std::pair{0.05f, false}, {6.f, true}}) {
        m_warnings.clear();
        SceneObject& fist = MakeFist(distance);
        RunFrames();
        const HazardFistMotion& motion = *fist.Find("motion")->GetComponent<HazardFistMotion>();
        EXPECT_EQ(motion.pieces() > 0, hasPieces) << distance;
        EXPECT_EQ(Warned("has no room to pound"), !hasPieces) << distance;

        // Four seconds of pounding, down and up again, with the fist always where a number can say, and the pieces
        // of the column stacked on it, one piece's height apart, none above where the column stands.
        const std::vector<SceneObject*> pieces = motion.object().children();
        ASSERT_EQ(pieces.size(), static_cast<size_t>(motion.pieces()));
        const float top = fist.Find("column/Mesh")->transform().localPosition().y;
        const float height = hasPieces ? distance / static_cast<float>(pieces.size()) : 0.f;
        bool down = false;
        bool upAgain = false;
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames();
            down = down || motion.state() == HazardFistMotion::State::DOWN;
            upAgain = upAgain || (down && motion.state() == HazardFistMotion::State::UP);
            const Vec3 at = fist.Find("fist/Mesh")->transform().localPosition();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << distance;
            EXPECT_GE(at.y, -distance - 1e-3f);
            EXPECT_LE(at.y, 0.f);
            for (size_t i = 0; i < pieces.size(); ++i) {
                const float expected = std::min(at.y + top + height * static_cast<float>(i), top);
                ASSERT_NEAR(pieces[i]->transform().localPosition().y, expected, 1e-3f) << "piece " << i;
            }
        }
        EXPECT_TRUE(down && upAgain) << distance;
        fist.DestroyNow();
    }
}

TEST_F(BonusHazardsTest, AFistSoundsItsStrokesOnlyWhereTheGameCameraSeesIt) {
    SceneObject& fist = MakeFist(6.f, ", 'goingDownSound': 'crate_smash', 'goingUpSound': 'crate_smash'");
    // A stroke down and up again takes about three seconds; the sounds are those of its top and its bottom.
    const auto heard = [&] { return RunUntil([] { return AudioController::IsPlaying("crate_smash"); }, 200); };
    EXPECT_FALSE(heard()) << "no camera yet";
    const GameEye eye = MakeGameEye({0.f, 0.f, -20.f});
    EXPECT_TRUE(heard()) << "seen";
    eye.look({0.f, 0.f, 40.f});
    RunFor(1.);
    EXPECT_FALSE(heard()) << "behind the camera";
    fist.DestroyNow();
}

TEST_F(BonusHazardsTest, ABodyOfTwoCollidersFlipsAToggleOnceEachTimeItComesIn) {
    SceneObject& zone = *MakeTemplate(
                             "{'components': {'BoxCollider': {'trigger': true, 'size': [2, 6, 2]}, 'HazzardTrigger': "
                             "{}}}")
                             .Instantiate({0.f, 0.f, 0.f}, Quat::identity);
    // As the dragon is made: a body with a collider for its middle and one for its head.
    SceneObject& body = *MakeTemplate(
                             "{'components': {'RigidBody': {'kinematic': true, 'gravity': false}}, 'children': {"
                             "'middle': {'components': {'SphereCollider': {'radius': 0.45}}}, 'head': {'position': "
                             "[0.75, 0.25, 0], 'components': {'SphereCollider': {'radius': 0.35}}}}}")
                             .Instantiate({-10.f, 0.f, 0.f}, Quat::identity);
    const HazzardTrigger& toggle = *zone.GetComponent<HazzardTrigger>();
    RunFrames(2);
    const std::vector<std::pair<float, bool>> steps = {{0.f, true}, {10.f, true}, {0.f, false}, {0.3f, false}};
    for (const auto& [x, triggered] : steps) {
        body.transform().setPosition({x, 0.f, 0.f});
        RunFrames(3);
        EXPECT_EQ(toggle.isTriggered(), triggered) << "at " << x;
    }
}

TEST_F(BonusHazardsTest, ATrapZoneWakesItsGroupWhileSomethingIsInItAndPutsItsMovingPartBack) {
    SceneObject& group = MakeTrapGroup();
    SceneObject& visitor = *MakeTemplate(
                                "{'components': {'RigidBody': {'kinematic': true, 'gravity': false}, 'SphereCollider': "
                                "{'radius': 0.4}}}")
                                .Instantiate({-10.f, 0.f, 0.f}, Quat::identity);
    RunFrames(2);
    SceneObject& part = *group.Find("part");
    const BonusTrapRotation& rotation = *part.GetComponent<BonusTrapRotation>();
    EXPECT_FALSE(rotation.enabled()) << "asleep from the start";

    visitor.transform().setPosition({0.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_TRUE(rotation.enabled());
    part.transform().setPosition({5.f, 3.f, 0.f});
    visitor.transform().setPosition({-10.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_FALSE(rotation.enabled()) << "asleep again once it has left";
    EXPECT_EQ(part.transform().position(), (Vec3{0.f, 3.f, 0.f})) << "and the moving part is back at once";
}

TEST_F(BonusHazardsTest, ATrapZoneTakesABodyOfTwoCollidersAsOneVisitorAndItsOwnPartsAsNone) {
    SceneObject& group = MakeTrapGroup(
        ", 'arm': {'position': [10, 0, 0], 'components': {'SphereCollider': {'trigger': true, 'radius': 0.5}}}");
    // As the dragon is made: a body with a collider for its middle and one for its head.
    SceneObject& body = *MakeTemplate(
                             "{'components': {'RigidBody': {'kinematic': true, 'gravity': false}}, 'children': {"
                             "'middle': {'components': {'SphereCollider': {'radius': 0.45}}}, 'head': {'position': "
                             "[0.75, 0.25, 0], 'components': {'SphereCollider': {'radius': 0.35}}}}}")
                             .Instantiate({-10.f, 0.f, 0.f}, Quat::identity);
    RunFrames(2);
    SceneObject& part = *group.Find("part");
    const BonusTrapRotation& rotation = *part.GetComponent<BonusTrapRotation>();
    SceneObject& arm = *group.Find("arm");

    // A part of the group that sweeps through the zone, as a mace's arm does, wakes nothing.
    arm.transform().setPosition({0.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_FALSE(rotation.enabled()) << "woken by its own arm";
    body.transform().setPosition({0.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_TRUE(rotation.enabled());
    arm.transform().setPosition({10.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_TRUE(rotation.enabled()) << "nor does its leaving put the group to sleep";
    part.transform().setPosition({5.f, 3.f, 0.f});
    // The head out beyond the zone's east side, the middle still in it.
    body.transform().setPosition({1.9f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_TRUE(rotation.enabled()) << "awake while the middle is in";
    EXPECT_EQ(part.transform().position(), (Vec3{5.f, 3.f, 0.f})) << "the head's leaving puts nothing back";
    body.transform().setPosition({0.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_EQ(part.transform().position(), (Vec3{5.f, 3.f, 0.f})) << "nor its coming in again";
    body.transform().setPosition({-10.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_FALSE(rotation.enabled()) << "asleep once the whole body has left";
    EXPECT_EQ(part.transform().position(), (Vec3{0.f, 3.f, 0.f}));
}

TEST_F(BonusHazardsTest, SpikesSetOffByTheirTriggerShootOutByTheirAmplitudeOnce) {
    SceneObject& trap =
        *MakeTemplate(
             "{'children': {'trigger': {'position': [-4, 0, 0], 'components': {'BoxCollider': "
             "{'trigger': true, 'size': [1, 4, 4]}, 'BonusTrapTrigger': {'trapBehaviour': '../spikes'}}}, "
             "'spikes': {'position': [40, 0, 0], 'components': {'BonusTrapHorizontalSpikes': {'speed': 10, "
             "'amplitude': -5.5, 'audioOnActivate': ''}}}}}")
             .Instantiate({0.f, 0.f, 0.f}, Quat::identity);
    SceneObject& visitor = *MakeTemplate(
                                "{'components': {'RigidBody': {'kinematic': true, 'gravity': false}, 'SphereCollider': "
                                "{'radius': 0.4}}}")
                                .Instantiate({-10.f, 0.f, 0.f}, Quat::identity);
    RunFrames(2);
    SceneObject& spikes = *trap.Find("spikes");
    EXPECT_EQ(spikes.transform().position().x, 40.f);
    // A zone that wakes its group's traps does not set them off.
    spikes.GetComponent<BonusTrapHorizontalSpikes>()->setEnabled(true);
    RunFrames(3);
    EXPECT_EQ(spikes.transform().position().x, 40.f);
    visitor.transform().setPosition({-4.f, 0.f, 0.f});
    RunFrames(3);
    EXPECT_FALSE(trap.Find("trigger")->activeSelf()) << "the trigger goes once it has fired";
    // They travel at their speed, from where they stand towards the way out.
    const float from = spikes.transform().position().x;
    EXPECT_LT(from, 40.f);
    EXPECT_GT(from, 39.f);
    RunFor(0.2);
    EXPECT_NEAR(spikes.transform().position().x, from - 2.f, 0.4f) << "10 units a second";
    EXPECT_EQ(spikes.transform().position().y, 0.f);
    RunFor(1.5);
    // Out by the amplitude, whatever x they stand at, and they stop within a unit of the end, never past it.
    EXPECT_GE(spikes.transform().position().x, 34.5f);
    EXPECT_LT(spikes.transform().position().x, 35.5f);
    EXPECT_FALSE(spikes.GetComponent<BonusTrapHorizontalSpikes>()->isRunning());
}

}  // namespace
}  // namespace game
