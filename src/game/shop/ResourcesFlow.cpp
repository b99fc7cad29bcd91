/*
 * Takes one purchase from price to payment and guides the player past a lack of currency. Begin()
 * leads to TryTransaction(), which counts the shortage and then pays, asks for confirmation or
 * offers what is missing. The popups' callbacks top up the balance or confirm, then try again, so
 * the checks are repeated on fresh balances. m_state tells which callback may act, and m_popups
 * holds what has to be closed. Finish() reports the end to the listeners.
 */
#include "game/shop/ResourcesFlow.h"

#include "engine/ui/Canvas.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/popups/ResourcesFlowPopups.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

namespace {

constexpr std::string_view TRY_TOMORROW_POPUP = "CN/Prefabs/Popups/PF_PopupTryTomorrow";
/// The China edition has a pack of this size that is never recommended.
constexpr int64_t TOKEN_PACK_AMOUNT = 4;
constexpr int64_t COINS_WITH_AN_EGG = 100;

}  // namespace

// The flow has to live in a shared_ptr: Finish() and the popups call shared_from_this(), which
// throws without an owner.
Shared<ResourcesFlow> ResourcesFlow::Create(std::string name) {
    return std::shared_ptr<ResourcesFlow>(new ResourcesFlow(std::move(name)));
}

Definition ResourcesFlow::FindRecommendedPCPack(int64_t pcAmount) {
    static const BoolLong s_tokenPack = [](int64_t amount) { return amount == TOKEN_PACK_AMOUNT; };
    return FindRecommendedPCPackWW(pcAmount, s_tokenPack);
}

// Gives the smallest enabled pack that covers the need, or the largest when none does. With packs
// of 4, 50 and 120 and size 4 skipped, a need of 3 gives 50, and 200 gives 120.
Definition ResourcesFlow::FindRecommendedPCPackWW(int64_t pcAmount, const BoolLong& skip) {
    std::vector<Definition> packs =
        DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(DefinitionsCategory::SHOP_PACKS, "type", "hc");
    std::erase_if(packs, [](const Definition& pack) { return !pack->GetAsBool("enabled"); });
    DefinitionsManager::SortByProperty(packs, "amount", DefinitionsManager::SortType::NUMERIC);

    for (const Definition& pack : packs) {
        const int64_t amount = pack->GetAsLong("amount");
        if (amount >= pcAmount && !skip(amount)) return pack;
    }
    return ListExt::Last(packs);
}

// Ignored once the flow has left INIT. An amount of 0 can succeed without spending. With
// finishTransaction false the flow only makes sure that the player can pay, and does not take the
// price itself.
void ResourcesFlow::Begin(int64_t amount, Currency currency, EEconomyGroup economyGroup, Definition itemDef,
                          bool finishTransaction) {
    if (m_state != State::INIT) return;
    m_originalAmount = amount;
    m_currency = currency;
    m_economyGroup = economyGroup;
    m_itemDef = std::move(itemDef);
    m_finishTransaction = finishTransaction;

    if (currency == Currency::NONE) return Finish(State::FINISHED_SUCCESS);
    if (amount < 0) return Fail();
    TryTransaction(true);
}

bool ResourcesFlow::isForEggs() const {
    return m_economyGroup == EEconomyGroup::BUY_EGG || m_economyGroup == EEconomyGroup::SKIP_EGG_INCUBATION;
}

void ResourcesFlow::ChangeState(State state) {
    m_previousState = std::exchange(m_state, state);
}

// For a price of 500 coins with 320 held, 180 are missing. If those cost 3 gems and the player has
// 1, m_extraPCCost is 3 and m_missingExtraPC is 2. For a price in hard currency both are 0, and
// the shortage is in m_missingAmount alone.
void ResourcesFlow::CountWhatIsMissing() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    m_missingAmount = std::max<int64_t>(m_originalAmount - user->GetCurrency(m_currency), 0);
    const bool lacksCoins = m_currency == Currency::SOFT && m_missingAmount > 0;
    m_extraPCCost = lacksCoins ? GameSettings::ComputePCForCoins(m_missingAmount) : 0;
    m_missingExtraPC = std::max<int64_t>(m_extraPCCost - user->pc(), 0);
}

// An amount equal to the threshold does not ask, only one above it. FORCE overrides the setting,
// and IGNORE_THRESHOLD covers coin payments too, which come here with 0.
bool ResourcesFlow::NeedsConfirmation(int64_t pcAmount) const {
    const bool wanted = GameSettings::Get(GameSettings::SHOW_BIG_AMOUNT_CONFIRMATION_POPUP);
    switch (m_confirmationPopupBehaviour) {
        case ConfirmationPopupBehaviour::THRESHOLD: return wanted && pcAmount > PC_CONFIRMATION_POPUP_THRESHOLD;
        case ConfirmationPopupBehaviour::FORCE: return true;
        case ConfirmationPopupBehaviour::IGNORE_THRESHOLD: return wanted;
        case ConfirmationPopupBehaviour::DONT_SHOW: break;
    }
    return false;
}

// Begin() passes true; the retries below pass false, so that the player is not asked twice.
void ResourcesFlow::TryTransaction(bool mayConfirm) {
    TryTransactionWW(mayConfirm, {this, &ResourcesFlow::EggsSoldOutToday});
}

bool ResourcesFlow::EggsSoldOutToday() {
    if (!isForEggs() || UsersManager::currentUser()->cnBuyEgg > 0) return false;
    // The flow stays as it is, neither closed nor finished: it only tells its caller that the purchase was turned down.
    PopupManager::OpenPopupInstant(TRY_TOMORROW_POPUP);
    // A listener of OnCancel may drop the last outside reference to the flow.
    const auto keepAlive = shared_from_this();
    OnCancel.Invoke(*this);
    return true;
}

// The balance is checked first, then stop may turn the purchase down, then the player may be
// asked. The price is taken after all three, as a popup ends this attempt and its callback starts
// a new one.
void ResourcesFlow::TryTransactionWW(bool mayConfirm, const BoolVoid& stop) {
    if (isFinished()) return;
    ClosePopups();
    CountWhatIsMissing();
    if (m_missingAmount > 0) return OfferWhatIsMissing(mayConfirm);
    if (stop()) return;

    const int64_t pcAmount = m_currency == Currency::HARD ? m_originalAmount : 0;
    if (mayConfirm && NeedsConfirmation(pcAmount)) return OpenBigAmountConfirmationPopup(pcAmount);

    if (m_finishTransaction) DoTransaction();
    Finish(State::FINISHED_SUCCESS);
}

void ResourcesFlow::OfferWhatIsMissing(bool mayConfirm) {
    switch (m_currency) {
        case Currency::HARD:
            // A large amount is confirmed before a pack is offered; the retry then comes with
            // mayConfirm false and reaches the popup below.
            if (mayConfirm && NeedsConfirmation(m_originalAmount))
                return OpenBigAmountConfirmationPopup(m_originalAmount);
            return OpenMissingPCPopup(m_missingAmount);
        case Currency::SOFT: return OpenMissingSCPopup(m_missingAmount, m_extraPCCost);
        case Currency::GOLDEN_FRAGMENTS: return OpenMissingGFPopup(m_missingAmount);
        // Nothing makes up for another currency: nothing opens and the flow waits, as its callers spend keys only
        // when the player holds them.
        default: return;
    }
}

void ResourcesFlow::DoTransaction() {
    if (m_originalAmount == 0) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    user->SpendCurrency(m_currency, m_originalAmount);
    if (m_economyGroup == EEconomyGroup::UNKNOWN) return;

    // Caps before narrowing: a balance of 3000000000 is reported as 2147483647.
    const auto narrow = [](int64_t amount) { return static_cast<int>(std::min<int64_t>(amount, INT_MAX)); };
    GVTrackingManager::Instance()->Notify_PurchaseWithResourcesCompleted(
        m_economyGroup, m_itemDef ? m_itemDef->GetAsString("trackingSku", m_itemDef->sku()) : "", "", m_currency,
        narrow(m_originalAmount), narrow(user->GetCurrency(m_currency)));
    // After tracking, so the balance reported leaves out the coins that come with an egg.
    RewardSpending();
}

/// The China edition's extras.
void ResourcesFlow::RewardSpending() {
    if (isForEggs()) {
        const Ptr<UserProfile> user = UsersManager::currentUser();
        ++user->cnEggRare;
        user->EarnCurrency(Currency::SOFT, COINS_WITH_AN_EGG, true, EEconomyGroup::REWARD_AD);
    } else if (m_economyGroup == EEconomyGroup::SHOP_COINS_PACK) {
        CNEventManager::SharedInstance()->UpdateCNEvent(CNSubEventType::EVENT_TYPE_EXCHANGE_COIN_BY_GEMS, 1);
        KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::EXCHANGE_COINS, 1);
    }
}

// For an error neither OnSuccess nor OnCancel fires; listeners hear of it through OnFinished.
void ResourcesFlow::Fail() {
    UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize("TID_RESOURCES_FLOW_UNKNOWN_ERROR"),
                                    {0.5f, 0.33f}, PopupManager::canvas()->GetComponent<RectTransform>());
    Finish(State::FINISHED_ERROR);
}

// The state changes before any listener is called, so a nested call returns at the first line.
// OnSuccess or OnCancel comes first, then the popups close, and OnFinished is last. keepAlive
// holds the flow if a listener lets go of it.
void ResourcesFlow::Finish(State state) {
    if (isFinished()) return;
    const auto keepAlive = shared_from_this();
    ChangeState(state);
    if (state == State::FINISHED_SUCCESS) OnSuccess.Invoke(*this);
    if (state == State::FINISHED_CANCELED) OnCancel.Invoke(*this);
    ClosePopups();
    OnFinished.Invoke(*this);
}

void ResourcesFlow::OnBuyMissingCoins() {
    if (m_state != State::SHOWING_MISSING_CURRENCY || m_currency != Currency::SOFT) return;
    CountWhatIsMissing();  // the balances may have changed under the popup
    if (m_missingExtraPC > 0) return OpenMissingPCPopup(m_missingExtraPC);

    const Ptr<UserProfile> user = UsersManager::currentUser();
    // In the example from CountWhatIsMissing(), with enough gems, 180 coins are added, 3 gems
    // taken, and the retry can pay the 500. If the balance has meanwhile reached the price, both
    // amounts are 0.
    user->EarnCurrency(Currency::SOFT, m_missingAmount, true, EEconomyGroup::NOT_ENOUGH_RESOURCES);
    user->SpendCurrency(Currency::HARD, m_extraPCCost);
    TryTransaction(false);
}

void ResourcesFlow::OnBigAmountConfirmed() {
    if (m_state == State::ASKING_BIG_AMOUNT_CONFIRMATION) TryTransaction(false);
}

void ResourcesFlow::OnGoToPCShop() {
    if (isFinished()) return;
    ChangeState(State::SHOWING_PC_SHOP);
    // The callback's shared pointer keeps the flow alive while the shop is open.
    ResourcesFlowMissingPCPopup::OpenPCShop(
        [self = shared_from_this()](bool anyPackPurchased) { self->OnPCShopClosed(anyPackPurchased); });
}

void ResourcesFlow::OnPCShopClosed(bool anyPackPurchased) {
    if (m_state != State::SHOWING_PC_SHOP) return;
    // The popups were not closed for the shop, so the earlier state applies to them again.
    if (!anyPackPurchased) return ChangeState(m_previousState);

    CountWhatIsMissing();
    // Also 0 for a price in hard currency, where the retry offers a pack again if the purchase was
    // too small. For a price in coins, the retry reopens the coin offer, which the player can now
    // afford.
    if (m_missingExtraPC == 0) return TryTransaction(false);
    ClosePopups();
    OpenMissingPCPopup(m_missingExtraPC);
}

// Loads the popup without opening it. Callers fill it, connect its events and change the state
// before they open m_popups.back(), so that a callback finds the state it checks for.
template <class T>
T& ResourcesFlow::OpenPopup() {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(T::PATH);
    m_popups.emplace_back(popup.get());
    return *popup->GetComponent<T>();
}

void ResourcesFlow::OpenMissingSCPopup(int64_t missing, int64_t extraPCCost) {
    auto& popup = OpenPopup<ResourcesFlowMissingSCPopup>();
    popup.Init(missing, extraPCCost);
    // Clearing first leaves this flow as the sole listener, so that one tap acts once.
    popup.OnAccept.Clear();
    popup.OnAccept.Add({shared_from_this(), &ResourcesFlow::OnBuyMissingCoins});
    popup.OnCancel.Clear();
    popup.OnCancel.Add({shared_from_this(), &ResourcesFlow::Cancel});
    ChangeState(State::SHOWING_MISSING_CURRENCY);
    m_popups.back()->Open();
}

void ResourcesFlow::OpenMissingPCPopup(int64_t amount) {
    m_recommendedPCPackDef = FindRecommendedPCPack(amount);
    auto& popup = OpenPopup<ResourcesFlowMissingPCPopup>();
    popup.Init(m_recommendedPCPackDef, amount);
    popup.OnRecommendedPackPurchased.Clear();
    popup.OnRecommendedPackPurchased.Add({shared_from_this(), &ResourcesFlow::OnPCPackPurchased});
    popup.OnGoToShop.Clear();
    popup.OnGoToShop.Add({shared_from_this(), &ResourcesFlow::OnGoToPCShop});
    popup.OnCancel.Clear();
    popup.OnCancel.Add({shared_from_this(), &ResourcesFlow::Cancel});
    // For a price in coins, the separate state blocks OnBuyMissingCoins() while this popup lies
    // over the coin offer.
    ChangeState(m_currency == Currency::HARD ? State::SHOWING_MISSING_CURRENCY : State::SHOWING_MISSING_EXTRA_PC);
    m_popups.back()->Open();
}

void ResourcesFlow::OpenMissingGFPopup(int64_t missing) {
    auto& popup = OpenPopup<ResourcesFlowMissingGFPopup>();
    popup.Init(missing);
    popup.OnFinish.Clear();
    popup.OnFinish.Add({shared_from_this(), &ResourcesFlow::Cancel});
    ChangeState(State::SHOWING_MISSING_CURRENCY);
    m_popups.back()->Open();
}

void ResourcesFlow::OpenBigAmountConfirmationPopup(int64_t pcAmount) {
    auto& popup = OpenPopup<ResourcesFlowBigAmountConfirmationPopup>();
    popup.Init(pcAmount, isForEggs() || m_economyGroup == EEconomyGroup::TEN_LOTTERY_DRAW);
    popup.OnAccept.Clear();
    popup.OnAccept.Add({shared_from_this(), &ResourcesFlow::OnBigAmountConfirmed});
    popup.OnCancel.Clear();
    popup.OnCancel.Add({shared_from_this(), &ResourcesFlow::Cancel});
    ChangeState(State::ASKING_BIG_AMOUNT_CONFIRMATION);
    m_popups.back()->Open();
}

void ResourcesFlow::ClosePopups() {
    // The list is emptied first, so a callback during Close() can open or close popups without
    // disturbing this loop. The newest closes first, and entries whose popup is gone are skipped.
    const auto popups = std::exchange(m_popups, {});
    for (auto popup = popups.rbegin(); popup != popups.rend(); ++popup) {
        if (*popup && (*popup)->isOpen()) (*popup)->Close(true);
    }
}

}  // namespace game
