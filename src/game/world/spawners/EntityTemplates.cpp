/*
 * Weighted choice among templates: chances are relative, so a pick works whether or not they were
 * normalized first.
 */
#include "game/world/spawners/EntityTemplates.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(SpawnerEntityTemplate, name, chance)

bool NormalizeChances(std::vector<SpawnerEntityTemplate>& templates) {
    float sum = 0.f;
    for (const SpawnerEntityTemplate& entry : templates) sum += entry.chance;
    if (sum <= 0.f) return false;
    // Chances of 50 and 150 become 25 and 75.
    for (SpawnerEntityTemplate& entry : templates) entry.chance = entry.chance * 100.f / sum;
    std::ranges::stable_sort(templates, {}, &SpawnerEntityTemplate::chance);
    return true;
}

int PickByWeight(std::span<const float> chances, float roll) {
    if (chances.empty()) return -1;
    float sum = 0.f;
    for (size_t i = 0; i + 1 < chances.size(); ++i) {
        sum += chances[i];
        // Entries without a chance are skipped, or a roll of 0 would land on a leading one. With
        // 0, 25 and 75, rolls of 0 and 25 give index 1, and 26 gives 2.
        if (chances[i] > 0.f && roll <= sum) return static_cast<int>(i);
    }
    // The last entry takes the rest, including a roll that rounding puts above the sum.
    return static_cast<int>(chances.size()) - 1;
}

int PickTemplate(const std::vector<SpawnerEntityTemplate>& templates) {
    std::vector<float> chances;
    float sum = 0.f;
    for (const SpawnerEntityTemplate& entry : templates) {
        chances.push_back(entry.chance);
        sum += entry.chance;
    }
    return PickByWeight(chances, Random::Range(0.f, sum));
}

std::vector<std::string> TemplateNames(const std::vector<SpawnerEntityTemplate>& templates) {
    std::vector<std::string> names;
    for (const SpawnerEntityTemplate& entry : templates) names.push_back(entry.name);
    return names;
}

}  // namespace game
