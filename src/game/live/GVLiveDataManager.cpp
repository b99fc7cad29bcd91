/*
 * Moves live data between the server, the cache and the controllers in m_managers, and switches
 * those controllers on and off for a run. Every kind of request ends in MyLiveDataResponse, which
 * hands each controller its part of the reply and then broadcasts LIVE_EVENT_STATES_UPDATED; the
 * constructor has tied that event to SaveEventsToCache, so a reply is also what refreshes the
 * cache. Local controllers are left out of replies and cache alike, but take part in activation
 * and modifiers.
 */
#include "game/live/GVLiveDataManager.h"

#include "engine/base/Numbers.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/live/data/LiveReply.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

// In milliseconds, like Now(): five minutes between general requests, thirty seconds between
// league requests and seven days for the cache.
constexpr int64_t REQUEST_INTERVAL_MS = 300'000;
constexpr int64_t LEAGUES_REQUEST_INTERVAL_MS = 30'000;
constexpr int64_t CACHE_TIMEOUT_MS = 604'800'000;
constexpr std::string_view CACHE_TIME_KEY = "gvliveeventstimestamp";

int64_t Now() {
    return GameServerManager::GetEstimatedServerTimeAsLong();
}

// The one not chosen goes off before the other comes on, so the two do not overlap during the
// switch.
void ActivateOneOf(GVLiveDataController& live, GVLiveDataController& local, bool useLocal) {
    (useLocal ? live : local).Deactivate();
    (useLocal ? local : live).Activate();
}

}  // namespace

GVLiveDataManager::GVLiveDataManager() {
    Messenger::AddListener<MessengerEvents::LOGGED>({this, &GVLiveDataManager::OnLogged});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>({this, &GVLiveDataManager::SaveEventsToCache});
    Messenger::AddListener<MessengerEvents::QUEST_SCORE_UPDATED>({this, &GVLiveDataManager::SaveEventsToCache});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(
        {this, [this](int, ComunicationErrorCodes) { SaveEventsToCache(); }});
}

BaseQuestManager& GVLiveDataManager::quest() {
    if (instance()->IsSoloQuestAvailable()) return instance()->m_soloQuest;
    return instance()->m_liveQuest;
}

GVPassiveEventManager& GVLiveDataManager::passive() {
    return instance()->IsLocalPassiveEventAvailable() ? instance()->m_localPassive : instance()->m_livePassive;
}

bool GVLiveDataManager::IsSoloQuestAvailable() const {
    return m_soloQuest.EventExists() && m_soloQuest.IsRunning() && WelcomeBackManager::instance()->IsEnabled();
}

bool GVLiveDataManager::IsLocalPassiveEventAvailable() const {
    return m_localPassive.EventExists() && m_localPassive.IsRunning() && WelcomeBackManager::instance()->IsEnabled();
}

void GVLiveDataManager::OnLogged(bool loggedIn) {
    if (loggedIn) RequestMyLiveData();
}

bool GVLiveDataManager::RequestMyLiveData(bool force) {
    if (!force && !ShouldRequestMyLiveData()) return false;
    // Stamped when asking, not when answered, so a request that fails also holds back the next
    // unforced one. The stamp starts at 0, which lets the first request through.
    m_lastMyEventsRequestTimestamp = Now();
    GameServerManager::SharedInstance()->GVEvents_GetMyLiveData(
        LiveReply("GetMyEvents", {this, &GVLiveDataManager::MyLiveDataResponse}));
    return true;
}

bool GVLiveDataManager::ShouldRequestMyLiveData() const {
    return Now() - m_lastMyEventsRequestTimestamp > REQUEST_INTERVAL_MS;
}

// Neither checks nor moves the request timestamps, so it does not delay the next general request.
void GVLiveDataManager::ForceRequestMyEventType(int numericType) {
    GameServerManager::SharedInstance()->GVEvents_GetMyEventOfType(
        numericType, LiveReply("GetMyEvents", {this, &GVLiveDataManager::MyLiveDataResponse}));
}

void GVLiveDataManager::ForceRequestLeagues(bool force) {
    if (!force && Now() - m_lastLeaguesRequestTimestamp <= LEAGUES_REQUEST_INTERVAL_MS) return;
    m_lastLeaguesRequestTimestamp = Now();
    GameServerManager::SharedInstance()->GVLiveData_GetMyLeagues(
        LiveReply("GetMyEvents", {this, &GVLiveDataManager::MyLiveDataResponse}));
}

// On a network error the controllers keep what they have; on any other error the server's ones are
// emptied. Replies for a single event type or for the leagues come here too, so a controller whose
// key is missing keeps its data and is only told that an answer came.
void GVLiveDataManager::MyLiveDataResponse(const Json& reply, ComunicationErrorCodes code) {
    for (GVLiveDataController* controller : m_managers) {
        if (controller->isLocal() || code == ComunicationErrorCodes::NET_ERROR) continue;
        if (code != ComunicationErrorCodes::NO_ERROR) {
            controller->CleanData();
            continue;
        }
        if (reply.Has(controller->type())) {
            // The cache knows of a finish that the server has not heard of, and has the event's definition.
            controller->LoadDataFromCache();
            // Loading the reply now would overwrite the finished event with the server's older
            // view of it, so this controller sits out the whole reply.
            if (controller->IsFinishPending()) continue;
            controller->LoadData(reply[controller->type()]);
        }
        controller->OnLiveDataResponse();
    }
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_STATES_UPDATED>();
}

void GVLiveDataManager::LoadEventsFromCache() {
    const std::string savedAt = CacheServerManager::SharedInstance()->GetVariable(CACHE_TIME_KEY, true);
    // A missing or unreadable time counts as 0, which is long past the limit, so the cache is then
    // dropped along with what the controllers hold in memory.
    const bool fresh = Numbers::ParseLong(savedAt).value_or(0) > Now() - CACHE_TIMEOUT_MS;
    for (GVLiveDataController* controller : m_managers) {
        if (controller->isLocal()) continue;
        if (fresh) {
            controller->LoadDataFromCache();
        } else {
            controller->DeleteCache();
        }
    }
}

void GVLiveDataManager::SaveEventsToCache() {
    for (const GVLiveDataController* controller : m_managers) {
        if (!controller->isLocal()) controller->SaveToCache();
    }
    CacheServerManager::SharedInstance()->SetVariable(CACHE_TIME_KEY, std::to_string(Now()), true);
}

void GVLiveDataManager::SwitchToGameMode(GameMode mode) {
    if (mode != GameMode::UNDEFINED) m_currentGameMode = mode;
    // Still undefined when asked to apply the current mode again before one was ever chosen: there
    // is nothing to apply.
    if (m_currentGameMode == GameMode::UNDEFINED) return;
    if (m_currentGameMode == GameMode::TOURNAMENT) {
        DeactivatePassivesAndQuests();
        m_tournament.Activate();
        return;
    }
    m_tournament.Deactivate();
    // Until the first run is done, no passive event or quest is activated here: LEAGUE switches
    // them off, and QUEST leaves them as they are.
    if (UsersManager::currentUser()->IsTutorialStepCompleted(TutorialStep::FIRST_RUN)) {
        ActivatePassiveAndQuest();
    } else if (m_currentGameMode == GameMode::LEAGUE) {
        DeactivatePassivesAndQuests();
    }
}

void GVLiveDataManager::ActivatePassiveAndQuest() {
    // Availability is worked out afresh on each switch, so a welcome back event that has ended
    // gives way to the server's one at the next call.
    ActivateOneOf(m_livePassive, m_localPassive, IsLocalPassiveEventAvailable());
    ActivateOneOf(m_liveQuest, m_soloQuest, IsSoloQuestAvailable());
}

void GVLiveDataManager::DeactivatePassivesAndQuests() {
    m_livePassive.Deactivate();
    m_localPassive.Deactivate();
    m_liveQuest.Deactivate();
    m_soloQuest.Deactivate();
}

void GVLiveDataManager::ApplyDragonMods() {
    for (GVLiveDataController* controller : m_managers) {
        if (controller->isActive()) controller->ApplyDragonMods();
    }
}

// Unlike ApplyDragonMods, this calls inactive controllers too, so each has to decide for itself
// whether its modifiers hold.
void GVLiveDataManager::ApplyLaterMods() {
    for (GVLiveDataController* controller : m_managers) controller->ActivateLaterMods();
}

void GVLiveDataManager::RemoveLaterMods() {
    for (GVLiveDataController* controller : m_managers) controller->DeactivateLaterMods();
}

// m_currentGameMode is kept, so SwitchToGameMode(UNDEFINED) can apply the same mode again
// afterwards.
void GVLiveDataManager::RemoveMods() {
    for (GVLiveDataController* controller : m_managers) controller->Deactivate();
}

}  // namespace game
