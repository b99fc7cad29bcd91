#pragma once

#include "game/app/SceneMode.h"
#include "game/core/singletons/Singleton.h"
#include "game/meta/rewards/missions/IUserMissions.h"

namespace game {

/// The way to the player's missions. They exist only in normal runs: in any other mode there is no mission, nothing
/// happens, and every number is 0.
class MissionManager : public Singleton<MissionManager>, public IBroadcastListener {
public:
    using Difficulty = MissionDifficulty;

    static void SetupUser(UserProfile* user);
    void Update();

    /// May be none.
    Ptr<IUserMissions> currentModeMissions() const;
    static Shared<Mission> GetMission(Difficulty difficulty);
    static bool IsSpecial(const Mission& mission);
    static Definition GetDef(std::string_view sku);

    static void ProcessMissions();
    /// The caller has taken the price for these two, and saves.
    static void RemoveMission(Difficulty difficulty);
    static void SkipMission(Difficulty difficulty, float seconds, bool useAd, bool useHC);

    /// Live events add a percentage to the coins, and take it off again.
    static void AddSCMultiplier(float percentage);
    static float powerUpSCMultiplier() { return sm_powerUpSCMultiplier; }

    static Definition GetDifficultyDef(SceneMode mode, Difficulty difficulty);
    static int GetDragonsToUnlock(SceneMode mode, Difficulty difficulty);
    /// In seconds.
    static int GetCooldownPerDifficulty(SceneMode mode, Difficulty difficulty);
    static int GetMaxRewardPerDifficulty(SceneMode mode, Difficulty difficulty);

    // In the current mode.
    static Definition GetDifficultyDef(Difficulty difficulty) { return GetDifficultyDef(Mode(), difficulty); }
    static int GetDragonsToUnlock(Difficulty difficulty) { return GetDragonsToUnlock(Mode(), difficulty); }
    static int GetCooldownPerDifficulty(Difficulty difficulty) { return GetCooldownPerDifficulty(Mode(), difficulty); }
    static int GetMaxRewardPerDifficulty(Difficulty difficulty) {
        return GetMaxRewardPerDifficulty(Mode(), difficulty);
    }
    static float GetRemoveMissionPCCoefA();
    static float GetRemoveMissionPCCoefB();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    struct DifficultyData {
        int dragonsToUnlock = 0;
        int cooldownMinutes = 0;
        int maxReward = 0;
    };

    static SceneMode Mode();
    static DifficultyData DataFor(SceneMode mode, Difficulty difficulty);

    void OnCreateInstance() override;
    void LoadDifficulties();
    void OnGameStarted();
    void OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon);

    static inline float sm_powerUpSCMultiplier = 0.f;

    Ref<UserProfile> m_user;
    std::map<Difficulty, DifficultyData> m_missionData;
    float m_removeMissionPCCoefA = 0.5f;
    float m_removeMissionPCCoefB = 1.f;
};

}  // namespace game
