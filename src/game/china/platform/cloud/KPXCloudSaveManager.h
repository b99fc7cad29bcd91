#pragma once

#include "engine/base/Json.h"
#include "game/core/singletons/Singleton.h"

#include <string>
#include <vector>

namespace game {

/// How this device stands towards the channel account's cloud copy.
enum class CloudState { UNLOGIN, UNENABLED, ENABLED, MERGEACCOUNT, MAXDEVICE };

/// The profile's copy on the China payment server, tied to the channel account. After each channel login the game asks
/// which devices the account is bound to and fetches the copy; the menu offers to replace the local profile with it
/// ("merge"), or to start afresh when the account has none. This edition never binds a device nor uploads a profile.
///
/// A copy reaches the game only if its reply carries the payment server's signature over it; any other is refused.
/// Every change of the state or of the copy is announced as CLOUD_STATE_UPDATE.
///
/// The guided first runs keep their progress on the device, beside the profile. A profile that comes from elsewhere,
/// merged from this copy or restored from the game server's, finds the guide over on this device once it has played
/// past the guided runs, as a merge leaves it: no guide again, and no first free egg or map unlock a second time.
class KPXCloudSaveManager : public Singleton<KPXCloudSaveManager> {
public:
    static constexpr int ENABLE_CLOUD_SAVE_AT_RUN = 4;
    static constexpr int MAX_DEVICES = 3;

    void Init();
    void SendGetAllBoundDevicesRequest();
    void SendCloudSaveFetchRequest();
    /// Replaces the profile with the copy, or with a fresh one when the account has none.
    void MergeProfile();
    void ResetProfile();
    void CancelChangeAccountState();
    /// Binding a device is not part of this edition.
    void SendDeviceBindRequest() {}

    static bool IsCloudSaveEnabled() { return false; }
    bool IsChangedAccount() const;
    bool bingCurrentDeviceSuccess() const;
    bool neverBingDevice() const { return m_CurrentBingDevice.empty() && m_AllBingDevices.empty(); }
    bool HasCloudSavedProfile() const { return m_CloudSavedJson.isObject(); }
    bool hasFetchedCloudProfile() const { return m_HasFecthedCloudProfile; }
    CloudState cloudState() const { return m_CloudState; }
    /// The other devices bound to the account.
    int bingDeviceNumber() const;
    int allDeviceNumber() const { return static_cast<int>(m_AllBingDevices.size()); }
    int cloudDragonCount() const { return m_CloudDragonCount; }
    int cloudPetCount() const { return m_CloudPetCount; }
    const std::string& cloudProfileTime() const { return m_CloudTime; }
    int cloudTotalGameTime() const { return m_CloudTotalGameTime; }
    const std::string& currentBingDevice() const { return m_CurrentBingDevice; }

private:
    void OnBoundDevices(const Json& request, const Json& reply);
    void OnFetched(const Json& request, const Json& reply);
    void OnProgressRestored(const Json& document);
    static void WriteGuidePreferences();
    void SetState(CloudState state) { m_CloudState = state; }

    CloudState m_CloudState = CloudState::UNLOGIN;
    std::string m_CurrentBingDevice;
    std::vector<std::string> m_AllBingDevices;
    Json m_CloudSavedJson;
    int m_CloudDragonCount = 0;
    int m_CloudPetCount = 0;
    std::string m_CloudTime;
    int m_CloudTotalGameTime = 0;
    bool m_HasGetDeviceCloudResponse = false;
    bool m_HasFecthedCloudProfile = false;
};

}  // namespace game
