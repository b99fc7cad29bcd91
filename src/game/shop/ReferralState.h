#pragma once

namespace game {

/// How far the server has got with confirming who invited the player. Saved by number.
enum class ReferralState { UNKNOWN = 0, PENDING_CONFIRMATION = 1, REFERRAL_CONFIRMED = 3 };

}  // namespace game
