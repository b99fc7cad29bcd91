#pragma once

#include "engine/base/Color.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/shop/OfferItemSlot.h"
#include "game/menus/shop/ShopPills.h"
#include "game/shop/offers/OfferPackItem.h"

namespace game {

class Error;
class Localizer;
class OfferPackReferral;
class PopupShopReferral;
class ShopReferralPill;

/// "3 / 5": the friends counted towards the current round of milestones. A milestone reached shows its own icon and
/// colour.
class FriendCounter : public Component {
    CLASS(FriendCounter, Component)

public:
    void InitFromOfferPack(const Shared<OfferPackReferral>& offer);
    void Refresh();

    int friendsCount() const { return m_friendsCount; }
    int maxFriendsAmount() const { return m_maxFriendsAmount; }

protected:
    void OnFrame() override;

    Ref<SceneObject> m_friendIcon;
    Ref<SceneObject> m_friendIconHighlighted;
    Ref<Text> m_counterText;
    Color m_textColor = Colors::white;
    Color m_textColorHighlighted = Colors::yellow;

    Shared<OfferPackReferral> m_offerPack;
    int m_friendsCount = 0;
    int m_maxFriendsAmount = 0;
    std::vector<int> m_friendsMilestones;
};

/// One milestone of the invitations, joined to the friends' bar: waiting, ready to claim (it glows) or claimed
/// (ticked).
class OfferItemSlotReferral : public OfferItemSlot {
    CLASS(OfferItemSlotReferral, OfferItemSlot)

public:
    using OfferItemSlot::InitFromItem;
    void InitFromItem(const Shared<OfferPackItem>& item, OfferPackReferralReward::State state);

    OfferPackReferralReward::State state() const { return m_state; }

protected:
    Ref<SceneObject> m_connectorDisabled;
    Ref<SceneObject> m_connectorHighlighted;
    Ref<SceneObject> m_vfxGlow;
    Ref<SceneObject> m_tick;
    OfferPackReferralReward::State m_state = OfferPackReferralReward::State::NOT_AVAILABLE;
};

/// Everything about inviting friends: one icon per friend of the round, each reward under the friend who brings it,
/// and the button that claims what the server has unlocked.
class PopupShopReferral : public Component {
    CLASS(PopupShopReferral, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupShopReferral";

    void InitFromOfferPack(const Shared<OfferPack>& pack);
    void Refresh();
    void Clear();

    bool inviteAlreadyPressed() const { return m_inviteAlreadyPressed; }
    bool claimAlreadyPressed() const { return m_claimAlreadyPressed; }
    const Shared<OfferPackReferral>& pack() const { return m_pack; }
    Ptr<SceneObject> friendsProgressionBar() const { return m_friendsProgressionBar; }
    Ptr<SceneObject> rewardsContainer() const { return m_rewardsContainer; }
    Ptr<SceneObject> buttonInvite() const { return m_buttonInvite; }
    Ptr<SceneObject> buttonInviteMore() const { return m_buttonInviteMore; }
    Ptr<SceneObject> buttonClaim() const { return m_buttonClaim; }
    Ptr<Localizer> inviteLinkText() const { return m_inviteLinkText; }

    void OnShowPostAnimation();
    void OnInviteButton();
    void OnInviteMoreButton();
    void OnClaimButton();
    void OnCloseButton();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Invite();
    void EmptyContainers();
    void OnRewardsClaimed();
    void OnClaimResponse(const std::shared_ptr<const Error>& error);

    Ref<ShopReferralPill> m_referralPill;
    Ref<SceneObject> m_buttonInvite;
    Ref<SceneObject> m_buttonInviteMore;
    Ref<SceneObject> m_buttonClaim;
    Ref<FriendCounter> m_friendCounter;
    Ref<SceneObject> m_rewardsContainer;
    Ref<SceneObject> m_rewardSlotTemplate;
    Ref<SceneObject> m_friendsProgressionBar;
    Ref<SceneObject> m_friendIconDisabled;
    Ref<SceneObject> m_friendIconActive;
    Ref<SceneObject> m_friendIconHighlighted;
    /// The player's invitation, shown once they have asked to invite.
    Ref<Localizer> m_inviteLinkText;

    bool m_inviteAlreadyPressed = false;
    bool m_claimAlreadyPressed = false;
    Shared<OfferPackReferral> m_pack;
    Ref<PopupController> m_loadingPopup;
    RoutineHandle m_delayedRefresh;
};

/// The shop's tile for invitations: the next reward, the friends counted, and a button that opens the popup to invite
/// or to claim.
class ShopReferralPill : public ShopMonoRewardPill {
    CLASS(ShopReferralPill, ShopMonoRewardPill)

public:
    EEconomyGroup GetTrackingId() const override;
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;
    void Refresh();

    void OnInfoButton() override;
    void OnClaimButton();
    void OnInviteButton();

    /// The popup that this pill opened last; none once it is gone.
    Ref<PopupShopReferral> popupReferralInstall;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OpenInfoPopup(bool trackInfoPopupEvent) override;
    void OnRewardsClaimed();

    Ref<FriendCounter> m_friendCounter;
    Ref<Button> m_buttonInvite;
    Ref<Button> m_buttonClaim;
};

}  // namespace game
