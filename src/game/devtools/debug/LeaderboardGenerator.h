#pragma once

namespace game {

/// Made-up player names for test leaderboards, from two lists of names shipped with the game's data.
class LeaderboardGenerator {
public:
    static constexpr std::string_view FIRST_NAMES = "GVLiveEventsTest/first_names";
    static constexpr std::string_view LAST_NAMES = "GVLiveEventsTest/last_names";

    /// A first name, a space and a last name, each drawn by the game's shared chance. Reads the lists at the first use;
    /// a list that cannot be read throws, and the next call tries again.
    static std::string GenerateRandomName();
    static void ReloadPools();

    /// For a test: lists as though read. None unloads them.
    static void SetPools(std::optional<std::vector<std::string>> firstNames,
                         std::optional<std::vector<std::string>> lastNames);
};

}  // namespace game
