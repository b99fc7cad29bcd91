/*
 * Fills in the texts of small popups, ties their buttons to callbacks and starts the opening
 * flash. The components that close their popup themselves find its PopupController beside or above
 * them and call Close(true), which destroys the popup after its closing clip.
 */
#include "game/ui/popups/SimplePopups.h"

#include "game/ui/input/BackButtonHandler.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/controls/Button.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupLoading, m_messageText)
DESCRIBE(PopupAskDelete, yesBtn, noBtn, titleLable, textLable)
DESCRIBE(PopupQuit, m_titleKey, m_btnKey, m_desc, BtnClose_OnClick)
DESCRIBE(PopupExitGameConfirmation, OnExitGame)
DESCRIBE(PopupFlashFX, m_flashFX, OnOpenPreAnimation)

void PopupLoading::InitWithText(std::string_view messageTid, std::vector<std::string> replacements) {
    if (!m_messageText) return;
    m_messageText->object().SetActive(!messageTid.empty());
    m_messageText->Localize(messageTid, std::move(replacements));
}

void PopupAskDelete::Init(Callback<> yes, Callback<> no, std::string_view title, std::string_view text,
                          bool isExchangeBtn) {
    // Listeners are added, not replaced, and the swap is relative, so the rule is one Init per
    // copy: a second would run both pairs of callbacks and could swap the buttons back.
    yesBtn->onClick().Add(std::move(yes));
    // The back key answers no, as the popup shows no close button.
    if (const auto back = GetComponent<PopupBackButtonHandler>()) back->OnBackButton.Add(no);
    // Only here may `no` be moved from, as the back handler above needs its own copy.
    noBtn->onClick().Add(std::move(no));
    if (isExchangeBtn) {
        const Vec2 yesPlace = yesBtn->rectTransform().anchoredPosition();
        yesBtn->rectTransform().setAnchoredPosition(noBtn->rectTransform().anchoredPosition());
        noBtn->rectTransform().setAnchoredPosition(yesPlace);
    }
    titleLable->setText(title);
    textLable->setText(text);
}

void PopupAskDelete::FollowLanguage(std::string titleTid, std::string textTid) {
    const auto follow = [](Text* label, std::string tid) {
        // The id is captured by value because the function outlives this call, to run again at
        // later changes of language.
        if (label) ComposedText::Show(*label, [tid] { return LocalizationManager::SharedInstance()->Localize(tid); });
    };
    follow(titleLable.get(), std::move(titleTid));
    follow(textLable.get(), std::move(textTid));
}

void PopupQuit::Configure(std::string_view titleKey, std::string_view messageKey, std::string_view btnKey,
                          Callback<> callback) {
    m_callback = std::move(callback);
    m_titleKey->Localize(titleKey);
    m_btnKey->Localize(btnKey);
    m_desc->Localize(messageKey);
}

void PopupQuit::BtnClose_OnClick() {
    // A given callback replaces the close, so the popup stays until something else closes it.
    m_callback ? m_callback() : GetComponent<PopupController>()->Close(true);
}

void PopupExitGameConfirmation::OnExitGame() {
    PlatformChannelSDKManager::ShareInstance()->callExitGame();
    // Searching the parents lets this component sit below the popup's root, while PopupQuit must
    // share the controller's object.
    GetComponentInParents<PopupController>()->Close(true);
}

void PopupFlashFX::OnOpenPreAnimation() {
    if (!m_flashFX) return;
    m_flashFX->object().SetActive(true);
    // Restarting plays the flash from its beginning, so a kept popup flashes at each opening.
    m_flashFX->Restart();
}

}  // namespace game
