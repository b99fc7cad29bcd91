#pragma once

#include "game/devtools/cheats/TestSetting.h"

namespace game {

/// Overrides for what eggs hold and how long they take. DEFAULT leaves the normal rules.
class CPGachaTest {
public:
    enum class RewardChanceMode {
        DEFAULT,
        SAME_PROBABILITY,
        COMMON_ONLY,
        RARE_ONLY,
        EPIC_ONLY,
        FORCED_PET_SKU,
        BABY_ONLY
    };
    enum class DuplicateMode { DEFAULT, ALWAYS, NEVER, RANDOM };
    enum class IncubationTime { DEFAULT, SECONDS_10, SECONDS_30, SECONDS_60 };

    static constexpr TestSetting<RewardChanceMode> rewardChanceMode{"GACHA_REWARD_CHANCE_MODE"};
    static constexpr TestSetting<DuplicateMode> duplicateMode{"GACHA_DUPLICATE_MODE"};
    static constexpr TestSetting<std::string, std::string_view> forcedPetSku{"FORCED_PET_SKU"};
    static constexpr TestSetting<IncubationTime> incubationTime{"GACHA_INCUBATION_TIME"};
};

}  // namespace game
