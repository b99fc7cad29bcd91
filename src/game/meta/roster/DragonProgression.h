#pragma once

#include "game/content/DefinitionNode.h"

namespace game {

class DragonDataClassic;

/// A classic dragon's experience and level. Levels count from 0; the player is shown one more.
class DragonProgression {
public:
    explicit DragonProgression(DragonDataClassic& owner) : m_owner(owner) {}

    DragonDataClassic& owner() const { return m_owner; }
    float xp() const { return m_xp; }
    /// The total experience at which each level begins.
    const std::vector<float>& levelsXP() const { return m_levelsXp; }
    int level() const { return m_level; }
    int maxLevel() const { return static_cast<int>(m_levelsXp.size()) - 1; }
    int nextLevel() const { return std::min(m_level + 1, maxLevel()); }
    bool isMaxLevel() const { return m_level == maxLevel(); }
    bool isMaxed() const { return m_xp >= m_levelsXp.back(); }

    /// The length of the current level, not what is left of it.
    float xpToNextLevel() const { return m_levelsXp[nextLevel()] - m_levelsXp[m_level]; }
    Range xpRange() const { return GetXpRangeForLevel(m_level); }
    Range GetXpRangeForLevel(int level) const;
    int GetLevelFromXp(float xp) const;
    // Each from 0 to 1.
    float progressByXp() const { return Math::InverseLerp(0.f, m_levelsXp.back(), m_xp); }
    float progressByLevel() const { return Math::InverseLerp(0.f, maxLevel(), m_level); }
    float progressCurrentLevel() const { return isMaxLevel() ? 1.f : xpRange().InverseLerp(m_xp); }

    /// With no definition there is one level. The second leaves the level for `SetXp` to fit to the new table.
    void InitFromDef(const Definition& def);
    void RefreshDefinition(const Definition& def);

    // These announce each level gained or lost.
    void AddXp(float amount, bool checkLevelUp = false);
    void SetXp(float xp);
    bool IsLevelUpReady() const { return m_level < maxLevel() && m_xp >= m_levelsXp[m_level + 1]; }
    /// Returns the number of levels gained.
    int LevelUp();
    /// Grants experience until the level is reached.
    void LevelUp(int level);

    // These announce nothing.
    void SetLevel(int level);
    void SetToMaxLevel() { SetLevel(maxLevel()); }
    void Load(float xp, int level);

private:
    void AnnounceLevel() const;

    DragonDataClassic& m_owner;
    float m_xp = 0.f;
    std::vector<float> m_levelsXp{0.f};
    int m_level = 0;
};

}  // namespace game
