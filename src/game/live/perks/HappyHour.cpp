/*
 * Runs a timed offer that adds a share of extra gems to an amount. Activate starts it from its
 * definition and IncreaseExtraGemsFactor strengthens it; both pass through Resume, which can also
 * restore given values. Each change of the offer is broadcast, and time is measured on the
 * estimated server clock.
 */
#include "game/live/perks/HappyHour.h"

#include "engine/base/Math.h"
#include "game/core/events/Messenger.h"
#include "game/net/GameServerManager.h"

namespace game {

namespace {

DateTime EndIfStartedNow(const HappyHour::Data& data) {
    if (data.triggeredByDate()) return data.endDate;
    // The timer is in minutes and counts from this call, so raising the factor of such an offer
    // also restarts its time.
    return GameServerManager::GetEstimatedServerTime().AddMinutes(data.def->GetAsFloat("happyHourTimer", 1.f));
}

}  // namespace

HappyHour::Data::Data(Definition definition)
    : def(std::move(definition)),
      enabled(def->GetAsBool("enabled")),
      autoStart(def->GetAsBool("autoStart", true)),
      popupTriggerRunNumber(def->GetAsInt("triggerRunNumber")) {
    // These dates are in seconds, and an empty one keeps the member's default.
    if (!def->Get("startDate").empty()) startDate = DateTime::FromUnixSeconds(def->GetAsLong("startDate"));
    if (!def->Get("endDate").empty()) endDate = DateTime::FromUnixSeconds(def->GetAsLong("endDate"));
}

double HappyHour::TimeLeftSecs() const {
    return IsActive() ? (m_expirationTime - GameServerManager::GetEstimatedServerTime()).totalSeconds() : -1;
}

int64_t HappyHour::ApplyHappyHourExtra(int64_t amount) const {
    // A factor of 0.5 turns 100 into 150.
    return IsActive() ? Math::RoundToLong((m_extraGemsFactor + 1.f) * static_cast<float>(amount)) : amount;
}

void HappyHour::Activate(Shared<Data> data) {
    // Ends the running offer first, so passing none simply stops it.
    Finish();
    if (data) Resume(data, EndIfStartedNow(*data), data->def->GetAsFloat("percentageMinExtraGems", 1.f));
}

void HappyHour::Resume(Shared<Data> data, DateTime expirationTime, float extraGemsFactor) {
    const std::string packs = data->def->Get("gemsPacksAffected");
    if (packs == "allPacks") m_affectedPacks = AffectedPacks::ALL_PACKS;
    if (packs == "lastPackPurchased") m_affectedPacks = AffectedPacks::LAST_PACK_PURCHASED;
    if (packs == "lastPackPurchasedAndAbove") m_affectedPacks = AffectedPacks::LAST_PACK_PURCHASED_AND_ABOVE;
    m_data = std::move(data);
    m_expirationTime = expirationTime;
    m_extraGemsFactor = extraGemsFactor;
    Messenger::Broadcast<MessengerEvents::HAPPY_HOUR_CHANGED>();
}

void HappyHour::IncreaseExtraGemsFactor() {
    if (!IsActive()) return;
    const float raised = m_extraGemsFactor + m_data->def->GetAsFloat("percentageIncrement", 1.f);
    // The raise is capped: 0.5 plus 0.25 with a maximum of 0.6 gives 0.6.
    Resume(m_data, EndIfStartedNow(*m_data), std::min(raised, m_data->def->GetAsFloat("percentageMaxExtraGems", 1.f)));
}

void HappyHour::Finish() {
    m_data = nullptr;
    m_extraGemsFactor = 0.f;
    m_expirationTime = DateTime::min;
    Messenger::Broadcast<MessengerEvents::HAPPY_HOUR_CHANGED>();
}

}  // namespace game
