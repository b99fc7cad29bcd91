/*
 * Shows a legal text in the player's language and handles its acceptance or refusal. On creation
 * LegalParagraphs picks the paragraphs to show from the text asset. Accepting closes the popup and
 * runs the stored callback, while refusing hides the window behind a question that leads back to
 * the text or out of the game. The age badge opens an announcement.
 */
#include "game/china/platform/privacy/PrivacyPopups.h"

#include "game/china/features/common/PopupAnnouncement.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupManager.h"

#include <algorithm>

namespace game {

using Config = IPopupMessage::Config;

DESCRIBE(PopupCNLegalText, m_text, info, OnBtnAcceptClick, OnBtnCancelClick)
DESCRIBE(PopupCNPrivacy)
DESCRIBE(PopupCNUserPrivacy)
DESCRIBE(CNAgeTips, OnBtnAgeHintClick)

namespace {

/// Whether the text holds a character of the Chinese scripts or their punctuation, from U+3000 to U+9FFF.
bool HoldsChinese(std::string_view text) {
    // In UTF-8 the characters of that range start with a byte from E3 to E9, and later bytes stay
    // below C0, so looking at single bytes is enough. Curly quotes start with E2 and do not make
    // an English paragraph Chinese.
    return std::ranges::any_of(text, [](char c) {
        const auto lead = static_cast<unsigned char>(c);
        return lead >= 0xE3 && lead <= 0xE9;
    });
}

}  // namespace

// Paragraphs end at an empty line. From "Hi", "中文" and "Bye", parted by empty lines, a call with
// chinese false keeps "Hi" and "Bye" and joins them with one empty line.
std::string LegalParagraphs(std::string_view text, bool chinese) {
    std::string kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && HoldsChinese(paragraph) == chinese) {
            if (!kept.empty()) kept += "\n\n";
            kept += paragraph;
        }
        // Skips the whole run of line breaks, so three or more of them part two paragraphs just as
        // two do.
        start = text.find_first_not_of('\n', end);
        if (start == std::string_view::npos) break;
    }
    return kept.empty() ? std::string(text) : kept;
}

void PopupCNLegalText::OnCreate() {
    const bool chinese = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU() == "lang_chinese";
    m_text->setText(LegalParagraphs(info->text(), chinese));
}

void PopupCNLegalText::OnBtnAcceptClick() {
    GetComponent<PopupController>()->Close(true);
    // The member is emptied before the call, so the action is not held any longer once it has been
    // run.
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
    // The question has no close button and no action for the back button, so it ends through one
    // of its two answers and the window is not left hidden by a third way out.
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
