/*
 * Keeps the session state of the native identity service and a file cache of its unsent events.
 * InitPellServices starts the service and asks for a session, and the answer arrives in
 * OnPellservicesSession. A success stores the profile id and calls OnGetSessionIDComplete; a
 * failure starts a timer, and OnFrame asks again when it has run out. The cache is a text file
 * plus an empty marker file, and the text counts only while the marker exists.
 */
#include "game/analytics/identity/PellservicesManager.h"

#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/core/files/FileUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/net/ServerManager.h"
#include "game/platform/native/NativeClass.h"

namespace game {
namespace {

constexpr NativeClass SERVICE{"Pellservices"};
constexpr std::string_view VXA_LOG_STORED_FILE = "vxaLogs/vxaLogsStored.0";
/// Empty, and written after the cache to say that it is whole.
constexpr std::string_view VXA_LOG_STORED_FILE_SEC = "vxaLogs/vxaLogsStoredSec.0";

bool ServerAllowsCaching() {
    return ServerManager::SharedInstance()->GetServerAuthBConfig()["config"]["useVXACaching"].AsBool(true);
}

}  // namespace

DESCRIBE(PellservicesManager, OnPellservicesSession)

void PellservicesManager::Initialise() {
    m_bInitialised = SERVICE.Call("Initialise").AsBool();
}

void PellservicesManager::InitPellServices(std::string_view applicationId, std::string_view buildId,
                                           std::string_view gameSku, bool useUat, std::string_view gameVersion,
                                           std::string_view startEvent,
                                           const std::vector<std::string>& cachedEventIds) {
    Json ids = Json::Array();
    for (const std::string& id : cachedEventIds) ids.Add(id);
    SERVICE.Call("Start", {applicationId, buildId, gameSku, useUat, gameVersion, startEvent, ids});
    StartSessionInternal();
}

void PellservicesManager::SetStartSessionRetryBehaviour(bool enabled, float intervalMilliseconds) {
    m_bRetryCreateSessionEnabled = enabled;
    m_fCreateSessionRetryTime = intervalMilliseconds;
}

int PellservicesManager::GetProfileIDCount() const {
    return Preferences::GetInt(KEY_EXTERNAL_PELLSERVICES_PROFILE_ID_VALID);
}

void PellservicesManager::OnFrame() {
    if (!m_bRetryCreateSessionEnabled || !m_bNeedToRetryCreateSession || !m_kCreateSessionRetryTimer.IsFinished())
        return;
    // Cleared before asking, so one failure leads to one new request. Another failure sets it
    // again and restarts the timer.
    m_bNeedToRetryCreateSession = false;
    StartSessionInternal();
}

void PellservicesManager::StartSessionInternal() {
    // A second call to InitPellServices therefore starts the service again but does not ask for
    // another session while one exists or is on its way.
    if (m_bSessionCreated || m_bSessionCreating) return;
    // Raised before the call: if the answer came during it, raising the flag afterwards would
    // leave it set and block later requests.
    m_bSessionCreating = true;
    SERVICE.Call("CreateSession");
}

void PellservicesManager::OnPellservicesSession(std::string_view json) {
    const Json session = Json::Parse(json);
    m_strPellServicesProfileID = session["profileId"].AsString();
    m_bSessionCreating = false;
    // An empty profile id is what counts as failure; the session id is not looked at. A failure
    // empties the id in memory, but the last good one stays in the preferences.
    m_bSessionCreated = !m_strPellServicesProfileID.empty();
    if (m_bSessionCreated) {
        Preferences::SetString(KEY_EXTERNAL_PELLSERVICES_PROFILE_ID, m_strPellServicesProfileID);
        OnGetSessionIDComplete(m_strPellServicesProfileID, session["sessionId"].AsString());
    } else {
        // If retries are off, as they are during a run, this one waits until they are on again.
        m_bNeedToRetryCreateSession = true;
        m_kCreateSessionRetryTimer.Start(m_fCreateSessionRetryTime);
    }
}

void PellservicesManager::SaveUnsentEvents(bool lazy) {
    if (lazy) OrvexRoutineRunner::StartRoutine(StoreUnsentEventsInternal());
}

Routine PellservicesManager::StoreUnsentEventsInternal() {
    co_await NextFrame();
    SERVICE.Call("StoreUnsentEvents");
}

void PellservicesManager::WriteUnsentEventsToCache(std::string_view events) {
    DeleteUnsentEventCache();
    if (events.empty()) return;
    // If the text can't be written there is no marker either, and the next load treats the cache
    // as absent.
    if (FileUtils::WriteFileInDeviceStorage(VXA_LOG_STORED_FILE, events))
        FileUtils::WriteFileInDeviceStorage(VXA_LOG_STORED_FILE_SEC, "");
}

std::string PellservicesManager::LoadUnsentEventsFromCache() {
    // Reading leaves the cache in place, so a second load gives the same text. If the server has
    // turned caching off, a whole cache is deleted too.
    if (ServerAllowsCaching() && FileUtils::FileExists(VXA_LOG_STORED_FILE_SEC)) {
        return FileUtils::OpenTextFileInDeviceStorage(VXA_LOG_STORED_FILE).value_or("");
    }
    DeleteUnsentEventCache();
    return {};
}

void PellservicesManager::CheckAndRemoveCachedIfFileIsTooBig() {
    const std::optional<int64_t> size = Files::Size(FileUtils::GetDeviceStoragePath(VXA_LOG_STORED_FILE));
    // With a limit of 1048576, a file of just that size stays and one byte more deletes it. The
    // limit is -1 until VXAManager::Initialise sets it, and then even an empty file is too big, so
    // that must run first.
    if (size && *size > VXAManager::SharedInstance()->GetCachedFileMaxSize()) DeleteUnsentEventCache();
}

void PellservicesManager::DeleteUnsentEventCache() {
    // The marker goes first: if the work stops between the two steps, the text left behind has no
    // marker and is not read.
    FileUtils::TryRemoveFileInDeviceStorage(VXA_LOG_STORED_FILE_SEC);
    FileUtils::TryRemoveFileInDeviceStorage(VXA_LOG_STORED_FILE);
}

}  // namespace game
