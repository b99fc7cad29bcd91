/*
 * Sends a press of the button either to the game service's app or to a message with a single
 * confirm button.
 */
#include "game/platform/services/GameCenterButtonHandler.h"

#include "engine/reflect/Describe.h"
#include "game/platform/services/GameCenterManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(GameCenterButtonHandler, OnButton)

void GameCenterButtonHandler::OnButton() {
    const Ptr<GameCenterManager> service = GameCenterManager::SharedInstance();
    // Checked here because LaunchGameCenterApp would otherwise start a sign-in and queue the
    // screen instead of showing the message.
    if (service->CheckIfAuthenticated()) return service->LaunchGameCenterApp();

    using Config = IPopupMessage::Config;
    PopupManager::PopupMessage_Open({
        .TitleTid = "TID_GAMECENTER_CONNECTION_TITLE",
        .MessageTid = "TID_GAMECENTER_CONNECTION_BODY",
        .BackButtonStrategy = Config::EBackButtonStratety::PerformConfirm,
        .ButtonMode = Config::EButtonsMode::Confirm,
        .IsButtonCloseVisible = false,
    });
}

}  // namespace game
