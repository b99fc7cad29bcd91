#pragma once

#include "game/core/singletons/SingletonAsset.h"

namespace game {

/// What each country demands, for when the server does not say.
class GDPRSettings : public SingletonAsset<GDPRSettings> {
    CLASS(GDPRSettings, SingletonAsset<GDPRSettings>)

public:
    /// Flags.
    enum class CountryGroup { ALL = -1, NONE = 0, GDPR = 2, COPPA = 4, NO_UNDERAGE_PURCHASE_INCENTIVATION = 8 };

    struct CountrySetup {
        RECORD(CountrySetup)

        bool hasAgeRestriction = true;
        int ageRestriction = 16;
        bool requiresConsent = true;
        CountryGroup group = CountryGroup::GDPR;
    };

    static const std::map<std::string, CountrySetup>& countryList() { return instance()->m_countryList; }
    /// The default set-up for a country that is not listed.
    static const CountrySetup& GetSetup(const std::string& countryCode);
    static int GetAgeRestriction(const std::string& countryCode) { return GetSetup(countryCode).ageRestriction; }
    static bool GetRequiresConsent(const std::string& countryCode) { return GetSetup(countryCode).requiresConsent; }
    static bool CheckCountryGroup(const std::string& countryCode, CountryGroup toCheck);

private:
    std::map<std::string, CountrySetup> m_countryList;
    CountrySetup m_defaultSetup;
};

}  // namespace game
