#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/hud/root/GameHUD.h"

namespace game {
namespace {

class HUDLayoutTest : public StartedGameFixture {};

/// Its lowest and highest points on the screen, in pixels from the top.
std::pair<float, float> ScreenSpan(const SceneObject& object) {
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    for (const Vec3& corner : object.GetComponent<RectTransform>()->WorldCorners()) {
        const float fromTop = static_cast<float>(Screen::Height()) - RectTransform::WorldToScreen(corner, nullptr).y;
        top = std::min(top, fromTop);
        bottom = std::max(bottom, fromTop);
    }
    return {top, bottom};
}

TEST_F(HUDLayoutTest, TheDragonsBarsKeepToTheTopSixthOfTheScreenWithTheMegaFuryFlamesInsideTheirBar) {
    StartRun();
    const SceneObject& hud = InstanceManager::gameHUD()->object();
    const float limit = static_cast<float>(Screen::Height()) / 6.f;
    for (const std::string_view bar : {"HealthBar", "Lives", "SpeedBar", "FuryBar", "SuperFuryBar", "SuperFurySlot"}) {
        const Ptr<SceneObject> found = hud.FindDescendant(bar);
        ASSERT_TRUE(found) << bar;
        EXPECT_LE(ScreenSpan(*found).second, limit) << bar;
    }
    const auto [rowTop, rowBottom] = ScreenSpan(*hud.FindDescendant("MegaFireRow"));
    const auto [barTop, barBottom] = ScreenSpan(*hud.FindDescendant("SuperFurySlot"));
    EXPECT_GE(rowTop, barTop);
    EXPECT_LE(rowBottom, barBottom);
}

}  // namespace
}  // namespace game
