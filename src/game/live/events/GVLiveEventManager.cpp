/*
 * Runs one live event for the player: loads its state from the cache or the server, asks for its
 * definition, applies its modifiers, and closes it through finish or refund. Requests return
 * through LiveReply to a matching response method, which updates the data and, for definitions,
 * rewards and finishes, broadcasts a message. Requests read the event id when they are sent, so
 * they have to go out before ClearEvent resets it. Applied modifiers are tracked apart from the
 * definition, so that they can be removed after it has changed.
 */
#include "game/live/events/GVLiveEventManager.h"

#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/data/LiveReply.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/trackers/TrackerBase.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

using enum ComunicationErrorCodes;

namespace {

// Removes all the old modifiers before applying the new ones. From A, B to B, C, both A and B are
// removed, then B and C applied. Equal lists return early, so repeated calls do not apply a
// modifier twice.
void Replace(GVLiveEventDefinition::Modifiers& applied, const GVLiveEventDefinition::Modifiers& wanted) {
    if (applied == wanted) return;
    for (const Shared<Modifier>& modifier : std::exchange(applied, wanted)) modifier->Remove();
    for (const Shared<Modifier>& modifier : wanted) modifier->Apply();
}

}  // namespace

void GVLiveEventManager::Activate() {
    // The comparison relies on the enum's order: FINALIZED, REFUND and REQUIRES_UPDATE come after
    // REWARD_COLLECTED and cannot be activated.
    if (m_active || data().m_state > State::REWARD_COLLECTED) return;
    m_active = true;
    RefreshMods();
}

void GVLiveEventManager::Deactivate() {
    m_active = false;
    RefreshMods();
}

// Brings the applied modifiers in line with the present state, and an empty list removes them all.
// Call it after any change to the state or definition. The later modifiers are not touched; they
// stay until DeactivateLaterMods.
void GVLiveEventManager::RefreshMods() {
    Replace(m_appliedMods, ModsApply() ? data().definition().m_otherMods : GVLiveEventDefinition::Modifiers());
}

void GVLiveEventManager::ActivateLaterMods() {
    if (ModsApply()) Replace(m_appliedLaterMods, data().definition().m_laterMods);
}

void GVLiveEventManager::DeactivateLaterMods() {
    Replace(m_appliedLaterMods, {});
}

// Keeps no list of what it applied, unlike the other two kinds, so each call applies the modifiers
// again.
void GVLiveEventManager::ApplyDragonMods() {
    if (!ModsApply()) return;
    for (const Shared<Modifier>& modifier : data().definition().m_dragonMods) modifier->Apply();
}

bool GVLiveEventManager::HasModOfType(const std::type_info& type) const {
    const auto isOfType = [&](const Shared<Modifier>& entry) {
        const Modifier& modifier = *entry;
        // Matches the exact class; a modifier of a derived class does not count. The later
        // modifiers are not searched.
        return typeid(modifier) == type;
    };
    const GVLiveEventDefinition& definition = data().definition();
    return std::ranges::any_of(definition.m_otherMods, isOfType) ||
           std::ranges::any_of(definition.m_dragonMods, isOfType);
}

std::shared_ptr<TrackerBase> GVLiveEventManager::CreateTracker(const GVLiveEventDefinition::GoalCommon& goal) {
    if (!goal.m_typeDef) return nullptr;
    return TrackerBase::CreateTracker(goal.m_typeDef->sku(), goal.m_params);
}

void GVLiveEventManager::CleanData() {
    data().Clean();
    m_dataLoadedFromCache = false;
    RefreshMods();
}

bool GVLiveEventManager::ShouldSaveData() const {
    // A finalized event is left out, so the save after FinishEventResponse does not keep it.
    return EventExists() && !IsIn(State::FINALIZED) && !IsIn(State::REQUIRES_UPDATE);
}

void GVLiveEventManager::LoadDataFromCache() {
    CleanData();
    if (const Json cached = ReadCache(); cached.isObject()) {
        ParseData(cached);
        UpdateStateFromTimers();
        // Collected rewards in the cache mean that the server's confirmation of the finish never
        // came, as that would have made the state FINALIZED.
        if (data().m_state == State::REWARD_COLLECTED) m_isFinishPending = true;
    }
    // Set last, because CleanData resets it, and set even when the cache held nothing.
    m_dataLoadedFromCache = true;
}

void GVLiveEventManager::LoadData(const Json& state) {
    // Read before CleanData, which resets the flag.
    const bool wasFromCache = m_dataLoadedFromCache;
    CleanData();
    ParseData(state);
    // A definition from the cache may be out of date, so it is asked for again even if its id
    // fits.
    if (data().m_eventId >= 1 && (wasFromCache || !HasValidDefinition())) RequestDefinition();
}

void GVLiveEventManager::ParseData(const Json& state) {
    const int previousId = data().m_eventId;
    data().ParseState(state);
    RefreshMods();
    // A refund takes the place of the usual handling of a new event.
    if (data().m_state == State::REFUND) {
        GetRefund();
    } else if (data().m_eventId != previousId) {
        OnEventIdChanged();
    }
}

// Says whether a request was sent. The flag is cleared on sending and set again by a failed reply,
// so further calls do not repeat the request unless forced. A local event sends none, even when
// forced.
bool GVLiveEventManager::RequestDefinition(bool force) {
    if (isLocal() || (!force && !m_shouldRequestDefinition)) return false;
    m_shouldRequestDefinition = false;
    m_waitingForNewDefinition = true;
    GameServerManager::SharedInstance()->GVEvents_GetDefinition(
        data().m_eventId, LiveReply("Definition", {this, &GVLiveEventManager::RequestEventDefinitionResponse}));
    return true;
}

void GVLiveEventManager::RequestEventDefinitionResponse(const Json& reply, ComunicationErrorCodes code) {
    if (code != NO_ERROR) {
        m_shouldRequestDefinition = true;
    } else if (reply["code"].AsInt() == data().m_eventId) {
        const bool wasActive = m_active;
        // The old modifiers are removed before the definition is replaced. Activate then applies
        // the new ones, unless the new times have finalized the event.
        Deactivate();
        data().ParseDefinition(reply);
        OnDefinitionParsed();
        if (data().definition().m_refund) {
            GetRefund();
        } else if (wasActive) {
            Activate();
        }
    }
    m_waitingForNewDefinition = false;
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(data().m_eventId, code);
}

bool GVLiveEventManager::BeginRewardsRequest() {
    // The state is tested first, so a refused call does not leave the flag set. A second call
    // returns false until RequestRewardsResponse clears it.
    return data().m_state <= State::REWARD_AVAILABLE && !std::exchange(m_requestingRewards, true);
}

void GVLiveEventManager::RequestRewardsResponse(const Json& reply, ComunicationErrorCodes code) {
    if (code == NO_ERROR) m_rewardLevel = reply["rewardLevel"].AsInt();
    m_requestingRewards = false;
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(data().m_eventId, code);
}

void GVLiveEventManager::FinishEvent() {
    GameServerManager::SharedInstance()->GVEvents_FinishMyEvent(
        data().m_eventId, LiveReply("Finish", {this, &GVLiveEventManager::FinishEventResponse}));
}

void GVLiveEventManager::FinishEventResponse(const Json& reply, ComunicationErrorCodes code) {
    // If the event was cleared in the meantime its id is -1, so a late reply for event 42 does not
    // finalize anything.
    if (code == NO_ERROR && reply.Has("code") && reply["code"].AsInt() == data().m_eventId) {
        data().m_state = State::FINALIZED;
        GVLiveDataManager::instance()->SaveEventsToCache();
    }
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_FINISHED>(data().m_eventId, code);
}

void GVLiveEventManager::SendPendingFinish() {
    FinishEvent();
    GVLiveDataManager::instance()->ForceRequestMyEventType(m_numericType);
}

void GVLiveEventManager::ForceFinishByError() {
    // Sent before ClearEvent, which sets the id to -1.
    FinishEvent();
    ClearEvent();
    GVLiveDataManager::instance()->RequestMyLiveData(true);
}

void GVLiveEventManager::ClearEvent() {
    Deactivate();
    CleanData();
}

void GVLiveEventManager::GetRefund() {
    GameServerManager::SharedInstance()->GVEvents_Tournament_GetRefund(
        data().m_eventId, LiveReply("Refund", {this, &GVLiveEventManager::GetRefundResponse}));
}

void GVLiveEventManager::GetRefundResponse(const Json& reply, ComunicationErrorCodes code) {
    if (code == NO_ERROR) {
        // The reward is added and a save requested before the server is told that the event is
        // finished.
        UsersManager::currentUser()->PushReward(Metagame::Reward::CreateFromJson(reply));
        PersistenceFacade::instance()->Save_Request(true);
    }
    // NOTHING_PENDING also finishes the event, as there is nothing left to pay back. After any
    // other error no finish is sent, but the event is still cleared and the live data requested
    // again.
    if (code == NO_ERROR || code == NOTHING_PENDING) FinishEvent();
    ClearEvent();
    GVLiveDataManager::instance()->SaveEventsToCache();
    GVLiveDataManager::instance()->RequestMyLiveData(true);
}

}  // namespace game
