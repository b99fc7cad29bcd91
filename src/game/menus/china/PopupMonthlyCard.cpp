/*
 * Runs two subscription cards through one set of methods, by packing each card's widgets, flags
 * and profile fields into a struct of references. The caller supplies the claimed and bought
 * flags, which decide between the buy and the claim button. Buying goes to the store and comes
 * back as a messenger event, after which the order is claimed; claiming pays the day's gems and
 * takes a day off the card. The flags live in the popup, while the days left and the claim time
 * live in the user's profile.
 */
#include "game/menus/china/PopupMonthlyCard.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/TrackingEnums.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/china/ChinaGrants.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

constexpr std::string_view MONTHLY_SKU = "com.tesvor.gv.cardmonthly";
constexpr std::string_view WEEKLY_SKU = "com.tesvor.gv.cardweekly";

using ChinaUi::Localize;

Definition Pack(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
}

}  // namespace

DESCRIBE(PopupMonthlyCard, weeklyCardTxt, btnBuyWeeklyCard, btWeeklyClaim, weeklyClaimText, monthlyCardTxt,
         btnBuyMonthlyCard, btnMonthlyClaim, monthlyClaimText, weeklyAnimator, monthlyAnimator, OnBuyMonthlyButtonClick,
         OnBuyWeeklyButtonClick, OnBackButton)

PopupMonthlyCard::Card PopupMonthlyCard::MonthlyCard() {
    // Built afresh for each use, so that the references bind to the profile of the current user.
    // The values are matched to Card's fields by position: claimed comes before bought, and as
    // both are bool references, swapping them would still compile.
    UserProfile& user = *UsersManager::currentUser();
    return {std::string(MONTHLY_SKU),   MONTHLY_DAY,        monthlyCardTxt,
            btnBuyMonthlyCard,          btnMonthlyClaim,    monthlyClaimText,
            _hasMonthlyClaimed,         _hasBuyMonthlyCard, user.cnMonthlyCardLeftDay,
            user.lastClaimedMonthlyTime};
}

PopupMonthlyCard::Card PopupMonthlyCard::WeeklyCard() {
    UserProfile& user = *UsersManager::currentUser();
    return {std::string(WEEKLY_SKU),   WEEKLY_DAY,        weeklyCardTxt,
            btnBuyWeeklyCard,          btWeeklyClaim,     weeklyClaimText,
            _hasWeeklyClaimed,         _hasBuyWeeklyCard, user.cnWeeklyCardLeftDay,
            user.lastClaimedWeeklyTime};
}

void PopupMonthlyCard::OnCreate() {
    GetComponent<PopupController>()->OnOpenPreAnimation.Add({this, &Self::OnOpenPreAnimation});
    btnMonthlyClaim->onClick().Add({this, &Self::OnMonthlyClaimButtonClick});
    btWeeklyClaim->onClick().Add({this, &Self::OnWeeklyClaimButtonClick});
    // Each card shows its buy or its claim button once it is told which it is to show.
    btnBuyMonthlyCard->object().SetActive(false);
    btnMonthlyClaim->object().SetActive(false);
    btnBuyWeeklyCard->object().SetActive(false);
    btWeeklyClaim->object().SetActive(false);
    monthlyClaimText->setText("");
    weeklyClaimText->setText("");
    Messenger::AddListener<MessengerEvents::BUY_MONTHLY_CARD_SUCCESS>({this, &Self::OnBuyMonthlyCardSuccess});
    Messenger::AddListener<MessengerEvents::BUY_WEEKLY_CARD_SUCCESS>({this, &Self::OnBuyWeeklyCardSuccess});
}

// Kept for the daily claim, which reads bonusAmount from them; Buy looks its pack up again.
void PopupMonthlyCard::OnStart() {
    monthlyCardDef = Pack(MONTHLY_SKU);
    weeklyCardDef = Pack(WEEKLY_SKU);
}

void PopupMonthlyCard::OnEnable() {
    if (weeklyAnimator) weeklyAnimator->Show(true);
    if (monthlyAnimator) monthlyAnimator->Show(true);
}

void PopupMonthlyCard::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BUY_MONTHLY_CARD_SUCCESS>({this, &Self::OnBuyMonthlyCardSuccess});
    Messenger::RemoveListener<MessengerEvents::BUY_WEEKLY_CARD_SUCCESS>({this, &Self::OnBuyWeeklyCardSuccess});
}

void PopupMonthlyCard::OnOpenPreAnimation() {
    _userId = KPXManager::instance()->userId();
    // Undoes the lock that Buy puts on a button, in case the popup is opened again without a
    // purchase result.
    btnBuyMonthlyCard->setInteractable(true);
    btnBuyWeeklyCard->setInteractable(true);
}

void PopupMonthlyCard::InitMonthlyCardData(bool hasMonthlyClaimed, bool hasMonthlyBuy, bool hasWeeklyClaimed,
                                           bool hasWeeklyBuy) {
    // The flags are stored before the cards are drawn, since Show reads them through the
    // references in Card.
    _hasMonthlyClaimed = hasMonthlyClaimed;
    _hasBuyMonthlyCard = hasMonthlyBuy;
    _hasWeeklyClaimed = hasWeeklyClaimed;
    _hasBuyWeeklyCard = hasWeeklyBuy;
    Show(MonthlyCard());
    Show(WeeklyCard());
}

// Card is passed by value, but its references still reach the popup's flags and the profile. A
// card that is not bought shows only its buy button. A bought one with 12 days left shows 12 and a
// claim button, which stays visible but cannot be pressed once today's gems are claimed.
void PopupMonthlyCard::Show(Card card) {
    card.buyButton->object().SetActive(!card.bought);
    card.claimButton->object().SetActive(card.bought);
    if (!card.bought) return card.leftText->setText("");
    card.leftText->setText(Localize("TID_MONTHLYCARD_LEFTDAY", {std::to_string(card.leftDays)}));
    card.claimText->setText(Localize(card.claimed ? "TID_LOGIN_REWARD_HAS_CLAIMED" : "TID_LOGIN_REWARD_CLAIM"));
    card.claimButton->setInteractable(!card.claimed);
}

void PopupMonthlyCard::OnBuyMonthlyButtonClick() {
    Buy(MonthlyCard());
}

void PopupMonthlyCard::OnBuyWeeklyButtonClick() {
    Buy(WeeklyCard());
}

void PopupMonthlyCard::Buy(Card card) {
    if (!Pack(card.sku)) return;
    // Locked until the purchase event arrives: OnBought unlocks it on failure, and on success Show
    // hides it.
    card.buyButton->setInteractable(false);
    PopupManager::PopupLoading_Open();
    GameStoreManager::SharedInstance()->Buy(card.sku);
}

void PopupMonthlyCard::OnBuyMonthlyCardSuccess(bool success) {
    OnBought(MonthlyCard(), success, {});
}

void PopupMonthlyCard::OnBuyWeeklyCardSuccess(bool success, const std::string& orderId) {
    OnBought(WeeklyCard(), success, orderId);
}

void PopupMonthlyCard::OnBought(Card card, bool success, const std::string& orderId) {
    PopupManager::CloseLoadingPopup();
    if (!success) return card.buyButton->setInteractable(true);
    // The goods, the card's days and its time of purchase are given together, and saved together.
    const ShopGrants::Granted granted = ChinaGrants::ClaimAndGrant(card.sku, orderId);
    if (!granted.granted) return card.buyButton->setInteractable(true);
    CNRewardPopup::Show({{"gem", static_cast<int>(granted.gems)}});
    // Written through to the popup's flags, so OnBackButton's hint counts the new card. Show then
    // reads the days left from the profile, as the grant has just set them.
    card.bought = true;
    card.claimed = false;
    Show(card);
}

void PopupMonthlyCard::OnMonthlyClaimButtonClick() {
    Claim(MonthlyCard());
}

void PopupMonthlyCard::OnWeeklyClaimButtonClick() {
    Claim(WeeklyCard());
}

void PopupMonthlyCard::Claim(Card card) {
    // Locked before anything is given, so that a second press cannot claim the same day twice.
    card.claimButton->setInteractable(false);
    if (!KPXManager::instance()->HasUserId(true)) return;
    card.sku == MONTHLY_SKU ? OnGetClaimMonthlyCardRespone() : OnGetClaimWeeklyCardRespone();
}

void PopupMonthlyCard::OnGetClaimMonthlyCardRespone() {
    GiveDaily(MonthlyCard(), monthlyCardDef);
}

void PopupMonthlyCard::OnGetClaimWeeklyCardRespone() {
    GiveDaily(WeeklyCard(), weeklyCardDef);
}

// The amount is 0 if the pack has no definition or no bonusAmount. The card's fields are
// references into the profile, so a card with 7 days left is stored with 6. They must change
// before the save is requested, or the gems could be saved without the day they cost.
void PopupMonthlyCard::GiveDaily(Card card, const Definition& pack) {
    const int amount = pack ? pack->GetAsInt("bonusAmount", 0) : 0;
    UsersManager::currentUser()->EarnCurrency(Currency::HARD, amount, false, EEconomyGroup::REWARD_RUN);
    // Stamped with the gems, by the clock that turns the card's days, and saved with them.
    card.leftDays -= 1;
    card.lastClaimedTime = ChinaClock::Now();
    card.claimed = true;
    PersistenceFacade::instance()->Save_Request(true);
    CNRewardPopup::Show({{"gem", amount}});
    Show(card);
}

void PopupMonthlyCard::OnBackButton() {
    // True while at least one running card still has gems to claim today; a card that is not
    // bought never raises the hint.
    const bool hint = (!_hasMonthlyClaimed && _hasBuyMonthlyCard) || (!_hasWeeklyClaimed && _hasBuyWeeklyCard);
    Messenger::Broadcast<MessengerEvents::UPDATE_VIPCARD_HINT>(hint);
    UsersManager::currentUser()->Save();
    GetComponent<PopupController>()->Close(true);
}

}  // namespace game
