/*
 * Queues the popup and marks its tutorial step completed right away, without waiting for the popup
 * to open or close.
 */
#include "game/menus/popups/PopupInfoBabyPets.h"

#include "engine/reflect/Describe.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupInfoBabyPets)

void PopupInfoBabyPets::ShowPopup() {
    PopupManager::EnqueuePopup(PATH);
    if (const Ptr<UserProfile> user = UsersManager::currentUser())
        user->SetTutorialStepCompleted(TutorialStep::BABY_PETS_INFO, true);
}

}  // namespace game
