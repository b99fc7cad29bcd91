/*
 * Passes work on missions to the player's set, and supplies the numbers they are built with:
 * unlock counts, cooldowns, rewards and removal prices. Processing, removing and skipping go
 * through currentModeMissions, which gives none without a user or outside the default mode. Game
 * events go to the player's set directly, so they take effect in any mode. The tables are read
 * when the instance is created; the user comes separately, through SetupUser.
 */
#include "game/meta/rewards/missions/MissionManager.h"

#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/GoalEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/profile/UserProfile.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game {

void MissionManager::OnCreateInstance() {
    LoadDifficulties();
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MissionManager::OnDragonAcquired});
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &MissionManager::OnGameStarted});
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void MissionManager::LoadDifficulties() {
    for (const Definition& row :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::MISSION_DIFFICULTIES)) {
        // The golden fragments column is the default for a row that has no coins column.
        m_missionData[Difficulty{row->GetAsInt("index")}] = {
            .dragonsToUnlock = row->GetAsInt("dragonsToUnlock"),
            .cooldownMinutes = row->GetAsInt("cooldownMinutes"),
            .maxReward = row->GetAsInt("maxRewardCoins", row->GetAsInt("maxRewardGoldenFragments"))};
        // One pair serves all difficulties: each row overwrites it, so the last row read decides.
        m_removeMissionPCCoefA = row->GetAsFloat("removeMissionPCCoefA", 1.f);
        m_removeMissionPCCoefB = row->GetAsFloat("removeMissionPCCoefB", 1.f);
    }
}

void MissionManager::SetupUser(UserProfile* user) {
    instance()->m_user = user;
}

void MissionManager::Update() {
    // A game scene controller stands for a run in progress, so a cooldown that ends meanwhile
    // leaves its mission waiting.
    if (const Ptr<IUserMissions> missions = currentModeMissions())
        missions->CheckActivation(!InstanceManager::gameSceneController());
}

SceneMode MissionManager::Mode() {
    return SceneController::mode();
}

Ptr<IUserMissions> MissionManager::currentModeMissions() const {
    if (!m_user || Mode() != SceneMode::DEFAULT) return nullptr;
    return m_user->userMissions().get();
}

Shared<Mission> MissionManager::GetMission(Difficulty difficulty) {
    const Ptr<IUserMissions> missions = instance()->currentModeMissions();
    return missions ? missions->GetMission(difficulty) : nullptr;
}

bool MissionManager::IsSpecial(const Mission& mission) {
    const Ref<UserProfile> user = instance()->m_user;
    // Compared by address, so a special mission that has left its slot is no longer recognized.
    // GetMission fills an empty slot, so merely asking can create a mission.
    return user && user->userSpecialMissions()->GetMission(mission.difficulty()).get() == &mission;
}

Definition MissionManager::GetDef(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::MISSIONS, sku);
}

void MissionManager::ProcessMissions() {
    if (const Ptr<IUserMissions> missions = instance()->currentModeMissions()) missions->ProcessMissions();
}

void MissionManager::RemoveMission(Difficulty difficulty) {
    const Ptr<IUserMissions> missions = instance()->currentModeMissions();
    if (!missions) return;
    missions->RemoveMission(difficulty);
    // Sent after the replacement, so listeners get the mission now in the slot, not the removed
    // one.
    Messenger::Broadcast<MessengerEvents::MISSION_REMOVED>(missions->GetMission(difficulty));
}

void MissionManager::SkipMission(Difficulty difficulty, float seconds, bool useAd, bool useHC) {
    const Ptr<IUserMissions> missions = instance()->currentModeMissions();
    if (!missions) return;
    missions->SkipMission(difficulty, seconds, useAd, useHC);
    // Ends the cooldown at once if the skip used it up, so the listeners below see the new state
    // without waiting for the next update.
    instance()->Update();
    Messenger::Broadcast<MessengerEvents::MISSION_SKIPPED>(missions->GetMission(difficulty));
}

void MissionManager::AddSCMultiplier(float percentage) {
    // Percentages add up: +50 and +25 give 75, and -50 then leaves 25. The sum is kept even while
    // there is no user.
    sm_powerUpSCMultiplier += percentage;
    if (const Ref<UserProfile> user = instance()->m_user) user->userMissions()->UpdateRewards();
}

MissionManager::DifficultyData MissionManager::DataFor(SceneMode mode, Difficulty difficulty) {
    // `[]` adds a zeroed entry for a difficulty that has no row, so its numbers are then 0 rather
    // than an error.
    return mode == SceneMode::DEFAULT ? instance()->m_missionData[difficulty] : DifficultyData();
}

Definition MissionManager::GetDifficultyDef(SceneMode mode, Difficulty difficulty) {
    if (mode != SceneMode::DEFAULT) return nullptr;
    // The index is matched as text: MEDIUM looks for "1".
    return DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
        DefinitionsCategory::MISSION_DIFFICULTIES, "index", std::to_string(static_cast<int>(difficulty)));
}

int MissionManager::GetDragonsToUnlock(SceneMode mode, Difficulty difficulty) {
    return DataFor(mode, difficulty).dragonsToUnlock;
}

int MissionManager::GetCooldownPerDifficulty(SceneMode mode, Difficulty difficulty) {
    float seconds = static_cast<float>(DataFor(mode, difficulty).cooldownMinutes) * 60.f;
    const Ref<UserProfile> user = instance()->m_user;
    // 30 minutes are 1800 s, and a multiplier of 0.5 makes them 900 s. Fractions are kept until
    // the conversion to int.
    if (user && user->removeAds()->IsActive()) seconds *= user->removeAds()->GetMissionCooldownMultiplier(difficulty);
    return Math::ToInt(seconds);
}

int MissionManager::GetMaxRewardPerDifficulty(SceneMode mode, Difficulty difficulty) {
    return DataFor(mode, difficulty).maxReward;
}

float MissionManager::GetRemoveMissionPCCoefA() {
    return Mode() == SceneMode::DEFAULT ? instance()->m_removeMissionPCCoefA : 0.f;
}

float MissionManager::GetRemoveMissionPCCoefB() {
    return Mode() == SceneMode::DEFAULT ? instance()->m_removeMissionPCCoefB : 0.f;
}

void MissionManager::OnGameStarted() {
    if (!m_user) return;
    // Calls the set directly because currentModeMissions is null in another mode, where trackers
    // still have to be told false. False is also passed until the player has played enough runs.
    m_user->userMissions()->EnableTracker(Mode() == SceneMode::DEFAULT &&
                                          m_user->HasPlayedGames(GameSettings::ENABLE_MISSIONS_AT_RUN()));
}

void MissionManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    // GAME_ENDED is the one event this object subscribes to here, so the type is not tested.
    // Another subscription would need a check.
    if (m_user) m_user->userMissions()->EnableTracker(false);
}

void MissionManager::OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon) {
    // In any mode: a dragon won in a tournament counts too.
    if (m_user) m_user->userMissions()->UnlockByDragonsNumber();
}

}  // namespace game
