#pragma once

#include "game/core/values/Version.h"

namespace game::MiscUtils {

inline constexpr std::string_view SUPPORT_EMAIL_ADDRESS = "support@gorvland.example";
inline constexpr std::string_view SUPPORT_EMAIL_SUBJECT = "Gorvland Feedback";

/// Opens a mail to customer support whose subject says which build and player it comes from.
void SendFeedbackEmail();
/// `profileId` may be empty.
std::string FeedbackLink(const Version& version, int revision, std::string_view profileId);

/// For a screen size in pixels: whether its diagonal exceeds 6.5 inches.
bool IsDeviceTablet(float width, float height, float dpi);
void OpenAppInStore(std::string_view appId);
/// "zh-CN" gives "zh".
std::string StandardISOToKestioISO(std::string_view iso);

}  // namespace game::MiscUtils
