/*
 * Runs the life of the tracking session and moves events from the local queue to the tracking
 * pipeline. `Init` resets the state, queues the session's first event and listens for purchase and
 * login messages; from then on `Update` advances the session state and, once the session has
 * started, flushes the queue. Reports such as the funnels only append to that queue, so they may
 * come before the session is up. Milestones are checked against the persisted round count and
 * marked there once processed.
 */
#include "game/analytics/GVTrackingManagerImp.h"

#include "engine/base/Time.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/analytics/identity/PellservicesManager.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/analytics/tracking/TrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ShopEvents.h"
#include "game/net/GameSessionManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistencePrefs.h"

namespace game {

// The queued event

void GVTrackingManagerImp::GVTrackingEvent::Add(std::string_view key, TrackingValue value) {
    // A repeated key drops the new value in silence: adding "a" as 1 and then as 2 leaves 1. To
    // replace a common parameter, add the special value first.
    if (!Find(key)) data.emplace_back(std::string(key), std::move(value));
}

const TrackingValue* GVTrackingManagerImp::GVTrackingEvent::Find(std::string_view key) const {
    const auto found = std::ranges::find(data, key, &std::pair<std::string, TrackingValue>::first);
    return found == data.end() ? nullptr : &found->second;
}

GVTrackingManagerImp::GVTrackingEvent& GVTrackingManagerImp::Queue(std::string_view name) {
    return m_eventQueue.emplace_back(std::string(name));
}

// Life

GVTrackingManagerImp::GVTrackingManagerImp() = default;

void GVTrackingManagerImp::Reset() {
    Session_Reset();
    m_state = EState::WaitingForSessionStart;
    m_isStartSessionNotified = false;
    m_vxaInitialised = false;
    // The first reset makes the object. Later ones clear it only while the flag is set, so that a
    // change of consent can keep the counters.
    if (!m_persistence) {
        m_persistence = std::make_shared<TrackingPersistenceSystem>();
    } else if (isTrackingPersistenceResetNeeded) {
        m_persistence->Reset();
    }
    Performance_Reset();
    m_funnels.Reset();
}

void GVTrackingManagerImp::Init() {
    Reset();
    Reset();
    // Queued during initialisation, so it goes out ahead of the reports that follow.
    Queue("custom.etl.session.start");
    // Reads the old flag and sets it in one step. A second `Init` without a `Destroy` therefore
    // adds no second set of listeners, which would handle each message twice.
    if (std::exchange(m_listenersHaveBeenAdded, true)) return;
    Messenger::AddListener<MessengerEvents::PURCHASE_SUCCESSFUL>({this, &GVTrackingManagerImp::OnPurchaseSuccessful});
    Messenger::AddListener<MessengerEvents::PURCHASE_ERROR>({this, &GVTrackingManagerImp::OnPurchaseFailed});
    Messenger::AddListener<MessengerEvents::PURCHASE_FAILED>({this, &GVTrackingManagerImp::OnPurchaseFailed});
    Messenger::AddListener<MessengerEvents::PURCHASE_CANCELLED>({this, &GVTrackingManagerImp::OnPurchaseFailed});
    Messenger::AddListener<MessengerEvents::LOGGED>({this, &GVTrackingManagerImp::OnLoggedIn});
}

void GVTrackingManagerImp::Destroy() {
    // Has to come before `Reset`, which sets the state back to waiting; after that the flush would
    // send nothing.
    FlushEventQueue();
    Messenger::RemoveListener<MessengerEvents::PURCHASE_SUCCESSFUL>(
        {this, &GVTrackingManagerImp::OnPurchaseSuccessful});
    Messenger::RemoveListener<MessengerEvents::PURCHASE_ERROR>({this, &GVTrackingManagerImp::OnPurchaseFailed});
    Messenger::RemoveListener<MessengerEvents::PURCHASE_FAILED>({this, &GVTrackingManagerImp::OnPurchaseFailed});
    Messenger::RemoveListener<MessengerEvents::PURCHASE_CANCELLED>({this, &GVTrackingManagerImp::OnPurchaseFailed});
    Messenger::RemoveListener<MessengerEvents::LOGGED>({this, &GVTrackingManagerImp::OnLoggedIn});
    m_listenersHaveBeenAdded = false;
    Reset();
}

void GVTrackingManagerImp::OnLoggedIn(bool logged) {
    if (!logged) return;
    // Stored in the preferences first, so the id is kept even when there is no persistence object
    // to copy it to.
    PersistencePrefs::ServerUserId.Set(GameSessionManager::SharedInstance()->GetUID());
    if (m_persistence) m_persistence->ServerUserID.Set(PersistencePrefs::ServerUserId());
}

void GVTrackingManagerImp::Update() {
    // The frame that finds the session created only changes the state; the first flush follows in
    // the next frame.
    switch (m_state) {
        case EState::SessionStarted: FlushEventQueue(); break;
        case EState::SessionStarting:
            if (PellservicesManager::SharedInstance()->IsSessionCreated()) m_state = EState::SessionStarted;
            break;
        case EState::WaitingForSessionStart:
            if (m_persistence && m_isStartSessionNotified) StartSession();
            break;
        default: break;
    }
    if (m_persistence && m_persistence->IsDirty()) {
        // Cleared before the request, so that a change made while the request is handled marks the
        // data again and is not lost.
        m_persistence->setIsDirty(false);
        PersistenceFacade::instance()->Save_Request(false);
    }
    // Counted whatever the state, so the wait for the session start is part of the play time.
    m_sessionPlayTime += Time::Delta();
    if (m_performanceIsTrackingEnabled) Performance_Tracker();
}

void GVTrackingManagerImp::GoToGame() {
    SaveOfflineUnsentEvents();
    SetRetrySessionCreationIsEnabled(false);
}

void GVTrackingManagerImp::GoToMenu() {
    SaveOfflineUnsentEvents();
    SetRetrySessionCreationIsEnabled(true);
}

void GVTrackingManagerImp::SetRetrySessionCreationIsEnabled(bool enabled) {
    PellservicesManager::SharedInstance()->SetStartSessionRetryBehaviour(enabled, 5000);
}

std::string GVTrackingManagerImp::GetTrackingID() const {
    return m_persistence ? m_persistence->UserID() : std::string();
}

std::string GVTrackingManagerImp::GetVXAProfileID() const {
    return VXAManager::SharedInstance()->GetProfileID();
}

void GVTrackingManagerImp::SaveOfflineUnsentEventsExtended() {
    if (!FeatureSettingsManager::IsTrackingOfflineCachedEnabled()) return;
    // Flushed first, so that events which are ready to go have reached the pipeline when the save
    // begins.
    FlushEventQueue();
    VXAManager::SharedInstance()->SaveOfflineUnsentEvents(true);
}

// Hand-over

void GVTrackingManagerImp::FlushEventQueue() {
    // Until both conditions hold, events stay in the queue in their order.
    if (!m_sessionGameStartSent || m_state != EState::SessionStarted) return;
    while (!m_eventQueue.empty()) {
        // Moved out and popped before it is handled, so an event queued during the sending lands
        // behind the others and still goes out in this loop.
        GVTrackingEvent event = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        event.OnSent();
        Track_SendEvent(event);
    }
}

void GVTrackingManagerImp::Track_SendEvent(GVTrackingEvent& event) {
    const Ptr<TrackingManager> pipeline = TrackingManager::SharedInstance();
    std::optional<TrackingEvent> sent = pipeline->GetNewTrackingEvent(event.name, true);
    // Without an event from the pipeline the report is dropped for good, since it has already left
    // the queue.
    if (!sent) return;
    for (auto& [key, value] : event.data) sent->SetParameterValue(key, Track_ProcessParam(key, std::move(value)));
    pipeline->SendEvent(std::move(*sent));
}

TrackingValue GVTrackingManagerImp::Track_ProcessParam(std::string_view key, TrackingValue value) {
    if (key != "acq_marketing_id") return value;
    std::string id = PersistencePrefs::MarketingId();
    const bool stored = !id.empty();
    if (!stored) {
        id = GameSessionManager::SharedInstance()->GetDeviceMarketingID();
        if (!id.empty()) PersistencePrefs::MarketingId.Set(id);
    }
    // The placeholder is not stored as the marketing id, so a later event asks the device again.
    if (id.empty()) id = "NotAvailable";
    PersistencePrefs::LatestMarketingIdNotified.Set(id);
    return stored ? value : TrackingValue(id);
}

// Milestones

bool GVTrackingManagerImp::Notify_MeetsEventRequirements(std::string_view name) const {
    // Without the persistence object the count is 0 and no milestone is reached. At 2 rounds only
    // the tutorial's qualifies, at 10 both do, unless already marked as sent.
    const int rounds = m_persistence ? m_persistence->GameRoundCount() : 0;
    const bool reached =
        (name == "tutorial_completion" && rounds >= 2) || (name == "first_10_runs_completed" && rounds >= 10);
    return reached && !(m_persistence && m_persistence->HasEventAlreadyBeenSent(name));
}

void GVTrackingManagerImp::Notify_CheckAndProcessEvent(std::string_view name) {
    if (Notify_MeetsEventRequirements(name)) Notify_ProcessEvent(name);
}

void GVTrackingManagerImp::Notify_ProcessEvent(std::string_view name) {
    if (name == "first_10_runs_completed") {
        Queue("af_first_10_runs_completed");
        Queue("fb_first_10_runs_completed");
    } else if (name != "tutorial_completion") {
        return;
    }
    // This mark is what keeps a milestone from being processed again by
    // `Notify_CheckAndProcessEvent`.
    if (m_persistence) m_persistence->NotifyEventSent(name);
}

// Funnels

void GVTrackingManagerImp::Notify_Kestio_Funnel_Load(LoadFunnelStep step) {
    const FunnelReport report = m_funnels.ReportLoad(step);
    GVTrackingEvent& e = Queue(report.eventName);
    Track_AddParamString(e, "stepName", report.stepName);
    Track_AddParamInt(e, "stepDuration", report.stepDuration);
    Track_AddParamInt(e, "totalDuration", report.totalDuration);
    Track_AddParamBoolAsInt(e, "firstLoad", m_sessionIsFirstTime);
    // Called at once, whereas the event above waits for the session.
    Funnels::ReportToChannel(report.stepName);
}

// Queues nothing here: `Funnels` does the sending, with a session count of 0 if there is no
// persistence object.
void GVTrackingManagerImp::Notify_Vantrix_Funnel_Load(VantrixFunnelStep step) {
    m_funnels.SendVantrixLoad(step, m_sessionIsFirstTime, m_persistence ? m_persistence->SessionCount() : 0);
}

void GVTrackingManagerImp::Notify_Funnel_FirstUX(FirstUXFunnelStep step) {
    const int sessions = m_persistence ? m_persistence->SessionCount() : 0;
    // `Funnels` may return no report; then no event is queued, but the tutorial check below still
    // runs.
    if (const std::optional<FunnelReport> report = m_funnels.ReportFirstUX(step, sessions)) {
        GVTrackingEvent& e = Queue(report->eventName);
        Track_AddParamString(e, "stepName", report->stepName);
        Track_AddParamInt(e, "stepDuration", report->stepDuration);
        Track_AddParamInt(e, "totalDuration", report->totalDuration);
        Track_AddParamBoolAsInt(e, "firstLoad", m_sessionIsFirstTime);
        Funnels::ReportToChannel(report->stepName);
    }
    if (step == FirstUXFunnelStep::load_is_done && m_playingMode == EPlayingMode::TUTORIAL) Track_EndPlayingMode(true);
}

}  // namespace game
