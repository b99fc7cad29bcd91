#pragma once

/// Brings what the China servers know of the player's purchases into the profile.
namespace game::DvTools {

/// The days left on the weekly and monthly cards and, once for each profile, when they were bought and last claimed.
void CardRequest();
/// The sum spent, once for each profile.
void RechargeRequest();

}  // namespace game::DvTools
