#include "game/china/platform/privacy/PrivacyPopups.h"

#include "game/china/features/common/PopupAnnouncement.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

using Config = IPopupMessage::Config;

DESCRIBE(PopupCNLegalText, m_text, info, OnBtnAcceptClick, OnBtnCancelClick)
DESCRIBE(PopupCNPrivacy)
DESCRIBE(PopupCNUserPrivacy)
DESCRIBE(CNAgeTips, OnBtnAgeHintClick)

void PopupCNLegalText::OnCreate() {
    m_text->setText(info->text());
}

void PopupCNLegalText::OnBtnAcceptClick() {
    GetComponent<PopupController>()->Close(true);
    std::exchange(m_callBack, {})();
}

void PopupCNLegalText::OnBtnCancelClick() {
    // One question at a time: the text steps aside while the player is asked, and comes back to be read on. Its shade
    // stays, so that the screen beneath stays hidden.
    const Ref<SceneObject> window = object().Find("window").get();
    const auto showText = [window](bool shown) {
        if (window) window->SetActive(shown);
    };
    showText(false);
    const Ptr<PopupController> question = PopupManager::PopupMessage_Open({
        .TitleTid = m_refusalTitleTid,
        .MessageTid = m_refusalTid,
        .ConfirmButtonTid = "TID_CN_HUAWEI_PRIVACY_DISAGREEPOPUP_READ",
        .OnConfirm = [showText] { showText(true); },
        .CancelButtonTid = "TID_CN_HUAWEI_PRIVACY_DISAGREEPOPUP_DISAGREE",
        .OnCancel = [] { DeviceUtilsManager::SharedInstance()->ExitGame(); },
        .BackButtonStrategy = Config::EBackButtonStratety::None,
        .ButtonMode = Config::EButtonsMode::ConfirmAndCancel,
        .IsButtonCloseVisible = false,
    });
    question->object().FindDescendant("message")->GetComponent<Text>()->setAlignment(TextAlignment::Left);
}

void CNAgeTips::OnBtnAgeHintClick() {
    PopupAnnouncement::OpenTids("TID_SETTINGS_TAB_FAQ", "TID_CN_AGE_WARNING");
}

}  // namespace game
