#pragma once

#include "engine/reflect/Object.h"

namespace game {

enum class KillType { NONE, EATEN, BURNT, FROZEN, ELECTRIFIED, SMASHED, SHOT };

/// What one kill or one destroyed object gives during a run. The metagame's rewards are `Metagame::Reward`.
struct Reward {
    RECORD(Reward)

    /// Keeps the origin and the category, so the kill is still counted.
    void SetNoReward() { *this = {.origin = std::move(origin), .category = std::move(category)}; }

    // Field by field. The result's category is "Misc".
    Reward operator+(const Reward& other) const;
    Reward operator-(const Reward& other) const;
    Reward operator*(const Reward& other) const;
    Reward operator/(const Reward& other) const;
    // These leave the score and the premium currency whole.
    Reward operator+(float number) const;
    Reward operator*(float number) const;

    float score = 0.f;
    float coins = 0.f;
    int pc = 0;
    float health = 0.f;  // a negative amount hurts the dragon that eats it
    float energy = 0.f;
    float fury = 0.f;  // a share of the full meter
    float xp = 0.f;
    std::string origin;  // the sku of what was killed
    std::string category;
};

}  // namespace game
