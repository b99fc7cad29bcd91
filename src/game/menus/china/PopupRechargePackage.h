#pragma once

#include "game/china/platform/KPXComponent.h"
#include "game/china/platform/cloud/IAPRechargeRewards_CN.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct LimitedActivitiesData;

/// One rung of the recharge ladder on screen: what it gives, how far the total is, and its claim.
class KPXRechargeItem : public Component {
    CLASS(KPXRechargeItem, Component)

public:
    void SetItemData(const RechargeRewardInfo& info, int itemIndex, int currentRechargeCount);
    void OnBtnClaimClick();
    void OnBtnInfoClick();
    /// What the rung gives, as a picture.
    Ptr<Image> picture() const { return itemTexture; }

private:
    void OnCreate() override;
    void AddRewards(const std::string& key, int count);
    void ShowClaimed();

    Ref<Text> txtTitle;
    Ref<Text> txtRechargeInfo;
    Ref<Text> desc;
    Ref<Image> itemTexture;
    Ref<SceneObject> btnInfo;
    Ref<SceneObject> btnLocked;
    Ref<SceneObject> hugeIcon;
    Ref<SceneObject> propertyInfo;
    Ref<SceneObject> claimFrame;
    Ref<SceneObject> btnClaimed;
    Ref<SceneObject> claimedIcon;
    Ref<Button> btnClaim;
    RechargeRewardInfo _dataInfo;
    int _currentRechargeCount = 0;
    int _itemIndex = 0;
};

/// The recharge activity: the ladder of rewards for what was paid during the period, its total and its refresh.
class PopupRechargePackage : public KPXComponent {
    CLASS(PopupRechargePackage, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/RechargePackage/PF_PopupRechargePackage";

    void RefreshRecharge();
    void GotoRechargePage();
    void ShowRechargeInfo();
    void OnBackButton() override;
    /// The activity's end: no more recharging, and no time left to show.
    void OnRechargeOver();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void initRefreshButton();
    void initItemData();

    Ref<Button> btnRefresh;
    Ref<SceneObject> btnRecharge;
    Ref<Button> btnOpenShop;
    Ref<Button> btnInfo;
    Ref<SceneObject> backGround;
    Ref<Text> txtTotal;
    Ref<Text> txtCoolDown;
    Ref<Text> txtTipsDate;
    Ref<SceneObject> m_CoolDown;
    /// May be none.
    Ref<SceneObject> countDown;
    std::vector<Ref<KPXRechargeItem>> rechargeItemList;
    float _coolDownTime = 180.f;
    int _currentRechargeCount = -1;
    const LimitedActivitiesData* rechargeData = nullptr;
};

}  // namespace game
