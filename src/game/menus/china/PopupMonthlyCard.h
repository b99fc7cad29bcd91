#pragma once

#include "game/china/platform/KPXComponent.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class NavigationShowHideAnimator;

/// The monthly and the weekly card side by side: each is bought, or its daily gems are claimed.
class PopupMonthlyCard : public KPXComponent {
    CLASS(PopupMonthlyCard, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupMonthlyCard";
    static constexpr int MONTHLY_DAY = 30;
    static constexpr int WEEKLY_DAY = 7;

    /// Whether today's gems were claimed (or the card is not running), and whether the card runs; for each card.
    void InitMonthlyCardData(bool hasMonthlyClaimed, bool hasMonthlyBuy, bool hasWeeklyClaimed, bool hasWeeklyBuy);

    void OnBuyMonthlyButtonClick();
    void OnBuyWeeklyButtonClick();
    void OnMonthlyClaimButtonClick();
    void OnWeeklyClaimButtonClick();
    void OnBuyMonthlyCardSuccess(bool success);
    void OnBuyWeeklyCardSuccess(bool success, const std::string& orderId);
    void OnGetClaimMonthlyCardRespone();
    void OnGetClaimWeeklyCardRespone();
    void OnBackButton() override;

private:
    /// One card's side, and what the profile keeps of it.
    struct Card {
        std::string sku;
        int days;
        Ref<Text>& leftText;
        Ref<Button>& buyButton;
        Ref<Button>& claimButton;
        Ref<Text>& claimText;
        bool& claimed;
        bool& bought;
        int& leftDays;
        int64_t& lastClaimedTime;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnOpenPreAnimation();
    Card MonthlyCard();
    Card WeeklyCard();
    void Show(Card card);
    void Buy(Card card);
    void OnBought(Card card, bool success, const std::string& orderId);
    void Claim(Card card);
    void GiveDaily(Card card, const Definition& pack);

    Ref<Text> weeklyCardTxt;
    Ref<Button> btnBuyWeeklyCard;
    Ref<Button> btWeeklyClaim;
    Ref<Text> weeklyClaimText;
    Ref<Text> monthlyCardTxt;
    Ref<Button> btnBuyMonthlyCard;
    Ref<Button> btnMonthlyClaim;
    Ref<Text> monthlyClaimText;
    Ref<NavigationShowHideAnimator> weeklyAnimator;
    Ref<NavigationShowHideAnimator> monthlyAnimator;
    Definition monthlyCardDef;
    Definition weeklyCardDef;
    std::string _userId;
    bool _hasMonthlyClaimed = false;
    bool _hasBuyMonthlyCard = false;
    bool _hasWeeklyClaimed = false;
    bool _hasBuyWeeklyCard = false;
};

}  // namespace game
