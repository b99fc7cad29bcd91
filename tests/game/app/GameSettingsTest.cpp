/*
 * These tests cover the player's options and the values that the game's rules supply: sound,
 * blood, gem prices, editions and variants of the interface. Most set an option or load rules,
 * then read the result from the mixer, a settings getter or a scene built from templates. The
 * settings, consent and definitions are reached through static calls and shared instances, so each
 * test puts in place the values it depends on before it checks them.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/device/Device.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "game/GameFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/editions/FlavourFactory.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

using GameSettingsTest = GameFixture;

TEST_F(GameSettingsTest, PausingSilencesTheGameAndResumingRestoresTheOptions) {
    GameSettings::Init();
    const AudioMixer& mixer = *InstanceManager::masterMixer();
    EXPECT_FALSE(GameSettings::Get(GameSettings::BLOOD_ENABLED));
    // Sound goes off before the pause so that resuming has two different outcomes to show: the
    // music returns to 0 dB, while the effects stay at -80 because their option is off.
    GameSettings::Set(GameSettings::SOUND_ENABLED, false);
    GameSettings::OnPauseChanged(true);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -80.f);
    GameSettings::OnPauseChanged(false);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.f);
    EXPECT_EQ(mixer.GetFloat("Sfx2DVolume"), -80.f);
}

TEST_F(GameSettingsTest, AChildOfACountryWithAnAgeLimitSeesNoBloodWhateverTheSetting) {
    GDPRManager& consent = *GDPRManager::SharedInstance();
    GameSettings::Set(GameSettings::BLOOD_ENABLED, true);
    ASSERT_TRUE(FeatureSettingsManager::IsBloodEnabled());
    consent.SetGDPRFeatureEnabled(true);
    // The limit given for the country is 16. At 13 the restriction overrules the blood option,
    // which is on; at 17 the option decides again, so turning it off hides the blood.
    consent.SetDataFromLocal("DE", 16, true, false);
    consent.SetUserAge(13);
    ASSERT_TRUE(consent.IsAgeRestrictionEnabled());
    EXPECT_FALSE(FeatureSettingsManager::IsBloodEnabled());
    consent.SetUserAge(17);
    EXPECT_TRUE(FeatureSettingsManager::IsBloodEnabled());
    GameSettings::Set(GameSettings::BLOOD_ENABLED, false);
    EXPECT_FALSE(FeatureSettingsManager::IsBloodEnabled());
    GameSettings::Set(GameSettings::BLOOD_ENABLED, true);
}

TEST_F(GameSettingsTest, GemPricesRoundHalvesUpAndAreAtLeastOne) {
    // Prices are worked out from the rules, so these have to be loaded before any price is asked
    // for.
    DefinitionsManager::SharedInstance()->InitializeWithContent(GameRuleFiles(), {});
    // One coin shows the least price of 1 gem, and the negative amount still gives a positive
    // price. Below, no time at all costs 1 gem for the same reason.
    for (const auto& [coins, gems] : std::map<int, int>{{1, 1}, {250, 1}, {300, 2}, {500, 3}, {-400, 2}}) {
        EXPECT_EQ(GameSettings::ComputePCForCoins(coins), gems);
    }
    for (const auto& [minutes, gems] : std::map<int, int>{{0, 1}, {10, 3}, {15, 5}}) {
        EXPECT_EQ(GameSettings::ComputePCForTime(TimeSpan::FromMinutes(minutes)), gems);
    }
}

TEST_F(GameSettingsTest, OnlyOutsideAndroidDoesTheCountryChooseTheEdition) {
    using enum Flavour::EDevicePlatform;
    // Both flavours are made for China, once in capitals for Android and once in small letters for
    // iOS. The Android one is the worldwide edition, while the iOS one has the restrictions
    // checked below.
    const Flavour worldwide = FlavourFactory::CreateFlavour("CN", Android);
    const Flavour china = FlavourFactory::CreateFlavour("cn", iOS);
    EXPECT_EQ(worldwide.Sku(), "WW");
    EXPECT_EQ(FlavourFactory::CreateFlavour("KR", iOS).AddressablesVariantAsString(), "kr");
    EXPECT_TRUE(worldwide.IsAccessoryBlacklisted("dragon_dragonjira_4", "PF_spartan_shield_china"));
    EXPECT_FALSE(worldwide.IsAccessoryBlacklisted("dragon_skeleton_0", "PF_skeleton_facemask_0"));
    EXPECT_TRUE(china.IsAccessoryBlacklisted("dragon_bug_1", "PF_Pirate_Hook"));
    // Joining the two with "or" inside a false check requires both to be false: the entity may not
    // spawn and blood is not allowed.
    EXPECT_FALSE(china.CanSpawnEntity("Water/PF_TubeMan") || china.GetSetting(Flavour::SettingKey::BLOOD_ALLOWED));
}

TEST_F(GameSettingsTest, RulesWithoutTheFirstRunsGatesLeaveTheSettingsAsTheyStood) {
    // The first call takes the values from the full rules, so there is something to keep when the
    // reduced rules are read.
    GameSettings::InitFromDefinitions();
    const int chests = GameSettings::ENABLE_CHESTS_AT_RUN();
    DefinitionsManager::SharedInstance()->InitializeWithContent(
        {{"SETTINGS", {"rows"}}}, {{"rows", R"(<Definitions><Definition sku="gameSettings"/></Definitions>)"}});
    // Confirms that the new rules really lack the definition; otherwise the last check would say
    // nothing about keeping old values.
    ASSERT_FALSE(
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, GameSettings::FTUX_SKU));
    GameSettings::InitFromDefinitions();
    EXPECT_EQ(GameSettings::ENABLE_CHESTS_AT_RUN(), chests);
}

TEST_F(GameSettingsTest, TheRulesDecideWhichVariantOfTheInterfaceShows) {
    GameSettings::InitFromDefinitions();
    PackageTemplate("A", "{'name': 'A'}");
    PackageTemplate("B", "{'name': 'B'}");
    // Four children try both components. The selectors ask for a variation that is on and for a
    // number that is not known; the hiding components name one variation that is off and one that
    // is on.
    PackageTemplate("Screen", R"({'children': {
        'selector': {'components': {'ABTestSelector':
            {'abTest': 'SHOW_NEXT_DRAGON_IN_XP_BAR',
             'prefabVariantA': {'template': 'A'}, 'prefabVariantB': {'template': 'B'}}}},
        'unknown': {'components': {'ABTestSelector':
            {'abTest': 99, 'prefabVariantA': {'template': 'A'}, 'prefabVariantB': {'template': 'B'}}}},
        'hidden': {'components': {'HideConditionallyByABTest': {'test': 'INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER'}}},
        'shown': {'components': {'HideConditionallyByABTest': {'test': 'SHOW_NEXT_DRAGON_IN_XP_BAR'}}}}})");
    const SceneObject& screen = *Resources::LoadTemplate("Screen")->Instantiate();
    RunFrames();
    // A selector puts the chosen variant in its own place among the children and is gone
    // afterwards. That is why the clones are found at 0 and 1, and why looking for "selector"
    // finds nothing.
    EXPECT_EQ(screen.children().at(0)->name(), "B(Clone)");
    EXPECT_EQ(screen.children().at(1)->name(), "A(Clone)") << "a variation that this game does not know is off";
    EXPECT_FALSE(screen.Find("selector"));
    EXPECT_FALSE(screen.Find("hidden")->activeSelf());
    EXPECT_TRUE(screen.Find("shown")->activeSelf());
}

// A link that goes nowhere yet says so in the middle of the popups' canvas, and opens nothing.
TEST_F(GameSettingsTest, AnEmptyLinkSaysItIsComingSoonInTheMiddleOfThePopupsCanvas) {
    // The empty address is what leads to the message; the device is then checked to have been
    // asked to open no link.
    GameSettings::OpenUrl("", 0.f);
    RunFrames();
    EXPECT_EQ(Device::LastLink(), "");
    const RectTransform& canvas = PopupManager::canvas()->rectTransform();
    const Ptr<SceneObject> feedback = canvas.object().FindDescendant(UIFeedbackText::DEFAULT_NAME);
    ASSERT_TRUE(feedback);
    const Text* text = feedback->GetComponentInChildren<Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), LocalizationManager::SharedInstance()->Localize("TID_COMING_SOON"));
    // The position is local to its parent, so it is compared with the centre of the canvas's
    // rectangle and not with a point on the screen.
    EXPECT_EQ(feedback->transform().localPosition().xy(), canvas.rect().center());
}

}  // namespace
}  // namespace game
