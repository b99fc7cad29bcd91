/*
 * Links a new player to the one who invited them, and claims the rewards earned by inviting
 * others. A deep link's parameters wait in m_deepLinkParams until ReadReferralLink() or Update()
 * moves the inviter into the profile; Update() then reports it until the server answers. In the
 * other direction, GetInfoFromServer() refreshes the unlocked rewards in the profile, and
 * ReclaimAllFromServer() hands the player those that the server grants.
 */
#include "game/shop/ReferralManager.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/ShopEvents.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"

namespace game {

void ReferralManager::OnCreateInstance() {
    // Each deep link replaces the whole map, so parameters of an earlier one do not linger.
    Messenger::AddListener<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
        {this, [this](const std::map<std::string, std::string>& parameters) { m_deepLinkParams = parameters; }});
}

bool ReferralManager::ReadReferralLink() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (user->referralState != State::UNKNOWN) return false;
    // A referrer already in the profile wins over a new link. Update() does not pick it up by
    // itself: while the state is UNKNOWN it goes by the deep link alone.
    if (user->referrerUserId.empty()) return ReadReferralLinkInternal();
    user->referralState = State::PENDING_CONFIRMATION;
    return true;
}

bool ReferralManager::ReadReferralLinkInternal() {
    const auto inviter = m_deepLinkParams.find(std::string(INVITED_BY_DLINK_PARAM));
    if (inviter == m_deepLinkParams.end()) return false;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    user->referralState = State::PENDING_CONFIRMATION;
    user->referrerUserId = inviter->second;
    return true;
}

void ReferralManager::Update() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (user->referralState == State::REFERRAL_CONFIRMED || m_waitingServerResponse) return;
    if (user->referralState == State::UNKNOWN && !ReadReferralLinkInternal()) return;
    // The referral waits until tracking has a profile id; until then the state stays pending and
    // each update returns here.
    if (GVTrackingManager::Instance()->GetVXAProfileID().empty()) return;

    m_waitingServerResponse = true;
    GameServerManager::SharedInstance()->Referral_MarkReferral(user->referrerUserId,
                                                               {this, &ReferralManager::OnMarked});
}

void ReferralManager::OnMarked(const ErrorPtr& error, const ServerResponse& response) {
    m_waitingServerResponse = false;
    // The state is still pending here, so the next Update() sends the referral again.
    if (error || response.response.empty()) return;

    const Ptr<UserProfile> user = UsersManager::currentUser();
    const Json result = response.json()["result"];
    // A result of false also settles the matter; a null one leaves the state pending.
    if (!result.isNone()) user->referralState = State::REFERRAL_CONFIRMED;
    GVTrackingManager::Instance()->Notify_ReferralInstall(result.AsBool(), user->referrerUserId);
}

void ReferralManager::GetInfoFromServer() {
    if (const auto offer = OffersManager::GetActiveReferralOffer())
        GameServerManager::SharedInstance()->Referral_GetInfo(offer->def()->sku(), {this, &ReferralManager::OnInfo});
}

void ReferralManager::OnInfo(const ErrorPtr& error, const ServerResponse& response) {
    if (error) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const Json info = response.json();
    // A total of -1 is stored as 0.
    if (info.Has("total")) user->totalReferrals = std::max(info["total"].AsInt(), 0);
    // Without a list the rewards known so far stay; an empty list clears them.
    if (!info.Has("rewards")) return;

    user->unlockedReferralRewards.clear();
    for (const Json& entry : info["rewards"].items()) {
        const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(
            DefinitionsCategory::REFERRAL_REWARDS, entry["sku"].AsString());
        // A reward whose sku the local definitions lack is left out.
        if (!def) continue;
        const auto reward = std::make_shared<OfferPackReferralReward>();
        reward->InitFromRewardDefinition(def, EEconomyGroup::UNKNOWN);
        user->unlockedReferralRewards.push_back(reward);
    }
}

// For uid 42 the link ends in invitedby=42, the key that ReadReferralLinkInternal() looks for.
std::string ReferralManager::InvitationLink() const {
    const std::string uid = GameServerManager::SharedInstance()->GetLatestUID();
    if (uid.empty()) return {};
    return fmt::format("{}{}={}", INVITATION_LINK_BASE, INVITED_BY_DLINK_PARAM, uid);
}

void ReferralManager::ReclaimAllFromServer() {
    if (const auto offer = OffersManager::GetActiveReferralOffer()) {
        GameServerManager::SharedInstance()->Referral_ReclaimAll(offer->def()->sku(),
                                                                 {this, &ReferralManager::OnReclaimed});
    }
}

void ReferralManager::OnReclaimed(const ErrorPtr& error, const ServerResponse& response) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    auto& unlocked = user->unlockedReferralRewards;
    bool claimed = false;

    const Json granted = error ? Json() : response.json()["rewards"];
    for (const Json& entry : granted.items()) {
        const auto found =
            std::ranges::find(unlocked, entry["sku"].AsString(), &OfferPackReferralReward::referralRewardSku);
        if (found == unlocked.end()) continue;
        // Copied out first, as erase() invalidates the iterator. Erasing makes each unlocked entry
        // pay once: a sku granted twice needs two entries.
        const RewardPtr reward = (*found)->reward();
        unlocked.erase(found);
        user->PushReward(reward);
        claimed = true;
    }

    if (claimed) {
        PersistenceFacade::instance()->Save_Request(true);
        Messenger::Broadcast<MessengerEvents::REFERRAL_REWARDS_CLAIMED>();
    }
    // Sent after an error or an empty grant as well, so that a listener waiting for the answer is
    // not left hanging.
    Messenger::Broadcast<MessengerEvents::REFERRAL_REWARDS_CLAIM_RESPONSE_RECEIVED>(error);
}

}  // namespace game
