#pragma once

namespace game {

/// Saves and analytics carry these by name.
enum class ESocialPlatform { None, Facebook, Weibo, SIWA, VXA };

/// How a social login ended. After the three merges the player must choose between two saves.
enum class ELoginResult {
    Ok,
    Error,
    MergeLocalOrOnlineAccount,
    MergeDifferentAccountWithProgress,
    MergeDifferentAccountWithoutProgress
};

}  // namespace game
