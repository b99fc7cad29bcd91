#pragma once

#include "engine/scene/Component.h"

namespace game {

class GhostPath;

/// What one bonus level plays: the challenge read from the rules, the blessings on offer, the items switched on and
/// the stars of the run. The level's `BonusController` holds it and rewrites its run-time fields at every load.
struct BonusConfig {
    RECORD(BonusConfig)

    enum class ChallengeType { Race, KillGoblins, AvoidDamage };
    enum class BlessingType { Immunity, Speed, Boost, Time };
    enum class CurrencyType { None, Hard, Soft, RewardedAd };

    struct Blessing {
        std::string sku;
        CurrencyType currencyType = CurrencyType::None;
        int price = 0;
        BlessingType type = BlessingType::Immunity;
        float powerupValue = 1.f;
        std::string icon;
        std::string templateName;
        std::string permanentTemplate;
        std::string audio;
        std::string tidName;
        std::string tidDesc;

        /// Gives the dragon what it promises; the particles and the sound are the controller's.
        void Apply() const;
    };
    struct Trap {
        std::string sku;
        float damage = 1.f;
    };
    struct Item {
        std::string sku;
    };
    struct Path {
        std::string sku;
        Ref<GhostPath> ghostPath;
    };

    static constexpr std::string_view DEFAULT_GHOST = "Air/PF_BonusGhost_01";

    /// "race" and "kill_goblins" in any case; anything else avoids damage.
    ChallengeType GetChallengeType() const;
    /// One of the enabled paths that has a scene object, or none.
    GhostPath* GetRandomGhostPath() const;
    /// Adds the blessing of that sku as the rules price it, unless it is unknown, already there or of no known kind.
    void LoadBlessingDefinition(std::string_view blessingSku);
    const Blessing* GetBlessingBySku(std::string_view blessingSku) const;

    float m_delayShowBlessingsPopup = 4.f;  // seconds
    float m_zoomOutVictoryDistance = 20.f;
    int m_countdown = 90;  // seconds
    std::vector<Blessing> m_blessings;
    std::string m_challengeType;
    int m_rewardTokens = 0;
    int m_challengeGoal = 0;
    int m_totalStars = 0;
    int m_earnedStars = 0;
    bool m_isHighScore = false;
    std::string m_ghostTemplate;
    std::vector<Trap> m_traps;
    std::vector<Item> m_walls;
    std::vector<Item> m_powerups;
    std::vector<Item> m_enemies;
    std::vector<Path> m_paths;
};

}  // namespace game
