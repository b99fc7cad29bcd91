/*
 * Runs the buttons and badges of the China hub on the menu. Creation wires the taps, subscribes to
 * messages and asks the servers for events and time; enabling refreshes offers and badges; the
 * frame hook polls what no message here reports and ends a card wait that takes too long. Static
 * flags outlive the hub object, so what was opened or tapped is remembered when the menu is built
 * again, until ResetRun. The card popup is asynchronous: a tap records a wish and a start time,
 * and the server's answer or the time-out, whichever comes first, clears both. The gift offers
 * share OpenOffer, whether tapped or opened by the start routine.
 */
#include "game/china/features/hub/CNFeature.h"

#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/common/CNCountdown.h"
#include "game/china/features/crosspromotion/KPXCrossPromotionManager.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/login/PopupLoginEvents.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PopupCNChannel.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/DragonValley.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/menus/china/PopupMonthlyCard.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/menus/shop/ShopController.h"
#include "game/meta/roster/PetCollection.h"
#include "game/net/ServiceSettings.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

constexpr int64_t A_DAY = 86400;  // seconds
constexpr int MONTHLY_DAYS = 30;
constexpr int WEEKLY_DAYS = 7;
constexpr std::string_view FIRE_FISH_PATH = "CN/Prefabs/Popups/PF_PopupFireFish";
constexpr std::string_view NEWBIE_PATH = "CN/Prefabs/Popups/PF_PopupNewbie";
constexpr std::string_view CHANNEL_PATH = "CN/Prefabs/Popups/PF_PopupChannel";
constexpr std::string_view OFFER_J_PATH = "CN/Prefabs/Popups/PF_PopupOffer_J";
constexpr std::string_view CN_EVENT_PATH = "CN/Prefabs/CNEvent/PF_PopupCNEvent";
constexpr std::string_view CROSS_PROMOTION_PATH = "CN/Prefabs/Popups/PF_PopupCrossPromotion";
constexpr std::string_view RANDOM_PACK_PATH = "prefab/PF_PopupRandomPackage";
constexpr std::string_view FIRE_FISH_PET = "pet_36";
constexpr std::string_view BADGE = "PF_UINotification";

using ChinaUi::Localize;
using ChinaUi::SetShown;

// Tells only whether the device has a network, not whether a server answers; the card button
// therefore needs its time-out as well.
bool Reachable() {
    return DeviceUtilsManager::SharedInstance()->internetReachability() != InternetReachability::NOT_REACHABLE;
}

/// The menu is what the player sees, with nothing over it: no popup open, and no run or other scene asked for or
/// loading, since a popup opened then would stay up over the scene that comes.
bool MenuFreeForOffers() {
    return PopupManager::openPopupsCount() == 0 && !GameSceneManager::isLoading() &&
           GameSceneManager::nextScene() == GameSceneManager::currentScene();
}

// Whole days since the epoch: 86399 gives 0 and 86400 gives 1. Cards are counted in such calendar
// days and not in spans of 24 hours, so a card bought a minute before the day turns has used up
// its first day a minute later.
int64_t DayOf(int64_t seconds) {
    return seconds / A_DAY;
}

/// A badge shown with its animation, or hidden.
void ShowBadge(SceneObject* badge, bool shown) {
    // Callers pass whatever the lookup gave, so a button without a badge needs no test of its own.
    if (!badge) return;
    badge->SetActive(shown);
    if (!shown) return;
    if (const Ptr<UINotification> animated = badge->GetComponent<UINotification>()) animated->Show();
}

// Finds the badge by its object name, so renaming that object in a prefab silently leaves the
// button without one: the result is null, which the callers accept.
Ptr<SceneObject> BadgeOf(const Ref<Button>& button) {
    return button ? button->object().FindDescendant(BADGE) : nullptr;
}

/// Follows the language.
void SetIconText(const Ref<Button>& button, std::string_view tid) {
    if (!button) return;
    if (const Ptr<SceneObject> label = button->object().FindDescendant("IconText")) {
        if (const Ptr<Localizer> localizer = label->GetComponent<Localizer>()) localizer->Localize(tid);
    }
}

bool TutorialFinished() {
    return CNFeature::TutorialStep() >= CNFeature::TUTORIAL_END;
}

}  // namespace

// The names are the members' own, odd capitals included, so renaming a member means changing it
// here too.
DESCRIBE(CNFeature, btnMonthlyCard, btnOfferJ, btnFireFish, btnNewbie, btnCNEvent, btnChannel, btnLoginEvent,
         btnCNDailyAd, btnCrossPromotion, btnRandomPack, btnCNPack, btnCNRecharge, monthlyCardHint, cnEventHint,
         LoginEventHint, cnDailyAdHint, cnCrossPromotionHint, cnRandomPackHint, OpenOfferJ, OnNoNetWorkPopup)
DESCRIBE(KPXFeatureBtn, popupPath, notificationUI, showPopup)
DESCRIBE(FillingBtn, onClick)

int CNFeature::TutorialStep() {
    return static_cast<int>(CNTutorialManager::SharedInstance().currentStep());
}

// The flags are static, so destroying the hub leaves them as they are. A new static flag needs its
// line here, or it would outlive the reset. An answer to a time query still under way finds no
// wish to open and shows no popup.
void CNFeature::ResetRun() {
    once_offer_FF = once_offer_N = once_offer_Channel = once_event_data = false;
    _startCheckTime = 0;
    _hasClaimedMonthlyCard = _hasBuyMonthlyCard = _hasClaimedWeeklyCard = _hasBuyWeeklyCard = false;
    loadingPopup = nullptr;
    once_monthlyCard_data = needOpenMonthlyCard = false;
    hasClickedVipCard = hasClickCNEvent = hasClickCNDailyAd = false;
    hasPopupNewbie = hasPopupCnFF = hasPopupCNPacks = hasPopupCnRecharge = false;
}

// Cards

bool CNFeature::HasBuy(int64_t buy, int64_t now, int days) {
    // The day of purchase counts as the first. For 30 days bought on day 100, day 129 gives 30 +
    // 100 - 129 = 1 and the card runs; day 130 gives 0 and it has ended.
    return days + DayOf(buy) - DayOf(now) > 0;
}

bool CNFeature::HasReceive(int64_t buy, int64_t receive, int64_t now, int days) {
    // True means there is nothing to claim, which covers an ended card as well as one claimed
    // today. It is false only for a running card whose last claim lies on an earlier day.
    return !(DayOf(receive) < DayOf(now) && HasBuy(buy, now, days));
}

int CNFeature::LeftDay(int64_t buy, int64_t now, int days, bool claimedToday) {
    // A 30-day card on its day of purchase has 30 days left, or 29 once claimed. On its last day
    // it has 1, or 0 once claimed.
    const int64_t left = days + DayOf(buy) - DayOf(now) - (claimedToday ? 1 : 0);
    // The upper bound catches a purchase dated after now: bought on day 101 and read unclaimed on
    // day 100, the sum is 31, more than 30, and the result is 0.
    return left > days || left < 1 ? 0 : static_cast<int>(left);
}

std::string CNFeature::ChannelProduct(std::string_view sdkChannel) {
    // Matches by substring and by case, and the first name in the list wins. A channel called
    // "vivo_cn" gives the product ending in c_vivo; one that contains none of the names gets
    // c_other.
    for (const std::string_view name : {"oppo", "vivo", "huawei"}) {
        if (sdkChannel.find(name) != std::string_view::npos) return "com.pellmark.gorvland.c_" + std::string(name);
    }
    return "com.pellmark.gorvland.c_other";
}

// Creation

void CNFeature::OnCreate() {
    for (CNLimitActivateButton* button : object().GetComponentsInChildren<CNLimitActivateButton>(true))
        limitActivateButtons.emplace_back(button);
    // A button the prefab leaves out is skipped, so the list below may name buttons that a layout
    // does not have.
    const auto wire = [this](const Ref<Button>& button, void (CNFeature::*handler)()) {
        if (button) button->onClick().Add({this, [this, handler] { (this->*handler)(); }});
    };
    wire(btnMonthlyCard, &CNFeature::OnBtnMonthlyCardClick);
    wire(btnLoginEvent, &CNFeature::LoginEventOpen);
    // The handler has two overloads. The cast picks the one without an argument, which passes
    // false, so a tap opens the offer at once instead of queueing it.
    wire(btnFireFish, static_cast<void (CNFeature::*)()>(&CNFeature::OpenOfferFF));
    wire(btnNewbie, static_cast<void (CNFeature::*)()>(&CNFeature::OpenOfferNEWBIE));
    wire(btnCNEvent, &CNFeature::CnEventOpen);
    wire(btnChannel, static_cast<void (CNFeature::*)()>(&CNFeature::OpenOfferChannel));
    wire(btnCNDailyAd, &CNFeature::OpenShop);
    wire(btnCrossPromotion, &CNFeature::OnBtnCrossPromotionClick);
    wire(btnRandomPack, &CNFeature::OnBtnRandomPackClick);

    // For whole steps this is the same test as TutorialFinished: step 29 hides the button, step 30
    // shows it. It is read only here, so a change of step shows when the hub is next created.
    SetShown(btnMonthlyCard, TutorialStep() > TUTORIAL_END - 1);
    SetShown(btnOfferJ, false);
    // The events button stands once the servers have sent events.
    SetShown(btnCNEvent, CNEventManager::SharedInstance()->HasEventData());
    SetShown(cnEventHint, false);

    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER_GOT>({this, &Self::CheckOfferIcon});
    Messenger::AddListener<MessengerEvents::EVENT_DATA_RECEIVE>({this, &Self::OnEventDataReceive});
    Messenger::AddListener<MessengerEvents::UPDATE_VIPCARD_HINT>({this, &Self::UpdateMonthlyCardHint});
    Messenger::AddListener<MessengerEvents::PET_ACQUIRED>({this, &Self::UpdatePetGiftPackEvent});
    if (btnLoginEvent) tuto_btnLoginEvent = &btnLoginEvent->object();

    UpdateLoginHint();
    SetShown(btnCNDailyAd, PlatformChannelSDKManager::isNeedAD);
    // One request for the whole run: the flag is set before the answer is known, and a hub built
    // later relies on the data the event manager already holds.
    if (!once_event_data) {
        once_event_data = true;
        CNConnectionManager::SharedInstance()->ReqEventData();
    }
    // The tutorial is tested first, so during the guided runs the flag stays clear and a later hub
    // still makes the query. It passes false because this query only refreshes the cards' state
    // and badge.
    if (TutorialFinished() && !once_monthlyCard_data) {
        once_monthlyCard_data = true;
        CheckMonthlyCard(false);
    }
    if (btnChannel) {
        if (const Ptr<PopupCNChannel> channel = btnChannel->GetComponent<PopupCNChannel>())
            channel->InitButton(channelname);
    }
}

void CNFeature::OnStart() {
    StartRoutine(OpenPendingOffers());
}

Routine CNFeature::OpenPendingOffers() {
    // Evaluated when the routine reaches each offer, not once at the start. A pack whose button
    // was hidden while an earlier popup stood open is thus passed over.
    const auto due = [](bool opened, const Ref<Button>& button) {
        return !opened && button && button->object().activeSelf();
    };
    // An offer left waiting when the menu gives way to a run is opened on the next visit instead: the hub, and
    // this routine with it, go with the menu, and the offer's flag is still clear.
    const auto menuFree = [] { return MenuFreeForOffers(); };
    if (due(hasPopupNewbie, btnNewbie)) {
        // The popup opened by one step counts as open, so the next step's wait lasts until the
        // player has closed it. That is what keeps the offers from piling up.
        co_await Until(menuFree);
        OpenOfferNEWBIE(false);
        hasPopupNewbie = true;
    }
    if (due(hasPopupCnFF, btnFireFish)) {
        co_await Until(menuFree);
        OpenOfferFF(false);
        hasPopupCnFF = true;
    }
    if (due(hasPopupCNPacks, btnCNPack)) {
        co_await Until(menuFree);
        // Runs the button's own click handlers, so the pack opens just as it does by a tap and
        // this class needs no path for it.
        btnCNPack->Press();
        hasPopupCNPacks = true;
    }
    if (due(hasPopupCnRecharge, btnCNRecharge)) {
        co_await Until(menuFree);
        btnCNRecharge->Press();
        hasPopupCnRecharge = true;
    }
}

void CNFeature::OnDestroy() {
    // Each removal repeats the object and method of its registration in OnCreate. Listeners added
    // there must be taken off here, or a message could call into a hub that is gone.
    Messenger::RemoveListener<MessengerEvents::BUY_CN_OFFER_GOT>({this, &Self::CheckOfferIcon});
    Messenger::RemoveListener<MessengerEvents::EVENT_DATA_RECEIVE>({this, &Self::OnEventDataReceive});
    Messenger::RemoveListener<MessengerEvents::UPDATE_VIPCARD_HINT>({this, &Self::UpdateMonthlyCardHint});
    Messenger::RemoveListener<MessengerEvents::PET_ACQUIRED>({this, &Self::UpdatePetGiftPackEvent});
}

void CNFeature::OnEnable() {
    CheckOfferIcon();
    // Uses the card state of the last server answer, kept in static flags; no new query is made.
    UpdateMonthlyCardHint(CardsBoughtAndUnclaimed());
    HintShowOnce();
    UpdateCNDailyAdHint();
}

void CNFeature::OnFrame() {
    const Ptr<KPX::KPXCrossPromotionManager> promotion = KPX::KPXCrossPromotionManager::instance();
    // Polled each frame, as none of the messages this class listens to reports a change of these
    // managers.
    SetShown(btnCrossPromotion, promotion->IsChannelEnable() && promotion->IsCPServerEnable());
    const Ptr<KPXRandomPackageManager> valley = KPXRandomPackageManager::instance();
    SetShown(btnRandomPack, valley->IsActive());
    if (cnRandomPackHint) {
        const bool unclaimed = valley->HasUnClaimedPackageReward();
        cnRandomPackHint->object().SetActive(unclaimed);
        if (unclaimed) cnRandomPackHint->Show();
    }
    // The login rewards are claimed on their popup, which the button only opens: the badge goes once both of the day's
    // rewards are taken, and comes back with the next day, without waiting for the hub's next building.
    if (LoginEventHint && Time::Real() - m_loginHintCheckTime >= LOGIN_HINT_CHECK) {
        m_loginHintCheckTime = Time::Real();
        // Acts only when the badge differs from what is due. Updating it at every check would
        // start the badge's animation again each second while a reward is left.
        if (LoginEventHint->activeSelf() != LoginRewardLeft()) UpdateLoginHint();
    }
    // The order server has not said its time: the wait ends as a missing network would.
    if (_startCheckTime > 0 && Time::Real() - _startCheckTime > CARD_TIME_OUT) OnNoNetWorkPopup();
}

// Offers

void CNFeature::CheckOfferIcon() {
    for (const Ref<CNLimitActivateButton>& button : limitActivateButtons) {
        if (button) button->checkActivate();
    }
    if (btnChannel) {
        if (const Ptr<PopupCNChannel> channel = btnChannel->GetComponent<PopupCNChannel>()) channel->checkActivate();
    }
    // The handler ignores its argument and looks the pet up in the collection, so any string will
    // do here.
    UpdatePetGiftPackEvent({});
    UpdateNewBiePackEvent();
}

void CNFeature::UpdatePetGiftPackEvent(const std::string&) {
    if (!btnFireFish) return;
    // One button serves two kinds of pack. While this pet is locked it offers the pet's own pack;
    // after that it carries the pet gift of the moment, or hides if there is none.
    if (!UsersManager::currentUser()->petCollection()->IsPetUnlocked(FIRE_FISH_PET)) {
        SetShown(btnFireFish, true);
        SetIconText(btnFireFish, "TID_MONETIZATION_ICON_FC");
        return;
    }
    const PetGift* gift = KPXGiftPackageManager::instance()->GetCurrentPetGift();
    SetShown(btnFireFish, gift != nullptr);
    if (!gift) return;
    if (const Definition pet =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, gift->petSku)) {
        const Ptr<SceneObject> icon = btnFireFish->object().FindDescendant("icon");
        const std::shared_ptr<Sprite> sprite = PetPortraits::OrIcon(pet);
        // Without an icon object or a sprite the button keeps the picture it had.
        if (icon && sprite) icon->GetComponent<Image>()->setSprite(sprite);
    }
    SetIconText(btnFireFish, gift->title);
}

void CNFeature::UpdateNewBiePackEvent() {
    const MeetUpGift* gift = KPXGiftPackageManager::instance()->GetCurrentMeetUpGift();
    SetShown(btnNewbie, gift != nullptr);
    if (gift) SetIconText(btnNewbie, gift->title);
}

void CNFeature::OpenOffer(const Ref<Button>& button, std::string_view path, const std::string& sku, bool addToQueue) {
    // The badge goes as soon as the offer is asked for, even if the popup is only queued.
    if (const Ptr<SceneObject> badge = BadgeOf(button)) badge->SetActive(false);
    const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
    // The product is set before the popup opens or is queued. A popup without this component opens
    // all the same, without a product from here.
    if (const Ptr<PopupCNOffer> offer = popup->GetComponent<PopupCNOffer>()) offer->Init(sku);
    if (addToQueue) return PopupManager::EnqueuePopup(popup.get());
    popup->Open();
}

void CNFeature::OpenOfferFF(bool addToQueue) {
    // Set by a tap and by the start routine alike, so HintShowOnce no longer shows the badge when
    // the menu comes back.
    once_offer_FF = true;
    const int index = KPXGiftPackageManager::instance()->currentPetGiftIndex();
    // Index 1 to 6 gives suffix 2 to 7: index 3 asks for the product ending in 4. Index 0 and
    // whatever falls outside the range give the first product.
    const int suffix = index >= 1 && index <= 6 ? index + 1 : 1;
    OpenOffer(btnFireFish, FIRE_FISH_PATH, "com.tesvor.gv.pack.penhuoyu" + std::to_string(suffix), addToQueue);
}

void CNFeature::OpenOfferNEWBIE(bool addToQueue) {
    once_offer_N = true;
    const int index = KPXGiftPackageManager::instance()->currentMeetUpGiftIndex();
    // The same rule with a shorter range: index 4 gives 5, while index 0 or 5 gives 1.
    const int suffix = index >= 1 && index <= 4 ? index + 1 : 1;
    OpenOffer(btnNewbie, NEWBIE_PATH, "com.tesvor.gv.pack.jianmianli" + std::to_string(suffix), addToQueue);
}

void CNFeature::OpenOfferChannel(bool addToQueue) {
    once_offer_Channel = true;
    channelname = ChannelProduct(PlatformChannelSDKManager::ShareInstance()->getSDKChannel());
    OpenOffer(btnChannel, CHANNEL_PATH, channelname, addToQueue);
}

void CNFeature::OpenOfferJ() {
    OpenOffer(btnOfferJ, OFFER_J_PATH, "com.pellmark.gorvland.shop_offer_jawfrey", false);
}

// Badges

void CNFeature::UpdateMonthlyCardHint(bool value) {
    // Until the first tap on the card button in this run the badge shows whatever the value, even
    // for a player with no card. After that the value alone decides.
    ShowBadge(monthlyCardHint.get(), !hasClickedVipCard || value);
}

void CNFeature::HintShowOnce() {
    ShowBadge(BadgeOf(btnFireFish).get(), !once_offer_FF);
    ShowBadge(BadgeOf(btnNewbie).get(), !once_offer_N);
    ShowBadge(BadgeOf(btnChannel).get(), !once_offer_Channel);
    UpdateCNEventHint();
}

void CNFeature::UpdateCNEventHint() {
    // Follows the card badge's rule: on until the first opening in this run, then only while an
    // event has something to claim.
    ShowBadge(cnEventHint.get(), !hasClickCNEvent || CNEventManager::SharedInstance()->HasCanClaimEvent());
}

void CNFeature::OnEventDataReceive() {
    // The servers may answer after the hub was created; the button then appears or goes without
    // the hub being built again.
    SetShown(btnCNEvent, CNEventManager::SharedInstance()->HasEventData());
    SetShown(cnEventHint, true);
}

void CNFeature::UpdateCNDailyAdHint() {
    // Either counter is enough for the badge, and a counter never stored reads as 0, meaning
    // nothing left. One visit through this button hides the badge for the rest of the run, even if
    // some are left.
    const bool left = Preferences::GetInt("dailyFreePCRemainingTimes", 0) != 0 ||
                      Preferences::GetInt("dailyFreeSCRemainingTimes", 0) != 0;
    ShowBadge(cnDailyAdHint.get(), left && !hasClickCNDailyAd);
}

bool CNFeature::LoginRewardLeft() {
    return !PopupLoginEvents::HasClaimedReward() || !PopupLoginEvents::HasClaimedWeeklyReward(true);
}

void CNFeature::UpdateLoginHint() {
    ShowBadge(LoginEventHint.get(), LoginRewardLeft());
}

// The monthly and weekly cards

bool CNFeature::CardsBoughtAndUnclaimed() const {
    // Before the first server answer all four flags are false, so this is false too. An ended card
    // is marked claimed and not bought and adds nothing.
    return (_hasBuyMonthlyCard && !_hasClaimedMonthlyCard) || (_hasBuyWeeklyCard && !_hasClaimedWeeklyCard);
}

void CNFeature::OnBtnMonthlyCardClick() {
    // Set before the network test, so a tap without a network also counts as the first one for the
    // badge.
    hasClickedVipCard = true;
    if (!Reachable()) {
        PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
        return;
    }
    // The start time, the loading popup and the wish to open are all in place before the query
    // goes out, so even an immediate answer finds them. A start time of 0 means no wait is
    // running.
    _startCheckTime = Time::Real();
    loadingPopup = PopupManager::PopupLoading_Open().get();
    needOpenMonthlyCard = true;
    CheckMonthlyCard(true);
}

void CNFeature::CheckMonthlyCard(bool open) {
    // The wish to open travels in the static flag and not in the request. False withdraws it; true
    // changes nothing, so the caller has to set the flag first, as the button's handler does.
    if (!open) needOpenMonthlyCard = false;
    HttpTool::QueryTime({this, &Self::OnServerTime});
}

void CNFeature::OnServerTime(int64_t now) {
    // An answer after the wait has been given up on opens nothing.
    const bool open = needOpenMonthlyCard;
    // Ends the wait, so the frame hook cannot report a time-out for a query that has been
    // answered.
    _startCheckTime = 0;
    needOpenMonthlyCard = false;
    UserProfile& user = *UsersManager::currentUser();
    const int64_t today = DayOf(now);
    // The reverse of HasBuy for the same days: bought on day 100, the card gives 0 on day 130 and
    // has expired.
    const bool monthlyExpired = DayOf(user.buyMonthlyTime) - today + MONTHLY_DAYS <= 0;
    // An expired card counts as claimed too, so that it asks for no badge.
    _hasClaimedMonthlyCard = DayOf(user.lastClaimedMonthlyTime) >= today || monthlyExpired;
    _hasBuyMonthlyCard = !monthlyExpired;
    // For whole numbers, below 1 is the same bound as the monthly card's: bought on day 100, day
    // 106 gives 1 and the card runs, day 107 gives 0.
    const bool weeklyExpired = DayOf(user.buyWeeklyTime) - today + WEEKLY_DAYS < 1;
    _hasClaimedWeeklyCard = weeklyExpired || DayOf(user.lastClaimedWeeklyTime) >= today;
    _hasBuyWeeklyCard = !weeklyExpired;
    user.cnMonthlyCardLeftDay = LeftDay(user.buyMonthlyTime, now, MONTHLY_DAYS, _hasClaimedMonthlyCard);
    user.cnWeeklyCardLeftDay = LeftDay(user.buyWeeklyTime, now, WEEKLY_DAYS, _hasClaimedWeeklyCard);
    // Runs at each answer while the card is held, not just after the purchase, and only once the
    // days left have been written to the profile.
    if (user.CNHasMonthlyCard()) {
        user.UnlockMap();
        PersistenceFacade::instance()->Save_Request();
    }
    // Done before the early return, since the silent query from OnCreate is there to bring this
    // badge up to date.
    UpdateMonthlyCardHint(CardsBoughtAndUnclaimed());
    if (!open) return;
    PopupManager::CloseLoadingPopup();
    loadingPopup = nullptr;
    // A no-network popup from an earlier try would otherwise stay up together with the card popup.
    if (const Ptr<PopupController> noNetwork = PopupManager::GetOpenPopup(PopupNoNetwork::PATH))
        noNetwork->object().Destroy();
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupMonthlyCard::PATH);
    popup->GetComponent<PopupMonthlyCard>()->InitMonthlyCardData(_hasClaimedMonthlyCard, _hasBuyMonthlyCard,
                                                                 _hasClaimedWeeklyCard, _hasBuyWeeklyCard);
    popup->Open();
}

void CNFeature::OnNoNetWorkPopup() {
    // Clearing both first makes the time-out fire once per tap and leaves a late answer without a
    // wish to open. That answer still updates the card state and the badge. With a tap at 100.0
    // seconds the time-out comes in the first frame after 105.0.
    _startCheckTime = 0;
    needOpenMonthlyCard = false;
    PopupManager::CloseLoadingPopup();
    loadingPopup = nullptr;
    // The loading popup is closed in either case, but no second message is put over a card popup
    // or a no-network popup already open.
    if (PopupManager::GetOpenPopup(PopupMonthlyCard::PATH) || PopupManager::GetOpenPopup(PopupNoNetwork::PATH)) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupNoNetwork::PATH);
    popup->GetComponent<PopupNoNetwork>()->Init(Localize("TID_SERVER_NO_RESPONSE"));
    popup->Open();
}

// Other buttons

void CNFeature::LoginEventOpen() {
    // During the tutorial the rewards open even without a connection, so the guide, which points
    // at this button, is not stopped by it.
    if (!CNConnectionManager::SharedInstance()->IsConnected() && TutorialFinished()) {
        PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
    } else {
        PopupManager::OpenPopupInstant(PopupLoginEvents::PATH);
    }
    UpdateLoginHint();
}

void CNFeature::CnEventOpen() {
    PopupManager::OpenPopupInstant(CN_EVENT_PATH);
    hasClickCNEvent = true;
    UpdateCNEventHint();
}

void CNFeature::OpenShop() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (menu) {
        // The shop gets its tracking origin before the menu moves on, while the current screen is
        // still the one the player comes from.
        if (ScreenData* shop = menu->GetScreenData(MenuScreen::SHOP); shop && shop->ui) {
            if (const Ptr<ShopScreenController> screen = shop->ui->GetComponent<ShopScreenController>())
                screen->setTrackingOrigin(EnumName(menu->currentScreen()));
        }
        menu->GoToScreen(MenuScreen::SHOP);
    }
    hasClickCNDailyAd = true;
    UpdateCNDailyAdHint();
}

void CNFeature::OnBtnCrossPromotionClick() {
    // No flag is kept for this badge, so the tap hides it on this hub object only.
    SetShown(cnCrossPromotionHint, false);
    PopupManager::OpenPopupInstant(CROSS_PROMOTION_PATH);
}

void CNFeature::OnBtnRandomPackClick() {
    PopupManager::OpenPopupInstant(RANDOM_PACK_PATH);
}

// The small buttons

void KPXFeatureBtn::updateNotificationUI() {
    if (!notificationUI) return;
    // Despite its name, true here means the button has been used, and the badge hides. The
    // object's name is the key, so two buttons with the same name share one state.
    if (CNLimitActivateButton::hasNotify(object().name())) {
        notificationUI->Hide(false);
    } else {
        notificationUI->object().SetActive(true);
        notificationUI->Show();
    }
}

void KPXFeatureBtn::showPopup() {
    // Without a network the button isn't marked as used, so its badge stays for the next try.
    if (!Reachable()) {
        PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
        return;
    }
    // Marked before the update, which reads this mark to hide the badge.
    CNLimitActivateButton::addNitificationShowed(object().name());
    updateNotificationUI();
    PopupManager::OpenPopupInstant(popupPath);
}

void FillingBtn::onClick() {
    const std::string& address = ServiceSettings::instance()->m_filingRegistryUrl;
    GameSettings::OpenUrl(address);
    // A desktop may have no browser to show the page in, and the player's view of the game hides one that opens: the
    // address stays on the screen either way.
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupNoNetwork::PATH);
    // The page has been asked for by now, so without the popup only the message with the address
    // is missing.
    if (!popup) return;
    if (const Ptr<PopupNoNetwork> message = popup->GetComponent<PopupNoNetwork>())
        message->InitTid("TID_CN_HUB_FILING_ADDRESS", "TID_CN_HUB_FILING", {address}, true);
    popup->Open();
}

}  // namespace game
