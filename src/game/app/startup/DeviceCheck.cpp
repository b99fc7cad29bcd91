/*
 * Gates the start of the game on how the feature settings rate the device. CheckDevice either
 * calls onPassed itself or opens a popup whose buttons carry the decision, so it can return before
 * the player has answered. In the loading scene the callback sets a flag without which loading
 * never finishes, so an unsupported device stays on that screen.
 */
#include "game/app/startup/DeviceCheck.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/values/Prefs.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using Config = IPopupMessage::Config;

constexpr std::string_view SUPPORT_WARNING_SHOWN = "SUPPORT_WARNING_SHOWN";

void Report(EPopupUnsupportedDeviceAction action) {
    GVTrackingManager::Instance()->Notify_PopupUnsupportedDeviceAction(action);
}

void LeaveForSiblingGame() {
    Report(EPopupUnsupportedDeviceAction::Leave2PLK);
    ApplicationManager::Apps_OpenAppInStore(ApplicationManager::EApp::Ploskfin);
}

void Quit() {
    // Reported first, as nothing after the exit can be relied on to run.
    Report(EPopupUnsupportedDeviceAction::Quit);
    DeviceUtilsManager::SharedInstance()->ExitGame();
}

// Overwrites these fields whatever the caller set. The close button is hidden and the back button
// has no strategy, so the answer comes from confirm or cancel. Both popups report the same Shown
// action.
void Open(Config config) {
    config.TextType = Config::ETextType::SYSTEM;
    config.TitleTid = "TID_TITLE_UNSUPPORTED_DEVICE";
    config.ButtonMode = Config::EButtonsMode::ConfirmAndCancel;
    config.BackButtonStrategy = Config::EBackButtonStratety::None;
    config.IsButtonCloseVisible = false;
    PopupManager::PopupMessage_Open(config);
    Report(EPopupUnsupportedDeviceAction::Shown);
}

}  // namespace

void CheckDevice(Callback<> onPassed) {
    if (!FeatureSettingsManager::instance()->Device_IsSupported()) {
        // It stays open, so that a player who comes back from the store can still quit.
        return Open({.MessageTid = "TID_BODY_UNSUPPORTED_DEVICE",
                     .ConfirmButtonTid = "TID_BUTTON_UNSUPPORTED_DEVICE",
                     .OnConfirm = &LeaveForSiblingGame,
                     .CloseOnConfirm = false,
                     .CancelButtonTid = "TID_PAUSE_TAB_OPTIONS_QUIT",
                     .OnCancel = &Quit});
    }
    if (!FeatureSettingsManager::Device_SupportedWarning() || Prefs::GetBoolPlayer(SUPPORT_WARNING_SHOWN))
        return onPassed();
    // Stored before the popup opens rather than on an answer, so a player who went to the store
    // instead passes straight through at the next launch.
    Prefs::SetBoolPlayer(SUPPORT_WARNING_SHOWN, true);
    Open({.MessageTid = "TID_BODY_SUPPORT_WARNING_DEVICE",
          .ConfirmButtonTid = "TID_BUTTON_SUPPORT_WARNING_CONTINUE",
          .OnConfirm = std::move(onPassed),
          .CancelButtonTid = "TID_BUTTON_SUPPORT_WARNING_GO",
          .OnCancel = &LeaveForSiblingGame});
}

}  // namespace game
