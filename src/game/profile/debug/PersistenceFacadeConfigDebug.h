/*
 * Picks a scripted situation by id and gives tests or tools access to the debug drivers that play
 * it. The id is used once, in the constructor; afterwards the drivers carry the state and can be
 * adjusted through the two accessors. The order of the ids matters, because Settings ids are
 * turned into Launch ids by their distance from the first of each run.
 */
#pragma once

#include "game/profile/PersistenceFacadeConfig.h"
#include "game/profile/debug/PersistenceDriversDebug.h"

namespace game {

/// Stages one situation on the debug drivers, to walk through the flows of loading, saving and syncing.
class PersistenceFacadeConfigDebug : public PersistenceFacadeConfig {
public:
    /// A Launch case shows in the sync at start-up; a Settings case in one that the player starts later.
    enum class EUserCaseId {
        // Keeps the value 0 and has no situation of its own.
        Production,
        // This case and the two after it have no usable local save to begin with, so no Settings
        // case repeats them.
        Launch_Local_NotFound_Cloud_NoConnection,
        Launch_Local_NotFound_Error_FullDisk_Cloud_NoConnection,
        Launch_Local_Error_LoadPermission_Cloud_NoConnection,
        // The run that the Settings cases mirror starts here, at value 4, and goes on for fifteen
        // cases. Insert, remove or move a case within it only together with its twin.
        Launch_Local_NeverLoggedIn_Cloud_NoConnection,
        Launch_Local_LoggedIn_Cloud_NoConnection,
        Launch_Local_LoggedInAndIncentivised_Cloud_NoConnection,
        Launch_Local_LoggedIn_Cloud_Error_NotLoggedInServer,
        Launch_Local_NeverLoggedIn_Cloud_Error_NotLoggedInSocial,
        Launch_Local_NeverLoggedIn_Cloud_Error_GetPersistence,
        Launch_Local_NeverLoggedIn_Cloud_More,
        Launch_Local_NeverLoggedIn_Error_FullDisk_Cloud_More,
        Launch_Local_NeverLoggedIn_Cloud_Less,
        Launch_Local_NeverLoggedIn_Cloud_Equal,
        Launch_Local_NeverLoggedIn_Cloud_Less_Error_Upload,
        Launch_Local_NeverLoggedIn_Cloud_Less_Social_Account_With_Progress,
        Launch_Local_NeverLoggedIn_Cloud_Corrupted,
        Launch_Local_NeverLoggedIn_Cloud_Corrupted_Error_Upload,
        Launch_Local_NeverLoggedIn_Cloud_Corrupted_Error_Merge,
        // The three cases with a damaged local save close the Launch run and have no Settings twin
        // either. A new Launch case without a twin can go here, after the mirrored run.
        Launch_Local_Corrupted_Cloud_NoConnection,
        Launch_Local_Corrupted_Cloud_Ok,
        Launch_Local_Corrupted_Cloud_Corrupted,
        // Every id from here on counts as a Settings case, so a Launch case placed below would be
        // mapped to the wrong row.
        Settings_Local_NeverLoggedIn_Cloud_NoConnection,
        Settings_Local_LoggedIn_Cloud_NoConnection,
        Settings_Local_LoggedInAndIncentivised_Cloud_NoConnection,
        Settings_Local_LoggedIn_Cloud_Error_NotLoggedInServer,
        Settings_Local_LoggedIn_Cloud_Error_NotLoggedInSocial,
        Settings_Local_NeverLoggedIn_Cloud_Error_GetPersistence,
        Settings_Local_NeverLoggedIn_Cloud_More,
        Settings_Local_NeverLoggedIn_Error_FullDisk_Cloud_More,
        Settings_Local_NeverLoggedIn_Cloud_Less,
        Settings_Local_NeverLoggedIn_Cloud_Equal,
        Settings_Local_NeverLoggedIn_Cloud_Less_Error_Upload,
        Settings_Local_NeverLoggedIn_Cloud_Less_Social_Account_With_Progress,
        Settings_Local_NeverLoggedIn_Cloud_Corrupted,
        Settings_Local_NeverLoggedIn_Cloud_Corrupted_Error_Upload,
        Settings_Local_NeverLoggedIn_Cloud_Corrupted_Error_Merge,
    };

    static constexpr std::string_view LOCAL_DRAGON_SKU = "dragon_crocodile";
    static constexpr std::string_view CLOUD_DRAGON_SKU = "dragon_classic";

    explicit PersistenceFacadeConfigDebug(EUserCaseId id);

    /// None for Production, which keeps the real drivers.
    Ptr<PersistenceLocalDriverDebug> LocalDriverDebug() const;
    // Null under the same condition as the local one.
    Ptr<PersistenceCloudDriverDebug> CloudDriverDebug() const;
};

}  // namespace game
