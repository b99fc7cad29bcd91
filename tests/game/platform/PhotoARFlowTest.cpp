#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/assets/DownloadsToCome.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/PopupAssetsDownloadFlow.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/platform/ar/ARGameManager.h"
#include "game/platform/ar/ARKitManager.h"
#include "game/platform/share/PhotoScreenARFlow.h"
#include "game/platform/share/PhotoScreenController.h"
#include "game/platform/share/PopupPhotoShare.h"
#include "game/profile/SaveFixture.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/IPopupMessage.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/DragControl.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;
using State = PhotoScreenARFlow::State;
using Change = std::pair<State, State>;

/// The menu at the photo screen of its selected dragon. The screen's AR entry is hidden in this edition, so the flow
/// is started as its button would start it.
class PhotoARFlow : public SaveFixture {
protected:
    PhotoARFlow() {
        menu().GoToScreen(MenuScreen::PHOTO, true);
        RunFor(1);
        flow().onStateChanged.Add({&m_owner, [this](State from, State to) { heard.emplace_back(from, to); }});
    }
    ~PhotoARFlow() override { Time::setScale(1.f); }

    static MenuSceneController& menu() { return *InstanceManager::menuSceneController(); }
    static PhotoScreenController& photo() { return *PhotoScreenController::OfMenu(); }
    static PhotoScreenARFlow& flow() { return *photo().arFlow(); }
    static ARKitManager& session() { return *ARKitManager::SharedInstance(); }
    static bool Shown(std::string_view path) {
        const Ptr<SceneObject> found = photo().object().Find(path);
        return found && found->activeInHierarchy();
    }

    /// Up to a confirmed surface, with the floor that the phone finds after a second.
    void PlaceArena() {
        flow().StartFlow();
        ASSERT_EQ(flow().state(), State::DETECTING_SURFACE);
        RunFor(1.5);
        ASSERT_TRUE(Shown("ARFlow/Detecting/confirm"));
        flow().OnConfirmSurfaceButton();
        RunFor(0.5);
        ASSERT_EQ(flow().state(), State::DETECTED_SURFACE);
    }

    std::vector<Change> heard;

private:
    Trackable m_owner;
};

TEST_F(PhotoARFlow, TheArenaWithTheDragonGoesOntoTheFoundSurfaceAndComesBack) {
    // The dragon that comes onto the surface carries something that could be touched or knocked.
    const Ptr<MenuDragonLoader> arenaLoader =
        PhotoScreenARFlow::FindArena()->GetComponentInChildren<MenuDragonLoader>(true);
    ASSERT_TRUE(arenaLoader);
    arenaLoader->onDragonLoaded.Add({&arenaLoader->object(), [](MenuDragonLoader* loaded) {
                                         loaded->dragonInstance()->object().AddComponent<SphereCollider>();
                                     }});
    const Ptr<Camera> mainCamera = menu().mainCamera();
    flow().StartFlow();
    EXPECT_EQ(flow().state(), State::DETECTING_SURFACE);
    EXPECT_FALSE(mainCamera->enabled());
    EXPECT_FALSE(Shown("Bottom"));
    EXPECT_FALSE(Shown("Dragon"));
    const Ptr<SceneObject> arena = PhotoScreenARFlow::FindArena();
    ASSERT_TRUE(arena);
    EXPECT_FALSE(arena->activeSelf());
    ASSERT_TRUE(session().affectedObjects());
    EXPECT_EQ(session().affectedObjects()->size(), 1u);
    EXPECT_FLOAT_EQ(session().GetAffectedARObjectsScale(), PhotoScreenARFlow::CONTENT_SCALE);

    // Nothing to confirm until the floor is found.
    RunFor(0.5);
    EXPECT_FALSE(Shown("ARFlow/Detecting/confirm"));
    EXPECT_TRUE(Shown("ARFlow/Detecting/zoomIndicator"));
    RunFor(1);
    EXPECT_TRUE(Shown("ARFlow/Detecting/confirm"));
    EXPECT_FALSE(Shown("ARFlow/Detecting/zoomIndicator"));
    EXPECT_TRUE(Shown("ARFlow/Detecting/tooltip2"));
    const Vec3 hit = session().surfaceSelectorHitPoint();

    flow().OnConfirmSurfaceButton();
    RunFor(0.5);
    EXPECT_EQ(flow().state(), State::DETECTED_SURFACE);
    EXPECT_TRUE(arena->activeSelf());
    // The search's own hints stand as they were left once it is over.
    const SceneObject& detecting = *photo().object().Find("ARFlow/Detecting");
    EXPECT_FALSE(detecting.Find("zoomIndicator")->activeSelf());
    EXPECT_TRUE(detecting.Find("tooltip2")->GetComponent<ShowHideAnimator>()->visible());
    // On the floor of the phone's room, which is laid out about the menu's far-off content.
    EXPECT_NEAR(Vec3::Distance(arena->transform().localPosition(), hit), 0.f, 1e-3f);
    const Ptr<SceneObject> camera = session().GetTrackingCamera();
    ASSERT_TRUE(camera);
    EXPECT_LT(Vec3::Distance(camera->transform().position(), arena->transform().position()), 5.f);
    // The dragon stands on it, untouchable, and dragging turns it.
    const Ptr<MenuDragonLoader> loader = flow().dragonLoader();
    ASSERT_TRUE(loader && loader->dragonInstance());
    const auto colliders = loader->dragonInstance()->object().GetComponentsInChildren<Collider>(true);
    EXPECT_FALSE(colliders.empty());
    for (const Collider* collider : colliders) EXPECT_FALSE(collider->enabled());
    const Ptr<DragControlRotation> drag =
        photo().object().Find("ARFlow/Detected/drag")->GetComponent<DragControlRotation>();
    EXPECT_EQ(drag->target().get(), &loader->transform());

    // Another surface puts the arena back and away until it is placed again.
    flow().OnChangeSurfaceButton();
    EXPECT_EQ(flow().state(), State::DETECTING_SURFACE);
    EXPECT_FALSE(arena->activeSelf());
    EXPECT_EQ(arena->transform().localPosition(), Vec3::zero);

    heard.clear();
    flow().OnExitButton();
    EXPECT_EQ(flow().state(), State::OFF);
    EXPECT_EQ(heard, (std::vector<Change>{{State::FINISH, State::OFF}, {State::DETECTING_SURFACE, State::OFF}}));
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_FALSE(flow().object().activeSelf());
    EXPECT_TRUE(Shown("Bottom"));
    EXPECT_TRUE(Shown("Dragon"));
    EXPECT_FALSE(arena->activeSelf());
    EXPECT_FALSE(ARGameManager::SharedInstance()->isInitialised());
    EXPECT_EQ(Time::targetRate(), PhotoScreenARFlow::TARGET_FRAME_RATE);
    // The dragon of the surface goes with it.
    EXPECT_FALSE(loader->dragonInstance());
}

// The turning by dragging is bound only to a dragon that the flow has: before it starts there is none to turn.
TEST_F(PhotoARFlow, ThePanelOfAFoundSurfaceShownBeforeTheFlowHasADragonBindsNothing) {
    ASSERT_FALSE(flow().dragonLoader());
    const Ptr<SceneObject> detected = photo().object().Find("ARFlow/Detected");
    ASSERT_TRUE(detected);
    flow().object().SetActive(true);
    detected->SetActive(true);
    RunFrames(1);
    const Ptr<DragControlRotation> drag = detected->Find("drag")->GetComponent<DragControlRotation>();
    EXPECT_FALSE(drag->target());
    detected->SetActive(false);
    flow().object().SetActive(false);
    PlaceArena();
    EXPECT_EQ(drag->target().get(), &flow().dragonLoader()->transform());
}

TEST_F(PhotoARFlow, APictureOfTheScreenLeavesTheMenuOutAndTheFlowWorksAgain) {
    PlaceArena();
    flow().OnTakePictureButton();
    RunFor(1);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupPhotoShare::PATH));
    PopupManager::Clear(false);
    RunFrames(1);
    flow().OnExitButton();
    RunFrames(2);
    // The arena is put away between visits, and found again.
    PlaceArena();
    EXPECT_TRUE(PhotoScreenARFlow::FindArena()->activeSelf());
    EXPECT_TRUE(flow().dragonLoader());
    flow().EndFlow();
}

TEST_F(PhotoARFlow, TheBackButtonWaitsWhileTheFlowRuns) {
    flow().StartFlow();
    photo().OnBackButton();
    RunFor(1);
    EXPECT_EQ(menu().transitionManager()->currentScreen(), MenuScreen::PHOTO);
    flow().EndFlow();
    RunFor(0.6);
    photo().OnBackButton();
    RunFor(1);
    EXPECT_NE(menu().transitionManager()->currentScreen(), MenuScreen::PHOTO);
}

// The AR game manager outlives the menu: a flow that goes stops it calling the flow, and leaves its listener alone when
// it is someone else's.
TEST_F(PhotoARFlow, AFlowThatGoesStopsTheARGameManagerCallingIt) {
    flow().StartFlow();
    RunFor(1);
    ASSERT_NE(ARGameManager::SharedInstance()->listener(), nullptr);
    flow().object().DestroyNow();
    EXPECT_EQ(ARGameManager::SharedInstance()->listener(), nullptr);
}

TEST_F(PhotoARFlow, AFlowThatGoesLeavesAnotherListenerOfTheARGameManager) {
    flow().StartFlow();
    RunFor(1);
    ASSERT_NE(ARGameManager::SharedInstance()->listener(), nullptr);
    ARGameManager::ARGameListenerBase other;
    ARGameManager::SharedInstance()->SetListener(&other);
    flow().object().DestroyNow();
    EXPECT_EQ(ARGameManager::SharedInstance()->listener(), &other);
    ARGameManager::SharedInstance()->SetListener(nullptr);
}

TEST_F(PhotoARFlow, ARefusedCameraEndsTheFlowAndOffersTheSettings) {
    Phone::current()->SetAnswer(Phone::Request::Permission, Phone::Answer::No);
    flow().StartFlow();
    RunFrames(2);
    EXPECT_EQ(flow().state(), State::OFF);
    // The refusal comes inside the start, and each change is told once its entry is done.
    EXPECT_EQ(heard,
              (std::vector<Change>{{State::FINISH, State::OFF}, {State::INIT, State::OFF}, {State::OFF, State::OFF}}));
    const IPopupMessage& message = TopPopup();
    EXPECT_EQ(message.config().TitleTid, "TID_POPUP_AR_CAMERA_PERMISSION_TITLE");
    EXPECT_EQ(message.config().ConfirmButtonTid, "TID_POPUP_ANDROID_PERMISSION_SETTINGS");
    EXPECT_TRUE(Shown("Bottom"));
}

TEST_F(PhotoARFlow, TheARButtonStartsTheFlowOnlyWithTheDragonsContentAndOffersItsDownloadOtherwise) {
    const auto available = [](const std::string& sku) {
        const Shared<Downloadables::Handle> handle = GVAddressablesManager::Instance()->GetHandleForClassicDragon(sku);
        return handle && handle->IsAvailable();
    };
    ASSERT_TRUE(available(menu().selectedDragon()));
    photo().OnARButton();
    RunFrames(2);
    EXPECT_EQ(flow().state(), State::DETECTING_SURFACE);
    EXPECT_FALSE(Shown("Bottom"));
    flow().EndFlow();
    RunFor(1);
    ASSERT_EQ(flow().state(), State::OFF);

    // Once the dragon's content is a download still to come, the button asks for it instead.
    const std::string sku = menu().selectedDragon();
    const IdList ids = GVAddressablesManager::GetResourceIDsForDragon(sku);
    ASSERT_FALSE(ids.empty());
    DownloadsToCome(ids);
    ASSERT_FALSE(available(sku));
    photo().OnARButton();
    RunFor(1);
    EXPECT_EQ(flow().state(), State::OFF);
    EXPECT_TRUE(Shown("Bottom"));
    // Nothing was allowed yet: the popup asks leave to download, in the words of the AR camera.
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupAssetsDownloadFlow::PATH_PROGRESS));
    const Ptr<PopupController> asked = PopupManager::GetOpenPopup(PopupAssetsDownloadFlow::PATH_PERMISSION);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->object().FindDescendant("title")->GetComponentInChildren<Text>(true)->text(),
              LocalizationManager::SharedInstance()->Localize("TID_OTA_PERMISSION_POPUP_AR_TITLE"));
    ShippedDownloads();
}

}  // namespace
}  // namespace game
