#pragma once

#include "game/meta/rewards/Reward.h"

namespace game {

/// Makes the prizes of bosses and bonus levels from their lines in the rules. A line with an "alternativePC" never
/// gives a duplicate: it picks something that the player lacks, or else pays that many gems.
class BossRewards {
public:
    /// Replaces the generated list. A preview shows such lines unresolved. False when no sku has a line.
    static bool GenerateRewards(std::span<const std::string> rewards, std::string_view category,
                                std::string_view source, bool isPreview);
    static const std::vector<RewardPtr>& GetGeneratedRewardList() { return m_rewards; }
    /// Puts the generated list on the player's reward stack.
    static void PushRewards();

    /// Unresolved. None for a line that names nothing known.
    static RewardPtr CreateAsWritten(const Definition& line);

private:
    static inline std::vector<RewardPtr> m_rewards;
};

}  // namespace game
