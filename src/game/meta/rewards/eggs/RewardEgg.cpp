/*
 * Turns an egg into a pet at the moment it is collected. DoCollect calls BuildReward, which gets a
 * rarity from EggManager and a pet of that rarity from PickPet, and pushes the result on the
 * user's reward stack. The pet weights are shared by all eggs, so an override affects every later
 * weighted pick. A multi egg rolls nothing itself and just pushes its single eggs.
 */
#include "game/meta/rewards/eggs/RewardEgg.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/collections/ListExt.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/eggs/StoredDraw.h"
#include "game/meta/roster/ActiveSeason.h"
#include "game/profile/UsersManager.h"

namespace game::Metagame {

namespace {

OrderedMap<std::string, float> s_petOverrideProbs;

bool CanHatch(const Definition& pet) {
    if (pet->GetAsBool("notInGatcha")) return false;
    if (pet->GetAsBool("hidden") && !DebugSettings::showHiddenPets()) return false;
    const std::string season = pet->GetAsString("associatedSeason", "none");
    if (season != "none" && !IsInSeason(season)) return false;
    // A pet whose resources are not at hand is left out of the draw.
    return GVAddressablesManager::Instance()->AreResourcesForPetAvailable(pet->sku());
}

Definition PickByWeight(const std::vector<Definition>& pets) {
    std::vector<float> weights;
    // The weights must stay in the order of the pets, since the drawn index is used on both. Of
    // three pets, one overridden to 3 gets 3/5 and the others 1/5 each.
    for (const Definition& pet : pets) weights.push_back(s_petOverrideProbs.Get(pet->sku(), 1.f));
    return pets[StoredDraw(weights, RewardEgg::RANDOM_STATE_PREFS_KEY)];
}

Definition PickFirstPet(const std::vector<Definition>& pets) {
    std::vector<Definition> starters = pets;
    std::erase_if(starters, [](const Definition& pet) { return !pet->GetAsBool("startingPool"); });
    // Ignores the overrides and leaves the stored stream where it was. Without any starter, all
    // the given pets take part.
    return ListExt::GetRandomValue(starters.empty() ? pets : starters);
}

}  // namespace

RewardEgg::RewardEgg(const Definition& def, std::string_view source) : Reward(TYPE_CODE, source) {
    m_def = def;
    m_sku = def->sku();
}

void RewardEgg::OverridePetProb(std::string_view petSku, float weight) {
    s_petOverrideProbs.insert_or_assign(petSku, weight);
}

void RewardEgg::RemoveOverridePetProb(std::string_view petSku) {
    s_petOverrideProbs.erase(petSku);
}

float RewardEgg::PetProb(std::string_view petSku) {
    return s_petOverrideProbs.Get(petSku, 1.f);
}

const Shared<Egg>& RewardEgg::egg() {
    if (!m_egg) setEgg(Egg::CreateFromDef(m_def));
    return m_egg;
}

void RewardEgg::setEgg(Shared<Egg> egg) {
    m_egg = std::move(egg);
    // The reward must already be held by a shared pointer, so this cannot run in the constructor.
    // The egg points back weakly, which avoids a cycle that would keep both alive.
    m_egg->SetReward(std::static_pointer_cast<RewardEgg>(shared_from_this()));
}

void RewardEgg::BuildReward() {
    const auto ownWeights = EggManager::GetCustomWeights(m_def);
    const Definition drawn = ownWeights ? EggManager::GenerateReward(*ownWeights) : EggManager::GenerateReward();

    Definition pet;
    if (drawn && drawn->Get("type") == "pet") pet = PickPet(drawn->Get("rarity"));
    // Tries the rarities from the lowest number up. A rarity without pets returns before the
    // weighted pick, so it uses up no pet draw.
    for (int rarity = 0; !pet && rarity < static_cast<int>(Rarity::COUNT); ++rarity)
        pet = PickPet(RarityToSku(Rarity{rarity}));

    m_reward = pet ? CreateTypePet(pet->sku(), m_sku)
                   : CreateTypeHardCurrency(m_def->GetAsLong("pricePC", 1), EEconomyGroup::PET_DUPLICATED, m_sku);
    // The rarity is that of the content, which may differ from the drawn one after a fallback.
    m_rarity = m_reward->rarity();
}

Definition RewardEgg::PickPet(std::string_view raritySku) const {
    const auto rules = DefinitionsManager::SharedInstance();
    // The forced pet skips the rarity and the CanHatch test.
    if (CPGachaTest::rewardChanceMode() == CPGachaTest::RewardChanceMode::FORCED_PET_SKU)
        return rules->GetDefinition(DefinitionsCategory::PETS, CPGachaTest::forcedPetSku());

    std::vector<Definition> pets = rules->GetDefinitionsByVariable(DefinitionsCategory::PETS, "rarity", raritySku);
    std::erase_if(pets, std::not_fn(CanHatch));
    if (pets.empty()) return nullptr;

    // Eggs with their own weights never count as the first egg, even during the tutorial.
    const bool isFirstEgg = !EggManager::GetCustomWeights(m_def) &&
                            !UsersManager::currentUser()->IsTutorialStepCompleted(TutorialStep::EGG_REWARD);
    return isFirstEgg ? PickFirstPet(pets) : PickByWeight(pets);
}

void RewardEgg::DoCollect() {
    // Must come first, as it makes the reward that is pushed below.
    BuildReward();
    GVTrackingManager::Instance()->Notify_EggOpened();
    UsersManager::currentUser()->PushReward(m_reward);
}

RewardMultiEgg::RewardMultiEgg(int64_t amount, const Definition& def, std::string_view source)
    : RewardMulti(TYPE_CODE, source) {
    m_def = def;
    m_sku = def->sku();
    // A negative amount becomes 0 and gives no eggs; 5000 becomes 1000, which bounds the loop.
    m_amount = std::clamp<int64_t>(amount, 0, MAX_EGGS);
    for (int64_t i = 0; i < m_amount; ++i) m_rewards.push_back(std::make_shared<RewardEgg>(def, source));
}

void RewardMultiEgg::DoCollect() {
    UsersManager::currentUser()->PushRewards(m_rewards);
}

}  // namespace game::Metagame
