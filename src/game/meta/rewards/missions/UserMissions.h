#pragma once

#include "game/meta/rewards/missions/IUserMissions.h"

namespace game {

/// The missions that the player sees. They pay coins, and the first three are the tutorial's.
class UserMissions : public IUserMissions {
public:
    using IUserMissions::IUserMissions;

    void Load(const Json& data) override;
    Json Save() override;

protected:
    int GetMaxTierUnlocked() const override;
    bool IsMissionLocked(Difficulty difficulty) const override;
    Definition GetDragonModifierDef() const override;
    Definition GetForcedDragonModifierDef(std::string_view dragonSku) const override;
    float ComputeRemovePCCostModifier() const override;
    RewardPtr BuildReward(Difficulty difficulty) const override;
    float GetRewardBonusPercentage() const override;

private:
    /// False when the player has had them.
    bool GenerateTutorialMissions();
};

/// Missions for golden fragments. They are kept in the save, but this edition never puts them in play.
class UserSpecialMissions : public UserMissions {
public:
    using UserMissions::UserMissions;

protected:
    bool IsMissionLocked(Difficulty difficulty) const override { return false; }
    Definition GetDragonModifierDef() const override;
    Definition GetForcedDragonModifierDef(std::string_view tierSku) const override;
    float ComputeRemovePCCostModifier() const override { return static_cast<float>(GetMaxTierUnlocked()); }
    RewardPtr BuildReward(Difficulty difficulty) const override;
    float GetRewardBonusPercentage() const override { return 0.f; }
};

}  // namespace game
