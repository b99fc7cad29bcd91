#pragma once

#include "game/profile/storage/PersistenceSystem.h"

namespace game {

/// The save's section "User": a few facts about how much the player has played.
class UserPersistenceSystem : public PersistenceSystem {
public:
    UserPersistenceSystem() : PersistenceSystem("User") {}

    /// Keeps the time played.
    void Reset() override;
    void Load() override;
    void Save() override;
    bool Upgrade() override;

    /// Seconds spent in runs.
    int timePlayed = 0;
    bool iapPurchaseMade = false;
    bool bannedFromLiveEvents = false;
    // Only carried from one save to the next.
    bool hasBeenIngame = false;
    int numGameLoops = 0;
};

}  // namespace game
