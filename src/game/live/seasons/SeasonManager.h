#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"

namespace game {

struct SeasonChangedEventInfo : BroadcastEventInfo {
    std::string oldSeasonSku;
    std::string newSeasonSku;
};

/// Knows the season of the year: the holiday theme that the rules flag as active. Leagues have seasons of their own.
class SeasonManager : public Singleton<SeasonManager> {
public:
    static constexpr std::string_view NO_SEASON_SKU = "none";
    static constexpr std::string_view CHINESE_NEW_YEAR_SKU = "chineseNewYear";
    /// Remembers the season for the first frames of the next start, before the rules are loaded.
    static constexpr std::string_view ACTIVE_SEASON_CACHE_KEY = "SeasonManager.activeSeasonSku";

    /// Empty once the application is quitting.
    static std::string activeSeason();
    static bool IsSeasonActive() { return activeSeason() != NO_SEASON_SKU; }
    static bool IsChineseNewYear() { return activeSeason() == CHINESE_NEW_YEAR_SKU; }
    /// By the device's calendar.
    static bool IsNewYear();
    static bool IsFireworksDay();
    /// Empty unless the season has its own.
    static std::string GetBloodParticlesName();

    /// Broadcasts SEASON_CHANGED if it finds another season.
    void RefreshActiveSeason();

private:
    void OnCreateInstance() override { RefreshActiveSeason(); }

    std::string m_activeSeason{NO_SEASON_SKU};
};

}  // namespace game
