/*
 * Tests the framework's settings objects and its shader variant collection. The settings tests
 * load the shared settings, clone them before trying out changes, and feed them services files,
 * whose ids end up in a written Android resource file. CheckAndroidManifestUpdateNeeded compares
 * two settings objects, so a test keeps an earlier clone to compare with. The shader tests
 * register variants, let the collection number them in a global list, and then look at the
 * combinations and masks that come out.
 */
#include "engine/base/Files.h"
#include "engine/resources/Resources.h"
#include "game/content/settings/KestioModularSettings.h"
#include "game/content/settings/KestioSettings.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using testing::ElementsAre;
using FrameworkSettings = EngineTest;

TEST_F(FrameworkSettings, ShipForProductionAndKeepWhatIsWrittenToThem) {
    EXPECT_EQ(KestioSettings::Load()->GetBundleID(), "com.pellmark.gorvland");
    // This writes to the shared object, not to a clone. The next Load must still see it after
    // unused resources are unloaded, and the bundle id then follows the chosen environment.
    KestioSettings::Load()->m_iBuildEnvironmentSelected = KestioConstants::eBuildEnvironments::BUILD_DEV;
    Resources::UnloadUnused();
    EXPECT_EQ(KestioSettings::Load()->GetBundleID(), "com.pellmark.gorvland.dev");
    EXPECT_EQ(Resources::Load<KestioModularSettings>("KestioModularSettings")
                  ->GetModule(KestioModularSettings::ModuleId::ARSDK)
                  .version,
              "1.0");
}

TEST_F(FrameworkSettings, TakeTheirIdsFromTheServicesFileWhichChangesTheManifest) {
    // Works on a clone, so that the shared settings keep their own ids.
    const auto settings = KestioSettings::Load()->Clone();
    // The first client has a web client too, but for another package; its id "no" must not be
    // picked. The matching id contains an ampersand, which the XML written below has to escape.
    settings->m_googleServicesConfigFile =
        std::make_shared<TextAsset>(TestJson(R"({'project_info': {'project_number': '42'}, 'client': [
        {'client_info': {'android_client_info': {'package_name': 'other'}}, 'oauth_client': [{'client_type': 3, 'client_id': 'no'}]},
        {'client_info': {'android_client_info': {'package_name': 'com.pellmark.gorvland'}}, 'oauth_client': [{'client_type': 3, 'client_id': 'a&b'}]}]})")
                                        .ToString());
    // Taken after the services file is set but before the update, so the difference found later
    // comes from the ids alone.
    const auto before = settings->Clone();
    EXPECT_FALSE(settings->CheckAndroidManifestUpdateNeeded(*before));
    EXPECT_TRUE(settings->UpdateGoogleServicesConfig(scratchFolder()));
    EXPECT_TRUE(settings->CheckAndroidManifestUpdateNeeded(*before));
    EXPECT_THAT(*Files::Read(scratchFolder() / "Assets/Plugins/Android/res/values/google-services.xml"),
                testing::HasSubstr(R"(<string name="default_web_client_id" translatable="false">a&amp;b</string>)"));
}

// A services file without a web client for this bundle, or no file at all, gives no ids and writes nothing, and the
// packaging is told so.
TEST_F(FrameworkSettings, RefuseAServicesFileThatHasNoWebClientForTheBundle) {
    // Three ways to have no usable id: the bundle's own entry has a client of type 1 only, while
    // type 3 belongs to another package; there is no client list; or the root is an array instead
    // of an object.
    const char* const files[] = {
        R"({'project_info': {'project_number': '42'}, 'client': [
        {'client_info': {'android_client_info': {'package_name': 'other'}}, 'oauth_client': [{'client_type': 3, 'client_id': 'no'}]},
        {'client_info': {'android_client_info': {'package_name': 'com.pellmark.gorvland'}}, 'oauth_client': [{'client_type': 1, 'client_id': 'app'}]}]})",
        "{'project_info': {'project_number': '42'}}",
        "[]",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const auto settings = KestioSettings::Load()->Clone();
        settings->m_googleServicesConfigFile = std::make_shared<TextAsset>(TestJson(file).ToString());
        // Kept to show that a refused file leaves the earlier ids as they were, rather than
        // clearing them.
        const auto clients = settings->m_strAndroidServerClientIDs;
        EXPECT_FALSE(settings->UpdateGoogleServicesConfig(scratchFolder()));
        EXPECT_EQ(settings->m_strAndroidServerClientIDs, clients);
        EXPECT_FALSE(Files::Exists(scratchFolder() / "Assets/Plugins/Android/res/values/google-services.xml"));
    }
    const auto settings = KestioSettings::Load()->Clone();
    // Having no file at all is refused with false, not with an exception.
    settings->m_googleServicesConfigFile = nullptr;
    EXPECT_FALSE(settings->UpdateGoogleServicesConfig(scratchFolder()));
}

TEST_F(FrameworkSettings, ACloneKeepsTheBuildsSettingsButNotTheDangerousCountriesTheManifestExtrasOrTheScreens) {
    const auto settings = KestioSettings::Load()->Clone();
    settings->m_strBundleDEV = "dev.bundle";
    settings->m_kAndroidDangerousPermissions = {"CAMERA"};
    settings->m_kDangerousCountries = {{"KP"}, {"SY"}};
    settings->m_strAndroidManifestExtraData = "<meta-data/>";
    // Each flag is switched on first, so that a false in the copy can only mean it was not carried
    // over.
    for (bool* flag :
         {&settings->m_bAddSupportsScreens, &settings->m_bSupportSmallScreens, &settings->m_bSupportNormalScreens,
          &settings->m_bSupportLargeScreens, &settings->m_bSupportxLargeScreens, &settings->m_bForAnyDensity})
        *flag = true;
    // Makes sure the source really holds the countries, or the empty list in the copy would prove
    // nothing.
    ASSERT_THAT(settings->GetDangerousCountryListAsStrings(), ElementsAre("KP", "SY"));

    const auto copy = settings->Clone();
    EXPECT_EQ(copy->m_strBundleDEV, "dev.bundle");
    EXPECT_THAT(copy->m_kAndroidDangerousPermissions, ElementsAre("CAMERA"));
    EXPECT_TRUE(copy->GetDangerousCountryListAsStrings().empty());
    EXPECT_EQ(copy->m_strAndroidManifestExtraData, "");
    EXPECT_EQ(std::tuple(copy->m_bAddSupportsScreens, copy->m_bSupportSmallScreens, copy->m_bSupportNormalScreens,
                         copy->m_bSupportLargeScreens, copy->m_bSupportxLargeScreens, copy->m_bForAnyDensity),
              std::tuple(false, false, false, false, false, false));
    // The copy and its source now differ in the countries, the extra data and the screen flags,
    // yet no update is asked for: these fields take no part in the comparison.
    EXPECT_FALSE(copy->CheckAndroidManifestUpdateNeeded(*settings)) << "none of them is the manifest's";
}

TEST(ShaderCollection, CombinesEnabledVariantsWithTheDefaultOnes) {
    std::vector<int64_t> sums;
    // The result holds the sum of each non-empty choice of the three masks, 2, 4, 8, 6, 10, 12 and
    // 14, with 4 coming twice. Its entries are therefore not distinct, and the order is pinned as
    // well.
    KestioShaderCollection::CombineVariantMasks(std::array<int64_t, 3>{2, 4, 8}, 0, sums);
    EXPECT_THAT(sums, ElementsAre(2, 6, 14, 4, 12, 4, 10, 8));

    KestioShaderCollection shaders;
    // Normal:FOG is switched off in the first list of flags, so FOG can reach the result only
    // through the default combination added below.
    shaders.AddGameShader({"ground",
                           {"Normal:FOG", "Normal:TINT", "ShadowCaster", "ShadowCaster:CUTOUT"},
                           {false, true, true, true},
                           {true, true, true, true}});
    KestioShaderInfo& ground = *shaders.GetGameShader("ground");
    // The steps build on one another: the variants get their places in the global list, the
    // default combination is added, and the update then works out the combinations that are read
    // back.
    shaders.PrepareGlobalShaderVariants();
    shaders.AddShaderDefaultCombination(ground, std::array<std::string, 1>{"FOG"});
    shaders.UpdateAllShaderCombinations(ground);
    const std::vector<KestioShaderToCompile> all = shaders.GetShaderVariationsToCompile();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].m_strPassType, "ShadowCaster");
    EXPECT_FALSE(all[1].m_bIsUserCustom);
    // TINT is enabled and is joined with the default FOG, although FOG is not enabled by itself.
    EXPECT_THAT(all[2].m_kKeywords, ElementsAre("FOG", "TINT"));
    // The default combinations join the variants of their own pass alone.
    EXPECT_EQ(all[3].m_strPassType, "ShadowCaster");
    EXPECT_THAT(all[3].m_kKeywords, ElementsAre("CUTOUT"));

    // A variant is valid once for each possible variant of the shader that holds it; an unknown shader has none.
    std::vector<std::string> matches{"left over"};
    // A name matches any possible variant that contains it: "Normal" is in two, and "Shadow" is in
    // ShadowCaster and ShadowCaster:CUTOUT. The list is emptied first, so "left over" is gone, and
    // it is empty after a refusal too.
    EXPECT_TRUE(shaders.IsValidShaderAndVariants("ground", std::array<std::string, 2>{"Normal", "Shadow"}, matches));
    EXPECT_THAT(matches, ElementsAre("Normal", "Normal", "Shadow", "Shadow"));
    EXPECT_FALSE(shaders.IsValidShaderAndVariants("sky", std::array<std::string, 1>{"Normal"}, matches));
    EXPECT_TRUE(matches.empty());
}

TEST(ShaderCollection, AVariantsMaskIsAThirtyTwoBitShiftOfItsPlaceThatComesRoundAgainAfterThirtyTwo) {
    KestioShaderCollection shaders;
    KestioShaderInfo many{"many", {}, {}, {}};
    // 34 variants go past the 32 bits of a mask, so the last places show how the shift wraps.
    for (int i = 0; i < 34; ++i) {
        many.m_kShaderPossibleVariants.push_back(fmt::format("Normal:V{}", i));
        many.m_kShaderPossibleVariantsUsed.push_back(true);
    }
    shaders.AddGameShader(many);
    shaders.PrepareGlobalShaderVariants();
    // The shift is the place plus one: place 0 gives 2. Place 30 sets the sign bit, which widens
    // to a negative 64-bit value; place 31 shifts by 32, which comes round to 1. Places 0 and 32
    // thus share the mask 2.
    const std::pair<int, int64_t> masks[] = {{0, 2},  {1, 4}, {29, int64_t{1} << 30}, {30, INT32_MIN}, {31, 1},
                                             {32, 2}, {33, 4}};
    for (const auto& [index, mask] : masks)
        EXPECT_EQ(shaders.GetGlobalShaderVariantMask(fmt::format("Normal:V{}", index)), mask) << index;
    // The places end at V33, and a variant without a place has the empty mask 0.
    EXPECT_EQ(shaders.GetGlobalShaderVariantMask("Normal:V34"), 0) << "not in the list";
}

}  // namespace
}  // namespace game
