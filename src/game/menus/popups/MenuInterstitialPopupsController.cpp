/*
 * Reacts to the end of each menu screen transition by walking through a fixed list of checks and
 * queuing the popups whose conditions hold. The state flags carry what must outlast one
 * transition, such as a popup already shown or a pending return to the shop. The earlier checks
 * can each add a popup in the same pass, while the shop return and the featured offer at the end
 * give way to anything open or queued. The listener is added on creation and removed on
 * destruction, so the two calls must name the same handler.
 */
#include "game/menus/popups/MenuInterstitialPopupsController.h"

#include "engine/reflect/Describe.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/popups/DecisionPopups.h"
#include "game/meta/roster/PetCollection.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(MenuInterstitialPopupsController)

namespace {

// Waiting popups count as well as open ones, so a popup queued earlier in the same pass is enough
// to make this false.
bool NoPopupAround() {
    return PopupManager::openedPopups().size() + PopupManager::queuedPopups().size() == 0;
}

}  // namespace

void MenuInterstitialPopupsController::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &MenuInterstitialPopupsController::OnMenuScreenChanged});
    m_stateFlags = NONE;
    // A dragon unlocked before the menu was created is noted here, which makes the first
    // transition pass without popups.
    if (!GameVars::unlockedDragonSku().empty()) SetFlag(NEW_DRAGON_UNLOCKED, true);
}

void MenuInterstitialPopupsController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &MenuInterstitialPopupsController::OnMenuScreenChanged});
}

void MenuInterstitialPopupsController::SetFlag(StateFlag flag, bool value) {
    if (flag == NONE) {
        // NONE is a bit of its own with the value 1, not zero, so a reset leaves 1. Setting
        // NEW_DRAGON_UNLOCKED then gives 3, and clearing it gives 1 again. The value argument is
        // ignored for NONE.
        m_stateFlags = NONE;
    } else if (value) {
        m_stateFlags |= flag;
    } else {
        m_stateFlags &= ~flag;
    }
}

bool MenuInterstitialPopupsController::Enqueue(std::string_view path) {
    return PopupManager::EnqueuePopup(path) != nullptr;
}

void MenuInterstitialPopupsController::OnMenuScreenChanged(MenuScreen from, MenuScreen to) {
    m_previousScreen = from;
    m_currentScreen = to;
    if (GetFlag(NEW_DRAGON_UNLOCKED)) {
        // The flag is spent on one transition: this one queues nothing and the next runs the
        // checks. The screens above are already recorded by then.
        SetFlag(NEW_DRAGON_UNLOCKED, false);
        return;
    }
    const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    // Rewards still waiting on the stack come first. Leaving here keeps OPEN_SHOP set, so the
    // return to the shop waits for a later transition.
    if (!profile || !profile->rewardStack().empty()) return;
    // Worked out anew on each pass that gets this far. Arriving on DRAGON_SELECTION from NONE sets
    // it, moving there from SHOP clears it, and PLAY never sets it.
    SetFlag(COMING_FROM_A_RUN, to != MenuScreen::PLAY && from == MenuScreen::NONE);

    const bool onSelection = m_currentScreen == MenuScreen::DRAGON_SELECTION;
    const bool onPlay = m_currentScreen == MenuScreen::PLAY;

    const Ptr<WelcomeBackManager> welcomeBack = WelcomeBackManager::instance();
    // Enqueue stands last in the condition, so the popup is queued once all the other tests have
    // passed. POPUP_DISPLAYED is not cleared in this method, so after one success this check and
    // the next stay quiet on later transitions too.
    if (!GetFlag(POPUP_DISPLAYED) && welcomeBack->IsEnabled() && welcomeBack->isPopupWaiting() && onSelection &&
        Enqueue(WELCOME_BACK_PATH))
        SetFlag(POPUP_DISPLAYED, true);

    // On the play screen an incoming reward is announced just to a player with no games played;
    // others see it on dragon selection.
    if (!GetFlag(POPUP_DISPLAYED) && XPromoManager::instance()->IsIncomingRewardWaiting() &&
        (onSelection || (onPlay && profile->gamesPlayed() == 0)) && Enqueue(XPROMO_REWARD_PATH))
        SetFlag(POPUP_DISPLAYED, true);

    const Ptr<GameStoreManager> store = GameStoreManager::SharedInstance();
    // This check and the fragment conversion below set POPUP_DISPLAYED but do not test it, so they
    // can queue behind a popup from above.
    if ((onPlay || onSelection) && store && store->HavePromotedIAPs() && Enqueue(PROMOTED_IAPS_PATH))
        SetFlag(POPUP_DISPLAYED, true);

    if (onSelection && PopupGoldenFragmentConversion::Check() && Enqueue(GOLDEN_FRAGMENTS_PATH))
        SetFlag(POPUP_DISPLAYED, true);

    const Shared<PetCollection> pets = profile->petCollection();
    // This one is tied to no screen. The tutorial step is marked and saved after the popup was
    // really queued; if queuing fails, the next transition tries again.
    if (!profile->IsTutorialStepCompleted(TutorialStep::BABY_PETS_INFO) && pets && pets->unlockedBabyPetsCount() > 0 &&
        Enqueue(BABY_PETS_PATH)) {
        profile->SetTutorialStepCompleted(TutorialStep::BABY_PETS_INFO);
        PersistenceFacade::instance()->Save_Request();
    }

    if (GetFlag(OPEN_SHOP) && onSelection) {
        if (NoPopupAround()) {
            const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
            if (menu && menu->transitionManager())
                menu->transitionManager()->GoToScreen(MenuScreen::SHOP, false, true, true);
        }
        // Cleared even when a popup stood in the way: the request is then dropped, not put off. On
        // other screens it stays pending.
        SetFlag(OPEN_SHOP, false);
    }

    const Shared<OfferPack> featured = OffersManager::featuredOffer();
    if (profile->gamesPlayed() >= GameSettings::ENABLE_OFFERS_POPUPS_AT_RUN() && featured && NoPopupAround()) {
        // SHOP_ONLY is what the pack is told on screens other than play and dragon selection. The
        // pack makes the final choice, and the flag is set when it did queue a popup.
        OfferPack::WhereToShow where = OfferPack::WhereToShow::SHOP_ONLY;
        if (onPlay) {
            where = OfferPack::WhereToShow::PLAY_SCREEN;
        } else if (onSelection) {
            where = GetFlag(COMING_FROM_A_RUN) ? OfferPack::WhereToShow::DRAGON_SELECTION_AFTER_RUN
                                               : OfferPack::WhereToShow::DRAGON_SELECTION;
        }
        if (featured->EnqueuePopupIfPossible(where)) SetFlag(POPUP_DISPLAYED, true);
    }
}

}  // namespace game
