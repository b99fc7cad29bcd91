/*
 * Builds one shared settings record in layers and applies it to rendering, physics and shaders. At
 * creation the record is filled from the server's cached settings, so questions can be answered
 * early; once the content is ready, the rules are read a single time and the record is built anew.
 * SetupCurrentFeatureSettings is the centre: it picks a profile from the device, the server or the
 * player, lays the overrides over it and hands the result to ApplyCurrentFeatureSetting. Changing
 * the stored player's choice or the device model has no effect on the record until it is built
 * again.
 */
#include "game/app/FeatureSettingsManager.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Shader.h"
#include "engine/render/view/Quality.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "game/app/ApplicationManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/app/quality/SystemInfo.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/values/Prefs.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/profile/PersistencePrefs.h"

namespace game {
namespace {

constexpr std::string_view RULES_DEFAULT_SKU = "dvr_common";
constexpr std::string_view CONFIG_SKU_DEBUG = "debug";
constexpr std::string_view CONFIG_SKU_RELEASE = "release";
constexpr std::string_view CONFIG_SKU_BANNED = "banned";
constexpr std::string_view KEY_OVERRIDER_PROFILE = "overriderProfile";
// Columns of the rules that are not settings. The overrider is here because FormatJSON has already
// moved its value into the profile by the time keys are filtered.
constexpr std::string_view IGNORED_KEYS[] = {"iOSGeneration", "mngd", "comments", "limit", KEY_OVERRIDER_PROFILE};

/// By `ELevel3Values`.
constexpr std::array SHADER_KEYS{FeatureSettingsManager::SHADERS_KEY_LOW, FeatureSettingsManager::SHADERS_KEY_MID,
                                 FeatureSettingsManager::SHADERS_KEY_HIGH};
constexpr int FRAMES_BEFORE_SHADER_SWITCH = 10;
constexpr int FRAMES_AVERAGED = 20;

/// Asks the settings from which the server configuration is made, so the answer is right before there is one.
bool IsOutsideProduction() {
    const std::shared_ptr<KestioSettings> settings = KestioSettings::Load();
    // If no settings can be loaded, the answer is false, the same as for production.
    return settings && settings->m_iBuildEnvironmentSelected != KestioConstants::eBuildEnvironments::BUILD_PRODUCTION;
}

}  // namespace

DESCRIBE(FeatureSettingsManager)

namespace {

std::atomic<bool>& DebugEnabled() {
    // A function's static is initialised once, on first use, even if several threads ask together.
    // From then on the stored value answers, not the environment.
    static std::atomic<bool> enabled = IsOutsideProduction();
    return enabled;
}

}  // namespace

bool FeatureSettingsManager::IsDebugEnabled() {
    return DebugEnabled();
}

bool FeatureSettingsManager::SetDebugEnabled(bool enabled) {
    // If this is the first use, the value is first initialised from the environment, so the caller
    // still gets a meaningful answer to put back.
    return DebugEnabled().exchange(enabled);
}

bool FeatureSettingsManager::AreTestSettingsEnabled() {
    // Goes round the stored value, so SetDebugEnabled has no influence on this answer.
    return IsOutsideProduction();
}

bool FeatureSettingsManager::IsControlPanelEnabled() {
    // The order matters: once the application is no longer alive, the settings are not loaded at
    // all.
    return ApplicationManager::IsAlive() && IsOutsideProduction();
}

bool FeatureSettingsManager::IsProfilerEnabled() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool FeatureSettingsManager::IsBackButtonEnabled() {
    return ApplicationManager::appMode() == ApplicationManager::Mode::PLAY;
}

bool FeatureSettingsManager::IsBloodEnabled() {
    // The age restriction overrules both the player's option and the edition. Otherwise both must
    // allow blood, and an option never set counts as on.
    if (GDPRManager::SharedInstance()->IsAgeRestrictionEnabled()) return false;
    return Prefs::GetBoolPlayer(GameSettings::BLOOD_ENABLED, true) &&
           FlavourManager::GetCurrentFlavour()->GetSetting(Flavour::SettingKey::BLOOD_ALLOWED);
}

void FeatureSettingsManager::OnCreate() {
    // The model is the engine's own; the rest of the snapshot waits for the graphics device, which may still be
    // opening when the rules first ask for a setting.
    m_deviceModel = Device::facts().model;
    // Quality settings first, game settings over them: where both name a key, the game settings
    // win, as they do in the full layering later.
    s_record.FromJSON(FormatJSON(ServerFeatureSettings::CachedQualitySettings()));
    s_record.OverrideFromJSON(FormatJSON(ServerFeatureSettings::CachedGameSettings()));
    m_isFogOnDemandEnabled = !IsDebugEnabled();
    SetFPSAverageBuffer(FRAMES_AVERAGED);
    // The content may be ready already, so the rules are tried at once. If it is not, UpdateRules
    // returns without effect and the listener below calls it again when the definitions are
    // loaded.
    UpdateRules();
    Messenger::AddListener<MessengerEvents::DEFINITIONS_LOADED>({this, &FeatureSettingsManager::UpdateRules});
}

void FeatureSettingsManager::OnFrame() {
    // Waits for the rules, because m_calculatedProfile is empty until UpdateRules has run.
    if (m_isReady) m_server.Update(m_calculatedProfile);
    m_frameRate.AddFrame(Time::UnscaledDelta());
}

void FeatureSettingsManager::SetFPSAverageBuffer(int frames) {
    m_frameRate.Reset(frames, static_cast<float>(Time::targetRate()));
}

void FeatureSettingsManager::UpdateRules() {
    // Keeps the rules from being read twice, however often the definitions are announced. A later
    // announcement therefore changes neither profiles nor record.
    if (m_isReady || !ContentManager::ready()) return;
    m_isReady = true;
    ReadProfiles();
    // Needs the rules' tables, and must come before the setup below, which uses this rating when
    // the model has none of its own.
    m_rating = DeviceRating::Of(SystemInfo::Get());
    // Drops the cached layers put in by OnCreate. If they already named the chosen profile, the
    // setup would take that profile as loaded and never fill in its settings.
    s_record.Reset();
    SetupCurrentFeatureSettings({}, ServerFeatureSettings::CachedQualitySettings(),
                                ServerFeatureSettings::CachedGameSettings());
    Messenger::Broadcast<MessengerEvents::FEATURE_SETTINGS_UPDATED>();
}

void FeatureSettingsManager::ReadProfiles() {
    const DefinitionsManager& rules = *DefinitionsManager::SharedInstance();
    for (const Definition& definition : rules.GetDefinitionsList(DefinitionsCategory::FEATURE_PROFILE_SETTINGS)) {
        const Json json = FormatJSON(definition->ToJSON());
        FeatureSettings settings;
        settings.FromJSON(json);
        // A row without a profile is a build configuration, kept by sku for the layering. A row
        // with one describes a quality profile and joins the table.
        if (settings.Profile().empty()) {
            m_configs[definition->sku()] = json;
        } else {
            m_deviceQualityManager.Profiles_AddData(
                {settings.Profile(), settings.Rating(), settings.MinMemory(), json});
        }
    }
    // This configuration is kept among the device settings rather than the profiles, so it is
    // fetched separately.
    if (const Definition banned =
            rules.GetDefinition(DefinitionsCategory::FEATURE_DEVICE_SETTINGS, CONFIG_SKU_BANNED)) {
        m_configs[banned->sku()] = FormatJSON(banned->ToJSON());
    }
    const Definition common = rules.GetDefinition(DefinitionsCategory::DEVICE_RATING_SETTINGS, RULES_DEFAULT_SKU);
    if (common && SystemInfo::Get().drawsInSoftware) {
        // A missing or unknown name gives -1, which means no limit throughout this class.
        m_softwareMaxLevel = ProfileNameToLevel(common->Get("softwareMaxProfile"));
    }
}

Json FeatureSettingsManager::FormatJSON(const Json& json) {
    if (!json.isObject()) return {};
    Json given = json.Clone();
    // Set on a clone, so the JSON handed in keeps its own profile. If a row has the profile low
    // and the overrider high, the result says high and has no overrider.
    if (!json[KEY_OVERRIDER_PROFILE].AsString().empty()) given.Set(Keys::KEY_PROFILE, json[KEY_OVERRIDER_PROFILE]);
    Json settings = Json::Object();
    for (const auto& [key, value] : given.members()) {
        std::string text = value.AsString();
        // Empty texts and as_content are left out, so the key stays unset and the layer below
        // shows through. Formatting a result again changes nothing, which lets callers pass
        // settings already formatted.
        if (text.empty() || text == "as_content" || std::ranges::count(IGNORED_KEYS, key) > 0) continue;
        settings.Set(key, std::move(text));
    }
    return settings;
}

Json FeatureSettingsManager::GetDeviceFeatureSettingsAsJSON() const {
    Json lastMatch;
    for (const Definition& model :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::FEATURE_DEVICE_SETTINGS)) {
        // A sku matches anywhere within the model's name, and the last match in the list wins. For
        // the model "tab10 lite", both "tab10" and "tab10 lite" match, so the more exact row has
        // to come later.
        if (m_deviceModel.find(model->sku()) != std::string::npos) lastMatch = model->ToJSON();
    }
    return FormatJSON(lastMatch);
}

std::string FeatureSettingsManager::ProfileForRating(float rating) const {
    std::string profile =
        m_deviceQualityManager.Profiles_RatingToProfileName(rating, SystemInfo::Get().systemMemorySize);
    // With a software limit of 1, a rating that earns level 3 yields the name of level 1. A limit
    // of -1 leaves the profile as it is.
    const bool tooHigh = m_softwareMaxLevel >= 0 && ProfileNameToLevel(profile) > m_softwareMaxLevel;
    return tooHigh ? ProfileLevelToName(m_softwareMaxLevel) : profile;
}

void FeatureSettingsManager::SetupCurrentFeatureSettings(Json deviceSettings, const Json& serverQualitySettings,
                                                         const Json& serverGameSettings) {
    if (deviceSettings.isNone()) deviceSettings = GetDeviceFeatureSettingsAsJSON();
    Json qualitySettings = FormatJSON(serverQualitySettings);

    float rating = deviceSettings[Keys::KEY_RATING].AsFloat(m_rating.overall());
    const std::string modelProfile = deviceSettings[Keys::KEY_PROFILE].AsString();
    // Settled before the server and the player have their say, since Device_CalculatedProfile and
    // the server update need the device's own profile.
    m_calculatedProfile = modelProfile.empty() ? ProfileForRating(rating) : modelProfile;

    // The server's rating goes into the record, but the profile is not chosen again from it; the
    // server changes that only by naming one.
    rating = qualitySettings[Keys::KEY_RATING].AsFloat(rating);
    std::string profile = qualitySettings[Keys::KEY_PROFILE].AsString(m_calculatedProfile);
    // The server named a profile that the table lacks. Its name must also leave the layer, or the
    // override below would write it into the record.
    if (m_deviceQualityManager.Profiles_GetDataAsJSON(profile).isNone()) {
        qualitySettings.Remove(Keys::KEY_PROFILE);
        profile = m_calculatedProfile;
    }

    // Layers that were meant for another profile than the player's choice are dropped whole.
    if (const std::string chosen = GetUserProfileName(); !chosen.empty()) {
        // A model row that names no profile is dropped too, since empty differs from any choice.
        // If the model says low while the server and the player say high, the model's layer goes
        // and the server's stays.
        if (modelProfile != chosen) deviceSettings = {};
        if (profile != chosen) qualitySettings = {};
        profile = chosen;
        rating = m_deviceQualityManager.Profiles_ProfileNameToRating(chosen);
    }

    const Json profileSettings = m_deviceQualityManager.Profiles_GetDataAsJSON(profile);
    // Loads the base only when the profile changes and the table has it. Otherwise the layers
    // below go over the values the record already holds.
    if (profile != s_record.Profile() && !profileSettings.isNone()) s_record.FromJSON(profileSettings);
    s_record.setRating(rating);
    // From here on a later layer wins: the build, the banned configuration, the device, the
    // server's quality settings, then its game settings. A key switched off by the build and on by
    // the server ends up on.
    for (const std::string_view sku : {IsDebugEnabled() ? CONFIG_SKU_DEBUG : CONFIG_SKU_RELEASE, CONFIG_SKU_BANNED}) {
        if (const auto config = m_configs.find(sku); config != m_configs.end())
            s_record.OverrideFromJSON(config->second);
    }
    s_record.OverrideFromJSON(deviceSettings);
    s_record.OverrideFromJSON(qualitySettings);
    s_record.OverrideFromJSON(FormatJSON(serverGameSettings));
    ApplyCurrentFeatureSetting(false);
}

void FeatureSettingsManager::RecalculateAndApplyProfile() {
    // An empty first layer makes the setup look up the model's settings afresh; the server's two
    // layers stay empty.
    SetupCurrentFeatureSettings({}, {}, {});
    // The setup applies the record without touching the resolution, so the limit is set here,
    // before listeners hear of the change.
    AdjustScreenResolution(s_record);
    Broadcaster::Broadcast<BroadcastEventType::QUALITY_PROFILE_CHANGED>();
}

void FeatureSettingsManager::ApplyCurrentFeatureSetting(bool resolution) {
    const int quality = s_record.GetValueAsInt(Keys::KEY_QUALITY_LEVEL);
    // The level is set only when it differs. The index starts at -1, so the first real level
    // always goes through.
    if (std::exchange(m_currentQualityIndex, quality) != quality) {
        Quality::SetLevel(quality);
        // A processor that draws for want of a graphics card takes longer to stretch a smaller picture of the world
        // over the screen than it saves in drawing it smaller, so there the world keeps the screen's size and the
        // lower profiles save on what it holds and how it is shaded.
        if (SystemInfo::Get().drawsInSoftware) Quality::SetWorldScale(1.f);
    }
    // At low or below, physics runs 20 steps a second instead of 30.
    Time::setPhysicsStep(quality <= static_cast<int>(EQualityLevelValues::low) ? COARSE_PHYSICS_STEP
                                                                               : FINE_PHYSICS_STEP);
    StartRoutine(LateWarmUp(s_record.GetValueAsLevel<ELevel3Values>(Keys::KEY_SHADERS_LEVEL)));
    Shader::SetGlobalKeyword("FORCE_LIGHTMAP", s_record.GetValueAsBool(Keys::KEY_LIGHTMAP));
    m_featureSettingsApplied = true;
    if (resolution) AdjustScreenResolution(s_record);
}

Routine FeatureSettingsManager::LateWarmUp(ELevel3Values shadersLevel) {
    for (int frame = 0; frame < FRAMES_BEFORE_SHADER_SWITCH; ++frame) co_await NextFrame();
    const std::string_view wanted = SHADER_KEYS.at(static_cast<size_t>(shadersLevel));
    // Several of these may be waiting if settings were applied in quick succession. One that finds
    // its key already in place ends here, sparing a needless warm-up.
    if (std::exchange(m_shadersKey, wanted) == wanted) co_return;
    // Goes through all the keys so that exactly one stays on; enabling the wanted key alone would
    // leave the previous one on beside it.
    for (const std::string_view key : SHADER_KEYS) Shader::SetGlobalKeyword(key, key == wanted);
    ShaderWarmUp::RepeatAll();
}

void FeatureSettingsManager::TestQualitySettings() {
    if (m_qualityTest.running()) return;
    m_qualityTestResults.clear();
    m_qualityTest = StartRoutine(TourQualityProfiles());
}

Routine FeatureSettingsManager::TourQualityProfiles() {
    // The names are returned by value, and the loop keeps that copy in the routine across the
    // waits.
    for (const std::string& profile : Profiles_Names()) {
        // Loads the plain profile without the build, device or server layers, so the figures
        // compare the table's profiles themselves.
        setDevice_CurrentProfile(profile);
        ApplyCurrentFeatureSetting(true);
        Broadcaster::Broadcast<BroadcastEventType::QUALITY_PROFILE_CHANGED>();
        // The wait has to outlast the ten frames before LateWarmUp switches shaders, or the
        // average would be taken with the previous ones. At 30 frames a second it lasts about 90.
        co_await RealSeconds(QUALITY_TEST_SECONDS);
        m_qualityTestResults.emplace_back(profile, AverageSystemFPS());
        Log::Info("Quality profile {}: {:.1f} frames a second", profile, AverageSystemFPS());
    }
    RestoreCurrentFeatureSettingsToDevice();
}

void FeatureSettingsManager::AdjustScreenResolution(const FeatureSettings& settings) {
    const float height = settings.GetValueAsFloat(Keys::KEY_RESOLUTION_FACTOR);
    // The default, 1, is no limit. Nor is there one where the processor draws (see ApplyCurrentFeatureSetting).
    const bool stretches = !SystemInfo::Get().drawsInSoftware;
    // Despite the key's name, a value above 1 is a height: 720 limits the world to 720, while 1
    // gives 0, which lifts the limit.
    Quality::SetMaxWorldHeight(height > 1.f && stretches ? Math::ToInt(height) : 0);
}

int FeatureSettingsManager::ProfileNameToLevel(std::string_view name) {
    const std::optional<EQualityLevelValues> level = ParseEnum<EQualityLevelValues>(name);
    return level ? static_cast<int>(*level) : -1;
}

std::string FeatureSettingsManager::ProfileLevelToName(int level) {
    return std::string(EnumName(static_cast<EQualityLevelValues>(level)));
}

int FeatureSettingsManager::GetMaxProfileLevelSupported() const {
    const int byMemory = m_deviceQualityManager.Profiles_GetMaxProfileLevel(SystemInfo::Get().systemMemorySize);
    // The -1 for no limit must stay out of the minimum, or it would win every time. With 4 by
    // memory and 2 by software the answer is 2.
    return m_softwareMaxLevel >= 0 ? std::min(byMemory, m_softwareMaxLevel) : byMemory;
}

std::string FeatureSettingsManager::GetUserProfileName() const {
    const std::string name = PersistencePrefs::UserProfileName();
    const int highest = GetMaxProfileLevelSupported();
    // Only the answer is lowered; the stored choice stays. A saved level 4 on a device that
    // supports 2 reads as level 2. With nothing saved the level is -1, so the empty name passes
    // through.
    return ProfileNameToLevel(name) > highest ? ProfileLevelToName(highest) : name;
}

void FeatureSettingsManager::SetUserProfileName(std::string_view name) {
    PersistencePrefs::UserProfileName.Set(std::string(name));
}

void FeatureSettingsManager::setDevice_CurrentProfile(std::string_view name) {
    if (name == s_record.Profile()) return;
    const Json settings = m_deviceQualityManager.Profiles_GetDataAsJSON(name);
    // An unknown name leaves the record as it was. A known one changes the record only; nothing is
    // applied until ApplyCurrentFeatureSetting is called.
    if (!settings.isNone()) s_record.FromJSON(settings);
}

float FeatureSettingsManager::Device_CalculateRating() {
    // Refreshes the rating alone. The profile and the record keep their values until the next
    // setup.
    m_rating = DeviceRating::Of(SystemInfo::Get());
    return m_rating.overall();
}

int FeatureSettingsManager::Device_GetSystemMemorySize() {
    return SystemInfo::Get().systemMemorySize;
}

int FeatureSettingsManager::Device_GetGraphicsMemorySize() {
    return SystemInfo::Get().graphicsMemorySize;
}

int FeatureSettingsManager::Device_GetProcessorFrequency() {
    return SystemInfo::Get().processorFrequency;
}

bool FeatureSettingsManager::Device_IsSupported() const {
    return SystemInfo::Get().systemMemorySize >= m_deviceQualityManager.Profiles_GetMinMemoryRequired();
}

std::string FeatureSettingsManager::Device_GetInfo() {
    const SystemInfo& device = SystemInfo::Get();
    return fmt::format(
        "\n{}GPU ID : {}\nGPU VENDOR : {}\nGPU VENDOR ID : {}\nGPU VERSION : {}\nGPU MEMORY : {}\n"
        "GPU SHADER LEVEL : {}\nMAX TEX SIZE : {}\nOS : {}\nCPU COUNT : {}\nCPU TYPE : {}\nSYSTEM MEMORY : {}\n",
        isInstanceCreated() ? fmt::format("MODEL : {}\n", instance()->m_deviceModel) : "", device.graphicsDeviceID,
        device.graphicsDeviceVendor, device.graphicsDeviceVendorID, device.graphicsDeviceVersion,
        device.graphicsMemorySize, device.graphicsShaderLevel, device.maxTextureSize, device.operatingSystem,
        device.processorCount, device.processorType, device.systemMemorySize);
}

std::string FeatureSettingsManager::Shaders_GetInfo() {
    std::string info = "\n";
    for (const std::string_view key : {SHADERS_KEY_HIGH, SHADERS_KEY_MID, SHADERS_KEY_LOW}) {
        // Reads the keywords really in force, so during the frames LateWarmUp waits it still shows
        // the previous level.
        info += fmt::format(">> Shader.{}={}\n", key, Shader::IsGlobalKeywordEnabled(key) ? "True" : "False");
    }
    return info;
}

}  // namespace game
