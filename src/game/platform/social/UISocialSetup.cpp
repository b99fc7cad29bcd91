/*
 * Shows or hides the social rows of the settings and opens the game's pages from their buttons.
 * Refresh runs on creation and weighs the age restriction, the platform mode, the platforms
 * reported by SocialPlatformManager and the settings of the current edition. The button handlers
 * hand a network name and an address to OpenPage, which reports the click and then opens the
 * address, or shows a feedback text when there is none.
 */
#include "game/platform/social/UISocialSetup.h"

#include "engine/reflect/Enum.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

constexpr float OPEN_DELAY = 0.15f;  // real seconds before the page opens
constexpr Vec2 FEEDBACK_POINT{0.5f, 0.5f};

}  // namespace

DESCRIBE(UISocialSetup, m_socialPlatformMode, m_fbItem, m_weiboItem, m_appleItem, m_webItem, m_twitterItem,
         m_instagramItem, m_weChatItem, OnFacebookButton, OnTwitterButton, OnInstagramButton, OnWebButton,
         OnWeiboButton, OnWeChatButton)

void UISocialSetup::Toggle(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

void UISocialSetup::Refresh() {
    // True while the age restriction is off. With the restriction on, the Apple item in mode ALL
    // is the one row that stays visible.
    const bool free = !GDPRManager::SharedInstance()->IsAgeRestrictionEnabled();
    const SocialPlatformManager& social = *SocialPlatformManager::SharedInstance();
    using P = ESocialPlatform;
    switch (m_socialPlatformMode) {
        case SocialPlatformMode::LOGGED_IN: {
            // One login item at most is shown. With Weibo current and no age restriction, the
            // Facebook and Apple items go off and the Weibo item on; a current platform of None or
            // VXA hides all three.
            const P current = social.CurrentPlatform_GetId();
            Toggle(m_fbItem.get(), free && current == P::Facebook);
            Toggle(m_weiboItem.get(), free && current == P::Weibo);
            Toggle(m_appleItem.get(), free && current == P::SIWA);
            break;
        }
        case SocialPlatformMode::ALL_SUPPORTED: {
            const auto& supported = social.GetSupportedPlatformIds();
            // A supported list of Facebook and SIWA, for example, shows those two items and hides
            // Weibo, whether or not the player is logged in.
            const auto has = [&](P platform) { return std::ranges::find(supported, platform) != supported.end(); };
            Toggle(m_fbItem.get(), free && has(P::Facebook));
            Toggle(m_weiboItem.get(), free && has(P::Weibo));
            Toggle(m_appleItem.get(), free && has(P::SIWA));
            break;
        }
        case SocialPlatformMode::ALL:
            // This mode does not ask the platform manager at all, so an item may show for a
            // platform that is not supported.
            Toggle(m_fbItem.get(), free);
            Toggle(m_weiboItem.get(), free);
            Toggle(m_appleItem.get(), true);
            break;
    }
    const Flavour& flavour = *FlavourManager::GetCurrentFlavour();
    // From here on the mode plays no part: the page rows depend on the age restriction and, apart
    // from the web row, on the edition.
    Toggle(m_webItem.get(), free);
    Toggle(m_twitterItem.get(), free && flavour.GetSetting(Flavour::SettingKey::TWITTER_ALLOWED));
    Toggle(m_instagramItem.get(), free && flavour.GetSetting(Flavour::SettingKey::INSTAGRAM_ALLOWED));
    // An empty address hides this row. The other page rows are not tested for one, so their
    // buttons can lead to the feedback text in OpenPage.
    Toggle(m_weChatItem.get(),
           free && flavour.GetSetting(Flavour::SettingKey::WECHAT_ALLOWED) && !GameSettings::WE_CHAT_URL().empty());
}

void UISocialSetup::OpenPage(std::string_view network, const std::string& address) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The menu controller may be absent, and the click is then reported with the screen "NONE".
    // Reporting comes before the address test, so clicks on pages without an address are counted
    // too.
    GVTrackingManager::Instance()->Notify_SocialClick(network, menu ? EnumName(menu->currentScreen()) : "NONE");
    if (!address.empty()) return GameSettings::OpenUrl(address, OPEN_DELAY);
    const Ptr<RectTransform> rect = GetComponent<RectTransform>();
    UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize("TID_COMING_SOON"), FEEDBACK_POINT,
                                    rect.get());
}

void UISocialSetup::OnFacebookButton() {
    OpenPage("Facebook", GameSettings::FACEBOOK_URL());
}

void UISocialSetup::OnTwitterButton() {
    OpenPage("Twitter", GameSettings::TWITTER_URL());
}

void UISocialSetup::OnInstagramButton() {
    OpenPage("Instagram", GameSettings::INSTAGRAM_URL());
}

void UISocialSetup::OnWebButton() {
    // The name is passed to the tracking call as it stands, so another spelling would be reported
    // as another network.
    OpenPage("Webpage", GameSettings::WEB_URL());
}

void UISocialSetup::OnWeiboButton() {
    OpenPage("Weibo", GameSettings::WEIBO_URL());
}

void UISocialSetup::OnWeChatButton() {
    OpenPage("Wechat", GameSettings::WE_CHAT_URL());
}

}  // namespace game
