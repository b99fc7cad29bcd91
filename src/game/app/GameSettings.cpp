/*
 * Holds the player's options, the run numbers and switches that content sets, and a few prices and
 * links. Options live in the player preferences: `Set` applies one to the sound, stores it and
 * announces it, while `Get` falls back on a table of defaults. `Init` fetches the mixer, without
 * which sound options have no audible effect, and `InitFromDefinitions` lays content values over
 * those the fields already have.
 */
#include "game/app/GameSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Prefs.h"
#include "game/platform/native/PlatformUtils.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

struct Option {
    std::string_view id;
    bool onByDefault;
};

// An id that is not listed counts as off by default, and `Init` does not replay it.
constexpr Option OPTIONS[] = {
    {GameSettings::SOUND_ENABLED, true},
    {GameSettings::MUSIC_ENABLED, true},
    {GameSettings::TILT_CONTROL_ENABLED, false},
    {GameSettings::TOUCH_3D_ENABLED, true},  // where the screen feels pressure
    {GameSettings::BLOOD_ENABLED, false},
    {GameSettings::SHOW_BIG_AMOUNT_CONFIRMATION_POPUP, true},
    {GameSettings::SHOW_EXIT_RUN_CONFIRMATION_POPUP, true},
    {GameSettings::FIRE_CONTROL_ENABLED, true},
};

constexpr float DEFAULT_TILT_SENSITIVITY = 0.5f;
constexpr float COINS_PER_GEM = 200.f;
/// The share of the worldwide price that waiting costs in the China edition.
constexpr float TIME_PRICE_FACTOR = 0.3f;

// May come back empty, so test it before use.
Definition Settings(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, sku);
}

}  // namespace

DESCRIBE(GameSettings::ShareData, url, qrCodePath)
DESCRIBE(GameSettings, m_internalVersion, m_playerName, m_shareDataIOS, m_shareDataAndroid, m_shareDataChina,
         m_facebookURL, m_twitterURL, m_instagramURL, m_weiboURL, m_weChatURL, m_webURL, m_webURLChina,
         m_privacyPolicyIOS_URL, m_privacyPolicyANDROID_URL, m_eulaURL, m_termsOfUseURL)

void GameSettings::Init() {
    instance()->m_audioMixer = InstanceManager::masterMixer();
    // Writing back what was read applies the stored sound choices, announces each option and
    // stores the default of one never set. From then on `Get` finds that stored value, and a
    // changed default in the table no longer reaches it.
    for (const Option& option : OPTIONS) Set(option.id, Get(option.id));
}

void GameSettings::InitFromDefinitions() {
    GameSettings& self = *instance();
    const Definition gates = Settings(FTUX_SKU);
    if (!gates) return;
    // The present value is the fallback, so a missing property leaves the field alone, even where
    // an earlier call has changed it.
    const auto readGate = [&](std::string_view property, int& runs) { runs = gates->GetAsInt(property, runs); };
    readGate("enableChestsAtRun", self.m_enableChestsAtRun);
    readGate("enableEggsAtRun", self.m_enableEggsAtRun);
    readGate("enableMissionsAtRun", self.m_enableMissionsAtRun);
    readGate("enableQuestsAtRun", self.m_enableQuestsAtRun);
    readGate("enableTournamentsAtRun", self.m_enableTournamentsAtRun);
    readGate("enableInterstitialPopupsAtRun", self.m_enableInterstitialPopupsAtRun);
    readGate("enableOffersPopupAtRun", self.m_enableOffersPopupAtRun);
    readGate("enablePloskfinPetRewardPopupAtRun", self.m_enablePloskfinPetRewardPopupAtRun);
    readGate("enableLeaguesAtRun", self.m_enableLeaguesAtRun);
    readGate("enablePetsAtRun", self.m_enablePetsAtRun);
    readGate("enableDisguisesAtRun", self.m_enableDisguisesAtRun);
    readGate("enableDailyRewardsAtRun", self.m_enableDailyRewardsAtRun);
    readGate("enableShareButtonsAtRun", self.m_enableShareButtonsAtRun);
    readGate("enablePassiveEventsAtRun", self.m_enablePassiveEventsAtRun);
    readGate("enableHappyHourAtRun", self.m_enableHappyHourAtRun);
    readGate("enableDragonDiscountsAtRun", self.m_enableDragonDiscountsAtRun);
    readGate("enableFireShopAtRun", self.m_enableFireShopAtRun);
    self.m_useAttPrePopup = gates->GetAsBool("useAttPrePopup", self.m_useAttPrePopup);

    const Definition switches = Settings(UI_SETTINGS_SKU);
    if (!switches) return;
    const auto readSwitch = [&](std::string_view property, bool& on) { on = switches->GetAsBool(property, on); };
    readSwitch("showNextDragonInXpBar", self.m_showNextDragonInXpBar);
    readSwitch("showUnlockProgressionText", self.m_showUnlockProgressionText);
    readSwitch("unlockedSkinPowerAsInfoBox", self.m_unlockedSkinPowerAsInfoBox);
    readSwitch("showContinueButtonInUnlockedSkin", self.m_showContinueButtonInUnlockedSkin);
    readSwitch("initialMapCountdownTriggeredByPlayer", self.m_initialMapCountdownTriggeredByPlayer);
}

void GameSettings::OnPauseChanged(bool paused) {
    // Pausing uses `SetAudible` because `Set` would overwrite the stored choice, and resuming
    // could not tell what the player had chosen. With sound on and music off, a pause silences
    // both and resuming brings back only the sound. Resuming also announces both settings.
    for (const std::string_view id : {SOUND_ENABLED, MUSIC_ENABLED}) paused ? SetAudible(id, false) : Set(id, Get(id));
}

bool GameSettings::Get(std::string_view settingId) {
    const auto option = std::ranges::find(OPTIONS, settingId, &Option::id);
    // The end test must come before the entry is read, as an unlisted id has none. Pressure
    // support affects only the default: a stored choice counts on any device.
    const bool onByDefault = option != std::end(OPTIONS) && option->onByDefault &&
                             (settingId != TOUCH_3D_ENABLED || PlatformUtils::Instance()->InputPressureSupprted());
    return Prefs::GetBoolPlayer(settingId, onByDefault);
}

void GameSettings::Set(std::string_view settingId, bool value) {
    SetAudible(settingId, value);
    Prefs::SetBoolPlayer(settingId, value);
    // Sent after storing, so a listener that calls `Get` reads the new value.
    Messenger::Broadcast<MessengerEvents::GAME_SETTING_TOGGLED>(std::string(settingId), value);
}

void GameSettings::SetAudible(std::string_view settingId, bool audible) {
    const Ptr<AudioMixer> mixer = instance()->m_audioMixer;
    // Until `Init` has fetched the mixer nothing is heard of a change, but `Set` still stores it.
    if (!mixer) return;
    const float decibels = audible ? 0.f : AudioMixer::SILENT_DECIBELS;
    if (settingId == MUSIC_ENABLED) {
        mixer->SetFloat("MusicVolume", decibels);
    } else if (settingId == SOUND_ENABLED) {
        mixer->SetFloat("SfxVolume", decibels);
        mixer->SetFloat("Sfx2DVolume", decibels);
    }
}

float GameSettings::tiltControlSensitivity() {
    return Prefs::GetFloatPlayer(TILT_CONTROL_SENSITIVITY, DEFAULT_TILT_SENSITIVITY);
}

void GameSettings::setTiltControlSensitivity(float sensitivity) {
    Prefs::SetFloatPlayer(TILT_CONTROL_SENSITIVITY, sensitivity);
    Messenger::Broadcast<MessengerEvents::TILT_CONTROL_SENSITIVITY_CHANGED>(sensitivity);
}

int GameSettings::ComputePCForTime(TimeSpan time) {
    const Definition settings = Settings("gameSettings");
    const double perMinute = settings ? settings->GetAsFloat("timeToPCCoefA", 1.f) : 1.f;
    const double base = settings ? settings->GetAsFloat("timeToPCCoefB", 1.f) : 1.f;
    // The factor covers the base as well, and the result is at least 1. With both coefficients at
    // 1, an hour gives (60 + 1) * 0.3 = 18.3, so 18; no time gives 0.3, which rounds to 0 and is
    // raised to 1.
    return std::max(1, Math::ToInt(Math::RoundAway((time.totalMinutes() * perMinute + base) * TIME_PRICE_FACTOR)));
}

int64_t GameSettings::ComputePCForCoins(int64_t coins) {
    // 1000 coins give 5, and so do -1000, since the sign is dropped; 250 give 1.25, so 1. Even 0
    // coins give 1.
    return std::max<int64_t>(1, Math::ToLong(Math::RoundAway(std::abs(static_cast<float>(coins)) / COINS_PER_GEM)));
}

void GameSettings::OpenUrl(std::string_view url, float delay) {
    if (url.empty()) {
        UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize("TID_COMING_SOON"),
                                        {0.5f, 0.5f}, PopupManager::canvas()->GetComponent<RectTransform>());
        return;
    }
    // The call runs later, so it owns a copy of the address: the characters behind the view may be
    // gone by then.
    RoutineRunner::DelayedCall([address = std::string(url)] { Device::OpenLink(address); }, delay, true);
}

const std::string& GameSettings::WEB_URL() {
    // Passed on by reference, so the flavour must hold the string itself; a temporary would
    // dangle. `shareData` relies on the same.
    return FlavourManager::GetCurrentFlavour()->GameWebsiteUrl();
}

const GameSettings::ShareData& GameSettings::shareData() {
    return FlavourManager::GetCurrentFlavour()->ShareData();
}

std::string GameSettings::WithCulture(const std::string& url) {
    // Nothing is put between the two, so the url has to end where the culture belongs: "lang=" at
    // its end and a culture named "fr-FR" make "lang=fr-FR".
    return url + LocalizationManager::SharedInstance()->Culture().name;
}

}  // namespace game
