/*
 * Scales the weights to a total of 1, restores the saved random state, draws, and saves the state
 * again.
 */
#include "game/meta/rewards/eggs/StoredDraw.h"

#include "engine/base/Preferences.h"
#include "game/core/values/ProbabilitySet.h"
#include "game/core/values/RandomExt.h"

namespace game {

int StoredDraw(std::span<const float> weights, std::string_view prefsKey) {
    float total = 0.f;
    for (const float weight : weights) total += std::max(weight, 0.f);
    if (total <= 0.f) return 0;

    ProbabilitySet chances;
    // Negative weights count as 0 but keep their place, so the index still fits the caller's list.
    for (const float weight : weights) chances.AddElement({}, std::max(weight, 0.f) / total);
    if (Preferences::Has(prefsKey))
        chances.setRandomState(RandomExt::Deserialize({}, Preferences::GetString(prefsKey)));

    const int index = chances.GetWeightedRandomElementIdx();
    // Stored at once, so the next draw continues from here.
    Preferences::SetString(prefsKey, RandomExt::Serialize(chances.randomState()));
    return std::max(index, 0);
}

}  // namespace game
