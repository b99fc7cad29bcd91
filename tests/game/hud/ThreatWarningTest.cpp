#include "game/hud/widgets/HUDThreatWarning.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/StartedGameFixture.h"
#include "game/ai/body/IMachine.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/root/GameHUD.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/weapons/Projectile.h"

namespace game {
namespace {

TEST(HUDThreatWarningTest, AMarkerHangsUnderTheLowestPanelOfAHiddenThreatsColumnAndNowhereForOneInTheOpen) {
    // A score pill over a narrower coins pill at the top left, and a bar at the top right of a 1280 by 720 screen.
    const std::vector<Rect> covers{Rect(20, 650, 260, 54), Rect(20, 600, 200, 44), Rect(900, 660, 260, 40)};
    struct Case {
        Vec2 threat;
        std::optional<Vec2> marker;
    };
    const Case cases[] = {
        {{100, 680}, Vec2{100, 590}},  // behind the score, above the coins: below the coins
        {{250, 680}, Vec2{250, 640}},  // behind the score, beyond the coins' end: below the score
        {{100, 620}, Vec2{100, 590}},  // behind the coins
        {{1000, 680}, Vec2{1000, 650}}, {{600, 700}, std::nullopt},  // between the panels, in view
        {{100, 560}, std::nullopt},                                  // under them, in view
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.threat.x << ", " << test.threat.y);
        const std::optional<Vec2> marker = HUDThreatWarning::Place(test.threat, covers, 10.f);
        ASSERT_EQ(marker.has_value(), test.marker.has_value());
        if (marker) {
            EXPECT_FLOAT_EQ(marker->x, test.marker->x);
            EXPECT_FLOAT_EQ(marker->y, test.marker->y);
        }
    }
}

class HUDThreatWarningRunTest : public StartedGameFixture {
protected:
    /// A point of the dragon's plane, seen at that point of the screen.
    static Vec3 WorldAt(Vec2 screen) {
        const Camera& camera = *InstanceManager::gameCamera()->GetComponent<Camera>();
        const float depth = camera.WorldToScreenPoint(InstanceManager::player()->transform().position()).z;
        return camera.ScreenToWorldPoint({screen.x, screen.y, depth});
    }

    static Vec2 ScreenOf(const Vec3& world) {
        return InstanceManager::gameCamera()->GetComponent<Camera>()->WorldToScreenPoint(world).xy();
    }

    /// The middle of a panel of the HUD, and its bottom edge, on the screen.
    static std::pair<Vec2, float> Panel(std::string_view name) {
        const Ptr<SceneObject> panel = InstanceManager::gameHUD()->object().FindDescendant(name);
        const std::array<Vec3, 4> corners = panel->GetComponent<RectTransform>()->WorldCorners();
        const Vec2 low = RectTransform::WorldToScreen(corners[0], nullptr);
        const Vec2 high = RectTransform::WorldToScreen(corners[2], nullptr);
        return {(low + high) * 0.5f, std::min(low.y, high.y)};
    }

    static std::vector<Ptr<SceneObject>> MarkersShown() {
        std::vector<Ptr<SceneObject>> shown;
        const Ptr<SceneObject> threats = InstanceManager::gameHUD()->object().FindDescendant("Threats");
        for (const char* name : {"T0", "T1", "T2"}) {
            const Ptr<SceneObject> marker = threats->FindDescendant(name);
            if (marker && marker->activeInHierarchy()) shown.push_back(marker);
        }
        return shown;
    }

    /// The marker's top middle, where it points from, on the screen.
    static Vec2 TopOf(const SceneObject& marker) {
        const std::array<Vec3, 4> corners = marker.GetComponent<RectTransform>()->WorldCorners();
        return (RectTransform::WorldToScreen(corners[1], nullptr) + RectTransform::WorldToScreen(corners[2], nullptr)) *
               0.5f;
    }
};

TEST_F(HUDThreatWarningRunTest, AStoneFlyingBehindTheScoreAndAnArcherAimingBehindTheBarsAreMarkedBelowThem) {
    StartRun();
    RunFrames(2);
    EXPECT_TRUE(MarkersShown().empty());

    // A stone in flight behind the score pill: its marker hangs under the panels of that column, right below it.
    const auto [score, scoreBottom] = Panel("Score");
    const float coinsBottom = Panel("Coins").second;
    Projectile& stone =
        *GVAddressablesManager::Instance()->LoadTemplate("PF_CatapultStone")->Instantiate()->GetComponent<Projectile>();
    // A pet's missile there is the dragon's own.
    Projectile& missile = *GVAddressablesManager::Instance()
                               ->LoadTemplate("PF_HelicopterMissile")
                               ->Instantiate()
                               ->GetComponent<Projectile>();
    missile.transform().setPosition(WorldAt(score));
    missile.ShootTowards(Vec3::down, 0.f, 0.f, nullptr);
    RunFrames(1);
    ASSERT_TRUE(missile.hasBeenShot());
    EXPECT_TRUE(MarkersShown().empty()) << "a pet's shot threatens nothing";
    missile.object().SetActive(false);
    stone.transform().setPosition(WorldAt(score));
    stone.ShootTowards(Vec3::down, 0.f, 0.f, nullptr);
    RunFrames(1);
    std::vector<Ptr<SceneObject>> shown = MarkersShown();
    ASSERT_EQ(shown.size(), 1u);
    const Vec2 stoneAt = ScreenOf(stone.transform().position());
    EXPECT_NEAR(TopOf(*shown[0]).x, stoneAt.x, 2.f);
    // Below the best score too, which the run puts under the coins.
    EXPECT_LT(TopOf(*shown[0]).y, std::min(scoreBottom, coinsBottom) - 20.f);
    EXPECT_GT(TopOf(*shown[0]).y, std::min(scoreBottom, coinsBottom) - 80.f);

    // Out in the middle of the screen it needs no marker.
    stone.transform().setPosition(InstanceManager::player()->transform().position() + Vec3{0.f, 3.f, 0.f});
    stone.ShootTowards(Vec3::down, 0.f, 0.f, nullptr);
    RunFrames(1);
    EXPECT_TRUE(MarkersShown().empty());
    // Nor once it is put away behind the score.
    stone.transform().setPosition(WorldAt(score));
    stone.ShootTowards(Vec3::down, 0.f, 0.f, nullptr);
    RunFrames(1);
    EXPECT_EQ(MarkersShown().size(), 1u);
    stone.object().SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(MarkersShown().empty());

    // A creature taking aim behind the health bar is marked too, but not one that only flies there.
    const auto [bar, barBottom] = Panel("HealthBar");
    Entity* creature = nullptr;
    for (const Ref<Entity>& entity : EntityManager::instance()->entities())
        if (entity && entity->object().activeInHierarchy() && entity->machine()) creature = entity.get();
    ASSERT_TRUE(creature);
    creature->transform().setPosition(WorldAt(bar));
    RunFrames(1);
    EXPECT_TRUE(MarkersShown().empty());
    creature->machine()->SetSignal(SignalType::Ranged, true);
    creature->transform().setPosition(WorldAt(bar));
    RunFrames(1);
    shown = MarkersShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(TopOf(*shown[0]).x, ScreenOf(creature->transform().position()).x, 2.f);
    EXPECT_LT(TopOf(*shown[0]).y, Panel("FireBarsGroup").second);
}

TEST_F(HUDThreatWarningRunTest, MoreThreatsThanMarkersMarkTheNearestToTheDragon) {
    StartRun();
    RunFrames(2);
    const auto [score, scoreBottom] = Panel("Score");
    const Vec3 dragon = InstanceManager::player()->transform().position();
    std::vector<Projectile*> stones;
    for (const float aside : {-60.f, -20.f, 20.f, 60.f}) {
        Projectile& stone = *GVAddressablesManager::Instance()
                                 ->LoadTemplate("PF_CatapultStone")
                                 ->Instantiate()
                                 ->GetComponent<Projectile>();
        stone.transform().setPosition(WorldAt(score + Vec2(aside, 0.f)));
        stone.ShootTowards(Vec3::down, 0.f, 0.f, nullptr);
        stones.push_back(&stone);
    }
    RunFrames(1);
    const std::vector<Ptr<SceneObject>> shown = MarkersShown();
    ASSERT_EQ(shown.size(), 3u);
    // The stone farthest from the dragon has none.
    const Projectile& farthest = **std::ranges::max_element(
        stones, {}, [&](const Projectile* stone) { return (stone->transform().position() - dragon).lengthSquared(); });
    for (const Ptr<SceneObject>& marker : shown)
        EXPECT_GT(std::abs(TopOf(*marker).x - ScreenOf(farthest.transform().position()).x), 10.f);
}

}  // namespace
}  // namespace game
