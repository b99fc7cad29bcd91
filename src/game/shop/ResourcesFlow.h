#pragma once

#include "engine/base/Event.h"
#include "game/analytics/TrackingEnums.h"
#include "game/china/platform/Hooks.h"
#include "game/content/DefinitionNode.h"
#include "game/profile/Currency.h"

namespace game {

class PopupController;

enum class ResourcesFlowState {
    INIT,
    SHOWING_MISSING_CURRENCY,
    SHOWING_MISSING_EXTRA_PC,  ///< the gems that would buy the missing coins are missing too
    SHOWING_PC_SHOP,
    ASKING_BIG_AMOUNT_CONFIRMATION,
    FINISHED_SUCCESS,
    FINISHED_CANCELED,
    FINISHED_ERROR,
};

/// When to ask before spending.
enum class ConfirmationPopupBehaviour {
    THRESHOLD,  ///< for many gems, unless the player has switched the question off
    FORCE,
    IGNORE_THRESHOLD,  ///< for any amount, unless the player has switched the question off
    DONT_SHOW,
};

/// One attempt to pay a price in coins, gems or golden fragments, and the only way to do so. It offers what is missing,
/// asks before large amounts, and takes the money. The caller gives the item, and saves.
///
///     const auto flow = ResourcesFlow::Create("BUY_EGG");
///     flow->OnSuccess.Add({this, &EggButton::OnPaid});
///     flow->Begin(price, Currency::HARD, EEconomyGroup::BUY_EGG, eggDef);
///
/// Its popups keep it alive, so the caller need not. However it ends, `OnFinished` comes last, and once.
class ResourcesFlow : public Trackable, public std::enable_shared_from_this<ResourcesFlow> {
public:
    using State = ResourcesFlowState;
    using ConfirmationPopupBehaviour = game::ConfirmationPopupBehaviour;

    static constexpr int64_t PC_CONFIRMATION_POPUP_THRESHOLD = 20;

    static Shared<ResourcesFlow> Create(std::string name = {});
    /// The smallest pack of gems on sale that covers the amount, never the pack of four, or else the largest. May be
    /// none.
    static Definition FindRecommendedPCPack(int64_t pcAmount);
    /// The packs whose amount `skip` is true for are not recommended, unless one is the largest.
    static Definition FindRecommendedPCPackWW(int64_t pcAmount, const BoolLong& skip);

    /// Works once. Without `finishTransaction` it only makes sure that the player has the amount.
    void Begin(int64_t amount, Currency currency, EEconomyGroup economyGroup, Definition itemDef = {},
               bool finishTransaction = true);
    void Cancel() { Finish(State::FINISHED_CANCELED); }

    const std::string& name() const { return m_name; }
    const Definition& itemDef() const { return m_itemDef; }
    EEconomyGroup economyGroup() const { return m_economyGroup; }
    Currency currency() const { return m_currency; }
    State state() const { return m_state; }
    bool successful() const { return m_state == State::FINISHED_SUCCESS; }
    void setConfirmationPopupBehaviour(ConfirmationPopupBehaviour behaviour) {
        m_confirmationPopupBehaviour = behaviour;
    }

    int64_t originalAmount() const { return m_originalAmount; }
    int64_t missingAmount() const { return m_missingAmount; }
    /// The part of the price that the player has.
    int64_t finalAmount() const { return m_originalAmount - m_missingAmount; }
    /// The gems that buy the missing coins, and how many of those are missing.
    int64_t extraPCCost() const { return m_extraPCCost; }
    int64_t missingExtraPC() const { return m_missingExtraPC; }
    const Definition& recommendedPCPackDef() const { return m_recommendedPCPackDef; }

    // What its popups report.
    void OnBuyMissingCoins();
    void OnBigAmountConfirmed();
    void OnPCPackPurchased() { TryTransaction(false); }
    void OnGoToPCShop();
    void OnPCShopClosed(bool anyPackPurchased);

    Event<ResourcesFlow&> OnSuccess;
    Event<ResourcesFlow&> OnCancel;
    Event<ResourcesFlow&> OnFinished;

private:
    explicit ResourcesFlow(std::string name) : m_name(std::move(name)) {}

    bool isFinished() const { return m_state >= State::FINISHED_SUCCESS; }
    bool isForEggs() const;
    void ChangeState(State state);
    void CountWhatIsMissing();
    bool NeedsConfirmation(int64_t pcAmount) const;

    void TryTransaction(bool mayConfirm);
    /// Once the player has enough, `stop` may end the transaction before any confirmation or spending.
    void TryTransactionWW(bool mayConfirm, const BoolVoid& stop);
    /// The China edition sells a limited number of eggs a day.
    bool EggsSoldOutToday();
    void OfferWhatIsMissing(bool mayConfirm);
    void DoTransaction();
    void RewardSpending();
    void Fail();
    void Finish(State state);

    /// Loads it and keeps it among the flow's popups, to be wired and opened.
    template <class T>
    T& OpenPopup();
    void OpenMissingSCPopup(int64_t missing, int64_t extraPCCost);
    void OpenMissingPCPopup(int64_t amount);
    void OpenMissingGFPopup(int64_t missing);
    void OpenBigAmountConfirmationPopup(int64_t pcAmount);
    void ClosePopups();

    std::string m_name;
    Definition m_itemDef;
    EEconomyGroup m_economyGroup = EEconomyGroup::UNKNOWN;
    Currency m_currency = Currency::NONE;
    bool m_finishTransaction = true;
    ConfirmationPopupBehaviour m_confirmationPopupBehaviour = ConfirmationPopupBehaviour::THRESHOLD;

    int64_t m_originalAmount = 0;
    int64_t m_missingAmount = 0;
    int64_t m_extraPCCost = 0;
    int64_t m_missingExtraPC = 0;
    Definition m_recommendedPCPackDef;

    State m_state = State::INIT;
    State m_previousState = State::INIT;
    std::vector<Ref<PopupController>> m_popups;
};

}  // namespace game
