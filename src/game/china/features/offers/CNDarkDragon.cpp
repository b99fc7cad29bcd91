/*
 * Leads from a dragon panel to the popup of the dark dragon's pack and to that of the recharge
 * rewards. Both clicks go through one check of the recharge period and end there, with a message,
 * when none is running. That message borrows the no-network popup and fills it with its own text.
 */
#include "game/china/features/offers/CNDarkDragon.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/menus/china/PopupRechargePackage.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(CNDarkDragon, m_gotoPackage, m_gotoRecharge, m_dragonTips)

namespace {

using ChinaUi::Localize;

void OpenMessage(std::string_view message, std::string_view title = {}) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupNoNetwork::PATH);
    if (!popup) return;
    popup->GetComponent<PopupNoNetwork>()->Init(message, title, true);
    popup->Open();
}

}  // namespace

void CNDarkDragon::OnCreate() {
    if (m_gotoPackage) m_gotoPackage->onClick().Add({this, &Self::OnBtnPackageClick});
    if (m_gotoRecharge) m_gotoRecharge->onClick().Add({this, &Self::OnBtnRechargeClick});
}

bool CNDarkDragon::CheckDarkDragonActive() {
    // RECHARGE is asked for because IsActive answers false for DARKDRAGON at any time.
    if (CNLimitedActivitiesManager::SharedInstance()->IsActive(LimitedActivities::RECHARGE)) return true;
    OpenMessage(Localize("TID_SHOP_EXPIRE_DESC17"), Localize("TID_SHOP_EXPIRE_TITLE17"));
    return false;
}

void CNDarkDragon::OnBtnPackageClick() {
    // The connection is tested before the period, so an offline player reads about the network and
    // not about an ended offer.
    if (!DeviceUtilsManager::SharedInstance()->isOnline()) return OpenMessage(Localize("TID_EVENT_OFFLINE_LNYUMBRA"));
    if (!CheckDarkDragonActive()) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupPacks::PATH);
    if (!popup) return;
    if (const Ptr<PopupPacks> packs = popup->GetComponent<PopupPacks>()) {
        // The page is chosen before Open, so the popup comes up already showing the dark dragon.
        packs->SetToggleButtonSelected(PopupPacks::PacksName::DARKDRAGON);
        packs->ShowSelectedPage(PopupPacks::PacksName::DARKDRAGON);
    }
    popup->Open();
}

void CNDarkDragon::OnBtnRechargeClick() {
    // The order matters: outside the period the message shows and CanOpenRechargePopup is not
    // asked.
    if (!CheckDarkDragonActive() || !KPXManager::instance()->CanOpenRechargePopup()) return;
    if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupRechargePackage::PATH)) popup->Open();
}

}  // namespace game
