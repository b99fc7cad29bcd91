#pragma once

#include "game/meta/rewards/missions/Mission.h"

namespace game {

class UserProfile;

/// A set of missions, one of each difficulty: how they are drawn, paid, replaced and saved. A subclass says who may
/// have which, and what they pay.
class IUserMissions {
public:
    using Difficulty = MissionDifficulty;

    explicit IUserMissions(UserProfile& owner) : m_owner(owner) {}
    virtual ~IUserMissions() { ClearAllMissions(); }

    /// Fills an empty slot first. None only when the rules offer this player no mission.
    Shared<Mission> GetMission(Difficulty difficulty);
    bool ExistsMission(Difficulty difficulty) const { return Slot(difficulty) != nullptr; }

    /// Puts a new mission in the slot: the one named, or one drawn by weight. With `preventRepetition` its type is none
    /// of those in the set. When nothing qualifies, the slot's mission is set again.
    Shared<Mission> GenerateNewMission(Difficulty difficulty, std::string_view forceSku = {},
                                       bool preventRepetition = true);
    /// `forceModifierSku` sizes the target for another dragon than the player's biggest.
    Shared<Mission> DEBUG_GenerateNewMission(Difficulty difficulty, const Definition& missionDef,
                                             const Definition& typeDef, bool singleRun,
                                             std::string_view forceModifierSku);
    /// One that is in no slot.
    Shared<Mission> DEBUG_GenerateNewMissionForResultsScreen();

    /// Ends the cooldowns that are over. Without `canActivate` those missions wait for the end of the run.
    void CheckActivation(bool canActivate);
    void EnableTracker(bool enable);
    /// Pays and replaces the completed missions, after a run.
    void ProcessMissions();
    void RemoveMission(Difficulty difficulty) { GenerateNewMission(difficulty); }
    void SkipMission(Difficulty difficulty, float seconds, bool useAd, bool useHC);
    void ClearMission(Difficulty difficulty);
    void ClearAllMissions();

    /// Applies the current bonus to the rewards.
    void UpdateRewards();
    void UnlockByDragonsNumber();

    virtual void Load(const Json& data);
    virtual Json Save();

protected:
    virtual int GetMaxTierUnlocked() const = 0;
    virtual bool IsMissionLocked(Difficulty difficulty) const = 0;
    /// The row whose "quantityModifier" sizes the targets. May be none.
    virtual Definition GetDragonModifierDef() const = 0;
    virtual Definition GetForcedDragonModifierDef(std::string_view sku) const = 0;
    virtual float ComputeRemovePCCostModifier() const = 0;
    virtual RewardPtr BuildReward(Difficulty difficulty) const = 0;
    virtual float GetRewardBonusPercentage() const = 0;

    UserProfile& m_owner;

private:
    const Shared<Mission>& Slot(Difficulty difficulty) const { return m_missions.at(static_cast<size_t>(difficulty)); }
    Shared<Mission> Store(Difficulty difficulty, Shared<Mission> mission);

    bool Qualifies(const Definition& row) const;
    Definition DrawMissionDef(bool preventRepetition) const;
    Shared<Mission> Build(Difficulty difficulty, const Definition& missionDef) const;
    Shared<Mission> Build(Difficulty difficulty, const Definition& missionDef, const Definition& typeDef,
                          bool singleRun, const Definition& modifierDef) const;
    void GiveReward(Mission& mission) const;

    std::array<Shared<Mission>, MISSION_DIFFICULTIES.size()> m_missions;
};

}  // namespace game
