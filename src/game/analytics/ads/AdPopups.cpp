/*
 * Runs two popups that close through the PopupController beside them. The placeholder starts a
 * timer as it opens and checks it each frame until it runs out. The advertisement fetches its
 * picture while already usable, and closes on the back button.
 */
#include "game/analytics/ads/AdPopups.h"

#include "engine/http/Http.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/DebugSettings.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupAdPlaceholder, m_timerText, m_adDuration)
DESCRIBE(PopupAdvertisement, image, OnBackButton)

void PopupAdPlaceholder::OnCreate() {
    GetComponent<PopupController>()->OnOpenPreAnimation.Add({this, &Self::OnOpenPreAnimation});
}

void PopupAdPlaceholder::OnOpenPreAnimation() {
    const float chosen = DebugSettings::Prefs_GetFloatPlayer(DebugSettings::POPUP_AD_DURATION, m_adDuration);
    // A negative debug value selects the popup's own duration: with m_adDuration at 10, a stored
    // -1 gives 10000 ms and a stored 3 gives 3000 ms.
    m_timer.Start((chosen < 0.f ? m_adDuration : chosen) * 1000.f);
    m_adRunning = true;
}

void PopupAdPlaceholder::OnFrame() {
    if (!m_adRunning) return;
    const int secondsLeft = static_cast<int>(std::ceil(m_timer.GetTimeLeft() / 1000));
    m_timerText->Localize("TID_GAME_REVIVE_AD_ENDS_IN", {StringUtils::FormatNumber(secondsLeft)});
    // The flag drops before closing, so later frames return early and Close is called once per
    // countdown.
    m_adRunning = !m_timer.IsFinished();
    if (!m_adRunning) GetComponent<PopupController>()->Close(true);
}

void PopupAdvertisement::Init(std::string picUrl, Callback<> callBack) {
    // Tied to closing and not to the download, so the caller hears back even when no picture
    // arrives.
    GetComponent<PopupController>()->OnClosePostAnimation.Add(std::move(callBack));
    Http::Send({.url = std::move(picUrl)}, {this, &Self::OnPicture});
}

void PopupAdvertisement::OnPicture(const HttpResponse& response) {
    if (!response.ok()) return;
    if (auto picture = Texture::Decode(response.body, "a promotional picture"))
        image->setSprite(std::make_shared<Sprite>(std::move(picture)));
}

void PopupAdvertisement::OnBackButton() {
    GetComponent<PopupController>()->Close(true);
}

}  // namespace game
