#include "game/profile/UsersManager.h"

namespace game {

void UsersManager::Reset() {
    // It is made current first, because the managers that its reset reaches ask for the current user.
    ReleaseAtEndOfFrame(std::exchange(instance()->m_currentUser, std::make_shared<UserProfile>()));
    currentUser()->Reset();
}

}  // namespace game
