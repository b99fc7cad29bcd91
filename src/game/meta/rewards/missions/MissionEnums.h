#pragma once

namespace game {

/// A set has one mission of each.
enum class MissionDifficulty { EASY, MEDIUM, HARD, COUNT };

inline constexpr std::array MISSION_DIFFICULTIES = {MissionDifficulty::EASY, MissionDifficulty::MEDIUM,
                                                    MissionDifficulty::HARD};

/// Saved by number.
enum class MissionState {
    LOCKED,
    COOLDOWN,
    ACTIVATION_PENDING,  ///< its cooldown ended during a run
    ACTIVE,              ///< also once completed, until it is paid
    COUNT
};

}  // namespace game
