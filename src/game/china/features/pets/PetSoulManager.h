#pragma once

#include "engine/reflect/Object.h"
#include "game/core/singletons/Singleton.h"

namespace game {

/// One rank of a pet's levels. Each list has an entry for every sub-level.
struct LevelUpData {
    RECORD(LevelUpData)

    /// The souls that reach it from the level below.
    std::vector<int> soulCounts;
    /// What it adds to the two values of the pet's power: 0.1 is a tenth. Empty where the value is left alone.
    std::vector<float> skill1Percents;
    std::vector<float> skill2Percents;
};

/// The prices of one rank's sub-levels, for all pets.
struct CostData {
    RECORD(CostData)

    /// "Coins" or "Gems".
    std::vector<std::string> types;
    std::vector<int> amounts;
    std::vector<std::string> icons;
};

/// A pet's souls and its level, which is a rank and a sub-level, both from 0.
struct PetSoulData {
    RECORD(PetSoulData)

    /// Whether the pet has levels at all.
    bool HasConfig() const { return !levelList.empty(); }
    /// None without levels.
    const LevelUpData* GetCurrentLevelUpData() const;
    int GetNextRank() const { return HasNextRank() ? currentRank + 1 : currentRank; }
    int GetNextSubLevel() const { return HasNextSubLevel() ? subLevel + 1 : 0; }
    bool IsMaxLevel() const { return !HasNextSubLevel() && !HasNextRank(); }
    int GetNextLevelSoul() const;
    bool CanLevelUp() const { return !IsMaxLevel() && currentSoul >= GetNextLevelSoul(); }
    void LevelUp();
    /// The two values of its power at a level; (0, 0) asks for the current level. A value of 0 leaves the power's own.
    std::array<float, 2> GetSkillBuffParams(int rank, int sub) const;

    std::string sku;
    int currentRank = 0;
    int subLevel = 0;
    int currentSoul = 0;
    std::vector<LevelUpData> levelList;

private:
    bool HasNextSubLevel() const;
    bool HasNextRank() const { return currentRank + 1 < std::ssize(levelList); }
};

/// A pet that is won again gives souls, and souls buy the levels that raise its power. The records last until the next
/// `InitConfig`.
class PetSoulManager : public Singleton<PetSoulManager> {
public:
    static constexpr std::string_view CONFIG_PATH = "Config/petSoul";

    void InitConfig();

    /// None for a pet that holds no souls.
    PetSoulData* GetPetSoulDataWithSku(std::string_view petSku);
    const CostData& GetCostData(int rank) const { return m_costList.at(rank); }
    int costRankCount() const { return static_cast<int>(m_costList.size()); }
    /// `isTen` for souls from a ten-egg draw. The caller saves.
    void AddSoulForPet(const std::string& petSku, int count, bool isTen);
    /// The caller has charged the price.
    void PetLevelUp(PetSoulData& petData);

    void ProcessPetSoulSavedData(std::string_view json);
    std::string petSoulDataToJson() const;
    void Reset();
    void CheatRestPetSoul() { Reset(); }

private:
    /// The numbered pets by their number, then the baby pets. The save goes by these positions.
    std::vector<PetSoulData> m_petList;
    std::vector<CostData> m_costList;
};

}  // namespace game
