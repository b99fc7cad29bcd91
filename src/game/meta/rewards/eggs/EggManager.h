#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/singletons/Singleton.h"
#include "game/meta/rewards/Rarity.h"

namespace game {

class Egg;
class UserProfile;

/// The egg inventory with its incubator, and the draw of a rarity.
///
/// Each rarity has a weight id, and the higher that is the rarer the rarity; 0 rules it out. The odds flatten with
/// every common draw in a row.
class EggManager : public Singleton<EggManager> {
public:
    /// Common, rare, epic, baby.
    using PerRarity = std::array<float, 4>;

    static constexpr int INVENTORY_SIZE = 3;
    /// The first slot is the incubator. An empty slot is none.
    using Inventory = std::array<Shared<Egg>, INVENTORY_SIZE>;

    static constexpr std::string_view PET_COMMON = "pet_common";
    static constexpr std::string_view PET_RARE = "pet_rare";
    static constexpr std::string_view PET_EPIC = "pet_epic";
    static constexpr std::string_view PET_SPECIAL = "pet_special";
    static constexpr std::string_view PET_BABY = "pet_baby";
    static constexpr std::string_view RANDOM_STATE_PREFS_KEY = "EggManager.RandomState";

    static void InitFromDefinitions();
    static void SetupUser(UserProfile* user);
    static bool IsReady();
    void Update();

    /// Throws without a profile.
    static Inventory& inventory();
    static bool isInventoryEmpty();
    static bool isInventoryFull();
    /// The egg in the incubator, started or not. May be none.
    static Shared<Egg> incubatingEgg();
    /// Both give the slot, or -1.
    static int AddEggToInventory(const Shared<Egg>& egg);
    static int RemoveEggFromInventory(Shared<Egg> egg);

    /// Draws a rarity, and gives its row of EGG_REWARDS.
    static Definition GenerateReward() { return GenerateReward(instance()->m_weightIDs); }
    static Definition GenerateReward(const PerRarity& weightIDs);
    /// The egg's own weight ids, if it has any.
    static std::optional<PerRarity> GetCustomWeights(const Definition& eggDef);

    // The odds of the next draw. The default ones leave out the player's bad luck and live events.
    static PerRarity ComputeProbabilities(const PerRarity& weightIDs);
    static PerRarity ComputeProbabilities(const Definition& eggDef);
    static float GetDefaultProbability(Rarity rarity);
    static float GetDynamicProbability(Rarity rarity);

    /// For live events. A rarity that the list does not reach keeps its usual id.
    static void SetWeightIDs(std::span<const float> weightIDs);
    static void RestoreWeightIDs() { SetWeightIDs({}); }

private:
    static constexpr PerRarity DEFAULT_WEIGHT_IDS{1.f, 2.f, 3.f, 4.f};

    PerRarity Probabilities(const PerRarity& weightIDs, int commonsInARow) const;
    std::string ChooseLabel(const PerRarity& weightIDs);
    std::string_view DrawLabel(const PerRarity& weightIDs);

    Ref<UserProfile> m_user;
    PerRarity m_weightIDs = DEFAULT_WEIGHT_IDS;
    bool m_dynamicGatchaEnabled = true;
    // A weight is 1 / id ^ (G - X * commonsInARow ^ Y).
    float m_coeficientG = 4.f;
    float m_coeficientX = 0.01f;
    float m_coeficientY = 1.4f;
};

}  // namespace game
