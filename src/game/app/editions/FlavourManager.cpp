/*
 * Builds the current edition on first request and keeps it in one static slot.
 */
#include "game/app/editions/FlavourManager.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/app/editions/FlavourFactory.h"
#include "game/platform/native/PlatformUtils.h"
#include "game/profile/PersistencePrefs.h"

namespace game {

Ptr<Flavour> FlavourManager::GetCurrentFlavour() {
    if (!s_current) SetupCurrentFlavour();
    return &*s_current;
}

void FlavourManager::SetupCurrentFlavour() {
    // Assigning into the filled slot keeps the object's address, so pointers handed out earlier
    // see the new edition.
    s_current =
        FlavourFactory::CreateFlavour(PlatformUtils::Instance()->Country_GetCodeOnInstall(), GetDevicePlatform());
}

void FlavourManager::SetCountryCodeOnInstall(std::string_view countryCode) {
    if (!FeatureSettingsManager::AreCheatsEnabled()) return;
    // Stored before the rebuild, which asks for the country code again.
    PersistencePrefs::CountryCodeOnInstall.Set(std::string(countryCode));
    SetupCurrentFlavour();
}

}  // namespace game
