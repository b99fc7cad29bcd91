/*
 * Turns one case id into a pair of save strings and a set of faults, then hands them to the debug
 * drivers. `AtLaunch` is the table of situations; the constructor maps a Settings id to its Launch
 * row, reads the row and sets every switch from it. The drivers must be set up before the switches
 * are, since those are written straight onto them. Production leaves before any of this.
 */
#include "game/profile/debug/PersistenceFacadeConfigDebug.h"

#include "engine/reflect/Enum.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"

namespace game {
namespace {

using Case = PersistenceFacadeConfigDebug::EUserCaseId;

// The two saves hold different dragons, so the one in play shows which copy won.
constexpr std::string_view LOCAL = PersistenceFacadeConfigDebug::LOCAL_DRAGON_SKU;
constexpr std::string_view CLOUD = PersistenceFacadeConfigDebug::CLOUD_DRAGON_SKU;
// A plain C string, because `Situation` turns it into a `std::string` implicitly, which a
// `string_view` does not allow. `CORRUPTED` has the same type for the same reason.
constexpr const char* EMPTY = "{}";
/// A save of an older layout that lacks its last brace.
constexpr const char* CORRUPTED =
    R"({"userProfile":{"sc":0,"pc":0,"timestamp":0},"User":{"NumGameLoops":0,"deviceName":"","modifiedTime":0})";

// One bit each, so that a row can join several: `NO_CONNECTION | FULL_DISK` is 4 + 1 = 5, and the
// constructor tests each bit by itself. A new trouble needs the next free power of two and a line
// in the constructor.
enum Trouble {
    FULL_DISK = 1,
    NO_PERMISSION = 2,
    NO_CONNECTION = 4,
    NO_SERVER_LOGIN = 8,
    NO_SOCIAL_LOGIN = 16,
    NO_FETCH = 32,
    NO_UPLOAD = 64,
    MERGE = 128
};

// An empty `local` makes the debug driver report that no save was found. A row that names no
// troubles gets 0, which leaves every service working.
struct Situation {
    std::string local;
    std::string cloud;
    int troubles = 0;
};

// Builds a save from the default profile data, with the social state written as the name of its
// enum value. Time played is what sets the More, Less and Equal rows apart, such as 10 against
// 100.
std::string Save(ESocialState socialState, std::string_view dragonSku, int timePlayed = 0) {
    return PersistenceUtils::GetDefaultDataFromProfile({}, dragonSku, {}, EnumName(socialState), timePlayed).ToString();
}

// Knows Launch ids only; a Settings id has to be mapped before the call.
Situation AtLaunch(Case id) {
    using enum ESocialState;
    using enum Case;
    switch (id) {
        case Launch_Local_NotFound_Cloud_NoConnection: return {{}, EMPTY, NO_CONNECTION};
        case Launch_Local_NotFound_Error_FullDisk_Cloud_NoConnection: return {{}, EMPTY, NO_CONNECTION | FULL_DISK};
        case Launch_Local_Error_LoadPermission_Cloud_NoConnection:
            return {Save(LoggedIn, ""), EMPTY, NO_CONNECTION | NO_PERMISSION};
        case Launch_Local_NeverLoggedIn_Cloud_NoConnection: return {Save(NeverLoggedIn, LOCAL), EMPTY, NO_CONNECTION};
        case Launch_Local_LoggedIn_Cloud_NoConnection: return {Save(LoggedIn, LOCAL), EMPTY, NO_CONNECTION};
        case Launch_Local_LoggedInAndIncentivised_Cloud_NoConnection:
            return {Save(LoggedInAndIncentivised, LOCAL), EMPTY, NO_CONNECTION};
        case Launch_Local_LoggedIn_Cloud_Error_NotLoggedInServer:
            return {Save(LoggedIn, LOCAL), EMPTY, NO_SERVER_LOGIN};
        case Launch_Local_NeverLoggedIn_Cloud_Error_NotLoggedInSocial:
            return {Save(NeverLoggedIn, LOCAL), EMPTY, NO_SOCIAL_LOGIN};
        case Launch_Local_NeverLoggedIn_Cloud_Error_GetPersistence:
            return {Save(NeverLoggedIn, LOCAL), EMPTY, NO_FETCH};
        case Launch_Local_NeverLoggedIn_Cloud_More: return {Save(NeverLoggedIn, LOCAL, 10), Save(LoggedIn, CLOUD, 100)};
        case Launch_Local_NeverLoggedIn_Error_FullDisk_Cloud_More:
            return {Save(NeverLoggedIn, LOCAL, 10), Save(LoggedIn, CLOUD, 100), FULL_DISK};
        case Launch_Local_NeverLoggedIn_Cloud_Less: return {Save(NeverLoggedIn, LOCAL, 100), Save(LoggedIn, CLOUD, 10)};
        case Launch_Local_NeverLoggedIn_Cloud_Equal:
            return {Save(NeverLoggedIn, LOCAL, 100), Save(NeverLoggedIn, CLOUD, 100)};
        case Launch_Local_NeverLoggedIn_Cloud_Less_Error_Upload:
            return {Save(NeverLoggedIn, LOCAL, 100), Save(LoggedIn, CLOUD, 10), NO_UPLOAD};
        case Launch_Local_NeverLoggedIn_Cloud_Less_Social_Account_With_Progress:
            return {Save(NeverLoggedIn, LOCAL, 100), Save(LoggedIn, CLOUD, 10), MERGE};
        case Launch_Local_NeverLoggedIn_Cloud_Corrupted: return {Save(NeverLoggedIn, LOCAL), CORRUPTED};
        case Launch_Local_NeverLoggedIn_Cloud_Corrupted_Error_Upload:
            return {Save(NeverLoggedIn, LOCAL), CORRUPTED, NO_UPLOAD};
        case Launch_Local_NeverLoggedIn_Cloud_Corrupted_Error_Merge:
            return {Save(NeverLoggedIn, LOCAL), CORRUPTED, MERGE};
        case Launch_Local_Corrupted_Cloud_NoConnection:
            return {CORRUPTED, Save(LoggedInAndIncentivised, CLOUD), NO_CONNECTION};
        case Launch_Local_Corrupted_Cloud_Ok: return {CORRUPTED, Save(LoggedInAndIncentivised, CLOUD)};
        case Launch_Local_Corrupted_Cloud_Corrupted: return {CORRUPTED, CORRUPTED};
        // A Launch id added without a row ends here and plays as a first start: no local save, an
        // empty cloud document and no troubles.
        default: return {{}, EMPTY};
    }
}

}  // namespace

// For Production the constructor stops here, so the debug accessors find no debug driver.
PersistenceFacadeConfigDebug::PersistenceFacadeConfigDebug(EUserCaseId id) {
    if (id == Case::Production) return;
    Setup<PersistenceLocalDriverDebug, PersistenceCloudDriverDebug>();

    // The Settings cases repeat the Launch cases, in their order, from the first that has a good local save.
    constexpr int FIRST_SETTINGS = static_cast<int>(Case::Settings_Local_NeverLoggedIn_Cloud_NoConnection);
    constexpr int ITS_LAUNCH_CASE = static_cast<int>(Case::Launch_Local_NeverLoggedIn_Cloud_NoConnection);
    const bool fromSettings = static_cast<int>(id) >= FIRST_SETTINGS;
    // Counting from Production as 0, the first Settings case is 22 and its Launch twin is 4.
    // `Settings_Local_NeverLoggedIn_Cloud_More` is 28, so it becomes 28 - 22 + 4 = 10, which is
    // `Launch_Local_NeverLoggedIn_Cloud_More`.
    if (fromSettings) id = static_cast<Case>(static_cast<int>(id) - FIRST_SETTINGS + ITS_LAUNCH_CASE);
    const auto [localSave, cloudSave, troubles] = AtLaunch(id);

    // The dereference relies on `Setup` having installed the debug types above.
    PersistenceLocalDriverDebug& local = *LocalDriverDebug();
    local.PersistenceAsString = localSave;
    local.isFullDiskErrorEnabled = troubles & FULL_DISK;
    local.IsPermissionErrorEnabled = troubles & NO_PERMISSION;
    // The driver holds the social id apart from the save text, so a damaged save can still come
    // with a known account. The comparison is of the text, not of the pointers.
    if (localSave == CORRUPTED) local.setPrefs_SocialId("userId");

    PersistenceCloudDriverDebug& cloud = *CloudDriverDebug();
    cloud.PersistenceAsString = cloudSave;
    cloud.IsConnectionEnabled = !(troubles & NO_CONNECTION);
    cloud.IsLogInServerEnabled = !(troubles & NO_SERVER_LOGIN);
    cloud.IsLogInSocialEnabled = !(troubles & NO_SOCIAL_LOGIN);
    cloud.IsGetPersistenceEnabled = !(troubles & NO_FETCH);
    cloud.IsUploadPersistenceEnabled = !(troubles & NO_UPLOAD);
    cloud.IsMergeEnabled = troubles & MERGE;
    // Set only when the row has a connection. The flag makes the driver overwrite
    // `IsConnectionEnabled` at each check, so in a `NO_CONNECTION` row it would switch the
    // connection on after launch.
    cloud.NeedsToIgnoreSyncFromLaunch = fromSettings && cloud.IsConnectionEnabled;
}

Ptr<PersistenceLocalDriverDebug> PersistenceFacadeConfigDebug::LocalDriverDebug() const {
    // The cast gives null when the driver is of another type, so callers outside the constructor
    // must check the result.
    return dynamic_cast<PersistenceLocalDriverDebug*>(&*LocalDriver());
}

Ptr<PersistenceCloudDriverDebug> PersistenceFacadeConfigDebug::CloudDriverDebug() const {
    return dynamic_cast<PersistenceCloudDriverDebug*>(&*CloudDriver());
}

}  // namespace game
