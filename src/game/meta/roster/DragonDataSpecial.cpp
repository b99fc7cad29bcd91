/*
 * Runs a special dragon from one number, m_level, which counts bought stat steps and powers
 * together. A change of level is followed by refreshes that derive the special tier, size tier,
 * pet slots, skin and power level from it. The upgrade methods raise the level, refresh, broadcast
 * and then request a save, in that order, so listeners see the new tier. Loading restores the stat
 * levels and the level, or works the level out from the stats when the save has none, before it
 * refreshes.
 */
#include "game/meta/roster/DragonDataSpecial.h"

#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/RosterEvents.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

// Both tier rows and power rows carry this column, and in both it is compared with m_level, not
// with the level of one stat.
constexpr std::string_view UNLOCK_LEVEL = "upgradeLevelToUnlock";
/// This edition only gives it away, whatever else the player owns.
constexpr std::string_view ALWAYS_LOCKED_DRAGON = "dragon_helicopter";

struct StatRules {
    std::string_view sku;
    std::string_view steps;
    std::string_view bonus;
};
// The rows must stay in the order of DragonStat, because Init uses one index for both this table
// and m_stats.
constexpr StatRules STAT_RULES[] = {{"health", "hpBonusSteps", "hpBonus"},
                                    {"speed", "speedBonusSteps", "speedBonus"},
                                    {"energy", "boostBonusSteps", "boostBonus"}};

// Rows come back in the order the definitions manager gives; callers that need them by unlock
// level pass them through Sorted.
std::vector<Definition> RowsOf(std::string_view category, std::string_view dragonSku) {
    return DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(category, "specialDragon", dragonSku);
}

std::vector<Definition> Sorted(std::vector<Definition> rows, std::string_view property) {
    DefinitionsManager::SortByProperty(rows, property, DefinitionsManager::SortType::NUMERIC);
    return rows;
}

// Coins win when a row has both prices. A row with priceSC 0 and priceHC 50 costs 50 in hard
// currency; a missing row, or one with neither price above 0, has no price.
std::optional<Price> PriceOf(const Definition& row) {
    if (!row) return std::nullopt;
    if (const float coins = row->GetAsFloat("priceSC"); coins > 0.f) return Price{coins, Currency::SOFT};
    if (const float gems = row->GetAsFloat("priceHC"); gems > 0.f) return Price{gems, Currency::HARD};
    return std::nullopt;
}

}  // namespace

Definition DragonDataSpecial::GetSpecialTierDefByLevel(std::string_view dragonSku, int level) {
    const std::vector<Definition> tiers = RowsOf(DefinitionsCategory::SPECIAL_DRAGON_TIERS, dragonSku);
    // The first row stands in when the level reaches none. After that the last row that qualifies
    // wins: with unlock levels 0, 10 and 20 in that order, level 12 ends on the row of 10.
    Definition reached = tiers.empty() ? nullptr : tiers.front();
    for (const Definition& tier : tiers) {
        if (tier->GetAsInt(UNLOCK_LEVEL) <= level) reached = tier;
    }
    return reached;
}

Definition DragonDataSpecial::GetDragonTierDef(std::string_view dragonSku, DragonTier tier) {
    for (const Definition& row : RowsOf(DefinitionsCategory::SPECIAL_DRAGON_TIERS, dragonSku)) {
        if (row->Get("tier") == TierToSku(tier)) return row;
    }
    return nullptr;
}

Definition DragonDataSpecial::GetBaseDragonTierDef(std::string_view dragonSku) {
    const auto tiers = Sorted(RowsOf(DefinitionsCategory::SPECIAL_DRAGON_TIERS, dragonSku), UNLOCK_LEVEL);
    return tiers.empty() ? nullptr : tiers.front();
}

void DragonDataSpecial::Init(const Definition& def) {
    IDragonData::Init(def);
    m_specialTierDefsByOrder = Sorted(RowsOf(DefinitionsCategory::SPECIAL_DRAGON_TIERS, sku()), UNLOCK_LEVEL);
    m_specialPowerDefsByOrder = Sorted(RowsOf(DefinitionsCategory::SPECIAL_DRAGON_POWERS, sku()), UNLOCK_LEVEL);
    RefreshSpecialTier();

    const Ptr<DefinitionsManager> rules = DefinitionsManager::SharedInstance();
    for (size_t i = 0; i < m_stats.size(); ++i) {
        m_stats[i].maxLevel = def->GetAsInt(STAT_RULES[i].steps, 10);
        // The rules give the bonus in percent, and value() needs a fraction: 15 becomes 0.15.
        m_stats[i].valueRange = def->GetAsRange(STAT_RULES[i].bonus) * 0.01f;
        m_stats[i].def = rules->GetDefinition(DefinitionsCategory::DRAGON_STATS, STAT_RULES[i].sku);
    }
    m_upgrades = Sorted(rules->GetDefinitionsList(DefinitionsCategory::SPECIAL_DRAGON_STATS_UPGRADES), "order");
    // Every stat can take one step per upgrade row, and each power adds one level. Three stats
    // with 10 rows and 3 powers make 33.
    m_maxLevel = static_cast<int>(m_stats.size() * m_upgrades.size() + m_specialPowerDefsByOrder.size());
}

bool DragonDataSpecial::allStatsMaxed() const {
    return std::ranges::all_of(m_stats, &DragonStatData::IsMaxed);
}

Definition DragonDataSpecial::biggestPowerDef() const {
    // Power levels count from 1 and the list from 0, so level 2 reads index 1. Level 0 or one past
    // the list gives none.
    const bool exists = m_powerLevel >= 1 && m_powerLevel <= std::ssize(m_specialPowerDefsByOrder);
    return exists ? m_specialPowerDefsByOrder[m_powerLevel - 1] : nullptr;
}

// The list is sorted by unlock level, so the first row above the current level is the nearest one.
Definition DragonDataSpecial::GetNextPowerUpgrade() const {
    for (const Definition& power : m_specialPowerDefsByOrder) {
        if (power->GetAsInt(UNLOCK_LEVEL) > m_level) return power;
    }
    return nullptr;
}

bool DragonDataSpecial::IsUnlockingNewPower() const {
    const Definition power = GetNextPowerUpgrade();
    // With the next power at level 6 this holds at level 5, where one more level reaches it.
    return power && power->GetAsInt(UNLOCK_LEVEL) - 1 == m_level;
}

std::optional<Price> DragonDataSpecial::GetNextStatUpgradePrice(Stat stat) const {
    // The stat's level is the index of its next step: a stat at 3 is priced by m_upgrades[3]. The
    // three stats share the list, and a level past its end has no price.
    const size_t step = GetStat(stat).level;
    return PriceOf(step < m_upgrades.size() ? m_upgrades[step] : nullptr);
}

std::optional<Price> DragonDataSpecial::GetNextPowerUpgradePrice() const {
    return PriceOf(GetNextPowerUpgrade());
}

void DragonDataSpecial::UpgradeStat(Stat stat) {
    if (GetStat(stat).IsMaxed()) return;
    ++m_stats[static_cast<size_t>(stat)].level;
    ++m_level;
    RefreshSpecialTier();
    Messenger::Broadcast<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(From(shared_from_this()));
    PersistenceFacade::instance()->Save_Request();
}

void DragonDataSpecial::UpgradePower() {
    if (IsMaxed() || !IsUnlockingNewPower()) return;
    const int powerBefore = m_powerLevel;
    // The level has to rise first, since both refreshes below read it. The old power level is kept
    // so that the power event goes out only when the count has really changed.
    ++m_level;
    RefreshSpecialTier();
    RefreshPowerLevel();

    const Shared<DragonDataSpecial> self = From(shared_from_this());
    Messenger::Broadcast<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(self);
    if (m_powerLevel != powerBefore) Messenger::Broadcast<MessengerEvents::SPECIAL_DRAGON_POWER_UPGRADED>(self);
    PersistenceFacade::instance()->Save_Request();
}

void DragonDataSpecial::SetStatLevels(int health, int speed, int energy) {
    m_stats[0].level = health;
    m_stats[1].level = speed;
    m_stats[2].level = energy;
}

void DragonDataSpecial::SetTier(DragonTier tier) {
    SetTier(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS, TierToSku(tier)));
}

// Changes the size tier and puts on the default skin, but leaves m_specialTierDef and m_level as
// they were, so the stats still come from the old special tier row.
void DragonDataSpecial::SetTier(const Definition& tierDef) {
    SetTierDef(tierDef);
    Wear(DefaultDisguiseSku());
}

void DragonDataSpecial::RefreshPowerLevel() {
    const auto reached = [this](const Definition& power) { return power->GetAsInt(UNLOCK_LEVEL) <= m_level; };
    // Counts the powers reached: with unlock levels 6, 17 and 28, level 20 gives power level 2.
    m_powerLevel = static_cast<int>(std::ranges::count_if(m_specialPowerDefsByOrder, reached));
}

void DragonDataSpecial::RefreshSpecialTier() {
    // Comes first because petSlots() and the size tier below read this row. The dragon must
    // therefore have at least one special tier row.
    m_specialTierDef = GetSpecialTierDefByLevel(sku(), m_level);
    m_pets.resize(std::max(petSlots(), 0));
    SetTierDef(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS,
                                                                   m_specialTierDef->Get("tier")));
    RefreshDisguise();
    // The mission counts levels from 1, so level 0 is reported as 1.
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::DRAGON_LEVELUP, sku(), "", m_level + 1);
}

void DragonDataSpecial::RefreshDisguise() {
    Wear("");
    for (const Definition& skin : Wardrobe::GetSkinsOf(sku())) {
        const int unlockLevel = skin->GetAsInt("unlockLevel");
        // Each skin reached replaces the one before, so the last in the list that qualifies stays
        // on. A negative unlockLevel keeps a skin out of this choice.
        if (unlockLevel >= 0 && unlockLevel <= m_level) Wear(skin->sku());
    }
}

void DragonDataSpecial::UpdateSpecialDragonsStats() {
    constexpr int MOST_STEPS = 10;
    // With three stats the limit is 30 steps in all. At or above it there is nothing left to share
    // out, so each stat goes to its own maximum.
    if (SumOfStatLevels() >= MOST_STEPS * std::ssize(m_stats)) {
        for (DragonStatData& stat : m_stats) stat.level = stat.maxLevel;
        return;
    }
    int surplus = 0;
    for (DragonStatData& stat : m_stats) {
        surplus += std::max(stat.level - MOST_STEPS, 0);
        stat.level = std::min(stat.level, MOST_STEPS);
    }
    // The sum is below the most, so there is room for all of it.
    while (surplus > 0) {
        // Hands out one step per stat in turn. Levels 14, 3 and 2 are cut to 10, 3 and 2 with 4
        // over, and two rounds make them 10, 5 and 4. The sum stays 19.
        for (DragonStatData& stat : m_stats) {
            if (surplus == 0 || stat.level >= MOST_STEPS) continue;
            ++stat.level;
            --surplus;
        }
    }
}

void DragonDataSpecial::UpdateSpecialDragonsLevel() {
    const int steps = SumOfStatLevels();
    // Each comparison adds 1 when true. 19 steps pass 5 and 15, so they bring 2 powers and level
    // 21.
    const int powers = (steps >= 5) + (steps >= 15) + (steps >= 25);
    m_level = steps + powers;
}

bool DragonDataSpecial::IsAvailableViaSC() const {
    const Shared<IDragonData> previous = DragonManager::GetPreviousDragonData(sku());
    if (!previous || !previous->isOwned()) return false;
    if (const Shared<DragonDataSpecial> special = From(previous)) return special->IsMaxed();
    return DragonDataClassic::From(previous)->progression()->isMaxed();
}

bool DragonDataSpecial::IsAvailableViaHC() const {
    // An unset unlock condition counts as not met here.
    return IsAvailableViaSC() || MeetsUnlockCondition() == true;
}

DragonLockState DragonDataSpecial::GetLockState() const {
    if (isOwned()) return LockState::OWNED;
    if (sku() == ALWAYS_LOCKED_DRAGON) return LockState::LOCKED;
    if (const std::optional<LockState> state = GetDiscoveryState()) return *state;
    if (IsAvailableViaSC()) return LockState::AVAILABLE;
    // LOCKED means that hard currency can already unlock it, LOCKED_UNAVAILABLE that neither way
    // is open yet.
    return IsAvailableViaHC() ? LockState::LOCKED : LockState::LOCKED_UNAVAILABLE;
}

bool DragonDataSpecial::CheckUnlockWithPC() const {
    return !isOwned() && (IsAvailableViaHC() || HasPriceModifier(Currency::HARD));
}

void DragonDataSpecial::ResetProgression() {
    IDragonData::ResetProgression();
    SetStatLevels(0, 0, 0);
    m_level = m_powerLevel = 0;
}

void DragonDataSpecial::ResetLoadedData() {
    IDragonData::ResetLoadedData();
    SetStatLevels(0, 0, 0);
    m_level = 0;
}

void DragonDataSpecial::LoadProgression(const Json& data) {
    constexpr int SANE_LEVEL = 1'000'000;  // keeps the sums of a damaged save from overflowing
    const auto readLevel = [](const Json& holder) {
        // The braces make a temporary: std::clamp takes references, and a lambda without captures
        // cannot bind one to the local constant.
        return std::clamp(PersistenceUtils::SafeParse<int>(holder["level"]), 0, int{SANE_LEVEL});
    };
    const Json stats = data["stats"];
    // Stops at the shorter of the two lists, so extra entries in the save are ignored and stats it
    // lacks keep their level.
    for (size_t i = 0; i < std::min(m_stats.size(), stats.items().size()); ++i) m_stats[i].level = readLevel(stats[i]);
    if (data.Has("level")) {
        m_level = readLevel(data);
    } else {
        // The stats are fitted first because the level is then summed from them.
        UpdateSpecialDragonsStats();
        UpdateSpecialDragonsLevel();
    }
    RefreshPowerLevel();
    RefreshSpecialTier();
}

// Stats are written in the order of m_stats, since loading matches them by position. The power
// level is left out because loading derives it from the level.
void DragonDataSpecial::SaveProgression(Json& data) const {
    Json stats = data.EnsureArray("stats");
    for (const DragonStatData& stat : m_stats) {
        stats.Add(Json::Object({{"level", PersistenceUtils::SafeToString(stat.level)}}));
    }
    data.Set("level", PersistenceUtils::SafeToString(m_level));
}

float DragonDataSpecial::WithBonus(std::string_view property, Stat stat) const {
    const float base = FixedStat(property);
    // A base of 200 with a bonus of 0.15 gives 230.
    return base + base * GetStat(stat).value();
}

int DragonDataSpecial::SumOfStatLevels() const {
    return m_stats[0].level + m_stats[1].level + m_stats[2].level;
}

}  // namespace game
