#pragma once

#include "engine/base/Json.h"

namespace game {

/// The quality profiles, in rising order of rating, and what each asks of a device. Memory is in megabytes.
class DeviceQualityManager {
public:
    struct ProfileData {
        std::string name;
        float rating = 0.f;  ///< The least that a device must have.
        int minMemory = 0;
        Json json;  ///< Its feature settings.
    };

    void Profiles_Clear() { m_profiles.clear(); }
    /// The first profile of a name wins.
    void Profiles_AddData(ProfileData profile);

    std::vector<std::string> Profiles_Names() const;
    /// None for an unknown name.
    Json Profiles_GetDataAsJSON(std::string_view name) const;
    // -1 for an unknown name.
    float Profiles_ProfileNameToRating(std::string_view name) const;
    int Profiles_ProfileNameToOrder(std::string_view name) const;

    /// The highest profile that fits, or else the lowest. Empty when there are none.
    std::string Profiles_RatingToProfileName(float rating, int memorySize) const;
    /// The position of the highest profile that fits the memory, or 0.
    int Profiles_GetMaxProfileLevel(int memorySize) const;
    int Profiles_GetMinMemoryRequired() const;

private:
    const ProfileData* Find(std::string_view name) const;

    std::vector<ProfileData> m_profiles;
};

}  // namespace game
