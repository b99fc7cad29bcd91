#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <vector>

namespace engine {
class Button;
}  // namespace engine

namespace game {

class CNLimitActivateButton;
class PopupController;
class UINotification;

/// The China edition's entry buttons on the menu's HUD: the cards, the login rewards, the gift packs, the free daily
/// currency, cross promotion, the dragon valley, the China packs and the recharge. It shows the buttons that apply,
/// and keeps their badges.
///
/// What it remembers of taps and openings lasts until the application quits, and is never saved.
class CNFeature : public Component {
    CLASS(CNFeature, Component)

public:
    static constexpr std::string_view PATH = "CN/UI/Feature/CNFeature";
    /// So long without the order server's time, and the card button's wait ends as a missing network.
    static constexpr float CARD_TIME_OUT = 5.f;  // real seconds
    /// So often the login badge is held to the rewards left.
    static constexpr float LOGIN_HINT_CHECK = 1.f;  // real seconds

    void OnBtnMonthlyCardClick();
    void LoginEventOpen();
    void OpenOfferFF() { OpenOfferFF(false); }
    void OpenOfferFF(bool addToQueue);
    void OpenOfferNEWBIE() { OpenOfferNEWBIE(false); }
    void OpenOfferNEWBIE(bool addToQueue);
    void OpenOfferChannel() { OpenOfferChannel(false); }
    void OpenOfferChannel(bool addToQueue);
    void OpenOfferJ();
    void CnEventOpen();
    void OpenShop();
    void OnBtnCrossPromotionClick();
    void OnBtnRandomPackClick();
    void OnNoNetWorkPopup();

    /// Whether a card bought at `buy` runs at `now` (Unix seconds) for `days` days.
    static bool HasBuy(int64_t buy, int64_t now, int days);
    /// Whether today's gems of the card are claimed, or the card does not run.
    static bool HasReceive(int64_t buy, int64_t receive, int64_t now, int days);
    /// The card's days left, today's claim counted.
    static int LeftDay(int64_t buy, int64_t now, int days, bool claimedToday);
    /// The product of the store channel's own gift.
    static std::string ChannelProduct(std::string_view sdkChannel);

    /// The guided first runs: the hub shows from their step 7, and some of it waits for their end.
    static constexpr int TUTORIAL_SHOWS_HUB = 7;
    static constexpr int TUTORIAL_END = 30;
    static int TutorialStep();

    /// Forgets the run's taps and openings, as a new start of the application does.
    static void ResetRun();

    /// The login rewards' button, at which the guide points.
    Ptr<SceneObject> loginEventButton() const { return tuto_btnLoginEvent; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void CheckOfferIcon();
    /// The packs on offer, each opened once in the application's run, one after another once no popup is open.
    Routine OpenPendingOffers();
    void OnEventDataReceive();
    void UpdateMonthlyCardHint(bool value);
    void UpdatePetGiftPackEvent(const std::string& petSku);
    void UpdateNewBiePackEvent();
    void HintShowOnce();
    void UpdateCNEventHint();
    void UpdateCNDailyAdHint();
    void UpdateLoginHint();
    /// The day's seven-day or weekly login reward is not taken yet.
    static bool LoginRewardLeft();
    void CheckMonthlyCard(bool open);
    void OnServerTime(int64_t now);
    bool CardsBoughtAndUnclaimed() const;
    void OpenOffer(const Ref<Button>& button, std::string_view path, const std::string& sku, bool addToQueue);

    Ref<Button> btnMonthlyCard;
    Ref<Button> btnOfferJ;
    Ref<Button> btnFireFish;
    Ref<Button> btnNewbie;
    Ref<Button> btnCNEvent;
    Ref<Button> btnChannel;
    Ref<Button> btnLoginEvent;
    Ref<Button> btnCNDailyAd;
    Ref<Button> btnCrossPromotion;
    Ref<Button> btnRandomPack;
    Ref<Button> btnCNPack;
    Ref<Button> btnCNRecharge;
    Ref<SceneObject> monthlyCardHint;
    Ref<SceneObject> cnEventHint;
    Ref<SceneObject> LoginEventHint;
    Ref<SceneObject> cnDailyAdHint;
    Ref<SceneObject> cnCrossPromotionHint;
    Ref<UINotification> cnRandomPackHint;

    Ref<SceneObject> tuto_btnLoginEvent;
    double m_loginHintCheckTime = 0;
    std::string channelname;
    std::vector<Ref<CNLimitActivateButton>> limitActivateButtons;

    static inline bool once_offer_FF = false;
    static inline bool once_offer_N = false;
    static inline bool once_offer_Channel = false;
    static inline bool once_event_data = false;
    static inline double _startCheckTime = 0;
    static inline bool _hasClaimedMonthlyCard = false;
    static inline bool _hasBuyMonthlyCard = false;
    static inline bool _hasClaimedWeeklyCard = false;
    static inline bool _hasBuyWeeklyCard = false;
    static inline Ref<PopupController> loadingPopup;
    static inline bool once_monthlyCard_data = false;
    static inline bool needOpenMonthlyCard = false;
    static inline bool hasClickedVipCard = false;
    static inline bool hasClickCNEvent = false;
    static inline bool hasClickCNDailyAd = false;
    static inline bool hasPopupNewbie = false;
    static inline bool hasPopupCnFF = false;
    static inline bool hasPopupCNPacks = false;
    static inline bool hasPopupCnRecharge = false;
};

/// A button that opens a popup by its path, with a badge until it has first been used in this run.
class KPXFeatureBtn : public Component {
    CLASS(KPXFeatureBtn, Component)

public:
    void showPopup();
    void updateNotificationUI();

private:
    void OnCreate() override { updateNotificationUI(); }

    std::string popupPath;
    Ref<UINotification> notificationUI;
};

/// Opens the public registry page on which the game's internet filing can be looked up.
class FillingBtn : public Component {
    CLASS(FillingBtn, Component)

public:
    void onClick();
};

}  // namespace game
