/*
 * Plays the dragon's death fade in its own scene and follows the tint's alpha from whole to gone
 * and back. The effect works on two material copies, one for the body and one for the wings, and
 * the test first checks that each renderer draws the right copy. It then steps through fixed
 * numbers of frames, so the alpha checks depend on the frame rate and on the effect's delay and
 * length. The skin asset is loaded beforehand to show that the fade leaves it alone.
 */
#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/devtools/dragon/DragonVampireTest.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class DragonDeathFadeTest : public StartedGameFixture {
protected:
    // Start::Later holds the start back so that the environment is chosen before StartGame runs.
    DragonDeathFadeTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
};

TEST_F(DragonDeathFadeTest, TheDragonFadesAfterItsDelayAndComesBackWholeWithoutTouchingTheSkin) {
    const std::shared_ptr<Material> skin = Resources::Load<Material>("Dragons/dragon_baby_1_body");
    ASSERT_TRUE(skin);
    // Taken before the scene loads, as the value to compare with once the effect has run and been
    // reset.
    const float skinAlpha = skin->GetColor("_Tint").a;
    Scenes::LoadNow("SC_DragonDeathFade");
    RunFrames(2);
    const Ptr<DragonVampireTest> fade = Scenes::FindComponent<DragonVampireTest>();
    ASSERT_TRUE(fade);
    ASSERT_EQ(fade->fadeMaterials().size(), 2u);
    const std::shared_ptr<Material> body = fade->fadeMaterials().front();
    EXPECT_NE(body, skin);
    // The wings draw the wings' copy in every slot, every other part the body's.
    const std::shared_ptr<Material> wings = fade->fadeMaterials().back();
    int wingParts = 0;
    int bodyParts = 0;
    for (Renderer* part : fade->object().GetComponentsInChildren<Renderer>(true)) {
        const bool isWing = part->object().tag() == "DragonWings";
        (isWing ? wingParts : bodyParts) += 1;
        for (const std::shared_ptr<Material>& drawn : part->sharedMaterials())
            EXPECT_EQ(drawn, isWing ? wings : body) << part->object().name();
    }
    // Both counts must be above zero, or the loop could pass without having looked at a wing or at
    // a body part.
    EXPECT_GT(wingParts, 0);
    EXPECT_GT(bodyParts, 0);
    EXPECT_EQ(fade->transform().euler(), Vec3(0.f, 90.f, 0.f));

    fade->PlayEffect();
    ASSERT_TRUE(fade->simulating());
    RunFrames(10);  // a third of a second: still waiting
    EXPECT_EQ(body->GetColor("_Tint").a, 1.f);
    // Thirty frames in all, about one second: the fade is under way but not done.
    RunFrames(20);
    const float midway = body->GetColor("_Tint").a;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 1.f);
    // Seventy frames in all, about 2.3 seconds, by which time the alpha has reached exactly 0.
    RunFrames(40);
    EXPECT_EQ(body->GetColor("_Tint").a, 0.f);

    fade->ResetEffect(true);
    EXPECT_FALSE(fade->simulating());
    EXPECT_EQ(body->GetColor("_Tint").a, 1.f);
    EXPECT_EQ(skin->GetColor("_Tint").a, skinAlpha);
}

}  // namespace
}  // namespace game
