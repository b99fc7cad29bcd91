/*
 * Shows the shop's friend invitations as a tile and as a popup, both drawn from the referral total
 * and the unlocked rewards on the current user's profile. The tile hands its pack to the popup and
 * opens it; inviting and claiming go from the popup to ReferralManager. A claim comes back as
 * messenger events: one closes the loading popup and shows any error, the other saves the profile
 * and moves on to the reward screen, while the tile rebuilds itself. The popup's Refresh only adds
 * icons and slots, so its containers are emptied beforehand.
 */
#include "game/menus/shop/ShopReferral.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/profile/Error.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

// These lists name the linked objects, colours and handlers; state worked out at run time, such as
// m_friendsCount or m_pack, stays out. A member renamed in the header has to be renamed here as
// well.
DESCRIBE(FriendCounter, m_friendIcon, m_friendIconHighlighted, m_counterText, m_textColor, m_textColorHighlighted)
DESCRIBE(OfferItemSlotReferral, m_connectorDisabled, m_connectorHighlighted, m_vfxGlow, m_tick)
DESCRIBE(PopupShopReferral, m_referralPill, m_buttonInvite, m_buttonInviteMore, m_buttonClaim, m_friendCounter,
         m_rewardsContainer, m_rewardSlotTemplate, m_friendsProgressionBar, m_friendIconDisabled, m_friendIconActive,
         m_friendIconHighlighted, m_inviteLinkText, OnShowPostAnimation, OnInviteButton, OnInviteMoreButton,
         OnClaimButton, OnCloseButton)
DESCRIBE(ShopReferralPill, m_friendCounter, m_buttonInvite, m_buttonClaim, OnClaimButton, OnInviteButton)

namespace {

// With no current user the total is 0, so the counter and the tile can still be filled.
int TotalReferrals() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user ? user->totalReferrals : 0;
}

bool HasUnlockedRewards() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user && !user->unlockedReferralRewards.empty();
}

/// After the last milestone the friends count again from 1.
int InRound(int count, int max) {
    // With max 5, a count of 5 stays 5, 7 gives (7 - 1) % 5 + 1 = 2, and 10 gives 5 again, so a
    // completed round reads as full and not as 0. A max of 0 leaves the count alone and avoids a
    // division by zero.
    return max > 0 && count > max ? (count - 1) % max + 1 : count;
}

void SetActive(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

void DestroyChildren(SceneObject* parent) {
    if (!parent) return;
    // The loop walks its own copy of the list, so children that leave the parent as they are
    // destroyed cannot upset the iteration.
    const std::vector<SceneObject*> children = parent->children();
    for (SceneObject* child : children) child->DestroyNow();
}

}  // namespace

// Friend counter

void FriendCounter::InitFromOfferPack(const Shared<OfferPackReferral>& offer) {
    // The pack is stored even when it is null: that stops OnFrame from updating, while the text
    // and icons keep what they last showed.
    m_offerPack = offer;
    if (!offer) return;
    m_friendsCount = TotalReferrals();
    m_friendsMilestones = offer->GetFriendsRequired();
    // The last milestone is taken as the length of the round, which relies on the pack listing its
    // milestones in ascending order.
    m_maxFriendsAmount = m_friendsMilestones.empty() ? 0 : m_friendsMilestones.back();
    Refresh();
}

void FriendCounter::OnFrame() {
    if (!m_offerPack || TotalReferrals() == m_friendsCount) return;
    // The raw total has to be stored again before Refresh, because Refresh folds m_friendsCount
    // into the round in place.
    m_friendsCount = TotalReferrals();
    Refresh();
}

void FriendCounter::Refresh() {
    // Folding twice does no harm: a count already between 0 and the maximum comes back unchanged,
    // so Refresh can also be called on its own.
    m_friendsCount = InRound(m_friendsCount, m_maxFriendsAmount);
    const bool milestone = std::ranges::find(m_friendsMilestones, m_friendsCount) != m_friendsMilestones.end();
    SetActive(m_friendIcon.get(), !milestone);
    SetActive(m_friendIconHighlighted.get(), milestone);
    if (!m_counterText) return;
    const Color color = milestone ? m_textColorHighlighted : m_textColor;
    std::string hex = color.ToHex(false);
    std::ranges::transform(hex, hex.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    m_counterText->setText(fmt::format("<color=#{}>{} / {}", hex, m_friendsCount, m_maxFriendsAmount));
}

// Reward slot

void OfferItemSlotReferral::InitFromItem(const Shared<OfferPackItem>& item, OfferPackReferralReward::State state) {
    using State = OfferPackReferralReward::State;
    OfferItemSlot::InitFromItem(item);
    m_state = state;
    // The two connectors are opposites, so one of them shows in each state: the highlighted one
    // covers both a reward ready to claim and one already claimed.
    SetActive(m_connectorDisabled.get(), state == State::NOT_AVAILABLE);
    SetActive(m_connectorHighlighted.get(), state != State::NOT_AVAILABLE);
    SetActive(m_vfxGlow.get(), state == State::READY_TO_CLAIM);
    SetActive(m_tick.get(), state == State::CLAIMED);
    // The amount is only ever hidden here, never shown again. That is enough for the popup, which
    // makes new slots from the template each time it refreshes.
    if (m_amountText && state == State::CLAIMED) m_amountText->object().SetActive(false);
}

// Popup

void PopupShopReferral::OnCreate() {
    Messenger::AddListener<MessengerEvents::REFERRAL_REWARDS_CLAIMED>({this, &PopupShopReferral::OnRewardsClaimed});
    Messenger::AddListener<MessengerEvents::REFERRAL_REWARDS_CLAIM_RESPONSE_RECEIVED>(
        {this, &PopupShopReferral::OnClaimResponse});
}

// The listeners are removed with the same object and method pairs that OnCreate added. The pending
// refresh is stopped too, since it would otherwise call into a destroyed popup.
void PopupShopReferral::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::REFERRAL_REWARDS_CLAIMED>({this, &PopupShopReferral::OnRewardsClaimed});
    Messenger::RemoveListener<MessengerEvents::REFERRAL_REWARDS_CLAIM_RESPONSE_RECEIVED>(
        {this, &PopupShopReferral::OnClaimResponse});
    m_delayedRefresh.Stop();
    // The loading popup is an object of its own, loaded by OnClaimButton, so it has to be
    // destroyed separately.
    if (m_loadingPopup) m_loadingPopup->object().Destroy();
}

void PopupShopReferral::InitFromOfferPack(const Shared<OfferPack>& pack) {
    auto referral = std::dynamic_pointer_cast<OfferPackReferral>(pack);
    // A pack of another kind is ignored, and the popup keeps the pack and contents it had.
    if (!referral) return;
    m_pack = std::move(referral);
    EmptyContainers();
    m_inviteAlreadyPressed = false;
    if (m_friendCounter) m_friendCounter->InitFromOfferPack(m_pack);
    // Stopping the earlier call first means that two initialisations in quick succession lead to
    // one Refresh. Two would fill the emptied containers twice and double each icon and slot.
    m_delayedRefresh.Stop();
    m_delayedRefresh = RoutineRunner::DelayedCallByFrames({this, &PopupShopReferral::Refresh}, 2);
}

void PopupShopReferral::EmptyContainers() {
    DestroyChildren(m_friendsProgressionBar.get());
    DestroyChildren(m_rewardsContainer.get());
}

void PopupShopReferral::Clear() {
    EmptyContainers();
    m_inviteAlreadyPressed = false;
    if (m_inviteLinkText) m_inviteLinkText->object().SetActive(false);
}

// Rebuilds the bar, the reward slots and the buttons from the profile. It appends to the
// containers, so callers empty them first.
void PopupShopReferral::Refresh() {
    using State = OfferPackReferralReward::State;
    if (!m_pack || m_pack->items().empty()) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const auto& unlocked = user->unlockedReferralRewards;
    const std::vector<int> milestones = m_pack->GetFriendsRequired();
    const int max = milestones.back();
    const int shown = InRound(user->totalReferrals, max);

    if (m_friendsProgressionBar) {
        for (int n = 1; n <= max; ++n) {
            const bool milestone = std::ranges::find(milestones, n) != milestones.end();
            // The disabled icon wins over the milestone one. With milestones 1, 3 and 5 and a
            // total of 7, shown is 2: friend 1 is highlighted, friend 2 active, and 3 to 5 are
            // disabled, although 3 and 5 are milestones.
            const Ref<SceneObject>& icon = n > shown   ? m_friendIconDisabled
                                           : milestone ? m_friendIconHighlighted
                                                       : m_friendIconActive;
            if (!icon) continue;
            const Ptr<SceneObject> copy = icon->Instantiate(m_friendsProgressionBar.get());
            copy->SetActive(true);
        }
    }

    if (m_rewardsContainer && m_rewardSlotTemplate && max > 0) {
        for (const Shared<OfferPackItem>& item : m_pack->items()) {
            const auto reward = std::dynamic_pointer_cast<OfferPackReferralReward>(item);
            if (!reward) continue;
            const bool ready = std::ranges::any_of(unlocked, [&](const Shared<OfferPackReferralReward>& r) {
                return r->referralRewardSku() == reward->referralRewardSku();
            });
            // The unlocked list is checked before the count, because a reward may still be
            // unclaimed when the next round has begun. With a last milestone of 5 and a total of
            // 7, shown is 2, yet an unlocked reward for 5 friends stays ready to claim. A reward
            // that has been reached and is not in the list counts as claimed.
            const State state = ready                               ? State::READY_TO_CLAIM
                                : shown < reward->friendsRequired() ? State::NOT_AVAILABLE
                                                                    : State::CLAIMED;
            const Ptr<SceneObject> copy = m_rewardSlotTemplate->Instantiate(m_rewardsContainer.get());
            copy->SetActive(true);
            if (const Ptr<OfferItemSlotReferral> slot = copy->GetComponent<OfferItemSlotReferral>())
                slot->InitFromItem(item, state);
            if (const Ptr<RectTransform> rect = copy->GetComponent<RectTransform>()) {
                // Half a step back puts the slot at the middle of its friend's share of the width.
                // With max 5, friend 3 gives 2.5 / 5 = 0.5 and friend 5 gives 0.9. Both anchors
                // get the same x, while their heights keep the template's values.
                const float x = (static_cast<float>(reward->friendsRequired()) - 0.5f) / static_cast<float>(max);
                rect->SetAnchors({x, rect->anchorMin().y}, {x, rect->anchorMax().y});
            }
        }
    }

    // Exactly one of the three buttons is active: claiming comes first, and the choice between the
    // two invite buttons depends on whether the player has already pressed one.
    const bool claimable = !unlocked.empty();
    SetActive(m_buttonClaim.get(), claimable);
    SetActive(m_buttonInvite.get(), !claimable && !m_inviteAlreadyPressed);
    SetActive(m_buttonInviteMore.get(), !claimable && m_inviteAlreadyPressed);

    if (m_inviteLinkText) {
        m_inviteLinkText->object().SetActive(m_inviteAlreadyPressed);
        const std::string link = ReferralManager::instance()->InvitationLink();
        // An empty link is shown as a missing connection, so the player never sees the sentence
        // with a gap in it.
        if (link.empty()) {
            m_inviteLinkText->Localize("TID_GEN_NO_CONNECTION");
        } else {
            m_inviteLinkText->Localize("TID_REFERRAL_LINK", {link});
        }
    }
}

void PopupShopReferral::OnShowPostAnimation() {
    if (m_pack) m_pack->NotifyPopupDisplayed();
}

void PopupShopReferral::Invite() {
    ReferralManager::instance()->InviteFriends(EReferralOrigin::Shop);
    // The containers are emptied because Refresh appends to them, and the flag is set before
    // Refresh because it brings up the link and the "invite more" button.
    EmptyContainers();
    m_inviteAlreadyPressed = true;
    Refresh();
}

void PopupShopReferral::OnInviteButton() {
    GVTrackingManager::Instance()->Notify_ReferralPopup(EReferralPopupName::InfoPopup, EReferralAction::Invite);
    Invite();
}

void PopupShopReferral::OnInviteMoreButton() {
    GVTrackingManager::Instance()->Notify_ReferralPopup(EReferralPopupName::InfoPopup, EReferralAction::InviteMore);
    Invite();
}

void PopupShopReferral::OnClaimButton() {
    GVTrackingManager::Instance()->Notify_ReferralPopup(EReferralPopupName::InfoPopup, EReferralAction::Claim);
    ReferralManager::instance()->ReclaimAllFromServer();
    m_claimAlreadyPressed = true;
    // The loading popup is loaded on the first claim and reused for later ones. Nothing is handed
    // out here: the outcome arrives through the two events registered in OnCreate.
    if (!m_loadingPopup) m_loadingPopup = PopupManager::LoadPopup(PopupLoading::PATH_LITE).get();
    if (m_loadingPopup) m_loadingPopup->Open();
}

void PopupShopReferral::OnCloseButton() {
    GVTrackingManager::Instance()->Notify_ReferralPopup(EReferralPopupName::InfoPopup, EReferralAction::Close);
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

void PopupShopReferral::OnClaimResponse(const std::shared_ptr<const Error>& error) {
    if (m_loadingPopup && m_loadingPopup->isOpen()) m_loadingPopup->Close(false);
    // No error means there is nothing to report here; moving on to the rewards is left to
    // OnRewardsClaimed.
    if (!error) return;
    const std::string text =
        LocalizationManager::SharedInstance()->Localize("TID_GEN_ERROR") + "\n" + error->ToString();
    if (const Ptr<UIFeedbackText> feedback =
            UIFeedbackText::CreateAndLaunch(text, {0.5f, 0.5f}, GetComponent<RectTransform>().get())) {
        if (const Ptr<Text> label = feedback->text()) label->setColor(UIConstants::ERROR_MESSAGE_COLOR());
        feedback->setDuration(3.f);
    }
}

void PopupShopReferral::OnRewardsClaimed() {
    // The claimed rewards are already on the profile's reward stack, and saved: the reward screen hands them out.
    PersistenceFacade::instance()->Save_Request(true);
    PopupManager::Clear(true);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Without a menu the method ends here, with the popups cleared and the save already requested.
    if (!menu) return;
    if (ScreenData* screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui) {
        // The reward flow is started before the change of screen. If the screen or its component
        // is not found, the change is still requested.
        if (const Ptr<PendingRewardScreen> rewards = screen->ui->GetComponent<PendingRewardScreen>())
            rewards->StartFlow(false);
    }
    menu->GoToScreen(MenuScreen::PENDING_REWARD, false);
}

// Pill

EEconomyGroup ShopReferralPill::GetTrackingId() const {
    return EEconomyGroup::SHOP_AD_OFFER_PACK;
}

void ShopReferralPill::OnCreate() {
    Messenger::AddListener<MessengerEvents::REFERRAL_REWARDS_CLAIMED>({this, &ShopReferralPill::OnRewardsClaimed});
}

void ShopReferralPill::OnDestroy() {
    ShopMonoRewardPill::OnDestroy();
    Messenger::RemoveListener<MessengerEvents::REFERRAL_REWARDS_CLAIMED>({this, &ShopReferralPill::OnRewardsClaimed});
}

// A claim alters both the unlocked rewards and the next one to show, so the whole tile is set up
// again and not just its buttons.
void ShopReferralPill::OnRewardsClaimed() {
    InitFromOfferPack(m_pack);
}

void ShopReferralPill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    const auto referral = std::dynamic_pointer_cast<OfferPackReferral>(pack);
    // The index is chosen before the base class initialises, so that it can work with the right
    // item. It falls back to 0 when there is no next reward or the pack is not a referral one.
    m_itemIndex = 0;
    if (referral) {
        if (const auto next = referral->GetNextReward(TotalReferrals())) m_itemIndex = referral->GetRewardIndex(*next);
    }
    ShopMonoRewardPill::InitFromOfferPack(pack);
    if (m_friendCounter) m_friendCounter->InitFromOfferPack(referral);
    Refresh();
}

void ShopReferralPill::Refresh() {
    const bool claimable = HasUnlockedRewards();
    if (m_buttonClaim) m_buttonClaim->object().SetActive(claimable);
    if (m_buttonInvite) m_buttonInvite->object().SetActive(!claimable);
}

void ShopReferralPill::OpenInfoPopup(bool) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupShopReferral::PATH);
    if (!popup) return;
    popupReferralInstall = popup->GetComponent<PopupShopReferral>().get();
    // The popup receives its pack before it opens, as its contents and the notice sent by
    // OnShowPostAnimation both depend on it.
    if (popupReferralInstall) popupReferralInstall->InitFromOfferPack(m_pack);
    popup->Open();
}

void ShopReferralPill::OnInfoButton() {
    // Presses on the tile are tracked under the Shop name and those inside the popup under
    // InfoPopup, which keeps the two apart.
    GVTrackingManager::Instance()->Notify_ReferralPopup(EReferralPopupName::Shop, EReferralAction::Info);
    OpenInfoPopup(true);
}

void ShopReferralPill::OnClaimButton() {
    if (popupReferralInstall && !popupReferralInstall->claimAlreadyPressed())
        GVTrackingManager::Instance()->Notify_ReferralPopup(EReferralPopupName::Shop, EReferralAction::Claim);
    OpenInfoPopup(true);
}

void ShopReferralPill::OnInviteButton() {
    if (popupReferralInstall && !popupReferralInstall->inviteAlreadyPressed())
        GVTrackingManager::Instance()->Notify_ReferralPopup(EReferralPopupName::Shop, EReferralAction::Invite);
    OpenInfoPopup(true);
}

}  // namespace game
