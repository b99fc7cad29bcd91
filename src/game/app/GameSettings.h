/*
 * Gathers the game's tunable values in one shared object and hands them out through static
 * functions, so that callers need not hold the object. An inline getter goes through `instance()`
 * and reads one member. The player's options take another path: they are addressed by id, through
 * `Get` and `Set`, and have no member here. `Init` has to run before the options can be relied on,
 * as it takes the mixer and applies the stored values. Most links are returned as they are kept,
 * but the privacy and licence ones are made for the language at each call.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "game/core/singletons/SingletonAsset.h"
#include "game/core/values/Version.h"

namespace engine {
// Declared and not included, as a `Ref` member needs no more; code that uses the mixer includes
// its header itself.
class AudioMixer;
}

namespace game {

/// The player's options, the runs after which each feature shows up, the game's links, and what waiting and missing
/// coins cost in gems.
class GameSettings : public SingletonAsset<GameSettings> {
    CLASS(GameSettings, SingletonAsset<GameSettings>)

public:
    // An address and its QR code go together, so that an edition cannot show the code of one link
    // beside the text of another.
    struct ShareData {
        RECORD(ShareData)

        std::string url;
        std::string qrCodePath;
    };

    // These two stand apart from the option ids below and are no keys for `Get` or `Set`.
    static constexpr std::string_view FTUX_SKU = "ftuxSettings";
    static constexpr std::string_view UI_SETTINGS_SKU = "UISettings";

    // The ids of the options, which are also their keys in the preferences.
    static constexpr std::string_view SOUND_ENABLED = "GAME_SETTINGS_SOUND_ENABLED";
    // As the text of an id is also its key, changing it would lose what players have stored under
    // the old one.
    static constexpr std::string_view MUSIC_ENABLED = "GAME_SETTINGS_MUSIC_ENABLED";
    static constexpr std::string_view TILT_CONTROL_ENABLED = "GAME_SETTINGS_TILT_CONTROL_ENABLED";
    static constexpr std::string_view TOUCH_3D_ENABLED = "GAME_SETTINGS_TOUCH_3D_ENABLED";
    static constexpr std::string_view BLOOD_ENABLED = "GAME_SETTINGS_BLOOD_ENABLED";
    // The ids do not share one prefix, so an option cannot be told by how its key begins.
    static constexpr std::string_view SHOW_BIG_AMOUNT_CONFIRMATION_POPUP = "SHOW_BIG_AMOUNT_CONFIRMATION_POPUP";
    static constexpr std::string_view SHOW_EXIT_RUN_CONFIRMATION_POPUP = "SHOW_EXIT_RUN_CONFIRMATION_POPUP";
    /// On, a full fury meter starts the fire by itself; off, it waits for a button.
    static constexpr std::string_view FIRE_CONTROL_ENABLED = "GAME_FIRE_CONTROL_ENABLED";
    // Belongs to a fraction and not to a switch, so it has its own pair of functions in place of
    // `Get` and `Set`.
    static constexpr std::string_view TILT_CONTROL_SENSITIVITY = "GAME_SETTINGS_TILT_CONTROL_SENSITIVITY";

    /// Takes the mixer, and sets every option to the value that it has.
    static void Init();
    static void InitFromDefinitions();
    /// The game is silent while paused.
    static void OnPauseChanged(bool paused);

    // Ids are plain text and a misspelt one still compiles, so pass the constants above.
    static bool Get(std::string_view settingId);
    /// Applies and stores it, and sends GAME_SETTING_TOGGLED.
    static void Set(std::string_view settingId, bool value);
    /// 0..1.
    static float tiltControlSensitivity();
    // Takes the same scale as the getter.
    static void setTiltControlSensitivity(float sensitivity);

    // Both prices are at least 1.
    static int ComputePCForTime(TimeSpan time);
    // As the least price is 1, even no time or no missing coins costs a gem: find out first
    // whether there is anything to pay. This price is 64 bits wide, and storing it in an `int`
    // could cut it off.
    static int64_t ComputePCForCoins(int64_t coins);

    /// After `delay` real seconds. For an empty address it says "coming soon".
    static void OpenUrl(std::string_view url, float delay = 0.f);

    // The inline getters follow `instance()` without a check, so the object has to exist by then.
    // Those that return a reference point into it; copy the value if it is to outlive the object.
    static const Version& internalVersion() { return instance()->m_internalVersion; }
    static const std::string& playerName() { return instance()->m_playerName; }

    // How many runs the player must have played before a feature shows up.
    static int ENABLE_CHESTS_AT_RUN() { return instance()->m_enableChestsAtRun; }
    static int ENABLE_EGGS_AT_RUN() { return instance()->m_enableEggsAtRun; }
    static int ENABLE_MISSIONS_AT_RUN() { return instance()->m_enableMissionsAtRun; }
    static int ENABLE_QUESTS_AT_RUN() { return instance()->m_enableQuestsAtRun; }
    static int ENABLE_TOURNAMENTS_AT_RUN() { return instance()->m_enableTournamentsAtRun; }
    static int ENABLE_INTERSTITIAL_POPUPS_AT_RUN() { return instance()->m_enableInterstitialPopupsAtRun; }
    static int ENABLE_OFFERS_POPUPS_AT_RUN() { return instance()->m_enableOffersPopupAtRun; }
    static int ENABLE_PLOSKFIN_PET_REWARD_POPUP_AT_RUN() { return instance()->m_enablePloskfinPetRewardPopupAtRun; }
    static int ENABLE_LEAGUES_AT_RUN() { return instance()->m_enableLeaguesAtRun; }
    static int ENABLE_DAILY_REWARDS_AT_RUN() { return instance()->m_enableDailyRewardsAtRun; }
    static int ENABLE_SHARE_BUTTONS_AT_RUN() { return instance()->m_enableShareButtonsAtRun; }
    static int ENABLE_PASSIVE_EVENTS_AT_RUN() { return instance()->m_enablePassiveEventsAtRun; }
    static int ENABLE_HAPPY_HOUR_AT_RUN() { return instance()->m_enableHappyHourAtRun; }
    static int ENABLE_DRAGON_DISCOUNTS_AT_RUN() { return instance()->m_enableDragonDiscountsAtRun; }
    static int ENABLE_FIRE_SHOP_AT_RUN() { return instance()->m_enableFireShopAtRun; }
    static int ENABLE_PETS_AT_RUN() { return instance()->m_enablePetsAtRun; }
    static int ENABLE_DISGUISES_AT_RUN() { return instance()->m_enableDisguisesAtRun; }

    // Variations of the interface, which `ABTest` reads.
    static bool USE_ATT_PRE_POPUP() { return instance()->m_useAttPrePopup; }
    static bool SHOW_NEXT_DRAGON_IN_XP_BAR() { return instance()->m_showNextDragonInXpBar; }
    static bool SHOWN_UNLOCK_PROGRESSION_TEXT() { return instance()->m_showUnlockProgressionText; }
    static bool UNLOCKED_SKIN_POWER_AS_INFO_BOX() { return instance()->m_unlockedSkinPowerAsInfoBox; }
    static bool SHOW_CONTINUE_BUTTON_IN_UNLOCKED_SKIN() { return instance()->m_showContinueButtonInUnlockedSkin; }
    static bool INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER() { return instance()->m_initialMapCountdownTriggeredByPlayer; }

    static const std::string& FACEBOOK_URL() { return instance()->m_facebookURL; }
    static const std::string& TWITTER_URL() { return instance()->m_twitterURL; }
    static const std::string& INSTAGRAM_URL() { return instance()->m_instagramURL; }
    static const std::string& WEIBO_URL() { return instance()->m_weiboURL; }
    static const std::string& WE_CHAT_URL() { return instance()->m_weChatURL; }
    static const std::string& TERMS_OF_USE_URL() { return instance()->m_termsOfUseURL; }
    // In the current language.
    static std::string PRIVACY_POLICY_IOS_URL() { return WithCulture(instance()->m_privacyPolicyIOS_URL); }
    // Returned by value, as the string is made for this call. Keep the string itself: a `c_str()`
    // taken from the temporary is dead once the full expression ends.
    static std::string PRIVACY_POLICY_ANDROID_URL() { return WithCulture(instance()->m_privacyPolicyANDROID_URL); }
    static std::string EULA_URL() { return WithCulture(instance()->m_eulaURL); }
    // Of the current edition.
    static const std::string& WEB_URL();
    // Picks one of the three sets that the getters below hand out singly.
    static const ShareData& shareData();
    // What the editions choose from.
    static const std::string& GameWebsiteUrl() { return instance()->m_webURL; }
    // The getters of this group return one fixed variant whatever the edition is. Code that just
    // wants the right link calls `WEB_URL` or `shareData`.
    static const std::string& GameWebsiteUrlChina() { return instance()->m_webURLChina; }
    static const ShareData& ShareDataIOS() { return instance()->m_shareDataIOS; }
    static const ShareData& ShareDataAndroid() { return instance()->m_shareDataAndroid; }
    static const ShareData& ShareDataChina() { return instance()->m_shareDataChina; }

private:
    // Leaves the stored address alone and returns the one to open, so a change of language shows
    // at the next call.
    static std::string WithCulture(const std::string& url);
    static void SetAudible(std::string_view settingId, bool audible);

    Version m_internalVersion{0, 1, 0};
    std::string m_playerName = "Player";

    // The defaults run from 2 to 12. By them a player with one run behind them sees none of these
    // features; the second run brings those set to 2, such as eggs and missions, while the
    // interstitial popups wait for the twelfth.
    int m_enableChestsAtRun = 3;
    int m_enableEggsAtRun = 2;
    int m_enableMissionsAtRun = 2;
    int m_enableQuestsAtRun = 3;
    int m_enableTournamentsAtRun = 3;
    int m_enableInterstitialPopupsAtRun = 12;
    int m_enableOffersPopupAtRun = 4;
    int m_enablePloskfinPetRewardPopupAtRun = 3;
    int m_enableLeaguesAtRun = 4;
    int m_enableDailyRewardsAtRun = 2;
    int m_enableShareButtonsAtRun = 2;
    int m_enablePassiveEventsAtRun = 4;
    int m_enableHappyHourAtRun = 4;
    int m_enableDragonDiscountsAtRun = 4;
    int m_enableFireShopAtRun = 5;
    int m_enablePetsAtRun = 2;
    int m_enableDisguisesAtRun = 2;

    // The variations are off unless something sets them, so the interface without them is the
    // default.
    bool m_useAttPrePopup = false;
    bool m_showNextDragonInXpBar = false;
    bool m_showUnlockProgressionText = false;
    bool m_unlockedSkinPowerAsInfoBox = false;
    bool m_showContinueButtonInUnlockedSkin = false;
    bool m_initialMapCountdownTriggeredByPlayer = false;

    ShareData m_shareDataIOS;
    ShareData m_shareDataAndroid;
    ShareData m_shareDataChina;
    // The addresses start out empty. An empty one may still be passed to `OpenUrl`, which has an
    // answer for it.
    std::string m_facebookURL;
    std::string m_twitterURL;
    std::string m_instagramURL;
    std::string m_weiboURL;
    std::string m_weChatURL;
    std::string m_webURL;
    std::string m_webURLChina;
    std::string m_privacyPolicyIOS_URL;
    std::string m_privacyPolicyANDROID_URL;
    std::string m_eulaURL;
    std::string m_termsOfUseURL;

    // None until `Init` has taken it, so before that a change of sound or music has no mixer to
    // act on.
    Ref<AudioMixer> m_audioMixer;
};

}  // namespace game
