#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace game {

class CurrencyButton;
class HappyHour;
class IShopPill;
class ShopCurrencyPill;
class Localizer;
class ResourcesFlow;

// The popups of a purchase that lacks something, or that asks before a large amount. They show values and report their
// buttons; the purchase that opened them decides what follows.

/// The coins are short: buy the rest with gems?
class ResourcesFlowMissingSCPopup : public Component {
    CLASS(ResourcesFlowMissingSCPopup, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupMissingSC";
    /// A second press within this time does nothing.
    static constexpr float ANTI_SPAM_SECONDS = 1.f;

    void Init(int64_t coinsToBuy, int64_t pricePC);
    void OnAcceptButton();
    void OnCancelButton();

    Event<> OnAccept;
    Event<> OnCancel;

private:
    void OnFrame() override;
    bool PassAntiSpam();

    Ref<CurrencyButton> m_pcButton;
    Ref<Text> m_missingCoinsText;
    float m_antiSpamTimer = 0.f;
};

/// The gems are short. A happy hour that covers the recommended pack shows its bonus and its time.
class ResourcesFlowMissingPCPopup : public Component {
    CLASS(ResourcesFlowMissingPCPopup, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupMissingPC";
    static constexpr float REFRESH_FREQUENCY = 1.f;  // seconds

    /// The shop's gems over everything, closing after a purchase; `onClosed` hears whether one was made.
    static void OpenPCShop(Callback<bool> onClosed);

    /// The pack of gems to recommend; may be none.
    void Init(Definition recommendedPackDef, int64_t missingPC);
    void OnMoreOffersButton() { OnGoToShop.Invoke(); }
    void OnCancelButton() { OnCancel.Invoke(); }
    void PeriodicRefresh();

    Event<> OnRecommendedPackPurchased;
    Event<> OnGoToShop;
    Event<> OnCancel;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnPillPurchased(IShopPill& pill) { OnRecommendedPackPurchased.Invoke(); }

    Ref<ShopCurrencyPill> m_pill;
    Ref<Localizer> m_messageText;
    Ref<SceneObject> m_happyHourPanel;
    Ref<SceneObject> m_happyHourBackground;
    Ref<Text> m_happyHourBadgeText;
    Ref<Text> m_happyHourTimer;

    Definition m_packDef;
    const HappyHour* m_happyHour = nullptr;
    float m_refreshTimer = 0.f;  // real seconds to the next refresh
};

/// The golden fragments are short; a premium egg can bring them.
class ResourcesFlowMissingGFPopup : public Component {
    CLASS(ResourcesFlowMissingGFPopup, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupMissingGF";
    static constexpr std::string_view EGG_VIEW_POPUP = "Popups/PF_PopupEggView";

    void Init(int64_t missingGF);
    void OnBuyEggButton();
    void OnCancelButton() { OnFinish.Invoke(); }

    Event<> OnFinish;

private:
    void OnCreate() override;
    void OnEggPurchased(ResourcesFlow& flow);

    Ref<Localizer> m_missingAmountText;
    Ref<Localizer> m_openEggButtonText;
    Definition m_buyEggDef;
    int64_t m_buyEggPricePC = 0;
};

/// Sure to spend so many gems? For premium eggs it tells how many more bring a rare pet for certain.
class ResourcesFlowBigAmountConfirmationPopup : public Component {
    CLASS(ResourcesFlowBigAmountConfirmationPopup, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupBigAmountConfirmation";
    static constexpr std::string_view RULER_PATH = "CN/Prefabs/Popups/BigAmount/CNRULER";
    static constexpr std::string_view GO_ON_BUYING_PATH = "CN/Prefabs/Popups/BigAmount/CNGoOnBuy";
    /// Premium eggs bought in a row that bring a rare pet for certain.
    static constexpr int EGGS_TO_RARE = 10;

    void Init(int64_t amountPC, bool isEgg);
    void OnAcceptButton() { OnAccept.Invoke(); }
    void OnCancelButton() { OnCancel.Invoke(); }
    void OnDontShowAgainToggled(bool value);
    Ptr<SceneObject> goOnBuying() const { return m_goon; }
    Ptr<SceneObject> oddsLine() const { return m_ruler; }

    Event<> OnAccept;
    Event<> OnCancel;

private:
    void OnCreate() override;

    Ref<Localizer> m_messageText;
    Ref<Localizer> m_buttonText;
    Ref<SceneObject> m_dontShowAgainGroup;
    Ref<Toggle> m_dontShowAgainToggle;
    Ref<SceneObject> m_goon;
    Ref<SceneObject> m_ruler;
};

}  // namespace game
