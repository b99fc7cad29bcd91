#pragma once

#include "game/meta/roster/IDragonData.h"

namespace game {

enum class DragonStat { HEALTH, SPEED, ENERGY, COUNT };

/// One upgradable stat of a special dragon.
struct DragonStatData {
    /// The bonus, as a fraction of the base stat.
    float value() const { return valueRange.Lerp(progress()); }
    float progress() const { return maxLevel > 0 ? static_cast<float>(level) / maxLevel : 0.f; }
    float valueStep() const { return maxLevel > 0 ? (valueRange.max - valueRange.min) / maxLevel : 0.f; }
    bool IsMaxed() const { return level >= maxLevel; }

    Definition def;
    int level = 0;
    int maxLevel = 9;
    Range valueRange;
};

struct Price {
    float Amount = 0.f;
    game::Currency Currency = Currency::NONE;
};

/// A dragon that grows by bought upgrades: steps of its three stats, and at fixed levels a power. Its level, the sum of
/// them all, chooses the special tier that gives its stats, size, skin and pet slots.
class DragonDataSpecial final : public IDragonData {
public:
    using Stat = DragonStat;
    static constexpr std::string_view TYPE_CODE = "special";

    DragonDataSpecial() : IDragonData(Type::SPECIAL) {}
    /// None for a classic dragon and for none.
    static Shared<DragonDataSpecial> From(const std::shared_ptr<IDragonData>& dragon) {
        return std::dynamic_pointer_cast<DragonDataSpecial>(dragon);
    }

    // Rows of the special tiers; none when the dragon has no such row.
    static Definition GetSpecialTierDefByLevel(std::string_view dragonSku, int level);
    static Definition GetDragonTierDef(std::string_view dragonSku, DragonTier tier);
    static Definition GetBaseDragonTierDef(std::string_view dragonSku);

    int Level() const { return m_level; }
    int MaxLevel() const { return m_maxLevel; }
    bool IsMaxed() const { return m_level == m_maxLevel; }
    int powerLevel() const { return m_powerLevel; }
    const DragonStatData& GetStat(Stat stat) const { return m_stats.at(static_cast<size_t>(stat)); }
    bool allStatsMaxed() const;
    bool CanUpgradeStats() const { return !allStatsMaxed(); }

    const Definition& specialTierDef() const { return m_specialTierDef; }
    const std::vector<Definition>& specialTierDefsByOrder() const { return m_specialTierDefsByOrder; }
    const std::vector<Definition>& specialPowerDefsByOrder() const { return m_specialPowerDefsByOrder; }
    /// None before the first power.
    Definition biggestPowerDef() const;
    /// None after the last.
    Definition GetNextPowerUpgrade() const;
    /// Whether the next step must be a power.
    bool IsUnlockingNewPower() const;

    /// None for what cannot be bought.
    std::optional<Price> GetNextStatUpgradePrice(Stat stat) const;
    std::optional<Price> GetNextPowerUpgradePrice() const;
    /// Both save, and neither spends anything.
    void UpgradeStat(Stat stat);
    void UpgradePower();

    // For setting a dragon up by hand; none of these refreshes what follows from it.
    void SetStatLevels(int health, int speed, int energy);
    void setPowerLevel(int level) { m_powerLevel = level; }
    void SetTier(DragonTier tier);
    void SetTier(const Definition& tierDef);

    void RefreshPowerLevel();
    /// Also refreshes the size tier, the pet slots and the skin.
    void RefreshSpecialTier();
    void RefreshDisguise();
    /// Fits the stat levels of a save from before stats stopped at 10.
    void UpdateSpecialDragonsStats();
    /// Derives the level from the stat levels.
    void UpdateSpecialDragonsLevel();

    float maxHealth() const override { return WithBonus("health", Stat::HEALTH); }
    float maxForce() const override { return WithBonus("force", Stat::SPEED); }
    float baseEnergy() const override { return WithBonus("energyBase", Stat::ENERGY); }
    float maxEatSpeedFactor() const override { return FixedStat("eatSpeedFactor"); }
    float scale() const override { return FixedStat("scale") + m_scaleOffset; }
    float scaleMenu() const { return FixedStat("scaleMenu"); }
    float minScale() const override { return 1.f; }
    float maxScale() const override { return 1.f; }

    bool IsAvailableViaSC() const;
    bool IsAvailableViaHC() const;
    LockState GetLockState() const override;
    bool CheckUnlockWithPC() const override;
    void ResetProgression() override;
    void ResetLoadedData() override;

private:
    void Init(const Definition& def) override;
    const Definition& statsDef() const override { return m_specialTierDef; }
    int petSlots() const override { return m_specialTierDef->GetAsInt("petsSlotsAvailable", 1); }
    void LoadProgression(const Json& data) override;
    void SaveProgression(Json& data) const override;

    float WithBonus(std::string_view property, Stat stat) const;
    int SumOfStatLevels() const;

    int m_level = 0;
    int m_maxLevel = 0;
    int m_powerLevel = 0;
    std::array<DragonStatData, static_cast<size_t>(Stat::COUNT)> m_stats;
    /// Row n prices step n + 1 of any stat.
    std::vector<Definition> m_upgrades;
    Definition m_specialTierDef;
    std::vector<Definition> m_specialTierDefsByOrder;
    std::vector<Definition> m_specialPowerDefsByOrder;
};

}  // namespace game
