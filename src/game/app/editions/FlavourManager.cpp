#include "game/app/editions/FlavourManager.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/app/editions/FlavourFactory.h"

namespace game {

Ptr<Flavour> FlavourManager::GetCurrentFlavour() {
    if (!s_current) SetupCurrentFlavour();
    return &*s_current;
}

void FlavourManager::SetupCurrentFlavour() {
    const std::string country;  // TODO(platform): PlatformUtils::Country_GetCodeOnInstall
    s_current = FlavourFactory::CreateFlavour(country, GetDevicePlatform());
}

void FlavourManager::SetCountryCodeOnInstall(std::string_view countryCode) {
    if (!FeatureSettingsManager::AreCheatsEnabled()) return;
    // TODO(profile): PersistencePrefs::setCountryCodeOnInstall(countryCode)
    SetupCurrentFlavour();
}

}  // namespace game
