/*
 * Supplies the rules that IUserMissions asks for: what is locked, how targets are sized, what a
 * removal costs and what a mission pays. For the coin missions the answers depend on the dragons
 * the player owns; the golden fragment missions override some of them to go by tier. Load and Save
 * first make sure that the tutorial missions have been handed out.
 */
#include "game/meta/rewards/missions/UserMissions.h"

#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardCurrency.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"

namespace game {

void UserMissions::Load(const Json& data) {
    // When the tutorial missions have just been made, the saved data is ignored, or it would
    // replace them.
    if (!GenerateTutorialMissions()) IUserMissions::Load(data);
}

Json UserMissions::Save() {
    // A player saved without a Load before it gets the tutorial missions here, so the save already
    // holds them.
    GenerateTutorialMissions();
    return IUserMissions::Save();
}

bool UserMissions::GenerateTutorialMissions() {
    if (m_owner.IsTutorialStepCompleted(TutorialStep::FIRST_MISSIONS_GENERATED)) return false;
    // EASY is 0, so the slots get ftux1, ftux2 and ftux3, named outright instead of drawn by
    // weight.
    for (const Difficulty difficulty : MISSION_DIFFICULTIES)
        GenerateNewMission(difficulty, fmt::format("ftux{}", static_cast<int>(difficulty) + 1));
    m_owner.SetTutorialStepCompleted(TutorialStep::FIRST_MISSIONS_GENERATED, true);
    return true;
}

int UserMissions::GetMaxTierUnlocked() const {
    const auto dragon = DragonManager::biggestOwnedDragon();
    return dragon ? static_cast<int>(dragon->tier()) : 0;
}

bool UserMissions::IsMissionLocked(Difficulty difficulty) const {
    // With 3 needed, 2 dragons leave it locked and the third opens it. The mode is named because
    // dragons are also won in other modes, where the current mode's number would be 0 and open
    // everything.
    return m_owner.GetNumOwnedDragons() < MissionManager::GetDragonsToUnlock(SceneMode::DEFAULT, difficulty);
}

Definition UserMissions::GetDragonModifierDef() const {
    const auto dragon = DragonManager::biggestOwnedDragon();
    return dragon ? GetForcedDragonModifierDef(dragon->sku()) : nullptr;
}

Definition UserMissions::GetForcedDragonModifierDef(std::string_view dragonSku) const {
    return DefinitionsManager::SharedInstance()->GetDefinitionByVariable(DefinitionsCategory::MISSION_MODIFIERS,
                                                                         "dragonSku", dragonSku);
}

float UserMissions::ComputeRemovePCCostModifier() const {
    return static_cast<float>(m_owner.GetNumOwnedDragons());
}

RewardPtr UserMissions::BuildReward(Difficulty difficulty) const {
    const int base = MissionManager::GetMaxRewardPerDifficulty(SceneMode::DEFAULT, difficulty);
    // The live-event bonus is not in this amount; GetRewardBonusPercentage supplies it separately.
    return Metagame::Reward::CreateTypeSoftCurrency(Metagame::RewardSoftCurrency::ScaleByMaxDragonOwned(base),
                                                    EEconomyGroup::REWARD_MISSION);
}

float UserMissions::GetRewardBonusPercentage() const {
    return MissionManager::powerUpSCMultiplier();
}

Definition UserSpecialMissions::GetDragonModifierDef() const {
    // Without a dragon the tier is 0, so a row is still looked up, where the coin missions return
    // none.
    return GetForcedDragonModifierDef(Metagame::Reward::DragonTierToSku(DragonTier{GetMaxTierUnlocked()}));
}

Definition UserSpecialMissions::GetForcedDragonModifierDef(std::string_view tierSku) const {
    return DefinitionsManager::SharedInstance()->GetDefinitionByVariable(DefinitionsCategory::MISSION_SPECIAL_MODIFIERS,
                                                                         "tier", tierSku);
}

RewardPtr UserSpecialMissions::BuildReward(Difficulty difficulty) const {
    return Metagame::Reward::CreateTypeGoldenFragments(
        MissionManager::GetMaxRewardPerDifficulty(SceneMode::DEFAULT, difficulty), EEconomyGroup::LAB_REWARD_MISSION);
}

}  // namespace game
