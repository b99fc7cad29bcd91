/*
 * Exercises the in-run map popup: zoom, scroll, markers, the map camera's on and off state, and
 * the gem price of an unlock. The fixture instantiates the current level's map prefab and
 * registers its camera with InstanceManager. The tests open the popup, act through its scroller or
 * its unlock panel, and read the result back from that shared camera, from a marker's transform or
 * from the user's gems. Injected input, popups and the dragon's marker need frames to run before a
 * check, while a zoom or scroll given a time of zero shows at once.
 */
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/LevelData.h"
#include "game/app/run/LevelManager.h"
#include "game/content/LocalizationManager.h"
#include "game/hud/popups/PopupInGame.h"
#include "game/menus/map/MapCamera.h"
#include "game/menus/map/MapMarker.h"
#include "game/menus/map/MapScroller.h"
#include "game/menus/map/MapUpgradeController.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

/// The level map of the first level, open as in a run, over no run.
class MapTest : public RewardsFixture {
protected:
    // The level has to be set first, because the prefab is taken from the current level's data.
    // The camera's object starts switched off, so a test that finds it on knows that opening the
    // popup did it.
    MapTest() {
        LevelManager::SetCurrentLevel("level_0");
        const Ptr<SceneObject> map = LevelManager::currentLevelData()->mapPrefab()->Instantiate();
        InstanceManager::setMapCamera(map->GetComponentInChildren<MapCamera>(true).get());
        InstanceManager::mapCamera()->object().SetActive(false);
    }
    // The registration is static and would outlive the fixture, leaving the next test with this
    // one's camera.
    ~MapTest() override { InstanceManager::setMapCamera(nullptr); }

    // One second of frames follows the opening, so callers start from a map that has settled. The
    // reference is to the popup itself and is of no use once that popup is closed.
    PopupController& OpenMap() {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInGameMap::PATH);
        RunFor(1.0);
        return *popup;
    }
    static MapScroller& Scroller(PopupController& popup) {
        return *popup.GetComponent<PopupInGameMap>()->mapScroller();
    }
    static Camera& MapView() { return *InstanceManager::mapCamera()->camera(); }
};

TEST_F(MapTest, ZoomStaysInItsRangeAndItsFactorIsTheInitialZoomOverIt) {
    MapScroller& map = Scroller(OpenMap());
    EXPECT_FLOAT_EQ(map.zoom(), 100.f);
    // The level is 440 high, more than the range allows.
    map.SetZoom(1000.f, 0.f);
    // The zoom opens at 100, so at 400 the factor is 100 / 400 = 0.25. Set the other way, a factor
    // of 2 gives 100 / 2 = 50.
    EXPECT_FLOAT_EQ(map.zoom(), 400.f);
    EXPECT_FLOAT_EQ(map.zoomFactor(), 0.25f);
    map.SetZoom(10.f, 0.f);
    EXPECT_FLOAT_EQ(map.zoom(), 40.f);
    map.setZoomFactor(2.f);
    EXPECT_FLOAT_EQ(map.zoom(), 50.f);
    // A tweened zoom gets there in real time, with the game stopped.
    map.SetZoom(200.f, 300.f);
    // From 50 to 200 is 150 of zoom, and a second of frames must cover it. With 0 as the second
    // argument, as above, the zoom is there when the call returns.
    RunFor(1.0);
    EXPECT_NEAR(map.zoom(), 200.f, 0.01f);
}

// A pinch, or the wheel that stands in for it, zooms at once, in as the fingers spread or the wheel turns away.
TEST_F(MapTest, APinchZoomsAtOnce) {
    MapScroller& map = Scroller(OpenMap());
    map.SetZoom(200.f, 0.f);
    Input::Inject(input::Wheel{{0.f, 1.f}});
    RunFrames(1);
    const float zoomed = map.zoom();
    EXPECT_LT(zoomed, 200.f) << "in";
    // A zoom that eased towards its goal would still be moving during these ten frames.
    RunFrames(10);
    EXPECT_FLOAT_EQ(map.zoom(), zoomed) << "all of it in the frame of the pinch";
    Input::Inject(input::Wheel{{0.f, -1.f}});
    RunFrames(1);
    EXPECT_NEAR(map.zoom(), 200.f, 0.01f) << "and back out";
}

TEST_F(MapTest, TheEndsOfTheScrollPutTheCameraOnTheLevelsBounds) {
    PopupController& popup = OpenMap();
    MapScroller& map = Scroller(popup);
    ScrollView& scroll = *popup.object().FindDescendant("map")->GetComponent<ScrollView>();
    const Rect& bounds = LevelManager::currentLevelData()->bounds();
    const Camera& camera = MapView();
    // The orthographic size is half the height of the view, so times the aspect it is half the
    // width. With a size of 50 and an aspect of 2 the view reaches 100 to either side of the
    // camera. It is worked out once, which holds because the zoom does not change in this test.
    const float halfWidth = camera.orthographicSize() * camera.aspect();
    scroll.setNormalizedPosition({0.f, 0.f});
    // Called by hand, so the new scroll position reaches the camera without a frame being run.
    map.UpdateCameraPosition();
    EXPECT_NEAR(camera.transform().position().x - halfWidth, bounds.xMin(), 0.01f);
    EXPECT_NEAR(camera.transform().position().y - camera.orthographicSize(), bounds.yMin(), 0.01f);
    scroll.setNormalizedPosition({1.f, 1.f});
    map.UpdateCameraPosition();
    EXPECT_NEAR(camera.transform().position().x + halfWidth, bounds.xMax(), 0.01f);
    map.ScrollToWorldPos({10.f, 20.f}, 0.f);
    EXPECT_NEAR(camera.transform().position().x, 10.f, 0.01f);
    EXPECT_NEAR(camera.transform().position().y, 20.f, 0.01f);
}

TEST_F(MapTest, TheDragonsMarkerStaysInsideTheMapWhereverTheDragonIs) {
    PopupController& popup = OpenMap();
    Scroller(popup).ScrollToWorldPos({10.f, 20.f}, 0.f);
    const Camera& camera = MapView();
    const Ptr<SceneObject> marker =
        Resources::LoadTemplate("Game/Map/PF_MapMarkerDragon")->Instantiate(Vec3(10.f, 20.f, 0.f), Quat::identity);
    for (const Vec3 away :
         {Vec3(0.f, 1000.f, 0.f), Vec3(0.f, -1000.f, 0.f), Vec3(1000.f, 0.f, 0.f), Vec3(-1000.f, 0.f, 0.f)}) {
        // The offset is taken from the point the camera looks at, not from the marker's last
        // place, so the four directions don't add up.
        marker->transform().setPosition(Vec3(10.f, 20.f, 0.f) + away);
        RunFrames(1);
        // Viewport coordinates run from 0 to 1 across the view, so strictly between them on both
        // axes means on screen. The child icon is checked, since the marker's root follows the
        // dragon out of view.
        const Vec3 icon = camera.WorldToViewportPoint(marker->transform().Find("icon")->position());
        EXPECT_TRUE(icon.x > 0.f && icon.x < 1.f && icon.y > 0.f && icon.y < 1.f)
            << away.x << ", " << away.y << ": " << icon.x << ", " << icon.y;
    }
}

TEST_F(MapTest, APopupOverTheMapTurnsItsCameraOffUntilTheLastOneCloses) {
    PopupController& popup = OpenMap();
    MapScroller& map = Scroller(popup);
    EXPECT_TRUE(map.cameraOn());
    EXPECT_EQ(MapView().targetTexture().get(), InstanceManager::mapCamera()->target().get());
    const Ptr<PopupController> first = PopupManager::OpenPopupInstant(PopupInGameSettings::PATH);
    const Ptr<PopupController> second = PopupManager::OpenPopupInstant(PopupTiltControl::PATH);
    RunFor(0.5);
    EXPECT_FALSE(map.cameraOn());
    second->Close(true);
    RunFor(0.5);
    // One popup still covers the map, so closing the other must not bring the camera back.
    EXPECT_FALSE(map.cameraOn());
    first->Close(true);
    RunFor(0.5);
    EXPECT_TRUE(map.cameraOn());
    popup.Close(true);
    RunFor(0.5);
    // Asked of the registered camera, as the scroller belongs to the popup just closed.
    EXPECT_FALSE(InstanceManager::mapCamera()->object().activeSelf());
}

TEST_F(MapTest, MarkersOfTreasureShowOnlyOnAnUnlockedMapAndFaceTheWayTheirObjectGoes) {
    // The marker is a child of an owner object, because it takes its direction and scale from its
    // parent.
    const auto marker = [this](std::string_view type, bool videoChest = false) {
        const Ptr<SceneObject> owner = MakeTemplate("{'children': {'marker': {'components': {'MapMarker': {'type': '" +
                                                    std::string(type) + "'}}}}}")
                                           .Instantiate();
        const Ptr<MapMarker> found = owner->GetComponentInChildren<MapMarker>();
        found->cnVideoChest = videoChest;
        return found;
    };
    // The lock holds once a run has been counted since the last unlock.
    user().cnMapGamesPlayed = user().gamesPlayed() + 1;
    const Ptr<MapMarker> chest = marker("CHEST");
    const Ptr<MapMarker> deco = marker("DECO");
    const Ptr<MapMarker> videoChest = marker("CHEST", true);
    // Under the lock the plain chest hides, while a decoration and a chest opened by video stay.
    for (const Ptr<MapMarker>& each : {chest, deco, videoChest}) each->UpdateMarker();
    EXPECT_FALSE(chest->object().activeSelf());
    EXPECT_TRUE(deco->object().activeSelf());
    EXPECT_TRUE(videoChest->object().activeSelf());
    user().cnMapGamesPlayed = user().gamesPlayed();
    chest->UpdateMarker();
    EXPECT_TRUE(chest->object().activeSelf());

    // Going up and to the left: mirrored, and turned by the climb.
    Transform& owner = *deco->transform().parent();
    owner.setRotation(Quat::LookRotation(Vec3(-1.f, 1.f, 0.f).normalized(), Vec3::up));
    // The owner's scale of 2 is cancelled by a marker scale of 0.5, since 2 * 0.5 = 1. The marker
    // keeps its size on the map however big its owner is.
    owner.setLocalScale({2.f, 2.f, 2.f});
    deco->UpdateMarker();
    EXPECT_LT(deco->transform().localScale().x, 0.f);
    EXPECT_NEAR(std::abs(deco->transform().localScale().x), 0.5f, 1e-4f);
    EXPECT_NEAR(deco->transform().rotation().euler().z, 360.f - 45.f, 0.05f);
    EXPECT_NEAR(deco->transform().position().z - owner.position().z, -50.f, 1e-3f);
}

TEST_F(MapTest, TheFirstGemUnlockIsFreeAndEachLaterOneCostsThreeMore) {
    // The free unlock is remembered in the device's preferences and the price in the user's data,
    // so both are reset for a known start.
    Preferences::Delete(MapUpgradeController::FIRST_UNLOCK_PREF);
    user().SetCurrency(Currency::HARD, 100, 0);
    user().cnMapPrice = 0;
    PopupController& popup = OpenMap();
    MapUpgradeController& panel = *popup.object().GetComponentInChildren<MapUpgradeController>();
    const Text& price = *popup.object().FindDescendant("PcBtn")->GetComponentInChildren<Text>();
    const auto lockAgain = [] { user().cnMapGamesPlayed = user().gamesPlayed() + 1; };
    lockAgain();
    panel.Refresh(false);
    EXPECT_EQ(price.text(), LocalizationManager::SharedInstance()->Localize("TID_CNUNLOCKFREE"));
    std::vector<int64_t> spent;
    // The four unlocks cost 0 + 3 + 6 + 9 = 18 of the 100 gems, so none fails for want of them.
    // The map is locked again after each, or the next would have nothing to unlock.
    for (int unlock = 0; unlock < 4; ++unlock) {
        const int64_t before = user().GetCurrency(Currency::HARD);
        panel.OnUnlockWithPC();
        RunFor(0.5);
        EXPECT_TRUE(panel.isUnlocked());
        spent.push_back(before - user().GetCurrency(Currency::HARD));
        lockAgain();
        panel.Refresh(false);
    }
    // The settings ask 3 for a map; the first of a device is free.
    EXPECT_EQ(spent, (std::vector<int64_t>{0, 3, 6, 9}));
    EXPECT_TRUE(Preferences::Has(MapUpgradeController::FIRST_UNLOCK_PREF));
}

}  // namespace
}  // namespace game
