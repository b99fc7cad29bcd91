/*
 * Keeps the menu's currency counters, options and shop buttons in step with the current screen and
 * the tutorial. OnCreate puts the HUD last among its siblings and adds the optional entries; after
 * that OnFrame polls the screen and the guide and switches each group on or off. The counters'
 * buttons lead to the shop either as a popup or as a screen, and both routes pass on the name of
 * the screen they started from. On the PLAY screen the frame also checks whether a cloud save
 * prompt is due, which static flags limit to one showing of each kind.
 */
#include "game/menus/hud/MenuHUD.h"

#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/china/features/hub/CNFeature.h"
#include "game/china/features/revival/CNDragonRevivalIcon.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/cloud/CloudSaveGroup.h"
#include "game/china/platform/cloud/KPXCloudSaveManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/ShopEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

DESCRIBE(MenuHUD, m_scCounter, m_pcCounter, m_gfCounter, m_offersNotification, m_freeOfferNotification,
         m_assetsDownloadFlow, m_currency, m_option, m_shop, OpenCurrencyShopPopup, GoToShopScreen)
DESCRIBE(MenuWipButton, m_tid, m_pos, OnWipButton)

// MenuHUD

void MenuHUD::OnCreate() {
    // Drawn over the screens.
    if (const Ptr<SceneObject> parent = object().parent())
        object().setSiblingIndex(static_cast<int>(parent->children().size()) - 1);
    CNTutorialManager::SharedInstance().ResumeStoredStep();
    // A new player's first runs are with the smallest dragon.
    if (const Ptr<UserProfile> user = UsersManager::currentUser(); user && user->gamesPlayed() <= 2)
        user->CurrentDragon = "dragon_baby";
    // Covers a player who is already past the step when the menu is built; OnFrame repeats the
    // call for one who reaches it later.
    PlaceHubOnceGuided();
    // The cloud, on the roster, only while the cloud save is switched on, which this edition never is.
    if (KPXCloudSaveManager::IsCloudSaveEnabled()) {
        if (const Ptr<SceneObject> cloud = Resources::LoadTemplate(CloudIconState::PATH))
            cloud->Instantiate(&object(), Keep::Local);
    }
    // The entry to the dragon revival and the dragon hall.
    if (CNDragonRevivalIcon::Shown()) {
        if (const Ptr<SceneObject> icon = Resources::LoadTemplate(CNDragonRevivalIcon::PATH))
            icon->Instantiate(&object(), Keep::Local);
    }
}

// Safe to call every frame: once m_hub is set it returns at once. While no template loads, m_hub
// stays empty and the next call tries again.
void MenuHUD::PlaceHubOnceGuided() {
    // The China edition's entry buttons, from the guided first runs' seventh step on, also when it comes in this visit.
    if (m_hub || CNFeature::TutorialStep() < CNFeature::TUTORIAL_SHOWS_HUB) return;
    if (const Ptr<SceneObject> hub = Resources::LoadTemplate(CNFeature::PATH))
        m_hub = hub->Instantiate(&object(), Keep::Local).get();
}

// Looked up on first use and then kept, so callers may ask before or after OnCreate.
Ptr<ShowHideAnimator> MenuHUD::animator() {
    if (!m_animator) m_animator = GetComponent<ShowHideAnimator>().get();
    return m_animator;
}

void MenuHUD::OnEnable() {
    // Refreshed before listening, because changes sent while the HUD was disabled did not reach
    // it.
    RefreshOffersNotifications();
    Messenger::AddListener<MessengerEvents::OFFERS_CHANGED>({this, &MenuHUD::OnOffersChanged});
}

void MenuHUD::OnDisable() {
    // Must name the same object and method as in OnEnable, so that enabling again does not leave
    // two listeners.
    Messenger::RemoveListener<MessengerEvents::OFFERS_CHANGED>({this, &MenuHUD::OnOffersChanged});
}

void MenuHUD::OnOffersChanged(const std::vector<std::shared_ptr<OfferPack>>&) {
    RefreshOffersNotifications();
}

void MenuHUD::RefreshOffersNotifications() {
    if (m_offersNotification) m_offersNotification->Hide(true);
}

namespace {

// Without a menu controller this gives the name of MenuScreen::NONE, so tracking still receives a
// value.
std::string CurrentScreenName() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return std::string(EnumName(menu ? menu->currentScreen() : MenuScreen::NONE));
}

}  // namespace

void MenuHUD::OpenCurrencyShopPopup() {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupShop::PATH);
    if (!popup) return;
    if (const Ptr<PopupShop> shop = popup->GetComponent<PopupShop>()) {
        // Set up before Open, so that the shop already has its mode and origin when it appears. It
        // stays open after a purchase, for a player who wants to buy more.
        shop->setCloseAfterPurchase(false);
        shop->Init(ShopMode::DEFAULT, CurrentScreenName());
    }
    popup->Open();
}

void MenuHUD::GoToShopScreen() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return;
    // The origin is optional: if the screen has no data, no UI or no shop controller, the move to
    // the shop still happens. It is read before GoToScreen, while the current screen is still the
    // one the player is leaving.
    if (ScreenData* screen = menu->GetScreenData(MenuScreen::SHOP); screen && screen->ui) {
        if (const Ptr<ShopScreenController> shop = screen->ui->GetComponent<ShopScreenController>())
            shop->setTrackingOrigin(CurrentScreenName());
    }
    menu->GoToScreen(MenuScreen::SHOP, false);
}

// Callers must check the result, which is null for other currencies and also for a counter that
// was not assigned.
Ptr<ProfileCurrencyCounter> MenuHUD::GetCurrencyCounter(Currency currency) const {
    switch (currency) {
        case Currency::SOFT: return m_scCounter;
        case Currency::HARD: return m_pcCounter;
        case Currency::GOLDEN_FRAGMENTS: return m_gfCounter;
        default: return nullptr;
    }
}

void MenuHUD::OnFrame() {
    PlaceHubOnceGuided();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const MenuScreen screen = menu ? menu->currentScreen() : MenuScreen::NONE;
    // A new player's first runs keep the menu to the roster and the goals until the guide speaks after the second.
    const bool guidedFar = CNTutorialManager::SharedInstance().IsStepFinish(CNTutorialStep::CNTUTORIAL_TALK_SIGN_0);
    // Options and counters differ only in the shop. With the guide far enough, SHOP hides the
    // options but keeps the counters, BOSS_PORTAL hides both, and other screens show both.
    // SetActive is called only on a change, since this runs every frame.
    if (m_option) {
        const bool shown = guidedFar && screen != MenuScreen::SHOP && screen != MenuScreen::BOSS_PORTAL;
        if (m_option->activeSelf() != shown) m_option->SetActive(shown);
    }
    // The shop would lead past the first run, to a roster that takes it as played.
    if (m_shop && m_shop->activeSelf() != guidedFar) m_shop->SetActive(guidedFar);
    if (m_currency) {
        const bool shown = guidedFar && screen != MenuScreen::BOSS_PORTAL;
        if (m_currency->activeSelf() != shown) m_currency->SetActive(shown);
    }
    if (screen == MenuScreen::PLAY) CheckCloudSavePrompts();
}

// Runs every frame on PLAY, so each path must end quickly or set its flag. Nothing is asked of a
// player who has not logged in or whose device is already bound.
void MenuHUD::CheckCloudSavePrompts() {
    const KPXCloudSaveManager& cloud = *KPXCloudSaveManager::instance();
    if (!KPXManager::instance()->HasLogin() || cloud.bingCurrentDeviceSuccess()) return;
    const bool tutorialEnded = CNTutorialManager::SharedInstance().IsStepFinish(CNTutorialStep::END);
    // Moves an open privacy popup to the last sibling, which is drawn on top. It has to run after
    // the new popup's Open, or that popup could end up covering it.
    const auto privacyToFront = [] {
        if (const Ptr<PopupController> privacy = PopupManager::GetOpenPopup("Popups/PF_PopupPrivacy")) {
            const Ptr<SceneObject> parent = privacy->object().parent();
            if (parent) privacy->object().setSiblingIndex(static_cast<int>(parent->children().size()) - 1);
        }
    };
    if (!cloud.neverBingDevice() && !tutorialEnded) {
        if (m_PopupMergeUIOnce) return;
        // Set before the popup is loaded, so the next frame cannot open a second one. Being
        // static, the flag outlives this HUD and holds when the menu is built again.
        m_PopupMergeUIOnce = true;
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupGotoCloudSave::PATH);
        popup->GetComponent<PopupGotoCloudSave>()->InitUI(0);
        popup->Open();
        privacyToFront();
    } else if (tutorialEnded && cloud.IsChangedAccount() && !m_PopupChangeAccountUIOnce) {
        m_PopupChangeAccountUIOnce = true;
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCloudSaveTips::PATH);
        // The callback captures nothing and fetches the manager again, so it does not depend on
        // this HUD still existing. The profile is merged before the settings open on their save
        // tab.
        popup->GetComponent<PopupCloudSaveTips>()->InitTipsType(2, 1, [] {
            KPXCloudSaveManager::instance()->MergeProfile();
            OpenSettingsOnSaveTab();
        });
        popup->Open();
        privacyToFront();
    }
}

// MenuWipButton

void MenuWipButton::OnWipButton() {
    // The text is placed relative to the parent's rectangle; without a parent, or one with no
    // RectTransform, a null rectangle is passed.
    const Ptr<SceneObject> parent = object().parent();
    const Ptr<RectTransform> rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize(m_tid), m_pos, rect.get());
}

}  // namespace game
