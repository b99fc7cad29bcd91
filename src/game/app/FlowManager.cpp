/*
 * Moves the game between the menu, runs, results and tool scenes. The ways into a run pass through
 * `GoToRun`, which sets up tracking, offers and the profile's level, then `SwitchScene`, which
 * clears leftovers and leaves the request with `GameSceneManager`. The load follows over later
 * frames, and ends with a SCENE_LOADED message that brings `OnSceneLoaded` to update the flag
 * behind `IsInGameScene`.
 */
#include "game/app/FlowManager.h"

#include "engine/render/Texture.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/run/LevelManager.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/ContentManager.h"
#include "game/core/events/Messenger.h"
#include "game/fire/burning/FrozenMaterialManager.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuSceneController.h"
#include "game/net/GameServerManager.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/TransactionManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

void FlowManager::OnCreateInstance() {
    Messenger::AddListener<MessengerEvents::SCENE_LOADED>({this, &FlowManager::OnSceneLoaded});
}

void FlowManager::OnSceneLoaded(const std::string& sceneName) {
    m_isInGameScene = sceneName == GameSceneController::NAME || sceneName == GameSceneController::BOSS ||
                      sceneName == GameSceneController::BONUS;
    // The menu is gone and the loading screen still covers everything: the pictures that only the menu drew, and those
    // that it read and never drew, as the icons of popups that did not open, go before the run's level loads, rather
    // than weigh on it.
    if (m_isInGameScene) Texture::SetAsideUndrawnAfter(SET_ASIDE_FRAMES, true);
}

bool FlowManager::IsInGameScene() {
    const Ptr<FlowManager> flow = instance();
    // The flag alone is not enough: it is set while the switch is still finishing, and it stays
    // true while a run is being left, until the next scene is announced. A switch that was
    // requested but that `GameSceneManager::Update` has not begun still counts as being in the
    // run.
    return flow && flow->m_isInGameScene && !GameSceneManager::isLoading();
}

void FlowManager::SwitchScene(std::string_view nextScene) {
    // With no switch requested the next scene is the current one, so asking for the scene already
    // showing also ends here, before popups are closed.
    if (GameSceneManager::nextScene() == nextScene) return;
    PopupManager::Clear(false);
    ShareScreensManager::Clear();
    FrozenMaterialManager::CleanFrozenMaterials();
    GameSceneManager::SwitchScene(nextScene);
}

void FlowManager::GoToMenu() {
    // Has to come first, or a repeated request would run the level, tracking and offers steps
    // again.
    if (GameSceneManager::nextScene() == MenuSceneController::NAME) return;
    LevelManager::SetCurrentLevel({});
    GVTrackingManager::Instance()->GoToMenu();
    OffersManager::instance()->setEnabled(true);
    GameSceneManager::SwitchScene(MenuSceneController::NAME);
}

void FlowManager::GoToRun(std::string_view scene, std::string_view levelSku) {
    GVTrackingManager::Instance()->GoToGame();
    OffersManager::instance()->setEnabled(false);
    // Needs a current user unless the sku is empty. The level is written before the switch is
    // requested, so it is in place when the scene loads.
    if (!levelSku.empty()) UsersManager::currentUser()->currentLevel = levelSku;
    SwitchScene(scene);
}

void FlowManager::GoToGame() {
    GoToRun(GameSceneController::NAME, "level_0");
}

void FlowManager::GoToBoss() {
    GoToRun(GameSceneController::BOSS, "level_boss");
}

void FlowManager::GoToBonus(std::string_view challenge) {
    UsersManager::currentUser()->bonusLevelChallenge = challenge;
    GoToRun(GameSceneController::BONUS, "level_bonus");
}

void FlowManager::GoToGameNoUI() {
    GoToRun("SC_Game_NoUI", {});
}

void FlowManager::GoToResults() {
    OffersManager::instance()->setEnabled(false);
    SwitchScene(GameSceneController::RESULTS);
}

void FlowManager::Restart() {
    // Forced, because a plain request for the current scene does nothing. It bypasses
    // `SwitchScene`, so popups, share screens and frozen materials are not cleared here.
    GameSceneManager::SwitchScene(LoadingSceneController::NAME, {}, true);
}

void FlowManager::Reset() {
    GameServerManager::SharedInstance()->Reset();
    GameVars::DestroyInstance();
    GVTrackingManager::Instance()->Destroy();
    GVCustomizerManager::instance()->Destroy();
    PersistenceFacade::instance()->Reset();
    TransactionManager::instance()->Reset();
    GVCustomizerManager::instance()->Reset();
    SocialPlatformManager::SharedInstance()->Reset();
    ContentManager::Reset();
    GVAddressablesManager::Instance()->Reset();
}

}  // namespace game
