#pragma once

#include "game/core/framework/GameContext.h"
#include "game/core/time/DeltaTimer.h"

namespace game {

/// The state of the identity service, which is part of the device's code, and the retrying of its session.
class PellservicesManager : public Component {
    CLASS(PellservicesManager, Component)

public:
    static constexpr std::string_view KEY_EXTERNAL_PELLSERVICES_PROFILE_ID = "PELLSERVICES.LastProfileID";
    static constexpr std::string_view KEY_EXTERNAL_PELLSERVICES_PROFILE_ID_VALID = "PELLSERVICES.ProfileIDCount";
    static constexpr float c_fRetryIntervalTime = 5000.f;  // milliseconds

    static Ptr<PellservicesManager> SharedInstance() { return GameContext::MainComponent<PellservicesManager>(); }
    void Initialise();
    /// Asks for a session, which comes some frames later.
    void InitPellServices(std::string_view applicationId, std::string_view buildId, std::string_view gameSku,
                          bool useUat, std::string_view gameVersion, std::string_view startEvent,
                          const std::vector<std::string>& cachedEventIds);
    void SetStartSessionRetryBehaviour(bool enabled, float intervalMilliseconds);

    bool CheckIfInitialised() const { return m_bInitialised; }
    bool IsSessionCreated() const { return m_bSessionCreated; }
    bool IsSessionCreating() const { return m_bSessionCreating; }
    const std::string& GetPellServicesProfileID() const { return m_strPellServicesProfileID; }
    int GetProfileIDCount() const;

    /// Only a lazy save stores anything, and it does so on the next frame.
    void SaveUnsentEvents(bool lazy);
    /// An empty text only deletes the cache.
    static void WriteUnsentEventsToCache(std::string_view events);
    /// A cache that was not written to its end is deleted, and reads as empty.
    static std::string LoadUnsentEventsFromCache();
    static void CheckAndRemoveCachedIfFileIsTooBig();
    static void DeleteUnsentEventCache();

    Callback<const std::string& /*profileId*/, const std::string& /*sessionId*/> OnGetSessionIDComplete;

private:
    void OnFrame() override;
    void StartSessionInternal();
    static Routine StoreUnsentEventsInternal();
    /// From the service: its "profileId" and "sessionId", or neither after a failure.
    void OnPellservicesSession(std::string_view json);

    DeltaTimer m_kCreateSessionRetryTimer;
    std::string m_strPellServicesProfileID;
    float m_fCreateSessionRetryTime = c_fRetryIntervalTime;
    bool m_bInitialised = false;
    bool m_bSessionCreated = false;
    bool m_bSessionCreating = false;
    bool m_bRetryCreateSessionEnabled = true;
    bool m_bNeedToRetryCreateSession = false;
};

}  // namespace game
