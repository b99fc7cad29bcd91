/*
 * Hides its own object at start when the profile has too few games played, and on a press leads
 * the menu to the photo screen.
 */
#include "game/platform/share/ShareButton.h"

#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(ShareButton, OnPhotoButton)

bool ShareButton::CanBeDisplayed() {
    // Without a current user the answer is no.
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user && user->gamesPlayed() >= GameSettings::ENABLE_SHARE_BUTTONS_AT_RUN();
}

void ShareButton::OnStart() {
    // Checked once, at start; reaching the threshold later doesn't bring the object back.
    if (!CanBeDisplayed()) object().SetActive(false);
}

void ShareButton::OnPhotoButton() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const std::shared_ptr<IDragonData> dragon = menu ? menu->selectedDragonData() : nullptr;
    // Outside the menu, or for a dragon not owned, a press does nothing.
    if (dragon && dragon->isOwned()) menu->GoToScreen(MenuScreen::PHOTO);
}

}  // namespace game
