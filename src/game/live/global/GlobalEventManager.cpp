/*
 * Runs the requests for the current community event and announces their results. They form a
 * chain: the customizer reply fills the event records in the profile, one record is chosen and its
 * event fetched, then its state, and then the rewards if it has finished. The leaderboard is asked
 * for separately and reused for a while. A contribution changes the local event and the player's
 * record only after the server has accepted it. The replies work on the one shared instance, so
 * the current event may have changed between a request and its reply.
 */
#include "game/live/global/GlobalEventManager.h"

#include "engine/base/Strings.h"
#include "engine/device/Device.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPGlobalEventsTest.h"
#include "game/live/data/LiveReply.h"
#include "game/live/events/Contribution.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

constexpr double LEADERBOARD_REFRESH_INTERVAL = 600;  // seconds

// Looked up on each call and not stored, so it follows the current user.
auto& Records() {
    return UsersManager::currentUser()->globalEvents;
}

void Announce(GlobalEventRequestType type) {
    using enum MessengerEvents;
    // The general message goes out for each type; a rewards update has no message of its own
    // besides it.
    Messenger::Broadcast<GLOBAL_EVENT_UPDATED>(type);
    if (type == GlobalEventRequestType::EVENT_DATA) Messenger::Broadcast<GLOBAL_EVENT_DATA_UPDATED>();
    if (type == GlobalEventRequestType::EVENT_STATE) Messenger::Broadcast<GLOBAL_EVENT_STATE_UPDATED>();
    if (type == GlobalEventRequestType::EVENT_LEADERBOARD) Messenger::Broadcast<GLOBAL_EVENT_LEADERBOARD_UPDATED>();
}

Json Parsed(const ServerResponse& response) {
    return Json::Parse(ReplyText(response).value_or(""));
}

/// For a request about the current event. An error is announced too, so that screens stop waiting.
ServerCallback UpdateEvent(GlobalEventRequestType type, Callback<GlobalEvent&, const Json&> update) {
    return [type, update](const ErrorPtr& error, const ServerResponse& response) {
        // The exception to the rule above: a failed rewards request stays silent.
        if (error && type == GlobalEventRequestType::EVENT_REWARDS) return;
        if (!error) {
            const Json reply = Parsed(response);
            // Fetched when the reply arrives, because the event may have been cleared or replaced
            // since the request. If there is none, the reply is dropped without a message.
            const Shared<GlobalEvent> event = GlobalEventManager::currentEvent();
            if (reply.isNone() || !event) return;
            update(*event, reply);
        }
        Announce(type);
    };
}

}  // namespace

void GlobalEventManager::SetupUser() {
    if (Connected()) RequestEventCustomizer();
    // SetupUser may run again, but the login listener must be added once, or each login would send
    // several requests. The exchange returns the old flag and sets it in one step.
    if (std::exchange(instance()->m_hasUser, true)) return;
    const auto onLogged = [](bool loggedIn) {
        if (loggedIn) RequestEventCustomizer();
    };
    Messenger::AddListener<MessengerEvents::LOGGED>({&*instance(), onLogged});
}

bool GlobalEventManager::Connected() {
    return CPGlobalEventsTest::networkCheck() && CPGlobalEventsTest::loginCheck() && CanReachLiveServer();
}

void GlobalEventManager::RequestEventCustomizer() {
    GameServerManager::SharedInstance()->GlobalEvent_TMPCustomizer(
        [](const ErrorPtr& error, const ServerResponse& response) {
            if (error) return Messenger::Broadcast<MessengerEvents::GLOBAL_EVENT_CUSTOMIZER_ERROR>();
            instance()->OnCustomizer(Parsed(response));
        });
}

void GlobalEventManager::OnCustomizer(const Json& reply) {
    for (const Json& event : reply["liveEvents"].items()) {
        const int code = event["code"].AsInt();
        const double timeToEnd = event["timeToEnd"].AsDouble();
        // An event that is already over matters only to a player who has a record of it. Code 7
        // with a timeToEnd of -50 is skipped unless record 7 exists.
        if (code < 1 || (timeToEnd < 0 && !Records().contains(code))) continue;
        GlobalEventUserData& record = UsersManager::currentUser()->GetGlobalEventData(code);
        // The remaining seconds become a fixed time on the server's clock. At zero or below, the
        // stored end is kept.
        if (timeToEnd > 0)
            record.endTimestamp = GameServerManager::GetEstimatedServerTime().AddSeconds(timeToEnd).unixMilliseconds();
    }
    // Looks at the records and not at the reply, so an event known from before is still followed
    // up when the reply lists none.
    if (Records().empty()) return Messenger::Broadcast<MessengerEvents::GLOBAL_EVENT_CUSTOMIZER_NO_EVENTS>();
    RequestCurrentEventData();
}

void GlobalEventManager::RequestCurrentEventData() {
    // Goes first, so an event whose rewards were collected cannot be chosen again. It may empty
    // the records, hence the check after it.
    ClearRewardedEvents();
    if (Records().empty()) {
        ClearCurrentEvent();
        return Announce(RequestType::EVENT_DATA);
    }
    const auto urgency = [](const auto& entry) {
        // Pairs compare the flag first, and false sorts before true. An unchecked event ending at
        // 900 is therefore chosen before a checked one ending at 500, and among unchecked ones the
        // earliest end wins.
        return std::pair(entry.second->hasBeenChecked, entry.second->endTimestamp);
    };
    // Dereferencing the result needs at least one record, which the check above ensures.
    const int eventId = std::ranges::min_element(Records(), {}, urgency)->first;
    GameServerManager::SharedInstance()->GlobalEvent_GetEvent(
        eventId, [eventId](const ErrorPtr& error, const ServerResponse& response) {
            instance()->OnEvent(eventId, error ? Json() : Parsed(response));
        });
}

void GlobalEventManager::OnEvent(int eventId, const Json& reply) {
    if (!reply.Has("id")) {
        // A failed request arrives here as empty JSON and is treated like a reply without an
        // event. The mark puts this record behind the unchecked ones, so the next request tries
        // another event first.
        UsersManager::currentUser()->GetGlobalEventData(eventId).hasBeenChecked = true;
        ClearCurrentEvent();
    } else if (!m_currentEvent || m_currentEvent->id() != reply["id"].AsInt()) {
        // Built only for a different id. For the same one the existing object stays, with its
        // score, leaderboard and run count.
        m_currentEvent = std::make_shared<GlobalEvent>(reply);
    }
    Announce(RequestType::EVENT_DATA);
    // Returns at once if the event was cleared above.
    RequestCurrentEventState();
}

void GlobalEventManager::RequestCurrentEventState() {
    if (!currentEvent()) return;
    const auto update = [](GlobalEvent& event, const Json& reply) {
        event.UpdateFromJson(reply);
        // UpdateFromJson has just refreshed the state, so an event that ended since the last reply
        // is noticed here and its rewards are requested.
        if (event.isFinished()) RequestCurrentEventRewards();
    };
    GameServerManager::SharedInstance()->GlobalEvent_GetState(currentEvent()->id(),
                                                              UpdateEvent(RequestType::EVENT_STATE, update));
}

void GlobalEventManager::RequestCurrentEventLeaderboard(bool force) {
    if (!currentEvent()) return;
    const bool due = GameServerManager::GetEstimatedServerTime() > instance()->m_leaderboardCheckTimestamp;
    // While the list is recent, it is announced without a request, so a waiting screen gets its
    // answer either way.
    if (!force && !due && !DebugSettings::globalEventsDontCacheLeaderboard())
        return Announce(RequestType::EVENT_LEADERBOARD);
    const auto update = [](GlobalEvent&, const Json& reply) { instance()->OnLeaderboard(reply); };
    GameServerManager::SharedInstance()->GlobalEvent_GetLeaderboard(
        currentEvent()->id(), UpdateEvent(RequestType::EVENT_LEADERBOARD, update));
}

void GlobalEventManager::OnLeaderboard(const Json& reply) {
    // Relies on UpdateEvent, which has checked that there is a current event before calling this.
    m_currentEvent->UpdateLeaderboardFromJson(reply);
    if (m_currentEvent->isFinished()) RequestCurrentEventRewards();
    // Only a reply with rows starts the ten minutes; after any other, the next call may ask the
    // server again.
    if (reply.Has("l"))
        m_leaderboardCheckTimestamp =
            GameServerManager::GetEstimatedServerTime().AddSeconds(LEADERBOARD_REFRESH_INTERVAL);
}

void GlobalEventManager::RequestCurrentEventRewards() {
    if (!currentEvent()) return;
    const auto update = [](GlobalEvent& event, const Json& reply) { event.UpdateRewardLevelFromJson(reply); };
    GameServerManager::SharedInstance()->GlobalEvent_GetRewards(currentEvent()->id(),
                                                                UpdateEvent(RequestType::EVENT_REWARDS, update));
}

// The first check that fails gives the answer. The event must be checked for null before its state
// is read.
GlobalEventManager::ErrorCode GlobalEventManager::CanContribute() {
    if (CPGlobalEventsTest::networkCheck() && Device::reachability() == Reachability::None) return ErrorCode::OFFLINE;
    if (!IsReady()) return ErrorCode::NOT_INITIALIZED;
    if (!currentEvent()) return ErrorCode::NO_VALID_EVENT;
    return currentEvent()->isActive() ? ErrorCode::NONE : ErrorCode::EVENT_NOT_ACTIVE;
}

GlobalEventManager::ErrorCode GlobalEventManager::Contribute(float bonusDragonMultiplier, float keysMultiplier,
                                                             bool spentHC, bool viewAD) {
    // The code returned tells whether the score was sent. Whether the server took it comes later,
    // in GLOBAL_EVENT_SCORE_REGISTERED.
    if (const ErrorCode refusal = CanContribute(); refusal != ErrorCode::NONE) return refusal;
    const auto counted = static_cast<float>(currentEvent()->objective().currentValue());
    const Contribution contribution(counted * bonusDragonMultiplier, keysMultiplier, spentHC, viewAD);
    const auto onReply = [contribution](const ErrorPtr& error, const ServerResponse& response) {
        const std::optional<std::string> text = ReplyText(response);
        // A reply can arrive without an error and still refuse the score with the word "failed",
        // in any case of letters. A reply without text is not accepted either.
        const bool accepted = !error && text && !Strings::EqualsIgnoringCase(*text, "failed");
        // The event may have been cleared while the request was under way, and OnScoreAccepted
        // reads it without a check.
        if (accepted && currentEvent()) instance()->OnScoreAccepted(contribution);
        Messenger::Broadcast<MessengerEvents::GLOBAL_EVENT_SCORE_REGISTERED>(accepted);
    };
    GameServerManager::SharedInstance()->GlobalEvent_RegisterScore(currentEvent()->id(), contribution.amount, onReply);
    return ErrorCode::NONE;
}

void GlobalEventManager::OnScoreAccepted(const Contribution& contribution) {
    GlobalEventUserData& player = UsersManager::currentUser()->GetGlobalEventData(m_currentEvent->id());
    m_currentEvent->AddContribution(static_cast<float>(contribution.amount));
    // Must come before the tracking call and the leaderboard refresh, which both use the new
    // total. With 400 points and a contribution of 50, they see 450.
    player.score += contribution.amount;
    GVTrackingManager::Instance()->Notify_GlobalEventRunDone(m_currentEvent->id(),
                                                             m_currentEvent->objective().typeSku(), contribution.amount,
                                                             player.score, contribution.multiplier);
    m_currentEvent->RefreshLeaderboardPosition(player);
}

void GlobalEventManager::ClearRewardedEvents() {
    for (const int id : Records().keys()) {
        // Records of ended events whose rewards were not collected stay, so they can still be
        // chosen and their rewards requested.
        if (Records()[id]->rewardCollected) Records().erase(id);
    }
}

void GlobalEventManager::ResetHasChecked() {
    // Gives events that brought no data earlier an equal chance again when the next one is chosen.
    for (auto& [id, record] : Records()) record->hasBeenChecked = false;
}

}  // namespace game
