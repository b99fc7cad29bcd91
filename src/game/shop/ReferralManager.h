#pragma once

#include "game/analytics/TrackingEnums.h"
#include "game/core/singletons/Singleton.h"
#include "game/net/facade/ServerCommand.h"
#include "game/shop/ReferralState.h"

namespace game {

/// Invitations. It tells the server once who invited this player, and fetches what this player has earned by inviting
/// others. The state is in the profile.
class ReferralManager : public Singleton<ReferralManager> {
public:
    using State = ReferralState;

    static constexpr std::string_view INVITED_BY_DLINK_PARAM = "invitedby";
    /// What an invitation opens, before the inviter's parameter.
    static constexpr std::string_view INVITATION_LINK_BASE = "gorvland://invite?";

    /// Once the profile has loaded. True when there is now an invitation to confirm.
    bool ReadReferralLink();
    void Update();

    // Both do nothing without an active referral offer.
    /// Refreshes the profile's count of friends and unlocked rewards.
    void GetInfoFromServer();
    /// The rewards are on the reward stack, and saved, by the time that REFERRAL_REWARDS_CLAIMED is sent.
    void ReclaimAllFromServer();
    /// The player passes the invitation on by hand: the popup shows it.
    void InviteFriends(EReferralOrigin origin) {}
    /// The link that makes a new player this player's friend; empty until the server knows the player.
    std::string InvitationLink() const;

private:
    void OnCreateInstance() override;
    bool ReadReferralLinkInternal();
    void OnMarked(const ErrorPtr& error, const ServerResponse& response);
    void OnInfo(const ErrorPtr& error, const ServerResponse& response);
    void OnReclaimed(const ErrorPtr& error, const ServerResponse& response);

    std::map<std::string, std::string> m_deepLinkParams;
    bool m_waitingServerResponse = false;
};

}  // namespace game
