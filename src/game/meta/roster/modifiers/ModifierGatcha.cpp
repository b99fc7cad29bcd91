/*
 * Builds the modifiers that change egg odds, one by overriding the weights of listed pets and one
 * by replacing the weights of the rarities. The constructors read the definition, Apply writes the
 * stored values into static state of the egg classes, and Remove asks those classes to drop them.
 * The modifiers do not keep the earlier odds themselves.
 */
#include "game/meta/roster/modifiers/ModifierGatcha.h"

#include "engine/base/Strings.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/text/StringUtils.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/eggs/RewardEgg.h"

namespace game {
namespace {

/// Weighs some pets against the 1 of every other pet of their rarity.
class ModGatchaPet final : public ModifierGatcha {
public:
    static constexpr std::string_view TARGET_CODE = "pet_chance";
    explicit ModGatchaPet(const Definition& def) : ModifierGatcha(TARGET_CODE, def) {
        m_skuList = Strings::Words(def->Get("param1"), ";");
        // Without param2 the weight stays 1, the same as an unlisted pet. With a weight of 3, one
        // listed pet in a rarity of 10 has 3 of 12 shares, or 25%, instead of 1 in 10.
        m_weight = def->GetAsFloat("param2", m_weight);
        std::vector<std::string> parameters = {StringUtils::FormatNumber(m_weight, 2), SpecialColor()};
        // A single pet puts its name, or its sku when no definition is found, in front, which
        // moves the weight from the first text parameter to the second.
        if (m_skuList.size() == 1) {
            const Definition pet =
                DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, m_skuList[0]);
            parameters.insert(parameters.begin(), pet ? pet->GetLocalized("tidName") : m_skuList[0]);
        }
        BuildTextParams(parameters);
    }
    // One pet without resources makes the whole modifier invalid; an empty list counts as valid.
    bool isValid() const override {
        return std::ranges::all_of(m_skuList, [](const std::string& sku) {
            return GVAddressablesManager::Instance()->AreResourcesForPetAvailable(sku);
        });
    }
    void Apply() override {
        for (const std::string& sku : m_skuList) Metagame::RewardEgg::OverridePetProb(sku, m_weight);
    }
    void Remove() override {
        for (const std::string& sku : m_skuList) Metagame::RewardEgg::RemoveOverridePetProb(sku);
    }

private:
    std::vector<std::string> m_skuList;
    float m_weight = 1.f;
};

/// Weighs the rarities: common, rare, epic and baby.
class ModGatchaRarity final : public ModifierGatcha {
public:
    static constexpr std::string_view TARGET_CODE = "rarity_chance";
    explicit ModGatchaRarity(const Definition& def) : ModifierGatcha(TARGET_CODE, def) {
        m_values = def->GetAsList<float>("param1");
        BuildTextParams({SpecialColor()});
    }
    void Apply() override { EggManager::SetWeightIDs(m_values); }
    void Remove() override { EggManager::RestoreWeightIDs(); }

private:
    std::vector<float> m_values;
};

}  // namespace

Shared<Modifier> ModifierGatcha::CreateFromDefinition(const Definition& def) {
    return CreateMember<ModGatchaPet, ModGatchaRarity>(def);
}

}  // namespace game
