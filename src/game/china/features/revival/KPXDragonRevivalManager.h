#pragma once

#include "game/china/features/revival/RevivalData.h"
#include "game/core/singletons/Singleton.h"

namespace game {

class IDragonData;

/// Dragon revival: chapters of missions to finish one by one, and discoveries to send dragons on.
///
/// The records last until the next `InitConfig`. Whoever claims something here grants its rewards.
class KPXDragonRevivalManager : public Singleton<KPXDragonRevivalManager> {
public:
    static constexpr std::string_view CONFIG_PATH = "CN/DragonRevival/dragon_revival";

    void InitConfig();
    /// Turns the discovery day.
    void OnUpdate();
    KPX::DragonRevivalData& dragonRevivalData() { return m_dragonRevivalData; }
    /// Whether the player owns a classic dragon of exactly the `DragonTier` so named.
    static bool HasDragonOwnedWithTier(std::string_view tier);

    // Chapters. There is no current one once all are completed.
    KPX::ChapterData* currentChapterData() { return FindChapter(m_chapterId); }
    KPX::ChapterData* previousCompletedChapterData() { return FindChapter(m_chapterId - 1); }
    /// Whether the chapter is at its last mission.
    bool IsCurrentChapterCompleted();
    bool IsTheLastChapter() { return !FindChapter(m_chapterId + 1); }
    bool IsAllChapterCompleted() { return !currentChapterData() && previousCompletedChapterData(); }
    /// Reports something that the current mission may be counting.
    void UpdateChapterMission(MainMissionType type, std::string_view extra, std::string_view extraNumber, int progress);
    bool HasUnClaimedChapterReward();
    /// Moves on after a claim, and credits the next mission with what the player already owns.
    void GenerateNextChapterData();

    // Discoveries
    KPX::MissionData* selectedMissionData() const { return m_selectedMissionData; }
    void setSelectedMissionData(KPX::MissionData* mission) { m_selectedMissionData = mission; }
    bool IsAllDiscoverMissionLocked() const;
    bool CheckCanDragonSelected(const IDragonData& dragon) const;
    /// Starts the selected mission.
    void StartDragonDiscover(std::string_view dragonSku, std::string_view dragonSkin);
    /// The caller saves.
    void ClaimDiscoverReward(KPX::MissionData& mission);
    int currentDiscoverCount() const { return m_discoverCount; }
    bool IsDiscoveringMax() const { return m_discoverCount >= m_dragonRevivalData.discoveryMissons.maxDiscovery; }
    bool IsAdsDiscoveringMax() const {
        return m_adsDiscoverCount >= m_dragonRevivalData.discoveryMissons.maxAdsDiscovery;
    }
    bool HasUnClaimDiscoverReward() const;
    /// From the start until the claim. `dragon` may be none.
    bool IsDragonDiscovering(const std::shared_ptr<IDragonData>& dragon) const;

    void ProcessDragonRevivalSavedData(std::string_view json);
    std::string dragonRevivalDataToJson() const;
    void Reset();

    void CheatRestChapter();
    void CheatNextChapter();
    void CheatCurrentChapterNextMission() { GenerateNextChapterData(); }

private:
    KPX::ChapterData* FindChapter(int id);
    KPX::MainMissionData* CurrentMission();
    std::vector<KPX::MissionData>& discoveries() { return m_dragonRevivalData.discoveryMissons.missionList; }
    const std::vector<KPX::MissionData>& discoveries() const {
        return m_dragonRevivalData.discoveryMissons.missionList;
    }
    void ResetChapters();

    KPX::DragonRevivalData m_dragonRevivalData;
    KPX::MissionData* m_selectedMissionData = nullptr;
    int m_chapterId = 0;
    int m_discoverCount = 0;
    /// How many of the running discoveries lie beyond the free ones.
    int m_adsDiscoverCount = 0;
    int64_t m_lastRefreshTime = 0;
};

}  // namespace game
