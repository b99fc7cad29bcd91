/*
 * Offers a gem pack while a happy hour runs and shows the time left. Open loads the popup, hands
 * the pack to Init and only then opens it. Init borrows the happy hour from its manager, and
 * OnFrame keeps the time current through Refresh, which closes the popup once the happy hour is
 * over. The purchase, close and shop handlers each report their action through Track and then call
 * Close.
 */
#include "game/menus/shop/PopupHappyHour.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/shop/ShopPills.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

// None of the code below assigns these references, so each is tested for null before use.
DESCRIBE(PopupHappyHour, m_timeLeftText, m_descriptionText, m_extraGemsRateText, m_offerToDisplay, m_regularBground,
         m_welcomeBackBground, OnCloseButton, OnShopButton)

namespace {

constexpr std::string_view TRACKING_ORIGIN = "Happy_Hour_Popup";

}  // namespace

// The result is false when the popup can't be loaded or has no PopupHappyHour on it; in both cases
// nothing is opened.
bool PopupHappyHour::Open(const Definition& pack) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PATH);
    const Ptr<PopupHappyHour> happyHour = popup ? popup->GetComponent<PopupHappyHour>() : nullptr;
    if (!happyHour) return false;
    happyHour->Init(pack);
    popup->Open();
    return true;
}

void PopupHappyHour::OnCreate() {
    if (m_offerToDisplay) m_offerToDisplay->OnPurchaseSuccess.Add({this, &PopupHappyHour::OnPillPurchased});
}

// Must name the same object and method as the Add in OnCreate, or the pill would keep a handler to
// a destroyed popup.
void PopupHappyHour::OnDestroy() {
    if (m_offerToDisplay) m_offerToDisplay->OnPurchaseSuccess.Remove({this, &PopupHappyHour::OnPillPurchased});
}

void PopupHappyHour::Init(const Definition& lastPack) {
    const Ptr<HappyHourManager> manager = HappyHourManager::instance();
    // Points into the manager, which keeps ownership. A null pointer here means that there is
    // nothing to refresh.
    m_happyHour = &manager->happyHour();
    m_pack = lastPack;
    if (!m_happyHour->IsActive()) {
        if (m_descriptionText) m_descriptionText->object().SetActive(false);
        if (m_offerToDisplay) m_offerToDisplay->object().SetActive(false);
        Close();
        // Close has set m_happyHour to null, and the lines below dereference it.
        return;
    }
    // Rounds to the nearest whole percent instead of cutting off the fraction: a factor of 0.5
    // gives 50, shown as "50%" in the rate text.
    const int64_t percent = static_cast<int64_t>(std::nearbyint(m_happyHour->extraGemsFactor() * 100.f));
    if (m_descriptionText) m_descriptionText->Localize("TID_HAPPY_HOUR_POPUP_MESSAGE", {std::to_string(percent)});
    if (m_extraGemsRateText) m_extraGemsRateText->Localize("TID_SHOP_BONUS_AMOUNT", {fmt::format("{}%", percent)});
    if (m_offerToDisplay && lastPack) m_offerToDisplay->InitFromDef(lastPack);
    // A happy hour without data counts as not regular and gets the welcome back background.
    const bool regular = m_happyHour->data() && m_happyHour->data()->autoStart;
    if (m_regularBground) m_regularBground->SetActive(regular);
    if (m_welcomeBackBground) m_welcomeBackBground->SetActive(!regular);
    Refresh();
}

void PopupHappyHour::OnEnable() {
    HappyHourManager::instance()->setPendingPopup(false);
    m_refreshTimer = REFRESH_FREQUENCY;
    // The popup can be enabled before Init has set the happy hour.
    if (m_happyHour) Refresh();
}

void PopupHappyHour::OnFrame() {
    m_refreshTimer -= Time::UnscaledDelta();
    if (m_refreshTimer > 0.f) return;
    // Adding keeps the overshoot, so refreshes don't drift: with 0.1 s left and a frame of 0.3 s
    // the timer goes to -0.2 and then to 0.8.
    m_refreshTimer += REFRESH_FREQUENCY;
    Refresh();
}

void PopupHappyHour::Refresh() {
    if (!m_happyHour) return;
    if (!m_happyHour->IsActive()) return Close();
    if (m_timeLeftText)
        m_timeLeftText->setText(
            TimeUtils::FormatTime(m_happyHour->TimeLeftSecs(), TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 3));
    if (m_offerToDisplay && m_offerToDisplay->object().activeSelf()) m_offerToDisplay->RefreshTimer();
}

void PopupHappyHour::Close() {
    // From here on Refresh returns at once, even if frames still run while the popup closes.
    m_happyHour = nullptr;
    if (const Ptr<PopupController> popup = GetComponent<PopupController>(); popup && popup->isOpen())
        popup->Close(true);
}

// The pill's sku comes first, then that of the pack given to Init, and an empty one if there is
// neither.
void PopupHappyHour::Track(std::string_view action) const {
    const std::string sku = m_offerToDisplay ? m_offerToDisplay->GetIAPSku() : (m_pack ? m_pack->sku() : "");
    GVTrackingManager::Instance()->Notify_CloseHappyHourPopup(sku, action);
}

void PopupHappyHour::OnPillPurchased(IShopPill&) {
    Track(ACTION_PURCHASE);
    Close();
}

void PopupHappyHour::OnCloseButton() {
    Track(ACTION_CLOSE);
    Close();
}

void PopupHappyHour::OnShopButton() {
    Track(ACTION_MORE_OFFERS);
    Close();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The shop is already there, as a popup or as the current menu screen.
    if (PopupManager::GetOpenPopup(PopupShop::PATH) || (menu && menu->currentScreen() == MenuScreen::SHOP)) return;
    // Without a menu to move through, the shop comes as a popup over the current scene.
    if (InstanceManager::gameSceneController() || !menu) {
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupShop::PATH);
        const Ptr<PopupShop> shop = popup ? popup->GetComponent<PopupShop>() : nullptr;
        if (!shop) return;
        shop->Init(ShopMode::PC_ONLY, TRACKING_ORIGIN);
        shop->setCloseAfterPurchase(true);
        popup->Open();
        return;
    }
    // The origin is set before the move, so the shop screen has it when it is entered.
    if (ScreenData* screen = menu->GetScreenData(MenuScreen::SHOP); screen && screen->ui) {
        if (const Ptr<ShopScreenController> shop = screen->ui->GetComponent<ShopScreenController>())
            shop->setTrackingOrigin(TRACKING_ORIGIN);
    }
    menu->GoToScreen(MenuScreen::SHOP, false);
}

}  // namespace game
