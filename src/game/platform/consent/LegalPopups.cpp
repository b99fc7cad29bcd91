/*
 * Fills the in-game legal text popup, runs the question that precedes the device's tracking
 * prompt, and sends a player in a blocked country to the game's website. The tracking question
 * takes its callback in `Init` and gives it the answer once the popup has been told to close.
 */
#include "game/platform/consent/LegalPopups.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupLegalText, m_title, m_text1, m_text2, m_text3, Init)
DESCRIBE(PopupTargetedAdsATT, OnClickAccept, OnClickCancel)
DESCRIBE(PopupCountryBlacklisted, OnConfirm)

void PopupLegalText::Init(LegalText legalText) {
    switch (legalText) {
        case LegalText::TERMS_OF_USE:
            return Show("TID_SETTINGS_PRIVACY_TERMS",
                        {"TID_LEGAL_TERMS_OF_USE_1", "TID_LEGAL_TERMS_OF_USE_2", "TID_LEGAL_TERMS_OF_USE_3"});
        // Only one text is given here; the array's other two entries become empty views, and
        // `Show` hides their labels.
        case LegalText::PRIVACY_POLICY: return Show("TID_SETTINGS_PRIVACY_POLICY", {"TID_LEGAL_PRIVACY_POLICY"});
        case LegalText::EULA: return Show("TID_SETTINGS_PRIVACY_EULA", {"TID_LEGAL_EULA"});
    }
}

void PopupLegalText::Show(std::string_view titleTid, std::array<std::string_view, 3> textTids) {
    m_title->Localize(titleTid);
    const std::array labels{m_text1, m_text2, m_text3};
    for (size_t index = 0; index < labels.size(); ++index) {
        labels[index]->Localize(textTids[index]);
        // Set both ways, so a label hidden by a one-part document comes back if a three-part one
        // is shown next.
        labels[index]->object().SetActive(!textTids[index].empty());
    }
}

void PopupTargetedAdsATT::Init(PopupCallback callback, std::string videoType, std::string videoAdPlacement) {
    m_callback = std::move(callback);
    m_videoType = std::move(videoType);
    m_videoAdPlacement = std::move(videoAdPlacement);
    GVTrackingManager::Instance()->Notify_ATTPrePopup("shown", "", m_denyCounter, m_videoType, m_videoAdPlacement);
}

void PopupTargetedAdsATT::Answer(bool accepted) {
    // Counted before the result is reported, so a first refusal is sent as 1, while the "shown"
    // event before it carried 0.
    if (!accepted) ++m_denyCounter;
    GetComponent<PopupController>()->Close(true);
    // The member is emptied before the callback runs, so a callback that calls `Init` again does
    // not have its new one wiped.
    std::exchange(m_callback, {})(accepted);
    GVTrackingManager::Instance()->Notify_ATTPrePopup("result", accepted ? "accept" : "deny", m_denyCounter,
                                                      m_videoType, m_videoAdPlacement);
}

void PopupCountryBlacklisted::OnConfirm() {
    GameSettings::OpenUrl(GameSettings::GameWebsiteUrl());
}

}  // namespace game
