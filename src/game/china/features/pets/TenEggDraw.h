#pragma once

#include "game/meta/rewards/Reward.h"

namespace game {

namespace Metagame {
class RewardEgg;
}

/// One egg of a ten-egg draw and what came out of it.
struct PetDrawResult {
    Shared<Metagame::RewardEgg> rewardegg;
    std::string Pet_Sku;
    /// The digits of the sku, two at least: "07" for "pet_7".
    std::string Pet_Number;
    /// Set for a repeat: a pet owned before its egg was rolled, or drawn earlier in the same draw.
    bool isNew = false;
    /// What the egg gave when it held no pet; granted as it stands.
    RewardPtr other;
};

/// Ten premium eggs at once, at nine and a half times the price of one, with at least one epic pet among them.
namespace TenEggDraw {

inline constexpr std::string_view EGG_SKU = "egg_premium";
inline constexpr double PRICE_FACTOR = 9.5;
inline constexpr int EGGS = 10;

/// As the labels show it, half gems included.
double Price();
/// What is charged: the whole gems of the price.
int64_t Charge();
std::string GetPetNumber(std::string_view petSku);
/// Rolls the ten eggs, grants what each gave (a repeat as one soul of its pet) and saves at once, so that nothing
/// depends on the reveal being watched to the end.
std::vector<PetDrawResult> Roll();
/// A drawn pet for the reward screen to celebrate: it shows as a pet reward, but collecting it grants nothing, since
/// the draw granted it when it was paid, and it is not kept on the stack over a restart.
RewardPtr ShownPetReward(const Definition& pet);

}  // namespace TenEggDraw

}  // namespace game
