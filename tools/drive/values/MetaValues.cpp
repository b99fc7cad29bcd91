// Whether the player owns a pet.
#include "drive/Driver.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace drive {
namespace {

bool OwnsPet(const std::string& sku) {
    const Ptr<game::UserProfile> user = game::UsersManager::currentUser();
    return user && user->petCollection() && user->petCollection()->IsPetUnlocked(sku);
}

}  // namespace

DRIVE_QUERY("pet", OwnsPet)

}  // namespace drive
