#pragma once

#include "engine/base/DateTime.h"
#include "game/content/DefinitionNode.h"
#include "game/meta/rewards/missions/MissionEnums.h"

namespace game {

/// Playing without ads, and the perks that come with it: missions without a cooldown, free revives and a free map.
///
/// In this edition the channel decides whether it is active. What was bought is only kept.
class RemoveAdsFeature : public Trackable {
public:
    RemoveAdsFeature();

    bool IsActive() const;
    /// Buying it fills the perks.
    void SetActive(bool active);
    void InitializeFromDefinition();
    void InitializeFromDefinition(const Definition& def);
    void ResetValues();
    void Update();

    int GetExtraMissionsLeft(MissionDifficulty difficulty) const;
    /// False when none is left.
    bool UseExtraMission(MissionDifficulty difficulty);
    void RestoreExtraMissions(MissionDifficulty difficulty);
    float GetMissionCooldownMultiplier(MissionDifficulty difficulty) const;

    /// In this run.
    int revivesLeft() const { return m_revivesLeft; }
    bool UseRevive();

    bool IsMapRevealAvailable() const;
    bool UseMapReveal();
    /// When the next free reveal comes, in server time; `DateTime::min` if it is there.
    DateTime mapRevealTimestamp() const { return m_mapRevealTimestamp; }
    int mapRevealDurationSecs() const { return m_mapRevealDurationSecs; }
    int MapRevealCooldownSecs() const { return m_mapRevealCooldownSecs; }

    void Load(const Json& data);
    Json Save() const;

private:
    struct MissionPerk {
        int extraMissions = 0;
        int extraMissionsLeft = 0;
        float cooldownMultiplier = 1.f;
    };

    bool m_isActive = false;
    /// COUNT has a perk too, which stays empty.
    std::array<MissionPerk, MISSION_DIFFICULTIES.size() + 1> m_missionPerks;
    int m_freeRevives = 0;
    int m_revivesLeft = 0;
    int m_mapRevealDurationSecs = 0;
    int m_mapRevealCooldownSecs = 0;
    DateTime m_mapRevealTimestamp;
};

}  // namespace game
