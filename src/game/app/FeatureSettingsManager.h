#pragma once

#include "game/app/quality/DeviceQualityManager.h"
#include "game/app/quality/DeviceRating.h"
#include "game/app/quality/FeatureSettings.h"
#include "game/app/quality/FrameRateMeter.h"
#include "game/app/quality/ServerFeatureSettings.h"
#include "game/core/singletons/SingletonComponent.h"

namespace game {

/// Decides how the game runs on this device, and answers every question about it. The device's rating, or the player,
/// picks a quality profile; over that lie the build's configuration, the device model's settings and the server's.
/// Until the rules are loaded, the answers are the defaults with the server's settings over them.
class FeatureSettingsManager : public SingletonComponent<FeatureSettingsManager> {
    CLASS(FeatureSettingsManager, SingletonComponent<FeatureSettingsManager>)

public:
    static constexpr std::string_view SHADERS_KEY_HIGH = "HI_DETAIL_ON";
    static constexpr std::string_view SHADERS_KEY_MID = "MEDIUM_DETAIL_ON";
    static constexpr std::string_view SHADERS_KEY_LOW = "LOW_DETAIL_ON";
    /// The step of the physics at low quality, and above it.
    static constexpr float COARSE_PHYSICS_STEP = 0.05f;
    static constexpr float FINE_PHYSICS_STEP = 1.f / 30.f;

    // The build

    /// True in every environment but production. The first answer stands.
    static bool IsDebugEnabled();
    /// For tests: the answer of `IsDebugEnabled` from now on. Returns the one before, to be put back.
    static bool SetDebugEnabled(bool enabled);
    static bool AreCheatsEnabled() { return IsDebugEnabled(); }
    /// Whether the control panel's test settings apply: outside production, asked afresh.
    static bool AreTestSettingsEnabled();
    /// The same, asked afresh, and false once the application quits.
    static bool IsControlPanelEnabled();
    /// Whether this is a development build.
    static bool IsProfilerEnabled();
    /// Off during a test flight.
    static bool IsBackButtonEnabled();
    /// Whether the rules have been read.
    static bool IsReady() { return isInstanceCreated() && instance()->m_isReady; }

    static constexpr bool AreAdsEnabled() { return true; }
    static constexpr bool IsIncentivisedLoginEnabled() { return true; }
    static constexpr bool IsRestoreIAPEnabled() { return false; }
    static constexpr bool IsDailyRewardsEnabled() { return true; }
    static constexpr bool MenuDragonsAsyncLoading() { return true; }
    static constexpr bool IsVerticalOrientationEnabled() { return false; }
    static constexpr bool IsWIPScenesEnabled() { return false; }

    // Looks

    /// By the player's age, the player's option and the edition.
    static bool IsBloodEnabled();
    static bool IsFogOnDemandEnabled() { return instance()->m_isFogOnDemandEnabled; }
    static void setIsFogOnDemandEnabled(bool enabled) { instance()->m_isFogOnDemandEnabled = enabled; }
    static bool IsLightmapEnabled() { return Flag(Keys::KEY_LIGHTMAP); }
    static bool IsHelicopterDestroying() { return Flag(Keys::KEY_HELICOPTER_DESTROYS); }
    static bool IsGlowEffectEnabled() { return Flag(Keys::KEY_GLOW_EFFECT); }
    static bool IsDrunkEffectEnabled() { return Flag(Keys::KEY_DRUNK_EFFECT); }
    static bool IsFrameColorEffectEnabled() { return Flag(Keys::KEY_FRAME_COLOR_EFFECT); }
    static bool IsBossZoomOutEnabled() { return Flag(Keys::KEY_BOSS_ZOOM_OUT); }
    static bool IsDecoSpawnersEnabled() { return Flag(Keys::KEY_DECO_SPAWNERS); }
    static bool IsLockEffectEnabled() { return Flag(Keys::KEY_LOCK_EFFECT); }
    static bool IsParticlesFeedbackEnabled() { return Flag(Keys::KEY_PARTICLES_FEEDBACK); }
    static bool IfPetRigidbodyInterpolates() { return Flag(Keys::KEY_PET_INTERPOLATES); }
    static ELevel2Values EntitiesLOD() { return Record().GetValueAsLevel<ELevel2Values>(Keys::KEY_ENTITIES_LOD); }
    static ELevel4Values LevelsLOD() { return Record().GetValueAsLevel<ELevel4Values>(Keys::KEY_LEVELS_LOD); }
    static ELevel5Values Particles() { return Record().GetValueAsLevel<ELevel5Values>(Keys::KEY_PARTICLES); }
    static int MaxZoomPerformanceCost() { return Record().GetValueAsInt(Keys::MAX_ZOOM_COST); }

    // Services. Times are in seconds.

    static bool IsTrackingEnabled() { return Flag(Keys::KEY_TRACKING); }
    static bool IsPerformanceTrackingEnabled() { return Flag(Keys::KEY_PERFORMANCE_TRACKING); }
    static int PerformanceTrackingDelay() { return Record().GetValueAsInt(Keys::KEY_PERFORMANCE_TRACKING_DELAY); }
    static bool IsTrackingOfflineCachedEnabled() { return Flag(Keys::KEY_TRACKING_OFFLINE_CACHED); }
    static bool IsSafeTrackingOfflineCachedEnabled() { return Flag(Keys::KEY_SAFE_TRACKING_OFFLINE_CACHED); }
    static bool IsTrackingStoreUnsentOnSaveGameEnabled() { return Flag(Keys::KEY_TRACKING_STORE_UNSENT_ON_SAVE_GAME); }
    static float TrackingStoreUnsentMinTime() {
        return Record().GetValueAsFloat(Keys::KEY_TRACKING_STORE_UNSENT_MIN_TIME);
    }
    static bool IsContentDeltasEnabled() { return Flag(Keys::KEY_CONTENT_DELTAS); }
    static bool IsContentDeltasCachedEnabled() { return Flag(Keys::KEY_CONTENT_DELTAS_CACHED); }
    static bool IsAutomaticReloginEnabled() { return Flag(Keys::KEY_AUTOMATIC_RELOGIN); }
    static int GetAutomaticReloginPeriod() { return Record().GetValueAsInt(Keys::KEY_AUTOMATIC_RELOGIN_PERIOD); }
    static int GetAdTimeout() { return Record().GetValueAsInt(Keys::KEY_AD_TIMEOUT); }
    static bool NeedPendingTransactionsServerConfirm() { return Flag(Keys::KEY_PENDING_TRANSACTIONS_SERVER_CONFIRM); }
    static bool IsCP2Enabled() { return Flag(Keys::KEY_CP2); }
    static bool IsCP2InterstitialEnabled() { return Flag(Keys::KEY_CP2_INTERSTITIAL); }
    static int GetCP2InterstitialFrequency() { return Record().GetValueAsInt(Keys::KEY_CP2_INTERSTITIAL_FREQUENCY); }
    static int GetCP2InterstitialMinRounds() { return Record().GetValueAsInt(Keys::KEY_CP2_INTERSTITIAL_MIN_ROUNDS); }
    static bool IsCrashlyticsEnabled() { return Flag(Keys::KEY_CRASHLYTICS); }
    static float SocialPlatformLoginTimeout() {
        return Record().GetValueAsFloat(Keys::KEY_SOCIAL_PLAFTORM_LOGIN_TIMEOUT);
    }
    static bool IsImplicitCloudSaveEnabled() { return Flag(Keys::KEY_IMPLICIT_CLOUD_SAVE); }
    static bool IsFacebookCloudSaveEnabled() { return Flag(Keys::KEY_FACEBOOK_CLOUD_SAVE); }

    // The frame rate

    static float SystemFPS() { return instance()->m_frameRate.last(); }
    static float AverageSystemFPS() { return instance()->m_frameRate.average(); }
    void SetFPSAverageBuffer(int frames);

    // Profiles. A level is a position in `EQualityLevelValues`, and -1 is none.

    static int ProfileNameToLevel(std::string_view name);
    /// Empty for no level.
    static std::string ProfileLevelToName(int level);
    static std::string Device_CurrentProfile() { return Record().Profile(); }
    /// Refills the record from the profile's settings when the name differs from its profile and the table has it.
    void setDevice_CurrentProfile(std::string_view name);
    static int GetCurrentProfileLevel() { return ProfileNameToLevel(Device_CurrentProfile()); }
    std::vector<std::string> Profiles_Names() const { return m_deviceQualityManager.Profiles_Names(); }
    /// By the device's memory, and by whether it draws in software.
    int GetMaxProfileLevelSupported() const;

    /// The player's choice, lowered to what the device supports. Empty when there is none.
    std::string GetUserProfileName() const;
    int GetUserProfileLevel() const { return ProfileNameToLevel(GetUserProfileName()); }
    /// The choice takes effect with `RecalculateAndApplyProfile`.
    static void SetUserProfileName(std::string_view name);
    static void SetUserProfileLevel(int level) { SetUserProfileName(ProfileLevelToName(level)); }
    /// Broadcasts QUALITY_PROFILE_CHANGED.
    void RecalculateAndApplyProfile();
    /// The record rebuilt for the device model as it now stands, and applied.
    void RestoreCurrentFeatureSettingsToDevice() { RecalculateAndApplyProfile(); }
    /// The developer's tour of the quality profiles: each profile of the table, in rating order, is applied for
    /// `QUALITY_TEST_SECONDS` of real time and its average frame rate logged; then the device's own record comes back.
    /// A call while a tour is under way does nothing.
    void TestQualitySettings();
    bool IsTestingQualitySettings() const { return m_qualityTest.running(); }
    /// Each profile of the last tour with its average frame rate at the end of its turn, in the order they came.
    const std::vector<std::pair<std::string, float>>& qualityTestResults() const { return m_qualityTestResults; }
    static constexpr float QUALITY_TEST_SECONDS = 3.f;

    // The device

    const std::string& Device_Model() const { return m_deviceModel; }
    void setDevice_Model(std::string model) { m_deviceModel = std::move(model); }
    const DeviceRating& Device_Rating() const { return m_rating; }
    /// Rates the device again by the rules' tables and keeps the figures; the frequency's rating is the answer.
    float Device_CalculateRating();
    float Device_CPUCoresRating() const { return m_rating.cpuCores; }
    /// Memory is not rated: it decides the highest profile instead.
    static constexpr float Device_MemoryRating() { return 1.f; }
    float Device_GfxMemoryRating() const { return m_rating.gfxMemory; }
    float Device_CalculatedRating() const { return m_rating.overall(); }
    float Device_CalculatedRatingExt() const { return m_rating.extended(); }
    /// Whether the frequency's rating, the newer formula, chooses the profile rather than the extended one.
    static constexpr bool Device_UsingRatingFormula() { return true; }
    static int Device_GetSystemMemorySize();
    static int Device_GetGraphicsMemorySize();
    static int Device_GetProcessorFrequency();
    /// The profile that suits the device, whatever the server and the player say.
    const std::string& Device_CalculatedProfile() const { return m_calculatedProfile; }
    int Device_CalculatedProfileOrder() const {
        return m_deviceQualityManager.Profiles_ProfileNameToOrder(m_calculatedProfile);
    }
    bool Device_IsSupported() const;
    static constexpr bool Device_SupportedWarning() { return false; }
    /// A report for developers.
    static std::string Device_GetInfo();
    static std::string Shaders_GetInfo();

    // The record

    static FeatureSettings& Device_CurrentFeatureSettings() { return Record(); }
    const DeviceQualityManager& deviceQualityManager() const { return m_deviceQualityManager; }
    /// The members that are settings, as texts. None for anything but an object.
    static Json FormatJSON(const Json& json);
    /// The settings that the rules have for this model, or none.
    Json GetDeviceFeatureSettingsAsJSON() const;
    /// Layers the record and applies it. Any of the three may be none.
    void SetupCurrentFeatureSettings(Json deviceSettings, const Json& serverQualitySettings,
                                     const Json& serverGameSettings);
    void ApplyCurrentFeatureSetting(bool resolution);
    /// Limits the height at which the world is drawn. The window and the interface keep theirs.
    static void AdjustScreenResolution(const FeatureSettings& settings);
    static bool IsFeatureSettingsApplied() { return isInstanceCreated() && instance()->m_featureSettingsApplied; }
    int CurrentQualityIndex() const { return m_currentQualityIndex; }
    std::string_view Shaders_CurrentKey() const { return m_shadersKey; }

private:
    using Keys = FeatureSettings;

    /// It answers while the instance is being made, and after it has gone.
    static FeatureSettings& Record() {
        if (!isInstanceCreated()) CreateInstance();
        return s_record;
    }
    static bool Flag(std::string_view key) { return Record().GetValueAsBool(key); }

    void OnCreate() override;
    void OnFrame() override;
    void UpdateRules();
    void ReadProfiles();
    std::string ProfileForRating(float rating) const;
    Routine LateWarmUp(ELevel3Values shadersLevel);
    Routine TourQualityProfiles();

    static inline FeatureSettings s_record;

    DeviceQualityManager m_deviceQualityManager;
    std::map<std::string, Json, std::less<>> m_configs;
    int m_softwareMaxLevel = -1;
    std::string m_deviceModel;
    DeviceRating m_rating;
    std::string m_calculatedProfile;
    ServerFeatureSettings m_server;
    FrameRateMeter m_frameRate;
    int m_currentQualityIndex = -1;
    std::string_view m_shadersKey;
    bool m_isReady = false;
    bool m_featureSettingsApplied = false;
    bool m_isFogOnDemandEnabled = true;
    RoutineHandle m_qualityTest;
    std::vector<std::pair<std::string, float>> m_qualityTestResults;
};

}  // namespace game
