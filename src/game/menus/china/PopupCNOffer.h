#pragma once

// The China edition's single packs in popups of their own: limited dragon packs, the store channel's gift, the meet-up
// gifts and the pet gifts, and the popup of tabbed dragon packs.

#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/KPXComponent.h"

namespace engine {
class Button;
class Image;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace game {

class CNCountdown;

/// A pack on sale in a popup, or on a page of the packs popup. It buys through the store, and gives the pack once the
/// channel has said that it is paid. A pack that gives a dragon pictures it in the skin that it will wear.
class PopupCNOffer : public KPXComponent {
    CLASS(PopupCNOffer, KPXComponent)

public:
    static constexpr std::string_view PATHF = "CN/Prefabs/Popups/PF_PopupFlamesOffer";
    static constexpr std::string_view PATHJ = "CN/Prefabs/Popups/PF_PopupOffer_J";
    static constexpr std::string_view PATHFireFish = "CN/Prefabs/Popups/PF_PopupFireFish";
    static constexpr std::string_view PATHNEWBIE = "CN/Prefabs/Popups/PF_PopupNewbie";
    static constexpr std::string_view PATHChannel = "CN/Prefabs/Popups/PF_PopupChannel";

    void Init(std::string_view sku);
    void setLimitedActivity(LimitedActivities limitType);
    void OnBtnRechargeClick();
    void OnBuyOfferSuccess(bool succ, const std::string& productId);
    void OnBtnClaimClick();
    void OnBackButton() override;
    void OnInfoButton();
    void ClosePopupLoading();
    const std::string& sku() const { return offerSku; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Ptr<CNCountdown> Countdown() const;

    Ref<Button> btnBuy;
    /// May be none.
    Ref<SceneObject> countdownTime;
    /// May be none.
    Ref<Image> picture;
    std::string offerSku;
    std::string skutype;
    bool m_closing = false;
};

/// The selected look of a tab.
class PackButton : public Component {
    CLASS(PackButton, Component)

public:
    void onSelected(bool isSelected);

private:
    std::vector<Ref<SceneObject>> selectedObject;
};

/// The pages of the limited dragon packs, one a tab.
class PopupPacks : public KPXComponent {
    CLASS(PopupPacks, KPXComponent)

public:
    static constexpr std::string_view PATH = "prefab/popupPacks";
    enum class PacksName {
        LIMITEDCLASSICDRAGON,
        CLASSICDRAGON,
        DARKDRAGON,
        ICEDRAGON,
        BALROGDRAGON,
        DINODRAGON,
        HEDGEHOGDRAGON
    };

    void CheckNoPacksPopup();
    void CheckOpenWhichPage();
    void SetToggleButtonSelected(PacksName pack);
    void ShowSelectedPage(PacksName pack);
    void onFocusChanged();
    void onBackButton();
    void OnBuyLimitedDragonSuccess(bool success, const std::string& dragonSku, const std::string& orderId);
    void ShowBottomBar(bool value);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBackButton() override { onBackButton(); }

    Ref<ToggleGroup> btnGroup;
    std::vector<Ref<SceneObject>> toggleList;
    std::vector<Ref<SceneObject>> packageList;
    Ref<PackButton> currentBtn;
    std::string currentDragonSku;
    int _openPacksName = -1;
    bool m_closing = false;
};

}  // namespace game
