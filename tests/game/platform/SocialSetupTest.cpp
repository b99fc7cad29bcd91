/*
 * Checks which items the social panel shows and what its web button does. The first test sets up
 * consent and the platforms, makes a new panel for each mode and compares the names of its active
 * children; the second presses the button and reads the last link the device was given. Both
 * managers are shared instances, so their state is set before a panel is made and carries over to
 * the next check.
 */
#include "engine/device/Device.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "game/GameFixture.h"
#include "game/app/GameSettings.h"
#include "game/content/LocalizationManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/platform/social/UISocialSetup.h"

namespace game {
namespace {

class SocialSetup : public GameFixture {
protected:
    static GDPRManager& consent() { return *GDPRManager::SharedInstance(); }
    /// The panel's items that show, as "fb weibo apple web twitter instagram" would list them.
    std::string Shown(std::string_view mode) {
        // Each item field names a child of the same template. The doubled braces come out of fmt
        // as single ones; only '{}' takes the mode.
        SceneObject& panel = MakeTemplate(fmt::format(
            "{{'components': {{'UISocialSetup': {{'socialPlatformMode': '{}', 'fbItem': 'fb', 'weiboItem': 'weibo',"
            " 'appleItem': 'apple', 'webItem': 'web', 'twitterItem': 'twitter', 'instagramItem': 'instagram'}}}},"
            " 'children': {{'fb': {{}}, 'weibo': {{}}, 'apple': {{}}, 'web': {{}}, 'twitter': {{}}, 'instagram': "
            "{{}}}}}}",
            mode));
        const Ptr<SceneObject> made = panel.Instantiate();
        std::string shown;
        // Names come out in the order of the children, so the expected strings must keep the
        // template's order.
        for (const SceneObject* child : made->children()) {
            if (child->activeSelf()) shown += (shown.empty() ? "" : " ") + child->name();
        }
        return shown;
    }
};

TEST_F(SocialSetup, ItemsFollowThePlatformsAndTheAgeGate) {
    consent().Initialise(true);
    SocialPlatformManager::SharedInstance()->Init(false);
    consent().SetDataFromLocal("DE", 13, false, false);
    consent().SetUserAge(30);
    // No login platform is registered in this edition, nor one that this device cannot log in to; its page is always
    // there, and the networks that it allows.
    SocialPlatformManager::SharedInstance()->AddSocialPlatform(ESocialPlatform::Facebook);
    EXPECT_EQ(Shown("ALL_SUPPORTED"), "web twitter instagram");
    EXPECT_EQ(Shown("LOGGED_IN"), "web twitter instagram");
    EXPECT_EQ(Shown("ALL"), "fb weibo apple web twitter instagram");

    consent().SetDataFromLocal("US", 13, false, false);
    consent().SetUserAge(10);
    ASSERT_TRUE(consent().IsAgeRestrictionEnabled());
    // At ten, under the US limit of 13, even ALL loses every network but apple.
    EXPECT_EQ(Shown("ALL"), "apple");
    EXPECT_EQ(Shown("ALL_SUPPORTED"), "");
}

TEST_F(SocialSetup, ANetworksButtonOpensItsPageAfterAMomentAndSaysNothingOfItComingSoon) {
    UISocialSetup& panel =
        *MakeTemplate("{'components': {'UISocialSetup': {}}}").Instantiate()->GetComponent<UISocialSetup>();
    const std::string soon = LocalizationManager::SharedInstance()->Localize("TID_COMING_SOON");
    const auto saysSoon = [&] {
        return std::ranges::any_of(Scenes::FindComponents<Text>(),
                                   [&](const Text* text) { return text->text() == soon; });
    };
    // With an empty address the link check below could pass without any page being opened.
    ASSERT_FALSE(GameSettings::WEB_URL().empty());
    panel.OnWebButton();
    RunFor(0.5);
    EXPECT_EQ(Device::LastLink(), GameSettings::WEB_URL());
    EXPECT_FALSE(saysSoon());
}
}  // namespace
}  // namespace game
