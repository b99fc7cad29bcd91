#pragma once

#include "game/platform/consent/GDPRManager.h"

namespace game {

/// Finds out what the player's country demands in age and consent: from the server or, when that does not say in time,
/// from what the game knows about the device's country.
class CountryCheck : public GDPRListenerBase {
public:
    /// In real seconds.
    static constexpr double TIMEOUT = 15;

    void Start();
    /// Once a frame, until it says that it is done.
    bool Update();

private:
    void onGDPRInfoReceivedFromServer(const std::string& country, int ageRestriction, bool consentRequired) override;
    void onGDPRInfoResponseError(int errorCode) override;

    double m_timeoutAt = 0;
    std::optional<std::string> m_country;  // none until there is an answer
};

}  // namespace game
