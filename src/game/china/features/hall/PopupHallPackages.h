/*
 * Declares two popups of the hall, one for buying and claiming packages and one for claiming a
 * ladder's rewards. In the first, each buy or claim tap for the small and normal package fetches
 * the package records anew and hands one of them to a shared Buy or Claim, while the static Fill
 * and Refresh work on a Group of widgets, so one body can serve several packages. In the second,
 * InitData takes the form, the ladder and a callback, and both unlock buttons lead to one
 * purchase. Purchase outcomes reach either popup through an event handler that gets a success flag
 * and a product id.
 */
#pragma once

#include "game/china/features/hall/HallData.h"
#include "game/china/platform/KPXComponent.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class NavigationShowHideAnimator;

/// The hall's three experience packages side by side: the week's free one, and the small and the normal one, which
/// are paid for and then claimed.
class PopupBuyHallExpPackage : public KPXComponent {
    CLASS(PopupBuyHallExpPackage, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/DragonHall/PF_PopupBuyHallExpPackage";

    void InitData();
    void RefreshAllButtonState();
    void OnBtnFreeClaimClick();
    // The record is looked up at the tap and not kept from InitData. The pointers in Packages
    // start as null, so Buy and Claim take a pointer that may be null by its type.
    void OnBtnSmallBuyClick() { Buy(Records().small); }
    void OnBtnNormalBuyClick() { Buy(Records().normal); }
    void OnBtnSmallClaimClick() { Claim(Records().small); }
    void OnBtnNormalClaimClick() { Claim(Records().normal); }
    void OnBtnBackClick();
    // Shares the handler of Back, so a change to how Back leaves the popup changes this button
    // too.
    void OnBtnGoToMissionClick() { OnBtnBackClick(); }
    void ClosePopupLoading();

private:
    /// The parts of one package on the screen.
    struct Group {
        Ref<NavigationShowHideAnimator> animator;
        Ref<Text> title;
        Ref<Text> desc;
        std::vector<Ref<Image>> icons;
        std::vector<Ref<Text>> counts;
        Ref<Button> buy;
        Ref<Button> claim;
        Ref<SceneObject> claimed;
    };
    // Plain pointers that own nothing: the struct frees no package, and a pointer is only good
    // while the record it points to stays in place.
    struct Packages {
        HallIAPPackage* free = nullptr;
        HallIAPPackage* small = nullptr;
        HallIAPPackage* normal = nullptr;
    };

    // Static, so it reads nothing from the popup and can serve the inline click handlers above.
    static Packages Records();
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnBackButton() override { OnBtnBackClick(); }
    void OnBuyHallPackageEvent(bool success, const std::string& productId);
    void Buy(HallIAPPackage* package);
    void Claim(HallIAPPackage* package);
    void AddReward(HallIAPPackage& package);
    // Being static, this and Refresh see only the group and the package they are given. Whether
    // the package is paid for has to come in as an argument to Refresh.
    static void Fill(const Group& group, const HallIAPPackage& package);
    static void Refresh(const Group& group, const HallIAPPackage& package, bool paid);

    // The widgets stand flat here, package by package. Fill and Refresh don't see these fields, so
    // a widget added here reaches them only if Group gets a place for it as well.
    Ref<NavigationShowHideAnimator> freeAnimator;
    Ref<Text> txtFreeTitle;
    Ref<Text> txtFreeDesc;
    Ref<Button> btnMission;
    std::vector<Ref<Image>> iconFreeList;
    std::vector<Ref<Text>> txtFreeList;
    Ref<Button> btnFreeClaim;
    Ref<SceneObject> freeClaimedObj;
    Ref<NavigationShowHideAnimator> smallAnimator;
    Ref<Text> txtSmallTitle;
    Ref<Text> txtSmallDesc;
    std::vector<Ref<Image>> iconSmallList;
    std::vector<Ref<Text>> txtSmallList;
    Ref<Button> btnSmallBuy;
    // Group has no place for a price, so this label and the two prices of the normal package are
    // out of reach for Fill and Refresh and are set elsewhere.
    Ref<Text> txtSmallCostPrice;
    Ref<Button> btnSmallClaim;
    Ref<SceneObject> smallClaimedObj;
    Ref<NavigationShowHideAnimator> normalAnimator;
    Ref<Text> txtNormalTitle;
    Ref<Text> txtNormalDesc;
    std::vector<Ref<Image>> iconNormalList;
    std::vector<Ref<Text>> txtNormalList;
    Ref<Button> btnNormalBuy;
    Ref<Text> txtNormalCostOldPrice;
    Ref<Text> txtNormalCostPrice;
    Ref<Button> btnNormalClaim;
    Ref<SceneObject> normalClaimedObj;

    std::string m_CurrentPackageName;
};

/// One ladder's progress, its grand prize, the rewards to claim now and the extra rewards, which are sold with the
/// ladder's extra unlock. The claim form lists what can be claimed; the unlock form, what an unlock would give.
class PopupClaimDragonHallReward : public KPXComponent {
    CLASS(PopupClaimDragonHallReward, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/DragonHall/PF_PopupClaimDragonHallReward";
    using Rewards = std::vector<HallRewardData>;

    // The callback is taken by value, so the popup can keep its own copy after the caller's is
    // gone. Calling an empty std::function throws.
    void InitData(bool needUnlockExtra, bool isDragonHall, std::function<void()> callBack);
    void OnBtnNormalClaimClick();
    void OnBtnGroupClaimClick();
    void OnBtnExtraUnlockClick() { BuyUnlock(); }
    void OnBtnGroupUnlockClick() { BuyUnlock(); }
    void OnBtnBackClick();
    // Both getters return references to the popup's own lists: they end with the popup, and they
    // show later changes to the lists.
    const Rewards& normalRewards() const { return m_NormalRewardList; }
    const Rewards& extraRewards() const { return m_ExtraRewardList; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnBackButton() override { OnBtnBackClick(); }
    void OnUnlockRewardEvent(bool success, const std::string& productId);
    void BuyUnlock();
    void InitRewardItem(const Rewards& rewards, const Ref<SceneObject>& container);
    /// False when it left for the pending rewards.
    bool AddReward(const Rewards& rewards);
    void TurnOff(const Ref<Button>& button, const Ref<Text>& label);
    // No product id is kept in a field; it is worked out at each call.
    std::string UnlockSku() const;

    Ref<SceneObject> progressBar;
    Ref<Image> iconLastReward;
    Ref<Text> txtLastReward;
    Ref<SceneObject> eggFlashObj;
    Ref<SceneObject> eggClaimedObj;
    Ref<SceneObject> unlockedNormalState;
    Ref<Image> iconNormalTitle;
    Ref<Text> txtUnlockNormalTitle;
    Ref<SceneObject> normalContentTrans;
    Ref<SceneObject> txtUnlockedNothing;
    Ref<Button> btnClaim;
    Ref<Text> txtClaim;
    Ref<SceneObject> lockedNormalState;
    Ref<Image> iconLockedTitle;
    Ref<Text> txtLockedNormalTitle;
    Ref<SceneObject> lockedContentTrans;
    Ref<SceneObject> txtLockedNothing;
    Ref<Image> iconExtraTitle;
    Ref<Text> txtExtraTitle;
    Ref<SceneObject> saleObj;
    Ref<Text> txtSale;
    Ref<SceneObject> extraContentTrans;
    Ref<Button> btnExtraUnlock;
    Ref<Text> txtExtraUnlockPrice;
    Ref<Text> txtInfo;
    Ref<SceneObject> buttonGroup;
    Ref<Button> btnGroupClaim;
    Ref<Text> txtGroupClaim;
    Ref<Button> btnGroupUnlock;
    Ref<Text> txtGroupUnlockPrice;
    Ref<NavigationShowHideAnimator> lockedNormalAnimator;
    Ref<NavigationShowHideAnimator> unlockedNormalAnimator;
    Ref<NavigationShowHideAnimator> extraAnimator;
    Ref<SceneObject> baseNormalRewardTemplate;

    float m_barWidth = 0;
    Rewards m_NormalRewardList;
    Rewards m_ExtraRewardList;
    bool m_IsDragonHall = true;
    std::function<void()> m_CallBack;
};

}  // namespace game
