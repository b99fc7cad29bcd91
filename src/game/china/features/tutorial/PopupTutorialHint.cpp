/*
 * Handles the player's two answers to a missing connection. Connecting starts a server request
 * behind a loading popup, which OnUpdate closes after a time limit; once it has closed,
 * CheckConnection either closes the hint or changes its texts for another try. Skipping ends the
 * guide, stores that in the player's preferences and closes the login rewards as well. While a
 * wait is running, _startCheckTime is above zero.
 */
#include "game/china/features/tutorial/PopupTutorialHint.h"

#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/china/features/login/PopupLoginEvents.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/core/values/Prefs.h"
#include "game/menus/eggs/BuyEggButton.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupTutorialHint, skipButton, connectButton, connectText, tipsText, OnSkip, OnConnect)

namespace {

/// The guide's page of the login rewards' panel, when it is up.
constexpr std::string_view SIGN_IN_PAGE = "CNTUTORIAL_TIP_SIGN_1";

}  // namespace

void PopupTutorialHint::OnCreate() {
    if (skipButton) skipButton->onClick().Add({this, &PopupTutorialHint::OnSkip});
    if (connectButton) connectButton->onClick().Add({this, &PopupTutorialHint::OnConnect});
    if (tipsText) tipsText->Localize("TID_TUTORIAL_HINT");
    if (connectText) connectText->Localize("TID_NETWORK_CONNECTED");
}

void PopupTutorialHint::OnStart() {
    // Over the guide's page, on its canvas, rather than under it.
    const Ptr<SceneObject> page = Scenes::FindObject(SIGN_IN_PAGE);
    // The new parent is three levels above the page; if a level is missing, the hint stays under
    // the parent it was opened with.
    const Ptr<SceneObject> pages = page ? page->parent() : nullptr;
    const Ptr<SceneObject> window = pages ? pages->parent() : nullptr;
    if (const Ptr<SceneObject> popup = window ? window->parent() : nullptr)
        object().SetParent(popup.get(), Keep::Local);
}

void PopupTutorialHint::OnConnect() {
    if (const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance())
        channel->InitServerRequest();
    const Ptr<PopupController> loading = PopupManager::OpenPopupInstant(PopupLoading::PATH);
    loadingPopupController = loading.get();
    _startCheckTime = static_cast<float>(Time::Real());
    // The result is read once the loading popup has closed, whatever closed it. If there is no
    // such popup, OnUpdate calls CheckConnection itself after the time limit.
    if (loading) loading->OnClosePostAnimation.Add({this, &PopupTutorialHint::CheckConnection});
}

void PopupTutorialHint::OnUpdate() {
    // The servers get a few seconds to answer, however long they would make the player wait.
    if (_startCheckTime <= 0.f || Time::Real() - _startCheckTime < CONNECT_TIME_OUT) return;
    // Cleared first, so the popup is told to close once and not again on the frames of its
    // closing. A connect at real time 100 gets here at 105 or a little later.
    _startCheckTime = 0.f;
    if (loadingPopupController) {
        loadingPopupController->Close(true);
    } else {
        CheckConnection();
    }
}

void PopupTutorialHint::CheckConnection() {
    loadingPopupController = nullptr;
    // Ends the wait also when the loading popup closed before the limit; otherwise OnUpdate would
    // run the check a second time.
    _startCheckTime = 0.f;
    if (CNConnectionManager::SharedInstance()->IsConnected()) {
        if (const Ptr<PopupController> login = PopupManager::GetOpenPopup(PopupLoginEvents::PATH))
            if (const Ptr<PopupLoginEvents> events = login->GetComponent<PopupLoginEvents>()) events->CheckConnOk();
        Close();
        return;
    }
    // Still offline, the hint stays open with new texts and the same two buttons, so connecting
    // can be tried again.
    if (tipsText) tipsText->Localize("TID_TUTORIAL_SKIP_CONFIRM");
    if (connectText) connectText->Localize("TID_NETWORK_CHECKAGAIN");
}

void PopupTutorialHint::OnSkip() {
    // Raised before the login rewards close, so that whatever runs on their closing can already
    // see the skip.
    PopupLoginEvents::forceSkipedTutorial = true;
    CNTutorialManager::SharedInstance().CloseTutorial();
    Prefs::SetIntPlayer(CNTutorialManager::STEP4_OK_KEY, 1);
    // Has to come before RefreshPrice, which is there to show that the egg is no longer free.
    Prefs::SetBoolPlayer(CNTutorialManager::FIRST_FREE_EGG_KEY, false);
    Preferences::Flush();
    // The egg on the roster is no longer free, and says so.
    if (const Ptr<BuyEggButton> egg = Scenes::FindComponent<BuyEggButton>()) egg->RefreshPrice();
    PopupManager::ClosePopup(PopupLoginEvents::PATH, false);
    Close();
}

void PopupTutorialHint::OnBackButton() {
    // Going back chooses neither answer: the guide and its preferences stay as they are.
    Close();
}

void PopupTutorialHint::Close() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

}  // namespace game
