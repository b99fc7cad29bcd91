// The two lighter views, on the shipped species: a finch of the backdrop, and the snapping plant.
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "game/ai/machines/MachineCarnivorousPlant.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/core/constants/AnimParams.h"
#include "game/core/constants/Materials.h"
#include "game/dragon/DragonFixture.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/world/ShippedCreature.h"
#include "game/world/entities/Entity.h"
#include "game/world/views/ViewControl.h"
#include "game/world/views/ViewControlBg.h"
#include "game/world/views/ViewControlCarnivorousPlant.h"

namespace game {
namespace {

namespace AnimParams = GameConstants::AnimParams;
using GameConstants::Materials::Property::GOLD_COLOR;

class SimpleViewsTest : public DragonFixture {
protected:
    /// The coat of gold that the plant wears now, or none: the alpha of it is how well it covers.
    static Color Coat(const ViewControlCarnivorousPlant& plant) {
        const auto material = plant.object().GetComponentInChildren<Renderer>()->material();
        return material->IsKeywordEnabled(GameConstants::Materials::Keyword::FREEZE) ? material->GetColor(GOLD_COLOR)
                                                                                     : Color::clear;
    }
    static Color CoatOf(std::string_view look) { return Resources::Load<Material>(look)->GetColor(GOLD_COLOR); }
};

TEST_F(SimpleViewsTest, AFinchOfTheBackdropWalksAndRunsByItsSpeedAndIgnoresAllButItsPanicWhilePanicking) {
    ViewControlBg& finch = ShippedCreature<ViewControlBg>("Game/Entities/Background/PF_BgFinch");
    Animator& animator = *finch.object().GetComponentInChildren<Animator>();
    finch.Move(2.25f);  // halfway between walking at 1.5 and running at 3
    EXPECT_FLOAT_EQ(animator.GetFloat(AnimParams::SPEED), 0.5f);
    EXPECT_TRUE(animator.GetBool(AnimParams::MOVE));
    EXPECT_FLOAT_EQ(animator.speed(), 1.f);
    finch.Move(6.f);
    EXPECT_FLOAT_EQ(animator.speed(), 1.5f) << "twice the running speed plays at most half as fast again";
    finch.Move(0.f);
    EXPECT_FALSE(animator.GetBool(AnimParams::MOVE));
    EXPECT_FLOAT_EQ(animator.speed(), 1.f);

    finch.Panic(true, false);
    EXPECT_TRUE(animator.GetBool(AnimParams::HOLDED));
    finch.Move(2.25f);
    finch.Scared(true);
    finch.Attack();
    EXPECT_FALSE(animator.GetBool(AnimParams::MOVE));
    EXPECT_FALSE(animator.GetBool(AnimParams::SCARED));
    EXPECT_FALSE(animator.GetBool(AnimParams::ATTACK));
    EXPECT_TRUE(finch.canAttack());

    // Burning, it stops where it is.
    finch.Panic(false, false);
    finch.Panic(true, true);
    EXPECT_FLOAT_EQ(animator.speed(), 0.f);
}

TEST_F(SimpleViewsTest, ABurntRunnerPlaysOnAtItsOwnPaceAndStopsATenthOfASecondAfterItsBurn) {
    ViewControl& farmer = ShippedCreature<ViewControl>("Game/Entities/Ground/PF_Farmer");
    Animator& animator = *farmer.object().GetComponentInChildren<Animator>();
    // As its entity ticks it in a run.
    const auto play = [&](double seconds, float speed) {
        for (int frame = 0; frame < Math::RoundToInt(seconds * 30); ++frame) {
            if (speed > 0.f) farmer.Move(speed);
            farmer.CustomUpdate();
            RunFrames(1);
        }
    };
    play(1, 20.f);  // flat out
    ASSERT_GT(animator.speed(), 1.f);
    farmer.Panic(true, true);
    farmer.Burn(1.f, FireColorType::RED);
    play(0.1, 0.f);
    EXPECT_FLOAT_EQ(animator.speed(), 1.f);
    play(0.95, 0.f);
    EXPECT_TRUE(animator.enabled()) << "the burn and its settling still play";
    play(0.1, 0.f);
    EXPECT_FALSE(animator.enabled());
}

TEST_F(SimpleViewsTest, ThePlantTurnsGoldenOnlyInAFuryThatCanBurnItAndFrozenShowsTheFrozenGold) {
    DragonPlayer& dragon = Spawn();
    ViewControlCarnivorousPlant& plant =
        ShippedCreature<ViewControlCarnivorousPlant>("Game/Entities/Static/PF_CarnivorousPlant");
    plant.GetComponent<Entity>()->SetGolden(EntityGoldMode::Gold);
    plant.Spawn(nullptr);
    EXPECT_EQ(Coat(plant), Color::clear) << "a golden plant looks its own self without a fury";

    dragon.breathBehaviour()->BeginFury(DragonBreathBehaviour::Type::Standard);
    RunFrames();
    EXPECT_EQ(Coat(plant), CoatOf("Game/Materials/NPC_Golden"));
    plant.Freezing(0.4f);
    EXPECT_EQ(Coat(plant), CoatOf("Game/Materials/NPC_GoldenFreeze"));
    plant.Freezing(0.f);
    dragon.breathBehaviour()->EndFury(false);
    RunFrames();
    EXPECT_EQ(Coat(plant), Color::clear);
}

TEST_F(SimpleViewsTest, APlantSnappingAtTheDragonLeansItsBudTowardsItsSideAndStandsUpAgainAfter) {
    DragonPlayer& dragon = Spawn();
    ViewControlCarnivorousPlant& view =
        ShippedCreature<ViewControlCarnivorousPlant>("Game/Entities/Static/PF_CarnivorousPlant");
    MachineCarnivorousPlant& plant = *view.GetComponent<MachineCarnivorousPlant>();
    AIPilot& pilot = *view.GetComponent<AIPilot>();
    view.GetComponent<Entity>()->Spawn(nullptr);
    plant.Spawn(nullptr);
    pilot.Spawn(nullptr);
    Animator& animator = *view.object().GetComponentInChildren<Animator>();
    const Transform& bud = view.object().FindDescendant("Head")->transform();
    // How far the bud stands to the right of the root, which is 20 units right of the world's origin.
    const auto lean = [&] { return bud.position().x - plant.position().x; };
    // The dragon held there for so many frames, or until the first snap, as its entity ticks the plant in a run.
    const auto holdDragon = [&](Vec3 at, int frames, bool untilSnap) {
        for (int frame = 0; frame < frames; ++frame) {
            dragon.transform().setPosition(at);
            pilot.CustomUpdate();
            plant.CustomUpdate();
            RunFrames();
            if (untilSnap && animator.GetBool(AnimParams::ATTACK)) return true;
        }
        return animator.GetBool(AnimParams::ATTACK);
    };
    ASSERT_LT(std::abs(lean()), 0.1f) << "upright before it snaps";
    for (const float side : {1.f, -1.f}) {
        const Vec3 beside{20.f + side * 2.f, 50.5f, 0.f};
        ASSERT_TRUE(holdDragon(beside, 120, true)) << side;
        EXPECT_GT(animator.GetFloat(AnimParams::AIM) * side, 0.5f) << side;
        // Into the snap, once the lean has blended in.
        ASSERT_TRUE(holdDragon(beside, 6, false)) << side;
        EXPECT_GT(lean() * side, 0.3f) << side;
        // Gone out of sight on the same side, the aim is left as it was, and only the end of the snap stands it up.
        ASSERT_FALSE(holdDragon({20.f + side * 20.f, 50.5f, 0.f}, 60, false)) << "out of reach";
        EXPECT_LT(std::abs(lean()), 0.1f) << side;
    }
}

}  // namespace
}  // namespace game
