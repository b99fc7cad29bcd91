/*
 * Keeps the player's pets in two lists, all of them and the babies among them, and sends each
 * addition through Add so that the lists agree. UnlockPet announces a pet that was not there
 * before; Load adds without announcing.
 */
#include "game/meta/roster/PetCollection.h"

#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/profile/PersistenceUtils.h"

namespace game {

bool PetCollection::IsBaby(std::string_view petSku) {
    const Definition pet = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, petSku);
    return pet && pet->Get("category") == "baby";
}

void PetCollection::UnlockPet(const std::string& sku) {
    if (Add(sku)) Messenger::Broadcast<MessengerEvents::PET_ACQUIRED>(sku);
}

void PetCollection::RemovePet(const std::string& sku) {
    std::erase(m_babyPets, sku);
    std::erase(m_pets, sku);
}

void PetCollection::Reset() {
    m_pets.clear();
    m_babyPets.clear();
}

void PetCollection::Load(const Json& data) {
    Reset();
    for (const Json& sku : data.items()) {
        if (sku.isText()) Add(sku.text());
    }
}

Json PetCollection::Save() const {
    // The baby list is not written, as Load sorts the babies out again from the definitions.
    return PersistenceUtils::ToArray(m_pets);
}

bool PetCollection::Add(const std::string& sku) {
    if (IsPetUnlocked(sku)) return false;
    m_pets.push_back(sku);
    if (IsBaby(sku)) m_babyPets.push_back(sku);
    return true;
}

}  // namespace game
