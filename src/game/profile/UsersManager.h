#pragma once

#include "game/core/singletons/Singleton.h"
#include "game/profile/UserProfile.h"

namespace game {

/// Owns the profile in play. The rules must be loaded before its first use.
class UsersManager : public Singleton<UsersManager> {
public:
    /// Loading a save changes this profile in place.
    static Ptr<UserProfile> currentUser() { return instance()->m_currentUser.get(); }
    /// Replaces the profile by a new one. The save follows it only once the `PersistenceFacade` is reset.
    static void Reset();

private:
    void OnCreateInstance() override { Reset(); }

    std::shared_ptr<UserProfile> m_currentUser;
};

}  // namespace game
