#pragma once

#include "game/profile/PersistenceStates.h"
#include "game/profile/popups/PersistenceMessages.h"

namespace game {

class Localizer;
class PersistenceCloudDriver;
class PersistenceData;
class PersistenceFacadeConfig;
class PersistenceLocalDriver;
class PopupRequest;

/// The one way to the player's save: it loads it at launch, saves it on request and keeps it in step with the copy on
/// the game server. A sync that replaces the local progress restarts the game from the loading scene.
class PersistenceFacade : public Trackable, public PersistenceMessages {
public:
    using SyncCallback = Callback<ESyncResult, ESyncResultDetail>;

    /// Never none.
    static Ptr<PersistenceFacade> instance();
    /// Also starts the login to the game server.
    static void CreateInstance() { instance(); }
    static bool isInstanceCreated();

    /// Forgets what was loaded, and takes on the current user.
    void Reset();
    void Destroy();
    void ClearStorage();
    /// Once a frame.
    void Update();

    /// Replaces both drivers, as a debug configuration does. `Reset` must follow.
    void setConfig(std::shared_ptr<PersistenceFacadeConfig> config) { m_config = std::move(config); }
    Ptr<PersistenceLocalDriver> LocalDriver() const;
    Ptr<PersistenceCloudDriver> CloudDriver() const;
    Ptr<PersistenceData> LocalData() const;
    Ptr<PersistenceData> CloudData() const;

    /// Saves at once, whatever `immediate` says: the save is put together now and written in the background. Made
    /// while an earlier save is being written, it follows that one. Dropped before the launch has loaded the save, and
    /// while an earlier save waits for the player to answer its error.
    void Save_Request(bool immediate = false);
    bool Save_IsSaving() const { return !m_saveUnderWay.expired(); }

    /// Loads the save, and calls back once the game can go on with it. The sync then runs in the background.
    void Sync_FromLaunchApplication(Action onDone);
    /// Shows the player whatever goes wrong.
    void Sync_FromSettings(ESocialPlatform platformId, ESyncMode mode, Action onDone);
    void Sync_FromReconnecting(SyncCallback onDone);
    /// How a sync that the player did not ask for should go; None for not at all.
    ESyncMode Sync_GetMode(ESocialPlatform platform) const;
    bool Sync_IsSyncing() const { return m_isSyncing; }
    bool Sync_IsSynced() const;
    /// Unix milliseconds; 0 for never.
    int64_t Sync_LatestSyncTime() const;
    /// Whether saves are being uploaded.
    bool IsCloudSaveAllowed() const;
    /// The player's choice is stored, but the cloud save cannot be switched off.
    bool IsCloudSaveEnabled() const { return true; }
    void setIsCloudSaveEnabled(bool enabled);

    /// The gems for logging in to a social platform for the first time, and the text that promises them.
    static int Rules_GetPCAmountToIncentivizeSocial();
    static void Texts_LocalizeIncentivizedSocial(Localizer& text);

    /// The one chooser that waits for the loading scene to end. None clears it.
    static void Popup_SetRequest(std::shared_ptr<PopupRequest> request);
    static void Popups_OpenLoadingPopup();
    static void Popups_CloseLoadingPopup();
    static bool Popups_IsLoadingPopupOpen();

    /// To the developer's console.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

private:
    void Init();
    void OnLocalLoaded(const Action& onDone);
    void RecoverCorruptedSave(const Action& onDone);
    void SyncAfterReconnecting(const SyncCallback& onDone);
    void Sync_OnDone(ESyncResult result, const Action& onDone = {});
    bool Sync_NeedsToAutoImplicitLogin() const;
    void Sync_ScheduleAutoImplicitLogin();
    void UpdateAutoImplicitLogin();

    std::shared_ptr<PersistenceFacadeConfig> m_config;
    std::shared_ptr<PopupRequest> m_popupRequest;
    /// In seconds since the scene was loaded.
    std::optional<double> m_autoImplicitLoginAt;
    bool m_isSyncing = false;
    /// The token of the latest save asked for.
    std::weak_ptr<void> m_saveUnderWay;
};

}  // namespace game
