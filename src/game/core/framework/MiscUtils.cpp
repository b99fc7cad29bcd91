/*
 * Builds links and hands them to the device to open, and answers small questions about screens and
 * language codes. SendFeedbackEmail gathers the live version, revision and profile, while
 * FeedbackLink only formats what it is given and needs no manager.
 */
#include "game/core/framework/MiscUtils.h"

#include "engine/device/Device.h"
#include "engine/http/Url.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/net/ServerManager.h"

namespace game::MiscUtils {

void SendFeedbackEmail() {
    const Version& version = GameSettings::internalVersion();
    const int revision = ServerManager::SharedInstance()->GetRevisionVersion();
    Device::OpenLink(FeedbackLink(version, revision, GVTrackingManager::Instance()->GetVXAProfileID()));
}

std::string FeedbackLink(const Version& version, int revision, std::string_view profileId) {
    std::string subject = fmt::format("{} {}({})", SUPPORT_EMAIL_SUBJECT, version.ToString(), revision);
    // Revision 345 and profile "abc" end the subject in "(345) (abc)"; without a profile the
    // second pair is left out.
    if (!profileId.empty()) subject += fmt::format(" ({})", profileId);
    // Unescaped, the spaces in the subject would make the link invalid.
    return fmt::format("mailto:{}?subject={}", SUPPORT_EMAIL_ADDRESS, Url::Escape(subject));
}

bool IsDeviceTablet(float width, float height, float dpi) {
    constexpr float LARGEST_PHONE_INCHES = 6.5f;
    // 1080 x 1920 at 400 dpi is 2.7 x 4.8 inches, a diagonal of about 5.5, so a phone. 1600 x 2560
    // at 320 dpi is 5 x 8, about 9.4, so a tablet.
    return std::hypot(width / dpi, height / dpi) > LARGEST_PHONE_INCHES;
}

void OpenAppInStore(std::string_view appId) {
    Device::OpenLink("https://play.google.com/store/apps/details?id=" + Url::Escape(appId));
}

std::string StandardISOToKestioISO(std::string_view iso) {
    // Without a hyphen, find returns npos and substr keeps the whole text, so "en" stays "en".
    return std::string(iso.substr(0, iso.find('-')));
}

}  // namespace game::MiscUtils
