#pragma once

#include "engine/base/Json.h"
#include "engine/base/Shared.h"
#include "game/core/values/Range.h"

namespace game {

namespace Metagame {
class Reward;
}

namespace GVLiveData {

/// A reward that a competition pays for reaching a target.
struct Reward {
    /// `source` names the competition.
    void LoadData(const Json& data, const std::string& source);
    Json SaveData() const;

    /// None for a kind of reward that the game does not know.
    Shared<Metagame::Reward> reward;
    /// A quest's score, or the last place (from 1) that earns it.
    int64_t target = 0;
};

struct RankedReward : Reward {
    /// The places that earn it, from 0, both ends included.
    RangeLong ranks{0, 0};
};

/// The rewards of a JSON array from the best place down, each taking up the places where the one before ends.
std::vector<RankedReward> LoadRankedRewards(const Json& rewards, const std::string& source);

}  // namespace GVLiveData

}  // namespace game
