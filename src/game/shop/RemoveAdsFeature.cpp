/*
 * Keeps the perks of playing without ads: their limits come from the definitions, and what is left
 * of them is counted here. SetActive(true) refills missions and map through ResetValues(), the Use
 * methods spend, and Load() and Save() carry the missions left, the reveal time and the purchase
 * flag. Revives are counted per run and not saved. The purchase flag m_isActive is separate from
 * IsActive(), which asks the platform channel; the Use methods check neither.
 */
#include "game/shop/RemoveAdsFeature.h"

#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/profile/PersistenceUtils.h"

namespace game {

using PersistenceUtils::ReadIfPresent;
using PersistenceUtils::SafeToString;

namespace {

/// How the keys of the rules and the save start, by difficulty.
const std::array<std::string, 3> PREFIXES = {"easy", "medium", "hard"};

// Values past the last prefix share the extra slot: 3 or more gives 3, which the loops over
// PREFIXES do not fill, so it has no missions and a multiplier of 1.
size_t Index(MissionDifficulty difficulty) {
    return std::min(static_cast<size_t>(difficulty), PREFIXES.size());
}

bool SpendOne(int& left) {
    if (left < 1) return false;
    --left;
    return true;
}

}  // namespace

RemoveAdsFeature::RemoveAdsFeature() {
    // A change of m_freeRevives takes effect here, at the next game start; ResetValues() leaves
    // the current run alone.
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, [this] { m_revivesLeft = m_freeRevives; }});
}

bool RemoveAdsFeature::IsActive() const {
    return !PlatformChannelSDKManager::isNeedAD;
}

void RemoveAdsFeature::SetActive(bool active) {
    if (active && !m_isActive) ResetValues();
    // Assigned last, since ResetValues() can overwrite m_isActive with the definition's value.
    // Setting true again refills nothing.
    m_isActive = active;
}

void RemoveAdsFeature::InitializeFromDefinition() {
    const auto defs = DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::REMOVE_ADS_OFFER);
    if (!defs.empty()) InitializeFromDefinition(defs.front());
}

void RemoveAdsFeature::InitializeFromDefinition(const Definition& def) {
    m_isActive = def->GetAsBool("isActive");
    for (size_t i = 0; i < PREFIXES.size(); ++i) {
        m_missionPerks[i].extraMissions = def->GetAsInt(PREFIXES[i] + "ExtraMissions");
        m_missionPerks[i].cooldownMultiplier = def->GetAsFloat(PREFIXES[i] + "MissionCooldownMultiplier", 1.f);
    }
    m_mapRevealDurationSecs = def->GetAsInt("mapRevealDurationSecs");
    m_mapRevealCooldownSecs = def->GetAsInt("mapRevealCooldownSecs");
    m_freeRevives = def->GetAsInt("freeRevives");
}

void RemoveAdsFeature::ResetValues() {
    InitializeFromDefinition();
    // After the definition is read, as the counters are refilled from its limits.
    for (const MissionDifficulty difficulty : MISSION_DIFFICULTIES) RestoreExtraMissions(difficulty);
    m_mapRevealTimestamp = DateTime::min;
}

void RemoveAdsFeature::Update() {
    // Once the cooldown has passed, puts the time back to the value that means ready.
    if (IsActive() && IsMapRevealAvailable()) m_mapRevealTimestamp = DateTime::min;
}

int RemoveAdsFeature::GetExtraMissionsLeft(MissionDifficulty difficulty) const {
    return m_missionPerks[Index(difficulty)].extraMissionsLeft;
}

bool RemoveAdsFeature::UseExtraMission(MissionDifficulty difficulty) {
    return SpendOne(m_missionPerks[Index(difficulty)].extraMissionsLeft);
}

void RemoveAdsFeature::RestoreExtraMissions(MissionDifficulty difficulty) {
    MissionPerk& perk = m_missionPerks[Index(difficulty)];
    perk.extraMissionsLeft = perk.extraMissions;
}

float RemoveAdsFeature::GetMissionCooldownMultiplier(MissionDifficulty difficulty) const {
    return m_missionPerks[Index(difficulty)].cooldownMultiplier;
}

bool RemoveAdsFeature::UseRevive() {
    return SpendOne(m_revivesLeft);
}

bool RemoveAdsFeature::IsMapRevealAvailable() const {
    return m_mapRevealTimestamp < ServerClock::Now();
}

bool RemoveAdsFeature::UseMapReveal() {
    if (!IsMapRevealAvailable()) return false;
    // With a cooldown of 3600, a reveal at 10:00 allows the next one just after 11:00, as the
    // comparison is strict.
    m_mapRevealTimestamp = ServerClock::Now().AddSeconds(m_mapRevealCooldownSecs);
    return true;
}

void RemoveAdsFeature::Load(const Json& data) {
    ReadIfPresent(data, "isActive", m_isActive);
    // Counters absent from the save keep their present value. The limits are not saved; they come
    // from the definition.
    for (size_t i = 0; i < PREFIXES.size(); ++i)
        ReadIfPresent(data, PREFIXES[i] + "MissionSkipsLeft", m_missionPerks[i].extraMissionsLeft);
    m_mapRevealTimestamp = DateTime(data["mapRevealTimestamp"].AsLong());
}

Json RemoveAdsFeature::Save() const {
    Json data = Json::Object({{"isActive", SafeToString(m_isActive)}});
    for (size_t i = 0; i < PREFIXES.size(); ++i)
        data.Set(PREFIXES[i] + "MissionSkipsLeft", SafeToString(m_missionPerks[i].extraMissionsLeft));
    return data.Set("mapRevealTimestamp", SafeToString(m_mapRevealTimestamp.ticks()));
}

}  // namespace game
