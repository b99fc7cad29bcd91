/*
 * Keeps the time left of a limited activity on screen and shows or hides the button that belongs
 * to it. On each frame the countdown asks the activities manager for the seconds left and, from
 * zero down, raises its event; the button listens to that event and runs checkActivate again. The
 * names of buttons already pressed sit in one static list shared by the buttons, and that list
 * decides whether a hint is still due.
 */
#include "game/china/features/common/CNCountdown.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UINotification.h"

#include <algorithm>

namespace game {
namespace {

constexpr int64_t A_DAY = 86400;  // seconds

using ChinaUi::Localize;

}  // namespace

DESCRIBE(CNCountdown, limitedType, textTid)
DESCRIBE(CNLimitActivateButton, limitedType, countdownTime, packName, sku, dragon, otherButton, popupTemplate,
         notificationUI, showPopup)

std::vector<std::string> CNLimitActivateButton::notificationShowed;

// The countdown

void CNCountdown::OnCreate() {
    countdownTime = GetComponent<Text>();
}

void CNCountdown::init(LimitedActivities limitedActivities, std::optional<std::string> tid) {
    limitedType = limitedActivities;
    textTid = std::move(tid);
}

void CNCountdown::OnFrame() {
    const int64_t left = CNLimitedActivitiesManager::SharedInstance()->activityLeftTime(limitedType);
    if (countdownTime) countdownTime->setText(formatString(std::max<int64_t>(left, 0)));
    // The event repeats while the time is up, so a listener must bear being called again.
    // checkActivate does, because it works out the button's state from scratch.
    if (left <= 0) m_onCountdown.Invoke();
}

std::string CNCountdown::formatString(int64_t t) const {
    // Returning here keeps the ended text out of textTid, which is meant to wrap a running time.
    if (t <= 0) return limitedType == LimitedActivities::RECHARGE ? Localize("TID_EVENT_REWARDS_EVENT_ENDED") : "";
    const double seconds = static_cast<double>(t);
    // 86399 seconds are still written in digits; 86400 is the first value written in words.
    std::string text =
        t < A_DAY ? TimeUtils::FormatTime(seconds, TimeUtils::EFormat::DIGITS, 3, TimeUtils::EPrecision::HOURS, true)
                  : TimeUtils::FormatTime(seconds, TimeUtils::EFormat::WORDS, 2, TimeUtils::EPrecision::DAYS, true);
    if (textTid && !textTid->empty()) text = Localize(*textTid, {text});
    return text;
}

// The button

void CNLimitActivateButton::OnCreate() {
    if (const Definition pack =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
        pack && packName) {
        packName->Localize(pack->Get("cn_title"));
    }
    if (countdownTime) {
        countdownTime->onCountdown().Add({this, &Self::checkActivate});
        // Passing no text id clears one set on the countdown itself, so the button shows the bare
        // time.
        countdownTime->init(limitedType, std::nullopt);
    }
    checkActivate();
}

void CNLimitActivateButton::OnDestroy() {
    // This must name the same object and method as the Add in OnCreate, or the countdown would go
    // on calling this button.
    if (countdownTime) countdownTime->onCountdown().Remove({this, &Self::checkActivate});
}

void CNLimitActivateButton::checkActivate() {
    // Ownership is tested before the activity: once the dragon is owned, this button and
    // otherButton both go, whether the activity runs or not.
    if (!dragon.empty()) {
        const Shared<IDragonData> data = DragonManager::GetDragonData(dragon);
        if (data && data->isOwned()) {
            object().SetActive(false);
            if (otherButton) otherButton->SetActive(false);
            return;
        }
    }
    // NONE is tied to no activity and counts as running, so such a button stays until its dragon
    // is owned.
    const bool running =
        limitedType == LimitedActivities::NONE || CNLimitedActivitiesManager::SharedInstance()->IsActive(limitedType);
    object().SetActive(running);
    if (running) UpdateNotifyHint();
    // Short of an owned dragon, the two buttons take turns: one is shown exactly when the other is
    // not.
    if (otherButton) otherButton->SetActive(!running);
}

void CNLimitActivateButton::UpdateNotifyHint() {
    if (!notificationUI) return;
    // A button not yet pressed shows its hint. After that only CanShowHint can keep it, which in
    // effect means a RECHARGE with a reward still to claim, since the two offers answer with the
    // same hasNotify test.
    const bool show = !hasNotify(object().name()) || CanShowHint();
    notificationUI->object().SetActive(show);
    if (show) ShowHint();
}

void CNLimitActivateButton::ShowHint() {
    notificationUI->Show();
}

bool CNLimitActivateButton::CanShowHint() const {
    switch (limitedType) {
        case LimitedActivities::FLAMESOFFER:
        case LimitedActivities::ICEDRAGON: return !hasNotify(object().name());
        case LimitedActivities::RECHARGE: return PlatformChannelSDKManager::ShareInstance()->HasUnClaimedReward();
        default: return false;
    }
}

void CNLimitActivateButton::showPopup() {
    if (!hasNotify(object().name())) {
        if (notificationUI) notificationUI->object().SetActive(false);
        addNitificationShowed(object().name());
    }
    const Ptr<PopupController> popup = PopupManager::LoadPopup(popupTemplate);
    std::string offer = "com.tesvor.gv.pack.lieyan";
    // The popup is loaded by now, so a refusal has to destroy it before leaving.
    if (limitedType == LimitedActivities::RECHARGE && !KPXManager::instance()->CanOpenRechargePopup())
        return popup->object().Destroy();
    if (limitedType == LimitedActivities::ICEDRAGON) offer = "com.pellmark.gorvland.shop_ice_dragon";
    if (const Ptr<PopupCNOffer> pack = popup->GetComponent<PopupCNOffer>()) {
        pack->Init(offer);
        pack->setLimitedActivity(limitedType);
    }
    popup->Open();
    // The name is on the list now, so this normally hides the hint; for a RECHARGE with unclaimed
    // rewards it switches the hint back on.
    UpdateNotifyHint();
}

// Buttons are told apart by object name alone, so two objects with the same name share one entry
// and one hint state.
bool CNLimitActivateButton::hasNotify(const std::string& gameObjectName) {
    return std::ranges::find(notificationShowed, gameObjectName) != notificationShowed.end();
}

void CNLimitActivateButton::addNitificationShowed(const std::string& gameObjectName) {
    if (!hasNotify(gameObjectName)) notificationShowed.push_back(gameObjectName);
}

}  // namespace game
