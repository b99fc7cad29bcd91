#pragma once

#include "game/app/editions/Flavour.h"

namespace game {

/// Holds the current edition.
class FlavourManager {
public:
    /// Never none, and the same object for as long as the application runs.
    static Ptr<Flavour> GetCurrentFlavour();
    static Flavour::EDevicePlatform GetDevicePlatform() { return Flavour::EDevicePlatform::Android; }
    /// A cheat: does nothing in production.
    static void SetCountryCodeOnInstall(std::string_view countryCode);

private:
    static void SetupCurrentFlavour();

    static inline std::optional<Flavour> s_current;
};

}  // namespace game
