/*
 * Does arithmetic on rewards: `Combine` joins two rewards field by field, and `Apply` puts one
 * number to each numeric field of a copy. Premium currency is an integer, so both treat it apart
 * from the float fields.
 */
#include "game/world/entities/Reward.h"

#include "engine/reflect/Describe.h"

namespace game {
namespace {

template <class Operation>
Reward Combine(const Reward& a, const Reward& b, Operation operation, int pc, std::string origin) {
    // Filled by position, so the order has to follow the fields of `Reward`.
    return {operation(a.score, b.score),
            operation(a.coins, b.coins),
            pc,
            operation(a.health, b.health),
            operation(a.energy, b.energy),
            operation(a.fury, b.fury),
            operation(a.xp, b.xp),
            std::move(origin),
            "Misc"};
}

template <class Operation>
Reward Apply(Reward reward, float number, Operation operation) {
    for (float* field : {&reward.score, &reward.coins, &reward.health, &reward.energy, &reward.fury, &reward.xp}) {
        *field = operation(*field, number);
    }
    // Cuts toward zero: a score of 7 times 1.5 is 10.5 and becomes 10. The other float fields keep
    // their fractions.
    reward.score = std::trunc(reward.score);
    reward.pc = Math::ToInt(operation(static_cast<float>(reward.pc), number));
    return reward;
}

}  // namespace

DESCRIBE(Reward, score, coins, pc, health, energy, fury, xp, origin, category)

Reward Reward::operator+(const Reward& other) const {
    return Combine(*this, other, std::plus(), pc + other.pc, origin + other.origin);
}

Reward Reward::operator-(const Reward& other) const {
    return Combine(*this, other, std::minus(), pc - other.pc, "-");
}

Reward Reward::operator*(const Reward& other) const {
    return Combine(*this, other, std::multiplies(), pc * other.pc, "*");
}

Reward Reward::operator/(const Reward& other) const {
    // Integer division by zero is undefined, so a zero divisor gives 0; otherwise the fraction is
    // dropped, 7 / 2 being 3.
    return Combine(*this, other, std::divides(), other.pc == 0 ? 0 : pc / other.pc, "/");
}

Reward Reward::operator+(float number) const {
    return Apply(*this, number, std::plus());
}

Reward Reward::operator*(float number) const {
    return Apply(*this, number, std::multiplies());
}

}  // namespace game
