/*
 * Keeps the settings of the identity service and passes the work on to PellservicesManager, which
 * holds the session state that the queries here read. Initialise has to come before the start
 * event, because LogEvent hands the stored settings over when it opens the session.
 */
#include "game/analytics/identity/VXAManager.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/identity/PellservicesManager.h"

namespace game {
namespace {

Ptr<PellservicesManager> Services() {
    return PellservicesManager::SharedInstance();
}

}  // namespace

DESCRIBE(VXAManager)

void VXAManager::Initialise(std::string applicationId, std::string buildId, std::string gameVersion,
                            std::string gameSku, std::vector<std::string> cachedEventIds, int cachedFileMaxSize) {
    m_strApplicationID = std::move(applicationId);
    m_strApplicationBuildID = std::move(buildId);
    m_strGameVersion = std::move(gameVersion);
    m_strGameSku = std::move(gameSku);
    m_kCacheEventsIDs = std::move(cachedEventIds);
    m_iCachedFileMaxSize = cachedFileMaxSize;
    // The settings are kept even if an id is missing, but the service is then not initialised from
    // here.
    if (!m_strApplicationID.empty() && !m_strApplicationBuildID.empty()) Services()->Initialise();
}

bool VXAManager::CheckIfInitialised() const {
    return Services()->CheckIfInitialised();
}

bool VXAManager::CanInitialise() const {
    return !Services()->IsSessionCreated() && !Services()->IsSessionCreating();
}

bool VXAManager::CheckVXASessionOpened() const {
    return Services()->IsSessionCreated();
}

std::string VXAManager::GetProfileID() const {
    return Services()->GetPellServicesProfileID();
}

bool VXAManager::LogEvent(std::string_view name, const Json& parameters) {
    // False means only that a session was asked for. Whether one was opened is known later, from
    // CheckVXASessionOpened.
    if (name != "game.start" || parameters.isNone() || !CheckIfInitialised()) return true;
    StartSession(parameters.ToString());
    return false;
}

void VXAManager::StartSession(std::string_view startEvent) {
    if (!CheckIfInitialised()) return;
    Services()->InitPellServices(m_strApplicationID, m_strApplicationBuildID, m_strGameSku, false, m_strGameVersion,
                                 startEvent, m_kCacheEventsIDs);
}

void VXAManager::SaveOfflineUnsentEvents(bool lazy) {
    if (CheckIfInitialised()) Services()->SaveUnsentEvents(lazy);
}

}  // namespace game
