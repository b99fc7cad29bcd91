/*
 * Prices and rolls a draw of ten eggs. Roll collects each egg, takes its reward back off the
 * profile's stack and grants it here, as a pet, a soul or whatever else the egg held. The results
 * describe what was already granted, and ShownPetReward wraps a pet for display without granting
 * it again.
 */
#include "game/china/features/pets/TenEggDraw.h"

#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game::TenEggDraw {

namespace {

class DrawnPetReward final : public Metagame::RewardPet {
public:
    using RewardPet::RewardPet;
    // Roll has already unlocked the pet by the time it is shown, so the true answer would present
    // a new pet as a repeat.
    bool IsAlreadyOwned() const override { return false; }
    // Read back, it is no reward at all, and leaves the stack.
    Json ToJson() const override { return Json::Object({{"type", "drawn_pet"}}); }

private:
    void DoCollect() override {}
};

}  // namespace

double Price() {
    const Definition egg = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, EGG_SKU);
    return (egg ? egg->GetAsDouble("pricePC", 1.0) : 1.0) * PRICE_FACTOR;
}

int64_t Charge() {
    // The cast cuts off the half: an egg at 99 gives a price of 940.5 and a charge of 940.
    return static_cast<int64_t>(Price());
}

std::string GetPetNumber(std::string_view petSku) {
    std::string digits;
    for (const char c : petSku)
        if (c >= '0' && c <= '9') digits += c;
    // Pads a single digit only: "pet_36" gives "36", and a sku without digits gives an empty
    // string.
    return digits.size() == 1 ? "0" + digits : digits;
}

std::vector<PetDrawResult> Roll() {
    UserProfile& user = *UsersManager::currentUser();
    PetCollection& pets = *user.petCollection();
    // Cleared before and after the draw, so that no earlier setting affects it and none is left
    // for later eggs.
    user.cnEggEpic = 0;
    std::vector<Rarity> rarities;
    std::vector<PetDrawResult> results;
    for (int i = 0; i < EGGS; ++i) {
        // The last egg is made epic if the nine before it brought none.
        if (i == EGGS - 1 && std::ranges::find(rarities, Rarity::EPIC) == rarities.end()) user.cnEggEpic = 1;
        // This reference holds for one pass only, since the next emplace_back may move the
        // results.
        PetDrawResult& result = results.emplace_back();
        result.rewardegg = Metagame::Reward::CreateTypeEgg(EGG_SKU, "");
        // A failed egg keeps its empty result, so the list still has ten entries and index i stays
        // in step with it.
        if (!result.rewardegg) continue;
        // The egg rolls its pet as it is collected, and leaves it on the stack for a reward screen; the draw grants it
        // here instead.
        result.rewardegg->Collect();
        const RewardPtr reward = result.rewardegg->reward();
        // Pops this egg's own reward and nothing else that may be waiting on the stack.
        if (!user.rewardStack().empty() && user.rewardStack().back() == reward) user.PopReward();
        if (!reward) continue;
        if (reward->type() != Metagame::RewardPet::TYPE_CODE || !reward->def()) {
            result.other = reward;
            reward->Collect();
            continue;
        }
        result.Pet_Sku = reward->sku();
        result.Pet_Number = GetPetNumber(result.Pet_Sku);
        rarities.push_back(reward->rarity());
        const bool drawnBefore = std::any_of(results.begin(), results.begin() + i, [&](const PetDrawResult& earlier) {
            return earlier.Pet_Sku == result.Pet_Sku;
        });
        // Worked out before the unlock below, after which a first pet would count as owned too. If
        // eggs 2 and 5 both hold an unowned pet, egg 2 unlocks it and egg 5 gives a soul.
        result.isNew = pets.IsPetUnlocked(result.Pet_Sku) || drawnBefore;
        if (result.isNew) {
            PetSoulManager::instance()->AddSoulForPet(result.Pet_Sku, 1, true);
        } else {
            KPXManager::instance()->CheckAndUnlockPet(result.Pet_Sku, 1);
        }
    }
    user.cnEggEpic = 0;
    PersistenceFacade::instance()->Save_Request(true);
    return results;
}

RewardPtr ShownPetReward(const Definition& pet) {
    return pet ? std::make_shared<DrawnPetReward>(pet, "") : nullptr;
}

}  // namespace game::TenEggDraw
