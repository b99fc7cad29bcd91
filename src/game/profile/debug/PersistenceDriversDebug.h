// Drivers that touch neither the disk nor the server, and fail as they are told to. Each failure passes after a few
// tries, so that a retry can be seen to work.
#pragma once

#include "game/profile/cloud/PersistenceCloudDriver.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game {

class PersistenceLocalDriverDebug final : public PersistenceLocalDriver {
public:
    std::string Prefs_SocialId() const override { return m_socialId; }
    void setPrefs_SocialId(const std::string& id) override { m_socialId = id; }

    /// The save; empty for none.
    std::string PersistenceAsString;
    /// Until the second load or the fourth save.
    bool IsPermissionErrorEnabled = false;
    /// Until the fourth save.
    bool isFullDiskErrorEnabled = false;
    int LoadTimes = 0;
    int SaveTimes = 0;

private:
    void ExtendedLoad() override;
    void ExtendedSave() override;
    void WriteSlot(int) override {}
    void SetAsideDamagedSlots() override {}

    std::string m_socialId;
};

class PersistenceCloudDriverDebug final : public PersistenceCloudDriver {
public:
    using PersistenceCloudDriver::PersistenceCloudDriver;

    /// The cloud's copy.
    std::string PersistenceAsString = "{}";
    /// Comes on at the fourth check.
    bool IsConnectionEnabled = true;
    bool IsLogInServerEnabled = true;
    bool IsLogInSocialEnabled = true;
    /// The next social login finds another account.
    bool IsMergeEnabled = false;
    bool IsGetPersistenceEnabled = true;
    /// Comes on at the second upload.
    bool IsUploadPersistenceEnabled = true;
    /// The sync at launch finds no connection, and every other does.
    bool NeedsToIgnoreSyncFromLaunch = false;
    int ConnectionTimes = 0;
    int UploadTimes = 0;

private:
    void Syncer_ExtendedCheckConnection(Callback<bool> onDone) override;
    void Syncer_ExtendedLogInServer(Callback<bool> onDone) override { onDone(IsLogInServerEnabled); }
    void Syncer_ExtendedLogInSocial(LoginCallback onDone) override;
    void Syncer_ExtendedGetPersistence(Callback<bool> onDone) override;
    void Upload_Perform(std::string persistence, Callback<bool> onDone) override;
};

}  // namespace game
