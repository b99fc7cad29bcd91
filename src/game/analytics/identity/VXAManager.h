#pragma once

#include "engine/base/Json.h"
#include "game/core/framework/GameContext.h"

namespace game {

/// The game's side of the player identity service: it keeps the settings, and opens a session at the start event.
class VXAManager : public Component {
    CLASS(VXAManager, Component)

public:
    static constexpr int MAX_VXA_CACHE_SIZE = 1048576;  // bytes

    static Ptr<VXAManager> SharedInstance() { return GameContext::MainComponent<VXAManager>(); }
    /// The service starts only if both ids are given.
    void Initialise(std::string applicationId, std::string buildId, std::string gameVersion, std::string gameSku,
                    std::vector<std::string> cachedEventIds, int cachedFileMaxSize);

    bool CheckIfInitialised() const;
    /// Whether there is no session, and none on its way.
    bool CanInitialise() const;
    bool CheckVXASessionOpened() const;
    /// Empty until there is a session.
    std::string GetProfileID() const;

    /// Takes only "game.start", with an object of parameters. True when the event was NOT logged.
    bool LogEvent(std::string_view name, const Json& parameters);
    void StartSession(std::string_view startEvent);
    void SaveOfflineUnsentEvents(bool lazy);

    std::string GetPELLServicesToken() const { return {}; }
    int GetCachedFileMaxSize() const { return m_iCachedFileMaxSize; }
    void SetCachedEventIDs(std::vector<std::string> ids) { m_kCacheEventsIDs = std::move(ids); }

private:
    std::string m_strApplicationID;
    std::string m_strApplicationBuildID;
    std::string m_strGameVersion;
    std::string m_strGameSku;
    std::vector<std::string> m_kCacheEventsIDs;
    int m_iCachedFileMaxSize = -1;
};

}  // namespace game
