/*
 * Keeps the player's three egg slots in order and draws the rarity of an egg's content. The slots
 * and counters live in the profile, so SetupUser must come before they are touched, while the
 * weight ids and coefficients live in the singleton. GenerateReward goes through ChooseLabel, and
 * normally DrawLabel, to a row of EGG_REWARDS; on that way the profile's run of commons first
 * shapes the odds and is then updated. Update has to be called again and again, since nothing else
 * here notices the end of an incubation.
 */
#include "game/meta/rewards/eggs/EggManager.h"

#include "game/content/DefinitionsManager.h"
#include "game/core/collections/ListExt.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/StoredDraw.h"
#include "game/profile/UserProfile.h"

namespace game {

namespace {

// In the order of PerRarity, because DrawLabel uses the drawn index here.
constexpr std::array LABELS = {EggManager::PET_COMMON, EggManager::PET_RARE, EggManager::PET_EPIC,
                               EggManager::PET_BABY};
constexpr int PURCHASES_FOR_A_SURE_RARE = 10;

float Of(const EggManager::PerRarity& values, Rarity rarity) {
    const auto index = static_cast<size_t>(rarity);
    return index < values.size() ? values[index] : 0.f;
}

}  // namespace

void EggManager::InitFromDefinitions() {
    const Definition def =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DYNAMIC_GATCHA, "dynamicGatcha");
    // Without the row the header's values stay. A row that lacks a coefficient sets it to 1
    // instead.
    if (!def) return;

    EggManager& self = *instance();
    self.m_dynamicGatchaEnabled = def->GetAsBool("activated");
    self.m_coeficientG = def->GetAsFloat("coefficientG", 1.f);
    self.m_coeficientX = def->GetAsFloat("coefficientX", 1.f);
    self.m_coeficientY = def->GetAsFloat("coefficientY", 1.f);
}

void EggManager::SetupUser(UserProfile* user) {
    instance()->m_user = user;
}

bool EggManager::IsReady() {
    return instance()->m_user;
}

void EggManager::Update() {
    const Shared<Egg> egg = incubatingEgg();
    if (!egg) return;
    if (egg->state() == EggState::STORED) egg->ChangeState(EggState::READY_FOR_INCUBATION);  // moved up by a load
    if (egg->isIncubating() && ServerClock::Now() >= egg->incubationEndTimestamp()) egg->ChangeState(EggState::READY);
}

EggManager::Inventory& EggManager::inventory() {
    return instance()->m_user->eggsInventory;
}

bool EggManager::isInventoryEmpty() {
    // Without a profile the inventory counts as empty, and below as not full.
    return !IsReady() || std::ranges::count(inventory(), Shared<Egg>()) == INVENTORY_SIZE;
}

bool EggManager::isInventoryFull() {
    return IsReady() && !ListExt::Contains(inventory(), nullptr);
}

Shared<Egg> EggManager::incubatingEgg() {
    return IsReady() ? inventory()[0] : nullptr;
}

int EggManager::AddEggToInventory(const Shared<Egg>& egg) {
    const int slot = ListExt::IndexOf(inventory(), nullptr);
    if (slot < 0 || !egg) return -1;
    inventory()[slot] = egg;
    // The slot is filled first, so whoever hears of the new state finds the egg in the inventory.
    egg->ChangeState(slot == 0 ? EggState::READY_FOR_INCUBATION : EggState::STORED);
    return slot;
}

int EggManager::RemoveEggFromInventory(Shared<Egg> egg) {
    Inventory& slots = inventory();
    const int slot = egg ? ListExt::IndexOf(slots, egg) : -1;
    if (slot < 0) return -1;

    std::shift_left(slots.begin() + slot, slots.end(), 1);
    // For an egg in the last slot the shift has nothing to move, and this alone removes it.
    slots.back() = nullptr;
    // The test for STORED leaves an incubating egg alone when one behind it is removed.
    if (slots[0] && slots[0]->state() == EggState::STORED) slots[0]->ChangeState(EggState::READY_FOR_INCUBATION);
    return slot;
}

Definition EggManager::GenerateReward(const PerRarity& weightIDs) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGG_REWARDS,
                                                               instance()->ChooseLabel(weightIDs));
}

std::string EggManager::ChooseLabel(const PerRarity& weightIDs) {
    using enum CPGachaTest::RewardChanceMode;
    // Only DEFAULT uses the stored random stream and the profile's counters. The forced modes
    // leave both as they are.
    switch (CPGachaTest::rewardChanceMode()) {
        case DEFAULT: return std::string(DrawLabel(weightIDs));
        case SAME_PROBABILITY: return std::string(ListExt::GetRandomValue(LABELS));
        case COMMON_ONLY: return std::string(PET_COMMON);
        case RARE_ONLY: return std::string(PET_RARE);
        case EPIC_ONLY: return std::string(PET_EPIC);
        case BABY_ONLY: return std::string(PET_BABY);
        case FORCED_PET_SKU:
            const Definition pet = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS,
                                                                                       CPGachaTest::forcedPetSku());
            if (pet) return "pet_" + pet->Get("rarity");
    }
    return {};
}

std::string_view EggManager::DrawLabel(const PerRarity& weightIDs) {
    // Drawn even if a guarantee replaces the result below, so a guarantee does not hold the stream
    // back.
    std::string_view label = LABELS[StoredDraw(ComputeProbabilities(weightIDs), RANDOM_STATE_PREFS_KEY)];

    // The China edition's guarantees.
    if (m_user->cnEggRare >= PURCHASES_FOR_A_SURE_RARE) {
        m_user->cnEggRare = 0;
        label = PET_RARE;
    }
    // When both guarantees are due, epic wins and both counters are reset.
    if (m_user->cnEggEpic == 1) {
        m_user->cnEggEpic = 0;
        label = PET_EPIC;
    }

    int& commonsInARow = m_user->openEggTriesWithoutRares;
    // Counts the final label, so a guaranteed rare ends the run just as a drawn one does.
    commonsInARow = label == PET_COMMON ? commonsInARow + 1 : 0;
    return label;
}

std::optional<EggManager::PerRarity> EggManager::GetCustomWeights(const Definition& eggDef) {
    // The common weight alone decides whether the egg has its own set. Others that are absent take
    // their usual ids.
    if (!eggDef->Has("weightCommon")) return std::nullopt;
    return PerRarity{eggDef->GetAsFloat("weightCommon", 1.f), eggDef->GetAsFloat("weightRare", 2.f),
                     eggDef->GetAsFloat("weightEpic", 3.f), eggDef->GetAsFloat("weightBaby", 4.f)};
}

EggManager::PerRarity EggManager::Probabilities(const PerRarity& weightIDs, int commonsInARow) const {
    // With the header's values and no commons the exponent is 4, so ids 1, 2, 3, 4 weigh 1, 1/16,
    // 1/81, 1/256, and common gets about 92.7%, rare 5.8%. After 10 commons it is about 3.75, and
    // rare rises to about 6.8%.
    const float exponent = m_coeficientG - m_coeficientX * std::pow(static_cast<float>(commonsInARow), m_coeficientY);
    PerRarity chances{};
    float total = 0.f;
    for (size_t i = 0; i < chances.size(); ++i) {
        // An id of 0 would divide by zero, so it keeps a chance of 0. If all are 0 the total is
        // too, and the chances stay unscaled.
        if (weightIDs[i] > 0.f) chances[i] = 1.f / std::pow(weightIDs[i], exponent);
        total += chances[i];
    }
    if (total > 0.f) {
        for (float& chance : chances) chance /= total;
    }
    return chances;
}

EggManager::PerRarity EggManager::ComputeProbabilities(const PerRarity& weightIDs) {
    const EggManager& self = *instance();
    const bool isDynamic = self.m_dynamicGatchaEnabled && self.m_user;
    // A negative count is raised to 0, because a negative base with a fractional power gives no
    // number.
    return self.Probabilities(weightIDs, isDynamic ? std::max(self.m_user->openEggTriesWithoutRares, 0) : 0);
}

EggManager::PerRarity EggManager::ComputeProbabilities(const Definition& eggDef) {
    const auto ownWeights = GetCustomWeights(eggDef);
    return ownWeights ? ComputeProbabilities(*ownWeights) : instance()->Probabilities(DEFAULT_WEIGHT_IDS, 0);
}

float EggManager::GetDefaultProbability(Rarity rarity) {
    return Of(instance()->Probabilities(DEFAULT_WEIGHT_IDS, 0), rarity);
}

float EggManager::GetDynamicProbability(Rarity rarity) {
    return Of(ComputeProbabilities(instance()->m_weightIDs), rarity);
}

void EggManager::SetWeightIDs(std::span<const float> weightIDs) {
    // Starting from the defaults drops what an earlier event set. A list of just 5 gives 5, 2, 3,
    // 4, and entries past the fourth are ignored.
    PerRarity& ids = instance()->m_weightIDs = DEFAULT_WEIGHT_IDS;
    std::copy_n(weightIDs.begin(), std::min(weightIDs.size(), ids.size()), ids.begin());
}

}  // namespace game
