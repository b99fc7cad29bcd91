/*
 * Copies a few facts about the player between plain members and the section's keys in the save
 * document.
 */
#include "game/profile/storage/UserPersistenceSystem.h"

#include "engine/base/Strings.h"
#include "game/profile/Error.h"

namespace game {

void UserPersistenceSystem::Reset() {
    hasBeenIngame = iapPurchaseMade = bannedFromLiveEvents = false;
    numGameLoops = 0;
}

void UserPersistenceSystem::Load() {
    // If one value does not convert, those read before it have already replaced the members' old
    // values, and those after it have not.
    try {
        timePlayed = Get("TimePlayed", 0);
        hasBeenIngame = Get("HasBeenIngame", false);
        numGameLoops = Get("NumGameLoops", 0);
        // The key is shorter than the member's name; Save must use the same one.
        bannedFromLiveEvents = Get("Banned", false);
        iapPurchaseMade = Get("IapPurchaseMade", false);
    } catch (const std::invalid_argument&) {
        throw CorruptedSaveException();
    }
}

void UserPersistenceSystem::Save() {
    Set("NumGameLoops", numGameLoops);
    Set("TimePlayed", timePlayed);
    Set("HasBeenIngame", hasBeenIngame);
    Set("Banned", bannedFromLiveEvents);
    Set("IapPurchaseMade", iapPurchaseMade);
}

bool UserPersistenceSystem::Upgrade() {
    return Strings::Compare(version(), "0.1.1") < 0;
}

}  // namespace game
