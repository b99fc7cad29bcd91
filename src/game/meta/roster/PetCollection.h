#pragma once

#include "engine/base/Json.h"

namespace game {

/// The pets that the player owns, in the order acquired. Where each is equipped is the dragons' business. Nothing here
/// saves.
class PetCollection {
public:
    static bool IsBaby(std::string_view petSku);

    int unlockedPetsCount() const { return static_cast<int>(m_pets.size()); }
    int unlockedBabyPetsCount() const { return static_cast<int>(m_babyPets.size()); }
    bool IsPetUnlocked(std::string_view sku) const { return std::ranges::find(m_pets, sku) != m_pets.end(); }
    void UnlockPet(const std::string& sku);
    void RemovePet(const std::string& sku);

    void Reset();
    void Load(const Json& data);
    Json Save() const;

private:
    /// False for a pet that is owned already.
    bool Add(const std::string& sku);

    std::vector<std::string> m_pets;
    std::vector<std::string> m_babyPets;
};

}  // namespace game
