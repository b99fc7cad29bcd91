// What the player owns of pets, and where they are equipped.
#include "drive/Driver.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace drive {
namespace {

bool OwnsPet(const std::string& sku) {
    const Ptr<game::UserProfile> user = game::UsersManager::currentUser();
    return user && user->petCollection() && user->petCollection()->IsPetUnlocked(sku);
}

/// The slot of the pet on the profile's dragon; -1 where it is not equipped.
int PetSlot(const std::string& sku) {
    const Ptr<game::UserProfile> user = game::UsersManager::currentUser();
    return user ? user->GetPetSlot(user->CurrentDragon, sku) : -1;
}

int Souls(const std::string& sku) {
    const game::PetSoulData* data = game::PetSoulManager::instance()->GetPetSoulDataWithSku(sku);
    return data ? data->currentSoul : 0;
}

/// The souls of every pet together: what eggs gave of pets that the player had already.
int AllSouls() {
    int souls = 0;
    for (const game::Definition& pet :
         game::DefinitionsManager::SharedInstance()->GetDefinitionsList(game::DefinitionsCategory::PETS))
        souls += Souls(pet->sku());
    return souls;
}

/// Its rank and sub-level as one number: 12 is rank 1, sub-level 2.
int PetLevel(const std::string& sku) {
    const game::PetSoulData* data = game::PetSoulManager::instance()->GetPetSoulDataWithSku(sku);
    return data ? data->currentRank * 10 + data->subLevel : 0;
}

}  // namespace

DRIVE_QUERY("pet", OwnsPet)
DRIVE_QUERY("petSlot", PetSlot)
DRIVE_QUERY("souls", Souls)
DRIVE_QUERY("petLevel", PetLevel)
DRIVE_VALUE("pets.souls", AllSouls())

}  // namespace drive
