/*
 * Carries passive events, whose modifiers apply for a span of time, from their definition to their
 * end. The definition takes its modifiers from JSON or from the welcome-back rules, and the state
 * follows from the time left to its start and end. A manager that finds its event over finishes it
 * and broadcasts that. The local manager builds its event itself, while the discount manager also
 * ends its event once the dragon is owned.
 */
#include "game/live/events/GVPassiveEventManager.h"

#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/live/GVLiveDataManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/meta/roster/modifiers/ModifierEconomy.h"
#include "game/net/GameServerManager.h"

namespace game {

using enum ComunicationErrorCodes;

void GVPassiveEventDefinition::ParseInfo(const Json& data) {
    GVLiveEventDefinition::ParseInfo(data);
    // Dragon modifiers stand in only when there are no others. With both lists empty, m_mainMod is
    // left as it is.
    const Modifiers& shown = m_otherMods.empty() ? m_dragonMods : m_otherMods;
    if (!shown.empty()) m_mainMod = shown.front();
}

Json GVPassiveEventDefinition::ToJson() const {
    return m_otherMods.empty() && m_dragonMods.empty() ? Json() : GVLiveEventDefinition::ToJson();
}

void GVPassiveEventDefinition::InitFromDefinition(const DefinitionNode& def) {
    // Cleaning comes before the lookup, so a sku without a modifier leaves an empty definition and
    // not the previous event.
    Clean();
    const Definition modifier = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::LIVE_EVENTS_MODIFIERS, def.Get("passiveModSku"));
    if (!modifier) return;
    m_mainMod = Modifier::CreateFromDefinition(modifier);
    AddModifier(m_mainMod);
    m_initialized = true;
}

void GVPassiveEventData::UpdateStateFromTimers() {
    if (!HasValidDefinition()) return;
    // A start in the future wins over any state. Once it has passed, TEASING becomes JOINED
    // directly, as there is nothing to join by hand; an event with exactly zero time left still
    // runs.
    if (m_definition.timeToStart() > TimeSpan::zero) {
        m_state = State::TEASING;
    } else if (m_state <= State::JOINED && m_definition.timeToEnd() < TimeSpan::zero) {
        m_state = State::FINALIZED;
    } else if (m_state <= State::TEASING) {
        m_state = State::JOINED;
    }
}

void GVPassiveEventManager::UpdateStateFromTimers() {
    data().UpdateStateFromTimers();
    if (data().m_state == State::REWARD_AVAILABLE || data().m_state == State::FINALIZED) FinishEvent();
}

void GVPassiveEventManager::FinishEvent() {
    if (!m_active) return;
    Deactivate();
    data().m_state = State::FINALIZED;
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_FINISHED>(data().m_eventId, NO_ERROR);
}

void GVLocalPassiveEventManager::StartPassiveEvent(const DefinitionNode& welcomeBack) {
    if (welcomeBack.Get("passiveModSku").empty()) return;
    GVPassiveEventDefinition& event = data().definition();
    event.InitFromDefinition(welcomeBack);
    event.m_startTimestamp = GameServerManager::GetEstimatedServerTime();
    event.m_endTimestamp = event.m_startTimestamp.AddDays(welcomeBack.GetAsInt("passiveDurationDays"));
    // IsIn accepts only ids from 1 up, and ModsApply reads the state, so both are set before
    // RefreshMods.
    data().m_eventId = event.m_eventId = EVENT_ID;
    data().m_state = State::JOINED;
    RefreshMods();
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::UNDEFINED);
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(EVENT_ID, NO_ERROR);
}

void GVLocalPassiveEventManager::DestroyPassiveEvent() {
    // Finishing comes first because its broadcast needs the event id, which parsing empty data
    // discards.
    FinishEvent();
    ParseJson({});
}

void GVLocalPassiveEventManager::ParseJson(const Json& saved) {
    data().ParseState(saved["data"]);
    RefreshMods();
}

void GVLocalPassiveEventManager::FinishEvent() {
    data().m_state = State::FINALIZED;
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::UNDEFINED);
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_FINISHED>(data().m_eventId, NO_ERROR);
}

GVDiscountEventManager::GVDiscountEventManager() : GVPassiveEventManager("dragonDiscount", 3) {
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, [this](const auto&) { CheckEvent(); }});
}

void GVDiscountEventManager::Activate() {
    GVPassiveEventManager::Activate();
    // Covers a dragon that was owned before activation; the listener covers later ones.
    // FinishEvent does nothing while m_active is false, hence the order.
    CheckEvent();
}

void GVDiscountEventManager::CheckEvent() {
    if (!EventExists() || data().m_state > State::REWARD_AVAILABLE) return;
    const auto* discount = dynamic_cast<ModEconomyDragonPrice*>(data().definition().mainMod().get());
    if (discount && DragonManager::IsDragonOwned(discount->dragonSku())) FinishEvent();
}

void GVDiscountEventManager::FinishEvent() {
    if (!m_active) return;
    // The shared finish goes first, then the passive one deactivates and broadcasts without
    // waiting for the reply.
    GVLiveEventManager::FinishEvent();
    GVPassiveEventManager::FinishEvent();
}

void GVDiscountEventManager::FinishEventResponse(const Json& reply, ComunicationErrorCodes code) {
    GVPassiveEventManager::FinishEventResponse(reply, code);
    GVLiveDataManager::instance()->ForceRequestMyEventType(m_numericType);
}

}  // namespace game
