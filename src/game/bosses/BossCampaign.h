#pragma once

#include "engine/base/DateTime.h"
#include "game/meta/rewards/Reward.h"

namespace game {

/// How far the player has got with one boss.
struct BossSettings {
    void Load(const Json& data);
    Json Save() const;

    std::string sku;
    int level = 1;
    /// Health and the counters of its two special attacks last from run to run while its portal is open.
    float health = 0.f;
    int specialAttack1Counter = 0;
    int specialAttack2Counter = 0;
    bool bossDefeatedAtMaxLevel = false;
    /// The end of its cooldown.
    DateTime unlockTime;
};

enum class BossPortalState { CLOSED, OPEN };

/// The profile's record of the bosses: the open portal, each boss's level and wounds, and the dragons' wounds. Times
/// are server time, and nothing happens by itself when one passes. Only `OpenPortal` saves.
class BossCampaign {
public:
    using PortalState = BossPortalState;

    /// How a dragon came out of its last fight.
    struct HealthTimestamp {
        float hp = 0.f;
        DateTime timestamp;
    };

    static constexpr std::string_view BOSS_AVATAR_ICONS_PATH = "UI/Metagame/Bosses/";

    /// A row of BOSS_LEVEL. May be none.
    static Definition GetLevelDef(std::string_view bossSku, int level);
    /// What a level shows as its prizes. `BossRewards` makes the real ones.
    static std::vector<RewardPtr> GenerateRewards(std::string_view bossSku, int bossLevel);

    // The portal
    PortalState GetPortalState() const {
        return GetPortalRemainingSecs() > 0 ? PortalState::OPEN : PortalState::CLOSED;
    }
    double GetPortalRemainingSecs() const;
    int GetOpenPortalPriceInSC(std::string_view bossSku) const;
    /// The boss starts at full health. The caller has taken the price.
    void OpenPortal(std::string_view bossSku);
    /// Heals the boss and all dragons.
    void ClosePortal(bool startCooldown);
    /// For the developer's tools.
    void SetPortalClosingTime(DateTime time) { m_portalClosingTime = time; }
    void OnPreGameStart();

    // The bosses. One that was never met has no settings.
    const std::string& currentBossSku() const { return m_currentBossSku; }
    Shared<BossSettings> currentBoss() const { return GetBossSettings(m_currentBossSku); }
    const OrderedMap<std::string, Shared<BossSettings>>& GetSettings() const { return m_bossesSettings; }
    Shared<BossSettings> GetBossSettings(std::string_view bossSku) const { return m_bossesSettings.Get(bossSku); }
    void SetBossSettings(std::string_view bossSku, int level, float health, int specialAttack1Counter,
                         int specialAttack2Counter, bool bossDefeatedAtMaxLevel);
    void SetBossHealth(std::string_view bossSku, float health);
    void SetBossFireballRainCounter(std::string_view bossSku, int counter);
    void SetBossProjectilesCounter(std::string_view bossSku, int counter);
    int GetBossLevel(std::string_view bossSku) const;
    float GetBossMaxHP(std::string_view bossSku) const;
    float GetBossHP(std::string_view bossSku) const;
    void HealBoss(std::string_view bossSku);
    double GetCooldownRemainingSecs(std::string_view bossSku) const;
    bool IsBossAvailable(std::string_view bossSku) const { return GetCooldownRemainingSecs(bossSku) <= 0; }

    // The dragons
    const OrderedMap<std::string, HealthTimestamp>& dragonHitPoints() const { return m_dragonHitPoints; }
    /// At the end of a fight. Recovery starts now.
    void SetDragonHealth(std::string_view dragonSku, float hp);
    void HealDragon(std::string_view dragonSku) { m_dragonHitPoints.erase(dragonSku); }
    void HealAllDragons() { m_dragonHitPoints.clear(); }
    /// `DateTime::min` for one that has not fought.
    DateTime GetRecoveryTime(std::string_view dragonSku) const;
    bool IsDragonDamaged(std::string_view dragonSku) const;
    static double GetRecoveryDurationHours(float damage);
    static int GetHealingCostInHC(float damage);
    static int GetReviveCostInHC(float damage);

    void Reset();
    void Load(const Json& data);
    Json Save() const;

    /// How many portals the player has opened.
    int openPortalCounter = 0;

    // For the portal screen, and not saved.
    std::string equippedDragonSku;
    std::string lastBossSku;
    int lastBossLevel = 0;
    bool pendingVictoryPopup = false;

private:
    BossSettings& FindOrAdd(std::string_view bossSku);

    std::string m_currentBossSku;
    DateTime m_portalClosingTime;
    OrderedMap<std::string, Shared<BossSettings>> m_bossesSettings;
    OrderedMap<std::string, HealthTimestamp> m_dragonHitPoints;
};

}  // namespace game
