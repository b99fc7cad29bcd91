/*
 * Keeps quality profiles sorted by rating and picks one for a device's rating and memory. Adding a
 * profile maintains the rising order and the unique names that the lookups and the choice rely on.
 * A profile's position in the list serves as its level.
 */
#include "game/app/quality/DeviceQualityManager.h"

#include "game/app/quality/FeatureSettings.h"

namespace game {
namespace {

/// What a device counts as having when it reports less than any profile needs.
constexpr int ASSUMED_MEMORY = 1024;

}  // namespace

void DeviceQualityManager::Profiles_AddData(ProfileData profile) {
    if (Find(profile.name)) return;
    // Goes after equal ratings, so profiles that tie keep the order in which they were added.
    const auto place = std::ranges::upper_bound(m_profiles, profile.rating, {}, &ProfileData::rating);
    m_profiles.insert(place, std::move(profile));
}

// The pointer is into the vector, so it holds only until a profile is added or the list is
// cleared.
const DeviceQualityManager::ProfileData* DeviceQualityManager::Find(std::string_view name) const {
    const auto found = std::ranges::find(m_profiles, name, &ProfileData::name);
    return found == m_profiles.end() ? nullptr : &*found;
}

std::vector<std::string> DeviceQualityManager::Profiles_Names() const {
    std::vector<std::string> names;
    for (const ProfileData& profile : m_profiles) names.push_back(profile.name);
    return names;
}

Json DeviceQualityManager::Profiles_GetDataAsJSON(std::string_view name) const {
    const ProfileData* profile = Find(name);
    return profile ? profile->json : Json();
}

float DeviceQualityManager::Profiles_ProfileNameToRating(std::string_view name) const {
    const ProfileData* profile = Find(name);
    return profile ? profile->rating : -1.f;
}

int DeviceQualityManager::Profiles_ProfileNameToOrder(std::string_view name) const {
    return Profiles_GetDataAsJSON(name)[FeatureSettings::KEY_ORDER].AsInt(-1);
}

std::string DeviceQualityManager::Profiles_RatingToProfileName(float rating, int memorySize) const {
    if (m_profiles.empty()) return {};
    // With a lowest requirement of 512, a report of 0 counts as 1024.
    if (memorySize < Profiles_GetMinMemoryRequired()) memorySize = ASSUMED_MEMORY;
    const ProfileData* best = &m_profiles.front();
    // No early exit, as a higher rating may need less memory than the one before. With (0.2, 500),
    // (0.5, 3000) and (0.8, 2000), a device of 0.9 and 2048 MB gets the third.
    for (const ProfileData& profile : m_profiles) {
        if (profile.rating <= rating && profile.minMemory <= memorySize) best = &profile;
    }
    return best->name;
}

int DeviceQualityManager::Profiles_GetMaxProfileLevel(int memorySize) const {
    int highest = 0;
    for (int level = 0; level < std::ssize(m_profiles); ++level) {
        // Looks at memory alone, whatever the profile's rating.
        if (m_profiles[level].minMemory <= memorySize) highest = level;
    }
    return highest;
}

int DeviceQualityManager::Profiles_GetMinMemoryRequired() const {
    return m_profiles.empty() ? 0 : std::ranges::min_element(m_profiles, {}, &ProfileData::minMemory)->minMemory;
}

}  // namespace game
