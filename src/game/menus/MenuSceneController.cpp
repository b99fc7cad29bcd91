/*
 * Runs the menu scene: it finds the parts of the menu it needs, keeps the selected dragon and
 * level, and passes requests for screens, runs and eggs on to the managers that carry them out.
 * OnCreate settles the first selection, the StartUp routine does the slower start work, and later
 * changes of dragon arrive as Messenger events that end in OnDragonSelected. That method alone
 * decides whether a selection also becomes the profile's current dragon. The accessors tolerate a
 * missing transition manager, HUD or roster and answer with nothing, so callers have to check what
 * they get.
 */
#include "game/menus/MenuSceneController.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/editions/Flavour.h"
#include "game/app/editions/FlavourManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/core/events/RosterEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/fx/audio/MusicController.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuScreenScene.h"
#include "game/menus/eggs/OpenEggScreenController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/MenuInterstitialPopupsController.h"
#include "game/menus/screens/MenuDragonScreenController.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/menus/selection/MenuDragonSelector.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OffersManager.h"

namespace game {

DESCRIBE(MenuSceneController, m_hud, m_transitionManager, GoToGame, GoToScreenNamed)

void MenuSceneController::OnCreate() {
    SceneController::OnCreate();
    m_interstitialPopupsController = GetComponent<MenuInterstitialPopupsController>().get();
    if (ScreenData* const selection = GetScreenData(MenuScreen::DRAGON_SELECTION); selection && selection->ui)
        m_dragonSelector = selection->ui->GetComponentInChildren<MenuDragonSelector>(true).get();
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (user) m_selectedLevel = user->currentLevel;
    // A dragon left in GameVars wins over the current one. It is reset as soon as it is taken, so
    // that it steers one creation of the menu and not the ones after it.
    if (!GameVars::menuInitialDragon().empty()) {
        m_selectedDragon = GameVars::menuInitialDragon();
        GameVars::setMenuInitialDragon("");
    } else if (const auto current = DragonManager::CurrentDragon()) {
        m_selectedDragon = current->sku();
    }
    ParticleManager::instance()->setPoolLimits(ParticleManager::PoolLimits::Unlimited);
    // OnDestroy removes this listener under the same debug condition, so the two tests have to
    // stay alike.
    if (FeatureSettingsManager::IsDebugEnabled())
        Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>({this, &MenuSceneController::OnControlPanelBool});
    GVTrackingManagerImp::isTrackingPersistenceResetNeeded = true;
    GVTrackingManager::Instance()->Notify_ApplicationStart();
}

// These three listeners live only while the component is enabled. Each one added here needs its
// counterpart in OnDisable, with the same event and method, or it would be added again at the next
// enable.
void MenuSceneController::OnEnable() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuSceneController::OnDragonSelected});
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuSceneController::OnDragonAcquired});
    Messenger::AddListener<MessengerEvents::DRAGON_REVIVAL_TRIGGER>(
        {this, &MenuSceneController::OnDragonRevivalTrigger});
}

void MenuSceneController::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuSceneController::OnDragonSelected});
    Messenger::RemoveListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuSceneController::OnDragonAcquired});
    Messenger::RemoveListener<MessengerEvents::DRAGON_REVIVAL_TRIGGER>(
        {this, &MenuSceneController::OnDragonRevivalTrigger});
}

void MenuSceneController::OnStart() {
    StartRoutine(StartUp());
}

void MenuSceneController::OnDestroy() {
    // Once the application is no longer alive nothing is torn down here, and the base class's own
    // OnDestroy is skipped as well. Code added below this line does not run in that case.
    if (!ApplicationManager::IsAlive()) return;
    SceneController::OnDestroy();
    if (FeatureSettingsManager::IsDebugEnabled())
        Messenger::RemoveListener<MessengerEvents::CP_BOOL_CHANGED>({this, &MenuSceneController::OnControlPanelBool});
}

void MenuSceneController::OnLowMemory() {
    Resources::UnloadUnused();
}

// The work before the first wait belongs to showing the menu; what follows comes at least one
// frame and five seconds later. Anything that needs the offers set up by this routine cannot count
// on them before then.
Routine MenuSceneController::StartUp() {
    if (const Ptr<MusicController> music = InstanceManager::musicController()) music->setIsEnabled(true);
    LoadingScreen::Toggle(false, false, false);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // The funnel step is sent only when exactly one game has been played, so a profile with none
    // or with two sends nothing.
    if (user && user->gamesPlayed() == 1)
        GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::menu_load_done);
    if (GVLiveDataManager::instance()->ShouldRequestMyLiveData())
        GVLiveDataManager::instance()->RequestMyLiveData(false);
    if (const Ptr<GDPRManager> consent = GDPRManager::SharedInstance(); consent && consent->IsAgeRestrictionEnabled()) {
        // Blood is only ever switched off here. When the age restriction is not enabled, the
        // flavour's setting stays as it was.
        if (const Ptr<Flavour> flavour = FlavourManager::GetCurrentFlavour())
            flavour->SetSetting(Flavour::SettingKey::BLOOD_ALLOWED, false);
    }
    co_await NextFrame();
    co_await Seconds(5.f);
    // In TEST mode the menu plays itself into a run. The dragon has to be acquired first, because
    // OnDragonSelected makes only an owned dragon the current one, and GoToGame comes last so that
    // the run starts after that choice.
    if (ApplicationManager::appMode() == ApplicationManager::Mode::TEST) {
        if (const auto classic = DragonManager::GetDragonData("dragon_classic")) {
            classic->Acquire(true);
            OnDragonSelected("dragon_classic");
            GoToGame();
        }
    }
    OffersManager::instance()->InitFromDefinitions();
}

MenuScreen MenuSceneController::currentScreen() const {
    return m_transitionManager ? m_transitionManager->currentScreen() : MenuScreen::NONE;
}

std::shared_ptr<IDragonData> MenuSceneController::selectedDragonData() const {
    return DragonManager::GetDragonData(m_selectedDragon);
}

Ptr<MenuDragonScroller> MenuSceneController::dragonScroller() {
    // Only a successful search is kept. While the set or its scroller is missing, each call looks
    // again, so an early call does no lasting harm.
    if (!m_dragonScroller) {
        if (ScreenData* const selection = GetScreenData(MenuScreen::DRAGON_SELECTION); selection && selection->scene3d)
            m_dragonScroller = selection->scene3d->GetComponentInChildren<MenuDragonScroller>(true).get();
    }
    return m_dragonScroller;
}

Ptr<MenuDragonPreview> MenuSceneController::selectedDragonPreview() {
    if (mode() != Mode::DEFAULT) return nullptr;
    const Ptr<MenuDragonScroller> scroller = dragonScroller();
    return scroller ? scroller->GetDragonPreview(m_selectedDragon) : nullptr;
}

bool MenuSceneController::isTweening() const {
    const Ptr<Camera> camera = mainCamera();
    if (!camera) return false;
    // A tween that exists on the camera but is not playing does not count, and without a camera
    // the answer is false.
    for (const Tween& tween : Tween::OfOwner(camera.get())) {
        if (tween.playing()) return true;
    }
    return false;
}

ScreenData* MenuSceneController::GetScreenData(MenuScreen screen) const {
    return m_transitionManager ? m_transitionManager->GetScreenData(screen) : nullptr;
}

void MenuSceneController::GoToScreen(MenuScreen screen, bool forceTransition) {
    if (m_transitionManager) m_transitionManager->GoToScreen(screen, true, forceTransition, true);
}

// A name that does not parse as a MenuScreen is ignored, so a button with a mistyped name does
// nothing and logs nothing here.
void MenuSceneController::GoToScreenNamed(std::string_view screenName) {
    if (const auto screen = ParseEnum<MenuScreen>(screenName)) GoToScreen(*screen, false);
}

void MenuSceneController::GoToGame() {
    // A second press during loading stops here, before it can touch the loading screen or ask
    // FlowManager for another run.
    if (GameSceneManager::isLoading()) return;
    LoadingScreen::Toggle(true, false, false);
    FlowManager::GoToGame();
}

void MenuSceneController::GoToGameNoUI() {
    if (GameSceneManager::isLoading()) return;
    LoadingScreen::Toggle(true, false, false);
    FlowManager::GoToGameNoUI();
}

bool MenuSceneController::StartOpenEggFlow(const std::shared_ptr<Egg>& egg) {
    if (!egg || egg->state() != EggState::READY) return false;
    ScreenData* const screen = GetScreenData(MenuScreen::OPEN_EGG);
    const Ptr<OpenEggScreenController> opener =
        screen && screen->ui ? screen->ui->GetComponent<OpenEggScreenController>() : nullptr;
    // The controller is checked before anything changes, so a false result means that neither the
    // flow nor the change of screen was begun. The egg is handed over before the screen is asked
    // for.
    if (!opener) return false;
    opener->StartFlow(egg);
    GoToScreen(MenuScreen::OPEN_EGG, false);
    return true;
}

// m_selectedDragon is not written here but in OnDragonSelected, when the selector's event arrives.
// Without a selector the request is dropped.
void MenuSceneController::SetSelectedDragon(std::string_view sku) {
    if (m_dragonSelector) m_dragonSelector->SetSelectedDragon(sku);
}

Ptr<SceneObject> MenuSceneController::UseInstance(std::string_view path, SceneObject* parent, Vec3 localPosition) {
    const Ptr<SceneObject> prefab = Resources::LoadTemplate(path);
    if (!prefab) {
        Log::Error("{}: there is no template \"{}\"", object().Path(), path);
        return nullptr;
    }
    const Ptr<SceneObject> instance = prefab->Instantiate(parent, Keep::World);
    // Instantiating with Keep::World may leave a local scale and position that make up for the
    // parent's, so both are overwritten afterwards. Rotation is not reset.
    instance->transform().setLocalScale(Vec3::one);
    instance->transform().setLocalPosition(localPosition);
    return instance;
}

Ptr<SceneObject> MenuSceneController::GetUICanvasGO() {
    if (!m_uiCanvasGO && m_hud) m_uiCanvasGO = m_hud->object().parent().get();
    return m_uiCanvasGO;
}

void MenuSceneController::OnControlPanelBool(const std::string& key, bool value) {
    if (key != DebugSettings::ingameHud.key) return;
    // The event only says that the setting changed; the state applied is read from the setting
    // itself, not from `value`. It switches the HUD's parent, and with it everything else below
    // that object.
    if (const Ptr<SceneObject> canvas = GetUICanvasGO()) canvas->SetActive(DebugSettings::ingameHud());
}

// The shown selection changes first and unconditionally; the rest is the step to the profile. A
// dragon that is not owned therefore becomes m_selectedDragon while user->CurrentDragon keeps the
// old sku. Selecting the current dragon again neither saves nor broadcasts.
void MenuSceneController::OnDragonSelected(const std::string& sku) {
    m_selectedDragon = sku;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const auto dragon = DragonManager::GetDragonData(sku);
    if (!user || !dragon || sku == user->CurrentDragon || !dragon->isOwned()) return;
    if (KPXDragonRevivalManager::instance()->IsDragonDiscovering(dragon)) return;
    user->CurrentDragon = sku;
    // The profile already holds the new sku when the save is requested and when listeners hear of
    // the confirmation, so they can read CurrentDragon and find it up to date.
    PersistenceFacade::instance()->Save_Request(false);
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_CONFIRMED>(sku);
}

void MenuSceneController::OnDragonRevivalTrigger() {
    // A roster never shown has not begun to listen.
    if (ScreenData* const roster = GetScreenData(MenuScreen::DRAGON_SELECTION); roster && roster->ui) {
        // The mode is entered directly on the component and before the change of screen. The test
        // keeps a roster that is already in select mode from entering it twice.
        if (const Ptr<MenuDragonScreenController> screen = roster->ui->GetComponent<MenuDragonScreenController>();
            screen && !screen->isDragonSelectMode())
            screen->EnterDragonRevivalSelectMode(true);
    }
    if (currentScreen() != MenuScreen::DRAGON_SELECTION) GoToScreen(MenuScreen::DRAGON_SELECTION);
}

void MenuSceneController::OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon) {
    // An acquired dragon takes the same path as a selected one, so it becomes the selection and,
    // if the checks there pass, the current dragon too.
    if (dragon) OnDragonSelected(dragon->sku());
}

}  // namespace game
