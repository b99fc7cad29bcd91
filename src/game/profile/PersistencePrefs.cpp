/*
 * Reads and writes typed preferences through the engine's Preferences, which here hold only texts
 * and ints, so the other types are mapped onto those two. Each Set marks the module dirty, and
 * Update flushes once for however many Sets came before it.
 */
#include "game/profile/PersistencePrefs.h"

#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "game/profile/PersistenceUtils.h"

namespace game::PersistencePrefs {
namespace {

// The keys that Clear deletes. A new Entry in the header has to be added here too, or its value
// survives a Clear.
constexpr std::string_view KEYS[] = {"activeProfileName",
                                     IsCloudSaveEnabled.key,
                                     Social_PlatformKey.key,
                                     Social_Id.key,
                                     Social_ProfileName.key,
                                     Social_WasLoggedInWhenQuit.key,
                                     Social_EverLoggedInExplicitly.key,
                                     Social_ImplicitMergeState.key,
                                     ServerUserId.key,
                                     SavePathsLatestIndex.key,
                                     UserProfileName.key,
                                     ServerLanguage.key,
                                     LatestMarketingIdNotified.key,
                                     MarketingId.key,
                                     Cp2InterstitialLatestAt.key,
                                     CountryCodeOnInstall.key,
                                     BackupProgress.key,
                                     BackupUserId.key,
                                     BackupAnonymousUserId.key};

bool s_isDirty = false;

}  // namespace

template <class T>
T Entry<T>::operator()() const {
    if constexpr (std::is_same_v<T, std::string>) {
        return Preferences::GetString(key);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        // Kept as text, because an int preference could not hold 64 bits. Missing or unreadable
        // text gives 0; whenMissing plays no part here.
        return Numbers::ParseLong(Preferences::GetString(key)).value_or(0);
    } else if constexpr (std::is_same_v<T, bool>) {
        // Only a stored 1 is true; any other number reads as false.
        return Preferences::GetInt(key, whenMissing) == 1;
    } else {
        return static_cast<T>(Preferences::GetInt(key, whenMissing));
    }
}

template <class T>
void Entry<T>::Set(const T& value) const {
    if constexpr (std::is_same_v<T, std::string>) {
        Preferences::SetString(key, value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        Preferences::SetString(key, Numbers::ToString(value));
    } else {
        Preferences::SetInt(key, static_cast<int>(value));
    }
    s_isDirty = true;
}

// The templates are defined in this file, so a type that is not instantiated here fails to link
// when another file uses it.
template struct Entry<std::string>;
template struct Entry<bool>;
template struct Entry<int>;
template struct Entry<int64_t>;
template struct Entry<EMergeState>;

std::string ActiveProfileName() {
    return std::string(PersistenceUtils::DEFAULT_PROFILE);
}

int ServerUserIdAsInt() {
    return Numbers::ParseInt(ServerUserId()).value_or(0);
}

void Update() {
    // The exchange clears the mark while testing it, so calls without a Set in between cost no
    // disk write.
    if (std::exchange(s_isDirty, false)) Preferences::Flush();
}

void Clear() {
    for (const std::string_view key : KEYS) Preferences::Delete(key);
}

}  // namespace game::PersistencePrefs
