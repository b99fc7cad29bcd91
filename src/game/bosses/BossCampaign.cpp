/*
 * Keeps the state of the boss portal, of the bosses met and of the wounds that dragons took.
 * `OpenPortal` picks the current boss and gives it a fresh record, the setters change health and
 * counters, and `ClosePortal` can start the cooldown, heals everyone and drops the selection.
 * Remaining times are worked out on request from stored moments, so no timer runs here. Recovery
 * times and prices come from straight lines whose coefficients lie in the rules.
 */
#include "game/bosses/BossCampaign.h"

#include "engine/base/Strings.h"
#include "game/bosses/BossRewards.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/events/Messenger.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceUtils.h"

namespace game {

using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

namespace {

// Applied after rounding up: a line value of 2.3 becomes 3 and then costs 15. The revive price
// does not use it.
constexpr int EDITION_HEALING_FACTOR = 5;

/// The first boss's row holds those of all.
float Coefficient(std::string_view name) {
    const Definition config =
        ListExt::First(DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::BOSS_CONFIG));
    // A missing column counts as 1, but a missing row makes every coefficient 0, and with it every
    // recovery duration and price.
    return config ? config->GetAsFloat(name, 1.f) : 0.f;
}

// A straight line that goes flat at "threshold2". With a threshold of 200, a slope of 0.1 and an
// offset of 2, damage of 100 gives 12, while 200 and 500 both give 22.
float CappedLine(float damage, std::string_view slope, std::string_view offset) {
    return std::min(damage, Coefficient("threshold2")) * Coefficient(slope) + Coefficient(offset);
}

// A moment already past gives 0 rather than a negative number, so `DateTime::min` reads as no time
// left.
double SecondsUntil(DateTime time) {
    return std::max((time - ServerClock::Now()).totalSeconds(), 0.0);
}

}  // namespace

void BossSettings::Load(const Json& data) {
    sku = data["sku"].AsString();
    level = std::max(data["level"].AsInt(), 1);
    health = SafeParse<float>(data["hp"]);
    specialAttack1Counter = data["atck1counter"].AsInt();
    specialAttack2Counter = data["atck2counter"].AsInt();
    bossDefeatedAtMaxLevel = SafeParse<bool>(data["defeated"]);
    unlockTime = SafeParse<DateTime>(data["unlockTime"]);
}

Json BossSettings::Save() const {
    Json data = Json::Object({{"sku", sku},
                              {"level", SafeToString(level)},
                              {"hp", SafeToString(health)},
                              {"atck1counter", SafeToString(specialAttack1Counter)},
                              {"atck2counter", SafeToString(specialAttack2Counter)},
                              {"defeated", SafeToString(bossDefeatedAtMaxLevel)}});
    if (unlockTime != DateTime::min) data.Set("unlockTime", SafeToString(unlockTime));
    return data;
}

// The key joins both parts: "boss_viziru" at level 2 looks up "boss_viziru_2".
Definition BossCampaign::GetLevelDef(std::string_view bossSku, int level) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_LEVEL,
                                                               fmt::format("{}_{}", bossSku, level));
}

std::vector<RewardPtr> BossCampaign::GenerateRewards(std::string_view bossSku, int bossLevel) {
    std::vector<RewardPtr> rewards;
    const Definition level = GetLevelDef(bossSku, bossLevel);
    if (!level) return rewards;

    for (const std::string& sku : Strings::Words(level->Get("rewards"), ";")) {
        const Definition line =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_REWARDS, sku);
        if (RewardPtr reward = line ? BossRewards::CreateAsWritten(line) : nullptr) rewards.push_back(reward);
    }
    return rewards;
}

double BossCampaign::GetPortalRemainingSecs() const {
    return SecondsUntil(m_portalClosingTime);
}

int BossCampaign::GetOpenPortalPriceInSC(std::string_view bossSku) const {
    const Definition level = GetLevelDef(bossSku, GetBossLevel(bossSku));
    return level ? level->GetAsInt("openPortalCoins") : 0;
}

void BossCampaign::OpenPortal(std::string_view bossSku) {
    m_currentBossSku = bossSku;
    const int level = GetBossLevel(bossSku);
    const Definition def = GetLevelDef(bossSku, level);
    if (!def) return;

    m_portalClosingTime = ServerClock::Now().AddHours(def->GetAsInt("portalDuration"));
    // Assigned into the existing record, so holders of the shared pointer see the change. Fields
    // not named here go back to their defaults: both counters, the defeated flag and the cooldown.
    FindOrAdd(bossSku) = {.sku = m_currentBossSku, .level = level, .health = def->GetAsFloat("HP", 1000.f)};
    Messenger::Broadcast<MessengerEvents::MENU_BOSS_PORTAL_OPEN>();
    PersistenceFacade::instance()->Save_Request();
}

void BossCampaign::ClosePortal(bool startCooldown) {
    const Definition config =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, m_currentBossSku);
    // This and `HealBoss` below must come before the sku is cleared, because both find the record
    // by it.
    if (startCooldown && config && currentBoss())
        currentBoss()->unlockTime = ServerClock::Now().AddHours(config->GetAsInt("coolDownDurationHours"));

    m_portalClosingTime = DateTime::min;
    HealAllDragons();
    HealBoss(m_currentBossSku);
    m_currentBossSku.clear();
    Messenger::Broadcast<MessengerEvents::MENU_BOSS_PORTAL_CLOSED>();
}

void BossCampaign::OnPreGameStart() {
    // Copied because `ClosePortal` clears the sku and the level may change before these are read.
    lastBossSku = m_currentBossSku;
    lastBossLevel = GetBossLevel(m_currentBossSku);
}

// The one place that adds records, so each pointer in the map is set and `Save` can follow it
// unchecked. A new boss starts at level 1 with 0 health.
BossSettings& BossCampaign::FindOrAdd(std::string_view bossSku) {
    Shared<BossSettings>& boss = m_bossesSettings[bossSku];
    if (!boss) boss = std::make_shared<BossSettings>(BossSettings{.sku = std::string(bossSku)});
    return *boss;
}

void BossCampaign::SetBossSettings(std::string_view bossSku, int level, float health, int specialAttack1Counter,
                                   int specialAttack2Counter, bool bossDefeatedAtMaxLevel) {
    if (bossSku.empty()) return;
    BossSettings& boss = FindOrAdd(bossSku);
    // The values follow the order of the struct's fields, so a new field there must be placed here
    // too. Sku and cooldown are carried over.
    boss = {boss.sku,       level, health, specialAttack1Counter, specialAttack2Counter, bossDefeatedAtMaxLevel,
            boss.unlockTime};
}

// Unlike the two counter setters below, this creates a record for a boss not met before.
void BossCampaign::SetBossHealth(std::string_view bossSku, float health) {
    FindOrAdd(bossSku).health = health;
}

void BossCampaign::SetBossFireballRainCounter(std::string_view bossSku, int counter) {
    if (const auto boss = GetBossSettings(bossSku)) boss->specialAttack1Counter = counter;
}

void BossCampaign::SetBossProjectilesCounter(std::string_view bossSku, int counter) {
    if (const auto boss = GetBossSettings(bossSku)) boss->specialAttack2Counter = counter;
}

int BossCampaign::GetBossLevel(std::string_view bossSku) const {
    const auto boss = GetBossSettings(bossSku);
    return boss ? boss->level : 1;
}

float BossCampaign::GetBossMaxHP(std::string_view bossSku) const {
    const Definition level = GetLevelDef(bossSku, GetBossLevel(bossSku));
    return level ? level->GetAsFloat("HP", 1.f) : 0.f;
}

float BossCampaign::GetBossHP(std::string_view bossSku) const {
    const auto boss = GetBossSettings(bossSku);
    return boss ? boss->health : GetBossMaxHP(bossSku);
}

void BossCampaign::HealBoss(std::string_view bossSku) {
    if (const auto boss = GetBossSettings(bossSku)) boss->health = GetBossMaxHP(bossSku);
}

double BossCampaign::GetCooldownRemainingSecs(std::string_view bossSku) const {
    const auto boss = GetBossSettings(bossSku);
    return boss ? SecondsUntil(boss->unlockTime) : 0;
}

void BossCampaign::SetDragonHealth(std::string_view dragonSku, float hp) {
    m_dragonHitPoints[dragonSku] = {std::max(hp, 0.f), ServerClock::Now()};
}

// Adds the hours for the missing health to the time of the fight. With a maximum of 100 and 40
// left, the duration is that of 60 damage. The maximum is read at each call, so a change to it
// moves the time.
DateTime BossCampaign::GetRecoveryTime(std::string_view dragonSku) const {
    const HealthTimestamp* record = m_dragonHitPoints.Find(dragonSku);
    const auto dragon = DragonManager::GetDragonData(dragonSku);
    if (!record || !dragon) return DateTime::min;
    return record->timestamp.AddHours(GetRecoveryDurationHours(dragon->maxHealth() - record->hp));
}

bool BossCampaign::IsDragonDamaged(std::string_view dragonSku) const {
    // `DateTime::min` lies before now, so a dragon without a record counts as unhurt. The record
    // of a recovered dragon stays in the map; time alone does not remove it.
    return ServerClock::Now() < GetRecoveryTime(dragonSku);
}

double BossCampaign::GetRecoveryDurationHours(float damage) {
    // Light damage has its own line without a cap. With "threshold1" at 50, damage of 49 uses the
    // first pair and 50 the second.
    if (damage < Coefficient("threshold1")) return Coefficient("healCoefA1") * damage + Coefficient("healCoefB1");
    return CappedLine(damage, "healCoefA2", "healCoefB2");
}

int BossCampaign::GetHealingCostInHC(float damage) {
    return EDITION_HEALING_FACTOR * Math::ToInt(std::ceil(CappedLine(damage, "costCoefA", "costCoefB")));
}

int BossCampaign::GetReviveCostInHC(float damage) {
    return Math::ToInt(std::ceil(CappedLine(damage, "costReviveCoefA", "costReviveCoefB")));
}

void BossCampaign::Reset() {
    m_currentBossSku.clear();
    m_portalClosingTime = DateTime::min;
    m_bossesSettings.clear();
    m_dragonHitPoints.clear();
    openPortalCounter = 0;
}

void BossCampaign::Load(const Json& data) {
    // Without this, bosses and dragons from an earlier profile would stay beside the loaded ones.
    Reset();
    m_currentBossSku = data["currentBoss"].AsString();
    m_portalClosingTime = SafeParse<DateTime>(data["endTime"]);
    for (const Json& boss : data["bosses"].items()) {
        // Entries without a sku are skipped; they would all share one nameless record.
        if (const std::string sku = boss["sku"].AsString(); !sku.empty()) FindOrAdd(sku).Load(boss);
    }
    for (const Json& dragon : data["dragonHP"].items())
        m_dragonHitPoints[dragon["sku"].AsString()] = {SafeParse<float>(dragon["hp"]),
                                                       SafeParse<DateTime>(dragon["time"])};
    openPortalCounter = data["portalCount"].AsInt();
}

Json BossCampaign::Save() const {
    Json data = Json::Object();
    // Empty and default values are left out, so a campaign just reset saves an object without
    // keys.
    if (!m_currentBossSku.empty()) data.Set("currentBoss", m_currentBossSku);
    if (m_portalClosingTime != DateTime::min) data.Set("endTime", SafeToString(m_portalClosingTime));
    for (const auto& [sku, boss] : m_bossesSettings) data.EnsureArray("bosses").Add(boss->Save());
    for (const auto& [sku, record] : m_dragonHitPoints) {
        data.EnsureArray("dragonHP")
            .Add(Json::Object(
                {{"sku", sku}, {"hp", SafeToString(record.hp)}, {"time", SafeToString(record.timestamp)}}));
    }
    if (openPortalCounter > 0) data.Set("portalCount", SafeToString(openPortalCounter));
    return data;
}

}  // namespace game
