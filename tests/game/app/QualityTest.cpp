/*
 * These tests follow how the game chooses its quality and fits its picture to the device. Facts
 * about the device and replies from its native side are set first; then the rules are loaded, a
 * profile is chosen from rating and memory, and server settings and the player's choice are laid
 * over it. The outcome is read from the current settings, the render scale, the shader keywords
 * and the screen. Plain tables and records are tested without an engine, the rest on a fixture
 * whose order of setting up matters.
 */
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/view/Quality.h"
#include "engine/ui/RectTransform.h"
#include "game/ContentFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/display/ScreenResolutionManager.h"
#include "game/app/display/ShadersPreloaderManager.h"
#include "game/app/quality/SystemInfo.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/profile/CacheServerManager.h"
#include "launcher/StandIns.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using Features = FeatureSettingsManager;

constexpr const char* NATIVE_PLUGIN = "com.zekt.ZEKTNative";

class QualityTest : public ContentFixture {
protected:
    ~QualityTest() override { StopEngine(); }

    /// The device's facts are read once, so set them before this.
    static Features& LoadRules() {
        ContentManager::InitContent(false);
        return *Features::instance();
    }

private:
    launcher::StandIns m_standIns{{.calendar = false}};
};

TEST(FeatureSettings, LayersKeepWhatTheyDoNotNameAndWhatTheyGetWrong) {
    FeatureSettings settings;
    EXPECT_EQ(settings.GetValueAsString("particles"), "mid");
    // The first layer fixes the values, kept as text: true becomes 'true' and 9 becomes '9', while
    // the unknown key is dropped. The second layer's 'ultra' and 'soon' are not valid, so
    // 'very_high' and '9' remain, and only the rating is new.
    settings.FromJSON(TestJson("{'particles': 'very_high', 'glow': true, 'adTimeout': 9, 'unknown': 1}"));
    settings.OverrideFromJSON(TestJson("{'particles': 'ultra', 'glow': '1', 'adTimeout': 'soon', 'rating': '0.5'}"));
    EXPECT_EQ(settings.ToJSON(),
              TestJson("{'particles': 'very_high', 'glow': 'true', 'adTimeout': '9', 'rating': '0.5'}"));
    // Unlike the overriding call, this one starts the record afresh: after an empty object, glow
    // is back at its default of false.
    settings.FromJSON(Json::Object());
    EXPECT_FALSE(settings.GetValueAsBool("glow"));
}

TEST(FeatureSettings, ANewRecordReadsEveryDefault) {
    const FeatureSettings settings;
    for (const char* key : {"drunkEffect", "contentDeltas"}) EXPECT_TRUE(settings.GetValueAsBool(key)) << key;
    EXPECT_FALSE(settings.GetValueAsBool("lightmap"));
    // A setting with named values reads as the place of its name: the default for particles, "mid"
    // as text, is 2 here.
    const std::pair<const char*, int> whole[] = {
        {"levelsLOD", 1}, {"particles", 2}, {"max_zoom_cost", 3}, {"adTimeout", 5}, {"automaticReloginPeriod", 60}};
    for (const auto& [key, value] : whole) EXPECT_EQ(settings.GetValueAsInt(key), value) << key;
    const std::pair<const char*, float> fractions[] = {
        {"resolutionFactor", 1.f}, {"socialPlatformLoginTimeout", 10.f}, {"trackingStoreUnsentMinTime", 5.f}};
    for (const auto& [key, value] : fractions) EXPECT_EQ(settings.GetValueAsFloat(key), value) << key;
}

TEST(DeviceQualityManager, ChoosesTheHighestProfileThatRatingAndMemoryAllow) {
    DeviceQualityManager table;
    // An empty table has no profile to offer, and says so with an empty name.
    EXPECT_EQ(table.Profiles_RatingToProfileName(1.f, 4000), "");
    // The rows are added out of order on purpose. The second "mid" is ignored: the checks below
    // still find its rating at 0.5 and the least memory at 1000, not 0.
    table.Profiles_AddData({"high", 0.8f, 2500});
    table.Profiles_AddData({"low", 0.f, 1000});
    table.Profiles_AddData({"mid", 0.5f, 1500});
    table.Profiles_AddData({"mid", 0.f, 0});
    // With a rating of 0.9, 3000 MB allows "high", but 2000 MB is below the 2500 it asks for and
    // gives "mid". A rating under all the rows, or memory under all of them, still ends at "low"
    // and not at an empty name.
    const std::tuple<float, int, const char*> cases[] = {
        {0.9f, 3000, "high"}, {0.9f, 2000, "mid"}, {0.3f, 3000, "low"}, {-1.f, 3000, "low"}, {0.9f, 800, "low"}};
    for (const auto& [rating, memory, profile] : cases)
        EXPECT_EQ(table.Profiles_RatingToProfileName(rating, memory), profile);
    // Levels count from 0 in order of rating, so "low" is 0 and "mid" is 1, the best that 2000 MB
    // can have.
    EXPECT_EQ(table.Profiles_GetMaxProfileLevel(2000), 1);
    EXPECT_EQ(table.Profiles_GetMinMemoryRequired(), 1000);
    EXPECT_EQ(table.Profiles_ProfileNameToRating("mid"), 0.5f);
    EXPECT_EQ(table.Profiles_ProfileNameToRating("ultra"), -1.f) << "a name not listed";
}

TEST(FrameRateMeter, AveragesTheLastFrames) {
    FrameRateMeter meter;
    meter.Reset(20, 30.f);
    // Thirty frames are more than the 20 the meter holds, so nothing of the starting rate of 30 is
    // left in it.
    for (int frame = 0; frame < 30; ++frame) meter.AddFrame(1.f / 60.f);
    // A frame of no length counts as a rate of 0 and not as a division by zero. The average is
    // then (19 * 60 + 0) / 20 = 57.
    meter.AddFrame(0.f);
    EXPECT_NEAR(meter.average(), 57.f, 0.01f);
}

/// The native side tells the device's memory in bytes; the snapshot holds whole megabytes, rounded down.
void ProvideNativeMemory(int64_t device, int64_t available, int64_t heap) {
    standin::Phone& phone = *standin::Phone::current();
    phone.ProvideConstant(NATIVE_PLUGIN, "GetMaxDeviceMemory", device);
    phone.ProvideConstant(NATIVE_PLUGIN, "GetAvailableDeviceMemory", available);
    phone.ProvideConstant(NATIVE_PLUGIN, "GetMaxHeapMemory", heap);
}

// The snapshot is taken once in a process, so each device is a test of its own.
TEST_F(QualityTest, TheSystemsMemoryIsRaisedToTheDevicesWhenTheNativeSideSeesMore) {
    Device::SetFacts({.memoryBytes = int64_t{2800} << 20});
    // 2,990,000,000 bytes are 2851.49 MB, kept as 2851, which is above the system's 2800 and so
    // replaces it. One byte short of a megabyte gives 0, and 3 GB with the same remainder gives
    // 3072.
    ProvideNativeMemory(2'990'000'000, (int64_t{1} << 20) - 1, (int64_t{3} << 30) + (int64_t{1} << 20) - 1);
    const SystemInfo& device = SystemInfo::Get();
    EXPECT_EQ(device.deviceMemorySize, 2851);
    EXPECT_EQ(device.systemMemorySize, 2851);
    EXPECT_EQ(device.availableMemorySize, 0);
    EXPECT_EQ(device.heapMemorySize, 3072);
}

TEST_F(QualityTest, TheSystemsMemoryStaysWhenTheNativeSideSeesLess) {
    Device::SetFacts({.memoryBytes = int64_t{4} << 30});
    ProvideNativeMemory(2'990'000'000, int64_t{1500} << 20, int64_t{512} << 20);
    const SystemInfo& device = SystemInfo::Get();
    // The system's 4096 MB is the larger figure and stays, while the device's own figure is still
    // kept beside it as 2851.
    EXPECT_EQ(device.systemMemorySize, 4096);
    EXPECT_EQ(device.deviceMemorySize, 2851);
    EXPECT_EQ(device.availableMemorySize, 1500);
    EXPECT_EQ(device.heapMemorySize, 512);
}

TEST_F(QualityTest, ThePlayersChoiceIsAppliedWithinWhatTheMemoryAllows) {
    // The slow processor keeps the rating down, so the device's own profile is "low", although 2
    // GB would allow "mid". That gap is what the player's choice can use below.
    Device::SetFacts({.processorMegahertz = 1100, .memoryBytes = int64_t{2} << 30});
    Features& features = LoadRules();
    EXPECT_EQ(Features::Device_CurrentProfile(), "low");
    EXPECT_EQ(Time::physicsStep(), 0.05f);

    Features::SetUserProfileName("very_high");
    Screen::SetSize(2560, 1440);
    features.RecalculateAndApplyProfile();
    RunFrames(12);
    // The player asks for "very_high" and gets "mid", the most this memory allows. The profile
    // calculated for the device stays "low", so the choice does not overwrite it.
    EXPECT_EQ(Features::Device_CurrentProfile(), "mid");
    EXPECT_EQ(features.Device_CalculatedProfile(), "low");
    // Only the world is drawn smaller, at half scale; the screen itself keeps its 1440 lines.
    EXPECT_EQ(Quality::WorldScale(), 0.5f);
    EXPECT_EQ(Screen::Height(), 1440);
    // The keyword of the former profile has to go when the new one is set, so both are checked.
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled(Features::SHADERS_KEY_MID));
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled(Features::SHADERS_KEY_LOW));
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("FORCE_LIGHTMAP"));

    // A record of defaults has a resolution factor of 1, so applying it brings the world back to
    // full scale.
    Features::AdjustScreenResolution(FeatureSettings());
    EXPECT_EQ(Quality::WorldScale(), 1.f);
}

/// The least memory that a quality profile of the rules asks for.
int LeastMemoryOfTheProfiles() {
    // Starting from the largest integer lets the first profile lower it. If the rules held no
    // profile, that number would be returned and the callers' check against 512 would fail.
    int least = std::numeric_limits<int>::max();
    for (const Definition& profile :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::FEATURE_PROFILE_SETTINGS)) {
        // Rows without a profile name do not count towards the least memory.
        if (!profile->Get("profile").empty()) least = std::min(least, profile->GetAsInt("minMemory"));
    }
    return least;
}

// A device is supported from the least memory of the lowest profile on, that amount itself included.
constexpr int LOWEST_PROFILES_MEMORY = 512;

TEST_F(QualityTest, ADeviceWithJustTheLowestProfilesMemoryIsSupported) {
    Device::SetFacts({.memoryBytes = int64_t{LOWEST_PROFILES_MEMORY} << 20});
    // With zeros from the native side, the system's figure is the larger one and stands, so the
    // device has exactly the 512 MB set above.
    ProvideNativeMemory(0, 0, 0);
    const Features& features = LoadRules();
    // The tests on either side of the limit are exact only while the rules agree with the
    // constant, so this is checked first.
    ASSERT_EQ(LeastMemoryOfTheProfiles(), LOWEST_PROFILES_MEMORY);
    EXPECT_TRUE(features.Device_IsSupported());
}

TEST_F(QualityTest, ADeviceWithAMegabyteLessIsNotSupported) {
    // One megabyte under the limit, 511, is enough to be refused; together with the test before,
    // this fixes the comparison at "at least".
    Device::SetFacts({.memoryBytes = int64_t{LOWEST_PROFILES_MEMORY - 1} << 20});
    ProvideNativeMemory(0, 0, 0);
    const Features& features = LoadRules();
    ASSERT_EQ(LeastMemoryOfTheProfiles(), LOWEST_PROFILES_MEMORY);
    EXPECT_FALSE(features.Device_IsSupported());
}

TEST_F(QualityTest, TheLowestProfileKeepsTheLightBakedIntoTheLevel) {
    Device::SetFacts({.processorMegahertz = 1100, .memoryBytes = int64_t{700} << 20});
    LoadRules();
    RunFrames(12);
    EXPECT_EQ(Features::Device_CurrentProfile(), "very_low");
    // The lightmap is forced at this profile but was not at "mid", while the shader keyword is the
    // one named for low quality, since "very_low" has none of its own here.
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("FORCE_LIGHTMAP"));
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled(Features::SHADERS_KEY_LOW));
}

TEST_F(QualityTest, DrawingInSoftwareCapsTheProfile) {
    // The facts have to be set before the rules are loaded, because the rating and the profile
    // follow from them.
    Graphics::SetFacts({.software = true});
    const Features& features = LoadRules();
    EXPECT_EQ(Features::Device_CurrentProfile(), "mid");
    // Level 2 is "mid", counted from "very_low" at 0. The rating stays above 0.5, so it is the cap
    // and not a poor rating that holds the profile down.
    EXPECT_EQ(features.GetMaxProfileLevelSupported(), 2);
    EXPECT_GT(features.Device_CalculatedRating(), 0.5f);
    EXPECT_EQ(Features::Device_CurrentFeatureSettings().Rating(), features.Device_CalculatedRating())
        << "the record keeps the device's own rating, not the capped profile's";
}

TEST_F(QualityTest, DrawingInSoftwareHoldsEvenToTheLowestCap) {
    Graphics::SetFacts({.software = true});
    // The package replaces the rating rules and so must be in place before they are loaded. The
    // cap it names has level 0, which must still act as a limit and not be read as having none.
    Package("Rules/deviceRatingSettings.xml", "<R><Definition sku='dvr_common' softwareMaxProfile='very_low'/></R>");
    const Features& features = LoadRules();
    EXPECT_EQ(features.GetMaxProfileLevelSupported(), 0);
    EXPECT_EQ(Features::Device_CurrentProfile(), "very_low");
}

// Stretching a smaller picture over the screen costs the processor more than it saves: the lower profiles draw the
// world at the screen's size there, and keep their lower scale where a graphics card stretches.
TEST_F(QualityTest, DrawingInSoftwareKeepsTheWorldAtTheScreensSize) {
    Graphics::SetFacts({.software = true});
    Features& features = LoadRules();
    Screen::SetSize(1280, 720);
    // The profiles are chosen as the player would, since the device by itself would give only one
    // of them; each is confirmed as applied before its scale is read.
    for (const char* profile : {"very_low", "low", "mid"}) {
        Features::SetUserProfileName(profile);
        features.RecalculateAndApplyProfile();
        EXPECT_EQ(Features::Device_CurrentProfile(), profile);
        EXPECT_EQ(Quality::WorldScale(), 1.f) << profile;
    }
}

TEST_F(QualityTest, ServerSettingsHaveTheLastWordExceptOverThePlayersProfile) {
    // The server sends two records: one for quality, which may name a profile, and one for the
    // rest of the game. They are passed separately because the player's choice affects them
    // differently.
    const Json quality = TestJson("{'overriderProfile': 'low', 'glow': 'true'}");
    const Json game = TestJson("{'adTimeout': 30, 'tracking': 'false', 'particlesFeedback': 'as_content'}");
    LoadRules().SetupCurrentFeatureSettings({}, quality, game);
    EXPECT_EQ(Features::Device_CurrentProfile(), "low");
    EXPECT_TRUE(Features::IsGlowEffectEnabled() && Features::IsParticlesFeedbackEnabled());
    EXPECT_FALSE(Features::IsTrackingEnabled());

    // Once the player has chosen, the quality record is left out as a whole: its profile gives way
    // to "mid" and its glow is gone too. The game record still applies, so the timeout stays 30.
    Features::SetUserProfileName("mid");
    Features::instance()->SetupCurrentFeatureSettings({}, quality, game);
    EXPECT_EQ(Features::Device_CurrentProfile(), "mid");
    EXPECT_FALSE(Features::IsGlowEffectEnabled());
    EXPECT_EQ(Features::GetAdTimeout(), 30);
}

// The build's own layer: a developer's build sends no tracking, a player's sends it and its performance samples.
TEST_F(QualityTest, ADevelopersBuildTracksNothingAndAPlayersTracksItsPerformanceToo) {
    // The debug switch is static and outlives the test, so its former value is kept here and put
    // back at the end.
    const bool before = Features::SetDebugEnabled(false);
    Features& features = LoadRules();
    EXPECT_TRUE(Features::IsPerformanceTrackingEnabled());
    // Going to true, false and true again shows that tracking follows the switch both ways, with
    // nothing left over from the setup before.
    for (const bool debug : {true, false, true}) {
        Features::SetDebugEnabled(debug);
        features.SetupCurrentFeatureSettings({}, {}, {});
        EXPECT_EQ(Features::IsTrackingEnabled(), !debug) << debug;
    }
    Features::SetDebugEnabled(before);
}

TEST_F(QualityTest, OnlyUsableServerSettingsCount) {
    // An empty reply, a page of HTML, a list and a bare number all give nothing: a usable reply
    // has to be a JSON object.
    for (const char* reply : {"", "<html>", "[1]", "7"}) EXPECT_TRUE(ServerFeatureSettings::Usable(reply).isNone());
    // The ends of a setting's range are in it.
    const Json ends = ServerFeatureSettings::Usable(R"({"adTimeout": 0, "rating": 1, "minMemory": -1})");
    EXPECT_TRUE(ends["adTimeout"].isNumber());
    EXPECT_TRUE(ends["rating"].isNumber());
    EXPECT_TRUE(ends["minMemory"].isNone());
    CacheServerManager& cache = *CacheServerManager::SharedInstance();
    // The cached replies are stored before the rules are loaded, since that is when they are read
    // and laid over the profile.
    cache.Init("1.0.0");
    cache.SetVariable(ServerFeatureSettings::CACHE_SERVER_QUALITY_KEY, R"({"profile": "ultra", "levelsLOD": "most"})");
    cache.SetVariable(ServerFeatureSettings::CACHE_SERVER_GAME_KEY, R"({"adTimeout": -1, "max_zoom_cost": 9})");
    LoadRules();
    // Each bad value falls away by itself: the profile and the level of detail are the device's
    // own, and the timeout is its default of 5. The 9 beside the bad timeout is still taken.
    EXPECT_EQ(Features::Device_CurrentProfile(), "high");
    EXPECT_EQ(Features::LevelsLOD(), ELevel4Values::high);
    EXPECT_EQ(Features::GetAdTimeout(), 5);
    EXPECT_EQ(Features::MaxZoomPerformanceCost(), 9);
}

TEST_F(QualityTest, ASmallDenseScreenGetsTheLowReferenceUnlessItIsVeryWide) {
    Device::SetFacts({.dotsPerInch = 490.f});
    ScreenResolutionManager& manager = *ScreenResolutionManager::SharedInstance();
    manager.Initialise({7.f, {1920.f, 1080.f}, {1280.f, 720.f}, {1920.f, 1080.f}});
    // At 490 dots per inch all three screens measure less than 7 inches across; the first is 2937
    // dots, or about 6. The second is already smaller than the reference and is left alone. The
    // third, at 2:1, gets the larger reference instead: its width of 2880 goes to 1920 and its
    // height by the same factor from 1440 to 960.
    const std::pair<Vec2, Vec2> cases[] = {
        {Vec2(2560, 1440), Vec2(1280, 720)}, {Vec2(1024, 600), Vec2(1024, 600)}, {Vec2(2880, 1440), Vec2(1920, 960)}};
    for (const auto& [screen, drawn] : cases) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        manager.ChangeResolutionToInchExpected();
        EXPECT_EQ(manager.GetNativeScreenResolution(), drawn);
    }
}

// On a phone with a cut-out and a screen that is not 2:1, the game's reference is widened by twice the larger of the
// cut-out's side insets and a margin of 30, over the screen's width.
TEST_F(QualityTest, ACutOutWidensTheReferenceByItsLargerSideInsetAndAMargin) {
    // Keeps just the last reference size it is told; the change of native resolution is ignored
    // because this test does not depend on it.
    struct Heard : ScreenResolutionManager::ScreenResolutionListener {
        void onNativeResolutionChanged(Vec2) override {}
        void onGameReferenceResolutionChanged(Vec2 size) override { reference = size; }
        Vec2 reference;
    } heard;
    Device::SetFacts({.dotsPerInch = 490.f});
    standin::Phone& phone = *standin::Phone::current();
    phone.ProvideConstant("KestioNative", "DeviceHasCutout", true);
    // The side insets are 40 and 85, so the larger one is 85: 2 * 85 + 30 = 200, and the reference
    // becomes 2120 wide instead of 1920.
    phone.ProvideConstant("KestioNative", "DeviceGetCutoutSafeArea", TestJson("[40, 85, 0, 0]"));
    ScreenResolutionManager& manager = *ScreenResolutionManager::SharedInstance();
    manager.Initialise({7.f, {1920.f, 1080.f}, {1280.f, 720.f}, {1920.f, 1080.f}});
    manager.SetListener(&heard);
    Screen::SetSize(1920, 1080);
    manager.ChangeResolutionToInchExpected();
    // The manager is shared and would go on holding a pointer to this local listener, so it is let
    // go before the test ends.
    manager.SetListener(nullptr);
    EXPECT_NEAR(heard.reference.x, 1920.f * ((2 * 85 + 30) / 1920.f + 1.f), 0.01f);
}

// A screen is of about 4:3 from 1.25 to 1.4, of about 2:1 from 1.9 to 2.2, and 16:9 otherwise, whichever way it is
// held; its size in inches follows the dots per inch, and is unknown without them.
TEST_F(QualityTest, AScreensShapeAndSizeAreTakenLyingDown) {
    struct Case {
        int width, height;
        bool fourThree, twoOne;
    };
    // The sizes lie on the limits and just beyond them. 1250 and 1400 over 1000 are still about
    // 4:3, but 1240 and 1410 are not; 1900 and 2200 are about 2:1, but 2210 is not. 768 by 1024 is
    // an upright screen that must give the same answer as its turned twin.
    const Case cases[] = {{1024, 768, true, false},  {768, 1024, true, false},   {1250, 1000, true, false},
                          {1400, 1000, true, false}, {1410, 1000, false, false}, {1920, 1080, false, false},
                          {1900, 1000, false, true}, {2200, 1000, false, true},  {2210, 1000, false, false},
                          {1240, 1000, false, false}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(ScreenResolutionManager::GetIsDevice_4_3(), c.fourThree) << c.width << " by " << c.height;
        EXPECT_EQ(ScreenResolutionManager::GetIsDevice_2_1(), c.twoOne) << c.width << " by " << c.height;
        EXPECT_EQ(ScreenResolutionManager::GetIsDevice_16_9(), !c.fourThree && !c.twoOne) << c.width;
    }
    // The diagonal of 3000 by 4000 is 5000 dots, which gives 10 inches at 500 dots per inch and
    // 5000 inches at 1.
    Screen::SetSize(3000, 4000);
    for (const auto& [dotsPerInch, inches] : {std::pair{500.f, 10.f}, {1.f, 5000.f}}) {
        Device::SetFacts({.dotsPerInch = dotsPerInch});
        EXPECT_NEAR(ScreenResolutionManager::GetScreenInches().value_or(0.f), inches, 1e-3f) << dotsPerInch;
    }
    // Without a density there is no size to give, so the result is empty and not a division by
    // zero.
    Device::SetFacts({.dotsPerInch = 0.f});
    EXPECT_FALSE(ScreenResolutionManager::GetScreenInches());
}

// A container is widened on a screen of about 2:1 by half of what its ratio has over 1.9, or over 2 from 2 on.
TEST_F(QualityTest, AContainerIsWidenedOnlyOnAScreenOfAboutTwoToOne) {
    const ScreenResolutionManager& manager = *ScreenResolutionManager::SharedInstance();
    RectTransform& container = RectTransform::Create("container");
    // The ratio 1.78 is below the range and 2.4 above it, so both keep 200. At 1.92 the excess
    // over 1.9 is 0.02, half of it 0.01, giving 202. At 2.16 the excess over 2 is 0.16, half of it
    // 0.08, giving 216.
    const std::pair<Vec2, float> cases[] = {
        {Vec2(1920, 1080), 200.f}, {Vec2(1920, 1000), 202.f}, {Vec2(2160, 1000), 216.f}, {Vec2(2400, 1000), 200.f}};
    for (const auto& [screen, width] : cases) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The call widens the container in place, so the size is set back for each case; otherwise
        // the widenings would add up.
        container.setSizeDelta({200.f, 50.f});
        manager.SetCustomContainerSize(&container, true);
        EXPECT_NEAR(container.sizeDelta().x, width, 1e-3f) << screen.x << " by " << screen.y;
        EXPECT_EQ(container.sizeDelta().y, 50.f);
    }
}

TEST_F(QualityTest, ThePreloaderReportsEachShaderThatExistsAndThenItsEnd) {
    struct Listener : ShadersPreloaderManager::ShadersPreloaderListenerBase {
        void onUpdateProgress(float progress) override { heard.push_back(progress); }
        // The end is noted as -1 in the same list as the progress, which cannot be mistaken for a
        // fraction and shows that the end comes last.
        void onShadersPreloaded() override { heard.push_back(-1.f); }
        std::vector<float> heard;
    } listener;
    // With nothing to compile it is done at once, and no preload begins.
    ASSERT_TRUE(KestioSettings::Load()->m_kGameShaders.m_kGameShadersInfo.empty());
    ShadersPreloaderManager::SharedInstance()->SetListener(&listener);
    ShadersPreloaderManager::SharedInstance()->Initialise();
    EXPECT_EQ(listener.heard, std::vector{-1.f});
    EXPECT_FALSE(ShadersPreloaderManager::SharedInstance()->BeginProcessShadersPreload());
    listener.heard.clear();

    // Four shaders are listed and "Missing" does not exist. It still counts towards the total but
    // reports nothing itself, so the progress goes from 1/4 straight to 3/4.
    for (const char* path : {"Lit", "Missing", "Unlit", "Sprite"}) {
        KestioSettings::Load()->m_kGameShaders.AddGameShader(
            {.m_strShaderPath = path, .m_kShaderCombinationsToCompile = {KestioShaderToCompile()}});
    }
    ShadersPreloaderManager::SharedInstance()->SetListener(&listener);
    ShadersPreloaderManager::SharedInstance()->Initialise();
    RunFrames(12);
    EXPECT_EQ(listener.heard, (std::vector{0.25f, 0.75f, 1.f, -1.f}));
    EXPECT_TRUE(ShadersPreloaderManager::GetShadersAreCached());

    // Begun again while it runs, it starts over: one pass is heard from the start.
    listener.heard.clear();
    ASSERT_TRUE(ShadersPreloaderManager::SharedInstance()->BeginProcessShadersPreload());
    // Two frames are enough for the pass to have reported something and not yet ended, which puts
    // the next call in the middle of it.
    RunFrames(2);
    ASSERT_FALSE(listener.heard.empty());
    // What the interrupted pass reported is thrown away, so any further step or second end from it
    // would show up as an extra entry in the last check.
    listener.heard.clear();
    ASSERT_TRUE(ShadersPreloaderManager::SharedInstance()->BeginProcessShadersPreload());
    RunFrames(12);
    EXPECT_EQ(listener.heard, (std::vector{0.25f, 0.75f, 1.f, -1.f}));
}

}  // namespace
}  // namespace game
